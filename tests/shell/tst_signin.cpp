// LUMERAK_BOTH_ENGINES
// The front door: who gets in, with which refusal, and when repeated failures
// end the program. Driven through the main window's own sign-in panel.
#include "core/AppState.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"
#include "core/Prompter.h"
#include "shell/MainWindow.h"
#include "shell/MainMenu.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Every test builds its own MainWindow on a fresh test database, with prompts recorded by
// PrompterScope. Each test also installs its own end-program action, so ending the program can be
// counted instead of exiting.
class TestSignIn : public QObject {
    Q_OBJECT
private:
    static void prepare(Db &db)
    {
        // The header fields are copied from AppState into Company, so a re-read at sign-in yields
        // the same company lines the start set.
        resetState(db);
        // The company row the start took the header lines from: a sign-in reads it again.
        const AppState &st = AppState::instance();
        db.exec(QStringLiteral("UPDATE Company SET NamaPerusahaan = ?, Slogan = ?, Alamat_1 = ?"),
                {st.HeaderNamaPerusahaan, st.HeaderSlogan, st.HeaderAlamat1});
        // BUDI belongs to branch 02 and holds a default grant on F01. SITI, added next, has no
        // branch.
        addUser(db, QStringLiteral("BUDI"), QStringLiteral("07"), QStringLiteral("Rahasia1"), QStringLiteral("02"),
                {{QStringLiteral("F01"), Grant{}}});
        addUser(db, QStringLiteral("SITI"), QStringLiteral("08"), QStringLiteral("pass"), QString());
        // The branch row's empty fax is why a sign-in to 02 expects an empty HeaderFax.
        db.exec(QStringLiteral("INSERT INTO Cabang (KodeCabang, NamaCabang, AlamatCabang1, AlamatCabang2, KotaCabang, "
                               "NoTelpCabang, FaxCabang, KodePosCabang, KodePerusahaan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {"02", "Cabang Bandung", "Jl. Asia Afrika 8", "Lantai 2", "Bandung", "022-4201", "", "40111", "001"});
    }
    // Fills the three boxes without pressing anything, so each test chooses how the press happens.
    static void type(MainWindow &w, const QString &user, const QString &password, const QString &branch)
    {
        w.txtUserID()->setText(user);
        w.txtPassword()->setText(password);
        w.txtKode()->setText(branch);
    }

private slots:
    void rightUserPasswordAndBranch()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        int ended = 0;
        // The counter shows whether a sign-in asked to end the program.
        w.setEndProgram([&] { ++ended; });

        // Case and surrounding blanks of the password and branch do not matter.
        type(w, QStringLiteral("BUDI"), QStringLiteral(" rahasia1 "), QStringLiteral(" 02 "));
        // The click goes through the OK button itself, not the signInPressed slot.
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);

        const AppState &st = AppState::instance();
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(ended, 0);
        QVERIFY(st.SesiLogin);
        QCOMPARE(st.SesiUserID, QStringLiteral("BUDI"));
        QCOMPARE(st.SesiNoUser, QStringLiteral("07"));
        QCOMPARE(st.SesiKodeCabang, QStringLiteral("02"));
        // The employee code and the three flags below are expected as addUser sets them for BUDI.
        QCOMPARE(st.SesiKodePegawai, QStringLiteral("K01"));
        QVERIFY(st.SesiUbahHarga);
        QVERIFY(!st.SesiUbahDiscount);
        QVERIFY(st.SesiCS);
        // The branch's row replaces the header lines below the company name.
        QCOMPARE(st.HeaderNamaPerusahaan, QStringLiteral("PT Maju"));
        QCOMPARE(st.HeaderSlogan, QStringLiteral("Cabang Bandung"));
        QCOMPARE(st.HeaderAlamat1, QStringLiteral("Jl. Asia Afrika 8"));
        QCOMPARE(st.HeaderKota, QStringLiteral("Bandung"));
        // The branch phone gets the "Phone. " prefix, while the empty fax stays empty with no
        // label.
        QCOMPARE(st.HeaderPhone, QStringLiteral("Phone. 022-4201"));
        QCOMPARE(st.HeaderFax, QString());
        QCOMPARE(st.HeaderZip, QStringLiteral("40111"));
        // After sign-in, status panel 5 names the user and the user's number.
        QCOMPARE(w.panel(5)->text(), QStringLiteral("User : BUDI (07)"));
        // On success the start picture hides, the File menu shows and the password box is cleared.
        QVERIFY(!w.picMain()->isVisibleTo(&w));
        QVERIFY(w.mainMenu()->action(QStringLiteral("mnuFile"))->isVisible());
        QVERIFY(w.txtPassword()->text().isEmpty());
    }

    void headOfficeUserKeepsCompanyHeader()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        // SITI has no branch: she belongs to the head office "01", which has no Cabang row.
        type(w, QStringLiteral("siti"), QStringLiteral("PASS"), QStringLiteral("01"));
        w.signInPressed();
        QVERIFY(prompts->asked.isEmpty());
        QVERIFY(AppState::instance().SesiLogin);
        QCOMPARE(AppState::instance().SesiKodeCabang, QStringLiteral("01"));
        // With no Cabang row for "01", the company's own slogan is kept.
        QCOMPARE(AppState::instance().HeaderSlogan, QStringLiteral("Company slogan"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("text");
        // boxesKept says whether the user and password boxes still hold their text after the
        // refusal.
        QTest::addColumn<bool>("boxesKept");
        const QString userText = QStringLiteral("Your user id is invalid \nPlease Enter The Correct user id ...");
        const QString passwordText = QStringLiteral("Your Password is Invalid \nPlease Enter The Correct Password ...");
        QTest::newRow("wrong password") << "BUDI" << "Rahasia2" << "02" << passwordText << true;
        QTest::newRow("unknown user") << "BUDIMAN" << "Rahasia1" << "02" << userText << true;
        // Quote characters in the id are just an unknown user.
        QTest::newRow("quote in user id") << "BUDI' OR '1'='1" << "x" << "02" << userText << true;
        // A wrong branch is refused with the user-id text, not a branch message, and it clears
        // both boxes.
        QTest::newRow("wrong branch") << "BUDI" << "Rahasia1" << "03" << userText << false;
    }
    void refusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, branch);
        QFETCH(QString, text);
        QFETCH(bool, boxesKept);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        int ended = 0;
        w.setEndProgram([&] { ++ended; });
        type(w, user, password, branch);
        w.signInPressed();

        QCOMPARE(prompts->asked.size(), 1);
        // The title carries a trailing blank, and the prompt uses the Critical icon.
        QCOMPARE(prompts->asked[0].title, QStringLiteral("Access Denied "));
        QCOMPARE(prompts->asked[0].text, text);
        QCOMPARE(prompts->asked[0].icon, Prompter::Critical);
        QCOMPARE(ended, 0);
        const AppState &st = AppState::instance();
        QVERIFY(!st.SesiLogin);
        QCOMPARE(st.SesiUserID, QString());
        QCOMPARE(st.SesiNoUser, QString());
        // A refusal leaves the start picture shown and the File menu hidden.
        QVERIFY(w.picMain()->isVisibleTo(&w));
        QVERIFY(!w.mainMenu()->action(QStringLiteral("mnuFile"))->isVisible());
        QCOMPARE(w.txtUserID()->text().isEmpty(), !boxesKept);
        QCOMPARE(w.txtPassword()->text().isEmpty(), !boxesKept);
        if (!boxesKept) {
            // A refused branch keeps who was tried, but no permission.
            QCOMPARE(st.SesiKodeCabang, QStringLiteral("02"));
            QCOMPARE(st.SesiKodePegawai, QStringLiteral("K01"));
            QVERIFY(st.SesiCS);
            QVERIFY(!st.SesiUbahHarga);
        }
    }

    // The user box names its user by the look-up rule: the exact id first,
    // else the one user matching in any case; case twins without the exact id
    // are an unknown user, no password checked.
    void userIdByTheLookUpRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("signedInAs"); // "": refused as an unknown user
        // "ani" and "ANI" both exist, so the exact id wins and only that user's password counts.
        QTest::newRow("ani beside ANI is ani") << "ani" << "kecil1" << "ani";
        QTest::newRow("ANI beside ani is ANI") << "ANI" << "besar1" << "ANI";
        // Blanks around the id are trimmed before the look-up.
        QTest::newRow("ani with blanks around") << " ani " << "kecil1" << "ani";
        QTest::newRow("ANI's password is not ani's") << "ani" << "besar1" << "";
        // DODI is the only case-insensitive match, so "dodi" signs in as DODI.
        QTest::newRow("dodi alone in any case") << "dodi" << "dodi1" << "DODI";
        QTest::newRow("Tw1 exactly") << "Tw1" << "satu1" << "Tw1";
        // Tw1 and tW1 both match "TW1" without case and neither matches exactly, so the id is
        // unknown.
        QTest::newRow("TW1 between the twins Tw1 and tW1") << "TW1" << "satu1" << "";
        QTest::newRow("tw1 between the twins") << "tw1" << "dua2" << "";
    }
    void userIdByTheLookUpRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(QString, signedInAs);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        // The extra users get numbers 31 to 35, clear of BUDI's 07 and SITI's 08.
        int number = 30;
        for (const auto &[id, pass] : QList<std::pair<QString, QString>>{
                 {"ANI", "besar1"}, {"ani", "kecil1"}, {"DODI", "dodi1"}, {"Tw1", "satu1"}, {"tW1", "dua2"}})
            addUser(t.db(), id, QString::number(++number), pass, QString());
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        type(w, typed, password, QStringLiteral("01"));
        w.signInPressed();
        const AppState &st = AppState::instance();
        if (signedInAs.isEmpty()) {
            QCOMPARE(prompts->asked.size(), 1);
            // Only the row typing ani with ANI's password reaches the password check. Every other
            // refused row is an unknown user.
            const QString expected = password == QLatin1String("besar1") ? SignIn::passwordRefusalText()
                                                                         : SignIn::userRefusalText();
            QCOMPARE(prompts->asked[0].text, expected);
            QVERIFY(!st.SesiLogin);
            return;
        }
        // On failure, the text of the unexpected prompt is printed.
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QVERIFY(st.SesiLogin);
        QCOMPARE(st.SesiUserID, signedInAs);
    }

    // Each letter is one press of OK: P wrong password, U unknown user, B wrong
    // branch, S a good sign-in followed by log off.
    void pressCounter_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("ended");
        // The first three failures of any kind are prompted.
        QTest::newRow("three wrong passwords are refused") << "PPP" << 3 << false;
        // The fourth press ends the program without a fourth prompt.
        QTest::newRow("the fourth wrong password ends the program") << "PPPP" << 3 << true;
        // P, P and B are each refused with a prompt. The unknown user on the fourth press then
        // ends the program silently, which gives 3 refusals.
        QTest::newRow("an unknown user on the fourth press ends it") << "PPBU" << 3 << true;
        // A wrong branch is prompted even as the fourth press, so 4 refusals and no end.
        QTest::newRow("a wrong branch never ends it") << "PPPB" << 4 << false;
        // The good sign-in is press one and the log off does not reset the count, so the third
        // wrong password, the fourth press, ends the program after 2 prompts.
        QTest::newRow("a good sign-in counts too") << "SPPP" << 2 << true;
    }
    void pressCounter()
    {
        QFETCH(QString, presses);
        QFETCH(int, refusals);
        QFETCH(bool, ended);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        bool programEnded = false;
        w.setEndProgram([&] { programEnded = true; });
        for (const QChar p : presses) {
            // Guards that the program did not end before all the presses were made.
            QVERIFY2(!programEnded, "a press after the program ended");
            if (p == QLatin1Char('P'))
                type(w, QStringLiteral("BUDI"), QStringLiteral("wrong"), QStringLiteral("02"));
            else if (p == QLatin1Char('U'))
                type(w, QStringLiteral("NOBODY"), QStringLiteral("Rahasia1"), QStringLiteral("02"));
            else if (p == QLatin1Char('B'))
                type(w, QStringLiteral("BUDI"), QStringLiteral("Rahasia1"), QStringLiteral("99"));
            else
                type(w, QStringLiteral("BUDI"), QStringLiteral("Rahasia1"), QStringLiteral("02"));
            w.signInPressed();
            if (p == QLatin1Char('S')) {
                QVERIFY(AppState::instance().SesiLogin);
                w.logOff();
            }
        }
        QCOMPARE(prompts->asked.size(), refusals);
        QCOMPARE(programEnded, ended);
        // Every press is counted, whether it succeeded or failed.
        QCOMPARE(w.signIn().presses(), presses.size());
    }

    void enterInBranchBoxSignsIn()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        // Key events need a shown, exposed window, so the test waits until the window is exposed.
        w.show();
        QVERIFY(windowExposed(&w));
        // Characters outside letters, digits, point and blank never reach the boxes.
        QTest::keyClicks(w.txtUserID(), QStringLiteral("BU,D-I"));
        QCOMPARE(w.txtUserID()->text(), QStringLiteral("BUDI"));
        // Return moves on from each box, and Return in the branch box signs in with no click.
        QTest::keyClick(w.txtUserID(), Qt::Key_Return);
        QTest::keyClicks(w.txtPassword(), QStringLiteral("Rahasia1"));
        QTest::keyClick(w.txtPassword(), Qt::Key_Return);
        QTest::keyClicks(w.txtKode(), QStringLiteral("02"));
        QTest::keyClick(w.txtKode(), Qt::Key_Return);
        QVERIFY(prompts->asked.isEmpty());
        QVERIFY(AppState::instance().SesiLogin);
    }

    // Another workstation closes March while BUDI is signed in with March
    // open; after Log Off the next sign-in reads the active period again and
    // holds April, as a start of the program would.
    void signingInAgainReadsTheActivePeriod()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        // The period in the database is March 2024 before the start-time read just below.
        t.db().exec(QStringLiteral("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"));
        PrompterScope prompts;
        QVERIFY(ParameterLoader::LoadGlobalKons(t.db(), AppState::instance())); // as the start reads them
        MainWindow w(t.db());
        w.setEndProgram([] {});
        type(w, QStringLiteral("BUDI"), QStringLiteral("Rahasia1"), QStringLiteral("02"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        const AppState &st = AppState::instance();
        QVERIFY(st.SesiLogin);
        QCOMPARE(st.PeriodeAktif, QStringLiteral("032024"));

        {
            // A second connection stands in for the other workstation. The scope closes it before
            // the log off.
            auto other = t.openAnother();
            QVERIFY(other);
            other->exec(QStringLiteral("UPDATE GlobalKons SET Kode = '042024' WHERE NoUrut = '10'"));
        }
        w.choose(QStringLiteral("mnuLogOf"));
        QVERIFY(!st.SesiLogin);
        // Log Off itself leaves the cached period alone.
        QCOMPARE(st.PeriodeAktif, QStringLiteral("032024"));
        type(w, QStringLiteral("BUDI"), QStringLiteral("Rahasia1"), QStringLiteral("02"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(prompts->asked.isEmpty());
        QVERIFY(st.SesiLogin);
        // The next sign-in reads "042024" again and splits it into month "04" and year "2024".
        QCOMPARE(st.PeriodeAktif, QStringLiteral("042024"));
        QCOMPARE(st.BulanAktif, QStringLiteral("04"));
        QCOMPARE(st.TahunAktif, QStringLiteral("2024"));
    }

    // Another workstation saves the parameters (tax, costing, language, the
    // ledger switch) and the company's lines while BUDI is signed in; after
    // Log Off the next sign-in holds them, as a start of the program would,
    // menus included, and the branch's lines still stand over the company's.
    void signingInAgainReadsTheParameters_data()
    {
        QTest::addColumn<QString>("languageBefore");
        QTest::addColumn<QString>("ledgerBefore");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("costing");
        QTest::addColumn<QString>("salesTax");
        QTest::addColumn<QString>("taxPercent");
        QTest::newRow("to Indonesian, ledger on, average, tax excluded")
            << "EN" << "0" << "ID" << "1" << "1" << "2" << "11";
        QTest::newRow("to English, ledger off, layers, tax included")
            << "ID" << "1" << "EN" << "0" << "2" << "1" << "12.5";
    }
    void signingInAgainReadsTheParameters()
    {
        QFETCH(QString, languageBefore);
        QFETCH(QString, ledgerBefore);
        QFETCH(QString, language);
        QFETCH(QString, ledger);
        QFETCH(QString, costing);
        QFETCH(QString, salesTax);
        QFETCH(QString, taxPercent);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        // Every menu id is listed, so each action looked up below exists.
        setMenuList(t.db(), MainMenu::menuIds());
        setParameter(t.db(), QStringLiteral("17"), languageBefore);
        setParameter(t.db(), QStringLiteral("12"), ledgerBefore);
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        MainMenu *m = w.mainMenu();
        const AppState &st = AppState::instance();
        // A failing QVERIFY inside this lambda returns from the lambda only. The test goes on, but
        // it is already marked failed.
        auto signIn = [&] {
            type(w, QStringLiteral("BUDI"), QStringLiteral("Rahasia1"), QStringLiteral("02"));
            QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
            QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
            QVERIFY(st.SesiLogin);
        };
        // What the menus show of a language and a ledger switch.
        auto menusFollow = [&](const QString &bahasa, bool ledgerInUse) {
            const bool id = bahasa == QLatin1String("ID");
            QCOMPARE(m->action(QStringLiteral("mnuSales"))->text(), id ? QStringLiteral("&Penjualan") : QStringLiteral("&Sales"));
            QCOMPARE(m->action(QStringLiteral("F01"))->text(), id ? QStringLiteral("F01 id") : QStringLiteral("F01 en"));
            // The Accounting menu and the commands L08, L09, L10 and T16 are shown only with the
            // ledger in use.
            QCOMPARE(m->action(QStringLiteral("mnuAccounting"))->isVisible(), ledgerInUse);
            for (const char *cmd : {"L08", "L09", "L10", "T16"})
                QCOMPARE(m->action(QLatin1String(cmd))->isVisible(), ledgerInUse);
        };

        signIn();
        QCOMPARE(st.Bahasa, languageBefore);
        QCOMPARE(st.AkuntansiAktif, qint16(ledgerBefore.toInt()));
        menusFollow(languageBefore, ledgerBefore == QLatin1String("1"));

        {
            auto other = t.openAnother();
            QVERIFY(other);
            const QList<std::pair<QString, QString>> saved{
                {"17", language}, {"12", ledger}, {"16", costing}, {"20", salesTax}, {"23", taxPercent}};
            for (const auto &[noUrut, kode] : saved)
                setParameter(*other, noUrut, kode);
            other->exec(QStringLiteral("UPDATE Company SET NamaPerusahaan = ?, Slogan = ?, Kota = ?"),
                        {QStringLiteral("PT Maju Baru"), QStringLiteral("Slogan baru"), QStringLiteral("Jakarta")});
        }
        w.choose(QStringLiteral("mnuLogOf"));
        QVERIFY(!st.SesiLogin);
        QCOMPARE(st.Bahasa, languageBefore); // read at the next sign-in, not at Log Off
        signIn();

        const bool id = language == QLatin1String("ID");
        QCOMPARE(st.Bahasa, language);
        QCOMPARE(st.AkuntansiAktif, qint16(ledger.toInt()));
        QCOMPARE(st.MetodeHPP, costing.toInt());
        QCOMPARE(st.TipePPNJual, salesTax.toInt());
        // A fuzzy compare is used because the percentages are doubles, such as 12.5.
        QVERIFY(qFuzzyCompare(st.PersenPPN, taxPercent.toDouble()));
        // The texts of the language read.
        QCOMPARE(st.PesanTidakAda, id ? QStringLiteral("Data tesebut tidak ada...") : QStringLiteral("Record(s) not found ..."));
        // The expected option names come from the language read.
        QCOMPARE(st.NamaOpsiHarga.value(5), id ? QStringLiteral("Sebagai Diskon") : QStringLiteral("As A Discount"));
        QCOMPARE(st.FolderReport.endsWith(QStringLiteral("/Report/ID")), id);
        // The ledger's lists, as a restart has them: filled with the ledger in
        // use, empty without it.
        const bool ledgerInUse = ledger == QLatin1String("1");
        // SumberJurnal entry 14 and JenisRekening entry 3 are filled only with the ledger on.
        // Without it, both give an empty string.
        QCOMPARE(st.SumberJurnal.value(14), ledgerInUse ? QStringLiteral("COSTING") : QString());
        QCOMPARE(st.JenisRekening.value(3), ledgerInUse ? QStringLiteral("CREDIT CARD") : QString());
        menusFollow(language, ledger == QLatin1String("1"));
        // The company's name is read again; the branch's lines stand over the company's.
        QCOMPARE(st.HeaderNamaPerusahaan, QStringLiteral("PT Maju Baru"));
        // The new company slogan and the city "Jakarta" are still replaced by the branch's lines,
        // while the company name is taken from Company.
        QCOMPARE(st.HeaderSlogan, QStringLiteral("Cabang Bandung"));
        QCOMPARE(st.HeaderKota, QStringLiteral("Bandung"));
        QCOMPARE(st.HeaderPhone, QStringLiteral("Phone. 022-4201"));
        QCOMPARE(st.HeaderFax, QString());
        QCOMPARE(st.HeaderZip, QStringLiteral("40111"));
    }

    void exitAsksAndCloseDoesNot()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        int ended = 0;
        w.setEndProgram([&] { ++ended; });
        // The prompt answers are queued: Cancel for the first exit and Ok for the second.
        prompts->queue({Prompter::AnswerCancel, Prompter::AnswerOk});
        w.exitProgram();
        QCOMPARE(ended, 0);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QStringLiteral("Confirm Logoff"));
        QCOMPARE(prompts->asked[0].text, QStringLiteral("You are about to quit this application. Are you sure ?"));
        // The exit prompt offers Ok and Cancel, and Cancel leaves the program running.
        QCOMPARE(prompts->asked[0].buttons, Prompter::OkCancel);
        w.exitProgram();
        QCOMPARE(ended, 1);
        // Closing ends the program without asking, so two prompts remain in total.
        w.closeProgram();
        QCOMPARE(ended, 2);
        QCOMPARE(prompts->asked.size(), 2);
    }
};

// QTEST_MAIN supplies main() and runs every private slot of TestSignIn.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
