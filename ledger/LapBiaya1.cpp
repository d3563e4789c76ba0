/*
 * Builds the cost report dialog: two date pickers, a category box filled from the database and
 * three radio choices, all laid out above the dialog's own controls. At Print, buildRequest checks
 * the date range and then hands the choices to CostReports. That gives either the budget request
 * of the active period or the cost request for the category and the dates.
 */
#include "ledger/LapBiaya1.h"
#include "core/TextLimit.h"
#include "ledger/CostReports.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Prompter.h"

#include "core/Db.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// Registers, under the menu code L03, a factory that builds this dialog from the screen context.
LUMERAK_REGISTER_SCREEN("L03", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::LapBiaya1(c); })

namespace lumerak {

LapBiaya1::LapBiaya1(const ScreenContext &context, QWidget *parent)
    : ReportDialog(context, parent)
{
    // id picks the Indonesian text for every caption built below.
    const bool id = indonesian();
    auto label = [this](const QString &en, const QString &ind, bool id) { return new QLabel(id ? ind : en, this); };
    Label8 = label(QStringLiteral("Report Creteria"), QStringLiteral("Jenis Laporan"), id);
    Label9 = label(QStringLiteral("Report Creteria"), QStringLiteral("Report Creteria"), id);
    Label1 = label(QStringLiteral("Date From"), QStringLiteral("Dari Tgl."), id);
    Label2 = label(QStringLiteral("Date To"), QStringLiteral("S.d. Tgl."), id);
    LblJenis = label(QStringLiteral("Category"), QStringLiteral("Jenis Biaya"), id);
    for (QLabel *band : {Label8, Label9})
        band->setStyleSheet(QStringLiteral("background: #404040; color: white; padding: 2px"));
    Option1 = new QRadioButton(id ? QStringLiteral("Ringkas") : QStringLiteral("Summary"), this);
    Option2 = new QRadioButton(id ? QStringLiteral("Rinci") : QStringLiteral("Detail"), this);
    Option3 = new QRadioButton(id ? QStringLiteral("Anggaran") : QStringLiteral("Budget"), this);
    const QString pattern = DatePattern::toQtFormat(AppState::instance().FormatTanggal);
    const QDate today = QDate::currentDate();
    for (QDateEdit **p : {&DTPicker1, &DTPicker2}) {
        *p = new QDateEdit(this);
        (*p)->setCalendarPopup(true);
        // An empty pattern keeps each picker's default Qt display format.
        if (!pattern.isEmpty())
            (*p)->setDisplayFormat(pattern);
    }
    // The range opens on the current month to date: on the 17th it runs from the 1st of the same
    // month to the 17th.
    DTPicker1->setDate(QDate(today.year(), today.month(), 1));
    DTPicker2->setDate(today);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    looksUpTypedCode(Combo1); // a typed code takes its own row as the box is left and at Print
    TextLimit::fit(Combo1->lineEdit(), TextLimit::pickCharacters);
    Combo1->setObjectName(QStringLiteral("Combo1"));

    auto *grid = new QGridLayout;
    grid->addWidget(Label8, 0, 0, 1, 3);
    grid->addWidget(Option1, 1, 0);
    grid->addWidget(Option2, 1, 1);
    grid->addWidget(Option3, 1, 2);
    grid->addWidget(Label9, 2, 0, 1, 3);
    grid->addWidget(Label1, 3, 0);
    grid->addWidget(DTPicker1, 3, 1);
    grid->addWidget(Label2, 4, 0);
    grid->addWidget(DTPicker2, 4, 1);
    grid->addWidget(LblJenis, 5, 0);
    grid->addWidget(Combo1, 5, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    choicesLayout()->addLayout(grid);

    // A database error is swallowed here, so the box is left with no items and the dialog still
    // opens.
    try {
        Combo1->addItems(CostReports::categories(db()));
    } catch (const DbError &) {
    }
    // No category starts chosen, so the text sent at Print is empty unless one is picked or typed.
    Combo1->setCurrentIndex(-1);
}

std::optional<ReportRequest> LapBiaya1::buildRequest()
{
    const AppState &s = AppState::instance();
    // Only a reversed range is refused, and equal dates pass. The check runs before the choice is
    // read, so Budget is refused on a reversed range too, even though it ignores the dates.
    if (DTPicker2->date() < DTPicker1->date()) {
        Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, QString(), s.PesanTanggal);
        return std::nullopt;
    }
    // Budget takes only the active period; the category and the dates are not passed.
    if (Option3->isChecked())
        return CostReports::budget(s.PeriodeAktif);
    // Only Detail sends true; Summary, or no choice checked, sends false.
    return CostReports::costs(Combo1->currentText(), DTPicker1->date(), DTPicker2->date(), s.FormatTanggal,
                              Option2->isChecked());
}

} // namespace lumerak
