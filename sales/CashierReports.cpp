/*
 * Builds the caption and the report request of each of the three cashier reports from a Choice,
 * with no widgets. request picks the report file, the window and report titles, a query with ?
 * placeholders and its values in the same order, and the named parameters. The titles use the
 * dates formatted with the user's pattern, while the query takes the QDate values themselves. A
 * customer code taken from the criterion text adds a KodeCus filter to the receipts reports.
 * refusedToCashier separately tells when a cashier's receipts-by-date choice leaves the current
 * day.
 */
#include "sales/CashierReports.h"
#include "core/DatePattern.h"
#include "ledger/ReportChoice.h"

namespace lumerak {

QString CashierReports::caption(Kind kind, bool indonesian)
{
    switch (kind) {
    case ReceiptsByDate:
        return indonesian ? QStringLiteral("Laporan Penerimaan Kasir Per Tanggal") : QStringLiteral("Cashier Report By Date");
    case Undelivered:
        return indonesian ? QStringLiteral("Daftar Order Belum Di Kirim ( Un-Deliveried)") : QStringLiteral("Un-Deliveried Order");
    case Recapitulation:
        return indonesian ? QStringLiteral("Rekap Penerimaan Kasir") : QStringLiteral("Recapitulation Cashier Report");
    }
    // Reached only for a value outside the three enumerators, since the switch returns for each of
    // them.
    return QString();
}

bool CashierReports::refusedToCashier(const Choice &c, const QDate &today)
{
    // True only for a cashier asking for receipts by date over anything but today alone. For
    // example, from = to = today gives false; from = today with to a day later gives true through
    // from != to; from = to = yesterday gives true through from != today. Any non-cashier and the
    // other two kinds give false.
    return c.cashier && c.kind == ReceiptsByDate && (c.from != c.to || c.from != today);
}

namespace {

// TH, BLN, TGL (with the suffix) of a date, without leading zeros.
QList<ReportParameter> dateParts(const QDate &d, const QString &suffix)
{
    // Numbers come from QString::number, so month 3 and day 5 give BLN "3" and TGL "5", not "03"
    // and "05".
    return {{QStringLiteral("TH") + suffix, QString::number(d.year())},
            {QStringLiteral("BLN") + suffix, QString::number(d.month())},
            {QStringLiteral("TGL") + suffix, QString::number(d.day())}};
}

} // namespace

ReportRequest CashierReports::request(const Choice &c)
{
    ReportRequest r;
    // f1 and f2 serve only the title texts.
    const QString f1 = DatePattern::formatDate(c.from, c.formatTanggal);
    const QString f2 = DatePattern::formatDate(c.to, c.formatTanggal);
    // An empty code leaves the customer filter out of the query.
    const QString code = ReportChoice::codeOf(c.criterion);
    const bool id = c.indonesian;
    switch (c.kind) {
    case ReceiptsByDate: {
        r.reportName = QStringLiteral("LapBKM1Detail");
        r.windowTitle = QStringLiteral("Customer Receipts By Date ");
        r.reportTitle = QStringLiteral("Customer Receipts ");
        // The payments of the invoices delivered or invoiced in the period.
        r.sql = QStringLiteral("SELECT Status, NoInvoice, TglInvoice, Saldo, KodeCus, NamaCus, Nama, NoInvoice AS NoBKM, TglBKM, "
                               "TOTAL AS Jumlah FROM QRYKASIR2 WHERE ((TglPengambilan >= ? AND TglPengambilan <= ?) "
                               "OR (TglInvoice >= ? AND TglInvoice <= ?)) ");
        // The four values fill the two date ranges in placeholder order: delivery from and to,
        // then invoice from and to.
        r.values = {c.from, c.to, c.from, c.to};
        // The code's placeholder follows the date placeholders, so its value is appended after
        // them; both must be added together or the values shift.
        if (!code.isEmpty()) {
            r.sql += QStringLiteral("AND KodeCus = ? ");
            r.values << code;
        }
        // ORDER BY is appended last so it follows the optional filter and the clause stays valid.
        r.sql += QStringLiteral("ORDER BY NoInvoice");
        QString judul;
        // A cashier's title shows the from date alone; refusedToCashier lets a cashier through
        // only when from and to are both today.
        if (c.cashier)
            judul = (id ? QStringLiteral("TANGAL : ") : QStringLiteral("DATE : ")) + f1;
        else
            judul = id ? QStringLiteral("TANGGAL : ") + f1 + QStringLiteral(" S.D ") + f2
                       : QStringLiteral("DATE FROM ") + f1 + QStringLiteral(" TO ") + f2;
        r.parameters = {{QStringLiteral("Judul"), judul}};
        // The from date's parts go in unsuffixed and the to date's with "2", giving TH, BLN, TGL,
        // TH2, BLN2 and TGL2.
        r.parameters << dateParts(c.from, QString()) << dateParts(c.to, QStringLiteral("2"));
        break;
    }
    case Undelivered:
        // Summary and detail share the query and parameters below; only the report file differs.
        r.reportName = c.summary ? QStringLiteral("LAPSTOK") : QStringLiteral("LapStokDetail");
        r.windowTitle = QStringLiteral("Item UN-DELIVERED ");
        r.reportTitle = r.windowTitle;
        // The lines of the invoices of the period not taken yet, with their products.
        r.sql = QStringLiteral("SELECT NoInvoice, TglInvoice, Total, Qty, PCS, KodeCus, NamaCus, TAKE, KODEGERAK, KodeBrg, NamaBrg "
                               "FROM QryInvoiceSum WHERE TglInvoice >= ? AND TglInvoice <= ? AND TAKE = FALSE AND CANCELED = FALSE "
                               "ORDER BY NoInvoice, KodeBrg");
        // This kind has no customer filter, so code is never used here.
        r.values = {c.from, c.to};
        r.parameters = {{QStringLiteral("Judul"), c.summary ? (id ? QStringLiteral("RINGKASAN ORDER BELUM TERKIRIM")
                                                                  : QStringLiteral("SUMMARY OF ITEM UN-DELIVERED"))
                                                            : (id ? QStringLiteral("RINCIAN ITEM BELUM TERKIRIM")
                                                                  : QStringLiteral("DETAIL OF ITEM UN-DELIVERED"))},
                        {QStringLiteral("SubJudul"), id ? QStringLiteral("TANGGAL : ") + f1 + QStringLiteral(" S.D ") + f2
                                                        : QStringLiteral("DATE FROM: ") + f1 + QStringLiteral(" TO ") + f2}};
        // Only the to date's parts are passed, unsuffixed (TH, BLN, TGL).
        r.parameters << dateParts(c.to, QString());
        break;
    case Recapitulation:
        r.reportName = QStringLiteral("LapBKM1");
        r.windowTitle = QStringLiteral("Customer Receipts By Date ");
        r.reportTitle = QStringLiteral("Customer Receipts ");
        // Filters on the receipt date TglBKM, where the receipts by date filter on delivery or
        // invoice date; BETWEEN includes both ends.
        r.sql = QStringLiteral("SELECT * FROM QRYKASIR2 WHERE TglBKM BETWEEN ? AND ? ");
        r.values = {c.from, c.to};
        if (!code.isEmpty()) {
            r.sql += QStringLiteral("AND KodeCus = ? ");
            r.values << code;
        }
        // Appended after the optional KodeCus filter so the value order still matches the
        // placeholders.
        r.sql += QStringLiteral("ORDER BY TglBKM, NoInvoice");
        r.parameters = {{QStringLiteral("Judul"), id ? QStringLiteral("TANGGAL : ") + f1 + QStringLiteral("  S.D ") + f2
                                                     : QStringLiteral("DATE FROM ") + f1 + QStringLiteral("  TO ") + f2}};
        break;
    }
    return r;
}

} // namespace lumerak
