// LUMERAK_BOTH_ENGINES
// A save is one unit: a failing statement asks Abort / Retry / Ignore (or
// Retry / Cancel where the unit must happen whole), and the answer decides
// what reaches the books.
#include "core/AppPaths.h"
#include "core/DocumentHold.h"
#include "core/OdbcSetup.h"
#include "core/PagedQuery.h"
#include "core/UnitOfWork.h"
#include "tests/support/HeldRows.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

class TestUnitOfWork : public QObject {
    Q_OBJECT
private:
    static void makeTables(Db &db)
    {
        db.exec("CREATE TABLE Akun (Kode VARCHAR(10) PRIMARY KEY, Nama VARCHAR(50), SaldoAkhir DOUBLE PRECISION DEFAULT 0)");
        db.exec("CREATE TABLE Catatan (ID VARCHAR(10) PRIMARY KEY, Isi VARCHAR(50))");
    }
    static int count(Db &db, const QString &table)
    {
        return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
    }

private slots:
    void failingThirdStatement_data()
    {
        QTest::addColumn<int>("choice");    // the buttons the unit offers
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<int>("rows");      // rows of Catatan afterwards
        QTest::addColumn<double>("saldo");  // balance of account 1000 afterwards
        const int ari = Prompter::AbortRetryIgnore, rc = Prompter::RetryCancel;
        QTest::newRow("abort leaves the books as before") << ari << int(Prompter::AnswerAbort) << false << 1 << 0.0;
        QTest::newRow("ignore leaves out only that statement") << ari << int(Prompter::AnswerIgnore) << true << 3 << 150.5;
        QTest::newRow("cancel of retry/cancel leaves the books as before")
            << rc << int(Prompter::AnswerCancel) << false << 1 << 0.0;
    }
    void failingThirdStatement()
    {
        QFETCH(int, choice);
        QFETCH(int, answer);
        QFETCH(bool, committed);
        QFETCH(int, rows);
        QFETCH(double, saldo);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTables(t.db());
        t.db().exec("INSERT INTO Akun (Kode, Nama) VALUES ('1000', 'Kas')");
        t.db().exec("INSERT INTO Catatan (ID, Isi) VALUES ('C', 'already there')");
        auto other = t.openAnother();
        QVERIFY(other);

        PrompterScope prompts;
        prompts->answers.enqueue(Prompter::Answer(answer));
        const bool ok = UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"A", "first"});
            u.exec("UPDATE Akun SET SaldoAkhir = SaldoAkhir + ? WHERE Kode = ?", {150.5, "1000"});
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"C", "third"}); // key taken: fails
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"D", "fourth"});
        }, {.title = "Lumerak Accounting", .prefix = "Err No ", .askOnFailure = true, .failureChoice = Prompter::Buttons(choice)});
        QCOMPARE(ok, committed);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].buttons, Prompter::Buttons(choice));
        QVERIFY(prompts->asked[0].text.startsWith("Err No "));
        QVERIFY(prompts->asked[0].text.contains('\n'));
        // A key already held is told in the system's words, not the driver's.
        QCOMPARE(prompts->asked[0].text.section('\n', 1), Db::duplicateKeyText());
        QCOMPARE(prompts->asked[0].title, QString("Lumerak Accounting"));
        QCOMPARE(count(t.db(), "Catatan"), rows);
        QCOMPARE(count(*other, "Catatan"), rows); // what another workstation sees
        QCOMPARE(t.db().scalar("SELECT Isi FROM Catatan WHERE ID = 'C'").toString(), QString("already there"));
        QCOMPARE(qRound64(Db::toDouble(t.db().scalar("SELECT SaldoAkhir FROM Akun WHERE Kode = '1000'")) * 100),
                 qRound64(saldo * 100));
    }

    void duplicateKeyToldInTheSystemsWords_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("told");
        const QString en = "Record(s) already exits ...";
        QTest::newRow("primary key") << "INSERT INTO Catatan (ID, Isi) VALUES ('C', 'again')" << en;
        QTest::newRow("unique index") << "INSERT INTO Akun (Kode, Nama) VALUES ('2000', 'Kas')" << en;
        QTest::newRow("key changed onto another") << "UPDATE Catatan SET ID = 'C' WHERE ID = 'D'" << en;
        QTest::newRow("another failure keeps its text") << "INSERT INTO NoSuchTable (ID) VALUES ('C')" << QString();
    }
    void duplicateKeyToldInTheSystemsWords()
    {
        QFETCH(QString, statement);
        QFETCH(QString, told);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTables(t.db());
        t.db().exec("CREATE UNIQUE INDEX ux_Akun_Nama ON Akun (Nama)");
        t.db().exec("INSERT INTO Akun (Kode, Nama) VALUES ('1000', 'Kas')");
        t.db().exec("INSERT INTO Catatan (ID, Isi) VALUES ('C', 'there'), ('D', 'there too')");
        PrompterScope prompts;
        prompts->answers.enqueue(Prompter::AnswerAbort);
        QVERIFY(!UnitOfWork::run(t.db(), [&](UnitOfWork &u) { u.exec(statement); },
                                 {.title = "Lumerak Accounting", .prefix = "Error No. "}));
        QCOMPARE(prompts->asked.size(), 1);
        const QString text = prompts->asked[0].text.section('\n', 1);
        if (told.isEmpty()) {
            QVERIFY2(text != Db::duplicateKeyText() && !text.isEmpty(), qPrintable(text));
            return;
        }
        QCOMPARE(text, told);
        QVERIFY(!prompts->asked[0].text.contains("UNIQUE", Qt::CaseInsensitive));
        QVERIFY(!prompts->asked[0].text.contains("duplicate", Qt::CaseInsensitive));
        QCOMPARE(count(t.db(), "Catatan"), 2);
    }

    void retryRunsTheStatementAgain_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("abort/retry/ignore") << int(Prompter::AbortRetryIgnore);
        QTest::newRow("retry/cancel") << int(Prompter::RetryCancel);
    }
    void retryRunsTheStatementAgain()
    {
        QFETCH(int, choice);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTables(t.db());
        t.db().exec("INSERT INTO Catatan (ID, Isi) VALUES ('C', 'in the way')");

        // A prompter that removes the blocking row before answering Retry.
        struct Fixer : ScriptedPrompter {
            Db *db = nullptr;
            Answer ask(Buttons b, Icon i, const QString &title, const QString &text) override
            {
                ScriptedPrompter::ask(b, i, title, text);
                db->exec("DELETE FROM Catatan WHERE ID = 'C' AND Isi = 'in the way'");
                return AnswerRetry;
            }
        };
        auto fixer = std::make_shared<Fixer>();
        fixer->db = &t.db();
        auto previous = Prompter::install(fixer);
        const bool ok = UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"A", "first"});
            u.exec("INSERT INTO Akun (Kode, Nama) VALUES (?, ?)", {"1000", "Kas"});
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"C", "third"});
        }, {.title = QString(), .prefix = QStringLiteral("Err No "), .askOnFailure = true, .failureChoice = Prompter::Buttons(choice)});
        Prompter::install(previous);
        QVERIFY(ok);
        QCOMPARE(fixer->asked.size(), 1);
        QCOMPARE(fixer->asked[0].buttons, Prompter::Buttons(choice));
        QCOMPARE(count(t.db(), "Catatan"), 2);
        QCOMPARE(t.db().scalar("SELECT Isi FROM Catatan WHERE ID = 'C'").toString(), QString("third"));
    }

    // A unit of thousands of pages leaves the folding of the embedded books'
    // log to a thread of its own: its commit syncs the log only, its rows are
    // committed (and seen by another workstation) all the same, and the
    // database file takes the unit's pages once the fold has run.
    void largeUnitFoldsTheLogApart_data()
    {
        QTest::addColumn<bool>("foldApart");       // asked before the commit
        QTest::addColumn<bool>("rolledBackFirst"); // a unit that asked it was rolled back before
        QTest::addColumn<bool>("programThread");   // the program's own thread runs the fold, not the test
        QTest::addColumn<bool>("inFileAtCommit");
        QTest::addColumn<int>("folds");            // handed to the test's runner
        QTest::newRow("folded apart, when the runner runs it") << true << false << false << false << 1;
        QTest::newRow("folded apart by the program's thread") << true << false << true << false << 0;
        QTest::newRow("not asked: folded in the commit itself") << false << false << false << true << 0;
        QTest::newRow("a rolled-back unit's request is forgotten") << false << true << false << true << 0;
    }
    void largeUnitFoldsTheLogApart()
    {
        QFETCH(bool, foldApart);
        QFETCH(bool, rolledBackFirst);
        QFETCH(bool, programThread);
        QFETCH(bool, inFileAtCommit);
        QFETCH(int, folds);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTables(t.db());
        t.db().exec("CREATE TABLE Lembar (ID INTEGER PRIMARY KEY, Isi TEXT)");
        auto other = t.openAnother();
        QVERIFY(other);
        QList<std::function<void()>> held;
        if (!programThread)
            Db::setLogFoldRunner([&held](std::function<void()> fold) { held << std::move(fold); });
        const auto runnerBack = qScopeGuard([] { Db::setLogFoldRunner({}); });
        const bool embedded = !t.db().isPostgres();
        const QString file = AppPaths::databaseFile();
        auto fileSize = [&] { return QFileInfo(file).size(); };
        if (embedded)
            t.db().query("PRAGMA wal_checkpoint(TRUNCATE)");
        const qint64 before = embedded ? fileSize() : 0;
        // About 2,000 pages: twice what the log holds before SQLite folds it in by itself.
        const QString page = QString(3000, QLatin1Char('x'));
        const int rows = 2000;
        if (rolledBackFirst) {
            UnitOfWork u(t.db());
            u.exec("INSERT INTO Lembar (ID, Isi) VALUES (?, ?)", {0, page});
            t.db().foldLogApart();
            u.rollback();
        }
        {
            UnitOfWork u(t.db());
            for (int i = 1; i <= rows; ++i)
                u.exec("INSERT INTO Lembar (ID, Isi) VALUES (?, ?)", {i, page});
            if (foldApart)
                t.db().foldLogApart();
            u.commit();
            QVERIFY(u.committed());
        }
        QCOMPARE(count(*other, "Lembar"), rows); // committed, whatever the log holds
        const qint64 unitBytes = qint64(rows) * page.size();
        if (embedded) {
            if (!programThread) // the program's thread may have run already
                QCOMPARE(fileSize() - before >= unitBytes, inFileAtCommit);
            QCOMPARE(t.db().scalar("PRAGMA wal_autocheckpoint").toInt(), 1000); // SQLite's limit is back
            QCOMPARE(held.size(), folds);
        } else {
            QVERIFY(held.isEmpty());
        }
        for (const auto &fold : std::as_const(held))
            fold();
        Db::waitForLogFolds();
        if (embedded)
            QVERIFY(fileSize() - before >= unitBytes);
        QCOMPARE(count(t.db(), "Lembar"), rows);
        // The books go on as before: a unit after the fold.
        QVERIFY(UnitOfWork::run(t.db(), [](UnitOfWork &u) { u.exec("INSERT INTO Catatan (ID, Isi) VALUES ('N', 'next')"); }));
        QCOMPARE(count(*other, "Catatan"), 1);
    }

    void nothingIsVisibleBeforeCommit()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTables(t.db());
        {
            UnitOfWork u(t.db());
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"A", "pending"});
            // dropped without commit
        }
        QCOMPARE(count(t.db(), "Catatan"), 0);
    }

    void textRoundTripsAndMatchesLiterally()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTables(t.db());
        const QString name = "D'Silva 100% _x_ !";
        t.db().exec("INSERT INTO Akun (Kode, Nama) VALUES (?, ?)", {"1", name});
        t.db().exec("INSERT INTO Akun (Kode, Nama) VALUES (?, ?)", {"2", "D'Silva 1000 axa"});
        QCOMPARE(t.db().scalar("SELECT Nama FROM Akun WHERE Kode = ?", {"1"}).toString(), name);
        auto q = t.db().query("SELECT Kode FROM Akun WHERE Nama LIKE ?" + Db::likeEscape(),
                              {Db::containsPattern("100% _x_ !")});
        QStringList found;
        while (q.next())
            found << q.value(0).toString();
        QCOMPARE(found, QStringList{"1"});
        auto q2 = t.db().query("SELECT COUNT(*) FROM Akun WHERE UPPER(Nama) LIKE UPPER(?)" + Db::likeEscape(),
                               {Db::startsWithPattern("d'silva")});
        QVERIFY(q2.next());
        QCOMPARE(q2.value(0).toInt(), 2);
    }

    void balanceUpdateAndReversal()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTables(t.db());
        t.db().exec("INSERT INTO Akun (Kode, Nama, SaldoAkhir) VALUES ('1000', 'Kas', 10.10)");
        for (double amount : {0.1, 0.2, 1234567.89, -99.99}) {
            QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
                u.exec("UPDATE Akun SET SaldoAkhir = SaldoAkhir + ? WHERE Kode = ?", {amount, "1000"});
            }));
            QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
                u.exec("UPDATE Akun SET SaldoAkhir = SaldoAkhir + ? WHERE Kode = ?", {-amount, "1000"});
            }));
        }
        QCOMPARE(qRound64(Db::toDouble(t.db().scalar("SELECT SaldoAkhir FROM Akun")) * 100), 1010);
    }

    // Statements whose text grows with their values (IN lists) come in many
    // forms: the connection keeps a bounded number and still runs every one.
    void keptStatementsStayBounded()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        Db &db = t.db();
        makeTables(db);
        db.exec("INSERT INTO Akun (Kode, Nama, SaldoAkhir) VALUES ('1000', 'Kas', 0)");
        QString marks = "?";
        QVariantList values{1.0, "1000"};
        for (int n = 1; n <= Db::maxKeptStatements + 50; ++n) {
            QCOMPARE(db.exec("UPDATE Akun SET SaldoAkhir = SaldoAkhir + CAST(? AS DOUBLE PRECISION)"
                             " WHERE Kode IN (" + marks + ")", values), 1);
            marks += ", ?";
            values << QString::number(n);
            QVERIFY(db.keptStatements() <= Db::maxKeptStatements);
        }
        QCOMPARE(db.scalar("SELECT SaldoAkhir FROM Akun WHERE Kode = '1000'").toDouble(), double(Db::maxKeptStatements + 50));
    }

    void datesAndBooleansAreBound()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        t.db().exec("CREATE TABLE Dok (No VARCHAR(10), Tgl DATE, Flag BOOLEAN NOT NULL DEFAULT FALSE)");
        t.db().exec("INSERT INTO Dok (No, Tgl) VALUES (?, ?)", {"A", QDate(2024, 1, 31)});
        t.db().exec("INSERT INTO Dok (No, Tgl, Flag) VALUES (?, ?, ?)", {"B", QDate(2024, 2, 1), true});
        QCOMPARE(Db::toDate(t.db().scalar("SELECT Tgl FROM Dok WHERE No = 'A'")), QDate(2024, 1, 31));
        QCOMPARE(Db::toBool(t.db().scalar("SELECT Flag FROM Dok WHERE No = 'A'")), false);
        QCOMPARE(t.db().scalar("SELECT No FROM Dok WHERE Tgl >= ? AND Tgl < ?", {QDate(2024, 2, 1), QDate(2024, 3, 1)})
                     .toString(),
                 QString("B"));
        QCOMPARE(t.db().scalar("SELECT No FROM Dok WHERE Flag = ?", {true}).toString(), QString("B"));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Dok WHERE Flag = FALSE").toInt(), 1);
    }
    // A write with bound values (on the embedded engine straight through
    // ODBC, on a statement kept for its text) stores what the Qt driver
    // stores, value for value, and counts the rows it touched the same way;
    // a value it does not bind itself (a time stamp) leaves the write to the
    // Qt driver.
    void writesStoreWhatTheQtDriverStores_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("direct"); // on the embedded engine
        QTest::newRow("texts in several scripts, empty and Null")
            << QVariantList{QString::fromUtf8("Pak Dédé Ñoño — Đoàn 漢字 Ünal"), QString(""), QVariant(QString()), QVariant(),
                            QDate(2024, 2, 29), true, 1234567.89, 3, qlonglong(9000000000)}
            << true;
        QTest::newRow("Nulls of every kind") << QVariantList{QString("x"), QVariant(QMetaType::fromType<QString>()),
                                                             QVariant(QMetaType::fromType<QString>()), QVariant(),
                                                             QVariant(QDate()), QVariant(QMetaType::fromType<bool>()),
                                                             QVariant(QMetaType::fromType<double>()),
                                                             QVariant(QMetaType::fromType<int>()),
                                                             QVariant(QMetaType::fromType<qlonglong>())}
                                             << true;
        QTest::newRow("a figure in a text column, false, negatives")
            << QVariantList{QString("0012"), QString("1.50"), QString("PT Sumber & <Makmur>"), QVariant(),
                            QDate(2000, 1, 1), false, -0.01, -7, qlonglong(-1)}
            << true;
        QTest::newRow("a time stamp among them") << QVariantList{QString("y"), QString(""), QString(""),
                                                                 QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)),
                                                                 QDate(2024, 1, 2), true, 0.1 + 0.2, 0, qlonglong(0)}
                                                 << false;
    }
    void writesStoreWhatTheQtDriverStores()
    {
        QFETCH(QVariantList, values);
        QFETCH(bool, direct);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        Db &db = t.db();
        db.exec("CREATE TABLE Tulis (Jalan VARCHAR(10) NOT NULL PRIMARY KEY, Nama VARCHAR(100), Kosong VARCHAR(10), "
                "Catatan TEXT, Waktu TIMESTAMP, Tgl DATE, Flag BOOLEAN, Jumlah DOUBLE PRECISION, Qty INTEGER, Besar BIGINT)");
        const QString insert = "INSERT INTO Tulis VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QString update = "UPDATE Tulis SET Nama = ?, Jumlah = Jumlah + ? WHERE Jalan IN (?, ?)";
        for (int round = 0; round < 2; ++round) { // the second time on the kept statement
            const QString suffix = QString::number(round);
            QCOMPARE(db.exec(insert, QVariantList{"direct" + suffix} + values), 1);
            QCOMPARE(db.lastWriteWasDirect(), direct && t.engine() == Engine::SQLite);
            QCOMPARE(db.execThroughQt(insert, QVariantList{"qt" + suffix} + values), 1);
        }
        const QString read = "SELECT Nama, Kosong, Catatan, Waktu, Tgl, Flag, Jumlah, Qty, Besar FROM Tulis WHERE Jalan = ?";
        for (const QString &round : {"0", "1"}) {
            const Db::Rows viaOdbc = db.readAllThroughQt(read, {"direct" + round});
            const Db::Rows viaQt = db.readAllThroughQt(read, {"qt" + round});
            QCOMPARE(viaOdbc.values.size(), 1);
            QCOMPARE(viaQt.values.size(), 1);
            for (int c = 0; c < viaQt.values[0].size(); ++c) {
                const QVariant &got = viaOdbc.values[0][c], &want = viaQt.values[0][c];
                const QByteArray where = viaQt.fieldNames.at(c).toUtf8();
                QVERIFY2(got.typeId() == want.typeId(), where + ": type " + got.typeName() + ", expected " + want.typeName());
                QVERIFY2(got.isNull() == want.isNull(), where + ": Null differs");
                QVERIFY2(got == want, where + ": " + got.toString().toUtf8() + " against " + want.toString().toUtf8());
            }
        }
        // Rows touched: none, then two (a key listed twice counts once).
        QCOMPARE(db.exec(update, {"z", 1.0, "none", "none"}), 0);
        QCOMPARE(db.exec(update, {"z", 1.0, "direct0", "qt1"}), 2);
        QCOMPARE(db.exec(update, {"z", 1.0, "direct1", "direct1"}), 1);
        QCOMPARE(db.lastWriteWasDirect(), t.engine() == Engine::SQLite);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Tulis WHERE Nama = 'z'").toInt(), 3);
    }

    // A write that fails as it runs is told, with the duplicate key in the
    // system's words, and is not run a second time: a statement can fail
    // after part of it was written (a trigger's RAISE(FAIL) keeps the rows
    // before it), and a second run would write that part again.
    void aFailedWriteIsToldNotRunAgain()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::SQLite)
            QSKIP("the writes straight through ODBC are the embedded engine's");
        Db &db = t.db();
        db.exec("CREATE TABLE Catat (ID INTEGER PRIMARY KEY, Kode VARCHAR(10) UNIQUE, Nilai INTEGER)");
        db.exec("CREATE TRIGGER TolakDua BEFORE INSERT ON Catat WHEN NEW.Nilai = 2 "
                "BEGIN SELECT RAISE(FAIL, 'nilai dua ditolak'); END");
        try {
            db.exec("INSERT INTO Catat (Kode, Nilai) VALUES (?, ?), (?, ?)", {"a", 1, "b", 2});
            QFAIL("the write went through");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains("nilai dua ditolak"), qPrintable(e.text()));
        }
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Catat WHERE Nilai = 1").toInt(), 1);
        // A duplicate key: the system's text, as through the Qt driver.
        try {
            db.exec("INSERT INTO Catat (Kode, Nilai) VALUES (?, ?)", {"a", 3});
            QFAIL("the duplicate went in");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), Db::duplicateKeyText());
            QCOMPARE(int(e.cause()), int(DbError::Cause::Statement));
        }
        // The statement kept for the text still serves.
        QCOMPARE(db.exec("INSERT INTO Catat (Kode, Nilai) VALUES (?, ?)", {"c", 3}), 1);
        QVERIFY(db.lastWriteWasDirect());
    }

    // A report's rows read at once (readAll: on the embedded engine straight
    // through ODBC) are what query() gives, value for value: the same type,
    // Null the same way, texts in any script to the character, long texts
    // read in pieces, every kind of bound value.
    void readAllGivesWhatQueryGives_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("rows");
        const QString all = "SELECT ID, Nama, Catatan, Tgl, Waktu, Flag, Jumlah, Qty FROM Baris ";
        QTest::newRow("every column, Nulls included") << all + "ORDER BY ID" << QVariantList{} << 4;
        QTest::newRow("no rows") << all + "WHERE ID < ? ORDER BY ID" << QVariantList{0} << 0;
        QTest::newRow("expressions") << QString("SELECT ID, SUBSTR(Nama, 1, 3) AS Awal, COALESCE(Catatan, '') AS C, "
                                                "CAST(Jumlah * 2 AS DOUBLE PRECISION) AS Dua, "
                                                "CASE WHEN Flag = TRUE THEN 'Y' ELSE '' END AS Tanda, "
                                                "CAST(? AS VARCHAR(60)) AS Sisi, Qty + 1 AS Lagi "
                                                "FROM Baris ORDER BY ID")
                                     << QVariantList{QString::fromUtf8("KEWAJIBAN DAN EKUITAS — Ş")} << 4;
        QTest::newRow("aggregates") << QString("SELECT Flag, COUNT(*) AS N, SUM(Jumlah) AS Total, MAX(Tgl) AS Akhir "
                                               "FROM Baris GROUP BY Flag ORDER BY Flag")
                                    << QVariantList{} << 3;
        QTest::newRow("a text with letters of several scripts")
            << all + "WHERE Nama = ? ORDER BY ID" << QVariantList{QString::fromUtf8("Pak Dédé Ñoño — Đoàn 漢字 Ünal")} << 1;
        QTest::newRow("whole numbers, a double and a boolean")
            << all + "WHERE ID >= ? AND Qty < ? AND Jumlah > ? AND Flag = ? ORDER BY ID"
            << QVariantList{1, qlonglong(1000000), -1.5, true} << 1;
        QTest::newRow("dates") << all + "WHERE Tgl BETWEEN ? AND ? ORDER BY ID"
                               << QVariantList{QDate(2024, 2, 1), QDate(2024, 2, 29)} << 2;
        QTest::newRow("Null and empty values bound") << QString("SELECT ID FROM Baris WHERE CAST(? AS VARCHAR(10)) IS NULL "
                                                                "AND CAST(? AS VARCHAR(10)) IS NULL AND CAST(? AS INTEGER) IS NULL "
                                                                "AND CAST(? AS DATE) IS NULL AND CAST(? AS VARCHAR(10)) = '' ORDER BY ID")
                                                     << QVariantList{QVariant(), QVariant(QString()),
                                                                     QVariant(QMetaType::fromType<int>()), QVariant(QDate()),
                                                                     QString("")}
                                                     << 4;
        QTest::newRow("a text repeated, empty and Null in turn")
            << QString("SELECT ID, CASE WHEN ID = 2 THEN NULL ELSE '' END AS Leer, "
                       "CASE WHEN ID = 3 THEN 'b' ELSE 'a' END AS Huruf, Catatan FROM Baris ORDER BY ID")
            << QVariantList{} << 4;
        // A time stamp is bound by the Qt driver (the whole read goes that way).
        QTest::newRow("a time stamp bound") << all + "WHERE Waktu > ? ORDER BY ID"
                                            << QVariantList{QDateTime(QDate(2024, 1, 1), QTime(0, 0))} << 3;
    }
    void readAllGivesWhatQueryGives()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, rows);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        Db &db = t.db();
        db.exec("CREATE TABLE Baris (ID INTEGER NOT NULL PRIMARY KEY, Nama VARCHAR(100), Catatan TEXT, Tgl DATE, "
                "Waktu TIMESTAMP, Flag BOOLEAN, Jumlah DOUBLE PRECISION, Qty INTEGER)");
        QString longText;
        for (int i = 0; longText.toUtf8().size() < 5000; ++i)
            longText += QString::fromUtf8(i % 3 ? "abc" : "é漢");
        const QDateTime at(QDate(2024, 2, 14), QTime(13, 45, 10));
        db.exec("INSERT INTO Baris VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {1, QString::fromUtf8("Pak Dédé Ñoño — Đoàn 漢字 Ünal"), longText, QDate(2024, 2, 1), at, true, 1234567.89, 3});
        db.exec("INSERT INTO Baris VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {2, QString("PT Sumber & <Makmur>"), QString(""), QDate(2024, 2, 29), at.addDays(1), false, -0.01, -7});
        db.exec("INSERT INTO Baris VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {3, QString("x"), QString("y"), QDate(2024, 3, 1), at.addDays(-30), true, 0.1 + 0.2, 2000000000});
        db.exec("INSERT INTO Baris (ID) VALUES (4)");

        Db::Rows expected, read;
        try {
            expected = db.readAllThroughQt(sql, values);
            read = db.readAll(sql, values);
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.text()));
        }
        // The embedded engine's rows come straight through ODBC.
        const bool timeStamp = std::any_of(values.begin(), values.end(),
                                           [](const QVariant &v) { return v.typeId() == QMetaType::QDateTime; });
        QCOMPARE(db.lastReadWasDirect(), t.engine() == Engine::SQLite && !timeStamp);
        QCOMPARE(read.fieldNames, expected.fieldNames);
        QCOMPARE(read.values.size(), rows);
        QCOMPARE(expected.values.size(), rows);
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(read.values.at(r).size(), expected.values.at(r).size());
            for (int c = 0; c < expected.values.at(r).size(); ++c) {
                const QVariant &got = read.values.at(r).at(c), &want = expected.values.at(r).at(c);
                const QByteArray where = QString("row %1, %2").arg(r).arg(expected.fieldNames.at(c)).toUtf8();
                QVERIFY2(got.typeId() == want.typeId(), where + ": type " + got.typeName() + ", expected " + want.typeName());
                QVERIFY2(got.isNull() == want.isNull(), where + ": Null differs");
                QVERIFY2(got == want, where + ": " + got.toString().toUtf8() + " against " + want.toString().toUtf8());
            }
        }
        if (QTest::currentDataTag() == QLatin1String("every column, Nulls included")) {
            QCOMPARE(Db::toText(read.values.at(0).at(1)), QString::fromUtf8("Pak Dédé Ñoño — Đoàn 漢字 Ünal"));
            QCOMPARE(Db::toText(read.values.at(0).at(2)), longText);
            QCOMPARE(Db::toDouble(read.values.at(0).at(6)), 1234567.89);
        }
    }

    // A read taken a part at a time (a long report's preview) gives the rows
    // readAll gives, in the same order, whatever the size of the parts, while
    // the connection writes between the parts; once read it leaves nothing
    // open, and a read still open when the connection closes fails its next
    // part instead of reaching for a statement that is gone.
    void readInParts_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("one row a part") << 1;
        QTest::newRow("three rows a part") << 3;
        QTest::newRow("every row at once") << 0;
    }
    void readInParts()
    {
        QFETCH(int, part);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        Db &db = t.db();
        db.exec("CREATE TABLE Gerak (ID INTEGER NOT NULL PRIMARY KEY, Kode VARCHAR(10), Tgl DATE, Jumlah DOUBLE PRECISION)");
        for (int i = 1; i <= 8; ++i)
            db.exec("INSERT INTO Gerak VALUES (?, ?, ?, ?)", {i, QString("P%1").arg(i % 3), QDate(2024, 2, i), i * 1.5});
        const QString sql = "SELECT Kode, ID, Tgl, Jumlah FROM Gerak WHERE Tgl >= ? ORDER BY Kode, ID";
        const QVariantList values{QDate(2024, 2, 2)};
        const Db::Rows whole = db.readAll(sql, values);
        QCOMPARE(whole.values.size(), 7);

        QVector<QVector<QVariant>> rows;
        {
            std::unique_ptr<Db::RowReader> reader = db.openRows(sql, values);
            QCOMPARE(reader->fieldNames(), whole.fieldNames);
            int parts = 0;
            while (reader->next(part, &rows)) {
                ++parts;
                QCOMPARE(rows.size(), part * parts);
                // The connection goes on with other work between the parts.
                db.exec("UPDATE Gerak SET Jumlah = Jumlah + 0 WHERE ID = ?", {1});
            }
            QVERIFY(reader->atEnd());
            QCOMPARE(reader->direct(), t.engine() == Engine::SQLite);
            QVERIFY(!reader->next(part, &rows));
        }
        QCOMPARE(rows, whole.values);
        if (t.engine() == Engine::SQLite) {
            auto other = t.openAnother();
            QVERIFY(other);
            QCOMPARE(Db::toText(other->scalar("PRAGMA wal_checkpoint(TRUNCATE)")), QString("0"));
        }

        // Closed under an open read.
        std::unique_ptr<Db::RowReader> reader = db.openRows(sql, values);
        QVector<QVector<QVariant>> some;
        QVERIFY(reader->next(2, &some));
        db.disconnect();
        QVERIFY_THROWS_EXCEPTION(DbError, reader->next(2, &some));
        QCOMPARE(some.size(), 2);
        reader.reset();
        QVERIFY(db.reconnect());
        QCOMPARE(db.readAll(sql, values).values, whole.values);
    }

    // A read that fails says what query() says.
    void readAllFailsAsQueryFails()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        QString viaQuery, viaReadAll;
        try {
            t.db().query("SELECT Nama FROM NoSuchTable WHERE ID = ?", {1});
        } catch (const DbError &e) {
            viaQuery = e.text();
        }
        try {
            t.db().readAll("SELECT Nama FROM NoSuchTable WHERE ID = ?", {1});
        } catch (const DbError &e) {
            viaReadAll = e.text();
        }
        QVERIFY(!viaQuery.isEmpty());
        QCOMPARE(viaReadAll, viaQuery);
    }

    // The same read run again (its statement kept prepared on the embedded
    // engine) reads with the values bound this time and sees what was written
    // since, by this connection or another; it leaves no read open behind it
    // (another connection can write and fold the log into the database file),
    // and reads again after the connection is closed and opened again.
    void readAllAgain()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        Db &db = t.db();
        db.exec("CREATE TABLE Saldo (Periode VARCHAR(6), Kode VARCHAR(10), Nama VARCHAR(40), Jumlah DOUBLE PRECISION)");
        for (const char *periode : {"012024", "022024"})
            for (int i = 1; i <= 3; ++i)
                db.exec("INSERT INTO Saldo VALUES (?, ?, ?, ?)",
                        {QString(periode), QString("10%1").arg(i), QString("Kas %1 %2").arg(i).arg(periode), i * 1.25});
        const QString sql = "SELECT Kode, Nama, Jumlah FROM Saldo WHERE Periode = ? ORDER BY Kode";
        auto names = [&](const QString &periode) {
            QStringList out;
            for (const QVector<QVariant> &row : db.readAll(sql, {periode}).values)
                out << Db::toText(row.at(0)) + ' ' + Db::toText(row.at(1)) + ' ' + QString::number(Db::toDouble(row.at(2)));
            return out;
        };
        const QStringList january{"101 Kas 1 012024 1.25", "102 Kas 2 012024 2.5", "103 Kas 3 012024 3.75"};
        QCOMPARE(names("012024"), january);
        QCOMPARE(names("022024").value(2), QString("103 Kas 3 022024 3.75"));
        QCOMPARE(names("012024"), january);
        QCOMPARE(names("032024"), QStringList());

        db.exec("UPDATE Saldo SET Jumlah = ? WHERE Periode = ? AND Kode = ?", {9.5, QString("012024"), QString("102")});
        QCOMPARE(names("012024").value(1), QString("102 Kas 2 012024 9.5"));

        auto other = t.openAnother();
        QVERIFY(other);
        other->begin();
        other->exec("INSERT INTO Saldo VALUES (?, ?, ?, ?)", {QString("012024"), QString("104"), QString("Bank"), 7.0});
        other->commit();
        QCOMPARE(names("012024").value(3), QString("104 Bank 7"));
        if (t.engine() == Engine::SQLite) {
            // A read left open would keep the log from being folded back (busy = 1).
            names("022024");
            QCOMPARE(Db::toText(other->scalar("PRAGMA wal_checkpoint(TRUNCATE)")), QString("0"));
        }

        db.disconnect();
        QVERIFY(db.reconnect());
        QCOMPARE(names("012024").size(), 4);
        QCOMPARE(db.lastReadWasDirect(), t.engine() == Engine::SQLite);
    }

    // A search read a page at a time holds every row of the whole statement in
    // its order, nulls in any key but the last included (a customer or a date
    // left empty by an import must not drop out of the search).
    void pagesHoldEveryRow_data()
    {
        QTest::addColumn<bool>("dateMayBeNull");
        QTest::addColumn<int>("pageSize");
        for (int size : {1, 2, 3, 7, 0}) {
            QTest::addRow("date key, page %d", size) << true << size;
            QTest::addRow("no null date, page %d", size) << false << size;
        }
    }
    void pagesHoldEveryRow()
    {
        QFETCH(bool, dateMayBeNull);
        QFETCH(int, pageSize);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        Db &db = t.db();
        db.exec("CREATE TABLE Dok (No VARCHAR(10) PRIMARY KEY, Kode VARCHAR(10), Tgl DATE)");
        const QVariant none;
        const QList<QVariantList> rows{{"D01", "C1", QDate(2024, 1, 2)}, {"D02", "C1", none},
                                       {"D03", none, QDate(2024, 1, 1)}, {"D04", "C2", QDate(2024, 1, 1)},
                                       {"D05", "C1", QDate(2024, 1, 2)}, {"D06", none, none},
                                       {"D07", "C1", none},              {"D08", "C2", QDate(2024, 1, 3)},
                                       {"D09", none, none},              {"D10", "C1", QDate(2024, 1, 1)}};
        for (const QVariantList &r : rows)
            if (dateMayBeNull || !r.at(2).isNull())
                db.exec("INSERT INTO Dok (No, Kode, Tgl) VALUES (?, ?, ?)", r);
        QStringList whole;
        QSqlQuery q = db.query("SELECT No FROM Dok ORDER BY Kode, Tgl, No");
        while (q.next())
            whole << q.value(0).toString();
        PagedQuery pages(db, "SELECT No, Kode, Tgl FROM Dok", {},
                         {{"Kode", 1, true}, {"Tgl", 2, dateMayBeNull}, {"No", 0}});
        QStringList paged;
        for (int guard = 0; !pages.atEnd() && guard < 50; ++guard)
            for (const QVariantList &r : pages.next(pageSize))
                paged << r.at(0).toString();
        QCOMPARE(paged, whole);
    }
    // A unit that cannot start because another workstation holds the embedded
    // database's write lock beyond the driver's wait asks like a failed
    // statement: Retry starts it once the other has committed; Abort gives it up.
    void blockedStartAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("retry after the other commits") << int(Prompter::AnswerRetry) << true;
        QTest::newRow("abort") << int(Prompter::AnswerAbort) << false;
    }
    void blockedStartAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded database's write lock");
        makeTables(t.db());
        // This workstation's driver waits only a moment for the lock.
        QVERIFY(OdbcSetup::setAttribute(OdbcSetup::System, t.dsnName(), "Timeout", "200"));
        auto here = t.openAnother();
        QVERIFY(here);

        // The other workstation is in the middle of a save.
        UnitOfWork other(t.db());
        other.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"O", "other"});

        struct Answering : Prompter {
            UnitOfWork *holder;
            Answer answer;
            QList<QPair<Buttons, QString>> asked;
            Answer ask(Buttons b, Icon, const QString &, const QString &text) override
            {
                asked.append({b, text});
                if (asked.size() == 1 && answer == AnswerRetry)
                    holder->commit(); // the other save ends while the box is shown
                return asked.size() == 1 ? answer : AnswerAbort;
            }
        };
        auto box = std::make_shared<Answering>();
        box->holder = &other;
        box->answer = Prompter::Answer(answer);
        auto previous = Prompter::install(box);
        const bool ok = UnitOfWork::run(*here, [&](UnitOfWork &u) {
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES (?, ?)", {"H", "here"});
        });
        Prompter::install(previous);
        QCOMPARE(ok, saved);
        QCOMPARE(box->asked.size(), 1);
        QCOMPARE(box->asked[0].first, Prompter::AbortRetryIgnore);
        QVERIFY2(box->asked[0].second.contains("locked"), qPrintable(box->asked[0].second));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Catatan WHERE ID = 'H'").toInt(), saved ? 1 : 0);
        QVERIFY(!here->inTransaction());
    }

    // A conflict with another workstation is asked in a box of its own,
    // Retry / Cancel, whatever the unit offers for other failures: going on
    // without the statement that waited (Ignore) would store the rest of the
    // unit without it. Cancel gives the whole unit up, nothing written, and is
    // counted on the connection; Retry, once the other workstation has let
    // go, runs the statement again (the driver undid it alone) or, where that
    // cannot be (inside a group on PostgreSQL, at the COMMIT), the unit again
    // from its start: either way the unit is stored once. A deadlock or a
    // serialization failure reaches the box only when met again after the
    // unit's one repeat (raised here by the server where it would be met).
    void conflictAsksRetryOrCancel_data()
    {
        QTest::addColumn<QString>("where"); // statement, group, commit
        QTest::addColumn<QString>("cause"); // held (a lock time-out), or the SQLSTATE raised
        QTest::addColumn<int>("own");       // the unit's box for any other failure
        QTest::addColumn<bool>("retry");    // Retry once let go, else the box's way out
        QTest::addColumn<int>("runs");      // runs of the unit's body
        const int ari = Prompter::AbortRetryIgnore, rc = Prompter::RetryCancel;
        QTest::newRow("held row, a statement: cancel") << "statement" << "held" << ari << false << 1;
        QTest::newRow("held row, a statement: retry") << "statement" << "held" << ari << true << 1;
        QTest::newRow("held row, a statement of a retry/cancel unit: cancel") << "statement" << "held" << rc << false << 1;
        QTest::newRow("held row, inside a group: cancel") << "group" << "held" << ari << false << 1;
        QTest::newRow("held row, inside a group: retry") << "group" << "held" << ari << true << 2;
        QTest::newRow("held row, at the commit: cancel") << "commit" << "held" << ari << false << 1;
        QTest::newRow("held row, at the commit: retry") << "commit" << "held" << ari << true << 2;
        QTest::newRow("deadlock again after the repeat: cancel") << "statement" << "40P01" << ari << false << 2;
        QTest::newRow("deadlock again after the repeat: retry") << "statement" << "40P01" << ari << true << 2;
        QTest::newRow("serialization failure again after the repeat: cancel") << "statement" << "40001" << ari << false << 2;
        QTest::newRow("serialization failure again after the repeat: retry") << "statement" << "40001" << ari << true << 2;
    }
    void conflictAsksRetryOrCancel()
    {
        QFETCH(QString, where);
        QFETCH(QString, cause);
        QFETCH(int, own);
        QFETCH(bool, retry);
        QFETCH(int, runs);
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's row locks");
        Db &db = t.db();
        makeTables(db);
        db.exec("INSERT INTO Akun (Kode, Nama) VALUES ('1000', 'Kas')");
        // A key checked at the COMMIT: the check waits there for another
        // workstation's unwritten row of the same key.
        db.exec("CREATE TABLE Kunci (K VARCHAR(10), CONSTRAINT uq_Kunci UNIQUE (K) DEFERRABLE INITIALLY DEFERRED)");
        // The conflict still to be met where a statement calls bentrok().
        db.exec("CREATE TABLE Bentrok (SqlState VARCHAR(5))");
        db.exec("CREATE FUNCTION bentrok() RETURNS INTEGER LANGUAGE plpgsql AS $$ DECLARE s VARCHAR(5); BEGIN "
                "SELECT SqlState INTO s FROM Bentrok; "
                "IF s = '40P01' THEN RAISE EXCEPTION 'deadlock detected' USING ERRCODE = '40P01'; END IF; "
                "IF s = '40001' THEN RAISE EXCEPTION 'could not serialize access due to concurrent update' "
                "USING ERRCODE = '40001'; END IF; RETURN 1; END $$");
        auto other = t.openAnother();
        QVERIFY(other);

        const bool held = cause == "held";
        std::unique_ptr<HeldRow> holder;
        if (held) {
            holder = std::make_unique<HeldRow>(t.dsnName(), where == "commit"
                                                                ? "INSERT INTO Kunci (K) VALUES ('K')"
                                                                : "UPDATE Akun SET SaldoAkhir = SaldoAkhir WHERE Kode = '1000'");
            QCOMPARE(holder->rows(), 1);
        } else {
            db.exec("INSERT INTO Bentrok (SqlState) VALUES (?)", {cause});
        }
        PrompterInstalled<ConflictAnswers> box(ConflictAnswers::Plan::GiveUp);
        if (retry && held)
            box->retryOnceFree(*holder);
        else if (retry)
            box->retryOnceFree([&] { other->exec("DELETE FROM Bentrok"); });

        const quint64 givenUpBefore = db.conflictsGivenUp();
        int ran = 0;
        const bool saved = UnitOfWork::run(db, [&](UnitOfWork &u) {
            ++ran;
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES ('A', 'first')");
            const QString balance = "UPDATE Akun SET SaldoAkhir = SaldoAkhir + 150.5 WHERE Kode = '1000'";
            if (where == "group") {
                u.group([&] {
                    u.db().exec("INSERT INTO Catatan (ID, Isi) VALUES ('G', 'in the group')");
                    u.db().exec(balance);
                });
            } else {
                if (!held)
                    u.scalar("SELECT bentrok()");
                u.exec(balance);
            }
            if (where == "commit")
                u.exec("INSERT INTO Kunci (K) VALUES ('K')");
            u.exec("INSERT INTO Catatan (ID, Isi) VALUES ('B', 'last')");
        }, {.title = "Lumerak Accounting", .prefix = "Err No ", .askOnFailure = true,
            .failureChoice = Prompter::Buttons(own)});
        if (holder)
            holder->letGo();

        QCOMPARE(saved, retry);
        // Stored once, or nothing of it.
        QCOMPARE(count(db, "Catatan"), retry ? (where == "group" ? 3 : 2) : 0);
        QCOMPARE(qRound64(Db::toDouble(db.scalar("SELECT SaldoAkhir FROM Akun WHERE Kode = '1000'")) * 100),
                 retry ? qint64(15050) : qint64(0));
        QCOMPARE(count(db, "Kunci"), retry && where == "commit" ? 1 : 0);
        QCOMPARE(ran, runs);
        // One box, Retry or Cancel, in the system's words.
        QCOMPARE(box->asked.size(), 1);
        QCOMPARE(box->asked[0].buttons, Prompter::RetryCancel);
        QVERIFY2(box->asked[0].text.startsWith("Err No ") && box->asked[0].text.endsWith(u'\n' + Db::conflictText()),
                 qPrintable(box->asked[0].text));
        QCOMPARE(db.conflictsGivenUp() - givenUpBefore, quint64(retry ? 0 : 1));
        QVERIFY(!db.inTransaction());
    }

    // A unit that holds a document's row keeps every other workstation's
    // hold (and write) of that row waiting until it ends; a missing document
    // is not held, and only the program's own names reach the statement.
    void documentHoldKeepsOthersOut()
    {
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false});
        makeTables(t.db());
        t.db().exec("INSERT INTO Catatan (ID, Isi) VALUES ('A', 'first')");
        const DocumentHold::Table notes{"Catatan", "ID"};
        // The other workstation's driver waits only a moment.
        if (t.engine() == Engine::SQLite)
            QVERIFY(OdbcSetup::setAttribute(OdbcSetup::System, t.dsnName(), "Timeout", "200"));
        auto other = t.openAnother();
        QVERIFY(other);
        PrompterScope prompts;

        bool found = true;
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) { found = DocumentHold::hold(u, notes, "Z"); }));
        QVERIFY(!found);
        QVERIFY_THROWS_EXCEPTION(DbError, UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            DocumentHold::hold(u, {"Catatan; DROP TABLE Akun", "ID"}, "A");
        }));

        auto otherHolds = [&] {
            bool held = false;
            try {
                UnitOfWork::run(*other, [&](UnitOfWork &o) {
                    if (other->isPostgres())
                        o.exec("SET LOCAL lock_timeout = '200ms'");
                    held = DocumentHold::hold(o, notes, "A");
                    o.exec("UPDATE Catatan SET Isi = 'other' WHERE ID = 'A'");
                }, {.askOnFailure = false});
            } catch (const DbError &) {
                return false;
            }
            return held;
        };
        {
            UnitOfWork mine(t.db());
            QVERIFY(DocumentHold::hold(mine, notes, "A"));
            QVERIFY(!otherHolds());
            mine.exec("UPDATE Catatan SET Isi = 'mine' WHERE ID = 'A'");
            mine.commit();
        }
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(t.db().scalar("SELECT Isi FROM Catatan WHERE ID = 'A'").toString(), QString("mine"));
        QVERIFY(otherHolds()); // the row is free again once the unit ended
        QCOMPARE(t.db().scalar("SELECT Isi FROM Catatan WHERE ID = 'A'").toString(), QString("other"));
    }
};

QTEST_MAIN(TestUnitOfWork)
#include "tst_unitofwork.moc"
