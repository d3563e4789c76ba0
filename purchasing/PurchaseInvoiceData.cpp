/*
 * Keeps the single storage factory in a function-local static, built on first use, so a
 * registration made during another file's static initialization finds it ready.
 */
#include "purchasing/PurchaseInvoiceData.h"

namespace lumerak {

namespace {
PurchaseInvoiceStorage::Factory &factory()
{
    static PurchaseInvoiceStorage::Factory f;
    return f;
}
} // namespace

void PurchaseInvoiceStorage::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<PurchaseInvoiceStorage> PurchaseInvoiceStorage::make(Db &db)
{
    return factory() ? factory()(db) : nullptr;
}

} // namespace lumerak
