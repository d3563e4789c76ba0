/*
 * Reads a saved document's detail rows back as DocumentLines, in the order they were placed, and
 * keeps a running piece count over them. readStoredLines copies the stored columns into each line,
 * then showAsKeyed works out sub total, express and amount from the unit's pricing quantity, the
 * same quantity TradeDocumentScreen's totals use, so a shown line agrees with what keying gave.
 */
#include "documents/StoredLines.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"

#include <QSqlQuery>
#include <cmath>

namespace lumerak {

namespace {
// A unit factor that is missing counts 1; a stored 0 stays 0 for the piece count.
double orOne(const QVariant &v)
{
    return (v.isNull() || !v.isValid()) ? 1.0 : Db::toDouble(v);
}
} // namespace

void showAsKeyed(DocumentLine &line, double expressPerUnit, const LineUnits &units)
{
    // Price and express a unit are both multiplied by this pricing quantity, not by qty, so for a
    // unit priced by its sizes the sub total can differ from harga x qty.
    const double pricingQty = LinePricing::QtyDimensiGrid(units, line.satuan, line.qty, line.panjang, line.lebar);
    line.subTotal = line.harga * pricingQty;
    line.express = expressPerUnit * pricingQty;
    // Gross and discount are stored at cents, so is what the line comes to.
    line.amount = std::round((line.gross - line.disc) * 100.0) / 100.0;
}

StoredLines readStoredLines(Db &db, const QString &table, const QString &keyColumn, const QString &number,
                            const LineUnits &units)
{
    StoredLines out;
    // Table and key column are joined into the text and the document number is bound as the one
    // parameter; lines with the same NoUrutNota fall back to ID order.
    QSqlQuery l = db.query(
        QStringLiteral("SELECT KodeBrg, Diskripsi, Qty, Satuan, Harga, Panjang, Lebar, HargaExpress, Bruto, Disc, "
                       "Total, ItemMerk, ItemRemark, SpecialPrice, Qty2, ItemKe, ItemTotal, OriginalPrice, nDis "
                       "FROM ") +
            table + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ? ORDER BY NoUrutNota, ID"),
        {number});
    double pieces = 0;
    while (l.next()) {
        DocumentLine line;
        line.kodeBrg = Db::toText(l.value(0));
        line.diskripsi = Db::toText(l.value(1));
        line.qty = Db::toDouble(l.value(2));
        line.satuan = Db::toText(l.value(3));
        line.harga = Db::toDouble(l.value(4));
        line.panjang = NullToOne(l.value(5));
        line.lebar = NullToOne(l.value(6));
        line.gross = Db::toDouble(l.value(8));
        line.disc = Db::toDouble(l.value(9));
        line.merk = Db::toText(l.value(11));
        line.remark = Db::toText(l.value(12));
        line.special = Db::toText(l.value(13));
        line.faktor = NullToOne(l.value(14));
        line.itemKe = int(Db::toDouble(l.value(15)));
        line.itemTotal = int(Db::toDouble(l.value(16)));
        line.hargaAsli = Db::toDouble(l.value(17));
        const double nDis = Db::toDouble(l.value(18));
        // A typed discount above 0 is kept as it was stored; 0 or less falls back to the stored
        // discount amount.
        line.typedDiscount = nDis > 0 ? nDis : line.disc;
        showAsKeyed(line, Db::toDouble(l.value(7)), units);
        // The running sum is rounded half to even after each line: 1.5 pieces then a line of 1
        // gives round(1.5) = 2, then 3. orOne keeps a stored factor of 0 at 0 here, while the
        // shown faktor comes from NullToOne.
        pieces = double(Formats::roundHalfEven(pieces + line.qty * orOne(l.value(14))));
        out.lines.append(line);
    }
    out.pieces = qint64(pieces);
    return out;
}

} // namespace lumerak
