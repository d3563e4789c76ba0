/*
 * Reads the lists and single rows that the sales screens look up: customers through the shared
 * partner helpers with the member flag added as one extra column, staff from Karyawan, and
 * special-price options from SpecialPrice. Each method runs one query and turns rows into plain
 * structs with Db's converters; nothing here writes. The customer and staff finders first resolve
 * the typed text to one code and only then read that code's row, so a text that resolves to a code
 * with no row still yields nothing.
 */
#include "sales/SalesLookups.h"
#include "core/CodeRule.h"
#include "core/Db.h"
#include "documents/PartnerLookup.h"


namespace lumerak {

namespace {

// Whether a customer is a member: the column read after the partner's own.
const QString kMember = QStringLiteral("Langganan");

// Relies on PartnerRows returning its own columns at positions 0 to 6, so the kMember column lands
// at index 7; adding a partner column there would shift it.
CustomerRow readCustomer(const QSqlQuery &q)
{
    CustomerRow c;
    PartnerRows::read(q, c);
    c.langganan = Db::toBool(q.value(7));
    return c;
}

} // namespace

QList<CustomerRow> SalesLookups::customerPage(const QString &prefix, int offset, int limit)
{
    QList<CustomerRow> out;
    QSqlQuery q = PartnerRows::page(m_db, PartnerLookup::customers(), kMember, prefix, offset, limit);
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
    // CodeRule::find returns an empty code both when nothing matches and when several codes match
    // only in case, so both cases end here as nothing.
    const QString kode = CodeRule::find(CodeRule::reader(m_db), QStringLiteral("Karyawan"), QStringLiteral("Kode"), code).code;
    if (kode.isEmpty())
        return std::nullopt;
    // The row is read by the resolved code, not by the text as typed.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Kode, Nama, Jabatan FROM Karyawan WHERE Kode = ?"), {kode});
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
        // Type is read as a number and truncated: 2.0 gives kind 2, while 0 or 7 falls outside 1
        // to 5 and becomes Other.
        const int kind = int(Db::toDouble(q.value(3)));
        o.kind = (kind >= 1 && kind <= 5) ? PriceOptionKind(kind) : PriceOptionKind::Other;
        out.append(o);
    }
    return out;
}

std::optional<CustomerRow> SalesLookups::findCustomer(const QString &typed, QStringList *several)
{
    // several is filled before the empty check, so a caller still gets the ambiguous codes when
    // nothing is returned. A null pointer skips this.
    const CodeRule::Found found = PartnerLookup::findCode(m_db, PartnerLookup::customers(), typed);
    if (several)
        *several = found.several;
    if (found.code.isEmpty())
        return std::nullopt;
    QSqlQuery q = PartnerRows::byCode(m_db, PartnerLookup::customers(), kMember, found.code);
    if (!q.next())
        return std::nullopt;
    return readCustomer(q);
}

QStringList SalesLookups::customersSameCode(const QString &code)
{
    return PartnerLookup::sameCodeAnyCase(CodeRule::reader(m_db), PartnerLookup::customers(), code);
}

std::optional<CustomerRow> SalesLookups::customer(const QString &code)
{
    // Only blanks are trimmed; the code is passed as given, without the look-up rule that
    // findCustomer applies.
    QSqlQuery q = PartnerRows::byCode(m_db, PartnerLookup::customers(), kMember, code.trimmed());
    if (!q.next())
        return std::nullopt;
    return readCustomer(q);
}

} // namespace lumerak
