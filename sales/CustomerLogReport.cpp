/*
 * The customer log and receivables window registered under "L11". Five kind options each call
 * chooseKind. That shows the dates for every kind but the aged schedule, and shows the level frame
 * and the customer frame only for receivables and returns, with Statement for receivables alone.
 * The customer list sits in its own frame with three sort options that refill it. At print,
 * buildSalesReport checks the date order for the kinds CustomerLogReports::checksDates names, then
 * maps the marked level option, the dates, the list text and today into a Choice for
 * CustomerLogReports::request.
 */
#include "sales/CustomerLogReport.h"
#include "core/AppState.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

LUMERAK_REGISTER_SCREEN("L11", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::CustomerLogReport(c); })

namespace lumerak {

using Kind = CustomerLogReports::Kind;

CustomerLogReport::CustomerLogReport(const ScreenContext &context, QWidget *parent)
    : SalesReportScreen(context, parent)
{
    const bool id = indonesian();
    Label8 = band("Label8", id ? QStringLiteral("Jenis Laporan") : QStringLiteral("Report Type"));
    opLap1 = kindOption("opLap1", CustomerLogReports::caption(CustomerLogReports::Aged, id));
    opLap2 = kindOption("opLap2", CustomerLogReports::caption(CustomerLogReports::Incomes, id));
    opLap3 = kindOption("opLap3", CustomerLogReports::caption(CustomerLogReports::IncomesSorted, id));
    opLap4 = kindOption("opLap4", CustomerLogReports::caption(CustomerLogReports::Receivables, id));
    OpLap5 = kindOption("OpLap5", CustomerLogReports::caption(CustomerLogReports::Returns, id));
    Label9 = band("Label9", id ? QStringLiteral("Kreteria Laporan") : QStringLiteral("Report Creteria"));
    Label1 = label("Label1", id ? QStringLiteral("Dari Tgl.") : QStringLiteral("From Date."));
    Label2 = label("Label2", id ? QStringLiteral("S.d. Tgl.") : QStringLiteral("To Date."));
    DTPicker1 = datePicker("DTPicker1");
    DTPicker2 = datePicker("DTPicker2");
    // Starts the pickers the same way chooseKind does for every dated kind.
    resetDates(DTPicker1, DTPicker2);

    Option1 = option("Option1", id ? QStringLiteral("Ringkas") : QStringLiteral("Summary"));
    Option2 = option("Option2", id ? QStringLiteral("Rinci") : QStringLiteral("Detail"));
    Option3 = option("Option3", QStringLiteral("Statment"));
    Frame1 = levelFrame({Option1, Option2, Option3});
    // Statement is hidden until the receivables are chosen; chooseKind shows it only for them.
    Option3->hide();

    // The customer choice: the sort options, the label and the list together.
    frmCustomer = new QFrame(this);
    frmCustomer->setObjectName(QStringLiteral("frmCustomer"));
    // The sort options and the label are reparented into frmCustomer, so hiding that frame hides
    // them with the list.
    QFrame *sorts = sortFrame("frmSort", OptionID, OptionPhone, OptionName);
    sorts->setParent(frmCustomer);
    LblJenis = label("LblJenis", QStringLiteral("Customer"));
    LblJenis->setParent(frmCustomer);
    // The list label alone uses bold Verdana 8.25 pt.
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    verdana.setBold(true);
    LblJenis->setFont(verdana);
    Combo1 = new CustomerPickList(frmCustomer);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(280);
    // A typed code picks its own record, also before a sort option fills the list.
    looksUpTypedCode(Combo1, CustomerPickList::takeRow, CustomerPickList::customersOfCode(db()));
    auto *customer = new QGridLayout(frmCustomer);
    customer->setContentsMargins(0, 0, 0, 0);
    customer->addWidget(sorts, 0, 1);
    customer->addWidget(LblJenis, 1, 0);
    customer->addWidget(Combo1, 1, 1);
    // Hidden until receivables or returns are chosen.
    frmCustomer->hide();

    auto *grid = new QGridLayout;
    const int row = layKindsAndDates(grid, Label8, {opLap1, opLap2, opLap3, opLap4, OpLap5}, Label9, Label1, DTPicker1,
                                     Label2, DTPicker2, Frame1);
    // The customer frame takes the row after the dates, across all three columns.
    grid->addWidget(frmCustomer, row, 0, 1, 3);
    choicesLayout()->addLayout(grid);

    const std::pair<QRadioButton *, Kind> kinds[] = {
        {opLap1, CustomerLogReports::Aged},        {opLap2, CustomerLogReports::Incomes},
        {opLap3, CustomerLogReports::IncomesSorted}, {opLap4, CustomerLogReports::Receivables},
        {OpLap5, CustomerLogReports::Returns}};
    for (const auto &[o, kind] : kinds)
        connect(o, &QRadioButton::clicked, this, [this, kind = kind] { chooseKind(kind); });
    // Every sort option lists the customers in code order.
    Combo1->attachSortOptions(db(), OptionID, OptionPhone, OptionName, CustomerPickList::Order::Code);
}

std::optional<Kind> CustomerLogReport::chosenKind() const
{
    if (opLap1->isChecked()) return CustomerLogReports::Aged;
    if (opLap2->isChecked()) return CustomerLogReports::Incomes;
    if (opLap3->isChecked()) return CustomerLogReports::IncomesSorted;
    if (opLap4->isChecked()) return CustomerLogReports::Receivables;
    if (OpLap5->isChecked()) return CustomerLogReports::Returns;
    return std::nullopt;
}

void CustomerLogReport::chooseKind(Kind kind)
{
    // The aged schedule has no period: its dates are hidden and it ages invoices from
    // Choice::today instead.
    const bool dated = kind != CustomerLogReports::Aged;
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(DTPicker1),
                       static_cast<QWidget *>(Label2), static_cast<QWidget *>(DTPicker2)})
        w->setVisible(dated);
    if (dated) {
        resetDates(DTPicker1, DTPicker2);
    } else {
        // The hidden pickers hold today, so switching back to a dated kind resets them through
        // resetDates.
        DTPicker1->setDate(QDate::currentDate());
        DTPicker2->setDate(QDate::currentDate());
    }
    const bool customer = kind == CustomerLogReports::Receivables || kind == CustomerLogReports::Returns;
    // Summary, Detail and Statement are shown only with the customer frame; for the other kinds
    // the levels stay hidden but keep their marks.
    Frame1->setVisible(customer);
    frmCustomer->setVisible(customer);
    Option3->setVisible(kind == CustomerLogReports::Receivables);
}

std::optional<ReportRequest> CustomerLogReport::buildSalesReport()
{
    const std::optional<Kind> kind = chosenKind();
    if (!kind)
        return std::nullopt;
    // Aged and Receivables skip the order check because checksDates names neither of them.
    if (CustomerLogReports::checksDates(*kind) && !datesInOrder(DTPicker1->date(), DTPicker2->date()))
        return std::nullopt;
    const AppState &s = AppState::instance();
    CustomerLogReports::Choice c;
    c.kind = *kind;
    // The sales returns read Summary alone: Statement left marked from the
    // receivables counts as Detail there.
    c.level = Option1->isChecked() ? CustomerLogReports::Summary
              : Option2->isChecked() ? CustomerLogReports::Detail
              : Option3->isChecked() ? CustomerLogReports::Statement
                                     : CustomerLogReports::NoLevel;
    c.from = DTPicker1->date();
    c.to = DTPicker2->date();
    // Read for every kind, even with frmCustomer hidden; request uses its code only for
    // receivables and returns.
    c.criterion = Combo1->currentText();
    c.formatTanggal = s.FormatTanggal;
    c.indonesian = indonesian();
    // The print day fixes the aged schedule's buckets and the month in its title.
    c.today = QDate::currentDate();
    return CustomerLogReports::request(c);
}

} // namespace lumerak
