/*
 * Reads stored sales orders for the order screen: a count by number, one order's header with its
 * customer and staff names plus its stored lines, and the criterion search over orders. load fills
 * any missing due, time-stamp and customer-PO date from the order date, so a header read back
 * carries the order date wherever its own date is unset. searchPages builds one query text in
 * which the latest-invoice subquery appears three times. It applies at most one criterion, then
 * every ticked status box, and hands the result to a paged reader. search is the same call
 * followed by next(0) on its pages.
 */
#include "sales/SalesOrderQueries.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "documents/ProductLookups.h"
#include "documents/StoredLines.h"
#include "documents/DocumentSearch.h"
#include "documents/FoundRow.h"

namespace lumerak {

namespace {
// Turns a column value into a date-time and accepts text: a null or invalid value gives an invalid
// QDateTime. Otherwise Qt's own conversion is tried first, then the text's leading
// seconds-precision form, then ISO.
QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    QDateTime dt = v.toDateTime();
    if (!dt.isValid()) {
        const QString s = v.toString();
        // Only the first 19 characters are parsed, so fractional seconds or a zone suffix after
        // the seconds are dropped rather than failing the parse.
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODate);
    }
    return dt;
}

} // namespace

// Counts rows rather than fetching one, so a number stored twice still reads as taken.
bool SalesOrderQueries::exists(const QString &number)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrder WHERE NoSO = ?"), {number}).toInt() > 0;
}

// Returns nullopt when no row matches; every q.value index below follows the column order of this
// SELECT, so adding a column means shifting the indexes after it.
std::optional<SalesOrderShown> SalesOrderQueries::load(const QString &number)
{
    QSqlQuery q = m_db.query(
        QStringLiteral(
            "SELECT so.NoSO, so.TglSO, so.TglJtp, so.JamTglSO, so.JamTglJtp, so.KodeCus, c.NamaCus, c.Alamat_1, "
            "c.Alamat_2, c.Alamat_3, so.CusPO, so.TglCusPO, so.KodeSales, k.Nama, so.TypeTaxJual, so.nPPN, so.Ket, "
            "so.EXPRESS, so.ShippingAddress1, so.ShippingAddress2, so.ShippingAddress3, so.Bruto, so.Disc, so.Netto, "
            "so.PPN, so.Total, so.Bayar, so.Saldo, so.Expres, so.BILL, so.QC, so.PAID, so.TAKE, so.CANCELED, so.DELETED "
            "FROM SalesOrder so LEFT JOIN Customer c ON c.KodeCus = so.KodeCus "
            "LEFT JOIN Karyawan k ON k.Kode = so.KodeSales WHERE so.NoSO = ?"),
        {number});
    if (!q.next())
        return std::nullopt;
    SalesOrderShown s;
    SalesOrderHeader &h = s.header;
    h.noSO = Db::toText(q.value(0));
    h.tglSO = Db::toDate(q.value(1));
    const QDate jtp = Db::toDate(q.value(2));
    // A null or unreadable due date falls back to the order date.
    h.tglJtp = jtp.isValid() ? jtp : h.tglSO;
    const QDateTime jam = toDateTime(q.value(3));
    // Both time stamps fall back to midnight of the order date; if the order date itself is
    // invalid, startOfDay gives an invalid QDateTime too.
    h.jamTglSO = jam.isValid() ? jam : h.tglSO.startOfDay();
    const QDateTime jamJtp = toDateTime(q.value(4));
    h.jamTglJtp = jamJtp.isValid() ? jamJtp : h.tglSO.startOfDay();
    h.kodeCus = Db::toText(q.value(5));
    h.namaCus = Db::toText(q.value(6));
    h.alamat1 = Db::toText(q.value(7));
    h.alamat2 = Db::toText(q.value(8));
    h.alamat3 = Db::toText(q.value(9));
    h.cusPO = Db::toText(q.value(10));
    const QDate po = Db::toDate(q.value(11));
    // The customer-PO date falls back to the order date in the same way.
    h.tglCusPO = po.isValid() ? po : h.tglSO;
    h.kodeSales = Db::toText(q.value(12));
    h.namaSales = Db::toText(q.value(13));
    // The tax type is read as a double and truncated, so a stored 1.0 or 1.9 both give 1.
    h.typeTaxJual = int(Db::toDouble(q.value(14)));
    h.nPPN = Db::toDouble(q.value(15));
    h.ket = Db::toText(q.value(16));
    h.express = Db::toBool(q.value(17));
    h.ship1 = Db::toText(q.value(18));
    h.ship2 = Db::toText(q.value(19));
    h.ship3 = Db::toText(q.value(20));
    using H = SalesOrderHeader;
    // Reads column 21 (Bruto) through column 34 (DELETED) into the fourteen members in the order
    // given; this list must stay in step with the SELECT from so.Bruto onwards.
    readColumns(q, 21, h, &H::bruto, &H::disc, &H::netto, &H::ppn, &H::total, &H::bayar, &H::saldo, &H::expres,
                &H::bill, &H::qc, &H::paid, &H::take, &H::canceled, &H::deleted);
    // A staff code with no employee row keeps the bare code.
    if (!h.kodeSales.isEmpty() && q.value(13).isNull())
        h.namaSales.clear();

    // Shown as keyed: the editor's own columns (see StoredLines).
    StoredLines stored = readStoredLines(m_db, QStringLiteral("SalesOrderDetail"), QStringLiteral("NoSO"), number,
                                         ProductLookups(m_db).units());
    s.lines = std::move(stored.lines);
    s.pieces = stored.pieces;
    return s;
}

// Unknown text gives NoCriterion, which adds no condition to the search. "INVOICE BALANCE GREATER
// THAN" is accepted here although criteriaList does not offer it.
SalesOrderQueries::Criterion SalesOrderQueries::criterionOf(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    static const QList<std::pair<const char *, Criterion>> names = {
        {"ORDER NUMBER", OrderNumber},   {"ORDER DATE", OrderDate},       {"PHONE", Phone},
        {"CUSTOMER NAME", CustomerName}, {"CUSTOMER ID", CustomerId},     {"DUE DATE", DueDate},
        {"INVOICE BALANCE GREATER THAN", BalanceGreaterThan},             {"INVOICE NUMBER", InvoiceNumber},
        {"INVOICE DATE", InvoiceDate},   {"DELIVERY DATE", DeliveryDate},
    };
    for (const auto &[name, c] : names)
        if (t == QLatin1String(name))
            return c;
    return NoCriterion;
}

// Nine entries; each one, once trimmed and upper-cased, is a name criterionOf knows. Balance
// Greater Than is left out of this list.
QStringList SalesOrderQueries::criteriaList()
{
    return {QStringLiteral("Order Number"), QStringLiteral("Invoice Number"), QStringLiteral("Customer Name"),
            QStringLiteral("Customer ID"),  QStringLiteral("Phone"),          QStringLiteral("Due Date"),
            QStringLiteral("Order Date"),   QStringLiteral("Invoice Date"),   QStringLiteral("Delivery Date")};
}

namespace {
using Found = SalesOrderQueries::Found;

// The member list names twelve members for the first twelve SELECT columns, in order; the last
// column, TglPengambilan, is not among them.
Found foundOf(const QVariantList &row)
{
    return foundRow<Found>(row, &Found::namaCus, &Found::kodeCus, &Found::noSO, &Found::tglSO, &Found::tglJtp,
                           &Found::total, &Found::saldo, &Found::pcsTotal, &Found::pcsBill, &Found::noInvoice,
                           &Found::tglInvoice, &Found::telp);
}

// The order's latest invoice (by number), whatever its state.
const QString kLatestInvoice = QStringLiteral("(SELECT MAX(x.NoInvoice) FROM Invoice x WHERE x.CusPO = so.NoSO)");
} // namespace

SalesOrderQueries::FoundPages SalesOrderQueries::searchPages(Criterion criterion, const QString &value, const QDate &date,
                                                             double amount, const Statuses &statuses)
{
    // One row per order: its pieces ordered and invoiced (on the invoices not
    // cancelled), its latest invoice with that invoice's date and latest
    // delivery. The orders are found on their own and their customer's
    // columns; only the rows found read the figures.
    DocumentSearch s(QStringLiteral(
        "SELECT c.NamaCus, so.KodeCus, so.NoSO, so.TglSO, so.TglJtp, so.Total, so.Saldo, "
        "COALESCE((SELECT SUM(d.Qty * COALESCE(d.Qty2, 1)) FROM SalesOrderDetail d WHERE d.NoSO = so.NoSO), 0.0) AS PcsTotal, "
        "COALESCE((SELECT SUM(d.Qty * COALESCE(d.Qty2, 1)) FROM InvoiceDetail d INNER JOIN Invoice iv ON iv.NoInvoice = d.NoInvoice "
        "WHERE iv.CusPO = so.NoSO AND iv.CANCELED = FALSE), 0.0) AS PcsBill, "
        "%1 AS NoInvoice, (SELECT i.TglInvoice FROM Invoice i WHERE i.NoInvoice = %1) AS TglInvoice, c.Telp, "
        "(SELECT MAX(t.TglPengambilan) FROM Collected t WHERE t.NoInvoice = %1) AS TglPengambilan "
        "FROM SalesOrder so LEFT JOIN Customer c ON c.KodeCus = so.KodeCus").arg(kLatestInvoice));
    // Text criteria go through contains on a base column, and date criteria through onDate.
    // BalanceGreaterThan compares the stored balance.
    switch (criterion) {
    case OrderNumber: s.contains("so.NoSO", value); break;
    case InvoiceNumber:
        // Orders with an invoice of such a number; the latest must have it.
        s.narrow(QStringLiteral("so.NoSO IN (SELECT CusPO FROM Invoice WHERE ") + Db::likeAnyCase(QStringLiteral("NoInvoice")) +
                     QLatin1Char(')'),
                 {Db::containsPattern(value)});
        // Conditions after onFigures name the computed columns of the row, such as NoInvoice. The
        // narrow call before it limits the orders on their own columns first.
        s.onFigures();
        s.contains("NoInvoice", value);
        break;
    case CustomerName: s.contains("c.NamaCus", value); break;
    case CustomerId: s.contains("so.KodeCus", value); break;
    case Phone: s.contains("c.Telp", value); break;
    case OrderDate: s.onDate("so.TglSO", date); break;
    case DueDate: s.onDate("so.TglJtp", date); break;
    // With a valid date, an order passes the narrowing if any of its invoices has that date. It is
    // then kept only if its latest invoice has it, so an order whose older invoice matches but
    // whose newest does not is dropped.
    case InvoiceDate:
        if (date.isValid())
            s.narrow(QStringLiteral("so.NoSO IN (SELECT CusPO FROM Invoice WHERE TglInvoice = ?)"), {date});
        s.onFigures();
        // With an invalid date, no narrowing is added and onDateOrNone is left to pick the orders
        // without an invoice date.
        s.onDateOrNone("TglInvoice", date);
        break;
    // The delivery date is the latest collection of the order's latest invoice, so the same
    // narrow-then-check pattern applies as for invoice dates.
    case DeliveryDate:
        if (date.isValid())
            s.narrow(QStringLiteral("so.NoSO IN (SELECT i.CusPO FROM Collected t INNER JOIN Invoice i ON i.NoInvoice = t.NoInvoice "
                                    "WHERE t.TglPengambilan = ?)"),
                     {date});
        s.onFigures();
        s.onDateOrNone("TglPengambilan", date);
        break;
    // The comparison is strict: an amount of 0 finds orders with any positive balance, never those
    // at exactly 0.
    case BalanceGreaterThan: s.condition(QStringLiteral("so.Saldo > ?"), {amount}); break;
    case NoCriterion: break;
    }
    // Since the ticked boxes are alternatives, ticking both bill and unBill matches every order on
    // that flag.
    s.status(statuses.bill, "so.BILL = TRUE");
    s.status(statuses.pack, "so.QC = TRUE");
    s.status(statuses.delivery, "so.TAKE = TRUE");
    s.status(statuses.paid, "so.PAID = TRUE");
    s.status(statuses.unBill, "so.BILL = FALSE");
    s.status(statuses.unPack, "so.QC = FALSE");
    s.status(statuses.unDelivery, "so.TAKE = FALSE");
    s.status(statuses.unPaid, "so.PAID = FALSE");
    // Pages are ordered by KodeCus and then NoSO; the numbers 1 and 2 are those columns' positions
    // in the SELECT above.
    return FoundPages(s.pages(m_db, {{QStringLiteral("KodeCus"), 1, true}, {QStringLiteral("NoSO"), 2}}), foundOf);
}

QList<SalesOrderQueries::Found> SalesOrderQueries::search(Criterion criterion, const QString &value, const QDate &date,
                                                          double amount, const Statuses &statuses)
{
    return searchPages(criterion, value, date, amount, statuses).next(0);
}

} // namespace lumerak
