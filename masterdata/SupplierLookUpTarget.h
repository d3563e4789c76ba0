// SupplierLookUpTarget: a document window that can take a vendor from the
// vendor window (F01). A purchase window opens the vendor window (titled
// "Supplier", through ScreenRegistry::openMenu, tied to the opener by
// masterdata/LookUpLink as the customer's is) to register a new vendor while
// it keys a document; when the vendor window is left with Exit it hands the
// vendor it shows back to the window that opened it — to that window alone,
// never to another purchase window that happens to be open.
//
// The document window:
//   QWidget *w = SupplierLookUpTarget::open(this);   // opens "F01" titled "Supplier", tied to this window
// The vendor window:
//   if (auto *t = SupplierLookUpTarget::of(this); t && t->keyingDocument()) start in add mode;
//   on Exit: SupplierLookUpTarget::handBack(this, {phone, name, code, ...});
#pragma once

#include "masterdata/CustomerLookUpTarget.h"

#include <functional>

class QObject;
class QWidget;

namespace lumerak {

// The vendor as the vendor window shows it: its stored texts, unchanged.
using LookedUpSupplier = LookedUpPartner;

class SupplierLookUpTarget {
public:
    virtual ~SupplierLookUpTarget() = default;

    // The window is keying a document now: the vendor window starts in its add
    // mode, and its Exit hands the vendor back.
    virtual bool keyingDocument() const = 0;
    // The vendor handed back: the window adds it to its vendor list, selects it
    // and takes its name and address.
    virtual void takeSupplier(const LookedUpSupplier &supplier) = 0;

    // Opens the vendor window through the menu dispatcher (the user's own F01
    // rights, its band reading "Supplier") and ties it to target (a QObject
    // that implements this interface). opener replaces the dispatcher (tests).
    static QWidget *open(QObject *target, const std::function<QWidget *()> &opener = {});
    static void attach(QWidget *supplierWindow, QObject *target);
    // The window a vendor window hands back to: the one that opened it (also
    // while it is being opened); null when none, or when that window has closed.
    static SupplierLookUpTarget *of(const QWidget *supplierWindow);
    // The vendor window's Exit: hands the vendor to its opener when the opener
    // is keying a document. True when it was handed over.
    static bool handBack(const QWidget *supplierWindow, const LookedUpSupplier &supplier);
};

} // namespace lumerak
