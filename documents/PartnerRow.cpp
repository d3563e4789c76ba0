/*
 * Builds and reads the shared partner queries. columns() lists code, name, three address lines,
 * town and phone, then any side columns. page() and byCode() put that list into a SELECT on the
 * table that PartnerLookup::Table names, and read() copies positions 0 to 6 of each returned row
 * into a PartnerRow. The column order in columns() and the indexes in read() must stay in step.
 */
#include "documents/PartnerRow.h"

#include "core/Db.h"
#include "documents/LookupPrefix.h"

namespace lumerak {

QString PartnerRow::address() const
{
    return alamat1 + QLatin1Char(' ') + alamat2 + QLatin1Char(' ') + alamat3 + QLatin1Char(' ') + kota;
}

namespace PartnerRows {

namespace {

QString columns(const PartnerLookup::Table &t, const QString &extra)
{
    // With extra "Kodepos" the list ends in "Telp, Kodepos"; an empty extra adds nothing, so no
    // trailing comma is left.
    return QStringLiteral("%1, %2, Alamat_1, Alamat_2, Alamat_3, Kota, %3%4")
        .arg(QLatin1String(t.code), QLatin1String(t.name), QLatin1String(t.phone),
             extra.isEmpty() ? QString() : QStringLiteral(", ") + extra);
}

} // namespace

void read(const QSqlQuery &q, PartnerRow &r)
{
    r.kode = Db::toText(q.value(0));
    r.nama = Db::toText(q.value(1));
    r.alamat1 = Db::toText(q.value(2));
    r.alamat2 = Db::toText(q.value(3));
    r.alamat3 = Db::toText(q.value(4));
    r.kota = Db::toText(q.value(5));
    r.telp = Db::toText(q.value(6));
}

QSqlQuery page(Db &db, const PartnerLookup::Table &t, const QString &extra, const QString &prefix, int offset,
               int limit)
{
    QVariantList values;
    // The prefix is trimmed before it is matched. values receives the parameters that the returned
    // condition binds, and they go to query in that order, ahead of any that the page clause
    // needs.
    const QString match = LookupPrefix::condition(
        db, QLatin1String(t.table), {QLatin1String(t.phone), QLatin1String(t.code), QLatin1String(t.name)},
        prefix.trimmed(), values);
    return db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5")
                            .arg(columns(t, extra), QLatin1String(t.table), match, QLatin1String(t.name),
                                 QLatin1String(t.code)) +
                        LookupPrefix::page(offset, limit),
                    values);
}

QSqlQuery byCode(Db &db, const PartnerLookup::Table &t, const QString &extra, const QString &code)
{
    return db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(columns(t, extra), QLatin1String(t.table), QLatin1String(t.code)),
                    {code});
}

} // namespace PartnerRows
} // namespace lumerak
