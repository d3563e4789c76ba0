/*
 * Reads the active period from parameter row 10 of GlobalKons, either plainly or inside a unit
 * with a row lock chosen by purpose. require is the checking path: it compares the held value with
 * the writer's period. On a mismatch it rolls the unit back, updates the program's state, tells
 * the user and throws.
 */
#include "ActivePeriod.h"

#include "AppState.h"
#include "ParameterLoader.h"
#include "Prompter.h"

namespace lumerak {

namespace {

QString selectSql(const Db &db, const char *lock)
{
    QString sql = QStringLiteral("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'");
    // SQLite knows neither FOR SHARE nor FOR UPDATE, so the clause is added on PostgreSQL only.
    if (db.isPostgres())
        sql += QLatin1Char(' ') + QLatin1String(lock);
    return sql;
}

PeriodMoved moved(const QString &expected, const QString &stored)
{
    PeriodMoved e;
    e.expected = expected;
    e.stored = stored;
    return e;
}

} // namespace

QString ActivePeriod::stored(Db &db)
{
    return Db::toText(db.scalar(selectSql(db, ""))).trimmed();
}

QString ActivePeriod::read(UnitOfWork &u)
{
    return Db::toText(u.scalar(selectSql(u.db(), "FOR SHARE"))).trimmed();
}

bool ActivePeriod::confirm(UnitOfWork &u, const QString &periode)
{
    // Both sides are trimmed, so "042024 " and "042024" confirm alike.
    return read(u) == periode.trimmed();
}

void ActivePeriod::require(UnitOfWork &u, const QString &periode)
{
    const QString expected = periode.trimmed();
    const QString now = read(u);
    if (now == expected)
        return;
    // The rollback comes before the state change and the prompt, so the row lock is released
    // before the message box waits on the user.
    u.rollback();
    // The workstation follows the books: what runs next takes the open period.
    ParameterLoader::takePeriode(AppState::instance(), now);
    Prompter::get().ask(Prompter::Ok, Prompter::Critical, Prompter::defaultTitle(), movedText(expected, now));
    throw moved(expected, now);
}

QString ActivePeriod::holdForClosing(UnitOfWork &u)
{
    return Db::toText(u.scalar(selectSql(u.db(), "FOR UPDATE"))).trimmed();
}

QString ActivePeriod::closedText(const QString &periode)
{
    return QStringLiteral("Periode : ") + periode + QStringLiteral(" has been closed. Proses canceled ... !");
}

QString ActivePeriod::movedText(const QString &closed, const QString &open)
{
    const QString again = AppState::instance().indonesian()
                              ? QStringLiteral("Periode yang terbuka sekarang %1: silakan ulangi.").arg(open)
                              : QStringLiteral("The period open now is %1: please do it again.").arg(open);
    return closedText(closed) + QLatin1Char('\n') + again;
}

} // namespace lumerak
