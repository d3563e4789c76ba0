#include "masterdata/fCustomer.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/ParameterLoader.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/Akuntansi.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/CustomerLookUpTarget.h"
#include "masterdata/LedgerAccount.h"
#include "masterdata/PartnerFields.h"
#include "report/CetakLaporan.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F05", [](const ScreenContext &c) -> QWidget * { return new fCustomer(c); })

namespace {
constexpr int kNotesLimit = 255;

CustomerStore::Criterion criterionOf(int index)
{
    switch (index) {
    case 0: return CustomerStore::Criterion::Code;
    case 1: return CustomerStore::Criterion::Name;
    case 2: return CustomerStore::Criterion::Address;
    case 3: return CustomerStore::Criterion::Phone;
    case 4: return CustomerStore::Criterion::Balance;
    default: return CustomerStore::Criterion::All;
    }
}

// A category entry "code | name" split at its first bar, each part trimmed.
QPair<QString, QString> categoryParts(const QString &entry)
{
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {entry.trimmed(), QString()};
    return {entry.left(bar).trimmed(), entry.mid(bar + 1).trimmed()};
}
} // namespace

fCustomer::fCustomer(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fCustomer"));
    MasterSettings s;
    s.list = MasterSettings::List::SearchFrame;
    s.find = MasterSettings::Find::SearchFrame;
    s.codeWidth = 20;
    s.loadFailureText = QStringLiteral("ConnectiOn Error.");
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
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(dataArea());
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    m_lblCode = label("LblCode");
    m_lblName = label("LblName");
    m_lblAdress = label("LblAdress");
    m_lblEmail = label("lblEmail");
    m_lblPhone = label("lblPhone");
    m_lblZip = label("lblZip");
    m_lblCP = label("lblCP");
    m_lblPekerjaan = label("lblPekerjaan");
    m_lblNPWP = label("lblNPWP");
    m_lblTerm = label("lblTerm");
    m_lblCreditLimit = label("lblCreditLimit");
    m_lblSaldo1 = label("lblSaldo1");
    m_lblSaldo2 = label("lblSaldo2");
    m_lblJenisCus = label("lblJenisCus");
    m_lblAcc = label("LblAcc");
    m_lblPIC = label("LblPIC");
    m_lblCard = label("LblCardMember");
    m_lblKet = label("lblKet");
    m_kode = line("txtKode", 20);
    m_kode->setMaximumWidth(140);
    m_standard = new QCheckBox(dataArea());
    m_standard->setObjectName(QStringLiteral("Check1"));
    m_premium = new QCheckBox(dataArea());
    m_premium->setObjectName(QStringLiteral("Check2"));
    m_nama = line("txtNama", 100);
    m_alamat[0] = line("txtAlamat_1", 100);
    m_alamat[1] = line("txtAlamat_2", 100);
    m_alamat[2] = line("txtAlamat_3", 100);
    m_kota = line("txtKota", 50);
    m_telp = line("txtTelp", 50);
    m_fax = line("txtFax", 50);
    m_contax = line("txtContax", 100);
    m_jabatan = line("txtJabatan", 50);
    m_npwp = line("TxtNPWP", 50);
    m_terms = new TermBoxes(dataArea());
    m_creditLimit = line("txtCreditLimit", 0);
    m_saldoAwal = line("txtSaldoAwal", 0);
    m_saldoAkhir = line("txtSaldoAkhir", 0);
    m_limit = new AmountBox(m_creditLimit, this);
    m_awal = new AmountBox(m_saldoAwal, this);
    m_akhir = new AmountBox(m_saldoAkhir, this);
    m_jenis = line("TxtJenis", 10);
    m_jenis->setMaximumWidth(80);
    m_jenisNama = combo("Combo1");
    m_kodeAcc = combo("TxtKodeAcc");
    m_pic = combo("txtPIC");
    TextLimit::fitToColumn(m_jenisNama->lineEdit(), db(), QStringLiteral("JenisCustomer"), QStringLiteral("JenisCus"));
    TextLimit::fitToPick(m_kodeAcc->lineEdit(), db(), QStringLiteral("AccountTab"), QStringLiteral("KodeAcc"), QStringLiteral("NamaAcc"));
    TextLimit::fitToPick(m_pic->lineEdit(), db(), QStringLiteral("Karyawan"), QStringLiteral("Kode"), QStringLiteral("Nama"));
    {
        // The employees in three columns: code, name, position.
        auto *model = new QStandardItemModel(0, 3, m_pic);
        model->setHorizontalHeaderLabels({QStringLiteral("PIC ID"), QStringLiteral("NAME"), QStringLiteral("ACCOUPTION")});
        auto *view = new QTableView(m_pic);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        m_pic->setModel(model);
        m_pic->setView(view);
        m_pic->setModelColumn(0);
        view->setMinimumWidth(360);
    }
    m_ket = new QPlainTextEdit(dataArea());
    m_ket->setObjectName(QStringLiteral("TxtKet"));
    m_ket->setMaximumHeight(60);
    m_card = line("txtCardID", 50);

    auto strip = [this](std::initializer_list<QWidget *> ws) {
        auto *w = new QWidget(dataArea());
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : ws)
            h->addWidget(x, qobject_cast<QLabel *>(x) || qobject_cast<QCheckBox *>(x) ? 0 : 1);
        return w;
    };
    int row = 0;
    auto put = [&](QLabel *l, QWidget *w) {
        if (l)
            grid->addWidget(l, row, 0);
        grid->addWidget(w, row++, 1);
    };
    put(m_lblCode, strip({m_kode, m_standard, m_premium, m_lblCard, m_card}));
    put(m_lblName, m_nama);
    put(m_lblAdress, m_alamat[0]);
    put(nullptr, m_alamat[1]);
    put(nullptr, m_alamat[2]);
    put(m_lblEmail, m_kota);
    put(m_lblPhone, strip({m_telp, m_lblZip, m_fax}));
    put(m_lblCP, m_contax);
    put(m_lblPekerjaan, m_jabatan);
    put(m_lblNPWP, m_npwp);
    put(m_lblTerm, m_terms->row());
    put(m_lblCreditLimit, m_creditLimit);
    put(m_lblSaldo1, strip({m_saldoAwal, m_lblSaldo2, m_saldoAkhir}));
    put(m_lblJenisCus, strip({m_jenis, m_jenisNama}));
    put(m_lblAcc, m_kodeAcc);
    put(m_lblPIC, m_pic);
    put(m_lblKet, m_ket);
    grid->setColumnStretch(1, 1);

    setCodeField(m_kode, true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nama, m_alamat[0], m_alamat[1], m_alamat[2], m_kota, m_telp,
                                                       m_fax, m_contax, m_jabatan, m_npwp, m_terms->nDis(),
                                                       m_terms->nwDis(), m_terms->nJTP(), m_creditLimit, m_saldoAwal,
                                                       m_saldoAkhir, m_kodeAcc, m_ket, m_standard, m_premium, m_card})
        addField(w);
    connect(m_ket, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_ket->toPlainText();
        if (text.size() > kNotesLimit) {
            m_ket->setPlainText(text.left(kNotesLimit));
            m_ket->moveCursor(QTextCursor::End);
        }
    });
    connect(m_standard, &QCheckBox::clicked, this, [this] { cardRule(); });
    connect(m_jenis, &QLineEdit::editingFinished, this, [this] { categoryCodeRule(); });
    if (QLineEdit *e = m_jenisNama->lineEdit())
        connect(e, &QLineEdit::editingFinished, this, [this] { categoryNameRule(); });
    connect(m_jenisNama, &QComboBox::activated, this, [this] { categoryNameRule(); });
    if (QLineEdit *e = m_kodeAcc->lineEdit())
        connect(e, &QLineEdit::editingFinished, this, [this] { guarded([this] { accountLookUp(); }); });
    connect(m_pic, &QComboBox::activated, this, [this](int row) { pickManager(row); });

    m_letter = addCommand(QStringLiteral("bttnMarker"), QStringLiteral("&Letter"), QStringLiteral("letter.bmp"),
                          [](const Rights &r) { return r.print; }, [this] { Letter(); });
    // Letter stands before Exit.
    if (auto *row = qobject_cast<QBoxLayout *>(toolbar()->layout())) {
        row->removeWidget(m_letter);
        row->insertWidget(row->indexOf(toolbar()->button(ScreenToolbar::Exit)), m_letter);
    }
}

QLineEdit *fCustomer::txtnDis() const { return m_terms->nDis(); }
QLineEdit *fCustomer::txtnwDis() const { return m_terms->nwDis(); }
QLineEdit *fCustomer::txtnJTP() const { return m_terms->nJTP(); }

void fCustomer::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    m_lblCode->setText(t("Customer ID", "Kode"));
    m_standard->setText(t("Standard", "Standar"));
    m_premium->setText(QStringLiteral("Premium"));
    m_lblName->setText(t("Customer Name", "Nama"));
    m_lblAdress->setText(t("Address", "Alamat"));
    m_lblEmail->setText(QStringLiteral("Email"));
    m_lblPhone->setText(t("Phone", "Telp."));
    m_lblZip->setText(t("Zip Code", "Kode Pos"));
    m_lblCP->setText(t("Contact Person", "Kontak Person"));
    m_lblPekerjaan->setText(t("Occupation", "Jabatan"));
    m_lblNPWP->setText(t("Tax Reg. No.", "NPWP"));
    m_lblTerm->setText(t("Sales Terms", "Termin"));
    m_lblCreditLimit->setText(t("Credit Limit", "Kredit Limit"));
    m_lblSaldo1->setText(t("Begining Balances", "Saldo Awal"));
    m_lblSaldo2->setText(t("Current Balances", "Saldo Akhir"));
    m_lblJenisCus->setText(t("Customer Type", "Jenis Pelanggan"));
    m_lblAcc->setText(t("Account Receivable", "Akun Piutang"));
    m_lblPIC->setText(QStringLiteral("Account Manager"));
    m_lblCard->setText(QStringLiteral("Card ID"));
    m_lblKet->setText(QStringLiteral("Notes"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari1")))
        l->setText(t("Search By", "Kreteria"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari2")))
        l->setText(t("Value", "Nilai"));
    setGridColumns({t("Customer ID", "Kode"), t("Customer N a m e", "N a m a"), t("A d d r e s s", "Alamat"),
                    t("Phone", "Telp."), t("Current Balances", "Saldo Akhir"), t("Credit Limits", "Kredit Limit"),
                    t("Standard", "Standar"), QStringLiteral("Premium")});
    setSearchCriteria({t("Customer ID", "Kode"), t("Customer Name", "Nama"), t("Address", "Alamat"),
                       t("Phone Number", "Telp"), t("Balances", "Saldo")});
    // The categories as they stand now, and the employees.
    ParameterLoader::LoadJenisCustomer(db(), AppState::instance());
    const AppState &a = AppState::instance();
    m_jenisNama->clear();
    for (int i = 1; i <= a.JmlJenisCustomer; ++i)
        m_jenisNama->addItem(categoryParts(AppState::entry(a.DaftarJenisCustomer, i)).second);
    m_jenisNama->setCurrentIndex(-1);
    LoadPIC();
}

void fCustomer::LoadPIC()
{
    auto *model = static_cast<QStandardItemModel *>(m_pic->model());
    const QString text = m_pic->currentText();
    model->removeRows(0, model->rowCount());
    for (const QStringList &e : m_store.accountManagers())
        model->appendRow({new QStandardItem(e.value(0)), new QStandardItem(e.value(1)), new QStandardItem(e.value(2))});
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(text);
}

void fCustomer::pickManager(int row)
{
    if (row < 0)
        return;
    const QAbstractItemModel *model = m_pic->model();
    const QString text = model->index(row, 0).data().toString() + QStringLiteral(" | ") +
                         model->index(row, 1).data().toString();
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(text);
}

void fCustomer::showAccountBox()
{
    const bool ledger = AppState::instance().ledgerInUse();
    m_kodeAcc->setVisible(ledger);
    m_lblAcc->setVisible(ledger);
}

void fCustomer::cardRule()
{
    const bool card = m_standard->isChecked() || m_premium->isChecked();
    m_card->setVisible(card);
    m_lblCard->setVisible(card);
}

void fCustomer::BlankForm()
{
    // The category and the account manager stay as they were.
    MasterScreen::BlankForm();
    m_shown.clear();
    m_terms->blank();
    m_limit->blank();
    m_awal->blank();
    m_akhir->blank();
    cardRule();
    showAccountBox();
    m_kodeAcc->clear();
    // The receivables: the detail accounts of class 1.
    if (AppState::instance().ledgerInUse())
        for (const QString &item : Akuntansi::LoadAkunDetail(db()))
            if (item.startsWith(QLatin1Char('1')))
                m_kodeAcc->addItem(item);
    m_kodeAcc->setCurrentIndex(-1);
    m_kodeAcc->clearEditText();
}

void fCustomer::formHidup()
{
    MasterScreen::formHidup();
    m_jenis->setReadOnly(false);
    m_jenisNama->setEnabled(true);
    showAccountBox();
}

void fCustomer::formMati()
{
    MasterScreen::formMati();
    m_jenis->setReadOnly(true);
    m_jenisNama->setEnabled(false);
    // The flags, the card and the account manager are never locked.
    for (QWidget *w : std::initializer_list<QWidget *>{m_standard, m_premium, m_card, m_pic})
        w->setEnabled(true);
    showAccountBox();
}

bool fCustomer::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool fCustomer::CetakData()
{
    const auto c = m_store.find(m_kode->text());
    if (!c)
        return false;
    m_kode->setText(c->kodeCus);
    m_nama->setText(c->namaCus);
    m_alamat[0]->setText(c->alamat1);
    m_alamat[1]->setText(c->alamat2);
    m_alamat[2]->setText(c->alamat3);
    m_kota->setText(c->kota);
    m_telp->setText(c->telp);
    m_fax->setText(c->fax);
    m_contax->setText(c->contax);
    m_jabatan->setText(c->jabatan);
    m_terms->show(c->nDis, c->nwDis, c->nJTP);
    m_npwp->setText(c->npwp);
    m_limit->setValue(c->creditLimit);
    m_awal->setValue(c->saldoAwal);
    m_akhir->setValue(c->saldoAkhir);
    m_ket->setPlainText(c->ket);
    m_jenisNama->setCurrentIndex(-1);
    m_jenisNama->clearEditText();
    m_jenis->setText(c->jenisCus);
    categoryCodeRule();
    if (AppState::instance().ledgerInUse())
        m_kodeAcc->setEditText(LedgerAccount::displayOf(db(), c->kodeAcc));
    m_standard->setChecked(c->langganan);
    m_premium->setChecked(c->premium);
    m_card->setText(c->langganan || c->premium ? c->cardNumber : QString());
    cardRule();
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(m_store.accountManagerText(c->accountManager));
    m_shown = c->kodeCus;
    return true;
}

void fCustomer::categoryCodeRule()
{
    const AppState &a = AppState::instance();
    const QString code = m_jenis->text().trimmed();
    QString name;
    for (int i = 1; i <= a.JmlJenisCustomer; ++i) {
        const auto parts = categoryParts(AppState::entry(a.DaftarJenisCustomer, i));
        if (parts.first.compare(code, Qt::CaseInsensitive) == 0) {
            name = parts.second;
            break;
        }
    }
    m_jenisNama->setCurrentIndex(-1);
    m_jenisNama->setEditText(name);
}

void fCustomer::categoryNameRule()
{
    const AppState &a = AppState::instance();
    const QString name = m_jenisNama->currentText().trimmed();
    for (int i = 1; i <= a.JmlJenisCustomer; ++i) {
        const auto parts = categoryParts(AppState::entry(a.DaftarJenisCustomer, i));
        if (parts.second.compare(name, Qt::CaseInsensitive) == 0) {
            m_jenis->setText(parts.first);
            return;
        }
    }
}

void fCustomer::accountLookUp()
{
    const QString text = m_kodeAcc->currentText().trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('|')))
        return;
    m_kodeAcc->setEditText(LedgerAccount::displayOf(db(), text));
}

CustomerStore::Customer fCustomer::typed() const
{
    CustomerStore::Customer c;
    c.kodeCus = m_kode->text().trimmed();
    c.namaCus = m_nama->text();
    c.alamat1 = m_alamat[0]->text();
    c.alamat2 = m_alamat[1]->text();
    c.alamat3 = m_alamat[2]->text();
    c.kota = m_kota->text();
    c.telp = m_telp->text();
    c.fax = m_fax->text();
    c.contax = m_contax->text();
    c.jabatan = m_jabatan->text();
    c.nDis = m_terms->discount();
    c.nwDis = m_terms->discountDays();
    c.nJTP = m_terms->dueDays();
    c.creditLimit = m_limit->value();
    c.saldoAwal = m_awal->value();
    c.saldoAkhir = m_akhir->value();
    c.ket = m_ket->toPlainText();
    c.npwp = m_npwp->text();
    c.accountManager = LedgerAccount::codeOf(m_pic->currentText());
    c.kodeAcc = LedgerAccount::codeOf(m_kodeAcc->currentText());
    c.jenisCus = m_jenis->text().trimmed();
    c.langganan = m_standard->isChecked();
    c.premium = m_premium->isChecked();
    c.cardNumber = m_card->text();
    return c;
}

bool fCustomer::validate()
{
    const AppState &s = AppState::instance();
    auto missing = [&s](QLabel *caption, QWidget *box) {
        Prompter::get().tell(s.PesanIsikan + caption->text(), s.NamaAplikasi);
        box->setFocus();
        return false;
    };
    if (m_kode->text().trimmed().isEmpty())
        return missing(m_lblCode, m_kode);
    if (ModeForm() == Adding && m_nama->text().trimmed().isEmpty())
        return missing(m_lblName, m_nama);
    if (!m_terms->check() || !m_limit->check() || !m_awal->check() || !m_akhir->check())
        return false;
    const CustomerStore::Customer c = typed();
    if (s.ledgerInUse() && LedgerAccount::check(db(), c.kodeAcc, CustomerStore::accountClasses()) != LedgerAccount::Check::Fits) {
        Prompter::get().tell(LedgerAccount::refusalText(), s.NamaAplikasi);
        m_kodeAcc->setFocus();
        return false;
    }
    if (!c.accountManager.isEmpty() && m_store.accountManagerText(c.accountManager).isEmpty())
        return missing(m_lblPIC, m_pic);
    return true;
}

bool fCustomer::tell(CustomerStore::SaveResult r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case CustomerStore::SaveResult::Saved: return true;
    case CustomerStore::SaveResult::NoCode:
    case CustomerStore::SaveResult::NoName:
    case CustomerStore::SaveResult::BadTerms:
    case CustomerStore::SaveResult::AccountRefused:
    case CustomerStore::SaveResult::ManagerRefused: validate(); return false;
    case CustomerStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case CustomerStore::SaveResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case CustomerStore::SaveResult::Aborted: return false; // cancelled: the typed customer stays on screen
    }
    return false;
}

bool fCustomer::RekamData()
{
    if (!rights().add)
        return false;
    return tell(m_store.RekamData(typed(), PartnerRecord::Settings::now()));
}

bool fCustomer::RekamData2()
{
    if (!rights().edit)
        return false;
    CustomerStore::Customer c = typed();
    c.kodeCus = editedCode();
    return tell(m_store.RekamData2(c, PartnerRecord::Settings::now()));
}

bool fCustomer::deleteRefused()
{
    return tellInUse(m_store.deletable(m_kode->text()));
}

bool fCustomer::HapusData()
{
    return rights().hapus && tellRemoval(m_store.remove(m_kode->text()));
}

QString fCustomer::NomorKode()
{
    return m_store.NomorKode();
}

QList<QStringList> fCustomer::searchRows(int criterion, const QString &value)
{
    QList<QStringList> rows;
    auto flag = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
    for (const CustomerStore::Customer &c : m_store.search(criterionOf(criterion), value)) {
        const LookedUpCustomer shown{c.telp, c.namaCus, c.kodeCus, c.alamat1, c.alamat2, c.alamat3, c.kota};
        rows.append({c.kodeCus, c.namaCus, shown.address(), c.telp, Formats::amount(c.saldoAkhir),
                     Formats::amount(c.creditLimit), flag(c.langganan), flag(c.premium)});
    }
    return rows;
}

ReportRequest fCustomer::printRequest() const
{
    return LedgerPrint::withHeaders(CustomerStore::printRequest(), rights().print);
}

ReportRequest fCustomer::letterRequest() const
{
    return LedgerPrint::withHeaders(CustomerStore::letterRequest(m_kode->text(), AppState::instance().HeaderPhone),
                                    rights().print);
}

void fCustomer::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

void fCustomer::Letter()
{
    // The letter is a print: the print right shows it and runs it.
    if (!rights().print || ModeForm() != Browse)
        return;
    if (m_letter)
        m_letter->setVisible(false);
    lumerak::CetakLaporan::launchOrTell(db(), letterRequest(), this);
    if (m_letter)
        m_letter->setVisible(true);
}

void fCustomer::showEvent(QShowEvent *e)
{
    MasterScreen::showEvent(e);
    if (m_lookUpStarted || !isLoaded())
        return;
    m_lookUpStarted = true;
    // Opened for a document that is being keyed: ready for a new customer.
    if (CustomerLookUpTarget *t = CustomerLookUpTarget::of(this); t && t->keyingDocument())
        guarded([this] { New(); });
}

void fCustomer::Exit()
{
    // In browse, the stored customer the form shows goes back to the
    // document that opened this window; a blank form hands back nothing.
    if (ModeForm() == Browse && !m_shown.isEmpty() && m_shown == m_kode->text().trimmed()) {
        try {
            if (const auto c = m_store.find(m_shown))
                CustomerLookUpTarget::handBack(
                    this, {c->telp, c->namaCus, c->kodeCus, c->alamat1, c->alamat2, c->alamat3, c->kota});
        } catch (const DbError &e) {
            Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi);
        }
    }
    MasterScreen::Exit();
}

} // namespace lumerak
