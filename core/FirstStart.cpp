/*
 * Asks the first-start questions on a Terminal and decides where the new books' data source is
 * written. ask runs the administrator id, then the ledger, then the password, and gives up with
 * nullopt as soon as any answer's input ends. Each asker repeats its question until the answer
 * passes its check. planDataSource checks an existing data source of the name through otherBooks,
 * per-user scope first, and writeDataSource carries out the plan, trying the per-user file when
 * the system one cannot be written.
 */
#include "core/FirstStart.h"
#include "core/DatabaseInitialiser.h"
#include "core/SignInText.h"

#include <QFileInfo>

namespace lumerak {

namespace {

// A blank answer takes the default; otherwise only text starting with y or Y is yes, so "no", "x"
// or "1" all count as no.
bool yes(const QString &answer, bool byDefault)
{
    const QString a = answer.trimmed();
    if (a.isEmpty())
        return byDefault;
    return a.startsWith(QLatin1Char('y'), Qt::CaseInsensitive);
}

// canonicalFilePath is empty for a file that does not exist, so the absolute path stands in; two
// spellings of one existing file compare equal.
QString canonical(const QString &file)
{
    const QFileInfo f(file);
    const QString c = f.canonicalFilePath();
    return c.isEmpty() ? f.absoluteFilePath() : c;
}

} // namespace

std::optional<QString> FirstStart::askAdministrator(Terminal &t)
{
    for (;;) {
        const auto line = t.ask(QStringLiteral("Administrator user id: "), false);
        if (!line)
            return std::nullopt;
        // The id is checked as typed and returned trimmed.
        if (SignInText::fits(*line))
            return line->trimmed();
        t.say(SignInText::rule(QStringLiteral("The user id")) + QStringLiteral(" Try again."));
    }
}

std::optional<QString> FirstStart::askPassword(Terminal &t)
{
    for (;;) {
        const auto first = t.ask(QStringLiteral("Password: "), true);
        if (!first)
            return std::nullopt;
        if (!SignInText::fits(*first)) {
            t.say(SignInText::rule(QStringLiteral("The password")) + QStringLiteral(" Try again."));
            continue;
        }
        const auto again = t.ask(QStringLiteral("Password again: "), true);
        if (!again)
            return std::nullopt;
        // The second entry must match the first before trimming, so "abc " and "abc" are refused
        // though both would be returned as "abc".
        if (*again == *first)
            return first->trimmed();
        t.say(QStringLiteral("The two passwords differ. Try again."));
    }
}

std::optional<QString> FirstStart::askLedger(Terminal &t, const QDate &today)
{
    const auto keep = t.ask(QStringLiteral("Does the company keep its general ledger here? [Y/n] "), false);
    if (!keep)
        return std::nullopt;
    if (!yes(*keep, true)) {
        t.say(QStringLiteral("The ledger stays off; switch it on later under Utility > Business Policy > Global "
                             "Parameter Setup (row 12)."));
        // An empty string means no ledger; nullopt is kept for input that ended.
        return QString();
    }
    const QString thisMonth = today.toString(QStringLiteral("MMyyyy"));
    for (;;) {
        const auto period = t.ask(QStringLiteral("First open period (MMYYYY) [%1]: ").arg(thisMonth), false);
        if (!period)
            return std::nullopt;
        // A blank answer takes this month, e.g. a date in March gives "03" followed by the
        // four-digit year.
        const QString p = period->trimmed().isEmpty() ? thisMonth : period->trimmed();
        if (DatabaseInitialiser::validLedgerPeriod(p))
            return p;
        t.say(QStringLiteral("Give the month as MMYYYY, for example %1.").arg(thisMonth));
    }
}

std::optional<FirstStart::Answers> FirstStart::ask(Terminal &t, const QDate &today)
{
    Answers a;
    const auto admin = askAdministrator(t);
    if (!admin)
        return std::nullopt;
    a.admin = *admin;
    const auto ledger = askLedger(t, today);
    if (!ledger)
        return std::nullopt;
    a.ledgerPeriod = *ledger;
    const auto password = askPassword(t);
    if (!password)
        return std::nullopt;
    a.password = *password;
    return a;
}

QString FirstStart::otherBooks(OdbcSetup::Scope scope, const QString &dsn, const QString &databaseFile)
{
    if (!OdbcSetup::dataSourceExists(scope, dsn))
        return QString();
    QString driver;
    // The last listed source whose name matches case-insensitively gives the driver; with none the
    // driver stays empty and is shown as "?".
    for (const auto &[name, d] : OdbcSetup::dataSources(scope))
        if (name.compare(dsn, Qt::CaseInsensitive) == 0)
            driver = d;
    // A driver that is not the embedded one is reported as a server, whatever its Database
    // attribute.
    if (!OdbcSetup::namesEmbeddedDriver(driver))
        return QStringLiteral("a database server (driver %1)").arg(driver.isEmpty() ? QStringLiteral("?") : driver);
    const QString database = OdbcSetup::attribute(scope, dsn, QStringLiteral("Database"));
    // A source without a Database attribute, or naming the same file as the new books, is nothing
    // to report.
    if (database.isEmpty() || canonical(database) == canonical(databaseFile))
        return QString();
    return QStringLiteral("the books %1").arg(database);
}

FirstStart::DataSourcePlan FirstStart::planDataSource(Terminal &t, const QString &dsn, const QString &databaseFile)
{
    // Per-user first, then system; the first scope that names other books decides the plan alone.
    for (OdbcSetup::Scope scope : {OdbcSetup::User, OdbcSetup::System}) {
        const QString other = otherBooks(scope, dsn, databaseFile);
        if (other.isEmpty())
            continue;
        const QString where = scope == OdbcSetup::System ? QStringLiteral("The system data source")
                                                          : QStringLiteral("Your data source");
        t.say(QStringLiteral("%1 \"%2\" (%3) names %4.").arg(where, dsn, OdbcSetup::iniFile(scope), other));
        const auto answer = t.ask(QStringLiteral("Point it at the new books instead? [y/N] "), false);
        // Ended input counts as the default no.
        if (answer && yes(*answer, false))
            return {true, scope};
        // Keeping the system source still writes a per-user one, which is read before it for this
        // user.
        if (scope == OdbcSetup::System)
            return {true, OdbcSetup::User}; // kept; the per-user one reaches the new books for this user
        return {false, OdbcSetup::User};
    }
    // No conflicting source in either scope: write the system one.
    return {true, OdbcSetup::System};
}

bool FirstStart::writeDataSource(Terminal &t, const QString &dsn, const QString &databaseFile, QString *error)
{
    const DataSourcePlan plan = planDataSource(t, dsn, databaseFile);
    if (!plan.write) {
        t.say(QStringLiteral("The data source \"%1\" was kept. The new books are %2; write a data source for them "
                             "under Utility > Setup Database Connection.").arg(dsn, databaseFile));
        return true;
    }
    const auto attributes = OdbcSetup::sqliteAttributes(databaseFile);
    QString err;
    if (OdbcSetup::writeDataSource(plan.scope, dsn, OdbcSetup::sqliteDriverName(), attributes, &err)) {
        t.say(QStringLiteral("Wrote the %1 data source \"%2\"")
                  .arg(plan.scope == OdbcSetup::System ? QStringLiteral("system") : QStringLiteral("user"), dsn));
        return true;
    }
    // The system file cannot be written: the per-user one, unless that names other books.
    if (plan.scope == OdbcSetup::System &&
        OdbcSetup::writeDataSource(OdbcSetup::User, dsn, OdbcSetup::sqliteDriverName(), attributes, &err)) {
        t.say(QStringLiteral("Wrote the user data source \"%1\"").arg(dsn));
        return true;
    }
    if (error)
        *error = err;
    return false;
}

} // namespace lumerak
