// The tests' waits: each polls for its event and gives up after the patience.
#include "Waits.h"

#include "TestDatabase.h"
#include "core/Db.h"

#include <QDeadlineTimer>
#include <QThread>

namespace lumerak::test {

int functionTimeoutMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    return ok && ms > 0 ? ms : 300000;
}

int patienceMs() { return functionTimeoutMs() / 3; }

bool waitUntilWaitedOn(Db &holder, const std::atomic<bool> &done)
{
    if (holder.engine() != Engine::PostgreSQL)
        return true;
    // pg_locks and pg_blocking_pids read the lock table as it is now, also
    // inside the holder's open transaction; other test programs share the
    // server, so only waiters held up by this connection count.
    const QString waitedOn = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT DISTINCT pid FROM pg_locks WHERE NOT granted) w "
        "WHERE pg_backend_pid() = ANY(pg_blocking_pids(w.pid))");
    QDeadlineTimer patience(patienceMs());
    while (!done) {
        if (holder.scalar(waitedOn).toInt() > 0)
            return true;
        if (patience.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool waitUntilWaiting(Db &observer, int pid, const std::atomic<bool> &ended)
{
    if (observer.engine() != Engine::PostgreSQL)
        return true;
    QDeadlineTimer patience(patienceMs());
    while (!ended && !patience.hasExpired()) {
        if (observer.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = CAST(? AS INTEGER) AND NOT granted"),
                            {pid})
                .toInt()
            > 0)
            return true;
        QThread::msleep(5);
    }
    return false;
}

bool endServerConnection(TestDatabase &t, Db &db)
{
    const QVariant pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    auto admin = t.openAnother();
    if (!admin || !admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER))"), {pid}).toBool())
        return false;
    // Each statement reads the server's activity afresh (its own transaction).
    QDeadlineTimer patience(patienceMs());
    while (admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)"), {pid})
               .toInt()
           > 0) {
        if (patience.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace lumerak::test
