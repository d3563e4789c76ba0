/*
 * Vendor-side wrappers over LookUpLink, each passing the same kind tag. When open is given no
 * opener, it falls back to the menu dispatcher.
 */
#include "masterdata/SupplierLookUpTarget.h"
#include "core/ScreenRegistry.h"
#include "masterdata/LookUpLink.h"

#include <QObject>
#include <QWidget>

namespace lumerak {

namespace {
// The tag every call here passes, so that open, attach, of and handBack find the same link.
const char *kind = "supplier";
} // namespace

QWidget *SupplierLookUpTarget::open(QObject *target, const std::function<QWidget *()> &opener)
{
    if (opener)
        return LookUpLink::open(kind, target, opener);
    return LookUpLink::open(kind, target, [] {
        return ScreenRegistry::openMenu(QStringLiteral("F01"), QStringLiteral("Supplier"));
    });
}

void SupplierLookUpTarget::attach(QWidget *supplierWindow, QObject *target)
{
    LookUpLink::attach(kind, supplierWindow, target);
}

SupplierLookUpTarget *SupplierLookUpTarget::of(const QWidget *supplierWindow)
{
    return LookUpLink::target<SupplierLookUpTarget>(kind, supplierWindow);
}

bool SupplierLookUpTarget::handBack(const QWidget *supplierWindow, const LookedUpSupplier &record)
{
    // takeSupplier is the member LookUpLink is given to deliver the record to the opener.
    return LookUpLink::handBack(kind, supplierWindow, record, &SupplierLookUpTarget::takeSupplier);
}

} // namespace lumerak
