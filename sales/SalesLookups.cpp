#include "sales/SalesLookups.h"
#include "core/Db.h"
#include "documents/LookupPrefix.h"
#include "documents/PartnerLookup.h"


namespace lumerak {

namespace {

const char *customerColumns = "KodeCus, NamaCus, Alamat_1, Alamat_2, Alamat_3, Kota, Telp, Langganan";

CustomerRow readCustomer(const QSqlQuery &q)
{
    CustomerRow c;
    c.kode = Db::toText(q.value(0));
    c.nama = Db::toText(q.value(1));
    c.alamat1 = Db::toText(q.value(2));
    c.alamat2 = Db::toText(q.value(3));
    c.alamat3 = Db::toText(q.value(4));
    c.kota = Db::toText(q.value(5));
    c.telp = Db::toText(q.value(6));
    c.langganan = Db::toBool(q.value(7));
    return c;
}

} // namespace

QString CustomerRow::address() const
{
    return alamat1 + QLatin1Char(' ') + alamat2 + QLatin1Char(' ') + alamat3 + QLatin1Char(' ') + kota;
}

QList<CustomerRow> SalesLookups::customerPage(const QString &prefix, int offset, int limit)
{
    QList<CustomerRow> out;
    QVariantList values;
    const QString match = LookupPrefix::condition(
        m_db, QStringLiteral("Customer"), {QStringLiteral("Telp"), QStringLiteral("KodeCus"), QStringLiteral("NamaCus")}, prefix.trimmed(), values);
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Customer WHERE %2 ORDER BY NamaCus, KodeCus")
                                     .arg(QLatin1String(customerColumns), match) +
                                 LookupPrefix::page(offset, limit),
                             values);
    while (q.next())
        out.append(readCustomer(q));
    return out;
}

QList<StaffRow> SalesLookups::staff()
{
    QList<StaffRow> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Kode, Nama, Jabatan FROM Karyawan ORDER BY Kode"));
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2))});
    return out;
}

std::optional<StaffRow> SalesLookups::staffMember(const QString &code)
{
    const QString wanted = code.trimmed().toUpper();
    if (wanted.isEmpty())
        return std::nullopt;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Kode, Nama, Jabatan FROM Karyawan WHERE UPPER(TRIM(Kode)) = ? "
                                            "ORDER BY Kode"),
                             {wanted});
    if (!q.next())
        return std::nullopt;
    return StaffRow{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2))};
}

QList<PriceOption> SalesLookups::specialPrices()
{
    QList<PriceOption> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Kode, Description, Nilai, Type FROM SpecialPrice "
                                            "WHERE Range = 1 OR Range = 3 ORDER BY Kode"));
    while (q.next()) {
        PriceOption o;
        o.kode = Db::toText(q.value(0));
        o.description = Db::toText(q.value(1));
        o.nilai = Db::toDouble(q.value(2));
        const int kind = int(Db::toDouble(q.value(3)));
        o.kind = (kind >= 1 && kind <= 5) ? PriceOptionKind(kind) : PriceOptionKind::Other;
        out.append(o);
    }
    return out;
}

std::optional<CustomerRow> SalesLookups::findCustomer(const QString &typed)
{
    const QString code = PartnerLookup::findCode(m_db, PartnerLookup::customers(), typed);
    if (code.isNull())
        return std::nullopt;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Customer WHERE KodeCus = ?").arg(QLatin1String(customerColumns)),
                             {code});
    if (!q.next())
        return std::nullopt;
    return readCustomer(q);
}

std::optional<CustomerRow> SalesLookups::customer(const QString &code)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Customer WHERE KodeCus = ?").arg(QLatin1String(customerColumns)),
                             {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return readCustomer(q);
}

} // namespace lumerak
