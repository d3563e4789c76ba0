// The tests' waits: each polls for its event and gives up after the patience.
// The sleeps between the tries are here and nowhere else in the tests.
#include "Waits.h"

#include "TestDatabase.h"
#include "core/Db.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QtTest>

namespace lumerak::test {

int functionTimeoutMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    return ok && ms > 0 ? ms : 300000;
}

int patienceMs() { return functionTimeoutMs() / 3; }

bool windowExposed(QWidget *window) { return QTest::qWaitForWindowExposed(window, patienceMs()); }

bool windowActive(QWidget *window) { return QTest::qWaitForWindowActive(window, patienceMs()); }

bool waitUntil(const std::function<bool()> &event, int pollMs)
{
    QDeadlineTimer patience(patienceMs());
    while (!event()) {
        if (patience.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(pollMs));
    }
    return true;
}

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
    return waitUntil([&] { return done || holder.scalar(waitedOn).toInt() > 0; }) || done;
}

bool waitUntilBlockedBy(Db &observer, qint64 holderPid)
{
    const QString blocked = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT DISTINCT pid FROM pg_locks WHERE NOT granted) w "
        "WHERE CAST(? AS INTEGER) = ANY(pg_blocking_pids(w.pid))");
    return waitUntil([&] { return observer.scalar(blocked, {holderPid}).toInt() > 0; }, 10);
}

bool waitUntilWaiting(Db &observer, int pid, const std::atomic<bool> &ended)
{
    if (observer.engine() != Engine::PostgreSQL)
        return true;
    bool waiting = false;
    waitUntil([&] {
        waiting = !ended && observer
                                    .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = CAST(? AS "
                                                           "INTEGER) AND NOT granted"),
                                            {pid})
                                    .toInt() > 0;
        return waiting || ended;
    });
    return waiting;
}

bool waitUntilGone(Db &observer, const QList<qint64> &pids)
{
    QString marks;
    QVariantList values;
    for (qint64 p : pids) {
        marks += marks.isEmpty() ? QStringLiteral("CAST(? AS INTEGER)") : QStringLiteral(", CAST(? AS INTEGER)");
        values << p;
    }
    // Each statement reads the server's activity afresh (its own transaction).
    const QString listed = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid IN (%1)").arg(marks);
    return waitUntil([&] { return observer.scalar(listed, values).toLongLong() == 0; }, 20);
}

void waitForLocksWithPatience(Db &db)
{
    if (db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("SET lock_timeout = %1").arg(patienceMs()));
}

bool endServerConnection(TestDatabase &t, Db &db)
{
    const QVariant pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    auto admin = t.openAnother();
    if (!admin || !admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER))"), {pid}).toBool())
        return false;
    return waitUntilGone(*admin, {pid.toLongLong()});
}

} // namespace lumerak::test
