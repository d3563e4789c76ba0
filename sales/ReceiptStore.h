// ReceiptStore: money a customer pays in, as receipt vouchers (BKM). A receipt
// dialog of the invoice, delivery or order screen pays one document; the
// customer receipt voucher screen pays several invoices at once. Each receipt
// is one voucher row, one payment row per document paid (InvoiceBayar, or
// SalesOrderBayar for an order's down payment), and moves, by arithmetic
// updates in the same unit of work: the document's Bayar / Saldo / PAID, the
// invoice's sales order (dialogs only), the customer's receivable (down) and
// the cash/bank account (up; down for a prepaid account on the voucher screen).
//   ReceiptStore s(db);
//   auto r = s.saveDialog(receipt);      // r.result == Saved, r.noBkm the drawn number
// Undoing a receipt replays its payment rows with the signs turned, so a
// delete or an un-pay leaves every balance, Bayar and PAID as before it.
#pragma once

#include "core/Db.h"
#include "documents/VoucherCommon.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QList>
#include <functional>
#include <QString>
#include <optional>

namespace lumerak {

class UnitOfWork;

class ReceiptStore {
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

    enum class Result {
        Saved,
        NotPositive,     // amount (or voucher total) not above 0
        UnknownAccount,  // no such cash/bank account (dialogs: or a prepaid one)
        NoDocument,      // the invoice or order does not exist
        Cancelled,       // the invoice or order is cancelled or deleted
        OverBalance,     // a voucher line above the invoice's open balance (detail: the invoice)
        NumberTaken,     // a typed voucher number is in use already
        NotFound,        // no voucher of this screen by that number
        Journalled,      // detail: the journal id
        Deposited,
        Cleared,
        Aborted,         // Abort in the error box: nothing kept
    };
    struct Outcome {
        Result result = Result::Aborted;
        QString noBkm;   // the stored number
        QString detail;  // invoice number or journal id of a refusal
        bool ok() const { return result == Result::Saved; }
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
    struct Account {
        QString rekId;
        QString namaBank;
        QString noRek;
        bool defaultKas = false;
        bool prepaid = false;
    };

    explicit ReceiptStore(Db &db, Session session = Session::current());

    std::optional<Document> document(Kind kind, const QString &number) const;
    // Cash and bank accounts in RekID order; prepaid ones only when asked for.
    QList<Account> accounts(bool withPrepaid) const;
    std::optional<Account> account(const QString &rekId) const;
    QString customerName(const QString &kodeCus) const;
    // The number a new receipt would get now (shown, not kept).
    QString proposeNumber(Kind kind) const;
    QString proposeVoucherNumber() const;
    // The account-list text: RekID | name padded to 30 - account number.
    static QString accountText(const Account &a, const QString &separator = QStringLiteral(" - "));

    Outcome saveDialog(const DialogReceipt &receipt);

    // ---- Customer receipt vouchers (several invoices)
    struct Line {
        QString noInvoice;
        double amount = 0; // rounded to cents
        QString kodeCus;
        QString namaCus;
    };
    struct Voucher {
        QString noBkm;
        bool numberProposed = true; // untouched proposal: a newer one is drawn when it was taken
        QDate tgl;
        QString caraBayar;
        QString rekId;
        QString memo;
        QString penerima;
        QString namaBank;  // bank or card of a cheque
        QString noCek;
        QString debitur;   // name on the cheque
        QDate tglJtp;
        double jumlah = 0;  // loaded: the stored total
        QString status;     // loaded: "0" or "10"
        QList<Line> lines;
    };
    // The open balance of an invoice for a voucher line; nullopt when unknown.
    struct OpenInvoice {
        QString noInvoice;
        QString kodeCus;
        QString namaCus;
        double saldo = 0;
        bool cancelled = false;
    };
    std::optional<OpenInvoice> openInvoice(const QString &noInvoice) const;
    // A voucher of the customer receipt screen by its number (rows by invoice number).
    std::optional<Voucher> loadVoucher(const QString &noBkm) const;
    // Why a stored voucher may not change: Saved when it may.
    Outcome frozen(const QString &noBkm) const;

    Outcome saveVoucher(const Voucher &voucher);
    Outcome replaceVoucher(const Voucher &voucher); // edit: same number, stored account
    Outcome deleteVoucher(const QString &noBkm);

    // Takes a receipt back inside the caller's unit: every payment row with
    // the signs turned, then the rows and the voucher. The document's un-pay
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
    bool exists(const QString &noBkm) const;

private:
    using Refused = VoucherCommon::Refused<Outcome>;
    void writeVoucher(UnitOfWork &u, const Voucher &v, const QString &rekId, bool prepaid);
    Outcome run(const std::function<Outcome(UnitOfWork &)> &body, const QString &prefix);

    Db &m_db;
    Session m_session;
};

} // namespace lumerak
