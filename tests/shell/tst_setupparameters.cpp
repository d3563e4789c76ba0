// LUMERAK_BOTH_ENGINES
// The global-parameter screen: a saved value is reloaded into the program at
// once, a bad active period is refused and nothing changes, each row's value
// is shown and stored the way its kind asks, a new language re-captions the
// menus and sends reports to its folder, and only the Edit right may change.
#include "core/AppState.h"
#include "core/ParameterLoader.h"
#include "core/ParameterStore.h"
#include "core/ScreenToolbar.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/MenuDispatcher.h"
#include "shell/fKonstanta.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Each private slot runs as one test, and a slot ending in _data supplies the named rows for the
// test of the same name. All tests except the pure value check share the AppState singleton, so
// each of them calls resetState on its test database before opening a screen.
class TestSetupParameters : public QObject {
    Q_OBJECT
private:
    // Builds the parameter screen with the id "S01", its caption and the given rights, which
    // default to Rights::all(). It calls Load before returning, because the tests read the grid
    // and edit rows only after Load has filled them.
    static std::unique_ptr<fKonstanta> open(Db &db, Rights rights = Rights::all())
    {
        auto s = std::make_unique<fKonstanta>(ScreenContext{&db, rights, QStringLiteral("S01"),
                                                            QStringLiteral("Parameter Setup")});
        s->Load();
        return s;
    }
    static QString stored(Db &db, const QString &noUrut)
    {
        // Reads GlobalKons.Kode for one NoUrut through a bound parameter, so the assertions check
        // what reached the database rather than what the screen shows.
        return Db::toText(db.scalar(QStringLiteral("SELECT Kode FROM GlobalKons WHERE NoUrut = ?"), {noUrut}));
    }
    // Edit the row, type the value, leave the box and save, as the user does.
    static void change(fKonstanta &s, const QString &id, const QString &value)
    {
        s.txtKode()->setText(id);
        s.EditRecord();
        // A failing QCOMPARE returns from this helper only. The calling test goes on, but it is
        // already marked failed.
        QCOMPARE(s.ModeForm(), MasterScreen::Editing);
        s.TxtKodeAcc()->setEditText(value);
        // Normalising runs before Save, so the saved text is the normalised form. For example, "1"
        // keyed on the costing row becomes "1- Average" before the digit is stored.
        s.normaliseValue();
        s.Save();
    }

private slots:
    void valuesShownAndStoredByKind_data()
    {
        // id is the row's NoUrut and stored is its text in GlobalKons. shown is what shownValue
        // gives for stored, typed is the user's entry, and leftAs is what normalise turns typed
        // into.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leftAs");
        QTest::newRow("switch yes") << "11" << "1" << "Yes" << "1" << "Yes";
        QTest::newRow("switch word") << "12" << "0" << "No" << "no" << "No";
        // Only the exact words become Yes or No. "nope", like the stray "5" of the row below,
        // passes through untouched and is left for Save to judge.
        QTest::newRow("switch other word stays") << "12" << "0" << "No" << "nope" << "nope";
        QTest::newRow("costing other number stays") << "16" << "2" << "2 - FIFO" << "12" << "12";
        // A stored switch value other than 0 or 1 shows as an empty string.
        QTest::newRow("switch other") << "11" << "5" << "" << "5" << "5";
        // The list text "2 - FIFO" normalises to "2- FIFO", dropping the blank before the dash.
        // The digit alone gives the same form, as in the next row.
        QTest::newRow("costing") << "16" << "2" << "2 - FIFO" << "2 - FIFO" << "2- FIFO";
        QTest::newRow("costing avg") << "16" << "1" << "1 - Average" << "1" << "1- Average";
        // The included tax text is left exactly as typed, while "2" on the following row becomes
        // "2- Excluded".
        QTest::newRow("tax incl") << "20" << "1" << "1 - Included" << "1 - Included" << "1 - Included";
        QTest::newRow("tax excl") << "21" << "2" << "2 - Excluded" << "2" << "2- Excluded";
        QTest::newRow("language") << "17" << "ID" << "ID" << "EN" << "EN";
        QTest::newRow("free") << "13" << "IDR" << "IDR" << "Rp" << "Rp";
    }
    // Checks the pure value functions only, with no database or screen. kindOf picks the kind from
    // the id, and that kind decides both the display and the normalisation.
    void valuesShownAndStoredByKind()
    {
        QFETCH(QString, id);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, leftAs);
        const auto kind = ParameterStore::kindOf(id);
        QCOMPARE(ParameterStore::shownValue(kind, stored), shown);
        QCOMPARE(ParameterStore::normalise(kind, typed), leftAs);
    }

    void savedValueIsReloadedAtOnce()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        auto s = open(t.db());

        // The blanks around the period are trimmed before saving. AppState then splits "032025"
        // into month "03" and year "2025".
        change(*s, QStringLiteral("10"), QStringLiteral(" 032025 "));
        QCOMPARE(stored(t.db(), QStringLiteral("10")), QStringLiteral("032025"));
        const AppState &st = AppState::instance();
        QCOMPARE(st.PeriodeAktif, QStringLiteral("032025"));
        QCOMPARE(st.BulanAktif, QStringLiteral("03"));
        QCOMPARE(st.TahunAktif, QStringLiteral("2025"));
        // A good save returns the screen to Browse.
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);

        // A switch keyed as 1 shows "Yes", is stored as '1' and turns the ledger on.
        change(*s, QStringLiteral("12"), QStringLiteral("1"));
        QCOMPARE(stored(t.db(), QStringLiteral("12")), QStringLiteral("1"));
        QCOMPARE(st.AkuntansiAktif, qint16(1));
        QCOMPARE(s->TxtKodeAcc()->currentText(), QStringLiteral("Yes"));

        // Costing chosen from the list stores its digit and shows the list text again.
        change(*s, QStringLiteral("16"), QStringLiteral("1 - Average"));
        QCOMPARE(stored(t.db(), QStringLiteral("16")), QStringLiteral("1"));
        QCOMPARE(st.MetodeHPP, 1);
        QCOMPARE(s->TxtKodeAcc()->currentText(), QStringLiteral("1 - Average"));

        // An account row takes the code of the account chosen from the list.
        t.db().exec(QStringLiteral("INSERT INTO AccountTab (KodeAcc, NamaAcc, Detail) VALUES (?, ?, ?)"),
                    {QStringLiteral("2105"), QStringLiteral("Output Tax"), true});
        // The account was inserted after the screen opened, so LoadAccount must refill the list
        // before "2105 | Output Tax" can be chosen. Only the code before " | " is stored.
        s->LoadAccount();
        QVERIFY(s->TxtKodeAcc()->findText(QStringLiteral("2105 | Output Tax")) >= 0);
        change(*s, QStringLiteral("03"), QStringLiteral("2105 | Output Tax"));
        QCOMPARE(stored(t.db(), QStringLiteral("03")), QStringLiteral("2105"));
        QCOMPARE(st.KodeAccPPNKeluaran, QStringLiteral("2105"));
        QCOMPARE(s->TxtKodeAcc()->currentText(), QStringLiteral("2105 | Output Tax"));
        // None of the three saves raised a prompt.
        QVERIFY(prompts->asked.isEmpty());
    }

    void badPeriodIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // A period is MMYYYY. Months 13 and 00 are out of range, four characters are too short,
        // and letters and an empty entry are not digits.
        QTest::newRow("month 13") << "132025";
        QTest::newRow("month 00") << "002025";
        QTest::newRow("two-digit year") << "0325";
        QTest::newRow("letters") << "MAR2025";
        QTest::newRow("empty") << "";
    }
    void badPeriodIsRefused()
    {
        QFETCH(QString, typed);
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        // The database and AppState both start at "012025", so the assertions can tell an
        // unchanged value from a changed one.
        t.db().exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = ?"),
                    {QStringLiteral("012025"), QStringLiteral("10")});
        AppState::instance().PeriodeAktif = QStringLiteral("012025");
        PrompterScope prompts;
        auto s = open(t.db());
        change(*s, QStringLiteral("10"), typed);

        // Exactly one prompt is raised, and it names the MMYYYY form.
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->lastText().contains(QStringLiteral("MMYYYY")));
        QCOMPARE(stored(t.db(), QStringLiteral("10")), QStringLiteral("012025"));
        QCOMPARE(AppState::instance().PeriodeAktif, QStringLiteral("012025"));
        // Still being edited, so what was typed can be put right.
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        // The refused text stays in the box, which is empty for the empty row.
        QCOMPARE(s->TxtKodeAcc()->currentText(), typed);
    }

    // A figure or a choice the program cannot use is told and nothing is
    // saved: the books, the program's value and the typed text stay.
    void unusableValueIsRefused_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each message is the exact prompt text expected for that row.
        const QString number = QStringLiteral("Please enter with numeric values...");
        QTest::newRow("tax percent abc") << "23" << "abc" << number;
        QTest::newRow("tax percent 1O") << "23" << "1O" << number;
        // A negative number is refused with the same message as text that is not a number. "1O" on
        // the row above ends in the letter O, not a zero.
        QTest::newRow("express below 0") << "18" << "-5" << number;
        QTest::newRow("member discount 5%") << "15" << "5%" << number;
        // normalise leaves "5" unchanged on a switch row, so this refusal comes at Save.
        QTest::newRow("ledger switch 5") << "12" << "5" << "Please choose Yes (1) or No (0)...";
        QTest::newRow("costing FIFO") << "16" << "FIFO" << "Please choose 1 - Average or 2 - FIFO...";
        QTest::newRow("sales tax 3") << "20" << "3" << "Please choose 1 - Included or 2 - Excluded...";
    }
    void unusableValueIsRefused()
    {
        QFETCH(QString, id);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        AppState &st = AppState::instance();
        ParameterLoader::LoadPesan(st, st.Bahasa);
        PrompterScope prompts;
        // Fills AppState from GlobalKons, so the values captured next are the stored ones that a
        // refused save must not change.
        QVERIFY(ParameterLoader::LoadGlobalKons(t.db(), st));
        const QString before = stored(t.db(), id);
        const double percent = st.PersenPPN, express = st.PersenExpress, discount = st.DiskonLangganan;
        const int costing = st.MetodeHPP, salesTax = st.TipePPNJual;
        const qint16 ledger = st.AkuntansiAktif;
        auto s = open(t.db());
        change(*s, id, typed);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(stored(t.db(), id), before);
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        QCOMPARE(s->TxtKodeAcc()->currentText(), typed);
        // The doubles are compared within 0.005 instead of exactly.
        auto same = [](double a, double b) { return qAbs(a - b) < 0.005; };
        QVERIFY(same(st.PersenPPN, percent) && same(st.PersenExpress, express) && same(st.DiskonLangganan, discount));
        QCOMPARE(st.MetodeHPP, costing);
        QCOMPARE(st.TipePPNJual, salesTax);
        QCOMPARE(st.AkuntansiAktif, ledger);
    }

    void idsAreMatchedExactly()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        // Load shows 16 parameter rows.
        QCOMPARE(s->gridModel()->rowCount(), 16);
        // "3" is not the row "03": nothing shown, Edit says so and stays in browse.
        s->txtKode()->setText(QStringLiteral("3"));
        s->codeLookUp();
        QVERIFY(s->txtNama()->text().isEmpty());
        s->EditRecord();
        // Editing an id that does not exist prompts with AppState's PesanTidakAda text.
        QCOMPARE(prompts->lastText(), AppState::instance().PesanTidakAda);
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        s->txtKode()->setText(QStringLiteral("03"));
        s->codeLookUp();
        QCOMPARE(s->txtNama()->text(), QStringLiteral("OUTPUT TAX ACCOUNT"));
    }

    void onlyTheEditRightChanges()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        // With this rights value the third flag off, the test expects the Edit button greyed.
        auto s = open(t.db(), Rights{true, true, false, true, true});
        // No New, Delete, Find or Print on this screen; Edit grey without its right.
        for (auto c : {ScreenToolbar::New, ScreenToolbar::Delete, ScreenToolbar::Find, ScreenToolbar::Print})
            QVERIFY(s->toolbar()->button(c)->isHidden());
        QToolButton *edit = s->toolbar()->button(ScreenToolbar::Edit);
        // Edit stays visible, but it is disabled and its icon is empty.
        QVERIFY(!edit->isHidden() && !edit->isEnabled() && edit->icon().isNull());
        s->txtKode()->setText(QStringLiteral("13"));
        s->EditRecord();
        // EditRecord does nothing without the right. The screen stays in Browse and raises no
        // prompt.
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QVERIFY(prompts->asked.isEmpty());
    }

    void languageRecaptionsMenusAndReportFolder()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        setMenuList(t.db(), {QStringLiteral("S01"), QStringLiteral("F01")});
        // BUDI signs in to branch 01 with a grant on S01 only.
        addUser(t.db(), QStringLiteral("BUDI"), QStringLiteral("07"), QStringLiteral("Rahasia1"),
                QStringLiteral("01"), {{QStringLiteral("S01"), Grant{true, false, true, false, false}}});
        PrompterScope prompts;
        MainWindow w(t.db());
        // An empty end action keeps a program end from doing anything during the test.
        w.setEndProgram([] {});
        w.txtUserID()->setText(QStringLiteral("BUDI"));
        w.txtPassword()->setText(QStringLiteral("Rahasia1"));
        w.txtKode()->setText(QStringLiteral("01"));
        w.signInPressed();
        QVERIFY(AppState::instance().SesiLogin);
        // Before the change the menu caption is the English one.
        QCOMPARE(w.mainMenu()->action(QStringLiteral("S01"))->text(), QStringLiteral("S01 en"));

        w.choose(QStringLiteral("S01"));
        // The screen opened through the menu must carry the signed-in user's S01 grant as its
        // rights.
        auto *s = qobject_cast<fKonstanta *>(w.dispatcher()->openWindow(QStringLiteral("fKonstanta")));
        QVERIFY(s);
        QCOMPARE(s->rights(), (Rights{true, false, true, false, false}));
        change(*s, QStringLiteral("17"), QStringLiteral("ID"));

        QCOMPARE(stored(t.db(), QStringLiteral("17")), QStringLiteral("ID"));
        QCOMPARE(AppState::instance().Bahasa, QStringLiteral("ID"));
        // Saving the language at once moves the report folder to /Report/ID and re-captions the
        // existing menu actions, including a fixed one such as mnuUtilBranch.
        QVERIFY(AppState::instance().FolderReport.endsWith(QStringLiteral("/Report/ID")));
        QCOMPARE(w.mainMenu()->action(QStringLiteral("S01"))->text(), QStringLiteral("S01 id"));
        QCOMPARE(w.mainMenu()->action(QStringLiteral("mnuUtilBranch"))->text(), QStringLiteral("Data &Cabang"));
    }
};

QTEST_MAIN(TestSetupParameters)
#include "tst_setupparameters.moc"
