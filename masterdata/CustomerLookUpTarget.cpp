/*
 * Links a customer window to the object that asked for a customer, all through LookUpLink under
 * the one kind "customer", so open, attach, of and handBack find the same link. handBack gives the
 * chosen record to the target's takeCustomer.
 */
#include "masterdata/CustomerLookUpTarget.h"
#include "masterdata/LookUpLink.h"

#include <QObject>
#include <QWidget>

namespace lumerak {

namespace {
const char *kind = "customer";
} // namespace

QString LookedUpPartner::address() const
{
    // Parts are joined with single spaces even when empty, so an empty alamat3 leaves two spaces
    // before the city.
    return alamat1 + QLatin1Char(' ') + alamat2 + QLatin1Char(' ') + alamat3 + QLatin1Char(' ') + kota;
}

QWidget *CustomerLookUpTarget::open(QObject *target, const std::function<QWidget *()> &opener)
{
    return LookUpLink::open(kind, target, opener);
}

void CustomerLookUpTarget::attach(QWidget *customerWindow, QObject *target)
{
    LookUpLink::attach(kind, customerWindow, target);
}

CustomerLookUpTarget *CustomerLookUpTarget::of(const QWidget *customerWindow)
{
    return LookUpLink::target<CustomerLookUpTarget>(kind, customerWindow);
}

bool CustomerLookUpTarget::handBack(const QWidget *customerWindow, const LookedUpCustomer &record)
{
    return LookUpLink::handBack(kind, customerWindow, record, &CustomerLookUpTarget::takeCustomer);
}

} // namespace lumerak
