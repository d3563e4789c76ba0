// StoredLines: a saved order's or invoice's lines read back for the screens.
// A stored line is shown with its columns worked out as the line editor works
// them out while keying, so a document shown again reads as it was keyed:
//   a line of 3 at 240,000 with 20 % express, tax added at 10 %, stores
//   Harga 240,000, HargaExpress 48,000, Bruto 864,000, Total 950,400 and shows
//   Sub Total 720,000 (price x pricing quantity), Express 144,000 (express a
//   unit x pricing quantity), Amount 864,000 (gross - discount, no tax).
// The invoice's Gross box holds the sub totals (its stored Bruto less Expres),
// the Net box the net in every state. The stored rows are read only; nothing
// is written back.
#pragma once

#include "documents/DocumentLine.h"
#include "documents/LinePricing.h"

#include <QList>
#include <QString>

namespace lumerak {

class Db;

struct StoredLines {
    QList<DocumentLine> lines;
    qint64 pieces = 0; // quantity x unit factor over the lines, halves to the even neighbour
};

// The lines of a saved document in line order. table is a detail table with
// the sales line columns (SalesOrderDetail, InvoiceDetail); keyColumn its
// document number column. Both are the program's own names, never typed text.
StoredLines readStoredLines(Db &db, const QString &table, const QString &keyColumn, const QString &number,
                            const LineUnits &units);

// The columns a stored line shows, as keyed: unit price and express a unit
// times the pricing quantity (the unit's sizes; a size of 0 counts 1), and the
// amount before tax from the stored gross and discount.
void showAsKeyed(DocumentLine &line, double expressPerUnit, const LineUnits &units);

} // namespace lumerak
