/*
 * One window serves two vouchers: a payment (screen T21) or a receipt (screen T20), chosen by the
 * Kind given to the constructor. The header holds the voucher itself. The line editor feeds
 * account lines into the grid through codeLookUp or nameStep, then AddLine and setLine.
 * recomputeTotal sums the amounts kept on the cells. With the ledger in use, that sum becomes the
 * voucher amount. validate checks the entry, and RekamData then builds a VoucherHeader and its
 * lines and hands them to m_payments or m_receipts, while CetakData loads a stored voucher back
 * into the form after BlankForm has cleared it. The account list m_list, the edited row m_editRow,
 * the total m_total and the proposed number m_proposal are shared by these steps, and m_list must
 * be refilled whenever the Prepaid box changes its kind.
 */
#include "cash/OtherVoucherScreen.h"
#include "core/PickBox.h"
#include "core/TextLimit.h"
#include "cash/CashBankPicker.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/Akuntansi.h"
#include "report/CetakLaporan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace lumerak {

// Each screen code maps to a factory that builds the registered window from the screen context
// handed to it.
LUMERAK_REGISTER_SCREEN("T21", [](const ScreenContext &c) -> QWidget * { return new OtherPaymet(c); })
LUMERAK_REGISTER_SCREEN("T20", [](const ScreenContext &c) -> QWidget * { return new OtherReceipt(c); })

namespace {

// A label's object name with its English and Indonesian text; SetBahasa finds the label by that
// name and sets whichever text the language calls for.
struct Caption {
    const char *name, *en, *id;
};
// Captions used by both kinds; SetBahasa applies these first, then the kind's own list, skipping
// any name with no label in this window.
const Caption kShared[] = {
    {"lblVoucherNo", "Voucher No.", "No. Bukti"},  {"lblDate", "Date", "Tanggal"},
    {"lblCaraBayar", "Payment Method", "Cara Bayar"}, {"lblJTP", "Cheque Date", "Tgl. Clearing"},
    {"LblDiskripsi", "Account Name", "Nama Akun"}, {"LblQty", "Amount", "Jumlah"},
    {"lblCari1", "Search By", "Kretaria"},         {"lblCari2", "Values", "Nilai"},
};
const Caption kPayment[] = {
    {"LblKasBank", "Cash/Bank Account", "Akun Kas/Bank"}, {"lblPaidTo", "Paid To", "Dibayar Kepada"},
    {"LblKet", "Notes", "Keterangan"},                   {"lblJumlah", "Amounts", "Jumlah"},
    {"lblCheque", "Cheque No.", "No. Cek/BG"},           {"LblBank", "Cheque Bank", "Bank"},
    {"LblKodeBrg", "Ledger ID", "Kode Akun"},
};
const Caption kReceipt[] = {
    {"lblBank", "Cash/Bank Account", "Akun Kas/Bank"}, {"lblTo", "Received By", "Di Terima Oleh"},
    {"lblKet", "Notes", "Keterangan"},                {"lblAmount", "Amounts", "Jumlah"},
    {"LlblCekNo", "Cheque No.", "No. Cek/BG"},        {"LlblCekBank", "Cheque Bank", "Bank"},
    {"lblUangMukaCus", "Customer", "Customer"},       {"LblKodeBrg", "Account Code", "Kode Akun"},
    {"lblCari3", "Search By", "Kretaria"},            {"lblCari4", "Values", "Nilai"},
};
// Headers of the four customer-search columns, in the order customerFind reads the query's columns
// and m_cusModel holds them.
const char *const kCustomerEn[] = {"Customer ID", "Customer Name", "Address", "Phone"};
const char *const kCustomerId[] = {"Kode Pelanggan", "Nama Pelanggan", "Alamat", "Telp"};
// The labels of one role bear other names in the two windows.
struct Names {
    // Object names for the labels of one header role; the constructor creates the labels under
    // these names so that the kind's caption list finds them.
    const char *kasBank, *paidTo, *ket, *jumlah, *cheque, *chequeBank;
};
const Names kPaymentNames{"LblKasBank", "lblPaidTo", "LblKet", "lblJumlah", "lblCheque", "LblBank"};
const Names kReceiptNames{"lblBank", "lblTo", "lblKet", "lblAmount", "LlblCekNo", "LlblCekBank"};

// Search criteria in menu order: entry i is criterion i + 1 in criterionOf, so for the receipt
// store "Date" gives 2, which is Criterion::Date.
const char *const kCriteriaEn[] = {"Voucher Number", "Date", "Cash/Bank Account", "Notes"};
const char *const kCriteriaId[] = {"No. Bukti", "Tgl. Transaksi", "Kas/Bank", "Uraian"};
// Eight search-grid headers per kind and language, matching the search model's eight columns and
// the column count given to fillSearch.
const char *const kGridPaymentEn[] = {"Voucher Number", "Date", "Notes", "Amount", "Account", "Cash/Bank", "Acc No", "Paid To"};
const char *const kGridReceiptEn[] = {"Voucher Number", "Date", "Notes", "Amount", "Acc#", "Account Name", "Acc No",
                                      "Received From"};
const char *const kGridPaymentId[] = {"No. Bukti", "Tanggal", "Uraian", "Jumlah", "Kode", "Kas/Bank", "No. Rek",
                                      "Dibayar Kepada"};
const char *const kGridReceiptId[] = {"No. Bukti", "Tanggal", "Uraian", "Jumlah", "Kode", "Kas/Bank", "No. Rek",
                                      "Di Terima Dari"};

// The line button's caption shows whether it appends a new line ("Add") or writes back the row at
// m_editRow ("Edit").
const char *const kAdd = "&Add";
const char *const kEdit = "&Edit";

using VoucherFields::upperCase;
// Thin wrappers so the construction code reads alike for labels, edits and dates.
QLabel *makeLabel(QWidget *parent, const char *name) { return VoucherFields::label(parent, name); }
QLineEdit *makeEdit(QWidget *parent, const char *name, int maxLength) { return VoucherFields::edit(parent, name, maxLength); }
QDateEdit *makeDate(QWidget *parent, const char *name) { return VoucherFields::date(parent, name); }
} // namespace

// Both stores are built whatever the kind, though only the one matching m_kind is ever called.
OtherVoucherScreen::OtherVoucherScreen(Kind kind, const ScreenContext &context, QWidget *parent)
    : DocumentScreen(context, parent)
    , m_kind(kind)
    , m_payments(*context.db, AppState::instance().ledgerInUse(), AppState::instance().SesiNoUser)
    , m_receipts(*context.db, AppState::instance().ledgerInUse(), AppState::instance().SesiNoUser)
{
    setObjectName(kind == Payment ? QStringLiteral("OtherPaymet") : QStringLiteral("OtherReceipt"));
    // Delete asks for confirmation with OK/Cancel buttons.
    setDeleteAsksOkCancel(true);
    const Names &n = kind == Payment ? kPaymentNames : kReceiptNames;

    // ---- Header: the voucher on the left, the cheque on the right.
    QWidget *ha = headerArea();
    auto *h = new QGridLayout(ha);
    m_noBukti = makeEdit(ha, "txtNoBukti", 12);
    m_noBukti->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));
    m_tgl = makeDate(ha, "txtTglJurnal");
    m_caraBayar = new QComboBox(ha);
    m_caraBayar->setObjectName(QStringLiteral("TxtCaraBayar"));
    // Editable with NoInsert, so a typed method is accepted without being added to the list, and
    // its length is capped to the BKK.CaraBayar column.
    m_caraBayar->setEditable(true);
    m_caraBayar->setInsertPolicy(QComboBox::NoInsert);
    upperCase(m_caraBayar->lineEdit());
    TextLimit::fitToColumn(m_caraBayar->lineEdit(), db(), QStringLiteral("BKK"), QStringLiteral("CaraBayar"));
    m_rekening = new CashBankPicker(ha, CashBankPicker::All);
    m_rekening->setObjectName(QStringLiteral("TxtRekening"));
    m_penerima = makeEdit(ha, "TxtNamaPenerima", 50);
    m_memo = makeEdit(ha, "TxtMemo", 200);
    m_jumlah = makeEdit(ha, "TxtJumlah", 30);
    // The amount box is read and written through m_amount, which parses and formats the number.
    m_amount = new AmountField(m_jumlah, this);
    m_noCek = makeEdit(ha, "TxtNoCek", 50);
    upperCase(m_noCek);
    m_bankCek = makeEdit(ha, "TxtBankCek", 50);
    m_tglJtp = makeDate(ha, "TxtTglJTP");

    h->addWidget(makeLabel(ha, "lblVoucherNo"), 0, 0);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_noBukti, 1);
    // The Prepaid box and the customer fields are built only for receipts; elsewhere these members
    // are checked for null, so payment windows skip them.
    if (kind == Receipt) {
        m_prepaid = new QCheckBox(QStringLiteral("Prepaid "), ha);
        m_prepaid->setObjectName(QStringLiteral("CheckUangMuka"));
        numberRow->addWidget(m_prepaid);
        // Connected to clicked, not toggled, so the setChecked calls in BlankForm and CetakData do
        // not run prepaidClicked and do not wipe the lines.
        connect(m_prepaid, &QCheckBox::clicked, this, [this] { guarded([this] { prepaidClicked(); }); });
    }
    h->addLayout(numberRow, 0, 1);
    h->addWidget(makeLabel(ha, "lblDate"), 1, 0);
    h->addWidget(m_tgl, 1, 1);
    h->addWidget(makeLabel(ha, "lblCaraBayar"), 2, 0);
    h->addWidget(m_caraBayar, 2, 1);
    h->addWidget(makeLabel(ha, n.kasBank), 3, 0);
    h->addWidget(m_rekening, 3, 1);
    h->addWidget(makeLabel(ha, n.paidTo), 4, 0);
    h->addWidget(m_penerima, 4, 1);
    h->addWidget(makeLabel(ha, n.ket), 5, 0);
    h->addWidget(m_memo, 5, 1, 1, 3);
    h->addWidget(makeLabel(ha, n.jumlah), 6, 0);
    h->addWidget(m_jumlah, 6, 1);
    h->addWidget(makeLabel(ha, n.cheque), 0, 2);
    h->addWidget(m_noCek, 0, 3);
    h->addWidget(makeLabel(ha, n.chequeBank), 1, 2);
    h->addWidget(m_bankCek, 1, 3);
    h->addWidget(makeLabel(ha, "lblJTP"), 2, 2);
    h->addWidget(m_tglJtp, 2, 3);
    if (kind == Receipt) {
        // The advance's customer, shown while "Prepaid" is ticked.
        m_lblCus = makeLabel(ha, "lblUangMukaCus");
        m_searchCus = new QToolButton(ha);
        m_searchCus->setObjectName(QStringLiteral("SearchCus"));
        m_searchCus->setText(QStringLiteral("..."));
        m_kodeCus = makeEdit(ha, "TxtKodeCus", 20);
        upperCase(m_kodeCus);
        m_namaCus = makeEdit(ha, "txtNamaCus", 100);
        // The name is not typed: customerLookUp and customerTake fill it from the code.
        m_namaCus->setReadOnly(true);
        auto *cus = new QHBoxLayout;
        cus->addWidget(m_searchCus);
        cus->addWidget(m_kodeCus);
        cus->addWidget(m_namaCus, 1);
        h->addWidget(m_lblCus, 6, 2);
        h->addLayout(cus, 6, 3);
        // Leaving the code box looks its name up; the search button opens the search frame.
        connect(m_kodeCus, &QLineEdit::editingFinished, this, [this] { guarded([this] { customerLookUp(); }); });
        connect(m_searchCus, &QToolButton::clicked, this, [this] { guarded([this] { showCustomerSearch(); }); });

        // The customer search, over the header while it is open.
        m_cusFrame = new QFrame(ha);
        m_cusFrame->setObjectName(QStringLiteral("FrameCariCus"));
        m_cusFrame->setFrameShape(QFrame::Box);
        m_cusFrame->setAutoFillBackground(true); // covers the header while open
        auto *cl = new QGridLayout(m_cusFrame);
        m_cusCriteria = new QComboBox(m_cusFrame);
        m_cusCriteria->setObjectName(QStringLiteral("Combo1"));
        m_cusCriteria->setEditable(true);
        TextLimit::fit(m_cusCriteria->lineEdit(), 50);
        m_cusCriteria->setInsertPolicy(QComboBox::NoInsert);
        m_cusValue = makeEdit(m_cusFrame, "Text1", 50);
        auto *find = new QPushButton(QStringLiteral("&Find"), m_cusFrame);
        find->setObjectName(QStringLiteral("Image2"));
        auto *close = new QPushButton(QStringLiteral("&Close"), m_cusFrame);
        close->setObjectName(QStringLiteral("Image1"));
        m_cusGrid = new QTableView(m_cusFrame);
        m_cusGrid->setObjectName(QStringLiteral("SSOleDBGrid1"));
        // Four columns: code, name, address and phone, filled row by row by customerFind.
        m_cusModel = new QStandardItemModel(0, 4, this);
        m_cusGrid->setModel(m_cusModel);
        m_cusGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_cusGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        FormatGrid(m_cusGrid);
        cl->addWidget(makeLabel(m_cusFrame, "lblCari3"), 0, 0);
        cl->addWidget(m_cusCriteria, 0, 1);
        cl->addWidget(makeLabel(m_cusFrame, "lblCari4"), 0, 2);
        cl->addWidget(m_cusValue, 0, 3);
        cl->addWidget(find, 0, 4);
        cl->addWidget(close, 0, 5);
        cl->addWidget(m_cusGrid, 1, 0, 1, 6);
        // Not in the header's grid: a hidden frame over every cell took the
        // grid's spacing away, so captions touched their boxes.
        m_cusFrame->hide();
        // Close and a double-click both go through customerTake, which takes the selected row or
        // clears the customer.
        connect(find, &QPushButton::clicked, this, [this] { guarded([this] { customerFind(); }); });
        connect(close, &QPushButton::clicked, this, [this] { guarded([this] { customerTake(); }); });
        connect(m_cusGrid, &QTableView::doubleClicked, this, [this] { guarded([this] { customerTake(); }); });
    }
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 2);
    setNumberField(m_noBukti, false);
    // Leaving the number box may show a stored voucher; leaving the method box may set the cheque
    // date.
    connect(m_noBukti, &QLineEdit::editingFinished, this, [this] { guarded([this] { voucherNumberStep(); }); });
    connect(m_caraBayar->lineEdit(), &QLineEdit::editingFinished, this, [this] { guarded([this] { paymentMethodStep(); }); });

    // ---- Lines: code, name, amount.
    QTableWidget *g = lineGrid();
    // Three columns: code, name, and the amount, whose exact value is kept under Qt::UserRole.
    g->setObjectName(QStringLiteral("OrderGrid"));
    g->setColumnCount(3);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // The filter turns Enter on the grid into openLine on the current row.
    g->installEventFilter(this);
    // The row is captured by reference, which holds because guarded runs the call before the
    // lambda returns.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { guarded([&] { openLine(row); }); });

    // ---- The line frame under the grid: the editor and the lines' total.
    QWidget *ta = totalsArea();
    auto *tl = new QVBoxLayout(ta);
    tl->setContentsMargins(0, 0, 0, 0);
    m_frameAcc = new QFrame(ta);
    m_frameAcc->setObjectName(QStringLiteral("FrameAcc"));
    m_frameAcc->setToolTip(QStringLiteral("[ Credit Account ]"));
    tl->addWidget(m_frameAcc);
    auto *fl = new QGridLayout(m_frameAcc);
    fl->setContentsMargins(0, 0, 0, 0);
    auto *editor = new QFrame(m_frameAcc);
    editor->setObjectName(QStringLiteral("FrameIsiBarang"));
    auto *el = new QGridLayout(editor);
    el->setContentsMargins(0, 0, 0, 0);
    // Four characters fit a ledger code; fillAccountList raises the limit to 10 for prepaid
    // account ids.
    m_kodeAcc = makeEdit(editor, "txtKodeAcc", 4);
    m_namaAcc = new QComboBox(editor);
    m_namaAcc->setObjectName(QStringLiteral("TxtNamaAcc"));
    m_namaAcc->setEditable(true);
    m_namaAcc->setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(m_namaAcc);
    TextLimit::fitToPick(m_namaAcc->lineEdit(), db(), QStringLiteral("AccountTab"), QStringLiteral("KodeAcc"),
                         QStringLiteral("NamaAcc"));
    m_debit = makeEdit(editor, "txtDebit", 30);
    // The line amount is read and set through m_debitAmount.
    m_debitAmount = new AmountField(m_debit, this);
    m_addLine = new QPushButton(QLatin1String(kAdd), editor);
    m_addLine->setObjectName(QStringLiteral("bttnAddLine"));
    m_batalLine = new QPushButton(QStringLiteral("&Cancel"), editor);
    m_batalLine->setObjectName(QStringLiteral("cmdBatalLine"));
    el->addWidget(makeLabel(editor, "LblKodeBrg"), 0, 0);
    el->addWidget(makeLabel(editor, "LblDiskripsi"), 0, 1);
    el->addWidget(makeLabel(editor, "LblQty"), 0, 2);
    el->addWidget(m_kodeAcc, 1, 0);
    el->addWidget(m_namaAcc, 1, 1);
    el->addWidget(m_debit, 1, 2);
    el->addWidget(m_addLine, 1, 3);
    el->addWidget(m_batalLine, 1, 4);
    el->setColumnStretch(1, 3);
    el->setColumnStretch(2, 1);
    auto *frame1 = new QFrame(m_frameAcc);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QHBoxLayout(frame1);
    f1->setContentsMargins(0, 0, 0, 0);
    // A read-only, frameless, bold box showing the lines' total, right-aligned under the amount
    // column.
    m_lblDebit = makeEdit(frame1, "lblDebit", 0);
    m_lblDebit->setReadOnly(true);
    m_lblDebit->setFrame(false);
    m_lblDebit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_lblDebit->font();
    bold.setBold(true);
    m_lblDebit->setFont(bold);
    f1->addStretch(3);
    f1->addWidget(m_lblDebit, 1);
    fl->addWidget(editor, 0, 0);
    fl->addWidget(frame1, 1, 0);
    // Each step runs through guarded: the code box looks up the name, the name box resolves a
    // picked or typed entry, and the buttons add or cancel the line.
    connect(m_kodeAcc, &QLineEdit::editingFinished, this, [this] { guarded([this] { codeLookUp(); }); });
    connect(m_namaAcc->lineEdit(), &QLineEdit::editingFinished, this, [this] { guarded([this] { nameStep(); }); });
    connect(m_namaAcc, QOverload<int>::of(&QComboBox::activated), this, [this] { guarded([this] { nameStep(); }); });
    connect(m_addLine, &QPushButton::clicked, this, [this] { guarded([this] { AddLine(); }); });
    connect(m_batalLine, &QPushButton::clicked, this, [this] { guarded([this] { closeLine(); }); });

    // The search grid's columns; the criterion is picked or typed.
    searchModel()->setColumnCount(8);
    txtKreteria()->setEditable(true);
    TextLimit::fit(txtKreteria()->lineEdit(), 50);
    txtKreteria()->setInsertPolicy(QComboBox::NoInsert);
}

// The boxes leave their focus while the window goes: their leave handlers
// must not run on a window already half gone.
OtherVoucherScreen::~OtherVoucherScreen()
{
    // disconnect(this) drops every connection from that child to this window, so a late
    // editingFinished reaches no handler.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

// Returns null when no QLabel has the name; tellOutcome and validate use "LblKodeBrg", which every
// window creates in its line editor.
QLabel *OtherVoucherScreen::label(const QString &objectName) const { return findChild<QLabel *>(objectName); }

void OtherVoucherScreen::tell(const QString &text) { Prompter::get().tell(text, AppState::instance().NamaAplikasi); }

// A voucher with no lines is told as "fill in" plus the line-code caption; any other outcome uses
// the shared text, and an empty text tells nothing.
void OtherVoucherScreen::tellOutcome(const VoucherOutcome &out)
{
    if (out.result == VoucherOutcome::NoLines) {
        tell(AppState::instance().PesanIsikan + label(QStringLiteral("LblKodeBrg"))->text());
        return;
    }
    const QString text = VoucherKit::outcomeText(out);
    if (!text.isEmpty())
        tell(text);
}

// ---------------------------------------------------------------------------
// Shell

void OtherVoucherScreen::SetBahasa()
{
    // Labels and both search grids follow the current language; the customer model exists only in
    // receipt windows.
    const bool id = AppState::instance().indonesian();
    auto apply = [&](const Caption *list, int count) {
        for (int i = 0; i < count; ++i)
            if (QLabel *l = label(QLatin1String(list[i].name)))
                l->setText(QLatin1String(id ? list[i].id : list[i].en));
    };
    apply(kShared, int(std::size(kShared)));
    if (m_kind == Payment)
        apply(kPayment, int(std::size(kPayment)));
    else
        apply(kReceipt, int(std::size(kReceipt)));
    const char *const *grid = m_kind == Payment ? (id ? kGridPaymentId : kGridPaymentEn)
                                                : (id ? kGridReceiptId : kGridReceiptEn);
    for (int c = 0; c < 8; ++c)
        searchModel()->setHeaderData(c, Qt::Horizontal, QLatin1String(grid[c]));
    if (m_cusModel)
        for (int c = 0; c < 4; ++c)
            m_cusModel->setHeaderData(c, Qt::Horizontal, QLatin1String(id ? kCustomerId[c] : kCustomerEn[c]));
}

// Payment methods are entries 1 to 4 of DaftarCaraBayar; entry 1 is the one cashMethod treats as
// cash. Index -1 leaves the box blank until one is chosen.
void OtherVoucherScreen::LoadLists()
{
    const AppState &a = AppState::instance();
    m_caraBayar->clear();
    for (int i = 1; i <= 4; ++i)
        m_caraBayar->addItem(AppState::entry(a.DaftarCaraBayar, i));
    m_caraBayar->setCurrentIndex(-1);
    m_rekening->reload(db());
    fillAccountList();
}

// Fills m_list and the name box from one of three sources. A ticked Prepaid box gives prepaid
// cash/bank accounts (id and bank name). Otherwise, with the ledger in use, the chart's detail
// accounts are used. With neither, the list stays empty, so listed finds nothing and no line can
// be added.
void OtherVoucherScreen::fillAccountList()
{
    const AppState &a = AppState::instance();
    m_list.clear();
    const bool advance = m_prepaid && m_prepaid->isChecked();
    if (advance) {
        // A customer's advance goes to prepaid cash/bank accounts.
        for (const auto &acc : CashBankPicker::accounts(db(), CashBankPicker::PrepaidOnly))
            m_list << Entry{acc.rekId, acc.namaBank};
    } else if (a.ledgerInUse()) {
        // Read from the books each time (the window's load and New), so an
        // account keyed in the chart since is found.
        for (const QString &e : Akuntansi::LoadAkunDetail(db())) {
            // Each chart entry is "code|name": "7110 | Sales" gives code "7110" and name "Sales",
            // and an entry with no bar becomes a code with an empty name.
            const int bar = e.indexOf(u'|');
            m_list << Entry{bar < 0 ? e.trimmed() : e.left(bar).trimmed(), bar < 0 ? QString() : e.mid(bar + 1).trimmed()};
        }
    }
    m_namaAcc->clear();
    for (const Entry &e : m_list)
        m_namaAcc->addItem(e.kode + QStringLiteral(" | ") + e.nama);
    m_namaAcc->setCurrentIndex(-1);
    // Prepaid account ids may run to 10 characters, ledger codes to 4.
    m_kodeAcc->setMaxLength(advance ? 10 : 4);
}

// The result is a copy of the list entry; m_list and the name box hold the same entries in the
// same order.
std::optional<OtherVoucherScreen::Entry> OtherVoucherScreen::listed(const QString &code) const
{
    // The account whose code is the one typed, else the one matching in any case.
    QStringList codes;
    for (const Entry &e : m_list)
        codes << e.kode;
    const int at = PickBox::indexOfCode(codes, code);
    if (at < 0)
        return std::nullopt;
    return m_list.at(at);
}

// Does nothing in payment windows, where the customer widgets were never built.
void OtherVoucherScreen::showCustomer(bool shown)
{
    if (!m_lblCus)
        return;
    m_lblCus->setVisible(shown);
    m_searchCus->setVisible(shown);
    m_kodeCus->setVisible(shown);
    m_namaCus->setVisible(shown);
}

// Column widths follow the viewport, taken as at least 600 pixels: at 600, 600 / 15 = 40, so the
// code gets 120 and the name 280, and the stretched last column takes the rest.
void OtherVoucherScreen::OrderControls()
{
    const bool id = AppState::instance().indonesian();
    QStringList heads;
    if (id)
        heads = {QStringLiteral("Kode"), QStringLiteral("Nama Akun"), QStringLiteral("Total")};
    else
        heads = {m_kind == Payment ? QStringLiteral("Ledger ID") : QStringLiteral("Code"), QStringLiteral("Account Name"),
                 QStringLiteral("Total")};
    QTableWidget *g = lineGrid();
    g->setHorizontalHeaderLabels(heads);
    const int w = qMax(g->viewport()->width(), 600);
    g->setColumnWidth(0, w / 15 * 3);
    g->setColumnWidth(1, w / 15 * 7);
}

// Clearing the rows also drops any row being edited, since that index would no longer point at a
// line.
void OtherVoucherScreen::BlankGrid()
{
    lineGrid()->setRowCount(0);
    m_editRow = -1;
}

// A blank row at the end is the place for the next line; opening it puts the editor in Add mode.
void OtherVoucherScreen::appendEntryRow()
{
    QTableWidget *g = lineGrid();
    const int row = g->rowCount();
    g->insertRow(row);
    for (int c = 0; c < 3; ++c)
        g->setItem(row, c, new QTableWidgetItem(QString()));
}

// Counts up to the last row with a code, so blank rows in between are counted and the trailing
// entry row is not. With codes "7110", "", "7120" and a blank fourth row, this gives 3.
int OtherVoucherScreen::lineCount() const
{
    QTableWidget *g = lineGrid();
    int n = 0;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0) && !g->item(r, 0)->text().trimmed().isEmpty())
            n = r + 1;
    return n;
}

// The row count grows as needed. The cell shows the formatted amount, while totals and saving read
// the double kept under Qt::UserRole.
void OtherVoucherScreen::setLine(int row, const QString &kode, const QString &nama, double amount)
{
    QTableWidget *g = lineGrid();
    if (row >= g->rowCount())
        g->setRowCount(row + 1);
    g->setItem(row, 0, new QTableWidgetItem(kode));
    g->setItem(row, 1, new QTableWidgetItem(nama));
    auto *a = new QTableWidgetItem(Formats::amount(amount));
    a->setData(Qt::UserRole, amount);
    a->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, 2, a);
}

// The sum is rounded to cents; with the ledger in use, the read-only header amount follows the
// lines' total.
void OtherVoucherScreen::recomputeTotal()
{
    QTableWidget *g = lineGrid();
    double total = 0;
    for (int r = 0; r < lineCount(); ++r)
        if (auto *it = g->item(r, 2))
            total += it->data(Qt::UserRole).toDouble();
    m_total = VoucherKit::cents(total);
    m_lblDebit->setText(Formats::amount(m_total));
    if (AppState::instance().ledgerInUse())
        m_amount->setValue(m_total);
}

// Clears every field for the current mode; the line editor and the entry row exist only for a new
// voucher.
void OtherVoucherScreen::BlankForm()
{
    const bool ledger = AppState::instance().ledgerInUse();
    m_tgl->setDate(QDate::currentDate());
    m_tglJtp->setDate(QDate::currentDate());
    m_caraBayar->setCurrentIndex(-1);
    m_caraBayar->setEditText(QString());
    m_rekening->clearAccount();
    for (QLineEdit *e : {m_noCek, m_penerima, m_memo, m_noBukti, m_bankCek, m_kodeAcc})
        e->clear();
    m_jumlah->setText(QStringLiteral("0"));
    m_jumlah->setReadOnly(ledger); // the lines' total
    m_namaAcc->setCurrentIndex(-1);
    m_namaAcc->setEditText(QString());
    m_debit->setText(QStringLiteral("0"));
    // The account list depends on the Prepaid box, so it is refilled only when unticking actually
    // changes the kind.
    if (m_prepaid) {
        const bool was = m_prepaid->isChecked();
        m_prepaid->setChecked(false);
        m_kodeCus->clear();
        m_namaCus->clear();
        showCustomer(false);
        if (was)
            fillAccountList();
    }
    m_addLine->setEnabled(false);
    m_addLine->setText(QLatin1String(kAdd));
    // Lines are keyed only into a new voucher.
    if (auto *editor = findChild<QFrame *>(QStringLiteral("FrameIsiBarang")))
        editor->setEnabled(mode() == NewDocument);
    OrderControls();
    BlankGrid();
    // A new voucher starts with one blank entry row for its first line.
    if (mode() == NewDocument)
        appendEntryRow();
    m_total = 0;
    m_lblDebit->setText(QStringLiteral("0"));
    // Without the ledger, lines are hidden and the amount is typed directly.
    m_frameAcc->setVisible(ledger);
    lineGrid()->setVisible(ledger);
}

// The proposal is kept so that voucherNumberStep and RekamData can tell whether the number typed
// is still the proposed one.
QString OtherVoucherScreen::NomorDokumen()
{
    m_proposal = m_kind == Payment ? m_payments.proposeNumber() : m_receipts.proposeNumber();
    if (m_frameAcc->isVisible())
        lineGrid()->setFocus();
    return m_proposal;
}

// Clears the form first, then loads the voucher of the current kind; an unknown number returns
// false with the form left blank.
bool OtherVoucherScreen::CetakData(const QString &number)
{
    const bool ledger = AppState::instance().ledgerInUse();
    BlankForm();
    VoucherHeader h;
    QList<VoucherLine> lines;
    if (m_kind == Payment) {
        const auto v = m_payments.load(number);
        if (!v)
            return false;
        h = *v;
        lines = v->lines;
    } else {
        const auto v = m_receipts.load(number);
        if (!v)
            return false;
        h = *v;
        lines = v->lines;
        if (v->advance) {
            // setChecked does not emit clicked, so the stored lines are not wiped as
            // prepaidClicked would wipe them.
            m_prepaid->setChecked(true);
            showCustomer(true);
            m_kodeCus->setText(v->kodeCus);
            m_namaCus->setText(v->namaCus);
        }
    }
    m_noBukti->setText(h.number);
    if (h.tgl.isValid())
        m_tgl->setDate(h.tgl);
    m_caraBayar->setEditText(h.caraBayar);
    m_memo->setText(h.memo);
    m_penerima->setText(h.person);
    m_noCek->setText(h.noCek);
    m_bankCek->setText(h.bankCek);
    if (h.tglJtp.isValid())
        m_tglJtp->setDate(h.tglJtp);
    m_rekening->showAccount(h.rekId);
    for (int i = 0; i < lines.size(); ++i)
        setLine(i, lines.at(i).kode, lines.at(i).nama, lines.at(i).amount);
    recomputeTotal();
    // recomputeTotal may have set the amount to the lines' sum; the stored header amount is
    // written afterwards and wins.
    m_amount->setValue(h.jumlah);
    // A voucher keyed with lines shows them, whatever the ledger setting now.
    m_frameAcc->setVisible(ledger || !lines.isEmpty());
    lineGrid()->setVisible(ledger || !lines.isEmpty());
    return true;
}

// ---------------------------------------------------------------------------
// Header entry

bool OtherVoucherScreen::cashMethod() const
{
    // Cash is the first configured method, compared trimmed and without regard to case.
    return m_caraBayar->currentText().trimmed().toUpper() ==
           AppState::entry(AppState::instance().DaftarCaraBayar, 1).trimmed().toUpper();
}

// While browsing, a stored number shows that voucher. In a new voucher, a typed number other than
// the proposal that already exists is shown, told as taken, and the entry is cancelled; an unused
// number is kept for saving.
void OtherVoucherScreen::voucherNumberStep()
{
    const QString number = m_noBukti->text().trimmed();
    if (number.isEmpty())
        return;
    if (mode() == Browse) {
        // A stored number typed while browsing shows that voucher.
        if (m_kind == Payment ? m_payments.load(number).has_value() : m_receipts.load(number).has_value())
            CetakData(number);
        return;
    }
    if (mode() != NewDocument || number == m_proposal)
        return;
    const bool taken = m_kind == Payment ? m_payments.exists(number) : m_receipts.exists(number);
    if (!taken)
        return;
    CetakData(number);
    // Payments tell the configured "already exists" text, while receipts tell the literal text
    // "DataAda".
    tell(m_kind == Payment ? AppState::instance().PesanSudahAda : QStringLiteral("DataAda"));
    m_noBukti->setText(number);
    Cancel();
}

// For a cash voucher, the cheque date is set to the voucher date.
void OtherVoucherScreen::paymentMethodStep()
{
    if (mode() != NewDocument)
        return;
    if (cashMethod())
        m_tglJtp->setDate(m_tgl->date());
}

// The customer fields follow the box in any mode. In a new voucher, the lines keyed so far belong
// to the other list and are dropped.
void OtherVoucherScreen::prepaidClicked()
{
    if (!m_prepaid)
        return;
    showCustomer(m_prepaid->isChecked());
    if (mode() != NewDocument)
        return;
    // The lines keyed so far were of the other kind.
    fillAccountList();
    BlankGrid();
    appendEntryRow();
    recomputeTotal();
    closeLine();
}

// Looks the name up only while a new voucher is keyed; a stored voucher's customer stays as
// loaded.
void OtherVoucherScreen::customerLookUp()
{
    if (!m_kodeCus || mode() != NewDocument)
        return;
    m_namaCus->setText(m_receipts.customerName(m_kodeCus->text()));
}

// The criteria are offered in the current language; the frame covers the whole header and focus
// goes to the value box.
void OtherVoucherScreen::showCustomerSearch()
{
    if (!m_cusFrame)
        return;
    const bool id = AppState::instance().indonesian();
    m_cusCriteria->clear();
    if (id)
        m_cusCriteria->addItems({QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Alamat")});
    else
        m_cusCriteria->addItems({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Address")});
    m_cusFrame->setGeometry(headerArea()->rect());
    m_cusFrame->show();
    m_cusFrame->raise();
    m_cusValue->setFocus();
}

// Either language's word selects the criterion, such as "Alamat" or "ADDRESS" for Address; any
// other text gives None, which the store's comment describes as every customer.
void OtherVoucherScreen::customerFind()
{
    if (!m_cusFrame)
        return;
    using C = OtherReceiptStore::CustomerCriterion;
    const QString t = m_cusCriteria->currentText().trimmed().toUpper();
    const C c = (t == QLatin1String("KODE") || t == QLatin1String("CODE"))       ? C::Code
                : (t == QLatin1String("NAMA") || t == QLatin1String("NAME"))     ? C::Name
                : (t == QLatin1String("ALAMAT") || t == QLatin1String("ADDRESS")) ? C::Address
                                                                                 : C::None;
    const auto q = OtherReceiptStore::customerSearch(c, m_cusValue->text());
    // Earlier results are removed before the four columns of each row are appended as text.
    m_cusModel->removeRows(0, m_cusModel->rowCount());
    auto rows = db().query(q.sql, q.values);
    while (rows.next()) {
        QList<QStandardItem *> items;
        for (int col = 0; col < 4; ++col)
            items << new QStandardItem(Db::toText(rows.value(col)));
        m_cusModel->appendRow(items);
    }
    FormatGrid(m_cusGrid);
}

// While the customer fields are shown, the selected row's code and name are taken, and only in a
// new voucher; when they are hidden, any customer is cleared. The frame closes in either case.
void OtherVoucherScreen::customerTake()
{
    if (!m_cusFrame)
        return;
    // Closing takes the chosen customer while the advance's customer is asked for.
    const QModelIndex current = m_cusGrid->currentIndex();
    if (!m_kodeCus->isHidden()) {
        if (current.isValid() && mode() == NewDocument) {
            m_kodeCus->setText(m_cusModel->index(current.row(), 0).data().toString());
            m_namaCus->setText(m_cusModel->index(current.row(), 1).data().toString());
        }
    } else {
        m_kodeCus->clear();
        m_namaCus->clear();
    }
    m_cusFrame->hide();
}

// ---------------------------------------------------------------------------
// Account lines

void OtherVoucherScreen::codeLookUp()
{
    // The name is cleared first, so an unknown code leaves it empty. A code in the list fills the
    // name and enables Add and the amount; an unknown one sets the amount to 0, disables it and
    // moves focus to the name box.
    m_namaAcc->setEditText(QString());
    const auto e = listed(m_kodeAcc->text());
    if (e) {
        m_namaAcc->setEditText(e->nama);
        m_addLine->setEnabled(true);
        m_debit->setEnabled(true);
        return;
    }
    m_debit->setText(QStringLiteral("0"));
    m_debit->setEnabled(false);
    m_namaAcc->setFocus();
}

void OtherVoucherScreen::nameStep()
{
    const QString t = m_namaAcc->currentText().trimmed();
    const int bar = t.indexOf(u'|');
    // The box is tried when it holds no bar, or a bar with text after it. "7110 | Sales" has its
    // bar at 5 of 12 characters and is tried, while "7110 |" has its bar as the last character and
    // falls through to the code box.
    if (bar < 0 || bar < t.size() - 1) {
        // A picked "code | name", or a code typed alone (the box completes
        // nothing): both boxes, when the code is one of the list.
        if (const auto e = listed(bar < 0 ? t : t.left(bar))) {
            m_kodeAcc->setText(e->kode);
            m_namaAcc->setEditText(e->nama);
            m_addLine->setEnabled(true);
            m_debit->setEnabled(true);
            return;
        }
    }
    // Otherwise the name is restored from the code box, when that code is in the list.
    if (const auto e = listed(m_kodeAcc->text())) {
        m_namaAcc->setEditText(e->nama);
        return;
    }
    m_namaAcc->setEditText(QString());
    m_debit->setText(QStringLiteral("0"));
    m_debit->setEnabled(false);
}

// Only a new voucher's rows can be opened. A row with a code loads into the editor for Edit, and
// any other row clears the editor for Add.
void OtherVoucherScreen::openLine(int row)
{
    if (mode() != NewDocument || row < 0 || row >= lineGrid()->rowCount())
        return;
    QTableWidget *g = lineGrid();
    if (row < lineCount() && g->item(row, 0) && !g->item(row, 0)->text().trimmed().isEmpty()) {
        m_editRow = row;
        m_addLine->setText(QLatin1String(kEdit));
        m_kodeAcc->setText(g->item(row, 0)->text());
        m_namaAcc->setEditText(g->item(row, 1)->text());
        m_debitAmount->setValue(g->item(row, 2)->data(Qt::UserRole).toDouble());
    } else {
        m_editRow = -1;
        m_addLine->setText(QLatin1String(kAdd));
        m_kodeAcc->clear();
        m_namaAcc->setEditText(QString());
        m_debitAmount->setValue(0);
    }
    m_kodeAcc->setFocus();
}

// Works only in a new voucher, and the whole line is checked before any row changes.
void OtherVoucherScreen::AddLine()
{
    if (mode() != NewDocument)
        return;
    const AppState &a = AppState::instance();
    // A line needs an account of the list and an amount above 0.
    // An account not in the list left the amount at 0, disabled: Add asks for a number.
    const auto e = listed(m_kodeAcc->text());
    if (!e) {
        tell(a.PesanNumerik);
        m_kodeAcc->setFocus();
        return;
    }
    // A failed amount parse returns without a message here.
    if (!m_debitAmount->typedOk())
        return;
    const double amount = m_debitAmount->value();
    if (!IsNumeric(m_debit->text()) || !VoucherKit::positive(amount)) {
        tell(a.PesanNumerik);
        m_debit->setFocus();
        return;
    }
    QTableWidget *g = lineGrid();
    // In Edit mode, the opened row is replaced in place, without the duplicate check.
    if (m_editRow >= 0 && m_editRow < lineCount()) {
        // Edit writes back the row taken.
        setLine(m_editRow, e->kode, e->nama, amount);
    } else {
        int first = -1;
        for (int r = 0; r < lineCount(); ++r) {
            if (!g->item(r, 0) || g->item(r, 0)->text().trimmed().toUpper() != e->kode.trimmed().toUpper())
                continue;
            const QString question = QStringLiteral("This Accountt already in list ,") + QLatin1Char('\n') +
                                     (m_kind == Payment ? QStringLiteral("Add more?") : QStringLiteral("Added more?"));
            if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, QStringLiteral("Double"), question) !=
                Prompter::AnswerYes)
                return; // the editor keeps what it holds
            if (first < 0)
                first = r;
        }
        if (first >= 0) {
            // Confirmed: the amount goes to the account's own line.
            setLine(first, e->kode, e->nama, VoucherKit::cents(g->item(first, 2)->data(Qt::UserRole).toDouble() + amount));
        } else {
            // The new line takes the first row after the last filled one. When it fills the last
            // row, a blank row is appended: with one entry row and no lines, row 0 is written and
            // the row count becomes 2.
            const int row = lineCount();
            setLine(row, e->kode, e->nama, amount);
            if (row + 1 >= g->rowCount())
                appendEntryRow();
        }
    }
    recomputeTotal();
    closeLine();
}

// The editor returns to Add mode, and the current cell moves to the last row, which is the blank
// entry row.
void OtherVoucherScreen::closeLine()
{
    m_editRow = -1;
    m_addLine->setText(QLatin1String(kAdd));
    m_kodeAcc->clear();
    m_namaAcc->setEditText(QString());
    m_debit->setText(QStringLiteral("0"));
    QTableWidget *g = lineGrid();
    if (g->rowCount() > 0)
        g->setCurrentCell(g->rowCount() - 1, 0);
}

// Enter is consumed, so the grid does not move to the next row, and the current row opens in the
// editor instead.
bool OtherVoucherScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineGrid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { openLine(lineGrid()->currentRow()); });
            return true;
        }
    }
    return DocumentScreen::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Save, delete

bool OtherVoucherScreen::validate()
{
    // The order of checks matters: the account box is completed before anything else is checked,
    // so the account validated is the one saved. The amount, method, cheque and account id follow,
    // each telling its own message.
    const AppState &a = AppState::instance();
    // Save completes the account box first: the account checked is the one charged.
    if (!m_rekening->complete())
        return false;
    // A typed amount must parse only without the ledger; with the ledger, the amount is the lines'
    // total.
    if (!a.ledgerInUse() && !m_amount->typedOk())
        return false;
    m_amount->finish();
    if (a.ledgerInUse() && lineCount() == 0) {
        tell(a.PesanIsikan + label(QStringLiteral("LblKodeBrg"))->text());
        return false;
    }
    const double amount = a.ledgerInUse() ? m_total : m_amount->value();
    const QString methodText = m_kind == Payment ? QStringLiteral("Please Enter Payment/Receipts by...")
                                                 : QStringLiteral("Please select the payment/receipt methods...");
    if (!VoucherKit::positive(amount)) {
        tell(m_kind == Payment ? QStringLiteral("Please enter amount with number value...")
                               : QStringLiteral("Please enter amount/total with number values"));
        return false;
    }
    if (m_caraBayar->currentText().trimmed().isEmpty()) {
        tell(methodText);
        return false;
    }
    // Cash needs a cash/bank account named; any other method needs a cheque number. In both cases
    // the account must then resolve to an id.
    if (cashMethod()) {
        if (m_rekening->currentText().trimmed().isEmpty()) {
            tell(methodText);
            return false;
        }
    } else if (m_noCek->text().trimmed().isEmpty()) {
        tell(QStringLiteral("Please enter cheque number..."));
        return false;
    }
    if (m_rekening->rekId().isEmpty()) {
        tell(a.PesanTidakAda);
        return false;
    }
    return true;
}

// Builds one header and its filled lines and saves them through the store of this kind; only a
// successful save changes the form.
bool OtherVoucherScreen::RekamData()
{
    VoucherHeader h;
    h.number = m_noBukti->text().trimmed();
    // Marks the number as proposed only when it is the unchanged proposal of this entry.
    h.numberProposed = !m_proposal.isEmpty() && h.number == m_proposal;
    h.tgl = m_tgl->date();
    h.caraBayar = m_caraBayar->currentText().trimmed();
    h.rekId = m_rekening->rekId();
    h.person = m_penerima->text();
    h.memo = m_memo->text();
    h.noCek = m_noCek->text();
    h.bankCek = m_bankCek->text();
    h.tglJtp = m_tglJtp->date();
    // With the ledger in use, this amount has tracked m_total through recomputeTotal.
    h.jumlah = m_amount->value();
    QList<VoucherLine> lines;
    QTableWidget *g = lineGrid();
    // Blank rows inside the range are skipped, so a gap left in the grid adds no empty line.
    for (int r = 0; r < lineCount(); ++r)
        if (g->item(r, 0) && !g->item(r, 0)->text().trimmed().isEmpty())
            lines << VoucherLine{g->item(r, 0)->text(), g->item(r, 1)->text(), g->item(r, 2)->data(Qt::UserRole).toDouble()};
    VoucherOutcome out;
    if (m_kind == Payment) {
        OtherPaymentStore::Voucher v;
        // Only the header part of the voucher is assigned; the lines and the receipt fields are
        // set after it.
        static_cast<VoucherHeader &>(v) = h;
        v.lines = lines;
        out = m_payments.save(v);
    } else {
        OtherReceiptStore::Voucher v;
        static_cast<VoucherHeader &>(v) = h;
        v.lines = lines;
        // Only the customer code is passed; the name is read back when the voucher is loaded.
        v.advance = m_prepaid->isChecked();
        v.kodeCus = m_kodeCus->text().trimmed();
        out = m_receipts.save(v);
    }
    if (!out.ok()) {
        tellOutcome(out);
        return false; // the entry stays as it is
    }
    // Shows the number the store reports for the saved voucher.
    m_noBukti->setText(out.number);
    return true;
}

// Deleting needs the delete right and browse mode; a receipt also needs a number before the shared
// delete runs.
void OtherVoucherScreen::Delete()
{
    if (!rights().hapus || mode() != Browse)
        return;
    if (m_kind == Receipt && m_noBukti->text().trimmed().isEmpty()) {
        tell(QStringLiteral("Enter voucher number/id..."));
        return;
    }
    DocumentScreen::Delete();
}

// Asks the store whether the voucher may still change; for receipts, the store's comment ties this
// to whether its journal's period is closed.
bool OtherVoucherScreen::mayChange(const QString &number)
{
    const VoucherOutcome out = m_kind == Payment ? m_payments.frozen(number) : m_receipts.frozen(number);
    if (out.ok())
        return true;
    tellOutcome(out);
    return false;
}

// The outcome is told whether or not the delete succeeded; an outcome with empty text shows
// nothing.
bool OtherVoucherScreen::HapusData(const QString &number)
{
    const VoucherOutcome out = m_kind == Payment ? m_payments.remove(number) : m_receipts.remove(number);
    tellOutcome(out);
    return out.ok();
}

// ---------------------------------------------------------------------------
// Search and print

QStringList OtherVoucherScreen::searchCriteria() const
{
    const bool id = AppState::instance().indonesian();
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QLatin1String(id ? kCriteriaId[i] : kCriteriaEn[i]);
    return out;
}

// Accepts either language's wording in any case: "tgl. transaksi" gives 2. Unknown text gives 0,
// which is None.
int OtherVoucherScreen::criterionOf(const QString &text) const
{
    const QString t = text.trimmed().toUpper();
    for (int i = 0; i < 4; ++i)
        if (t == QString::fromLatin1(kCriteriaEn[i]).toUpper() || t == QString::fromLatin1(kCriteriaId[i]).toUpper())
            return i + 1;
    return 0;
}

// Only the date criterion checks its value, which must parse as a date.
bool OtherVoucherScreen::searchValueOk(int, const QString &value)
{
    if (criterionOf(txtKreteria()->currentText()) != 2 || VoucherCommon::typedDate(value).isValid())
        return true;
    Prompter::get().tell(VoucherCommon::badDateText(), AppState::instance().NamaAplikasi, Prompter::Critical);
    return false;
}

// The criterion number is cast straight to the store's enum; a search the store turns down
// (nullopt) leaves the grid as it was. The headers are reset before the rows are filled.
void OtherVoucherScreen::CariData(int, const QString &value)
{
    const int c = criterionOf(txtKreteria()->currentText());
    std::optional<VoucherKit::Query> q;
    if (m_kind == Payment)
        q = OtherPaymentStore::search(static_cast<OtherPaymentStore::Criterion>(c), value);
    else
        q = OtherReceiptStore::search(static_cast<OtherReceiptStore::Criterion>(c), value);
    if (!q)
        return;
    SearchRowsModel *m = searchModel();
    SetBahasa();
    VoucherKit::fillSearch(m, db(), *q, 8, 1, 3);
}

// The print rights and the window title, when there is one, go into the request.
ReportRequest OtherVoucherScreen::printRequest() const
{
    ReportRequest r = m_kind == Payment ? OtherPaymentStore::printRequest(m_noBukti->text(), rights().print)
                                        : OtherReceiptStore::printRequest(m_noBukti->text(), rights().print);
    if (!title().isEmpty())
        r.windowTitle = title();
    return r;
}

// Prints only a voucher stored under the number shown; otherwise it tells that nothing was found.
void OtherVoucherScreen::CetakLaporan()
{
    // The voucher shown, or none.
    const QString number = m_noBukti->text().trimmed();
    const bool shown = !number.isEmpty() &&
                       (m_kind == Payment ? m_payments.load(number).has_value() : m_receipts.load(number).has_value());
    if (!shown) {
        tell(AppState::instance().PesanTidakAda);
        return;
    }
    // The Print button is hidden while the report launches and shown again afterwards.
    QWidget *b = toolbar()->button(ScreenToolbar::Print);
    b->hide();
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
    b->show();
}

} // namespace lumerak
