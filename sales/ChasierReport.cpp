/*
 * The cashier report window registered under "L12". The constructor builds the kind options, the
 * two date pickers, the summary/detail frame and an editable list, and ties each kind option to
 * chooseKind. chooseKind refills the list with categories for the undelivered goods or customers
 * for the two receipts reports, and sets the visible fields and date limits, pinning a cashier's
 * receipts by date to today. At print, buildSalesReport turns the marked options into a
 * CashierReports::Choice, reading SesiCS and FormatTanggal from AppState. It then refuses the
 * cashier case, checks the date order and hands the choice to CashierReports::request.
 */
#include "sales/ChasierReport.h"
#include "core/TextLimit.h"
#include "sales/SalesReportLists.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "ledger/ReportChoice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

// The factory creates a new window from the given context on each call.
LUMERAK_REGISTER_SCREEN("L12", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::ChasierReport(c); })

namespace lumerak {

using Kind = CashierReports::Kind;

ChasierReport::ChasierReport(const ScreenContext &context, QWidget *parent)
    : SalesReportScreen(context, parent)
{
    const bool id = indonesian();
    Label8 = band("Label8", id ? QStringLiteral("Jenis Laporan") : QStringLiteral("Report Type"));
    opLap1 = kindOption("opLap1", CashierReports::caption(CashierReports::ReceiptsByDate, id));
    opLap2 = kindOption("opLap2", CashierReports::caption(CashierReports::Undelivered, id));
    opLap3 = kindOption("opLap3", CashierReports::caption(CashierReports::Recapitulation, id));
    Label9 = band("Label9", id ? QStringLiteral("Kreteria Laporan") : QStringLiteral("Report Creteria"));
    Label1 = label("Label1", id ? QStringLiteral("Dari Tgl.") : QStringLiteral("From Date."));
    Label2 = label("Label2", id ? QStringLiteral("S.d. Tgl.") : QStringLiteral("To Date."));
    DTPicker1 = datePicker("DTPicker1");
    DTPicker2 = datePicker("DTPicker2");
    // Both pickers stop at today from the start; chooseKind later resets the minimum and maximum
    // on every kind choice.
    DTPicker1->setMaximumDate(QDate::currentDate());
    DTPicker2->setMaximumDate(QDate::currentDate());

    Option1 = option("Option1", id ? QStringLiteral("Ringkas") : QStringLiteral("Summary"));
    Option2 = option("Option2", id ? QStringLiteral("Rinci") : QStringLiteral("Detail"));
    Frame1 = levelFrame({Option1, Option2});
    // The level options stay hidden until the undelivered goods are chosen. Detail starts marked,
    // so the summary flag is false unless Summary is picked.
    Option1->hide();
    Option2->hide();
    Option2->setChecked(true);

    LblJenis = label("LblJenis", id ? QStringLiteral("Jenis") : QStringLiteral("Type"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    looksUpTypedCode(Combo1); // a typed code takes its own row as the box is left and at Print
    TextLimit::fit(Combo1->lineEdit(), TextLimit::pickCharacters);
    Combo1->setMinimumWidth(280);

    auto *grid = new QGridLayout;
    // layKindsAndDates returns the next free grid row; the type label and the list, spanning two
    // columns, go there.
    const int row = layKindsAndDates(grid, Label8, {opLap1, opLap2, opLap3}, Label9, Label1, DTPicker1, Label2, DTPicker2, Frame1);
    grid->addWidget(LblJenis, row, 0);
    grid->addWidget(Combo1, row, 1, 1, 2);
    choicesLayout()->addLayout(grid);

    const std::pair<QRadioButton *, Kind> kinds[] = {{opLap1, CashierReports::ReceiptsByDate},
                                                     {opLap2, CashierReports::Undelivered},
                                                     {opLap3, CashierReports::Recapitulation}};
    // The init-capture copies the structured binding, so each lambda keeps its own kind.
    for (const auto &[o, kind] : kinds)
        connect(o, &QRadioButton::clicked, this, [this, kind = kind] { chooseKind(kind); });
}

// nullopt while no kind is marked, as before the first click; buildSalesReport then returns
// without a report.
std::optional<Kind> ChasierReport::chosenKind() const
{
    if (opLap1->isChecked()) return CashierReports::ReceiptsByDate;
    if (opLap2->isChecked()) return CashierReports::Undelivered;
    if (opLap3->isChecked()) return CashierReports::Recapitulation;
    return std::nullopt;
}

void ChasierReport::chooseKind(Kind kind)
{
    const bool id = indonesian();
    const bool categories = kind == CashierReports::Undelivered;
    // The label reads "Customer" in both languages for the two receipts kinds.
    LblJenis->setText(categories ? (id ? QStringLiteral("Jenis Produk") : QStringLiteral("Category Product"))
                                 : QStringLiteral("Customer"));
    // Every kind empties the list and its text: no entry of another kind's list stays.
    Combo1->clear();
    Combo1->setEditText(QString());
    try {
        if (categories) {
            for (const PickRecord &r : SalesReportLists::categories(db()))
                Combo1->addItem(r.code + QStringLiteral(" | ") + r.name);
        } else {
            Combo1->addItems(SalesReportLists::customerEntries(db()));
        }
    } catch (const DbError &e) {
        // The error is shown and chooseKind goes on with whatever rows were added, so the fields
        // are still reset.
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, QString(), e.text());
    }
    // After filling, no row is selected and the text is empty, so nothing from the list is picked
    // until the user chooses or types one.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());

    Frame1->setVisible(categories);
    Option1->setVisible(categories);
    Option2->setVisible(categories);
    const QDate today = QDate::currentDate();
    // A cashier's receipts by date: today only, the to date not shown.
    const bool oneDay = kind == CashierReports::ReceiptsByDate && AppState::instance().SesiCS;
    for (QDateEdit *d : {DTPicker1, DTPicker2}) {
        // For a cashier's receipts by date the minimum and maximum are both today, so neither
        // picker can leave today. Otherwise the range runs from firstDate() to today. Both are set
        // to today on every kind choice.
        d->setMinimumDate(oneDay ? today : firstDate());
        d->setMaximumDate(today);
        d->setDate(today);
    }
    Label1->show();
    DTPicker1->show();
    // Only the to date is hidden; it still holds today, which refusedToCashier compares.
    Label2->setVisible(!oneDay);
    DTPicker2->setVisible(!oneDay);
}

std::optional<ReportRequest> ChasierReport::buildSalesReport()
{
    const std::optional<Kind> kind = chosenKind();
    if (!kind)
        return std::nullopt;
    const AppState &s = AppState::instance();
    CashierReports::Choice c;
    c.kind = *kind;
    c.summary = Option1->isChecked();
    c.from = DTPicker1->date();
    c.to = DTPicker2->date();
    // The undelivered list holds categories, so its text is not passed on as a customer criterion.
    c.criterion = *kind == CashierReports::Undelivered ? QString() : Combo1->currentText();
    c.formatTanggal = s.FormatTanggal;
    c.indonesian = indonesian();
    c.cashier = s.SesiCS;
    // The refusal comes before the date-order check, and no request is built after it.
    if (CashierReports::refusedToCashier(c, QDate::currentDate())) {
        Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, QString(), CashierReports::cashierRefusal());
        return std::nullopt;
    }
    // A cashier's receipts by date skip the order check, since passing the refusal already means
    // from and to are both today.
    if (!(c.cashier && *kind == CashierReports::ReceiptsByDate) && !datesInOrder(c.from, c.to))
        return std::nullopt;
    return CashierReports::request(c);
}

} // namespace lumerak
