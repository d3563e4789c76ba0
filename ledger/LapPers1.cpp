/*
 * Builds the inventory report dialog. Three radio buttons pick current stock, stock card or stock
 * usage. Two date pickers bound the period, and an editable category combo narrows the
 * current-stock report. Clicking a kind shows or hides the dates and resets them to the month so
 * far. At Print, buildRequest turns the checked kind and the fields into an InventoryReports
 * request, or into none when no kind is checked.
 */
#include "ledger/LapPers1.h"
#include "core/TextLimit.h"
#include "ledger/InventoryReports.h"
#include "core/AppState.h"
#include "core/DatePattern.h"

#include "core/Db.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// Registers the constructor under menu code L04, so the screen registry can open this dialog from
// a ScreenContext.
LUMERAK_REGISTER_SCREEN("L04", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::LapPers1(c); })

namespace lumerak {

LapPers1::LapPers1(const ScreenContext &context, QWidget *parent)
    : ReportDialog(context, parent)
{
    const bool id = indonesian();
    auto label = [this](const QString &en, const QString &ind, bool id) { return new QLabel(id ? ind : en, this); };
    Label8 = label(QStringLiteral(" Report Type"), QStringLiteral("Jenis Laporan"), id);
    opLap1 = new QRadioButton(id ? QStringLiteral("Saldo Persediaan") : QStringLiteral("Current Stock"), this);
    opLap2 = new QRadioButton(id ? QStringLiteral("Mutasi Persediaan") : QStringLiteral("Stock Card"), this);
    opLap3 = new QRadioButton(id ? QStringLiteral("Pemakaian Persediaan") : QStringLiteral("Stock Usages And Sold"), this);
    Label9 = label(QStringLiteral("Report Creteria"), QStringLiteral("Kreteria Laporan"), id);
    LblDt1 = label(QStringLiteral("Date From"), QStringLiteral("Dari Tgl."), id);
    LblDt2 = label(QStringLiteral("Date To"), QStringLiteral("S.d. Tgl."), id);
    LblJenis = label(QStringLiteral("Category"), QStringLiteral("Jenis Produk"), id);
    for (QLabel *band : {Label8, Label9})
        band->setStyleSheet(QStringLiteral("background: #404040; color: white; padding: 2px"));
    const QString pattern = DatePattern::toQtFormat(AppState::instance().FormatTanggal);
    for (QDateEdit **p : {&DTPicker1, &DTPicker2}) {
        *p = new QDateEdit(this);
        (*p)->setCalendarPopup(true);
        // An empty pattern from the user's date setting leaves Qt's default display format in
        // place.
        if (!pattern.isEmpty())
            (*p)->setDisplayFormat(pattern);
    }
    // Before a kind is chosen the dates already show what choosing one sets.
    const QDate today = QDate::currentDate();
    DTPicker1->setDate(QDate(today.year(), today.month(), 1));
    DTPicker2->setDate(today);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    looksUpTypedCode(Combo1); // a typed code takes its own row as the box is left and at Print
    TextLimit::fit(Combo1->lineEdit(), TextLimit::pickCharacters);
    opLap1->setObjectName(QStringLiteral("opLap1"));
    opLap2->setObjectName(QStringLiteral("opLap2"));
    opLap3->setObjectName(QStringLiteral("opLap3"));
    Combo1->setObjectName(QStringLiteral("Combo1"));

    auto *grid = new QGridLayout;
    grid->addWidget(Label8, 0, 0, 1, 3);
    grid->addWidget(opLap1, 1, 0);
    grid->addWidget(opLap2, 1, 1);
    grid->addWidget(opLap3, 1, 2);
    grid->addWidget(Label9, 2, 0, 1, 3);
    grid->addWidget(LblDt1, 3, 0);
    grid->addWidget(DTPicker1, 3, 1);
    grid->addWidget(LblDt2, 4, 0);
    grid->addWidget(DTPicker2, 4, 1);
    grid->addWidget(LblJenis, 5, 0);
    grid->addWidget(Combo1, 5, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    choicesLayout()->addLayout(grid);

    // Only a click runs chooseReport; a programmatic setChecked emits no clicked signal, so the
    // dates would keep their visibility.
    for (QRadioButton *o : {opLap1, opLap2, opLap3})
        connect(o, &QRadioButton::clicked, this, [this, o] { chooseReport(o); });

    // A failed category query is swallowed, so the dialog still opens with an empty category list.
    try {
        Combo1->addItems(InventoryReports::categories(db()));
    } catch (const DbError &) {
    }
    // Starts with no category shown, so the current-stock request gets an empty text unless one is
    // picked or typed.
    Combo1->setCurrentIndex(-1);
}

void LapPers1::chooseReport(QRadioButton *option)
{
    // Current stock takes no dates; the stock card and usage reports show both pickers.
    const bool dated = option != opLap1;
    for (QWidget *w : {static_cast<QWidget *>(LblDt1), static_cast<QWidget *>(LblDt2),
                       static_cast<QWidget *>(DTPicker1), static_cast<QWidget *>(DTPicker2)})
        w->setVisible(dated);
    const QDate today = QDate::currentDate();
    // Each pick resets the period to the first of this month through today, dropping any dates
    // entered before.
    DTPicker1->setDate(QDate(today.year(), today.month(), 1));
    DTPicker2->setDate(today);
}

std::optional<ReportRequest> LapPers1::buildRequest()
{
    const AppState &s = AppState::instance();
    // At most one option is checked, since the buttons share a parent and are auto-exclusive; the
    // dated reports also get the user's date format and language.
    if (opLap2->isChecked())
        return InventoryReports::stockCard(DTPicker1->date(), DTPicker2->date(), s.FormatTanggal, indonesian());
    if (opLap1->isChecked())
        return InventoryReports::currentStock(Combo1->currentText());
    if (opLap3->isChecked())
        return InventoryReports::stockUsage(DTPicker1->date(), DTPicker2->date(), s.FormatTanggal, indonesian());
    return std::nullopt; // no report chosen: nothing to print
}

} // namespace lumerak
