// SearchRowsModel: the rows of a search frame's grid; every document frame's
// grid is one of these. A screen either appends every row it found, or hands
// the model a feed that appends them a page at a time: the first page is read
// at once and the grid asks for the next as it scrolls to the last row read
// (canFetchMore/fetchMore), so a search of every document shows its first rows
// without waiting for the others. A new search or cleared rows drop the feed;
// a failure while reading a later page is told and stops it.
//
// A row holds only its cells' texts and which of them stand on the right,
// packed; the rows appended together (a page) lie one after another in one
// block of text, so a search scrolled to its end keeps a few hundred bytes a
// row and a late page costs what an early one does. item() and
// horizontalHeaderItem() give copies for code that reads items.
//   m->setFeed([m, pages](int n) { m->appendRows(rowsOf(pages->next(n))); return !pages->atEnd(); });
//   m->fetchAll();   // a count or total over every row found reads them all first
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <memory>
#include <vector>

class QStandardItem;

namespace lumerak {

class SearchRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // One row of the grid: its cells' texts, and the cells drawn on the right
    // (an amount), bit c for column c.
    struct Row {
        QStringList texts;
        quint64 right = 0;
        Row &text(const QString &t)
        {
            texts.append(t);
            return *this;
        }
        Row &amount(const QString &t)
        {
            if (texts.size() < 64)
                right |= quint64(1) << texts.size();
            texts.append(t);
            return *this;
        }
    };

    // Appends at most n rows; false once no row is left to append.
    using Feed = std::function<bool(int n)>;

    // Every row removed or the model cleared also drops the feed: the rows of
    // an earlier search never come after those of the next.
    explicit SearchRowsModel(QObject *parent = nullptr);

    // Appends rows in one insertion: the grid takes a page at once, not row by row.
    void appendRows(const QList<Row> &rows);
    void appendRow(const Row &row) { appendRows({row}); }
    // The same from items (their text and right alignment are kept; the model
    // takes and deletes them).
    void appendRows(const QList<QList<QStandardItem *>> &rows);
    void appendRow(const QList<QStandardItem *> &items) { appendRows(QList<QList<QStandardItem *>>{items}); }
    void appendRow(QStandardItem *item) { appendRow(QList<QStandardItem *>{item}); }

    // Reads the first page now and keeps the feed for the others. Throws what the feed throws.
    void setFeed(Feed feed);
    // The same over pages of rows (anything with next(n) and atEnd(), such as
    // RowPages), each row made into the grid's row by rowOf (a Row, or a list of items).
    template <class Pages, class RowOf>
    void setPages(std::shared_ptr<Pages> pages, RowOf rowOf)
    {
        setFeed([this, pages, rowOf](int n) {
            using Made = std::decay_t<decltype(rowOf(*pages->next(0).cbegin()))>;
            QList<Made> page;
            for (const auto &row : pages->next(n))
                page.append(rowOf(row));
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

    // The columns and their captions.
    void setColumnCount(int columns);
    void setHorizontalHeaderLabels(const QStringList &labels);
    // Every row, column and caption gone (and the feed).
    void clear();

    // A cell's text ("" beyond the row's cells).
    QString text(int row, int column) const;
    // A cell or a caption as an item of its own (a copy; null where there is
    // none), for code that reads a grid's items.
    std::unique_ptr<QStandardItem> item(int row, int column = 0) const;
    std::unique_ptr<QStandardItem> horizontalHeaderItem(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    // A packed row: [cells][right mask, 4 chars][end of each cell's text, 2 chars each][texts].
    static qsizetype packedSize(const Row &row);
    static void pack(const Row &row, QChar *out);
    bool cell(int row, int column, QString *text, bool *right) const;
    void feed(int n);

    // Where a row lies: its block (the rows appended together) and where in it.
    struct Where {
        quint32 block;
        quint32 at;
    };
    std::vector<Where> m_rows;
    std::vector<QString> m_blocks;
    int m_columns = 0;
    QList<QString> m_captions;
    Feed m_feed;
    int m_firstPage = 100;
    int m_laterPage = 500;
};

} // namespace lumerak
