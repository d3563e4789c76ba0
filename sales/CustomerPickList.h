// CustomerPickList: the drop-down list of the sales report screens from which
// a customer (or, on the turnover report, a product or a category) is picked.
// Three columns with headings; the customer layouts By ID, By Phone and By Name
// show code, name and phone in different columns, but the text a pick leaves
// is always built from the picked row's record, code first:
//   "C.00001 | TOKO MAJU-0812 555" (code " | " name "-" phone)
// so the report's criterion is ReportChoice::codeOf(text) whatever the layout.
// The text changes on a pick, and on leaving the list while a row is current
// (a typed text then gives way to the picked row); before any pick a typed
// text stays as typed. Down arrow opens the list. A record's code typed is
// looked up (whatever column the layout shows first) when the window hands
// the box to ReportDialog::looksUpTypedCode with takeRow: the record found is
// picked; codes matching only in case open the list on them. With
// customersOfCode as its source a code is looked up so before a sort option
// fills the list.
#pragma once

#include "core/PickBox.h"
#include "sales/SalesReportLists.h"

#include <QComboBox>
#include <optional>

class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace lumerak {

class Db;

class CustomerPickList : public QComboBox {
    Q_OBJECT
public:
    // Which customer field each column shows.
    enum Layout { ById, ByPhone, ByName };
    // The row order of By Name and By Phone: the turnover report lists the
    // customers in the order of the first column, the customer log in code order.
    enum class Order { FirstColumn, Code };

    explicit CustomerPickList(QWidget *parent = nullptr);

    // The text a pick leaves: the code trimmed, " | ", the name, "-", the third field.
    static QString textOf(const PickRecord &record);
    static QStringList customerHeadings(Layout layout);
    static QStringList productHeadings();
    static QStringList categoryHeadings();

    // Replaces the rows (no row current, the text emptied). Customer records
    // are shown in the layout's columns; other records as code, name, third.
    void setRows(const QStringList &headings, const QList<PickRecord> &rows, Layout layout = ById);
    // Reads the customers in the layout and order and shows them. Throws DbError.
    void fillCustomers(Db &db, Layout layout, Order order);
    // The three sort options this list answers to: a click fills the list in
    // that option's layout (every click reads the table again). A failed read
    // is told and leaves the list empty.
    void attachSortOptions(Db &db, QRadioButton *byId, QRadioButton *byPhone, QRadioButton *byName, Order order);

    QStringList headings() const;
    // The cells of a row as shown, column by column.
    QStringList cells(int row) const;
    int rowCount() const { return int(m_records.size()); }
    // The picked row (-1 before any pick since the last fill).
    int currentRow() const { return m_current; }
    std::optional<PickRecord> currentRecord() const;
    // Makes a row the picked one and applies the text rule, as a pick does.
    void pick(int row);
    // The text rule: the current row's text, nothing when no row is current.
    void applyPick();
    // A row found for a typed code, picked (a PickBox::Take).
    static void takeRow(QComboBox *box, int row);
    // The customers of a typed code, By ID, for a list no sort option has
    // filled yet (a PickBox::Source); a failed read is told, the list empty.
    static PickBox::Source customersOfCode(Db &db);

signals:
    // A sort option filled the list with customers.
    void customersListed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QList<PickRecord> m_records;
    int m_current = -1;
};

} // namespace lumerak
