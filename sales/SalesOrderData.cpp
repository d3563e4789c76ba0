/*
 * Keeps the order-store factory in a function-local static that setFactory and make share; make
 * returns null until one is set.
 */
#include "sales/SalesOrderData.h"

namespace lumerak {

namespace {
SalesOrderStorage::Factory &factory()
{
    static SalesOrderStorage::Factory f;
    return f;
}
} // namespace

void SalesOrderStorage::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<SalesOrderStorage> SalesOrderStorage::make(Db &db)
{
    return factory() ? factory()(db) : nullptr;
}

} // namespace lumerak
