// ReceiptStore: money a customer pays in, as receipt vouchers (BKM). A receipt
// dialog (Bayar, in three kinds) of the invoice, delivery or order screen pays
// one document; the customer receipt voucher screen (BayarInvoice, T04, a
// documents/PaymentVoucherStore) pays several invoices at once. Each receipt
// is one voucher row, one payment row per document paid (InvoiceBayar, or
// SalesOrderBayar for an order's down payment), and moves, by arithmetic
// updates in the same unit of work: the document's Bayar / Saldo / PAID (PAID
// following the balance in the same update), the invoice's sales order
// (dialogs only), the customer's receivable (down) and the cash/bank account
// (up; down for a prepaid account on the voucher screen).
// Undoing a receipt (reverse) replays its payment rows with the signs turned,
// so a voucher's edit or delete or a document's un-pay leaves every balance,
// Bayar and PAID as before it.
//   ReceiptStore s(db);
//   auto r = s.saveDialog(receipt);      // r.result == Saved, r.noBkm the drawn number
#pragma once

#include "documents/PaymentVoucherStore.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QList>
#include <functional>
#include <QString>
#include <optional>

namespace lumerak {

class UnitOfWork;

class ReceiptStore : public PaymentVoucherStore {
public:
    // The three receipt dialogs: an invoice from the invoice screen, an invoice
    // from the delivery screen, an order's down payment.
    enum class Kind { Bayar, Bayar2, BayarDP };

    // Who writes: the signed-in user, company and branch.
    struct Session {
        QString noUser;
        QString company;
        QString branch;
        static Session current();
    };

    // ---- Receipt dialogs
    struct DialogReceipt {
        Kind kind = Kind::Bayar;
        QDate tgl;
        QString caraBayar;
        QString rekId;
        QString memo;      // Bayar, BayarDP; Bayar2 writes its own note
        QString penerima;
        QString namaCus;   // payer's name as shown (Penyetor, Debitur)
        QString noDokumen; // invoice number, or the order's for BayarDP
        double amount = 0; // rounded to cents by the caller
    };
    // What a dialog shows of its document.
    struct Document {
        QString number;
        QString kodeCus;
        QString namaCus;
        double saldo = 0;
        bool cancelled = false;
    };
    explicit ReceiptStore(Db &db, Session session = Session::current());

    std::optional<Document> document(Kind kind, const QString &number) const;
    // The number a new receipt would get now (shown, not kept).
    QString proposeNumber(Kind kind) const;
    using PaymentVoucherStore::proposeNumber;
    QString proposeVoucherNumber() const { return proposeNumber(); }

    Outcome saveDialog(const DialogReceipt &receipt);

    // ---- Customer receipt vouchers (several invoices): PaymentVoucherStore's
    // loadVoucher, frozen, saveVoucher, replaceVoucher (on the stored account),
    // deleteVoucher; person is who took the money in, the name on the cheque
    // is kept in BKM.Debitur.

    // Takes a receipt back inside the caller's unit: the voucher held first,
    // every payment row with the signs turned, then the rows and the voucher. The document's un-pay
    // uses it for a dialog receipt.
    static void reverse(UnitOfWork &unit, const QString &noBkm);

    // ---- Searches (bound values; a bad date gives nullopt)
    enum class VoucherCriterion { None, ReceiptNo, PaymentDate, CustomerName, CustomerCode, InvoiceNo, InvoiceDate };
    enum class InvoiceCriterion { None, InvoiceNo, InvoiceDate, CustomerName, CustomerCode, Balance };
    using Query = VoucherCommon::Query;
    static std::optional<Query> voucherSearch(VoucherCriterion c, const QString &value);
    static std::optional<Query> invoiceSearch(InvoiceCriterion c, const QString &value);

    // ---- The receipt form of a voucher: KWITANSI, or KWITANSIDP for a down payment.
    static ReportRequest printRequest(const QString &noBkm, bool downPayment, bool printRight);

protected:
    // A journalled, deposited or cleared voucher may not change.
    Outcome frozenIn(const Read &read, const QString &number) const override;
    // A save: the account given; an edit: the account the voucher was stored
    // on, in that account's direction (a prepaid account is lowered).
    Charge charge(UnitOfWork &u, const Voucher &v, bool edit) override;
    void writeVoucher(UnitOfWork &u, const Voucher &v, const Charge &charge) override;
    void reverseVoucher(UnitOfWork &u, const QString &number) override { reverse(u, number); }

private:
    Session m_session;
};

} // namespace lumerak
