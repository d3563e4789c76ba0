// The line grid of the sales documents: captions by language and document,
// column widths, the empty last row while keying, and taking lines out.
#include "sales/SalesLineModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

using namespace lumerak;

class TestSalesLineModel : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
    void widthsFollowTheGrid();
    void entryRowAndRemoval();
};

void TestSalesLineModel::captions_data()
{
    QTest::addColumn<bool>("indonesian");
    QTest::addColumn<int>("headers");
    QTest::addColumn<QStringList>("expected"); // columns 0, 4, 5, 6, 7, 8, 12
    QTest::newRow("English") << false << int(SalesGridLayout::Prices)
                             << QStringList{"Code", "Price @", "Sub Total", "Express ($)", "Total ($)", "Disc ($)", "Special"};
    QTest::newRow("Indonesian") << true << int(SalesGridLayout::Prices)
                                << QStringList{"Kode", "Harga @", "Sub Total", "Express ($)", "Total($)", "Dis ($)", "Kd. Harga"};
    QTest::newRow("packing") << false << int(SalesGridLayout::Packing)
                             << QStringList{"Code", "Packaging", "Item-", "Tot. Items", "Total ($)", "Disc ($)", "Special"};
    QTest::newRow("delivery, Indonesian") << true << int(SalesGridLayout::Delivery)
                                          << QStringList{"Kode", "Pengiriman", "Item-", "Tot. Items", "Total($)", "Dis ($)", "Kd. Harga"};
}

void TestSalesLineModel::captions()
{
    QFETCH(bool, indonesian);
    QFETCH(int, headers);
    QFETCH(QStringList, expected);
    SalesLineModel m;
    m.setLayout(SalesGridLayout::forDocument(indonesian, QStringLiteral("$"), SalesGridLayout::Headers(headers)));
    QStringList got;
    for (int c : {0, 4, 5, 6, 7, 8, 12})
        got << m.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(got, expected);
    QCOMPARE(m.headerData(SalesLineModel::ColHargaAsli, Qt::Horizontal).toString(), QStringLiteral("Harga Asli"));
}

void TestSalesLineModel::widthsFollowTheGrid()
{
    SalesLineModel m;
    QTableView v;
    v.setModel(&m);
    v.resize(10000 + v.frameWidth() * 2 + v.verticalHeader()->sizeHint().width(), 300);
    v.viewport()->resize(10000, 280);
    m.applyTo(&v);
    const int expected[] = {1000, 2000, 500, 500, 1000, 1000, 1000, 1000, 1000, 1000, 2000, 3000, 400};
    for (int c = 0; c < SalesLineModel::visibleColumns; ++c)
        QCOMPARE(v.columnWidth(c), expected[c]);
    for (int c = SalesLineModel::visibleColumns; c < SalesLineModel::ColumnCount; ++c)
        QVERIFY(v.isColumnHidden(c));
}

void TestSalesLineModel::entryRowAndRemoval()
{
    SalesLineModel m;
    QCOMPARE(m.lineCount(), 1); // an empty document is one blank row
    QCOMPARE(m.cellText(0, SalesLineModel::ColHarga), QStringLiteral("0.00"));
    QCOMPARE(m.cellText(0, SalesLineModel::ColGross), QString());
    m.setEntryRow(true);
    QCOMPARE(m.lineCount(), 1);
    SalesLine a;
    a.kodeBrg = QStringLiteral("A1");
    a.qty = 2.5;
    a.harga = 1234.5;
    SalesLine b = a;
    b.kodeBrg = QStringLiteral("B2");
    m.addLine(a);
    m.addLine(b);
    QCOMPARE(m.lineCount(), 3);
    QVERIFY(m.isEntryRow(2));
    QCOMPARE(m.cellText(0, SalesLineModel::ColQty), QStringLiteral("2.5"));
    QCOMPARE(m.cellText(0, SalesLineModel::ColHarga), QStringLiteral("1,234.50"));
    QVERIFY(!m.removeLine(2)); // the empty last row stays
    QVERIFY(m.removeLine(0));
    QCOMPARE(m.lineCount(), 2);
    QCOMPARE(m.line(0).kodeBrg, QStringLiteral("B2"));
    QCOMPARE(m.lines().size(), 1);
    m.BlankGrid();
    QCOMPARE(m.lineCount(), 1);
    // A stored document: its lines and no empty row after them.
    m.setEntryRow(false);
    m.setLines({a, b});
    QCOMPARE(m.lineCount(), 2);
    m.setLines({});
    QCOMPARE(m.lineCount(), 1);
}

QTEST_MAIN(TestSalesLineModel)
#include "tst_saleslinemodel.moc"
