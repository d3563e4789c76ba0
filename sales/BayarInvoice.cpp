#include "sales/BayarInvoice.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/TypedNumber.h"
#include "core/ScreenRegistry.h"
#include "report/CetakLaporan.h"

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

LUMERAK_REGISTER_SCREEN("T04", [](const ScreenContext &c) -> QWidget * { return new BayarInvoice(c); })

namespace {

struct Caption {
    const char *name, *en, *id;
};
const Caption kCaptions[] = {
    {"lblVoucherNo", "Voucher Number", "No. Bukti"},
    {"LblTanggal", "Date", "Tanggal"},
    {"lblCaraBayar", "Payment Method", "Cara Bayar"},
    {"LblKasBank", "Cash/Bank Account", "Akun Kas/Bank"},
    {"LblDiterimaOleh", "Paid To", "Di Bayar Kepada"},
    {"lblDiterimaDari", "Customer", "Pelanggan"},
    {"LblNoInvoice", "Invice Number", "No. Invoice"},
    {"LblKet", "Notes", "Keterangan"},
    {"LblTotal", "Amount", "Jumlah"},
    {"LblNoCek", "Cheque No.", "No. Cek/BG"},
    {"LblBankCek", "Cheque Bank", "Bank"},
    {"LblNamaCek", "Check Named", "Nama"},
    {"lblJTP", "Cheque Date", "Tgl. Clearing"},
    {"LblSearchBy", "Search By", "Kretaria"},
    {"LblValue", "Value", "Nilai"},
};

const char *const kLineEn[] = {"Invoice No.", "Amount", "Customer ID", "Customer Name"};
const char *const kLineId[] = {"No. Invoice", "Jumlah", "Kode Pelanggan", "Nama Pelanggan"};
const char *const kInvoiceEn[] = {"Customer ID", "Customer Name", "Invoice No.", "Invoice Date.", "Gross", "Discount",
                                  "Net", "Sales Tax", "Total", "Paid", "Balance"};
const char *const kInvoiceId[] = {"Customer ID", "Nama Pelanggan", "No. Invoice", "Tgl. Invoice", "Bruto", "Diskon",
                                  "Netto", "Pajak", "Total", "Di Bayar", "Saldo"};
const char *const kVoucherEn[] = {"Customer ID", "Customer Name", "Voucher No.", "Paid Date", "Invoice No.",
                                  "Invoice Date.", "Amount", "", "Cash/Bank Account", "Check No.", "Cheque Date"};
const char *const kVoucherId[] = {"Customer ID", "Nama Pelanggan", "No. Bukti", "Tgl. Bayar", "No. Invoice.",
                                  "Tgl. Invoice.", "Jumlah", "", "Kas/Bank", "No. Cek/BG", "Tgl. Clearing"};

const char *const kAdd = "&Add";
const char *const kEdit = "&Edit";
const char *const kCanceled = "The Order  was canceled ...";

QStringList texts(const char *const *list, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QLatin1String(list[i]);
    return out;
}

QString dateText(const QVariant &v)
{
    const QDate d = Db::toDate(v);
    return d.isValid() ? AppState::instance().formatDate(d) : QString();
}

} // namespace

BayarInvoice::BayarInvoice(const ScreenContext &context, QWidget *parent)
    : DocumentScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("BayarInvoice"));
    const QString info = QStringLiteral("background-color: #ffffe1;");

    auto label = [](QWidget *parent, const char *name) {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [](QWidget *parent, const char *name, int maxLength) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            TextLimit::fit(e, maxLength);
        return e;
    };
    auto dateEdit = [](QWidget *parent, const char *name) {
        auto *d = new QDateEdit(parent);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        const QString pattern = AppState::instance().FormatTanggal;
        if (!pattern.isEmpty())
            d->setDisplayFormat(DatePattern::toQtFormat(pattern));
        return d;
    };
    auto combo = [](QWidget *parent, const char *name) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };

    // ---- Header
    QWidget *ha = headerArea();
    auto *h = new QGridLayout(ha);
    m_noBukti = edit(ha, "txtNoBukti", 30);
    m_noBukti->setStyleSheet(info);
    m_tgl = dateEdit(ha, "txtTglJurnal");
    m_caraBayar = combo(ha, "TxtCaraBayar");
    m_caraBayar->setStyleSheet(info);
    m_rekening = combo(ha, "TxtRekening");
    m_penerima = edit(ha, "TxtNamaPenerima", 100);
    m_memo = edit(ha, "TxtMemo", 255);
    m_noCek = edit(ha, "TxtNoCek", 50);
    m_namaBank = edit(ha, "TxtNamaBank", 100);
    m_pemilik = edit(ha, "TxtPemilik", 100);
    m_tglJtp = dateEdit(ha, "TxtTglJTP");
    h->addWidget(label(ha, "lblVoucherNo"), 0, 0);
    h->addWidget(m_noBukti, 0, 1);
    h->addWidget(label(ha, "LblTanggal"), 0, 2);
    h->addWidget(m_tgl, 0, 3);
    h->addWidget(label(ha, "lblCaraBayar"), 1, 0);
    h->addWidget(m_caraBayar, 1, 1);
    h->addWidget(label(ha, "LblNoCek"), 1, 2);
    h->addWidget(m_noCek, 1, 3);
    h->addWidget(label(ha, "LblKasBank"), 2, 0);
    h->addWidget(m_rekening, 2, 1);
    h->addWidget(label(ha, "LblBankCek"), 2, 2);
    h->addWidget(m_namaBank, 2, 3);
    h->addWidget(label(ha, "LblDiterimaOleh"), 3, 0);
    h->addWidget(m_penerima, 3, 1);
    h->addWidget(label(ha, "LblNamaCek"), 3, 2);
    h->addWidget(m_pemilik, 3, 3);
    h->addWidget(label(ha, "LblKet"), 4, 0);
    h->addWidget(m_memo, 4, 1);
    h->addWidget(label(ha, "lblJTP"), 4, 2);
    h->addWidget(m_tglJtp, 4, 3);
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 1);
    setNumberField(m_noBukti);

    // ---- Lines: invoice, amount, customer code and name; the last row is the entry row.
    QTableWidget *g = lineGrid();
    g->setObjectName(QStringLiteral("OrderGrid"));
    g->setColumnCount(4);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellClicked, this, [this](int row, int) { guarded([&] { takeLine(row); }); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { guarded([&] { removeLine(row); }); });

    // ---- Line editor, the total and the invoice search under the grid.
    QWidget *ta = totalsArea();
    auto *tl = new QGridLayout(ta);
    tl->setContentsMargins(0, 0, 0, 0);
    m_noInvoice = edit(ta, "TxtNoInvoice", 30);
    m_jumlah = edit(ta, "TxtJumlah", 30);
    m_jumlah->setAlignment(Qt::AlignRight);
    m_kodeCus = edit(ta, "TxtKodeCus", 20);
    m_namaCus = edit(ta, "TxtNamaCus", 100);
    m_namaCus->setReadOnly(true);
    m_addLine = new QPushButton(QLatin1String(kAdd), ta);
    m_addLine->setObjectName(QStringLiteral("bttnAddLine"));
    m_command1 = new QPushButton(QStringLiteral("..."), ta);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setToolTip(QStringLiteral("Find an open invoice"));
    m_total = label(ta, "lblJumBAYAR");
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_total->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    m_total->setFont(bold);
    tl->addWidget(label(ta, "LblNoInvoice"), 0, 0);
    tl->addWidget(m_noInvoice, 0, 1);
    tl->addWidget(m_command1, 0, 2);
    tl->addWidget(label(ta, "lblDiterimaDari"), 0, 3);
    tl->addWidget(m_kodeCus, 0, 4);
    tl->addWidget(m_namaCus, 0, 5);
    tl->addWidget(m_jumlah, 0, 6);
    tl->addWidget(m_addLine, 0, 7);
    tl->addWidget(label(ta, "LblTotal"), 1, 5, Qt::AlignRight);
    tl->addWidget(m_total, 1, 6);
    tl->setColumnStretch(5, 1);

    m_invFrame = new QFrame(ta);
    m_invFrame->setObjectName(QStringLiteral("frmCari"));
    m_invFrame->setFrameShape(QFrame::Box);
    auto *il = new QGridLayout(m_invFrame);
    m_invCriteria = new QComboBox(m_invFrame);
    m_invCriteria->setObjectName(QStringLiteral("txtKreteria"));
    m_invCriteria->addItems({QStringLiteral("Invoice No"), QStringLiteral("Invoice Date"), QStringLiteral("Customer Name"),
                             QStringLiteral("Customer Code"), QStringLiteral("Balance")});
    m_invCriteria->setCurrentIndex(-1);
    m_invValue = new QLineEdit(m_invFrame);
    m_invValue->setObjectName(QStringLiteral("txtValue"));
    auto *find = new QPushButton(QStringLiteral("&Find"), m_invFrame);
    find->setObjectName(QStringLiteral("cmdExecute"));
    auto *close = new QPushButton(QStringLiteral("&Close"), m_invFrame);
    close->setObjectName(QStringLiteral("cmdTutup"));
    m_invGrid = new QTableView(m_invFrame);
    m_invGrid->setObjectName(QStringLiteral("grdCari"));
    m_invModel = new QStandardItemModel(this);
    m_invGrid->setModel(m_invModel);
    m_invGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_invGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FormatGrid(m_invGrid);
    il->addWidget(label(m_invFrame, "LblSearchBy"), 0, 0);
    il->addWidget(m_invCriteria, 0, 1);
    il->addWidget(label(m_invFrame, "LblValue"), 0, 2);
    il->addWidget(m_invValue, 0, 3);
    il->addWidget(find, 0, 4);
    il->addWidget(close, 0, 5);
    il->addWidget(m_invGrid, 1, 0, 1, 6);
    tl->addWidget(m_invFrame, 2, 0, 1, 8);
    m_invFrame->hide();

    // The toolbar's search is the voucher search.
    frmCari()->setObjectName(QStringLiteral("FrmCari2"));
    txtKreteria()->setObjectName(QStringLiteral("TxtKreteria2"));
    txtValue()->setObjectName(QStringLiteral("TxtValue2"));
    grdCari()->setObjectName(QStringLiteral("grdCari2"));
    if (auto *b = frmCari()->findChild<QPushButton *>(QStringLiteral("cmdExecute")))
        b->setObjectName(QStringLiteral("cmdExecute2"));
    if (auto *b = frmCari()->findChild<QPushButton *>(QStringLiteral("cmdTutup")))
        b->setObjectName(QStringLiteral("cmdTutup2"));

    connect(m_addLine, &QPushButton::clicked, this, [this] { guarded([this] { AddLine(); }); });
    connect(m_command1, &QPushButton::clicked, this, [this] { showInvoiceSearch(); });
    connect(find, &QPushButton::clicked, this, [this] { guarded([this] { invoiceSearch(); }); });
    connect(close, &QPushButton::clicked, this, [this] { guarded([this] { invoiceTake(); }); });
    connect(m_invGrid, &QTableView::activated, this, [this] { guarded([this] { invoiceTake(); }); });
    connect(m_noInvoice, &QLineEdit::editingFinished, this, [this] { guarded([this] { invoiceLookUp(); }); });
    connect(m_noInvoice, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_noInvoice->cursorPosition();
            m_noInvoice->setText(t.toUpper());
            m_noInvoice->setCursorPosition(pos);
        }
    });
    connect(m_kodeCus, &QLineEdit::editingFinished, this, [this] { guarded([this] { customerLookUp(); }); });
    connect(m_caraBayar->lineEdit(), &QLineEdit::editingFinished, this, [this] { paymentMethodStep(); });
    connect(m_caraBayar, &QComboBox::activated, this, [this] { paymentMethodStep(); });
    connect(m_rekening->lineEdit(), &QLineEdit::editingFinished, this, [this] { guarded([this] { accountLookUp(); }); });
    connect(m_noBukti, &QLineEdit::editingFinished, this, [this] { guarded([this] { voucherNumberStep(); }); });
    connect(m_penerima, &QLineEdit::returnPressed, m_memo, qOverload<>(&QWidget::setFocus));
    // After the base class has entered a mode, the fields follow it.
    connect(toolbar(), &ScreenToolbar::command, this, [this] { modeChanged(); });
}

QLabel *BayarInvoice::label(const QString &objectName) const { return findChild<QLabel *>(objectName); }

void BayarInvoice::tellPlain(const QString &text)
{
    Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, AppState::instance().NamaAplikasi, text);
}

QString BayarInvoice::overBalanceText(const QString &invoice) const
{
    return AppState::instance().indonesian()
        ? QStringLiteral("Jumlah melebihi saldo invoice ") + invoice + QStringLiteral("...")
        : QStringLiteral("Amount is greater than the balance of invoice ") + invoice + QStringLiteral("...");
}

void BayarInvoice::tellOutcome(const ReceiptStore::Outcome &out)
{
    const AppState &a = AppState::instance();
    using R = ReceiptStore::Result;
    switch (out.result) {
    case R::Saved:
    case R::NotPositive:
    case R::Aborted: return;
    case R::NoDocument:
    case R::UnknownAccount:
    case R::NotFound: tellPlain(a.PesanTidakAda); return;
    case R::Cancelled: tellPlain(QLatin1String(kCanceled)); return;
    case R::OverBalance: tellPlain(overBalanceText(out.detail)); return;
    case R::NumberTaken: tellPlain(a.PesanSudahAda); return;
    case R::Journalled: tellPlain(a.PesanTidakBisaHapus + QLatin1Char('\n') + QStringLiteral("Journalled: ") + out.detail); return;
    case R::Deposited: tellPlain(a.PesanTidakBisaHapus + QLatin1Char('\n') + QStringLiteral("Deposited")); return;
    case R::Cleared: tellPlain(a.PesanTidakBisaHapus + QLatin1Char('\n') + QStringLiteral("Cleared")); return;
    }
}

void BayarInvoice::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    for (const Caption &c : kCaptions)
        for (QLabel *l : findChildren<QLabel *>(QLatin1String(c.name)))
            l->setText(QLatin1String(id ? c.id : c.en));
    lineGrid()->setHorizontalHeaderLabels(texts(id ? kLineId : kLineEn, 4));
    m_invModel->setHorizontalHeaderLabels(texts(id ? kInvoiceId : kInvoiceEn, 11));
    searchModel()->setHorizontalHeaderLabels(texts(id ? kVoucherId : kVoucherEn, 11));
}

void BayarInvoice::LoadLists()
{
    const AppState &a = AppState::instance();
    m_caraBayar->clear();
    for (int i = 1; i < a.DaftarCaraBayar.size(); ++i)
        m_caraBayar->addItem(a.DaftarCaraBayar.at(i));
    m_rekening->clear();
    for (const auto &acc : m_store.accounts(true))
        m_rekening->addItem(ReceiptStore::accountText(acc));
}

void BayarInvoice::BlankGrid()
{
    QTableWidget *g = lineGrid();
    g->setRowCount(0);
    g->setRowCount(1); // the entry row
    m_totalBayar = 0;
    m_total->setText(QStringLiteral("0"));
}

void BayarInvoice::BlankForm()
{
    m_tgl->setDate(QDate::currentDate());
    m_tglJtp->setDate(QDate::currentDate());
    m_caraBayar->setCurrentText(QString());
    m_rekening->setCurrentText(QString());
    for (QLineEdit *e : {m_noCek, m_namaBank, m_pemilik, m_penerima, m_memo, m_noInvoice, m_jumlah, m_kodeCus, m_namaCus})
        e->clear();
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    m_stored.reset();
    m_invFrame->hide();
    BlankGrid();
    modeChanged();
}

void BayarInvoice::modeChanged()
{
    const bool entry = mode() != Browse;
    m_addLine->setEnabled(entry);
    // An edited voucher keeps its number and its account.
    m_noBukti->setReadOnly(mode() == Editing);
    m_rekening->setEnabled(mode() != Editing);
    if (mode() == Editing && !m_stored)
        m_stored = m_store.loadVoucher(m_noBukti->text());
}

int BayarInvoice::lineCount() const { return qMax(0, lineGrid()->rowCount() - 1); }

void BayarInvoice::setRow(int row, const QString &inv, double amount, const QString &kode, const QString &nama)
{
    QTableWidget *g = lineGrid();
    const QStringList cells{inv, Formats::amount(amount), kode, nama};
    for (int c = 0; c < 4; ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        if (c == 1)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(row, c, item);
    }
}

void BayarInvoice::recomputeTotal()
{
    QTableWidget *g = lineGrid();
    double total = 0;
    for (int r = 0; r < lineCount(); ++r)
        if (auto *it = g->item(r, 1))
            total += TextToNumber(it->text());
    m_totalBayar = Formats::roundHalfAway(total, 2);
    m_total->setText(Formats::amount(m_totalBayar));
}

bool BayarInvoice::CetakData(const QString &number)
{
    BlankGrid();
    const auto v = m_store.loadVoucher(number);
    if (!v)
        return false;
    m_noBukti->setText(v->noBkm);
    m_tgl->setDate(v->tgl);
    m_caraBayar->setCurrentText(v->caraBayar);
    m_memo->setText(v->memo);
    m_penerima->setText(v->penerima);
    m_rekening->setCurrentText(v->rekId);
    accountLookUp();
    m_namaBank->setText(v->namaBank);
    m_noCek->setText(v->noCek);
    m_pemilik->setText(v->debitur);
    if (v->tglJtp.isValid())
        m_tglJtp->setDate(v->tglJtp);
    QTableWidget *g = lineGrid();
    for (const auto &l : v->lines) {
        const int row = entryRow();
        setRow(row, l.noInvoice, l.amount, l.kodeCus, l.namaCus);
        g->insertRow(row + 1);
    }
    recomputeTotal();
    return true;
}

QString BayarInvoice::NomorDokumen()
{
    m_proposal = m_store.proposeVoucherNumber();
    return m_proposal;
}

// ---------------------------------------------------------------------------
// Line editor

void BayarInvoice::AddLine()
{
    if (mode() == Browse)
        return;
    const AppState &a = AppState::instance();
    // A plain number or refused: "1e3" is no thirteen.
    double typed = 0;
    if (!ReadNumberBox(m_jumlah, &typed))
        return;
    const double amount = Formats::roundHalfAway(typed, 2);
    const QString number = m_noInvoice->text().trimmed();
    const auto inv = m_store.openInvoice(number);
    if (number.isEmpty() || !inv) {
        tellPlain(a.PesanTidakAda);
        return;
    }
    if (inv->cancelled) {
        tellPlain(QLatin1String(kCanceled));
        return;
    }
    if (amount < 0.005) {
        tellPlain(a.PesanIsikan + label(QStringLiteral("LblTotal"))->text());
        return;
    }
    // What is still open on the invoice: its balance, what the stored voucher
    // being edited holds on it, less the other lines of this voucher.
    double open = inv->saldo;
    if (mode() == Editing && (m_stored || (m_stored = m_store.loadVoucher(m_noBukti->text()))))
        for (const auto &l : m_stored->lines)
            if (l.noInvoice == inv->noInvoice)
                open += l.amount;
    for (int r = 0; r < lineCount(); ++r)
        if (r != m_editRow && lineGrid()->item(r, 0) && lineGrid()->item(r, 0)->text().trimmed() == inv->noInvoice)
            open -= TextToNumber(lineGrid()->item(r, 1)->text());
    if (amount - open > 0.005) {
        tellPlain(overBalanceText(inv->noInvoice));
        return;
    }
    // The voucher's total stays within what the books hold.
    double others = 0;
    for (int r = 0; r < lineCount(); ++r)
        if (r != m_editRow && lineGrid()->item(r, 1))
            others += TextToNumber(lineGrid()->item(r, 1)->text());
    if (!WithinTypedLimit(others + amount)) {
        TellTypedNumber(TypedNumberCheck::TooLarge);
        m_jumlah->setFocus();
        return;
    }
    // The invoice decides the customer.
    m_kodeCus->setText(inv->kodeCus);
    m_namaCus->setText(inv->namaCus);
    if (m_memo->text().trimmed().isEmpty())
        m_memo->setText(QStringLiteral("Customer- ") + inv->namaCus.trimmed());
    if (m_editRow < 0) {
        m_memo->setText(m_memo->text().trimmed() + QStringLiteral(" Invoice No.") + inv->noInvoice);
        const int row = entryRow();
        setRow(row, inv->noInvoice, amount, inv->kodeCus, inv->namaCus);
        lineGrid()->insertRow(row + 1);
    } else {
        setRow(m_editRow, inv->noInvoice, amount, inv->kodeCus, inv->namaCus);
    }
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    m_noInvoice->clear();
    m_jumlah->setText(QStringLiteral("0"));
    recomputeTotal();
    m_noInvoice->setFocus();
}

void BayarInvoice::takeLine(int row)
{
    if (mode() == Browse)
        return;
    if (row < 0 || row >= lineCount()) {
        m_addLine->setText(QLatin1String(kAdd));
        m_editRow = -1;
        return;
    }
    QTableWidget *g = lineGrid();
    m_addLine->setText(QLatin1String(kEdit));
    m_editRow = row;
    m_noInvoice->setText(g->item(row, 0)->text());
    m_jumlah->setText(Formats::amount(TextToNumber(g->item(row, 1)->text())));
    m_kodeCus->setText(g->item(row, 2)->text());
    customerLookUp();
    m_noInvoice->setFocus();
}

void BayarInvoice::removeLine(int row)
{
    if (mode() == Browse || row < 0 || row >= lineCount())
        return;
    QTableWidget *g = lineGrid();
    m_noInvoice->setText(g->item(row, 0)->text());
    m_jumlah->setText(g->item(row, 1)->text());
    m_kodeCus->setText(g->item(row, 2)->text());
    customerLookUp();
    g->removeRow(row);
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    recomputeTotal();
    m_noInvoice->setFocus();
}

bool BayarInvoice::eventFilter(QObject *watched, QEvent *event)
{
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

void BayarInvoice::invoiceLookUp()
{
    if (mode() == Browse)
        return;
    const QString number = m_noInvoice->text().trimmed();
    if (number.isEmpty())
        return;
    const auto inv = m_store.openInvoice(number);
    if (!inv)
        return;
    double open = inv->saldo;
    if (mode() == Editing && (m_stored || (m_stored = m_store.loadVoucher(m_noBukti->text()))))
        for (const auto &l : m_stored->lines)
            if (l.noInvoice == inv->noInvoice)
                open += l.amount;
    m_jumlah->setText(Formats::amount(open));
    m_kodeCus->setText(inv->kodeCus);
    m_namaCus->setText(inv->namaCus);
    m_addLine->setFocus();
}

void BayarInvoice::customerLookUp()
{
    if (mode() == Browse)
        return;
    m_namaCus->setText(m_store.customerName(m_kodeCus->text()));
}

void BayarInvoice::paymentMethodStep()
{
    if (mode() == Browse)
        return;
    const AppState &a = AppState::instance();
    const QString method = m_caraBayar->currentText().trimmed().toUpper();
    auto caption = [this](const char *name, const char *text) { label(QLatin1String(name))->setText(QLatin1String(text)); };
    const QString pattern = a.FormatTanggal.isEmpty() ? QStringLiteral("dd/MM/yyyy") : DatePattern::toQtFormat(a.FormatTanggal);
    if (method == AppState::entry(a.DaftarCaraBayar, 1).trimmed().toUpper()) {
        for (QLineEdit *e : {m_namaBank, m_noCek, m_pemilik}) {
            e->clear();
            e->setEnabled(false);
        }
        m_tglJtp->setDisplayFormat(pattern);
    } else {
        if (method == AppState::entry(a.DaftarCaraBayar, 4).trimmed().toUpper()) {
            caption("LblNoCek", "Card No ");
            caption("LblBankCek", "Card Name");
            caption("LblNamaCek", "Card Owner");
            caption("lblJTP", "Expire Date");
            m_tglJtp->setDisplayFormat(QStringLiteral("MM-yyyy"));
        } else {
            caption("LblNoCek", "Cheque No ");
            caption("LblBankCek", "Bank");
            caption("LblNamaCek", "Named Cheque");
            caption("lblJTP", "Due Date");
            m_tglJtp->setDisplayFormat(pattern);
        }
        for (QLineEdit *e : {m_namaBank, m_noCek, m_pemilik})
            e->setEnabled(true);
    }
    m_tglJtp->setDate(m_tgl->date());
}

void BayarInvoice::accountLookUp()
{
    const QString code = m_rekening->currentText().trimmed().left(3);
    if (code.isEmpty())
        return;
    if (const auto acc = m_store.account(code))
        m_rekening->setCurrentText(ReceiptStore::accountText(*acc, QStringLiteral("/")));
}

void BayarInvoice::voucherNumberStep()
{
    const QString number = m_noBukti->text().trimmed();
    if (number.isEmpty() || mode() != NewDocument || number == m_proposal)
        return;
    if (m_store.exists(number)) {
        Prompter::get().tell(AppState::instance().PesanSudahAda, AppState::instance().NamaAplikasi);
        Cancel();
        return;
    }
    m_tgl->setFocus();
}

// ---------------------------------------------------------------------------
// Save, delete

bool BayarInvoice::validate()
{
    const AppState &a = AppState::instance();
    auto caption = [this](const char *name) { return label(QLatin1String(name))->text(); };
    if (!m_tgl->date().isValid() || m_totalBayar < 0.005)
        return false;
    const QString method = m_caraBayar->currentText().trimmed();
    if (method.isEmpty()) {
        tellPlain(QStringLiteral("Enter ") + caption("lblCaraBayar") + QStringLiteral("..."));
        return false;
    }
    if (method.toUpper() == AppState::entry(a.DaftarCaraBayar, 1).trimmed().toUpper()) {
        const QString code = m_rekening->currentText().trimmed().left(3);
        if (code.isEmpty())
            return false;
        if (!m_store.account(code)) {
            tellPlain(a.PesanIsikan + caption("LblKasBank") + QStringLiteral("..."));
            return false;
        }
        return true;
    }
    if (m_namaBank->text().trimmed().isEmpty()) {
        tellPlain(a.PesanIsikan + caption("LblBankCek") + QStringLiteral(" for check/bg transaction..."));
        return false;
    }
    if (m_noCek->text().trimmed().isEmpty()) {
        tellPlain(a.PesanIsikan + caption("LblNoCek") + QStringLiteral("..."));
        return false;
    }
    if (m_pemilik->text().trimmed().isEmpty()) {
        tellPlain(a.PesanIsikan + caption("LblNamaCek") + QStringLiteral("..."));
        return false;
    }
    if (!m_tglJtp->date().isValid()) {
        tellPlain(QStringLiteral("Please enter") + caption("lblJTP") + QStringLiteral("..."));
        return false;
    }
    return true;
}

bool BayarInvoice::RekamData()
{
    ReceiptStore::Voucher v;
    v.noBkm = m_noBukti->text().trimmed();
    v.numberProposed = mode() == NewDocument && !m_proposal.isEmpty() && v.noBkm == m_proposal;
    v.tgl = m_tgl->date();
    v.caraBayar = m_caraBayar->currentText();
    v.rekId = m_rekening->currentText().trimmed().left(3);
    v.memo = m_memo->text();
    v.penerima = m_penerima->text();
    v.namaBank = m_namaBank->text();
    v.noCek = m_noCek->text();
    v.debitur = m_pemilik->text();
    v.tglJtp = m_tglJtp->date();
    QTableWidget *g = lineGrid();
    for (int r = 0; r < lineCount(); ++r) {
        if (!g->item(r, 0))
            continue;
        v.lines << ReceiptStore::Line{g->item(r, 0)->text(), TextToNumber(g->item(r, 1)->text()),
                                      g->item(r, 2) ? g->item(r, 2)->text() : QString(),
                                      g->item(r, 3) ? g->item(r, 3)->text() : QString()};
    }
    const auto out = mode() == Editing ? m_store.replaceVoucher(v) : m_store.saveVoucher(v);
    if (!out.ok()) {
        tellOutcome(out);
        return false; // the entry stays as it is
    }
    m_noBukti->setText(out.noBkm);
    return true;
}

bool BayarInvoice::mayChange(const QString &number)
{
    const auto out = m_store.frozen(number);
    if (out.ok())
        return true;
    tellOutcome(out);
    return false;
}

bool BayarInvoice::HapusData(const QString &number)
{
    const auto out = m_store.deleteVoucher(number);
    tellOutcome(out);
    return out.ok();
}

// ---------------------------------------------------------------------------
// Searches

QStringList BayarInvoice::searchCriteria() const
{
    return {QStringLiteral("Receipt No"), QStringLiteral("Payment Date"), QStringLiteral("Customer Name"),
            QStringLiteral("Customer Code"), QStringLiteral("Invoice No"), QStringLiteral("Invoice Date")};
}

namespace {
ReceiptStore::VoucherCriterion voucherCriterion(int index)
{
    using C = ReceiptStore::VoucherCriterion;
    static const C list[] = {C::ReceiptNo, C::PaymentDate, C::CustomerName, C::CustomerCode, C::InvoiceNo, C::InvoiceDate};
    return index >= 0 && index < 6 ? list[index] : C::None;
}
ReceiptStore::InvoiceCriterion invoiceCriterion(int index)
{
    using C = ReceiptStore::InvoiceCriterion;
    static const C list[] = {C::InvoiceNo, C::InvoiceDate, C::CustomerName, C::CustomerCode, C::Balance};
    return index >= 0 && index < 5 ? list[index] : C::None;
}
QString badDate()
{
    return QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
           AppState::instance().formatDate(QDate::currentDate());
}
} // namespace

bool BayarInvoice::searchValueOk(int criterion, const QString &value)
{
    if (ReceiptStore::voucherSearch(voucherCriterion(criterion), value))
        return true;
    Prompter::get().tell(badDate(), AppState::instance().NamaAplikasi, Prompter::Critical);
    return false;
}

void BayarInvoice::CariData(int criterion, const QString &value)
{
    const auto q = ReceiptStore::voucherSearch(voucherCriterion(criterion), value);
    if (!q)
        return;
    QStandardItemModel *m = searchModel();
    SetBahasa();
    auto rows = db().query(q->sql, q->values);
    while (rows.next()) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 11; ++c) {
            const QVariant v = rows.value(c);
            QString text;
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
        m->appendRow(items);
    }
}

void BayarInvoice::showInvoiceSearch()
{
    m_invFrame->show();
    m_invFrame->raise();
    m_invValue->setFocus();
}

void BayarInvoice::invoiceSearch()
{
    const auto q = ReceiptStore::invoiceSearch(invoiceCriterion(m_invCriteria->currentIndex()), m_invValue->text());
    if (!q) {
        Prompter::get().tell(badDate(), AppState::instance().NamaAplikasi, Prompter::Critical);
        return; // the results shown stay
    }
    auto rows = db().query(q->sql, q->values);
    m_invModel->removeRows(0, m_invModel->rowCount());
    while (rows.next()) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 11; ++c) {
            const QVariant v = rows.value(c);
            QString text;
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

void BayarInvoice::invoiceTake()
{
    const QModelIndex current = m_invGrid->currentIndex();
    if (current.isValid()) {
        m_kodeCus->setText(m_invModel->index(current.row(), 0).data().toString());
        customerLookUp();
        m_noInvoice->setText(m_invModel->index(current.row(), 2).data().toString());
        invoiceLookUp();
    }
    m_invFrame->hide();
}

// ---------------------------------------------------------------------------
// Print

ReportRequest BayarInvoice::printRequest() const
{
    ReportRequest r = ReceiptStore::printRequest(m_noBukti->text(), false, rights().print);
    r.windowTitle = title().isEmpty() ? r.windowTitle : title();
    return r;
}

void BayarInvoice::CetakLaporan()
{
    const AppState &a = AppState::instance();
    if (!m_store.loadVoucher(m_noBukti->text())) {
        tellPlain(a.PesanTidakAda);
        return;
    }
    QWidget *b = toolbar()->button(ScreenToolbar::Print);
    b->hide();
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
    b->show();
}

} // namespace lumerak
