#include "sales/TurnoverReports.h"
#include "core/DatePattern.h"
#include "ledger/ReportChoice.h"

namespace lumerak {

QString TurnoverReports::caption(Kind kind, bool indonesian)
{
    switch (kind) {
    case ByDate: return indonesian ? QStringLiteral("Omset Per Tanggal") : QStringLiteral("Incomes By Date");
    case ByProduct: return indonesian ? QStringLiteral("Omset Per Item Produk") : QStringLiteral("Incomes By Product Items");
    case ByCategory: return indonesian ? QStringLiteral("Omset Per Jenis Produk") : QStringLiteral("Incomes By Product Category");
    case ByCustomer: return indonesian ? QStringLiteral("Omset Per Customer") : QStringLiteral("Incomes By Customers");
    case OrderStatus: return QStringLiteral("Order Status");
    case Free: return QStringLiteral("Omset Free");
    }
    return QString();
}

QString TurnoverReports::periodText(Kind kind, const QDate &from, const QDate &to, const QString &formatTanggal)
{
    const QString d1 = DatePattern::formatDate(from, formatTanggal);
    const QString d2 = DatePattern::formatDate(to, formatTanggal);
    const bool byDate = kind == ByDate;
    if (from == to)
        return (byDate ? QStringLiteral("DATE : ") : QStringLiteral("Date : ")) + d1;
    return byDate ? QStringLiteral("DATE FROM ") + d1 + QStringLiteral("  TO ") + d2
                  : QStringLiteral("Date From ") + d1 + QStringLiteral("  To ") + d2;
}

namespace {

// The invoice lines of the product and category kinds (cancelled invoices left out).
const QString kLines = QStringLiteral(
    "SELECT KodeBrg, NamaBrg, NamaCus, Qty, Satuan, Bruto, Disc, Netto, PPN, Total, JenisProduk, JenisBrg, "
    "NoInvoice, TglInvoice FROM QryPenjualanDetail WHERE ");

// One line a product for the summaries: the sums of its invoice lines. The
// columns of a single line are left empty, so the summary and the detail of
// the product report share one layout.
const QString kProductSums = QStringLiteral(
    "SELECT KodeBrg, MIN(NamaBrg) AS NamaBrg, CAST(NULL AS VARCHAR(100)) AS NamaCus, SUM(Qty) AS Qty, "
    "MIN(Satuan) AS Satuan, SUM(Bruto) AS Bruto, SUM(Disc) AS Disc, SUM(Netto) AS Netto, SUM(PPN) AS PPN, "
    "SUM(Total) AS Total, MIN(JenisProduk) AS JenisProduk, JenisBrg, CAST(NULL AS VARCHAR(30)) AS NoInvoice, "
    "CAST(NULL AS DATE) AS TglInvoice FROM QryPenjualanDetail WHERE ");

// The condition of an optional code: "<column> = ? AND " with the code bound, or nothing.
QString codeCondition(const QString &column, const QString &code, QVariantList &values)
{
    if (code.isEmpty())
        return QString();
    values << code;
    return column + QStringLiteral(" = ? AND ");
}

} // namespace

ReportRequest TurnoverReports::request(const Choice &c)
{
    ReportRequest r;
    r.windowTitle = caption(c.kind, c.indonesian);
    r.reportTitle = r.windowTitle;
    const QString code = ReportChoice::codeOf(c.criterion);
    const QString period = periodText(c.kind, c.from, c.to, c.formatTanggal);
    const ReportParameter subJudul{QStringLiteral("SubJudul"), period};
    const ReportParameter tipeHpp{QStringLiteral("TIPEHPP"), c.metodeHpp == 1 ? QStringLiteral("1") : QStringLiteral("2")};
    auto judul = [](const QString &text) { return ReportParameter{QStringLiteral("Judul"), text}; };
    const QVariantList dates{c.from, c.to};
    switch (c.kind) {
    case ByDate:
        if (c.firstForm) {
            r.reportName = QStringLiteral("LapOmzetByDate");
            r.sql = QStringLiteral("SELECT Ket, TglInvoice, Pcs, Ambil, Amount, Jumlah FROM QryOmzetWashByDate "
                                   "WHERE TglInvoice BETWEEN ? AND ? ORDER BY TglInvoice");
            r.values = dates;
        } else {
            r.reportName = QStringLiteral("LapOmzet2ByDate");
            r.sql = QStringLiteral("SELECT KodeCus, NamaCus, NoInvoice, TglInvoice, Total, Bayar, Saldo FROM QryInvCustomer WHERE ") +
                    codeCondition(QStringLiteral("KodeCus"), code, r.values) +
                    QStringLiteral("TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE ORDER BY NoInvoice");
            r.values << dates;
        }
        r.parameters = {judul(period)};
        break;
    case ByProduct:
        r.reportName = QStringLiteral("LapJualRL");
        // The summary reads the sums of each product, not a year of lines.
        r.sql = (c.firstForm ? kProductSums : kLines) + codeCondition(QStringLiteral("KodeBrg"), code, r.values) +
                (c.firstForm ? QStringLiteral("TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE GROUP BY KodeBrg, JenisBrg ORDER BY KodeBrg")
                             : QStringLiteral("TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE ORDER BY KodeBrg, TglInvoice, NoInvoice"));
        r.values << dates;
        // Both forms have the same rows and heading; the Detail parameter tells them apart.
        r.parameters = {judul(QStringLiteral("SUMMARY INCOMES BY PRODUCT")), subJudul,
                        {QStringLiteral("Detail"), c.firstForm ? QStringLiteral("S") : QStringLiteral("D")}, tipeHpp};
        r.extraSwitch = !c.firstForm; // the layout lists every line under its product
        break;
    case ByCategory:
        r.sql = (c.firstForm ? kProductSums : kLines) + codeCondition(QStringLiteral("JenisBrg"), code, r.values) +
                (c.firstForm ? QStringLiteral("TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE GROUP BY KodeBrg, JenisBrg ORDER BY KodeBrg")
                             : QStringLiteral("TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE ORDER BY KodeBrg, TglInvoice, NoInvoice"));
        r.values << dates;
        if (c.firstForm) {
            r.reportName = QStringLiteral("LapJual1B");
            r.parameters = {judul(QStringLiteral("SUMMARY INCOMES BY CATEGORY")), subJudul};
        } else {
            r.reportName = QStringLiteral("LapJualRLRekap");
            r.parameters = {judul(QStringLiteral("DETAIL INCOMES BY CATEGORY")), subJudul,
                            {QStringLiteral("Detail"), QStringLiteral("D")}, tipeHpp};
        }
        break;
    case ByCustomer:
        r.reportName = c.firstForm ? QStringLiteral("LapOmsetByCustomer") : QStringLiteral("LapOmsetByCustomerB");
        // Cancelled invoices are no turnover, as in the other kinds. The
        // summary reads each customer's sums and number of invoices.
        r.sql = (c.firstForm ? QStringLiteral("SELECT KodeCus, MIN(NamaCus) AS NamaCus, COUNT(*) AS Faktur, SUM(Total) AS Total, "
                                              "SUM(Saldo) AS Saldo FROM QryInvoiceSum2 WHERE ")
                             : QStringLiteral("SELECT NoInvoice, TglInvoice, Total, KodeCus, NamaCus, QC, PAID, TAKE, Saldo FROM QryInvoiceSum2 WHERE ")) +
                codeCondition(QStringLiteral("KodeCus"), code, r.values) +
                (c.firstForm ? QStringLiteral("TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE GROUP BY KodeCus ORDER BY KodeCus")
                             : QStringLiteral("TglInvoice BETWEEN ? AND ? AND CANCELED = FALSE ORDER BY KodeCus, NoInvoice"));
        r.values << dates;
        r.parameters = {judul(c.firstForm ? QStringLiteral("SUMMARY INCOMES BY CUSTOMER") : QStringLiteral("DETAIL INCOMES BY CUSTOMER")),
                        subJudul};
        break;
    case OrderStatus: {
        r.reportName = c.firstForm ? QStringLiteral("LapStatusOrderByStat") : QStringLiteral("LapStatusOrderByCus");
        // Each order line with its order's flags, and the order's stage and payment in words.
        const bool id = c.indonesian;
        auto word = [](const char *text) { return QLatin1Char('\'') + QLatin1String(text) + QLatin1Char('\''); };
        r.sql = QStringLiteral("SELECT NoInvoice, NamaCus, Telp, Qty, Total, BILL, QC, PAID, TAKE, CANCEL, NoSO, TglSO, KodeCus, "
                               "CASE WHEN CANCEL = TRUE THEN %1 WHEN TAKE = TRUE THEN %2 WHEN QC = TRUE THEN %3 "
                               "WHEN BILL = TRUE THEN %4 ELSE %5 END AS Status, "
                               "CASE WHEN PAID = TRUE THEN %6 ELSE %7 END AS Bayar FROM QryOrderDetail WHERE ")
                    .arg(word(id ? "BATAL" : "CANCELED"), word(id ? "TERKIRIM" : "DELIVERED"), word(id ? "DIKEMAS" : "PACKED"),
                         word(id ? "DITAGIH" : "BILLED"), word(id ? "ORDER" : "ORDERED"), word(id ? "LUNAS" : "PAID"),
                         word(id ? "BELUM LUNAS" : "UNPAID")) +
                codeCondition(QStringLiteral("KodeCus"), code, r.values) +
                (code.isEmpty() ? QStringLiteral("TglSO BETWEEN ? AND ? ORDER BY NamaCus, NoSO")
                                : QStringLiteral("TglSO BETWEEN ? AND ? ORDER BY NoSO"));
        r.values << dates;
        // A blank after the semicolon of this kind's heading, as it always had.
        r.parameters = {judul(QLatin1Char(' ') + caption(c.kind, c.indonesian).toUpper()), subJudul};
        break;
    }
    case Free:
        r.reportName = QStringLiteral("LapFreeDetail");
        // One row per invoice with free lines (a total of 0). The balance is the
        // invoice's own, repeated on each of its lines: taken once.
        r.sql = QStringLiteral("SELECT KodeCus, NamaCus, Telp, NoInvoice, TglInvoice, MAX(Saldo) AS SALDO, SUM(Qty) AS QTY, "
                               "SUM(Total) AS TOTAL FROM QryPenjualanDetail WHERE ") +
                codeCondition(QStringLiteral("KodeCus"), code, r.values) +
                QStringLiteral("TglInvoice BETWEEN ? AND ? AND Total = 0 AND CANCELED = FALSE "
                               "GROUP BY KodeCus, NamaCus, Telp, NoInvoice, TglInvoice ORDER BY KodeCus, NoInvoice");
        r.values << dates;
        r.parameters = {judul(caption(c.kind, c.indonesian).toUpper()), subJudul};
        break;
    }
    return r;
}

} // namespace lumerak
