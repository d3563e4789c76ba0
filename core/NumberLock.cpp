/*
 * Turns a series name into a PostgreSQL transaction-level advisory lock. The unit overload first
 * records the series with LockOrder at the Documents stage. The Db overload takes the lock only
 * inside an open transaction.
 */
#include "NumberLock.h"

#include "Db.h"
#include "LockOrder.h"
#include "UnitOfWork.h"

#include <QCryptographicHash>

namespace lumerak {

namespace {
const QString kLock = QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock(?, ?)) AS held");
}

qint32 NumberLock::key(const QString &series)
{
    // A hash that does not depend on the program's build or the server's version.
    const QByteArray h = QCryptographicHash::hash(series.trimmed().toUpper().toUtf8(), QCryptographicHash::Sha1);
    // The first four bytes of the SHA-1 of the trimmed, upper-cased series, read big-endian, so "
    // invoice " and "INVOICE" lock the same key.
    return qint32((quint32(quint8(h[0])) << 24) | (quint32(quint8(h[1])) << 16) | (quint32(quint8(h[2])) << 8) |
                  quint32(quint8(h[3])));
}

void NumberLock::acquire(UnitOfWork &unit, const QString &series)
{
    LockOrder::reach(unit, LockOrder::Stage::Documents, QStringLiteral("NumberLock"), {series.trimmed().toUpper()});
    if (!unit.db().isPostgres())
        return;
    unit.scalar(kLock, {keySpace, key(series)});
}

void NumberLock::acquire(Db &db, const QString &series)
{
    if (!db.isPostgres() || !db.inTransaction())
        return;
    db.scalar(kLock, {keySpace, key(series)});
}

} // namespace lumerak
