// SupplierPaymentStore: money paid out to vendors, as payment vouchers (BKK
// Status "0") of the vendor payment screen (BayarFaktur, T07), on
// PaymentVoucherStore. One voucher pays one or more purchase invoices out of
// one cash or bank account: one BKK row and one FakturBayar row per invoice
// line, and per line, by arithmetic updates in the same unit of work: the
// invoice's Saldo down and Bayar up (the update itself checks the balance, so
// two workstations cannot both pay the last of it), its vendor's payable
// (Supplier.SaldoAkhir) down, the account (Bank.SaldoAkhir) down. The name on
// the cheque or card is kept in BKK.AtasNama.
// Amounts are taken at cents; edit and delete replay the stored rows with the
// signs turned (reverse), so a delete leaves every figure as before the save.
// A voucher the batch run has journalised is neither edited nor deleted.
//   SupplierPaymentStore s(db);
//   auto r = s.saveVoucher(v);     // r.result == Saved, r.noBkk the drawn number
#pragma once

#include "documents/PaymentVoucherStore.h"
#include "report/ReportRequest.h"

namespace lumerak {

class SupplierPaymentStore : public PaymentVoucherStore {
public:
    // Outcome, Voucher (person: "Paid By"; the name on the cheque or card kept
    // in BKK.AtasNama), Line, OpenInvoice, Account: PaymentVoucherStore's.
    // The results of a vendor payment: never Cancelled, Deposited or Cleared.

    explicit SupplierPaymentStore(Db &db, QString noUser = QString());

    // Takes a supplier payment back inside the caller's unit: every FakturBayar
    // row with the signs turned, then the rows and the voucher.
    static void reverse(UnitOfWork &unit, const QString &noBkk);

    // ---- Searches (bound values; a bad date gives nullopt)
    enum class VoucherCriterion { None, PaymentId, PaymentDate, SupplierName, SupplierId, PurchaseId };
    enum class InvoiceCriterion { None, PurchaseId, PurchaseDate, SupplierName, SupplierId, Balance };
    using Query = VoucherCommon::Query;
    static std::optional<Query> voucherSearch(VoucherCriterion c, const QString &value);
    static std::optional<Query> invoiceSearch(InvoiceCriterion c, const QString &value);

    // The printed voucher "BKK" of a number.
    static ReportRequest printRequest(const QString &noBkk, bool printRight);

protected:
    // A journalled voucher (DiJurnal or a JurnalID) may not change.
    Outcome frozenIn(const Read &read, const QString &number) const override;
    // The account given, edit or not (checked as the voucher is written).
    Charge charge(UnitOfWork &u, const Voucher &v, bool edit) override;
    void writeVoucher(UnitOfWork &u, const Voucher &v, const Charge &charge) override;
    void reverseVoucher(UnitOfWork &u, const QString &number) override { reverse(u, number); }
};

} // namespace lumerak
