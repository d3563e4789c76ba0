/*
 * Reads the pick lists of the sales report screens straight from the Customer, Produk and
 * JenisProduk tables. Each list runs one query and turns every row into a code, a name and a third
 * text, in the query's order. Nothing is written.
 */
#include "sales/SalesReportLists.h"
#include "core/Db.h"
#include "ledger/ReportChoice.h"

namespace lumerak {

namespace {

// The first two columns become code and name. The third column is read only when third is true, so
// a two-column select such as the categories must pass false, and its third field stays empty.
QList<PickRecord> records(Db &db, const QString &sql, bool third = true)
{
    QList<PickRecord> out;
    QSqlQuery q = db.query(sql);
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1)), third ? Db::toText(q.value(2)) : QString()});
    return out;
}

} // namespace

QList<PickRecord> SalesReportLists::customers(Db &db, CustomerOrder order)
{
    QString orderBy = QStringLiteral("KodeCus");
    // The CASE sorts first, putting rows with a Null name or phone ahead of all others however the
    // engine orders Nulls, and KodeCus breaks ties. Example: names Null, Ana, Ana give the Null
    // row first, then the two Anas by code.
    if (order == ByName)
        orderBy = QStringLiteral("CASE WHEN NamaCus IS NULL THEN 0 ELSE 1 END, NamaCus, KodeCus");
    else if (order == ByPhone)
        orderBy = QStringLiteral("CASE WHEN Telp IS NULL THEN 0 ELSE 1 END, Telp, KodeCus");
    return records(db, QStringLiteral("SELECT KodeCus, NamaCus, Telp FROM Customer ORDER BY ") + orderBy);
}

QList<PickRecord> SalesReportLists::customersOfCode(Db &db, const QString &code)
{
    QList<PickRecord> out;
    // The stored code is trimmed and both sides are upper-cased, so a typed " ab " finds AB. The
    // typed code is bound, not spliced into the SQL.
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeCus, NamaCus, Telp FROM Customer WHERE UPPER(TRIM(KodeCus)) = UPPER(?) "
                                          "ORDER BY KodeCus"),
                           {code.trimmed()});
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2))});
    return out;
}

QList<PickRecord> SalesReportLists::products(Db &db)
{
    return records(db, QStringLiteral("SELECT KodeBrg, NamaBrg, Spesifikasi FROM Produk ORDER BY KodeBrg"));
}

QList<PickRecord> SalesReportLists::categories(Db &db)
{
    return records(db, QStringLiteral("SELECT KodeJenisProduk, JenisProduk FROM JenisProduk ORDER BY KodeJenisProduk"), false);
}

QStringList SalesReportLists::customerEntries(Db &db)
{
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeCus, NamaCus FROM Customer ORDER BY KodeCus"));
    while (q.next())
        out << ReportChoice::entry(Db::toText(q.value(0)), Db::toText(q.value(1)), 10);
    return out;
}

} // namespace lumerak
