// The program: starts the books (single copy, data source, company header,
// parameters, messages, constant tables) behind the splash window, then hands
// over to the main window and its sign-in panel (shell/ProgramMain).
#include "core/HeapPages.h"
#include "shell/ProgramMain.h"

int main(int argc, char *argv[])
{
    lumerak::serveHeapInLargePages(argv);
    return lumerak::runProgram(argc, argv);
}
