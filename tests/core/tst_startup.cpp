// LUMERAK_BOTH_ENGINES
// Starting the program against a fresh set of books: the single running copy,
// the connection through the data source, the company's header lines, and the
// parameters, messages and tables loaded before the sign-in panel.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/OdbcSetup.h"
#include "core/Startup.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

namespace lumerak::test {

namespace {
// A QVariant of string type that holds no value, so isNull() is true; the data rows use it where a
// column must be NULL rather than the empty text that QVariant("") gives.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// The whole file, or an empty array when it cannot be opened, so a missing file and an empty one
// compare equal; the tests snapshot odbc.ini and the books with it before a start and compare
// after.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Delete and insert rather than update, so the row exists afterwards whether or not the books had
// it, and calling it twice for one NoUrut still leaves exactly one row, as the COUNT check in
// freshBooksReachTheMainWindow requires.
void setGlobal(Db &db, const QString &noUrut, const QString &kode)
{
    db.exec(QStringLiteral("DELETE FROM GlobalKons WHERE NoUrut = ?"), {noUrut});
    db.exec(QStringLiteral("INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES (?, ?, ?)"),
            {noUrut, QStringLiteral("test"), kode});
}
} // namespace

// Each slot makes its books through LUMERAK_TEST_DB, runs a Startup against a fresh AppState and
// the scripted prompter, then checks the outcome, the boxes the prompter recorded and what was
// loaded into the state.
class TstStartup : public QObject {
    Q_OBJECT
private slots:
    // First in the program: unixODBC's driver manager keeps its own copy of
    // what it read of odbc.ini for a while (the driver a data source names)
    // and a write through the installer library does not clear it, so a
    // start-up of an earlier test that connected this data source through
    // the embedded driver could still be taken to it here. At this point the
    // process has only connected through the server's driver.
    // A shared server that is down: the system's words naming the data
    // source, Retry (tried again) and Quit, and the data source stays the server's.
    void serverDataSourceThatCannotConnectIsLeftAsItWas_data()
    {
        // The number of Retry answers queued; the test expects one box per answer plus one that
        // ends the start, so 0 gives one box and 2 give three.
        QTest::addColumn<int>("retries");
        QTest::newRow("quit") << 0;
        QTest::newRow("retry, then quit") << 2;
    }
    void serverDataSourceThatCannotConnectIsLeftAsItWas()
    {
        QFETCH(int, retries);
        // The fixture neither loads the tables nor writes the data source, so the only entry the
        // start can find is the server one written below.
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false, .writeDsn = false});
        // The server's driver is registered for the PostgreSQL runs only; on
        // the others the data source names a driver that is not there.
        const bool serverDriver = t.engine() == Engine::PostgreSQL;
        // Off PostgreSQL only the quit row runs, and the loop below checks no more than that each
        // box has text and is not the missing-file message.
        if (!serverDriver && retries > 0)
            QSKIP("the server's driver is registered for the PostgreSQL runs");
        // The user entry of the same name is removed so only the system entry names this data
        // source; the last checks confirm the start did not write a user entry back.
        OdbcSetup::removeDataSource(OdbcSetup::User, t.dsnName());
        // Port 1 on the loopback address is one nothing is expected to listen on, so the
        // connection fails; the attributes are the ones the server's ODBC driver reads.
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, t.dsnName(), QStringLiteral("PostgreSQL Unicode"),
                                           {{QStringLiteral("Servername"), QStringLiteral("127.0.0.1")},
                                            {QStringLiteral("Port"), QStringLiteral("1")},
                                            {QStringLiteral("Database"), QStringLiteral("books")},
                                            {QStringLiteral("Username"), QStringLiteral("bookkeeper")},
                                            {QStringLiteral("Protocol"), QStringLiteral("7.4-2")}}));
        // Byte snapshots taken before the start; comparing them afterwards shows the start rewrote
        // neither odbc.ini nor the books file.
        const QByteArray ini = readFile(OdbcSetup::iniFile(OdbcSetup::System));
        const QByteArray books = readFile(AppPaths::databaseFile()); // the fixture's empty database
        PrompterScope prompter;
        for (int i = 0; i < retries; ++i)
            prompter->answers.enqueue(Prompter::AnswerRetry);
        AppState state; // the language is in the books: the start speaks English until it reads them
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run().outcome, Startup::DatabaseUnreachable);
        QVERIFY2(prompter->asked.size() == retries + 1, qPrintable(prompter->lastText()));
        for (const auto &box : prompter->asked) {
            QVERIFY(!box.text.trimmed().isEmpty());
            // The missing-file message belongs to the embedded books; a server data source that
            // cannot connect must never be reported that way.
            QVERIFY(!box.text.contains("Database file doesn't exist!"));
            if (!serverDriver)
                continue;
            QCOMPARE(box.buttons, Prompter::RetryQuit);
            QCOMPARE(box.icon, Prompter::Critical);
            QCOMPARE(box.title, QStringLiteral("Lumerak Accounting"));
            // The first line is the program's own sentence and must match exactly; the driver's
            // diagnostic follows, and since its wording is the driver's, only its presence is
            // checked.
            const QStringList lines = box.text.split(u'\n');
            QCOMPARE(lines[0], QStringLiteral("The books' server named by the data source \"Lumerak Accounting\" "
                                              "cannot be reached. The data source is left as it is."));
            QVERIFY2(lines.size() >= 2 && !lines[1].trimmed().isEmpty(), qPrintable(box.text)); // the driver's text below
        }
        // Neither the failure nor any retry may rewrite the server's data source; it must still
        // name 127.0.0.1.
        QCOMPARE(readFile(OdbcSetup::iniFile(OdbcSetup::System)), ini);
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, t.dsnName(), "Servername"), QStringLiteral("127.0.0.1"));
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::User, t.dsnName()));
        QCOMPARE(readFile(AppPaths::databaseFile()), books); // no books made or written here
    }

    // Ledger switch off, no answers queued: a clean start must show no box, call the splash hooks
    // in order and end Ready with the session defaults and lists loaded.
    void freshBooksReachTheMainWindow()
    {
        LUMERAK_TEST_DB(t);
        // Kode "0" in row 12 is what turns the ledger off; AkuntansiAktif reads back as 0 below.
        setGlobal(t.db(), QStringLiteral("12"), QStringLiteral("0"));
        PrompterScope prompter;
        AppState state;
        // The hooks append to this list, so the expected {"splash", "close"} proves the splash was
        // shown once and closed once, in that order.
        QStringList steps;
        Startup::Hooks hooks;
        hooks.showSplash = [&] { steps << QStringLiteral("splash"); };
        // The check runs inside closeSplash, so the payment list must already be filled when the
        // splash closes, not only after run returns.
        hooks.closeSplash = [&] {
            // The lists are loaded while the splash is up.
            QCOMPARE(state.DaftarCaraBayar.value(1), QStringLiteral("CASH"));
            steps << QStringLiteral("close");
        };

        Startup startup(t.programDir(), state, *prompter);
        // The locale is set before run; the date format checked below is the one expected with
        // en_GB.
        startup.setLocale(QLocale(QStringLiteral("en_GB")));
        const Startup::Result result = startup.run(hooks);
        // Result converts to bool; here it is true with Ready, while secondCopyRefused shows
        // AlreadyRunning converting to false.
        QVERIFY(result); // the main window may be shown
        QCOMPARE(result.outcome, Startup::Ready);
        QVERIFY2(prompter->asked.isEmpty(), qPrintable(prompter->lastText()));
        QCOMPARE(steps, (QStringList{"splash", "close"}));

        QCOMPARE(state.FormatTanggal, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(state.NamaAplikasi, QStringLiteral("Lumerak Accounting"));
        QCOMPARE(state.StrKoneksi, QStringLiteral("DSN=Lumerak Accounting"));
        QVERIFY(state.hasDb());
        // The start stops before the sign-in panel, so no session is open, yet the session
        // defaults (user demo, number 00, branch 01) are already set.
        QVERIFY(!state.SesiLogin);
        QCOMPARE(state.SesiUserID, QStringLiteral("demo"));
        QCOMPARE(state.SesiNoUser, QStringLiteral("00"));
        QCOMPARE(state.SesiKodeCabang, QStringLiteral("01"));
        QVERIFY(!state.PesanHapus.isEmpty());
        QVERIFY(!state.NamaOpsiHarga.value(1).isEmpty());
        // The ledger is off: its tables stay empty, the payment methods do not.
        QCOMPARE(state.AkuntansiAktif, qint16(0));
        // With the ledger off every one of the 15 journal source names stays empty, while the
        // payment list is filled.
        for (const QString &s : state.SumberJurnal)
            QVERIFY(s.isEmpty());
        QCOMPARE(state.SumberJurnal.size(), 15);
        // Index 0 is the empty string, so CASH sits at index 1, the value the splash check reads.
        QCOMPARE(state.DaftarCaraBayar, (QStringList{"", "CASH", "BANK", "CREDIT CARD", "PREPAID"}));
        // The connection works for the screens that follow.
        QCOMPARE(state.db().scalar(QStringLiteral("SELECT COUNT(*) FROM GlobalKons WHERE NoUrut = ?"),
                                   {QStringLiteral("12")}).toInt(), 1);
    }

    // Ledger on through row 12 and language ID through row 17: the journal sources, account
    // classes and account types are filled, and the start's texts come from the Indonesian set.
    void ledgerTablesOnlyWhenLedgerInUse()
    {
        LUMERAK_TEST_DB(t);
        setGlobal(t.db(), QStringLiteral("12"), QStringLiteral("1"));
        setGlobal(t.db(), QStringLiteral("17"), QStringLiteral("ID"));
        PrompterScope prompter;
        AppState state;
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run().outcome, Startup::Ready);
        QCOMPARE(state.SumberJurnal.value(14), QStringLiteral("COSTING"));
        // The account class name keeps its trailing spaces and the comparison is exact, so
        // trimming the name anywhere would fail it.
        QCOMPARE(state.NamaKelasAkun.value(6), QStringLiteral("COST OF SALES      "));
        QCOMPARE(state.JenisRekening.value(3), QStringLiteral("CREDIT CARD"));
        // The language read from the parameters chooses the texts of the start.
        QCOMPARE(state.Bahasa, QStringLiteral("ID"));
        QCOMPARE(state.PesanTidakAda, QStringLiteral("Data tesebut tidak ada..."));
        QCOMPARE(state.NamaOpsiHarga.value(5), QStringLiteral("Sebagai Diskon"));
        // The report folder ends in the language code, so ID selects Report/ID.
        QVERIFY(state.FolderReport.endsWith(QStringLiteral("/Report/ID")));
    }

    // A start with the ledger off leaves its lists empty; when the switch is
    // found on at a later reading (a sign-in reads what the start reads) they
    // are filled, with the parameters, texts and lists saved since; a switch
    // turned off again leaves them filled.
    void aLaterReadingTakesWhatWasSavedSinceTheStart()
    {
        LUMERAK_TEST_DB(t);
        // The start reads the ledger off and the default language EN; everything changed below is
        // written afterwards.
        setGlobal(t.db(), QStringLiteral("12"), QStringLiteral("0"));
        PrompterScope prompter;
        AppState state;
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run().outcome, Startup::Ready);
        QCOMPARE(state.SumberJurnal.value(14), QString());
        QCOMPARE(state.Bahasa, QStringLiteral("EN"));

        {
            // The changes go through a second connection, closed at the end of the block, so the
            // reading below must see rows written outside the state's own connection.
            auto other = t.openAnother();
            QVERIFY(other);
            setGlobal(*other, QStringLiteral("12"), QStringLiteral("1"));
            setGlobal(*other, QStringLiteral("17"), QStringLiteral("ID"));
            // Row 16 set to "1" comes back as MetodeHPP 1 after the reading.
            setGlobal(*other, QStringLiteral("16"), QStringLiteral("1"));
            other->exec(QStringLiteral("UPDATE Company SET Slogan = ?"), {QStringLiteral("Harga pas")});
            other->exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES (?, ?)"),
                        {QStringLiteral("ZZ"), QStringLiteral("Zebra")});
        }
        // Called directly on the state's connection, as a sign-in would; it must return true and
        // ask nothing.
        QVERIFY(Startup::readFromBooks(state.db(), state, *prompter));
        QVERIFY2(prompter->asked.isEmpty(), qPrintable(prompter->lastText()));
        QCOMPARE(state.AkuntansiAktif, qint16(1));
        QCOMPARE(state.SumberJurnal.value(14), QStringLiteral("COSTING"));
        QCOMPARE(state.NamaKelasAkun.value(6), QStringLiteral("COST OF SALES      "));
        QCOMPARE(state.MetodeHPP, 1);
        QCOMPARE(state.Bahasa, QStringLiteral("ID"));
        QCOMPARE(state.PesanTidakAda, QStringLiteral("Data tesebut tidak ada..."));
        QCOMPARE(state.NamaOpsiHarga.value(5), QStringLiteral("Sebagai Diskon"));
        QVERIFY(state.FolderReport.endsWith(QStringLiteral("/Report/ID")));
        QCOMPARE(state.HeaderSlogan, QStringLiteral("Harga pas"));
        // Product types are listed as "code | name", so the row inserted above shows as "ZZ |
        // Zebra".
        QVERIFY(state.DaftarJenisProduk.contains(QStringLiteral("ZZ | Zebra")));

        // The switch turned off again, this time through the state's own connection:
        // AkuntansiAktif drops to 0, yet index 14 still holds COSTING, so a reading does not empty
        // the ledger lists it filled before.
        setGlobal(t.db(), QStringLiteral("12"), QStringLiteral("0"));
        QVERIFY(Startup::readFromBooks(state.db(), state, *prompter));
        QCOMPARE(state.AkuntansiAktif, qint16(0));
        QCOMPARE(state.SumberJurnal.value(14), QStringLiteral("COSTING"));
    }

    // Phone and fax lines get "Phone. " or "Fax. " only when the value has text; an empty or NULL
    // value, or a NULL company name, gives an empty line.
    void companyHeaderLines_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("phone");
        QTest::addColumn<QVariant>("fax");
        QTest::addColumn<QString>("headerName");
        QTest::addColumn<QString>("headerPhone");
        QTest::addColumn<QString>("headerFax");
        // A name with an apostrophe must come back unchanged in the header line.
        QTest::newRow("phone and fax") << QVariant("PT O'Neil Jaya") << QVariant("021-555") << QVariant("021-556")
                                       << "PT O'Neil Jaya" << "Phone. 021-555" << "Fax. 021-556";
        // An empty phone and a NULL fax both give empty lines, not a bare "Phone. " or "Fax. ".
        QTest::newRow("empty phone, null fax") << QVariant("PT Maju") << QVariant("") << kNull << "PT Maju" << ""
                                               << "";
        // A NULL name and phone still leave the fax line built: "1" gives "Fax. 1".
        QTest::newRow("null company name") << kNull << kNull << QVariant("1") << "" << "" << "Fax. 1";
    }
    void companyHeaderLines()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, phone);
        QFETCH(QVariant, fax);
        QFETCH(QString, headerName);
        QFETCH(QString, headerPhone);
        QFETCH(QString, headerFax);
        LUMERAK_TEST_DB(t);
        // The table is emptied so the row inserted next is the first one read.
        t.db().exec(QStringLiteral("DELETE FROM Company"));
        t.db().exec(QStringLiteral("INSERT INTO Company (KodePerusahaan, NamaPerusahaan, Slogan, Alamat_1, Alamat_2, "
                                   "Kota, Phone, Fax, Zip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("01"), name, QStringLiteral("Cepat & Tepat"), QStringLiteral("Jl. Sudirman 1"),
                     QStringLiteral("Lt. 2"), QStringLiteral("Jakarta"), phone, fax, QStringLiteral("10210")});
        // A second row never counts: readers take the first.
        t.db().exec(QStringLiteral("INSERT INTO Company (KodePerusahaan, NamaPerusahaan) VALUES (?, ?)"),
                    {QStringLiteral("02"), QStringLiteral("Other")});
        PrompterScope prompter;
        AppState state;
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run().outcome, Startup::Ready);
        QCOMPARE(state.HeaderNamaPerusahaan, headerName);
        QCOMPARE(state.HeaderSlogan, QStringLiteral("Cepat & Tepat"));
        QCOMPARE(state.HeaderAlamat1, QStringLiteral("Jl. Sudirman 1"));
        QCOMPARE(state.HeaderAlamat2, QStringLiteral("Lt. 2"));
        QCOMPARE(state.HeaderKota, QStringLiteral("Jakarta"));
        QCOMPARE(state.HeaderPhone, headerPhone);
        QCOMPARE(state.HeaderFax, headerFax);
        QCOMPARE(state.HeaderZip, QStringLiteral("10210"));
    }

    // With no Company row the start still ends Ready, and every header line is the empty string.
    void emptyCompanyLeavesHeadersEmpty()
    {
        LUMERAK_TEST_DB(t);
        t.db().exec(QStringLiteral("DELETE FROM Company"));
        PrompterScope prompter;
        AppState state;
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run().outcome, Startup::Ready);
        for (const QString &line : {state.HeaderNamaPerusahaan, state.HeaderSlogan, state.HeaderAlamat1,
                                    state.HeaderAlamat2, state.HeaderKota, state.HeaderPhone, state.HeaderFax,
                                    state.HeaderZip})
            QCOMPARE(line, QString());
    }

    // The first Startup holds the single running copy; it lives in a unique_ptr so that hold lasts
    // until the reset further down.
    void secondCopyRefused()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompter;
        AppState first;
        auto running = std::make_unique<Startup>(t.programDir(), first, *prompter);
        QCOMPARE(running->run().outcome, Startup::Ready);

        AppState second;
        bool repaired = false;
        Startup::Hooks hooks;
        // The hook only records a call; it must stay false, since the refusal comes before any
        // repair.
        hooks.repairDataSource = [&] { repaired = true; };
        Startup again(t.programDir(), second, *prompter);
        const Startup::Result refused = again.run(hooks);
        QVERIFY(!refused); // the program ends
        QCOMPARE(refused.outcome, Startup::AlreadyRunning);
        QCOMPARE(prompter->asked.size(), 1);
        // Exactly one box: this text, an OK button and no icon.
        QCOMPARE(prompter->lastText(), QStringLiteral("[Lumerak Accounting] has been active in your computer..."));
        QCOMPARE(prompter->asked.last().buttons, Prompter::Ok);
        QCOMPARE(prompter->asked.last().icon, Prompter::NoIcon);
        // Nothing else was done: no starting values, no connection.
        QVERIFY(!second.hasDb());
        QCOMPARE(second.SesiUserID, QString());
        QVERIFY(!repaired);

        // Once the first copy has ended the program starts again.
        running.reset();
        // After the first Startup is destroyed, a new one ends Ready, so the destructor releases
        // the hold the refusal depended on.
        AppState third;
        Startup later(t.programDir(), third, *prompter);
        QCOMPARE(later.run().outcome, Startup::Ready);
    }

    void unreachableBooksEndTheStart()
    {
        LUMERAK_TEST_DB(t);
        // Both the system and user entries are removed, and the hook below re-creates neither, so
        // the connection cannot succeed after the repair.
        OdbcSetup::removeDataSource(OdbcSetup::System, t.dsnName());
        OdbcSetup::removeDataSource(OdbcSetup::User, t.dsnName());
        PrompterScope prompter;
        AppState state;
        int repairs = 0;
        Startup::Hooks hooks;
        hooks.repairDataSource = [&] { ++repairs; }; // a repair that cannot help
        bool splash = false;
        hooks.showSplash = [&] { splash = true; };
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run(hooks).outcome, Startup::DatabaseUnreachable);
        // One repair attempt and no second one; the start then gives up before the splash, without
        // a connection, with one OK box that has an empty title.
        QCOMPARE(repairs, 1);
        QVERIFY(!splash);
        QVERIFY(!state.hasDb());
        QCOMPARE(prompter->asked.size(), 1);
        QVERIFY(!prompter->lastText().isEmpty());
        QCOMPARE(prompter->asked.last().title, QString());
        QCOMPARE(prompter->asked.last().buttons, Prompter::Ok);
    }

    void failedRepairIsShownAlone()
    {
        LUMERAK_TEST_DB(t);
        OdbcSetup::removeDataSource(OdbcSetup::System, t.dsnName());
        PrompterScope prompter;
        AppState state;
        Startup::Hooks hooks;
        // The repair hook throws; the start must still return DatabaseUnreachable rather than let
        // the exception escape, and show at least one box.
        hooks.repairDataSource = [] { throw std::runtime_error("odbc.ini is read-only"); };
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run(hooks).outcome, Startup::DatabaseUnreachable);
        QVERIFY(!prompter->asked.isEmpty());
    }

    // Without a repair hook the start uses its own repair, which on the embedded engine writes the
    // system entry back; the start then connects and asks nothing.
    void repairedDataSourceIsUsed()
    {
        if (TestDatabase::engineUnderTest() != Engine::SQLite)
            QSKIP("the repair writes the embedded database's data source");
        LUMERAK_TEST_DB(t);
        OdbcSetup::removeDataSource(OdbcSetup::System, t.dsnName());
        PrompterScope prompter;
        AppState state;
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run().outcome, Startup::Ready); // RepairDSN re-creates the data source
        QVERIFY2(prompter->asked.isEmpty(), qPrintable(prompter->lastText()));
        QVERIFY(OdbcSetup::dataSourceExists(OdbcSetup::System, t.dsnName()));
    }

    // A data source an earlier version wrote (no journal mode) is brought up
    // to date at the start, and the books then keep the write-ahead log.
    void earlierDataSourceIsUpgradedAtTheStart()
    {
        if (TestDatabase::engineUnderTest() != Engine::SQLite)
            QSKIP("the embedded database's data source");
        LUMERAK_TEST_DB(t);
        // The fixture's connection is closed first, so the connection opened below is the one that
        // switches the file's journal mode.
        t.closeMain();
        OdbcSetup::Attributes earlier = OdbcSetup::sqliteAttributes(AppPaths::databaseFile());
        // The attributes without JournalMode, as an earlier version wrote them.
        earlier.removeIf([](const auto &a) { return a.first == QLatin1String("JournalMode"); });
        {
            // The books as an earlier version left them: the rollback journal.
            OdbcSetup::Attributes rollback = earlier;
            rollback.append({QStringLiteral("JournalMode"), QStringLiteral("DELETE")});
            QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, t.dsnName(), OdbcSetup::sqliteDriverName(), rollback));
            auto db = t.openAnother();
            QVERIFY(db);
            QCOMPARE(Db::toText(db->scalar(QStringLiteral("PRAGMA journal_mode"))).toLower(), QStringLiteral("delete"));
        }
        // The entry is removed before it is rewritten, so no DELETE attribute from the previous
        // entry is left behind; the check that follows confirms JournalMode is absent.
        OdbcSetup::removeDataSource(OdbcSetup::System, t.dsnName());
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, t.dsnName(), OdbcSetup::sqliteDriverName(), earlier));
        QVERIFY(OdbcSetup::attribute(OdbcSetup::System, t.dsnName(), QStringLiteral("JournalMode")).isEmpty());
        PrompterScope prompter;
        AppState state;
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run().outcome, Startup::Ready);
        QVERIFY2(prompter->asked.isEmpty(), qPrintable(prompter->lastText()));
        // After the start the entry reads WAL and the state's connection reports wal, so the start
        // both rewrote the data source and connected with the new attribute.
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, t.dsnName(), QStringLiteral("JournalMode")), QStringLiteral("WAL"));
        QCOMPARE(Db::toText(state.db().scalar(QStringLiteral("PRAGMA journal_mode"))).toLower(), QStringLiteral("wal"));
    }

    void unreadableParametersEndTheStart()
    {
        LUMERAK_TEST_DB(t);
        // With GlobalKons renamed the connection still succeeds but reading the parameters fails,
        // after the splash is up.
        t.db().exec(QStringLiteral("ALTER TABLE GlobalKons RENAME TO GlobalKonsLama"));
        PrompterScope prompter;
        AppState state;
        QStringList steps;
        Startup::Hooks hooks;
        hooks.showSplash = [&] { steps << QStringLiteral("splash"); };
        hooks.closeSplash = [&] { steps << QStringLiteral("close"); };
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run(hooks).outcome, Startup::ParametersUnreadable);
        // The splash must still be closed when the parameters cannot be read, followed by a single
        // critical box that begins with the connection error text.
        QCOMPARE(steps, (QStringList{"splash", "close"}));
        QCOMPARE(prompter->asked.size(), 1);
        QVERIFY(prompter->lastText().startsWith(QStringLiteral("Error on database connection \n")));
        QCOMPARE(prompter->asked.last().icon, Prompter::Critical);
    }
    // The first start on a machine without the books: the repair says the
    // file is missing and how to make it, in one box, and writes nothing.
    void firstStartWithoutTheBooks_data()
    {
        QTest::addColumn<bool>("dataSourceExists");
        QTest::newRow("no data source") << false;
        QTest::newRow("data source without its file") << true;
    }
    void firstStartWithoutTheBooks()
    {
        QFETCH(bool, dataSourceExists);
        // Neither schema nor data source; the program directory is set before databaseFile so the
        // path names the file the start will look for.
        LUMERAK_TEST_DB(t, TestDatabase::Options{.loadSchema = false, .writeDsn = false});
        AppPaths::setProgramDir(t.programDir());
        const QString books = AppPaths::databaseFile();
        QFile::remove(books);
        OdbcSetup::removeDataSource(OdbcSetup::System, t.dsnName());
        OdbcSetup::removeDataSource(OdbcSetup::User, t.dsnName());
        // With a data source, the entry points the embedded driver at the missing file; in both
        // rows the start must report the missing file, not a failed connection.
        if (dataSourceExists)
            QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, t.dsnName(), OdbcSetup::sqliteDriverName(),
                                               OdbcSetup::sqliteAttributes(books)));
        const QByteArray ini = readFile(OdbcSetup::iniFile(OdbcSetup::System));
        QVERIFY(!QFile::exists(books));
        PrompterScope prompter;
        AppState state;
        Startup startup(t.programDir(), state, *prompter);
        QCOMPARE(startup.run().outcome, Startup::DatabaseUnreachable);
        QVERIFY2(prompter->asked.size() == 1, qPrintable(prompter->lastText()));
        const QStringList lines = prompter->asked[0].text.split(u'\n');
        // Exactly two lines: the message, then one line giving the command that makes the books,
        // with the books path in quotes, and the run script.
        QVERIFY2(lines.size() == 2, qPrintable(prompter->asked[0].text));
        QCOMPARE(lines[0], QStringLiteral("Database file doesn't exist!"));
        QVERIFY2(lines[1].contains("lumerak-initdb --sqlite \"" + books + "\"") && lines[1].contains("scripts/run.sh"),
                 qPrintable(lines[1]));
        QCOMPARE(prompter->asked[0].icon, Prompter::Critical);
        // No books file was created, odbc.ini matches its snapshot and no user entry was added.
        QVERIFY(!QFile::exists(books));
        QCOMPARE(readFile(OdbcSetup::iniFile(OdbcSetup::System)), ini);
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::User, t.dsnName()));
    }

};

} // namespace lumerak::test

// Creates the Qt application object and runs the private slots in turn, feeding each _data slot's
// rows to the slot of the same name.
QTEST_MAIN(lumerak::test::TstStartup)
#include "tst_startup.moc"
