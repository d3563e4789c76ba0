// LUMERAK_BOTH_ENGINES
// The sales invoice's save, cancel, delete and un-pay: every figure they move
// (header, lines, keys, customer, order, stock, layers, stock card, trails,
// cost, receipts), refusals that write nothing, and undos that bring every
// figure back exactly.
#include "masterdata/StockEffects.h"
#include "sales/InvoiceStore.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QSqlRecord>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Every invoice here is saved under this number unless a test says otherwise. A second save with
// it taken moves on to the next free number.
const QString kNo = QStringLiteral("01.24.00001");

// The rows a query reads, a line each; numbers at cents, or as stored.
void appendRows(Db &db, const QString &sql, QStringList &out, bool atCents)
{
    // Each row becomes one line of cells joined by '|'. A cell counts as a number only if its text
    // parses as a double and it is not NULL. With atCents, a number is written at cents, so 11 and
    // 11.0 read alike, while a NULL still shows as its text.
    QSqlQuery q = db.query(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            bool isNum = false;
            const double d = v.toString().toDouble(&isNum);
            cells << (atCents && isNum && !v.isNull() ? QString::number(cents(d)) : Db::toText(v));
        }
        out << cells.join(u'|');
    }
}

// Every figure a save moves and its undo must bring back.
QStringList figures(Db &db)
{
    // Balances of products, layers, open incoming card rows, customers, orders and banks, and row
    // counts of the trail and invoice lines. Card rows added by a cancel are left out on purpose,
    // since a cancel adds rows rather than removing them.
    QStringList out;
    auto rows = [&](const QString &sql) { appendRows(db, sql, out, true); };
    rows("SELECT KodeBrg, OnHand, OnOrder, QGudang, HPPRata FROM Produk ORDER BY KodeBrg");
    rows("SELECT ID, QtySisa FROM FakturDetail ORDER BY ID");
    rows("SELECT ID, QtySisa FROM Persediaan WHERE Qty1 > 0 AND Memo = 'IN' ORDER BY ID");
    rows("SELECT KodeCus, SaldoAkhir FROM Customer ORDER BY KodeCus");
    rows("SELECT NoSO, BILL, QC, TAKE, Bayar, Saldo FROM SalesOrder ORDER BY NoSO");
    rows("SELECT RekID, SaldoAkhir FROM Bank ORDER BY RekID");
    // Only the number of trail rows, because a cancel or delete must leave exactly as many as
    // before.
    out << QString::number(count(db, "SELECT COUNT(*) FROM PersediaanJual"));
    out << QString::number(count(db, "SELECT COUNT(*) FROM InvoiceDetail"));
    return out;
}

// The stock card of a product ends where OnHand stands.
void checkCardEndsAtOnHand(Db &db, const QString &code)
{
    // The newest card row by ID must hold a running balance equal to the product's OnHand,
    // compared at cents.
    const QVariant last = db.scalar("SELECT Saldo FROM Persediaan WHERE KodeBrg = ? ORDER BY ID DESC LIMIT 1", {code});
    QCOMPARE(cents(Db::toDouble(last)), cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = ?", {code})));
}

// Every column of the rows a document's stock effects write or move, in row
// order (the new rows' own ids left out: PostgreSQL does not give back the ids
// of a unit rolled back).
QStringList stockRows(Db &db)
{
    // Values are kept as stored, not at cents, so a difference in any digit shows.
    QStringList out;
    auto rows = [&](const QString &sql) { appendRows(db, sql, out, false); };
    rows("SELECT NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Panjang2, Lebar2, Qty1, "
         "Harga1, QtySisa, Qty2, Harga2, Saldo FROM Persediaan ORDER BY ID");
    rows("SELECT NoInvoice, Tanggal, NoPO, KodeBrg, Qty, Pecahan, Panjang, Lebar, Internal, Harga, FakturDetailID, "
         "PersediaanID FROM PersediaanJual ORDER BY ID");
    // These IDs are those of layers added before the unit, so they are the same in both passes.
    rows("SELECT ID, QtySisa FROM FakturDetail ORDER BY ID");
    rows("SELECT KodeBrg, OnHand, OnOrder, HPPRata FROM Produk ORDER BY KodeBrg");
    return out;
}

} // namespace

class TestInvoiceStore : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts signed in for sales.
    void init() { signInForSales(); }

    // Bruto 650 is 2×100 + 1×50 + 1×100 + 3×100. Less the 10 discount that gives netto 640, plus
    // 10% tax 64, for a total of 704. The order's 400 down payment leaves 304 owing.
    void saveWritesHeaderLinesKeysCustomerAndOrder()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"X", 50, 1000});
        addProduct(db, {"Y", 0, 0, 1, true}); // a service
        addCustomer(db, "C1", 100);
        addOrder(db, "01.24.00009", "C1", 5000, 400);
        InvoiceHeader h = invoiceHeader(kNo);
        h.noSalesOrder = "01.24.00009";
        h.ket = "it's";
        QList<InvoiceLine> lines{invoiceLine("X", 2, 100), invoiceLine("Y", 1, 50), invoiceLine("x ", 1, 100, -1, 10),
                                 invoiceLine("X", 3, 100)};
        // The third line was built under a different code and is set to X here, so X appears on
        // three lines.
        lines[2].kodeBrg = "X";
        InvoiceStore store(db, salesSettings(1));
        const auto r = store.save(h, lines);
        QVERIFY(r.ok());
        QCOMPARE(r.number, kNo);

        // The header is read back column by column and checked below by index.
        QSqlQuery q = db.query("SELECT Bruto, Disc, Netto, PPN, Total, Bayar, Saldo, PAID, BILL, COD, QC, TAKE, KodeSales, "
                               "Ket, ShippingAddress1, Terbilang, TypeTaxJual, NoUser, KodePerusahaan, CANCELED, DiJurnal "
                               "FROM Invoice WHERE NoInvoice = ?",
                               {kNo});
        QVERIFY(q.next());
        QCOMPARE(cents(Db::toDouble(q.value(0))), cents(650));
        QCOMPARE(cents(Db::toDouble(q.value(1))), cents(10));
        QCOMPARE(cents(Db::toDouble(q.value(2))), cents(640));
        QCOMPARE(cents(Db::toDouble(q.value(3))), cents(64));
        QCOMPARE(cents(Db::toDouble(q.value(4))), cents(704));
        QCOMPARE(cents(Db::toDouble(q.value(5))), cents(400)); // the order's down payment carried
        QCOMPARE(cents(Db::toDouble(q.value(6))), cents(304));
        QVERIFY(!Db::toBool(q.value(7)));
        QVERIFY(Db::toBool(q.value(8)));
        QVERIFY(!Db::toBool(q.value(9)) && !Db::toBool(q.value(10)) && !Db::toBool(q.value(11)));
        QCOMPARE(Db::toText(q.value(12)), QString("E01"));
        QCOMPARE(Db::toText(q.value(13)), QString("it's")); // stored as typed
        QCOMPARE(Db::toText(q.value(14)), QString("Ship 1"));
        QVERIFY(!Db::toText(q.value(15)).isEmpty());
        QCOMPARE(q.value(16).toInt(), 2);
        QCOMPARE(Db::toText(q.value(17)), QString("07"));
        QCOMPARE(Db::toText(q.value(18)), QString("01"));
        QVERIFY(!Db::toBool(q.value(19)) && !Db::toBool(q.value(20)));
        q.finish();

        // Line keys: X, Y, X, X -> 1/3, 1/1, 2/3, 3/3; cost of the stock lines at the average cost.
        QSqlQuery l = db.query("SELECT KodeBrg, NoUrutNota, ItemKe, ItemTotal, HPPRATA, HPP, Jasa, QtyOrder FROM InvoiceDetail "
                               "WHERE NoInvoice = ? ORDER BY NoUrutNota",
                               {kNo});
        QStringList keys;
        while (l.next())
            keys << QString("%1 %2 %3/%4 %5 %6 %7")
                        .arg(Db::toText(l.value(0)))
                        .arg(l.value(1).toInt())
                        .arg(l.value(2).toInt())
                        .arg(l.value(3).toInt())
                        .arg(cents(Db::toDouble(l.value(4))))
                        .arg(cents(Db::toDouble(l.value(5))))
                        .arg(Db::toBool(l.value(6)));
        // ItemKe/ItemTotal counts each product's lines in order. HPP is the quantity times the
        // average cost of 1,000, so X's 2 pieces give 200000 cents. The service Y has no cost and
        // is marked Jasa.
        QCOMPARE(keys, QStringList({"X 1 1/3 100000 200000 0", "Y 2 1/1 0 0 1", "X 3 2/3 100000 100000 0",
                                    "X 4 3/3 100000 300000 0"}));
        l.finish();

        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'")), cents(100 + 704));
        QVERIFY(Db::toBool(db.scalar("SELECT BILL FROM SalesOrder WHERE NoSO = '01.24.00009'")));
        // 50 less the 6 pieces of X sold across three lines.
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(44));
        // OnOrder rises by the same 6, since nothing of this invoice has been taken yet.
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'X'")), cents(6));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'Y'")), 0);
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'Y'")), 0);
        // Sales defaults: a product without a price takes the price sold at.
        QCOMPARE(cents(num(db, "SELECT HargaJual FROM Produk WHERE KodeBrg = 'Y'")), cents(50));
        // Average cost: one card row and one trail row per stock line.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan WHERE NoJurnal = ?", {kNo}), 3);
        // Under the average cost each trail row has no layer's purchase number and is priced at
        // 1,000.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PersediaanJual WHERE NoInvoice = ? AND NoPO = '' AND Harga = 1000", {kNo}), 3);
        checkCardEndsAtOnHand(db, "X");
        // A save that passes writes everything without asking or telling anything.
        QVERIFY(prompts->asked.isEmpty());
    }

    void saveNewCustomerTakenNumberAndCashOnDelivery()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"X", 10, 5});
        addCustomer(db, "C1", 0);
        addOrder(db, "SO1", "C1", 1000, 0);
        InvoiceStore store(db, salesSettings(1));
        // This first invoice takes kNo and holds 1 of X on order.
        QVERIFY(store.save(invoiceHeader(kNo), {invoiceLine("X", 1, 100)}).ok());

        InvoiceHeader h = invoiceHeader(kNo, "NEW");
        h.noSalesOrder = "SO1";
        h.cod = true;
        h.alamat1 = "Jalan 1";
        const auto r = store.save(h, {invoiceLine("X", 2, 100)});
        QVERIFY(r.ok());
        // kNo is taken, so the store gives the next number, 00002, under this year's two digits.
        QCOMPARE(r.number, QString("01.%1.00002").arg(QDate::currentDate().toString("yy")));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE NoInvoice = ? AND KodeCus = 'C1'", {kNo}), 1);
        // The new customer is created by the save, with its balance at the invoice's 220 (2×100
        // plus 10% tax).
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'NEW'")), cents(220));
        QCOMPARE(Db::toText(db.scalar("SELECT Alamat_1 FROM Customer WHERE KodeCus = 'NEW'")), QString("Jalan 1"));
        QSqlQuery q = db.query("SELECT BILL, QC, TAKE FROM SalesOrder WHERE NoSO = 'SO1'");
        QVERIFY(q.next());
        // A cash-on-delivery invoice marks its order billed, packed and taken all at once.
        QVERIFY(Db::toBool(q.value(0)) && Db::toBool(q.value(1)) && Db::toBool(q.value(2)));
        q.finish();
        QVERIFY(Db::toBool(db.scalar("SELECT COD FROM Invoice WHERE NoInvoice = ?", {r.number})));
        // Cash on delivery: only OnHand falls.
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(7));
        // The 1 left on order is the first invoice's; the cash-on-delivery one went straight out.
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'X'")), cents(1));
    }

    // Purchase layers oldest first: partly, wholly and running short; units,
    // sizes and factors in stock units.
    void saveTakesLayers_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("dimensi");
        QTest::addColumn<double>("panjang");
        QTest::addColumn<double>("lebar");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("hpp");
        QTest::addColumn<QList<double>>("layersLeft");
        QTest::addColumn<QList<double>>("cardOut");
        // Layers: A 5 left at 10 each, B 10 left at 12 each; HPPRata 11; OnHand 40.
        QTest::newRow("partly") << 8.0 << 0 << 1.0 << 1.0 << 1.0 << 86.0 << QList<double>{0, 7} << QList<double>{5, 3};
        // Exactly A's 5 at 10; B is not touched and keeps 10.
        QTest::newRow("wholly") << 5.0 << 0 << 1.0 << 1.0 << 1.0 << 50.0 << QList<double>{0, 10} << QList<double>{5};
        // 20 units: 5 of A, all 10 of B, and the 5 left over at the average cost of 11.
        QTest::newRow("short") << 20.0 << 0 << 1.0 << 1.0 << 1.0 << (50.0 + 120 + 5 * 11) << QList<double>{0, 0}
                               << QList<double>{5, 10, 5};
        // 2 x 1.5 x 2 x factor 3 = 18 stock units.
        QTest::newRow("sizes and factor") << 2.0 << 2 << 1.5 << 2.0 << 3.0 << (50.0 + 120 + 3 * 11) << QList<double>{0, 0}
                                          << QList<double>{5, 10, 3};
        // A unit with no sizes ignores length and width, so 2×3 = 6: 5 of A (50) and 1 of B (12),
        // and B keeps 9.
        QTest::newRow("size of a unit without sizes") << 2.0 << 0 << 1.5 << 2.0 << 3.0 << (50.0 + 12) << QList<double>{0, 9}
                                                      << QList<double>{5, 1};
    }
    void saveTakesLayers()
    {
        QFETCH(double, qty);
        QFETCH(int, dimensi);
        QFETCH(double, panjang);
        QFETCH(double, lebar);
        QFETCH(double, factor);
        QFETCH(double, hpp);
        QFETCH(QList<double>, layersLeft);
        QFETCH(QList<double>, cardOut);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addUnit(db, "SHEET", dimensi);
        addProduct(db, {"P", 40, 11});
        // Two open incoming card rows of 2 and 38 make up the 40 on hand. Their IDs let the test
        // see which one each pass lowered.
        const qint64 open1 = addCardIn(db, "P", 2, 11);
        const qint64 open2 = addCardIn(db, "P", 38, 11);
        // Layer A: 5 boxes of 2 bought for 100 (10 per stock unit), 5 left; the
        // purchase tax is not part of the cost. Layer C has no quantity.
        const qint64 a = addLayer(db, "F1", "P", 5, 2, 100, 5, 110);
        const qint64 none = addLayer(db, "F0", "P", 0, 1, 50, 3); // no quantity bought: passed by
        // Layer B: 10 at 12 each. The 132 with tax is not the cost, as for A.
        const qint64 b = addLayer(db, "F2", "P", 10, 1, 120, 10, 132);
        addCustomer(db, "C1", 0);

        InvoiceLine line = invoiceLine("P", qty, 10);
        line.satuan = "SHEET";
        line.panjang = panjang;
        line.lebar = lebar;
        line.unitFactor = factor;
        InvoiceStore store(db, salesSettings(2));
        QVERIFY(store.save(invoiceHeader(kNo), {line}).ok());

        // The same conversion the store uses, so the expected on-hand matches for every data row.
        const double stockQty = StockUnits::stockQuantity(qty, factor, dimensi, panjang, lebar);
        QCOMPARE(cents(num(db, "SELECT HPP FROM InvoiceDetail WHERE NoInvoice = ?", {kNo})), cents(hpp));
        QCOMPARE(cents(num(db, "SELECT HPPRATA FROM InvoiceDetail WHERE NoInvoice = ?", {kNo})), cents(11));
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM FakturDetail WHERE ID = ?", {a})), cents(layersLeft[0]));
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM FakturDetail WHERE ID = ?", {b})), cents(layersLeft[1]));
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM FakturDetail WHERE ID = ?", {none})), cents(3));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'P'")), cents(40 - stockQty));

        QSqlQuery c = db.query("SELECT Qty2, Saldo, Memo FROM Persediaan WHERE NoJurnal = ? ORDER BY ID", {kNo});
        QList<double> outs;
        // The card's running balance starts at 40 and falls by each outgoing quantity, one row per
        // pass.
        double saldo = 40;
        while (c.next()) {
            outs << Db::toDouble(c.value(0));
            saldo -= Db::toDouble(c.value(0));
            QCOMPARE(cents(Db::toDouble(c.value(1))), cents(saldo));
        }
        c.finish();
        QCOMPARE(outs, cardOut);
        checkCardEndsAtOnHand(db, "P");

        // Every trail row names its layer (none for the rest at the average
        // cost) and the open stock-card row it lowered; together they hold the
        // whole stock quantity.
        QCOMPARE(cents(num(db, "SELECT SUM(Qty) FROM PersediaanJual WHERE NoInvoice = ?", {kNo})), cents(stockQty));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PersediaanJual WHERE NoInvoice = ? AND FakturDetailID = ?", {kNo, a}), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PersediaanJual WHERE NoInvoice = ? AND PersediaanID IS NULL", {kNo}), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PersediaanJual WHERE NoInvoice = ? AND PersediaanID = ?", {kNo, open1}), 1);
        // The whole first pass of 5 lands on the first open row, though it held only 2, leaving it
        // at -3.
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM Persediaan WHERE ID = ?", {open1})), cents(2 - 5)); // the first pass
        // Every later pass lands on the second open row. In the partly row that is 38 - 3 = 35.
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM Persediaan WHERE ID = ?", {open2})), cents(38 - (stockQty - 5)));
        // A pass with no layer appears only when the sale needs more than the 15 units A and B
        // hold.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PersediaanJual WHERE NoInvoice = ? AND FakturDetailID IS NULL", {kNo}),
                 qint64(stockQty > 15 ? 1 : 0));
    }

    // A document of many lines keeps its stock rows and writes them at the
    // end (collectRows, flush): the rows, their order, what each layer and
    // open stock-card row keeps and every running balance are those the
    // lines write one by one, also when a product comes back on later lines.
    void collectedStockRowsAreTheRowsWrittenOneByOne_data()
    {
        QTest::addColumn<int>("metodeHPP");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<double>>("quantities");
        const QStringList codes{"P", "Q", "P", "P", "Q"};
        // P's 3 + 6 + 9 = 18 runs past its layers' 15 on the third line, and Q's 4 + 5 = 9 past
        // its 6.
        QTest::newRow("layers, a product on three lines running them short")
            << 2 << codes << QList<double>{3, 4, 6, 9, 5};
        QTest::newRow("average cost, the same lines") << 1 << codes << QList<double>{3, 4, 6, 9, 5};
        // Fractions test that collecting adds quantities without rounding them differently from
        // writing one by one.
        QTest::newRow("layers, parts of a unit") << 2 << codes << QList<double>{2.5, 0.3, 2.75, 0.1, 0.2};
    }

    void collectedStockRowsAreTheRowsWrittenOneByOne()
    {
        QFETCH(int, metodeHPP);
        QFETCH(QStringList, codes);
        QFETCH(QList<double>, quantities);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 40, 11});
        addProduct(db, {"Q", 10, 7});
        addCardIn(db, "P", 2, 11);
        addCardIn(db, "P", 38, 11);
        addCardIn(db, "Q", 10, 7);
        addLayer(db, "F1", "P", 5, 2, 100, 5);
        addLayer(db, "F2", "Q", 6, 1, 42, 6);
        addLayer(db, "F3", "P", 10, 1, 120, 10);
        const QStringList before = stockRows(db);

        // Each pass runs in its own unit and rolls back, so both passes start from the same rows
        // and the second can be compared with the first.
        auto sell = [&](bool collect) {
            QStringList written;
            UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                if (collect)
                    stock.collectRows();
                StockDocument doc{kNo, "SO-1", QDate(2024, 3, 5), "part", "whole"};
                for (int i = 0; i < codes.size(); ++i) {
                    const ProductStock after = stock.move(codes[i], -quantities[i], quantities[i]);
                    StockOut o;
                    o.kodeBrg = codes[i];
                    o.namaBrg = "Item " + codes[i];
                    o.satuan = "PCS";
                    o.quantity = quantities[i];
                    // after.onHand + quantities[i] is the on-hand before this line's move, since
                    // the move has already lowered it.
                    stock.takeOut(doc, o, after, after.onHand + quantities[i], costMethodOf(metodeHPP));
                }
                if (collect)
                    stock.flush();
                written = stockRows(u.db());
                u.rollback();
            });
            return written;
        };
        const QStringList oneByOne = sell(false);
        // The rollback left nothing behind, so the collected pass starts from the same rows.
        QCOMPARE(stockRows(db), before);
        const QStringList collected = sell(true);
        QCOMPARE(collected, oneByOne);
        QVERIFY(collected.size() > before.size() + 2 * codes.size() - 1); // a row of the card and of the trail per pass
    }

    void saveRefusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << "number" << "Please enter value of  Invoice No...";
        // Only the start is compared, because today's date follows in the message.
        QTest::newRow("date") << "date" << "Please enter the correct date format\r\nExample the current date is ";
        QTest::newRow("customer") << "customer" << "Please enter value of  Customer...";
        QTest::newRow("staff") << "staff" << "Please enter employes names ....";
        // The refusal ends with the product code it could not find.
        QTest::newRow("product gone") << "product" << "Record(s) not found ...\nGONE";
        QTest::newRow("order invoiced") << "order" << "Order Already invoiced, cancelled or deleted ...";
    }
    void saveRefusalsWriteNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"X", 10, 5});
        addCustomer(db, "C1", 0);
        addOrder(db, "SO1", "C1", 100, 0);
        // Every order is already billed, so the order case names an order that cannot be invoiced
        // again.
        db.exec("UPDATE SalesOrder SET BILL = TRUE");
        InvoiceHeader h = invoiceHeader(kNo);
        QList<InvoiceLine> lines{invoiceLine("X", 1, 10)};
        if (field == "number")
            h.noInvoice = "  ";
        else if (field == "date")
            h.tglInvoice = QDate();
        else if (field == "customer")
            h.kodeCus.clear();
        else if (field == "staff")
            h.pic = " ";
        else if (field == "product")
            lines << invoiceLine("GONE", 1, 10);
        else if (field == "order")
            h.noSalesOrder = "SO1";
        const QStringList before = figures(db);
        InvoiceStore store(db, salesSettings(2));
        const auto r = store.save(h, lines);
        // Each refusal is told once and writes nothing, not even a card row.
        QCOMPARE(r.outcome, InvoiceStore::Outcome::Refused);
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->lastText().startsWith(message), qPrintable(prompts->lastText()));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan"), 0);
        QCOMPARE(figures(db), before);
    }

    void abortLeavesNothing()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"X", 10, 5});
        addCustomer(db, "C1", 0);
        const QStringList before = figures(db);
        // The stock-card table is gone for a moment: the save fails on its first card row.
        db.exec("ALTER TABLE Persediaan RENAME TO PersediaanAway");
        // The failure's box is answered Abort, so the unit is given up rather than retried.
        prompts->queue({Prompter::AnswerAbort});
        InvoiceStore store(db, salesSettings(1));
        QCOMPARE(store.save(invoiceHeader(kNo), {invoiceLine("X", 1, 10)}).outcome, InvoiceStore::Outcome::Aborted);
        // The table is renamed back before the checks, since figures() reads it.
        db.exec("ALTER TABLE PersediaanAway RENAME TO Persediaan");
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 0);
        QCOMPARE(figures(db), before);
    }

    // A cancel brings every figure back exactly.
    void cancelBringsEverythingBack_data()
    {
        QTest::addColumn<int>("metode");
        QTest::addColumn<bool>("cod");
        QTest::addColumn<bool>("withOrder");
        QTest::newRow("layers") << 2 << false << false;
        QTest::newRow("average") << 1 << false << false;
        QTest::newRow("layers, cash on delivery, order") << 2 << true << true;
        QTest::newRow("average, order") << 1 << false << true;
    }
    void cancelBringsEverythingBack()
    {
        QFETCH(int, metode);
        QFETCH(bool, cod);
        QFETCH(bool, withOrder);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        // M2 is a unit with two sizes, so length and width enter the stock quantity.
        addUnit(db, "M2", 2);
        addProduct(db, {"P", 40, 11});
        addProduct(db, {"Q", 3, 7});
        addProduct(db, {"S", 0, 0, 1, true});  // a service
        addProduct(db, {"N", 5, 0, 0, false}); // goods not costed
        addCardIn(db, "P", 10, 11);
        addCardIn(db, "P", 30, 11);
        addCardIn(db, "Q", 3, 7);
        addLayer(db, "F1", "P", 5, 2, 100, 5);
        addLayer(db, "F2", "P", 10, 1, 120, 10);
        addLayer(db, "F3", "Q", 1, 1, 6, 1);
        addCustomer(db, "C1", 50);
        // An order with a down payment of 100, used only by the rows with an order.
        addOrder(db, "SO1", "C1", 999, 100);
        const QStringList before = figures(db);

        QList<InvoiceLine> lines{invoiceLine("P", 4, 10), invoiceLine("S", 1, 500), invoiceLine("N", 2, 30),
                                 invoiceLine("Q", 5, 9), invoiceLine("P", 1, 10)};
        lines[0].satuan = "M2";
        lines[0].panjang = 1.5;
        lines[0].lebar = 2;
        lines[0].unitFactor = 0.5; // 4 x 1.5 x 2 x 0.5 = 6 stock units
        lines[4].unitFactor = 12;  // a dozen
        InvoiceHeader h = invoiceHeader(kNo);
        h.cod = cod;
        if (withOrder)
            h.noSalesOrder = "SO1";
        InvoiceStore store(db, salesSettings(metode));
        QVERIFY(store.save(h, lines).ok());
        QVERIFY(figures(db) != before);
        // 40 less 6 for the sized line and 12 for the dozen.
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'P'")), cents(40 - 6 - 12));
        // Goods not costed still lower OnHand, from 5 to 3.
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'N'")), cents(3));

        const int cardRows = int(count(db, "SELECT COUNT(*) FROM Persediaan"));
        // The cancel's confirmation is answered Ok.
        prompts->queue({Prompter::AnswerOk});
        const auto r = store.cancel(kNo, QDate(2024, 3, 20), "wrong", Rights::all());
        QVERIFY2(r.ok(), qPrintable(r.message));
        // Every balance, layer, open card row, customer, order and bank reads as before the save.
        QCOMPARE(figures(db), before);
        // Each trail row came back as an incoming stock-card row; the card ends at OnHand.
        QVERIFY(count(db, "SELECT COUNT(*) FROM Persediaan") > cardRows);
        checkCardEndsAtOnHand(db, "P");
        checkCardEndsAtOnHand(db, "Q");
        QSqlQuery q = db.query("SELECT CANCELED, TglCANCELED, NoteCANCELED, Total FROM Invoice WHERE NoInvoice = ?", {kNo});
        QVERIFY(q.next());
        QVERIFY(Db::toBool(q.value(0)));
        QCOMPARE(Db::toDate(q.value(1)), QDate(2024, 3, 20));
        QCOMPARE(Db::toText(q.value(2)), QString("wrong"));
        QVERIFY(cents(Db::toDouble(q.value(3))) > 0); // the header keeps its amounts
    }

    void cancelAndDeleteRefusals_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString no = "Record(s) can not be deleted...";
        // Each refusal is checked for both cancel and delete.
        for (const QString cmd : {"cancel", "delete"}) {
            QTest::addRow("%s: no right", qPrintable(cmd)) << "right" << cmd << "You did not have privilege ...";
            // An empty message marks the case where the user says no. Its outcome is checked, not
            // a text.
            QTest::addRow("%s: declined", qPrintable(cmd)) << "declined" << cmd << "";
            QTest::addRow("%s: receipt", qPrintable(cmd)) << "receipt" << cmd << no;
            QTest::addRow("%s: journalled", qPrintable(cmd)) << "journalled" << cmd << no;
            QTest::addRow("%s: packed", qPrintable(cmd)) << "packed" << cmd << no;
            QTest::addRow("%s: delivered", qPrintable(cmd)) << "delivered" << cmd << no;
            QTest::addRow("%s: returned", qPrintable(cmd)) << "returned" << cmd << no;
        }
        QTest::newRow("cancel: cancelled already") << "cancelled" << "cancel" << no;
        // The unknown number is part of the message.
        QTest::newRow("cancel: not found") << "missing" << "cancel" << "Invoice number : 01.24.00404, not found ... ";
        QTest::newRow("delete: printed") << "printed" << "delete" << no;
        QTest::newRow("delete: not found") << "missing" << "delete" << "Record(s) not found ...";
    }
    void cancelAndDeleteRefusals()
    {
        QFETCH(QString, cause);
        QFETCH(QString, command);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 10, 5});
        addCardIn(db, "P", 10, 5);
        addLayer(db, "F1", "P", 10, 1, 50, 10);
        addCustomer(db, "C1", 0);
        addBank(db, "KAS", 0);
        InvoiceStore store(db, salesSettings(2));
        QVERIFY(store.save(invoiceHeader(kNo), {invoiceLine("P", 3, 10)}).ok());
        QString no = kNo;
        Rights rights = Rights::all();
        if (cause == "right")
            rights.hapus = false;
        else if (cause == "receipt")
            addReceipt(db, "BKM1", "KAS", kNo, 5);
        else if (cause == "journalled")
            db.exec("UPDATE Invoice SET DiJurnal = TRUE, JurnalID = 'J1'");
        else if (cause == "packed")
            db.exec("INSERT INTO QC (NoQC, NoInvoice) VALUES ('Q1', ?)", {kNo});
        else if (cause == "delivered")
            db.exec("INSERT INTO Collected (NoPengambilan, NoInvoice) VALUES ('D1', ?)", {kNo});
        else if (cause == "returned")
            db.exec("INSERT INTO InvoiceRetur (ReturID, NoInvoice) VALUES ('R1', ?)", {kNo});
        else if (cause == "cancelled")
            db.exec("UPDATE Invoice SET CANCELED = TRUE");
        else if (cause == "printed")
            db.exec("UPDATE Invoice SET PRINT = TRUE");
        else if (cause == "missing")
            no = "01.24.00404";
        const QStringList before = figures(db);
        const qint64 cardRows = count(db, "SELECT COUNT(*) FROM Persediaan");
        // The cancel asks with Ok and Cancel, the delete with Yes and No.
        if (cause == "declined")
            prompts->queue({command == "cancel" ? Prompter::AnswerCancel : Prompter::AnswerNo});
        const auto r = command == "cancel" ? store.cancel(no, QDate(2024, 3, 20), "x", rights) : store.remove(no, rights);
        QVERIFY(!r.ok());
        if (message.isEmpty())
            QCOMPARE(r.outcome, InvoiceStore::Outcome::Declined);
        else
            QCOMPARE(prompts->lastText(), message);
        // A refusal writes nothing: the same figures, no extra card rows, and the invoice still
        // there.
        QCOMPARE(figures(db), before);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan"), cardRows);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE NoInvoice = ?", {kNo}), 1);
    }

    void deleteActiveAndCancelled()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 10, 5});
        addCardIn(db, "P", 10, 5);
        addLayer(db, "F1", "P", 10, 1, 50, 10);
        addCustomer(db, "C1", 0);
        addOrder(db, "SO1", "C1", 100, 0);
        addOrder(db, "SO2", "C1", 100, 0);
        const QStringList before = figures(db);
        InvoiceStore store(db, salesSettings(2));
        InvoiceHeader h = invoiceHeader(kNo);
        h.noSalesOrder = "SO1";
        QVERIFY(store.save(h, {invoiceLine("P", 3, 10)}).ok());
        // Delete of an active invoice: taken back as by a cancel, then gone.
        const auto r = store.remove(kNo, Rights::all());
        QVERIFY(r.ok());
        QCOMPARE(prompts->asked.first().text, QString("Are you sure to delete this record(s)... ?"));
        QCOMPARE(figures(db), before);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 0);
        checkCardEndsAtOnHand(db, "P");

        // Delete of a cancelled invoice: only its header is left to remove.
        h.noSalesOrder = "SO2";
        QVERIFY(store.save(h, {invoiceLine("P", 2, 10)}).ok());
        prompts->queue({Prompter::AnswerOk});
        // The cancel has already taken everything back, so the delete below moves no figure.
        QVERIFY(store.cancel(kNo, QDate(2024, 3, 20), "", Rights::all()).ok());
        const QStringList cancelled = figures(db);
        const qint64 cardRows = count(db, "SELECT COUNT(*) FROM Persediaan");
        QVERIFY(store.remove(kNo, Rights::all()).ok());
        QCOMPARE(figures(db), cancelled);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan"), cardRows);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 0);
        // SO2 is free to be invoiced again after the cancel, and the delete leaves it so.
        QVERIFY(!Db::toBool(db.scalar("SELECT BILL FROM SalesOrder WHERE NoSO = 'SO2'")));
    }

    void unpayTakesBackOnlyThisInvoicesReceipts()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 100, 5});
        addCustomer(db, "C1", 0);
        addOrder(db, "SO1", "C1", 1100, 100);
        addBank(db, "KAS", 1000);
        addBank(db, "BCA", 2000);
        addBank(db, "PRE", 500, true);
        InvoiceStore store(db, salesSettings(1));
        InvoiceHeader h = invoiceHeader(kNo);
        h.noSalesOrder = "SO1";
        // 10 at 100 plus 10% tax is 1,100. The order's 100 down payment leaves 1,000 owing.
        QVERIFY(store.save(h, {invoiceLine("P", 10, 100)}).ok()); // total 1100, down payment 100
        QVERIFY(store.save(invoiceHeader("01.24.00002"), {invoiceLine("P", 1, 100)}).ok());
        const QStringList unpaid = figures(db);
        // Two dialog receipts into two accounts, a voucher shared with another
        // invoice, and a voucher on a prepaid account.
        addReceipt(db, "BKM1", "KAS", kNo, 300);
        addReceipt(db, "BKM2", "BCA", kNo, 200);
        // BKM3 carries this invoice's 150 and the second invoice's 110.
        addReceipt(db, "BKM3", "KAS", kNo, 150, "0");
        addReceipt(db, "BKM3", "KAS", "01.24.00002", 110, "0", false);
        addReceipt(db, "BKM4", "PRE", kNo, 350, "0");
        // The down payment and the four receipts (300 + 200 + 150 + 350) cover all of the 1,100.
        QVERIFY(Db::toBool(db.scalar("SELECT PAID FROM Invoice WHERE NoInvoice = ?", {kNo})));

        prompts->queue({Prompter::AnswerYes});
        const auto r = store.unpay(kNo, Rights::all());
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(prompts->asked.first().text, QString("Are you sure to Un-Paid this record(s)... ? "));
        QCOMPARE(prompts->lastText(), QString("Un Paid has been process "));
        QSqlQuery q = db.query("SELECT Bayar, Saldo, PAID FROM Invoice WHERE NoInvoice = ?", {kNo});
        QVERIFY(q.next());
        // Bayar comes back to the down payment alone, and the 1,000 is owing again.
        QCOMPARE(cents(Db::toDouble(q.value(0))), cents(100)); // the down payment stays
        QCOMPARE(cents(Db::toDouble(q.value(1))), cents(1000));
        QVERIFY(!Db::toBool(q.value(2)));
        q.finish();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceBayar WHERE NoInvoice = ?", {kNo}), 0);
        // Vouchers holding only this invoice's receipts are gone altogether.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BKM WHERE NoBKM IN ('BKM1', 'BKM2', 'BKM4')"), 0);
        // The shared voucher keeps the other invoice's part.
        QCOMPARE(cents(num(db, "SELECT Jumlah FROM BKM WHERE NoBKM = 'BKM3'")), cents(110));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceBayar WHERE NoBKM = 'BKM3'"), 1);
        // KAS loses this invoice's 300 and 150 and keeps only the second invoice's 110.
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = 'KAS'")), cents(1000 + 110));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = 'BCA'")), cents(2000));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = 'PRE'")), cents(500));
        // The customer owes this invoice's 1,100 again. The second invoice's 110 is still paid by
        // its part of BKM3.
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'")), cents(1100 + 110 - 110));
        // What the dialog receipts put on the order comes off it.
        QCOMPARE(cents(num(db, "SELECT Bayar FROM SalesOrder WHERE NoSO = 'SO1'")), cents(100));
        QVERIFY(!Db::toBool(db.scalar("SELECT PAID FROM SalesOrder WHERE NoSO = 'SO1'")));
        Q_UNUSED(unpaid);
    }

    void unpayRefusals_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("no add right") << "add" << "You did not have privilege ...";
        // Missing the delete right gives a different text from missing the add right.
        QTest::newRow("no delete right") << "hapus" << "You do not have access";
        // When declined, the last text is the question itself, since nothing is said after it.
        QTest::newRow("declined") << "declined" << "Are you sure to Un-Paid this record(s)... ? ";
        QTest::newRow("journalled row") << "row" << "Record(s) can not be deleted...";
        QTest::newRow("journalled voucher") << "voucher" << "Record(s) can not be deleted...";
    }
    void unpayRefusals()
    {
        QFETCH(QString, cause);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 100, 5});
        addCustomer(db, "C1", 0);
        addBank(db, "KAS", 1000);
        InvoiceStore store(db, salesSettings(1));
        QVERIFY(store.save(invoiceHeader(kNo), {invoiceLine("P", 1, 100)}).ok());
        addReceipt(db, "BKM1", "KAS", kNo, 60);
        addReceipt(db, "BKM2", "KAS", kNo, 50);
        Rights rights = Rights::all();
        if (cause == "add")
            rights.add = false;
        else if (cause == "hapus")
            rights.hapus = false;
        else if (cause == "declined")
            prompts->queue({Prompter::AnswerNo});
        else if (cause == "row")
            db.exec("UPDATE InvoiceBayar SET DiJurnal = TRUE WHERE NoBKM = 'BKM2'");
        else if (cause == "voucher")
            db.exec("UPDATE BKM SET DiJurnal = TRUE WHERE NoBKM = 'BKM2'");
        const QStringList before = figures(db);
        QVERIFY(!store.unpay(kNo, rights).ok());
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(figures(db), before);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceBayar"), 2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BKM"), 2);
        // The receipts' 60 + 50 are still on the invoice.
        QCOMPARE(cents(num(db, "SELECT Bayar FROM Invoice")), cents(110));
    }

    void paidCommandChecks()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 100, 5});
        addCustomer(db, "C1", 0);
        InvoiceStore store(db, salesSettings(1));
        QVERIFY(store.save(invoiceHeader(kNo), {invoiceLine("P", 1, 100)}).ok());
        Rights noAdd = Rights::all();
        noAdd.add = false;
        // Without the add right the store refuses before looking at the invoice.
        QVERIFY(!store.mayTakePayment(kNo, noAdd, false));
        QCOMPARE(prompts->lastText(), QString("You did not have privilege ..."));
        // With the third argument true, the store refuses and asks for a save first.
        QVERIFY(!store.mayTakePayment(kNo, Rights::all(), true));
        QCOMPARE(prompts->lastText(), QString("Before enter invoice payments, your invoice must be saving.\n"
                                              "Please click save button and click paid again..."));
        // A blank number is refused as no number.
        QVERIFY(!store.mayTakePayment(" ", Rights::all(), false));
        QCOMPARE(prompts->lastText(), QString("Please enter Invoice Number ..."));
        QVERIFY(store.mayTakePayment(kNo, Rights::all(), false));
        db.exec("UPDATE Invoice SET Bayar = Total");
        const int asked = prompts->asked.size();
        QVERIFY(!store.mayTakePayment(kNo, Rights::all(), false));
        // An invoice paid in full is refused without a word.
        QCOMPARE(prompts->asked.size(), asked); // paid in full: nothing said
        db.exec("UPDATE Invoice SET Bayar = 0, CANCELED = TRUE");
        QVERIFY(!store.mayTakePayment(kNo, Rights::all(), false));
        // A cancelled invoice is refused with its own message.
        QCOMPARE(prompts->lastText(), QString("The Order  was canceled ..."));
    }

    // Two workstations selling one product at once both lower OnHand, and
    // never take the same layer twice.
    void twoConnectionsSellOneProduct()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the embedded engine lets one workstation write at a time");
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 100, 5});
        addCardIn(db, "P", 100, 5);
        addLayer(db, "F1", "P", 30, 1, 300, 30);
        addLayer(db, "F2", "P", 70, 1, 1400, 70);
        addCustomer(db, "C1", 0);
        // Each side saves 10 invoices of 2 units each, all under the same starting number. Each
        // save after the first must move on to a free number.
        const int perSide = 10;
        std::atomic<int> saved{0};
        auto sell = [&](Db &conn, const QString &first) {
            InvoiceStore store(conn, salesSettings(2));
            for (int i = 0; i < perSide; ++i)
                if (store.save(invoiceHeader(first), {invoiceLine("P", 2, 10)}).ok())
                    ++saved;
        };
        // The other side runs on its own thread and its own connection, so the two units truly
        // overlap.
        std::thread other([&] {
            auto conn = t.openAnother();
            sell(*conn, "01.24.00001");
        });
        sell(db, "01.24.00001");
        other.join();
        QCOMPARE(saved.load(), 2 * perSide);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT NoInvoice) FROM Invoice"), qint64(2 * perSide));
        // 20 invoices of 2 take 40, leaving 60.
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'P'")), cents(100 - 4 * perSide));
        // The layers lose exactly what was sold. If one layer were taken by both sides, the sum
        // would be off.
        QCOMPARE(cents(num(db, "SELECT SUM(QtySisa) FROM FakturDetail")), cents(100 - 4 * perSide));
        QCOMPARE(cents(num(db, "SELECT SUM(Qty) FROM PersediaanJual")), cents(4 * perSide));
        // The 40 units cost all 30 of F1 at 10 (300) and 10 of F2 at 20 (200).
        QCOMPARE(cents(num(db, "SELECT SUM(HPP) FROM InvoiceDetail")), cents(30 * 10 + 10 * 20));
        checkCardEndsAtOnHand(db, "P");
    }
};

// The store needs no widgets, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestInvoiceStore)
#include "tst_invoicestore.moc"
