#include "ledger/InventoryReports.h"
#include "ledger/ReportChoice.h"
#include "core/DatePattern.h"
#include "core/Db.h"

namespace lumerak {

QStringList InventoryReports::categories(Db &db)
{
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeJenisProduk, JenisProduk FROM JenisProduk ORDER BY KodeJenisProduk"));
    while (q.next())
        out << ReportChoice::entry(Db::toText(q.value(0)), Db::toText(q.value(1)));
    return out;
}

ReportRequest InventoryReports::stockCard(const QDate &from, const QDate &to, const QString &formatTanggal, bool indonesian)
{
    ReportRequest r;
    r.reportName = QStringLiteral("Stok");
    r.windowTitle = QStringLiteral("Inventory Book ");
    r.reportTitle = r.windowTitle;
    r.extraSwitch = true;
    // Product by product (the card's groups), each in the order its movements
    // were recorded, which is the order the running stock was computed in:
    // the rows come as the card prints them, read through the index on the
    // product and the key, a part at a time after the last product and key
    // read, so the preview's first page waits only for its own rows.
    r.orderBy(QStringLiteral("SELECT ID, Tanggal, KodeBrg, Memo, NamaBrg, JenisBrg, Pecahan, Qty1, Qty2, Saldo "
                             "FROM Persediaan WHERE Tanggal BETWEEN ? AND ?"),
              {{QStringLiteral("KodeBrg"), 2, true}, {QStringLiteral("ID"), 0}});
    r.values = {from, to};
    const QString d1 = DatePattern::formatDate(from, formatTanggal);
    const QString d2 = DatePattern::formatDate(to, formatTanggal);
    r.parameters = {{QStringLiteral("Judul"), indonesian ? QStringLiteral("PERIODE : ") + d1 + QStringLiteral("  S.D ") + d2
                                                         : QStringLiteral("PERIOD : ") + d1 + QStringLiteral("  TO ") + d2}};
    return r;
}

ReportRequest InventoryReports::currentStock(const QString &categoryEntry)
{
    ReportRequest r;
    r.reportName = QStringLiteral("persediaan");
    r.windowTitle = QStringLiteral("Current Stock ");
    r.reportTitle = QStringLiteral("Current Stock");
    const QString code = ReportChoice::codeOf(categoryEntry);
    r.sql = QStringLiteral("SELECT Produk.KodeBrg, Produk.NamaBrg, Produk.JenisBrg, Produk.Satuan, Produk.OnHand, "
                           "Produk.Pecahan, Produk.HPPRata, Produk.MinimumOrder, "
                           "COALESCE(JenisProduk.JenisProduk, '') AS JenisProduk, "
                           // The stock's value at average cost, to agree with the inventory account.
                           "CAST(Produk.OnHand * Produk.HPPRata AS DOUBLE PRECISION) AS Nilai "
                           "FROM Produk LEFT OUTER JOIN JenisProduk ON Produk.JenisBrg = JenisProduk.KodeJenisProduk ");
    if (!code.isEmpty()) {
        r.sql += QStringLiteral("WHERE Produk.JenisBrg = ? ");
        r.values = {code};
    }
    r.sql += QStringLiteral("ORDER BY Produk.JenisBrg, Produk.KodeBrg");
    return r;
}

ReportRequest InventoryReports::stockUsage(const QDate &from, const QDate &to, const QString &formatTanggal, bool indonesian)
{
    ReportRequest r;
    r.reportName = QStringLiteral("LapPemakainStok");
    r.windowTitle = QStringLiteral("Stock Usage And Sold");
    r.reportTitle = r.windowTitle;
    r.sql = QStringLiteral("SELECT Produk.KodeBrg, Produk.NamaBrg, Produk.Satuan, InvoiceDetail.Qty, InvoiceDetail.Qty2, "
                           "InvoiceDetail.Qty * InvoiceDetail.Qty2 AS QtyTotal, InvoiceDetail.TglInvoice "
                           "FROM Produk INNER JOIN InvoiceDetail ON Produk.KodeBrg = InvoiceDetail.KodeBrg "
                           "WHERE InvoiceDetail.TglInvoice BETWEEN ? AND ? ORDER BY Produk.KodeBrg");
    r.values = {from, to};
    const QString d1 = DatePattern::formatDate(from, formatTanggal);
    const QString d2 = DatePattern::formatDate(to, formatTanggal);
    // The sign-off block of the layout stays empty: the program keeps no names for it.
    r.parameters = {{QStringLiteral("Judul"), indonesian ? QStringLiteral("Periode ") + d1 + QStringLiteral("  S.D ") + d2
                                                         : QStringLiteral("PERIOD : ") + d1 + QStringLiteral("  TO ") + d2},
                    {QStringLiteral("Nama"), QString()},
                    {QStringLiteral("Pangkat"), QString()},
                    {QStringLiteral("NIP"), QString()}};
    return r;
}

} // namespace lumerak
