/*
 * Chooses and builds a turnover report: six kind options, a date range, two forms and a pick list
 * whose rows follow the kind. Clicking a kind runs chooseKind, which resets the dates (except for
 * by date), relabels the two forms, shows or hides the sort frame and the list, and refills the
 * list through fillList. The list's own customersListed signal also turns it into a customer list.
 * m_listRows records which rows the list holds: fillList uses it to keep or drop typed text, and
 * buildSalesReport uses it to decide the criterion. buildSalesReport reads the checked kind, the
 * dates and the form into a TurnoverReports::Choice, or gives nothing when no kind is checked or
 * the dates are out of order.
 */
#include "sales/OmsetReport.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

// Each request for L13 builds a new OmsetReport from the context it is given.
LUMERAK_REGISTER_SCREEN("L13", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::OmsetReport(c); })

namespace lumerak {

using Kind = TurnoverReports::Kind;

OmsetReport::OmsetReport(const ScreenContext &context, QWidget *parent)
    : SalesReportScreen(context, parent)
{
    const bool id = indonesian();
    Label8 = band("Label8", id ? QStringLiteral("Jenis Laporan") : QStringLiteral("Report Types"));
    opLap1 = kindOption("opLap1", TurnoverReports::caption(TurnoverReports::ByDate, id));
    opLap2 = kindOption("opLap2", TurnoverReports::caption(TurnoverReports::ByProduct, id));
    opLap6 = kindOption("opLap6", TurnoverReports::caption(TurnoverReports::ByCategory, id));
    opLap3 = kindOption("opLap3", TurnoverReports::caption(TurnoverReports::ByCustomer, id));
    opLap4 = kindOption("opLap4", TurnoverReports::caption(TurnoverReports::OrderStatus, id));
    opLap5 = kindOption("opLap5", TurnoverReports::caption(TurnoverReports::Free, id));
    Label9 = band("Label9", id ? QStringLiteral("Kreteria Laporan") : QStringLiteral("Report Creteria"));
    Label1 = label("Label1", id ? QStringLiteral("Dari Tgl.") : QStringLiteral("From Date"));
    Label2 = label("Label2", id ? QStringLiteral("S.d. Tgl.") : QStringLiteral("To Date"));
    DTPicker1 = datePicker("DTPicker1");
    DTPicker2 = datePicker("DTPicker2");
    // Both dates start reset before any kind is chosen.
    resetDates(DTPicker1, DTPicker2);

    // The two forms, hidden until a kind shows them.
    Option1 = option("Option1", QStringLiteral("Summary"));
    Option2 = option("Option2", QStringLiteral("Detail"));
    Frame1 = levelFrame({Option1, Option2});
    Option1->hide();
    Option2->hide();
    // The sort frame shows only for the by-customer kind, and fillList reads its options only
    // while it is visible.
    frmOpCustumer = sortFrame("frmOpCustumer", OptionID, OptionPhone, OptionName);
    frmOpCustumer->hide();

    LblJenis = label("LblJenis", QStringLiteral("Category"));
    Combo1 = new CustomerPickList(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(280);
    looksUpTypedCode(Combo1, CustomerPickList::takeRow); // a typed code picks its own record

    auto *grid = new QGridLayout;
    // layKindsAndDates returns the next free grid row, and the sort frame and the list go below
    // it.
    int row = layKindsAndDates(grid, Label8, {opLap1, opLap2, opLap6, opLap3, opLap4, opLap5}, Label9, Label1, DTPicker1,
                               Label2, DTPicker2, Frame1);
    grid->addWidget(frmOpCustumer, row++, 1, 1, 2);
    grid->addWidget(LblJenis, row, 0);
    grid->addWidget(Combo1, row, 1, 1, 2);
    choicesLayout()->addLayout(grid);

    // Tab runs through opLap1 to opLap5, then Detail before Summary, the dates and the list, and
    // reaches opLap6 last although it stands third on screen.
    setTabOrder(opLap1, opLap2);
    setTabOrder(opLap2, opLap3);
    setTabOrder(opLap3, opLap4);
    setTabOrder(opLap4, opLap5);
    setTabOrder(opLap5, Option2);
    setTabOrder(Option2, Option1);
    setTabOrder(Option1, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Combo1);
    setTabOrder(Combo1, opLap6);

    const std::pair<QRadioButton *, Kind> kinds[] = {
        {opLap1, TurnoverReports::ByDate},     {opLap2, TurnoverReports::ByProduct},
        {opLap6, TurnoverReports::ByCategory}, {opLap3, TurnoverReports::ByCustomer},
        {opLap4, TurnoverReports::OrderStatus}, {opLap5, TurnoverReports::Free}};
    // kind = kind copies the structured binding, because a C++17 lambda cannot capture a
    // structured binding directly.
    for (const auto &[o, kind] : kinds)
        connect(o, &QRadioButton::clicked, this, [this, kind = kind] { chooseKind(kind); });

    // A sort option lists the customers in its layout, in the order of its first column.
    Combo1->attachSortOptions(db(), OptionID, OptionPhone, OptionName, CustomerPickList::Order::FirstColumn);
    // Once the list has listed customers through a sort option, it counts as the customer list:
    // the label changes, the dates and both forms show, and buildSalesReport takes its text as the
    // criterion even for the by-date and free kinds.
    connect(Combo1, &CustomerPickList::customersListed, this, [this] {
        m_listRows = ListRows::Customers;
        LblJenis->setText(QStringLiteral("Customer"));
        showDatesAndForms(true);
        LblJenis->show();
        Combo1->show();
    });
}

// Checks the kinds in on-screen order; before any kind is clicked it gives nothing, and no report
// is built.
std::optional<Kind> OmsetReport::chosenKind() const
{
    if (opLap1->isChecked()) return TurnoverReports::ByDate;
    if (opLap2->isChecked()) return TurnoverReports::ByProduct;
    if (opLap6->isChecked()) return TurnoverReports::ByCategory;
    if (opLap3->isChecked()) return TurnoverReports::ByCustomer;
    if (opLap4->isChecked()) return TurnoverReports::OrderStatus;
    if (opLap5->isChecked()) return TurnoverReports::Free;
    return std::nullopt;
}

// Phone or name when checked; otherwise, including when none is checked, the list is by code.
CustomerPickList::Layout OmsetReport::chosenLayout() const
{
    if (OptionPhone->isChecked())
        return CustomerPickList::ByPhone;
    if (OptionName->isChecked())
        return CustomerPickList::ByName;
    return CustomerPickList::ById;
}

// Only shows the dates; forms decides whether Summary and Detail show.
void OmsetReport::showDatesAndForms(bool forms)
{
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(DTPicker1),
                       static_cast<QWidget *>(Label2), static_cast<QWidget *>(DTPicker2)})
        w->show();
    Option1->setVisible(forms);
    Option2->setVisible(forms);
}

// For example, products followed by products keeps the typed text, while customers followed by
// customers clears it, since kept is always empty for customer rows.
void OmsetReport::fillList(ListRows rows)
{
    // The same kind of rows again keeps the text; another kind's text would
    // name a product as a customer (or the other way round): it goes.
    const QString kept = rows == m_listRows && rows != ListRows::Customers ? Combo1->currentText() : QString();
    try {
        switch (rows) {
        case ListRows::Products:
            Combo1->setRows(CustomerPickList::productHeadings(), SalesReportLists::products(db()));
            break;
        case ListRows::Categories:
            Combo1->setRows(CustomerPickList::categoryHeadings(), SalesReportLists::categories(db()));
            break;
        case ListRows::Customers:
            // The by-customer kind in the layout of the sort option chosen
            // (its frame shows them); the order-status kind by code.
            Combo1->fillCustomers(db(), frmOpCustumer->isVisibleTo(this) ? chosenLayout() : CustomerPickList::ById,
                                  CustomerPickList::Order::FirstColumn);
            break;
        case ListRows::None:
            break;
        }
    } catch (const DbError &e) {
        // A failed read leaves the headings with no rows and reports the error, but the new row
        // kind is still recorded below.
        Combo1->setRows(Combo1->headings(), {});
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, QString(), e.text());
    }
    m_listRows = rows;
    Combo1->setEditText(kept);
}

void OmsetReport::chooseKind(Kind kind)
{
    const bool id = indonesian();
    // By date keeps the dates the user set; every other kind starts from reset dates.
    if (kind != TurnoverReports::ByDate)
        resetDates(DTPicker1, DTPicker2);
    // The order-status kind uses the two forms as its sort orders.
    const bool orders = kind == TurnoverReports::OrderStatus;
    Option1->setText(orders ? (id ? QStringLiteral("Urut Status") : QStringLiteral("Sort By Status"))
                            : (id ? QStringLiteral("Ringkas") : QStringLiteral("Summary")));
    Option2->setText(orders ? (id ? QStringLiteral("Urut Customer") : QStringLiteral("Sort By Customer"))
                            : (id ? QStringLiteral("Rinci") : QStringLiteral("Detail")));
    // The free kind shows the dates but hides both forms.
    showDatesAndForms(kind != TurnoverReports::Free);
    frmOpCustumer->setVisible(kind == TurnoverReports::ByCustomer);
    // By date and free have no list of their own; the list is hidden but keeps its rows, and
    // buildSalesReport relies on this.
    const bool listed = kind != TurnoverReports::ByDate && kind != TurnoverReports::Free;
    LblJenis->setVisible(listed);
    Combo1->setVisible(listed);
    switch (kind) {
    case TurnoverReports::ByProduct:
        LblJenis->setText(QStringLiteral("Item"));
        fillList(ListRows::Products);
        break;
    case TurnoverReports::ByCategory:
        LblJenis->setText(QStringLiteral("Category"));
        fillList(ListRows::Categories);
        break;
    case TurnoverReports::ByCustomer:
    case TurnoverReports::OrderStatus:
        LblJenis->setText(QStringLiteral("Customer"));
        fillList(ListRows::Customers);
        break;
    case TurnoverReports::ByDate:
    case TurnoverReports::Free:
        break; // the list is hidden and keeps what it holds
    }
}

std::optional<ReportRequest> OmsetReport::buildSalesReport()
{
    const std::optional<Kind> kind = chosenKind();
    if (!kind)
        return std::nullopt;
    if (!datesInOrder(DTPicker1->date(), DTPicker2->date()))
        return std::nullopt;
    const AppState &s = AppState::instance();
    TurnoverReports::Choice c;
    c.kind = *kind;
    // True for Summary, or for Sort By Status under order status; Detail checked gives false.
    c.firstForm = Option1->isChecked();
    c.from = DTPicker1->date();
    c.to = DTPicker2->date();
    // The kinds without a list of their own take a customer from the list
    // only when it holds customers.
    const bool ownList = *kind != TurnoverReports::ByDate && *kind != TurnoverReports::Free;
    // For example, by date after a sort option listed customers sends the typed customer, while by
    // date after by product sends no criterion, because the list still holds products.
    if (ownList || m_listRows == ListRows::Customers)
        c.criterion = Combo1->currentText();
    // The date format and costing method come from the application state, not from the screen.
    c.formatTanggal = s.FormatTanggal;
    c.metodeHpp = s.MetodeHPP;
    c.indonesian = indonesian();
    return TurnoverReports::request(c);
}

} // namespace lumerak
