// LUMERAK_BOTH_ENGINES
// Stock units: a line's quantity in stock units is its quantity times the
// sizes its unit shows times the unit's factor; blank or zero sizes and
// factors count 1; a unit is found by its symbol.
#include "masterdata/StockUnits.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

class TestStockUnits : public QObject {
    Q_OBJECT
private slots:
    void stockQuantity_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("dimensi");
        QTest::addColumn<double>("panjang");
        QTest::addColumn<double>("lebar");
        QTest::addColumn<double>("pricing");
        QTest::addColumn<double>("stock");
        // The pricing quantity multiplies in only the sizes that the dimension shows; the stock
        // quantity also multiplies by the factor.
        QTest::newRow("plain") << 5.0 << 1.0 << 0 << 1.0 << 1.0 << 5.0 << 5.0;
        QTest::newRow("a dozen") << 2.0 << 12.0 << 0 << 1.0 << 1.0 << 2.0 << 24.0;
        QTest::newRow("sizes a plain unit does not show") << 2.0 << 1.0 << 0 << 3.0 << 4.0 << 2.0 << 2.0;
        // Dimension 1 uses length only: 2 × 3 = 6, and the width of 4 is ignored.
        QTest::newRow("length") << 2.0 << 1.0 << 1 << 3.0 << 4.0 << 6.0 << 6.0;
        // 2 × 1.5 × 2 = 6 to price, and 6 × 3 = 18 in stock units.
        QTest::newRow("length and width, factor") << 2.0 << 3.0 << 2 << 1.5 << 2.0 << 6.0 << 18.0;
        // Dimension 3 still uses only length and width: 2 × 1.5 × 2 = 6.
        QTest::newRow("three measures take two sizes") << 2.0 << 1.0 << 3 << 1.5 << 2.0 << 6.0 << 6.0;
        // Zero sizes and a zero factor each count as 1, so 4 stays 4.
        QTest::newRow("zero sizes and factor count 1") << 4.0 << 0.0 << 2 << 0.0 << 0.0 << 4.0 << 4.0;
        QTest::newRow("a part of a unit") << 3.0 << 0.25 << 0 << 1.0 << 1.0 << 3.0 << 0.75;
        // An unknown dimension ignores both sizes: 2 to price, 2 × 2 = 4 in stock.
        QTest::newRow("an unknown dimension") << 2.0 << 2.0 << 7 << 5.0 << 5.0 << 2.0 << 4.0;
    }
    void stockQuantity()
    {
        QFETCH(double, qty);
        QFETCH(double, factor);
        QFETCH(int, dimensi);
        QFETCH(double, panjang);
        QFETCH(double, lebar);
        QFETCH(double, pricing);
        QFETCH(double, stock);
        QCOMPARE(cents(StockUnits::pricingQuantity(qty, dimensi, panjang, lebar)), cents(pricing));
        QCOMPARE(cents(StockUnits::stockQuantity(qty, factor, dimensi, panjang, lebar)), cents(stock));
    }

    void unitFactorOfAProduct()
    {
        QCOMPARE(StockUnits::unitFactor(QString("BOX"), 12.0), 12.0);
        // A blank or null unit means no conversion, whatever the factor is.
        QCOMPARE(StockUnits::unitFactor(QString("  "), 12.0), 1.0);   // no unit: no conversion
        QCOMPARE(StockUnits::unitFactor(QVariant(), 12.0), 1.0);
        QCOMPARE(StockUnits::unitFactor(QString("BOX"), QVariant()), 1.0);
        QCOMPARE(StockUnits::unitFactor(QString("BOX"), 0.0), 1.0);
        // Text that is not a number counts as 1; numeric text is parsed.
        QCOMPARE(StockUnits::nullToOne(QVariant(QString("abc"))), 1.0);
        QCOMPARE(StockUnits::nullToOne(QVariant(QString("2.5"))), 2.5);
    }

    void unitFoundBySymbol()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        addUnit(db, "M2", 2);
        addUnit(db, "M", 1);
        QCOMPARE(StockUnits::dimensi(db, "M2"), 2);
        // Surrounding spaces are trimmed before the symbol is looked up.
        QCOMPARE(StockUnits::dimensi(db, " M "), 1);
        QCOMPARE(StockUnits::dimensi(db, "M%"), 0); // a symbol, not a pattern
        // An unknown symbol gives dimension 0.
        QCOMPARE(StockUnits::dimensi(db, "PCS"), 0);
        UnitDimensions units(db);
        QCOMPARE(units.of("M2"), 2);
        db.exec("UPDATE TbSatuan SET Dimensi = 0");
        // The value read first is kept, so a later change to the table is not seen by the same
        // UnitDimensions.
        QCOMPARE(units.of("M2"), 2); // read once per save
    }
};

QTEST_GUILESS_MAIN(TestStockUnits)
#include "tst_stockunits.moc"
