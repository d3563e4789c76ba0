/*
 * Runs the application's main window: a stacked widget swaps between a sign-in panel and an MDI
 * area where forms open. The menu bar from MainMenu reports choices to choose, which runs help and
 * session commands here and hands the rest to MenuDispatcher. Sign-in state lives in the AppState
 * singleton, and SetLogin moves the window between its signed-out and signed-in looks, reading
 * captions and rights from the database. The status bar shows a scrolling application name, the
 * date, a clock and the user. The window's normal size is saved through QSettings and reused at
 * the next start by showAsLastTime.
 */
#include "shell/MainWindow.h"
#include "shell/WindowKeys.h"

#include <QCloseEvent>
#include <QScreen>
#include <QSettings>
#include "core/SignInText.h"
#include "core/TextLimit.h"
#include "core/AccessRights.h"
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"
#include "core/Prompter.h"
#include "shell/HelpCommands.h"
#include "shell/MainMenu.h"
#include "shell/MenuDispatcher.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace lumerak {

namespace {
// Shared by the sign-in panel's background and by the MDI area when its picture is missing.
const QColor kDarkGrey(0x40, 0x40, 0x40);

// 24-hour time with seconds, as the clock panel shows it.
QString timeText() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }
} // namespace

MainWindow::MainWindow(Db &db, QWidget *parent)
    : QMainWindow(parent)
    , m_db(db)
    , m_signIn(db)
{
    setObjectName(QStringLiteral("frmMain"));
    AppState &st = AppState::instance();
    setWindowTitle(st.NamaAplikasi);

    m_stack = new QStackedWidget(this);
    m_panel = buildSignInPanel();
    m_stack->addWidget(m_panel);
    m_mdi = new QMdiArea(m_stack);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    // The background picture follows the screen's width.
    const int screenWidth = screen() ? screen()->geometry().width() : 1024;
    // Example: a 1366-pixel screen picks 1366.bmp, 1024 picks 1024.bmp and 800 picks 800.bmp.
    // Without a screen, the fallback width of 1024 picks 1024.bmp.
    const QString picture = AppPaths::iconsDir()
        + (screenWidth > 1024 ? QStringLiteral("/1366.bmp")
                              : screenWidth > 800 ? QStringLiteral("/1024.bmp") : QStringLiteral("/800.bmp"));
    if (QFile::exists(picture))
        m_mdi->setBackground(QPixmap(picture));
    else
        m_mdi->setBackground(kDarkGrey);
    m_stack->addWidget(m_mdi);
    setCentralWidget(m_stack);
    // Registers m_mdi as the area where child forms open.
    setChildFormArea(m_mdi);
    new WindowKeys(m_mdi, this); // a child window's own accelerators win over the menu bar's

    m_menu = new MainMenu(menuBar(), this);
    connect(m_menu, &MainMenu::chosen, this, &MainWindow::choose);
    m_dispatcher = new MenuDispatcher(m_db, m_mdi, this);

    // Must come before SetLogin below, which writes the user panel in m_panels.
    buildStatusBar();

    // Saves the normal size first, while the window still has its geometry, then closes the child
    // windows, hides the window and ends the event loop with code 0.
    m_endProgram = [this] {
        keepSize();
        m_mdi->closeAllSubWindows();
        hide();
        QCoreApplication::exit(0);
    };

    // Window load: captions by language, the signed-out state.
    m_scroller.setText(st.NamaAplikasi);
    const bool id = st.Bahasa == QLatin1String("ID");
    m_lblLogin->setText(id ? QStringLiteral("Isikan User ID, Password dan Kode Cabang")
                           : QStringLiteral("Enter Your  User ID, Password And Branch ID "));
    m_lblCabang->setText(id ? QStringLiteral("Cabang") : QStringLiteral("Branch"));
    // Starts signed in or out according to the session already held in AppState.
    SetLogin(st.SesiLogin);
    // Leaves every command with a menu id disabled when construction ends.
    m_menu->HakAkses({});
}

MainWindow::~MainWindow()
{
    // Clears only its own registration, so an area registered by another window is left as it is.
    if (childFormArea() == m_mdi)
        setChildFormArea(nullptr);
}

QWidget *MainWindow::buildSignInPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("picMain"));
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, kDarkGrey);
    p.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(p);

    auto *outer = new QVBoxLayout(panel);
    auto *box = new QFrame(panel);
    box->setObjectName(QStringLiteral("loginBox"));
    box->setFrameShape(QFrame::Box);
    box->setStyleSheet(QStringLiteral("#loginBox { border: 1px solid black; }"));
    box->setFixedSize(6135 / 15, 2895 / 15);
    // Pinned to the top left; the stretch under it takes the rest of the panel's height.
    outer->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);

    auto *grid = new QGridLayout(box);
    m_lblLogin = new QLabel(box);
    m_lblLogin->setObjectName(QStringLiteral("lblLogin"));
    m_lblLogin->setStyleSheet(QStringLiteral("color: white; border-bottom: 1px solid yellow;"));
    grid->addWidget(m_lblLogin, 0, 0, 1, 3);

    auto label = [box](const QString &name, const QString &text) {
        auto *l = new QLabel(text, box);
        l->setObjectName(name);
        l->setStyleSheet(QStringLiteral("color: white;"));
        return l;
    };
    // The sign-in boxes take letters, digits, the point and the blank only.
    auto *allowed = new QRegularExpressionValidator(QRegularExpression(SignInText::pattern()), this);
    // A maxLength of 0 skips TextLimit, as for the branch box, leaving only the validator to
    // restrict the text. The validator is parented to the window, not to a field, and all three
    // boxes share it.
    auto field = [box, allowed](const QString &name, int maxLength) {
        auto *e = new QLineEdit(box);
        e->setObjectName(name);
        if (maxLength > 0)
            TextLimit::fit(e, maxLength);
        e->setValidator(allowed);
        return e;
    };
    grid->addWidget(label(QStringLiteral("Label1"), QStringLiteral("User ID")), 1, 0);
    m_userId = field(QStringLiteral("txtUserID"), SignInText::maxLength);
    grid->addWidget(m_userId, 1, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Password ")), 2, 0);
    m_password = field(QStringLiteral("txtPassword"), SignInText::maxLength);
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_password, 2, 1, 1, 2);
    m_lblCabang = label(QStringLiteral("lblCabang"), QStringLiteral("Branch"));
    grid->addWidget(m_lblCabang, 3, 0);
    m_branch = field(QStringLiteral("txtKode"), 0);
    grid->addWidget(m_branch, 3, 1);

    const QString picture = AppPaths::iconsDir() + QStringLiteral("/01.jpg");
    // The picture becomes the buttons' border image when the file exists; otherwise a plain dark
    // background keeps the yellow text readable.
    const QString look = QFile::exists(picture)
        ? QStringLiteral("QPushButton { border-image: url(%1); color: yellow; }").arg(picture)
        : QStringLiteral("QPushButton { color: yellow; background: #202020; }");
    m_ok = new QPushButton(QStringLiteral("&OK"), box);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_close = new QPushButton(QStringLiteral("&Close"), box);
    m_close->setObjectName(QStringLiteral("cmdBatal"));
    for (QPushButton *b : {m_ok, m_close}) {
        b->setStyleSheet(look);
        b->setFixedSize(1155 / 15, 555 / 15);
        // No button takes Enter; eventFilter handles Enter in the boxes instead.
        b->setAutoDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 1, 1, 2);

    // The window filters the boxes' keys for Escape and Enter (see eventFilter).
    for (QLineEdit *e : {m_userId, m_password, m_branch})
        e->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &MainWindow::signInPressed);
    connect(m_close, &QPushButton::clicked, this, &MainWindow::closeProgram);
    return panel;
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    // Panel1 shows the scrolling name, Panel3 the date, Panel4 the clock and Panel5 the user;
    // Panel2 gets no text here. The widths come to 344 and 96 pixels.
    const int widths[5] = {5160 / 15, 1440 / 15, 1440 / 15, 1440 / 15, 1440 / 15};
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(bar);
        l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        // Panels 1 to 4 keep their widths whatever they show, so the name
        // walking through panel 1 never pushes the others; the user panel
        // takes what is left.
        if (i < 4)
            l->setFixedWidth(widths[i]);
        else
            l->setMinimumWidth(widths[i]);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // A stretch of 1 lets the user panel take the bar's spare width.
        bar->addWidget(l, i == 4 ? 1 : 0);
        m_panels[i] = l;
    }
    m_panels[2]->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    m_panels[3]->setText(timeText());

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    // A clock showing seconds needs no faster tick than a few times a second.
    m_clock->setInterval(250);
    // The date is refreshed with the time, so it changes at midnight without a restart.
    connect(m_clock, &QTimer::timeout, this, [this] {
        m_panels[3]->setText(timeText());
        m_panels[2]->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    });
    m_clock->start();

    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setObjectName(QStringLiteral("Timer2"));
    m_scrollTimer->setInterval(200);
    // Every 200 ms the scroller advances one step and its text is laid into the first panel.
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { showScrolledName(m_scroller.tick()); });
    m_scrollTimer->start();
}

// When signed in, this sets the captions, shows the MDI area, sets the menus by the ledger flag
// (AkuntansiAktif equal to 1) and applies the rights; a database error is shown and the remaining
// steps still run. When signed out, the panel returns, the menus and session are cleared and the
// user panel shows Demo.
void MainWindow::SetLogin(bool signedIn)
{
    AppState &st = AppState::instance();
    if (signedIn) {
        try {
            m_menu->NamaMenu(m_db, st.Bahasa);
        } catch (const DbError &e) {
            Prompter::get().tell(e.text(), st.NamaAplikasi, Prompter::Critical);
        }
        m_panel->setEnabled(false);
        m_stack->setCurrentWidget(m_mdi);
        m_menu->showSignedIn(true, st.AkuntansiAktif == 1);
        // Example: SesiUserID " admin " and SesiNoUser "7" give "User : ADMIN (7)".
        m_panels[4]->setText(QStringLiteral("User : ") + st.SesiUserID.trimmed().toUpper() + QStringLiteral(" (")
                             + st.SesiNoUser + QStringLiteral(")"));
        // Every command is disabled first, so a failure to read the grants leaves them so.
        m_menu->HakAkses({});
        try {
            m_menu->HakAkses(AccessRights::HakAkses(m_db, st.SesiNoUser));
        } catch (const DbError &e) {
            Prompter::get().tell(e.text(), st.NamaAplikasi, Prompter::Critical);
        }
        return;
    }
    m_panel->setEnabled(true);
    m_stack->setCurrentWidget(m_panel);
    m_menu->showSignedIn(false, false);
    st.signOut();
    m_userId->clear();
    m_password->clear();
    m_branch->clear();
    m_panels[4]->setText(QStringLiteral("User  :  Demo"));
    // Focus is set only when the box can take it, which is not the case during construction,
    // before the window is shown.
    if (m_userId->isEnabled() && m_userId->isVisible())
        m_userId->setFocus();
}

// A DbError from press is shown as a connection error and leaves the window as it was. Each
// refusal shows its message: the user and password refusals return at once, while BranchRefused
// goes on, like SignedIn, to SetLogin with whatever SesiLogin press left.
void MainWindow::signInPressed()
{
    AppState &st = AppState::instance();
    SignIn::Outcome outcome;
    try {
        outcome = m_signIn.press(m_userId->text(), m_password->text(), m_branch->text());
    } catch (const DbError &e) {
        Prompter::get().tell(ParameterLoader::connectionErrorText(e.text()),
                             st.NamaAplikasi, Prompter::Critical);
        return;
    }
    switch (outcome) {
    case SignIn::EndProgram:
        endProgram();
        return;
    case SignIn::UserRefused:
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, SignIn::refusalTitle(), SignIn::userRefusalText());
        return;
    case SignIn::PasswordRefused:
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, SignIn::refusalTitle(), SignIn::passwordRefusalText());
        return;
    case SignIn::BranchRefused:
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, SignIn::refusalTitle(), SignIn::userRefusalText());
        break;
    case SignIn::SignedIn:
        m_password->clear(); // the typed password does not stay in the hidden panel
        break;
    }
    SetLogin(st.SesiLogin);
}

// SesiLogin is cleared before the forms close, and SetLogin(false) then signs out the rest of the
// session.
void MainWindow::logOff()
{
    AppState::instance().SesiLogin = false;
    // Close every screen, so the next user never sees the previous user's data.
    m_dispatcher->closeAll();
    SetLogin(false);
}

// Any answer other than OK keeps the program running.
void MainWindow::exitProgram()
{
    if (Prompter::get().ask(Prompter::OkCancel, Prompter::Information, QStringLiteral("Confirm Logoff"),
                            QStringLiteral("You are about to quit this application. Are you sure ?"))
        == Prompter::AnswerOk)
        endProgram();
}

// Ends without asking, after clearing the user and sign-in fields of the session. The Close button
// and Escape in a sign-in box come here.
void MainWindow::closeProgram()
{
    AppState &st = AppState::instance();
    st.SesiUserID.clear();
    st.SesiNoUser.clear();
    st.SesiLogin = false;
    endProgram();
}

void MainWindow::endProgram()
{
    // Does nothing when m_endProgram is empty.
    if (m_endProgram)
        m_endProgram();
}

// The five control names with their own handling are tested first. Any other name goes to the
// dispatcher, through OpenMenu when MenuDispatcher::find knows it and through OpenDirect
// otherwise.
void MainWindow::choose(const QString &command)
{
    if (command == QLatin1String("mExit"))
        exitProgram();
    else if (command == QLatin1String("mnuLogOf"))
        logOff();
    else if (command == QLatin1String("mnuHelpContents"))
        helpContents();
    else if (command == QLatin1String("mnuHelpvisit"))
        visitWebsite();
    else if (command == QLatin1String("mnuHelpAbout"))
        about();
    else if (MenuDispatcher::find(command))
        m_dispatcher->OpenMenu(command);
    else
        m_dispatcher->OpenDirect(command);
}

void MainWindow::helpContents()
{
    HelpCommands::HelpContents(this);
}

void MainWindow::visitWebsite()
{
    HelpCommands::VisitWebsite(this);
}

void MainWindow::about()
{
    HelpCommands::About(this);
}

void MainWindow::activated()
{
    // Runs each time the window becomes active. Example: SesiUserID "admin" and SesiNoUser "7"
    // give "User  ADMIN(7)", a different form from SetLogin's.
    AppState &st = AppState::instance();
    setWindowTitle(st.NamaAplikasi);
    m_scroller.setText(st.NamaAplikasi);
    m_panels[3]->setText(timeText());
    m_panels[4]->setText(QStringLiteral("User  ") + st.SesiUserID.trimmed().toUpper() + QStringLiteral("(")
                         + st.SesiNoUser + QStringLiteral(")"));
}

namespace {
// The window's normal size and place (a rectangle; an earlier version kept
// Qt's geometry bytes under another key).
const QString kGeometryKey = QStringLiteral("MainWindow/normalGeometry");

// rect moved (and made smaller where it must) to lie inside room.
QRect keptInside(QRect rect, const QRect &room)
{
    // The size is bounded first, so the qBound ranges below never invert. Example: with room at
    // 0,0 of 1366x728 and rect at 1200,100 of 400x300, the size stays, left becomes qBound(0,
    // 1200, 1365 - 400 + 1) = 966 and top stays 100.
    rect.setSize(rect.size().boundedTo(room.size()));
    rect.moveLeft(qBound(room.left(), rect.left(), room.right() - rect.width() + 1));
    rect.moveTop(qBound(room.top(), rect.top(), room.bottom() - rect.height() + 1));
    return rect;
}
}

void MainWindow::showAsLastTime()
{
    // Maximized over the working area at every start, also where nothing
    // maximizes it (no window manager); what the user left serves as the size
    // and place the window takes when it is brought back to normal, kept
    // inside the working area.
    const QRect room = screen() ? screen()->availableGeometry() : QRect();
    // A missing key converts to an empty QRect, which is not valid.
    const QRect kept = QSettings().value(kGeometryKey).toRect();
    // Kept only when both the saved rectangle and the working area are valid. An empty
    // m_unmaximised makes changeEvent leave the first restore to Qt.
    m_unmaximised = kept.isValid() && room.isValid() ? keptInside(kept, room) : QRect();
    // Setting the geometry first fills the working area even where showMaximized has no effect.
    if (room.isValid())
        setGeometry(room);
    showMaximized();
    // The active window from the start, also where no window manager gives a
    // new window the focus: the menu letters work from the first key.
    activateWindow();
}

// Called on close and from m_endProgram. While the window is maximized and not yet restored, the
// kept rectangle is saved; otherwise Qt's normal geometry is used, and the current geometry is the
// last resort.
void MainWindow::keepSize() const
{
    // The size and place of the window brought back to normal.
    QRect normal = isMaximized() || isFullScreen() ? m_unmaximised : QRect();
    if (!normal.isValid())
        normal = normalGeometry();
    if (!normal.isValid())
        normal = geometry();
    QSettings settings;
    settings.setValue(kGeometryKey, normal);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    keepSize();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only a change out of maximized into a plain normal state, with a kept rectangle still
    // pending, qualifies.
    if (event->type() == QEvent::WindowStateChange && m_unmaximised.isValid()
        && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized)
        && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        // Brought back to normal the first time: the size the user left.
        const QRect normal = m_unmaximised;
        // Cleared before use, so later restores leave the geometry to Qt and keepSize stops
        // preferring it.
        m_unmaximised = QRect();
        setGeometry(normal);
    }
    // Refreshes the title and panels each time the window gains activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the three sign-in boxes are handled; every other event passes to the
    // base class.
    if (event->type() == QEvent::KeyPress
        && (watched == m_userId || watched == m_password || watched == m_branch)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Escape closes the program without confirmation, as the Close button does.
        if (key->key() == Qt::Key_Escape) {
            closeProgram();
            return true;
        }
        // Enter walks from user ID to password to branch, and Enter in the branch box signs in.
        // Returning true keeps the key from reaching the box.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_userId)
                m_password->setFocus();
            else if (watched == m_password)
                m_branch->setFocus();
            else
                signInPressed();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The scroller walks the name in by leading blanks; the panel walks it by the
// same share of its own width, so the name stays whole inside the panel on any
// screen and font (blanks are narrow and the panel is a fixed width).
void MainWindow::showScrolledName(const QString &shown)
{
    QLabel *p = m_panels[0];
    qsizetype lead = 0;
    while (lead < shown.size() && shown.at(lead) == QLatin1Char(' '))
        ++lead;
    const QString name = shown.mid(lead);
    // The free width once the name is drawn: the contents width less both margins and the name's
    // advance, less one pixel.
    const int room = p->contentsRect().width() - 2 * p->margin() - p->fontMetrics().horizontalAdvance(name) - 1;
    // At least 1, so the division below never divides by zero.
    const int steps = qMax(1, m_scroller.width());
    // The indent is room scaled by lead out of steps, capped at the full room. Example: room 200,
    // lead 3 and 10 steps give 200 * 3 / 10 = 60 pixels, while no leading blanks or no room gives
    // 0. The qint64 keeps the product from overflowing.
    p->setIndent(lead == 0 || room <= 0 ? 0 : int(qint64(room) * qMin<qsizetype>(lead, steps) / steps));
    p->setText(name);
}

} // namespace lumerak
