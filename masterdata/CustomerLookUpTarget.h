// CustomerLookUpTarget: a document window that can take a customer from the
// customer window. A sales window opens the customer window (menu "F05",
// through the dispatcher, so the user's F05 rights apply) to register a new
// customer while it keys a document; when the customer window is left with
// Exit it hands the customer it shows back to the window that opened it — to
// that window alone, never to another sales window that happens to be open.
//
// The document window:
//   QWidget *w = CustomerLookUpTarget::open(this, opener);   // opens "F05", tied to this window
// The customer window:
//   if (auto *t = CustomerLookUpTarget::of(this); t && t->keyingDocument()) start in add mode;
//   on Exit: CustomerLookUpTarget::handBack(this, {phone, name, code, ...});
#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace lumerak {

// The partner (customer or vendor) as its master window shows it: its stored texts, unchanged.
struct LookedUpPartner {
    QString phone;
    QString name;
    QString code;
    QString alamat1, alamat2, alamat3;
    QString kota;
    // The address lines and the town joined by single blanks (a missing part keeps its blank).
    QString address() const;
};
using LookedUpCustomer = LookedUpPartner;

class CustomerLookUpTarget {
public:
    virtual ~CustomerLookUpTarget() = default;

    // The window is keying a document now: the customer window starts in its
    // add mode, and its Exit hands the customer back.
    virtual bool keyingDocument() const = 0;
    // The customer handed back: the window adds it to its customer list,
    // selects it and takes its name, address and member discount.
    virtual void takeCustomer(const LookedUpCustomer &customer) = 0;

    // Opens the customer window with opener (which returns it, or null when it
    // did not open) and ties it to target (a QObject that implements this
    // interface). The window opened last by another target is tied to that one.
    static QWidget *open(QObject *target, const std::function<QWidget *()> &opener);
    // Ties an open customer window to its opener.
    static void attach(QWidget *customerWindow, QObject *target);
    // The window a customer window hands back to: the one that opened it (also
    // while it is being opened); null when none, or when that window has closed.
    static CustomerLookUpTarget *of(const QWidget *customerWindow);
    // The customer window's Exit: hands the customer to its opener when the
    // opener is keying a document. True when it was handed over.
    static bool handBack(const QWidget *customerWindow, const LookedUpCustomer &customer);
};

} // namespace lumerak
