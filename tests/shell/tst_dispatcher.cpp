// LUMERAK_BOTH_ENGINES
// Opening screens from the menu: the rights are read for the command first, the
// window keeps them while other commands are opened, there is one window per
// screen, and every command opens something.
#include "core/ChildForms.h"
#include "core/AppState.h"
#include "core/ChildScreen.h"
#include "core/OdbcSetup.h"
#include "core/ScreenToolbar.h"
#include "core/TitleBand.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/MenuDispatcher.h"
#include "shell/PlaceholderScreen.h"
#include "shell/fuser.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

class TestDispatcher : public QObject {
    Q_OBJECT
private:
    static void signIn(MainWindow &w)
    {
        w.txtUserID()->setText(QStringLiteral("BUDI"));
        w.txtPassword()->setText(QStringLiteral("Rahasia1"));
        w.txtKode()->setText(QStringLiteral("01"));
        w.signInPressed();
        QVERIFY(AppState::instance().SesiLogin);
    }
    static void prepare(Db &db, QMap<QString, Grant> grants)
    {
        resetState(db);
        addUser(db, QStringLiteral("BUDI"), QStringLiteral("07"), QStringLiteral("Rahasia1"), QStringLiteral("01"),
                grants);
    }

private slots:
    void windowKeepsItsOwnRights()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db(), {{QStringLiteral("S02"), Grant{true, true, true, false, false}},
                         {QStringLiteral("F07"), Grant{true, true, true, true, true}}});
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        w.resize(1200, 800);
        signIn(w);

        w.choose(QStringLiteral("S02"));
        auto *users = qobject_cast<fuser *>(w.dispatcher()->openWindow(QStringLiteral("fuser")));
        QVERIFY(users);
        QCOMPARE(users->rights(), (Rights{true, true, true, false, false}));
        QVERIFY(!users->toolbar()->button(ScreenToolbar::Delete)->isEnabled()); // grey, without its picture

        // Another command with every right: the user window's rights do not change.
        w.choose(QStringLiteral("F07"));
        auto *dept = qobject_cast<ChildScreen *>(w.dispatcher()->openWindow(QStringLiteral("fDept")));
        QVERIFY(dept);
        QCOMPARE(dept->rights(), Rights::all());
        QCOMPARE(users->rights(), (Rights{true, true, true, false, false}));
        QVERIFY(!users->toolbar()->button(ScreenToolbar::Delete)->isEnabled()); // grey, without its picture

        // Its handlers check its own rights: Delete does nothing, not even ask.
        users->txtUserId()->setText(QStringLiteral("BUDI"));
        users->Delete();
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User WHERE UserID = 'BUDI'")), 1);

        // Chosen again: the same window, with the rights of its own command read anew.
        t.db().exec(QStringLiteral("UPDATE SecurityUser SET Hapus = ? WHERE UserID = '07' AND MenuID = 'S02'"), {true});
        w.choose(QStringLiteral("S02"));
        QCOMPARE(w.dispatcher()->openWindow(QStringLiteral("fuser")), users);
        QCOMPARE(users->rights(), (Rights{true, true, true, true, false}));
        QCOMPARE(w.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(w.mdiArea()->activeSubWindow(), childWindowOf(users));
    }

    void titleBandAndPlaceholder()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db(), {{QStringLiteral("F07"), Grant{}}});
        setParameter(t.db(), QStringLiteral("17"), QStringLiteral("ID"));
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        signIn(w);
        w.choose(QStringLiteral("F07"));
        QWidget *dept = w.dispatcher()->openWindow(QStringLiteral("fDept"));
        QVERIFY(dept);
        // With every right false the command still opens, with no rights inside it.
        QCOMPARE(qobject_cast<ChildScreen *>(dept)->rights(), Rights::none());
        QMdiSubWindow *sub = w.mdiArea()->activeSubWindow();
        QVERIFY(sub);
        auto *band = sub->findChild<TitleBand *>();
        QVERIFY(band);
        // The English title, upper-cased, whatever the language.
        QCOMPARE(band->title(), QStringLiteral("[ DEPARTMENT ]"));
        if (auto *placeholder = qobject_cast<PlaceholderScreen *>(dept))
            QVERIFY(placeholder->text().contains(QStringLiteral("F07")));
    }

    void rightsAreReadBeforeTheWindowOpens()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db(), {});
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        signIn(w);
        // No row for the command: the window opens with no rights at all.
        QVERIFY(w.dispatcher()->OpenMenu(QStringLiteral("T01")));
        QCOMPARE(qobject_cast<ChildScreen *>(w.dispatcher()->openWindow(QStringLiteral("SalesOrder")))->rights(),
                 Rights::none());
        // Ids without a dispatch row open nothing.
        QVERIFY(!w.dispatcher()->OpenMenu(QStringLiteral("L01")));
        QVERIFY(!w.dispatcher()->OpenMenu(QStringLiteral("T14")));
    }

    void everyCommandOpensAWindow()
    {
        LUMERAK_TEST_DB(t);
        QMap<QString, Grant> all;
        for (const QString &id : MainMenu::menuIds())
            all.insert(id, Grant{true, true, true, true, true});
        prepare(t.db(), all);
        setMenuList(t.db(), MainMenu::menuIds());
        setParameter(t.db(), QStringLiteral("12"), QStringLiteral("1"));
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        signIn(w);
        QSet<QString> classes;
        for (const MenuDispatcher::Row &row : MenuDispatcher::table()) {
            QVERIFY2(w.mainMenu()->action(row.menuId)->isEnabled(), qPrintable(row.menuId));
            w.choose(row.menuId);
            QVERIFY2(w.dispatcher()->openWindow(row.windowClass), qPrintable(row.menuId));
            classes.insert(row.windowClass);
        }
        QCOMPARE(MenuDispatcher::table().size(), 46);
        for (const char *direct : {"T14", "mnuUtilCompany", "mnuUtilBranch", "mnuUtilBackup", "mnuUtilDbConn"})
            QVERIFY2(w.dispatcher()->OpenDirect(QLatin1String(direct)), direct);
        QCOMPARE(w.mdiArea()->subWindowList().size(), classes.size() + 5);
    }

    // A fresh database's administrator signs in at the head office and can open every command.
    void initialAdministratorOpensEverything()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        setParameter(t.db(), QStringLiteral("12"), QStringLiteral("1"));
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        w.txtUserID()->setText(QStringLiteral("ADMIN"));
        w.txtPassword()->setText(QStringLiteral("secret"));
        w.txtKode()->setText(QStringLiteral("01"));
        w.signInPressed();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QVERIFY(AppState::instance().SesiLogin);
        for (const QString &id : MainMenu::menuIds())
            QVERIFY2(w.mainMenu()->action(id)->isEnabled(), qPrintable(id));
        w.choose(QStringLiteral("S02"));
        auto *users = qobject_cast<fuser *>(w.dispatcher()->openWindow(QStringLiteral("fuser")));
        QVERIFY(users);
        QCOMPARE(users->rights(), Rights::all());
    }

    // A window opened from the menu while the books cannot be reached (the
    // server restarted and is not back): one box, which says nothing of
    // saving (nothing was being saved); its Cancel opens nothing and shows
    // nothing more.
    void windowOpenedWithoutTheBooksIsToldOnce()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        prepare(t.db(), {{QStringLiteral("T01"), Grant{true, true, true, true, true}}});
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        signIn(w);
        QVERIFY(prompts->asked.isEmpty());
        // The server ends the connection, and the data source leads nowhere.
        QVERIFY(endServerConnection(t, t.db()));
        QVERIFY(OdbcSetup::setAttribute(OdbcSetup::System, t.dsnName(), "Port", "1"));
        QVERIFY(!w.dispatcher()->OpenMenu(QStringLiteral("T01")));
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].buttons, Prompter::RetryCancel);
        QVERIFY2(prompts->asked[0].text.startsWith(QStringLiteral("The connection to the books was lost and cannot be "
                                                                  "made again now. Retry tries to connect again.\n")),
                 qPrintable(prompts->asked[0].text));
        QVERIFY(!prompts->asked[0].text.contains(QStringLiteral("saving")));
    }
};

QTEST_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
