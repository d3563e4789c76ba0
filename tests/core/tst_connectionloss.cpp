// LUMERAK_BOTH_ENGINES
// The connection to the books lost under a running program (the server ended
// it, the embedded books' file vanished): made again by the data source, the
// unit that was running rolled back and told once in the system's words;
// and a deadlock with another workstation repeated once by the unit itself.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/OdbcSetup.h"
#include "core/UnitOfWork.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// A prompter that acts while its box is shown (the server comes back, the
// file is put back) and records every box.
struct ActingPrompter : Prompter {
    struct Asked {
        Buttons buttons;
        QString text;
    };
    QList<Asked> asked;
    std::function<Answer(Buttons, const QString &)> answer;
    Answer ask(Buttons b, Icon, const QString &, const QString &text) override
    {
        asked.append({b, text});
        if (answer)
            return answer(b, text);
        return b == AbortRetryIgnore ? AnswerAbort : b == RetryCancel ? AnswerCancel : AnswerOk;
    }
};

struct Installed {
    std::shared_ptr<ActingPrompter> box = std::make_shared<ActingPrompter>();
    std::shared_ptr<Prompter> previous = Prompter::install(box);
    ~Installed() { Prompter::install(previous); }
    ActingPrompter *operator->() { return box.get(); }
};

void makeTable(Db &db)
{
    db.exec("CREATE TABLE Catatan (ID VARCHAR(10) PRIMARY KEY, Isi DOUBLE PRECISION DEFAULT 0)");
}

int rows(Db &db) { return db.scalar("SELECT COUNT(*) FROM Catatan").toInt(); }

} // namespace

class TestConnectionLoss : public QObject {
    Q_OBJECT
private slots:
    // The server ends the connection before a save or in the middle of one:
    // the save is told once, nothing of it is written, the connection is
    // made again, and the same save pressed again is written once.
    void lostConnectionIsMadeAgain_data()
    {
        QTest::addColumn<bool>("insideTheSave");
        QTest::newRow("before a save") << false;
        QTest::newRow("inside a save") << true;
    }
    void lostConnectionIsMadeAgain()
    {
        QFETCH(bool, insideTheSave);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        makeTable(t.db());
        Installed box;
        if (!insideTheSave)
            QVERIFY(endServerConnection(t, t.db()));
        int runs = 0;
        auto save = [&](UnitOfWork &u) {
            ++runs;
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"A", 1.25});
            if (insideTheSave && runs == 1)
                QVERIFY(endServerConnection(t, t.db()));
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"B", 2.5});
        };
        QVERIFY(!UnitOfWork::run(t.db(), save));
        QCOMPARE(runs, 1); // never resumed nor repeated on the new connection
        QCOMPARE(box->asked.size(), 1);
        QCOMPARE(box->asked[0].buttons, Prompter::Ok);
        QCOMPARE(box->asked[0].text, QStringLiteral("The connection to the books was lost and has been made again. "
                                                    "What you were saving was not saved: please save it again."));
        QVERIFY(t.db().isConnected());
        QVERIFY(!t.db().inTransaction());
        QCOMPARE(rows(t.db()), 0); // nothing half-written
        // Save pressed again.
        QVERIFY(UnitOfWork::run(t.db(), save));
        QCOMPARE(rows(t.db()), 2);
        QCOMPARE(box->asked.size(), 1);
    }

    // A read outside any save finds the connection gone: it is made again
    // and the read answers, without a word.
    void readOutsideASaveIsReadAgain()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        makeTable(t.db());
        t.db().exec("INSERT INTO Catatan (ID, Isi) VALUES ('A', 1)");
        Installed box;
        QVERIFY(endServerConnection(t, t.db()));
        QCOMPARE(rows(t.db()), 1);
        QVERIFY(endServerConnection(t, t.db()));
        QSqlQuery q = t.db().query("SELECT ID FROM Catatan");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("A"));
        QVERIFY(box->asked.isEmpty());
    }

    // The connection cannot be made again at once (the server is still down,
    // the books' file is away): one box in the system's words with Retry and
    // Cancel; Retry once it is back makes it again, Cancel gives the save up.
    void reconnectThatFailsAsksRetryOrCancel_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry once the books are back") << true;
        QTest::newRow("cancel") << false;
    }
    void reconnectThatFailsAsksRetryOrCancel()
    {
        QFETCH(bool, retry);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTable(t.db());
        const bool server = t.engine() == Engine::PostgreSQL;
        AppPaths::setProgramDir(t.programDir());
        const QString books = AppPaths::databaseFile();
        const QString away = books + QStringLiteral(".away");
        const QString port = OdbcSetup::attribute(OdbcSetup::System, t.dsnName(), "Port");
        auto takeAway = [&] {
            if (server) {
                QVERIFY(endServerConnection(t, t.db()));
                QVERIFY(OdbcSetup::setAttribute(OdbcSetup::System, t.dsnName(), "Port", "1"));
            } else {
                QVERIFY(QFile::rename(books, away));
            }
        };
        auto bringBack = [&] {
            if (server)
                OdbcSetup::setAttribute(OdbcSetup::System, t.dsnName(), "Port", port);
            else
                QFile::rename(away, books);
        };
        Installed box;
        box->answer = [&](Prompter::Buttons b, const QString &) {
            if (b != Prompter::RetryCancel)
                return Prompter::AnswerOk;
            if (!retry)
                return Prompter::AnswerCancel;
            bringBack();
            return Prompter::AnswerRetry;
        };
        takeAway();
        const bool saved = UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"A", 1});
        });
        // The embedded books are found gone as the unit starts, before it did
        // anything: made again, it simply starts. The server's connection is
        // found gone at the first statement: that unit is lost.
        QCOMPARE(saved, retry && !server);
        QVERIFY(box->asked.size() >= 1);
        QCOMPARE(box->asked[0].buttons, Prompter::RetryCancel);
        const QStringList lines = box->asked[0].text.split(u'\n');
        QCOMPARE(lines[0], QStringLiteral("The connection to the books was lost and cannot be made again now. What "
                                          "you were saving was not saved. Retry tries to connect again."));
        QVERIFY(lines.size() >= 2); // the reason follows on its own line
        if (retry && server) {
            QCOMPARE(box->asked.size(), 2);
            QCOMPARE(box->asked[1].text, Db::connectionMadeAgainText());
        } else if (retry) {
            QCOMPARE(box->asked.size(), 1);
        } else {
            QCOMPARE(box->asked.size(), 1);
            bringBack();
        }
        // Whichever way, the next save reaches the books (made again if it was not yet).
        box->asked.clear();
        box->answer = {};
        const bool again = UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"B", 1});
        });
        QVERIFY(again);
        QCOMPARE(rows(t.db()), saved ? 2 : 1);
        QCOMPARE(box->asked.size(), 0);
    }

    // The embedded books' file vanished under the program and came back: the
    // save is told once, and the books are never made anew where it was.
    void vanishedBooksFileIsALostConnection()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded books' file");
        makeTable(t.db());
        AppPaths::setProgramDir(t.programDir());
        const QString books = AppPaths::databaseFile();
        QVERIFY(QFile::rename(books, books + ".away"));
        Installed box;
        QVERIFY(!UnitOfWork::run(t.db(), [&](UnitOfWork &u) { u.exec("INSERT INTO Catatan (ID) VALUES ('A')"); }));
        QCOMPARE(box->asked.size(), 1);
        QCOMPARE(box->asked[0].buttons, Prompter::RetryCancel);
        QVERIFY(!QFile::exists(books)); // not made anew
        QVERIFY(QFile::rename(books + ".away", books));
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) { u.exec("INSERT INTO Catatan (ID) VALUES ('A')"); }));
        QCOMPARE(rows(t.db()), 1);
    }

    // Two workstations each hold a row the other needs: the server gives one
    // of them up (deadlock detected), and that unit runs again by itself
    // from its start; both end saved, without a box.
    void deadlockIsRepeatedByTheUnit()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's deadlock detection");
        makeTable(t.db());
        t.db().exec("INSERT INTO Catatan (ID, Isi) VALUES ('1', 0)");
        t.db().exec("INSERT INTO Catatan (ID, Isi) VALUES ('2', 0)");
        // The server looks for a deadlock once per wait, deadlock_timeout
        // after the wait began, and gives up the waiter that finds it. This
        // workstation asks for the other's row only once the other waits for
        // this one's (so the deadlock is there when it looks, however slow the
        // machine), and looks first: the other looks only after 60 s.
        t.db().exec("SET deadlock_timeout = '100ms'");
        Installed box;
        QSemaphore otherHolds, thisHolds;
        QString otherFailure;
        std::atomic<int> otherPid{0};
        std::atomic<bool> otherEnded{false};
        OtherWorkstation second(t.dsnName(), [&](Db &other) {
            other.exec("SET deadlock_timeout = '60s'");
            otherPid = other.scalar("SELECT pg_backend_pid()").toInt();
            thisHolds.acquire();
            try {
                UnitOfWork u(other, [] {
                    UnitOfWork::Options o;
                    o.askOnFailure = false;
                    return o;
                }());
                u.exec("UPDATE Catatan SET Isi = Isi + 10 WHERE ID = '2'");
                otherHolds.release();
                u.exec("UPDATE Catatan SET Isi = Isi + 10 WHERE ID = '1'"); // waits for this workstation
                u.commit();
            } catch (const DbError &e) {
                otherFailure = e.text();
                otherHolds.release();
            }
            otherEnded = true;
        });
        int runs = 0;
        bool otherWaited = false;
        const bool saved = UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            ++runs;
            u.exec("UPDATE Catatan SET Isi = Isi + 1 WHERE ID = '1'");
            if (runs == 1) {
                thisHolds.release();
                otherHolds.acquire();
                waitUntil([&] {
                    otherWaited = u.scalar("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted",
                                           {otherPid.load()})
                                      .toInt() > 0;
                    return otherWaited || otherEnded;
                });
            }
            u.exec("UPDATE Catatan SET Isi = Isi + 1 WHERE ID = '2'");
        });
        QCOMPARE(second.join(), QString());
        QCOMPARE(otherFailure, QString());
        QVERIFY(otherWaited);
        QVERIFY(saved);
        QCOMPARE(runs, 2);
        QVERIFY2(box->asked.isEmpty(), qPrintable(box->asked.value(0).text));
        QCOMPARE(t.db().scalar("SELECT Isi FROM Catatan WHERE ID = '1'").toDouble(), 11.0);
        QCOMPARE(t.db().scalar("SELECT Isi FROM Catatan WHERE ID = '2'").toDouble(), 11.0);
    }

    // A conflict that comes again on the repeat asks Retry / Cancel (never
    // Ignore) in the system's words, never the driver's.
    void secondConflictIsToldInTheSystemsWords_data()
    {
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QString>("text");
        const QString en = QStringLiteral("Another workstation is changing the same records. Please try again.");
        QTest::newRow("deadlock") << "40P01" << "EN" << en;
        QTest::newRow("serialization failure") << "40001" << "EN" << en;
        QTest::newRow("Indonesian") << "40P01" << "ID"
                                    << "Workstation lain sedang mengubah data yang sama. Silakan coba lagi.";
    }
    void secondConflictIsToldInTheSystemsWords()
    {
        QFETCH(QString, sqlState);
        QFETCH(QString, bahasa);
        QFETCH(QString, text);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's SQLSTATE");
        makeTable(t.db());
        AppState::instance().Bahasa = bahasa;
        Installed box;
        int runs = 0;
        const bool saved = UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            ++runs;
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {QString::number(runs), 1});
            u.exec("DO $$ BEGIN RAISE EXCEPTION 'driver text' USING ERRCODE = '" + sqlState + "'; END $$");
        });
        AppState::instance().Bahasa = QStringLiteral("EN");
        QVERIFY(!saved);
        QCOMPARE(runs, 2);
        QCOMPARE(box->asked.size(), 1);
        QCOMPARE(box->asked[0].buttons, Prompter::RetryCancel);
        QVERIFY2(box->asked[0].text.endsWith(u'\n' + text), qPrintable(box->asked[0].text));
        QVERIFY(!box->asked[0].text.contains("driver text"));
        QCOMPARE(rows(t.db()), 0);
    }
};

QTEST_MAIN(TestConnectionLoss)
#include "tst_connectionloss.moc"
