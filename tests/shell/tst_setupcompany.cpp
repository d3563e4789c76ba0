// LUMERAK_BOTH_ENGINES
// The company screen: the one company row is shown and saved exactly as typed
// (no second row, however often it is saved), an empty table gets the row "01"
// with the current header name, and a save sets the report-header lines.
#include "core/AppState.h"
#include "shell/Company.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Checks the company setup screen, which keeps a single Company row and copies saved fields into
// the report-header lines of the shared state. Each test resets state, opens the screen with no
// rights through open (which calls Load), edits the boxes, and saves with Command1 or Save. It
// then reads the table, the header fields and, where needed, a freshly opened screen.
class TestSetupCompany : public QObject {
    Q_OBJECT
private:
    static std::unique_ptr<Company> open(Db &db)
    {
        auto s = std::make_unique<Company>(ScreenContext{&db, Rights::none(), QStringLiteral("mnuUtilCompany"),
                                                         QStringLiteral("Company Setup")});
        s->Load();
        return s;
    }

private slots:
    void savesTheOneRowAndTheHeaderLines()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        QCOMPARE(s->txtNama()->text(), QStringLiteral("My Company"));
        QCOMPARE(s->txtZIP()->maxLength(), 5);

        s->txtNama()->setText(QStringLiteral("PT Sumber Rejeki"));
        // The spaces show a split: the header slogan is trimmed to "Harga pas", while the stored
        // field keeps them, as the reopened screen shows.
        s->TxtKet()->setText(QStringLiteral("  Harga pas  "));
        s->TxtAlamat1()->setText(QStringLiteral("Jl. Gajah Mada 7"));
        s->TxtAlamat2()->setText(QStringLiteral("Lt. 2 D'Mall"));
        s->txtKota()->setText(QStringLiteral("Jakarta"));
        s->txtTelp()->setText(QStringLiteral("123"));
        s->txtFax()->clear();
        s->txtZIP()->setText(QStringLiteral("10110"));
        s->txtEmail()->setText(QStringLiteral("info@sr.co.id"));
        // Clicking Command1 saves and shows exactly one confirmation, with its own title.
        s->Command1()->click();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked.last().text, QStringLiteral("Your business information has been successfully records"));
        QCOMPARE(prompts->asked.last().title, QStringLiteral("Business Information Setup"));

        const AppState &st = AppState::instance();
        QCOMPARE(st.HeaderNamaPerusahaan, QStringLiteral("PT Sumber Rejeki"));
        QCOMPARE(st.HeaderSlogan, QStringLiteral("Harga pas"));
        QCOMPARE(st.HeaderAlamat2, QStringLiteral("Lt. 2 D'Mall"));
        // The phone header gets a "Phone. " prefix, while an empty fax gives an empty header line
        // rather than a bare prefix.
        QCOMPARE(st.HeaderPhone, QStringLiteral("Phone. 123"));
        QCOMPARE(st.HeaderFax, QString());
        QCOMPARE(st.HeaderZip, QStringLiteral("10110"));

        // Saved again and reopened: still one row, the apostrophe unchanged.
        s->Save();
        // A second save updates the existing row instead of adding one.
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Company")), 1);
        auto again = open(t.db());
        QCOMPARE(again->TxtAlamat2()->text(), QStringLiteral("Lt. 2 D'Mall"));
        QCOMPARE(again->TxtKet()->text(), QStringLiteral("  Harga pas  "));
        QCOMPARE(again->txtNama()->text(), QStringLiteral("PT Sumber Rejeki"));
    }

    void emptyTableGetsTheHeadOfficeRow()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        // With the table emptied, Load itself inserts the head-office row.
        t.db().exec(QStringLiteral("DELETE FROM Company"));
        AppState::instance().HeaderNamaPerusahaan = QStringLiteral("PT Awal");
        PrompterScope prompts;
        auto s = open(t.db());
        // The name box stays empty even though the inserted row took its name from the current
        // header name.
        QVERIFY(s->txtNama()->text().isEmpty());
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Company")), 1);
        QCOMPARE(Db::toText(t.db().scalar(QStringLiteral("SELECT KodePerusahaan FROM Company"))), QStringLiteral("01"));
        QCOMPARE(Db::toText(t.db().scalar(QStringLiteral("SELECT NamaPerusahaan FROM Company"))), QStringLiteral("PT Awal"));

        s->txtNama()->setText(QStringLiteral("PT Baru"));
        // Saving over that row changes its name but keeps code 01 and a single row.
        s->Save();
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Company")), 1);
        QCOMPARE(Db::toText(t.db().scalar(QStringLiteral("SELECT NamaPerusahaan FROM Company"))), QStringLiteral("PT Baru"));
        QCOMPARE(Db::toText(t.db().scalar(QStringLiteral("SELECT KodePerusahaan FROM Company"))), QStringLiteral("01"));
    }
};

QTEST_MAIN(TestSetupCompany)
#include "tst_setupcompany.moc"
