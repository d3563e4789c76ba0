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
// With two child windows open, a question the second asks (the closing's, a
// batch run's about a journal it cannot post), answered while the command
// goes on, leaves the second the active child window and in front: the box
// the command shows next comes up over it (placed over it, the window small),
// and so it stays afterwards.
// Unless the command opens another window or closes its own: a sales order
// cancelled (asked first) shows its notice's print preview (as the invoice's
// Print shows its own, no box on the way), which is then the active window
// and in front, and when it closes the order is the window in use again; a question answered, then the invoice's customer look-up: the
// customer window is the active child window; the employee window that cannot
// read its lists says so and closes: the child window left is the one in use
// and the menu letters work.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ScreenToolbar.h"
#include "ledger/JurnalOffLine.h"
#include "ledger/TutupPeriode.h"
#include "sales/Bayar.h"
#include "sales/Billing.h"
#include "sales/SalesOrder.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "tests/cash/CashFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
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

// What the second child window runs after its question, and how it ends.
enum class Command {
    ClosingDone,     // the month closed: "Process has been completed..."
    ClosingRefused,  // a month other than the active one: refused, only Exit left
    ClosingFailed,   // the books refuse a balance row: rolled back and told
    BatchRunFailure, // two journals the books refuse to post: each asked about
};

// What the second child window's command leaves once its box has closed.
enum class Leaves {
    NoticePreview, // the sales order S9 cancelled, asked first: the notice's print preview
    PrintPreview,  // the invoice I9's Print, no box: its print preview
    LookUpWindow,  // the invoice asks, answered Yes, then looks the customer up: the customer window
    WindowClosed,  // the employee window cannot read its departments: told, and it closes
};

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

// The child window the menu command opened, once it is the active one.
QMdiSubWindow *openChild(MainWindow &w, const QString &menuId)
{
    QMdiSubWindow *before = w.mdiArea()->activeSubWindow();
    w.choose(menuId);
    QMdiSubWindow *sub = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
            sub = w.mdiArea()->activeSubWindow();
            return sub && sub != before && sub->isVisible();
        },
        patienceMs());
    return opened ? sub : nullptr;
}

// The child window in front of the others.
QMdiSubWindow *frontChild(MainWindow &w)
{
    const QList<QMdiSubWindow *> stack = w.mdiArea()->subWindowList(QMdiArea::StackingOrder);
    return stack.isEmpty() ? nullptr : stack.last();
}

// A box's button, pressed as a user who moved to it does: the space bar.
void press(QMessageBox *box, QMessageBox::StandardButton which)
{
    QAbstractButton *button = box->button(which);
    QVERIFY2(button, qPrintable(box->text()));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

QString titleOf(const QMdiSubWindow *sub) { return sub ? sub->windowTitle() : QStringLiteral("none"); }

// Every right of the menu commands for user BUDI.
void grant(Db &db, std::initializer_list<const char *> menuIds)
{
    for (const char *id : menuIds)
        db.exec(QStringLiteral("INSERT INTO SecurityUser (UserID, MenuID, View, \"Add\", Edit, Hapus, Print) "
                               "VALUES ('07', ?, TRUE, TRUE, TRUE, TRUE, TRUE)"),
                {QString::fromLatin1(id)});
}

// Whether the top-level window is the one the desktop shows at its middle:
// in front of every other window of the program there.
bool seenInFront(QWidget *window)
{
    return window && window->windowHandle() &&
           QGuiApplication::topLevelAt(window->mapToGlobal(window->rect().center())) == window->windowHandle();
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

    void childWindowKeepsTheFrontAfterItsQuestion_data()
    {
        QTest::addColumn<QString>("first"); // the child window opened first
        QTest::addColumn<Command>("command");
        QTest::newRow("closing completed, invoice open") << QStringLiteral("T03") << Command::ClosingDone;
        QTest::newRow("closing completed, batch run open") << QStringLiteral("T13") << Command::ClosingDone;
        QTest::newRow("closing refused, invoice open") << QStringLiteral("T03") << Command::ClosingRefused;
        QTest::newRow("closing failed, invoice open") << QStringLiteral("T03") << Command::ClosingFailed;
        QTest::newRow("batch run asks, invoice open") << QStringLiteral("T03") << Command::BatchRunFailure;
    }
    void childWindowKeepsTheFrontAfterItsQuestion()
    {
        QFETCH(QString, first);
        QFETCH(Command, command);
        const bool closing = command != Command::BatchRunFailure;
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        books(db);
        grant(db, {"T13", "T14"});
        if (command == Command::ClosingFailed)
            db.exec(QStringLiteral("CREATE TRIGGER refuse_balances BEFORE INSERT ON BB "
                                   "BEGIN SELECT RAISE(ABORT, 'balance rows refused'); END"));
        if (command == Command::BatchRunFailure) {
            postJournal(db, QStringLiteral("000000000101"), QStringLiteral("1110"), QStringLiteral("3110"), 25,
                        QStringLiteral("032024"), QStringLiteral("3200"), CashFixture::day(),
                        QStringLiteral("GENERAL JOURNALS"), false);
            postJournal(db, QStringLiteral("000000000102"), QStringLiteral("1110"), QStringLiteral("3110"), 40,
                        QStringLiteral("032024"), QStringLiteral("3200"), CashFixture::day(),
                        QStringLiteral("GENERAL JOURNALS"), false);
            db.exec(QStringLiteral("CREATE TRIGGER refuse_posting BEFORE UPDATE ON Jurnal "
                                   "BEGIN SELECT RAISE(ABORT, 'posting refused'); END"));
        }
        PrompterScope prompts;
        RealQuestions questions;

        MainWindow w(db);
        w.setEndProgram([] {});
        w.resize(1366, 768);
        w.show();
        w.activateWindow();
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));
        signIn(w);
        if (QTest::currentTestFailed())
            return;
        AppState::instance().KodeAccLabaDitahan = QStringLiteral("3120");

        QPointer<QMdiSubWindow> other = openChild(w, first);
        QVERIFY(other);
        QPointer<QMdiSubWindow> second = openChild(w, closing ? QStringLiteral("T14") : QStringLiteral("T13"));
        QVERIFY(second);
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));

        // The second window's command, pressed with the mouse as a user does:
        // the focus is on the button (the closing hides its OK while it runs).
        QAbstractButton *run = nullptr;
        if (closing) {
            auto *screen = second->findChild<TutupPeriode *>();
            QVERIFY(screen);
            screen->TxtBl1()->setEditText(command == Command::ClosingRefused ? QStringLiteral("February")
                                                                              : QStringLiteral("March"));
            screen->txtTgl1()->setText(QStringLiteral("2024"));
            screen->txtTgl1_LostFocus();
            run = screen->bttnOk();
        } else {
            auto *screen = second->findChild<JurnalOffLine *>();
            QVERIFY(screen);
            screen->TxtTglTrans()->setDate(CashFixture::day());
            QCheckBox *general = screen->Check(5);
            QTest::mouseClick(general, Qt::LeftButton, {}, QPoint(general->height() / 2, general->height() / 2));
            QVERIFY(screen->Check(5)->isChecked());
            run = screen->cmdProses();
        }

        // The question is answered (Yes; the batch run's Ignore, going on
        // with the next journal) once it holds the focus. The box that comes
        // next is looked at once it holds the focus: which child window is
        // the active one and which is in front behind it.
        QString question, next;
        QMdiSubWindow *activeAtNext = nullptr, *frontAtNext = nullptr;
        bool nextOverSecond = false;
        answerModal<QMessageBox>([&](QMessageBox *box) {
            if (QApplication::activeWindow() != box)
                return false;
            question = box->text();
            press(box, closing ? QMessageBox::Yes : QMessageBox::Ignore);
            return true;
        });
        // The window system may place the box a moment after it takes the
        // focus (a busy machine's window manager): it is looked at again
        // until it is over the second window, or the patience runs out and
        // the box is told unanswered (where it stood is in the log).
        bool toldWhere = false;
        answerModal<QMessageBox>([&](QMessageBox *box) {
            if (QApplication::activeWindow() != box)
                return false;
            if (second)
                nextOverSecond = QRect(second->mapToGlobal(QPoint(0, 0)), second->size())
                                     .contains(box->frameGeometry().center());
            if (second && !nextOverSecond) {
                if (!std::exchange(toldWhere, true))
                    qWarning("the next box stands at %d,%d, not over the second window yet", box->frameGeometry().x(),
                             box->frameGeometry().y());
                return false;
            }
            next = box->text();
            activeAtNext = w.mdiArea()->activeSubWindow();
            frontAtNext = frontChild(w);
            press(box, closing ? QMessageBox::Ok : QMessageBox::Abort);
            return true;
        });
        QTest::mouseClick(run, Qt::LeftButton);
        if (QTest::currentTestFailed())
            return; // a box was not answered (and was told so)
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY2(!question.isEmpty() && !next.isEmpty(), qPrintable(question + QStringLiteral(" / ") + next));
        switch (command) {
        case Command::ClosingDone:
            QCOMPARE(next, QStringLiteral("Process has been completed..."));
            QCOMPARE(AppState::instance().PeriodeAktif, QStringLiteral("042024"));
            break;
        case Command::ClosingRefused:
        case Command::ClosingFailed:
            QVERIFY2(next != QStringLiteral("Process has been completed..."), qPrintable(next));
            QCOMPARE(AppState::instance().PeriodeAktif, QStringLiteral("032024"));
            break;
        case Command::BatchRunFailure:
            QCOMPARE(next.section(u'\n', 0, 0), question.section(u'\n', 0, 0));
            break;
        }

        const QString titles = QStringLiteral("second %1, other %2").arg(titleOf(second), titleOf(other));
        QVERIFY2(activeAtNext == second, qPrintable(QStringLiteral("active at the next box: ") +
                                                    titleOf(activeAtNext) + QStringLiteral("; ") + titles));
        QVERIFY2(frontAtNext == second, qPrintable(QStringLiteral("in front at the next box: ") +
                                                   titleOf(frontAtNext) + QStringLiteral("; ") + titles));
        QVERIFY2(nextOverSecond, qPrintable(QStringLiteral("the next box is not over the second window; ") + titles));
        // Afterwards, the focus back in the main window.
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));
        QVERIFY(second && other);
        QVERIFY2(w.mdiArea()->activeSubWindow() == second.data(),
                 qPrintable(QStringLiteral("active afterwards: ") + titleOf(w.mdiArea()->activeSubWindow()) +
                            QStringLiteral("; ") + titles + QStringLiteral("; ") + focusText()));
        QVERIFY2(frontChild(w) == second.data(),
                 qPrintable(QStringLiteral("in front afterwards: ") + titleOf(frontChild(w)) + QStringLiteral("; ") +
                            titles));
        QVERIFY2(second->isAncestorOf(QApplication::focusWidget()), qPrintable(focusText()));
    }
    void theWindowTheCommandLeavesIsActive_data()
    {
        QTest::addColumn<QString>("first"); // the child window opened first
        QTest::addColumn<Leaves>("leaves");
        QTest::newRow("order cancelled: its notice previewed") << QStringLiteral("T03") << Leaves::NoticePreview;
        QTest::newRow("invoice printed: its preview") << QStringLiteral("T13") << Leaves::PrintPreview;
        QTest::newRow("a question, then the customer window") << QStringLiteral("T13") << Leaves::LookUpWindow;
        QTest::newRow("a box, then the window closes") << QStringLiteral("T03") << Leaves::WindowClosed;
    }
    void theWindowTheCommandLeavesIsActive()
    {
        QFETCH(QString, first);
        QFETCH(Leaves, leaves);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        books(db);
        grant(db, {"T01", "T13", "F05", "F10"});
        if (leaves == Leaves::WindowClosed)
            db.exec(QStringLiteral("DROP TABLE Departement"));
        PrompterScope prompts;
        RealQuestions questions;

        MainWindow w(db);
        w.setEndProgram([] {});
        w.resize(1366, 768);
        w.show();
        w.activateWindow();
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));
        signIn(w);
        if (QTest::currentTestFailed())
            return;
        AppState::instance().FolderReport = AppPaths::sourceReportRoot();

        QPointer<QMdiSubWindow> other = openChild(w, first);
        QVERIFY(other);
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));

        // The box, answered as a user does once it holds the focus.
        QString asked;
        if (leaves != Leaves::PrintPreview)
            answerModal<QMessageBox>([&](QMessageBox *box) {
                if (QApplication::activeWindow() != box)
                    return false;
                asked = box->text();
                press(box, box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
                return true;
            });

        if (leaves == Leaves::WindowClosed) {
            // The window opens, tells that its lists cannot be read, and closes.
            w.choose(QStringLiteral("F10"));
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(asked.startsWith(QStringLiteral("Database connectiOn Error...")), qPrintable(asked));
            LUMERAK_TRY_VERIFY(w.mdiArea()->subWindowList().size() == 1);
            QVERIFY2(becomesActive(&w), qPrintable(focusText()));
            QVERIFY(other);
            QVERIFY2(w.mdiArea()->activeSubWindow() == other.data(),
                     qPrintable(QStringLiteral("active afterwards: ") + titleOf(w.mdiArea()->activeSubWindow())));
            LUMERAK_TRY_VERIFY(other->isAncestorOf(QApplication::focusWidget()));
            // Its keys reach it: the Exit key closes it; then the menu letters work.
            pressAlt(&w, Qt::Key_X);
            LUMERAK_TRY_VERIFY(!other || !other->isVisible());
            menuLettersOpenTheirMenus(w);
            return;
        }

        QPointer<QMdiSubWindow> second =
            openChild(w, leaves == Leaves::NoticePreview ? QStringLiteral("T01") : QStringLiteral("T03"));
        QVERIFY(second);
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));

        if (leaves == Leaves::NoticePreview || leaves == Leaves::PrintPreview) {
            if (leaves == Leaves::NoticePreview) {
                auto *order = second->findChild<SalesOrder *>();
                QVERIFY(order);
                order->TxtNoSalesOrder()->setText(QStringLiteral("S9"));
                LUMERAK_TRY_VERIFY(order->bttnBatal()->isVisible() && order->bttnBatal()->isEnabled());
                QTest::mouseClick(order->bttnBatal(), Qt::LeftButton);
                LUMERAK_TRY_VERIFY(order->CmdBatalin()->isVisible());
                // Process, asked first; the notice's preview opens as it ends.
                QTest::mouseClick(order->CmdBatalin(), Qt::LeftButton);
                if (QTest::currentTestFailed())
                    return;
                QCOMPARE(asked, QStringLiteral("Are you sure to Process this record(s)... ? "));
            } else {
                auto *invoice = second->findChild<Billing *>();
                QVERIFY(invoice);
                invoice->TxtNoInvoice()->setText(QStringLiteral("I9"));
                QAbstractButton *print = invoice->toolbar()->button(ScreenToolbar::Print);
                LUMERAK_TRY_VERIFY(print->isVisible() && print->isEnabled());
                QTest::mouseClick(print, Qt::LeftButton);
                QVERIFY2(asked.isEmpty(), qPrintable(asked));
            }
            QPointer<QPrintPreviewDialog> preview = second->findChild<QPrintPreviewDialog *>();
            QVERIFY2(preview && preview->isVisible(), qPrintable(prompts->lastText()));
            QVERIFY2(becomesActive(preview), qPrintable(focusText()));
            QVERIFY2(seenInFront(preview), "the preview is behind another window");
            // Closed, it hands the focus back: the order is the window in use.
            preview->close();
            LUMERAK_TRY_VERIFY(!preview || !preview->isVisible());
            QVERIFY2(becomesActive(&w), qPrintable(focusText()));
            QVERIFY(second && other);
            QVERIFY2(w.mdiArea()->activeSubWindow() == second.data(),
                     qPrintable(QStringLiteral("active afterwards: ") + titleOf(w.mdiArea()->activeSubWindow())));
            QVERIFY2(frontChild(w) == second.data(), qPrintable(titleOf(frontChild(w))));
            return;
        }

        // The invoice asks, and the answer opens the customer window for it.
        auto *invoice = second->findChild<Billing *>();
        QVERIFY(invoice);
        pressAlt(&w, Qt::Key_N);
        QCOMPARE(invoice->mode(), DocumentScreen::NewDocument);
        QTimer::singleShot(0, invoice, [invoice] {
            if (Prompter::get().confirm(QStringLiteral("Look the customer up?")))
                invoice->bttnCus()->click();
        });
        QMdiSubWindow *customer = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                const QList<QMdiSubWindow *> subs = w.mdiArea()->subWindowList();
                customer = subs.size() == 3 ? subs.last() : nullptr;
                return customer && customer->isVisible();
            },
            patienceMs());
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(opened, qPrintable(prompts->lastText()));
        QVERIFY2(becomesActive(&w), qPrintable(focusText()));
        LUMERAK_TRY_VERIFY(w.mdiArea()->activeSubWindow() == customer);
        QVERIFY2(frontChild(w) == customer, qPrintable(titleOf(frontChild(w))));
        LUMERAK_TRY_VERIFY(customer->isAncestorOf(QApplication::focusWidget()));
        QVERIFY2(w.mdiArea()->activeSubWindow() == customer,
                 qPrintable(QStringLiteral("active afterwards: ") + titleOf(w.mdiArea()->activeSubWindow())));
    }
};

QTEST_MAIN(TestDialogFocus)
#include "tst_dialogfocus.moc"
