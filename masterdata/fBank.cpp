/*
 * Runs the cash and bank account screen on MasterScreen's record flow. The constructor sets the
 * screen's settings and builds the form. The overridden hooks then show a record (CetakData),
 * check it (validate), add or change it (RekamData, RekamData2), delete it (HapusData), fill the
 * search grid and print, each delegating to BankStore. m_figures keeps the two balances as they
 * were shown. A change therefore hands BankStore only the balances typed since then, and a refused
 * change makes the boxes follow the stored values.
 */
#include "masterdata/fBank.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/AccountBox.h"
#include "masterdata/LedgerAccount.h"
#include "masterdata/PartnerFields.h"
#include "report/CetakLaporan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace lumerak {

// Each time "F06" is opened, a new fBank is built for the given context.
LUMERAK_REGISTER_SCREEN("F06", [](const ScreenContext &c) -> QWidget * { return new fBank(c); })

namespace {
// Shared by deleteRefused() and HapusData(), so both paths show the same text.
const char *const kCannotDelete = "This data can not be deleted...";
// The notes box has no built-in length limit; the textChanged handler below enforces this one.
constexpr int kNotesLimit = 200;
} // namespace

fBank::fBank(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fBank"));
    // A three-character code that advances to the next number after an add. The notes field asks
    // on Enter and on leaving, with Yes/No buttons, but not while an existing record is being
    // edited.
    MasterSettings s;
    s.list = MasterSettings::List::SearchFrame;
    s.find = MasterSettings::Find::SearchFrame;
    s.gridPick = MasterSettings::GridPick::None;
    s.codeWidth = 3;
    s.confirmOn = MasterSettings::ConfirmOnEnter | MasterSettings::ConfirmOnLeave;
    s.confirmWhenEditing = false;
    s.confirmButtons = Prompter::YesNo;
    s.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::Cancel;
    s.afterAdd = MasterSettings::AfterAdd::NextCode;
    s.tellExistingWhileAdding = false;
    setSettings(s);

    auto *grid = new QGridLayout(dataArea());
    auto label = [this](const char *name) {
        auto *l = new QLabel(dataArea());
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // A limit of 0 leaves the box without a text limit; the two balance boxes use that, since
    // AmountBox handles their content.
    auto line = [this](const char *name, int limit) {
        auto *e = new QLineEdit(dataArea());
        e->setObjectName(QLatin1String(name));
        if (limit > 0)
            TextLimit::fit(e, limit);
        return e;
    };
    m_lblCode = label("LblCode");
    m_lblName = label("LblName");
    m_lblNoRek = label("LblNoRek");
    m_lblTipe = label("lblTipe");
    m_lblPemilik = label("lblPemilik");
    m_lblSaldo1 = label("lblSaldo1");
    m_lblSaldo2 = label("lblSaldo2");
    m_lblAcc = label("LblAcc");
    m_lblKet = label("LblKet");
    m_rekId = line("txtRekID", 3);
    m_rekId->setMaximumWidth(80);
    m_nama = line("txtNamaBank", 50);
    m_noRek = line("txtNoRek", 50);
    m_jenis = new QComboBox(dataArea());
    m_jenis->setObjectName(QStringLiteral("txtJenisRek"));
    m_jenis->setEditable(true);
    m_pemilik = line("txtNamaPemilik", 30);
    m_awal = new AmountBox(line("txtSaldoAwal", 0), this);
    m_akhir = new AmountBox(line("txtSaldoAkhir", 0), this);
    m_defaultKas = new QCheckBox(dataArea());
    m_defaultKas->setObjectName(QStringLiteral("Check1"));
    m_prepaid = new QCheckBox(dataArea());
    m_prepaid->setObjectName(QStringLiteral("Check2"));
    m_account = new AccountBox(dataArea(), db(), m_lblAcc);
    // The editable kind box is held to the width of the Bank.JenisRek column.
    TextLimit::fitToColumn(m_jenis->lineEdit(), db(), QStringLiteral("Bank"), QStringLiteral("JenisRek"));
    m_ket = new QPlainTextEdit(dataArea());
    m_ket->setObjectName(QStringLiteral("TxtKet"));
    m_ket->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ket->setMaximumHeight(70);

    int row = 0;
    // Each call puts the label in column 0 and the field in column 1 of the current row, then
    // moves down one row. The two check boxes below are placed in column 1 by hand because they
    // have no label.
    auto put = [&](QLabel *l, QWidget *w) {
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row++, 1);
    };
    put(m_lblCode, m_rekId);
    put(m_lblName, m_nama);
    put(m_lblNoRek, m_noRek);
    put(m_lblTipe, m_jenis);
    put(m_lblPemilik, m_pemilik);
    put(m_lblSaldo1, m_awal->box());
    put(m_lblSaldo2, m_akhir->box());
    grid->addWidget(m_defaultKas, row++, 1);
    grid->addWidget(m_prepaid, row++, 1);
    put(m_lblAcc, m_account->box());
    put(m_lblKet, m_ket);
    grid->setColumnStretch(1, 1);

    setCodeField(m_rekId, true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nama, m_noRek, m_jenis, m_pemilik, m_awal->box(),
                                                       m_akhir->box(), m_defaultKas, m_prepaid, m_account->box(), m_ket})
        addField(w);
    // The notes box is the field whose Enter asks before a new account is saved.
    setConfirmField(m_ket);

    // Pasting 250 characters keeps the first 200. setPlainText fires textChanged again, but the
    // text then fits, so there is no loop. The cursor is moved back to the end because
    // setPlainText resets it.
    connect(m_ket, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_ket->toPlainText();
        if (text.size() > kNotesLimit) {
            m_ket->setPlainText(text.left(kNotesLimit));
            m_ket->moveCursor(QTextCursor::End);
        }
    });
    // lineEdit() exists only for an editable combo. guarded() runs the look-up inside
    // MasterScreen's guard.
    if (QLineEdit *accEdit = m_account->box()->lineEdit())
        connect(accEdit, &QLineEdit::editingFinished, this, [this] { guarded([this] { accountLookUp(); }); });
    // Lets eventFilter() catch Esc in the name box.
    m_nama->installEventFilter(this);
}

QLineEdit *fBank::txtSaldoAwal() const { return m_awal->box(); }
QLineEdit *fBank::txtSaldoAkhir() const { return m_akhir->box(); }
QComboBox *fBank::TxtKodeAcc() const { return m_account->box(); }

void fBank::SetBahasa()
{
    // Every caption is picked by the current language, so calling this again after a language
    // switch relabels the whole screen.
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    m_lblCode->setText(t("ID", "Kode"));
    m_lblName->setText(t("Description", "Diskripsi"));
    m_lblNoRek->setText(t("Bank Account Number", "No. Rekening"));
    m_lblTipe->setText(t("Account Type", "Tipe Rekening"));
    m_lblPemilik->setText(t("Owner", "Pemilik"));
    m_lblSaldo1->setText(t("Begining Balances", "Saldo Awal"));
    m_lblSaldo2->setText(t("Current Balances", "Saldo Akhir"));
    m_lblAcc->setText(t("Ledger Account", "Akun Ledger"));
    m_lblKet->setText(t("Notes", "Keterangan"));
    m_defaultKas->setText(t("Set As Default Payment Account", "Set Sebagai Akun Pembayaran Default"));
    m_prepaid->setText(t("Set As Prepaid Account", "Set Sebagai Akun Uang Muka (Prepaid)"));
    // The search-frame labels are found by object name; when one is not there it is simply
    // skipped.
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari1")))
        l->setText(t("Search By", "Kreteria"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari2")))
        l->setText(t("Values", "Nilai"));
    setGridColumns({t("ID", "Kode"), t("Description", "Diskripsi"), t("Type", "Tipe"),
                    t("Current Balances", "Saldo Akhir"), t("Bank Account Number", "No. Rekening"),
                    QStringLiteral("Prepaid"), QStringLiteral("Default")});
    setSearchCriteria({t("ID", "Kode"), t("Description", "Diskripsi")});
    // The kinds: cash, bank, credit card (empty while the ledger is not in use).
    const QStringList &kinds = AppState::instance().JenisRekening;
    // Rebuilt on each call from entries 1 to 3 of the kinds list. Index -1 leaves no kind
    // preselected.
    m_jenis->clear();
    for (int i = 1; i <= 3; ++i)
        m_jenis->addItem(AppState::entry(kinds, i));
    m_jenis->setCurrentIndex(-1);
}

void fBank::BlankForm()
{
    // The base clears the registered fields first. The amount boxes and the account list are then
    // reset, and the account is shown or hidden by whether the ledger is in use.
    MasterScreen::BlankForm();
    m_awal->blank();
    m_akhir->blank();
    m_account->showByLedger();
    m_account->refill();
}

void fBank::formHidup()
{
    MasterScreen::formHidup();
    m_account->showByLedger();
}

void fBank::formMati()
{
    MasterScreen::formMati();
    // The two flags are never closed; they are read on the next save only.
    m_defaultKas->setEnabled(true);
    m_prepaid->setEnabled(true);
    m_account->showByLedger();
}

bool fBank::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool fBank::CetakData()
{
    // Looks up the code as typed. With no match the form is left as it was and false is returned.
    const auto a = m_store.find(m_rekId->text());
    if (!a)
        return false;
    m_rekId->setText(a->rekId);
    m_nama->setText(a->namaBank);
    m_noRek->setText(a->noRek);
    // Clearing the index first lets a stored kind that is not in the list still appear as text.
    m_jenis->setCurrentIndex(-1);
    m_jenis->setEditText(a->jenisRek);
    m_pemilik->setText(a->namaPemilik);
    // Recording the shown balances in m_figures is what later lets RekamData2 tell typed balances
    // from untouched ones.
    m_awal->show(m_figures, a->saldoAwal);
    m_akhir->show(m_figures, a->saldoAkhir);
    m_defaultKas->setChecked(a->defaultKas);
    m_prepaid->setChecked(a->prepaid);
    m_account->show(a->kodeAcc);
    m_ket->setPlainText(a->keterangan);
    return true;
}

void fBank::accountLookUp()
{
    m_account->lookUp();
}

BankStore::Account fBank::typed() const
{
    BankStore::Account a;
    // Only the code is trimmed; every other text goes to the store exactly as typed.
    a.rekId = m_rekId->text().trimmed();
    a.namaBank = m_nama->text();
    a.noRek = m_noRek->text();
    a.jenisRek = m_jenis->currentText();
    a.namaPemilik = m_pemilik->text();
    a.saldoAwal = m_awal->value();
    a.saldoAkhir = m_akhir->value();
    a.keterangan = m_ket->toPlainText();
    a.defaultKas = m_defaultKas->isChecked();
    a.prepaid = m_prepaid->isChecked();
    a.kodeAcc = m_account->code();
    return a;
}

bool fBank::validate()
{
    const AppState &s = AppState::instance();
    if (m_rekId->text().trimmed().isEmpty()) {
        // Shows the "fill in" message with the code label's current caption, then focuses the code
        // box.
        Prompter::get().tell(s.PesanIsikan + m_lblCode->text(), s.NamaAplikasi);
        m_rekId->setFocus();
        return false;
    }
    // A typed balance is a plain number ("1e3" is not 13).
    if (!m_awal->check() || !m_akhir->check())
        return false;
    // Which account classes are allowed depends on the kind currently in the type box.
    return m_account->fits(BankStore::accountClasses(m_jenis->currentText()));
}

// Returns true only for Saved. NoCode reruns validate() so the user gets the same message and
// focus as before a save. The fallback return covers any value outside the listed cases.
bool fBank::tellSaveResult(BankStore::SaveResult r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case BankStore::SaveResult::Saved: return true;
    case BankStore::SaveResult::NoCode: validate(); return false;
    case BankStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case BankStore::SaveResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case BankStore::SaveResult::AccountRefused:
        Prompter::get().tell(LedgerAccount::refusalText(), s.NamaAplikasi);
        return false;
    case BankStore::SaveResult::Aborted: return false; // cancelled: the typed record stays on screen
    }
    return false;
}

bool fBank::RekamData()
{
    if (!rights().add)
        return false;
    // The add path sends no balance boxes; the store writes whatever is typed.
    return tellSaveResult(m_store.RekamData(typed(), BankStore::Settings::now()));
}

bool fBank::RekamData2()
{
    if (!rights().edit)
        return false;
    // The period is read before the save is tried and is handed to followAfterRefusal.
    const QString periode = AppState::instance().PeriodeAktif;
    // Each box reports whether its balance was typed since it was shown, so the store writes only
    // those balances.
    const BalanceRecord::Boxes boxes{m_awal->handed(m_figures), m_akhir->handed(m_figures)};
    if (tellSaveResult(m_store.RekamData2(typed(), BankStore::Settings::now(), boxes)))
        return true;
    ShownFigures::followAfterRefusal(periode, [this] {
        // Re-reads the stored account under the code being edited, or under the typed code when
        // there is none, and makes both boxes follow its stored balances.
        if (const auto a = m_store.find(editedCode().isEmpty() ? m_rekId->text() : editedCode())) {
            m_awal->follow(m_figures, a->saldoAwal);
            m_akhir->follow(m_figures, a->saldoAkhir);
        }
    });
    return false;
}

bool fBank::deleteRefused()
{
    // Only InUse blocks here; NotFound and the other outcomes are left for HapusData() to report.
    if (m_store.deletable(m_rekId->text()) != BankStore::DeleteResult::InUse)
        return false;
    Prompter::get().tell(QLatin1String(kCannotDelete), AppState::instance().NamaAplikasi);
    return true;
}

bool fBank::HapusData()
{
    if (!rights().hapus)
        return false;
    const AppState &s = AppState::instance();
    // The store checks again when it deletes, so an account that came into use after
    // deleteRefused() still gets the in-use message.
    switch (m_store.remove(m_rekId->text())) {
    case BankStore::DeleteResult::Deleted:
        return true;
    case BankStore::DeleteResult::NotFound:
        Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi);
        return false;
    case BankStore::DeleteResult::InUse:
        Prompter::get().tell(QLatin1String(kCannotDelete), s.NamaAplikasi);
        return false;
    case BankStore::DeleteResult::Aborted:
        return false;
    }
    return false;
}

QString fBank::NomorKode()
{
    return m_store.NomorKode();
}

QList<QStringList> fBank::searchRows(int criterion, const QString &value)
{
    QList<QStringList> rows;
    // "-1" for set and "0" for clear, the same way fBiaya's grid shows its COGS flag.
    auto flag = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
    // Each row follows the column order set in SetBahasa(): code, name, kind, current balance,
    // account number, prepaid, default.
    for (const BankStore::Account &a : m_store.search(criterion, value))
        rows.append({a.rekId, a.namaBank, a.jenisRek, Formats::amount(a.saldoAkhir), a.noRek, flag(a.prepaid),
                     flag(a.defaultKas)});
    return rows;
}

ReportRequest fBank::printRequest() const
{
    // The report request is passed through the ledger print headers together with the user's print
    // right.
    return LedgerPrint::withHeaders(BankStore::printRequest(), rights().print);
}

void fBank::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

bool fBank::eventFilter(QObject *watched, QEvent *event)
{
    // Esc in the name field cancels the entry, as in the code field.
    if (watched == m_nama && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && ModeForm() != Browse) {
        // Cancel runs inside guarded(). The key is consumed, so the base filter never sees it.
        guarded([this] { Cancel(); });
        return true;
    }
    return MasterScreen::eventFilter(watched, event);
}

} // namespace lumerak
