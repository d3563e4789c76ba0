#include "masterdata/fBank.h"
#include "core/TypedNumber.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/Akuntansi.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/LedgerAccount.h"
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

LUMERAK_REGISTER_SCREEN("F06", [](const ScreenContext &c) -> QWidget * { return new fBank(c); })

namespace {
const char *const kCannotDelete = "This data can not be deleted...";
constexpr int kNotesLimit = 200;
} // namespace

fBank::fBank(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fBank"));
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
    m_saldoAwal = line("txtSaldoAwal", 0);
    m_saldoAkhir = line("txtSaldoAkhir", 0);
    m_saldoAwal->setAlignment(Qt::AlignRight);
    m_saldoAkhir->setAlignment(Qt::AlignRight);
    m_defaultKas = new QCheckBox(dataArea());
    m_defaultKas->setObjectName(QStringLiteral("Check1"));
    m_prepaid = new QCheckBox(dataArea());
    m_prepaid->setObjectName(QStringLiteral("Check2"));
    m_kodeAcc = new QComboBox(dataArea());
    m_kodeAcc->setObjectName(QStringLiteral("TxtKodeAcc"));
    m_kodeAcc->setEditable(true);
    m_kodeAcc->setInsertPolicy(QComboBox::NoInsert);
    TextLimit::fitToPick(m_kodeAcc->lineEdit(), db(), QStringLiteral("AccountTab"), QStringLiteral("KodeAcc"), QStringLiteral("NamaAcc"));
    TextLimit::fitToColumn(m_jenis->lineEdit(), db(), QStringLiteral("Bank"), QStringLiteral("JenisRek"));
    TextLimit::fitNumber(m_saldoAwal);
    TextLimit::fitNumber(m_saldoAkhir);
    m_ket = new QPlainTextEdit(dataArea());
    m_ket->setObjectName(QStringLiteral("TxtKet"));
    m_ket->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ket->setMaximumHeight(70);

    int row = 0;
    auto put = [&](QLabel *l, QWidget *w) {
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row++, 1);
    };
    put(m_lblCode, m_rekId);
    put(m_lblName, m_nama);
    put(m_lblNoRek, m_noRek);
    put(m_lblTipe, m_jenis);
    put(m_lblPemilik, m_pemilik);
    put(m_lblSaldo1, m_saldoAwal);
    put(m_lblSaldo2, m_saldoAkhir);
    grid->addWidget(m_defaultKas, row++, 1);
    grid->addWidget(m_prepaid, row++, 1);
    put(m_lblAcc, m_kodeAcc);
    put(m_lblKet, m_ket);
    grid->setColumnStretch(1, 1);

    setCodeField(m_rekId, true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nama, m_noRek, m_jenis, m_pemilik, m_saldoAwal, m_saldoAkhir,
                                                       m_defaultKas, m_prepaid, m_kodeAcc, m_ket})
        addField(w);
    setConfirmField(m_ket);

    // A balance typed by the user replaces the stored one; otherwise the stored value stays exact.
    connect(m_saldoAwal, &QLineEdit::textEdited, this, [this] { m_editedAwal = true; });
    connect(m_saldoAkhir, &QLineEdit::textEdited, this, [this] { m_editedAkhir = true; });
    for (QLineEdit *e : {m_saldoAwal, m_saldoAkhir})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            if (e->isModified())
                e->setText(Formats::amount(TextToNumber(e->text())));
        });
    connect(m_ket, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_ket->toPlainText();
        if (text.size() > kNotesLimit) {
            m_ket->setPlainText(text.left(kNotesLimit));
            m_ket->moveCursor(QTextCursor::End);
        }
    });
    if (QLineEdit *accEdit = m_kodeAcc->lineEdit())
        connect(accEdit, &QLineEdit::editingFinished, this, [this] { guarded([this] { accountLookUp(); }); });
    m_nama->installEventFilter(this);
}

void fBank::SetBahasa()
{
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
    m_jenis->clear();
    for (int i = 1; i <= 3; ++i)
        m_jenis->addItem(AppState::entry(kinds, i));
    m_jenis->setCurrentIndex(-1);
}

void fBank::showAccountBox()
{
    const bool ledger = AppState::instance().ledgerInUse();
    m_kodeAcc->setVisible(ledger);
    m_lblAcc->setVisible(ledger);
}

void fBank::BlankForm()
{
    MasterScreen::BlankForm();
    m_saldoAwal->setText(QStringLiteral("0"));
    m_saldoAkhir->setText(QStringLiteral("0"));
    m_storedAwal = m_storedAkhir = 0;
    m_editedAwal = m_editedAkhir = false;
    showAccountBox();
    m_kodeAcc->clear();
    if (AppState::instance().ledgerInUse())
        m_kodeAcc->addItems(Akuntansi::LoadAkunDetail(db()));
    m_kodeAcc->setCurrentIndex(-1);
    m_kodeAcc->clearEditText();
}

void fBank::formHidup()
{
    MasterScreen::formHidup();
    showAccountBox();
}

void fBank::formMati()
{
    MasterScreen::formMati();
    // The two flags are never closed; they are read on the next save only.
    m_defaultKas->setEnabled(true);
    m_prepaid->setEnabled(true);
    showAccountBox();
}

bool fBank::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool fBank::CetakData()
{
    const auto a = m_store.find(m_rekId->text());
    if (!a)
        return false;
    m_rekId->setText(a->rekId);
    m_nama->setText(a->namaBank);
    m_noRek->setText(a->noRek);
    m_jenis->setCurrentIndex(-1);
    m_jenis->setEditText(a->jenisRek);
    m_pemilik->setText(a->namaPemilik);
    m_storedAwal = a->saldoAwal;
    m_storedAkhir = a->saldoAkhir;
    m_editedAwal = m_editedAkhir = false;
    m_saldoAwal->setText(Formats::amount(a->saldoAwal));
    m_saldoAkhir->setText(Formats::amount(a->saldoAkhir));
    m_defaultKas->setChecked(a->defaultKas);
    m_prepaid->setChecked(a->prepaid);
    if (AppState::instance().ledgerInUse())
        m_kodeAcc->setEditText(LedgerAccount::displayOf(db(), a->kodeAcc));
    m_ket->setPlainText(a->keterangan);
    return true;
}

void fBank::accountLookUp()
{
    const QString text = m_kodeAcc->currentText().trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('|')))
        return;
    m_kodeAcc->setEditText(LedgerAccount::displayOf(db(), text));
}

double fBank::balance(QLineEdit *field, double stored, bool edited) const
{
    return edited ? TextToNumber(field->text()) : stored;
}

BankStore::Account fBank::typed() const
{
    BankStore::Account a;
    a.rekId = m_rekId->text().trimmed();
    a.namaBank = m_nama->text();
    a.noRek = m_noRek->text();
    a.jenisRek = m_jenis->currentText();
    a.namaPemilik = m_pemilik->text();
    a.saldoAwal = balance(m_saldoAwal, m_storedAwal, m_editedAwal);
    a.saldoAkhir = balance(m_saldoAkhir, m_storedAkhir, m_editedAkhir);
    a.keterangan = m_ket->toPlainText();
    a.defaultKas = m_defaultKas->isChecked();
    a.prepaid = m_prepaid->isChecked();
    a.kodeAcc = LedgerAccount::codeOf(m_kodeAcc->currentText());
    return a;
}

bool fBank::validate()
{
    const AppState &s = AppState::instance();
    if (m_rekId->text().trimmed().isEmpty()) {
        Prompter::get().tell(s.PesanIsikan + m_lblCode->text(), s.NamaAplikasi);
        m_rekId->setFocus();
        return false;
    }
    // A typed balance is a plain number ("1e3" is not 13).
    double typedBalance = 0;
    if ((m_editedAwal && !ReadNumberBox(m_saldoAwal, &typedBalance)) ||
        (m_editedAkhir && !ReadNumberBox(m_saldoAkhir, &typedBalance)))
        return false;
    if (s.ledgerInUse()) {
        const BankStore::Account a = typed();
        if (LedgerAccount::check(db(), a.kodeAcc, BankStore::accountClasses(a.jenisRek)) != LedgerAccount::Check::Fits) {
            Prompter::get().tell(LedgerAccount::refusalText(), s.NamaAplikasi);
            m_kodeAcc->setFocus();
            return false;
        }
    }
    return true;
}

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
    return tellSaveResult(m_store.RekamData(typed(), BankStore::Settings::now()));
}

bool fBank::RekamData2()
{
    if (!rights().edit)
        return false;
    return tellSaveResult(m_store.RekamData2(typed(), BankStore::Settings::now()));
}

bool fBank::deleteRefused()
{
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
    auto flag = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
    for (const BankStore::Account &a : m_store.search(criterion, value))
        rows.append({a.rekId, a.namaBank, a.jenisRek, Formats::amount(a.saldoAkhir), a.noRek, flag(a.prepaid),
                     flag(a.defaultKas)});
    return rows;
}

ReportRequest fBank::printRequest() const
{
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
        guarded([this] { Cancel(); });
        return true;
    }
    return MasterScreen::eventFilter(watched, event);
}

} // namespace lumerak
