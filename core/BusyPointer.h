// BusyPointer: the hourglass pointer for the length of a scope (a read or a
// print), put back however the scope ends.
//   { BusyPointer busy; shown = queries().load(number); }
// showServerWait(): the hourglass from the first statement sent to the books
// until the program is back in its event loop. Db calls it for every
// statement, transaction and connection it makes, so every wait on the
// server (a row another workstation holds, a slow network, a long posting)
// shows, whichever window or command waits; a box asked in the middle of
// the work runs the event loop and shows the plain pointer.
#pragma once

#include <QApplication>

namespace lumerak {

struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Does nothing off the application's own thread or without a screen (the
// command-line tools); once shown, costs one test per statement.
void showServerWait();

} // namespace lumerak
