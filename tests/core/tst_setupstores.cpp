// LUMERAK_BOTH_ENGINES
// The setup data: numbered parameters, branches, the company row, and backups
// of the embedded books.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/BranchStore.h"
#include "core/CompanyStore.h"
#include "core/DatabaseBackup.h"
#include "core/OdbcSetup.h"
#include "core/ParameterLoader.h"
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
    // The restore runs through a second connection, so the fixture's own connection is not the one
    // passed in; the same `books` pointer is swapped by the callbacks below and ends up holding
    // whatever connection is open when the restore returns.
    books = t.openAnother();
    // The restore is handed two callbacks: one to drop every connection this test holds on the
    // books, one to open a connection again and report whether it opened. Whatever restore returns
    // is this function's result.
    return DatabaseBackup::restore(
        *books, source,
        [&] {
            // The second connection is released before the fixture's main one is closed, so once
            // this runs no connection of the test is left open on the books.
            books.reset();
            t.closeMain();
        },
        [&] {
            // The reopened connection lands in `books`, so after a successful restore the caller
            // reads the restored data through *books. bool(books) is false when openAnother gave
            // back nothing, which tells the restore that reopening failed.
            books = t.openAnother();
            return bool(books);
        },
        error, safety);
}

// Each test opens its own books through LUMERAK_TEST_DB, and stores are built on that connection.
// Two tests skip or shorten themselves on PostgreSQL, where backup and the write-ahead-log restore
// do not apply.
class TestSetupStores : public QObject {
    Q_OBJECT
private slots:
    // Each row holds a parameter's number, what the user typed, what the value box shows after
    // normalising, and what is stored. For example, "2 - FIFO" shows as "2- FIFO" and stores "2",
    // and the seven-character period "0320245" stores only its first six, "032024".
    void parameterValues_data()
    {
        QTest::addColumn<QString>("noUrut");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfterLeaving");
        QTest::addColumn<QString>("stored");
        QTest::newRow("switch Yes") << "11" << "Yes" << "Yes" << "1";
        QTest::newRow("switch typed 1") << "11" << "1" << "Yes" << "1";
        QTest::newRow("switch typed no") << "12" << "no" << "No" << "0";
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
        // The kind picks the normalising rule. Account rows skip the normalise check and are saved
        // as typed, yet "2101 | PPN Keluaran" still stores only "2101".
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

    // Each row takes only a value the program can use: the switches Yes or No
    // (1 or 0), costing and the tax modes one of their two choices, the member
    // discount, express surcharge and tax percent a plain number not below 0.
    // Anything else is refused, in the user's language, and nothing is saved.
    void parameterRowsTakeOnlyWhatTheyCanUse_data()
    {
        QTest::addColumn<QString>("noUrut");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "" : refused
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        // These are the exact refusal texts, in English and Indonesian, that a refused save must
        // report in `message`.
        const QString numEN = QStringLiteral("Please enter with numeric values...");
        const QString numID = QStringLiteral("Isikan dengan nilai numerik...");
        const QString yesNo = QStringLiteral("Please choose Yes (1) or No (0)...");
        const QString costing = QStringLiteral("Please choose 1 - Average or 2 - FIFO...");
        const QString tax = QStringLiteral("Please choose 1 - Included or 2 - Excluded...");
        // An empty `stored` marks a case that must be refused. An empty `message` belongs to an
        // accepted case and is never compared.
        struct Case {
            const char *name, *noUrut, *typed, *stored, *language;
            QString message;
        };
        const QList<Case> cases{
            {"discount 5", "15", "5", "5", "EN", {}},
            {"discount 12.5 with blanks", "15", " 12.5 ", "12.5", "EN", {}},
            {"discount 0", "15", "0", "0", "EN", {}},
            {"discount letters", "15", "abc", "", "EN", numEN},
            {"discount below 0", "15", "-1", "", "EN", numEN},
            {"discount empty", "15", "", "", "EN", numEN},
            {"discount with a percent sign", "15", "5%", "", "ID", numID},
            {"express 50", "18", "50", "50", "EN", {}},
            {"express exponent", "18", "1e3", "", "EN", numEN},
            {"express below 0", "18", "-5", "", "ID", numID},
            {"tax 11", "23", "11", "11", "EN", {}},
            {"tax 1000 grouped", "23", "1,000", "1000", "EN", {}},
            {"tax letters", "23", "abc", "", "EN", numEN},
            {"tax letter O for zero", "23", "1O", "", "EN", numEN},
            {"tax letters, Indonesian", "23", "abc", "", "ID", numID},
            {"posting Yes", "11", "Yes", "1", "EN", {}},
            {"posting 0", "11", "0", "0", "EN", {}},
            {"posting yes in small letters", "11", "yes", "1", "EN", {}},
            {"posting 5", "11", "5", "", "EN", yesNo},
            {"posting Yellow", "11", "Yellow", "", "EN", yesNo},
            {"posting empty", "11", "", "", "EN", yesNo},
            {"ledger No", "12", "No", "0", "EN", {}},
            {"ledger 1", "12", "1", "1", "EN", {}},
            {"ledger maybe", "12", "maybe", "", "EN", yesNo},
            {"ledger 2, Indonesian", "12", "2", "", "ID", QStringLiteral("Pilih Yes (1) atau No (0)...")},
            {"costing 1", "16", "1", "1", "EN", {}},
            {"costing 2 - FIFO", "16", "2 - FIFO", "2", "EN", {}},
            {"costing as left", "16", "1- Average", "1", "EN", {}},
            {"costing FIFO", "16", "FIFO", "", "EN", costing},
            {"costing 12", "16", "12", "", "EN", costing},
            {"costing 3", "16", "3", "", "EN", costing},
            {"costing digit with the other word", "16", "2 - Average", "", "EN", costing},
            {"costing empty, Indonesian", "16", "", "", "ID",
             QStringLiteral("Pilih 1 - Average atau 2 - FIFO...")},
            {"sales tax 1 - Included", "20", "1 - Included", "1", "EN", {}},
            {"sales tax 2", "20", "2", "2", "EN", {}},
            {"sales tax word alone", "20", "Included", "", "EN", tax},
            {"sales tax 21", "20", "21", "", "EN", tax},
            {"purchase tax as left", "21", "2- Excluded", "2", "EN", {}},
            {"purchase tax 0", "21", "0", "", "EN", tax},
            {"purchase tax x, Indonesian", "21", "x", "", "ID",
             QStringLiteral("Pilih 1 - Included atau 2 - Excluded...")},
        };
        // Every case becomes one data row, named by its own name.
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.noUrut << c.typed << c.stored << c.language << c.message;
    }
    void parameterRowsTakeOnlyWhatTheyCanUse()
    {
        QFETCH(QString, noUrut);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        // The shared state is reset and given the case's language, and LoadPesan is run for it
        // before the save, so a refusal comes back in that language.
        AppState &st = AppState::instance();
        st.reset();
        st.Bahasa = language;
        ParameterLoader::LoadPesan(st, language);
        // Figures typed in the pattern of a user in the United States.
        struct UsLocale {
            // The default locale is set for the test's scope and put back by the destructor, even
            // when a failed QCOMPARE returns early. Under it "1,000" is read as 1000 and accepted.
            QLocale previous;
            UsLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
            ~UsLocale() { QLocale::setDefault(previous); }
        } us;
        ParameterStore store(t.db());
        // The row is copied before the save so a refusal can be shown to leave both the code and
        // the description untouched. Dereferencing find assumes each number tested exists in the
        // loaded schema.
        const ParameterStore::Row before = *store.find(noUrut);
        QString told;
        // Any prompt raised while the scope lives is recorded in prompts->asked.
        PrompterScope prompts;
        const bool saved = store.save(noUrut, QStringLiteral("new words"), typed, &told);
        QVERIFY(prompts->asked.isEmpty()); // the window tells it
        // A refused save returns false, reports the exact message and keeps the old row. An
        // accepted one stores the cleaned value together with the new description.
        if (stored.isEmpty()) {
            QVERIFY2(!saved, qPrintable(store.find(noUrut)->kode));
            QCOMPARE(told, message);
            QCOMPARE(store.find(noUrut)->kode, before.kode);
            QCOMPARE(store.find(noUrut)->keterangan, before.keterangan);
        } else {
            QVERIFY2(saved, qPrintable(told));
            QCOMPARE(store.find(noUrut)->kode, stored);
            QCOMPARE(store.find(noUrut)->keterangan, QStringLiteral("new words"));
        }
    }

    void badPeriodIsRefused_data()
    {
        QTest::addColumn<QString>("period");
        QTest::newRow("month 13") << "132024";
        QTest::newRow("month 00") << "002024";
        QTest::newRow("five characters") << "12024";
        QTest::newRow("letters") << "AB2024";
    }
    // Months 13 and 00, a five-character period and letters must all be refused with a non-empty
    // message.
    void badPeriodIsRefused()
    {
        QFETCH(QString, period);
        LUMERAK_TEST_DB(t);
        ParameterStore store(t.db());
        // A good period is saved first, so the refusal can be seen to keep "012024" rather than
        // leaving an empty value.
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
        // Lookup compares the number exactly: "3" is not "03".
        QVERIFY(!store.find("3"));
        QVERIFY(store.find("03"));
        QVERIFY(store.save("3", "x", "9999", nullptr)); // no such row: nothing changes
        QVERIFY(store.find("03")->kode != QString("9999"));
    }

    void branches()
    {
        LUMERAK_TEST_DB(t);
        BranchStore store(t.db());
        // The proposed code depends on the codes held under that company. None is held yet, so it
        // is "01". After "99" is held it becomes "100", while "002", which holds none, still gets
        // "01".
        QCOMPARE(store.proposeCode("001"), QString("01"));
        // The apostrophes in the name, and in "Outlet 'Two'" below, check that quoted text is
        // stored and read back intact.
        Branch b{"99", "Outlet D'Silva", "Jl. A", "No. 1", "Bandung", "022", "023", "40111", "a@b.c", "001"};
        QVERIFY(store.insert(b));
        QCOMPARE(store.proposeCode("001"), QString("100"));
        QCOMPARE(store.proposeCode("002"), QString("01"));
        b.namaCabang = "Outlet 'Two'";
        QVERIFY(store.update(b));
        QCOMPARE(store.find("99", "001")->namaCabang, QString("Outlet 'Two'"));
        QVERIFY(!store.find("99", "002"));
        QCOMPARE(store.list().size(), 1);
        // The list's third column joins the address parts with spaces and puts "Zip." before the
        // postcode.
        QCOMPARE(store.list().first().at(2), QString("Jl. A No. 1 Bandung Zip. 40111"));
        {
            PrompterScope prompts;
            // Inserting a code already taken raises a prompt. The queued abort answers it, and the
            // insert fails.
            prompts->queue({Prompter::AnswerAbort});
            QVERIFY(!store.insert(b)); // the code is taken
        }
        QVERIFY(store.remove("99", "001"));
        QVERIFY(!store.find("99", "001"));
    }

    void company()
    {
        LUMERAK_TEST_DB(t);
        // With the Company table empty, load writes a row with code '01' carrying the given name.
        // The record it returns still has an empty name, as the next check expects.
        t.db().exec("DELETE FROM Company");
        CompanyStore store(t.db());
        CompanyRecord c = store.load("Header Name");
        QVERIFY(c.namaPerusahaan.isEmpty());
        QCOMPARE(t.db().scalar("SELECT NamaPerusahaan FROM Company WHERE KodePerusahaan = '01'").toString(),
                 QString("Header Name"));
        c.namaPerusahaan = "PT O'Neil; Jaya";
        c.phone = "123";
        QVERIFY(store.save(c));
        // Saving the same record twice must update the one row, not add a second.
        QVERIFY(store.save(c));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Company").toInt(), 1);
        // With the row present, the name passed to load is not needed. An empty string reads back
        // what was saved.
        QCOMPARE(store.load(QString()).namaPerusahaan, QString("PT O'Neil; Jaya"));
        const HeaderLines h = CompanyStore::headerLines(c);
        // A filled phone is prefixed with "Phone. ", and an empty fax gives an empty line.
        QCOMPARE(h.phone, QString("Phone. 123"));
        QCOMPARE(h.fax, QString());
    }

    void backupAndRestore()
    {
        LUMERAK_TEST_DB(t);
        // On PostgreSQL the backup is refused with an error that names pg_dump, and the test ends
        // there.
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
        // A second backup to the same path replaces the file without any prompt.
        QVERIFY2(DatabaseBackup::backup(t.db(), backup, &error), qPrintable(error)); // replaced without asking

        // This branch is inserted after the backup, so a restore that works must make it
        // disappear.
        QVERIFY(branches.insert({"06", "After backup", {}, {}, {}, {}, {}, {}, {}, "001"}));

        // A text file is refused and the books stay as they are.
        const QString text = t.programDir() + "/notes.bck";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("just some notes\n");
        f.close();
        bool closed = false;
        // The close callback only sets a flag and the reopen callback always succeeds. Because the
        // file is refused before anything is closed, the flag stays false and the original
        // connection still reads branch "06".
        QVERIFY(!DatabaseBackup::restore(t.db(), text, [&] { closed = true; }, [] { return true; }, &error));
        QVERIFY(error.startsWith("The chosen file is not a Lumerak Accounting database."));
        QVERIFY(!closed);
        QVERIFY(BranchStore(t.db()).find("06", "001"));

        // A good backup brings its data back, and the old books are kept aside.
        std::unique_ptr<Db> books;
        QString safety;
        // `safety` receives the path where the old books were kept aside. That copy is itself a
        // program database, as the final check shows.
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
        // The source books are made by backing up the test's own books, then opened under a data
        // source of their own.
        const QString source = t.programDir() + "/other.db";
        QString error;
        QVERIFY2(DatabaseBackup::backup(t.db(), source, &error), qPrintable(error));
        OdbcSetup::Attributes attributes = OdbcSetup::sqliteAttributes(source);
        // Any JournalMode attribute already present is removed before WAL is appended, so the data
        // source carries only the WAL setting.
        attributes.removeIf([](const auto &a) { return a.first == QLatin1String("JournalMode"); });
        attributes.append({QStringLiteral("JournalMode"), QStringLiteral("WAL")});
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, "Lumerak Other", OdbcSetup::sqliteDriverName(), attributes));
        QString err;
        std::unique_ptr<Db> other = Db::open("Lumerak Other", &err);
        QVERIFY2(other, qPrintable(err));
        // The insert goes through the other connection, which stays open. The unit therefore
        // remains in the -wal file, which the next check confirms exists.
        QVERIFY(BranchStore(*other).insert({"07", "Last unit", {}, {}, {}, {}, {}, {}, {}, "001"}));
        QVERIFY(QFile::exists(source + "-wal"));

        std::unique_ptr<Db> books;
        QVERIFY2(restoreOver(t, books, source, &error), qPrintable(error));
        QVERIFY(BranchStore(*books).find("07", "001"));
        // The other connection is still open after the restore and reports the source file still
        // in wal mode.
        QCOMPARE(Db::toText(other->scalar("PRAGMA journal_mode")).toLower(), QString("wal"));
    }
};

QTEST_MAIN(TestSetupStores)
#include "tst_setupstores.moc"
