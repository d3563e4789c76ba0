/*
 * Reads the invoice line a return line is taken from out of one query row, checks a typed return
 * quantity against what the line has left at whole cents, and gives the refusal text in the
 * program's language.
 */
#include "documents/ReturnLines.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "masterdata/StockUnits.h"

#include <QSqlQuery>

#include <cmath>

namespace lumerak {

InvoiceLineHead InvoiceLineHead::read(const QSqlQuery &q)
{
    InvoiceLineHead h;
    h.id = q.value(0).toLongLong();
    h.noUrutNota = q.value(1).toInt();
    h.kodeBrg = Db::toText(q.value(2));
    h.diskripsi = Db::toText(q.value(3));
    h.satuan = Db::toText(q.value(4));
    h.qty = Db::toDouble(q.value(5));
    h.harga = Db::toDouble(q.value(6));
    h.panjang = StockUnits::nullToOne(q.value(7));
    h.lebar = StockUnits::nullToOne(q.value(8));
    h.qty2 = StockUnits::nullToOne(q.value(9));
    return h;
}

} // namespace lumerak

namespace lumerak::ReturnLines {

bool within(double left, double qty)
{
    // Both sides are rounded to whole cents before comparing: against 2 left, 2.004 passes (200 ≤
    // 200) and 2.006 is refused (201 > 200); a negative quantity is always refused.
    const qint64 q = std::llround(qty * 100.0);
    return q >= 0 && q <= std::llround(left * 100.0);
}

QString aboveRemaining()
{
    // Only the exact setting "ID" gives the Indonesian text; any other value gives English.
    return AppState::instance().Bahasa == QStringLiteral("ID") ? QStringLiteral("Qty melebihi sisa ...")
                                                                : QStringLiteral("Qty is greater than the remaining qty ...");
}

} // namespace lumerak::ReturnLines
