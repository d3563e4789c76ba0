// MainWindow: the program's one top-level window. It holds every screen as a
// child window, carries the menu bar and the status bar, and shows the sign-in
// panel whenever nobody is signed in. Log off closes every child window, so
// the next user never finds the previous user's figures on screen. It takes
// the focus when shown at the start and gets it back when a dialog closes
// (`shell/WindowKeys`), on any desktop.
#pragma once

#include "shell/NameScroller.h"
#include "shell/SignIn.h"
#include <QMainWindow>
#include <QRect>
#include <functional>

class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace lumerak {

class Db;
class MainMenu;
class MenuDispatcher;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Db &db, QWidget *parent = nullptr);
    ~MainWindow() override;

    MainMenu *mainMenu() const { return m_menu; }
    MenuDispatcher *dispatcher() const { return m_dispatcher; }
    QMdiArea *mdiArea() const { return m_mdi; }
    QWidget *picMain() const { return m_panel; }
    QLineEdit *txtUserID() const { return m_userId; }
    QLineEdit *txtPassword() const { return m_password; }
    QLineEdit *txtKode() const { return m_branch; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdBatal() const { return m_close; }
    QLabel *panel(int n) const { return m_panels[n - 1]; } // status-bar panels 1..5
    const SignIn &signIn() const { return m_signIn; }

    // What ending the program does; tests replace it so the run goes on.
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }

    // Shows the window maximized over the screen's working area, the active
    // window; the size and place the user left it in (kept inside the working
    // area) are what it takes when brought back to normal.
    void showAsLastTime();
    // Keeps the window's normal size and place for the next start.
    void keepSize() const;

    void SetLogin(bool signedIn);
    void signInPressed(); // OK, or Enter in the branch box
    void logOff();
    void exitProgram();   // asks first
    void closeProgram();  // the sign-in panel's Close: ends at once
    void choose(const QString &command); // a menu command by id or control name

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSignInPanel();
    void buildStatusBar();
    void endProgram();
    void activated();
    void helpContents();
    void visitWebsite();
    void about();

    Db &m_db;
    SignIn m_signIn;
    QRect m_unmaximised; // the normal size and place kept from the last run, until first used
    QStackedWidget *m_stack;
    QMdiArea *m_mdi;
    QWidget *m_panel;
    QLineEdit *m_userId, *m_password, *m_branch;
    QPushButton *m_ok, *m_close;
    QLabel *m_lblLogin, *m_lblCabang;
    void showScrolledName(const QString &shown);
    QLabel *m_panels[5] = {};
    QTimer *m_clock, *m_scrollTimer;
    NameScroller m_scroller;
    MainMenu *m_menu;
    MenuDispatcher *m_dispatcher;
    std::function<void()> m_endProgram;
};

} // namespace lumerak
