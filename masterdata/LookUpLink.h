// LookUpLink: ties a master window (the customer or the vendor window) that a
// document window opened to that opener, so what the master window hands back
// reaches the opener alone, never another document window open at the time.
// A link is named by its kind ("customer", "supplier"): one master window can
// be tied to one opener of each kind.
//   QWidget *w = LookUpLink::open("supplier", this, opener);   // opened and tied
//   QObject *o = LookUpLink::opener("supplier", w);             // null once the opener closed
#pragma once

#include <functional>

class QObject;
class QWidget;

namespace lumerak::LookUpLink {

// Runs opener (which returns the window, or null when it did not open) and ties
// the window to target; while opener runs, opener(kind, anything) gives target.
QWidget *open(const char *kind, QObject *target, const std::function<QWidget *()> &opener);
// Ties an open master window to its opener.
void attach(const char *kind, QWidget *window, QObject *target);
// The window the master window hands back to: the one that opened it (also while
// it is being opened); null when none, or when that window has closed.
QObject *opener(const char *kind, const QWidget *window);

} // namespace lumerak::LookUpLink
