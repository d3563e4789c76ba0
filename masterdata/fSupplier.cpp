#include "masterdata/fSupplier.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/Akuntansi.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/LedgerAccount.h"
#include "masterdata/PartnerFields.h"
#include "masterdata/SupplierLookUpTarget.h"
#include "report/CetakLaporan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F01", [](const ScreenContext &c) -> QWidget * { return new fSupplier(c); })

namespace {
constexpr int kNotesLimit = 200;

// The search criteria in the order the list offers them.
SupplierStore::Criterion criterionOf(int index)
{
    switch (index) {
    case 0: return SupplierStore::Criterion::Code;
    case 1: return SupplierStore::Criterion::Name;
    case 2: return SupplierStore::Criterion::Address;
    case 3: return SupplierStore::Criterion::Balance;
    default: return SupplierStore::Criterion::All;
    }
}
} // namespace

fSupplier::fSupplier(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fSupplier"));
    MasterSettings s;
    s.list = MasterSettings::List::SearchFrame;
    s.find = MasterSettings::Find::SearchFrame;
    s.codeWidth = 10;
    s.confirmOn = MasterSettings::ConfirmOnLeave;
    s.confirmButtons = Prompter::OkCancel;
    s.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::New;
    s.tellExistingWhileAdding = false;
    s.cancelShows = MasterSettings::CancelShows::Blank;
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
    m_lblAdress = label("LblAdress");
    m_lblEmail = label("lblEmail");
    m_lblPhone = label("lblPhone");
    m_lblZip = label("lblZip");
    m_lblCP = label("lblCP");
    m_lblPekerjaan = label("lblPekerjaan");
    m_lblTerm = label("lblTerm");
    m_lblAcc = label("LblAcc");
    m_lblSaldo1 = label("lblSaldo1");
    m_lblSaldo2 = label("lblSaldo2");
    m_lblKet = label("lblKet");
    m_kode = line("txtKode", 10);
    m_kode->setMaximumWidth(120);
    m_nama = line("txtNama", 50);
    m_alamat[0] = line("txtAlamat_1", 50);
    m_alamat[1] = line("txtAlamat_2", 50);
    m_alamat[2] = line("txtAlamat_3", 50);
    m_kota = line("txtKota", 50);
    m_telp = line("txtTelp", 20);
    m_fax = line("txtFax", 20);
    m_contax = line("txtContax", 30);
    m_jabatan = line("txtJabatan", 50);
    m_terms = new TermBoxes(dataArea());
    m_kodeAcc = new QComboBox(dataArea());
    m_kodeAcc->setObjectName(QStringLiteral("TxtKodeAcc"));
    m_kodeAcc->setEditable(true);
    m_kodeAcc->setInsertPolicy(QComboBox::NoInsert);
    TextLimit::fitToPick(m_kodeAcc->lineEdit(), db(), QStringLiteral("AccountTab"), QStringLiteral("KodeAcc"), QStringLiteral("NamaAcc"));
    m_saldoAwal = line("txtSaldoAwal", 0);
    m_saldoAkhir = line("txtSaldoAkhir", 0);
    m_awal = new AmountBox(m_saldoAwal, this);
    m_akhir = new AmountBox(m_saldoAkhir, this);
    m_ket = new QPlainTextEdit(dataArea());
    m_ket->setObjectName(QStringLiteral("txtket"));
    m_ket->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ket->setMaximumHeight(70);

    // Rows 7 and 12 hold two boxes side by side.
    auto pair = [this](QWidget *a, QLabel *l, QWidget *b) {
        auto *w = new QWidget(dataArea());
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a, 1);
        h->addWidget(l);
        h->addWidget(b, 1);
        return w;
    };
    int row = 0;
    auto put = [&](QLabel *l, QWidget *w) {
        if (l)
            grid->addWidget(l, row, 0);
        grid->addWidget(w, row++, 1);
    };
    put(m_lblCode, m_kode);
    put(m_lblName, m_nama);
    put(m_lblAdress, m_alamat[0]);
    put(nullptr, m_alamat[1]);
    put(nullptr, m_alamat[2]);
    put(m_lblEmail, m_kota);
    put(m_lblPhone, pair(m_telp, m_lblZip, m_fax));
    put(m_lblCP, m_contax);
    put(m_lblPekerjaan, m_jabatan);
    put(m_lblTerm, m_terms->row());
    put(m_lblAcc, m_kodeAcc);
    put(m_lblSaldo1, pair(m_saldoAwal, m_lblSaldo2, m_saldoAkhir));
    put(m_lblKet, m_ket);
    grid->setColumnStretch(1, 1);

    setCodeField(m_kode, true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nama, m_alamat[0], m_alamat[1], m_alamat[2], m_kota, m_telp,
                                                       m_fax, m_contax, m_jabatan, m_terms->nDis(), m_terms->nwDis(),
                                                       m_terms->nJTP(), m_kodeAcc, m_saldoAwal, m_saldoAkhir, m_ket})
        addField(w);
    setConfirmField(m_ket);
    connect(m_ket, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_ket->toPlainText();
        if (text.size() > kNotesLimit) {
            m_ket->setPlainText(text.left(kNotesLimit));
            m_ket->moveCursor(QTextCursor::End);
        }
    });
    if (QLineEdit *accEdit = m_kodeAcc->lineEdit())
        connect(accEdit, &QLineEdit::editingFinished, this, [this] { guarded([this] { accountLookUp(); }); });
}

QLineEdit *fSupplier::txtnDis() const { return m_terms->nDis(); }
QLineEdit *fSupplier::txtnwDis() const { return m_terms->nwDis(); }
QLineEdit *fSupplier::txtnJTP() const { return m_terms->nJTP(); }

void fSupplier::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    m_lblCode->setText(t("Vendor ID", "Kode"));
    m_lblName->setText(t("Vendor Name", "Nama"));
    m_lblAdress->setText(t("Address", "Alamat"));
    m_lblEmail->setText(t("Email", "Email"));
    m_lblPhone->setText(t("Phone", "Telp."));
    m_lblZip->setText(t("Zip", "Kode Pos"));
    m_lblCP->setText(t("Contact Person", "Kontak Person"));
    m_lblPekerjaan->setText(t("Occupation", "Jabatan"));
    m_lblTerm->setText(t("Purchases Term", "Termin"));
    m_lblAcc->setText(t("Account Payable", "Akun Hutang"));
    m_lblSaldo1->setText(t("Beginning Balances", "Saldo Awal"));
    m_lblSaldo2->setText(t("Current Balances", "Saldo Akhir"));
    m_lblKet->setText(t("Notes", "Keterangan"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari1")))
        l->setText(t("Search By", "Kreteria"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari2")))
        l->setText(t("Value", "Nilai"));
    setGridColumns({t("Vendor ID", "Kode"), t("Vendor Name", "N a m a"), t("Address", "Alamat"),
                    t("Current Balances", "Saldo Akhir")});
    setSearchCriteria({t("Vendor ID", "Kode Suplier"), t("Vendor Name", "Nama Suplier"), t("Address", "Alamat"),
                       t("Balance", "Saldo")});
}

void fSupplier::showAccountBox()
{
    const bool ledger = AppState::instance().ledgerInUse();
    m_kodeAcc->setVisible(ledger);
    m_lblAcc->setVisible(ledger);
}

void fSupplier::BlankForm()
{
    MasterScreen::BlankForm();
    m_shown.clear();
    m_terms->blank();
    m_awal->blank();
    m_akhir->blank();
    showAccountBox();
    m_kodeAcc->clear();
    // The payables: the detail accounts of class 2.
    if (AppState::instance().ledgerInUse())
        for (const QString &item : Akuntansi::LoadAkunDetail(db()))
            if (item.startsWith(QLatin1Char('2')))
                m_kodeAcc->addItem(item);
    m_kodeAcc->setCurrentIndex(-1);
    m_kodeAcc->clearEditText();
}

void fSupplier::formHidup()
{
    MasterScreen::formHidup();
    showAccountBox();
}

void fSupplier::formMati()
{
    MasterScreen::formMati();
    showAccountBox();
}

bool fSupplier::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool fSupplier::CetakData()
{
    const auto v = m_store.find(m_kode->text());
    if (!v)
        return false;
    m_kode->setText(v->kodeSup);
    m_nama->setText(v->namaSup);
    m_alamat[0]->setText(v->alamat1);
    m_alamat[1]->setText(v->alamat2);
    m_alamat[2]->setText(v->alamat3);
    m_kota->setText(v->kota);
    m_telp->setText(v->telp);
    m_fax->setText(v->fax);
    m_contax->setText(v->contax);
    m_jabatan->setText(v->jabatan);
    m_terms->show(v->nDis, v->nwDis, v->nJTP);
    m_ket->setPlainText(v->ket);
    m_awal->setValue(v->saldoAwal);
    m_akhir->setValue(v->saldoAkhir);
    if (AppState::instance().ledgerInUse())
        m_kodeAcc->setEditText(LedgerAccount::displayOf(db(), v->kodeAcc));
    m_shown = v->kodeSup;
    return true;
}

void fSupplier::showEvent(QShowEvent *e)
{
    MasterScreen::showEvent(e);
    if (m_lookUpStarted || !isLoaded())
        return;
    m_lookUpStarted = true;
    // Opened for a document that is being keyed: ready for a new vendor.
    if (SupplierLookUpTarget *t = SupplierLookUpTarget::of(this); t && t->keyingDocument())
        guarded([this] { New(); });
}

void fSupplier::Exit()
{
    // In browse, the stored vendor the form shows goes back to the document
    // that opened this window; a blank form hands back nothing.
    if (ModeForm() == Browse && !m_shown.isEmpty() && m_shown == m_kode->text().trimmed()) {
        try {
            if (const auto v = m_store.find(m_shown))
                SupplierLookUpTarget::handBack(
                    this, {v->telp, v->namaSup, v->kodeSup, v->alamat1, v->alamat2, v->alamat3, v->kota});
        } catch (const DbError &e) {
            Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi);
        }
    }
    MasterScreen::Exit();
}

void fSupplier::accountLookUp()
{
    const QString text = m_kodeAcc->currentText().trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('|')))
        return;
    const QString shown = LedgerAccount::displayOf(db(), text);
    m_kodeAcc->setEditText(shown);
    if (shown != text && ModeForm() != Browse && m_saldoAwal->isEnabled())
        m_saldoAwal->setFocus();
}

SupplierStore::Vendor fSupplier::typed() const
{
    SupplierStore::Vendor v;
    v.kodeSup = m_kode->text().trimmed();
    v.namaSup = m_nama->text();
    v.alamat1 = m_alamat[0]->text();
    v.alamat2 = m_alamat[1]->text();
    v.alamat3 = m_alamat[2]->text();
    v.kota = m_kota->text();
    v.telp = m_telp->text();
    v.fax = m_fax->text();
    v.contax = m_contax->text();
    v.jabatan = m_jabatan->text();
    v.nDis = m_terms->discount();
    v.nwDis = m_terms->discountDays();
    v.nJTP = m_terms->dueDays();
    v.ket = m_ket->toPlainText();
    v.saldoAwal = m_awal->value();
    v.saldoAkhir = m_akhir->value();
    v.kodeAcc = LedgerAccount::codeOf(m_kodeAcc->currentText());
    return v;
}

bool fSupplier::validate()
{
    const AppState &s = AppState::instance();
    if (m_kode->text().trimmed().isEmpty()) {
        Prompter::get().tell(s.PesanIsikan + m_lblCode->text(), s.NamaAplikasi);
        m_kode->setFocus();
        return false;
    }
    if (!m_terms->check() || !m_awal->check() || !m_akhir->check())
        return false;
    if (s.ledgerInUse() &&
        LedgerAccount::check(db(), typed().kodeAcc, SupplierStore::accountClasses()) != LedgerAccount::Check::Fits) {
        Prompter::get().tell(LedgerAccount::refusalText(), s.NamaAplikasi);
        m_kodeAcc->setFocus();
        return false;
    }
    return true;
}

bool fSupplier::tell(SupplierStore::SaveResult r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case SupplierStore::SaveResult::Saved: return true;
    case SupplierStore::SaveResult::NoCode:
    case SupplierStore::SaveResult::BadTerms:
    case SupplierStore::SaveResult::AccountRefused: validate(); return false;
    case SupplierStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case SupplierStore::SaveResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case SupplierStore::SaveResult::Aborted: return false; // cancelled: the typed vendor stays on screen
    }
    return false;
}

bool fSupplier::RekamData()
{
    if (!rights().add)
        return false;
    return tell(m_store.RekamData(typed(), PartnerRecord::Settings::now()));
}

bool fSupplier::RekamData2()
{
    if (!rights().edit)
        return false;
    SupplierStore::Vendor v = typed();
    v.kodeSup = editedCode();
    return tell(m_store.RekamData2(v, PartnerRecord::Settings::now()));
}

bool fSupplier::deleteRefused()
{
    return tellInUse(m_store.deletable(m_kode->text()));
}

bool fSupplier::HapusData()
{
    return rights().hapus && tellRemoval(m_store.remove(m_kode->text()));
}

QString fSupplier::NomorKode()
{
    return m_store.NomorKode();
}

QList<QStringList> fSupplier::searchRows(int criterion, const QString &value)
{
    QList<QStringList> rows;
    for (const SupplierStore::Vendor &v :
         m_store.search(criterionOf(criterion), value, AppState::instance().SesiKodeCabang))
        rows.append({v.kodeSup, v.namaSup, v.alamat1 + QLatin1Char(' ') + v.alamat2, Formats::wholeAmount(v.saldoAkhir)});
    return rows;
}

ReportRequest fSupplier::printRequest() const
{
    return LedgerPrint::withHeaders(SupplierStore::printRequest(), rights().print);
}

void fSupplier::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

} // namespace lumerak
