// LUMERAK_BOTH_ENGINES
// The setup data: numbered parameters, branches, the company row, and backups
// of the embedded books.
#include "core/AppPaths.h"
#include "core/BranchStore.h"
#include "core/CompanyStore.h"
#include "core/DatabaseBackup.h"
#include "core/OdbcSetup.h"
#include "core/ParameterStore.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Restores `source` over the test's books through a second connection, as
// the backup screen does; *books is the connection open afterwards.
bool restoreOver(TestDatabase &t, std::unique_ptr<Db> &books, const QString &source, QString *error,
                 QString *safety = nullptr)
{
    books = t.openAnother();
    return DatabaseBackup::restore(
        *books, source,
        [&] {
            books.reset();
            t.closeMain();
        },
        [&] {
            books = t.openAnother();
            return bool(books);
        },
        error, safety);
}

class TestSetupStores : public QObject {
    Q_OBJECT
private slots:
    void parameterValues_data()
    {
        QTest::addColumn<QString>("noUrut");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfterLeaving");
        QTest::addColumn<QString>("stored");
        QTest::newRow("switch Yes") << "11" << "Yes" << "Yes" << "1";
        QTest::newRow("switch typed 1") << "11" << "1" << "Yes" << "1";
        QTest::newRow("switch word without digits") << "12" << "maybe" << "No" << "0";
        QTest::newRow("costing FIFO") << "16" << "2 - FIFO" << "2- FIFO" << "2";
        QTest::newRow("tax included") << "20" << "1 - Included" << "1 - Included" << "1";
        QTest::newRow("language") << "17" << "ID" << "ID" << "ID";
        QTest::newRow("period of seven characters keeps six") << "10" << "0320245" << "0320245" << "032024";
        QTest::newRow("account cut to four characters") << "03" << "2101 | PPN Keluaran" << "2101 | PPN Keluaran"
                                                        << "2101";
    }
    void parameterValues()
    {
        QFETCH(QString, noUrut);
        QFETCH(QString, typed);
        QFETCH(QString, shownAfterLeaving);
        QFETCH(QString, stored);
        const auto kind = ParameterStore::kindOf(noUrut);
        if (kind != ParameterStore::Account)
            QCOMPARE(ParameterStore::normalise(kind, typed), shownAfterLeaving);
        LUMERAK_TEST_DB(t);
        ParameterStore store(t.db());
        QString message;
        // What Save writes is what the value box shows once it is left.
        const QString boxText = kind == ParameterStore::Account ? typed : ParameterStore::normalise(kind, typed);
        QVERIFY(store.save(noUrut, "description", boxText, &message));
        QCOMPARE(store.find(noUrut)->kode, stored);
        QCOMPARE(store.find(noUrut)->keterangan, QString("description"));
    }

    void switchWithAnotherNumberKeepsTheDescription()
    {
        LUMERAK_TEST_DB(t);
        ParameterStore store(t.db());
        const QString before = store.find("11")->keterangan;
        QString message;
        QVERIFY(store.save("11", "new words", "5", &message));
        QCOMPARE(store.find("11")->kode, QString("5"));
        QCOMPARE(store.find("11")->keterangan, before);
    }

    void badPeriodIsRefused_data()
    {
        QTest::addColumn<QString>("period");
        QTest::newRow("month 13") << "132024";
        QTest::newRow("month 00") << "002024";
        QTest::newRow("five characters") << "12024";
        QTest::newRow("letters") << "AB2024";
    }
    void badPeriodIsRefused()
    {
        QFETCH(QString, period);
        LUMERAK_TEST_DB(t);
        ParameterStore store(t.db());
        QVERIFY(store.save("10", "Active period", "012024", nullptr));
        QString message;
        QVERIFY(!store.save("10", "Active period", period, &message));
        QVERIFY(!message.isEmpty());
        QCOMPARE(store.find("10")->kode, QString("012024"));
    }

    void idIsLookedUpExactly()
    {
        LUMERAK_TEST_DB(t);
        ParameterStore store(t.db());
        QVERIFY(!store.find("3"));
        QVERIFY(store.find("03"));
        QVERIFY(store.save("3", "x", "9999", nullptr)); // no such row: nothing changes
        QVERIFY(store.find("03")->kode != QString("9999"));
    }

    void branches()
    {
        LUMERAK_TEST_DB(t);
        BranchStore store(t.db());
        QCOMPARE(store.proposeCode("001"), QString("01"));
        Branch b{"99", "Outlet D'Silva", "Jl. A", "No. 1", "Bandung", "022", "023", "40111", "a@b.c", "001"};
        QVERIFY(store.insert(b));
        QCOMPARE(store.proposeCode("001"), QString("100"));
        QCOMPARE(store.proposeCode("002"), QString("01"));
        b.namaCabang = "Outlet 'Two'";
        QVERIFY(store.update(b));
        QCOMPARE(store.find("99", "001")->namaCabang, QString("Outlet 'Two'"));
        QVERIFY(!store.find("99", "002"));
        QCOMPARE(store.list().size(), 1);
        QCOMPARE(store.list().first().at(2), QString("Jl. A No. 1 Bandung Zip. 40111"));
        {
            PrompterScope prompts;
            prompts->queue({Prompter::AnswerAbort});
            QVERIFY(!store.insert(b)); // the code is taken
        }
        QVERIFY(store.remove("99", "001"));
        QVERIFY(!store.find("99", "001"));
    }

    void company()
    {
        LUMERAK_TEST_DB(t);
        t.db().exec("DELETE FROM Company");
        CompanyStore store(t.db());
        CompanyRecord c = store.load("Header Name");
        QVERIFY(c.namaPerusahaan.isEmpty());
        QCOMPARE(t.db().scalar("SELECT NamaPerusahaan FROM Company WHERE KodePerusahaan = '01'").toString(),
                 QString("Header Name"));
        c.namaPerusahaan = "PT O'Neil; Jaya";
        c.phone = "123";
        QVERIFY(store.save(c));
        QVERIFY(store.save(c));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Company").toInt(), 1);
        QCOMPARE(store.load(QString()).namaPerusahaan, QString("PT O'Neil; Jaya"));
        const HeaderLines h = CompanyStore::headerLines(c);
        QCOMPARE(h.phone, QString("Phone. 123"));
        QCOMPARE(h.fax, QString());
    }

    void backupAndRestore()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() == Engine::PostgreSQL) {
            QString error;
            QVERIFY(!DatabaseBackup::backup(t.db(), t.programDir() + "/x.bck", &error));
            QVERIFY(error.contains("pg_dump"));
            return;
        }
        BranchStore branches(t.db());
        QVERIFY(branches.insert({"05", "Before backup", {}, {}, {}, {}, {}, {}, {}, "001"}));
        const QString backup = t.programDir() + "/books.bck";
        QString error;
        QVERIFY2(DatabaseBackup::backup(t.db(), backup, &error), qPrintable(error));
        QVERIFY2(DatabaseBackup::isProgramDatabase(backup, &error), qPrintable(error));
        QVERIFY2(DatabaseBackup::backup(t.db(), backup, &error), qPrintable(error)); // replaced without asking

        QVERIFY(branches.insert({"06", "After backup", {}, {}, {}, {}, {}, {}, {}, "001"}));

        // A text file is refused and the books stay as they are.
        const QString text = t.programDir() + "/notes.bck";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("just some notes\n");
        f.close();
        bool closed = false;
        QVERIFY(!DatabaseBackup::restore(t.db(), text, [&] { closed = true; }, [] { return true; }, &error));
        QVERIFY(error.startsWith("The chosen file is not a Lumerak Accounting database."));
        QVERIFY(!closed);
        QVERIFY(BranchStore(t.db()).find("06", "001"));

        // A good backup brings its data back, and the old books are kept aside.
        std::unique_ptr<Db> books;
        QString safety;
        QVERIFY2(restoreOver(t, books, backup, &error, &safety), qPrintable(error));
        QVERIFY(QFile::exists(safety));
        BranchStore restored(*books);
        QVERIFY(restored.find("05", "001"));
        QVERIFY(!restored.find("06", "001"));
        QVERIFY(DatabaseBackup::isProgramDatabase(safety));
    }

    // The chosen file is books in write-ahead-log mode that another program
    // still has open: its last unit lies in the -wal file beside it. The
    // restore brings that unit too, and leaves the chosen file's mode alone.
    void restoreTakesTheLastUnitsOfAnOpenLogDatabase()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() == Engine::PostgreSQL)
            QSKIP("the embedded database only");
        const QString source = t.programDir() + "/other.db";
        QString error;
        QVERIFY2(DatabaseBackup::backup(t.db(), source, &error), qPrintable(error));
        OdbcSetup::Attributes attributes = OdbcSetup::sqliteAttributes(source);
        attributes.removeIf([](const auto &a) { return a.first == QLatin1String("JournalMode"); });
        attributes.append({QStringLiteral("JournalMode"), QStringLiteral("WAL")});
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, "Lumerak Other", OdbcSetup::sqliteDriverName(), attributes));
        QString err;
        std::unique_ptr<Db> other = Db::open("Lumerak Other", &err);
        QVERIFY2(other, qPrintable(err));
        QVERIFY(BranchStore(*other).insert({"07", "Last unit", {}, {}, {}, {}, {}, {}, {}, "001"}));
        QVERIFY(QFile::exists(source + "-wal"));

        std::unique_ptr<Db> books;
        QVERIFY2(restoreOver(t, books, source, &error), qPrintable(error));
        QVERIFY(BranchStore(*books).find("07", "001"));
        QCOMPARE(Db::toText(other->scalar("PRAGMA journal_mode")).toLower(), QString("wal"));
    }
};

QTEST_MAIN(TestSetupStores)
#include "tst_setupstores.moc"
