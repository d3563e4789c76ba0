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

class QSqlQuery;

namespace lumerak {

// The invoice line a return line is taken from, as both returns read it: the
// first ten columns of their lines query, in this order: ID, NoUrutNota,
// KodeBrg, Diskripsi, Satuan, Qty, Harga, Panjang, Lebar, Qty2 (a size or
// factor left empty counts 1).
struct InvoiceLineHead {
    qint64 id = 0;
    int noUrutNota = 0;
    QString kodeBrg;
    QString diskripsi;
    QString satuan;
    double qty = 0;
    double harga = 0;
    double panjang = 1, lebar = 1, qty2 = 1;

    static InvoiceLineHead read(const QSqlQuery &q);
};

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
