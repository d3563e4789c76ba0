/*
 * Reads stored sales invoices for the invoice screen. load joins the invoice to its customer and
 * salesperson, fills the header with fallbacks for missing dates and times, then takes the lines
 * through readStoredLines. searchQuery builds one SQL text whose placeholders are bound in the
 * order the values list is filled, and wraps it in a PagedQuery that search and searchPages both
 * read. criteriaList and criterionOf walk the same invoiceCriteria table, so the shown list and
 * the lookup agree; searchOrders maps invoice criteria onto the sales order search for unbilled
 * orders.
 */
#include "sales/InvoiceQueries.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "documents/ProductLookups.h"
#include "documents/StoredLines.h"

namespace lumerak {

namespace {
// Tries the driver's own conversion first; a text value is then parsed from its first 19
// characters as yyyy-MM-dd HH:mm:ss, which drops fractional seconds or a zone suffix, and last as
// ISO. An unparsable value gives an invalid QDateTime, which load replaces with the start of the
// invoice date.
QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    QDateTime dt = v.toDateTime();
    if (!dt.isValid()) {
        const QString s = v.toString();
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODate);
    }
    return dt;
}


// Pairs a shown text with its criterion; the table order is the order criteriaList returns.
struct CriterionName {
    const char *name;
    InvoiceQueries::Criterion criterion;
};
// criterionOf compares the whole trimmed text, inner blanks included, so a typed name must match
// an entry here exactly apart from letter case.
const CriterionName invoiceCriteria[] = {
    {"S.O Number", InvoiceQueries::OrderNumber},
    {"S.O Date", InvoiceQueries::OrderDate},
    {"Invoice Number", InvoiceQueries::InvoiceNumber},
    {"Invoice Date", InvoiceQueries::InvoiceDate},
    {"Customer Name", InvoiceQueries::CustomerName},
    {"Customer ID", InvoiceQueries::CustomerId},
    {"Phone", InvoiceQueries::Phone},
    {"Finished Date", InvoiceQueries::FinishedDate},
    {"Take Date", InvoiceQueries::TakeDate},
    {"Packaging  Date", InvoiceQueries::PackagingDate},
    {"Invoice Balance Greater Than", InvoiceQueries::BalanceGreaterThan},
    {"Remain Greater Than", InvoiceQueries::RemainGreaterThan},
};
} // namespace

bool InvoiceQueries::exists(const QString &number)
{
    // Any row with the number counts as taken.
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice WHERE NoInvoice = ?"), {number}).toInt() > 0;
}

std::optional<InvoiceShown> InvoiceQueries::load(const QString &number)
{
    // The INNER JOIN drops an invoice whose customer row is missing, and load then returns
    // nothing; the LEFT JOIN on Karyawan keeps an invoice whose sales code matches no employee,
    // with k.Nama null.
    QSqlQuery q = m_db.query(
        QStringLiteral(
            "SELECT i.NoInvoice, i.TglInvoice, i.JamTglInvoice, i.CusPO, i.TglOrder, i.JamOrder, i.TglJtp, i.JamTglJtp, "
            "i.KodeSales, k.Nama, c.KodeCus, c.NamaCus, c.Alamat_1, c.Alamat_2, c.Alamat_3, i.Ket, i.Bruto, i.Disc, "
            "i.Netto, i.PPN, i.Expres, i.Total, i.Bayar, i.Saldo, i.TypeTaxJual, i.PAID, i.QC, i.TAKE, i.EXPRESS, "
            "i.CANCELED, i.BILL, i.COD, i.ShippingAddress1, i.ShippingAddress2, i.ShippingAddress3 "
            "FROM Customer c INNER JOIN Invoice i ON c.KodeCus = i.KodeCus "
            "LEFT JOIN Karyawan k ON k.Kode = i.KodeSales WHERE i.NoInvoice = ?"),
        {number});
    if (!q.next())
        return std::nullopt;
    InvoiceShown s;
    InvoiceShownHeader &h = s.header;
    h.noInvoice = Db::toText(q.value(0));
    h.tglInvoice = Db::toDate(q.value(1));
    const QDateTime jam = toDateTime(q.value(2));
    // A null or unreadable time falls back to midnight of the invoice date.
    h.jamInvoice = jam.isValid() ? jam : h.tglInvoice.startOfDay();
    h.noSalesOrder = Db::toText(q.value(3));
    // A missing order or due date or time shows the invoice date.
    const QDate tglOrder = Db::toDate(q.value(4));
    h.tglOrder = tglOrder.isValid() ? tglOrder : h.tglInvoice;
    const QDateTime jamOrder = toDateTime(q.value(5));
    h.jamOrder = jamOrder.isValid() ? jamOrder : h.tglInvoice.startOfDay();
    const QDate jtp = Db::toDate(q.value(6));
    h.tglJtp = jtp.isValid() ? jtp : h.tglInvoice;
    const QDateTime jamJtp = toDateTime(q.value(7));
    h.jamJtp = jamJtp.isValid() ? jamJtp : h.tglInvoice.startOfDay();
    h.kodeSales = Db::toText(q.value(8));
    // The null from the LEFT JOIN is shown as an empty name.
    h.namaSales = q.value(9).isNull() ? QString() : Db::toText(q.value(9));
    h.kodeCus = Db::toText(q.value(10));
    h.namaCus = Db::toText(q.value(11));
    h.alamat1 = Db::toText(q.value(12));
    h.alamat2 = Db::toText(q.value(13));
    h.alamat3 = Db::toText(q.value(14));
    h.ket = Db::toText(q.value(15));
    h.bruto = Db::toDouble(q.value(16));
    h.disc = Db::toDouble(q.value(17));
    h.netto = Db::toDouble(q.value(18));
    h.ppn = Db::toDouble(q.value(19));
    h.expres = Db::toDouble(q.value(20));
    h.total = Db::toDouble(q.value(21));
    h.bayar = Db::toDouble(q.value(22));
    h.saldo = Db::toDouble(q.value(23));
    // Read as a double and truncated, so a stored 2.0 gives type 2.
    h.typeTaxJual = int(Db::toDouble(q.value(24)));
    h.paid = Db::toBool(q.value(25));
    h.qc = Db::toBool(q.value(26));
    h.take = Db::toBool(q.value(27));
    h.express = Db::toBool(q.value(28));
    h.canceled = Db::toBool(q.value(29));
    h.bill = Db::toBool(q.value(30));
    h.cod = Db::toBool(q.value(31));
    h.ship1 = Db::toText(q.value(32));
    h.ship2 = Db::toText(q.value(33));
    h.ship3 = Db::toText(q.value(34));
    // Released before readStoredLines runs its own query on the same Db.
    q.finish();

    // Shown as keyed: the editor's own columns (see StoredLines).
    StoredLines stored = readStoredLines(m_db, QStringLiteral("InvoiceDetail"), QStringLiteral("NoInvoice"), h.noInvoice,
                                         ProductLookups(m_db).units());
    s.lines = std::move(stored.lines);
    s.pieces = stored.pieces;
    return s;
}

QStringList InvoiceQueries::criteriaList()
{
    QStringList out;
    for (const CriterionName &c : invoiceCriteria)
        out << QLatin1String(c.name);
    return out;
}

QStringList InvoiceQueries::orderCriteriaList()
{
    return {QStringLiteral("S.O Number"),  QStringLiteral("S.O Date"), QStringLiteral("Customer Name"),
            QStringLiteral("Customer ID"), QStringLiteral("Phone"),    QStringLiteral("Finished Date")};
}

InvoiceQueries::Criterion InvoiceQueries::criterionOf(const QString &text)
{
    const QString t = text.trimmed();
    for (const CriterionName &c : invoiceCriteria)
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.criterion;
    return NoCriterion;
}

PagedQuery InvoiceQueries::searchQuery(Criterion criterion, const QString &value, const QDate &date, double amount,
                                       const SalesOrderQueries::Statuses &statuses)
{
    // One row per invoice: its pieces ordered and invoiced, what is left to
    // deliver, its latest packing and delivery dates. The invoices are found
    // first on their own columns (through the indexes of the criterion), and
    // only the rows found read their lines, order lines, packings and
    // deliveries; a criterion on one of those figures filters the found rows.
    QString inner = QStringLiteral(
        "SELECT c.NamaCus, i.KodeCus, i.NoInvoice, i.TglInvoice, i.TglJtp, i.Total, i.Saldo, "
        "COALESCE((SELECT SUM(o.Qty * COALESCE(o.Qty2, 1)) FROM SalesOrderDetail o WHERE o.NoSO = i.CusPO), 0.0) AS PcsOrder, "
        "COALESCE((SELECT SUM(d.Qty * COALESCE(d.Qty2, 1)) FROM InvoiceDetail d WHERE d.NoInvoice = i.NoInvoice), 0.0) AS PcsTotal, "
        "i.CusPO, i.TglOrder, c.Telp, "
        "(SELECT MAX(p.TglQC) FROM QC p WHERE p.NoInvoice = i.NoInvoice) AS TglQc, "
        "(SELECT MAX(t.TglPengambilan) FROM Collected t WHERE t.NoInvoice = i.NoInvoice) AS TglPengambilan%1 "
        "FROM Invoice i LEFT JOIN Customer c ON c.KodeCus = i.KodeCus");
    // values receives each bound value in the order its ? appears in the final text: the
    // criterion's where first, the status conditions bind nothing, then afterwards in the outer
    // select.
    QVariantList values;
    QString where;      // on the invoice's and customer's own columns
    QString afterwards; // on a figure read for the rows found
    // Assigns where rather than appending to it: one criterion is active per search, and its ? and
    // its value are added in the same step.
    auto contains = [&](const char *column) {
        where = Db::likeAnyCase(QLatin1String(column));
        values << Db::containsPattern(value);
    };
    // to is where or afterwards, whichever the caller names.
    auto onDate = [&](QString &to, const char *column) {
        to = QStringLiteral("%1 = ?").arg(QLatin1String(column));
        values << date;
    };
    // The latest packing or delivery on a date: only the invoices with one
    // that day are read (through the date's index), then their latest is compared.
    auto onDateOrNone = [&](const char *column, const char *table, const char *dateColumn) {
        // Both the IN filter and the later comparison bind the date, in that order. An invoice
        // packed on the asked day and again on a later day passes the IN, but its latest date is
        // the later one, so the outer equality drops it.
        if (date.isValid()) {
            where = QStringLiteral("i.NoInvoice IN (SELECT NoInvoice FROM %1 WHERE %2 = ?)")
                        .arg(QLatin1String(table), QLatin1String(dateColumn));
            values << date;
            onDate(afterwards, column);
        } else {
            // No date: the invoices without one.
            afterwards = QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(QLatin1String(column));
            values << QDate(1900, 1, 1);
        }
    };
    // Sisa is only computed when the remain criterion needs it.
    bool withRemain = false;
    switch (criterion) {
    case InvoiceNumber: contains("i.NoInvoice"); break;
    case OrderNumber: contains("i.CusPO"); break;
    case CustomerName: contains("c.NamaCus"); break;
    case CustomerId: contains("i.KodeCus"); break;
    case Phone:
        where = Db::likeAnyCase(QStringLiteral("c.Telp"));
        values << Db::startsWithPattern(value);
        break;
    case InvoiceDate: onDate(where, "i.TglInvoice"); break;
    case OrderDate: onDate(where, "i.TglOrder"); break;
    case FinishedDate: onDate(where, "i.TglJtp"); break;
    case PackagingDate: onDateOrNone("f.TglQc", "QC", "TglQC"); break;
    case TakeDate: onDateOrNone("f.TglPengambilan", "Collected", "TglPengambilan"); break;
    case BalanceGreaterThan:
        where = QStringLiteral("i.Saldo > ?");
        values << amount;
        break;
    case RemainGreaterThan:
        withRemain = true;
        afterwards = QStringLiteral("f.Sisa > ?");
        values << amount;
        break;
    case NoCriterion: break;
    }
    // Sisa sums (Qty - ItemAmbil) x Qty2 with a null Qty2 as 1: a line of Qty 10, ItemAmbil 4,
    // Qty2 2 leaves 12.
    inner = inner.arg(withRemain ? QStringLiteral(", COALESCE((SELECT SUM((r.Qty - r.ItemAmbil) * COALESCE(r.Qty2, 1)) "
                                                  "FROM InvoiceDetail r WHERE r.NoInvoice = i.NoInvoice), 0.0) AS Sisa")
                                 : QString());
    QStringList conditions;
    // Checked boxes are ORed in one parenthesised group that is ANDed with the criterion; with
    // paid and unPaid both checked every invoice passes the group, and with none checked there is
    // no status filter.
    const std::pair<bool, const char *> boxes[] = {
        {statuses.bill, "i.BILL = TRUE"},        {statuses.pack, "i.QC = TRUE"},
        {statuses.delivery, "i.TAKE = TRUE"},    {statuses.paid, "i.PAID = TRUE"},
        {statuses.unBill, "i.BILL = FALSE"},     {statuses.unPack, "i.QC = FALSE"},
        {statuses.unDelivery, "i.TAKE = FALSE"}, {statuses.unPaid, "i.PAID = FALSE"},
    };
    for (const auto &[on, condition] : boxes)
        if (on)
            conditions << QLatin1String(condition);
    QStringList filters;
    if (!where.isEmpty())
        filters << where;
    if (!conditions.isEmpty())
        filters << QLatin1Char('(') + conditions.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (!filters.isEmpty())
        inner += QStringLiteral(" WHERE ") + filters.join(QStringLiteral(" AND "));
    // Ordered by customer and number (an index holds both), so the rows can be
    // read a page at a time.
    QString sql = inner;
    // The outer select repeats the fourteen columns foundOf reads by position and leaves Sisa out,
    // so a row has the same shape with or without withRemain.
    if (!afterwards.isEmpty()) {
        // The figure's condition binds after the status boxes' values: none of those is bound.
        sql = QStringLiteral("SELECT NamaCus, KodeCus, NoInvoice, TglInvoice, TglJtp, Total, Saldo, PcsOrder, PcsTotal, CusPO, "
                             "TglOrder, Telp, TglQc, TglPengambilan FROM (") +
              inner + QStringLiteral(") f WHERE ") + afterwards;
    }
    // Column indexes 1 and 2 are KodeCus and NoInvoice in both the inner and the outer select
    // lists.
    return PagedQuery(m_db, sql, values, {{QStringLiteral("KodeCus"), 1, true}, {QStringLiteral("NoInvoice"), 2}});
}

namespace {
// Positions 0 to 13 follow the select list built in searchQuery.
InvoiceQueries::Found foundOf(const QVariantList &row)
{
    InvoiceQueries::Found f;
    f.namaCus = Db::toText(row.at(0));
    f.kodeCus = Db::toText(row.at(1));
    f.noInvoice = Db::toText(row.at(2));
    f.tglInvoice = Db::toDate(row.at(3));
    f.tglJtp = Db::toDate(row.at(4));
    f.total = Db::toDouble(row.at(5));
    f.saldo = Db::toDouble(row.at(6));
    f.pcsOrder = Db::toDouble(row.at(7));
    f.pcsTotal = Db::toDouble(row.at(8));
    f.cusPO = Db::toText(row.at(9));
    f.tglOrder = Db::toDate(row.at(10));
    f.telp = Db::toText(row.at(11));
    f.tglQc = Db::toDate(row.at(12));
    f.tglPengambilan = Db::toDate(row.at(13));
    return f;
}
} // namespace

QList<InvoiceQueries::Found> InvoiceQueries::FoundPages::next(int n)
{
    QList<Found> out;
    for (const QVariantList &row : m_query.next(n))
        out.append(foundOf(row));
    return out;
}

InvoiceQueries::FoundPages InvoiceQueries::searchPages(Criterion criterion, const QString &value, const QDate &date,
                                                       double amount, const SalesOrderQueries::Statuses &statuses)
{
    return FoundPages(searchQuery(criterion, value, date, amount, statuses));
}

QList<InvoiceQueries::Found> InvoiceQueries::search(Criterion criterion, const QString &value, const QDate &date,
                                                    double amount, const SalesOrderQueries::Statuses &statuses)
{
    // search reads the same PagedQuery through next(0), so both entry points share the SQL, bound
    // values and order.
    return searchPages(criterion, value, date, amount, statuses).next(0);
}

QList<SalesOrderQueries::Found> InvoiceQueries::searchOrders(Criterion criterion, const QString &value,
                                                             const QDate &date)
{
    // Criteria with no order counterpart, such as the invoice number, the packing or take date and
    // both amounts, leave NoCriterion.
    SalesOrderQueries::Criterion c = SalesOrderQueries::NoCriterion;
    switch (criterion) {
    case OrderNumber: c = SalesOrderQueries::OrderNumber; break;
    case OrderDate: c = SalesOrderQueries::OrderDate; break;
    case CustomerName: c = SalesOrderQueries::CustomerName; break;
    case CustomerId: c = SalesOrderQueries::CustomerId; break;
    case Phone: c = SalesOrderQueries::Phone; break;
    case FinishedDate: c = SalesOrderQueries::DueDate; break;
    default: break;
    }
    // Only the unBill box is set, so the order search keeps unbilled orders; its amount is 0.
    SalesOrderQueries::Statuses unbilled;
    unbilled.unBill = true;
    QList<SalesOrderQueries::Found> found = SalesOrderQueries(m_db).search(c, value, date, 0, unbilled);
    // The phone matches from its start (the order screen's own search finds it anywhere).
    if (criterion == Phone)
        found.removeIf([&value](const SalesOrderQueries::Found &f) {
            return !f.telp.startsWith(value, Qt::CaseInsensitive);
        });
    return found;
}

InvoiceQueries::PrintFlags InvoiceQueries::printFlags(const QString &number)
{
    PrintFlags f;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT PRINT, CANCELED FROM Invoice WHERE NoInvoice = ?"), {number});
    // With no invoice of that number, found and both flags stay false.
    if (q.next()) {
        f.found = true;
        f.printed = Db::toBool(q.value(0));
        f.canceled = Db::toBool(q.value(1));
    }
    return f;
}

} // namespace lumerak
