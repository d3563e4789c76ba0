// Stock units: every stock figure (OnHand, the stock card, the purchase
// layers' QtySisa and the trails of what documents took from them) is kept in
// the product's stock unit `Satuan`. A document line in a purchase or sales
// unit converts by that unit's factor (PecahanBeli / PecahanJual, stored on
// the line as Qty2), and a unit measured in sizes (TbSatuan.Dimensi: 1 the
// length, 2 and 3 length and width) multiplies in the sizes it shows; blank or
// zero sizes and factors count 1. A purchase layer's cost per stock unit is
// its Netto over what it bought in stock units.
//   2 sheets of a unit with Dimensi 2, 1.5 x 2, factor 3:
//   pricingQuantity(2, 2, 1.5, 2) == 6, stockQuantity(2, 3, 2, 1.5, 2) == 18
#pragma once

#include "core/Db.h"

#include <QHash>
#include <QString>

namespace lumerak {

class StockUnits {
public:
    // A size or factor as documents count it: blank, zero or not a number is 1.
    static double nullToOne(const QVariant &value);
    static double nullToOne(double value) { return value == 0.0 ? 1.0 : value; }

    // How many size inputs a unit shows: Dimensi 1 the length, 2 and 3 length
    // and width, any other value none.
    static int sizeInputs(int dimensi);

    // The quantity a line is priced by: the quantity times the sizes its unit shows.
    static double pricingQuantity(double qty, int dimensi, double panjang, double lebar);
    // The quantity in stock units: the pricing quantity times the unit factor.
    static double stockQuantity(double qty, double unitFactor, int dimensi, double panjang, double lebar);

    // The unit factor of a product's sales or purchase unit: the stored factor,
    // or 1 when the unit is blank or its factor is 0 or missing.
    static double unitFactor(const QVariant &unit, const QVariant &factor);

    // Dimensi of a unit by its symbol (as documents store it); 0 for a unit
    // that is not in TbSatuan.
    static int dimensi(Db &db, const QString &unitSymbol);
};

// Dimensi looked up once per unit symbol, for a save that meets the same unit
// on many lines.
class UnitDimensions {
public:
    explicit UnitDimensions(Db &db) : m_db(db) {}
    int of(const QString &unitSymbol);

private:
    Db &m_db;
    QHash<QString, int> m_known;
};

} // namespace lumerak
