#include "sales/BayarInvoice.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("T04", [](const ScreenContext &c) -> QWidget * { return new BayarInvoice(c); })

namespace {

const char *const kCanceled = "The Order  was canceled ...";

PaymentVoucherSettings receiptSettings()
{
    PaymentVoucherSettings s;
    s.captions = {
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
    s.dateLabel = QStringLiteral("LblTanggal");
    s.personLabel = QStringLiteral("LblDiterimaOleh");
    s.chequeBankLabel = QStringLiteral("LblBankCek");
    s.chequeNameLabel = QStringLiteral("LblNamaCek");
    s.partnerLabel = QStringLiteral("lblDiterimaDari");
    s.documentLabel = QStringLiteral("LblNoInvoice");
    s.amountLabel = QStringLiteral("LblTotal");
    s.valueLabel = QStringLiteral("LblValue");
    s.documentBox = QStringLiteral("TxtNoInvoice");
    s.partnerCodeBox = QStringLiteral("TxtKodeCus");
    s.partnerNameBox = QStringLiteral("TxtNamaCus");
    s.lineHeadersEn = {"Invoice No.", "Amount", "Customer ID", "Customer Name"};
    s.lineHeadersId = {"No. Invoice", "Jumlah", "Kode Pelanggan", "Nama Pelanggan"};
    s.invoiceHeadersEn = {"Customer ID", "Customer Name", "Invoice No.", "Invoice Date.", "Gross", "Discount",
                          "Net", "Sales Tax", "Total", "Paid", "Balance"};
    s.invoiceHeadersId = {"Customer ID", "Nama Pelanggan", "No. Invoice", "Tgl. Invoice", "Bruto", "Diskon",
                          "Netto", "Pajak", "Total", "Di Bayar", "Saldo"};
    s.voucherHeadersEn = {"Customer ID", "Customer Name", "Voucher No.", "Paid Date", "Invoice No.",
                          "Invoice Date.", "Amount", "", "Cash/Bank Account", "Check No.", "Cheque Date"};
    s.voucherHeadersId = {"Customer ID", "Nama Pelanggan", "No. Bukti", "Tgl. Bayar", "No. Invoice.",
                          "Tgl. Invoice.", "Jumlah", "", "Kas/Bank", "No. Cek/BG", "Tgl. Clearing"};
    s.invoiceCriteria = {"Invoice No", "Invoice Date", "Customer Name", "Customer Code", "Balance"};
    s.voucherCriteria = {"Receipt No", "Payment Date", "Customer Name", "Customer Code", "Invoice No", "Invoice Date"};
    s.memoPartner = QStringLiteral("Customer- ");
    s.memoDocument = QStringLiteral(" Invoice No.");
    s.findInvoiceTip = QStringLiteral("Find an open invoice");
    s.editAddsNoLine = true;
    s.deleteKeepsNumber = true;
    return s;
}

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

} // namespace

BayarInvoice::BayarInvoice(const ScreenContext &context, QWidget *parent)
    : PaymentVoucherScreen(context, receiptSettings(), parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("BayarInvoice"));
}

QList<PaymentVoucherScreen::Account> BayarInvoice::accountEntries()
{
    QList<Account> out;
    for (const auto &a : m_store.accounts(true))
        out << Account{a.rekId, ReceiptStore::accountText(a), a.namaBank, QString()};
    return out;
}

std::optional<PaymentVoucherScreen::Account> BayarInvoice::accountEntry(const QString &rekId)
{
    const auto a = m_store.account(rekId);
    if (!a)
        return std::nullopt;
    return Account{a->rekId, ReceiptStore::accountText(*a, QStringLiteral("/")), a->namaBank, QString()};
}

std::optional<PaymentVoucherScreen::OpenDocument> BayarInvoice::openDocument(const QString &number)
{
    const auto inv = m_store.openInvoice(number);
    if (!inv)
        return std::nullopt;
    return OpenDocument{inv->noInvoice, inv->kodeCus, inv->namaCus, inv->saldo, inv->cancelled};
}

QString BayarInvoice::partnerName(const QString &code) { return m_store.customerName(code); }
QString BayarInvoice::proposeNumber() { return m_store.proposeVoucherNumber(); }
bool BayarInvoice::numberExists(const QString &number) { return m_store.exists(number); }

std::optional<PaymentVoucherScreen::Entry> BayarInvoice::loadEntry(const QString &number)
{
    const auto v = m_store.loadVoucher(number);
    if (!v)
        return std::nullopt;
    Entry e{v->noBkm, false, v->tgl, v->caraBayar, v->rekId, v->memo, v->penerima, v->namaBank, v->noCek, v->debitur,
            v->tglJtp, {}};
    for (const auto &l : v->lines)
        e.lines << Line{l.noInvoice, l.amount, l.kodeCus, l.namaCus};
    return e;
}

bool BayarInvoice::saveEntry(Entry &e, bool edit)
{
    ReceiptStore::Voucher v;
    v.noBkm = e.number;
    v.numberProposed = e.numberProposed;
    v.tgl = e.tgl;
    v.caraBayar = e.caraBayar;
    v.rekId = e.rekId;
    v.memo = e.memo;
    v.penerima = e.person;
    v.namaBank = e.chequeBank;
    v.noCek = e.chequeNo;
    v.debitur = e.chequeName;
    v.tglJtp = e.tglJtp;
    for (const auto &l : e.lines)
        v.lines << ReceiptStore::Line{l.document, l.amount, l.code, l.name};
    const auto out = edit ? m_store.replaceVoucher(v) : m_store.saveVoucher(v);
    if (!out.ok()) {
        tellOutcome(out);
        return false;
    }
    e.number = out.noBkm;
    return true;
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

bool BayarInvoice::validate()
{
    const AppState &a = AppState::instance();
    if (!txtTglJurnal()->date().isValid() || TotalBayar() < VoucherCommon::halfCent)
        return false;
    const QString method = TxtCaraBayar()->currentText().trimmed();
    if (method.isEmpty()) {
        tellPlain(QStringLiteral("Enter ") + caption(QStringLiteral("lblCaraBayar")) + QStringLiteral("..."));
        return false;
    }
    if (isCash(method)) {
        const QString code = accountCode();
        if (code.isEmpty())
            return false;
        if (!m_store.account(code)) {
            tellPlain(a.PesanIsikan + caption(QStringLiteral("LblKasBank")) + QStringLiteral("..."));
            return false;
        }
        return true;
    }
    if (TxtNamaBank()->text().trimmed().isEmpty()) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("LblBankCek")) + QStringLiteral(" for check/bg transaction..."));
        return false;
    }
    if (TxtNoCek()->text().trimmed().isEmpty()) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("LblNoCek")) + QStringLiteral("..."));
        return false;
    }
    if (TxtPemilik()->text().trimmed().isEmpty()) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("LblNamaCek")) + QStringLiteral("..."));
        return false;
    }
    if (!TxtTglJTP()->date().isValid()) {
        tellPlain(QStringLiteral("Please enter") + caption(QStringLiteral("lblJTP")) + QStringLiteral("..."));
        return false;
    }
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

std::optional<VoucherCommon::Query> BayarInvoice::voucherQuery(int criterion, const QString &value)
{
    return ReceiptStore::voucherSearch(voucherCriterion(criterion), value);
}

std::optional<VoucherCommon::Query> BayarInvoice::invoiceQuery(int criterion, const QString &value)
{
    return ReceiptStore::invoiceSearch(invoiceCriterion(criterion), value);
}

ReportRequest BayarInvoice::printRequest() const
{
    ReportRequest r = ReceiptStore::printRequest(txtNoBukti()->text(), false, rights().print);
    r.windowTitle = title().isEmpty() ? r.windowTitle : title();
    return r;
}

} // namespace lumerak
