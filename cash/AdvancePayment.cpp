/*
 * Screen T10 records cost advances and their settlements through CostAdvanceStore. A voucher is
 * either a payout (Option1: cash/bank account, prepaid account, one amount) or a settlement
 * (Option2: cost lines that accept an unsettled advance). A new voucher is always a payout. A
 * settlement starts only from EditDocument on a shown unsettled advance, which puts the screen in
 * Editing mode; showMode then disables the prepaid account and locks the amount. m_advanceNumber,
 * m_unsettledAdvance and m_proposal carry state between loading (CetakData), checking (validate),
 * saving (RekamData) and the Edit button.
 */
#include "cash/AdvancePayment.h"
#include "cash/CashBankPicker.h"
#include "cash/CostLineEditor.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"
#include "report/CetakLaporan.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>

namespace lumerak {

// Builds the screen for the key "T10" from its context.
LUMERAK_REGISTER_SCREEN("T10", [](const ScreenContext &c) -> QWidget * { return new AdvancePayment(c); })

namespace {

// Each row gives a widget's object name, its English caption and its Indonesian caption;
// applyCaptions picks a column by language. The messages below also read these captions by name
// through caption().
const VoucherKit::Caption kCaptions[] = {
    {"lblVoucherNo", "Voucher Number", "No. Bukti"},
    {"lblDate", "Date", "Tanggal"},
    {"lblBank", "Cash/Bank Account", "Akun Kas/Bank"},
    {"lblPaidBy", "Payment Method", "Cara Bayar"},
    {"lblPaidTo", "Paid To", "Di Bayar Kepada"},
    {"lblPurposed", "Notes", "Keterangan"},
    {"lblRekUangMuka", "Prepaid Account", "Akun Uang Muka"},
    {"lblCheque", "Cheque No.", "No. Cek/BG"},
    {"lblChequeNamed", "Check Named", "Nama"},
    {"lblJTP", "Cheque Date", "Tgl. Clearing"},
    {"LblJumUangMuka", "Total Amounts", "Jumlah"},
    {"lblCostAccount", "Cost Account", "Akun Biaya"},
    {"lblCostCategory", "Cost Type", "Type Biaya"},
    {"lblAmount", "Amount", "Jumlah"},
    {"lblCari1", "Search By", "Kretaria"},
    {"lblCari2", "Values", "Nilai"},
};
// Headings of the four cost-line columns, one array per language, with the same order in both.
const char *const kLineEn[] = {"Code", "Category", "Cost Description", "Amount"};
const char *const kLineId[] = {"Kode", "Type Biaya", "Diskripsi Biaya", "Jumlah"};

} // namespace

// m_store works on the context's database, so every load, save, search and delete below goes to
// that database.
AdvancePayment::AdvancePayment(const ScreenContext &context, QWidget *parent)
    : CostVoucherScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("AdvancePayment"));
    using VoucherFields::combo;
    using VoucherFields::label;

    // ---- Header: the mode, the voucher, the accounts; the cheque on the right.
    QWidget *ha = headerArea();
    auto *h = new QGridLayout(ha);
    auto *modes = new QWidget(ha);
    auto *ml = new QHBoxLayout(modes);
    ml->setContentsMargins(0, 0, 0, 0);
    m_option1 = new QRadioButton(modes);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option2 = new QRadioButton(modes);
    m_option2->setObjectName(QStringLiteral("Option2"));
    // The two mode buttons are shown checked and enabled by CetakData, NomorDokumen and
    // EditDocument; the user does not choose the mode directly.
    auto *group = new QButtonGroup(this);
    group->setExclusive(false); // cleared both by BlankForm
    group->addButton(m_option1);
    group->addButton(m_option2);
    ml->addWidget(m_option1);
    ml->addWidget(m_option2);
    ml->addStretch(1);
    m_noBukti = VoucherFields::edit(ha, "txtNoBukti", 0);
    m_tgl = VoucherFields::date(ha, "txtTglJurnal");
    m_caraBayar = combo(ha, "TxtCaraBayar");
    m_rekening = new CashBankPicker(ha, CashBankPicker::NonPrepaid);
    m_rekening->setObjectName(QStringLiteral("TxtRekening"));
    m_penerima = combo(ha, "TxtNamaPenerima");
    m_memo = VoucherFields::edit(ha, "TxtMemo", 0);
    m_prepaid = new CashBankPicker(ha, CashBankPicker::PrepaidOnly);
    m_prepaid->setObjectName(QStringLiteral("TxtRekening2"));
    m_uangMuka = VoucherFields::edit(ha, "TxtUangMuka", 0);
    // m_amount reads and formats the amount typed in m_uangMuka; validate and RekamData take the
    // value from it, not from the text.
    m_amount = new AmountField(m_uangMuka, this);
    // The cheque frame holds the cheque number, bank name and clearing date; validate requires
    // them only for a method that is not cash.
    const VoucherKit::ChequeBoxes cheque = VoucherKit::chequeFrame(ha, "lblCheque", "lblChequeNamed", 0);
    m_noCek = cheque.noCek;
    VoucherFields::upperCase(m_noCek);
    m_bankCek = cheque.bankCek;
    m_tglJtp = cheque.tglJtp;
    h->addWidget(modes, 0, 0, 1, 3);
    h->addWidget(label(ha, "lblVoucherNo"), 1, 0);
    h->addWidget(m_noBukti, 1, 1);
    h->addWidget(label(ha, "lblDate"), 2, 0);
    h->addWidget(m_tgl, 2, 1);
    h->addWidget(label(ha, "lblPaidBy"), 3, 0);
    h->addWidget(m_caraBayar, 3, 1);
    h->addWidget(label(ha, "lblBank"), 4, 0);
    h->addWidget(m_rekening, 4, 1);
    h->addWidget(label(ha, "lblPaidTo"), 5, 0);
    h->addWidget(m_penerima, 5, 1);
    h->addWidget(label(ha, "lblPurposed"), 6, 0);
    h->addWidget(m_memo, 6, 1);
    h->addWidget(label(ha, "lblRekUangMuka"), 7, 0);
    h->addWidget(m_prepaid, 7, 1);
    h->addWidget(label(ha, "LblJumUangMuka"), 8, 0);
    h->addWidget(m_uangMuka, 8, 1);
    h->addWidget(cheque.frame, 1, 2, 4, 1);
    h->setColumnStretch(1, 2);
    h->setColumnStretch(2, 1);
    // The voucher number is registered here with false; voucherNumberLeft handles what happens
    // when the number field is left.
    setNumberField(m_noBukti, false);

    // ---- The cost lines of a settlement and their editor.
    m_lines = new CostLineEditor(totalsArea(), lineGrid(), db(), [this] { return mode() == Editing; },
                                 {Prompter::NoIcon, QStringLiteral("Your payment less then your budget  ...  !") +
                                                        QLatin1Char('\n') +
                                                        QStringLiteral("Click Cancel to abort or click OK to continue...")});

    // In the payout the header alone: the space of the lines stays empty below it.
    m_filler = new QWidget(this);
    m_filler->setObjectName(QStringLiteral("fillerArea"));
    // The filler sits just above the line grid with stretch 1. When showMode hides the grid for a
    // payout, the filler takes up the space so the header does not spread out.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(box->indexOf(lineGrid()), m_filler, 1);

    // ---- The search's choice of vouchers.
    auto *scope = new QWidget(frmCari());
    auto *sl = new QHBoxLayout(scope);
    sl->setContentsMargins(0, 0, 0, 0);
    auto *scopeGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_opCari[i] = new QRadioButton(scope);
        m_opCari[i]->setObjectName(QStringLiteral("opCari%1").arg(i + 1));
        scopeGroup->addButton(m_opCari[i]);
        sl->addWidget(m_opCari[i]);
    }
    sl->addStretch(1);
    // The choice sits between the criterion and the results.
    if (auto *fl = qobject_cast<QGridLayout *>(frmCari()->layout())) {
        // The result grid is removed and put back one row lower, so the scope buttons go into row
        // 2. Only row 3 stretches, so the results take the extra height.
        fl->removeWidget(grdCari());
        fl->addWidget(scope, 2, 0, 1, 4);
        fl->addWidget(grdCari(), 3, 0, 1, -1);
        fl->setRowStretch(2, 0);
        fl->setRowStretch(3, 1);
    }

    // Clicking a mode button switches the layout: Option1 checked gives the payout view, Option2
    // checked gives the settlement view. The group is not exclusive, so a click can also uncheck a
    // button, and the view follows the new state.
    wireHeader();
    connect(m_option1, &QRadioButton::clicked, this, [this] { showMode(m_option1->isChecked()); });
    connect(m_option2, &QRadioButton::clicked, this, [this] { showMode(!m_option2->isChecked()); });
    // The screen opens in the payout layout, matching NomorDokumen's rule that a new voucher is a
    // payout.
    showMode(true);
}

// Turns a store outcome into a message. deleting changes only the Settled case: on delete it asks
// the user to remove the settlement first, on save it uses the cannot-edit text.
void AdvancePayment::tellOutcome(const VoucherOutcome &out, bool deleting)
{
    const AppState &a = AppState::instance();
    // Saved and Aborted show nothing, so HapusData and RekamData can call this on every outcome.
    switch (out.result) {
    case VoucherOutcome::Saved:
    case VoucherOutcome::Aborted: return;
    case VoucherOutcome::NotPositive:
        tellPlain(a.PesanIsikan + caption(QStringLiteral("LblJumUangMuka")) + QStringLiteral("..."));
        return;
    case VoucherOutcome::NoLines:
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblAmount")) + QStringLiteral("..."));
        return;
    case VoucherOutcome::UnknownAccount:
        tellPlain(QStringLiteral("Bank/Cash account not registed. Please enter this account into  Bank/Cash account..."));
        return;
    case VoucherOutcome::NumberTaken:
        tellPlain(QStringLiteral("The ") + caption(QStringLiteral("lblVoucherNo")) + QStringLiteral(" already exist..."));
        return;
    case VoucherOutcome::Journalled:
        tellPlain(a.PesanTidakBisaHapus + QStringLiteral(",") + QStringLiteral(" has been posted..."));
        return;
    case VoucherOutcome::Settled:
        if (deleting)
            tellPlain(a.PesanTidakBisaHapus + QStringLiteral(",") + QStringLiteral(" Please delete ") + m_option2->text() +
                      QStringLiteral(" before ..."));
        else
            tellPlain(a.PesanTidakBisaEdit);
        return;
    case VoucherOutcome::AccountGone:
    case VoucherOutcome::ClosedJournal: tellPlain(a.PesanTidakBisaHapus); return;
    case VoucherOutcome::UnknownCode:
    case VoucherOutcome::UnknownCustomer:
    case VoucherOutcome::NotFound: tellPlain(a.PesanTidakAda); return;
    }
}

// The mode buttons are labelled first because the search scope buttons copy their texts. In
// English the first scope reads "Cost Advance"; the second scope always matches Option2.
void AdvancePayment::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    VoucherKit::applyCaptions(this, kCaptions, id);
    m_option1->setText(id ? QStringLiteral("Pembayaran Uang Muka Biaya") : QStringLiteral("Cost Advance"));
    m_option2->setText(id ? QStringLiteral("Pengakuan Biaya") : QStringLiteral("Cost Accepted"));
    m_opCari[0]->setText(id ? QStringLiteral("Uang Muka Biaya") : m_option1->text());
    m_opCari[1]->setText(m_option2->text());
    m_opCari[2]->setText(id ? QStringLiteral("Semua") : QStringLiteral("All"));
    QStringList line;
    for (const char *t : id ? kLineId : kLineEn)
        line << QLatin1String(t);
    m_lines->setHeaders(line);
    // Ten headings for the search results; each column pair of From/To is followed by its account
    // name.
    searchModel()->setHorizontalHeaderLabels(
        {caption(QStringLiteral("lblVoucherNo")), caption(QStringLiteral("lblDate")), caption(QStringLiteral("lblPaidBy")),
         id ? QStringLiteral("Dari-") : QStringLiteral("From-"), id ? QStringLiteral("Nama Akun") : QStringLiteral("Account Name"),
         id ? QStringLiteral("Ke-") : QStringLiteral("To-"), id ? QStringLiteral("Nama Akun") : QStringLiteral("Account Name"),
         id ? QStringLiteral("Jumlah") : QStringLiteral("Amount"),
         id ? QStringLiteral("Penerima") : QStringLiteral("Paid To"),
         id ? QStringLiteral("Keterangan") : QStringLiteral("Notes")});
}

// LoadLists must run before the pickers and boxes are used. The header boxes take the length of
// their BKK column, and the amounts and pickers take fixed lengths.
void AdvancePayment::LoadLists()
{
    Db &d = db();
    // Every box takes no more than its column holds.
    TextLimit::fitToColumn(m_noBukti, d, QStringLiteral("BKK"), QStringLiteral("NoBKK"));
    TextLimit::fitToColumn(m_caraBayar->lineEdit(), d, QStringLiteral("BKK"), QStringLiteral("CaraBayar"));
    TextLimit::fitToColumn(m_penerima->lineEdit(), d, QStringLiteral("BKK"), QStringLiteral("Penerima"));
    TextLimit::fitToColumn(m_memo, d, QStringLiteral("BKK"), QStringLiteral("Keterangan"));
    TextLimit::fitToColumn(m_noCek, d, QStringLiteral("BKK"), QStringLiteral("NoCek"));
    TextLimit::fitToColumn(m_bankCek, d, QStringLiteral("BKK"), QStringLiteral("NamaBankCek"));
    // Amount boxes are held to 20 characters and the search value to 50, whatever the database
    // columns allow.
    TextLimit::fit(m_uangMuka, 20);
    TextLimit::fit(m_lines->jumlah(), 20);
    TextLimit::fit(m_lines->biaya()->lineEdit(), 160);
    TextLimit::fit(m_lines->jenisBiaya()->lineEdit(), 160);
    TextLimit::fit(m_rekening->lineEdit(), 160);
    TextLimit::fit(m_prepaid->lineEdit(), 160);
    TextLimit::fit(txtValue(), 50);

    VoucherFields::fillPaymentMethods(m_caraBayar);
    m_rekening->reload(d);
    m_prepaid->reload(d);
    m_lines->loadLists();
    VoucherKit::fillPayees(m_penerima, d);
}

// The payout shows the header alone; a settlement its cost lines and total
// too. The advance's amount and prepaid account are never keyed in a settlement.
void AdvancePayment::showMode(bool payout)
{
    // The line grid, its total label and caption show only for a settlement. A payout also hides
    // the line editor's frame, but a settlement leaves the frame to the editor.
    lineGrid()->setVisible(!payout);
    m_filler->setVisible(payout);
    m_lines->totalLabel()->setVisible(!payout);
    m_lines->totalCaption()->setVisible(!payout);
    if (payout)
        m_lines->frame()->hide();
    // This depends on mode(), not on payout: only a settlement started from EditDocument runs in
    // Editing mode, and it keeps the advance's prepaid account and amount fixed.
    const bool settling = mode() == Editing;
    m_prepaid->setEnabled(!settling);
    m_uangMuka->setReadOnly(settling);
}

// Runs before every load, so a voucher shown earlier cannot leave its mode, its advance number or
// its Edit state behind.
void AdvancePayment::BlankForm()
{
    blankHeader();
    m_prepaid->clearAccount();
    m_uangMuka->clear();
    for (QRadioButton *o : {m_option1, m_option2}) {
        o->setChecked(false);
        o->setEnabled(false);
    }
    // With these cleared, RekamData and EditDocument cannot reuse a previous voucher's advance,
    // and the Edit button stays unavailable until CetakData finds an unaccepted advance.
    m_advanceNumber.clear();
    m_unsettledAdvance = false;
    // Repeats showMode's rule so a blank form in Editing mode still keeps the prepaid account and
    // amount locked.
    m_prepaid->setEnabled(mode() != Editing);
    m_uangMuka->setReadOnly(mode() == Editing);
    // Edit is offered only while an unsettled advance is shown.
    if (mode() == Browse)
        ShowButtons();
}

// Shows a saved voucher. It returns false when the store has no voucher with that number, and the
// form is then left blank.
bool AdvancePayment::CetakData(const QString &number)
{
    BlankForm();
    const auto v = m_store.load(number);
    if (!v)
        return false;
    // The voucher's kind chooses the checked, enabled mode button and the layout, so only the
    // button for the shown kind can be clicked.
    const bool advance = v->kind == CostAdvanceStore::Kind::Advance;
    m_noBukti->setText(v->number);
    (advance ? m_option1 : m_option2)->setChecked(true);
    (advance ? m_option1 : m_option2)->setEnabled(true);
    showMode(advance);
    m_rekening->showAccount(v->rekId);
    m_prepaid->showAccount(v->prepaidRekId);
    m_tgl->setDate(v->tgl);
    m_caraBayar->setCurrentText(v->caraBayar);
    m_memo->setText(v->memo);
    m_penerima->setCurrentText(v->person);
    m_noCek->setText(v->noCek);
    m_bankCek->setText(v->bankCek);
    // An invalid clearing date (for example on a cash voucher) leaves the date box as BlankForm
    // left it.
    if (v->tglJtp.isValid())
        m_tglJtp->setDate(v->tglJtp);
    m_amount->setValue(v->jumlah);
    // An advance records its own number and whether it is still unaccepted; the Edit button relies
    // on this. A settlement shows its lines and the total the store returns, not a sum of the
    // shown lines.
    if (advance) {
        m_advanceNumber = v->number;
        m_unsettledAdvance = !v->accepted;
    } else {
        for (const auto &l : v->lines)
            m_lines->appendLine(l.kodeBiaya, l.kodeJenisBiaya, l.diskripsi, l.amount);
        m_lines->showTotal(v->costTotal);
    }
    // Refreshes the buttons only in Browse mode, where Edit depends on m_unsettledAdvance just
    // set.
    if (mode() == Browse)
        ShowButtons();
    return true;
}

// A new voucher is always a payout, and Option2 stays disabled. The proposed number is kept so
// RekamData and voucherNumberLeft can tell whether the user changed it.
QString AdvancePayment::NomorDokumen()
{
    // New: a payout.
    m_option1->setChecked(true);
    m_option1->setEnabled(true);
    m_option2->setEnabled(false);
    showMode(true);
    m_proposal = m_store.proposeNumber();
    return m_proposal;
}

// Turns the shown unsettled advance into a new settlement voucher. It does nothing without both
// edit and add rights, outside Browse mode, or when no unsettled advance is shown.
void AdvancePayment::EditDocument()
{
    // Like every command it follows the edit right; it acts with the add right too.
    if (!rights().edit || !rights().add || mode() != Browse || !m_unsettledAdvance)
        return;
    const QString advance = m_noBukti->text().trimmed();
    const auto v = m_store.load(advance);
    // The advance is read again because it may have been settled or removed since it was shown; in
    // that case it is shown again and reported as not found.
    if (!v || v->kind != CostAdvanceStore::Kind::Advance || v->accepted) {
        CetakData(advance);
        tellPlain(AppState::instance().PesanTidakAda);
        return;
    }
    // Editing must be set before CetakData, so that its BlankForm and showMode calls lock the
    // prepaid account and amount.
    frmCari()->hide();
    setMode(Editing);
    Hidebuttons();
    CetakData(advance);
    m_advanceNumber = advance;
    m_option1->setChecked(false);
    m_option1->setEnabled(false);
    m_option2->setChecked(true);
    m_option2->setEnabled(true);
    // CetakData showed the advance in the payout layout; this switches to the cost lines. The
    // advance's number stays in m_advanceNumber.
    showMode(false);
    // The settlement gets its own new number and today's date, so the advance's number and date
    // are not saved twice.
    m_proposal = m_store.proposeNumber();
    m_noBukti->setText(m_proposal);
    m_tgl->setDate(QDate::currentDate());
    lineGrid()->setFocus();
}

// Runs when the user leaves the voucher number box. An empty number does nothing. Outside Browse
// mode, the untouched proposed number also does nothing.
void AdvancePayment::voucherNumberLeft()
{
    const QString number = m_noBukti->text().trimmed();
    if (number.isEmpty() || (mode() != Browse && number == m_proposal))
        return;
    if (!m_store.numberInUse(number))
        return;
    // In Browse mode a number already in use is shown instead of being rejected. When adding or
    // editing, a number in use ends the entry through Cancel.
    if (mode() == Browse) {
        // Showing a saved voucher by its number takes the view right.
        if (rights().view)
            CetakData(number);
        return;
    }
    tellPlain(QStringLiteral("The ") + caption(QStringLiteral("lblVoucherNo")) + QStringLiteral(" already exist..."));
    Cancel();
}

// ---------------------------------------------------------------------------
// Save, delete

bool AdvancePayment::accountChosen(CashBankPicker *picker, const QString &labelName)
{
    // Text that does not complete to an account fails without a message here. A blank picker fails
    // with a message and takes the focus.
    if (!picker->currentText().trimmed().isEmpty() && !picker->complete())
        return false;
    if (!picker->rekId().isEmpty())
        return true;
    tellPlain(QStringLiteral("Plase enter") + caption(labelName) + QStringLiteral("..."));
    picker->setFocus();
    return false;
}

// The checks run in order and stop at the first failure, so the user sees one message at a time.
bool AdvancePayment::validate()
{
    const AppState &a = AppState::instance();
    const QString method = m_caraBayar->currentText().trimmed();
    if (method.isEmpty()) {
        tellPlain(QStringLiteral("Please select ") + caption(QStringLiteral("lblPaidBy")) + QStringLiteral("..."));
        return false;
    }
    // Every method is charged to the account chosen in the picker: none
    // chosen ends Save without a word; one no longer in the books is told.
    if (m_rekening->currentText().trimmed().isEmpty())
        return false;
    // A blank cash/bank picker already returned false silently above, so accountChosen only meets
    // typed text here.
    if (!accountChosen(m_rekening, QStringLiteral("lblBank")))
        return false;
    // An account that was picked but is no longer stored is reported under the Cash/Bank caption.
    if (!CashBankPicker::stored(db(), m_rekening->rekId())) {
        tellPlain(QStringLiteral("Plase enter") + caption(QStringLiteral("lblBank")) + QStringLiteral("..."));
        m_rekening->setFocus();
        return false;
    }
    // Any method that VoucherCommon::isCash rejects needs a cheque number and a valid clearing
    // date.
    if (!VoucherCommon::isCash(method)) {
        if (m_noCek->text().trimmed().isEmpty()) {
            tellPlain(a.PesanIsikan + caption(QStringLiteral("lblCheque")) + QStringLiteral("..."));
            return false;
        }
        if (!m_tglJtp->date().isValid()) {
            tellPlain(a.PesanTidakAda);
            return false;
        }
    }
    // A payout needs its prepaid account and an amount above zero; m_amount->finish() settles the
    // typed text before the value is read.
    if (mode() == NewDocument) {
        if (!accountChosen(m_prepaid, QStringLiteral("lblRekUangMuka")))
            return false;
        if (!m_amount->typedOk())
            return false;
        m_amount->finish();
        if (!VoucherKit::positive(m_amount->value())) {
            tellPlain(a.PesanIsikan + caption(QStringLiteral("LblJumUangMuka")) + QStringLiteral("..."));
            return false;
        }
    } else {
        // A settlement needs at least one line whose amount, converted to cents, is positive. For
        // example, lines of 0 and 1.50 pass, and lines of 0 and 0 fail.
        bool any = false;
        for (const CostLineEditor::Line &l : m_lines->lines())
            any = any || VoucherKit::positive(VoucherKit::cents(l.amount));
        if (!any) {
            tellPlain(a.PesanIsikan + caption(QStringLiteral("lblAmount")) + QStringLiteral("..."));
            return false;
        }
    }
    return true;
}

bool AdvancePayment::RekamData()
{
    VoucherHeader h;
    h.number = m_noBukti->text().trimmed();
    // The store is told whether the number is still the proposed one. Any number the user typed
    // instead counts as not proposed.
    h.numberProposed = !m_proposal.isEmpty() && h.number == m_proposal;
    h.tgl = m_tgl->date();
    h.caraBayar = m_caraBayar->currentText();
    h.rekId = m_rekening->rekId();
    h.person = m_penerima->currentText();
    h.memo = m_memo->text();
    h.noCek = m_noCek->text();
    h.bankCek = m_bankCek->text();
    h.tglJtp = m_tglJtp->date();
    VoucherOutcome out;
    // Editing mode saves a settlement of m_advanceNumber; NewDocument saves a payout. No other
    // mode reaches this point with a different path.
    if (mode() == NewDocument) {
        CostAdvanceStore::Payout p;
        static_cast<VoucherHeader &>(p) = h;
        p.prepaidRekId = m_prepaid->rekId();
        p.jumlah = m_amount->value();
        out = m_store.payout(p);
    } else {
        CostAdvanceStore::Settlement s;
        static_cast<VoucherHeader &>(s) = h;
        s.advanceNumber = m_advanceNumber;
        // Each line goes to the store with an empty description; only the codes and amount are
        // passed.
        for (const CostLineEditor::Line &l : m_lines->lines())
            s.lines << CostAdvanceStore::CostLine{l.kodeBiaya, l.kodeJenisBiaya, {}, l.amount};
        out = m_store.settle(s);
    }
    if (!out.ok()) {
        tellOutcome(out, false);
        return false; // the entry stays as it is
    }
    // After a save, the number shown is the one the store returned.
    m_noBukti->setText(out.number);
    return true;
}

// True when the store can load a voucher with this number.
bool AdvancePayment::stored(const QString &number) { return m_store.load(number).has_value(); }

// tellOutcome is silent on Saved and Aborted. A refused delete, such as an advance that has a
// settlement, gets its message here.
bool AdvancePayment::HapusData(const QString &number)
{
    const auto out = m_store.remove(number);
    tellOutcome(out, true);
    return out.ok();
}

// ---------------------------------------------------------------------------
// Search and print

QStringList AdvancePayment::searchCriteria() const
{
    return {QStringLiteral("Payment No."), QStringLiteral("Payment Date"), QStringLiteral("Cash/Bank Accounts"),
            QStringLiteral("Expense Accounts")};
}

namespace {
// Maps a position in searchCriteria to a store criterion; for example, 2 gives CashBankAccount.
// Any index outside 0 to 3 gives None.
CostAdvanceStore::Criterion criterion(int index)
{
    using C = CostAdvanceStore::Criterion;
    static const C list[] = {C::PaymentNumber, C::PaymentDate, C::CashBankAccount, C::ExpenseAccount};
    return index >= 0 && index < 4 ? list[index] : C::None;
}
} // namespace

// Advances or settlements follow the first two scope buttons; any other state, including none
// checked, searches all.
CostAdvanceStore::Scope AdvancePayment::searchScope() const
{
    if (m_opCari[0]->isChecked())
        return CostAdvanceStore::Scope::Advances;
    if (m_opCari[1]->isChecked())
        return CostAdvanceStore::Scope::Settlements;
    return CostAdvanceStore::Scope::All;
}

// A search value the store cannot use gets the bad-date message, shown as critical.
bool AdvancePayment::searchValueOk(int index, const QString &value)
{
    if (CostAdvanceStore::search(searchScope(), criterion(index), value))
        return true;
    Prompter::get().tell(VoucherCommon::badDateText(), AppState::instance().NamaAplikasi, Prompter::Critical);
    return false;
}

void AdvancePayment::CariData(int index, const QString &value)
{
    // A search the store cannot build leaves the result grid as it was.
    const auto q = CostAdvanceStore::search(searchScope(), criterion(index), value);
    if (!q)
        return;
    SearchRowsModel *m = searchModel();
    // SetBahasa runs first so the grid's headings are in the current language when fillSearch
    // fills it.
    SetBahasa();
    VoucherKit::fillSearch(m, db(), *q, 10, 1, 7);
}

// The print takes its kind from the stored voucher under the shown number. For a number not yet
// saved, it falls back to the Option1 button.
ReportRequest AdvancePayment::printRequest() const
{
    const auto v = m_store.load(m_noBukti->text());
    const bool advance = v ? v->kind == CostAdvanceStore::Kind::Advance : m_option1->isChecked();
    return titled(CostAdvanceStore::printRequest(m_noBukti->text(), advance, rights().print));
}

} // namespace lumerak
