// CostAdvanceStore: cost advances (the Cost Advance window, T10,
// cash/AdvancePayment). An advance is paid out of a cash or bank account into
// a prepaid account, and later settled against the costs actually spent:
//   payout      BKK "11" 000000000301  RekID 101 (cash)     Jumlah 1,000.00  NoTarik 000000000501
//               BKM "11" 000000000501  RekID 109 (prepaid)  Jumlah 1,000.00  NoSetor 000000000301
//   overplus    BKK "12" 000000000302  one row per cost line, RekID 109, Jumlah 300.00 (D), NoAccepted 000000000301
//               BKM "12" 000000000502  RekID 101, Jumlah 300.00, NoSetor 000000000302 (also for D = 0)
//   shortage    BKK "13" 000000000302  one row per cost line, RekID 101, NamaBankCek 109, Jumlah 200.00 (S)
// A payout moves cash/bank - A and prepaid + A; a settlement moves prepaid - A,
// cash/bank + D (or - S) and each line's used budget (BB.Realisasi of the
// active period), and claims the advance (an update of Accepted from false:
// a second settlement is refused). The advance amount and its prepaid account
// are always read from the stored advance. Every save and delete is one unit
// that first requires the active period; a delete holds the voucher (and the
// advance) first, takes back exactly the stored figures, at cents, and is
// refused once a journal has taken the voucher or, for an advance, while it is
// settled. journals/JurnalAdvance journalises the settlements.
#pragma once

#include "cash/VoucherKit.h"

namespace lumerak {

class CostAdvanceStore {
public:
    enum class Kind { Advance, Overplus, Shortage };

    struct CostLine {
        QString kodeBiaya;
        QString kodeJenisBiaya;
        QString diskripsi; // loaded
        double amount = 0; // rounded to cents by the store
    };

    // A payout as keyed. VoucherHeader: number (NoBKK), rekId (the cash/bank
    // account paid from), person (payee), jumlah (the advance).
    struct Payout : VoucherHeader {
        QString prepaidRekId;
    };

    // A settlement as keyed: the advance it settles, the cash/bank account
    // that takes the overplus or pays the shortage, the cost lines. The
    // advance amount and the prepaid account are the stored advance's.
    struct Settlement : VoucherHeader {
        QString advanceNumber;
        QList<CostLine> lines;
    };

    // A voucher as stored, in the terms the window shows it: rekId is the
    // cash/bank account and prepaidRekId the prepaid one, whatever the kind.
    struct Voucher : VoucherHeader {
        Kind kind = Kind::Advance;
        QString prepaidRekId;
        QString prepaidNama;
        bool accepted = false;  // an advance: settled
        QString advanceNumber;  // a settlement: NoAccepted
        QList<CostLine> lines;  // a settlement
        double costTotal = 0;   // a settlement: the sum of its lines
    };

    CostAdvanceStore(Db &db, const QString &noUser, const QString &company, const QString &branch,
                     LedgerContext ledger = VoucherKit::ledgerNow());
    // The signed-in user, company and branch.
    explicit CostAdvanceStore(Db &db);

    QString proposeNumber() const;
    // Any BKK row holds the number, whatever its status.
    bool numberInUse(const QString &number) const;
    // A voucher of the cost advances ("11", "12", "13") by its number; nullopt otherwise.
    std::optional<Voucher> load(const QString &number) const;

    VoucherOutcome payout(const Payout &p);
    // Refusals: NotFound (no advance by that number), Settled (accepted
    // already), NoLines (no cost line above 0), UnknownAccount, UnknownCode.
    VoucherOutcome settle(const Settlement &s);
    // Refusals: NotFound, Journalled, Settled (an advance with its settlement).
    VoucherOutcome remove(const QString &number);

    // The payee code: the text before the first "|", trimmed, or the whole trimmed text.
    static QString payeeCode(const QString &payee);
    // The notes of a payout left blank: "Cost Advance" (by language) + " " + payee.
    static QString payoutNotes(const QString &payee, bool indonesian);

    // ---- Search and print
    enum class Scope { Advances, Settlements, All };
    enum class Criterion { None, PaymentNumber, PaymentDate, CashBankAccount, ExpenseAccount };
    // Number, date, method, From, its name, To, its name, amount, paid to, notes;
    // nullopt for a date that is none.
    static std::optional<VoucherKit::Query> search(Scope scope, Criterion c, const QString &value);
    // "BKKADVANCE" for an advance, "BKK2" for a settlement.
    static ReportRequest printRequest(const QString &number, bool advance, bool printRight);

private:
    Db &m_db;
    QString m_noUser;
    QString m_company;
    QString m_branch;
    LedgerContext m_ledger;
};

} // namespace lumerak
