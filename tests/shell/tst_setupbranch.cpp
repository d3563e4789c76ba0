// LUMERAK_BOTH_ENGINES
// The branch screen: a new branch is proposed the next number after the
// signed-in company's highest ("100" after "99", other companies' codes not
// counted), a branch is stored with its company exactly as typed, a code that
// exists is refused, Delete asks first, and the list prints through the
// report module under the header lines.
#include "core/AppState.h"
#include "core/BranchStore.h"
#include "core/ScreenToolbar.h"
#include "report/CetakLaporan.h"
#include "shell/fOutlet.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Exercises the branch setup screen against a test database. Each test resets shared state through
// prepare, seeds Cabang rows directly with addBranch, and opens the screen through open, so Load
// has already run. It then drives New, Save, EditRecord or Delete and checks both the widgets and
// the table. Prompts go to a scripted prompter held by PrompterScope: asked records what the
// screen showed, and queue supplies answers. Every test creates that scope before opening the
// screen.
class TestSetupBranch : public QObject {
    Q_OBJECT
private:
    // Inserts a branch row with bound parameters; an empty name becomes "Branch " followed by the
    // code, so seeded rows need no name of their own.
    static void addBranch(Db &db, const QString &code, const QString &company, const QString &name = QString())
    {
        db.exec(QStringLiteral("INSERT INTO Cabang (KodeCabang, NamaCabang, KodePerusahaan) VALUES (?, ?, ?)"),
                {code, name.isEmpty() ? QStringLiteral("Branch ") + code : name, company});
    }
    // Builds the screen with the menu key and title it is registered under and calls Load before
    // returning, so the grid is filled before a test touches it; rights default to all.
    static std::unique_ptr<fOutlet> open(Db &db, Rights rights = Rights::all())
    {
        auto s = std::make_unique<fOutlet>(ScreenContext{&db, rights, QStringLiteral("mnuUtilBranch"),
                                                         QStringLiteral("Branch of Company Setup")});
        s->Load();
        return s;
    }
    static void prepare(Db &db)
    {
        resetState(db);
        // Company 001 is the signed-in one, so rows seeded under 002 stand for another company the
        // screen must leave alone.
        AppState::instance().SesiKodePerusahaan = QStringLiteral("001");
        AppState::instance().PesanTidakBisaHapus = QStringLiteral("This record can not be deleted");
    }

private slots:
    void proposedCode_data()
    {
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<QString>("proposed");
        // The proposal is the highest numeric code of company 001 plus one, at least two digits
        // wide. With 01, 09 and 05 the highest is 9, giving 10. After 99 it widens to 100. The
        // other company's 150 is not counted, so 03 gives 04. JKT is not a number and is skipped,
        // so 07 gives 08.
        QTest::newRow("none") << QStringList() << QStringList() << "01";
        QTest::newRow("after 09") << QStringList{"01", "09", "05"} << QStringList() << "10";
        QTest::newRow("after 99") << QStringList{"98", "99"} << QStringList() << "100";
        QTest::newRow("after 100") << QStringList{"99", "100"} << QStringList() << "101";
        QTest::newRow("other company higher") << QStringList{"03"} << QStringList{"99", "150"} << "04";
        QTest::newRow("codes with letters skipped") << QStringList{"07", "JKT"} << QStringList() << "08";
    }
    void proposedCode()
    {
        QFETCH(QStringList, ours);
        QFETCH(QStringList, theirs);
        QFETCH(QString, proposed);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        for (const QString &c : ours)
            addBranch(t.db(), c, QStringLiteral("001"));
        for (const QString &c : theirs)
            addBranch(t.db(), c, QStringLiteral("002"));
        PrompterScope prompts;
        auto s = open(t.db());
        // New fills the code box with the proposal and puts the screen in Adding mode.
        s->New();
        QCOMPARE(s->txtKode()->text(), proposed);
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
    }

    void newBranchIsStoredAsTyped()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        addBranch(t.db(), QStringLiteral("99"), QStringLiteral("001"));
        PrompterScope prompts;
        auto s = open(t.db());
        s->New();
        QCOMPARE(s->txtKode()->text(), QStringLiteral("100"));
        // The apostrophe checks that the name reaches the table unchanged.
        s->txtNama()->setText(QStringLiteral("Toko D'Jaya"));
        s->txtALamat1()->setText(QStringLiteral("Jl. Merdeka 1"));
        s->txtALamat2()->setText(QStringLiteral("Blok B"));
        s->txtKota()->setText(QStringLiteral("Bandung"));
        s->txtTelp()->setText(QStringLiteral("022-123"));
        s->txtKodePos()->setText(QStringLiteral("40111"));
        s->txtEmail()->setText(QStringLiteral("dj@toko.id"));
        s->Save();
        // A successful save raises no prompt and returns the screen to Browse.
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);

        BranchStore store(t.db());
        // Looks the branch up by code and company together, since the same code may exist under
        // another company.
        const auto b = store.find(QStringLiteral("100"), QStringLiteral("001"));
        QVERIFY(b);
        QCOMPARE(b->namaCabang, QStringLiteral("Toko D'Jaya"));
        QCOMPARE(b->alamat2, QStringLiteral("Blok B"));
        QCOMPARE(b->kota, QStringLiteral("Bandung"));
        QCOMPARE(b->kodePos, QStringLiteral("40111"));
        QCOMPARE(b->kodePerusahaan, QStringLiteral("001"));
        // The grid lists the seeded 99 and the new 100.
        QCOMPARE(s->gridModel()->rowCount(), 2);

        // Changed: the code stays, the boxes are stored as shown.
        s->txtKode()->setText(QStringLiteral("100"));
        // EditRecord picks the record from the code box, so the code is set first; the name coming
        // back shows the row was loaded.
        s->EditRecord();
        QCOMPARE(s->txtNama()->text(), QStringLiteral("Toko D'Jaya"));
        s->txtKota()->setText(QStringLiteral("Cimahi"));
        s->Save();
        QCOMPARE(store.find(QStringLiteral("100"), QStringLiteral("001"))->kota, QStringLiteral("Cimahi"));
        QCOMPARE(s->txtKota()->text(), QStringLiteral("Cimahi"));
    }

    void existingCodeIsRefused()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        addBranch(t.db(), QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("Original"));
        PrompterScope prompts;
        auto s = open(t.db());
        s->New();
        s->txtKode()->setText(QStringLiteral("02"));
        s->txtNama()->setText(QStringLiteral("Impostor"));
        s->Save();
        // The refusal uses the already-exists message from shared state, and the table keeps one
        // row with its first name.
        QCOMPARE(prompts->lastText(), AppState::instance().PesanSudahAda);
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Cabang")), 1);
        QCOMPARE(Db::toText(t.db().scalar(QStringLiteral("SELECT NamaCabang FROM Cabang"))), QStringLiteral("Original"));
    }

    void deleteAsksAndKeepsToItsRights()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        addBranch(t.db(), QStringLiteral("02"), QStringLiteral("001"));
        // The same code under company 002 checks that Delete removes only the signed-in company's
        // row.
        addBranch(t.db(), QStringLiteral("02"), QStringLiteral("002"));
        {
            PrompterScope prompts;
            // These rights leave Delete off, so calling Delete directly neither asks nor removes
            // anything.
            auto s = open(t.db(), Rights{true, true, true, false, false});
            QVERIFY(!s->toolbar()->button(ScreenToolbar::Delete)->isEnabled()); // grey, without its picture
            s->txtKode()->setText(QStringLiteral("02"));
            s->Delete();
            QVERIFY(prompts->asked.isEmpty());
            QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Cabang")), 2);
        }
        PrompterScope prompts;
        auto s = open(t.db());
        s->txtKode()->setText(QStringLiteral("02"));
        // A No to the confirmation keeps both rows; the Yes that follows removes one, and the
        // question asked is the delete message.
        prompts->queue({Prompter::AnswerNo});
        s->Delete();
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Cabang")), 2);
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QCOMPARE(prompts->asked.last().text, AppState::instance().PesanHapus);
        // Only the signed-in company's branch goes.
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Cabang WHERE KodePerusahaan = '001'")), 0);
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Cabang WHERE KodePerusahaan = '002'")), 1);
    }

    void branchListPrints()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        addBranch(t.db(), QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("Cabang Bandung"));
        addBranch(t.db(), QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("Cabang Medan"));
        AppState::instance().HeaderNamaPerusahaan = QStringLiteral("PT Maju Jaya");
        PrompterScope prompts;
        auto s = open(t.db(), Rights{true, false, false, false, true});
        // The request carries report name, window title and header lines; the first header line
        // comes from the company name set just above.
        const ReportRequest r = s->reportRequest();
        QCOMPARE(r.reportName, QStringLiteral("Cabang"));
        QCOMPARE(r.windowTitle, QStringLiteral("Company Branch"));
        QCOMPARE(r.judul[0], QStringLiteral("PT Maju Jaya"));
        QVERIFY(r.printRight);

        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("cabang.pdf"));
        // Renders the request into a temporary directory; the returned number must be at least
        // one.
        QVERIFY(CetakLaporan::renderToPdf(t.db(), r, pdf) >= 1);
        QString error;
        const QString text = pdfText(pdf, &error);
        // pdfText returns empty and fills error when the PDF cannot be read on this machine, so
        // the test skips instead of failing.
        if (text.isEmpty())
            QSKIP(qPrintable(QStringLiteral("the PDF cannot be read here: ") + error));
        QVERIFY(text.contains(QStringLiteral("PT Maju Jaya")));
        QVERIFY(text.contains(QStringLiteral("Cabang Bandung")));
        QVERIFY(text.contains(QStringLiteral("Cabang Medan")));
    }
};

QTEST_MAIN(TestSetupBranch)
#include "tst_setupbranch.moc"
