// LUMERAK_BOTH_ENGINES
// The frame of the report dialogs: the month and year lists come from the
// ledger balances, a period that is not one launches nothing and says so, and
// a print that fails shows its error and leaves the dialog open.
#include "report/CetakLaporan.h"
#include "report/ReportDialogFrame.h"
#include "core/AppPaths.h"
#include "core/ChildForms.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// A ledger statement of one month, the way the statement dialogs use the frame.
class StatementDialog : public ReportDialogFrame {
public:
    // The period lists are filled here, at construction, so a test can read them straight after
    // building the dialog, before it is shown.
    StatementDialog(Db &db, const ReportRequest &defaults) : ReportDialogFrame(db, defaults) { addPeriodLists(); }
    // Both fields are public so failedPrintShowsItsErrorAndStaysOpen can swap in a missing report
    // or a failing query before printing.
    QString reportName = "Statement";
    QString sql = "SELECT KodeAcc, NamaAcc, SaldoAkhir FROM BB WHERE Bulan = ? AND Tahun = ? ORDER BY KodeAcc";

protected:
    // When the period check fails, this returns and no preview opens. This method raises no
    // prompt, so the one critical prompt that periodCheckBeforeLaunch expects must come from the
    // check.
    void printReport() override
    {
        if (!checkPeriod())
            return;
        // The parameters bind in order to the two placeholders, month then year. They are the
        // boxes' current texts, so a typed period the ledger lacks is passed on as it stands. The
        // title string becomes the preview's window title.
        launch(request(reportName, sql, {monthBox()->currentText(), yearBox()->currentText()},
                       "Comprehensive Income", "Comprehensive Income"));
    }
};

// Periode is the month text followed by the year text, so "02" and "2024" give "022024". Each row
// has the same balance, 1000.0.
void addBalance(Db &db, const QString &month, const QString &year, const QString &account)
{
    db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, SaldoAkhir) VALUES (?, ?, ?, ?, ?, ?)",
            {month, year, month + year, account, "Kas " + account, 1000.0});
}

// The template path is the program directory's Report folder plus the report name and ".mustache".
// The "no template" row relies on NoSuchReport having no such file. A failed open makes QVERIFY
// fail and return from this helper only.
void writeStatementTemplate()
{
    QDir().mkpath(AppPaths::programDir() + "/Report");
    QFile f(AppPaths::programDir() + "/Report/Statement.mustache");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{{> _table}}");
}

// printRight false is expected to leave the preview's print action disabled (see
// periodCheckBeforeLaunch). The language picks the period captions.
ReportRequest defaults(const QString &language, bool printRight)
{
    ReportRequest r;
    r.language = language;
    r.printRight = printRight;
    r.judul = ReportRequest::headerLines("PT Sumber Makmur", "", "", "Bandung", "", "", "");
    return r;
}

// findChildren searches recursively, so any preview parented anywhere under the owner is counted.
QList<QPrintPreviewDialog *> previews(QWidget *owner)
{
    return owner->findChildren<QPrintPreviewDialog *>();
}

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestReportDialogFrame : public QObject {
    Q_OBJECT
private slots:
    void periodListsComeFromTheLedger_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("monthCaption");
        QTest::addColumn<QString>("yearCaption");
        QTest::newRow("English") << "EN" << "Month" << "Year";
        QTest::newRow("Indonesian") << "ID" << "Bulan" << "Tahun";
    }
    void periodListsComeFromTheLedger()
    {
        QFETCH(QString, language);
        QFETCH(QString, monthCaption);
        QFETCH(QString, yearCaption);
        // Four balances but only three periods: 02/2024 appears twice. The expected lists are
        // distinct and ascending, months taken across all years: 01, 02, 12 and 2024, 2025.
        LUMERAK_TEST_DB(t);
        addBalance(t.db(), "02", "2024", "1100");
        addBalance(t.db(), "12", "2024", "1100");
        addBalance(t.db(), "01", "2025", "1100");
        addBalance(t.db(), "02", "2024", "1200");
        StatementDialog dlg(t.db(), defaults(language, true));
        QCOMPARE(items(dlg.monthBox()), QStringList({"01", "02", "12"}));
        QCOMPARE(items(dlg.yearBox()), QStringList({"2024", "2025"}));
        QCOMPARE(dlg.monthBox()->currentText(), QString()); // nothing chosen after load
        QCOMPARE(dlg.findChild<QLabel *>("Label1")->text(), monthCaption);
        QCOMPARE(dlg.findChild<QLabel *>("Label2")->text(), yearCaption);
        // The frame's own captions stay English.
        QCOMPARE(dlg.printButton()->text(), QString("&Print"));
        QCOMPARE(dlg.printButton()->toolTip(), QString("Print"));
        QCOMPARE(dlg.exitButton()->text(), QString("E&xit"));
        QCOMPARE(dlg.exitButton()->toolTip(), QString("Exit"));
    }

    void periodCheckBeforeLaunch_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("launched");
        // The first three rows must be rejected with a prompt. The last two launch: the check
        // looks at the form of the period, not at whether the ledger has it.
        QTest::newRow("nothing chosen") << "" << "" << false;
        QTest::newRow("no year") << "01" << "" << false;
        QTest::newRow("a month that is not a number") << "Jan" << "2024" << false;
        QTest::newRow("picked period") << "02" << "2024" << true;
        QTest::newRow("typed period the ledger lacks") << "07" << "2030" << true;
    }
    void periodCheckBeforeLaunch()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(bool, launched);
        LUMERAK_TEST_DB(t);
        writeStatementTemplate();
        addBalance(t.db(), "02", "2024", "1100");
        // The checks below read the prompts recorded in asked while this scope lives.
        PrompterScope prompts;
        StatementDialog dlg(t.db(), defaults("EN", false));
        // The dialog is shown so that the final isVisible check proves it stayed open after the
        // click.
        dlg.show();
        // Texts are typed into the editable boxes rather than picked, so periods outside the lists
        // and non-numbers can be tried.
        dlg.monthBox()->setEditText(month);
        dlg.yearBox()->setEditText(year);
        QTest::mouseClick(dlg.printButton(), Qt::LeftButton);

        QCOMPARE(previews(&dlg).size(), launched ? 1 : 0);
        if (launched) {
            QCOMPARE(prompts->asked.size(), 0);
            // The preview keeps the print right of the dialog's menu command.
            QPrintPreviewDialog *preview = previews(&dlg).first();
            QVERIFY(!preview->findChild<QAction *>(CetakLaporan::printActionName)->isEnabled());
            QCOMPARE(preview->windowTitle(), QString("Comprehensive Income"));
            // Closing the preview here keeps it from outliving the check.
            preview->close();
        } else {
            QCOMPARE(prompts->asked.size(), 1);
            QCOMPARE(prompts->asked[0].text, QString("Please enter month and year to print..."));
            QCOMPARE(prompts->asked[0].icon, Prompter::Critical);
            QCOMPARE(prompts->asked[0].buttons, Prompter::Ok);
            QCOMPARE(prompts->asked[0].title, QString());
        }
        QVERIFY(dlg.isVisible());
    }

    void failedPrintShowsItsErrorAndStaysOpen_data()
    {
        QTest::addColumn<QString>("reportName");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // The first row's query names a missing table; the second row's report has no template
        // file. The expected message is matched without regard to case.
        QTest::newRow("query fails") << "Statement" << "SELECT Apa FROM NoSuchTable WHERE ? = ?" << "NoSuchTable";
        QTest::newRow("no template") << "NoSuchReport"
                                     << "SELECT KodeAcc FROM BB WHERE Bulan = ? AND Tahun = ?" << "NoSuchReport.mustache";
    }
    void failedPrintShowsItsErrorAndStaysOpen()
    {
        QFETCH(QString, reportName);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        writeStatementTemplate();
        PrompterScope prompts;
        StatementDialog dlg(t.db(), defaults("EN", true));
        dlg.reportName = reportName;
        dlg.sql = sql;
        dlg.show();
        dlg.monthBox()->setEditText("01");
        dlg.yearBox()->setEditText("2024");
        // Print is called directly rather than through the button.
        dlg.print();
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->asked[0].text.contains(message, Qt::CaseInsensitive), qPrintable(prompts->asked[0].text));
        // A failed print is reported with the Information icon and no title, unlike the Critical
        // prompt for a bad period.
        QCOMPARE(prompts->asked[0].icon, Prompter::Information);
        QCOMPARE(prompts->asked[0].title, QString());
        QVERIFY(previews(&dlg).isEmpty());
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.monthBox()->currentText(), QString("01")); // the choices stay as they were
    }

    void exitClosesTheDialog()
    {
        LUMERAK_TEST_DB(t);
        StatementDialog dlg(t.db(), defaults("EN", true));
        dlg.show();
        QTest::mouseClick(dlg.exitButton(), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
    }

    // Shown as the menu shows it (in a scrolling holder with its band), Exit
    // closes the child window, so no empty window stays behind.
    void exitClosesTheChildWindow()
    {
        LUMERAK_TEST_DB(t);
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        // A QPointer turns null once its object is deleted. The last two checks use this to see
        // that Exit destroyed both the dialog and its child window.
        QPointer<StatementDialog> dlg = new StatementDialog(t.db(), defaults("EN", true));
        QPointer<QMdiSubWindow> sub = ShowChildForm(dlg, "Comprehensive Income", &area);
        QVERIFY(sub);
        // The subwindow's widget is the scrolling holder, not the dialog itself, so closing the
        // dialog alone would not remove the window.
        QVERIFY(sub->widget() != dlg.data()); // the holder stands between them
        QCOMPARE(area.subWindowList().size(), 1);
        QTest::mouseClick(dlg->exitButton(), Qt::LeftButton);
        LUMERAK_TRY_VERIFY(area.subWindowList().isEmpty());
        LUMERAK_TRY_VERIFY(sub.isNull());
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }
};

// QTEST_MAIN creates the application and runs every private slot. Each _data slot feeds its
// like-named test once per row.
QTEST_MAIN(TestReportDialogFrame)
#include "tst_reportdialogframe.moc"
