// DocumentLine: one line of a sales document as the screens keep it — what the
// line grid shows (the 13 columns: item, quantity, unit, price, amounts,
// notes, special-price code) and what its hidden twin OrderGridSatuan keeps
// (sizes, unit factor, the line's place among the lines of its item, the
// item's price before any special price), plus the discount as typed.
// LineModel shows the lines in the grid OrderGrid, the last row the empty one
// while keying. Amounts are kept as numbers, never read back from what the
// grid displays.
#pragma once

#include <QString>

namespace lumerak {

struct DocumentLine {
    // The line grid
    QString kodeBrg;
    QString diskripsi;
    double qty = 0;          // as typed: 2.5 stays 2.5
    QString satuan;
    double harga = 0;        // the unit price the line shows (after a special price)
    double subTotal = 0;     // price x pricing quantity
    double express = 0;      // express surcharge of the line
    double gross = 0;        // sub total + express
    double disc = 0;         // the discount amount
    double amount = 0;       // gross - discount
    QString merk;            // description
    QString remark;
    QString special;         // special-price option code, as text ("05")
    // The hidden twin
    double panjang = 1;      // length (1 for a unit without sizes)
    double lebar = 1;        // width
    double faktor = 1;       // unit factor: pieces per unit
    int itemKe = 0;          // the line's place among the document's lines of its item
    int itemTotal = 0;       // how many lines of its item the document has
    double hargaAsli = 0;    // the item's unit price before any special price
    // The discount as it was typed (a percent below 100, else an amount), kept
    // beside its amount so that reopening the line gives back what was typed.
    double typedDiscount = 0;
    // Packing and delivery: the quantity column 4 shows in place of the price
    // (what this document hands over, or what all of them handed over so far),
    // and the most a new document may hand over of the line.
    double handed = 0;
    double handLimit = 0;

    bool isBlank() const { return kodeBrg.trimmed().isEmpty() && qty == 0 && diskripsi.isEmpty(); }
};

} // namespace lumerak
