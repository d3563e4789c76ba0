// Reading stored sales orders: the search over the orders with their customers
// (criteria, status boxes, literal values) and one order with its lines; the
// pages of the item and customer look-up lists narrowed to a typed prefix.
// LUMERAK_BOTH_ENGINES
#include "documents/LookupList.h"
#include "documents/ProductLookups.h"
#include "sales/SalesLookups.h"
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
    void productPages_data();
    void productPages();
    void customerPages_data();
    void customerPages();
    void listReadsPageByPage();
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

namespace {
// The fixture's items and customers, and some whose codes or names try the prefix.
void lookUpBooks(Db &db)
{
    SalesFixture::book(db);
    SalesFixture::product(db, QStringLiteral("S10"), QStringLiteral("Sandal"), QStringLiteral("PCS"), 50);
    SalesFixture::product(db, QStringLiteral("sk1"), QStringLiteral("Kaos"), QStringLiteral("PCS"), 60);
    SalesFixture::product(db, QStringLiteral("X9"), QStringLiteral("Screen"), QStringLiteral("PCS"), 70, 1, 1, 2);
    SalesFixture::product(db, QStringLiteral("E1"), QStringLiteral("\u00c9clair"), QStringLiteral("PCS"), 80, 1, 1, 2);
    SalesFixture::product(db, QStringLiteral("P%1"), QStringLiteral("100% Linen"), QStringLiteral("PCS"), 90);
    // Another company's branch: the customer list has no company or branch filter.
    SalesFixture::customer(db, QStringLiteral("C006"), QStringLiteral("Cabang Lain"), QStringLiteral("0899"));
    db.exec(QStringLiteral("UPDATE Customer SET KodePerusahaan = 'X', KodeCabang = '09' WHERE KodeCus = 'C006'"));
}
} // namespace

void TestSalesOrderQueries::productPages_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("codes");
    const auto list = [](const char *codes) { return QString::fromLatin1(codes).split(QLatin1Char(','), Qt::SkipEmptyParts); };
    // Sales lists types 0, 1 and 5 by name; purchases every item.
    QTest::newRow("sales, nothing typed") << false << "" << list("P%1,B2,sk1,S10,A1,D3");
    QTest::newRow("code or name, any case") << false << "s" << list("sk1,S10,A1,D3");
    QTest::newRow("purchase side, every type") << true << "s" << list("sk1,S10,X9,A1,D3");
    QTest::newRow("name") << false << "Sh" << list("A1");
    QTest::newRow("code typed in full") << false << "D3" << list("D3");
    QTest::newRow("lower-case code") << false << "SK1" << list("sk1");
    QTest::newRow("blanks around") << false << "  b2 " << list("B2");
    QTest::newRow("percent is a plain character") << false << "100%" << list("P%1");
    QTest::newRow("percent in a code") << false << "P%" << list("P%1");
    QTest::newRow("underscore is a plain character") << false << "P_" << list("");
    QTest::newRow("beyond ASCII") << true << "\u00c9c" << list("E1");
    QTest::newRow("nothing found") << false << "ZZ" << list("");
}

void TestSalesOrderQueries::productPages()
{
    QFETCH(bool, purchase);
    QFETCH(QString, prefix);
    QFETCH(QStringList, codes);
    LUMERAK_TEST_DB(tdb);
    lookUpBooks(tdb.db());
    ProductLookups l(tdb.db(), purchase ? ProductSide::Purchase : ProductSide::Sales);
    QStringList got;
    for (const ProductRow &p : l.page(prefix, 0, 50))
        got << p.kodeBrg;
    QCOMPARE(got, codes);
    // The item a row names is the item the code reads (its unit and price on the side).
    if (!codes.isEmpty())
        QCOMPARE(l.page(prefix, 0, 1).first().price(), l.product(codes.first())->price());
}

void TestSalesOrderQueries::customerPages_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("codes");
    const auto list = [](const char *codes) { return QString::fromLatin1(codes).split(QLatin1Char(','), Qt::SkipEmptyParts); };
    // By name: every company and branch.
    QTest::newRow("nothing typed") << "" << list("C003,C004,C001,C005,C002,C006");
    QTest::newRow("name, any case") << "andi" << list("C001,C005");
    QTest::newRow("underscore is a plain character") << "Andi_" << list("C005");
    QTest::newRow("percent is a plain character") << "100%" << list("C003");
    QTest::newRow("phones that begin alike") << "081" << list("C003,C004,C001,C005");
    QTest::newRow("phone") << "0813" << list("C003");
    QTest::newRow("code, and a phone that reads like one") << "c001" << list("C001,C002");
    QTest::newRow("another company's customer") << "Cabang" << list("C006");
    QTest::newRow("code typed in full") << "C006" << list("C006");
    QTest::newRow("nothing found") << "zz" << list("");
}

void TestSalesOrderQueries::customerPages()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, codes);
    LUMERAK_TEST_DB(tdb);
    lookUpBooks(tdb.db());
    SalesLookups l(tdb.db());
    QStringList got;
    for (const CustomerRow &c : l.customerPage(prefix, 0, 50))
        got << c.kode;
    QCOMPARE(got, codes);
}

void TestSalesOrderQueries::listReadsPageByPage()
{
    LUMERAK_TEST_DB(tdb);
    lookUpBooks(tdb.db());
    // More matches than one page: 250 items named alike, and one that does not match.
    const int many = 2 * LookupList::kPageRows + 50;
    for (int k = many; k >= 1; --k)
        SalesFixture::product(tdb.db(), QStringLiteral("Q%1").arg(k, 4, 10, QLatin1Char('0')),
                              QStringLiteral("Pen %1").arg(k, 4, 10, QLatin1Char('0')), QStringLiteral("PCS"), k);
    ProductLookups products(tdb.db());
    int reads = 0;
    LookupList list(1, [&](const QString &prefix, int offset, int limit) {
        ++reads;
        QList<LookupRow> rows;
        for (const ProductRow &p : products.page(prefix, offset, limit))
            rows.append({{p.namaBrg}, p.kodeBrg});
        return rows;
    });
    // Nothing read until wanted.
    list.setPrefix(QString());
    QCOMPARE(reads, 0);
    QCOMPARE(list.rowCount(), 0);
    QVERIFY(list.canFetchMore(QModelIndex()));
    // A typed prefix reads its first page at once; the rest page by page, in order, each row once.
    list.setPrefix(QStringLiteral("pen"));
    QCOMPARE(reads, 1);
    QCOMPARE(list.rowCount(), LookupList::kPageRows);
    while (list.canFetchMore(QModelIndex()))
        list.fetchMore(QModelIndex());
    QCOMPARE(list.rowCount(), many);
    QCOMPARE(reads, 3);
    for (int r = 0; r < many; ++r)
        QCOMPARE(list.codeAt(r), QStringLiteral("Q%1").arg(r + 1, 4, 10, QLatin1Char('0')));
    QCOMPARE(list.data(list.index(many - 1, 0), Qt::UserRole).toString(), QStringLiteral("Q%1").arg(many, 4, 10, QLatin1Char('0')));
    // A row appended (a record registered meanwhile) comes after the rows read.
    list.append({{QStringLiteral("New")}, QStringLiteral("N1")});
    QCOMPARE(list.codeAt(many), QStringLiteral("N1"));
    // The prefix narrowed, then emptied: the whole list, read again when wanted.
    list.setPrefix(QStringLiteral("pen 024"));
    QCOMPARE(list.rowCount(), 10);
    list.setPrefix(QString());
    QCOMPARE(list.rowCount(), 0);
    list.ensureRead();
    QCOMPARE(list.rowCount(), LookupList::kPageRows);
    QCOMPARE(list.codeAt(0), QStringLiteral("P%1")); // "100% Linen" comes first by name
}

QTEST_MAIN(TestSalesOrderQueries)
#include "tst_salesorderqueries.moc"
