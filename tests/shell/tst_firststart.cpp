// LUMERAK_BOTH_ENGINES
// The books as the first start makes them: with the ledger chosen the ledger
// switch and the first open period are set and the chart is left empty, and
// after the start-up and sign-in the Accounting menu is on the bar; without
// the ledger it stays hidden. A first period that is no month creates nothing.
// The questions of the first start on a scripted terminal: the administrator
// and password asked again until the sign-in window would take them, and a
// data source that names other books kept unless the user says otherwise.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/DatabaseInitialiser.h"
#include "core/FirstStart.h"
#include "core/OdbcSetup.h"
#include "core/Startup.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/UserStore.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// Test books are made without the schema, so DatabaseInitialiser::load starts from nothing and the
// refusal tests can check that no table was created.
TestDatabase::Options emptyDatabase()
{
    TestDatabase::Options o;
    o.loadSchema = false;
    return o;
}

// A terminal that answers from a script and keeps what was asked and said.
struct ScriptedTerminal {
    // Consumed front to back by the ask function; once it is empty each further question gets
    // std::nullopt, which is how the "input ended" row stops the questions.
    QStringList answers;
    // Each question text, kept in order; dataSourceQuestion uses whether it is empty to tell if
    // anything was asked.
    QStringList prompts;
    // Every line the terminal was given to show, kept so refusals and the data source notice can
    // be looked for afterwards.
    QStringList said;
    // Both lambdas capture this, so the ScriptedTerminal must outlive the Terminal it returns; the
    // bool passed with a question is ignored.
    FirstStart::Terminal terminal()
    {
        return {[this](const QString &prompt, bool) -> std::optional<QString> {
                    prompts << prompt;
                    if (answers.isEmpty())
                        return std::nullopt;
                    return answers.takeFirst();
                },
                [this](const QString &text) { said << text; }};
    }
};

// The wording every id or password refusal contains; the tests count it in what was said and look
// for it in load's error.
const QString kRule = QStringLiteral("letters (A-Z, a-z), digits (0-9), the point and the blank");

// Reads one GlobalKons value by NoUrut, trimmed; these tests read "12" for the ledger switch ("1"
// or "0") and "10" for the first open period.
QString global(Db &db, const QString &noUrut)
{
    return Db::toText(db.scalar(QStringLiteral("SELECT Kode FROM GlobalKons WHERE NoUrut = ?"), {noUrut})).trimmed();
}
} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT
private slots:
    // Start-up and sign-in write into the AppState singleton, so it is cleared after every test
    // function.
    void cleanup() { AppState::instance().reset(); }

    void ledgerChosenAtFirstStart_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("ledger");
        // Periods are MMYYYY; "032024" is March 2024 and must come back unchanged from GlobalKons
        // "10" and AppState::PeriodeAktif.
        QTest::newRow("ledger from March 2024") << QStringLiteral("032024") << true;
        QTest::newRow("ledger from December 2025") << QStringLiteral("122025") << true;
        // An empty period means no ledger: switch "0", an empty period value and, after sign-in,
        // the Accounting menu hidden.
        QTest::newRow("no ledger") << QString() << false;
    }
    void ledgerChosenAtFirstStart()
    {
        QFETCH(QString, period);
        QFETCH(bool, ledger);
        LUMERAK_TEST_DB(t, emptyDatabase());
        QString error;
        QVERIFY2(DatabaseInitialiser::load(t.db(), AppPaths::sqlDir(), QStringLiteral("ADMIN"),
                                           QStringLiteral("Rahasia1"), &error, period),
                 qPrintable(error));
        QCOMPARE(global(t.db(), QStringLiteral("12")), ledger ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(global(t.db(), QStringLiteral("10")), period);
        // Choosing the ledger still leaves the chart and the BB table empty.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccountTab")).toInt(), 0);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM BB")).toInt(), 0);

        // The program's own start-up, then the first administrator signs in.
        PrompterScope prompts;
        AppState &state = AppState::instance();
        // Cleared again after load so Startup reads the switch and period from the books, not from
        // anything left in the singleton.
        state.reset();
        Startup startup(t.programDir(), state, *prompts);
        QCOMPARE(startup.run().outcome, Startup::Ready);
        QCOMPARE(state.AkuntansiAktif, qint16(ledger ? 1 : 0));
        if (ledger)
            QCOMPARE(state.PeriodeAktif, period);
        MainWindow w(state.db());
        w.setEndProgram([] {});
        w.txtUserID()->setText(QStringLiteral("ADMIN"));
        w.txtPassword()->setText(QStringLiteral("Rahasia1"));
        w.txtKode()->setText(QStringLiteral("01"));
        w.signInPressed();
        // On failure the message shows the last text told, which is why the sign-in was refused.
        QVERIFY2(state.SesiLogin, qPrintable(prompts->lastText()));
        QCOMPARE(w.mainMenu()->action(QStringLiteral("mnuAccounting"))->isVisible(), ledger);
        // L09 follows the Accounting menu's visibility.
        QCOMPARE(w.mainMenu()->action(QStringLiteral("L09"))->isVisible(), ledger); // the financial position
    }

    void periodThatIsNoMonthCreatesNothing_data()
    {
        QTest::addColumn<QString>("period");
        // Each row breaks MMYYYY in a different way; load must fail, name the format in its error
        // and leave no table behind.
        QTest::newRow("month 13") << QStringLiteral("132024");
        QTest::newRow("month 00") << QStringLiteral("002024");
        QTest::newRow("year in two digits") << QStringLiteral("0324");
        QTest::newRow("not digits") << QStringLiteral("03-2024");
        QTest::newRow("year before 1900") << QStringLiteral("031899");
    }
    void periodThatIsNoMonthCreatesNothing()
    {
        QFETCH(QString, period);
        LUMERAK_TEST_DB(t, emptyDatabase());
        QString error;
        QVERIFY(!DatabaseInitialiser::load(t.db(), AppPaths::sqlDir(), QStringLiteral("ADMIN"),
                                           QStringLiteral("Rahasia1"), &error, period));
        QVERIFY2(error.contains(QStringLiteral("MMYYYY")), qPrintable(error));
        QVERIFY(t.db().handle().tables(QSql::Tables).isEmpty());
    }

    // The administrator's id and password are asked again until the sign-in
    // boxes would take them; the password twice, alike.
    void questionsAskedUntilTypeable_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("refusals");
        // Answers are read in order: id, ledger yes or no, the period only after a yes, then the
        // password twice; a "n" leaves the period empty.
        QTest::newRow("typeable at once") << QStringList{"ADMIN", "n", "Rahasia1", "Rahasia1"} << "ADMIN" << ""
                                          << "Rahasia1" << 0;
        // "adm#1" and "ADMIN_1" are each refused (two refusals); " Admin.01 " is taken and trimmed
        // to "Admin.01"; "y" then asks the period "032024".
        QTest::newRow("id with # and _, then a good one")
            << QStringList{"adm#1", "ADMIN_1", " Admin.01 ", "y", "032024", "Rahasia1", "Rahasia1"} << "Admin.01"
            << "032024" << "Rahasia1" << 2;
        // The 21-letter id is refused once; the two empty answers end with the period "122025",
        // the month of the date given to ask.
        QTest::newRow("id too long") << QStringList{"ABCDEFGHIJKLMNOPQRSTU", "ADMIN", "", "", "pw", "pw"} << "ADMIN"
                                     << "122025" << "pw" << 1;
        // "pa-ss" is refused by the rule, then "Rahasia2" differs from "Rahasia1" and is told as
        // differing: two refusals before the matching pair.
        QTest::newRow("password with -, then two that differ")
            << QStringList{"ADMIN", "n", "pa-ss", "Rahasia1", "Rahasia2", "Rahasia1", "Rahasia1"} << "ADMIN" << ""
            << "Rahasia1" << 2;
        // After the refused id the script is empty, the next question gets std::nullopt and ask
        // returns nothing; an empty admin means no result is expected.
        QTest::newRow("input ended") << QStringList{"adm#1"} << "" << "" << "" << 1;
    }
    void questionsAskedUntilTypeable()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, admin);
        QFETCH(QString, ledger);
        QFETCH(QString, password);
        QFETCH(int, refusals);
        ScriptedTerminal script;
        script.answers = answers;
        FirstStart::Terminal t = script.terminal();
        // A fixed date keeps the default period the same on every run.
        const auto got = FirstStart::ask(t, QDate(2025, 12, 3));
        QCOMPARE(got.has_value(), !admin.isEmpty());
        if (got) {
            QCOMPARE(got->admin, admin);
            QCOMPARE(got->ledgerPeriod, ledger);
            QCOMPARE(got->password, password);
            // Every scripted answer was used, so no question was skipped.
            QVERIFY(script.answers.isEmpty());
        }
        int told = 0;
        // Counts the refusals: lines that state the rule or say the passwords differ.
        for (const QString &line : std::as_const(script.said))
            if (line.contains(kRule) || line.contains(QStringLiteral("differ")))
                ++told;
        QCOMPARE(told, refusals);
        // Whatever the first start asks for, the books take it too.
        if (got) {
            // Whatever ask accepted must also load into fresh empty books.
            LUMERAK_TEST_DB(db, emptyDatabase());
            QString error;
            QVERIFY2(DatabaseInitialiser::load(db.db(), AppPaths::sqlDir(), got->admin, got->password, &error,
                                               got->ledgerPeriod),
                     qPrintable(error));
        }
    }

    // The books refuse an administrator or password the sign-in would not take;
    // so does the user screen's store.
    void untypeableTextsRefused_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("# in the id") << "ADM#1" << "Rahasia1";
        QTest::newRow("- in the password") << "ADMIN" << "Raha-sia";
        QTest::newRow("_ in the id") << "ADMIN_1" << "Rahasia1";
        // A letter outside ASCII is refused like the other characters the sign-in boxes do not
        // take.
        QTest::newRow("letter beyond ASCII") << QString::fromUtf8("ADMÏN") << "Rahasia1";
    }
    void untypeableTextsRefused()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        {
            LUMERAK_TEST_DB(t, emptyDatabase());
            QString error;
            QVERIFY(!DatabaseInitialiser::load(t.db(), AppPaths::sqlDir(), user, password, &error, QString()));
            QVERIFY2(error.contains(kRule), qPrintable(error));
            QVERIFY(t.db().handle().tables(QSql::Tables).isEmpty());
        }
        LUMERAK_TEST_DB(t);
        UserStore store(t.db());
        UserStore::Entry e;
        e.userId = user;
        e.noUser = QStringLiteral("05");
        e.password = password;
        const auto result = store.save(e, {}, QStringLiteral("001"));
        // "ADM#1" and "ADMÏN" lack "ADMIN" and "ADMIN_1" has "_", so those expect
        // UnsignableUserId; only ("ADMIN", "Raha-sia") expects UnsignablePassword.
        QCOMPARE(int(result), int(user.contains(QLatin1String("ADMIN")) && !user.contains(u'_')
                                      ? UserStore::UnsignablePassword
                                      : UserStore::UnsignableUserId));
        // A refused entry stores no user row.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_User WHERE NoUser = '05'")).toInt(), 0);
    }

    // Where the new books' data source goes: an existing one that names other
    // books or a server is told and, unless the answer is yes, kept; keeping
    // the system one writes the per-user one.
    void dataSourceQuestion_data()
    {
        QTest::addColumn<QString>("existing");  // "", "system other", "system server", "user other", "system same"
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("systemAfter"); // the Database the system entry names after, "-" none
        QTest::addColumn<QString>("userAfter");
        QTest::addColumn<bool>("asked");
        // With no entry in either scope nothing is asked and the system entry is written to name
        // the new books.
        QTest::newRow("none: the system one") << "" << "" << "new" << "-" << false;
        QTest::newRow("the same books: rewritten") << "system same" << "" << "new" << "-" << false;
        // Keeping the system entry leaves it naming Other.db and writes a per-user entry naming
        // the new books instead.
        QTest::newRow("system names other books, kept") << "system other" << "" << "other" << "new" << true;
        QTest::newRow("system names other books, changed") << "system other" << "y" << "new" << "-" << true;
        QTest::newRow("system names a server, kept") << "system server" << "n" << "server" << "new" << true;
        QTest::newRow("per-user names other books, kept") << "user other" << "" << "-" << "other" << true;
        QTest::newRow("per-user names other books, changed") << "user other" << "yes" << "-" << "new" << true;
    }
    void dataSourceQuestion()
    {
        QFETCH(QString, existing);
        QFETCH(QString, answer);
        QFETCH(QString, systemAfter);
        QFETCH(QString, userAfter);
        QFETCH(bool, asked);
        LUMERAK_TEST_DB(t); // the private odbc.ini files of the test
        const QString dsn = QStringLiteral("Lumerak First Start");
        const QString books = t.programDir() + QStringLiteral("/Data/New.db");
        const QString other = t.programDir() + QStringLiteral("/Data/Other.db");
        // Both scopes are cleared first so each row starts from only the entry it writes next.
        OdbcSetup::removeDataSource(OdbcSetup::System, dsn);
        OdbcSetup::removeDataSource(OdbcSetup::User, dsn);
        if (existing == "system other" || existing == "system same")
            QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, dsn, OdbcSetup::sqliteDriverName(),
                                               OdbcSetup::sqliteAttributes(existing == "system same" ? books : other)));
        else if (existing == "user other")
            QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::User, dsn, OdbcSetup::sqliteDriverName(),
                                               OdbcSetup::sqliteAttributes(other)));
        else if (existing == "system server")
            QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, dsn, QStringLiteral("PostgreSQL Unicode"),
                                               {{QStringLiteral("Servername"), QStringLiteral("books.example")},
                                                {QStringLiteral("Database"), QStringLiteral("server")}}));
        ScriptedTerminal script;
        // One scripted answer; an empty answer keeps the existing entry, as the "kept" rows show.
        script.answers = {answer};
        FirstStart::Terminal term = script.terminal();
        QString error;
        QVERIFY2(FirstStart::writeDataSource(term, dsn, books, &error), qPrintable(error));
        QCOMPARE(!script.prompts.isEmpty(), asked);
        if (asked)
            QVERIFY2(script.said.first().contains(existing == "system server" ? QStringLiteral("a database server")
                                                                             : QStringLiteral("Other.db")),
                     qPrintable(script.said.first()));
        // Reports a scope's entry as "-" when absent, "new" or "other" for the two files, else the
        // Database value itself, such as "server".
        auto named = [&](OdbcSetup::Scope scope) {
            if (!OdbcSetup::dataSourceExists(scope, dsn))
                return QStringLiteral("-");
            const QString db = OdbcSetup::attribute(scope, dsn, QStringLiteral("Database"));
            return db == books ? QStringLiteral("new") : db == other ? QStringLiteral("other") : db;
        };
        QCOMPARE(named(OdbcSetup::System), systemAfter);
        QCOMPARE(named(OdbcSetup::User), userAfter);
        // Removed again so later rows and tests do not find this entry.
        OdbcSetup::removeDataSource(OdbcSetup::System, dsn);
        OdbcSetup::removeDataSource(OdbcSetup::User, dsn);
    }
};

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
