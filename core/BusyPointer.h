// BusyPointer: the hourglass pointer for the length of a scope (a read or a
// print), put back however the scope ends.
//   { BusyPointer busy; shown = queries().load(number); }
#pragma once

#include <QApplication>

namespace lumerak {

struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace lumerak
