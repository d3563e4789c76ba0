// LUMERAK_BOTH_ENGINES
// The books as the first start makes them: with the ledger chosen the ledger
// switch and the first open period are set and the chart is left empty, and
// after the start-up and sign-in the Accounting menu is on the bar; without
// the ledger it stays hidden. A first period that is no month creates nothing.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/DatabaseInitialiser.h"
#include "core/Startup.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
TestDatabase::Options emptyDatabase()
{
    TestDatabase::Options o;
    o.loadSchema = false;
    return o;
}

QString global(Db &db, const QString &noUrut)
{
    return Db::toText(db.scalar(QStringLiteral("SELECT Kode FROM GlobalKons WHERE NoUrut = ?"), {noUrut})).trimmed();
}
} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { AppState::instance().reset(); }

    void ledgerChosenAtFirstStart_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("ledger");
        QTest::newRow("ledger from March 2024") << QStringLiteral("032024") << true;
        QTest::newRow("ledger from December 2025") << QStringLiteral("122025") << true;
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
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccountTab")).toInt(), 0);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM BB")).toInt(), 0);

        // The program's own start-up, then the first administrator signs in.
        PrompterScope prompts;
        AppState &state = AppState::instance();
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
        QVERIFY2(state.SesiLogin, qPrintable(prompts->lastText()));
        QCOMPARE(w.mainMenu()->action(QStringLiteral("mnuAccounting"))->isVisible(), ledger);
        QCOMPARE(w.mainMenu()->action(QStringLiteral("L09"))->isVisible(), ledger); // the financial position
    }

    void periodThatIsNoMonthCreatesNothing_data()
    {
        QTest::addColumn<QString>("period");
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
};

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
