/*
 * Reads vendors for the purchase screens through the shared partner helpers. Each call is narrowed
 * to the suppliers' kind with an empty second filter, and each result row becomes a SupplierRow
 * through PartnerRows::read.
 */
#include "purchasing/PurchaseLookups.h"
#include "core/Db.h"
#include "documents/PartnerLookup.h"

namespace lumerak {

QList<SupplierRow> PurchaseLookups::supplierPage(const QString &prefix, int offset, int limit)
{
    QList<SupplierRow> out;
    QSqlQuery q = PartnerRows::page(m_db, PartnerLookup::suppliers(), QString(), prefix, offset, limit);
    while (q.next()) {
        SupplierRow s;
        PartnerRows::read(q, s);
        out.append(s);
    }
    return out;
}

std::optional<SupplierRow> PurchaseLookups::findSupplier(const QString &typed, QStringList *several)
{
    const CodeRule::Found found = PartnerLookup::findCode(m_db, PartnerLookup::suppliers(), typed);
    if (several)
        *several = found.several;
    // The candidate codes are copied out before this test, so a caller still gets the several
    // matches when nothing is returned. Only a single found code goes on to a full read.
    if (found.code.isEmpty())
        return std::nullopt;
    return supplier(found.code);
}

std::optional<SupplierRow> PurchaseLookups::supplier(const QString &code)
{
    QSqlQuery q = PartnerRows::byCode(m_db, PartnerLookup::suppliers(), QString(), code);
    if (!q.next())
        return std::nullopt;
    SupplierRow s;
    PartnerRows::read(q, s);
    return s;
}

} // namespace lumerak
