/*
 * Answers the purchase invoice screen's two reads through the shared Db, scoped to the signed-in
 * company and branch taken from AppState. order looks up one order row by its number alone and
 * then compares the row's company and branch itself, so another company's or branch's order is
 * reported as elsewhere rather than as missing. load reads the invoice header through
 * PurchaseOrderQueries' readers and then reads its lines in a second query.
 */
#include "purchasing/PurchaseInvoiceQueries.h"
#include "core/AppState.h"
#include "core/Db.h"

namespace lumerak {

PurchaseInvoiceQueries::OrderState PurchaseInvoiceQueries::order(const QString &number)
{
    const AppState &a = AppState::instance();
    OrderState s;
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT BILL, CANCELED, KodePerusahaan, KodeCabang FROM PO WHERE NoPO = ?"), {number});
    // No row leaves every flag false. A row of another company or branch sets only elsewhere and
    // returns before billed or canceled are read.
    if (q.next()) {
        if (Db::toText(q.value(2)) != a.SesiKodePerusahaan || Db::toText(q.value(3)) != a.SesiKodeCabang) {
            s.elsewhere = true;
            return s;
        }
        s.exists = true;
        s.billed = Db::toBool(q.value(0));
        s.canceled = Db::toBool(q.value(1));
    }
    return s;
}

std::optional<PurchaseInvoiceShown> PurchaseInvoiceQueries::load(const QString &number)
{
    const AppState &a = AppState::instance();
    // The columns in the order PurchaseOrderQueries::readHeader reads them.
    QSqlQuery q = m_db.query(
        QStringLiteral(
            "SELECT f.NoFaktur, f.TglFaktur, f.TglJtp, f.JamTglFaktur, f.JamTglJtp, f.ShippingDate, f.ShippingTerms, "
            "f.ShippingMethod, f.ShippingAddress1, f.ShippingAddress2, f.ShippingAddress3, f.KodeSup, s.NamaSup, "
            "s.Alamat_1, s.Alamat_2, s.Alamat_3, f.Ket, f.nPPN, f.TypeTaxBeli, f.Bruto, f.Disc, f.Netto, f.PPN, "
            "f.Total, f.Bayar, f.Saldo, f.BILL, f.PAID, f.TAKE, f.CANCELED, f.COD, f.PRINT, f.DiJurnal, "
            "f.NoFakSup, f.TglFakturSup "
            "FROM Faktur f INNER JOIN Supplier s ON s.KodeSup = f.KodeSup "
            "WHERE f.NoFaktur = ? AND f.KodePerusahaan = ? AND f.KodeCabang = ?"),
        {number, a.SesiKodePerusahaan, a.SesiKodeCabang});
    if (!q.next())
        return std::nullopt;
    PurchaseInvoiceShown s;
    PurchaseOrderQueries::readHeader(q, s.header);
    s.noFakSup = Db::toText(q.value(33));
    const QDate sup = Db::toDate(q.value(34));
    // A vendor invoice date that is null or invalid falls back to the invoice's own date, which
    // readHeader put in tglPO.
    s.tglFakturSup = sup.isValid() ? sup : s.header.tglPO;
    // Releases the header's result before the lines are queried.
    q.finish();
    // The lines are matched on the invoice number as readHeader stored it in noPO. They come in
    // their stored sequence, with the row id breaking ties.
    QSqlQuery l = m_db.query(QStringLiteral("SELECT ") + PurchaseOrderQueries::lineColumns() +
                                 QStringLiteral(" FROM FakturDetail WHERE NoFaktur = ? ORDER BY NoUrutNota, ID"),
                             {s.header.noPO});
    s.lines = PurchaseOrderQueries::readLines(l, &s.pieces);
    return s;
}

} // namespace lumerak
