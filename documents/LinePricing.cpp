/*
 * Prices sales document lines: looks up units by symbol, applies a special-price option to a base
 * price, scales quantity by the unit's sizes, and splits each line into gross, discount, net and
 * tax at cents. priceLine gives the editor's figures for one line, while storedLine and
 * computeTotals rebuild the stored amounts. Both of those take their unit price from walkedPrice
 * and round through lineAtCents, so the running totals match the saved lines. returnShare reuses
 * the same tax split on cumulative shares of an invoice line.
 */
#include "documents/LinePricing.h"
#include "core/Formats.h"
#include "core/PickBox.h"

#include <algorithm>
#include <cmath>

namespace lumerak {

void LineUnits::add(const LineUnit &unit)
{
    // The key trims and uppercases, so " m2" and "M2" land on the same entry; a later duplicate is
    // ignored.
    const QString k = key(unit.simbol);
    if (!m_units.contains(k)) // the first row of a symbol counts
        m_units.insert(k, unit);
}

const LineUnit *LineUnits::find(const QString &symbol) const
{
    auto it = m_units.constFind(key(symbol));
    return it == m_units.constEnd() ? nullptr : &it.value();
}

int LineUnits::dimensi(const QString &symbol) const
{
    const LineUnit *u = find(symbol);
    // An unknown symbol gives 0, so QtyDimensi falls back to the plain quantity.
    return u ? u->dimensi : 0;
}

namespace LinePricing {

QString optionCode(const QString &comboText)
{
    return comboText.left(2).trimmed();
}

const PriceOption *findOption(const QList<PriceOption> &options, const QString &code)
{
    // The option whose code is the one typed, else the one matching in any
    // case (the option box completes nothing to its code).
    QStringList codes;
    for (const PriceOption &o : options)
        codes << o.kode;
    // A negative index means no option matched the code.
    const int at = PickBox::indexOfCode(codes, code);
    return at < 0 ? nullptr : &options.at(at);
}

SpecialPriceResult CekSpecialPrice(const QList<PriceOption> &options, const QString &code, double hargaDasar,
                                   double customPrice, const PricingRules &rules)
{
    SpecialPriceResult r;
    // An unknown code returns the base price unchanged with hargaLain 0 and found false.
    r.hargaDasar = hargaDasar;
    const PriceOption *o = findOption(options, code);
    if (!o)
        return r;
    r.found = true;
    switch (o->kind) {
    // nilai 10 on a base of 1,000 gives hargaLain 100, so the line price is 1,100.
    case PriceOptionKind::Increment: r.hargaLain = o->nilai / 100.0 * hargaDasar; break;
    case PriceOptionKind::Decrement: r.hargaLain = -(o->nilai / 100.0 * hargaDasar); break;
    // Free cancels the base exactly, so hargaDasar + hargaLain is 0.
    case PriceOptionKind::Free: r.hargaLain = -hargaDasar; break;
    case PriceOptionKind::Custom:
        // Without the right to change prices, a custom option leaves the base price as it is.
        if (rules.mayChangePrice)
            r.hargaDasar = customPrice;
        break;
    // This kind leaves the price alone; nilai 10 becomes the fraction 0.1 that priceLine applies
    // to the line.
    case PriceOptionKind::AsDiscount: r.diskonPromo = o->nilai / 100.0; break;
    case PriceOptionKind::Other: break;
    }
    return r;
}

bool showsCustomBox(const QList<PriceOption> &options, const QString &chosenCode, const PricingRules &rules)
{
    if (!rules.mayChangePrice)
        return false;
    // In this mode the chosen code does not matter, only whether any custom option exists.
    if (rules.customBoxForAnyCustomOption) {
        for (const PriceOption &o : options)
            if (o.kind == PriceOptionKind::Custom)
                return true;
        return false;
    }
    const PriceOption *o = findOption(options, chosenCode);
    return o && o->kind == PriceOptionKind::Custom;
}

double QtyDimensi(int dimensi, double qty, double length, double width)
{
    switch (dimensi) {
    // Three measures price like two: length times width times quantity.
    case 3:
    case 2: return length * width * qty;
    case 1: return length * qty;
    default: return qty;
    }
}

double QtyDimensi(const LineUnits &units, const QString &symbol, double qty, double length, double width)
{
    return QtyDimensi(units.dimensi(symbol), qty, length, width);
}

double QtyDimensiGrid(int dimensi, double qty, double length, double width)
{
    // With dimensi 2, quantity 3, length 2 and width 0, the grid prices 2 x 1 x 3 = 6 where the
    // editor's QtyDimensi would give 0.
    return QtyDimensi(dimensi, qty, length == 0 ? 1 : length, width == 0 ? 1 : width);
}

double QtyDimensiGrid(const LineUnits &units, const QString &symbol, double qty, double length, double width)
{
    return QtyDimensiGrid(units.dimensi(symbol), qty, length, width);
}

double discountAmount(double gross, double typedDiscount, double memberDiscount)
{
    // A member percent wins even when a discount was typed. A typed 50 is 50 % of the gross, a
    // typed 100 is an amount of 100, and a typed 0 gives 0.
    if (memberDiscount > 0)
        return memberDiscount / 100.0 * gross;
    if (typedDiscount > 0 && typedDiscount < 100)
        return typedDiscount / 100.0 * gross;
    return typedDiscount;
}

LineAmounts priceLine(const LineInput &line, const QList<PriceOption> &options,
                           const PricingRules &rules)
{
    LineAmounts a;
    double price = line.basePrice;
    double promo = 0;
    // A blank option code skips the lookup, so the base price stands.
    if (!line.optionCode.trimmed().isEmpty()) {
        const SpecialPriceResult s = CekSpecialPrice(options, line.optionCode, price, line.customPrice, rules);
        price = s.hargaDasar + s.hargaLain;
        if (rules.promotionApplies)
            promo = s.diskonPromo;
    }
    const double q = line.pricingQty;
    a.unitPrice = price;
    // Express is a percent of the price after the special price: 1,100 at 50 % gives 550 a unit.
    a.expressPerUnit = line.express ? rules.persenExpress / 100.0 * price : 0;
    a.subTotal = price * q;
    a.express = a.expressPerUnit * q;
    a.gross = a.express + a.subTotal;
    double typedPart;
    if (line.memberDiscount > 0)
        typedPart = discountAmount(a.gross, 0, line.memberDiscount);
    else
        // While a promotion applies the typed discount does not count.
        typedPart = promo > 0 ? 0 : discountAmount(a.gross, line.typedDiscount, 0);
    // With a gross of 3,300, no member discount and a promo of 0.1, the promotion is 330 and the
    // net 2,970.
    a.promotion = (a.gross - typedPart) * promo;
    a.discount = typedPart + a.promotion;
    a.net = a.gross - a.discount;
    return a;
}

double taxRate(double percent)
{
    return percent > 0 ? percent / 100.0 : 0;
}

namespace {
// The unit price of a grid line as the totals walk and the save take it: the
// base price with the special price of the line's option merged in.
double walkedPrice(const TotalsLine &l, const QList<PriceOption> &options, const PricingRules &rules)
{
    // Same price rule as CekSpecialPrice, but a custom price comes from the line's own shown
    // price, and an "As A Discount" option leaves the price unchanged.
    double b = l.basePrice;
    double other = 0;
    if (const PriceOption *o = findOption(options, l.optionCode)) {
        switch (o->kind) {
        case PriceOptionKind::Increment: other = o->nilai / 100.0 * b; break;
        case PriceOptionKind::Decrement: other = -(o->nilai / 100.0 * b); break;
        case PriceOptionKind::Free: other = -b; break;
        case PriceOptionKind::Custom:
            if (rules.mayChangePrice)
                b = l.linePrice;
            break;
        default: break;
        }
    }
    return b + other;
}
} // namespace

StoredLineAmounts storedLine(const TotalsLine &line, const QList<PriceOption> &options,
                             const PricingRules &rules, bool expressTicked, double taxPercent)
{
    StoredLineAmounts a;
    a.unitPrice = walkedPrice(line, options, rules);
    a.expressPercent = expressTicked ? rules.persenExpress : 0;
    a.expressPerUnit = a.expressPercent / 100.0 * a.unitPrice;
    const double q = line.pricingQty;
    // The gross handed on includes express, so the stored gross covers both parts.
    const ReturnAmounts c = lineAtCents(q * a.unitPrice + q * a.expressPerUnit, line.discount, rules.tipePPNJual,
                                        taxPercent);
    a.gross = c.bruto;
    a.discount = c.disc;
    // A discount of 330 on a gross of 3,300 stores 10 percent; a zero gross stores 0 rather than
    // dividing.
    a.discountPercent = (a.discount > 0 && a.gross > 0) ? a.discount / a.gross * 100.0 : 0;
    a.net = c.netto;
    a.tax = c.ppn;
    a.total = c.total;
    return a;
}

DocumentTotals computeTotals(const QList<TotalsLine> &lines, const QList<PriceOption> &options,
                          const PricingRules &rules, bool expressTicked, double taxPercent, double bayar)
{
    // The totals are the sums of the lines as the save stores them, each line
    // at cents by its tax mode (lineAtCents): what the screen shows while
    // keying is what the document holds once saved, to the cent.
    DocumentTotals t;
    t.bayar = bayar;
    double pieces = 0;
    for (const TotalsLine &l : lines) {
        // Lines of quantity 0 add neither pieces nor amounts.
        if (l.qty == 0)
            continue;
        // The piece count is rounded after each line is added, not once at the end.
        pieces = double(Formats::roundHalfEven(l.unitFactor * l.qty + pieces));
        const double b = walkedPrice(l, options, rules);
        const double q = l.pricingQty;
        const double e = expressTicked ? rules.persenExpress / 100.0 * b : 0;
        const ReturnAmounts c = lineAtCents(q * b + q * e, l.discount, rules.tipePPNJual, taxPercent);
        // Header bruto sums price times quantity alone, and express is summed apart, while the
        // line gross in c includes express.
        t.bruto += atCents(b * q);
        t.expres += atCents(q * e);
        t.disc += c.disc;
        t.netto += c.netto;
        t.ppn += c.ppn;
        t.total += c.total;
    }
    t.pieces = qint64(pieces);
    // The sums are rounded again so the floating drift of many additions does not show.
    t.bruto = atCents(t.bruto);
    t.expres = atCents(t.expres);
    t.disc = atCents(t.disc);
    t.netto = atCents(t.netto);
    t.ppn = atCents(t.ppn);
    t.total = atCents(t.total);
    t.saldo = OrderSaldo(t.total, bayar);
    return t;
}

namespace {
// llround rounds halves away from zero: 0.125 becomes 0.13.
double toCents(double v) { return double(std::llround(v * 100.0)) / 100.0; }

// The amounts of the first q of a line's quantity, each to cents.
ReturnAmounts cumulativeShare(const ReturnSource &l, double q)
{
    ReturnAmounts c;
    // A line sold as 0, or a share of 0, yields all-zero amounts rather than dividing by zero.
    if (l.sold == 0 || q == 0)
        return c;
    // The whole line is the line itself, whatever the sum of the parts' doubles.
    const double share = std::fabs(q - l.sold) <= 1e-9 * std::max(1.0, std::fabs(l.sold)) ? 1.0 : q / l.sold;
    const double gross = l.bruto * share;
    const double disc = l.disc * share;
    const double net = gross - disc;
    const double r = taxRate(l.taxPercent);
    c.bruto = toCents(gross);
    c.disc = toCents(disc);
    // Each mode rounds its own figure: prices with the tax in them the total,
    // prices without it the net; the other follows, so total = net + tax.
    if (l.tipePPNJual == 1) {
        // Tax inside the price: a net of 110 at 10 % gives tax 110 - 100 = 10 and netto 100.
        c.total = toCents(net);
        c.ppn = toCents((r > 0 && net > 0) ? net - net / (r + 1) : 0);
        c.netto = toCents(c.total - c.ppn);
    } else {
        // Tax added: a net of 100 at 10 % gives tax 10 and a total of 110.
        c.netto = toCents(net);
        c.ppn = toCents(r * net);
        c.total = toCents(c.netto + c.ppn);
    }
    return c;
}
} // namespace

ReturnAmounts lineAtCents(double gross, double discount, int tipePPNJual, double taxPercent)
{
    ReturnAmounts c;
    c.bruto = toCents(gross);
    c.disc = toCents(discount);
    // The net comes from the already rounded gross and discount, so bruto - disc equals the net
    // used here.
    const double net = c.bruto - c.disc;
    const double r = taxRate(taxPercent);
    if (tipePPNJual == 1) {
        c.total = toCents(net);
        c.ppn = toCents((r > 0 && net > 0) ? net - net / (r + 1) : 0);
        c.netto = toCents(c.total - c.ppn);
    } else {
        c.netto = toCents(net);
        c.ppn = toCents(r * net);
        c.total = toCents(c.netto + c.ppn);
    }
    return c;
}

double atCents(double v)
{
    return toCents(v);
}

ReturnAmounts returnShare(const ReturnSource &line, double returnedBefore, double qty)
{
    // Consider a line of 3 with gross 100. Returning 1 first gives share(1) = 33.33. Returning the
    // other 2 gives share(3) = 100.00 less 33.33, which is 66.67, so the parts sum to the line.
    const ReturnAmounts before = cumulativeShare(line, returnedBefore);
    const ReturnAmounts upTo = cumulativeShare(line, returnedBefore + qty);
    ReturnAmounts a;
    a.bruto = toCents(upTo.bruto - before.bruto);
    a.disc = toCents(upTo.disc - before.disc);
    a.ppn = toCents(upTo.ppn - before.ppn);
    a.netto = toCents(upTo.netto - before.netto);
    a.total = toCents(upTo.total - before.total);
    return a;
}

double OrderSaldo(double total, double bayar)
{
    // A payment above the total makes the balance negative.
    return total - bayar;
}

} // namespace LinePricing
} // namespace lumerak
