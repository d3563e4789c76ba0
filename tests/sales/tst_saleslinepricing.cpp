// Line pricing of the sales documents: special-price kinds, express, the
// discount rule, sizes by unit, and the running totals with both tax modes.
#include "documents/LinePricing.h"

#include <QtTest>
#include <cmath>

using namespace lumerak;

namespace {
// Two amounts match when they round to the same whole cent; for example, 36.664 and 36.66 both
// give 3666. llround takes halves away from zero.
bool cents(double a, double b) { return std::llround(a * 100) == std::llround(b * 100); }

// Option codes are text, so "05" and "5" are different options here. The fields read code,
// description, value and kind. No option "06" exists, so tests can use it as an unknown code.
QList<PriceOption> options()
{
    return {
        {QStringLiteral("01"), QStringLiteral("Ten up"), 10, PriceOptionKind::Increment},
        {QStringLiteral("02"), QStringLiteral("Ten down"), 10, PriceOptionKind::Decrement},
        {QStringLiteral("03"), QStringLiteral("Gift"), 50, PriceOptionKind::Free},
        {QStringLiteral("04"), QStringLiteral("Own price"), 0, PriceOptionKind::Custom},
        {QStringLiteral("05"), QStringLiteral("Promotion"), 20, PriceOptionKind::AsDiscount},
        {QStringLiteral("5"), QStringLiteral("Five up"), 5, PriceOptionKind::Increment},
    };
}
} // namespace

// These declarations let the custom types pass through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(LineInput)
Q_DECLARE_METATYPE(PricingRules)

class TestSalesLinePricing : public QObject {
    Q_OBJECT
private slots:
    void priceLine_data();
    void priceLine();
    void pricingQuantity_data();
    void pricingQuantity();
    void optionCodeIsText();
    void customBox();
    void totals_data();
    void totals();
    void returnShare_data();
    void returnShare();
};

void TestSalesLinePricing::priceLine_data()
{
    QTest::addColumn<LineInput>("line");
    QTest::addColumn<PricingRules>("rules");
    QTest::addColumn<double>("unitPrice");
    QTest::addColumn<double>("express");
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("net");

    // Order rules add 50 percent express and allow a changed price. Invoice rules also apply
    // promotions and show the custom box only for the custom option. noPriceRight differs from
    // order only in refusing a changed price.
    PricingRules order;
    order.persenExpress = 50;
    order.mayChangePrice = true;
    PricingRules invoice = order;
    invoice.promotionApplies = true;
    invoice.customBoxForAnyCustomOption = false;
    PricingRules noPriceRight = order;
    noPriceRight.mayChangePrice = false;

    // Every argument after the price defaults to nothing, so a row names only what it tests:
    // option code, express flag, typed discount, member discount and custom price.
    auto in = [](double q, double price, const QString &code = {}, bool express = false, double typed = 0,
                 double member = 0, double custom = 0) {
        LineInput l;
        l.pricingQty = q;
        l.basePrice = price;
        l.optionCode = code;
        l.express = express;
        l.typedDiscount = typed;
        l.memberDiscount = member;
        l.customPrice = custom;
        return l;
    };
    QTest::newRow("plain") << in(2, 1000) << order << 1000.0 << 0.0 << 2000.0 << 0.0 << 2000.0;
    // Option 01 adds 10 to 1000, giving 1100. Two units make 2200, and 50 percent express adds
    // 1100, so the gross is 3300.
    QTest::newRow("increment with express") << in(2, 1000, "01", true) << order << 1100.0 << 1100.0 << 3300.0 << 0.0 << 3300.0;
    QTest::newRow("decrement") << in(1, 1000, "02") << order << 900.0 << 0.0 << 900.0 << 0.0 << 900.0;
    // A free option zeroes both the price and the express, even though express is asked for.
    QTest::newRow("free has no express") << in(3, 1000, "03", true) << order << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("custom with price right") << in(2, 1000, "04", false, 0, 0, 750) << order << 750.0 << 0.0 << 1500.0 << 0.0 << 1500.0;
    // Without the right to change prices, the custom 750 is dropped and the base 1000 stands.
    QTest::newRow("custom without price right") << in(2, 1000, "04", false, 0, 0, 750) << noPriceRight << 1000.0 << 0.0 << 2000.0 << 0.0 << 2000.0;
    // On orders the promotion's 20 is not used; only the typed 10 percent counts, taking 100 off
    // 1000.
    QTest::newRow("as a discount ignored on orders") << in(1, 1000, "05", false, 10) << order << 1000.0 << 0.0 << 1000.0 << 100.0 << 900.0;
    // On invoices the promotion's 20 percent takes the place of the typed 10 percent, so 200 comes
    // off.
    QTest::newRow("as a discount on invoices") << in(1, 1000, "05", false, 10) << invoice << 1000.0 << 0.0 << 1000.0 << 200.0 << 800.0;
    // The promotion and the member discount compound: 1000 less 20 percent is 800, and 800 less 10
    // percent is 720, so 280 comes off.
    QTest::newRow("as a discount with member") << in(1, 1000, "05", false, 10, 10) << invoice << 1000.0 << 0.0 << 1000.0 << 280.0 << 720.0;
    // "5" finds the five-up option, not "05", so 1000 plus 5 gives 1050.
    QTest::newRow("code 05 is not code 5") << in(1, 1000, "5") << order << 1050.0 << 0.0 << 1050.0 << 0.0 << 1050.0;
    QTest::newRow("express 50 on 10,000 x 2") << in(2, 10000, {}, true) << order << 10000.0 << 10000.0 << 30000.0 << 0.0 << 30000.0;
    // The percent is taken of the gross including express, 30000, rather than of the 20000
    // subtotal, so the discount is 3000.
    QTest::newRow("percent of gross with express") << in(2, 10000, {}, true, 10) << order << 10000.0 << 10000.0 << 30000.0 << 3000.0 << 27000.0;
    // Typed values below 100 are percents and values from 100 up are amounts. Here 99.99 percent
    // of 1000 is 999.9, leaving 0.1.
    QTest::newRow("99.99 is a percent") << in(1, 1000, {}, false, 99.99) << order << 1000.0 << 0.0 << 1000.0 << 999.9 << 0.1;
    QTest::newRow("100 is an amount") << in(1, 1000, {}, false, 100) << order << 1000.0 << 0.0 << 1000.0 << 100.0 << 900.0;
    // A negative typed amount is kept as it is and raises the net from 1000 to 1005.
    QTest::newRow("negative amount raises") << in(1, 1000, {}, false, -5) << order << 1000.0 << 0.0 << 1000.0 << -5.0 << 1005.0;
    // When a member discount is present, the typed 300 is ignored, and 5 percent of 1000 gives 50.
    QTest::newRow("member wins over typed") << in(2, 500, {}, false, 300, 5) << order << 500.0 << 0.0 << 1000.0 << 50.0 << 950.0;
    // 2.5 times 1000.10 is 2500.25, and 10 percent of it is 250.025. This stays unrounded because
    // discount and net are compared to 1e-9.
    QTest::newRow("fractional quantity") << in(2.5, 1000.10, {}, false, 10) << order << 1000.10 << 0.0 << 2500.25 << 250.025 << 2250.225;
}

void TestSalesLinePricing::priceLine()
{
    QFETCH(LineInput, line);
    QFETCH(PricingRules, rules);
    QFETCH(double, unitPrice);
    QFETCH(double, express);
    QFETCH(double, gross);
    QFETCH(double, discount);
    QFETCH(double, net);
    const LineAmounts a = LinePricing::priceLine(line, options(), rules);
    // Price, express and gross are compared at cents, but discount and net are compared almost
    // exactly, so the thousandths in the last row must survive.
    QVERIFY2(cents(a.unitPrice, unitPrice), qPrintable(QString::number(a.unitPrice)));
    QVERIFY2(cents(a.express, express), qPrintable(QString::number(a.express)));
    QVERIFY2(cents(a.gross, gross), qPrintable(QString::number(a.gross)));
    QVERIFY2(std::abs(a.discount - discount) < 1e-9, qPrintable(QString::number(a.discount)));
    QVERIFY2(std::abs(a.net - net) < 1e-9, qPrintable(QString::number(a.net)));
    // In every row, the subtotal plus the express must equal the gross.
    QVERIFY(cents(a.subTotal + a.express, a.gross));
}

void TestSalesLinePricing::pricingQuantity_data()
{
    // editor and grid are the expected results of QtyDimensi and QtyDimensiGrid for the same
    // input.
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("editor");
    QTest::addColumn<double>("grid");

    // M2 has two sizes, so 3 times 2.5 times 4 gives 30 in both functions.
    QTest::newRow("two sizes") << "M2" << 3.0 << 2.5 << 4.0 << 30.0 << 30.0;
    // With width 0 the editor result is 0, while the grid leaves the width out and gives 3 times
    // 2.5, which is 7.5. The lower-case symbol still finds M2.
    QTest::newRow("two sizes, width empty") << "m2" << 3.0 << 2.5 << 0.0 << 0.0 << 7.5;
    // The spaces around BOX do not stop the lookup, and 2 times 3 times 4 gives 24.
    QTest::newRow("three measures") << " BOX " << 2.0 << 3.0 << 4.0 << 24.0 << 24.0;
    QTest::newRow("one size") << "M" << 4.0 << 1.5 << 1.0 << 6.0 << 6.0;
    // One size takes only the length, so 4 times 1.5 gives 6 whatever the width is.
    QTest::newRow("one size ignores width") << "M" << 4.0 << 1.5 << 9.0 << 6.0 << 6.0;
    // A size count of 5, an unknown symbol and a count of 0 all fall back to the plain quantity.
    QTest::newRow("dimensi 5 counts as none") << "ODD" << 4.0 << 2.0 << 2.0 << 4.0 << 4.0;
    QTest::newRow("unknown unit") << "XYZ" << 4.0 << 2.0 << 2.0 << 4.0 << 4.0;
    QTest::newRow("fractional quantity") << "PCS" << 2.5 << 1.0 << 1.0 << 2.5 << 2.5;
}

void TestSalesLinePricing::pricingQuantity()
{
    QFETCH(QString, symbol);
    QFETCH(double, qty);
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(double, editor);
    QFETCH(double, grid);
    LineUnits units;
    // Each unit lists its symbol, its count of sizes and the captions of those sizes.
    units.add({QStringLiteral("M2"), 2, QStringLiteral("Length"), QStringLiteral("Width"), {}});
    units.add({QStringLiteral("BOX"), 3, QStringLiteral("L"), QStringLiteral("W"), QStringLiteral("H")});
    units.add({QStringLiteral("M"), 1, QStringLiteral("Length"), {}, {}});
    units.add({QStringLiteral("ODD"), 5, {}, {}, {}});
    units.add({QStringLiteral("PCS"), 0, {}, {}, {}});
    // QCOMPARE on doubles uses a fuzzy comparison, so 7.5 and 30 need not match bit for bit.
    QCOMPARE(LinePricing::QtyDimensi(units, symbol, qty, length, width), editor);
    QCOMPARE(LinePricing::QtyDimensiGrid(units, symbol, qty, length, width), grid);
}

void TestSalesLinePricing::optionCodeIsText()
{
    // optionCode keeps the text before the " | " separator unchanged, so "05" and "5" stay apart.
    QCOMPARE(LinePricing::optionCode(QStringLiteral("05 | Promotion")), QStringLiteral("05"));
    QCOMPARE(LinePricing::optionCode(QStringLiteral("5 | Five up")), QStringLiteral("5"));
    const auto opts = options();
    // A leading space is ignored in the lookup, but the code is still matched as text.
    QCOMPARE(LinePricing::findOption(opts, QStringLiteral(" 05"))->description, QStringLiteral("Promotion"));
    QCOMPARE(LinePricing::findOption(opts, QStringLiteral("5"))->description, QStringLiteral("Five up"));
    // An unknown or empty code yields no option, so the result must be tested before it is
    // dereferenced.
    QVERIFY(!LinePricing::findOption(opts, QStringLiteral("06")));
    QVERIFY(!LinePricing::findOption(opts, QString()));
    PricingRules rules;
    // For an unknown code nothing is found, the base price of 700 comes back unchanged and the
    // other price stays 0.
    const SpecialPriceResult none = LinePricing::CekSpecialPrice(opts, QStringLiteral("99"), 700, 0, rules);
    QVERIFY(!none.found);
    QCOMPARE(none.hargaDasar, 700.0);
    QCOMPARE(none.hargaLain, 0.0);
    const SpecialPriceResult promo = LinePricing::CekSpecialPrice(opts, QStringLiteral("05"), 700, 0, rules);
    // The promotion's 20 comes back as the fraction 0.2, not as a percent.
    QCOMPARE(promo.diskonPromo, 0.2);
}

void TestSalesLinePricing::customBox()
{
    PricingRules order;
    order.mayChangePrice = true;
    PricingRules invoice = order;
    invoice.customBoxForAnyCustomOption = false;
    const auto opts = options();
    // Order rules show the custom box even for an increment option, while invoice rules keep it to
    // option 04.
    QVERIFY(LinePricing::showsCustomBox(opts, QStringLiteral("01"), order));
    QVERIFY(!LinePricing::showsCustomBox(opts, QStringLiteral("01"), invoice));
    QVERIFY(LinePricing::showsCustomBox(opts, QStringLiteral("04"), invoice));
    order.mayChangePrice = false;
    // Without the right to change prices, the box is hidden even for option 04.
    QVERIFY(!LinePricing::showsCustomBox(opts, QStringLiteral("04"), order));
    QList<PriceOption> noCustom = opts;
    // Index 3 is option 04, the only custom kind. Once it is removed, the box stays hidden for 01
    // even under order rules.
    noCustom.removeAt(3);
    order.mayChangePrice = true;
    QVERIFY(!LinePricing::showsCustomBox(noCustom, QStringLiteral("01"), order));
}

Q_DECLARE_METATYPE(QList<TotalsLine>)

void TestSalesLinePricing::totals_data()
{
    // tipePPN 1 keeps the tax inside the prices and 2 adds it on top, as the rows show. bayar is
    // the amount paid, and saldo is total less bayar.
    QTest::addColumn<QList<TotalsLine>>("lines");
    QTest::addColumn<int>("tipePPN");
    QTest::addColumn<bool>("express");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("bayar");
    QTest::addColumn<double>("bruto");
    QTest::addColumn<double>("disc");
    QTest::addColumn<double>("expres");
    QTest::addColumn<double>("netto");
    QTest::addColumn<double>("ppn");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("saldo");
    QTest::addColumn<qint64>("pieces");

    // The arguments are quantity, pricing quantity, base price, option code, discount, unit factor
    // and the line's own price for a custom option.
    auto line = [](double qty, double pq, double base, const QString &code = {}, double disc = 0, double factor = 1,
                   double linePrice = 0) {
        TotalsLine l;
        l.qty = qty;
        l.pricingQty = pq;
        l.basePrice = base;
        l.optionCode = code;
        l.discount = disc;
        l.unitFactor = factor;
        l.linePrice = linePrice;
        return l;
    };
    const QList<TotalsLine> net110k{line(1, 1, 110000)};
    // With 10 percent tax inside the price, 110000 holds 100000 net and 10000 tax.
    QTest::newRow("included tax") << net110k << 1 << false << 10.0 << 0.0
                                  << 110000.0 << 0.0 << 0.0 << 100000.0 << 10000.0 << 110000.0 << 110000.0 << qint64(1);
    // With the tax added on top, 10 percent of 110000 is 11000, making a total of 121000.
    QTest::newRow("added tax") << net110k << 2 << false << 10.0 << 0.0
                               << 110000.0 << 0.0 << 0.0 << 110000.0 << 11000.0 << 121000.0 << 121000.0 << qint64(1);
    // A rate of 0 or below gives no tax, and saldo is 110000 less the 10000 paid.
    QTest::newRow("no tax for 0 or below") << net110k << 2 << false << -3.0 << 10000.0
                                           << 110000.0 << 0.0 << 0.0 << 110000.0 << 0.0 << 110000.0 << 100000.0 << qint64(1);
    const QList<TotalsLine> negative{line(1, 1, 100, {}, 150)};
    // A discount of 150 on 100 leaves -50, and no tax is taken out of a negative net.
    QTest::newRow("included tax, net below 0") << negative << 1 << false << 10.0 << 0.0
                                               << 100.0 << 150.0 << 0.0 << -50.0 << 0.0 << -50.0 << -50.0 << qint64(1);
    const QList<TotalsLine> zero{line(1, 1, 100, {}, 100)};
    QTest::newRow("included tax, net 0") << zero << 1 << false << 10.0 << 0.0
                                         << 100.0 << 100.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << qint64(1);
    // Option 02 gives 900, 03 gives 0, 04 takes its line price of 800 twice, 05 takes no discount
    // here and the unknown 06 keeps 1000. That makes 4500 over six pieces.
    const QList<TotalsLine> options{line(1, 1, 1000, "02"), line(1, 1, 1000, "03"), line(2, 2, 1000, "04", 0, 1, 800),
                                         line(1, 1, 1000, "05"), line(1, 1, 1000, "06")};
    QTest::newRow("option kinds") << options << 2 << false << 0.0 << 0.0
                                  << (900.0 + 0 + 1600 + 1000 + 1000) << 0.0 << 0.0 << 4500.0 << 0.0 << 4500.0 << 4500.0 << qint64(6);
    // Bruto leaves express out: 20000 plus 50 percent express of 10000, less the 3000 discount,
    // gives 27000.
    QTest::newRow("express follows the box now") << QList<TotalsLine>{line(2, 2, 10000, {}, 3000)} << 2 << true << 0.0 << 0.0
                                                 << 20000.0 << 3000.0 << 10000.0 << 27000.0 << 0.0 << 27000.0 << 27000.0 << qint64(2);
    // The line with quantity 0 adds nothing. The other line is priced on its pricing quantity, 6
    // times 10, and counts 3 times factor 12, giving 36 pieces.
    QTest::newRow("empty lines do not count") << QList<TotalsLine>{line(0, 0, 500), line(3, 6, 10, {}, 0, 12)} << 2 << false << 0.0 << 0.0
                                              << 60.0 << 0.0 << 0.0 << 60.0 << 0.0 << 60.0 << 60.0 << qint64(36);
    // Each 2.5 rounds to the even 2 on its own line, giving 4 pieces, whereas the summed 5 would
    // stay 5.
    QTest::newRow("pieces halve to even") << QList<TotalsLine>{line(2.5, 2.5, 10), line(2.5, 2.5, 10)} << 2 << false << 0.0 << 0.0
                                          << 50.0 << 0.0 << 0.0 << 50.0 << 0.0 << 50.0 << 50.0 << qint64(4);
    // 2.5 times 1000.10 is 2500.25, and less 250.03 leaves 2250.22. The 11 percent tax is 247.52,
    // the total is 2497.74, and the 100 paid leaves 2397.74.
    QTest::newRow("fractional amounts") << QList<TotalsLine>{line(2.5, 2.5, 1000.10, {}, 250.03)} << 2 << false << 11.0 << 100.0
                                        << 2500.25 << 250.03 << 0.0 << 2250.22 << 247.52 << 2497.74 << 2397.74 << qint64(2);
    // The header is the sum of the lines at cents, as the save stores it: the
    // tax of each line rounds on its own (0.125 -> 0.13), not the document's.
    const QList<TotalsLine> threeOfOne{line(1, 1, 1), line(1, 1, 1), line(1, 1, 1)};
    // Three lines give 0.39 tax and a 3.39 total, whereas taxing the 3 at once would round 0.375
    // to 0.38.
    QTest::newRow("tax added, each line to cents") << threeOfOne << 2 << false << 12.5 << 0.0
                                                   << 3.0 << 0.0 << 0.0 << 3.0 << 0.39 << 3.39 << 3.39 << qint64(3);
    // Each line of 1 holds 0.89 net (1 divided by 1.125) and 0.11 tax, so three lines give 2.67
    // and 0.33.
    QTest::newRow("tax in the price, each line to cents") << threeOfOne << 1 << false << 12.5 << 0.0
                                                          << 3.0 << 0.0 << 0.0 << 2.67 << 0.33 << 3.0 << 3.0 << qint64(3);
    // Express is taken of each line's gross before its discount, so 0.125 rounds to 0.13 on both
    // lines, giving 0.26. Nets of 0.38 and 0.376 then give a tax of 0.04 each.
    QTest::newRow("express per line to cents")
        << QList<TotalsLine>{line(1, 1, 0.25), line(1, 1, 0.25, {}, 0.004)} << 2 << true << 10.0 << 0.0
        << 0.5 << 0.0 << 0.26 << 0.76 << 0.08 << 0.84 << 0.84 << qint64(2);
}

void TestSalesLinePricing::totals()
{
    QFETCH(QList<TotalsLine>, lines);
    QFETCH(int, tipePPN);
    QFETCH(bool, express);
    QFETCH(double, tax);
    QFETCH(double, bayar);
    PricingRules rules;
    // Only the tax mode varies by row; the express rate and the price right are fixed to match the
    // order rules in priceLine_data.
    rules.tipePPNJual = tipePPN;
    rules.persenExpress = 50;
    rules.mayChangePrice = true;
    const DocumentTotals t = LinePricing::computeTotals(lines, options(), rules, express, tax, bayar);
    auto check = [](const char *name, double got, double want) {
        // On failure, the message names the field and shows the value to four decimals.
        QVERIFY2(cents(got, want), qPrintable(QStringLiteral("%1: %2, expected %3").arg(QLatin1String(name)).arg(got, 0, 'f', 4).arg(want)));
    };
    QFETCH(double, bruto);
    check("bruto", t.bruto, bruto);
    QFETCH(double, disc);
    check("disc", t.disc, disc);
    QFETCH(double, expres);
    check("expres", t.expres, expres);
    QFETCH(double, netto);
    check("netto", t.netto, netto);
    QFETCH(double, ppn);
    check("ppn", t.ppn, ppn);
    QFETCH(double, total);
    check("total", t.total, total);
    QFETCH(double, saldo);
    check("saldo", t.saldo, saldo);
    QFETCH(qint64, pieces);
    // Pieces are whole numbers and are compared exactly.
    QCOMPARE(t.pieces, pieces);
}

// A return line is its share of the invoice line; parts returned one after
// the other add up to the whole line to the cent, and each part's total is its
// net plus its tax.
void TestSalesLinePricing::returnShare_data()
{
    // sold, bruto and disc describe the invoice line, and mode follows tipePPN (1 inside, 2
    // added). parts are quantities returned one after another, each with its expected total and
    // tax.
    QTest::addColumn<double>("sold");
    QTest::addColumn<double>("bruto");
    QTest::addColumn<double>("disc");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("tax");
    QTest::addColumn<QList<double>>("parts");
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<QList<double>>("taxes");
    QTest::addColumn<double>("wholeTotal");
    // A third of 100 is 33.33 net and 3.33 tax, giving 36.66. The two-thirds part then gets 73.34
    // and 6.67, so the tax adds up to the whole 10.
    QTest::newRow("tax added, thirds") << 3.0 << 100.0 << 0.0 << 2 << 10.0 << QList<double>{1, 2}
                                       << QList<double>{36.66, 73.34} << QList<double>{3.33, 6.67} << 110.0;
    // 400 less 40 is 360 with 11 percent tax inside, or 90 a unit. 90 divided by 1.11 is 81.08,
    // which leaves 8.92 tax per unit.
    QTest::newRow("tax in the price, discount") << 4.0 << 400.0 << 40.0 << 1 << 11.0 << QList<double>{1, 1, 2}
                                                << QList<double>{90, 90, 180} << QList<double>{8.92, 8.92, 17.84}
                                                << 360.0;
    // 1000 times 3/7 is 428.57, and the rest, 571.43, completes 1000.
    QTest::newRow("no tax, sevenths") << 7.0 << 1000.0 << 0.0 << 2 << 0.0 << QList<double>{3, 4}
                                      << QList<double>{428.57, 571.43} << QList<double>{0, 0} << 1000.0;
    QTest::newRow("tax in the price, no rate") << 2.0 << 50.0 << 5.0 << 1 << 0.0 << QList<double>{1, 1}
                                               << QList<double>{22.5, 22.5} << QList<double>{0, 0} << 45.0;
    // 2.5 sold: sizes and express are in the gross already.
    QTest::newRow("fractions") << 2.5 << 1234.56 << 12.34 << 2 << 10.0 << QList<double>{0.1, 0.2, 2.2}
                               << QList<double>{53.78, 107.56, 1183.10} << QList<double>{4.89, 9.78, 107.55}
                               << 1344.44;
    // Returning nothing gives zero. Because the parts do not reach the 3 sold, the sums are not
    // compared with the whole.
    QTest::newRow("nothing returned") << 3.0 << 100.0 << 0.0 << 2 << 10.0 << QList<double>{0}
                                      << QList<double>{0} << QList<double>{0} << 110.0;
    // A line sold with no quantity gives zeros, both as a whole and for a part of 1.
    QTest::newRow("line of no quantity") << 0.0 << 100.0 << 0.0 << 2 << 10.0 << QList<double>{1}
                                         << QList<double>{0} << QList<double>{0} << 0.0;
}

void TestSalesLinePricing::returnShare()
{
    QFETCH(double, sold);
    QFETCH(double, bruto);
    QFETCH(double, disc);
    QFETCH(int, mode);
    QFETCH(double, tax);
    QFETCH(QList<double>, parts);
    QFETCH(QList<double>, totals);
    QFETCH(QList<double>, taxes);
    QFETCH(double, wholeTotal);
    // The fields, in order, are quantity sold, bruto, discount, tax mode and tax rate.
    const ReturnSource line{sold, bruto, disc, mode, tax};
    // The whole is the share with nothing returned before and everything sold returned now.
    const ReturnAmounts whole = LinePricing::returnShare(line, 0, sold);
    QVERIFY2(cents(whole.total, wholeTotal), qPrintable(QString::number(whole.total, 'f', 4)));
    double before = 0;
    ReturnAmounts sum;
    for (int i = 0; i < parts.size(); ++i) {
        // Each part passes the quantity returned before it; the rows expect 73.34, not 73.33, for
        // the second third.
        const ReturnAmounts a = LinePricing::returnShare(line, before, parts[i]);
        QVERIFY2(cents(a.total, totals[i]), qPrintable(QStringLiteral("part %1 total %2").arg(i).arg(a.total, 0, 'f', 4)));
        QVERIFY2(cents(a.ppn, taxes[i]), qPrintable(QStringLiteral("part %1 tax %2").arg(i).arg(a.ppn, 0, 'f', 4)));
        QVERIFY(cents(a.total, a.netto + a.ppn));
        sum.bruto += a.bruto;
        sum.disc += a.disc;
        sum.netto += a.netto;
        sum.ppn += a.ppn;
        sum.total += a.total;
        before += parts[i];
    }
    // The parts are summed in double, so 0.1, 0.2 and 2.2 need not give exactly 2.5, hence the
    // 1e-9 margin.
    if (std::fabs(before - sold) < 1e-9) {
        QVERIFY(cents(sum.bruto, whole.bruto));
        QVERIFY(cents(sum.disc, whole.disc));
        QVERIFY(cents(sum.netto, whole.netto));
        QVERIFY(cents(sum.ppn, whole.ppn));
        QVERIFY(cents(sum.total, whole.total));
    }
}

// QTEST_APPLESS_MAIN creates no application object, and these checks use no widgets.
QTEST_APPLESS_MAIN(TestSalesLinePricing)
#include "tst_saleslinepricing.moc"
