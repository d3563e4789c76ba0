/*
 * Report choice dialog for purchases: five exclusive options pick the report kind, and below them
 * sit a date range, an editable criterion list and a Summary/Detail choice, laid out in
 * ReportDialog's choices area. Clicking a kind runs choose, which shows or hides the dates and the
 * layout box, recaptions the criterion, refills the list from PurchaseReports::listFor and resets
 * the dates. buildRequest reads the checked kind, checks the date order, and hands every choice to
 * PurchaseReports::request, which builds the report request.
 */
#include "purchasing/PurchasesReport.h"
#include "core/TextLimit.h"

#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

// Registers the dialog under screen code "L02".
LUMERAK_REGISTER_SCREEN("L02", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::PurchasesReport(c); })

namespace lumerak {

PurchasesReport::PurchasesReport(const ScreenContext &context, QWidget *parent) : ReportDialog(context, parent)
{
    setObjectName(QStringLiteral("PurchasesReport"));
    const bool id = indonesian();
    // Each caption is given in both languages and the Indonesian one is used when indonesian()
    // holds; Label1, Label2 and LblJenis below are always English.
    auto text = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    Label8 = new QLabel(text("Report Type", "Jenis Laporan"), this);
    Label9 = new QLabel(text("Report Creteria", "Kreteria Laporan"), this);
    // The two section headings are drawn as dark bands above their groups.
    for (QLabel *band : {Label8, Label9})
        band->setStyleSheet(QStringLiteral("background: #404040; color: white; padding: 2px"));
    // One button group makes the five report kinds exclusive, so kind() finds at most one checked.
    auto *types = new QButtonGroup(this);
    auto option = [this, types](const QString &name, const QString &caption) {
        auto *b = new QRadioButton(caption, this);
        b->setObjectName(name);
        types->addButton(b);
        return b;
    };
    opLap1 = option(QStringLiteral("opLap1"), text("Aged", "Umur Hutang"));
    opLap2 = option(QStringLiteral("opLap2"), text("By  Product", "By Produk"));
    opLap3 = option(QStringLiteral("opLap3"), text("By  Vendor", "By Suplier"));
    opLap4 = option(QStringLiteral("opLap4"), text("Purchases Order Balance", "Saldo Faktur Pembelian"));
    opLap5 = option(QStringLiteral("opLap5"), text("Purhases Return", "Retur Pembelian"));

    Label1 = new QLabel(QStringLiteral("From  Date"), this);
    Label2 = new QLabel(QStringLiteral("To Date"), this);
    LblJenis = new QLabel(QStringLiteral("Category"), this);
    // Dates follow the application's FormatTanggal; an empty pattern leaves the date edits'
    // default display format.
    const QString pattern = DatePattern::toQtFormat(AppState::instance().FormatTanggal);
    for (QDateEdit **p : {&DTPicker1, &DTPicker2}) {
        *p = new QDateEdit(this);
        (*p)->setCalendarPopup(true);
        if (!pattern.isEmpty())
            (*p)->setDisplayFormat(pattern);
    }
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    const QDate today = QDate::currentDate();
    // The default range runs from the first of the current month to today, e.g. 1 March to 17
    // March.
    DTPicker1->setDate(QDate(today.year(), today.month(), 1));
    DTPicker2->setDate(today);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Typed text is never added as a list item; it stays as the edit text that buildRequest reads.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    looksUpTypedCode(Combo1); // a typed code takes its own row as the box is left and at Print
    TextLimit::fit(Combo1->lineEdit(), TextLimit::pickCharacters);
    Combo1->setMinimumWidth(320);

    layoutBox = new QGroupBox(this);
    auto *ll = new QHBoxLayout(layoutBox);
    Option1 = new QRadioButton(text("Summary", "Ringkas"), layoutBox);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(text("Detail", "Rinci"), layoutBox);
    Option2->setObjectName(QStringLiteral("Option2"));
    ll->addWidget(Option1);
    ll->addWidget(Option2);
    ll->addStretch(1);

    auto *grid = new QGridLayout;
    grid->addWidget(Label8, 0, 0, 1, 3);
    grid->addWidget(opLap1, 1, 0);
    grid->addWidget(opLap2, 1, 1);
    grid->addWidget(opLap3, 1, 2);
    grid->addWidget(opLap4, 2, 0);
    grid->addWidget(opLap5, 2, 1);
    grid->addWidget(Label9, 3, 0, 1, 3);
    grid->addWidget(Label1, 4, 0);
    grid->addWidget(DTPicker1, 4, 1);
    grid->addWidget(Label2, 5, 0);
    grid->addWidget(DTPicker2, 5, 1);
    grid->addWidget(LblJenis, 6, 0);
    grid->addWidget(Combo1, 6, 1, 1, 2);
    grid->addWidget(layoutBox, 7, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    choicesLayout()->addLayout(grid);

    // Nothing chosen at opening: the dates on show, no list, no layout.
    layoutBox->hide();
    // Maps each option to its kind; the clicked option's kind is passed to choose.
    const QList<std::pair<QRadioButton *, PurchaseReports::Kind>> kinds{
        {opLap1, PurchaseReports::Aged}, {opLap2, PurchaseReports::ByProduct}, {opLap3, PurchaseReports::ByVendor},
        {opLap4, PurchaseReports::InvoiceBalance}, {opLap5, PurchaseReports::Returns}};
    for (const auto &[button, k] : kinds)
        connect(button, &QRadioButton::clicked, this, [this, k = k] { choose(k); });
}

PurchaseReports::Kind PurchasesReport::kind() const
{
    // Checked in button order; before any option is clicked none is checked and None results.
    if (opLap1->isChecked()) return PurchaseReports::Aged;
    if (opLap2->isChecked()) return PurchaseReports::ByProduct;
    if (opLap3->isChecked()) return PurchaseReports::ByVendor;
    if (opLap4->isChecked()) return PurchaseReports::InvoiceBalance;
    if (opLap5->isChecked()) return PurchaseReports::Returns;
    return PurchaseReports::None;
}

void PurchasesReport::choose(PurchaseReports::Kind k)
{
    // Only the aged report hides the date range.
    const bool dates = k != PurchaseReports::Aged;
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(DTPicker1),
                       static_cast<QWidget *>(Label2), static_cast<QWidget *>(DTPicker2)})
        w->setVisible(dates);
    // The Summary/Detail box appears only for By Product, By Vendor and Returns.
    layoutBox->setVisible(k == PurchaseReports::ByProduct || k == PurchaseReports::ByVendor ||
                          k == PurchaseReports::Returns);
    LblJenis->setText(PurchaseReports::criterionCaption(k));
    Combo1->clear();
    // A database error while listing is told as critical and leaves the list empty; the dialog
    // stays usable.
    try {
        Combo1->addItems(PurchaseReports::listFor(db(), k));
    } catch (const DbError &e) {
        Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi, Prompter::Critical);
    }
    // No item is selected and the edit text is cleared, so a criterion from the previous kind is
    // not carried over.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    const QDate today = QDate::currentDate();
    // The range is reset to the default on every change of kind.
    DTPicker1->setDate(QDate(today.year(), today.month(), 1));
    DTPicker2->setDate(today);
}

std::optional<ReportRequest> PurchasesReport::buildRequest()
{
    const AppState &s = AppState::instance();
    const PurchaseReports::Kind k = kind();
    if (k == PurchaseReports::None)
        return std::nullopt; // no report chosen: nothing to print, nothing to tell
    // The aged report neither tests nor uses the dates.
    if (k != PurchaseReports::Aged && DTPicker2->date() < DTPicker1->date()) {
        // The request is not built, and the user is told PesanTanggal with only an OK button.
        Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, s.NamaAplikasi, s.PesanTanggal);
        return std::nullopt;
    }
    // The criterion is the list's current text, typed or picked; summary is passed only when
    // Option1 is checked, so false goes through when neither layout option is set.
    return PurchaseReports::request({k, Combo1->currentText(), DTPicker1->date(), DTPicker2->date(), Option1->isChecked()},
                                    s.FormatTanggal, s.Bahasa, QDate::currentDate());
}

} // namespace lumerak
