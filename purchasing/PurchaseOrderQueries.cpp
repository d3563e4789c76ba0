/*
 * Reads purchase orders for the order screen. It checks that a number exists, proposes the next
 * branch number, and loads a stored order with its vendor and lines into a PurchaseOrderShown. It
 * also searches orders by one criterion plus status filters. readHeader and readLines read by
 * column position, so their indexes are tied to the column lists built here (the load SELECT and
 * lineColumns). Header and line reads are scoped to the signed-in company and branch. The search
 * is paged through DocumentSearch, and its rows are mapped into Found by foundOf in SELECT order.
 */
#include "purchasing/PurchaseOrderQueries.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Numbering.h"
#include "documents/DocumentSearch.h"
#include "documents/FoundRow.h"
#include "masterdata/StockUnits.h"

namespace lumerak {

namespace {
// Uses the driver's own date-time first. If that fails, it parses the first 19 characters as
// "yyyy-MM-dd HH:mm:ss". A null or unparseable value becomes midnight of the fallback date.
QDateTime toDateTime(const QVariant &v, const QDate &fallback)
{
    QDateTime dt;
    if (!v.isNull() && v.isValid()) {
        dt = v.toDateTime();
        if (!dt.isValid())
            dt = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return dt.isValid() ? dt : fallback.startOfDay();
}
} // namespace

bool PurchaseOrderQueries::exists(const QString &number)
{
    // The count is not limited to the session's company or branch, so a number used anywhere
    // counts as taken.
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO WHERE NoPO = ?"), {number}).toInt() > 0;
}

QString PurchaseOrderQueries::proposedNumber()
{
    const AppState &a = AppState::instance();
    // The proposal comes from Numbering::nomorCabang over table PO and column NoPO for the
    // session's company and branch. Nothing is reserved here.
    return Numbering::nomorCabang(m_db, {QStringLiteral("PO"), QStringLiteral("NoPO"), a.SesiKodePerusahaan,
                                         a.SesiKodeCabang});
}

std::optional<PurchaseOrderShown> PurchaseOrderQueries::load(const QString &number)
{
    const AppState &a = AppState::instance();
    // The inner join to Supplier means an order whose vendor row is missing is not found at all
    // and load returns nullopt, the same as for a number of another branch.
    QSqlQuery q = m_db.query(
        QStringLiteral(
            "SELECT p.NoPO, p.TglPO, p.TglJtp, p.JamTglPO, p.JamTglJtp, p.ShippingDate, p.ShippingTerms, "
            "p.ShippingMethod, p.ShippingAddress1, p.ShippingAddress2, p.ShippingAddress3, p.KodeSup, s.NamaSup, "
            "s.Alamat_1, s.Alamat_2, s.Alamat_3, p.Ket, p.nPPN, p.TypeTaxBeli, p.Bruto, p.Disc, p.Netto, p.PPN, "
            "p.Total, p.Bayar, p.Saldo, p.BILL, p.PAID, p.TAKE, p.CANCELED, p.COD, p.PRINT, p.DiJurnal "
            "FROM PO p INNER JOIN Supplier s ON s.KodeSup = p.KodeSup "
            "WHERE p.NoPO = ? AND p.KodePerusahaan = ? AND p.KodeCabang = ?"),
        {number, a.SesiKodePerusahaan, a.SesiKodeCabang});
    if (!q.next())
        return std::nullopt;
    PurchaseOrderShown s;
    readHeader(q, s.header);
    // The lines are fetched by the number read back from the row, in keyed order. ID breaks ties
    // between lines with the same NoUrutNota.
    QSqlQuery l = m_db.query(QStringLiteral("SELECT ") + lineColumns() +
                                 QStringLiteral(" FROM PODetail WHERE NoPO = ? AND KodePerusahaan = ? AND KodeCabang = ? "
                                                "ORDER BY NoUrutNota, ID"),
                             {s.header.noPO, a.SesiKodePerusahaan, a.SesiKodeCabang});
    s.lines = readLines(l, &s.pieces);
    return s;
}

void PurchaseOrderQueries::readHeader(const QSqlQuery &q, PurchaseOrderHeader &h)
{
    h.noPO = Db::toText(q.value(0));
    h.tglPO = Db::toDate(q.value(1));
    const QDate jtp = Db::toDate(q.value(2));
    // A missing due date falls back to the order date. The shipping date and both time stamps do
    // the same, so the screen never gets an invalid date.
    h.tglJtp = jtp.isValid() ? jtp : h.tglPO;
    h.jamTglPO = toDateTime(q.value(3), h.tglPO);
    h.jamTglJtp = toDateTime(q.value(4), h.tglPO);
    const QDate shipping = Db::toDate(q.value(5));
    h.shippingDate = shipping.isValid() ? shipping : h.tglPO;
    h.shippingTerms = Db::toText(q.value(6));
    h.shippingMethod = Db::toText(q.value(7));
    h.ship1 = Db::toText(q.value(8));
    h.ship2 = Db::toText(q.value(9));
    h.ship3 = Db::toText(q.value(10));
    h.kodeSup = Db::toText(q.value(11));
    h.namaSup = Db::toText(q.value(12));
    h.alamat1 = Db::toText(q.value(13));
    h.alamat2 = Db::toText(q.value(14));
    h.alamat3 = Db::toText(q.value(15));
    h.ket = Db::toText(q.value(16));
    h.nPPN = Db::toDouble(q.value(17));
    // TypeTaxBeli is read as a number and truncated, so a stored 1.0 gives tax mode 1.
    h.typeTaxBeli = int(Db::toDouble(q.value(18)));
    using H = PurchaseOrderHeader;
    // The member list must follow the SELECT from column 19 on: Bruto at 19 through Saldo at 25,
    // then the seven flags from BILL at 26 to DiJurnal at 32. Changing either list alone shifts
    // every later value.
    readColumns(q, 19, h, &H::bruto, &H::disc, &H::netto, &H::ppn, &H::total, &H::bayar, &H::saldo, &H::bill,
                &H::paid, &H::take, &H::canceled, &H::cod, &H::print, &H::diJurnal);
}

QString PurchaseOrderQueries::lineColumns()
{
    // readLines reads these by position: Qty2 at 11 is the unit factor, NoUrutNota at 12, Bruto at
    // 13, nDis at 14. New columns belong at the end.
    return QStringLiteral("KodeBrg, Diskripsi, Qty, Satuan, Harga, Panjang, Lebar, Disc, Netto, Total, ItemMerk, "
                          "Qty2, NoUrutNota, Bruto, nDis");
}

QList<DocumentLine> PurchaseOrderQueries::readLines(QSqlQuery &l, qint64 *pieces)
{
    QList<DocumentLine> out;
    double sum = 0;
    while (l.next()) {
        DocumentLine line;
        line.kodeBrg = Db::toText(l.value(0));
        line.diskripsi = Db::toText(l.value(1));
        line.qty = Db::toDouble(l.value(2));
        line.satuan = Db::toText(l.value(3));
        line.harga = Db::toDouble(l.value(4));
        line.panjang = StockUnits::nullToOne(l.value(5));
        line.lebar = StockUnits::nullToOne(l.value(6));
        line.faktor = StockUnits::nullToOne(l.value(11));
        line.disc = Db::toDouble(l.value(7));
        line.gross = Db::toDouble(l.value(13));
        // "Sub Total": quantity x sizes x price, as the line was keyed.
        line.subTotal = line.gross;
        // The amount is rebuilt from the stored gross and discount. For example, gross 100000 with
        // discount 5000 shows 95000.
        line.amount = line.gross - line.disc;
        line.merk = Db::toText(l.value(10));
        line.itemKe = int(Db::toDouble(l.value(12)));
        line.hargaAsli = line.harga;
        // The discount as it was typed: its percent (stored as nDis) when there was one, else the amount.
        const double nDis = Db::toDouble(l.value(14));
        // Only a percent strictly between 0 and 100 counts as typed. nDis 10 with disc 5000 gives
        // 10, while nDis 0 or 100 gives the amount 5000.
        line.typedDiscount = nDis > 0 && nDis < 100 ? nDis : line.disc;
        // The pieces are the sum of quantity times unit factor, rounded by Formats::roundHalfEven
        // after each line rather than once at the end. At the end the sum is truncated to an
        // integer.
        sum = double(Formats::roundHalfEven(sum + line.qty * line.faktor));
        out.append(line);
    }
    if (pieces)
        *pieces = qint64(sum);
    return out;
}

PurchaseOrderQueries::Criterion PurchaseOrderQueries::criterionOf(const QString &text)
{
    // Matching ignores case and surrounding spaces. The i-th name maps to Criterion(i + 1), so
    // "po. number " gives the first criterion, and any text not in the list gives NoCriterion.
    const QString t = text.trimmed().toUpper();
    const QStringList names = criteriaList();
    for (int i = 0; i < names.size(); ++i)
        if (t == names.at(i).toUpper())
            return Criterion(i + 1);
    return NoCriterion;
}

QStringList PurchaseOrderQueries::criteriaList()
{
    // In the order of the Criterion values.
    return {QStringLiteral("PO. Number"),
            QStringLiteral("PO. Date"),
            QStringLiteral("Due Date"),
            QStringLiteral("Delivery Date"),
            QStringLiteral("Number of Suplier Invoice"),
            QStringLiteral("Date of Suplier Invoice"),
            QStringLiteral("Supplier Name"),
            QStringLiteral("Supplier ID"),
            QStringLiteral("Supplier Phone"),
            QStringLiteral("UN-Delivery"),
            QStringLiteral("UN-Billing"),
            QStringLiteral("UN-Paid")};
}

namespace {
using Found = PurchaseOrderQueries::Found;

Found foundOf(const QVariantList &row)
{
    // The members follow the SELECT in searchPages column by column, from NamaSup at 0 to Telp at
    // 11. Both lists must change together.
    return foundRow<Found>(row, &Found::namaSup, &Found::kodeSup, &Found::noPO, &Found::tglPO, &Found::tglJtp,
                           &Found::total, &Found::saldo, &Found::pcsTotal, &Found::pcsBill, &Found::noFakSup,
                           &Found::tglFakturSup, &Found::telp);
}
} // namespace

PurchaseOrderQueries::FoundPages PurchaseOrderQueries::searchPages(Criterion criterion, const QString &value,
                                                                   const QDate &date, const Statuses &statuses)
{
    // One row per order with its vendor and its purchase invoice (of the
    // order's number): the pieces ordered and invoiced are read for the rows
    // found only.
    DocumentSearch s(QStringLiteral(
        "SELECT s.NamaSup, p.KodeSup, p.NoPO, p.TglPO, p.TglJtp, p.Total, p.Saldo, "
        "COALESCE((SELECT SUM(d.Qty * COALESCE(d.Qty2, 1)) FROM PODetail d WHERE d.NoPO = p.NoPO), 0.0) AS PcsTotal, "
        "COALESCE((SELECT SUM(d.Qty * COALESCE(d.Qty2, 1)) FROM FakturDetail d WHERE d.NoFaktur = p.NoPO), 0.0) AS PcsBill, "
        "f.NoFakSup, f.TglFakturSup, s.Telp "
        "FROM PO p LEFT JOIN Supplier s ON s.KodeSup = p.KodeSup LEFT JOIN Faktur f ON f.NoFaktur = p.NoPO"));
    // Each criterion adds at most one condition. Text criteria use the typed value, and date
    // criteria use the date, which is ignored by the text cases.
    switch (criterion) {
    case OrderNumber: s.contains("p.NoPO", value); break;
    case OrderDate: s.onDate("p.TglPO", date); break;
    case DueDate: s.onDate("p.TglJtp", date); break;
    // A date of the order's invoice: the orders whose invoice has it, read
    // through the invoices' index on the date (the invoice's own date said
    // again, so PostgreSQL plans from that index too); none typed: those without one.
    case DeliveryDate:
        if (date.isValid())
            s.condition(QStringLiteral("p.NoPO IN (SELECT NoFaktur FROM Faktur WHERE ShippingDate = ?) AND f.ShippingDate = ?"),
                        {date, date});
        else
            s.onDateOrNone("f.ShippingDate", date);
        break;
    // The invoices' own column searched alone (no join per row), then their orders.
    case SupplierInvoiceNumber:
        // The vendor's invoice number is matched anywhere in it, in any case, through a bound
        // pattern built from the typed value.
        s.condition(QStringLiteral("p.NoPO IN (SELECT NoFaktur FROM Faktur WHERE ") + Db::likeAnyCase(QStringLiteral("NoFakSup")) +
                        QLatin1Char(')'),
                    {Db::containsPattern(value)});
        break;
    case SupplierInvoiceDate:
        if (date.isValid())
            s.condition(QStringLiteral("p.NoPO IN (SELECT NoFaktur FROM Faktur WHERE TglFakturSup = ?) AND f.TglFakturSup = ?"),
                        {date, date});
        else
            s.onDateOrNone("f.TglFakturSup", date);
        break;
    case SupplierName: s.contains("s.NamaSup", value); break;
    case SupplierId: s.contains("p.KodeSup", value); break;
    case SupplierPhone: s.contains("s.Telp", value); break;
    // These three ignore both value and date. They filter only on the order's own flag.
    case UnDelivered: s.condition(QStringLiteral("p.TAKE = FALSE"), {}); break;
    case UnBilled: s.condition(QStringLiteral("p.BILL = FALSE"), {}); break;
    case UnPaid: s.condition(QStringLiteral("p.PAID = FALSE"), {}); break;
    case NoCriterion: break;
    }
    // The status boxes are applied after the criterion. Each passes its flag together with the
    // condition it stands for.
    s.status(statuses.bill, "p.BILL = TRUE");
    s.status(statuses.delivery, "p.TAKE = TRUE");
    s.status(statuses.paid, "p.PAID = TRUE");
    s.status(statuses.unBill, "p.BILL = FALSE");
    s.status(statuses.unDelivery, "p.TAKE = FALSE");
    s.status(statuses.unPaid, "p.PAID = FALSE");
    // Paging keys on KodeSup then NoPO; the numbers 1 and 2 are those columns' positions in the
    // SELECT above.
    return FoundPages(s.pages(m_db, {{QStringLiteral("KodeSup"), 1, true}, {QStringLiteral("NoPO"), 2}}), foundOf);
}

QList<PurchaseOrderQueries::Found> PurchaseOrderQueries::search(Criterion criterion, const QString &value,
                                                                const QDate &date, const Statuses &statuses)
{
    // Only the first page is returned, so a caller that needs every row must use searchPages.
    return searchPages(criterion, value, date, statuses).next(0);
}

} // namespace lumerak
