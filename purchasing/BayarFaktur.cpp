/*
 * Registers the vendor payment screen under "T07" and fills the shared voucher window's settings:
 * captions in both languages, the line and search grid headers, the maps from a search combo index
 * to a store criterion, and the memo and cheque rules. The constructor passes these settings and a
 * SupplierPaymentStore on the screen's database to PaymentVoucherScreen. Before a save, validate
 * checks the journal date, a positive total and the payment method, then the bank and cheque
 * fields for a non-cash method, then the cash/bank account, and it stops at the first failure with
 * one message.
 */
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
    // Each entry is an object name, its English caption and its Indonesian caption; SetBahasa of
    // the shared window picks one of the two by the language.
    s.captions = {{"lblPaidTo", "Paid To", "Dibayar Kepada"}, {"LblNoOrder", "P.O Number", "No. P.O"},
                  {"LblDibayarOleh", "Paid By", "Dibayar Oleh"}, {"lblJumlah", "Amount", "Jumlah"},
                  {"LblBank", "Bank", "Bank"}, {"LblAtasNama", "Name", "Nama"}, {"lblCari1", "Search By", "Kretaria"},
                  {"LblValues", "Values", "Nilai"}, {"lblCari2", "Values", "Nilai"}};
    s.labels = {"lblDate", "LblDibayarOleh", "LblBank", "LblAtasNama", "lblPaidTo", "LblNoOrder", "lblJumlah", "LblValues"};
    s.boxes = {"TxtNoFaktur", "TxtKodeSup", "TxtNamaSup"};
    // The lines: a P.O. each, the notes they add to.
    s.lineHeadersEn = {"P.O. No.", "Amount", "Vendor Code", "Vendor Name"};
    s.lineHeadersId = {"No. P.O.", "Jumlah", "Kode Suplier", "Nama Suplier"};
    s.memoPartner = QStringLiteral("Payment For Vendor- ");
    s.memoDocument = QStringLiteral(" P.O. No.");
    s.amountLabelOnBox = true;   // lblJumlah is the caption of TxtJumlah
    // The open purchase invoices.
    s.findInvoiceTip = QStringLiteral("Find an open purchase invoice");
    s.invoiceTakeCaption = QStringLiteral("&Back");
    s.invoiceCriteria = {"Purchase ID", "Purchase Date", "Supplier  Name", "Supplier ID", "Balance"};
    s.invoiceHeadersEn = {"Vendor ID", "Vendor Name", "P.O. Number", "P.O. Date", "Gross", "Discount",
                          "Net", "Tax", "Total", "Paid", "Balance"};
    s.invoiceHeadersId = {"Suplier ID", "Nama Suplier", "No. P.O.", "Tgl. P.O.", "Bruto", "Diskon",
                          "Netto", "Pajak", "Total", "Di Bayar", "Saldo"};
    // The combo index picks the criterion by position in list, so list must stay in the order of
    // invoiceCriteria: index 1, "Purchase Date", maps to C::PurchaseDate.
    s.invoiceSearch = [](int index, const QString &value) {
        using C = SupplierPaymentStore::InvoiceCriterion;
        // Static, so the array is built once and shared by every call of the lambda.
        static const C list[] = {C::PurchaseId, C::PurchaseDate, C::SupplierName, C::SupplierId, C::Balance};
        return SupplierPaymentStore::invoiceSearch(VoucherCommon::criterionAt(list, index), value);
    };
    // The payment vouchers.
    s.voucherCriteria = {"Payment ID", "Payment Date", "Supplier Name", "Supplier ID", "Purchases ID"};
    s.voucherHeadersEn = {"Vendor ID", "Vendor Name", "Voucher Number", "Payment Date", "P.O. Number",
                          "P.O. Date", "Amount", "Acc#", "Cash/Bank", "Cheque No.", "Cheque Date"};
    s.voucherHeadersId = {"Suplier ID", "Nama Suplier", "No. Bukti", "Tgl. Bayar", "No. P.O.",
                          "Tgl. P.O.", "Jumlah", "Kode", "Kas/Bank", "No. Cek/BG", "Tgl. Clearing"};
    // The same positional mapping for saved vouchers: index 4, "Purchases ID", maps to
    // C::PurchaseId, so voucherCriteria and this list must change together.
    s.voucherSearch = [](int index, const QString &value) {
        using C = SupplierPaymentStore::VoucherCriterion;
        static const C list[] = {C::PaymentId, C::PaymentDate, C::SupplierName, C::SupplierId, C::PurchaseId};
        return SupplierPaymentStore::voucherSearch(VoucherCommon::criterionAt(list, index), value);
    };
    // Print goes through the store's print request for the voucher shown.
    s.print = &SupplierPaymentStore::printRequest;
    // The header.
    s.chequeDueDays = 6;
    s.accountKeptOnEdit = false;
    s.accountFillsCheque = true;
    // Set here, while most of the other flags are left at the shared window's defaults.
    s.deleteKeepsNumber = true;  // the deleted voucher's number stays in its box
    s.notPositiveText = QStringLiteral("Please enter amount/total with number values...");
    return s;
}

} // namespace

BayarFaktur::BayarFaktur(const ScreenContext &context, QWidget *parent)
    : PaymentVoucherScreen(context, paymentSettings(), std::make_unique<SupplierPaymentStore>(*context.db), parent)
{
    setObjectName(QStringLiteral("BayarFaktur"));
}

bool BayarFaktur::validate()
{
    const AppState &a = AppState::instance();
    // The journal date is checked first, before any amount, so a bad date is always the message
    // the user sees first.
    if (!txtTglJurnal()->date().isValid()) {
        tellPlain(QStringLiteral("Invalid date formats..."));
        return false;
    }
    // A total under VoucherCommon::halfCent is refused, and that includes zero and negative
    // totals, so an amount that would show as 0.00 is never saved.
    if (TotalBayar() < VoucherCommon::halfCent) {
        tellPlain(QStringLiteral("Please enter amount/total with number values..."));
        return false;
    }
    const QString method = TxtCaraBayar()->currentText().trimmed();
    if (method.isEmpty()) {
        // The message is AppState's PesanIsikan prefix plus the label's current caption, so it
        // follows the chosen language.
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblCaraBayar")) + QStringLiteral(" ..."));
        return false;
    }
    // A method that isCash does not accept needs a bank, a cheque number, the holder's name and a
    // valid due date, checked in that order; a cash method skips all four.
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
    // A typed account code that the store does not know is refused with PesanTidakAda, even when
    // the box itself is not empty.
    if (!store().account(accountCode())) {
        tellPlain(a.PesanTidakAda);
        return false;
    }
    return true;
}

} // namespace lumerak
