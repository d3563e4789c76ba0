// AccountStore: the chart of accounts — the AccountTab rows and, for each
// account, its balance row (BB) of the active period. Saving an account writes
// the columns derived from its code (class, groups, level, report group) and
// gives it, or renames, its active-period row; deleting removes an account
// nothing refers to any more, together with its empty active-period row. Both
// confirm the period they are given inside their unit (ActivePeriod): one
// another workstation closed meanwhile is refused once (Aborted, the user
// told), the program's state then holding the open period for the next try.
//   AccountStore s(db);
//   s.save({"1110", "CASH ON HAND", "D", true});   // Level 3, Tipe "ACTIVA" + blanks
#pragma once

#include "core/Db.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class AccountStore {
public:
    struct Account {
        QString kodeAcc;
        QString namaAcc;
        QString dk;          // "D" or "C"
        bool detail = false;
        int level = 0;
    };

    // InUse: the side or the detail flag of an account in use would change
    // (a balance in some period, posted journal lines or accounts below it);
    // only its name may change then, so its balances keep their meaning.
    enum class SaveResult { Saved, BadCode, BadSide, NoName, InUse, Aborted };
    enum class DeleteResult {
        Deleted,
        Deletable,     // the answer of canDelete when nothing stands in the way
        NotFound,
        HasBalance,    // a balance row with an amount in some period
        HasJournal,    // journal lines on the account
        HasChildren,   // accounts below it in the code hierarchy
        UsedByMaster,  // cash/bank, product, cost item, partner, parameter, voucher line
        Aborted,
    };

    explicit AccountStore(Db &db) : m_db(db) {}

    // Every account in code order.
    QList<Account> list();
    std::optional<Account> find(const QString &kodeAcc);
    bool exists(const QString &kodeAcc);
    // Whether the account has its balance row in the period.
    bool hasPeriodRow(const QString &kodeAcc, const QString &periode);

    // Writes the account (new or existing) and its active-period balance row in
    // one unit of work. The balance row is looked up now, in the period active
    // now; a new row holds what the rows under it hold (PeriodRows), the
    // current-year profit of the profit accounts too when the account is one
    // of kodeAccLabaBerjalan's profit rows. Without an active period only the
    // account is written. An account in use keeps its side and detail flag
    // (InUse, nothing written). A period the books no longer hold open:
    // Aborted, nothing written (ActivePeriod::require).
    SaveResult save(const Account &account, const QString &periodeAktif,
                    const QString &kodeAccLabaBerjalan = QString());

    // Whether an account may go: Deletable, NotFound, or the first thing that
    // still refers to it (a balance in any period, journal lines, accounts
    // below it, master data or parameters).
    DeleteResult canDelete(const QString &kodeAcc);
    // Whether an existing account is in use: a balance in any period, posted
    // journal lines or accounts below it. Its side and detail flag then stay.
    bool inUse(const QString &kodeAcc);
    // Deletes the account and its active-period balance row in one unit;
    // Aborted, nothing deleted, when the books no longer hold that period open.
    DeleteResult remove(const QString &kodeAcc, const QString &periodeAktif);

    // The DaftarAccount print: every account in code order.
    static QString printSql();

private:
    Db &m_db;
};

} // namespace lumerak
