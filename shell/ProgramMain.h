// The program from start to end, as main() runs it: the application object,
// the start-up sequence behind the splash window, the main window with its
// sign-in panel, the event loop, and the books' connection closed before the
// application object ends. tests/shell/tst_cleanexit runs it in a child
// process to see the program end cleanly (status 0) on every way out.
//   int main(int argc, char *argv[]) { return lumerak::runProgram(argc, argv); }
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace lumerak {

class MainWindow;
class Prompter;

struct ProgramHooks {
    QString programDir;                    // empty: beside the executable
    std::shared_ptr<Prompter> prompter;    // null: message boxes
    std::function<void(MainWindow &)> shown; // once the main window is shown
};

int runProgram(int argc, char *argv[], const ProgramHooks &hooks = {});

} // namespace lumerak
