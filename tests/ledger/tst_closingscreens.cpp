// The closing and batch-run screens driven through their widgets: the mode the
// closing screen opens in, the proposal of the month to open, the questions and
// refusals of OK, and the batch run's list.
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "ledger/JurnalOffLine.h"
#include "ledger/TutupPeriode.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds the context every screen here is constructed with: the test database, the menu id the
// screen answers to, and full rights unless a narrower set is passed.
ScreenContext contextFor(Db &db, const QString &menuId, const Rights &rights = Rights::all())
{
    ScreenContext c;
    c.db = &db;
    c.menuId = menuId;
    c.rights = rights;
    return c;
}
} // namespace

class TestClosingScreens : public QObject {
    Q_OBJECT
private slots:
    // Both menu ids used below must be registered: T13 is the one the batch-run screen is opened
    // with, and T14 the one the closing screen is opened with.
    void menuCommandsOpenTheScreens()
    {
        QVERIFY(ScreenRegistry::has("T13"));
        QVERIFY(ScreenRegistry::has("T14"));
    }

    // Only the books exist, with no chart and no period rows, and the sign-in passes an empty
    // period, so the screen has to open in set-up mode. In that mode Check2 is forced on and
    // locked, the month and year to close are hidden, and the month-to-open list holds twelve
    // names, with "Mei" at index 4.
    void opensInSetUpModeWhileTheLedgerIsEmpty()
    {
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        signInForTheClosing("");
        TutupPeriode screen(contextFor(t.db(), "T14"));
        QVERIFY(screen.setupMode());
        QCOMPARE(screen.lblCaption()->text(), QString("Begining Setup"));
        QVERIFY(screen.Check2()->isChecked());
        QVERIFY(!screen.Check2()->isEnabled());
        QVERIFY(screen.TxtBl1()->isHidden());
        QVERIFY(screen.txtTgl1()->isHidden());
        QCOMPARE(screen.TxtBl2()->count(), 12);
        QCOMPARE(screen.TxtBl2()->itemText(4), QString("Mei"));
    }

    // Each row types a month and year to close and expects the month and year proposed for
    // opening. December 2024 wraps to January of the next year, Mei moves to June of the same
    // year, an empty month gives January of the typed year, and a non-numeric year leaves both
    // fields empty.
    void yearProposesTheMonthToOpen_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("openMonth");
        QTest::addColumn<QString>("openYear");
        QTest::newRow("December") << "December" << "2024" << "January" << "2025";
        QTest::newRow("Mei") << "Mei" << "2024" << "June" << "2024";
        QTest::newRow("no month") << "" << "2024" << "January" << "2024";
        QTest::newRow("year not a number") << "March" << "20x4" << "" << "";
    }
    void yearProposesTheMonthToOpen()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, openMonth);
        QFETCH(QString, openYear);
        // With a chart and March 2024 period rows in place, the screen opens in closing mode.
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        addChart(t.db(), chart(false));
        addPeriodRows(t.db(), "032024");
        signInForTheClosing("032024");
        TutupPeriode screen(contextFor(t.db(), "T14"));
        QVERIFY(!screen.setupMode());
        QCOMPARE(screen.lblCaption()->text(), QString("[ Closing ]"));
        screen.TxtBl1()->setEditText(month);
        screen.txtTgl1()->setText(year);
        // Nothing really loses focus in the test, so the handler is called directly to make the
        // screen compute its proposal.
        screen.txtTgl1_LostFocus();
        QCOMPARE(screen.TxtBl2()->currentText(), openMonth);
        QCOMPARE(screen.TxtTgl2()->text(), openYear);
    }

    void closingThroughTheScreen()
    {
        // One screen instance is run through refusal, a No answer, a completed close and a
        // repeated close. The state carries from step to step, so the order matters.
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        addChart(t.db(), chart(false));
        addPeriodRows(t.db(), "032024");
        // GlobalKons row NoUrut 10 holds the active period, as the last test reads it back.
        setGlobal(t.db(), "10", "032024");
        signInForTheClosing("032024");
        TutupPeriode screen(contextFor(t.db(), "T14"));
        PrompterScope prompts;

        // A year too short is refused before anything is asked.
        screen.TxtBl1()->setEditText("March");
        // Only two digits for the year: OK answers with a message and asks no question.
        screen.txtTgl1()->setText("24");
        screen.bttnOk_Click();
        QCOMPARE(prompts->lastText(), QString("Select periode to be closed..."));

        // No to the question changes nothing.
        screen.txtTgl1()->setText("2024");
        // The focus handler is called so that April 2024 is proposed before OK is pressed.
        screen.txtTgl1_LostFocus();
        prompts->queue({Prompter::AnswerNo});
        screen.bttnOk_Click();
        QCOMPARE(prompts->asked.last().title, QString("Closing "));
        // The No answer wrote no balance rows for April.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM BB WHERE Periode = '042024'").toInt(), 0);
        QVERIFY(!screen.bttnOk()->isHidden());
        QCOMPARE(screen.bttnCancel()->text(), QString("&Cancel"));

        // Yes confirms the close and Ok acknowledges the result. Afterwards the active period is
        // April, and BB has one April row per chart account.
        prompts->queue({Prompter::AnswerYes, Prompter::AnswerOk});
        screen.bttnOk_Click();
        QCOMPARE(prompts->lastText(), QString("Process has been completed..."));
        QCOMPARE(screen.lblKet()->text(), QString("Process has been completed..."));
        QVERIFY(!screen.bttnOk()->isHidden());
        QCOMPARE(screen.bttnCancel()->text(), QString("&Close"));
        QCOMPARE(AppState::instance().PeriodeAktif, QString("042024"));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM BB WHERE Periode = '042024'").toInt(), chart(false).size());

        // The same month again: refused, only Exit remains.
        prompts->queue({Prompter::AnswerYes, Prompter::AnswerOk});
        screen.bttnOk_Click();
        // The refusal names March 2024 as already closed.
        QCOMPARE(prompts->lastText(), QString("Periode : 032024 has been closed. Proses canceled ... !"));
        QVERIFY(screen.bttnOk()->isHidden());
        QVERIFY(screen.bttnCancel()->isHidden());
    }

    // The customer's closing balance of 150 on account 1120 has to show up as that account's
    // January 2024 balance after set-up.
    void setUpThroughTheScreen()
    {
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        addChart(t.db(), chart(false));
        t.db().exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAkhir, KodeAcc) VALUES ('C01', 'BUDI', 150, '1120')");
        signInForTheClosing("");
        TutupPeriode screen(contextFor(t.db(), "T14"));
        PrompterScope prompts;
        screen.TxtBl2()->setEditText("January");
        screen.TxtTgl2()->setText("2024");
        prompts->queue({Prompter::AnswerYes});
        screen.bttnOk_Click();
        QCOMPARE(prompts->asked.first().title, QString("Closing and Setup "));
        QVERIFY(screen.lblKet()->text().startsWith("Congratulation, Your general leger has been created. "));
        QVERIFY(screen.bttnOk()->isHidden());
        QVERIFY(!screen.bttnCancel()->isHidden());
        QCOMPARE(screen.bttnCancel()->text(), QString("&Close"));
        QCOMPARE(AppState::instance().PeriodeAktif, QString("012024"));
        QCOMPARE(cents(saldo(t.db(), "012024", "1120")), cents(150));

        // Without the ledger the screen stays in set-up mode; a second run is refused.
        AppState::instance().AkuntansiAktif = 0;
        t.db().exec("DELETE FROM BB");
        TutupPeriode again(contextFor(t.db(), "T14"));
        QVERIFY(again.setupMode());
        again.TxtBl2()->setEditText("February");
        again.TxtTgl2()->setText("2024");
        prompts->queue({Prompter::AnswerYes, Prompter::AnswerOk});
        again.bttnOk_Click();
        QCOMPARE(prompts->lastText(), QString("Beginning setup has been done before. Proses canceled ... !"));
        // The Invoice count is still 1, so the refused second run added no invoice.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Invoice").toInt(), 1);
    }

    // The journal is posted with the last argument false, and account 1110 has no balance until
    // the batch run processes it.
    void batchRunListsItsKinds()
    {
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        addChart(t.db(), chart(false));
        addPeriodRows(t.db(), "032024");
        setGlobal(t.db(), "10", "032024");
        signInForTheClosing("032024");
        postJournal(t.db(), "000000000107", "1110", "3110", 25, "032024", "3200", QDate(2024, 3, 15), "GENERAL JOURNALS",
                    false);
        JurnalOffLine screen(contextFor(t.db(), "T13"));
        // The run date defaults to today, and the General Journal box starts unticked.
        QCOMPARE(screen.TxtTglTrans()->date(), QDate::currentDate());
        QCOMPARE(screen.Check(5)->text(), QString("&General Journal"));
        QVERIFY(!screen.Check(5)->isChecked());

        screen.cmdProses_Click(); // nothing ticked: an empty list, nothing posted
        QCOMPARE(screen.txtStatus()->count(), 0);
        QCOMPARE(cents(saldo(t.db(), "032024", "1110")), 0);

        screen.TxtTglTrans()->setDate(QDate(2024, 3, 15));
        screen.Check(5)->setChecked(true);
        screen.cmdProses_Click();
        // Once the date matches the journal's date and General Journal is ticked, the status list
        // gets two lines. The first shows the date as dd/MM/yyyy, and the 25 reaches account 1110.
        QCOMPARE(screen.txtStatus()->count(), 2);
        QCOMPARE(screen.txtStatus()->item(0)->text(), QString("Common Journal Date :15/03/2024"));
        QCOMPARE(cents(saldo(t.db(), "032024", "1110")), cents(25));
    }
    // A user granted the windows with the view right only can look, but
    // neither run the batch nor close the month.
    void viewOnlyUserNeitherRunsNorCloses()
    {
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        addChart(t.db(), chart(false));
        addPeriodRows(t.db(), "032024");
        setGlobal(t.db(), "10", "032024");
        signInForTheClosing("032024");
        postJournal(t.db(), "000000000107", "1110", "3110", 25, "032024", "3200", QDate(2024, 3, 15), "GENERAL JOURNALS",
                    false);
        // A default Rights with only the view right set.
        Rights viewOnly;
        viewOnly.view = true;
        PrompterScope prompts;

        // The button starts disabled, and calling the click handler directly still posts nothing.
        // This shows the handler checks the rights itself, not just the button's state.
        JurnalOffLine run(contextFor(t.db(), "T13", viewOnly));
        QVERIFY(!run.cmdProses()->isEnabled());
        run.TxtTglTrans()->setDate(QDate(2024, 3, 15));
        run.Check(5)->setChecked(true);
        run.cmdProses_Click();
        QCOMPARE(run.txtStatus()->count(), 0);
        QCOMPARE(cents(saldo(t.db(), "032024", "1110")), 0);
        // Granted afterwards, the same window runs.
        run.setRights(Rights::all());
        // Calling setRights on the live window re-enables the button without reopening it.
        QVERIFY(run.cmdProses()->isEnabled());
        run.cmdProses_Click();
        QCOMPARE(cents(saldo(t.db(), "032024", "1110")), cents(25));

        // The closing screen gets the same view-only rights. OK is disabled, and a direct click
        // asks no question, writes no April rows, and leaves both the stored and the active period
        // at March 2024.
        TutupPeriode closing(contextFor(t.db(), "T14", viewOnly));
        QVERIFY(!closing.bttnOk()->isEnabled());
        closing.TxtBl1()->setEditText("March");
        closing.txtTgl1()->setText("2024");
        closing.txtTgl1_LostFocus();
        prompts->queue({Prompter::AnswerYes, Prompter::AnswerOk});
        closing.bttnOk_Click();
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM BB WHERE Periode = '042024'").toInt(), 0);
        QCOMPARE(Db::toText(t.db().scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'")), QString("032024"));
        QCOMPARE(AppState::instance().PeriodeAktif, QString("032024"));
    }
};

// Creates the application object and runs each private slot as a test. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestClosingScreens)
#include "tst_closingscreens.moc"
