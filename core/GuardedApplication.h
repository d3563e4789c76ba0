// GuardedApplication: the program's application object. Qt hands every event
// to its handler through notify(); an exception that leaves a handler (a
// command of a window, a timer, a signal delivered by an event) is caught
// there as a last guard, told in the system's words, and the event is given
// up: the program goes on with its windows as they were, never ends on it.
// Commands catch their own failures first (ChildScreen::guarded tells any
// exception the same way); this guard is for whatever nothing caught.
//   GuardedApplication app(argc, argv);   // in place of QApplication
//
// tellException says what an exception is: a database failure by its text
// (DbError::text()), another exception by its own text, in an OK box titled
// with the product name. A unit given up (UnitAborted) was told by the unit
// already, and a database failure already shown in its lost-connection box
// (DbError::told()), so neither is told again.
#pragma once

#include <QApplication>
#include <exception>

namespace lumerak {

void tellException(std::exception_ptr e);

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace lumerak
