// The ledger report dialogs driven through their widgets: each opens from its
// menu id, checks what was chosen, hands the right report with the window's
// own print right and the company header to the launch, and shows a failed
// print in a box while it stays open.
#include "ledger/BukuBank.h"
#include "ledger/BukuHutang.h"
#include "ledger/BukuPiutang.h"
#include "ledger/LapBiaya1.h"
#include "ledger/LapJurnal.h"
#include "ledger/LapNeraca.h"
#include "ledger/LapPers1.h"
#include "ledger/LapRL.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "report/ReportError.h"
#include "tests/ledger/LedgerReportFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Stands in for the report launch: every print that passes the dialog's checks hands its
// ReportRequest here, and the requests are kept in order, so a count that does not grow means the
// dialog refused and the last entry is the report just asked for.
struct Recorder {
    QList<ReportRequest> requests;
    ReportDialog::Launcher launcher()
    {
        // The lambda keeps a pointer to this recorder, so the recorder must outlive any dialog
        // holding the launcher; each test declares it before the dialog, so it is destroyed after
        // the dialog.
        return [this](Db &, const ReportRequest &r, QWidget *) { requests << r; };
    }
};

// Builds the context a registry factory receives: the database, the rights (all of them unless a
// test narrows them) and the menu id the screen was opened from.
ScreenContext contextFor(Db &db, const QString &menuId, Rights rights = Rights::all())
{
    ScreenContext c;
    c.db = &db;
    c.rights = rights;
    c.menuId = menuId;
    return c;
}

// Opens a screen the way the menu does, through the factory registered under the menu id, and
// takes ownership of it; when the widget is not a Dialog the cast gives null and the returned
// pointer is empty, which booksDialogs checks with QVERIFY.
template <class Dialog>
std::unique_ptr<Dialog> open(Db &db, const QString &menuId, Recorder &rec, Rights rights = Rights::all())
{
    QWidget *w = ScreenRegistry::find(menuId)(contextFor(db, menuId, rights));
    auto d = std::unique_ptr<Dialog>(qobject_cast<Dialog *>(w));
    // Only a dialog of the right type gets the recorder's launcher; a test may replace it
    // afterwards, as failedPrintIsShownAndTheDialogStays does.
    if (d)
        d->setLauncher(rec.launcher());
    return d;
}

} // namespace

class TestLedgerReportDialogs : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so language, header and messages changed by one test, such
    // as Bahasa in costDialog, never reach the next.
    void init()
    {
        AppState &s = AppState::instance();
        s.reset();
        s.setStartingValues();
        s.Bahasa = "EN";
        // The apostrophe and semicolon in the company name show the header reaches the request
        // unchanged (r.judul[0] in financialStatementsCheckThePeriod).
        s.HeaderNamaPerusahaan = "PT O'NEIL; JAYA";
        s.HeaderAlamat1 = "JL. MERDEKA 1";
        // The date-order message the journal and cost dialogs are expected to show when the start
        // date is after the end date.
        s.PesanTanggal = "Ending date must greater/equal than begining date...";
        s.PeriodeAktif = "012024";
        s.FormatTanggal = "dd/mm/yyyy";
    }

    void everyReportHasItsMenuId()
    {
        // Kept in the same order as ids, so classes[i] is the exact class expected behind ids[i].
        const QList<const QMetaObject *> classes{&LapBiaya1::staticMetaObject, &LapPers1::staticMetaObject,
                                                 &BukuBank::staticMetaObject, &BukuHutang::staticMetaObject,
                                                 &BukuPiutang::staticMetaObject, &LapJurnal::staticMetaObject,
                                                 &LapNeraca::staticMetaObject, &LapRL::staticMetaObject};
        const QStringList ids{"L03", "L04", "L05", "L06", "L07", "L08", "L09", "L10"};
        LUMERAK_TEST_DB(t);
        {
            // Building each one keeps its registration in this program.
            const ScreenContext c = contextFor(t.db(), "L00");
            // The context names "L00", which is none of the ids below, because only the
            // construction of each dialog matters here.
            LapBiaya1 a(c); LapPers1 b(c); BukuBank d(c); BukuHutang e(c); BukuPiutang f(c);
            LapJurnal g(c); LapNeraca h(c); LapRL i(c);
        }
        for (int i = 0; i < ids.size(); ++i) {
            QVERIFY2(ScreenRegistry::has(ids[i]), qPrintable(ids[i]));
            std::unique_ptr<QWidget> w(ScreenRegistry::find(ids[i])(contextFor(t.db(), ids[i])));
            // Comparing meta-objects checks the exact class, so a factory returning some other
            // dialog type fails even if it shares a base.
            QCOMPARE(w->metaObject(), classes[i]);
        }
    }

    void financialStatementsCheckThePeriod()
    {
        LUMERAK_TEST_DB(t);
        LedgerReportFixture::ledger(t.db());
        PrompterScope prompter;
        Recorder rec;
        // Opened without the print right: the preview it launches cannot print.
        Rights noPrint = Rights::all();
        noPrint.print = false;
        auto rl = open<LapRL>(t.db(), "L10", rec, noPrint);
        // The month box lists only the months the fixture has postings for and starts with no
        // month chosen, so the first click below has nothing to print.
        QCOMPARE(rl->Text1->count(), 2); // "01" and "11"
        QCOMPARE(rl->Text1->itemText(0), QStringLiteral("01"));
        QCOMPARE(rl->Text2->itemText(0), QStringLiteral("2024"));
        QCOMPARE(rl->Text1->currentText(), QString());

        // With no month the request count stays 0 and a Critical prompt names what is missing.
        rl->printButton()->click();
        QCOMPARE(rec.requests.size(), 0);
        QCOMPARE(prompter->lastText(), QStringLiteral("Please enter month and year to print..."));
        QCOMPARE(prompter->asked.last().icon, Prompter::Critical);

        // A month typed as "1" still becomes the period "012024" in the MMYYYY parameter.
        rl->Text1->setEditText("1");
        rl->Text2->setEditText("2024");
        rl->printButton()->click();
        QCOMPARE(rec.requests.size(), 1);
        const ReportRequest &r = rec.requests.last();
        QCOMPARE(r.reportName, QStringLiteral("RugiLaba"));
        QCOMPARE(r.windowTitle, QStringLiteral("Rugi Laba"));
        QCOMPARE(r.parameters.at(0).name, QStringLiteral("MMYYYY"));
        QCOMPARE(r.parameters.at(0).value.toString(), QStringLiteral("012024"));
        QCOMPARE(r.parameters.at(1).value.toString(), QStringLiteral("Period  JANUARY 2024"));
        QCOMPARE(r.judul[0], QStringLiteral("PT O'NEIL; JAYA"));
        // The window was opened without the print right, so the request carries printRight false.
        QVERIFY(!r.printRight);

        // Opened with every right, so the same kind of request now carries printRight true.
        auto neraca = open<LapNeraca>(t.db(), "L09", rec);
        neraca->Text1->setCurrentIndex(0);
        neraca->Text2->setCurrentIndex(0);
        neraca->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("Neraca"));
        QCOMPARE(rec.requests.last().windowTitle, QStringLiteral("Financial Position"));
        QVERIFY(rec.requests.last().printRight);
    }

    void failedPrintIsShownAndTheDialogStays()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompter;
        Recorder rec;
        auto d = open<LapNeraca>(t.db(), "L09", rec);
        // The launcher now throws, so the recorder gets nothing and the dialog has to turn the
        // ReportError into a prompt itself.
        d->setLauncher([](Db &, const ReportRequest &, QWidget *) {
            throw ReportError("The report file Neraca.mustache was not found.");
        });
        d->Text1->setEditText("01");
        d->Text2->setEditText("2024");
        d->printButton()->click();
        QCOMPARE(prompter->lastText(), QStringLiteral("The report file Neraca.mustache was not found."));
        QCOMPARE(prompter->asked.last().icon, Prompter::Information);
        // The month typed before the failure is still in place, so the dialog kept its state after
        // showing the Information box.
        QCOMPARE(d->Text1->currentText(), QStringLiteral("01"));
    }

    void journalDialog()
    {
        LUMERAK_TEST_DB(t);
        LedgerReportFixture::ledger(t.db());
        PrompterScope prompter;
        Recorder rec;
        auto d = open<LapJurnal>(t.db(), "L08", rec);
        // Account entries read code, padding, a bar and the name; the journal request binds the
        // code before the bar.
        QCOMPARE(d->Combo1->itemText(0), QStringLiteral("1110       | CASH"));
        // Both pickers start on today's date.
        QCOMPARE(d->DTPicker1->date(), QDate::currentDate());

        // From 31 January to 1 January is refused: no request, and the prompt is AppState's
        // PesanTanggal.
        d->DTPicker1->setDate(QDate(2024, 1, 31));
        d->DTPicker2->setDate(QDate(2024, 1, 1));
        d->printButton()->click();
        QCOMPARE(rec.requests.size(), 0);
        QCOMPARE(prompter->lastText(), AppState::instance().PesanTanggal);

        d->DTPicker1->setDate(QDate(2024, 1, 1));
        d->DTPicker2->setDate(QDate(2024, 1, 31));
        // With OpTgl2 checked and account 5200 chosen, the request binds "5200" first and its SQL
        // filters on a Tanggal range.
        d->OpTgl2->setChecked(true);
        d->Combo1->setCurrentIndex(d->Combo1->findText("5200", Qt::MatchStartsWith));
        d->printButton()->click();
        QCOMPARE(rec.requests.size(), 1);
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("Jurnal2"));
        QCOMPARE(rec.requests.last().values.at(0).toString(), QStringLiteral("5200"));
        QVERIFY(rec.requests.last().sql.contains("Tanggal BETWEEN"));
    }

    // Each row pairs a menu id with the first entry of its list, the caption of the choice label
    // and the report name; one BookDialog type serves all three ids.
    void booksDialogs_data()
    {
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("report");
        QTest::newRow("cash/bank") << "L05" << "001          | KAS BESAR" << "Cash/Bank Account" << "BukuBank";
        QTest::newRow("vendor") << "L06" << "V.00001      | PT SUMBER" << "Vendor" << "BukuHutang";
        QTest::newRow("customer") << "L07" << "C.00001      | TOKO MAJU" << "Customer" << "BukuPiutang";
    }
    void booksDialogs()
    {
        QFETCH(QString, menuId);
        QFETCH(QString, entry);
        QFETCH(QString, caption);
        QFETCH(QString, report);
        LUMERAK_TEST_DB(t);
        LedgerReportFixture::books(t.db(), true);
        PrompterScope prompter;
        Recorder rec;
        auto d = open<BookDialog>(t.db(), menuId, rec);
        QVERIFY(d);
        QCOMPARE(d->LblPilihan1->text(), caption);
        QCOMPARE(d->Combo1->itemText(0), entry);
        // The month list starts at "1", without a leading zero.
        QCOMPARE(d->Text1->itemText(0), QStringLiteral("1"));

        // Letters cannot be typed into the month.
        d->Text1->setFocus();
        QTest::keyClicks(d->Text1->lineEdit(), "x2");
        QCOMPARE(d->Text1->currentText(), QStringLiteral("2"));
        // An empty year alone is enough to refuse the print with the month-and-year message.
        d->Text2->setEditText("");
        d->printButton()->click();
        QCOMPARE(rec.requests.size(), 0);
        QCOMPARE(prompter->lastText(), QStringLiteral("Please enter month and year to print..."));

        // Month 2 (left by the key clicks), year 2024, first entry: the opening 1,299.75 and
        // closing 1,399.75 are the February figures the books test expects after the closing,
        // 1,299.75 + 100.
        d->Combo1->setCurrentIndex(0);
        d->Text2->setEditText("2024");
        d->printButton()->click();
        QCOMPARE(rec.requests.size(), 1);
        const ReportRequest &r = rec.requests.last();
        QCOMPARE(r.reportName, report);
        QCOMPARE(r.parameters.at(0).name, QStringLiteral("SaldoAwal"));
        QCOMPARE(cents(r.parameters.at(0).value.toDouble()), cents(1299.75));
        QCOMPARE(cents(r.parameters.at(1).value.toDouble()), cents(1399.75));
    }

    void inventoryDialog()
    {
        LUMERAK_TEST_DB(t);
        LedgerReportFixture::stock(t.db());
        PrompterScope prompter;
        Recorder rec;
        auto d = open<LapPers1>(t.db(), "L04", rec);
        // Shown so that isVisible reflects the chosen option; a widget of a hidden window never
        // reports itself visible.
        d->show();
        // With no report option chosen, print does nothing at all: no request and no prompt
        // either.
        d->printButton()->click();
        QCOMPARE(rec.requests.size(), 0); // no report chosen
        QCOMPARE(prompter->asked.size(), 0);

        // The 2020 date is overwritten when opLap2 is picked: the range resets to the first of
        // this month through today.
        d->DTPicker1->setDate(QDate(2020, 5, 5));
        d->opLap1->click();
        QVERIFY(!d->DTPicker1->isVisible());
        d->opLap2->click();
        QVERIFY(d->DTPicker1->isVisible());
        QCOMPARE(d->DTPicker1->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        QCOMPARE(d->DTPicker2->date(), QDate::currentDate());

        // opLap1 with the first category binds only the code "001".
        d->opLap1->click();
        d->Combo1->setCurrentIndex(0);
        d->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("persediaan"));
        QCOMPARE(rec.requests.last().values, QVariantList{QStringLiteral("001")});
    }

    void costDialog()
    {
        LUMERAK_TEST_DB(t);
        LedgerReportFixture::costs(t.db());
        PrompterScope prompter;
        Recorder rec;
        // Set before the dialog is built, so captions come out Indonesian and the request carries
        // language "ID".
        AppState::instance().Bahasa = "ID";
        auto d = open<LapBiaya1>(t.db(), "L03", rec);
        QCOMPARE(d->Option1->text(), QStringLiteral("Ringkas"));
        QCOMPARE(d->LblJenis->text(), QStringLiteral("Jenis Biaya"));

        // Print straight away: the summary of every category, this month.
        d->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapBKK1"));
        QCOMPARE(rec.requests.last().language, QStringLiteral("ID"));
        QCOMPARE(rec.requests.last().values.size(), 2);

        // Reversed dates are refused with PesanTanggal, so the request count stays at the 1 from
        // the first print.
        d->DTPicker1->setDate(QDate(2014, 3, 31));
        d->DTPicker2->setDate(QDate(2014, 3, 1));
        d->Option3->setChecked(true);
        d->printButton()->click();
        QCOMPARE(rec.requests.size(), 1);
        QCOMPARE(prompter->lastText(), AppState::instance().PesanTanggal);

        // Once the range is in order, Option3 gives RealiasiBuget bound to "012024", the
        // PeriodeAktif set in init, not the 2014 dates picked.
        d->DTPicker2->setDate(QDate(2014, 3, 31));
        d->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("RealiasiBuget"));
        QCOMPARE(rec.requests.last().values, QVariantList{QStringLiteral("012024")});
    }
};

QTEST_MAIN(TestLedgerReportDialogs)
#include "tst_ledgerreportdialogs.moc"
