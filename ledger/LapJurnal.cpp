/*
 * Builds the journal report dialog: an account box filled from the database, a choice between
 * journal and transaction date, and a date range. At Print, buildRequest refuses a reversed range.
 * It then copies the choices into a JournalReport::Choice and asks JournalReport for the request
 * in the screen's language.
 */
#include "ledger/LapJurnal.h"
#include "core/TextLimit.h"
#include "ledger/JournalReport.h"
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

// Registers, under the menu code L08, a factory that builds this dialog from the screen context.
LUMERAK_REGISTER_SCREEN("L08", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::LapJurnal(c); })

namespace lumerak {

LapJurnal::LapJurnal(const ScreenContext &context, QWidget *parent)
    : ReportDialog(context, parent)
{
    const bool id = indonesian();
    Label1 = new QLabel(id ? QStringLiteral("Akun Ladger") : QStringLiteral("Account"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    looksUpTypedCode(Combo1); // a typed code takes its own row as the box is left and at Print
    TextLimit::fit(Combo1->lineEdit(), TextLimit::pickCharacters);
    OpTgl1 = new QRadioButton(id ? QStringLiteral("Berdasarkan Tgl. Jurnal") : QStringLiteral("By Journal Date"), this);
    OpTgl2 = new QRadioButton(id ? QStringLiteral("Berdasarkan Tgl. Transaksi") : QStringLiteral("By Transaction Date"), this);
    Label2 = new QLabel(id ? QStringLiteral("Dari Tgl.") : QStringLiteral("Date From"), this);
    Label3 = new QLabel(id ? QStringLiteral("S.d. Tgl.") : QStringLiteral("Date To"), this);
    const QString pattern = DatePattern::toQtFormat(AppState::instance().FormatTanggal);
    // Both pickers start on today, so the default range is that single day.
    for (QDateEdit **p : {&DTPicker1, &DTPicker2}) {
        *p = new QDateEdit(QDate::currentDate(), this);
        (*p)->setCalendarPopup(true);
        // An empty pattern keeps each picker's default Qt display format.
        if (!pattern.isEmpty())
            (*p)->setDisplayFormat(pattern);
    }
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Combo1, 1, 0, 1, 2);
    grid->addWidget(OpTgl1, 2, 0);
    grid->addWidget(OpTgl2, 2, 1);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(Label3, 3, 1);
    grid->addWidget(DTPicker1, 4, 0);
    grid->addWidget(DTPicker2, 4, 1);
    grid->setColumnStretch(2, 1);
    choicesLayout()->addLayout(grid);

    // A database error is swallowed, so the account box stays empty and the dialog still opens.
    try {
        Combo1->addItems(JournalReport::accounts(db()));
    } catch (const DbError &) {
    }
    // No account starts chosen, so the text sent at Print is empty unless one is picked or typed.
    Combo1->setCurrentIndex(-1);
}

std::optional<ReportRequest> LapJurnal::buildRequest()
{
    const AppState &s = AppState::instance();
    // Equal dates pass; a start after the end shows the date message and yields no request.
    if (DTPicker2->date() < DTPicker1->date()) {
        Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, QString(), s.PesanTanggal);
        return std::nullopt;
    }
    JournalReport::Choice c;
    c.account = Combo1->currentText();
    // Only OpTgl2 is read: with OpTgl1 checked, or neither checked, the journal date is used.
    c.byTransactionDate = OpTgl2->isChecked();
    c.from = DTPicker1->date();
    c.to = DTPicker2->date();
    c.formatTanggal = s.FormatTanggal;
    return JournalReport::request(c, indonesian());
}

} // namespace lumerak
