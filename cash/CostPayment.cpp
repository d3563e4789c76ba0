/*
 * Builds the cost payment window on top of CostVoucherScreen. The header fields and the cheque
 * frame are laid out here. The line grid, its editor and the running total are handed to a
 * CostLineEditor, and the window's line handlers only forward to it. Loading, saving, deleting,
 * searching and printing all go through the CostPaymentStore member, whose Outcome tellOutcome
 * turns into a message. NomorDokumen remembers the proposed number, so RekamData can tell the
 * store whether to draw a fresh number or check a typed one.
 */
#include "cash/CostPayment.h"
#include "core/TextLimit.h"
#include "cash/CashBankPicker.h"
#include "cash/CostLineEditor.h"
#include "cash/VoucherKit.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/Akuntansi.h"
#include "report/CetakLaporan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableWidget>

namespace lumerak {

// Registers the factory under menu code "T09", so the screen registry builds this window from a
// ScreenContext.
LUMERAK_REGISTER_SCREEN("T09", [](const ScreenContext &c) -> QWidget * { return new CostPayment(c); })

namespace {

// Each entry pairs a label's object name with its English and Indonesian text. SetBahasa applies
// one language through VoucherKit::applyCaptions, and caption() reads the shown text back when
// messages are built.
const VoucherKit::Caption kCaptions[] = {
    {"lblVoucherNo", "Voucher Number", "No. Bukti"},
    {"lblDate", "Date", "Tanggal"},
    {"LblBank", "Cash/Bank Account", "Akun Kas/Bank"},
    {"lblPaidBy", "Payment Method", "Cara Bayar"},
    {"lblPaidTo", "Paid To", "Di Bayar Kepada"},
    {"lblPurposed", "Notes", "Keterangan"},
    {"LlblCekNo", "Cheque No.", "No. Cek/BG"},
    {"LlblCekBank", "Cheque Bank", "Bank"},
    {"lblJTP", "Cheque Date", "Tgl. Clearing"},
    {"lblCostAccount", "Cost Account", "Akun Biaya"},
    {"lblCostCategory", "Cost Type", "Type Biaya"},
    {"lblAmount", "Amount", "Jumlah"},
    {"lblCari1", "Search By", "Kretaria"},
    {"lblCar2", "Values", "Nilai"},
};
// These are the line grid's column captions in grid column order. SetBahasa takes one whole array
// by language, so both arrays must keep the same four entries in the same order.
const char *const kLineEn[] = {"Code", "Category", "Cost Description", "Amount"};
const char *const kLineId[] = {"Kode", "Jenis Biaya", "Diskripsi Biaya", "Jumlah"};

} // namespace

CostPayment::CostPayment(const ScreenContext &context, QWidget *parent)
    : CostVoucherScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("CostPayment"));
    using VoucherFields::combo;
    using VoucherFields::edit;
    using VoucherFields::label;

    // ---- Header, with the cheque frame on the right.
    QWidget *ha = headerArea();
    // Labels sit in column 0 and fields in column 1. Column 2 holds the cheque frame.
    auto *h = new QGridLayout(ha);
    m_noBukti = edit(ha, "txtNoBukti", 12);
    m_tgl = VoucherFields::date(ha, "txtTglJurnal");
    m_rekening = new CashBankPicker(ha, CashBankPicker::All);
    m_rekening->setObjectName(QStringLiteral("TxtRekening"));
    m_caraBayar = combo(ha, "TxtCaraBayar");
    m_penerima = combo(ha, "TxtNamaPenerima");
    m_memo = edit(ha, "TxtMemo", 255);
    // Caps the typed length of both editable combos at their BKK column sizes, so a save does not
    // fail on text too long for CaraBayar or Penerima.
    TextLimit::fitToColumn(m_caraBayar->lineEdit(), db(), QStringLiteral("BKK"), QStringLiteral("CaraBayar"));
    TextLimit::fitToColumn(m_penerima->lineEdit(), db(), QStringLiteral("BKK"), QStringLiteral("Penerima"));
    const VoucherKit::ChequeBoxes cheque = VoucherKit::chequeFrame(ha, "LlblCekNo", "LlblCekBank", 50);
    m_noCek = cheque.noCek;
    m_bankCek = cheque.bankCek;
    m_tglJtp = cheque.tglJtp;
    h->addWidget(label(ha, "lblVoucherNo"), 0, 0);
    h->addWidget(m_noBukti, 0, 1);
    h->addWidget(label(ha, "lblDate"), 1, 0);
    h->addWidget(m_tgl, 1, 1);
    h->addWidget(label(ha, "LblBank"), 2, 0);
    h->addWidget(m_rekening, 2, 1);
    h->addWidget(label(ha, "lblPaidBy"), 3, 0);
    h->addWidget(m_caraBayar, 3, 1);
    h->addWidget(label(ha, "lblPaidTo"), 4, 0);
    h->addWidget(m_penerima, 4, 1);
    h->addWidget(label(ha, "lblPurposed"), 5, 0);
    h->addWidget(m_memo, 5, 1);
    // The cheque frame spans rows 0 to 3 of column 2. The stretch factors give the field column
    // twice the cheque column's share of spare width.
    h->addWidget(cheque.frame, 0, 2, 4, 1);
    h->setColumnStretch(1, 2);
    h->setColumnStretch(2, 1);
    setNumberField(m_noBukti, false);

    // ---- Lines and their editor (hidden until opened from the grid), the total.
    m_lines = new CostLineEditor(totalsArea(), lineGrid(), db(), [this] { return mode() == NewDocument; },
                                 {Prompter::Warning, QStringLiteral("Your budget insufficient ....  !") + QLatin1Char('\n') +
                                                         QStringLiteral("Do you want to continue ")});
    wireHeader();
}

// These accessors forward to the line editor, so callers keep the window's control names while the
// editor owns the widgets.
QFrame *CostPayment::FrameIsiBarang() const { return m_lines->frame(); }
QComboBox *CostPayment::TxtBiaya() const { return m_lines->biaya(); }
QComboBox *CostPayment::TxtJenisBiaya() const { return m_lines->jenisBiaya(); }
QLineEdit *CostPayment::TxtJumlah() const { return m_lines->jumlah(); }
QPushButton *CostPayment::bttnAddLine() const { return m_lines->addButton(); }
QPushButton *CostPayment::cmdBatalLine() const { return m_lines->cancelButton(); }
// This is the editor's running sum of the grid lines, not the Jumlah stored with a loaded voucher.
double CostPayment::JumBayar() const { return m_lines->total(); }

// Saved and Aborted produce no message here. NoLines and NotPositive both ask for an amount, and
// UnknownCost and NotFound share the "not there" text.
void CostPayment::tellOutcome(const CostPaymentStore::Outcome &out)
{
    const AppState &a = AppState::instance();
    using R = CostPaymentStore::Result;
    switch (out.result) {
    case R::Saved:
    case R::Aborted: return;
    case R::NoLines:
    case R::NotPositive: tellPlain(a.PesanIsikan + caption(QStringLiteral("lblAmount")) + QStringLiteral("...")); return;
    case R::UnknownAccount: tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("LblBank")) + QStringLiteral("...")); return;
    case R::UnknownCost:
    case R::NotFound: tellPlain(a.PesanTidakAda); return;
    case R::NumberTaken: tellPlain(a.PesanSudahAda); return;
    case R::ClosedJournal: tellPlain(a.PesanTidakBisaHapus); return;
    }
}

void CostPayment::SetBahasa()
{
    // Captions, grid headers and search headers are all rebuilt for the current language each time
    // this runs.
    const bool id = AppState::instance().indonesian();
    VoucherKit::applyCaptions(this, kCaptions, id);
    QStringList line;
    for (const char *t : id ? kLineId : kLineEn)
        line << QLatin1String(t);
    // The search model gets ten headings that match the first ten columns of the store's search
    // select. The trailing ID column is used for paging, not shown.
    m_lines->setHeaders(line);
    // Every column is headed: the account's name and the cost item's description too.
    searchModel()->setHorizontalHeaderLabels(
        {caption(QStringLiteral("lblVoucherNo")), caption(QStringLiteral("lblDate")), id ? QStringLiteral("Akun") : QStringLiteral("Account"),
         id ? QStringLiteral("Nama Akun") : QStringLiteral("Account Name"),
         id ? QStringLiteral("Biaya") : QStringLiteral("Cost Account"),
         id ? QStringLiteral("Diskripsi Biaya") : QStringLiteral("Cost Description"),
         id ? QStringLiteral("Jenis Biaya") : QStringLiteral("Cost Types"), id ? QStringLiteral("Jumlah") : QStringLiteral("Amount"),
         id ? QStringLiteral("Dibayar Kepada") : QStringLiteral("Paid To"), id ? QStringLiteral("Keterangan") : QStringLiteral("Notes")});
}

void CostPayment::LoadLists()
{
    // Fills the payment methods, the cash/bank accounts, the cost items and categories, and the
    // payees. Each list is read from the database at the time of the call.
    VoucherFields::fillPaymentMethods(m_caraBayar);
    m_rekening->reload(db());
    m_lines->loadLists();
    VoucherKit::fillPayees(m_penerima, db());
}

void CostPayment::BlankForm()
{
    // blankHeader resets the shared header and cheque fields. The voucher number is then cleared
    // here.
    blankHeader();
    m_noBukti->clear();
}

bool CostPayment::CetakData(const QString &number)
{
    // The form is blanked first, so a number that does not load leaves an empty form. The result
    // is then false.
    BlankForm();
    const auto v = m_store.load(number);
    if (!v)
        return false;
    m_noBukti->setText(v->noBkk);
    m_tgl->setDate(v->tgl);
    m_caraBayar->setCurrentText(v->caraBayar);
    m_memo->setText(v->memo);
    m_penerima->setCurrentText(v->penerima);
    m_noCek->setText(v->noCek);
    m_bankCek->setText(v->bankCek);
    // A cash voucher stored with no clearing date keeps the date edit as blankHeader left it.
    if (v->tglJtp.isValid())
        m_tglJtp->setDate(v->tglJtp);
    m_rekening->showAccount(v->rekId);
    for (const auto &l : v->lines)
        m_lines->appendLine(l.kodeBiaya, l.kodeJenisBiaya, l.diskripsi, l.amount);
    // The total shown is the stored voucher Jumlah, not a sum the editor works out from the
    // appended lines.
    m_lines->showTotal(v->jumlah);
    return true;
}

QString CostPayment::NomorDokumen()
{
    // The proposal is kept so that RekamData and voucherNumberLeft can recognise the window's own
    // number.
    m_proposal = m_store.proposeNumber();
    return m_proposal;
}

// ---------------------------------------------------------------------------
// Line editor

void CostPayment::openLineEditor() { m_lines->open(); }
void CostPayment::AddLine() { m_lines->add(); }
void CostPayment::closeLineEditor() { m_lines->close(); }
void CostPayment::costItemLeft() { m_lines->costItemLeft(); }
void CostPayment::categoryLeft() { m_lines->categoryLeft(); }
void CostPayment::amountLeft() { m_lines->amountLeft(); }

// Nothing happens for an empty number, for the window's own proposal while keying, or for a number
// that is not stored. In Browse mode a stored number is shown, given the view right. While keying
// a new voucher, a taken number is reported and the entry is cancelled. Any other mode does
// nothing.
void CostPayment::voucherNumberLeft()
{
    const QString number = m_noBukti->text().trimmed();
    if (number.isEmpty() || (mode() == NewDocument && number == m_proposal))
        return;
    if (!m_store.exists(number))
        return;
    if (mode() == Browse) {
        // Showing a saved voucher by its number takes the view right.
        if (rights().view)
            CetakData(number);
        return;
    }
    if (mode() == NewDocument) {
        Prompter::get().tell(AppState::instance().PesanSudahAda, AppState::instance().NamaAplikasi);
        Cancel();
    }
}

// ---------------------------------------------------------------------------
// Save, delete

bool CostPayment::validate()
{
    const AppState &a = AppState::instance();
    // The total must reach half a cent, so at least one cent once rounded. An empty grid (total 0)
    // fails here before any header check.
    if (m_lines->total() < VoucherCommon::halfCent) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblAmount")) + QStringLiteral("..."));
        return false;
    }
    const QString method = m_caraBayar->currentText().trimmed();
    if (method.isEmpty()) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblPaidBy")) + QStringLiteral("..."));
        return false;
    }
    // Every method is charged to the account chosen in the picker: the box
    // being left is completed first, so the account checked is the one charged.
    if (m_rekening->currentText().trimmed().isEmpty()) {
        tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("LblBank")) + QStringLiteral("..."));
        return false;
    }
    // A failed completion returns false without a message from this method.
    if (!m_rekening->complete())
        return false;
    // Text that completes to no account id is refused like an empty box.
    if (m_rekening->rekId().isEmpty()) {
        tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("LblBank")) + QStringLiteral("..."));
        return false;
    }
    // The account chosen from the list read at opening must still be in the books.
    if (!CashBankPicker::stored(db(), m_rekening->rekId())) {
        tellPlain(caption(QStringLiteral("LblBank")) + QStringLiteral(" not found..."));
        return false;
    }
    // Any method that VoucherCommon::isCash does not accept needs both a cheque number and a valid
    // clearing date.
    if (!VoucherCommon::isCash(method)) {
        if (m_noCek->text().trimmed().isEmpty()) {
            tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("LlblCekNo")) + QStringLiteral("..."));
            return false;
        }
        if (!m_tglJtp->date().isValid()) {
            tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("lblJTP")) + QStringLiteral("..."));
            return false;
        }
    }
    return true;
}

bool CostPayment::RekamData()
{
    CostPaymentStore::Voucher v;
    v.noBkk = m_noBukti->text().trimmed();
    // The flag is true only while the field still holds the untouched proposal. The store then
    // draws the next number under lock, so two workstations given the same proposal still save
    // different numbers. A typed number is checked free instead.
    v.numberProposed = !m_proposal.isEmpty() && v.noBkk == m_proposal;
    v.tgl = m_tgl->date();
    v.caraBayar = m_caraBayar->currentText();
    v.rekId = m_rekening->rekId();
    v.memo = m_memo->text();
    v.penerima = m_penerima->currentText();
    v.noCek = m_noCek->text();
    v.bankCek = m_bankCek->text();
    v.tglJtp = m_tglJtp->date();
    for (const CostLineEditor::Line &l : m_lines->lines())
        v.lines << CostPaymentStore::Line{l.kodeBiaya, l.kodeJenisBiaya, {}, l.amount};
    const auto out = m_store.save(v);
    if (!out.ok()) {
        tellOutcome(out);
        return false; // the entry stays as it is
    }
    // This shows the number actually written, which can differ from the proposal when the store
    // drew a later one.
    m_noBukti->setText(out.noBkk);
    return true;
}

// A number counts as stored only when load returns it, so only when all its rows are cost payment
// rows.
bool CostPayment::stored(const QString &number) { return m_store.load(number).has_value(); }

bool CostPayment::HapusData(const QString &number)
{
    // A successful remove returns Saved, which tellOutcome leaves silent. Every refusal is
    // reported before the false result.
    const auto out = m_store.remove(number);
    tellOutcome(out);
    return out.ok();
}

// ---------------------------------------------------------------------------
// Search and print

QStringList CostPayment::searchCriteria() const
{
    // The order must match the criterion list below, because the chosen index is mapped by
    // position.
    return {QStringLiteral("Voucher Number"), QStringLiteral("Payment Date "), QStringLiteral("Cash/Bank Accounts"),
            QStringLiteral("Cost Categories"), QStringLiteral("Cost Description")};
}

namespace {
CostPaymentStore::Criterion criterion(int index)
{
    using C = CostPaymentStore::Criterion;
    static const C list[] = {C::VoucherNumber, C::PaymentDate, C::CashBankAccount, C::CostCategory, C::CostDescription};
    // An index outside 0 to 4 maps to None, and the store then lists every cost payment row.
    return index >= 0 && index < 5 ? list[index] : C::None;
}
} // namespace

bool CostPayment::searchValueOk(int index, const QString &value)
{
    // The store refuses a search only when the payment date cannot be read, so this one date
    // message covers every failure.
    if (CostPaymentStore::search(criterion(index), value))
        return true;
    Prompter::get().tell(VoucherCommon::badDateText(), AppState::instance().NamaAplikasi, Prompter::Critical);
    return false;
}

void CostPayment::CariData(int index, const QString &value)
{
    const auto q = CostPaymentStore::search(criterion(index), value);
    if (!q)
        return;
    SearchRowsModel *m = searchModel();
    // The headings are set again before filling, so the search grid shows this window's ten
    // headings in the current language.
    SetBahasa();
    VoucherKit::fillSearch(m, db(), *q, 10, 1, 7);
}

ReportRequest CostPayment::printRequest() const
{
    // The voucher number is trimmed by the store. The print right is passed on with the request,
    // and titled adds the window's title.
    return titled(CostPaymentStore::printRequest(m_noBukti->text(), rights().print));
}

} // namespace lumerak
