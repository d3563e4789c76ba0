// LookupList: the list behind a look-up box (the item box of the line editor,
// the customer box of the sales windows, the vendor box of the purchase
// windows) read a page at a time. Nothing is read until the list is wanted:
// the drop-down reads the first page of 100 rows when it opens (a click, Down
// or F2) and the next one as it is scrolled to the end; what the user types
// into the box narrows the list to the rows that begin with it (read at once;
// the typed text and cursor kept while rows come and go). A page is read by
// the caller's function, an indexed query with a limit and an offset
// (ProductLookups::page, SalesLookups::customerPage,
// PurchaseLookups::supplierPage); LookupPrefix::condition writes "begins with,
// any case" as a range the schema's prefix indexes serve.
// The box's text is the code typed: a row's text is no code (an item's row
// begins with its name, a partner box shows the name), so nothing completes
// the typed text from the rows, leaving the box or Enter never takes the row
// whose text equals the box's, and Down opens the list rather than taking its
// first row. A row comes into the box only when picked from the open list
// (the combo's activated).
//   auto *list = new LookupList(4, [&](const QString &prefix, int offset, int limit) { ... }, combo);
//   list->attach(combo);          // the combo shows the list and its typing narrows it
//   list->setPrefix(QString());   // the whole list again, read when wanted
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

namespace lumerak {

struct LookupRow {
    QStringList cells; // what each column shows
    QString code;      // the row's code (Qt::UserRole of every column)
};

class LookupList : public QAbstractTableModel {
    Q_OBJECT
public:
    using Page = std::function<QList<LookupRow>(const QString &prefix, int offset, int limit)>;
    static constexpr int kPageRows = 100;

    LookupList(int columns, Page page, QObject *parent = nullptr);

    // The combo shows this list; the text typed into it narrows the list. The
    // combo's text is never changed by a page read (its cursor stays too), nor
    // by a completion or a row whose text matches it: only by a pick.
    void attach(QComboBox *combo);
    // The rows that begin with the text (every row for an empty text). The
    // first page is read at once for a text, when wanted for an empty one.
    void setPrefix(const QString &prefix);
    const QString &prefix() const { return m_prefix; }
    // Read again from the start (the books may have changed), with the same prefix.
    void reload();
    // The first page read now when nothing is held yet (a drop-down opens only
    // on a list that has rows).
    void ensureRead();
    // One more row (a record registered meanwhile), shown after the rows read.
    void append(const LookupRow &row);
    QString codeAt(int row) const;
    // Rows held now (pages read so far and rows appended).
    int rowsHeld() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

protected:
    // A click on the combo or a key pressed in it reads the first page; Down opens the list.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearRows();
    void readPage();

    int m_columns;
    Page m_page;
    QString m_prefix;
    QList<LookupRow> m_rows; // the pages read, then the rows appended
    int m_read = 0;          // rows of m_rows that came from pages
    bool m_more = true;      // another page may follow
    bool m_reading = false;
    bool m_changing = false; // rows going in or out
    QPointer<QComboBox> m_combo;
    // The combo's text while rows come and go (the combo would clear it or show its first row).
    struct Kept {
        bool on = false;
        QString text;
        int cursor = 0, selectionStart = -1, selectionLength = 0;
        int index = -1;
    } m_kept;
};

} // namespace lumerak
