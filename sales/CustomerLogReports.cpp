/*
 * Builds the caption and the report request of each of the five customer log kinds from a Choice,
 * with no widgets. Each case sets the report file and window title, a query with ? placeholders
 * and its values appended in placeholder order, and the Judul, SubJudul and other named
 * parameters. After the switch, the report title is copied from the window title for every kind.
 * The receivables query is assembled in stages: it first groups one row per open invoice, then
 * adds an optional customer filter, and for the summary wraps the result in a per-customer
 * grouping. A customer code, taken from the criterion text, filters only the receivables and the
 * returns.
 */
#include "sales/CustomerLogReports.h"
#include "core/DatePattern.h"
#include "core/Helpers.h"
#include "ledger/ReportChoice.h"

namespace lumerak {

QString CustomerLogReports::caption(Kind kind, bool indonesian)
{
    switch (kind) {
    case Aged: return indonesian ? QStringLiteral("Umur Piutang") : QStringLiteral("Aged Customer");
    case Incomes: return indonesian ? QStringLiteral("Omset Pelanggan") : QStringLiteral("Income Report By Customer");
    case IncomesSorted: return indonesian ? QStringLiteral("Omset Pelanggan Terurut") : QStringLiteral("Income Report - Sort");
    case Receivables: return indonesian ? QStringLiteral("Daftar Piutang (A/R)") : QStringLiteral("Receivable (A/R)");
    case Returns: return indonesian ? QStringLiteral("Retur Penjualan") : QStringLiteral("Sales Return");
    }
    // Reached only for a value outside the five enumerators.
    return QString();
}

namespace {

// The invoice columns of the receivables reports; the view repeats an
// invoice's amounts on each of its lines, so each invoice is taken once.
const QString kInvoiceColumns = QStringLiteral(
    "NoInvoice, TglInvoice, QC, TAKE, CANCELED, JumTotal, JumBayar, JumSaldo, KodeCus, NamaCus, "
    "Alamat_1, Alamat_2, Alamat_3, Kota, Telp, CreditLimit");

} // namespace

ReportRequest CustomerLogReports::request(const Choice &c)
{
    ReportRequest r;
    const bool id = c.indonesian;
    const QString from = DatePattern::formatDate(c.from, c.formatTanggal);
    const QString to = DatePattern::formatDate(c.to, c.formatTanggal);
    const QString code = ReportChoice::codeOf(c.criterion);
    // Small helpers building the two title parameters shared by every kind.
    auto judul = [](const QString &text) { return ReportParameter{QStringLiteral("Judul"), text}; };
    auto subJudul = [](const QString &text) { return ReportParameter{QStringLiteral("SubJudul"), text}; };
    switch (c.kind) {
    case Aged: {
        r.reportName = QStringLiteral("agging");
        r.windowTitle = QStringLiteral("Aged Receivables");
        // Each invoice's balance in the bucket of its age at the print day:
        // up to 30 days, 31 to 60, 61 to 90, over 90.
        r.sql = QStringLiteral(
            "SELECT Customer.KodeCus, Customer.NamaCus, Invoice.NoInvoice, Invoice.TglInvoice, Invoice.Saldo, "
            "CAST(CASE WHEN Invoice.TglInvoice >= ? THEN Invoice.Saldo ELSE 0 END AS DOUBLE PRECISION) AS Umur1, "
            "CAST(CASE WHEN Invoice.TglInvoice < ? AND Invoice.TglInvoice >= ? THEN Invoice.Saldo ELSE 0 END AS DOUBLE PRECISION) AS Umur2, "
            "CAST(CASE WHEN Invoice.TglInvoice < ? AND Invoice.TglInvoice >= ? THEN Invoice.Saldo ELSE 0 END AS DOUBLE PRECISION) AS Umur3, "
            "CAST(CASE WHEN Invoice.TglInvoice < ? THEN Invoice.Saldo ELSE 0 END AS DOUBLE PRECISION) AS Umur4 "
            "FROM Customer LEFT JOIN Invoice ON Customer.KodeCus = Invoice.KodeCus WHERE Invoice.CANCELED = FALSE "
            "ORDER BY Customer.KodeCus, Invoice.TglInvoice, Invoice.NoInvoice");
        // Values follow the placeholders: Umur1 takes >= d30, Umur2 < d30 and >= d60, Umur3 < d60
        // and >= d90, Umur4 < d90. An invoice 45 days old lies before d30 but not before d60, so
        // it lands in Umur2. One exactly 30 days old equals d30 and stays in Umur1.
        const QDate d30 = c.today.addDays(-30), d60 = c.today.addDays(-60), d90 = c.today.addDays(-90);
        r.values = {d30, d30, d60, d60, d90, d90};
        // The title gives the print day's month name, uppercased, then a space and the year.
        const QString month = NamaBulan(qint16(c.today.month())).toUpper() + QLatin1Char(' ') + QString::number(c.today.year());
        r.parameters = {judul((id ? QStringLiteral("AGGING SCHADULE PERIODE : ") : QStringLiteral("AGGING SCHADULE PERIOD : ")) + month)};
        break;
    }
    case Incomes:
    case IncomesSorted: {
        // Both layouts share the period filter and its two values; the sorted one groups by
        // KodeCus, taking MIN of each customer's fixed fields.
        const bool sorted = c.kind == IncomesSorted;
        r.reportName = sorted ? QStringLiteral("LapOmzetCustomerSort") : QStringLiteral("LapOmzetCustomer");
        r.windowTitle = sorted ? QStringLiteral("Omset Customer Sort") : QStringLiteral("Customer Log");
        // The sorted layout is one line a customer: it reads each customer's sums.
        r.sql = sorted ? QStringLiteral("SELECT KodeCus, MIN(NamaCus) AS NamaCus, MIN(Alamat_1) AS Alamat_1, MIN(Telp) AS Telp, "
                                        "SUM(Qty) AS Qty, SUM(Total) AS Total, MIN(CreditLimit) AS CreditLimit FROM QryPenjualanDetail "
                                        "WHERE TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE GROUP BY KodeCus ORDER BY KodeCus")
                       : QStringLiteral("SELECT KodeCus, NamaCus, Alamat_1, Telp, Qty, Total, NoInvoice, TglInvoice, Saldo "
                                        "FROM QryPenjualanDetail WHERE TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE "
                                        "ORDER BY KodeCus, NoInvoice");
        r.values = {c.from, c.to};
        if (sorted)
            r.parameters = {judul(id ? QStringLiteral("OMSET PENJUALAN  TERURUT NILAI ") : QStringLiteral("OMSET ALL CUSTOMERS - SORT BY VALUES")),
                            subJudul(id ? QStringLiteral("TANGGAL :") + from + QStringLiteral("  S.D ") + to
                                        : QStringLiteral("DATE FROM : ") + from + QStringLiteral("  TO ") + to)};
        else
            r.parameters = {judul(id ? QStringLiteral("OMSET PENJUALAN BERDASARKAN NILAI") : QStringLiteral("OMSET ALL CUSTOMERS BY VALUES")),
                            subJudul(id ? QStringLiteral("TANGGAL :  ") + from + QStringLiteral("  S.D ") + to
                                        : QStringLiteral("DATE :  ") + from + QStringLiteral("  TO ") + to)};
        break;
    }
    case Receivables:
        // Detail gives LapARDetail and Statement gives LapARCustomerList; Summary and NoLevel both
        // give LapARCustomer, the per-customer summary.
        r.reportName = c.level == Detail ? QStringLiteral("LapARDetail")
                       : c.level == Statement ? QStringLiteral("LapARCustomerList")
                                              : QStringLiteral("LapARCustomer");
        r.windowTitle = QStringLiteral("A/R");
        // Saldo > 0 keeps invoices still open; grouping on kInvoiceColumns folds the view's line
        // rows into one row per invoice, summing Qty.
        r.sql = QStringLiteral("SELECT ") + kInvoiceColumns + QStringLiteral(", SUM(Qty) AS Qty FROM QryPenjualanDetail "
                                                                             "WHERE TglInvoice BETWEEN ? AND ? AND Saldo > 0 AND CANCELED = FALSE ");
        r.values = {c.from, c.to};
        // The code's placeholder follows the two date placeholders, so its value is appended after
        // them.
        if (!code.isEmpty()) {
            r.sql += QStringLiteral("AND KodeCus = ? ");
            r.values << code;
        }
        // ORDER BY is added only after this point, either inside the outer summary query or
        // appended, so it always follows GROUP BY.
        r.sql += QStringLiteral("GROUP BY ") + kInvoiceColumns;
        // The summary is one line a customer: the sums of its open invoices.
        if (r.reportName == QLatin1String("LapARCustomer"))
            r.sql = QStringLiteral("SELECT KodeCus, MIN(NamaCus) AS NamaCus, MIN(Telp) AS Telp, COUNT(*) AS Faktur, "
                                   "SUM(JumTotal) AS JumTotal, SUM(JumBayar) AS JumBayar, SUM(JumSaldo) AS JumSaldo FROM (") +
                    r.sql + QStringLiteral(") ar GROUP BY KodeCus ORDER BY KodeCus");
        else
            r.sql += QStringLiteral(" ORDER BY KodeCus, NoInvoice");
        // DETAIL is passed empty for every receivables level.
        r.parameters = {judul(c.level == Statement ? QStringLiteral("STATMENT") : QStringLiteral("ACCOUNT RECEIVABLES")),
                        subJudul(id ? QStringLiteral("TANGGAL : ") + from + QStringLiteral("  S.D ") + to
                                    : QStringLiteral("DATE FROM ") + from + QStringLiteral("  TO ") + to),
                        {QStringLiteral("DETAIL"), QString()}};
        break;
    case Returns:
        r.reportName = QStringLiteral("LapReturJual2");
        r.windowTitle = QStringLiteral("Sales Returns ");
        // By the returned invoice's date; each line with its return and invoice.
        r.sql = QStringLiteral("SELECT KodeCus, NamaCus, KodeBrg, NamaBrg, Qty, Satuan, Bruto, Disc, Netto, PPN, Total2, Ket2, "
                               "ReturID, TglRetur, NoInvoice, TglInvoice FROM QryInvoiceRetur WHERE ");
        // Here the code's placeholder comes before the dates, so its value is appended first: with
        // a code the values are {code, from, to}, without one {from, to}.
        if (!code.isEmpty()) {
            r.sql += QStringLiteral("KodeCus = ? AND ");
            r.values << code;
        }
        r.sql += QStringLiteral("TglInvoice BETWEEN ? AND ? ORDER BY KodeBrg, KodeCus, TglInvoice, ReturID");
        r.values << c.from << c.to;
        r.parameters = {judul(id ? QStringLiteral("RETUR PENJUALAN") : QStringLiteral("SALES RETURNS")),
                        subJudul((id ? QStringLiteral("TANGGAL : ") : QStringLiteral("DATE : ")) + from + QStringLiteral("  ") +
                                 (id ? QStringLiteral("S.D ") : QStringLiteral("TO ")) + to),
                        {QStringLiteral("Detail"), c.level == Summary ? QStringLiteral("S") : QStringLiteral("D")}};
        r.extraSwitch = c.level != Summary; // every return line, else one line a product
        break;
    }
    // Every kind's report title equals its window title, set once here after the switch.
    r.reportTitle = r.windowTitle;
    return r;
}

} // namespace lumerak
