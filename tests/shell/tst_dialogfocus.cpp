// LUMERAK_X_PLATFORM
// LUMERAK_X_BARE
// The focus after a dialog a window opened closes, on every desktop the
// program meets: offscreen, an X display with a window manager and one
// without (where nothing but the program gives the focus back). The sales
// invoice's receipt dialog, opened with the invoice's Paid key in the main
// window, closes by its Exit key, after a Save, after a question it asked, or
// goes with the invoice closed under it; a look-up list drops down and closes.
// Then the main window is the active window (the invoice still the window in
// use where it stays) and each underlined letter of the menu bar opens its
// menu. A question the dialog asks gives the focus back to the dialog, whose
// Exit key then closes it. The main window the program's start shows is the
// active window at once.
#include "core/AppState.h"
#include "sales/Bayar.h"
#include "sales/Billing.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "tests/cash/CashFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <optional>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// How the receipt dialog ends.
enum class Closing {
    NoDialog,         // the invoice closed by its key without a dialog
    ExitKey,          // the dialog's Exit key
    SaveThenExitKey,  // Save, then Exit
    QuestionThenExit, // Save refused with a question, answered; then Exit
    WindowClosed,     // the invoice closed while the dialog runs: the dialog goes with it
    LookUpList,       // the customer list dropped down in a new invoice and closed; Cancel
};

// Alt + letter as the window system delivers it: to the window, through the
// application's shortcuts and on to the window's focus.
void pressAlt(QWidget *window, Qt::Key letter)
{
    QTest::keyClick(window->windowHandle(), letter, Qt::AltModifier);
}

// Where the focus is, for a failure's message.
QString focusText()
{
    QWidget *active = QApplication::activeWindow();
    QWidget *focus = QApplication::focusWidget();
    return QStringLiteral("active window %1, focus on %2")
        .arg(active ? QString::fromLatin1(active->metaObject()->className()) : QStringLiteral("none"),
             focus ? focus->objectName() : QStringLiteral("nothing"));
}

// Waits until the window is the application's active window, at most the
// patience; false when it never became active.
bool becomesActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, patienceMs());
}

// Books with the invoice I9 to pay and user BUDI, who may use the invoice.
void books(Db &db)
{
    CashFixture::setState();
    CashFixture::books(db);
    CashFixture::costItems(db);
    storeOpenDocuments(db, CashFixture::day());
    setMenuList(db, MainMenu::menuIds());
    addUser(db, QStringLiteral("BUDI"), QStringLiteral("07"), QStringLiteral("Rahasia1"), QStringLiteral("01"),
            {{QStringLiteral("T03"), Grant{true, true, true, true, true}}});
    // The parameters the state was given, in the books the sign-in reads them from.
    setParameter(db, QStringLiteral("12"), QStringLiteral("1"));
    setParameter(db, QStringLiteral("09"), AppState::instance().KodeAccLabaBerjalan);
}

void signIn(MainWindow &w)
{
    w.txtUserID()->setText(QStringLiteral("BUDI"));
    w.txtPassword()->setText(QStringLiteral("Rahasia1"));
    w.txtKode()->setText(QStringLiteral("01"));
    w.signInPressed();
    QVERIFY(AppState::instance().SesiLogin);
}

// Each underlined letter of the menu bar, pressed in the main window, opens its menu.
void menuLettersOpenTheirMenus(MainWindow &w)
{
    const struct {
        Qt::Key letter;
        const char *menu;
    } menus[] = {{Qt::Key_F, "mnuFile"},    {Qt::Key_S, "mnuSales"},      {Qt::Key_P, "mnuPurchases"},
                 {Qt::Key_C, "mnuCosting"}, {Qt::Key_A, "mnuAccounting"}, {Qt::Key_R, "mnuReporting"},
                 {Qt::Key_U, "mnuTool"}};
    for (const auto &m : menus) {
        QMenu *menu = w.mainMenu()->menu(QString::fromLatin1(m.menu));
        QVERIFY(menu && menu->menuAction()->isVisible());
        pressAlt(&w, m.letter);
        QVERIFY2(menu->isVisible(),
                 qPrintable(QString::fromLatin1(m.menu) + QStringLiteral(" did not open; ") + focusText()));
        menu->hide();
        QVERIFY(!QApplication::activePopupWidget());
    }
}

} // namespace

class TestDialogFocus : public QObject {
    Q_OBJECT
private slots:
    // The main window as the program shows it at its start is the active
    // window, whatever the desktop: the menu letters work from the first key.
    void mainWindowActiveAtTheStart()
    {
        LUMERAK_TEST_DB(t);
        books(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        w.showAsLastTime();
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));
        signIn(w);
        if (QTest::currentTestFailed())
            return;
        menuLettersOpenTheirMenus(w);
    }

    void menuLettersAfterADialogOrList_data()
    {
        QTest::addColumn<Closing>("closing");
        QTest::newRow("no dialog") << Closing::NoDialog;
        QTest::newRow("Exit key") << Closing::ExitKey;
        QTest::newRow("Save, then Exit key") << Closing::SaveThenExitKey;
        QTest::newRow("a question, then Exit key") << Closing::QuestionThenExit;
        QTest::newRow("invoice closed under the dialog") << Closing::WindowClosed;
        QTest::newRow("a look-up list") << Closing::LookUpList;
    }
    void menuLettersAfterADialogOrList()
    {
        QFETCH(Closing, closing);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        books(db);
        PrompterScope prompts;
        std::optional<RealQuestions> questions;
        if (closing == Closing::QuestionThenExit)
            questions.emplace();

        MainWindow w(db);
        w.setEndProgram([] {});
        w.resize(1366, 768);
        w.show();
        w.activateWindow();
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));
        signIn(w);
        if (QTest::currentTestFailed())
            return;

        // The invoice I9, whose balance is open: Paid is offered.
        w.choose(QStringLiteral("T03"));
        LUMERAK_TRY_VERIFY(w.mdiArea()->activeSubWindow() && w.mdiArea()->activeSubWindow()->isVisible());
        QPointer<QMdiSubWindow> sub = w.mdiArea()->activeSubWindow();
        auto *invoice = sub->findChild<Billing *>();
        QVERIFY(invoice);
        invoice->TxtNoInvoice()->setText(QStringLiteral("I9"));
        LUMERAK_TRY_VERIFY(invoice->bttnBayar()->isVisible() && invoice->bttnBayar()->isEnabled());
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));

        if (closing == Closing::LookUpList) {
            pressAlt(&w, Qt::Key_N);
            QCOMPARE(invoice->mode(), DocumentScreen::NewDocument);
            invoice->txtKodeCus()->setFocus();
            QTest::keyClick(w.windowHandle(), Qt::Key_F2);
            QVERIFY(QApplication::activePopupWidget());
            QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
            QVERIFY(!QApplication::activePopupWidget());
            pressAlt(&w, Qt::Key_C);
            QCOMPARE(invoice->mode(), DocumentScreen::Browse);
            QVERIFY2(becomesActive(&w), qPrintable(focusText()));
        } else if (closing != Closing::NoDialog) {
            // The dialog is answered as a user answers it, once it holds the
            // focus: every key below is its own.
            int step = 0;
            bool asked = false, saved = false;
            if (closing == Closing::QuestionThenExit) {
                answerModal<QMessageBox>([&](QMessageBox *box) {
                    if (QApplication::activeWindow() != box)
                        return false;
                    asked = true;
                    QTest::keyClick(box->windowHandle(), Qt::Key_Return);
                    return true;
                });
            }
            answerModal<Bayar>([&](Bayar *dialog) {
                if (QApplication::activeWindow() != dialog)
                    return false; // not yet, or not again after its question
                if (step == 0) {
                    ++step;
                    switch (closing) {
                    case Closing::SaveThenExitKey:
                        if (dialog->TxtCaraBayar()->currentText().trimmed().isEmpty())
                            dialog->TxtCaraBayar()->setEditText(QStringLiteral("CASH"));
                        dialog->TxtRekening()->lineEdit()->setText(QStringLiteral("101"));
                        pressAlt(dialog, Qt::Key_S);
                        return false;
                    case Closing::QuestionThenExit:
                        dialog->txtDibayar()->clear(); // Save asks for the amount
                        pressAlt(dialog, Qt::Key_S);
                        return false;
                    case Closing::WindowClosed:
                        // From the event loop, as any command runs: the
                        // dialog is deleted with its window.
                        QTimer::singleShot(0, sub, [sub] { sub->close(); });
                        return true;
                    default:
                        break; // the Exit key at once
                    }
                } else if (closing == Closing::SaveThenExitKey ? !dialog->saved() : !asked) {
                    return false; // a button's key clicks it a moment later
                }
                saved = dialog->saved();
                pressAlt(dialog, Qt::Key_X);
                return true;
            });
            // Paid, pressed in the main window: the dialog runs until it closes.
            pressAlt(&w, Qt::Key_I);
            if (QTest::currentTestFailed())
                return; // the dialog was not answered (and was told so)
            QVERIFY(!QApplication::activeModalWidget());
            if (closing == Closing::SaveThenExitKey)
                QVERIFY2(saved, qPrintable(prompts->lastText()));
            if (closing == Closing::QuestionThenExit)
                QVERIFY(asked);
            if (closing == Closing::WindowClosed)
                LUMERAK_TRY_VERIFY(sub.isNull());
            QVERIFY2(becomesActive(&w), qPrintable(focusText()));
        }
        if (sub) {
            QCOMPARE(w.mdiArea()->activeSubWindow(), sub.data());
            pressAlt(&w, Qt::Key_X);
            LUMERAK_TRY_VERIFY(!sub || !sub->isVisible());
        }

        menuLettersOpenTheirMenus(w);
    }
};

QTEST_MAIN(TestDialogFocus)
#include "tst_dialogfocus.moc"
