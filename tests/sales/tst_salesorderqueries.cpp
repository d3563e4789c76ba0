// Reading stored sales orders: the search over the orders with their customers
// (criteria, status boxes, literal values) and one order with its lines.
// LUMERAK_BOTH_ENGINES
#include "sales/SalesOrderQueries.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

class TestSalesOrderQueries : public QObject {
    Q_OBJECT
private slots:
    void init() { SalesFixture::setState(); }
    void search_data();
    void search();
    void criterionNames();
    void loadsOrderWithLines();
};

namespace {
void orders(Db &db)
{
    SalesFixture::book(db);
    using O = SalesFixture::Order;
    O o1{QStringLiteral("01.24.00001"), QStringLiteral("C001"), QDate(2024, 3, 1), QDate(2024, 3, 5)};
    o1.bill = o1.qc = o1.paid = true;
    o1.total = 1000;
    o1.saldo = 0;
    O o2{QStringLiteral("01.24.00002"), QStringLiteral("C002"), QDate(2024, 3, 2), QVariant()};
    o2.total = 500;
    o2.saldo = 500;
    O o3{QStringLiteral("01.24.00003"), QStringLiteral("C003"), QDate(2024, 3, 2), QDate(2024, 3, 9)};
    o3.qc = true;
    o3.total = 300;
    o3.saldo = 100;
    O o4{QStringLiteral("01.24.00004"), QStringLiteral("C004"), QDate(2024, 3, 3), QDate(2024, 3, 9)};
    o4.bill = o4.canceled = true;
    o4.total = 200;
    o4.saldo = 200;
    O o5{QStringLiteral("01.24.00010"), QStringLiteral("C005"), QDate(2024, 3, 4), QDate(2024, 3, 9)};
    o5.total = 50;
    o5.saldo = 50;
    for (const O &o : {o1, o2, o3, o4, o5})
        SalesFixture::order(db, o);
    SalesFixture::orderLine(db, o1.noSO, 1, QStringLiteral("A1"), 2, QStringLiteral("PCS"), 500, 1, 1, 1.0);
    SalesFixture::invoice(db, QStringLiteral("INV-1"), o1.noSO, QDate(2024, 3, 4));
    SalesFixture::invoice(db, QStringLiteral("INV-2"), o3.noSO, QDate(2024, 3, 10));
    SalesFixture::delivery(db, QStringLiteral("DO-1"), QStringLiteral("INV-1"), QDate(2024, 3, 6));
}

SalesOrderQueries::Statuses statuses(const QString &names)
{
    SalesOrderQueries::Statuses s;
    for (const QString &n : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (n == QLatin1String("bill")) s.bill = true;
        if (n == QLatin1String("pack")) s.pack = true;
        if (n == QLatin1String("delivery")) s.delivery = true;
        if (n == QLatin1String("paid")) s.paid = true;
        if (n == QLatin1String("unBill")) s.unBill = true;
        if (n == QLatin1String("unPack")) s.unPack = true;
        if (n == QLatin1String("unDelivery")) s.unDelivery = true;
        if (n == QLatin1String("unPaid")) s.unPaid = true;
    }
    return s;
}
} // namespace

void TestSalesOrderQueries::search_data()
{
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QStringList>("expected"); // last digits of the numbers, in the order listed

    using Q = SalesOrderQueries;
    const QStringList all{"00001", "00002", "00003", "00004", "00010"};
    QTest::newRow("no criterion, no box") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "" << all;
    QTest::newRow("order number, empty value") << int(Q::OrderNumber) << "" << QDate() << 0.0 << "" << all;
    QTest::newRow("order number, last digits") << int(Q::OrderNumber) << "0001" << QDate() << 0.0 << ""
                                               << QStringList{"00001", "00010"};
    QTest::newRow("name anywhere, any case") << int(Q::CustomerName) << "an" << QDate() << 0.0 << ""
                                             << QStringList{"00001", "00010"};
    QTest::newRow("name with a quote") << int(Q::CustomerName) << "O'H" << QDate() << 0.0 << "" << QStringList{"00002"};
    QTest::newRow("percent is a character") << int(Q::CustomerName) << "%" << QDate() << 0.0 << "" << QStringList{"00003"};
    QTest::newRow("underscore is a character") << int(Q::CustomerName) << "i_r" << QDate() << 0.0 << ""
                                               << QStringList{"00010"};
    QTest::newRow("customer id") << int(Q::CustomerId) << "c00" << QDate() << 0.0 << "" << all;
    QTest::newRow("phone") << int(Q::Phone) << "081" << QDate() << 0.0 << ""
                           << QStringList{"00001", "00003", "00004", "00010"};
    QTest::newRow("invoice number") << int(Q::InvoiceNumber) << "inv-1" << QDate() << 0.0 << "" << QStringList{"00001"};
    QTest::newRow("order date") << int(Q::OrderDate) << "" << QDate(2024, 3, 2) << 0.0 << ""
                                << QStringList{"00002", "00003"};
    QTest::newRow("due date") << int(Q::DueDate) << "" << QDate(2024, 3, 5) << 0.0 << "" << QStringList{"00001"};
    QTest::newRow("invoice date") << int(Q::InvoiceDate) << "" << QDate(2024, 3, 4) << 0.0 << "" << QStringList{"00001"};
    QTest::newRow("no invoice date") << int(Q::InvoiceDate) << "soon" << QDate() << 0.0 << ""
                                     << QStringList{"00002", "00004", "00010"};
    QTest::newRow("delivery date") << int(Q::DeliveryDate) << "" << QDate(2024, 3, 6) << 0.0 << ""
                                   << QStringList{"00001"};
    QTest::newRow("no delivery date") << int(Q::DeliveryDate) << "" << QDate() << 0.0 << ""
                                      << QStringList{"00002", "00003", "00004", "00010"};
    QTest::newRow("balance greater than") << int(Q::BalanceGreaterThan) << "100" << QDate() << 100.0 << ""
                                          << QStringList{"00002", "00004"};
    QTest::newRow("billing box") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "bill" << QStringList{"00001", "00004"};
    QTest::newRow("delivered or not") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "delivery,unDelivery" << all;
    QTest::newRow("packed or paid") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "pack,paid"
                                    << QStringList{"00001", "00003"};
    QTest::newRow("no invoice date and billed") << int(Q::InvoiceDate) << "" << QDate() << 0.0 << "bill"
                                                << QStringList{"00004"};
    QTest::newRow("no delivery date, unpaid or packed") << int(Q::DeliveryDate) << "x" << QDate() << 0.0
                                                        << "unPaid,pack" << QStringList{"00002", "00003", "00004", "00010"};
    QTest::newRow("name and unpaid") << int(Q::CustomerName) << "andi" << QDate() << 0.0 << "unPaid"
                                     << QStringList{"00010"};
    QTest::newRow("unbilled and unpacked") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "unBill,unPack"
                                           << QStringList{"00002", "00003", "00004", "00010"};
}

void TestSalesOrderQueries::search()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(QDate, date);
    QFETCH(double, amount);
    QFETCH(QString, boxes);
    QFETCH(QStringList, expected);
    LUMERAK_TEST_DB(tdb);
    orders(tdb.db());
    SalesOrderQueries q(tdb.db());
    const auto found = q.search(SalesOrderQueries::Criterion(criterion), value, date, amount, statuses(boxes));
    QStringList got;
    for (const auto &f : found)
        got << f.noSO.right(5);
    QCOMPARE(got, expected);
}

void TestSalesOrderQueries::criterionNames()
{
    using Q = SalesOrderQueries;
    QCOMPARE(Q::criterionOf(QStringLiteral("  order number ")), Q::OrderNumber);
    QCOMPARE(Q::criterionOf(QStringLiteral("PHONE")), Q::Phone);
    QCOMPARE(Q::criterionOf(QStringLiteral("Invoice Balance Greater Than")), Q::BalanceGreaterThan);
    QCOMPARE(Q::criterionOf(QString()), Q::NoCriterion);
    QCOMPARE(Q::criterionOf(QStringLiteral("Paid Date")), Q::NoCriterion);
    QCOMPARE(Q::criteriaList().size(), 9);
    for (const QString &c : Q::criteriaList())
        QVERIFY2(Q::criterionOf(c) != Q::NoCriterion, qPrintable(c));
}

void TestSalesOrderQueries::loadsOrderWithLines()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    SalesFixture::Order o{QStringLiteral("01.24.00007"), QStringLiteral("C002"), QDate(2024, 5, 6), QVariant()};
    o.ket = QStringLiteral("Deliver before noon");
    o.kodeSales = QStringLiteral("K99");
    o.total = 90;
    o.saldo = 40;
    SalesFixture::order(db, o);
    // Stored out of line order: the lines come back by their line number.
    SalesFixture::orderLine(db, o.noSO, 2, QStringLiteral("A1"), 2.5, QStringLiteral("PCS"), 1000, 1, 1, 1.0);
    SalesFixture::orderLine(db, o.noSO, 1, QStringLiteral("B2"), 3, QStringLiteral("M2"), 10, 2, 1.5, QVariant());
    SalesFixture::orderLine(db, o.noSO, 3, QStringLiteral("A1"), 2.5, QStringLiteral("PCS"), 1000, 1, 1, 1.0, "05");
    SalesOrderQueries q(db);
    QVERIFY(q.exists(o.noSO));
    QVERIFY(!q.exists(QStringLiteral("01.24.0000")));
    QVERIFY(!q.load(QStringLiteral("nope")));
    const auto shown = q.load(o.noSO);
    QVERIFY(shown);
    const SalesOrderHeader &h = shown->header;
    QCOMPARE(h.namaCus, QStringLiteral("Budi O'Hara"));
    QCOMPARE(h.tglJtp, QDate(2024, 5, 6));          // no due date: the order date
    QCOMPARE(h.tglCusPO, QDate(2024, 5, 6));
    QCOMPARE(h.jamTglSO.date(), QDate(2024, 5, 6));
    QCOMPARE(h.ket, QStringLiteral("Deliver before noon"));
    QCOMPARE(h.kodeSales, QStringLiteral("K99"));
    QVERIFY(h.namaSales.isEmpty());
    QCOMPARE(h.saldo, 40.0);
    QCOMPARE(shown->lines.size(), 3);
    QCOMPARE(shown->lines[0].kodeBrg, QStringLiteral("B2"));
    QCOMPARE(shown->lines[0].subTotal, 90.0); // as keyed: price x quantity x length x width
    QCOMPARE(shown->lines[0].faktor, 1.0);    // a missing third quantity counts 1
    QCOMPARE(shown->lines[1].qty, 2.5);
    QCOMPARE(shown->lines[2].special, QStringLiteral("05"));
    // 3 -> 3, + 2.5 -> 5.5 -> 6 (even), + 2.5 -> 8.5 -> 8 (even)
    QCOMPARE(shown->pieces, qint64(8));
}

QTEST_MAIN(TestSalesOrderQueries)
#include "tst_salesorderqueries.moc"
