#include "shell/ProgramMain.h"

#include "core/AppState.h"
#include "core/GuardedApplication.h"
#include "core/Prompter.h"
#include "core/Startup.h"
#include "shell/MainWindow.h"
#include "shell/Splash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace lumerak {

namespace {

// With LUMERAK_MARK_SHOWN set, the program writes one line to standard error
// once the main window with its sign-in panel has been painted: the start-up
// benchmark times a real start up to that line.
class ShownMark : public QObject {
public:
    explicit ShownMark(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            qApp->removeEventFilter(this);
            // Written after this paint and the rest of the window's have finished.
            QTimer::singleShot(0, [] {
                std::fputs("lumerak: sign-in window shown\n", stderr);
                std::fflush(stderr);
            });
        }
        return false;
    }

private:
    QWidget *m_window;
};

// Qt keeps a few files in the user's runtime folder (XDG_RUNTIME_DIR) and
// says on standard error when a session has none (a terminal from su or sudo,
// a container). The program then makes one of its own before the
// application object exists: <temp>/lumerak-runtime-<uid>, the user's alone
// (mode 0700, as Qt asks of it); when that name is taken by another user or
// is not a folder, a new folder with a unique name.
void ensureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray temp = QFile::encodeName(QDir::tempPath());
    QByteArray path = temp + "/lumerak-runtime-" + QByteArray::number(::geteuid());
    struct stat st {};
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return;
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        path = temp + "/lumerak-runtime-XXXXXX";
        if (!::mkdtemp(path.data()))
            return;
    } else if ((st.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0) {
        return;
    }
    qputenv("XDG_RUNTIME_DIR", path);
}

} // namespace

int runProgram(int argc, char *argv[], const ProgramHooks &programHooks)
{
    ensureRuntimeFolder();
    // An exception no command caught is told, never the end of the program.
    GuardedApplication app(argc, argv);
    // The books' connection is closed before the application object ends
    // (declared after it, so destroyed first): a connection of the static
    // AppState closed after QApplication is gone ends the program with SIGSEGV.
    struct CloseBooks {
        ~CloseBooks() { AppState::instance().takeDb().reset(); }
    } closeBooks;
    QApplication::setApplicationName(AppState::productName());
    Prompter::install(programHooks.prompter ? programHooks.prompter : std::make_shared<MessageBoxPrompter>());

    std::unique_ptr<Splash> splash;
    Startup::Hooks hooks;
    hooks.showSplash = [&splash] {
        splash = std::make_unique<Splash>(AppState::instance());
        splash->showNow();
    };
    hooks.closeSplash = [&splash] { splash.reset(); };

    Startup startup(programHooks.programDir);
    if (startup.run(hooks) != Startup::Ready)
        return 1;

    MainWindow window(AppState::instance().db());
    std::unique_ptr<ShownMark> mark;
    if (qEnvironmentVariableIsSet("LUMERAK_MARK_SHOWN"))
        mark = std::make_unique<ShownMark>(&window);
    window.showAsLastTime();
    if (programHooks.shown)
        programHooks.shown(window);
    return app.exec();
}

} // namespace lumerak
