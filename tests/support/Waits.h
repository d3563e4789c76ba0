// How long a test waits for something the code under test does: a preview
// to fill, a dialog to be answered, a window to be shown, a second
// connection to reach its lock, a backend to end. Each wait ends on its
// event; the patience only bounds a wait whose event never comes, so that the
// test fails by itself, naming what it waited for, before QtTest's function
// time-out ends the program. No test waits with a time of its own (Qt's five
// seconds, a number of milliseconds, a sleep): tests/core/tst_testwaits
// walks the tests for one.
//   QTRY_VERIFY2_WITH_TIMEOUT(previewComplete(dlg), "the preview filled", patienceMs());
//   LUMERAK_TRY_VERIFY(dlg.isNull());          // the same, with the patience
//   QVERIFY(windowExposed(&w));                // Qt's window waits, with the patience
//   QVERIFY(waitUntil([&] { return held.load(); })); // another thread's event, polled
//   waitUntilWaitedOn(holder, saved);          // another connection waits on this one's rows
//   endServerConnection(t, db);                // the server ends db's connection, and it is gone
#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <functional>

class QWidget;

namespace lumerak {
class Db;
namespace test {
class TestDatabase;

// QtTest's time-out for one test function in milliseconds: 300 s, or what
// QTEST_FUNCTION_TIMEOUT says.
int functionTimeoutMs();
// A third of it (100 s by default): far past what a busy machine (four tests
// a core, a load of 60) stretches a wait to, and short of the function's
// time-out, so that a test that waits in vain still returns and fails.
int patienceMs();

// Qt's waits for a window, with the patience: true once the window is shown
// on the screen (exposed), or is the active window.
bool windowExposed(QWidget *window);
bool windowActive(QWidget *window);

// Polls `event` until it holds, without running the event loop (the event
// is another thread's or the server's), a few milliseconds between tries;
// false when the patience ran out first.
bool waitUntil(const std::function<bool()> &event, int pollMs = 5);

// On PostgreSQL, asked through `observer`: true once another connection
// waits for a lock that the server process `holderPid` holds; false when the
// patience ran out first.
bool waitUntilBlockedBy(Db &observer, qint64 holderPid);
// On PostgreSQL: true once the server lists none of these server processes
// (a closed connection's counts, its deadlocks, then reach the server's
// statistics); false when the patience ran out first.
bool waitUntilGone(Db &observer, const QList<qint64> &pids);

// On PostgreSQL: returns once another connection waits for a lock that
// `holder` holds, or once `done` is set (the waiting side finished without
// waiting); false when neither happened within the patience. On SQLite a
// writer waits inside the engine where nothing shows it: returns at once.
bool waitUntilWaitedOn(Db &holder, const std::atomic<bool> &done);
// True once the connection with server process `pid` waits for a lock,
// false when `ended` is set first or the patience runs out (PostgreSQL).
bool waitUntilWaiting(Db &observer, int pid, const std::atomic<bool> &ended);

// A test's connection that waits for another's unit as long as that takes
// (a window's few seconds are a wall-clock limit a busy machine reaches):
// on PostgreSQL it waits for a lock up to the patience, never for ever, so
// a lock never let go is a failure naming the statement and its holder.
void waitForLocksWithPatience(Db &db);

// The server ends `db`'s connection from another connection, as a server
// restart does; returns once the server no longer lists its backend.
// PostgreSQL only.
bool endServerConnection(TestDatabase &t, Db &db);

} // namespace test
} // namespace lumerak

// QTRY_VERIFY and QTRY_COMPARE with the patience above instead of QtTest's
// five seconds. They wait once: QtTest's own try macros, having waited in
// vain, wait twice as long again to say how long it would have taken, which
// with this patience would reach the function's time-out before the failure
// is told.
#define LUMERAK_TRY_VERIFY(expr)                                                                                     \
    do {                                                                                                             \
        (void)QTest::qWaitFor([&]() { return bool(expr); }, lumerak::test::patienceMs());                            \
        QVERIFY2(expr, #expr " (waited for the patience)");                                                          \
    } while (false)
#define LUMERAK_TRY_COMPARE(expr, expected)                                                                          \
    do {                                                                                                             \
        (void)QTest::qWaitFor([&]() { return (expr) == (expected); }, lumerak::test::patienceMs());                  \
        QCOMPARE(expr, expected);                                                                                    \
    } while (false)
