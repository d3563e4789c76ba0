// SupplierPaymentStore: money paid out to vendors, as payment vouchers (BKK
// Status "0") of the vendor payment screen (BayarFaktur, T07). One voucher
// pays one or more purchase invoices out of one cash or bank account: one BKK
// row and one FakturBayar row per invoice line, and per line, by arithmetic
// updates in the same unit of work: the invoice's Saldo down and Bayar up, its
// vendor's payable (Supplier.SaldoAkhir) down, the account (Bank.SaldoAkhir)
// down.
//   SupplierPaymentStore s(db);
//   auto r = s.saveVoucher(v);     // r.result == Saved, r.noBkk the drawn number
// Amounts are taken at cents; edit and delete replay the stored rows with the
// signs turned (reverse), so a delete leaves every figure as before the save.
// A voucher the batch run has journalised is neither edited nor deleted.
#pragma once

#include "core/Db.h"
#include "documents/VoucherCommon.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace lumerak {

class UnitOfWork;

class SupplierPaymentStore {
public:
    enum class Result {
        Saved,
        NotPositive,    // no line with an amount above 0
        UnknownAccount, // the paying account is no cash/bank account
        NoInvoice,      // a line's purchase invoice does not exist (detail: its number)
        OverBalance,    // a line above what is open on its invoice (detail: the invoice)
        NumberTaken,    // a typed voucher number is in use already
        NotFound,       // no voucher of this screen by that number
        Journalled,     // detail: the journal id
        Aborted,        // Abort in the error box: nothing kept
    };
    struct Outcome {
        Result result = Result::Aborted;
        QString noBkk;  // the stored number
        QString detail; // invoice number or journal id of a refusal
        bool ok() const { return result == Result::Saved; }
    };

    struct Line {
        QString noFaktur;
        double amount = 0; // rounded to cents by the store
        QString kodeSup;   // the invoice's vendor (the store takes it from the invoice)
        QString namaSup;
    };
    struct Voucher {
        QString noBkk;
        bool numberProposed = true; // an untouched proposal: a newer one is drawn when it was taken
        QDate tgl;
        QString caraBayar;
        QString rekId;
        QString memo;        // Keterangan, and each line's Memo
        QString penerima;    // "Paid By"
        QString namaBankCek; // bank or card of a cheque
        QString noCek;
        QString atasNama;    // the name on the cheque or card, as typed
        QDate tglJtp;
        double jumlah = 0;   // loaded: the stored total
        QList<Line> lines;
    };
    struct OpenInvoice {
        QString noFaktur;
        QString kodeSup;
        QString namaSup;
        double saldo = 0;
    };
    struct Account {
        QString rekId;
        QString namaBank;
        QString noRek;
        QString namaPemilik;
    };

    explicit SupplierPaymentStore(Db &db, QString noUser = QString());

    // Every cash and bank account, in RekID order (of all companies and branches).
    QList<Account> accounts() const;
    std::optional<Account> account(const QString &rekId) const;
    // "RekID | name padded to 30/account number"
    static QString accountText(const Account &a);
    QString supplierName(const QString &kodeSup) const;
    // The number a new voucher would get now (shown, not kept).
    QString proposeNumber() const;
    bool exists(const QString &noBkk) const;
    std::optional<OpenInvoice> openInvoice(const QString &noFaktur) const;
    // A voucher of this screen by its number (lines by invoice number).
    std::optional<Voucher> loadVoucher(const QString &noBkk) const;
    // Why a stored voucher may not change: Saved when it may.
    Outcome frozen(const QString &noBkk) const;

    Outcome saveVoucher(const Voucher &voucher);
    Outcome replaceVoucher(const Voucher &voucher); // edit: same number, the account given
    Outcome deleteVoucher(const QString &noBkk);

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

private:
    using Refused = VoucherCommon::Refused<Outcome>;
    void writeVoucher(UnitOfWork &u, const Voucher &v);
    Outcome run(const QString &prefix, const std::function<Outcome(UnitOfWork &)> &body);

    Db &m_db;
    QString m_noUser;
};

} // namespace lumerak
