// The program's data source: written when missing, rewritten when it points
// elsewhere, clear messages when the driver or the database is missing, the
// journal the books keep and what a commit leaves on the disk.
#include "core/AppPaths.h"
#include "core/DatabaseBackup.h"
#include "core/OdbcSetup.h"
#include "core/UnitOfWork.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// This is the data-source name that RepairDSN, the upgrade and Db::open use in these tests.
const QString kDsn = "Lumerak Accounting";
// The test database writes no data source and loads no schema, so each function starts without
// kDsn unless it writes one itself.
const TestDatabase::Options kNoDsn{.loadSchema = false, .writeDsn = false};

// This is the driver registry in the folder that ODBCSYSINI names, the file unixODBC reads for
// installed drivers.
QString odbcinstFile() { return qEnvironmentVariable("ODBCSYSINI") + "/odbcinst.ini"; }

// The attributes an earlier version wrote: the same, without a journal mode.
OdbcSetup::Attributes earlierAttributes(const QString &file)
{
    // It starts from the current attributes and drops only JournalMode, so every other attribute,
    // SyncPragma included, stays as the program writes it.
    OdbcSetup::Attributes attributes = OdbcSetup::sqliteAttributes(file);
    attributes.removeIf([](const auto &a) { return a.first == QLatin1String("JournalMode"); });
    return attributes;
}

// A connection to a database file through a data source of the program's settings.
std::unique_ptr<Db> openFile(const QString &dsn, const QString &file)
{
    // It writes or overwrites a System data source with the program's SQLite attributes, so the
    // connection gets the same journal and sync settings as the books. It returns null if the
    // write fails, or logs the driver's error and returns null if the open fails.
    if (!OdbcSetup::writeDataSource(OdbcSetup::System, dsn, "SQLite3", OdbcSetup::sqliteAttributes(file)))
        return nullptr;
    QString err;
    auto db = Db::open(dsn, &err);
    if (!db)
        qWarning("%s", qPrintable(err));
    return db;
}

// Benchmarks' and these tests' switch to the program's own data-source settings, for one scope.
struct ProgramSettings {
    // The switch is on from construction until destruction. Declared before LUMERAK_TEST_DB, it is
    // on before the test database is set up and is turned off only after that database is
    // destroyed, since locals are destroyed in reverse order.
    ProgramSettings() { TestDatabase::setProgramSettings(true); }
    ~ProgramSettings() { TestDatabase::setProgramSettings(false); }
};
} // namespace

class TestOdbcSetup : public QObject {
    Q_OBJECT
private slots:
    // The data source is missing at first, so the open fails with a message. The repair then
    // writes it without asking anything, pointing at the program's books through the SQLite3
    // driver, and the open succeeds.
    void repairWritesAMissingDataSource()
    {
        LUMERAK_TEST_DB(t, kNoDsn);
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded database only");
        QString err;
        QVERIFY(!Db::open(kDsn, &err));
        QVERIFY(!err.isEmpty());
        PrompterScope prompts;
        RepairDSN(kDsn, "   ");
        QCOMPARE(prompts->asked.size(), 0);
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, "Database"), AppPaths::databaseFile());
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, "Driver"), QString("SQLite3"));
        auto db = Db::open(kDsn, &err);
        QVERIFY2(db, qPrintable(err));
        QCOMPARE(db->engine(), Engine::SQLite);
    }

    // The data source points at a file that does not exist. The open must fail and must not create
    // it; after the repair the Database attribute is the books again.
    void repairPointsADataSourceBackAtTheBooks()
    {
        LUMERAK_TEST_DB(t, kNoDsn);
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded database only");
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, kDsn, "SQLite3",
                                           OdbcSetup::sqliteAttributes(t.programDir() + "/elsewhere.db")));
        QString err;
        QVERIFY(!Db::open(kDsn, &err)); // the driver must not create an empty database there
        QVERIFY(!QFile::exists(t.programDir() + "/elsewhere.db"));
        PrompterScope prompts;
        RepairDSN(kDsn);
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, "Database"), AppPaths::databaseFile());
        QVERIFY(Db::open(kDsn, &err));
    }

    // User-scope data sources live in a file under ODBCSYSINI, apart from the System ones. Writing
    // again with another file replaces the Database attribute rather than adding a second entry.
    void createChangeAndRemoveInAPrivateFile()
    {
        LUMERAK_TEST_DB(t, kNoDsn);
        const QString name = "Lumerak Scratch";
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::User, name, "SQLite3", OdbcSetup::sqliteAttributes("/tmp/a.db")));
        QVERIFY(OdbcSetup::dataSourceExists(OdbcSetup::User, name));
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::System, name));
        QVERIFY(OdbcSetup::iniFile(OdbcSetup::User).startsWith(qEnvironmentVariable("ODBCSYSINI")));
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::User, name, "SQLite3", OdbcSetup::sqliteAttributes("/tmp/b.db")));
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::User, name, "Database"), QString("/tmp/b.db"));
        QVERIFY(OdbcSetup::removeDataSource(OdbcSetup::User, name));
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::User, name));
    }

    void missingDriverIsToldAndNothingWritten()
    {
        LUMERAK_TEST_DB(t, kNoDsn);
        QFile f(odbcinstFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray saved = f.readAll();
        f.close();
        // An odbcinst.ini without the SQLite3 driver.
        QByteArray without;
        bool skip = false;
        // A section header sets skip, and skip holds until the next header. So the whole [SQLite3]
        // section is dropped while every other section is copied line by line.
        for (const QByteArray &line : saved.split('\n')) {
            if (line.startsWith('['))
                skip = line.trimmed() == "[SQLite3]";
            if (!skip)
                without += line + '\n';
        }
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(without);
        f.close();
        PrompterScope prompts;
        RepairDSN(kDsn);
        // The saved registry is written back before any check, because a failing QCOMPARE returns
        // from the function and would otherwise leave the driver unregistered for the later tests.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(saved);
        f.close();
        // Two messages are shown in order, the second with the critical icon, and no data source
        // is written.
        QCOMPARE(prompts->asked.size(), 2);
        QCOMPARE(prompts->asked[0].text, QString("You must Install SQLite3 ODBC Drivers before use this program."));
        QCOMPARE(prompts->asked[1].text, QString("can not find SQLite3 ODBC driver."));
        QCOMPARE(prompts->asked[1].icon, Prompter::Critical);
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::System, kDsn));
    }

    // WAL is chosen when the file's folder exists, even if the file is not made yet. DELETE is
    // chosen when the folder is missing or no file is named.
    void journalModeFollowsTheFolder_data()
    {
        QTest::addColumn<QString>("file"); // "<program>" stands for the program folder
        QTest::addColumn<QString>("mode");
        QTest::newRow("the books beside the program") << "<program>/Data/LumerakAccounting.db" << "WAL";
        QTest::newRow("a file not made yet") << "<program>/Data/new books.db" << "WAL";
        QTest::newRow("a folder that does not exist") << "/nonexistent/dir/x.db" << "DELETE";
        QTest::newRow("no file named") << "" << "DELETE";
    }

    void journalModeFollowsTheFolder()
    {
        QFETCH(QString, file);
        QFETCH(QString, mode);
        LUMERAK_TEST_DB(t, kNoDsn);
        file.replace("<program>", t.programDir());
        QCOMPARE(OdbcSetup::journalModeFor(file), mode);
        bool written = false;
        // The attributes sqliteAttributes writes must carry the same mode that journalModeFor
        // gives.
        for (const auto &a : OdbcSetup::sqliteAttributes(file))
            if (a.first == "JournalMode") {
                QCOMPARE(a.second, mode);
                written = true;
            }
        QVERIFY(written);
    }

    void repairedBooksKeepAWriteAheadLogSyncedAtEachCommit()
    {
        LUMERAK_TEST_DB(t, kNoDsn);
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded database only");
        PrompterScope prompts;
        // The repair reports Written. The connection then runs with a write-ahead log, and the
        // sync level is read back from the engine rather than from the data source.
        QCOMPARE(RepairDSN(kDsn), RepairResult::Written);
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, "JournalMode"), QString("WAL"));
        QString err;
        auto db = Db::open(kDsn, &err);
        QVERIFY2(db, qPrintable(err));
        QCOMPARE(Db::toText(db->scalar("PRAGMA journal_mode")).toLower(), QString("wal"));
        QCOMPARE(db->scalar("PRAGMA synchronous").toInt(), 2); // FULL
    }

    // Only a data source with the SQLite3 driver and the program's description gains WAL, and a
    // journal mode already present is kept. The upgrade returns true exactly when the mode
    // changes. For example, the first row goes from none to WAL, so true; the others stay as
    // found, so false. SyncPragma is FULL in every row because earlierAttributes keeps it.
    void earlierDataSourceIsUpgraded_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("journalMode"); // as found; empty: none
        QTest::addColumn<QString>("expected");
        const QString ours = "Lumerak Accounting books";
        QTest::newRow("written by an earlier version") << "SQLite3" << ours << "" << "WAL";
        QTest::newRow("journal mode chosen by hand") << "SQLite3" << ours << "DELETE" << "DELETE";
        QTest::newRow("the user's own data source") << "SQLite3" << "My books" << "" << "";
        QTest::newRow("a database server") << "PostgreSQL Unicode" << ours << "" << "";
    }

    void earlierDataSourceIsUpgraded()
    {
        QFETCH(QString, driver);
        QFETCH(QString, description);
        QFETCH(QString, journalMode);
        QFETCH(QString, expected);
        LUMERAK_TEST_DB(t, kNoDsn);
        OdbcSetup::Attributes attributes = earlierAttributes(AppPaths::databaseFile());
        for (auto &a : attributes)
            if (a.first == "Description")
                a.second = description;
        // An empty column means no JournalMode attribute at all, which is how the earlier version
        // wrote it.
        if (!journalMode.isEmpty())
            attributes.append({"JournalMode", journalMode});
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, kDsn, driver, attributes));
        QCOMPARE(OdbcSetup::upgradeDataSource(kDsn), expected != journalMode);
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, "JournalMode"), expected);
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, "Description"), description);
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, "SyncPragma"), QString("FULL"));
        QVERIFY(!OdbcSetup::upgradeDataSource(kDsn)); // once is enough
    }

    // A unit is on the disk once committed: in the write-ahead log until the log
    // is folded into the books. A copy of the books file alone misses it (so a
    // backup goes through the engine); the file and its log, as a power cut
    // leaves them, hold it; closing the books folds the log in.
    void committedUnitSurvivesReopening()
    {
        ProgramSettings program;
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded database only");
        Db &db = t.db();
        QVERIFY(UnitOfWork::run(db, [](UnitOfWork &u) { u.exec("CREATE TABLE Kept (ID INTEGER PRIMARY KEY, Note VARCHAR(20))"); }));
        QVERIFY(UnitOfWork::run(db, [](UnitOfWork &u) {
            u.exec("INSERT INTO Kept (Note) VALUES (?)", {QString("first")});
            u.exec("INSERT INTO Kept (Note) VALUES (?)", {QString("second")});
        }));
        const QString books = AppPaths::databaseFile();
        // After the commits, the log file exists beside the books.
        QVERIFY(QFile::exists(books + "-wal"));

        QDir dir(t.programDir());
        QVERIFY(dir.mkpath("cut") && dir.mkpath("alone"));
        const QString cut = t.programDir() + "/cut/books.db", alone = t.programDir() + "/alone/books.db";
        // The cut copy takes the books together with their log; the alone copy takes the books
        // without it.
        QVERIFY(QFile::copy(books, cut) && QFile::copy(books + "-wal", cut + "-wal"));
        QVERIFY(QFile::copy(books, alone));
        const QString backup = t.programDir() + "/books.bck";
        QString err;
        QVERIFY2(DatabaseBackup::backup(db, backup, &err), qPrintable(err));
        {
            // A backup is one file, in the rollback journal's format: whole without a log beside it.
            QFile f(backup);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray header = f.read(20);
            // Byte 18 of an SQLite header is the write version: 1 means a rollback journal, 2
            // means WAL.
            QCOMPARE(int(header.at(18)), 1);
            QVERIFY(!QFile::exists(backup + "-wal"));
        }
        {
            // Each copy gets its own data-source name, so opening one does not repoint kDsn.
            auto afterCut = openFile("Lumerak Cut", cut);
            QVERIFY(afterCut);
            QCOMPARE(afterCut->scalar("SELECT COUNT(*) FROM Kept").toInt(), 2);
            auto fileAlone = openFile("Lumerak Alone", alone);
            QVERIFY(fileAlone);
            // Even the CREATE TABLE is only in the log, so the books file alone has no Kept table
            // at all.
            QCOMPARE(fileAlone->scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Kept'").toInt(), 0);
            auto fromBackup = openFile("Lumerak Backup", backup);
            QVERIFY(fromBackup);
            QCOMPARE(fromBackup->scalar("SELECT COUNT(*) FROM Kept").toInt(), 2);
        }

        // The copies' connections are already closed at the end of the block above, and closing
        // the main connection must fold the log into the books.
        t.closeMain();
        QVERIFY(!QFile::exists(books + "-wal")); // the log folded into the books at the last close
        auto again = Db::open(kDsn, &err);
        QVERIFY2(again, qPrintable(err));
        QCOMPARE(Db::toText(again->scalar("SELECT Note FROM Kept ORDER BY ID DESC")), QString("second"));
    }

    // Two cases must each give a non-empty message: a data source whose folder does not exist, and
    // a name no data source has.
    void unreachableDatabaseGivesAMessage()
    {
        LUMERAK_TEST_DB(t, kNoDsn);
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, "Lumerak Nowhere", "SQLite3",
                                           OdbcSetup::sqliteAttributes("/nonexistent/dir/x.db")));
        QString err;
        QVERIFY(!Db::open("Lumerak Nowhere", &err));
        QVERIFY(!err.trimmed().isEmpty());
        QVERIFY(!Db::open("No Such Data Source", &err));
        QVERIFY(!err.trimmed().isEmpty());
        // This cleanup runs only when every check above passes.
        OdbcSetup::removeDataSource(OdbcSetup::System, "Lumerak Nowhere");
    }
};

QTEST_MAIN(TestOdbcSetup)
#include "tst_odbcsetup.moc"
