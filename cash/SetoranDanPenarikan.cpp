/*
 * Implements the transfer window: it builds the header form, sets captions and search headers for
 * the chosen language, loads the method and account lists, and moves one transfer between the form
 * and TransferStore. NomorDokumen asks the store for a number and remembers it, and RekamData
 * tells the store whether the saved number is still that proposal. CetakData blanks the form and
 * fills it from a stored transfer; typing a number in Browse mode takes the same path. Search maps
 * the criterion text to a store criterion number, and printing builds its request from
 * TransferStore.
 */
#include "cash/SetoranDanPenarikan.h"
#include "core/TextLimit.h"
#include "cash/CashBankPicker.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "report/CetakLaporan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>

namespace lumerak {

// Registers the window under the menu key "T15" with a factory that builds it from the
// ScreenContext.
LUMERAK_REGISTER_SCREEN("T15", [](const ScreenContext &c) -> QWidget * { return new SetoranDanPenarikan(c); })

namespace {

// Holds a label's object name and its English and Indonesian captions; SetBahasa finds each label
// by name and skips any name that has no label.
struct Caption {
    const char *name, *en, *id;
};
const Caption kCaptions[] = {
    {"lblVoucherNo", "Voucher Number", "No. Bukti"}, {"lblDate", "Date", "Tanggal"},
    {"lbllBankFrom", "From Account", "Akun Asal"},   {"LblBankTo", "To", "Akun Tujuan"},
    {"lblPaidBy", "Paid Method", "Cara Bayar"},      {"lblRef", "Reference ID", "No. Referensi"},
    {"lblAmount", "Amount", "Jumlah"},               {"lblPostingDate", "Posted Date", "Tgl. Pengakuan"},
    {"lblMemo", "Notes", "Keterangan"},              {"lblCreateBy", "Prepared By", "Di Buat Oleh"},
};
// Holds the ten search column headers, in the same order in both languages; SetBahasa reads
// indexes 0 to 9, so both arrays must keep ten entries to match setColumnCount(10).
const char *const kGridEn[] = {"Voucher No", "Date", "Paid By", "From", "Account Name", "To", "Account Name",
                               "Amount", "Created By", "Notes"};
const char *const kGridId[] = {"No. Bukti", "Tanggal", "Cara bayar", "Asal", "Nama Akun", "Tujuan", "Nama Akun",
                               "Jumlah", "Dibuat Oleh", "Keterangan"};
// The criteria, in English whatever the language; "Payment ID" is a second name of the first.
const char *const kCriteria[] = {"Payment No", "Payment Date", "Cash or Bank", "List of Expense"};

using VoucherFields::upperCase;
// These thin wrappers over VoucherFields keep the constructor's widget calls short.
QLabel *makeLabel(QWidget *parent, const char *name) { return VoucherFields::label(parent, name); }
QLineEdit *makeEdit(QWidget *parent, const char *name, int maxLength) { return VoucherFields::edit(parent, name, maxLength); }
QDateEdit *makeDate(QWidget *parent, const char *name) { return VoucherFields::date(parent, name); }

} // namespace

// The store is bound to the screen's database and to the session user number.
SetoranDanPenarikan::SetoranDanPenarikan(const ScreenContext &context, QWidget *parent)
    : DocumentScreen(context, parent)
    , m_store(*context.db, AppState::instance().SesiNoUser)
{
    setObjectName(QStringLiteral("SetoranDanPenarikan"));
    setDeleteAsksOkCancel(true);
    QWidget *ha = headerArea();
    auto *h = new QGridLayout(ha);
    m_noBukti = makeEdit(ha, "txtNoBukti", 12);
    m_noBukti->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));
    m_tgl = makeDate(ha, "txtTglJurnal");
    m_noCek = makeEdit(ha, "TxtNoCek", 50);
    upperCase(m_noCek);
    m_caraBayar = new QComboBox(ha);
    m_caraBayar->setObjectName(QStringLiteral("TxtCaraBayar"));
    // The method box is editable with NoInsert, so the typed text stays a free entry and is never
    // added to the list; its length is fitted to the CaraBayar column of BKK.
    m_caraBayar->setEditable(true);
    m_caraBayar->setInsertPolicy(QComboBox::NoInsert);
    upperCase(m_caraBayar->lineEdit());
    TextLimit::fitToColumn(m_caraBayar->lineEdit(), db(), QStringLiteral("BKK"), QStringLiteral("CaraBayar"));
    m_from = new CashBankPicker(ha, CashBankPicker::All);
    m_from->setObjectName(QStringLiteral("TxtRekening"));
    m_to = new CashBankPicker(ha, CashBankPicker::All);
    m_to->setObjectName(QStringLiteral("TxtRekening2"));
    m_jumlah = makeEdit(ha, "TxtJumlah", 50);
    // The AmountField wraps the amount box; validate, RekamData and CetakData read and write the
    // figure through it, not through the text.
    m_amount = new AmountField(m_jumlah, this);
    m_tglJtp = makeDate(ha, "TxtTglJTP");
    m_penerima = makeEdit(ha, "TxtNamaPenerima", 50);
    upperCase(m_penerima);
    m_memo = makeEdit(ha, "TxtMemo", 100);

    h->addWidget(makeLabel(ha, "lblVoucherNo"), 0, 0);
    h->addWidget(m_noBukti, 0, 1);
    h->addWidget(makeLabel(ha, "lblDate"), 0, 2);
    h->addWidget(m_tgl, 0, 3);
    h->addWidget(makeLabel(ha, "lblRef"), 1, 0);
    h->addWidget(m_noCek, 1, 1);
    h->addWidget(makeLabel(ha, "lblPaidBy"), 2, 0);
    h->addWidget(m_caraBayar, 2, 1);
    h->addWidget(makeLabel(ha, "lbllBankFrom"), 3, 0);
    h->addWidget(m_from, 3, 1);
    h->addWidget(makeLabel(ha, "LblBankTo"), 3, 2);
    h->addWidget(m_to, 3, 3);
    h->addWidget(makeLabel(ha, "lblAmount"), 4, 0);
    h->addWidget(m_jumlah, 4, 1);
    h->addWidget(makeLabel(ha, "lblPostingDate"), 4, 2);
    h->addWidget(m_tglJtp, 4, 3);
    h->addWidget(makeLabel(ha, "lblCreateBy"), 5, 0);
    h->addWidget(m_penerima, 5, 1);
    h->addWidget(makeLabel(ha, "lblMemo"), 6, 0);
    h->addWidget(m_memo, 6, 1, 1, 3);
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 2);
    h->setRowStretch(7, 1);
    setNumberField(m_noBukti, false);
    // Leaving the number box or the method box runs its step inside guarded.
    connect(m_noBukti, &QLineEdit::editingFinished, this, [this] { guarded([this] { voucherNumberStep(); }); });
    connect(m_caraBayar->lineEdit(), &QLineEdit::editingFinished, this, [this] { guarded([this] { paymentMethodStep(); }); });

    // A transfer has no lines.
    lineGrid()->hide();
    totalsArea()->hide();
    searchModel()->setColumnCount(10);
    // The criterion box accepts typed text of up to 50 characters; criterionOf matches that text,
    // so a typed "Payment ID" also selects the number criterion.
    txtKreteria()->setEditable(true);
    TextLimit::fit(txtKreteria()->lineEdit(), 50);
    txtKreteria()->setInsertPolicy(QComboBox::NoInsert);
}

// The boxes leave their focus while the window goes: their leave handlers
// must not run on a window already half gone.
SetoranDanPenarikan::~SetoranDanPenarikan()
{
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

QLabel *SetoranDanPenarikan::label(const QString &objectName) const { return findChild<QLabel *>(objectName); }

// The default icon of -1 shows Information; any other value is cast to Prompter::Icon.
void SetoranDanPenarikan::tell(const QString &text, int icon)
{
    Prompter::get().tell(text, AppState::instance().NamaAplikasi,
                         icon < 0 ? Prompter::Information : static_cast<Prompter::Icon>(icon));
}

void SetoranDanPenarikan::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    for (const Caption &c : kCaptions)
        if (QLabel *l = label(QLatin1String(c.name)))
            l->setText(QLatin1String(id ? c.id : c.en));
    for (int c = 0; c < 10; ++c)
        searchModel()->setHeaderData(c, Qt::Horizontal, QLatin1String(id ? kGridId[c] : kGridEn[c]));
}

void SetoranDanPenarikan::LoadLists()
{
    m_caraBayar->clear();
    // The index of -1 leaves no method chosen, so validate refuses the save until a method is
    // picked or typed.
    m_caraBayar->addItems({QStringLiteral("Withdrawl"), QStringLiteral("Deposit")});
    m_caraBayar->setCurrentIndex(-1);
    m_from->reload(db());
    m_to->reload(db());
}

void SetoranDanPenarikan::BlankForm()
{
    m_tgl->setDate(QDate::currentDate());
    m_tglJtp->setDate(QDate::currentDate());
    m_caraBayar->setCurrentIndex(-1);
    m_caraBayar->setEditText(QString());
    m_from->clearAccount();
    m_to->clearAccount();
    // The number box is cleared as well; it is filled again only by NomorDokumen's caller or by
    // CetakData.
    for (QLineEdit *e : {m_noCek, m_penerima, m_memo, m_noBukti, m_jumlah})
        e->clear();
}

QString SetoranDanPenarikan::NomorDokumen()
{
    // The proposal is kept so that voucherNumberStep skips the in-use check for it and RekamData
    // can set numberProposed.
    m_proposal = m_store.proposeNumber();
    return m_proposal;
}

bool SetoranDanPenarikan::CetakData(const QString &number)
{
    // Blanking first stops a field from keeping the previous transfer's value; an unknown number
    // returns false and leaves the form blank.
    BlankForm();
    const auto t = m_store.load(number);
    if (!t)
        return false;
    m_noBukti->setText(t->number);
    // An invalid stored date leaves today's date, which BlankForm set.
    if (t->tgl.isValid())
        m_tgl->setDate(t->tgl);
    m_caraBayar->setEditText(t->caraBayar);
    m_memo->setText(t->memo);
    m_penerima->setText(t->person);
    m_noCek->setText(t->noCek);
    if (t->tglJtp.isValid())
        m_tglJtp->setDate(t->tglJtp);
    m_from->showAccount(t->rekId);
    m_to->showAccount(t->toRekId);
    m_amount->setValue(t->jumlah);
    return true;
}

void SetoranDanPenarikan::voucherNumberStep()
{
    const QString number = m_noBukti->text().trimmed();
    if (number.isEmpty())
        return;
    // In Browse mode a typed number that exists loads that transfer; an unknown number leaves the
    // form unchanged and shows no message.
    if (mode() == Browse) {
        if (m_store.load(number))
            CetakData(number);
        return;
    }
    // Only a new document whose number differs from the proposal is checked; for example, proposal
    // 000000000301 kept unchanged is not checked.
    if (mode() != NewDocument || number == m_proposal)
        return;
    // Any payment voucher holds the number: refused, the entry kept.
    if (m_store.numberInUse(number))
        tell(QStringLiteral("Data aleady exist..."), Prompter::NoIcon);
}

void SetoranDanPenarikan::paymentMethodStep()
{
    if (mode() != NewDocument)
        return;
    // When the method matches the entry AppState::entry gives at 1 of DaftarCaraBayar, compared
    // trimmed and case-insensitively, the posted date is set to the voucher date.
    if (m_caraBayar->currentText().trimmed().toUpper() ==
        AppState::entry(AppState::instance().DaftarCaraBayar, 1).trimmed().toUpper())
        m_tglJtp->setDate(m_tgl->date());
}

bool SetoranDanPenarikan::validate()
{
    const AppState &a = AppState::instance();
    // When typedOk fails, validate returns false with no message of its own; otherwise finish
    // settles the figure, and zero or a negative amount is refused with PesanNumerik.
    if (!m_amount->typedOk())
        return false;
    m_amount->finish();
    if (!VoucherKit::positive(m_amount->value())) {
        tell(a.PesanNumerik);
        return false;
    }
    if (m_caraBayar->currentText().trimmed().isEmpty()) {
        tell(QStringLiteral("Please enter payment/receipt by..."));
        return false;
    }
    // Save completes both account boxes first: the accounts checked are the accounts moved.
    if (!m_from->complete() || !m_to->complete())
        return false;
    // An empty rekId after completing the box means the account was not found.
    if (m_from->rekId().isEmpty() || m_to->rekId().isEmpty()) {
        tell(a.PesanTidakAda, Prompter::NoIcon);
        return false;
    }
    return true;
}

bool SetoranDanPenarikan::RekamData()
{
    TransferStore::Transfer t;
    t.number = m_noBukti->text().trimmed();
    // numberProposed is true only when a proposal exists and the number was left unchanged; a
    // number typed by hand gives false.
    t.numberProposed = !m_proposal.isEmpty() && t.number == m_proposal;
    t.tgl = m_tgl->date();
    t.caraBayar = m_caraBayar->currentText();
    t.rekId = m_from->rekId();
    t.toRekId = m_to->rekId();
    t.jumlah = m_amount->value();
    t.tglJtp = m_tglJtp->date();
    t.person = m_penerima->text();
    t.noCek = m_noCek->text();
    t.memo = m_memo->text();
    const VoucherOutcome out = m_store.save(t);
    if (!out.ok()) {
        // NumberTaken shows the same text as voucherNumberStep; any other failure shows its
        // outcome text, and an empty text shows nothing.
        if (out.result == VoucherOutcome::NumberTaken)
            tell(QStringLiteral("Data aleady exist..."), Prompter::NoIcon);
        else if (const QString text = VoucherKit::outcomeText(out); !text.isEmpty())
            tell(text);
        return false; // the entry stays as it is
    }
    // The box shows the number the store reports as saved, which may differ from the one typed.
    m_noBukti->setText(out.number);
    return true;
}

bool SetoranDanPenarikan::mayChange(const QString &number)
{
    // When the stored transfer may not change, the outcome's text is shown and false is returned.
    const VoucherOutcome out = m_store.frozen(number);
    if (out.ok())
        return true;
    tell(VoucherKit::outcomeText(out));
    return false;
}

bool SetoranDanPenarikan::HapusData(const QString &number)
{
    const VoucherOutcome out = m_store.remove(number);
    // Any non-empty outcome text is shown, whether or not the removal succeeded.
    if (const QString text = VoucherKit::outcomeText(out); !text.isEmpty())
        tell(text);
    return out.ok();
}

QStringList SetoranDanPenarikan::searchCriteria() const
{
    QStringList out;
    for (const char *c : kCriteria)
        out << QLatin1String(c);
    return out;
}

int SetoranDanPenarikan::criterionOf(const QString &text) const
{
    // Matching is trimmed and case-insensitive; unknown text, including "List of Expense", gives
    // 0.
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("PAYMENT NO") || t == QLatin1String("PAYMENT ID"))
        return 1;
    if (t == QLatin1String("PAYMENT DATE"))
        return 2;
    if (t == QLatin1String("CASH OR BANK"))
        return 3;
    return 0;
}

bool SetoranDanPenarikan::searchValueOk(int, const QString &value)
{
    // Only the Payment Date criterion (2) requires the value to parse as a date; every other
    // criterion accepts any value.
    if (criterionOf(txtKreteria()->currentText()) != 2 || VoucherCommon::typedDate(value).isValid())
        return true;
    tell(VoucherCommon::badDateText(), Prompter::Critical);
    return false;
}

void SetoranDanPenarikan::CariData(int, const QString &value)
{
    // The number from criterionOf is cast straight to TransferStore::Criterion; an empty result
    // returns and leaves the current rows as they are.
    const auto q = TransferStore::search(static_cast<TransferStore::Criterion>(criterionOf(txtKreteria()->currentText())),
                                         value);
    if (!q)
        return;
    SearchRowsModel *m = searchModel();
    // Headers are set again before the rows are filled.
    SetBahasa();
    VoucherKit::fillSearch(m, db(), *q, 10, 1, 7);
}

ReportRequest SetoranDanPenarikan::printRequest() const
{
    // The print right is passed to the store's request, and a non-empty window title replaces the
    // request's title.
    ReportRequest r = TransferStore::printRequest(m_noBukti->text(), rights().print);
    if (!title().isEmpty())
        r.windowTitle = title();
    return r;
}

void SetoranDanPenarikan::CetakLaporan()
{
    const QString number = m_noBukti->text().trimmed();
    // Printing is refused with PesanTidakAda when the number is blank or not stored.
    if (number.isEmpty() || !m_store.load(number)) {
        tell(AppState::instance().PesanTidakAda);
        return;
    }
    // The Print button is hidden while the report is launched and shown again afterwards.
    QWidget *b = toolbar()->button(ScreenToolbar::Print);
    b->hide();
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
    b->show();
}

} // namespace lumerak
