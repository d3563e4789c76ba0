/*
 * Reads products from Produk for a line editor, one side at a time (sales or purchase), as paged
 * look-ups by code or name, a single product by code, and the unit list of TbSatuan. Each
 * ProductRow keeps the side it was read for, and factorOf uses it to turn a unit into a factor
 * against the stock unit.
 */
#include "documents/ProductLookups.h"
#include "core/Db.h"
#include "core/Helpers.h"
#include "documents/LookupPrefix.h"
#include "masterdata/StockUnits.h"

namespace lumerak {

namespace {

const char *productColumns = "KodeBrg, NamaBrg, Spesifikasi, SatuanJual, HargaJual, PecahanJual, Pecahan, "
                             "SatuanBeli, HargaBeli, PecahanBeli, Satuan";

ProductRow readProduct(const QSqlQuery &q, ProductSide side)
{
    ProductRow p;
    p.side = side;
    p.kodeBrg = Db::toText(q.value(0));
    p.namaBrg = Db::toText(q.value(1));
    p.spesifikasi = Db::toText(q.value(2));
    p.satuanJual = Db::toText(q.value(3));
    p.hargaJual = Db::toDouble(q.value(4));
    p.pecahanJual = Db::toDouble(q.value(5));
    p.pecahan = Db::toDouble(q.value(6));
    p.satuanBeli = Db::toText(q.value(7));
    p.hargaBeli = Db::toDouble(q.value(8));
    p.pecahanBeli = Db::toDouble(q.value(9));
    p.satuanStok = Db::toText(q.value(10));
    return p;
}

QString unitKey(const QString &unit)
{
    return unit.trimmed().toUpper();
}

} // namespace

double ProductRow::unitFactor() const
{
    // The sales unit's factor from StockUnits, multiplied by the product's own Pecahan;
    // purchaseFactor does the same with the buying unit.
    return StockUnits::unitFactor(satuanJual, pecahanJual) * NullToOne(pecahan);
}

double ProductRow::purchaseFactor() const
{
    return StockUnits::unitFactor(satuanBeli, pecahanBeli) * NullToOne(pecahan);
}

// Units are compared trimmed and in upper case; the side's own unit is tried first, then the stock
// unit at 1, then the other side's unit, e.g. a purchase row asked for its stock unit gets 1. An
// empty or unknown unit falls back to the side's own factor.
double ProductRow::factorOf(const QString &unit) const
{
    const QString u = unitKey(unit);
    const bool purchase = side == ProductSide::Purchase;
    const double own = purchase ? purchaseFactor() : unitFactor();
    if (!u.isEmpty()) {
        if (u == unitKey(purchase ? satuanBeli : satuanJual))
            return own;
        if (u == unitKey(satuanStok))
            return 1;
        if (u == unitKey(purchase ? satuanJual : satuanBeli))
            return purchase ? unitFactor() : purchaseFactor();
    }
    return own;
}

bool ProductRow::hasUnit(const QString &unit) const
{
    // An empty unit matches whenever any of the three units is empty after trimming.
    const QString u = unitKey(unit);
    return u == unitKey(satuanBeli) || u == unitKey(satuanStok) || u == unitKey(satuanJual);
}

QList<ProductRow> ProductLookups::page(const QString &prefix, int offset, int limit)
{
    QList<ProductRow> out;
    QVariantList values;
    // The condition fills values with its bound parameters, which the query below takes in the
    // same order.
    const QString match = LookupPrefix::condition(m_db, QStringLiteral("Produk"), {QStringLiteral("KodeBrg"), QStringLiteral("NamaBrg")},
                                                  prefix.trimmed(), values);
    // On the sales side only the listed Tipe values are offered; the purchase side is not
    // filtered.
    const QString which = m_side == ProductSide::Sales ? QStringLiteral("Tipe IN (0, 1, 5) AND ") : QString();
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Produk WHERE %2%3 ORDER BY NamaBrg, Jasa, JenisBrg, KodeBrg")
                                     .arg(QLatin1String(productColumns), which, match) +
                                 LookupPrefix::page(offset, limit),
                             values);
    while (q.next())
        out.append(readProduct(q, m_side));
    return out;
}

std::optional<ProductRow> ProductLookups::product(const QString &code)
{
    const QString c = code.trimmed();
    // An empty code returns nothing without a query.
    if (c.isEmpty())
        return std::nullopt;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Produk WHERE KodeBrg = ?").arg(QLatin1String(productColumns)),
                             {c});
    if (!q.next())
        return std::nullopt;
    return readProduct(q, m_side);
}

LineUnits ProductLookups::units()
{
    LineUnits units;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Simbol, Dimensi, Label1, Label2, Label3 FROM TbSatuan "
                                            "WHERE Simbol IS NOT NULL ORDER BY Satuan"));
    while (q.next())
        units.add({Db::toText(q.value(0)), int(Db::toDouble(q.value(1))), Db::toText(q.value(2)),
                   Db::toText(q.value(3)), Db::toText(q.value(4))});
    return units;
}

} // namespace lumerak
