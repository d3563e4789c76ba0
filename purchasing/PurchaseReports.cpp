/*
 * Builds the criterion lists and the ReportRequest for each of the five purchase reports from a
 * Choice, with no widgets involved. listFor fills the criterion box from the Supplier or
 * JenisProduk table, and the entry the user picks comes back in Choice::criterion. request turns
 * that entry into a code with ReportChoice::codeOf, then picks the layout, the SQL with ?
 * placeholders, the bound values in placeholder order and the title parameters. Dates are bound as
 * a half-open range through kRange. The aged report ignores that range and takes its age limits
 * from the given day.
 */
#include "purchasing/PurchaseReports.h"

#include "core/DatePattern.h"
#include "core/Db.h"
#include "core/Helpers.h"
#include "ledger/ReportChoice.h"

namespace lumerak {

namespace {

// Runs a two-column query and turns each row into one list entry through ReportChoice::entry, with
// the first column as the code, the second as the name, and width passed along. An empty table
// gives an empty list.
QStringList entries(Db &db, const QString &sql, int width)
{
    QStringList out;
    QSqlQuery q = db.query(sql);
    while (q.next())
        out << ReportChoice::entry(Db::toText(q.value(0)), Db::toText(q.value(1)), width);
    return out;
}

// The lines of a date range, the end day included whatever time a row carries.
const QString kRange = QStringLiteral("TglFaktur >= ? AND TglFaktur < ?");

} // namespace

QStringList PurchaseReports::suppliers(Db &db)
{
    // Vendor codes get width 10, while the product categories below pass 0.
    return entries(db, QStringLiteral("SELECT KodeSup, NamaSup FROM Supplier ORDER BY KodeSup"), 10);
}

QStringList PurchaseReports::productGroups(Db &db)
{
    return entries(db, QStringLiteral("SELECT KodeJenisProduk, JenisProduk FROM JenisProduk ORDER BY KodeJenisProduk"), 0);
}

QStringList PurchaseReports::listFor(Db &db, Kind kind)
{
    // Every kind except ByProduct and None offers the vendor list. None, or any value outside the
    // enum, falls to the empty list.
    switch (kind) {
    case ByProduct: return productGroups(db);
    case Aged:
    case ByVendor:
    case InvoiceBalance:
    case Returns: return suppliers(db);
    default: return {};
    }
}

QString PurchaseReports::criterionCaption(Kind kind)
{
    // Every kind except ByProduct is captioned Supplier, None included.
    return kind == ByProduct ? QStringLiteral("Category Products") : QStringLiteral("Supplier");
}

QString PurchaseReports::dateLine(const QDate &from, const QDate &to, const QString &formatTanggal, bool indonesian)
{
    // Both ends go through DatePattern::formatDate with the same pattern, so both dates in the
    // line share the user's setting.
    const QString f = DatePattern::formatDate(from, formatTanggal);
    const QString t = DatePattern::formatDate(to, formatTanggal);
    return indonesian ? QStringLiteral("TANGGAL : ") + f + QStringLiteral("  S.D ") + t
                      : QStringLiteral("DATE FROM ") + f + QStringLiteral("  TO ") + t;
}

QString PurchaseReports::agedTitle(const QDate &today, bool indonesian)
{
    // The month as NamaBulan spells it (English names in both languages).
    return (indonesian ? QStringLiteral("AGGING SCHADULE PERIODE : ") : QStringLiteral("AGGING SCHADULE PERIOD : ")) +
           NamaBulan(qint16(today.month())).toUpper() + QLatin1Char(' ') + QString::number(today.year());
}

ReportRequest PurchaseReports::request(const Choice &c, const QString &formatTanggal, const QString &bahasa,
                                       const QDate &today)
{
    // Only the exact text ID picks Indonesian titles; any other value, lowercase id included,
    // gives English.
    const bool id = bahasa == QLatin1String("ID");
    const QString code = ReportChoice::codeOf(c.criterion);
    ReportRequest r;
    r.language = id ? QStringLiteral("ID") : QStringLiteral("EN");
    // The upper bound is the end day plus one, bound to the upper < of kRange. A choice of 1 to 31
    // March binds 1 March and 1 April, so a row of 31 March at any hour is in and one of 1 April
    // is out.
    const QVariantList range{c.from, c.to.addDays(1)};
    const QString detail = c.summary ? QStringLiteral("S") : QStringLiteral("D");
    // The detail layout of a report that has both.
    r.extraSwitch = !c.summary;

    switch (c.kind) {
    case Aged: {
        r.reportName = QStringLiteral("Agging2");
        r.windowTitle = QStringLiteral("Aged Payables");
        r.reportTitle = r.windowTitle;
        // Each balance in the column of its age in days since the invoice date.
        const QDate d30 = today.addDays(-30), d60 = today.addDays(-60), d90 = today.addDays(-90);
        r.sql = QStringLiteral(
            "SELECT s.KodeSup, s.NamaSup, f.NoFaktur, f.TglFaktur, f.Saldo, "
            "CAST(CASE WHEN f.TglFaktur >= ? THEN f.Saldo ELSE 0 END AS DOUBLE PRECISION) AS Umur1, "
            "CAST(CASE WHEN f.TglFaktur < ? AND f.TglFaktur >= ? THEN f.Saldo ELSE 0 END AS DOUBLE PRECISION) AS Umur2, "
            "CAST(CASE WHEN f.TglFaktur < ? AND f.TglFaktur >= ? THEN f.Saldo ELSE 0 END AS DOUBLE PRECISION) AS Umur3, "
            "CAST(CASE WHEN f.TglFaktur < ? THEN f.Saldo ELSE 0 END AS DOUBLE PRECISION) AS Umur4 "
            "FROM Supplier s LEFT JOIN Faktur f ON s.KodeSup = f.KodeSup");
        // The values are bound in placeholder order: Umur1 takes d30, Umur2 d30 and d60, Umur3 d60
        // and d90, Umur4 d90. With today 31 May 2024 the limits are 1 May, 1 April and 2 March, so
        // an invoice of 15 April lands in Umur2 and one of 1 March in Umur4.
        r.values = {d30, d30, d60, d60, d90, d90};
        // The vendor filter comes after the age limits in the SQL, so its code is appended after
        // the six dates. This report never reads from or to.
        if (!code.isEmpty()) {
            r.sql += QStringLiteral(" WHERE f.KodeSup = ?");
            r.values << code;
        }
        r.sql += QStringLiteral(" ORDER BY s.KodeSup, f.TglFaktur, f.NoFaktur");
        r.parameters = {{QStringLiteral("Judul"), agedTitle(today, id)}};
        break;
    }
    case ByProduct:
        r.reportName = QStringLiteral("LapBeli1");
        r.windowTitle = QStringLiteral("Purchases Reports ( By Product Category) ");
        r.reportTitle = r.windowTitle;
        r.sql = QStringLiteral("SELECT KodeBrg, NamaBrg, Qty, Satuan, Bruto, Disc, Netto, PPN, Total, JenisProduk, "
                               "JenisBrg, NoFaktur, TglFaktur, NamaSup FROM QryPembelianDetail WHERE ");
        // The category test comes before the range in the SQL, so its code is bound before the two
        // dates.
        if (!code.isEmpty()) {
            r.sql += QStringLiteral("JenisBrg = ? AND ");
            r.values << code;
        }
        // Lines are grouped by category, then product, then date and invoice, which is the
        // grouping the layout relies on for its subtotals.
        r.sql += kRange + QStringLiteral(" ORDER BY JenisBrg, KodeBrg, TglFaktur, NoFaktur");
        r.values += range;
        r.parameters = {{QStringLiteral("Judul"), id ? QStringLiteral("LAPORAN PEMBELIAN - BY PRODUK")
                                                     : QStringLiteral("PURCHASES REPORT BY PRODUCT")},
                        {QStringLiteral("SubJudul"), dateLine(c.from, c.to, formatTanggal, id)},
                        {QStringLiteral("Detail"), detail}};
        break;
    case ByVendor:
        r.reportName = QStringLiteral("LapBeli2");
        r.windowTitle = QStringLiteral("Purchases Report ( By Vendor )");
        r.reportTitle = r.windowTitle;
        r.sql = QStringLiteral("SELECT KodeSup, NamaSup, KodeBrg, NamaBrg, Qty, Satuan, Bruto, Disc, Netto, Total, "
                               "JenisProduk, JenisBrg, NoFaktur, TglFaktur FROM QryPembelianDetail WHERE ");
        if (!code.isEmpty()) {
            r.sql += QStringLiteral("KodeSup = ? AND ");
            r.values << code;
        }
        // Rows are sorted by vendor first, so every vendor's lines arrive together, oldest invoice
        // first.
        r.sql += kRange + QStringLiteral(" ORDER BY KodeSup, TglFaktur, NoFaktur");
        r.values += range;
        r.parameters = {{QStringLiteral("Judul"), id ? QStringLiteral("LAPORAN PEMBELIAN - BY SUPLIER")
                                                     : QStringLiteral("PURCHASES REPORT BY VENDOR")},
                        {QStringLiteral("SubJudul"), dateLine(c.from, c.to, formatTanggal, id)},
                        {QStringLiteral("Detail"), detail}};
        break;
    case InvoiceBalance:
        r.reportName = QStringLiteral("LapFaktur");
        r.windowTitle = QStringLiteral("Purchases Invoice Balance");
        r.reportTitle = r.windowTitle;
        // This report always uses the single layout, whatever summary says.
        r.extraSwitch = false;
        r.sql = QStringLiteral("SELECT KodeSup, NamaSup, NoFaktur, TglFaktur, Total, Bayar, Saldo FROM QryInvSupplier "
                               "WHERE ") + kRange;
        // Here the range comes before the vendor test, so the dates are bound first and the code
        // after them, unlike the other filtered reports.
        r.values = range;
        if (!code.isEmpty()) {
            r.sql += QStringLiteral(" AND KodeSup = ?");
            r.values << code;
        }
        r.sql += QStringLiteral(" ORDER BY KodeSup, TglFaktur, NoFaktur");
        // This report has only one title parameter, which carries the date line.
        r.parameters = {{QStringLiteral("Judul"), dateLine(c.from, c.to, formatTanggal, id)}};
        break;
    case Returns:
        r.reportName = QStringLiteral("LapReturBeli2");
        r.windowTitle = QStringLiteral("Purchases Returns Report ( Vendor)");
        r.reportTitle = QStringLiteral("Purchases Returns Report ( Vendor )");
        r.sql = QStringLiteral("SELECT KodeSup, NamaSup, KodeBrg, NamaBrg, Qty, Satuan, Bruto, Disc, Netto, Total2, "
                               "JenisProduk, JenisBrg, NoFaktur, TglFaktur FROM QryPORetur WHERE ");
        if (!code.isEmpty()) {
            r.sql += QStringLiteral("KodeSup = ? AND ");
            r.values << code;
        }
        r.sql += kRange + QStringLiteral(" ORDER BY KodeSup, TglFaktur, NoFaktur");
        r.values += range;
        r.parameters = {{QStringLiteral("Judul"), id ? QStringLiteral("LAPORAN RETUR PEMBELIAN")
                                                     : QStringLiteral("PURCHASES RETURNS REPORTS")},
                        {QStringLiteral("SubJudul"), dateLine(c.from, c.to, formatTanggal, id)},
                        {QStringLiteral("Detail"), detail}};
        break;
    // None leaves only language and extraSwitch set, with no report name or SQL, for the caller to
    // notice.
    case None:
        break;
    }
    return r;
}

} // namespace lumerak
