#include "purchasing/PurchaseLookups.h"
#include "core/Db.h"
#include "documents/LookupPrefix.h"
#include "documents/PartnerLookup.h"

namespace lumerak {

namespace {

const char *supplierColumns = "KodeSup, NamaSup, Alamat_1, Alamat_2, Alamat_3, Kota, Telp";

SupplierRow readSupplier(const QSqlQuery &q)
{
    SupplierRow s;
    s.kode = Db::toText(q.value(0));
    s.nama = Db::toText(q.value(1));
    s.alamat1 = Db::toText(q.value(2));
    s.alamat2 = Db::toText(q.value(3));
    s.alamat3 = Db::toText(q.value(4));
    s.kota = Db::toText(q.value(5));
    s.telp = Db::toText(q.value(6));
    return s;
}

} // namespace

QString SupplierRow::address() const
{
    return alamat1 + QLatin1Char(' ') + alamat2 + QLatin1Char(' ') + alamat3 + QLatin1Char(' ') + kota;
}

QList<SupplierRow> PurchaseLookups::supplierPage(const QString &prefix, int offset, int limit)
{
    QList<SupplierRow> out;
    QVariantList values;
    const QString match = LookupPrefix::condition(
        m_db, QStringLiteral("Supplier"), {QStringLiteral("Telp"), QStringLiteral("KodeSup"), QStringLiteral("NamaSup")},
        prefix.trimmed(), values);
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Supplier WHERE %2 ORDER BY NamaSup, KodeSup")
                                     .arg(QLatin1String(supplierColumns), match) +
                                 LookupPrefix::page(offset, limit),
                             values);
    while (q.next())
        out.append(readSupplier(q));
    return out;
}

std::optional<SupplierRow> PurchaseLookups::findSupplier(const QString &typed)
{
    const QString code = PartnerLookup::findCode(m_db, PartnerLookup::suppliers(), typed);
    if (code.isNull())
        return std::nullopt;
    return supplier(code);
}

std::optional<SupplierRow> PurchaseLookups::supplier(const QString &code)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Supplier WHERE KodeSup = ?").arg(QLatin1String(supplierColumns)),
                             {code});
    if (!q.next())
        return std::nullopt;
    return readSupplier(q);
}

} // namespace lumerak
