// LinePricing: how a line of a sales document is priced, and how the
// document's running totals follow from its lines. Pure functions over numbers:
// the screens read their boxes and grid rows into these records and show what
// comes back, so the order, invoice, packing, delivery and return screens price
// a line the same way and differ only in the rules they pass (PricingRules).
//   A unit price of 1,000 with an "Increment" option of 10 % and express at 50 %:
//   unit price 1,100, express 550 a unit, quantity 2 -> gross 3,300.
// Discounts: a member discount (percent) wins; otherwise a typed value above 0
// and below 100 is a percent of the gross, anything else an amount.
// Amounts at cents: every amount a line stores (Bruto, Disc, Netto, PPN, Total,
// and HPP of a line that moves stock) is at cents by lineAtCents (gross and
// discount to cents, then the tax mode rounds its own figure, the tax to cents,
// the other follows); returnShare applies the same rule to a return's share.
// Header amounts are the sums of the stored lines, and journal builders write
// stored amounts.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace lumerak {

// A unit of measure (TbSatuan): how many sizes a line of it takes and the
// captions of its inputs.
struct LineUnit {
    QString simbol;
    int dimensi = 0; // 0 none, 1 length, 2 length and width, 3 the quantity box is the first of three measures
    QString label1, label2, label3;
};

// The units, found by their symbol (blanks around it and letter case do not
// count). Read once for a recompute, never once per line.
class LineUnits {
public:
    void add(const LineUnit &unit);
    const LineUnit *find(const QString &symbol) const; // null when no unit has the symbol
    int dimensi(const QString &symbol) const;           // 0 for an unknown symbol
    bool isEmpty() const { return m_units.isEmpty(); }

private:
    static QString key(const QString &symbol) { return symbol.trimmed().toUpper(); }
    QHash<QString, LineUnit> m_units;
};

// The kinds of a special-price option (SpecialPrice.Type).
enum class PriceOptionKind { Other = 0, Increment = 1, Decrement = 2, Free = 3, Custom = 4, AsDiscount = 5 };

// One special-price option as the option list holds it.
struct PriceOption {
    QString kode;
    QString description;
    double nilai = 0; // percent of the unit price (kinds 1, 2 and 5)
    PriceOptionKind kind = PriceOptionKind::Other;
};

// What differs between the documents that price lines.
struct PricingRules {
    double persenExpress = 0;       // express surcharge, percent of the unit price
    int tipePPNJual = 0;            // 1: prices include the tax; anything else: the tax is added
    bool mayChangePrice = false;    // the signed-in user may change prices (custom option)
    bool promotionApplies = false;  // an "As A Discount" option reduces the line (invoices; orders ignore it)
    // When the custom-price box takes the place of the unit-price box: orders show it
    // as soon as the option list holds a custom option; invoices only for a chosen one.
    bool customBoxForAnyCustomOption = true;
};

// A special price applied to a base unit price.
struct SpecialPriceResult {
    double hargaDasar = 0;  // the base price, replaced by the custom price for a custom option
    double hargaLain = 0;   // the part added to the base price
    double diskonPromo = 0; // fraction of an "As A Discount" option (0.1 for 10 %)
    bool found = false;     // an option of that code exists
};

// A line as the commit prices it.
struct LineInput {
    double pricingQty = 0;     // quantity times the sizes the unit calls for
    double basePrice = 0;      // the item's unit price before any special price
    double customPrice = 0;    // the custom-price box
    QString optionCode;        // the chosen option's code; empty when no special price
    bool express = false;      // the document's express box
    double typedDiscount = 0;  // the discount as typed: a percent (0 < v < 100) or an amount
    double memberDiscount = 0; // the customer's member discount percent
};

struct LineAmounts {
    double unitPrice = 0;      // after the special price
    double expressPerUnit = 0;
    double subTotal = 0;       // unit price x pricing quantity
    double express = 0;        // express per unit x pricing quantity
    double gross = 0;          // sub total + express
    double discount = 0;       // the discount amount (promotion included)
    double promotion = 0;      // the part of the discount an "As A Discount" option gives
    double net = 0;            // gross - discount
};

// A line of the grid as the totals walk reads it.
struct TotalsLine {
    double qty = 0;          // quantity; a line of quantity 0 does not count
    double pricingQty = 0;   // quantity times sizes (a missing size counts 1)
    double unitFactor = 1;   // pieces per unit, for the piece count
    double basePrice = 0;    // the item's unit price before any special price
    double linePrice = 0;    // the unit price the line shows (a custom price)
    QString optionCode;
    double discount = 0;     // the line's discount amount
};

struct DocumentTotals {
    double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0, bayar = 0, saldo = 0, expres = 0;
    qint64 pieces = 0; // quantity x unit factor, summed a line at a time, halves to the even neighbour
};

// The invoice line a return line takes its share of.
struct ReturnSource {
    double sold = 0;        // the invoice line's quantity
    double bruto = 0;       // its gross (sizes and express included)
    double disc = 0;        // its discount amount
    int tipePPNJual = 2;    // the invoice's tax mode: 1 prices include the tax
    double taxPercent = 0;  // the invoice's tax percent
};

// A return line's amounts, each to cents; total = netto + ppn.
struct ReturnAmounts {
    double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0;
};

namespace LinePricing {

// The option code of the option box's text ("05 | Member price" -> "05"):
// its first two characters, blanks trimmed.
QString optionCode(const QString &comboText);
// The option whose code equals the code as text, blanks trimmed ("05" is not
// "5"), in its own case first, then in any case ("ab" finds AB); null when none.
const PriceOption *findOption(const QList<PriceOption> &options, const QString &code);
// Applies the option of that code to a base unit price.
SpecialPriceResult CekSpecialPrice(const QList<PriceOption> &options, const QString &code, double hargaDasar,
                                   double customPrice, const PricingRules &rules);
// Whether the custom-price box stands in place of the unit-price box.
bool showsCustomBox(const QList<PriceOption> &options, const QString &chosenCode, const PricingRules &rules);

// Pricing quantity of the line in the editor: the sizes as typed (an empty size is 0).
double QtyDimensi(int dimensi, double qty, double length, double width);
double QtyDimensi(const LineUnits &units, const QString &symbol, double qty, double length, double width);
// Pricing quantity of a grid line: a size of 0 counts 1.
double QtyDimensiGrid(int dimensi, double qty, double length, double width);
double QtyDimensiGrid(const LineUnits &units, const QString &symbol, double qty, double length, double width);

// The discount rule: member percent first; typed 0 < v < 100 a percent; else an amount.
double discountAmount(double gross, double typedDiscount, double memberDiscount);
// Prices one line.
LineAmounts priceLine(const LineInput &line, const QList<PriceOption> &options,
                           const PricingRules &rules);

// The tax rate of a typed percent: percent / 100 above 0, else 0.
double taxRate(double percent);
// The running totals of a document from its lines, with the express box as it is
// now: the sums of the lines at cents (lineAtCents, the tax split by the rules'
// tax mode), as the save stores the header; the balance is the total less bayar.
DocumentTotals computeTotals(const QList<TotalsLine> &lines, const QList<PriceOption> &options,
                          const PricingRules &rules, bool expressTicked, double taxPercent, double bayar);
// The balance still open on a document.
double OrderSaldo(double total, double bayar);

// A line as the document stores it, from what the totals walk reads: the unit
// price with its special price merged in, express, gross, discount percent,
// net and tax by the rules' tax mode (prices with the tax in them: the net is
// the total less its tax part); gross, discount, net, tax and total to cents
// (lineAtCents).
struct StoredLineAmounts {
    double unitPrice = 0;
    double expressPerUnit = 0;
    double expressPercent = 0;
    double gross = 0;
    double discount = 0;
    double discountPercent = 0;
    double net = 0;
    double tax = 0;
    double total = 0;
};
// The amounts a document line stores, each to cents: the gross and the
// discount, then the net and tax by the tax mode (prices with the tax in them
// round the total, the others the net; the tax to cents, the other figure
// follows, so total = net + tax).
ReturnAmounts lineAtCents(double gross, double discount, int tipePPNJual, double taxPercent);
// An amount to cents (a cost, HPP, as a document line stores it).
double atCents(double cost);

StoredLineAmounts storedLine(const TotalsLine &line, const QList<PriceOption> &options,
                             const PricingRules &rules, bool expressTicked, double taxPercent);

// A sales return line is its share of the invoice line it returns: the
// invoice line's gross and discount (sizes and express are in them) taken in
// proportion to the quantity, the tax by the invoice's own mode and rate.
// Amounts go to cents cumulatively: a return of q after b already returned is
// share(b + q) - share(b), so partial returns add up exactly to the whole line.
//   Line of 3 at gross 100.00, tax added at 10 %: returning 1 then 2 gives
//   totals 36.67 and 73.33 (= 110.00).
ReturnAmounts returnShare(const ReturnSource &line, double returnedBefore, double qty);

} // namespace LinePricing
} // namespace lumerak
