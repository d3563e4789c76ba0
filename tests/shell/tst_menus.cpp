// LUMERAK_BOTH_ENGINES
// What a signed-in user sees on the menu bar: the captions of the language,
// only the commands the user has a rights row for, and the ledger commands only
// when the general ledger is in use.
#include "core/AppState.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/MenuDispatcher.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

class TestMenus : public QObject {
    Q_OBJECT
private:
    static void signIn(MainWindow &w)
    {
        w.txtUserID()->setText(QStringLiteral("BUDI"));
        w.txtPassword()->setText(QStringLiteral("Rahasia1"));
        w.txtKode()->setText(QStringLiteral("01"));
        w.signInPressed();
    }
    static void prepare(Db &db)
    {
        resetState(db);
        setMenuList(db, MainMenu::menuIds());
        // A row with every right false still grants its command; L11 and L12
        // without L01 stay out of reach; ZZZ is no command of MenuList.
        addUser(db, QStringLiteral("BUDI"), QStringLiteral("07"), QStringLiteral("Rahasia1"), QStringLiteral("01"),
                {{QStringLiteral("F01"), Grant{}},
                 {QStringLiteral("T03"), Grant{true, false, false, false, false}},
                 {QStringLiteral("L11"), Grant{true, true, true, true, true}},
                 {QStringLiteral("L12"), Grant{true, true, true, true, true}},
                 {QStringLiteral("L09"), Grant{true, true, true, true, true}},
                 {QStringLiteral("ZZZ"), Grant{true, true, true, true, true}}});
        // Another user's grants never count.
        addUser(db, QStringLiteral("BUDI2"), QStringLiteral("70"), QStringLiteral("x"), QStringLiteral("01"),
                {{QStringLiteral("F02"), Grant{true, true, true, true, true}}});
    }

private slots:
    void enabledByRightsRows()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        setParameter(t.db(), QStringLiteral("12"), QStringLiteral("1")); // every command on the bar, so enabling alone decides
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        MainMenu *m = w.mainMenu();
        // Signed out: only Help is on the bar and every command with an id is off.
        for (const char *top : {"mnuFile", "mnuSales", "mnuPurchases", "mnuCosting", "mnuAccounting", "mnuReporting",
                                "mnuTool", "mnuLogOf"})
            QVERIFY2(!m->action(QLatin1String(top))->isVisible(), top);
        QVERIFY(m->action(QStringLiteral("mnuHelp"))->isVisible());

        signIn(w);
        QVERIFY(AppState::instance().SesiLogin);
        QSet<QString> enabled;
        for (const QString &id : MainMenu::menuIds()) {
            QVERIFY2(m->action(id), qPrintable(id));
            QCOMPARE(m->action(id)->objectName(), id);
            if (m->action(id)->isEnabled())
                enabled.insert(id);
        }
        QCOMPARE(enabled, (QSet<QString>{"F01", "T03", "L11", "L12", "L09"}));
        QVERIFY(!m->action(QStringLiteral("L01"))->isEnabled()); // the Sales Report submenu
        // Commands without an id are there for every signed-in user.
        for (const char *name : {"mExit", "mnuLogOf", "mnuUtilCompany", "mnuUtilBranch", "mnuUtilBackup",
                                 "mnuUtilDbConn", "mnuHelpContents", "mnuHelpAbout"})
            QVERIFY2(m->action(QLatin1String(name))->isEnabled(), name);
        QCOMPARE(MainMenu::menuIds().size(), 48);
    }

    void ledgerOnlyCommands_data()
    {
        QTest::addColumn<int>("akuntansiAktif");
        QTest::newRow("ledger not in use") << 0;
        QTest::newRow("ledger in use") << 1;
    }
    void ledgerOnlyCommands()
    {
        QFETCH(int, akuntansiAktif);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        setParameter(t.db(), QStringLiteral("12"), QString::number(akuntansiAktif)); // the sign-in reads it
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        signIn(w);
        MainMenu *m = w.mainMenu();
        const bool ledger = akuntansiAktif == 1;
        QCOMPARE(m->action(QStringLiteral("mnuAccounting"))->isVisible(), ledger);
        for (const char *id : {"L08", "L09", "L10", "T16"})
            QCOMPARE(m->action(QLatin1String(id))->isVisible(), ledger);
        for (const char *top : {"mnuFile", "mnuSales", "mnuPurchases", "mnuCosting", "mnuReporting", "mnuTool",
                                "mnuHelp", "mnuLogOf"})
            QVERIFY2(m->action(QLatin1String(top))->isVisible(), top);
        QVERIFY(m->action(QStringLiteral("L07"))->isVisible());
    }

    void captionsByLanguage_data()
    {
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QString>("f01");
        QTest::addColumn<QString>("branch");
        // The language as the books hold it, read trimmed and upper-cased at the sign-in.
        QTest::newRow("English") << "EN" << "&Sales" << "F01 en" << "&Branch Setup";
        QTest::newRow("Indonesian") << "ID" << "&Penjualan" << "F01 id" << "Data &Cabang";
        QTest::newRow("lower-case id is read as Indonesian") << " id " << "&Penjualan" << "F01 id" << "Data &Cabang";
        QTest::newRow("any other code is English") << "IND" << "&Sales" << "F01 en" << "&Branch Setup";
    }
    void captionsByLanguage()
    {
        QFETCH(QString, bahasa);
        QFETCH(QString, sales);
        QFETCH(QString, f01);
        QFETCH(QString, branch);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        // No MenuList row for F10: it keeps its own caption. A caption with an apostrophe is shown as stored.
        t.db().exec(QStringLiteral("DELETE FROM MenuList WHERE MenuID = 'F10'"));
        t.db().exec(QStringLiteral("UPDATE MenuList SET EN = ?, ID = ? WHERE MenuID = 'F02'"),
                    {QStringLiteral("Product's Category"), QStringLiteral("Kategori Produk'")});
        setParameter(t.db(), QStringLiteral("17"), bahasa);
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        signIn(w);
        MainMenu *m = w.mainMenu();
        QCOMPARE(m->action(QStringLiteral("mnuSales"))->text(), sales);
        QCOMPARE(m->action(QStringLiteral("F01"))->text(), f01);
        QCOMPARE(m->action(QStringLiteral("mnuUtilBranch"))->text(), branch);
        QCOMPARE(m->action(QStringLiteral("F10"))->text(), QStringLiteral("Employment"));
        QCOMPARE(m->action(QStringLiteral("F02"))->text(),
                 f01 == QLatin1String("F01 id") ? QStringLiteral("Kategori Produk'") : QStringLiteral("Product's Category"));
        QCOMPARE(m->action(QStringLiteral("mnuFile"))->text(), QStringLiteral("&File"));
        QCOMPARE(m->action(QStringLiteral("mnuUtilBackup"))->text(), QStringLiteral("Back &Up Databases"));
    }

    void logOffClosesEveryWindow()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        signIn(w);
        w.choose(QStringLiteral("F01"));
        w.choose(QStringLiteral("T03"));
        QCOMPARE(w.mdiArea()->subWindowList().size(), 2);
        w.logOff();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.mdiArea()->subWindowList().isEmpty());
        QVERIFY(!AppState::instance().SesiLogin);
        QCOMPARE(AppState::instance().SesiNoUser, QString());
        QVERIFY(w.picMain()->isVisibleTo(&w));
        QVERIFY(!w.mainMenu()->action(QStringLiteral("mnuFile"))->isVisible());
        QVERIFY(w.mainMenu()->action(QStringLiteral("mnuHelp"))->isVisible());
        QCOMPARE(w.dispatcher()->openWindow(QStringLiteral("fSupplier")), nullptr);
    }
};

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
