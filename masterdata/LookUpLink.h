// LookUpLink: ties a master window (the customer or the vendor window) that a
// document window opened to that opener, so what the master window hands back
// reaches the opener alone, never another document window open at the time.
// A link is named by its kind ("customer", "supplier"): one master window can
// be tied to one opener of each kind.
//   QWidget *w = LookUpLink::open("supplier", this, opener);   // opened and tied
//   QObject *o = LookUpLink::opener("supplier", w);             // null once the opener closed
//   LookUpLink::handBack("supplier", w, supplier, &SupplierLookUpTarget::takeSupplier);
#pragma once

#include <QObject>
#include <functional>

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

// The opener as the document window's side of the link (T: the customer's or
// the vendor's look-up interface); null when none, or when it is not one.
template <class T>
T *target(const char *kind, const QWidget *window)
{
    QObject *o = opener(kind, window);
    return o ? dynamic_cast<T *>(o) : nullptr;
}

// Hands record to the opener with take when the opener is keying a document.
// True when it was handed over.
template <class T, class Record>
bool handBack(const char *kind, const QWidget *window, const Record &record, void (T::*take)(const Record &))
{
    T *t = target<T>(kind, window);
    if (!t || !t->keyingDocument())
        return false;
    (t->*take)(record);
    return true;
}

} // namespace lumerak::LookUpLink
