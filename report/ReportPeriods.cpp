/*
 * Reads the distinct months and years kept in the BB table, each list from one grouped, ordered
 * query with its first column turned to text, and checks that a chosen month and year both read as
 * numbers.
 */
#include "report/ReportPeriods.h"
#include "core/Db.h"

#include <QLocale>

namespace lumerak {

namespace {

QStringList distinctValues(Db &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db.query(sql);
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

bool readsAsNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // A number in either the system locale's form or the C locale's form counts, so a year typed
    // with either decimal or group separator still passes.
    QLocale::system().toDouble(t, &ok);
    if (!ok)
        QLocale::c().toDouble(t, &ok);
    return ok;
}

} // namespace

QStringList ReportPeriods::months(Db &db)
{
    return distinctValues(db, QStringLiteral("SELECT Bulan FROM BB GROUP BY Bulan ORDER BY Bulan"));
}

QStringList ReportPeriods::years(Db &db)
{
    return distinctValues(db, QStringLiteral("SELECT Tahun FROM BB GROUP BY Tahun ORDER BY Tahun"));
}

bool ReportPeriods::isPeriod(const QString &month, const QString &year)
{
    return readsAsNumber(month) && readsAsNumber(year);
}

} // namespace lumerak
