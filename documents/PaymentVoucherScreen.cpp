/*
 * Runs the payment voucher window on top of DocumentScreen: a header, a grid of invoice lines
 * whose last row is the entry row, a line editor with the total under it, and an invoice search
 * that takes the grid's place. AddLine checks each line against PaymentVoucherStore and the
 * invoice's open amount (openOn), and recomputeTotal sums the grid again after every change.
 * m_stored caches the stored voucher while it is edited, so its own amounts count back toward each
 * invoice's balance. RekamData turns the form into an Entry for saveVoucher or replaceVoucher, and
 * tellOutcome turns each store result into a message. PaymentVoucherSettings supplies the labels,
 * searches, memo texts and print request.
 */
#include "documents/PaymentVoucherScreen.h"
#include "core/AppState.h"
#include "core/BusyPointer.h"
#include "core/ChildForms.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/PickBox.h"
#include "core/Prompter.h"
#include "core/TextLimit.h"
#include "core/TypedNumber.h"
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
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

namespace lumerak {

namespace {

// Captions of the line button: kAdd while the editor appends a row, kEdit while it rewrites the
// row that takeLine took.
const char *const kAdd = "&Add";
const char *const kEdit = "&Edit";
const char *const kCanceled = "The Order  was canceled ...";

// Gives empty text for a value Db::toDate can't make a valid date of, and otherwise the date in
// the application's format.
QString dateText(const QVariant &v)
{
    const QDate d = Db::toDate(v);
    return d.isValid() ? AppState::instance().formatDate(d) : QString();
}

} // namespace

// Builds the header, the line grid, the line editor and the invoice search, renames the inherited
// search widgets, then wires the signals. Handlers that reach the store run inside guarded.
PaymentVoucherScreen::PaymentVoucherScreen(const ScreenContext &context, PaymentVoucherSettings settings,
                                           std::unique_ptr<PaymentVoucherStore> store, QWidget *parent)
    : DocumentScreen(context, parent)
    , m_settings(std::move(settings))
    , m_store(std::move(store))
{
    setNumberKeptAfterDelete(m_settings.deleteKeepsNumber);
    const QString info = QStringLiteral("background-color: #ffffe1;");
    auto label = [](QWidget *parent, const QString &name) {
        auto *l = new QLabel(parent);
        l->setObjectName(name);
        return l;
    };
    auto edit = [](QWidget *parent, const QString &name, int maxLength) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(name);
        // A maxLength of 0 or less leaves the box without a TextLimit limit.
        if (maxLength > 0)
            TextLimit::fit(e, maxLength);
        return e;
    };
    using VoucherFields::combo;
    const auto dateEdit = VoucherFields::date;
    const PaymentVoucherSettings &s = m_settings;

    // ---- Header
    QWidget *ha = headerArea();
    auto *h = new QGridLayout(ha);
    m_noBukti = edit(ha, QStringLiteral("txtNoBukti"), 30);
    m_noBukti->setStyleSheet(info);
    m_tgl = dateEdit(ha, "txtTglJurnal");
    m_caraBayar = combo(ha, "TxtCaraBayar");
    m_caraBayar->setStyleSheet(info);
    m_rekening = combo(ha, "TxtRekening");
    PickBox::typedStays(m_rekening);
    // The lengths of these boxes come from the database: the method from BKM.CaraBayar, and the
    // account from Bank's RekID and NamaBank.
    TextLimit::fitToColumn(m_caraBayar->lineEdit(), db(), QStringLiteral("BKM"), QStringLiteral("CaraBayar"));
    TextLimit::fitToPick(m_rekening->lineEdit(), db(), QStringLiteral("Bank"), QStringLiteral("RekID"),
                         QStringLiteral("NamaBank"));
    m_penerima = edit(ha, QStringLiteral("TxtNamaPenerima"), 100);
    m_memo = edit(ha, QStringLiteral("TxtMemo"), 255);
    m_noCek = edit(ha, QStringLiteral("TxtNoCek"), 50);
    m_namaBank = edit(ha, QStringLiteral("TxtNamaBank"), 100);
    m_pemilik = edit(ha, QStringLiteral("TxtPemilik"), 100);
    m_tglJtp = dateEdit(ha, "TxtTglJTP");
    h->addWidget(label(ha, QStringLiteral("lblVoucherNo")), 0, 0);
    h->addWidget(m_noBukti, 0, 1);
    h->addWidget(label(ha, s.labels.date), 0, 2);
    h->addWidget(m_tgl, 0, 3);
    h->addWidget(label(ha, QStringLiteral("lblCaraBayar")), 1, 0);
    h->addWidget(m_caraBayar, 1, 1);
    h->addWidget(label(ha, QStringLiteral("LblNoCek")), 1, 2);
    h->addWidget(m_noCek, 1, 3);
    h->addWidget(label(ha, QStringLiteral("LblKasBank")), 2, 0);
    h->addWidget(m_rekening, 2, 1);
    h->addWidget(label(ha, s.labels.chequeBank), 2, 2);
    h->addWidget(m_namaBank, 2, 3);
    h->addWidget(label(ha, s.labels.person), 3, 0);
    h->addWidget(m_penerima, 3, 1);
    h->addWidget(label(ha, s.labels.chequeName), 3, 2);
    h->addWidget(m_pemilik, 3, 3);
    h->addWidget(label(ha, QStringLiteral("LblKet")), 4, 0);
    h->addWidget(m_memo, 4, 1);
    h->addWidget(label(ha, QStringLiteral("lblJTP")), 4, 2);
    h->addWidget(m_tglJtp, 4, 3);
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 1);
    setNumberField(m_noBukti);

    // ---- Lines: invoice, amount, partner code and name; the last row is the entry row.
    QTableWidget *g = lineGrid();
    g->setObjectName(QStringLiteral("OrderGrid"));
    // The columns are invoice, amount, partner code and partner name. lineCount() leaves out the
    // last row, which is the entry row.
    g->setColumnCount(4);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see the grid's Delete key.
    g->installEventFilter(this);
    // A click takes the row into the editor. A double click removes the row but leaves its values
    // in the editor.
    connect(g, &QTableWidget::cellClicked, this, [this](int row, int) { guarded([&] { takeLine(row); }); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { guarded([&] { removeLine(row); }); });

    // ---- Line editor, the total and the invoice search under the grid.
    QWidget *ta = totalsArea();
    auto *tl = new QGridLayout(ta);
    tl->setContentsMargins(0, 0, 0, 0);
    m_noDoc = edit(ta, s.boxes.document, 30);
    m_jumlah = edit(ta, QStringLiteral("TxtJumlah"), 30);
    m_jumlah->setAlignment(Qt::AlignRight);
    m_kodePartner = edit(ta, s.boxes.partnerCode, 20);
    m_namaPartner = edit(ta, s.boxes.partnerName, 100);
    // Only the lookups fill the partner name.
    m_namaPartner->setReadOnly(true);
    m_addLine = new QPushButton(QLatin1String(kAdd), ta);
    m_addLine->setObjectName(QStringLiteral("bttnAddLine"));
    m_command1 = new QPushButton(QStringLiteral("..."), ta);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setToolTip(s.findInvoiceTip);
    m_total = label(ta, QStringLiteral("lblJumBAYAR"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_total->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    m_total->setFont(bold);
    tl->addWidget(label(ta, s.labels.document), 0, 0);
    tl->addWidget(m_noDoc, 0, 1);
    tl->addWidget(m_command1, 0, 2);
    tl->addWidget(label(ta, s.labels.partner), 0, 3);
    tl->addWidget(m_kodePartner, 0, 4);
    tl->addWidget(m_namaPartner, 0, 5);
    // Either the caption sits left of the amount box with the total under the box, or the caption
    // sits under the partner name, left of the total.
    if (s.amountLabelOnBox) {
        // The amount's caption before its box; the total stands under the box.
        tl->addWidget(label(ta, s.labels.amount), 0, 6);
        tl->addWidget(m_jumlah, 0, 7);
        tl->addWidget(m_addLine, 0, 8);
        tl->addWidget(m_total, 1, 7);
    } else {
        tl->addWidget(m_jumlah, 0, 6);
        tl->addWidget(m_addLine, 0, 7);
        tl->addWidget(label(ta, s.labels.amount), 1, 5, Qt::AlignRight);
        tl->addWidget(m_total, 1, 6);
    }
    tl->setColumnStretch(5, 1);

    m_invFrame = new QFrame(ta);
    m_invFrame->setObjectName(QStringLiteral("frmCari"));
    m_invFrame->setFrameShape(QFrame::Box);
    auto *il = new QGridLayout(m_invFrame);
    m_invCriteria = new QComboBox(m_invFrame);
    m_invCriteria->setObjectName(QStringLiteral("txtKreteria"));
    m_invCriteria->addItems(s.invoiceCriteria);
    // No criterion starts selected, so a search made before one is picked passes -1 to
    // settings.invoiceSearch.
    m_invCriteria->setCurrentIndex(-1);
    m_invValue = new QLineEdit(m_invFrame);
    m_invValue->setObjectName(QStringLiteral("txtValue"));
    TextLimit::fit(m_invValue, 50);
    auto *find = new QPushButton(QStringLiteral("&Find"), m_invFrame);
    find->setObjectName(QStringLiteral("cmdExecute"));
    auto *close = new QPushButton(s.invoiceTakeCaption, m_invFrame);
    close->setObjectName(QStringLiteral("cmdTutup"));
    m_invGrid = new QTableView(m_invFrame);
    m_invGrid->setObjectName(QStringLiteral("grdCari"));
    m_invModel = new QStandardItemModel(this);
    m_invGrid->setModel(m_invModel);
    m_invGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_invGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FormatGrid(m_invGrid);
    keepSearchRows(m_invGrid);
    il->addWidget(label(m_invFrame, QStringLiteral("LblSearchBy")), 0, 0);
    il->addWidget(m_invCriteria, 0, 1);
    il->addWidget(label(m_invFrame, s.labels.value), 0, 2);
    il->addWidget(m_invValue, 0, 3);
    il->addWidget(find, 0, 4);
    il->addWidget(close, 0, 5);
    il->addWidget(m_invGrid, 1, 0, 1, 6);
    tl->addWidget(m_invFrame, 2, 0, 1, 8);
    // Stays hidden until Command1 opens it.
    m_invFrame->hide();

    // The toolbar's search is the voucher search.
    frmCari()->setObjectName(QStringLiteral("FrmCari2"));
    // The inherited voucher search takes names that end in 2, which leaves the plain names to the
    // invoice search. SetBahasa finds labels by name and then copies the invoice search's captions
    // onto these.
    txtKreteria()->setObjectName(QStringLiteral("TxtKreteria2"));
    txtValue()->setObjectName(QStringLiteral("TxtValue2"));
    grdCari()->setObjectName(QStringLiteral("grdCari2"));
    lblCari1()->setObjectName(QStringLiteral("LblSearchBy2"));
    lblCari2()->setObjectName(s.labels.value + QLatin1Char('2'));
    if (auto *b = frmCari()->findChild<QPushButton *>(QStringLiteral("cmdExecute")))
        b->setObjectName(QStringLiteral("cmdExecute2"));
    if (auto *b = frmCari()->findChild<QPushButton *>(QStringLiteral("cmdTutup")))
        b->setObjectName(QStringLiteral("cmdTutup2"));

    connect(m_addLine, &QPushButton::clicked, this, [this] { guarded([this] { AddLine(); }); });
    connect(m_command1, &QPushButton::clicked, this, [this] { showInvoiceSearch(); });
    connect(find, &QPushButton::clicked, this, [this] { guarded([this] { invoiceSearch(); }); });
    connect(close, &QPushButton::clicked, this, [this] { guarded([this] { invoiceTake(); }); });
    connect(m_invGrid, &QTableView::activated, this, [this] { guarded([this] { invoiceTake(); }); });
    connect(m_noDoc, &QLineEdit::editingFinished, this, [this] { guarded([this] { invoiceLookUp(); }); });
    // Invoice numbers are forced to upper case as they are typed. The cursor position is put back
    // because setText moves the cursor to the end. setText doesn't emit textEdited, so this
    // doesn't recurse.
    connect(m_noDoc, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_noDoc->cursorPosition();
            m_noDoc->setText(t.toUpper());
            m_noDoc->setCursorPosition(pos);
        }
    });
    connect(m_kodePartner, &QLineEdit::editingFinished, this, [this] { guarded([this] { customerLookUp(); }); });
    // The method is handled both when its text is finished and when an entry is picked from the
    // list.
    connect(m_caraBayar->lineEdit(), &QLineEdit::editingFinished, this, [this] { paymentMethodStep(); });
    connect(m_caraBayar, &QComboBox::activated, this, [this] { paymentMethodStep(); });
    connect(m_rekening->lineEdit(), &QLineEdit::editingFinished, this, [this] { guarded([this] { accountLookUp(); }); });
    connect(m_noBukti, &QLineEdit::editingFinished, this, [this] { guarded([this] { voucherNumberStep(); }); });
    // Return in the recipient box moves the focus to the memo.
    connect(m_penerima, &QLineEdit::returnPressed, m_memo, qOverload<>(&QWidget::setFocus));
    // After the base class has entered a mode, the fields follow it.
    connect(toolbar(), &ScreenToolbar::command, this, [this] { modeChanged(); });
}

PaymentVoucherScreen::~PaymentVoucherScreen() = default;

QLabel *PaymentVoucherScreen::label(const QString &objectName) const { return findChild<QLabel *>(objectName); }

QString PaymentVoucherScreen::caption(const QString &labelName) const
{
    const QLabel *l = label(labelName);
    return l ? l->text() : QString();
}

void PaymentVoucherScreen::tellPlain(const QString &text) { VoucherCommon::tellPlain(text); }

QString PaymentVoucherScreen::overBalanceText(const QString &invoice) const
{
    // The message follows the interface language and names the invoice.
    return AppState::instance().indonesian()
        ? QStringLiteral("Jumlah melebihi saldo invoice ") + invoice + QStringLiteral("...")
        : QStringLiteral("Amount is greater than the balance of invoice ") + invoice + QStringLiteral("...");
}

// The account is the first three characters of the trimmed text, so " 101 Kas" gives "101".
QString PaymentVoucherScreen::accountCode() const { return m_rekening->currentText().trimmed().left(3); }

bool PaymentVoucherScreen::isCash(const QString &method) const { return VoucherCommon::isCash(method); }

void PaymentVoucherScreen::tellOutcome(const PaymentVoucherStore::Outcome &out)
{
    const AppState &a = AppState::instance();
    using R = PaymentVoucherStore::Result;
    // Saved and Aborted say nothing. NotPositive speaks only when the settings give a text.
    // NoDocument, UnknownAccount and NotFound share the not-found message.
    switch (out.result) {
    case R::Saved:
    case R::Aborted: return;
    case R::NotPositive:
        if (!m_settings.notPositiveText.isEmpty())
            tellPlain(m_settings.notPositiveText);
        return;
    case R::NoDocument:
    case R::UnknownAccount:
    case R::NotFound: tellPlain(a.PesanTidakAda); return;
    case R::Cancelled: tellPlain(QLatin1String(kCanceled)); return;
    case R::OverBalance: tellPlain(overBalanceText(out.detail)); return;
    case R::NumberTaken: tellPlain(a.PesanSudahAda); return;
    // The store's detail follows the "Journalled" line.
    case R::Journalled: tellPlain(a.PesanTidakBisaHapus + QLatin1Char('\n') + QStringLiteral("Journalled: ") + out.detail); return;
    case R::Deposited: tellPlain(a.PesanTidakBisaHapus + QLatin1Char('\n') + QStringLiteral("Deposited")); return;
    case R::Cleared: tellPlain(a.PesanTidakBisaHapus + QLatin1Char('\n') + QStringLiteral("Cleared")); return;
    case R::Changed: tellPlain(Db::conflictText()); return;
    }
}

ReportRequest PaymentVoucherScreen::printRequest() const
{
    // The settings build the request from the voucher number and the print right. A non-empty
    // window title replaces the request's title.
    ReportRequest r = m_settings.print(m_noBukti->text(), rights().print);
    if (!title().isEmpty())
        r.windowTitle = title();
    return r;
}

bool PaymentVoucherScreen::mayChange(const QString &number)
{
    // Only an ok outcome from frozen allows a change. Any other outcome is shown, and the change
    // is refused.
    const auto out = m_store->frozen(number);
    if (out.ok())
        return true;
    tellOutcome(out);
    return false;
}

bool PaymentVoucherScreen::HapusData(const QString &number)
{
    // The outcome is shown (Saved stays silent), and the result tells the caller whether the
    // delete went through.
    const auto out = m_store->deleteVoucher(number);
    tellOutcome(out);
    return out.ok();
}

void PaymentVoucherScreen::SetBahasa()
{
    // Labels are found by object name across the whole window, so every label of a given name gets
    // the caption.
    const bool id = AppState::instance().indonesian();
    // The labels both windows name alike, then the window's own.
    const QList<PaymentVoucherSettings::Caption> shared{
        {QStringLiteral("lblVoucherNo"), QStringLiteral("Voucher Number"), QStringLiteral("No. Bukti")},
        {m_settings.labels.date, QStringLiteral("Date"), QStringLiteral("Tanggal")},
        {QStringLiteral("lblCaraBayar"), QStringLiteral("Payment Method"), QStringLiteral("Cara Bayar")},
        {QStringLiteral("LblKasBank"), QStringLiteral("Cash/Bank Account"), QStringLiteral("Akun Kas/Bank")},
        {QStringLiteral("LblKet"), QStringLiteral("Notes"), QStringLiteral("Keterangan")},
        {QStringLiteral("LblNoCek"), QStringLiteral("Cheque No."), QStringLiteral("No. Cek/BG")},
        {QStringLiteral("lblJTP"), QStringLiteral("Cheque Date"), QStringLiteral("Tgl. Clearing")},
        {QStringLiteral("LblSearchBy"), QStringLiteral("Search By"), QStringLiteral("Kretaria")},
    };
    // The window's own captions come after the shared ones, so one that names the same label wins.
    for (const auto &c : shared + m_settings.captions)
        for (QLabel *l : findChildren<QLabel *>(c.name))
            l->setText(id ? c.id : c.en);
    // The voucher search carries the captions of the invoice search.
    if (QLabel *l = m_invFrame->findChild<QLabel *>(QStringLiteral("LblSearchBy")))
        lblCari1()->setText(l->text());
    if (QLabel *l = m_invFrame->findChild<QLabel *>(m_settings.labels.value))
        lblCari2()->setText(l->text());
    lineGrid()->setHorizontalHeaderLabels(id ? m_settings.lineHeadersId : m_settings.lineHeadersEn);
    m_invModel->setHorizontalHeaderLabels(id ? m_settings.invoiceHeadersId : m_settings.invoiceHeadersEn);
    searchModel()->setHorizontalHeaderLabels(id ? m_settings.voucherHeadersId : m_settings.voucherHeadersEn);
}

void PaymentVoucherScreen::LoadLists()
{
    // Each account item keeps its rekId as item data.
    VoucherFields::fillPaymentMethods(m_caraBayar);
    m_rekening->clear();
    for (const auto &acc : m_store->accounts())
        m_rekening->addItem(PaymentVoucherStore::accountText(acc, m_settings.accountSeparator), acc.rekId);
}

void PaymentVoucherScreen::BlankGrid()
{
    QTableWidget *g = lineGrid();
    // Going to zero rows first drops every line and any text left in the entry row, and one empty
    // entry row is then added back.
    g->setRowCount(0);
    g->setRowCount(1); // the entry row
    m_totalBayar = 0;
    m_total->setText(QStringLiteral("0"));
}

void PaymentVoucherScreen::BlankForm()
{
    // Both dates start at today.
    m_tgl->setDate(QDate::currentDate());
    m_tglJtp->setDate(QDate::currentDate());
    m_caraBayar->setCurrentText(QString());
    m_rekening->setCurrentText(QString());
    for (QLineEdit *e : {m_noCek, m_namaBank, m_pemilik, m_penerima, m_memo, m_noDoc, m_jumlah, m_kodePartner, m_namaPartner})
        e->clear();
    m_addLine->setText(QLatin1String(kAdd));
    // No row is being edited. m_stored is cleared, so the next edit loads the stored voucher
    // again.
    m_editRow = -1;
    m_stored.reset();
    m_invFrame->hide();
    // The lines show again unless the toolbar's search is open.
    lineGrid()->setVisible(frmCari()->isHidden());
    BlankGrid();
    // The enabled and read-only states are set again for the current mode.
    modeChanged();
}

void PaymentVoucherScreen::modeChanged()
{
    // The line button works only in NewDocument and Editing.
    const bool entry = mode() != Browse;
    m_addLine->setEnabled(entry);
    // An edited voucher keeps its number (and, where the window says so, its account).
    m_noBukti->setReadOnly(mode() == Editing);
    m_rekening->setEnabled(!(m_settings.accountKeptOnEdit && mode() == Editing));
    // Entering Editing loads the stored voucher once. Later calls keep it until BlankForm clears
    // it.
    if (mode() == Editing && !m_stored)
        m_stored = loadEntry(m_noBukti->text());
}

// qMax keeps the count at 0 when the grid has no rows at all.
int PaymentVoucherScreen::lineCount() const { return qMax(0, lineGrid()->rowCount() - 1); }

// All four cells are replaced. The amount is formatted and right-aligned, and the other cells take
// their text as given.
void PaymentVoucherScreen::setRow(int row, const QString &doc, double amount, const QString &kode, const QString &nama)
{
    QTableWidget *g = lineGrid();
    const QStringList cells{doc, Formats::amount(amount), kode, nama};
    for (int c = 0; c < 4; ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        if (c == 1)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(row, c, item);
    }
}

void PaymentVoucherScreen::recomputeTotal()
{
    QTableWidget *g = lineGrid();
    double total = 0;
    // Amounts are read back from their formatted cell text, so the total follows what the grid
    // shows.
    for (int r = 0; r < lineCount(); ++r)
        if (auto *it = g->item(r, 1))
            total += TextToNumber(it->text());
    // The sum is rounded half away from zero to two places: lines of 125.5 and 300 give
    // m_totalBayar 425.5.
    m_totalBayar = Formats::roundHalfAway(total, 2);
    m_total->setText(Formats::amount(m_totalBayar));
}

// Fills the form from the stored voucher and returns false when loadEntry finds none. The grid is
// emptied first, so a failed load leaves no old lines.
bool PaymentVoucherScreen::CetakData(const QString &number)
{
    BlankGrid();
    const auto v = loadEntry(number);
    if (!v)
        return false;
    m_noBukti->setText(v->number);
    m_tgl->setDate(v->tgl);
    m_caraBayar->setCurrentText(v->caraBayar);
    m_memo->setText(v->memo);
    m_penerima->setText(v->person);
    m_rekening->setCurrentText(v->rekId);
    // Turns the stored code into the account's full text. The stored cheque fields are set
    // afterwards, so they win over anything accountLookUp fills in.
    accountLookUp();
    m_namaBank->setText(v->bankCek);
    m_noCek->setText(v->noCek);
    m_pemilik->setText(v->chequeName);
    // With an invalid stored due date, the box keeps the date it already holds.
    if (v->tglJtp.isValid())
        m_tglJtp->setDate(v->tglJtp);
    QTableWidget *g = lineGrid();
    for (const auto &l : v->lines) {
        // Each line fills the current entry row, and a new empty row goes in below it. From an
        // empty grid, the first line lands in row 0 and the entry row moves to row 1.
        const int row = entryRow();
        setRow(row, l.document, l.amount, l.code, l.name);
        g->insertRow(row + 1);
    }
    recomputeTotal();
    return true;
}

QString PaymentVoucherScreen::NomorDokumen()
{
    // The proposal is kept, so that voucherNumberStep skips the exists check for it and RekamData
    // can mark the number as proposed.
    m_proposal = m_store->proposeNumber();
    return m_proposal;
}

// ---------------------------------------------------------------------------
// Line editor

double PaymentVoucherScreen::openOn(const PaymentVoucherStore::OpenInvoice &doc, int skipRow)
{
    // What is still open on the invoice: its balance, what the stored voucher
    // being edited holds on it, less the other lines of this voucher.
    double open = doc.saldo;
    // Loads m_stored here if modeChanged hasn't. Example: balance 1000, stored voucher held 400 on
    // the invoice, another line of this voucher holds 300: open = 1000 + 400 - 300 = 1100.
    if (mode() == Editing && (m_stored || (m_stored = loadEntry(m_noBukti->text()))))
        for (const auto &l : m_stored->lines)
            if (l.document == doc.number)
                open += l.amount;
    // skipRow is the row being rewritten, so its old amount doesn't count against its new one.
    for (int r = 0; r < lineCount(); ++r)
        if (r != skipRow && lineGrid()->item(r, 0) && lineGrid()->item(r, 0)->text().trimmed() == doc.number)
            open -= TextToNumber(lineGrid()->item(r, 1)->text());
    return open;
}

// Validates the editor and then appends a line, or rewrites the taken row. Each check that fails
// shows its message and returns with the editor unchanged. The order is: amount readable, invoice
// found, not cancelled, amount positive, within the invoice's open amount, and total within the
// typed limit.
void PaymentVoucherScreen::AddLine()
{
    if (mode() == Browse)
        return;
    const AppState &a = AppState::instance();
    // A plain number or refused: "1e3" is no thirteen.
    double typed = 0;
    if (!ReadNumberBox(m_jumlah, &typed))
        return;
    const double amount = Formats::roundHalfAway(typed, 2);
    const QString number = m_noDoc->text().trimmed();
    // An empty number never reaches the store and gets the not-found message.
    const auto doc = number.isEmpty() ? std::nullopt : m_store->openInvoice(number);
    if (!doc) {
        tellPlain(a.PesanTidakAda);
        return;
    }
    if (doc->cancelled) {
        tellPlain(QLatin1String(kCanceled));
        return;
    }
    // Amounts below halfCent, negatives included, count as not entered, and the message names the
    // amount label.
    if (amount < VoucherCommon::halfCent) {
        tellPlain(a.PesanIsikan + caption(m_settings.labels.amount));
        return;
    }
    // A line may go over the open amount by at most halfCent, which absorbs rounding in the grid's
    // text.
    if (amount - openOn(*doc, m_editRow) > VoucherCommon::halfCent) {
        tellPlain(overBalanceText(doc->number));
        return;
    }
    // The voucher's total stays within what the books hold.
    double others = 0;
    // The row being rewritten is left out, so its new amount is counted once.
    for (int r = 0; r < lineCount(); ++r)
        if (r != m_editRow && lineGrid()->item(r, 1))
            others += TextToNumber(lineGrid()->item(r, 1)->text());
    if (!WithinTypedLimit(others + amount)) {
        TellTypedNumber(TypedNumberCheck::TooLarge);
        m_jumlah->setFocus();
        return;
    }
    // The invoice decides the partner.
    m_kodePartner->setText(doc->code);
    m_namaPartner->setText(doc->name);
    // An empty memo starts with the settings' partner text and the invoice's name.
    if (m_memo->text().trimmed().isEmpty())
        m_memo->setText(m_settings.memoPartner + doc->name.trimmed());
    if (m_editRow < 0) {
        // The invoice number is added to the memo before the editAddsNoLine check, so the memo
        // grows even when no row is added.
        m_memo->setText(m_memo->text().trimmed() + m_settings.memoDocument + doc->number);
        if (mode() == Editing && m_settings.editAddsNoLine)
            return; // a saved voucher being edited takes no new lines; the editor keeps its values
        const int row = entryRow();
        setRow(row, doc->number, amount, doc->code, doc->name);
        lineGrid()->insertRow(row + 1);
    } else {
        setRow(m_editRow, doc->number, amount, doc->code, doc->name);
    }
    // After a line is stored, the editor goes back to adding, with an empty invoice box and an
    // amount of 0.
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    m_noDoc->clear();
    m_jumlah->setText(QStringLiteral("0"));
    recomputeTotal();
    m_noDoc->setFocus();
}

void PaymentVoucherScreen::takeLine(int row)
{
    if (mode() == Browse)
        return;
    // A click on the entry row, or outside the lines, only switches the editor back to adding.
    if (row < 0 || row >= lineCount()) {
        m_addLine->setText(QLatin1String(kAdd));
        m_editRow = -1;
        return;
    }
    QTableWidget *g = lineGrid();
    m_addLine->setText(QLatin1String(kEdit));
    m_editRow = row;
    m_noDoc->setText(g->item(row, 0)->text());
    // The amount is parsed and formatted again rather than copied as text.
    m_jumlah->setText(Formats::amount(TextToNumber(g->item(row, 1)->text())));
    m_kodePartner->setText(g->item(row, 2)->text());
    // Fills the partner name from the store rather than from the grid's name cell.
    customerLookUp();
    m_noDoc->setFocus();
}

void PaymentVoucherScreen::removeLine(int row)
{
    if (mode() == Browse || row < 0 || row >= lineCount())
        return;
    QTableWidget *g = lineGrid();
    m_noDoc->setText(g->item(row, 0)->text());
    // The values of the removed row stay in the editor, so the line can be changed and added
    // again.
    m_jumlah->setText(g->item(row, 1)->text());
    m_kodePartner->setText(g->item(row, 2)->text());
    customerLookUp();
    g->removeRow(row);
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    recomputeTotal();
    m_noDoc->setFocus();
}

bool PaymentVoucherScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Delete removes the current line without touching the editor. The key is consumed even in
    // Browse or on the entry row, so the base class never sees it.
    if (watched == lineGrid() && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        const int row = lineGrid()->currentRow();
        if (mode() != Browse && row >= 0 && row < lineCount()) {
            lineGrid()->removeRow(row);
            m_addLine->setText(QLatin1String(kAdd));
            m_editRow = -1;
            recomputeTotal();
        }
        return true;
    }
    return DocumentScreen::eventFilter(watched, event);
}

void PaymentVoucherScreen::invoiceLookUp()
{
    // Proposes an amount and partner for a typed invoice. An unknown number is passed over in
    // silence, and AddLine reports it later.
    if (mode() == Browse)
        return;
    const QString number = m_noDoc->text().trimmed();
    if (number.isEmpty())
        return;
    const auto doc = m_store->openInvoice(number);
    if (!doc)
        return;
    // The invoice's balance plus what the stored voucher held on it. Unlike openOn, the other
    // lines of this voucher aren't subtracted.
    double open = doc->saldo;
    if (mode() == Editing && (m_stored || (m_stored = loadEntry(m_noBukti->text()))))
        for (const auto &l : m_stored->lines)
            if (l.document == doc->number)
                open += l.amount;
    m_jumlah->setText(Formats::amount(open));
    m_kodePartner->setText(doc->code);
    m_namaPartner->setText(doc->name);
    // The focus goes to the line button, ready to add the proposed amount.
    m_addLine->setFocus();
}

void PaymentVoucherScreen::customerLookUp()
{
    if (mode() == Browse)
        return;
    const PaymentVoucherStore::Partner p = m_store->partner(m_kodePartner->text());
    // When the store gives a code, the box takes the store's spelling. An empty code from the
    // store leaves the typed one in place.
    if (!p.code.isEmpty() && p.code != m_kodePartner->text())
        m_kodePartner->setText(p.code);
    m_namaPartner->setText(p.name);
}

void PaymentVoucherScreen::paymentMethodStep()
{
    if (mode() == Browse)
        return;
    const AppState &a = AppState::instance();
    // Sets the cheque fields, their captions and the due date for the method typed. Case and
    // surrounding blanks don't matter.
    const QString method = m_caraBayar->currentText().trimmed().toUpper();
    auto setCaption = [this](const QString &name, const char *text) {
        if (QLabel *l = label(name))
            l->setText(QLatin1String(text));
    };
    // An empty FormatTanggal falls back to dd/MM/yyyy.
    const QString pattern = a.FormatTanggal.isEmpty() ? QStringLiteral("dd/MM/yyyy") : DatePattern::toQtFormat(a.FormatTanggal);
    int dueDays = 0;
    // Cash clears and disables the bank, cheque number and owner boxes.
    if (isCash(method)) {
        for (QLineEdit *e : {m_namaBank, m_noCek, m_pemilik}) {
            e->clear();
            e->setEnabled(false);
        }
        m_tglJtp->setDisplayFormat(pattern);
    } else {
        // The method matching entry 4 of DaftarCaraBayar gets card captions and a month-year
        // expiry date. Any other non-cash method gets cheque captions.
        if (method == AppState::entry(a.DaftarCaraBayar, 4).trimmed().toUpper()) {
            setCaption(QStringLiteral("LblNoCek"), "Card No ");
            setCaption(m_settings.labels.chequeBank, "Card Name");
            setCaption(m_settings.labels.chequeName, "Card Owner");
            setCaption(QStringLiteral("lblJTP"), "Expire Date");
            m_tglJtp->setDisplayFormat(QStringLiteral("MM-yyyy"));
        } else {
            setCaption(QStringLiteral("LblNoCek"), "Cheque No ");
            setCaption(m_settings.labels.chequeBank, "Bank");
            setCaption(m_settings.labels.chequeName, "Named Cheque");
            setCaption(QStringLiteral("lblJTP"), "Due Date");
            m_tglJtp->setDisplayFormat(pattern);
            dueDays = m_settings.chequeDueDays;
        }
        for (QLineEdit *e : {m_namaBank, m_noCek, m_pemilik})
            e->setEnabled(true);
    }
    // The due date is the voucher date plus dueDays. With chequeDueDays 30 a cheque falls due 30
    // days after the voucher date. Cash and card keep the voucher date.
    m_tglJtp->setDate(m_tgl->date().addDays(dueDays));
}

void PaymentVoucherScreen::accountLookUp()
{
    const QString code = accountCode();
    if (code.isEmpty())
        return;
    // A known account replaces the typed text with the store's text, joined by "/". An unknown one
    // leaves the text as typed.
    const auto acc = m_store->account(code);
    if (acc)
        m_rekening->setCurrentText(PaymentVoucherStore::accountText(*acc, QStringLiteral("/")));
    // Browse, or settings without accountFillsCheque, stop at the account text.
    if (!m_settings.accountFillsCheque || mode() == Browse)
        return;
    // A cheque or card payment names the account's bank and owner.
    if (m_noCek->isEnabled()) {
        // The bank name is padded with blanks to at least 30 characters. Longer names are kept
        // whole. With no account, both boxes are cleared.
        m_namaBank->setText(acc ? acc->namaBank.trimmed().leftJustified(30, u' ') : QString());
        m_pemilik->setText(acc ? acc->namaPemilik : QString());
        m_noCek->setFocus();
    } else {
        m_namaBank->clear();
        m_penerima->setFocus();
    }
}

void PaymentVoucherScreen::voucherNumberStep()
{
    const QString number = m_noBukti->text().trimmed();
    // Checks only numbers typed for a new voucher. The proposed number and an empty box skip the
    // store.
    if (number.isEmpty() || mode() != NewDocument || number == m_proposal)
        return;
    // A number already stored is reported, and Cancel leaves the new document.
    if (m_store->exists(number)) {
        Prompter::get().tell(AppState::instance().PesanSudahAda, AppState::instance().NamaAplikasi);
        Cancel();
        return;
    }
    m_tgl->setFocus();
}

// ---------------------------------------------------------------------------
// Save

bool PaymentVoucherScreen::RekamData()
{
    Entry v;
    v.number = m_noBukti->text().trimmed();
    // True only for a new voucher whose number is still the proposal, unchanged.
    v.numberProposed = mode() == NewDocument && !m_proposal.isEmpty() && v.number == m_proposal;
    v.tgl = m_tgl->date();
    v.caraBayar = m_caraBayar->currentText();
    v.rekId = accountCode();
    v.memo = m_memo->text();
    v.person = m_penerima->text();
    v.bankCek = m_namaBank->text();
    v.noCek = m_noCek->text();
    v.chequeName = m_pemilik->text();
    v.tglJtp = m_tglJtp->date();
    QTableWidget *g = lineGrid();
    for (int r = 0; r < lineCount(); ++r) {
        // Rows without an invoice cell are skipped. A missing partner code or name cell becomes
        // empty text.
        if (!g->item(r, 0))
            continue;
        v.lines << Line{g->item(r, 0)->text(), TextToNumber(g->item(r, 1)->text()),
                        g->item(r, 2) ? g->item(r, 2)->text() : QString(), g->item(r, 3) ? g->item(r, 3)->text() : QString()};
    }
    // Editing replaces the stored voucher. NewDocument saves a new one.
    const auto out = mode() == Editing ? m_store->replaceVoucher(v) : m_store->saveVoucher(v);
    if (!out.ok()) {
        tellOutcome(out);
        // Changed at another workstation meanwhile: what was keyed no longer
        // fits it, so the window leaves the edit and shows the voucher as it
        // is stored now (a later Edit, Save or Delete acts on that).
        if (out.result == PaymentVoucherStore::Result::Changed)
            Cancel();
        return false; // the entry stays as it is
    }
    // The box shows the number the store returns from the save.
    m_noBukti->setText(out.number);
    return true;
}

// ---------------------------------------------------------------------------
// Searches

bool PaymentVoucherScreen::searchValueOk(int criterion, const QString &value)
{
    // An empty query from the settings means the value doesn't fit the criterion. The message
    // given is the bad-date text.
    if (m_settings.voucherSearch(criterion, value))
        return true;
    Prompter::get().tell(VoucherCommon::badDateText(), AppState::instance().NamaAplikasi, Prompter::Critical);
    return false;
}

void PaymentVoucherScreen::CariData(int criterion, const QString &value)
{
    // Returns silently on a value the settings reject. searchValueOk is the step that tells.
    const auto q = m_settings.voucherSearch(criterion, value);
    if (!q)
        return;
    // Puts back the result headers before rows are added.
    SetBahasa();
    auto itemsOf = [](const QVariantList &row) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 11; ++c) {
            const QVariant v = row.value(c);
            QString text;
            // Columns 3, 5 and 10 are dates, and column 6 is a right-aligned amount. The other
            // columns are plain text.
            if (c == 3 || c == 5 || c == 10)
                text = dateText(v);
            else if (c == 6)
                text = Formats::amount(Db::toDouble(v));
            else
                text = Db::toText(v);
            auto *item = new QStandardItem(text);
            if (c == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        return items;
    };
    BusyPointer busy;
    // With sort keys, the rows come in pages as the grid scrolls. Without them, every row is read
    // here at once.
    if (!q->keys.isEmpty()) {
        // The first page shows at once; the grid reads the others as it scrolls.
        auto pages = std::make_shared<RowPages<QVariantList>>(PagedQuery(db(), q->unordered, q->values, q->keys),
                                                              [](const QVariantList &row) { return row; });
        searchModel()->setPages(pages, itemsOf);
        return;
    }
    QList<QList<QStandardItem *>> found;
    auto rows = db().query(q->sql, q->values);
    while (rows.next()) {
        QVariantList row;
        // Each row is read as 11 columns, the same count itemsOf formats.
        for (int c = 0; c < 11; ++c)
            row << rows.value(c);
        found << itemsOf(row);
    }
    searchModel()->appendRows(found);
}

void PaymentVoucherScreen::showInvoiceSearch()
{
    // The invoice search stands in the place of the lines while open.
    lineGrid()->hide();
    m_invFrame->show();
    m_invFrame->raise();
    m_invValue->setFocus();
}

void PaymentVoucherScreen::invoiceSearch()
{
    // An empty query means the value didn't fit the criterion, and the index is -1 when none is
    // picked.
    const auto q = m_settings.invoiceSearch(m_invCriteria->currentIndex(), m_invValue->text());
    if (!q) {
        Prompter::get().tell(VoucherCommon::badDateText(), AppState::instance().NamaAplikasi, Prompter::Critical);
        return; // the results shown stay
    }
    auto rows = db().query(q->sql, q->values);
    // Old results are removed only after a valid query has run.
    m_invModel->removeRows(0, m_invModel->rowCount());
    while (rows.next()) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 11; ++c) {
            const QVariant v = rows.value(c);
            QString text;
            // Column 3 is a date and column 10 a whole amount. Columns 4 to 9 are amounts with
            // decimals, and all columns from 4 on are right-aligned.
            if (c == 3)
                text = dateText(v);
            else if (c == 10)
                text = Formats::wholeAmount(Db::toDouble(v));
            else if (c >= 4)
                text = Formats::amount(Db::toDouble(v));
            else
                text = Db::toText(v);
            auto *item = new QStandardItem(text);
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        m_invModel->appendRow(items);
    }
    FormatGrid(m_invGrid);
}

void PaymentVoucherScreen::invoiceTake()
{
    const QModelIndex current = m_invGrid->currentIndex();
    if (current.isValid()) {
        // Column 0 holds the partner code and column 2 the invoice number. invoiceLookUp runs
        // last, so the invoice's own partner and amount win.
        m_kodePartner->setText(m_invModel->index(current.row(), 0).data().toString());
        customerLookUp();
        m_noDoc->setText(m_invModel->index(current.row(), 2).data().toString());
        invoiceLookUp();
    }
    // Closes even with no row chosen. The lines come back unless the toolbar's search is open.
    m_invFrame->hide();
    lineGrid()->setVisible(frmCari()->isHidden());
}

// ---------------------------------------------------------------------------
// Print

void PaymentVoucherScreen::CetakLaporan()
{
    // Prints only a voucher that is already stored. The check reads the store, not the form.
    if (!loadEntry(m_noBukti->text())) {
        tellPlain(AppState::instance().PesanTidakAda);
        return;
    }
    QWidget *b = toolbar()->button(ScreenToolbar::Print);
    b->hide();
    // launchOrTell runs between hiding and showing the Print button, so the button can't be
    // reached while that call lasts.
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
    b->show();
}

} // namespace lumerak
