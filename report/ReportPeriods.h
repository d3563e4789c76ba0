// ReportPeriods: the ledger months and years a report dialog offers, one entry
// per distinct value kept in the ledger balances (BB): months "01".."12" and
// four-digit years, ascending. And the check that a chosen period is one.
#pragma once

#include <QString>
#include <QStringList>

namespace lumerak {

class Db;

class ReportPeriods {
public:
    static QStringList months(Db &db); // throws DbError
    static QStringList years(Db &db);  // throws DbError

    // Month and year as typed or picked: both must read as numbers.
    static bool isPeriod(const QString &month, const QString &year);
    // The message of a period that is not one.
    static QString periodMessage() { return QStringLiteral("Please enter month and year to print..."); }
};

} // namespace lumerak
