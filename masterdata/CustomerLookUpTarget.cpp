#include "masterdata/CustomerLookUpTarget.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace lumerak {

namespace {

// Lives as a child of the customer window and names its opener.
class TargetLink : public QObject {
public:
    explicit TargetLink(QWidget *window, QObject *target) : QObject(window), target(target)
    {
        setObjectName(QStringLiteral("customerLookUpTarget"));
    }
    QPointer<QObject> target;
};

QPointer<QObject> &opening()
{
    static QPointer<QObject> p;
    return p;
}

CustomerLookUpTarget *asTarget(QObject *o)
{
    return o ? dynamic_cast<CustomerLookUpTarget *>(o) : nullptr;
}

} // namespace

QString LookedUpCustomer::address() const
{
    return alamat1 + QLatin1Char(' ') + alamat2 + QLatin1Char(' ') + alamat3 + QLatin1Char(' ') + kota;
}

QWidget *CustomerLookUpTarget::open(QObject *target, const std::function<QWidget *()> &opener)
{
    QPointer<QObject> previous = opening();
    opening() = target;
    QWidget *w = nullptr;
    try {
        w = opener ? opener() : nullptr;
    } catch (...) {
        opening() = previous;
        throw;
    }
    opening() = previous;
    if (w)
        attach(w, target);
    return w;
}

void CustomerLookUpTarget::attach(QWidget *customerWindow, QObject *target)
{
    if (!customerWindow)
        return;
    auto *link = customerWindow->findChild<TargetLink *>(QStringLiteral("customerLookUpTarget"),
                                                         Qt::FindDirectChildrenOnly);
    if (link)
        link->target = target;
    else
        new TargetLink(customerWindow, target);
}

CustomerLookUpTarget *CustomerLookUpTarget::of(const QWidget *customerWindow)
{
    if (customerWindow) {
        if (auto *link = customerWindow->findChild<TargetLink *>(QStringLiteral("customerLookUpTarget"),
                                                                 Qt::FindDirectChildrenOnly))
            return asTarget(link->target);
    }
    return asTarget(opening());
}

bool CustomerLookUpTarget::handBack(const QWidget *customerWindow, const LookedUpCustomer &customer)
{
    CustomerLookUpTarget *t = of(customerWindow);
    if (!t || !t->keyingDocument())
        return false;
    t->takeCustomer(customer);
    return true;
}

} // namespace lumerak
