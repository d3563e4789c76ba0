// PeriodRows: an account's balance row (BB) of a period that it lacks, opened
// with what the rows under it already hold, so a header keyed after documents
// were posted reads as the sum of its accounts from the start. The chart
// (ledger/AccountStore) opens one for every account it saves, header or
// detail, whenever a period is active:
//  - SaldoAwal and SaldoAkhir: the detail rows whose header walk
//    (AccountCode::postingHeaders) names the account, each turned from its own
//    side to the account's (a contra row counts against it);
//  - a current-year profit row (AccountCode::profitRows) adds the profit the
//    profit accounts hold (credits less debits), as posting adds it.
// Runs on the caller's connection, inside the caller's unit.
//   PeriodRows::open(db, ctx, {"4100", "SALES", "C", false});
#pragma once

#include "core/Db.h"
#include "ledger/LedgerContext.h"

namespace lumerak {

class PeriodRows {
public:
    struct Account {
        QString kodeAcc;
        QString namaAcc;
        QString dk;
        bool detail = false;
    };
    struct Held {
        double saldoAwal = 0;
        double saldoAkhir = 0;
    };

    // What the period's detail rows below `account` hold, in its sense.
    static Held heldBelow(Db &db, const LedgerContext &ctx, const Account &account);
    // Inserts the account's row of ctx's period with heldBelow(); false (and
    // nothing written) when the row is there already.
    static bool open(Db &db, const LedgerContext &ctx, const Account &account);
};

} // namespace lumerak
