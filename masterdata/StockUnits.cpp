/*
 * Converts document quantities into stock units. Sizes and factors that are blank, zero or not a
 * number count as 1, and a unit's Dimensi decides how many sizes multiply in. UnitDimensions reads
 * Dimensi from TbSatuan once per trimmed symbol and keeps it.
 */
#include "masterdata/StockUnits.h"

namespace lumerak {

double StockUnits::nullToOne(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 1.0;
    bool ok = false;
    // The value is parsed from its text, so " 2.5 " reads 2.5, while text that fails to parse
    // reads 1.
    const double d = value.toString().trimmed().toDouble(&ok);
    return (!ok || d == 0.0) ? 1.0 : d;
}

int StockUnits::sizeInputs(int dimensi)
{
    if (dimensi == 2 || dimensi == 3)
        return 2;
    // Every other value, including the 0 of a unit not in TbSatuan, shows no sizes.
    return dimensi == 1 ? 1 : 0;
}

double StockUnits::pricingQuantity(double qty, int dimensi, double panjang, double lebar)
{
    switch (sizeInputs(dimensi)) {
    case 2:
        return qty * nullToOne(panjang) * nullToOne(lebar);
    case 1:
        return qty * nullToOne(panjang);
    default:
        return qty;
    }
}

double StockUnits::stockQuantity(double qty, double unitFactor, int dimensi, double panjang, double lebar)
{
    return nullToOne(unitFactor) * pricingQuantity(qty, dimensi, panjang, lebar);
}

double StockUnits::unitFactor(const QVariant &unit, const QVariant &factor)
{
    // A blank unit ignores its stored factor, so such a product always counts factor 1.
    if (Db::toText(unit).trimmed().isEmpty())
        return 1.0;
    return nullToOne(factor);
}

int StockUnits::dimensi(Db &db, const QString &unitSymbol)
{
    const QVariant v =
        db.scalar(QStringLiteral("SELECT Dimensi FROM TbSatuan WHERE Simbol = ? ORDER BY Satuan"), {unitSymbol.trimmed()});
    // A missing or null Dimensi reads 0, so the unit shows no sizes.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

int UnitDimensions::of(const QString &unitSymbol)
{
    // The key is trimmed, so " m" and "m" share one lookup, and a 0 is kept too, so an unknown
    // unit is read once.
    const QString key = unitSymbol.trimmed();
    auto it = m_known.constFind(key);
    if (it != m_known.constEnd())
        return *it;
    const int d = StockUnits::dimensi(m_db, key);
    m_known.insert(key, d);
    return d;
}

} // namespace lumerak
