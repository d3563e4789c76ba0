// ProductLookups: the items and units a document's line editor reads, on the
// sales and the purchase side alike. The side picks the unit, price and factor
// a new line of an item starts with (sales: SatuanJual, HargaJual,
// PecahanJual; purchase: SatuanBeli, HargaBeli, PecahanBeli). Reads only;
// every typed value is bound.
//   ProductLookups l(db, ProductSide::Purchase);
//   auto p = l.product("0000000001");   // the item of that code, or nothing
//   p->factorOf("BOX")                  // pieces per box, whichever of its units "BOX" is
#pragma once

#include "documents/LinePricing.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class Db;

enum class ProductSide { Sales, Purchase };

struct ProductRow {
    QString kodeBrg, namaBrg, spesifikasi;
    ProductSide side = ProductSide::Sales;
    // The product's three units and their stored factors.
    QString satuanJual, satuanBeli, satuanStok;
    double hargaJual = 0, hargaBeli = 0;
    double pecahanJual = 0; // stock units per sales unit (before the stock unit's own factor)
    double pecahanBeli = 0; // the same of the purchase unit
    double pecahan = 0;     // factor of the stock unit

    // What a new line of the item starts with on its side: the unit and the price.
    QString unit() const { return side == ProductSide::Purchase ? satuanBeli : satuanJual; }
    double price() const { return side == ProductSide::Purchase ? hargaBeli : hargaJual; }
    // Pieces per sales unit: the unit's factor times the stock unit's, a missing one counting 1.
    double unitFactor() const;
    // Pieces per purchase unit, the same way.
    double purchaseFactor() const;
    // The factor of the unit a line ends with: the side's own unit first, then
    // the stock unit (1), then the other side's unit; a unit that is none of
    // the item's keeps the side's factor. Units compare without regard to case
    // and outer blanks.
    double factorOf(const QString &unit) const;
    // Whether the unit is one of the item's three.
    bool hasUnit(const QString &unit) const;
};

class ProductLookups {
public:
    explicit ProductLookups(Db &db, ProductSide side = ProductSide::Sales) : m_db(db), m_side(side) {}

    // One page of the item list (by name; sales the items of types 0, 1 and 5,
    // purchases every item): the items whose code or name begins with the
    // prefix (without regard to case; every item for an empty prefix), in that
    // order, from the offset on. An indexed read (the item box's list).
    QList<ProductRow> page(const QString &prefix, int offset, int limit);
    std::optional<ProductRow> product(const QString &code);
    LineUnits units();

private:
    Db &m_db;
    ProductSide m_side;
};

} // namespace lumerak
