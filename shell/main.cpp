// The program: starts the books (data source, company header, parameters,
// constant tables), then hands over to the main window and its sign-in panel.
#include "core/AppState.h"
#include "core/Db.h"
#include "core/OdbcSetup.h"
#include "core/Prompter.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <memory>

#if __has_include("core/Startup.h")
#include "core/Startup.h"
#define LUMERAK_HAVE_STARTUP 1
#endif

using namespace lumerak;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppState::productName());
    Prompter::install(std::make_shared<MessageBoxPrompter>());

#ifdef LUMERAK_HAVE_STARTUP
    Startup startup;
    if (!startup.run())
        return 1;
#else
    // Until the full start-up is in: the starting values and the connection,
    // re-creating the data source once when it cannot be opened.
    AppState &st = AppState::instance();
    st.setStartingValues();
    QString error;
    auto db = Db::open(st.NamaAplikasi, &error);
    if (!db) {
        RepairDSN(st.NamaAplikasi);
        db = Db::open(st.NamaAplikasi, &error);
    }
    if (!db) {
        Prompter::get().tell(error, st.NamaAplikasi, Prompter::Critical);
        return 1;
    }
    st.setDb(std::move(db));
#endif

    MainWindow window(AppState::instance().db());
    window.showMaximized();
    return app.exec();
}
