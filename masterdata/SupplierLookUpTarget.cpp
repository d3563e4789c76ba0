#include "masterdata/SupplierLookUpTarget.h"
#include "core/ScreenRegistry.h"
#include "masterdata/LookUpLink.h"

#include <QObject>
#include <QWidget>

namespace lumerak {

namespace {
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
    QObject *o = LookUpLink::opener(kind, supplierWindow);
    return o ? dynamic_cast<SupplierLookUpTarget *>(o) : nullptr;
}

bool SupplierLookUpTarget::handBack(const QWidget *supplierWindow, const LookedUpSupplier &supplier)
{
    SupplierLookUpTarget *t = of(supplierWindow);
    if (!t || !t->keyingDocument())
        return false;
    t->takeSupplier(supplier);
    return true;
}

} // namespace lumerak
