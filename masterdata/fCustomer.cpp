/*
 * Builds the customer screen on the shared partner screen: the constructor adds the customer-only
 * boxes around the shared contact rows and registers them as fields. These boxes are the tax
 * number, credit limit, category code and name, account-manager pick, the Standard and Premium
 * flags with a card number, and a Letter command. showOwn and readOwn move these boxes to and from
 * a CustomerRecord. The category code and name are kept in step through the category list in
 * AppState, which SetBahasa reloads. validate checks the screen's own boxes before the base class
 * saves, and searchRows turns store results into the grid's eight text columns.
 */
#include "masterdata/fCustomer.h"
#include "core/PickBox.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/ParameterLoader.h"
#include "core/ScreenRegistry.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/LedgerAccount.h"
#include "report/CetakLaporan.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace lumerak {

// Registers the factory under "F05" so the dispatcher can create this screen by its menu code.
LUMERAK_REGISTER_SCREEN("F05", [](const ScreenContext &c) -> QWidget * { return new fCustomer(c); })

namespace {
// Settings handed to the partner screen: list and find both go through the search frame, the code
// takes at most 20 characters, and the account class '1' is passed on as it stands.
PartnerScreenSettings customerSettings()
{
    PartnerScreenSettings p;
    p.master.list = MasterSettings::List::SearchFrame;
    p.master.find = MasterSettings::Find::SearchFrame;
    p.master.codeWidth = 20;
    p.master.loadFailureText = QStringLiteral("ConnectiOn Error.");
    p.codeLimit = 20;
    p.codeWidth = 140;
    p.nameLimit = 100;
    p.phoneLimit = 50;
    p.contactLimit = 100;
    p.notesLimit = 255;
    p.notesHeight = 60;
    p.accountClass = QLatin1Char('1');
    return p;
}

// The index follows the order of the criteria given to setSearchCriteria in SetBahasa (code, name,
// address, phone, balance); any other index, including -1 when nothing is chosen, searches on All.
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
    // For example "C01 | Retail" gives {"C01", "Retail"}; an entry with no bar gives the whole
    // trimmed text as the code and an empty name.
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {entry.trimmed(), QString()};
    return {entry.left(bar).trimmed(), entry.mid(bar + 1).trimmed()};
}

// Typed text is accepted, but NoInsert keeps Enter from adding it as a new item, so the list holds
// only what was loaded.
QComboBox *pickBox(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(c);
    return c;
}
} // namespace

// The two member pointers tell the base class which record fields hold the code and the name.
fCustomer::fCustomer(const ScreenContext &context, QWidget *parent)
    : PartnerScreenOf(context, customerSettings(), &CustomerRecord::kodeCus, &CustomerRecord::namaCus, parent)
{
    setObjectName(QStringLiteral("fCustomer"));
    m_lblNPWP = label("lblNPWP");
    m_lblCreditLimit = label("lblCreditLimit");
    m_lblJenisCus = label("lblJenisCus");
    m_lblPIC = label("LblPIC");
    m_lblCard = label("LblCardMember");
    m_standard = new QCheckBox(dataArea());
    m_standard->setObjectName(QStringLiteral("Check1"));
    m_premium = new QCheckBox(dataArea());
    m_premium->setObjectName(QStringLiteral("Check2"));
    m_npwp = line("TxtNPWP", 50);
    m_creditLimit = line("txtCreditLimit", 0);
    // The credit limit is read and written through m_limit (value, setValue, blank) rather than
    // through the line edit's text.
    m_limit = new AmountBox(m_creditLimit, this);
    m_jenis = line("TxtJenis", 10);
    m_jenis->setMaximumWidth(80);
    m_jenisNama = pickBox(dataArea(), "Combo1");
    m_pic = pickBox(dataArea(), "txtPIC");
    // The typed category name is tied to the JenisCus column of JenisCustomer, and the manager box
    // to the Kode and Nama columns of Karyawan.
    TextLimit::fitToColumn(m_jenisNama->lineEdit(), db(), QStringLiteral("JenisCustomer"), QStringLiteral("JenisCus"));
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
        // The box's own text shows column 0, the employee code, until pickManager replaces it with
        // "code | name".
        m_pic->setModelColumn(0);
        view->setMinimumWidth(360);
    }
    m_card = line("txtCardID", 50);

    // The first row puts the code, both flags and the card number on one strip.
    addRow(m_lblCode, strip({m_kode, m_standard, m_premium, m_lblCard, m_card}));
    addContactRows();
    addRow(m_lblNPWP, m_npwp);
    addRow(m_lblTerm, m_terms->row());
    addRow(m_lblCreditLimit, m_creditLimit);
    addRow(m_lblSaldo1, balanceRow());
    addRow(m_lblJenisCus, strip({m_jenis, m_jenisNama}));
    addRow(m_lblAcc, m_kodeAcc);
    addRow(m_lblPIC, m_pic);
    addRow(m_lblKet, m_ket);

    setCodeField(m_kode, true);
    // The category code, the category name and the manager are left out of the field list:
    // formHidup and formMati lock the category themselves, and BlankForm keeps all three as they
    // were.
    for (QWidget *w : std::initializer_list<QWidget *>{m_nama, m_alamat[0], m_alamat[1], m_alamat[2], m_kota, m_telp,
                                                       m_fax, m_contax, m_jabatan, m_npwp, m_terms->nDis(),
                                                       m_terms->nwDis(), m_terms->nJTP(), m_creditLimit, m_saldoAwal,
                                                       m_saldoAkhir, m_kodeAcc, m_ket, m_standard, m_premium, m_card})
        addField(w);
    // The tab order differs from the row order: the flags follow the code directly, and the card
    // number comes last.
    tabOrder({m_kode, m_standard, m_premium, m_nama, m_alamat[0], m_alamat[1], m_alamat[2], m_kota, m_telp, m_fax,
              m_contax, m_jabatan, m_npwp, m_terms->nDis(), m_terms->nwDis(), m_terms->nJTP(), m_creditLimit,
              m_saldoAwal, m_saldoAkhir, m_jenis, m_jenisNama, m_kodeAcc, m_pic, m_ket, m_card});
    // Clicking Standard shows or hides the card box at once through cardRule.
    connect(m_standard, &QCheckBox::clicked, this, [this] { cardRule(); });
    connect(m_jenis, &QLineEdit::editingFinished, this, [this] { categoryCodeRule(); });
    if (QLineEdit *e = m_jenisNama->lineEdit())
        connect(e, &QLineEdit::editingFinished, this, [this] { categoryNameRule(); });
    // activated covers a name chosen from the list without the edit being left, which
    // editingFinished alone would miss.
    connect(m_jenisNama, &QComboBox::activated, this, [this] { categoryNameRule(); });
    connect(m_pic, &QComboBox::activated, this, [this](int row) { pickManager(row); });
    // An employee's code typed takes that employee, shown as a pick shows it.
    PickBox::takesTypedCodes(m_pic, {}, [this](QComboBox *, int row) { pickManager(row); });

    m_letter = addCommand(QStringLiteral("bttnMarker"), QStringLiteral("&Letter"), QStringLiteral("letter.bmp"),
                          [](const Rights &r) { return r.print; }, [this] { Letter(); });
    // Letter stands before Exit.
    if (auto *row = qobject_cast<QBoxLayout *>(toolbar()->layout())) {
        // The button is taken out and put back at Exit's index, so it lands directly before Exit;
        // with any other kind of layout it stays where addCommand placed it.
        row->removeWidget(m_letter);
        row->insertWidget(row->indexOf(toolbar()->button(ScreenToolbar::Exit)), m_letter);
    }
}

void fCustomer::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    setSharedTexts();
    m_lblCode->setText(t("Customer ID", "Kode"));
    m_standard->setText(t("Standard", "Standar"));
    m_premium->setText(QStringLiteral("Premium"));
    m_lblName->setText(t("Customer Name", "Nama"));
    m_lblZip->setText(t("Zip Code", "Kode Pos"));
    m_lblNPWP->setText(t("Tax Reg. No.", "NPWP"));
    m_lblTerm->setText(t("Sales Terms", "Termin"));
    m_lblCreditLimit->setText(t("Credit Limit", "Kredit Limit"));
    m_lblSaldo1->setText(t("Begining Balances", "Saldo Awal"));
    m_lblJenisCus->setText(t("Customer Type", "Jenis Pelanggan"));
    m_lblAcc->setText(t("Account Receivable", "Akun Piutang"));
    m_lblPIC->setText(QStringLiteral("Account Manager"));
    m_lblCard->setText(QStringLiteral("Card ID"));
    m_lblKet->setText(QStringLiteral("Notes"));
    setGridColumns({t("Customer ID", "Kode"), t("Customer N a m e", "N a m a"), t("A d d r e s s", "Alamat"),
                    t("Phone", "Telp."), t("Current Balances", "Saldo Akhir"), t("Credit Limits", "Kredit Limit"),
                    t("Standard", "Standar"), QStringLiteral("Premium")});
    setSearchCriteria({t("Customer ID", "Kode"), t("Customer Name", "Nama"), t("Address", "Alamat"),
                       t("Phone Number", "Telp"), t("Balances", "Saldo")});
    // The categories as they stand now, and the employees.
    ParameterLoader::LoadJenisCustomer(db(), AppState::instance());
    // The name box is refilled in list order 1..JmlJenisCustomer, so combo item i-1 is category i;
    // categoryCodeRule relies on this when it opens the list on matching indices.
    const AppState &a = AppState::instance();
    m_jenisNama->clear();
    for (int i = 1; i <= a.JmlJenisCustomer; ++i)
        m_jenisNama->addItem(categoryParts(AppState::entry(a.DaftarJenisCustomer, i)).second);
    // Index -1 leaves the box blank instead of showing the first category.
    m_jenisNama->setCurrentIndex(-1);
    LoadPIC();
}

// The shown text is saved before the model is emptied and put back afterwards, so reloading on a
// language change keeps a manager already on screen.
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
    // A negative row means nothing was picked, and the box is left as it is.
    if (row < 0)
        return;
    const QAbstractItemModel *model = m_pic->model();
    const QString text = model->index(row, 0).data().toString() + QStringLiteral(" | ") +
                         model->index(row, 1).data().toString();
    // With index -1 the box shows the combined text, for example "K01 | NAME", rather than the
    // row's code column; readOwn later takes the code back out of it.
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(text);
}

void fCustomer::cardRule()
{
    // The card number and its label are shown only while at least one of the two flags is set.
    const bool card = m_standard->isChecked() || m_premium->isChecked();
    m_card->setVisible(card);
    m_lblCard->setVisible(card);
}

void fCustomer::BlankForm()
{
    // The category and the account manager stay as they were.
    PartnerScreen::BlankForm();
    // The credit limit is blanked through its AmountBox; cardRule then matches the card's
    // visibility to the flags as they stand after blanking.
    m_limit->blank();
    cardRule();
}

void fCustomer::formHidup()
{
    PartnerScreen::formHidup();
    m_jenis->setReadOnly(false);
    m_jenisNama->setEnabled(true);
}

void fCustomer::formMati()
{
    PartnerScreen::formMati();
    // In browse the category code is read-only and its name box disabled, so the two cannot drift
    // apart.
    m_jenis->setReadOnly(true);
    m_jenisNama->setEnabled(false);
    // The flags, the card and the account manager are never locked.
    for (QWidget *w : std::initializer_list<QWidget *>{m_standard, m_premium, m_card, m_pic})
        w->setEnabled(true);
}

void fCustomer::showOwn(const CustomerRecord &c)
{
    m_npwp->setText(c.npwp);
    m_limit->setValue(c.creditLimit);
    // The name is cleared before the code is set, so a code matching no category leaves the name
    // empty instead of keeping the previous customer's.
    m_jenisNama->setCurrentIndex(-1);
    m_jenisNama->clearEditText();
    m_jenis->setText(c.jenisCus);
    categoryCodeRule();
    m_standard->setChecked(c.langganan);
    m_premium->setChecked(c.premium);
    // The stored card number is shown only when a flag is set; otherwise the box is cleared.
    m_card->setText(c.langganan || c.premium ? c.cardNumber : QString());
    cardRule();
    m_pic->setCurrentIndex(-1);
    // accountManagerText turns the stored employee code into the shown text, which is empty for an
    // unknown code.
    m_pic->setEditText(m_store.accountManagerText(c.accountManager));
}

void fCustomer::categoryCodeRule()
{
    // The category of the code by the look-up rule: its own code, else the
    // one matching in any case; codes differing only in case name none and
    // open the names' list on them.
    const AppState &a = AppState::instance();
    QStringList codes, names;
    for (int i = 1; i <= a.JmlJenisCustomer; ++i) {
        const auto parts = categoryParts(AppState::entry(a.DaftarJenisCustomer, i));
        codes << parts.first;
        names << parts.second;
    }
    QList<int> several;
    const int at = PickBox::indexOfCode(codes, m_jenis->text(), &several);
    m_jenisNama->setCurrentIndex(-1);
    // Index -1 first, so the edit text is the matched name, or empty when no code matches.
    m_jenisNama->setEditText(at >= 0 ? names.at(at) : QString());
    // A case-insensitive match rewrites the code in its stored spelling, for example "c01" to
    // "C01".
    if (at >= 0 && m_jenis->text() != codes.at(at))
        m_jenis->setText(codes.at(at));
    else if (!several.isEmpty() && ModeForm() != Browse && m_jenisNama->count() == codes.size())
        PickBox::openOn(m_jenisNama, several);
}

void fCustomer::categoryNameRule()
{
    const AppState &a = AppState::instance();
    const QString name = m_jenisNama->currentText().trimmed();
    // The first name equal to the typed one, ignoring case, sets the code; no match leaves the
    // code unchanged.
    for (int i = 1; i <= a.JmlJenisCustomer; ++i) {
        const auto parts = categoryParts(AppState::entry(a.DaftarJenisCustomer, i));
        if (parts.second.compare(name, Qt::CaseInsensitive) == 0) {
            m_jenis->setText(parts.first);
            return;
        }
    }
}

void fCustomer::readOwn(CustomerRecord *c) const
{
    c->creditLimit = m_limit->value();
    c->npwp = m_npwp->text();
    // Only the employee code is stored, cut out of the shown "code | name" text.
    c->accountManager = LedgerAccount::codeOf(m_pic->currentText());
    c->jenisCus = m_jenis->text().trimmed();
    c->langganan = m_standard->isChecked();
    c->premium = m_premium->isChecked();
    c->cardNumber = m_card->text();
}

bool fCustomer::validate()
{
    // The code is always required; the name is required only while adding.
    if (m_kode->text().trimmed().isEmpty())
        return missing(m_lblCode, m_kode);
    if (ModeForm() == Adding && m_nama->text().trimmed().isEmpty())
        return missing(m_lblName, m_nama);
    // amountsRead and accountFits report their own problem, so the result is just passed on.
    if (!amountsRead({m_limit}) || !accountFits(CustomerStore::accountClasses()))
        return false;
    const QString manager = LedgerAccount::codeOf(m_pic->currentText());
    // An empty manager box passes; typed text whose code the store does not know is refused as
    // missing.
    if (!manager.isEmpty() && m_store.accountManagerText(manager).isEmpty())
        return missing(m_lblPIC, m_pic);
    return true;
}

bool fCustomer::openedForDocument() const
{
    // True only when a look-up target is attached and its document is still being keyed; an
    // ordinary opening has no target.
    const CustomerLookUpTarget *t = CustomerLookUpTarget::of(this);
    return t && t->keyingDocument();
}

void fCustomer::handBack(const LookedUpPartner &partner)
{
    CustomerLookUpTarget::handBack(this, partner);
}

QList<QStringList> fCustomer::searchRows(int criterion, const QString &value)
{
    QList<QStringList> rows;
    // Flags are shown as "-1" for set and "0" for clear; the eight values follow the column order
    // given in SetBahasa.
    auto flag = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
    for (const CustomerStore::Customer &c : m_store.search(criterionOf(criterion), value)) {
        // The address column is assembled by LookedUpCustomer::address from the three address
        // lines and the city.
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
    // The letter is for the code currently shown, with the header phone from AppState.
    return LedgerPrint::withHeaders(CustomerStore::letterRequest(m_kode->text(), AppState::instance().HeaderPhone),
                                    rights().print);
}

void fCustomer::Letter()
{
    // The letter is a print: the print right shows it and runs it.
    if (!rights().print || ModeForm() != Browse)
        return;
    // The button is hidden while the letter is launched and shown again afterwards; the null
    // checks cover a command that was never created.
    if (m_letter)
        m_letter->setVisible(false);
    lumerak::CetakLaporan::launchOrTell(db(), letterRequest(), this);
    if (m_letter)
        m_letter->setVisible(true);
}

} // namespace lumerak
