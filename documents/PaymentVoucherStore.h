// PaymentVoucherStore: what the two payment voucher stores do alike, customer
// receipts (sales/ReceiptStore, BKM + InvoiceBayar) and vendor payments
// (purchasing/SupplierPaymentStore, BKK + FakturBayar). One voucher moves
// money through one cash/bank account and settles one or more invoices, one
// payment row per invoice. The steps are the same on both sides: the number
// drawn in the saving unit (or the typed one checked there, under the same
// series' NumberLock), an edit or
// delete that holds the voucher first and asks the side whether it may still
// change, an edit that takes the stored voucher back and writes it again, the
// load of a voucher with its lines. An edit or delete that waited behind
// another workstation's edit of the voucher is refused as changed, nothing
// written. A side names its tables and statements in a `Side` and answers the
// hooks: why a voucher may not change, the account it is charged on, how it
// is written and how it is taken back.
//   class SupplierPaymentStore : public PaymentVoucherStore {
//       Outcome frozenIn(...) const override;   // journalled?
//       Charge charge(...) override;            // the account given
//       void writeVoucher(...) override;        // BKK + FakturBayar, balances
//       void reverseVoucher(...) override;      // the rows with the signs turned
//   };
#pragma once

#include "core/Db.h"
#include "core/DocumentHold.h"
#include "documents/VoucherCommon.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace lumerak {

class UnitOfWork;

class PaymentVoucherStore {
public:
    enum class Result {
        Saved,
        NotPositive,    // no line (a receipt dialog: no amount) above 0
        UnknownAccount, // the cash/bank account is not there (or not one the voucher may use)
        NoDocument,     // a line's invoice (a dialog's invoice or order) does not exist (detail: its number)
        Cancelled,      // receipts: the invoice or order is cancelled or deleted
        OverBalance,    // a line above what is open on its invoice (detail: the invoice)
        NumberTaken,    // a typed voucher number is in use already
        NotFound,       // no voucher of this screen by that number
        Journalled,     // detail: the journal id
        Deposited,      // receipts: the voucher was deposited
        Cleared,        // receipts: its cheque was cleared
        Changed,        // another workstation changed the voucher while this unit waited for it
        Aborted,        // Abort in the error box: nothing kept
    };
    struct Outcome {
        Result result = Result::Aborted;
        QString number; // the stored number
        QString detail; // invoice number or journal id of a refusal
        bool ok() const { return result == Result::Saved; }
    };

    // One invoice paid: its number, the amount (the store keeps it at cents)
    // and its partner (the store takes the partner from the invoice).
    struct Line {
        QString document;
        double amount = 0;
        QString code;
        QString name;
    };
    // A voucher as keyed or stored (VoucherHeader: person is who paid or
    // took the money, bankCek the bank or card of a cheque).
    struct Voucher : VoucherHeader {
        QString chequeName; // the name on the cheque or card, as typed
        QList<Line> lines;
    };
    // The open balance of an invoice for a voucher line.
    struct OpenInvoice {
        QString number;
        QString code;
        QString name;
        double saldo = 0;
        bool cancelled = false;
    };
    struct Account {
        QString rekId;
        QString namaBank;
        QString noRek;
        QString namaPemilik;
        bool defaultKas = false;
        bool prepaid = false;
    };

    virtual ~PaymentVoucherStore() = default;

    // Cash and bank accounts in RekID order (of all companies and branches);
    // the prepaid ones only when asked for.
    QList<Account> accounts(bool withPrepaid = true) const;
    // The account of a typed code: its own, else the one matching in any case.
    std::optional<Account> account(const QString &rekId) const;
    // "RekID | name padded to 30" + separator + account number.
    static QString accountText(const Account &a, const QString &separator = QStringLiteral(" - "));
    // The partner a typed code names by the look-up rule (its own code, else
    // the one matching in any case; none for several only in case): its code
    // as stored and its name; empty when none.
    struct Partner {
        QString code, name;
    };
    Partner partner(const QString &typed) const;
    // The number a new voucher would get now (shown, not kept).
    QString proposeNumber() const;
    // Any voucher row holds the number, whatever its status.
    bool exists(const QString &number) const;
    std::optional<OpenInvoice> openInvoice(const QString &number) const;
    // A voucher of the screen by its number, lines by invoice number;
    // nullopt when none (or one without payment rows) has it.
    std::optional<Voucher> loadVoucher(const QString &number) const;
    // Why a stored voucher may not change: Saved when it may.
    Outcome frozen(const QString &number) const;

    Outcome saveVoucher(const Voucher &voucher);
    Outcome replaceVoucher(const Voucher &voucher); // edit: same number
    Outcome deleteVoucher(const QString &number);

protected:
    // What a side names.
    struct Side {
        DocumentHold::Table vouchers; // the voucher table and its number column
        QString series, seriesColumn; // the numbering view of the user's numbers
        // Statements, each with the number bound: the header (readHeader's
        // ten columns, then the name on the cheque) and the lines (invoice,
        // amount, partner code and name).
        QString headerSql, linesSql;
        // By the invoice's number: number, partner code and name, balance,
        // cancelled, deleted.
        QString openInvoiceSql;
        // The partner's name by code.
        QString partnerSql;
        // The documents its lines pay, and whether their partners are vendors.
        DocumentHold::Table documents = DocumentHold::invoice();
        bool vendors = false;
    };
    // The account a save or edit moves and whether it is a prepaid one.
    struct Charge {
        QString rekId;
        bool prepaid = false;
    };
    using Refused = VoucherCommon::Refused<Outcome>;
    using Read = std::function<QSqlQuery(const QString &, const QVariantList &)>;

    PaymentVoucherStore(Db &db, Side side, QString noUser);

    // ---- The side's hooks, each inside the unit (frozenIn also outside it).
    // Why the voucher may not change, read through `read`; Saved when it may.
    virtual Outcome frozenIn(const Read &read, const QString &number) const = 0;
    // The account the voucher is charged on; an edit asks before the stored
    // voucher is taken back.
    virtual Charge charge(UnitOfWork &u, const Voucher &v, bool edit) = 0;
    virtual void writeVoucher(UnitOfWork &u, const Voucher &v, const Charge &charge) = 0;
    virtual void reverseVoucher(UnitOfWork &u, const QString &number) = 0;

    // The voucher search's rows, read a page at a time: `select` gives the
    // eleven columns the voucher windows show (partner code and name, voucher
    // number and date, invoice number and date, amount, account, its name,
    // cheque number and date) and the payment row's ID, ordered by partner,
    // voucher, invoice and ID.
    static VoucherCommon::PagedSearch voucherRows(const QString &select, const QString &partner, const QString &number,
                                                  const QString &document);
    // The lines with an amount (a cleared row passed over), invoice numbers
    // trimmed and amounts at cents, and their total; none: NotPositive.
    static QList<Line> paidLines(const Voucher &v, double *total);
    Outcome run(const QString &prefix, const std::function<Outcome(UnitOfWork &)> &body);

    Db &m_db;
    QString m_noUser;

    // Holds, in the lock order (LockOrder), every row an edit, delete or save
    // moves: the invoices of the stored voucher `stored` (none for a save) and
    // of the lines keyed, in number order, then their partners, then the
    // stored and the keyed accounts; before the first of them is written.
    void holdMoved(UnitOfWork &u, const QString &stored, const QList<Line> &keyed, const QString &keyedAccount);

private:
    // Holds the stored voucher and confirms it may change; refused otherwise:
    // NotFound when there is none, Changed when another workstation's edit
    // wrote it again while this unit waited for its rows.
    void holdUnchanged(UnitOfWork &u, const QString &number);

    Side m_side;
};

} // namespace lumerak
