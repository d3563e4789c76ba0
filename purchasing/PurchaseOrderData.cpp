/*
 * Keeps one process-wide storage factory in a function-local static, so make returns null until
 * setFactory installs one.
 */
#include "purchasing/PurchaseOrderData.h"

namespace lumerak {

namespace {
PurchaseOrderStorage::Factory &factory()
{
    static PurchaseOrderStorage::Factory f;
    return f;
}
} // namespace

void PurchaseOrderStorage::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<PurchaseOrderStorage> PurchaseOrderStorage::make(Db &db)
{
    return factory() ? factory()(db) : nullptr;
}

} // namespace lumerak
