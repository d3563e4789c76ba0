// Reading stored purchase orders: the search over the orders with their
// vendors (criteria, status boxes, literal values, orders of every company and
// branch) and one order of the signed-in branch with its lines.
// LUMERAK_BOTH_ENGINES
#include "purchasing/PurchaseOrderQueries.h"
#include "tests/purchasing/PurchaseFixture.h"
#include "tests/support/SearchLines.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Each private slot is one test function; QtTest runs them in declaration order, and the *_data
// slots supply the rows for the test of the same name.
class TestPurchaseOrderQueries : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each test, and each data row, starts from
    // PurchaseFixture::setState rather than from what the previous test left behind.
    void init() { PurchaseFixture::setState(); }
    void search_data();
    void search();
    void pagesGiveTheViewsRows_data();
    void pagesGiveTheViewsRows();
    void criterionNames();
    void loadsTheBranchsOrderOnly();
    void proposedNumber();
    void piecesKeepTheirCents();
};

namespace {
// Fills the data all the search tests share. There are five orders: four of branch 01 and one of
// branch 02. Their flags give the status sets the rows expect: order 1 is billed, taken and paid;
// order 2 has no flag; order 3 is taken; order 4 is billed and canceled; order 5 has no flag. For
// example, the un-delivered orders are 2, 4 and 5, the ones without take.
void orders(Db &db)
{
    PurchaseFixture::book(db);
    using O = PurchaseFixture::Order;
    O o1{QStringLiteral("01.24.00001"), QStringLiteral("V001"), QStringLiteral("01"), QDate(2024, 3, 1)};
    o1.bill = o1.take = o1.paid = true;
    O o2{QStringLiteral("01.24.00002"), QStringLiteral("V002"), QStringLiteral("01"), QDate(2024, 3, 2)};
    O o3{QStringLiteral("01.24.00003"), QStringLiteral("V003"), QStringLiteral("01"), QDate(2024, 3, 2)};
    o3.take = true;
    O o4{QStringLiteral("01.24.00004"), QStringLiteral("V004"), QStringLiteral("01"), QDate(2024, 3, 3)};
    o4.bill = o4.canceled = true;
    // Another branch's order: listed by the search, never shown here.
    O o5{QStringLiteral("02.24.00010"), QStringLiteral("V009"), QStringLiteral("02"), QDate(2024, 3, 4)};
    // The braces build an initializer list of copies, so the flags set above go into the inserts
    // one order at a time.
    for (const O &o : {o1, o2, o3, o4, o5})
        PurchaseFixture::order(db, o);
    // The vendor's invoice of order 1 (the purchase invoice bears the order's number).
    db.exec(QStringLiteral("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, NoFakSup, TglFakturSup, ShippingDate, "
                           "KodePerusahaan, KodeCabang) VALUES (?, ?, 'V001', 'SUP-77', ?, ?, '001', '01')"),
            {o1.number, QDate(2024, 3, 5), QDate(2024, 3, 4), QDate(2024, 3, 6)});
}

// Turns a comma list of box names into a Statuses value. Names are matched exactly and
// case-sensitively, unknown names are ignored, and a repeated name does no harm. An empty string
// gives a default Statuses; for example, "bill,unBill" sets just those two boxes.
PurchaseOrderQueries::Statuses statuses(const QString &names)
{
    PurchaseOrderQueries::Statuses s;
    for (const QString &n : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (n == QLatin1String("bill")) s.bill = true;
        if (n == QLatin1String("delivery")) s.delivery = true;
        if (n == QLatin1String("paid")) s.paid = true;
        if (n == QLatin1String("unBill")) s.unBill = true;
        if (n == QLatin1String("unDelivery")) s.unDelivery = true;
        if (n == QLatin1String("unPaid")) s.unPaid = true;
    }
    return s;
}
} // namespace

// The rows also fix how the search combines its parts. The criterion and the boxes must both hold,
// so UnPaid (2, 3, 4, 5) with the bill box (1, 4) leaves only 4. Ticked boxes join with OR, so
// delivery (1, 3) or paid (1) gives 1 and 3.
void TestPurchaseOrderQueries::search_data()
{
    using Q = PurchaseOrderQueries;
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QStringList>("found"); // numbers, in vendor and number order
    const QStringList all{"01.24.00001", "01.24.00002", "01.24.00003", "01.24.00004", "02.24.00010"};
    QTest::newRow("no criterion, no box") << int(Q::NoCriterion) << "" << QDate() << "" << all;
    // Matching is by substring over every branch: ".24.0001" appears in 02.24.00010, but not in
    // 01.24.00001, where ".24." is followed by "00001".
    QTest::newRow("number, any branch") << int(Q::OrderNumber) << ".24.0001" << QDate() << ""
                                        << QStringList{"02.24.00010"};
    QTest::newRow("name anywhere, any case") << int(Q::SupplierName) << "KER" << QDate() << ""
                                             << QStringList{"01.24.00003"};
    QTest::newRow("name with a quote") << int(Q::SupplierName) << "o'n" << QDate() << ""
                                       << QStringList{"01.24.00002"};
    // The search takes % and _ as plain characters, not LIKE wildcards, so "0_" finds no vendor.
    QTest::newRow("percent is a character") << int(Q::SupplierName) << "0%" << QDate() << ""
                                            << QStringList{"01.24.00003"};
    QTest::newRow("underscore is a character") << int(Q::SupplierName) << "0_" << QDate() << "" << QStringList{};
    QTest::newRow("vendor id") << int(Q::SupplierId) << "v00" << QDate() << "" << all;
    QTest::newRow("phone") << int(Q::SupplierPhone) << "081" << QDate() << ""
                           << QStringList{"01.24.00001", "01.24.00003", "01.24.00004", "02.24.00010"};
    QTest::newRow("vendor's invoice number") << int(Q::SupplierInvoiceNumber) << "sup-7" << QDate() << ""
                                             << QStringList{"01.24.00001"};
    QTest::newRow("order date") << int(Q::OrderDate) << "" << QDate(2024, 3, 2) << ""
                                << QStringList{"01.24.00002", "01.24.00003"};
    QTest::newRow("due date") << int(Q::DueDate) << "" << QDate(2024, 3, 31) << "" << QStringList{"01.24.00001"};
    QTest::newRow("vendor's invoice date") << int(Q::SupplierInvoiceDate) << "" << QDate(2024, 3, 4) << ""
                                           << QStringList{"01.24.00001"};
    // With no date given, the vendor's-invoice-date criterion keeps the orders that have no such
    // date and ignores the text value. Order 1 is the only order with a vendor's invoice.
    QTest::newRow("no vendor's invoice date") << int(Q::SupplierInvoiceDate) << "abc" << QDate() << ""
                                              << QStringList{"01.24.00002", "01.24.00003", "01.24.00004",
                                                             "02.24.00010"};
    QTest::newRow("delivery date") << int(Q::DeliveryDate) << "" << QDate(2024, 3, 6) << ""
                                   << QStringList{"01.24.00001"};
    QTest::newRow("un-delivery") << int(Q::UnDelivered) << "" << QDate() << ""
                                 << QStringList{"01.24.00002", "01.24.00004", "02.24.00010"};
    QTest::newRow("un-billing") << int(Q::UnBilled) << "" << QDate() << ""
                                << QStringList{"01.24.00002", "01.24.00003", "02.24.00010"};
    QTest::newRow("un-paid") << int(Q::UnPaid) << "" << QDate() << ""
                             << QStringList{"01.24.00002", "01.24.00003", "01.24.00004", "02.24.00010"};
    QTest::newRow("billing box") << int(Q::NoCriterion) << "" << QDate() << "bill"
                                 << QStringList{"01.24.00001", "01.24.00004"};
    QTest::newRow("billed or not") << int(Q::NoCriterion) << "" << QDate() << "bill,unBill" << all;
    QTest::newRow("delivered or paid") << int(Q::NoCriterion) << "" << QDate() << "delivery,paid"
                                       << QStringList{"01.24.00001", "01.24.00003"};
    // The orders without a vendor's invoice date (2, 3, 4, 5), kept only if billed (1, 4) or
    // delivered (1, 3), leave 3 and 4.
    QTest::newRow("no invoice date, billed or delivered") << int(Q::SupplierInvoiceDate) << "" << QDate()
                                                          << "bill,delivery"
                                                          << QStringList{"01.24.00003", "01.24.00004"};
    QTest::newRow("un-paid criterion and billed box") << int(Q::UnPaid) << "" << QDate() << "bill"
                                                      << QStringList{"01.24.00004"};
    QTest::newRow("name and unpaid") << int(Q::SupplierName) << "a" << QDate() << "unPaid"
                                     << QStringList{"01.24.00003", "01.24.00004", "02.24.00010"};
}

// Builds the orders in a fresh test database and runs one row's search. It compares the numbers in
// the order the search returns them, so an ordering change fails the row just as a wrong set does.
void TestPurchaseOrderQueries::search()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(QDate, date);
    QFETCH(QString, boxes);
    QFETCH(QStringList, found);
    LUMERAK_TEST_DB(tdb);
    orders(tdb.db());
    PurchaseOrderQueries q(tdb.db());
    QStringList numbers;
    // The data row keeps the criterion as an int; it is cast back to the enum here.
    for (const auto &f : q.search(PurchaseOrderQueries::Criterion(criterion), value, date, statuses(boxes)))
        numbers << f.noPO;
    QCOMPARE(numbers, found);
}

// The search read a page at a time gives the rows, figures and order the
// search gave when it read the orders' view whole: pieces ordered and invoiced,
// the vendor's invoice, an order without a vendor code.
void TestPurchaseOrderQueries::pagesGiveTheViewsRows_data()
{
    using Q = PurchaseOrderQueries;
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("viewCondition"); // over the view's columns, its values bound
    QTest::addColumn<QVariantList>("viewValues");
    QTest::newRow("every order") << int(Q::NoCriterion) << "" << QDate() << "" << "1 = 1" << QVariantList();
    QTest::newRow("delivery date") << int(Q::DeliveryDate) << "" << QDate(2024, 3, 6) << "" << "TglPengambilan = ?"
                                   << QVariantList{QDate(2024, 3, 6)};
    QTest::newRow("vendor's invoice date") << int(Q::SupplierInvoiceDate) << "" << QDate(2024, 3, 4) << "" << "TglFakSup = ?"
                                           << QVariantList{QDate(2024, 3, 4)};
    QTest::newRow("no vendor's invoice date, unpaid") << int(Q::SupplierInvoiceDate) << "" << QDate() << "unPaid"
                                                      << "(TglFakSup IS NULL OR TglFakSup < ?) AND PAID = FALSE"
                                                      << QVariantList{QDate(1900, 1, 1)};
    // Uppercasing both sides mirrors the case-blind name match of "a".
    QTest::newRow("name, billed or delivered") << int(Q::SupplierName) << "a" << QDate() << "bill,delivery"
                                               << "UPPER(NamaSup) LIKE '%A%' AND (BILL = TRUE OR TAKE = TRUE)"
                                               << QVariantList();
}

// Compares the paged search with a direct query over the QryPOSupplier view under the row's
// condition. Lines, invoice lines and an order with a null vendor code are added first, so the
// piece totals, invoice columns and null handling are all exercised.
void TestPurchaseOrderQueries::pagesGiveTheViewsRows()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(QDate, date);
    QFETCH(QString, boxes);
    QFETCH(QString, viewCondition);
    QFETCH(QVariantList, viewValues);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    orders(db);
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00001"), 1, QStringLiteral("P1"), 2, QStringLiteral("PCS"), 10);
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00001"), 2, QStringLiteral("S3"), 3, QStringLiteral("BOX"), 10);
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00003"), 1, QStringLiteral("P1"), 5, QStringLiteral("PCS"), 10);
    // Invoiced quantities for order 1's two items, so PcsBill is not zero for every order.
    db.exec(QStringLiteral("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2, NoUrutNota) VALUES "
                           "('01.24.00001', 'P1', 2, 1, 1), ('01.24.00001', 'S3', 1, 3, 2)"));
    PurchaseFixture::order(db, {QStringLiteral("01.24.00006"), QStringLiteral("V001"), QStringLiteral("01"), QDate(2024, 3, 5)});
    // The fixture inserts every order with a vendor; the null vendor code can only be set
    // afterwards.
    db.exec(QStringLiteral("UPDATE PO SET KodeSup = NULL WHERE NoPO = '01.24.00006'"));

    // One letter per selected column, twelve for twelve. The same string formats both the view's
    // rows and the search's fields, so both sides are rendered alike.
    const char *cells = "tttddfffftdt";
    const QStringList expected = statementLines(
        db, QStringLiteral("SELECT NamaSup, KodeSup, NoPO, TglPO, TglJtp, Total, Saldo, PcsTotal, PcsBill, NoFakSup, "
                           "TglFakturSup, Telp FROM QryPOSupplier WHERE ") + viewCondition + QStringLiteral(" ORDER BY KodeSup, NoPO"),
        viewValues, cells);
    // With an empty expected list, an empty search result would pass, so the row must match
    // something in the view.
    QVERIFY(!expected.isEmpty());
    // Each pass makes a new query object and pages from scratch, and each pass's page is checked
    // against the whole expected list.
    for (const int page : {1, 2}) {
        PurchaseOrderQueries::FoundPages pages =
            PurchaseOrderQueries(db).searchPages(PurchaseOrderQueries::Criterion(criterion), value, date, statuses(boxes));
        QCOMPARE(pagedLines(pages, page, [cells](const PurchaseOrderQueries::Found &f) {
                     return lineOf({f.namaSup, f.kodeSup, f.noPO, f.tglPO, f.tglJtp, f.total, f.saldo, f.pcsTotal, f.pcsBill,
                                    f.noFakSup, f.tglFakturSup, f.telp}, cells);
                 }),
                 expected);
    }
}

// The test expects twelve criteria. criterionOf ignores surrounding spaces and letter case, and an
// empty name gives NoCriterion.
void TestPurchaseOrderQueries::criterionNames()
{
    using Q = PurchaseOrderQueries;
    QCOMPARE(Q::criteriaList().size(), 12);
    QCOMPARE(Q::criterionOf(QStringLiteral(" po. number ")), Q::OrderNumber);
    QCOMPARE(Q::criterionOf(QStringLiteral("Number of Suplier Invoice")), Q::SupplierInvoiceNumber);
    QCOMPARE(Q::criterionOf(QStringLiteral("un-paid")), Q::UnPaid);
    QCOMPARE(Q::criterionOf(QString()), Q::NoCriterion);
    // Each listed name maps back to the enum value one above its index, so the list order must
    // follow the enum order.
    for (int i = 0; i < Q::criteriaList().size(); ++i)
        QCOMPARE(int(Q::criterionOf(Q::criteriaList().at(i))), i + 1);
}

// load returns only an order of the signed-in branch, with its vendor, header and lines, while
// exists also finds other branches' orders.
void TestPurchaseOrderQueries::loadsTheBranchsOrderOnly()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    orders(db);
    // The line numbered 2 is inserted first, yet lines.at(0) below is P1, numbered 1: the loaded
    // lines follow their line numbers, not the insertion order.
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00002"), 2, QStringLiteral("S3"), 3, QStringLiteral("BOX"),
                               2000, 100, 600, 10);
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00002"), 1, QStringLiteral("P1"), 1.5, QStringLiteral("PAK"),
                               9000, 6, 150);
    PurchaseOrderQueries q(db);
    QVERIFY(q.exists(QStringLiteral("02.24.00010")));
    // The % is taken literally, so it matches nothing rather than acting as a pattern.
    QVERIFY(!q.exists(QStringLiteral("02.24.0001%")));
    QVERIFY(!q.load(QStringLiteral("02.24.00010"))); // another branch's
    const auto o = q.load(QStringLiteral("01.24.00002"));
    QVERIFY(o);
    QCOMPARE(o->header.kodeSup, QStringLiteral("V002"));
    QCOMPARE(o->header.namaSup, QStringLiteral("Toko O'Neil"));
    QCOMPARE(o->header.ket, QStringLiteral("stored note"));
    QCOMPARE(o->header.nPPN, 11.0);
    QCOMPARE(o->header.typeTaxBeli, 2);
    QCOMPARE(o->header.shippingDate, QDate(2024, 3, 2)); // none stored: the order date
    QCOMPARE(o->lines.size(), 2);
    QCOMPARE(o->lines.at(0).kodeBrg, QStringLiteral("P1"));
    QCOMPARE(o->lines.at(0).qty, 1.5);
    QCOMPARE(o->lines.at(0).faktor, 6.0);
    QCOMPARE(o->lines.at(0).typedDiscount, 150.0); // no percent stored: the amount
    QCOMPARE(o->lines.at(0).subTotal, 13500.0);    // quantity x sizes x price
    QCOMPARE(o->lines.at(1).typedDiscount, 10.0);  // the percent typed
    QCOMPARE(o->lines.at(1).amount, 5400.0);
    QCOMPARE(o->pieces, qint64(309)); // 1.5 x 6 + 3 x 100
    // An order whose vendor row is gone is not found.
    db.exec(QStringLiteral("DELETE FROM Supplier WHERE KodeSup = 'V002'"));
    QVERIFY(!q.load(QStringLiteral("01.24.00002")));
}

// The proposed number is the branch prefix, the current two-digit year and the branch's highest
// sequence plus one, padded to five digits.
void TestPurchaseOrderQueries::proposedNumber()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    orders(db);
    // Taking the year from today's date keeps the expected number right whatever year the test
    // runs in.
    const QString year = QDate::currentDate().toString(QStringLiteral("yy"));
    PurchaseOrderQueries q(db);
    // Another branch's 00010 does not count.
    QCOMPARE(q.proposedNumber(), QStringLiteral("01.") + year + QStringLiteral(".00005"));
    // A number from an older year still raises the sequence: 00099 leads to 00100.
    PurchaseFixture::order(db, {QStringLiteral("01.22.00099")});
    QCOMPARE(q.proposedNumber(), QStringLiteral("01.") + year + QStringLiteral(".00100"));
}

// The pieces ordered and invoiced keep their cents after a first order that
// has none (the embedded engine types a computed column by its first value),
// in the search and in the same search run again on the connection.
void TestPurchaseOrderQueries::piecesKeepTheirCents()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    orders(db);
    // Order 3 gets half a piece ordered and order 2 a quarter piece invoiced. Order 1, which comes
    // first, has neither, so its sums are the whole-number first values.
    db.exec(QStringLiteral("INSERT INTO PODetail (NoPO, KodeBrg, Qty, Qty2) VALUES ('01.24.00003', 'P1', 0.5, 1)"));
    db.exec(QStringLiteral("INSERT INTO Faktur (NoFaktur, KodeSup) VALUES ('01.24.00002', 'V002')"));
    db.exec(QStringLiteral("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2) VALUES ('01.24.00002', 'P1', 0.25, 1)"));
    // The second run repeats the search on the same connection, where a column type settled by the
    // first run could otherwise cut the cents.
    for (int run = 0; run < 2; ++run) {
        QStringList got;
        for (const auto &f : PurchaseOrderQueries(db).search(PurchaseOrderQueries::NoCriterion, {}, {}, {}))
            got << QStringLiteral("%1 %2 %3").arg(f.noPO.right(2)).arg(f.pcsTotal, 0, 'f', 2).arg(f.pcsBill, 0, 'f', 2);
        // On failure, the message lists every row found.
        QVERIFY2(got.size() >= 3, qPrintable(got.join(u';')));
        // Only the first three rows are compared: in vendor order, orders 01, 02 and 03 come
        // first.
        QCOMPARE(got.mid(0, 3), (QStringList{"01 0.00 0.00", "02 0.00 0.25", "03 0.50 0.00"}));
    }
}

// QTEST_MAIN supplies main for this test class. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestPurchaseOrderQueries)
#include "tst_purchaseorderqueries.moc"
