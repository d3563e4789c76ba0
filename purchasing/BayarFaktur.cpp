#include "purchasing/BayarFaktur.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("T07", [](const ScreenContext &c) -> QWidget * { return new BayarFaktur(c); })

namespace {

PaymentVoucherSettings paymentSettings()
{
    PaymentVoucherSettings s;
    s.captions = {
        {"lblVoucherNo", "Voucher Number", "No. Bukti"},
        {"lblDate", "Date", "Tanggal"},
        {"lblCaraBayar", "Payment Method", "Cara Bayar"},
        {"LblKasBank", "Cash/Bank Account", "Akun Kas/Bank"},
        {"lblPaidTo", "Paid To", "Dibayar Kepada"},
        {"LblNoOrder", "P.O Number", "No. P.O"},
        {"LblDibayarOleh", "Paid By", "Dibayar Oleh"},
        {"LblKet", "Notes", "Keterangan"},
        {"lblJumlah", "Amount", "Jumlah"},
        {"LblNoCek", "Cheque No.", "No. Cek/BG"},
        {"LblBank", "Bank", "Bank"},
        {"LblAtasNama", "Name", "Nama"},
        {"lblJTP", "Cheque Date", "Tgl. Clearing"},
        {"LblSearchBy", "Search By", "Kretaria"},
        {"lblCari1", "Search By", "Kretaria"},
        {"LblValues", "Values", "Nilai"},
        {"lblCari2", "Values", "Nilai"},
    };
    s.dateLabel = QStringLiteral("lblDate");
    s.personLabel = QStringLiteral("LblDibayarOleh");
    s.chequeBankLabel = QStringLiteral("LblBank");
    s.chequeNameLabel = QStringLiteral("LblAtasNama");
    s.partnerLabel = QStringLiteral("lblPaidTo");
    s.documentLabel = QStringLiteral("LblNoOrder");
    s.amountLabel = QStringLiteral("lblJumlah");
    s.valueLabel = QStringLiteral("LblValues");
    s.documentBox = QStringLiteral("TxtNoFaktur");
    s.partnerCodeBox = QStringLiteral("TxtKodeSup");
    s.partnerNameBox = QStringLiteral("TxtNamaSup");
    s.lineHeadersEn = {"P.O. No.", "Amount", "Vendor Code", "Vendor Name"};
    s.lineHeadersId = {"No. P.O.", "Jumlah", "Kode Suplier", "Nama Suplier"};
    s.invoiceHeadersEn = {"Vendor ID", "Vendor Name", "P.O. Number", "P.O. Date", "Gross", "Discount",
                          "Net", "Tax", "Total", "Paid", "Balance"};
    s.invoiceHeadersId = {"Suplier ID", "Nama Suplier", "No. P.O.", "Tgl. P.O.", "Bruto", "Diskon",
                          "Netto", "Pajak", "Total", "Di Bayar", "Saldo"};
    s.voucherHeadersEn = {"Vendor ID", "Vendor Name", "Voucher Number", "Payment Date", "P.O. Number",
                          "P.O. Date", "Amount", "", "Cash/Bank", "Cheque No.", "Cheque Date"};
    s.voucherHeadersId = {"Suplier ID", "Nama Suplier", "No. Bukti", "Tgl. Bayar", "No. P.O.",
                          "Tgl. P.O.", "Jumlah", "", "Kas/Bank", "No. Cek/BG", "Tgl. Clearing"};
    s.invoiceCriteria = {"Purchase ID", "Purchase Date", "Supplier  Name", "Supplier ID", "Balance"};
    s.voucherCriteria = {"Payment ID", "Payment Date", "Supplier Name", "Supplier ID", "Purchases ID"};
    s.invoiceTakeCaption = QStringLiteral("&Back");
    s.memoPartner = QStringLiteral("Payment For Vendor- ");
    s.memoDocument = QStringLiteral(" P.O. No.");
    s.findInvoiceTip = QStringLiteral("Find an open purchase invoice");
    s.chequeDueDays = 6;
    s.accountKeptOnEdit = false;
    s.accountFillsCheque = true;
    s.amountLabelOnBox = true;   // lblJumlah is the caption of TxtJumlah
    s.deleteKeepsNumber = true;  // the deleted voucher's number stays in its box
    return s;
}

SupplierPaymentStore::VoucherCriterion voucherCriterion(int index)
{
    using C = SupplierPaymentStore::VoucherCriterion;
    static const C list[] = {C::PaymentId, C::PaymentDate, C::SupplierName, C::SupplierId, C::PurchaseId};
    return index >= 0 && index < 5 ? list[index] : C::None;
}
SupplierPaymentStore::InvoiceCriterion invoiceCriterion(int index)
{
    using C = SupplierPaymentStore::InvoiceCriterion;
    static const C list[] = {C::PurchaseId, C::PurchaseDate, C::SupplierName, C::SupplierId, C::Balance};
    return index >= 0 && index < 5 ? list[index] : C::None;
}

PaymentVoucherScreen::Account entryOf(const SupplierPaymentStore::Account &a)
{
    return {a.rekId, SupplierPaymentStore::accountText(a), a.namaBank, a.namaPemilik};
}

} // namespace

BayarFaktur::BayarFaktur(const ScreenContext &context, QWidget *parent)
    : PaymentVoucherScreen(context, paymentSettings(), parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("BayarFaktur"));
}

QList<PaymentVoucherScreen::Account> BayarFaktur::accountEntries()
{
    QList<Account> out;
    for (const auto &a : m_store.accounts())
        out << entryOf(a);
    return out;
}

std::optional<PaymentVoucherScreen::Account> BayarFaktur::accountEntry(const QString &rekId)
{
    const auto a = m_store.account(rekId);
    if (!a)
        return std::nullopt;
    return entryOf(*a);
}

std::optional<PaymentVoucherScreen::OpenDocument> BayarFaktur::openDocument(const QString &number)
{
    const auto inv = m_store.openInvoice(number);
    if (!inv)
        return std::nullopt;
    return OpenDocument{inv->noFaktur, inv->kodeSup, inv->namaSup, inv->saldo, false};
}

QString BayarFaktur::partnerName(const QString &code) { return m_store.supplierName(code); }
QString BayarFaktur::proposeNumber() { return m_store.proposeNumber(); }
bool BayarFaktur::numberExists(const QString &number) { return m_store.exists(number); }

std::optional<PaymentVoucherScreen::Entry> BayarFaktur::loadEntry(const QString &number)
{
    const auto v = m_store.loadVoucher(number);
    if (!v)
        return std::nullopt;
    // The name on the cheque or card as it was typed.
    Entry e{v->noBkk, false, v->tgl, v->caraBayar, v->rekId, v->memo, v->penerima, v->namaBankCek, v->noCek,
            v->atasNama, v->tglJtp, {}};
    for (const auto &l : v->lines)
        e.lines << Line{l.noFaktur, l.amount, l.kodeSup, l.namaSup};
    return e;
}

bool BayarFaktur::saveEntry(Entry &e, bool edit)
{
    SupplierPaymentStore::Voucher v;
    v.noBkk = e.number;
    v.numberProposed = e.numberProposed;
    v.tgl = e.tgl;
    v.caraBayar = e.caraBayar;
    v.rekId = e.rekId;
    v.memo = e.memo;
    v.penerima = e.person;
    v.namaBankCek = e.chequeBank;
    v.noCek = e.chequeNo;
    v.atasNama = e.chequeName;
    v.tglJtp = e.tglJtp;
    for (const auto &l : e.lines)
        v.lines << SupplierPaymentStore::Line{l.document, l.amount, l.code, l.name};
    const auto out = edit ? m_store.replaceVoucher(v) : m_store.saveVoucher(v);
    if (!out.ok()) {
        tellOutcome(out);
        return false;
    }
    e.number = out.noBkk;
    return true;
}

void BayarFaktur::tellOutcome(const SupplierPaymentStore::Outcome &out)
{
    const AppState &a = AppState::instance();
    using R = SupplierPaymentStore::Result;
    switch (out.result) {
    case R::Saved:
    case R::Aborted: return;
    case R::NotPositive: tellPlain(QStringLiteral("Please enter amount/total with number values...")); return;
    case R::NoInvoice:
    case R::UnknownAccount:
    case R::NotFound: tellPlain(a.PesanTidakAda); return;
    case R::OverBalance: tellPlain(overBalanceText(out.detail)); return;
    case R::NumberTaken: tellPlain(a.PesanSudahAda); return;
    case R::Journalled: tellPlain(a.PesanTidakBisaHapus + QLatin1Char('\n') + QStringLiteral("Journalled: ") + out.detail); return;
    }
}

bool BayarFaktur::validate()
{
    const AppState &a = AppState::instance();
    if (!txtTglJurnal()->date().isValid()) {
        tellPlain(QStringLiteral("Invalid date formats..."));
        return false;
    }
    if (TotalBayar() < VoucherCommon::halfCent) {
        tellPlain(QStringLiteral("Please enter amount/total with number values..."));
        return false;
    }
    const QString method = TxtCaraBayar()->currentText().trimmed();
    if (method.isEmpty()) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblCaraBayar")) + QStringLiteral(" ..."));
        return false;
    }
    if (!isCash(method)) {
        if (TxtNamaBank()->text().trimmed().isEmpty()) {
            tellPlain(a.PesanIsikan + caption(QStringLiteral("LblBank")) + QStringLiteral(" ..."));
            return false;
        }
        if (TxtNoCek()->text().trimmed().isEmpty()) {
            tellPlain(a.PesanIsikan + caption(QStringLiteral("LblNoCek")) + QStringLiteral(" ..."));
            return false;
        }
        if (TxtPemilik()->text().trimmed().isEmpty()) {
            tellPlain(a.PesanIsikan + caption(QStringLiteral("LblAtasNama")) + QStringLiteral("..."));
            return false;
        }
        if (!TxtTglJTP()->date().isValid()) {
            tellPlain(a.PesanIsikan + caption(QStringLiteral("lblJTP")) + QStringLiteral(" ..."));
            return false;
        }
    }
    // Every method pays out of a cash/bank account of the list.
    if (TxtRekening()->currentText().trimmed().isEmpty()) {
        tellPlain(QStringLiteral("Please enter") + caption(QStringLiteral("LblKasBank")) + QStringLiteral(" ..."));
        return false;
    }
    if (!m_store.account(accountCode())) {
        tellPlain(a.PesanTidakAda);
        return false;
    }
    return true;
}

bool BayarFaktur::mayChange(const QString &number)
{
    const auto out = m_store.frozen(number);
    if (out.ok())
        return true;
    tellOutcome(out);
    return false;
}

bool BayarFaktur::HapusData(const QString &number)
{
    const auto out = m_store.deleteVoucher(number);
    tellOutcome(out);
    return out.ok();
}

std::optional<VoucherCommon::Query> BayarFaktur::voucherQuery(int criterion, const QString &value)
{
    return SupplierPaymentStore::voucherSearch(voucherCriterion(criterion), value);
}

std::optional<VoucherCommon::Query> BayarFaktur::invoiceQuery(int criterion, const QString &value)
{
    return SupplierPaymentStore::invoiceSearch(invoiceCriterion(criterion), value);
}

ReportRequest BayarFaktur::printRequest() const
{
    ReportRequest r = SupplierPaymentStore::printRequest(txtNoBukti()->text(), rights().print);
    r.windowTitle = title().isEmpty() ? r.windowTitle : title();
    return r;
}

} // namespace lumerak
