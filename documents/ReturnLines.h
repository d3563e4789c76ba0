// What the sales and the purchase returns share of their lines (no widgets):
// a return's totals are the sums of its lines' amounts; a line takes a
// quantity from 0 up to what it has left, compared at cents; a quantity above
// that is refused with one text in both windows and stores.
//   ReturnTotals t = ReturnLines::totalsOf(lines);   // Line has `ReturnAmounts amounts`
//   if (!ReturnLines::within(line.left, qty)) tell(ReturnLines::aboveRemaining());
#pragma once

#include "documents/LinePricing.h"

#include <QList>
#include <QString>

namespace lumerak {

// The header amounts of a return.
struct ReturnTotals {
    double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0;
};

namespace ReturnLines {

template <class Line>
ReturnTotals totalsOf(const QList<Line> &lines)
{
    ReturnTotals t;
    for (const Line &l : lines) {
        t.bruto += l.amounts.bruto;
        t.disc += l.amounts.disc;
        t.netto += l.amounts.netto;
        t.ppn += l.amounts.ppn;
        t.total += l.amounts.total;
    }
    return t;
}

// From 0 up to what is left, at cents.
bool within(double left, double qty);

// By language: "Qty is greater than the remaining qty ..." / "Qty melebihi sisa ...".
QString aboveRemaining();

} // namespace ReturnLines

} // namespace lumerak
