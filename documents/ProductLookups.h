// ProductLookups: the items and units a document's line editor reads, on the
// sales and the purchase side alike. Reads only; every typed value is bound.
//   ProductLookups l(db);
//   auto p = l.product("0000000001");   // the item of that code, or nothing
#pragma once

#include "documents/LinePricing.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class Db;

struct ProductRow {
    QString kodeBrg, namaBrg, spesifikasi, satuanJual;
    double hargaJual = 0;
    double pecahanJual = 0; // factor of the sales unit
    double pecahan = 0;     // factor of the stock unit
    // Pieces per sales unit: the two factors multiplied, a missing one counting 1.
    double unitFactor() const;
};

class ProductLookups {
public:
    explicit ProductLookups(Db &db) : m_db(db) {}

    QList<ProductRow> products();            // items of types 0, 1 and 5, by name
    std::optional<ProductRow> product(const QString &code);
    LineUnits units();

private:
    Db &m_db;
};

} // namespace lumerak
