// SearchRowsModel: the rows of a search frame's grid. A screen either appends
// every row it found, or hands the model a feed that appends them a page at a
// time: the first page is read at once and the grid asks for the next as it
// scrolls to the last row read (canFetchMore/fetchMore), so a search of every
// document shows its first rows without waiting for the others.
//   m->setFeed([m, pages](int n) { m->appendRows(rowsOf(pages->next(n))); return !pages->atEnd(); });
//   m->fetchAll();   // a count or total over every row found reads them all first
#pragma once

#include <QStandardItemModel>
#include <functional>
#include <memory>

namespace lumerak {

class SearchRowsModel : public QStandardItemModel {
    Q_OBJECT
public:
    // Appends at most n rows; false once no row is left to append.
    using Feed = std::function<bool(int n)>;

    // Every row removed or the model cleared also drops the feed: the rows of
    // an earlier search never come after those of the next.
    explicit SearchRowsModel(QObject *parent = nullptr);

    // Appends rows in one insertion: the grid takes a page at once, not row by row.
    void appendRows(const QList<QList<QStandardItem *>> &rows);

    // Reads the first page now and keeps the feed for the others. Throws what the feed throws.
    void setFeed(Feed feed);
    // The same over pages of rows (anything with next(n) and atEnd(), such as
    // RowPages), each row made into the grid's items by itemsOf.
    template <class Pages, class ItemsOf>
    void setPages(std::shared_ptr<Pages> pages, ItemsOf itemsOf)
    {
        setFeed([this, pages, itemsOf](int n) {
            QList<QList<QStandardItem *>> page;
            for (const auto &row : pages->next(n))
                page.append(itemsOf(row));
            appendRows(page);
            return !pages->atEnd();
        });
    }
    // Forgets the feed (a new search, or the rows cleared): the rows stay.
    void dropFeed() { m_feed = nullptr; }
    bool hasMoreRows() const { return bool(m_feed); }
    // Reads every row left.
    void fetchAll();

    // Rows read at once and rows read each time the grid asks for more.
    void setPageSizes(int first, int later);
    int firstPage() const { return m_firstPage; }
    int laterPage() const { return m_laterPage; }

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void feed(int n);

    Feed m_feed;
    int m_firstPage = 100;
    int m_laterPage = 500;
};

} // namespace lumerak
