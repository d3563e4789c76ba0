// How long a test waits for something the code under test does: a preview
// to fill, a dialog to be answered, a second connection to reach its lock,
// a backend to end. Each wait ends on its event; the patience only bounds a
// wait whose event never comes, so that the test fails by itself, naming
// what it waited for, before QtTest's function time-out ends the program.
//   QTRY_VERIFY2_WITH_TIMEOUT(previewComplete(dlg), "the preview filled", patienceMs());
//   LUMERAK_TRY_VERIFY(dlg.isNull());          // the same, with the patience
//   waitUntilWaitedOn(holder, saved);          // another connection waits on this one's rows
//   endServerConnection(t, db);                // the server ends db's connection, and it is gone
#pragma once

#include <QString>
#include <atomic>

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

// On PostgreSQL: returns once another connection waits for a lock that
// `holder` holds, or once `done` is set (the waiting side finished without
// waiting); false when neither happened within the patience. On SQLite a
// writer waits inside the engine where nothing shows it: returns at once.
bool waitUntilWaitedOn(Db &holder, const std::atomic<bool> &done);
// True once the connection with server process `pid` waits for a lock,
// false when `ended` is set first or the patience runs out (PostgreSQL).
bool waitUntilWaiting(Db &observer, int pid, const std::atomic<bool> &ended);

// The server ends `db`'s connection from another connection, as a server
// restart does; returns once the server no longer lists its backend.
// PostgreSQL only.
bool endServerConnection(TestDatabase &t, Db &db);

} // namespace test
} // namespace lumerak

// QTRY_VERIFY with the patience above instead of QtTest's five seconds.
#define LUMERAK_TRY_VERIFY(expr) QTRY_VERIFY2_WITH_TIMEOUT(expr, #expr, lumerak::test::patienceMs())
#define LUMERAK_TRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, lumerak::test::patienceMs())
