// The line grid of the sales documents: captions by language and document,
// column widths, the empty last row while keying, and taking lines out.
#include "documents/LineModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

using namespace lumerak;

// Each slot builds its own LineModel, so the checks share no state and any slot can run alone.
class TestSalesLineModel : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
    void widthsFollowTheGrid();
    void entryRowAndRemoval();
};

// The headers column carries a LineGridLayout::Headers value as a plain int, which captions()
// casts back. Every row samples the same seven columns, so the rows show which captions follow the
// language and which follow the document kind. For example, column 4 reads "Price @" for prices,
// "Packaging" for packing and "Pengiriman" for an Indonesian delivery.
void TestSalesLineModel::captions_data()
{
    QTest::addColumn<bool>("indonesian");
    QTest::addColumn<int>("headers");
    QTest::addColumn<QStringList>("expected"); // columns 0, 4, 5, 6, 7, 8, 12
    QTest::newRow("English") << false << int(LineGridLayout::Prices)
                             << QStringList{"Code", "Price @", "Sub Total", "Express ($)", "Total ($)", "Disc ($)", "Special"};
    QTest::newRow("Indonesian") << true << int(LineGridLayout::Prices)
                                << QStringList{"Kode", "Harga @", "Sub Total", "Express ($)", "Total($)", "Dis ($)", "Kd. Harga"};
    QTest::newRow("packing") << false << int(LineGridLayout::Packing)
                             << QStringList{"Code", "Packaging", "Item-", "Tot. Items", "Total ($)", "Disc ($)", "Special"};
    QTest::newRow("delivery, Indonesian") << true << int(LineGridLayout::Delivery)
                                          << QStringList{"Kode", "Pengiriman", "Item-", "Tot. Items", "Total($)", "Dis ($)", "Kd. Harga"};
}

void TestSalesLineModel::captions()
{
    QFETCH(bool, indonesian);
    QFETCH(int, headers);
    QFETCH(QStringList, expected);
    LineModel m;
    // The "$" passed here is the currency symbol that appears in the "Express ($)", "Total ($)"
    // and "Disc ($)" captions.
    m.setLayout(LineGridLayout::forDocument(indonesian, QStringLiteral("$"), LineGridLayout::Headers(headers)));
    QStringList got;
    // This list must stay in the same order as the expected captions in captions_data.
    for (int c : {0, 4, 5, 6, 7, 8, 12})
        got << m.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(got, expected);
    // The caption of ColHargaAsli is expected to be the same whatever language or layout a row
    // picks.
    QCOMPARE(m.headerData(LineModel::ColHargaAsli, Qt::Horizontal).toString(), QStringLiteral("Harga Asli"));
}

void TestSalesLineModel::widthsFollowTheGrid()
{
    LineModel m;
    QTableView v;
    v.setModel(&m);
    // The outer size adds both frame edges and the row header to 10000, and the viewport is then
    // set to 10000 directly, so the widths applyTo gives do not depend on the screen.
    v.resize(10000 + v.frameWidth() * 2 + v.verticalHeader()->sizeHint().width(), 300);
    v.viewport()->resize(10000, 280);
    m.applyTo(&v);
    // There is one width per visible column, and the loop indexes this array up to visibleColumns,
    // which must therefore stay at 13 or below.
    const int expected[] = {1000, 2000, 500, 500, 1000, 1000, 1000, 1000, 1000, 1000, 2000, 3000, 400};
    for (int c = 0; c < LineModel::visibleColumns; ++c)
        QCOMPARE(v.columnWidth(c), expected[c]);
    // Columns from visibleColumns up to ColumnCount exist in the model but must be hidden in the
    // view.
    for (int c = LineModel::visibleColumns; c < LineModel::ColumnCount; ++c)
        QVERIFY(v.isColumnHidden(c));
}

void TestSalesLineModel::entryRowAndRemoval()
{
    LineModel m;
    QCOMPARE(m.lineCount(), 1); // an empty document is one blank row
    // The blank row shows "0" in price, sub total and express, nothing in the other amounts.
    QCOMPARE(m.cellText(0, LineModel::ColHarga), QStringLiteral("0"));
    QCOMPARE(m.cellText(0, LineModel::ColSubTotal), QStringLiteral("0"));
    QCOMPARE(m.cellText(0, LineModel::ColExpress), QStringLiteral("0"));
    QCOMPARE(m.cellText(0, LineModel::ColQty), QString());
    QCOMPARE(m.cellText(0, LineModel::ColGross), QString());
    // Turning the entry row on, while the grid already shows its one blank row, does not add a
    // second blank row.
    m.setEntryRow(true);
    QCOMPARE(m.lineCount(), 1);
    DocumentLine a;
    a.kodeBrg = QStringLiteral("A1");
    a.qty = 2.5;
    a.harga = 1234.5;
    DocumentLine b = a;
    b.kodeBrg = QStringLiteral("B2");
    m.addLine(a);
    m.addLine(b);
    // The count is the two lines plus the blank entry row, which stays last at index 2.
    QCOMPARE(m.lineCount(), 3);
    QVERIFY(m.isEntryRow(2));
    QCOMPARE(m.cellText(0, LineModel::ColQty), QStringLiteral("2.5"));
    // The quantity shows without padding, while the price gets a thousands separator and two
    // decimals.
    QCOMPARE(m.cellText(0, LineModel::ColHarga), QStringLiteral("1,234.50"));
    QVERIFY(!m.removeLine(2)); // the empty last row stays
    // Removing row 0 shifts B2 up to row 0.
    QVERIFY(m.removeLine(0));
    QCOMPARE(m.lineCount(), 2);
    QCOMPARE(m.line(0).kodeBrg, QStringLiteral("B2"));
    // lines() leaves the blank entry row out, so two rows are shown but only one real line is
    // returned.
    QCOMPARE(m.lines().size(), 1);
    // BlankGrid brings the grid back to its single blank row.
    m.BlankGrid();
    QCOMPARE(m.lineCount(), 1);
    // A stored document: its lines and no empty row after them.
    m.setEntryRow(false);
    m.setLines({a, b});
    QCOMPARE(m.lineCount(), 2);
    // Even with the entry row off, an empty line list shows one blank row, just as a new model
    // does.
    m.setLines({});
    QCOMPARE(m.lineCount(), 1);
}

// The widths test builds a QTableView, which needs the QApplication that QTEST_MAIN creates in a
// widgets build.
QTEST_MAIN(TestSalesLineModel)
#include "tst_saleslinemodel.moc"
