// LUMERAK_BOTH_ENGINES
// Waits on the server that never freeze a workstation without a word: a row
// another workstation holds is waited for a few seconds at most by a
// window's save (then told in the system's words, never waited for again),
// about a minute by the batch run and the closing, in short tries; a
// server's connection finds a dead link by its keep-alives; and the pointer
// shows every wait.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/BusyPointer.h"
#include "core/DatabaseInitialiser.h"
#include "core/OdbcSetup.h"
#include "core/Startup.h"
#include "core/UnitOfWork.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/StallGuard.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <memory>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace lumerak;
using namespace lumerak::test;

namespace {

void makeTable(Db &db)
{
    db.exec("CREATE TABLE Catatan (ID VARCHAR(10) PRIMARY KEY, Isi DOUBLE PRECISION DEFAULT 0)");
    db.exec("INSERT INTO Catatan (ID, Isi) VALUES ('1', 0)");
}

bool waitPointerShown()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// This process's socket whose local port is `port` (-1 when none).
int socketOnPort(quint16 port)
{
    for (int fd = 0; fd < 4096; ++fd) {
        sockaddr_storage a {};
        socklen_t n = sizeof a;
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            continue;
        if (a.ss_family == AF_INET && ntohs(reinterpret_cast<sockaddr_in *>(&a)->sin_port) == port)
            return fd;
        if (a.ss_family == AF_INET6 && ntohs(reinterpret_cast<sockaddr_in6 *>(&a)->sin6_port) == port)
            return fd;
    }
    return -1;
}

int socketOption(int fd, int level, int name)
{
    int value = -1;
    socklen_t n = sizeof value;
    return getsockopt(fd, level, name, &value, &n) == 0 ? value : -1;
}

} // namespace

class TestServerWaits : public QObject {
    Q_OBJECT
private slots:
    // Another workstation holds the row a save needs and does not let it go:
    // the save waits its few seconds under the hourglass and is told then, in
    // the system's words, without running again (it waited as long as its
    // user should); nothing of it is written, and the same save pressed
    // again once the row is free is written.
    void heldRowIsToldAfterItsWait()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's row locks");
        makeTable(t.db());
        const int thisPid = t.db().scalar("SELECT pg_backend_pid()").toInt();
        PrompterScope box;
        QSemaphore holds, letGo;
        std::atomic<bool> sawTheWait{false}, pointerShown{false};
        OtherWorkstation second(t.dsnName(), [&](Db &other) {
            UnitOfWork::Options o;
            o.askOnFailure = false;
            UnitOfWork u(other, o);
            u.exec("UPDATE Catatan SET Isi = 5 WHERE ID = '1'");
            holds.release();
            // While this workstation's save waits for the row, its pointer is the hourglass.
            sawTheWait = waitUntil(
                [&] {
                    return other.scalar("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted", {thisPid}).toInt() > 0;
                },
                20);
            if (sawTheWait)
                pointerShown = waitPointerShown();
            // Held far beyond any wait of a window (code without a lock wait would wait as long).
            letGo.tryAcquire(1, patienceMs());
            u.rollback();
        });
        holds.acquire();
        QCoreApplication::processEvents(); // no hourglass left from the set-up
        QVERIFY(!waitPointerShown());

        int runs = 0;
        auto save = [&](UnitOfWork &u) {
            ++runs;
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, 1)", {QStringLiteral("N%1").arg(runs)});
            u.exec("UPDATE Catatan SET Isi = 7 WHERE ID = '1'");
        };
        QElapsedTimer clock;
        clock.start();
        const bool saved = UnitOfWork::run(t.db(), save);
        const qint64 told = clock.elapsed();
        letGo.release();
        QCOMPARE(second.join(), QString());
        qInfo("the held row was told after %lld ms", told);

        QVERIFY(!saved);
        QVERIFY2(told >= Db::windowLockWaitMs - 500, qPrintable(QString::number(told))); // it did wait
        QCOMPARE(runs, 1); // never run again: it waited once
        QCOMPARE(box->asked.size(), 1);
        QVERIFY2(box->asked[0].text.endsWith(u'\n' + Db::conflictText()), qPrintable(box->asked[0].text));
        QVERIFY(sawTheWait);
        QVERIFY(pointerShown);
        // Nothing half-written.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Catatan").toInt(), 1);
        QCOMPARE(t.db().scalar("SELECT Isi FROM Catatan WHERE ID = '1'").toDouble(), 0.0);
        // What was keyed is still there to save: the row free, it is written once.
        QVERIFY(UnitOfWork::run(t.db(), save));
        QCOMPARE(t.db().scalar("SELECT Isi FROM Catatan WHERE ID = '1'").toDouble(), 7.0);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Catatan").toInt(), 2);
        QCOMPARE(box->asked.size(), 1);
    }

    // A window's unit waits a few seconds for a held row; the batch run and
    // the closing (their units wait long) in tries of a quarter of a second, up to a
    // minute (tst_heldrowwaits); outside a unit the connection's own wait,
    // also after a long unit has ended.
    void lockWaitByUnit_data()
    {
        QTest::addColumn<bool>("waitsLong");
        QTest::addColumn<QString>("inUnit");
        QTest::newRow("a window's save") << false << "5s";
        QTest::newRow("the batch run, the closing") << true << QString("%1ms").arg(Db::heldRowTryMs);
    }
    void lockWaitByUnit()
    {
        QFETCH(bool, waitsLong);
        QFETCH(QString, inUnit);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's lock wait");
        QCOMPARE(Db::toText(t.db().scalar("SHOW lock_timeout")), QString("5s"));
        UnitOfWork::Options o;
        o.waitsLong = waitsLong;
        QString seen;
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) { seen = Db::toText(u.scalar("SHOW lock_timeout")); }, o));
        QCOMPARE(seen, inUnit);
        QCOMPARE(Db::toText(t.db().scalar("SHOW lock_timeout")), QString("5s"));
        // A connection made again has it too.
        t.db().disconnect();
        QVERIFY(t.db().reconnect());
        QCOMPARE(Db::toText(t.db().scalar("SHOW lock_timeout")), QString("5s"));
    }

    // The server's data source as the README showed it, or with libpq
    // options of its own: loaded by lumerak-initdb, or opened by the
    // program's start for books loaded before, its connections carry the
    // keep-alives and the TCP user time-out on both ends (the server's
    // settings for the session, this process's socket options), and its own
    // options stay.
    void newDataSourceCarriesKeepAlives_data()
    {
        QTest::addColumn<QString>("pqopt");
        QTest::addColumn<bool>("atStart"); // its books loaded already, opened by the program's start
        QTest::newRow("written by hand") << "" << false;
        QTest::newRow("with options of its own") << "application_name=kasir1" << false;
        QTest::newRow("written by hand for books loaded, at the start") << "" << true;
    }
    void newDataSourceCarriesKeepAlives()
    {
        QFETCH(QString, pqopt);
        QFETCH(bool, atStart);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = atStart});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("a server's data source");
        OdbcSetup::Attributes attributes{
            {"Servername", qEnvironmentVariable("LUMERAK_PG_HOST")},
            {"Port", qEnvironmentVariable("LUMERAK_PG_PORT", "5432")},
            {"Database", t.pgDatabase()},
            {"Username", qEnvironmentVariable("LUMERAK_PG_USER")},
        };
        if (!pqopt.isEmpty())
            attributes.append({"Pqopt", pqopt});
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, t.dsnName(), "PostgreSQL Unicode", attributes));
        t.closeMain();
        QString err;
        std::unique_ptr<Db> db;
        if (atStart) {
            PrompterScope prompter;
            AppState state;
            Startup startup(t.programDir(), state, *prompter);
            QCOMPARE(startup.run().outcome, Startup::Ready);
            db = state.takeDb();
        } else {
            QVERIFY2(DatabaseInitialiser::initialiseDataSource(t.dsnName(), AppPaths::sqlDir(), "ADMIN", "secret", &err),
                     qPrintable(err));
            db = Db::open(t.dsnName(), &err);
        }
        QVERIFY2(db, qPrintable(err));

        auto setting = [&](const char *name) {
            return Db::toText(db->scalar("SELECT current_setting(?)", {QString::fromLatin1(name)}));
        };
        QCOMPARE(setting("tcp_keepalives_idle"), QString("10"));
        QCOMPARE(setting("tcp_keepalives_interval"), QString("5"));
        QCOMPARE(setting("tcp_keepalives_count"), QString("3"));
        QCOMPARE(setting("tcp_user_timeout"), QString("25000")); // ms
        QCOMPARE(setting("statement_timeout"), QString("0")); // a long posting is never cut
        if (!pqopt.isEmpty())
            QCOMPARE(setting("application_name"), QString("kasir1"));

        const int port = db->scalar("SELECT inet_client_port()").toInt();
        const int fd = socketOnPort(quint16(port));
        QVERIFY2(fd >= 0, "the connection's socket in this process");
        QCOMPARE(socketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        QCOMPARE(socketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 10);
        QCOMPARE(socketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 5);
        QCOMPARE(socketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 3);
        QCOMPARE(socketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), 25000);
        qInfo("client: keepalive idle %d s, interval %d s, count %d, user timeout %d ms",
              socketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), socketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL),
              socketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), socketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT));
    }

    // A table another connection holds whole (LOCK TABLE, a change of its
    // columns) bars even a plain read. Whatever way the connection was made
    // (the fixture's, a second one, one made again after its link was cut,
    // in or outside a unit, a long unit's shorter wait in force then), and
    // after a save that was refused (its unit rolled back), the read gives
    // up after the window's wait instead of waiting for ever, and the
    // failure names the read and what held the table.
    void heldTableIsToldWithItsHolder_data()
    {
        QTest::addColumn<QString>("made");
        QTest::newRow("the fixture's connection") << "fixture";
        QTest::newRow("the cash tests' record of the books") << "cash books";
        QTest::newRow("a second connection") << "second";
        QTest::newRow("made again after its link was cut") << "cut";
        QTest::newRow("made again after its link was cut in a unit") << "cut in a unit";
        QTest::newRow("made again after its link was cut in a long unit") << "cut in a long unit";
    }
    void heldTableIsToldWithItsHolder()
    {
        QFETCH(QString, made);
        // The cash tests' books, read as their check that nothing was stored
        // reads them (CashFixture::snapshot, its first read the cash/bank
        // balances); else a table of one row.
        const bool cashBooks = made == u"cash books";
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = cashBooks});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's table locks");
        const QString table = cashBooks ? QStringLiteral("Bank") : QStringLiteral("Catatan");
        const QString write = cashBooks ? QStringLiteral("UPDATE Bank SET SaldoAkhir = 2 WHERE RekID = '101'")
                                        : QStringLiteral("UPDATE Catatan SET Isi = 2 WHERE ID = '1'");
        const QString read = cashBooks ? QStringLiteral("SELECT RekID, SaldoAkhir FROM Bank ORDER BY RekID")
                                       : QStringLiteral("SELECT ID, Isi FROM Catatan ORDER BY ID");
        if (cashBooks) {
            CashFixture::setState();
            CashFixture::books(t.db());
        } else {
            makeTable(t.db());
        }
        std::unique_ptr<Db> second;
        Db *db = &t.db();
        if (made == u"second") {
            second = t.openAnother();
            QVERIFY(second);
            db = second.get();
        } else if (made.startsWith(u"cut")) {
            // The link cut under the connection (the server process ended);
            // the next statement finds it lost and makes the connection again.
            const bool inUnit = made != u"cut";
            if (inUnit) {
                db->begin(made.endsWith(u"long unit") ? Db::LockWait::Long : Db::LockWait::Window);
                db->exec("UPDATE Catatan SET Isi = 1 WHERE ID = '1'");
            }
            QVERIFY(endServerConnection(t, *db));
            try {
                db->scalar("SELECT COUNT(*) FROM Catatan");
                QVERIFY(!inUnit); // a read outside a unit is read again without a word
            } catch (const DbError &e) {
                QVERIFY2(inUnit && e.connectionLost() && e.reconnected(), qPrintable(e.text()));
            }
            db->rollback();
            QVERIFY(db->isConnected());
        }
        // A save refused: its unit rolled back.
        QVERIFY(!UnitOfWork::run(*db, [&](UnitOfWork &u) {
            u.exec(write);
            throw UnitAborted{};
        }));

        QSemaphore holds, letGo;
        OtherWorkstation holder(t.dsnName(), [&](Db &other) {
            other.begin();
            other.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
            holds.release();
            // Held far beyond the window's wait (a read without it would wait as long).
            letGo.tryAcquire(1, patienceMs());
            other.rollback();
        });
        holds.acquire();
        QElapsedTimer clock;
        clock.start();
        QString failure;
        try {
            if (cashBooks)
                CashFixture::snapshot(*db);
            else
                db->query(read);
        } catch (const DbError &e) {
            QVERIFY2(e.lockTimedOut(), qPrintable(e.driverText()));
            failure = e.driverText();
        }
        const qint64 waited = clock.elapsed();
        letGo.release();
        QCOMPARE(holder.join(), QString());
        qInfo("the read gave up after %lld ms: %s", waited, qPrintable(failure));
        QVERIFY2(!failure.isEmpty(), qPrintable(QStringLiteral("the read waited %1 ms for the table").arg(waited)));
        QVERIFY2(waited >= Db::windowLockWaitMs - 500, qPrintable(QString::number(waited)));
        QVERIFY2(failure.contains(read), qPrintable(failure));
        QVERIFY2(failure.contains(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table)) &&
                     failure.contains(QStringLiteral("AccessExclusiveLock ") + table.toLower()),
                 qPrintable(failure));
        QCOMPARE(Db::toText(db->scalar("SHOW lock_timeout")), QString("5s"));
    }

    // A test's statement that would wait for ever is ended, long before
    // QtTest's time-out ends the program without a word, as a failure that
    // names it and what it waited for: a read behind a table lock on a
    // connection whose lock wait was undone (as RESET would undo it), or a
    // statement whose server process will never answer (stopped).
    void aStatementWaitingForEverIsEndedAndNamed_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("a table lock, the wait undone") << "lock";
        QTest::newRow("an answer that never comes") << "no answer";
    }
    void aStatementWaitingForEverIsEndedAndNamed()
    {
        QFETCH(QString, cause);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's statements");
        makeTable(t.db());
        Db &db = t.db();
        const QString read = QStringLiteral("SELECT ID, Isi FROM Catatan ORDER BY ID");
        struct LimitsBack {
            ~LimitsBack() { stallguard::setLimits({}); }
        } limitsBack;
        stallguard::setLimits({200, 1000, 3000});
        stallguard::takeEnded();

        // Whatever holds the read is let go after the patience, so that the
        // read ends, and the test fails, without the guard too.
        QSemaphore holds, letGo;
        std::unique_ptr<OtherWorkstation> holder;
        pid_t stopped = 0;
        std::thread resume;
        if (cause == u"lock") {
            db.exec("SET lock_timeout = 0");
            holder = std::make_unique<OtherWorkstation>(t.dsnName(), [&](Db &other) {
                other.begin();
                other.exec("LOCK TABLE Catatan IN ACCESS EXCLUSIVE MODE");
                holds.release();
                letGo.tryAcquire(1, patienceMs());
                other.rollback();
            });
            holds.acquire();
        } else {
            stopped = pid_t(db.scalar("SELECT pg_backend_pid()").toInt());
            if (::kill(stopped, SIGSTOP) != 0)
                QSKIP("the server's processes can't be stopped from here");
            resume = std::thread([&] {
                letGo.tryAcquire(1, patienceMs());
                ::kill(stopped, SIGCONT);
            });
        }
        QElapsedTimer clock;
        clock.start();
        QString failure;
        int rows = 0;
        try {
            db.forEachRow(read, {}, [&](const QSqlQuery &) { ++rows; });
        } catch (const DbError &e) {
            failure = e.text() + u'\n' + e.driverText();
        }
        const qint64 waited = clock.elapsed();
        letGo.release();
        if (holder)
            QCOMPARE(holder->join(), QString());
        if (resume.joinable())
            resume.join();
        const QStringList ended = stallguard::takeEnded();
        qInfo("the statement ended after %lld ms: %s", waited, qPrintable(ended.join(u'\n')));
        QVERIFY2(waited < patienceMs(), qPrintable(QStringLiteral("the statement waited %1 ms").arg(waited)));
        QCOMPARE(ended.size(), 1);
        if (cause == u"lock") {
            // Cancelled on the server: the read fails, and the evidence names
            // it, its wait and the statement holding the table.
            QVERIFY2(failure.contains(QStringLiteral("canceling statement")), qPrintable(failure));
            QVERIFY2(ended.first().contains(read) && ended.first().contains(QStringLiteral("Lock/relation")) &&
                         ended.first().contains(QStringLiteral("LOCK TABLE Catatan IN ACCESS EXCLUSIVE MODE")),
                     qPrintable(ended.first()));
        } else {
            // The socket shut: the driver finds the link lost, and the read
            // is made again on a new connection; the evidence names the idle
            // server process at the other end.
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QCOMPARE(rows, 1);
            QVERIFY2(ended.first().contains(QStringLiteral("server process %1 (%2) at the other end has been idle")
                                                .arg(stopped)
                                                .arg(t.pgDatabase())),
                     qPrintable(ended.first()));
            QCOMPARE(Db::toText(db.scalar("SHOW lock_timeout")), QString("5s"));
        }
    }

    // Every statement sent to the books shows the hourglass until the
    // program is back in its event loop; a connection of another thread
    // leaves the pointer alone.
    void everyStatementShowsTheWait()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTable(t.db());
        QCoreApplication::processEvents();
        QVERIFY(!waitPointerShown());
        t.db().scalar("SELECT Isi FROM Catatan WHERE ID = '1'");
        QVERIFY(waitPointerShown());
        QCoreApplication::processEvents();
        QVERIFY(!waitPointerShown());
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) { u.exec("UPDATE Catatan SET Isi = 1 WHERE ID = '1'"); }));
        QVERIFY(waitPointerShown());
        QCoreApplication::processEvents();
        QVERIFY(!waitPointerShown());
        QVERIFY(!QGuiApplication::overrideCursor()); // one hourglass, put back once

        OtherWorkstation second(t.dsnName(), [&](Db &other) { other.scalar("SELECT COUNT(*) FROM Catatan"); });
        QCOMPARE(second.join(), QString());
        QVERIFY(!waitPointerShown());
    }
};

QTEST_MAIN(TestServerWaits)
#include "tst_serverwaits.moc"
