#include "ActivePeriod.h"

#include "Prompter.h"

namespace lumerak {

namespace {

QString selectSql(const Db &db, const char *lock)
{
    QString sql = QStringLiteral("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'");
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
    return read(u) == periode.trimmed();
}

void ActivePeriod::require(UnitOfWork &u, const QString &periode)
{
    const QString now = read(u);
    if (now == periode.trimmed())
        return;
    u.rollback();
    Prompter::get().ask(Prompter::Ok, Prompter::Critical, Prompter::defaultTitle(), closedText(periode.trimmed()));
    throw moved(periode.trimmed(), now);
}

QString ActivePeriod::holdForClosing(UnitOfWork &u)
{
    return Db::toText(u.scalar(selectSql(u.db(), "FOR UPDATE"))).trimmed();
}

QString ActivePeriod::closedText(const QString &periode)
{
    return QStringLiteral("Periode : ") + periode + QStringLiteral(" has been closed. Proses canceled ... !");
}

} // namespace lumerak
