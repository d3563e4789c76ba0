// Reading stored sales orders: the search over the orders with their customers
// (criteria, status boxes, literal values) and one order with its lines; the
// pages of the item and customer look-up lists narrowed to a typed prefix.
// LUMERAK_BOTH_ENGINES
#include "documents/LookupList.h"
#include "documents/LookupPrefix.h"
#include "documents/ProductLookups.h"
#include "sales/SalesLookups.h"
#include "sales/SalesOrderQueries.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/SearchLines.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Checks the sales-order reads against a small set of books that each test builds in a fresh test
// database, with SalesFixture::setState run before every test. The order search is driven through
// data rows that pair a criterion, a typed value, a date, an amount and status boxes with the
// order numbers expected back. The paged search is compared line by line with a direct query over
// the QryOrderCustomer view. Other tests cover criterion names, loading one order with its lines,
// the item and customer look-up pages, the LookupList model's page-by-page reading, and cents kept
// in computed piece counts.
class TestSalesOrderQueries : public QObject {
    Q_OBJECT
private slots:
    void init() { SalesFixture::setState(); }
    void search_data();
    void search();
    void pagesGiveTheViewsRows_data();
    void pagesGiveTheViewsRows();
    void criterionNames();
    void loadsOrderWithLines();
    void lookUpPages();
    void listReadsPageByPage();
    void piecesKeepTheirCents();
};

namespace {
// Builds five orders over the fixture's books that each search row reads. o1 is billed, packed,
// paid and invoiced and delivered. o2 has no due date. o3 is packed with an invoice but no
// delivery. o4 is billed and cancelled. o5 is numbered 00010 so that a number search can match it
// by substring. All five stay in the search's results; cancellation alone hides none of them.
void orders(Db &db)
{
    SalesFixture::book(db);
    using O = SalesFixture::Order;
    O o1{QStringLiteral("01.24.00001"), QStringLiteral("C001"), QDate(2024, 3, 1), QDate(2024, 3, 5)};
    o1.bill = o1.qc = o1.paid = true;
    o1.total = 1000;
    o1.saldo = 0;
    // A null QVariant as the due date stores the order without one.
    O o2{QStringLiteral("01.24.00002"), QStringLiteral("C002"), QDate(2024, 3, 2), QVariant()};
    o2.total = 500;
    o2.saldo = 500;
    O o3{QStringLiteral("01.24.00003"), QStringLiteral("C003"), QDate(2024, 3, 2), QDate(2024, 3, 9)};
    o3.qc = true;
    o3.total = 300;
    o3.saldo = 100;
    O o4{QStringLiteral("01.24.00004"), QStringLiteral("C004"), QDate(2024, 3, 3), QDate(2024, 3, 9)};
    // Billed but never invoiced, so o4 is the one order that both the invoice-date "no date" case
    // and the bill box select.
    o4.bill = o4.canceled = true;
    o4.total = 200;
    o4.saldo = 200;
    O o5{QStringLiteral("01.24.00010"), QStringLiteral("C005"), QDate(2024, 3, 4), QDate(2024, 3, 9)};
    o5.total = 50;
    o5.saldo = 50;
    // Each order is stored before its line and invoices below refer to it by number.
    for (const O &o : {o1, o2, o3, o4, o5})
        SalesFixture::order(db, o);
    // Only o1 gets a line here; the other orders' pieces stay zero in these searches.
    SalesFixture::orderLine(db, o1.noSO, 1, QStringLiteral("A1"), 2, QStringLiteral("PCS"), 500, 1, 1, 1.0);
    SalesFixture::invoice(db, QStringLiteral("INV-1"), o1.noSO, QDate(2024, 3, 4));
    SalesFixture::invoice(db, QStringLiteral("INV-2"), o3.noSO, QDate(2024, 3, 10));
    // The delivery hangs off INV-1, not the order, so it reaches o1 only through that invoice.
    SalesFixture::delivery(db, QStringLiteral("DO-1"), QStringLiteral("INV-1"), QDate(2024, 3, 6));
}

// Turns a comma-separated list of box names into the status flags the search takes; empty text or
// an unknown name sets no flag. For example "pack,paid" sets pack and paid and leaves the other
// six false.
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

// Each row expects the order numbers' last five characters in the order the search returns them.
// From these rows: text criteria match anywhere in the field without regard to case, and with
// quote, percent and underscore taken literally. Date criteria ignore the text value, and an empty
// date means "has none". Checked boxes combine with OR among themselves and with AND against the
// criterion.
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
    // An empty value under a text criterion filters nothing, the same as no criterion.
    QTest::newRow("order number, empty value") << int(Q::OrderNumber) << "" << QDate() << 0.0 << "" << all;
    // "0001" sits inside both "01.24.00001" and "01.24.00010", which shows the number is matched
    // as a substring and not from its start.
    QTest::newRow("order number, last digits") << int(Q::OrderNumber) << "0001" << QDate() << 0.0 << ""
                                               << QStringList{"00001", "00010"};
    QTest::newRow("name anywhere, any case") << int(Q::CustomerName) << "an" << QDate() << 0.0 << ""
                                             << QStringList{"00001", "00010"};
    // The quote goes to the database as part of the value; it matches C002's "Budi O'Hara".
    QTest::newRow("name with a quote") << int(Q::CustomerName) << "O'H" << QDate() << 0.0 << "" << QStringList{"00002"};
    QTest::newRow("percent is a character") << int(Q::CustomerName) << "%" << QDate() << 0.0 << "" << QStringList{"00003"};
    QTest::newRow("underscore is a character") << int(Q::CustomerName) << "i_r" << QDate() << 0.0 << ""
                                               << QStringList{"00010"};
    // Lower-case "c00" still finds every uppercase customer code.
    QTest::newRow("customer id") << int(Q::CustomerId) << "c00" << QDate() << 0.0 << "" << all;
    QTest::newRow("phone") << int(Q::Phone) << "081" << QDate() << 0.0 << ""
                           << QStringList{"00001", "00003", "00004", "00010"};
    QTest::newRow("invoice number") << int(Q::InvoiceNumber) << "inv-1" << QDate() << 0.0 << "" << QStringList{"00001"};
    QTest::newRow("order date") << int(Q::OrderDate) << "" << QDate(2024, 3, 2) << 0.0 << ""
                                << QStringList{"00002", "00003"};
    QTest::newRow("due date") << int(Q::DueDate) << "" << QDate(2024, 3, 5) << 0.0 << "" << QStringList{"00001"};
    QTest::newRow("invoice date") << int(Q::InvoiceDate) << "" << QDate(2024, 3, 4) << 0.0 << "" << QStringList{"00001"};
    // The value "soon" is ignored because no date is given: this lists orders without an invoice,
    // the same as an empty value would.
    QTest::newRow("no invoice date") << int(Q::InvoiceDate) << "soon" << QDate() << 0.0 << ""
                                     << QStringList{"00002", "00004", "00010"};
    QTest::newRow("delivery date") << int(Q::DeliveryDate) << "" << QDate(2024, 3, 6) << 0.0 << ""
                                   << QStringList{"00001"};
    // Only o1's invoice INV-1 has a delivery, so every other order counts as undelivered.
    QTest::newRow("no delivery date") << int(Q::DeliveryDate) << "" << QDate() << 0.0 << ""
                                      << QStringList{"00002", "00003", "00004", "00010"};
    // Strictly greater: o3's balance of exactly 100 is left out, leaving o2 (500) and o4 (200).
    QTest::newRow("balance greater than") << int(Q::BalanceGreaterThan) << "100" << QDate() << 100.0 << ""
                                          << QStringList{"00002", "00004"};
    QTest::newRow("billing box") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "bill" << QStringList{"00001", "00004"};
    // A box and its opposite together match every order, because boxes are ORed.
    QTest::newRow("delivered or not") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "delivery,unDelivery" << all;
    // Pack is the QC flag: o1 and o3 are packed, o1 is also paid, and the union is 00001 and
    // 00003.
    QTest::newRow("packed or paid") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "pack,paid"
                                    << QStringList{"00001", "00003"};
    // Uninvoiced {00002, 00004, 00010} ANDed with billed {00001, 00004} leaves only 00004.
    QTest::newRow("no invoice date and billed") << int(Q::InvoiceDate) << "" << QDate() << 0.0 << "bill"
                                                << QStringList{"00004"};
    // Undelivered {2, 3, 4, 10} ANDed with (unpaid {2, 3, 4, 10} OR packed {1, 3}) leaves the same
    // four.
    QTest::newRow("no delivery date, unpaid or packed") << int(Q::DeliveryDate) << "x" << QDate() << 0.0
                                                        << "unPaid,pack" << QStringList{"00002", "00003", "00004", "00010"};
    // "andi" finds C001 and C005; unpaid drops o1, leaving 00010.
    QTest::newRow("name and unpaid") << int(Q::CustomerName) << "andi" << QDate() << 0.0 << "unPaid"
                                     << QStringList{"00010"};
    // Unbilled {2, 3, 10} OR unpacked {2, 4, 10} gives {2, 3, 4, 10}.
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
    // The int column is cast back to the enum; the value, date and amount are passed to every row
    // whether or not its criterion reads them.
    const auto found = q.search(SalesOrderQueries::Criterion(criterion), value, date, amount, statuses(boxes));
    QStringList got;
    for (const auto &f : found)
        got << f.noSO.right(5);
    QCOMPARE(got, expected);
}

// The search read a page at a time gives the rows, figures and order the
// search gave when it read the orders' view whole: pieces ordered and invoiced
// (cancelled invoices left out), the latest invoice of an order with several,
// that invoice's date and latest delivery, an order without a customer code.
void TestSalesOrderQueries::pagesGiveTheViewsRows_data()
{
    // Each row names the search inputs and a WHERE condition over the view that must select the
    // same rows, with "?" values bound from viewValues.
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("viewCondition"); // over the view's columns, its values bound
    QTest::addColumn<QVariantList>("viewValues");
    using Q = SalesOrderQueries;
    QTest::newRow("every order") << int(Q::NoCriterion) << "" << QDate() << 0.0 << "" << "1 = 1" << QVariantList();
    QTest::newRow("latest invoice number") << int(Q::InvoiceNumber) << "inv-" << QDate() << 0.0 << ""
                                           << "UPPER(NoInvoice) LIKE '%INV-%'" << QVariantList();
    QTest::newRow("an earlier invoice's number") << int(Q::InvoiceNumber) << "inv-1" << QDate() << 0.0 << ""
                                                 << "UPPER(NoInvoice) LIKE '%INV-1%'" << QVariantList();
    QTest::newRow("latest invoice's date") << int(Q::InvoiceDate) << "" << QDate(2024, 3, 12) << 0.0 << ""
                                           << "TglInvoice = ?" << QVariantList{QDate(2024, 3, 12)};
    QTest::newRow("an earlier invoice's date") << int(Q::InvoiceDate) << "" << QDate(2024, 3, 4) << 0.0 << ""
                                               << "TglInvoice = ?" << QVariantList{QDate(2024, 3, 4)};
    // The view condition counts a date before 1900-01-01 as no date, besides NULL.
    QTest::newRow("no invoice date, unpaid") << int(Q::InvoiceDate) << "" << QDate() << 0.0 << "unPaid"
                                             << "(TglInvoice IS NULL OR TglInvoice < ?) AND PAID = FALSE"
                                             << QVariantList{QDate(1900, 1, 1)};
    QTest::newRow("latest delivery") << int(Q::DeliveryDate) << "" << QDate(2024, 3, 13) << 0.0 << ""
                                     << "TglPengambilan = ?" << QVariantList{QDate(2024, 3, 13)};
    QTest::newRow("a delivery of an earlier invoice") << int(Q::DeliveryDate) << "" << QDate(2024, 3, 6) << 0.0 << ""
                                                      << "TglPengambilan = ?" << QVariantList{QDate(2024, 3, 6)};
    QTest::newRow("no delivery") << int(Q::DeliveryDate) << "" << QDate() << 0.0 << ""
                                 << "(TglPengambilan IS NULL OR TglPengambilan < ?)" << QVariantList{QDate(1900, 1, 1)};
    // Typed lower-case "a" is compared upper-cased in the view condition, and the two boxes become
    // an OR group ANDed to the name.
    QTest::newRow("name, billed or packed") << int(Q::CustomerName) << "a" << QDate() << 0.0 << "bill,pack"
                                            << "UPPER(NamaCus) LIKE '%A%' AND (BILL = TRUE OR QC = TRUE)" << QVariantList();
}

void TestSalesOrderQueries::pagesGiveTheViewsRows()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(QDate, date);
    QFETCH(double, amount);
    QFETCH(QString, boxes);
    QFETCH(QString, viewCondition);
    QFETCH(QVariantList, viewValues);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    // On top of the shared orders, a second o1 invoice, a cancelled o3 invoice, invoice details
    // and an order with no customer code exercise the view's joins.
    orders(db);
    // o1 invoiced twice (the later invoice delivered), o3's invoice cancelled, an order without a customer code.
    SalesFixture::orderLine(db, QStringLiteral("01.24.00003"), 1, QStringLiteral("A1"), 4, QStringLiteral("PCS"), 50, 1, 1,
                            2.0);
    SalesFixture::invoice(db, QStringLiteral("INV-3"), QStringLiteral("01.24.00001"), QDate(2024, 3, 12));
    SalesFixture::delivery(db, QStringLiteral("DO-3"), QStringLiteral("INV-3"), QDate(2024, 3, 13));
    // Cancelling INV-2 must keep its 4 pieces out of o3's invoiced count.
    db.exec(QStringLiteral("UPDATE Invoice SET CANCELED = TRUE WHERE NoInvoice = 'INV-2'"));
    // The INV-1 detail has no second quantity; it is bound as a typed null double, so the value
    // reaching the statement carries a type and not an empty QVariant.
    for (const auto &[no, qty, qty2] : {std::tuple{"INV-1", 1.0, QVariant()}, std::tuple{"INV-3", 1.0, QVariant(3.0)},
                                        std::tuple{"INV-2", 4.0, QVariant(2.0)}})
        db.exec(QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Qty2, NoUrutNota) VALUES (?, 'A1', ?, ?, 1)"),
                {QString::fromLatin1(no), qty, qty2.isNull() ? QVariant(QMetaType::fromType<double>()) : qty2});
    // Stored with an empty code and then set to NULL, so the search must still list an order whose
    // customer join finds nothing.
    SalesFixture::Order o6{QStringLiteral("01.24.00006"), QString(), QDate(2024, 3, 5), QDate(2024, 3, 9)};
    SalesFixture::order(db, o6);
    db.exec(QStringLiteral("UPDATE SalesOrder SET KodeCus = NULL WHERE NoSO = '01.24.00006'"));

    // One letter per selected column, in the same order as the SELECT below: t for the text
    // columns, d for the dates, f for the amounts and piece counts.
    const char *cells = "tttddfffftdt";
    // The expected lines come straight from the view, ordered by customer code and then order
    // number, as the paged search must return them.
    const QStringList expected = statementLines(
        db, QStringLiteral("SELECT NamaCus, KodeCus, NoSO, TglSO, TglJtp, Total, Saldo, PcsTotal, PcsBill, NoInvoice, "
                           "TglInvoice, Telp FROM QryOrderCustomer WHERE ") + viewCondition + QStringLiteral(" ORDER BY KodeCus, NoSO"),
        viewValues, cells);
    // The same search is built afresh for each of the two page values, and both must give the
    // view's lines.
    for (const int page : {1, 3}) {
        SalesOrderQueries::FoundPages pages =
            SalesOrderQueries(db).searchPages(SalesOrderQueries::Criterion(criterion), value, date, amount, statuses(boxes));
        QCOMPARE(pagedLines(pages, page, [cells](const SalesOrderQueries::Found &f) {
                     return lineOf({f.namaCus, f.kodeCus, f.noSO, f.tglSO, f.tglJtp, f.total, f.saldo, f.pcsTotal, f.pcsBill,
                                    f.noInvoice, f.tglInvoice, f.telp}, cells);
                 }),
                 expected);
    }
}

// Names are trimmed and matched without regard to case. An empty name or an unlisted one such as
// "Paid Date" gives NoCriterion. Every one of the nine listed names maps back to a real criterion.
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
    // Only the fixture's books are loaded here, not the search orders, so this order is alone in
    // its number range.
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
    // The extra trailing argument fills the line's special field, read back as "05".
    SalesFixture::orderLine(db, o.noSO, 3, QStringLiteral("A1"), 2.5, QStringLiteral("PCS"), 1000, 1, 1, 1.0, "05");
    SalesOrderQueries q(db);
    QVERIFY(q.exists(o.noSO));
    // A number that is a prefix of a stored one does not count, so exists compares the whole
    // number.
    QVERIFY(!q.exists(QStringLiteral("01.24.0000")));
    // An unknown number yields an empty result rather than a header with blank fields.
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
    // K99 is stored as the sales code, but no name comes back for it.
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
    // The new items test the prefix: S10 and sk1 by code case, X9 and E1 as type 2 items, and P%1
    // with a percent in both code and name.
    SalesFixture::product(db, QStringLiteral("S10"), QStringLiteral("Sandal"), QStringLiteral("PCS"), 50);
    SalesFixture::product(db, QStringLiteral("sk1"), QStringLiteral("Kaos"), QStringLiteral("PCS"), 60);
    // The trailing 2 makes X9 a type the sales list leaves out, so it appears only on the purchase
    // side.
    SalesFixture::product(db, QStringLiteral("X9"), QStringLiteral("Screen"), QStringLiteral("PCS"), 70, 1, 1, 2);
    SalesFixture::product(db, QStringLiteral("E1"), QStringLiteral("\u00c9clair"), QStringLiteral("PCS"), 80, 1, 1, 2);
    SalesFixture::product(db, QStringLiteral("P%1"), QStringLiteral("100% Linen"), QStringLiteral("PCS"), 90);
    // Another company's branch: the customer list has no company or branch filter.
    SalesFixture::customer(db, QStringLiteral("C006"), QStringLiteral("Cabang Lain"), QStringLiteral("0899"));
    // Moved to another company and branch after insertion; the customer list must still show it.
    db.exec(QStringLiteral("UPDATE Customer SET KodePerusahaan = 'X', KodeCabang = '09' WHERE KodeCus = 'C006'"));
}
} // namespace

void TestSalesOrderQueries::lookUpPages()
{
    // Reads only: every case on the one set of books.
    LUMERAK_TEST_DB(tdb);
    lookUpBooks(tdb.db());
    enum List { Sales, Purchase, Customers };
    struct Case {
        const char *name;
        List list;
        QString prefix;
        const char *codes;
    };
    // Each case gives the list, the typed prefix and the codes expected in list order,
    // comma-joined; an empty string means no rows. Items are listed by name. A prefix matches the
    // start of a code or of a word in the name without regard to case, and percent and underscore
    // are taken literally. For example "P_" finds nothing, because no code or name begins with
    // those two characters.
    const Case cases[] = {
        // Items: sales lists types 0, 1 and 5 by name; purchases every item.
        {"sales, nothing typed", Sales, "", "P%1,B2,sk1,S10,A1,D3"},
        {"code or name, any case", Sales, "s", "sk1,S10,A1,D3"},
        {"purchase side, every type", Purchase, "s", "sk1,S10,X9,A1,D3"},
        {"name", Sales, "Sh", "A1"},
        {"code typed in full", Sales, "D3", "D3"},
        {"lower-case code", Sales, "SK1", "sk1"},
        {"blanks around", Sales, "  b2 ", "B2"},
        {"percent is a plain character", Sales, "100%", "P%1"},
        {"percent in a code", Sales, "P%", "P%1"},
        {"underscore is a plain character", Sales, "P_", ""},
        {"beyond ASCII", Purchase, QStringLiteral("\u00c9c"), "E1"},
        {"no item", Sales, "ZZ", ""},
        // Customers by name: phone, code or name begun, every company and branch.
        {"customers, nothing typed", Customers, "", "C003,C004,C001,C005,C002,C006"},
        {"customer name, any case", Customers, "andi", "C001,C005"},
        {"underscore in a name", Customers, "Andi_", "C005"},
        {"percent in a name", Customers, "100%", "C003"},
        {"phones that begin alike", Customers, "081", "C003,C004,C001,C005"},
        {"phone", Customers, "0813", "C003"},
        {"code, and a phone that reads like one", Customers, "c001", "C001,C002"},
        {"another company's customer", Customers, "Cabang", "C006"},
        {"customer code typed in full", Customers, "C006", "C006"},
        {"no customer", Customers, "zz", ""},
    };
    // One look-up object per side over the same connection; every case reads its first 50 rows
    // from offset 0.
    ProductLookups sales(tdb.db(), ProductSide::Sales), purchase(tdb.db(), ProductSide::Purchase);
    SalesLookups customers(tdb.db());
    for (const Case &c : cases) {
        QStringList got;
        if (c.list == Customers) {
            for (const CustomerRow &r : customers.customerPage(c.prefix, 0, 50))
                got << r.kode;
        } else {
            // Items share one path for both sides; the side chosen decides which item types appear
            // and which price a row carries.
            ProductLookups &l = c.list == Sales ? sales : purchase;
            const QList<ProductRow> rows = l.page(c.prefix, 0, 50);
            for (const ProductRow &r : rows)
                got << r.kodeBrg;
            // The item a row names is the item its code reads (unit and price of the side).
            if (!rows.isEmpty())
                QCOMPARE(rows.first().price(), l.product(rows.first().kodeBrg)->price());
        }
        // On a mismatch the message names the case and shows the codes got next to those expected.
        const QString expected = QLatin1String(c.codes);
        QVERIFY2(got.join(QLatin1Char(',')) == expected,
                 qPrintable(QStringLiteral("%1: %2 (expected %3)").arg(QLatin1String(c.name), got.join(QLatin1Char(',')), expected)));
    }
}

// Checks that LookupList reads nothing until rows are wanted, then reads page after page, and
// reads afresh when the prefix changes.
void TestSalesOrderQueries::listReadsPageByPage()
{
    LUMERAK_TEST_DB(tdb);
    lookUpBooks(tdb.db());
    // More matches than one page, and more than the prefix indexes count before
    // SQLite reads the list's order: items named alike (one statement).
    const int many = LookupPrefix::kManyRows + 50;
    // One recursive statement inserts many type 0 items, each code and name ending in 10000 + i.
    // Row r therefore reads code Q(10001 + r) and name "Pen (10001 + r)", so each name's order
    // matches its code's.
    tdb.db().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO Produk (KodeBrg, NamaBrg, SatuanJual, HargaJual, Tipe) "
                                 "SELECT 'Q' || CAST(10000 + i AS VARCHAR(10)), 'Pen ' || CAST(10000 + i AS VARCHAR(10)), "
                                 "'PCS', i, 0 FROM n")
                      .arg(many));
    const auto code = [](int row) { return QStringLiteral("Q%1").arg(10001 + row); };
    ProductLookups products(tdb.db());
    int reads = 0;
    // The fetcher counts its calls in reads and maps each product row to a one-cell row holding
    // the name, with the code as the row's key.
    LookupList list(1, [&](const QString &prefix, int offset, int limit) {
        ++reads;
        QList<LookupRow> rows;
        for (const ProductRow &p : products.page(prefix, offset, limit))
            rows.append({{p.namaBrg}, p.kodeBrg});
        return rows;
    });
    // Nothing read until wanted.
    list.setPrefix(QString());
    // An empty prefix reads nothing at once, yet canFetchMore still reports rows to come.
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
    // The number of reads is the row count divided by kPageRows, rounded up, so a final partial
    // page costs one more read.
    QCOMPARE(reads, (many + LookupList::kPageRows - 1) / LookupList::kPageRows);
    for (int r = 0; r < many; ++r)
        QCOMPARE(list.codeAt(r), code(r));
    // The code is also given under Qt::UserRole, here for the last row read.
    QCOMPARE(list.data(list.index(many - 1, 0), Qt::UserRole).toString(), code(many - 1));
    // A row appended (a record registered meanwhile) comes after the rows read.
    list.append({{QStringLiteral("New")}, QStringLiteral("N1")});
    QCOMPARE(list.codeAt(many), QStringLiteral("N1"));
    // The prefix narrowed, then emptied: the whole list, read again when wanted.
    list.setPrefix(QStringLiteral("pen 1002"));
    QCOMPARE(list.rowCount(), 10);
    QCOMPARE(list.codeAt(0), code(19)); // "Pen 10020"
    // A code begun: the same rows through the codes' index.
    list.setPrefix(QStringLiteral("q1002"));
    QCOMPARE(list.rowCount(), 10);
    QCOMPARE(list.codeAt(9), code(28));
    list.setPrefix(QString());
    QCOMPARE(list.rowCount(), 0);
    // After the empty prefix cleared the rows, ensureRead brings back exactly one page, starting
    // with the first item by name.
    list.ensureRead();
    QCOMPARE(list.rowCount(), LookupList::kPageRows);
    QCOMPARE(list.codeAt(0), QStringLiteral("P%1")); // "100% Linen" comes first by name
}

// The pieces ordered and invoiced keep their cents after a first order that
// has none (the embedded engine types a computed column by its first value),
// in the search and in the same search run again on the connection.
void TestSalesOrderQueries::piecesKeepTheirCents()
{
    // Checks the computed piece counts with an order having no lines or invoices listed first.
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    orders(db);
    // Customer code A000 sorts before C001, so under the search's customer-code order this order
    // comes first.
    SalesFixture::Order first{QStringLiteral("01.24.00000"), QStringLiteral("A000"), QDate(2024, 3, 1), QDate(2024, 3, 5)};
    SalesFixture::order(db, first); // no lines, no invoice: 0 pieces, first in the list
    // A quantity of 1.25 on o3's line must come back as 125 cents of pieces ordered.
    SalesFixture::orderLine(db, QStringLiteral("01.24.00003"), 1, QStringLiteral("A1"), 1.25, QStringLiteral("PCS"), 50, 1, 1,
                            1.0);
    // Half a piece on o3's invoice INV-2 gives the invoiced count of 0.5 checked below.
    db.exec(QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Qty2, NoUrutNota) VALUES ('INV-2', 'A1', 0.5, 1, 1)"));
    // Two runs on one connection: the second must read the cents as the first did.
    for (int run = 0; run < 2; ++run) {
        const auto found = SalesOrderQueries(db).search(SalesOrderQueries::NoCriterion, {}, {}, 0, {});
        QVERIFY(found.size() > 2);
        QCOMPARE(found.first().noSO, first.noSO);
        // Counts are compared as whole cents through qRound64, so floating-point rounding cannot
        // fail the equality.
        QCOMPARE(qRound64(found.first().pcsTotal * 100), 0);
        QCOMPARE(qRound64(found.first().pcsBill * 100), 0);
        bool seen = false;
        for (const auto &f : found)
            if (f.noSO == QLatin1String("01.24.00003")) {
                seen = true;
                QCOMPARE(qRound64(f.pcsTotal * 100), 125);
                QCOMPARE(qRound64(f.pcsBill * 100), 50);
            }
        QVERIFY(seen);
    }
}

QTEST_MAIN(TestSalesOrderQueries)
#include "tst_salesorderqueries.moc"
