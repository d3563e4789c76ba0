// The program's data source: written when missing, rewritten when it points
// elsewhere, and clear messages when the driver or the database is missing.
#include "core/AppPaths.h"
#include "core/OdbcSetup.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
const QString kDsn = "Lumerak Accounting";
const TestDatabase::Options kNoDsn{.loadSchema = false, .writeDsn = false};

QString odbcinstFile() { return qEnvironmentVariable("ODBCSYSINI") + "/odbcinst.ini"; }
} // namespace

class TestOdbcSetup : public QObject {
    Q_OBJECT
private slots:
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
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(saved);
        f.close();
        QCOMPARE(prompts->asked.size(), 2);
        QCOMPARE(prompts->asked[0].text, QString("You must Install SQLite3 ODBC Drivers before use this program."));
        QCOMPARE(prompts->asked[1].text, QString("can not find SQLite3 ODBC driver."));
        QCOMPARE(prompts->asked[1].icon, Prompter::Critical);
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::System, kDsn));
    }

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
        OdbcSetup::removeDataSource(OdbcSetup::System, "Lumerak Nowhere");
    }
};

QTEST_MAIN(TestOdbcSetup)
#include "tst_odbcsetup.moc"
