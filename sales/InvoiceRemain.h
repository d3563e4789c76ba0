// What is left to deliver of a sales invoice, in pieces: the sum over its
// lines of (Qty - ItemAmbil) x Qty2 (a missing Qty2 counting 1). Invoice.PcsSisa
// keeps it, so a search on it reads the invoice row alone: the save writes it
// with the header (nothing delivered yet), a delivery and its undo set it
// again from the lines in the statement that moves the invoice's delivered
// mark, a cancel clears it with the lines. Returns and packings leave it.
//   u.exec("UPDATE Invoice SET TAKE = TRUE, PcsSisa = " + InvoiceRemain::ofLines() + " WHERE NoInvoice = ?", {no, no});
#pragma once

#include <QString>

namespace lumerak::InvoiceRemain {

// The pieces left of the invoice whose number is the one value to bind.
inline QString ofLines()
{
    return QStringLiteral("(SELECT CAST(COALESCE(SUM((r.Qty - r.ItemAmbil) * COALESCE(r.Qty2, 1)), 0) AS DOUBLE PRECISION) "
                          "FROM InvoiceDetail r WHERE r.NoInvoice = ?)");
}

// The pieces of a line as saved, nothing delivered.
inline double ofNewLine(double qty, double qty2) { return qty * qty2; }

} // namespace lumerak::InvoiceRemain
