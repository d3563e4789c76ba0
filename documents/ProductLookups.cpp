#include "documents/ProductLookups.h"
#include "core/Db.h"
#include "core/Helpers.h"

namespace lumerak {

namespace {

ProductRow readProduct(const QSqlQuery &q)
{
    ProductRow p;
    p.kodeBrg = Db::toText(q.value(0));
    p.namaBrg = Db::toText(q.value(1));
    p.spesifikasi = Db::toText(q.value(2));
    p.satuanJual = Db::toText(q.value(3));
    p.hargaJual = Db::toDouble(q.value(4));
    p.pecahanJual = Db::toDouble(q.value(5));
    p.pecahan = Db::toDouble(q.value(6));
    return p;
}

const char *productColumns = "KodeBrg, NamaBrg, Spesifikasi, SatuanJual, HargaJual, PecahanJual, Pecahan";

} // namespace

double ProductRow::unitFactor() const
{
    return NullToOne(pecahanJual) * NullToOne(pecahan);
}

QList<ProductRow> ProductLookups::products()
{
    QList<ProductRow> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Produk WHERE Tipe IN (0, 1, 5) "
                                            "ORDER BY NamaBrg, Jasa, JenisBrg, KodeBrg")
                                 .arg(QLatin1String(productColumns)));
    while (q.next())
        out.append(readProduct(q));
    return out;
}

std::optional<ProductRow> ProductLookups::product(const QString &code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Produk WHERE KodeBrg = ?").arg(QLatin1String(productColumns)),
                             {c});
    if (!q.next())
        return std::nullopt;
    return readProduct(q);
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
