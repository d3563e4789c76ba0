/*
 * Registers screen "T04" as BayarInvoice, a PaymentVoucherScreen set up for customer receipts
 * against invoices, with its own ReceiptStore on the context's database. receiptSettings supplies
 * the captions and column headers in both languages, the memo wording, the search callbacks for
 * open invoices and for receipt vouchers, and the print request. validate adds the checks this
 * screen needs before a save: the date and total, the payment method, and then either a known cash
 * account or the cheque fields.
 */
#include "sales/BayarInvoice.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("T04", [](const ScreenContext &c) -> QWidget * { return new BayarInvoice(c); })

namespace {

PaymentVoucherSettings receiptSettings()
{
    PaymentVoucherSettings s;
    s.captions = {{"LblDiterimaOleh", "Paid To", "Di Bayar Kepada"}, {"lblDiterimaDari", "Customer", "Pelanggan"},
                  {"LblNoInvoice", "Invice Number", "No. Invoice"}, {"LblTotal", "Amount", "Jumlah"},
                  {"LblBankCek", "Cheque Bank", "Bank"}, {"LblNamaCek", "Check Named", "Nama"},
                  {"LblValue", "Value", "Nilai"}};
    s.labels = {"LblTanggal", "LblDiterimaOleh", "LblBankCek", "LblNamaCek", "lblDiterimaDari", "LblNoInvoice", "LblTotal",
                "LblValue"};
    s.boxes = {"TxtNoInvoice", "TxtKodeCus", "TxtNamaCus"};
    // The lines: an invoice each, the notes they add to.
    s.lineHeadersEn = {"Invoice No.", "Amount", "Customer ID", "Customer Name"};
    s.lineHeadersId = {"No. Invoice", "Jumlah", "Kode Pelanggan", "Nama Pelanggan"};
    s.memoPartner = QStringLiteral("Customer- ");
    s.memoDocument = QStringLiteral(" Invoice No.");
    s.editAddsNoLine = true;
    // The open invoices.
    s.findInvoiceTip = QStringLiteral("Find an open invoice");
    s.invoiceCriteria = {"Invoice No", "Invoice Date", "Customer Name", "Customer Code", "Balance"};
    s.invoiceHeadersEn = {"Customer ID", "Customer Name", "Invoice No.", "Invoice Date.", "Gross", "Discount",
                          "Net", "Sales Tax", "Total", "Paid", "Balance"};
    s.invoiceHeadersId = {"Customer ID", "Nama Pelanggan", "No. Invoice", "Tgl. Invoice", "Bruto", "Diskon",
                          "Netto", "Pajak", "Total", "Di Bayar", "Saldo"};
    // The criterion combo's index picks from this list by position, which follows invoiceCriteria,
    // e.g. index 2 "Customer Name" gives CustomerName.
    s.invoiceSearch = [](int index, const QString &value) {
        using C = ReceiptStore::InvoiceCriterion;
        static const C list[] = {C::InvoiceNo, C::InvoiceDate, C::CustomerName, C::CustomerCode, C::Balance};
        return ReceiptStore::invoiceSearch(VoucherCommon::criterionAt(list, index), value);
    };
    // The receipt vouchers.
    s.voucherCriteria = {"Receipt No", "Payment Date", "Customer Name", "Customer Code", "Invoice No", "Invoice Date"};
    s.voucherHeadersEn = {"Customer ID", "Customer Name", "Voucher No.", "Paid Date", "Invoice No.",
                          "Invoice Date.", "Amount", "Acc#", "Cash/Bank Account", "Check No.", "Cheque Date"};
    s.voucherHeadersId = {"Customer ID", "Nama Pelanggan", "No. Bukti", "Tgl. Bayar", "No. Invoice.",
                          "Tgl. Invoice.", "Jumlah", "Kode", "Kas/Bank", "No. Cek/BG", "Tgl. Clearing"};
    // Indexed by position in the same way, following voucherCriteria; e.g. index 4 "Invoice No"
    // gives InvoiceNo.
    s.voucherSearch = [](int index, const QString &value) {
        using C = ReceiptStore::VoucherCriterion;
        static const C list[] = {C::ReceiptNo, C::PaymentDate, C::CustomerName, C::CustomerCode, C::InvoiceNo, C::InvoiceDate};
        return ReceiptStore::voucherSearch(VoucherCommon::criterionAt(list, index), value);
    };
    // false asks for the receipt form rather than the down-payment one, as Bayar does for every
    // kind except BayarDP.
    s.print = [](const QString &number, bool printRight) { return ReceiptStore::printRequest(number, false, printRight); };
    // The header.
    s.accountSeparator = QStringLiteral(" - ");
    s.deleteKeepsNumber = true;
    return s;
}

} // namespace

BayarInvoice::BayarInvoice(const ScreenContext &context, QWidget *parent)
    : PaymentVoucherScreen(context, receiptSettings(), std::make_unique<ReceiptStore>(*context.db), parent)
{
    setObjectName(QStringLiteral("BayarInvoice"));
}

// An invalid date or a total below half a cent fails with no message here. An empty method is
// named in a message. Cash methods need an account code that the store finds. Any other method
// needs the bank, the cheque number, the owner's name and a valid due date, in that order, and the
// first missing one is reported.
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
    // isCash decides which set of checks applies. An empty accountCode fails without a message
    // from here.
    if (isCash(method)) {
        const QString code = accountCode();
        if (code.isEmpty())
            return false;
        if (!store().account(code)) {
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

} // namespace lumerak
