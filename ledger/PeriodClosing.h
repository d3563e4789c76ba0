// Monthly and yearly closing: carries the ledger and the month balances of
// products, customers, vendors and cash/bank accounts from the active period
// into the next month, in one unit of work, so a failure leaves the books as
// they were and the closing can simply be run again. The month rows hold
// each balance as at the last day of the closed month (BookBalances), also
// when documents of the next month were entered before the closing.
//   Monthly 03/2024 into 04/2024: every account opens 04 with its closing
//   balance of 03 (the current-year profit and retained earnings keep the
//   year's opening balance in SaldoAwal); the profit of the year so far stands
//   on the current-year profit rows.
//   Yearly 12/2024 into 01/2025: the current-year profit goes to retained
//   earnings, and the income and expense classes (4 and up) open at zero.
#pragma once

#include "core/Db.h"

#include <functional>

namespace lumerak {

class PeriodClosing {
public:
    // The periods as the closing screen forms them from its fields.
    struct Request {
        QString closingMonth; // "01".."12" ("00" for no month name)
        QString closingYear;  // as typed
        QString openingMonth;
        QString openingYear;
        bool yearly = false;
        QString closingPeriod() const { return closingMonth + closingYear; }
        QString openingPeriod() const { return openingMonth + openingYear; }
    };

    struct Settings {
        QString kodeAccLabaBerjalan; // current-year profit
        QString kodeAccLabaDitahan;  // retained earnings
    };

    enum Outcome {
        Done,
        AlreadyClosed,        // a row of the closing period is marked closed
        NoLedgerRows,         // the closing period has no balance rows
        NotActivePeriod,      // only the active period can be closed
        NotNextMonth,         // the opening period must be the month after it
        YearlyNotAtYearEnd,   // a yearly closing closes December
        OpeningHasMovements,  // the opening period already carries journals or balances
    };

    using Progress = std::function<void(const QString &text)>;

    PeriodClosing(Db &db, Settings settings);

    // Runs the closing. Refusals are found inside the unit, before anything is
    // written. A database failure rolls everything back and is thrown (DbError).
    Outcome run(const Request &request, const Progress &progress = {});

    // The period's result: every income and expense row of the closing period,
    // each detail account by its own side (income credits less expense debits).
    double result(const QString &periode);

    // What the closing screen says of a closing that failed: it was not done,
    // the period stands as it was (and why); or, lost at its commit with the
    // server unable to say, that it may have been done. A commit whose answer
    // was lost and that the server stored is no failure: run() returns Done.
    static QString notDoneText(const DbError &e);
    // The message of a refusal, in the program's words.
    static QString refusalText(Outcome outcome, const Request &request, const QString &activePeriod);
    // The active period as recorded (GlobalKons row 10).
    QString activePeriod();

private:
    Outcome check(const Request &request, const QString &active);
    // Moves a balance row by delta in its own sense, and each of its header rows with it.
    void moveWithHeaders(const QString &periode, const QString &kodeAcc, double delta, bool includeOwnRow);
    void rollMonthRows(const Request &request);

    Db &m_db;
    Settings m_settings;
};

} // namespace lumerak
