#include "shell/ProgramMain.h"

#include "core/AppState.h"
#include "core/Prompter.h"
#include "core/Startup.h"
#include "ledger/Akuntansi.h"
#include "shell/MainWindow.h"
#include "shell/Splash.h"

#include <QApplication>

namespace lumerak {

int runProgram(int argc, char *argv[], const ProgramHooks &programHooks)
{
    QApplication app(argc, argv);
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
    hooks.loadAkunDetail = [](Db &db, AppState &state) { Akuntansi::LoadAkunDetail(db, state); };

    Startup startup(programHooks.programDir);
    if (startup.run(hooks) != Startup::Ready)
        return 1;

    MainWindow window(AppState::instance().db());
    window.showAsLastTime();
    if (programHooks.shown)
        programHooks.shown(window);
    return app.exec();
}

} // namespace lumerak
