// Computed amounts and pieces keep their cents. The embedded engine's driver
// types a column that is an expression by the first value it returns, and a
// statement run again keeps the type of its first run: a bare integer 0 there
// turns every later 66.67 into 66. Every saved query's computed column is
// read with a first row of 0 and then a row with cents, through a fresh read,
// readAll and forEachRow, and through each statement the connection keeps
// (scalar, forEachRow, readAll) answering 0 first and then the cents.
// LUMERAK_BOTH_ENGINES
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// Multiplies by 100 and rounds to the nearest cent, so 66.67 read as 66.6699999 still gives 6667.
// A value cut to the integer 66 gives 6600, which the comparisons below reject.
qint64 cents(const QVariant &v) { return qRound64(Db::toDouble(v) * 100.0); }
} // namespace

// One data-driven slot. Each row seeds a fresh database and reads one computed column of one saved
// query.
class TestComputedAmounts : public QObject {
    Q_OBJECT
private slots:
    // Builds one row per saved query and column: the setup statements, the query, the column, its
    // key column, the two key values and the decimal expected for the cents row.
    void viewsKeepCents_data();
    void viewsKeepCents();
};

void TestComputedAmounts::viewsKeepCents_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("key");
    // zeroKey must sort before centsKey under ORDER BY on the key, since the checks expect the
    // list {0, cents}. The string keys sort "A1" before "B1", and the dates put 1 March before 2
    // March.
    QTest::addColumn<QVariant>("zeroKey"); // its row answers 0, and sorts first
    QTest::addColumn<QVariant>("centsKey");
    // Compared only after both sides are rounded to cents, so binary noise in 33.34 does not
    // matter.
    QTest::addColumn<double>("expected");

    // Shared by both QueryBank rows, whose BKM and BKK entries name RekID '101'.
    const QString bank = QStringLiteral("INSERT INTO Bank (RekID, NamaBank) VALUES ('101', 'KAS')");
    // The A1 entry sits in the table whose Kredit must read 0. B1 goes into the other table with
    // 33.34.
    QTest::newRow("QueryBank Kredit")
        << QStringList{bank, "INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES ('A1', '2024-03-01', '101', 50, '10')",
                       "INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, Status) VALUES ('B1', '2024-03-02', '101', 33.34, '10')"}
        << "QueryBank" << "Kredit" << "NoBukti" << QVariant("A1") << QVariant("B1") << 33.34;
    // Mirrors the row above with BKM and BKK swapped, so Debit is read instead.
    QTest::newRow("QueryBank Debit")
        << QStringList{bank, "INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, Status) VALUES ('A1', '2024-03-01', '101', 50, '10')",
                       "INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES ('B1', '2024-03-02', '101', 66.67, '10')"}
        << "QueryBank" << "Debit" << "NoBukti" << QVariant("A1") << QVariant("B1") << 66.67;
    QTest::newRow("QueryPiutang Kredit")
        << QStringList{"INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES ('A1', '2024-03-01', 'C01', 100)",
                       "INSERT INTO InvoiceBayar (NoInvoice, NoBKM, TglBKM, KodeCus, Jumlah) VALUES ('A1', 'B1', '2024-03-02', 'C01', 33.34)"}
        << "QueryPiutang" << "Kredit" << "NoBukti" << QVariant("A1") << QVariant("B1") << 33.34;
    QTest::newRow("QueryPiutang Debit")
        << QStringList{"INSERT INTO InvoiceRetur (ReturID, TglRetur, KodeCus, Total) VALUES ('A1', '2024-03-01', 'C01', 5)",
                       "INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES ('B1', '2024-03-02', 'C01', 66.67)"}
        << "QueryPiutang" << "Debit" << "NoBukti" << QVariant("A1") << QVariant("B1") << 66.67;
    QTest::newRow("QueryHutang Kredit")
        << QStringList{"INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Total) VALUES ('A1', '2024-03-01', 'S01', 100)",
                       "INSERT INTO FakturBayar (NoBKK, NoFaktur, KodeSup, Jumlah, TglBKK) VALUES ('B1', 'A1', 'S01', 33.34, '2024-03-02')"}
        << "QueryHutang" << "Kredit" << "NoBukti" << QVariant("A1") << QVariant("B1") << 33.34;

    // A1 has no detail line, so its piece total is the 0 row. B1 has one detail line with Qty 2.5,
    // which the expected 2.5 matches.
    const QStringList orders{"INSERT INTO SalesOrder (NoSO) VALUES ('A1')", "INSERT INTO SalesOrder (NoSO) VALUES ('B1')",
                             "INSERT INTO SalesOrderDetail (NoSO, KodeBrg, Qty, Qty2) VALUES ('B1', 'P1', 2.5, 1)"};
    QTest::newRow("QryOrderCustomer PcsTotal") << orders << "QryOrderCustomer" << "PcsTotal" << "NoSO" << QVariant("A1")
                                               << QVariant("B1") << 2.5;
    QTest::newRow("QryOrderRemain PcsTotal") << orders << "QryOrderRemain" << "PcsTotal" << "NoSO" << QVariant("A1")
                                             << QVariant("B1") << 2.5;
    // Extends the orders with C1, billed through invoice I1 whose CusPO is 'C1', so centsKey is C1
    // and its billed pieces are 0.75.
    QStringList billed = orders;
    billed << "INSERT INTO SalesOrder (NoSO) VALUES ('C1')"
           << "INSERT INTO Invoice (NoInvoice, CusPO) VALUES ('I1', 'C1')"
           << "INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Qty2) VALUES ('I1', 'P1', 0.75, 1)";
    QTest::newRow("QryOrderCustomer PcsBill") << billed << "QryOrderCustomer" << "PcsBill" << "NoSO" << QVariant("A1")
                                              << QVariant("C1") << 0.75;

    // Invoice A1 has no detail line. B1 has one with Qty 1.5, ItemAmbil 0.25 and ItemQC 0.5; the
    // rows below expect these figures or 1.25 for Sisa.
    const QStringList invoices{"INSERT INTO Invoice (NoInvoice, TglInvoice, Total) VALUES ('A1', '2024-03-01', 10)",
                               "INSERT INTO Invoice (NoInvoice, TglInvoice, Total) VALUES ('B1', '2024-03-02', 10)",
                               "INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Qty2, ItemAmbil, ItemQC) "
                               "VALUES ('B1', 'P1', 1.5, 1, 0.25, 0.5)"};
    for (const char *c : {"PcsTotal", "Sisa"})
        QTest::addRow("QryInvRemain %s", c) << invoices << "QryInvRemain" << c << "NoInvoice" << QVariant("A1")
                                            << QVariant("B1") << (QLatin1String(c) == QLatin1String("Sisa") ? 1.25 : 1.5);
    // Each pair names a column and its expected value, and addRow names the test row after the
    // column.
    for (const auto &[c, v] : {std::pair{"JumQty", 1.5}, std::pair{"JumQC", 0.5}, std::pair{"JumAmbil", 0.25}})
        QTest::addRow("QryInvCustomer %s", c) << invoices << "QryInvCustomer" << c << "NoInvoice" << QVariant("A1")
                                              << QVariant("B1") << v;
    // Keyed by TglInvoice, so the keys are QDate values rather than document numbers.
    QTest::newRow("QryOmzetWashByDate Pcs") << invoices << "QryOmzetWashByDate" << "Pcs" << "TglInvoice"
                                            << QVariant(QDate(2024, 3, 1)) << QVariant(QDate(2024, 3, 2)) << 1.5;
    QTest::newRow("QryOmzetWashByDate Ambil") << invoices << "QryOmzetWashByDate" << "Ambil" << "TglInvoice"
                                              << QVariant(QDate(2024, 3, 1)) << QVariant(QDate(2024, 3, 2)) << 0.25;
    QTest::newRow("QryPOSupplier PcsTotal")
        << QStringList{"INSERT INTO PO (NoPO) VALUES ('A1')", "INSERT INTO PO (NoPO) VALUES ('B1')",
                       "INSERT INTO PODetail (NoPO, KodeBrg, Qty, Qty2) VALUES ('B1', 'P1', 0.5, 1)"}
        << "QryPOSupplier" << "PcsTotal" << "NoPO" << QVariant("A1") << QVariant("B1") << 0.5;
    // Faktur 'B1' shares its number with PO 'B1', and its detail carries the 0.5 pieces.
    QTest::newRow("QryPOSupplier PcsBill")
        << QStringList{"INSERT INTO PO (NoPO) VALUES ('A1')", "INSERT INTO PO (NoPO) VALUES ('B1')",
                       "INSERT INTO Faktur (NoFaktur) VALUES ('B1')",
                       "INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2) VALUES ('B1', 'P1', 0.5, 1)"}
        << "QryPOSupplier" << "PcsBill" << "NoPO" << QVariant("A1") << QVariant("B1") << 0.5;
}

void TestComputedAmounts::viewsKeepCents()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, view);
    QFETCH(QString, column);
    QFETCH(QString, key);
    QFETCH(QVariant, zeroKey);
    QFETCH(QVariant, centsKey);
    QFETCH(double, expected);
    // A fresh database for every data row, so one row's inserts never meet another's.
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    // Run in list order, so header rows go in before the detail rows that name them.
    for (const QString &sql : setup)
        db.exec(sql);
    // The expected value in cents, e.g. 66.67 becomes 6667.
    const qint64 want = qRound64(expected * 100.0);

    // One result set: the row of 0 first, then the row with cents.
    const QString both = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (?, ?) ORDER BY %3").arg(column, view, key);
    const QVariantList keys{zeroKey, centsKey};
    QList<qint64> read;
    // The first path is a fresh query that meets the 0 row first.
    QSqlQuery q = db.query(both, keys);
    while (q.next())
        read << cents(q.value(0));
    QCOMPARE(read, (QList<qint64>{0, want}));
    read.clear();
    // readAll gathers every row first; each row's first value is the column.
    for (const auto &row : db.readAll(both, keys).values)
        read << cents(row.at(0));
    QCOMPARE(read, (QList<qint64>{0, want}));
    read.clear();
    db.forEachRow(both, keys, [&](const QSqlQuery &r) { read << cents(r.value(0)); });
    QCOMPARE(read, (QList<qint64>{0, want}));

    // The statements the connection keeps: run first for the row of 0, then
    // for the row with cents.
    const QString one = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, view, key);
    // The scalar statement's first run answers 0, so the second run proves that the kept statement
    // did not fix the column's type as an integer.
    QCOMPARE(cents(db.scalar(one, {zeroKey})), 0);
    QCOMPARE(cents(db.scalar(one, {centsKey})), want);
    // Different SQL text, so forEachRow starts its own kept statement, and its first run meets the
    // 0 row rather than reusing the scalar statement.
    const QString oneAgain = one + QStringLiteral(" AND 1 = 1"); // a statement of its own
    // Starts at -1, so a callback that never runs fails both comparisons.
    qint64 each = -1;
    db.forEachRow(oneAgain, {zeroKey}, [&](const QSqlQuery &r) { each = cents(r.value(0)); });
    QCOMPARE(each, 0);
    db.forEachRow(oneAgain, {centsKey}, [&](const QSqlQuery &r) { each = cents(r.value(0)); });
    QCOMPARE(each, want);
    // Another distinct text, so readAll's kept statement also starts on the 0 row.
    const QString oneMore = one + QStringLiteral(" AND 2 = 2");
    QCOMPARE(cents(db.readAll(oneMore, {zeroKey}).values.value(0).value(0)), 0);
    QCOMPARE(cents(db.readAll(oneMore, {centsKey}).values.value(0).value(0)), want);
}

// Supplies main() for this test executable; the moc include below builds the Q_OBJECT code of the
// class.
QTEST_MAIN(TestComputedAmounts)
#include "tst_computedamounts.moc"
