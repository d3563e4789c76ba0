// The two financial statements of one ledger month, read from the per-period
// balances in BB: the statement of financial position (classes 1 to 3: assets,
// liabilities, equity) and the statement of comprehensive income (classes 4
// and above). Every account of the period is passed, header and detail alike;
// the class totals are the balances of the level-1 header rows, which posting
// keeps equal to the sum of everything below them, so equity includes the
// current-year result that posting carries into the current-year profit rows.
//   auto p = FinancialStatements::parsePeriod("1", "2024");   // periode "012024"
//   auto t = FinancialStatements::totals(db, p.periode);
//   t.assets == t.liabilities + t.equity                      // to the cent
#pragma once

#include "report/ReportRequest.h"

#include <QString>
#include <QStringList>

namespace lumerak {

class Db;

class FinancialStatements {
public:
    enum Statement { Position, Income };

    // The month and year as the bookkeeper chose them.
    struct Period {
        bool ok = false;   // both texts read as numbers
        QString periode;   // "MMYYYY": the month with a leading 0 when one digit, then the year
        int month = 0;
        QString year;      // the year text as shown, trimmed
    };
    // Both texts must read as numbers; the month is then written with two digits.
    static Period parsePeriod(const QString &monthText, const QString &yearText);

    // The report request of a statement for a period that passed parsePeriod:
    // template, rows of exactly that period, titles and the parameters
    // MMYYYY and Judul. Header lines and language are the caller's.
    static ReportRequest request(Statement statement, const Period &period, bool indonesian);
    // "Period  JANUARY 2024" (the month name as NamaBulan spells it, in capitals).
    static QString judul(const Period &period);

    // The class totals of a period, in each class's normal sense.
    struct Totals {
        double assets = 0;       // class 1
        double liabilities = 0;  // class 2
        double equity = 0;       // class 3, the current-year result included
        double income = 0;       // credit-normal classes 4 and above
        double expenses = 0;     // debit-normal classes 4 and above
        double result() const { return income - expenses; }
    };
    static Totals totals(Db &db, const QString &periode);
};

} // namespace lumerak
