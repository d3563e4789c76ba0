/*
 * A combo box whose popup is a three-column table. setRows fills the model and keeps the
 * PickRecords beside it, so a pick by row index reads the record rather than the shown cells. A
 * pick, from activated or pick(), sets m_current and writes textOf's code-first text into the edit
 * field. Customer rows come from SalesReportLists, through a sort option's fillCustomers or
 * through customersOfCode for a typed code. A failed read empties the list and shows the error
 * through Prompter.
 */
#include "sales/CustomerPickList.h"
#include "core/PickBox.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "ledger/ReportChoice.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace lumerak {

namespace {

// Widths of the three columns, in the proportions of the list's design.
constexpr int kWidths[3] = {135, 262, 209};

// Maps a record to shown cells. ByPhone gives third, code, name; ByName gives name, third, code;
// ById, and so product and category rows, falls through to code, name, third.
QStringList cellsOf(const PickRecord &r, CustomerPickList::Layout layout)
{
    switch (layout) {
    case CustomerPickList::ByPhone: return {r.third, r.code, r.name};
    case CustomerPickList::ByName: return {r.name, r.third, r.code};
    case CustomerPickList::ById: break;
    }
    return {r.code, r.name, r.third};
}

} // namespace

CustomerPickList::CustomerPickList(QWidget *parent)
    : QComboBox(parent)
{
    // NoInsert keeps a typed text from being added as a new row when Enter is pressed.
    setEditable(true);
    TextLimit::fit(lineEdit(), TextLimit::pickCharacters);
    setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(this); // a typed text stays as typed until it is looked up or picked
    m_model = new QStandardItemModel(0, 3, this);
    m_view = new QTableView(this);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setShowGrid(false);
    // Room for the three columns (135 + 262 + 209 = 606) plus 20 pixels.
    m_view->setMinimumWidth(kWidths[0] + kWidths[1] + kWidths[2] + 20);
    setModel(m_model);
    setView(m_view);
    // Starts with product headings and no rows, so no row is current and the text is empty.
    setRows({QStringLiteral("Item ID"), QStringLiteral("Description"), QStringLiteral("Spesification")}, {});
    // activated gives a model row, which is also an index into m_records because setRows builds
    // both in the same order.
    connect(this, qOverload<int>(&QComboBox::activated), this, &CustomerPickList::pick);
}

QString CustomerPickList::textOf(const PickRecord &record)
{
    // The third field follows a '-' whatever the layout, so the code always leads the text.
    return ReportChoice::entry(record.code, record.name) + QLatin1Char('-') + record.third;
}

QStringList CustomerPickList::customerHeadings(Layout layout)
{
    switch (layout) {
    case ByPhone: return {QStringLiteral("Phone"), QStringLiteral("Code"), QStringLiteral("Customer Name")};
    case ByName: return {QStringLiteral("Customer Name"), QStringLiteral("Phone"), QStringLiteral("Code")};
    case ById: break;
    }
    return {QStringLiteral("Code"), QStringLiteral("Customer Name"), QStringLiteral("Phone")};
}

QStringList CustomerPickList::productHeadings()
{
    return {QStringLiteral("Code"), QStringLiteral("Product Name"), QStringLiteral("Spesification")};
}

QStringList CustomerPickList::categoryHeadings()
{
    return {QStringLiteral("Code"), QStringLiteral("Category"), QString()};
}

void CustomerPickList::setRows(const QStringList &headings, const QList<PickRecord> &rows, Layout layout)
{
    // Reset before the records change, so a row picked in the old list never points into the new
    // one.
    m_current = -1;
    m_records = rows;
    // clear() also drops the headings and column count, hence both are set again.
    m_model->clear();
    m_model->setColumnCount(3);
    m_model->setHorizontalHeaderLabels(headings);
    m_model->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList c = cellsOf(rows.at(r), layout);
        for (int col = 0; col < 3; ++col)
            m_model->setItem(r, col, new QStandardItem(c.at(col)));
        // The record's code, whichever column the layout shows first.
        m_model->item(r, 0)->setData(rows.at(r).code, Qt::UserRole);
    }
    for (int col = 0; col < 3; ++col)
        m_view->setColumnWidth(col, kWidths[col]);
    // Unselects the box and empties any typed text as well.
    setCurrentIndex(-1);
    setEditText(QString());
}

void CustomerPickList::fillCustomers(Db &db, Layout layout, Order order)
{
    // Order::Code reads every layout in code order. With FirstColumn the read follows the layout:
    // ByPhone reads by phone, which is shown first.
    SalesReportLists::CustomerOrder by = SalesReportLists::ByCode;
    if (order == Order::FirstColumn)
        by = layout == ByName ? SalesReportLists::ByName : layout == ByPhone ? SalesReportLists::ByPhone : SalesReportLists::ByCode;
    setRows(customerHeadings(layout), SalesReportLists::customers(db, by), layout);
}

void CustomerPickList::attachSortOptions(Db &db, QRadioButton *byId, QRadioButton *byPhone, QRadioButton *byName, Order order)
{
    const std::pair<QRadioButton *, Layout> options[] = {{byId, ById}, {byPhone, ByPhone}, {byName, ByName}};
    for (const auto &[button, layout] : options) {
        // db is captured by reference, so it must outlive these connections. Each button keeps its
        // own layout.
        connect(button, &QRadioButton::clicked, this, [this, &db, layout = layout, order] {
            try {
                fillCustomers(db, layout, order);
            } catch (const DbError &e) {
                setRows(customerHeadings(layout), {}, layout);
                Prompter::get().ask(Prompter::Ok, Prompter::Critical, QString(), e.text());
            }
            // Emitted after a failed read too, with the list then empty.
            emit customersListed();
        });
    }
}

QStringList CustomerPickList::headings() const
{
    QStringList out;
    for (int c = 0; c < 3; ++c)
        out << m_model->headerData(c, Qt::Horizontal).toString();
    return out;
}

QStringList CustomerPickList::cells(int row) const
{
    QStringList out;
    for (int c = 0; c < 3; ++c)
        out << m_model->data(m_model->index(row, c)).toString();
    return out;
}

std::optional<PickRecord> CustomerPickList::currentRecord() const
{
    if (m_current < 0 || m_current >= m_records.size())
        return std::nullopt;
    return m_records.at(m_current);
}

void CustomerPickList::pick(int row)
{
    // Rows out of range, such as -1, are ignored and keep the current pick.
    if (row < 0 || row >= m_records.size())
        return;
    m_current = row;
    applyPick();
}

void CustomerPickList::applyPick()
{
    // With no row current nothing is written, so a typed text stays as typed.
    if (const auto r = currentRecord())
        setEditText(textOf(*r));
}

void CustomerPickList::takeRow(QComboBox *box, int row)
{
    // A box that is not a CustomerPickList is left alone.
    if (auto *list = qobject_cast<CustomerPickList *>(box))
        list->pick(row);
}

PickBox::Source CustomerPickList::customersOfCode(Db &db)
{
    // db is captured by reference and must outlive the returned source.
    return [&db](QComboBox *box, const QString &code) {
        auto *list = qobject_cast<CustomerPickList *>(box);
        if (!list)
            return;
        try {
            list->setRows(customerHeadings(ById), SalesReportLists::customersOfCode(db, code), ById);
        } catch (const DbError &e) {
            list->setRows(customerHeadings(ById), {}, ById);
            Prompter::get().ask(Prompter::Ok, Prompter::Critical, QString(), e.text());
        }
    };
}

void CustomerPickList::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Down opens the popup; with modifiers the base handling applies.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CustomerPickList::focusOutEvent(QFocusEvent *event)
{
    // Base handling runs first, then the current row's text replaces whatever was typed.
    QComboBox::focusOutEvent(event);
    // The list opened on codes matching only in case takes nothing.
    if (event->reason() == Qt::PopupFocusReason || !view()->isVisible())
        applyPick();
}

} // namespace lumerak
