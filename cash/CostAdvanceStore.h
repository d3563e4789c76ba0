// CostAdvanceStore: cost advances (the Cost Advance window, T10). An advance
// is paid out of a cash or bank account into a prepaid account, and later
// settled against the costs actually spent:
//   payout      BKK "11" 000000000301  RekID 101 (cash)     Jumlah 1,000.00  NoTarik 000000000501
//               BKM "11" 000000000501  RekID 109 (prepaid)  Jumlah 1,000.00  NoSetor 000000000301
//   overplus    BKK "12" 000000000302  one row per cost line, RekID 109, Jumlah 300.00 (D), NoAccepted 000000000301
//               BKM "12" 000000000502  RekID 101, Jumlah 300.00, NoSetor 000000000302 (also for D = 0)
//   shortage    BKK "13" 000000000302  one row per cost line, RekID 101, NamaBankCek 109, Jumlah 200.00 (S)
// A payout moves cash/bank - A and prepaid + A; a settlement moves prepaid - A,
// cash/bank + D (or - S) and each line's used budget (BB.Realisasi of the
// active period), and marks the advance accepted (once: a second settlement
// is refused). The advance amount and its prepaid account are always read
// from the stored advance. Every save and delete is one unit that first
// requires the active period; a delete holds the voucher (and the advance)
// first, takes back exactly the stored figures and is refused once a journal
// has taken the voucher or, for an advance, while it is settled.
//
// `cash/CostAdvanceStore` (T10): a payout is a `BKK` "11" (cash/bank - A, `NoTarik` the receipt)
// and a `BKM` "11" (prepaid + A, `NoSetor` the payout); a settlement holds the advance first and
// claims it (`UPDATE ... SET Accepted WHERE Accepted = false`, one row or refused), reads A and the
// prepaid account from the stored advance, and writes one `BKK` row per cost line: "12" with an
// overplus `BKM` "12" (cash/bank + D, also for D = 0) or "13" (cash/bank - S, `NamaBankCek` the
// prepaid account); prepaid - A, each line's `Realisasi` of the active period. Amounts at cents
// both ways; a delete takes back the stored figures and is refused when journalled or, for an
// advance, while settled. `cash/AdvancePayment` is its window (payout mode by New, settlement mode
// by Edit while an unsettled advance is shown; two `CashBankPicker`s, ordinary and prepaid apart;
// `CostLineEditor`; prints "BKKADVANCE" and "BKK2"). `journals/JurnalAdvance` (payments kind, order
// 30) journalises the settlements: receipt, cost lines, shortage, the advance off the prepaid
// account.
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
