// LUMERAK_BOTH_ENGINES
// The purchase invoice's save: the order written behind a direct purchase,
// the invoice and its lines priced at cents in both tax modes, the order
// billed, the vendor's balance, and per line the stock, average cost, stock
// card and purchase layer (in stock units, naming its card row); refusals and
// a failure write nothing; two workstations buying at once both count, two
// billing one order do not; a later sale costs the layer at its net over the
// stock quantity.
#include "masterdata/StockEffects.h"
#include "purchasing/PurchaseInvoiceStore.h"
#include "sales/InvoiceStore.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QSqlRecord>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The number a direct purchase draws first on branch 01 this year.
QString firstNumber() { return QStringLiteral("01.%1.00001").arg(QDate::currentDate().toString("yy")); }

// Every row a save may write or move, for "nothing changed".
QStringList figures(Db &db)
{
    QStringList out;
    auto rows = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << Db::toText(q.value(i));
            out << cells.join(u'|');
        }
    };
    rows("SELECT KodeBrg, OnHand, QGudang, HPPRata, HPPAkhir, HPPAwal, HargaBeli, SatuanBeli, PecahanBeli FROM Produk "
         "ORDER BY KodeBrg");
    rows("SELECT KodeSup, SaldoAkhir FROM Supplier ORDER BY KodeSup");
    rows("SELECT NoPO, BILL FROM PO ORDER BY NoPO");
    for (const char *table : {"PODetail", "Faktur", "FakturDetail", "Persediaan"})
        out << QString::number(count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))));
    return out;
}

QString productText(Db &db, const QString &column, const QString &code)
{
    return Db::toText(db.scalar(QStringLiteral("SELECT %1 FROM Produk WHERE KodeBrg = ?").arg(column), {code}));
}
double productNum(Db &db, const QString &column, const QString &code)
{
    return num(db, QStringLiteral("SELECT %1 FROM Produk WHERE KodeBrg = ?").arg(column), {code});
}

} // namespace

class TestPurchaseInvoiceStore : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // A direct purchase writes its order, then the invoice; both tax modes,
    // ticked or not ticked "Cash On Delivery".
    void directPurchase_data()
    {
        QTest::addColumn<int>("typeTax");
        QTest::addColumn<bool>("cod");
        // Lines: A 10 x 1,000 less 500; B 3 x 333.33 (a service).
        QTest::addColumn<QList<double>>("lineNetto");
        QTest::addColumn<QList<double>>("linePPN");
        QTest::newRow("tax added, cash on delivery") << 2 << true << QList<double>{9500, 999.99}
                                                     << QList<double>{950, 100};
        QTest::newRow("tax added, not ticked") << 2 << false << QList<double>{9500, 999.99} << QList<double>{950, 100};
        // Prices with the tax: the total is the net keyed, the tax taken out of it.
        QTest::newRow("tax included") << 1 << true << QList<double>{8636.36, 909.08} << QList<double>{863.64, 90.91};
    }
    void directPurchase()
    {
        QFETCH(int, typeTax);
        QFETCH(bool, cod);
        QFETCH(QList<double>, lineNetto);
        QFETCH(QList<double>, linePPN);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 0, 0});
        addProduct(db, {"B", 0, 0, 1, true});
        addSupplier(db, "V1", 100.5);
        PurchaseInvoiceHeader h = purchaseHeader("01.24.00099", "V1", typeTax);
        h.cashOnDelivery = cod;
        h.ket = "it's";
        h.shippingTerms = "FOB";
        QList<PurchaseInvoiceLine> lines{purchaseLine("A", 10, 1000, 500), purchaseLine("B", 3, 333.33),
                                         purchaseLine("A", 0, 5)};
        lines[1].itemMerk = " red ";
        const auto r = PurchaseInvoiceStore(db, purchaseSettings()).save(h, lines);
        QVERIFY(r.ok());
        QCOMPARE(r.number, firstNumber()); // drawn afresh, not the number New proposed
        QVERIFY(prompts->asked.isEmpty());

        double netto = 0, ppn = 0;
        for (int i = 0; i < 2; ++i) {
            netto += lineNetto[i];
            ppn += linePPN[i];
        }
        const double total = netto + ppn;
        // Lines: amounts at cents, net + tax = total; the quantity-0 line is not stored.
        QSqlQuery l = db.query("SELECT KodeBrg, Netto, PPN, Total, Bruto, Disc, nDis, QtySisa, NoUrutNota, ItemMerk, Jasa, "
                               "nPPN, KodeSup, TglFaktur FROM FakturDetail WHERE NoFaktur = ? ORDER BY ID",
                               {r.number});
        for (int i = 0; i < 2; ++i) {
            QVERIFY(l.next());
            QCOMPARE(cents(Db::toDouble(l.value(1))), cents(lineNetto[i]));
            QCOMPARE(cents(Db::toDouble(l.value(2))), cents(linePPN[i]));
            QCOMPARE(cents(Db::toDouble(l.value(3))), cents(lineNetto[i] + linePPN[i]));
            QCOMPARE(l.value(8).toInt(), i + 1);
            QCOMPARE(Db::toText(l.value(12)), QString("V1"));
            QCOMPARE(Db::toDate(l.value(13)), h.tglFaktur);
        }
        QVERIFY(!l.next());
        l.finish();
        QCOMPARE(cents(num(db, "SELECT nDis FROM FakturDetail WHERE KodeBrg = 'A'")), cents(5));
        QCOMPARE(cents(num(db, "SELECT Bruto FROM FakturDetail WHERE KodeBrg = 'B'")), cents(999.99));
        QCOMPARE(Db::toText(db.scalar("SELECT ItemMerk FROM FakturDetail WHERE KodeBrg = 'B'")), QString("RED"));
        QVERIFY(Db::toBool(db.scalar("SELECT Jasa FROM FakturDetail WHERE KodeBrg = 'B'")));

        // Header: sums of the stored lines, unpaid, billed.
        QSqlQuery q = db.query("SELECT Bruto, Disc, Netto, PPN, Total, Bayar, Saldo, BILL, PAID, COD, TypeTaxBeli, nPPN, "
                               "NoUser, KodePerusahaan, KodeCabang, Ket, ShippingAddress1, ShippingAddress2, NoFakSup, "
                               "Terbilang, DiJurnal, TglFaktur, ShippingTerms FROM Faktur WHERE NoFaktur = ?",
                               {r.number});
        QVERIFY(q.next());
        QCOMPARE(cents(Db::toDouble(q.value(0))), cents(10000 + 999.99));
        QCOMPARE(cents(Db::toDouble(q.value(1))), cents(500));
        QCOMPARE(cents(Db::toDouble(q.value(2))), cents(netto));
        QCOMPARE(cents(Db::toDouble(q.value(3))), cents(ppn));
        QCOMPARE(cents(Db::toDouble(q.value(4))), cents(total));
        QCOMPARE(cents(Db::toDouble(q.value(5))), 0);
        QCOMPARE(cents(Db::toDouble(q.value(6))), cents(total));
        QVERIFY(Db::toBool(q.value(7)));
        QVERIFY(!Db::toBool(q.value(8)));
        QCOMPARE(Db::toBool(q.value(9)), cod);
        QCOMPARE(q.value(10).toInt(), typeTax);
        QCOMPARE(cents(Db::toDouble(q.value(11))), cents(10));
        QCOMPARE(Db::toText(q.value(12)), QString("07"));
        QCOMPARE(Db::toText(q.value(13)), QString("01"));
        QCOMPARE(Db::toText(q.value(14)), QString("01"));
        QCOMPARE(Db::toText(q.value(15)), QString("it's")); // as typed
        QCOMPARE(Db::toText(q.value(16)), QString("Branch street 1")); // blank addresses: the branch's
        QCOMPARE(Db::toText(q.value(17)), QString("Branch town"));
        QCOMPARE(Db::toText(q.value(18)), QString("INV-77"));
        QVERIFY(!Db::toText(q.value(19)).isEmpty());
        QVERIFY(!Db::toBool(q.value(20)));
        QCOMPARE(Db::toDate(q.value(21)), h.tglFaktur);
        QCOMPARE(Db::toText(q.value(22)), QString("FOB"));
        q.finish();

        // The order behind it: the same lines and amounts, billed, COD as ticked.
        QSqlQuery o = db.query("SELECT Total, Bayar, Saldo, BILL, COD, KodeSup, KodePerusahaan, KodeCabang, TypeTaxBeli "
                               "FROM PO WHERE NoPO = ?",
                               {r.number});
        QVERIFY(o.next());
        QCOMPARE(cents(Db::toDouble(o.value(0))), cents(total));
        QCOMPARE(cents(Db::toDouble(o.value(1))), 0);
        QCOMPARE(cents(Db::toDouble(o.value(2))), cents(total));
        QVERIFY(Db::toBool(o.value(3)));
        QCOMPARE(Db::toBool(o.value(4)), cod);
        QCOMPARE(Db::toText(o.value(5)), QString("V1"));
        QCOMPARE(Db::toText(o.value(6)), QString("01"));
        QCOMPARE(o.value(8).toInt(), typeTax);
        o.finish();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PODetail WHERE NoPO = ? AND KodeCabang = '01' AND KodePerusahaan = '01'",
                       {r.number}),
                 2);
        QCOMPARE(cents(num(db, "SELECT SUM(Total) FROM PODetail WHERE NoPO = ?", {r.number})), cents(total));
        QCOMPARE(cents(num(db, "SELECT QtyOrder FROM PODetail WHERE KodeBrg = 'A'")), cents(10));
        // The vendor owes the total more.
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Supplier WHERE KodeSup = 'V1'")), cents(100.5 + total));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PO"), 1);

        // A second save of the same screen refuses: the order is billed now.
        PurchaseInvoiceHeader again = h;
        again.noPO = r.number;
        const QStringList before = figures(db);
        QCOMPARE(PurchaseInvoiceStore(db, purchaseSettings()).save(again, lines).outcome,
                 PurchaseInvoiceResult::Outcome::Refused);
        QCOMPARE(prompts->lastText(), AppState::instance().PesanSudahAda);
        QCOMPARE(figures(db), before);
    }

    // The invoice of an order taken onto the screen: the order is only
    // marked billed; its vendor may be of another company.
    void invoiceOfAnOrder()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 5, 100});
        addSupplier(db, "V9", 0, "02", "07");
        addPurchaseOrder(db, "01.24.00005", "V9", "A", 4, 100);
        PurchaseInvoiceHeader h = purchaseHeader(" 01.24.00005 ", "V9");
        h.cashOnDelivery = false;
        h.ship1 = "Dock 4";
        const auto r = PurchaseInvoiceStore(db, purchaseSettings()).save(h, {purchaseLine("A", 4, 100)});
        QVERIFY(r.ok());
        QCOMPARE(r.number, QString("01.24.00005"));
        QVERIFY(Db::toBool(db.scalar("SELECT BILL FROM PO WHERE NoPO = '01.24.00005'")));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PO"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PODetail"), 1); // never rewritten
        QCOMPARE(cents(num(db, "SELECT Total FROM PO")), cents(400));
        QCOMPARE(cents(num(db, "SELECT Total FROM Faktur WHERE NoFaktur = '01.24.00005'")), cents(440));
        QVERIFY(!Db::toBool(db.scalar("SELECT COD FROM Faktur")));
        QCOMPARE(Db::toText(db.scalar("SELECT ShippingAddress1 FROM Faktur")), QString("Dock 4"));
        QCOMPARE(Db::toText(db.scalar("SELECT ShippingAddress2 FROM Faktur")), QString(""));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Supplier WHERE KodeSup = 'V9'")), cents(440));
        QCOMPARE(cents(productNum(db, "OnHand", "A")), cents(9));
        // An invoice without lines is stored too (a second order).
        addPurchaseOrder(db, "01.24.00006", "V9", "A", 1, 1);
        QVERIFY(PurchaseInvoiceStore(db, purchaseSettings()).save(purchaseHeader("01.24.00006", "V9"), {}).ok());
        QCOMPARE(cents(num(db, "SELECT Total FROM Faktur WHERE NoFaktur = '01.24.00006'")), 0);
    }

    // Per line: stock, average cost, purchase price, unit fill-ins, the card
    // row and the layer, for stock items, other goods and services.
    void stockCostAndLayer_data()
    {
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("hppRata");
        QTest::addColumn<double>("hppAwal");
        QTest::addColumn<int>("tipe");
        QTest::addColumn<bool>("jasa");
        QTest::addColumn<QString>("satuanBeli"); // as stored before
        QTest::addColumn<int>("dimensi");        // of the line's unit "U"
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("panjang");
        QTest::addColumn<double>("lebar");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("harga");       // per pricing unit, no discount, tax added
        // expected
        QTest::addColumn<double>("stockQty");
        QTest::addColumn<double>("onHandAfter");
        QTest::addColumn<double>("hppRataAfter");
        QTest::addColumn<double>("hppAwalAfter");
        QTest::addColumn<double>("hargaBeli");
        QTest::addColumn<bool>("carded");
        // Stock items (Tipe 1).
        QTest::newRow("average from positive") << 10.0 << 100.0 << 0.0 << 1 << false << "PCS" << 0 << 5.0 << 1.0 << 1.0
                                               << 1.0 << 120.0 << 5.0 << 15.0 << (1600.0 / 15) << 120.0 << 0.0 << true;
        QTest::newRow("from zero") << 0.0 << 80.0 << 75.0 << 1 << false << "PCS" << 0 << 4.0 << 1.0 << 1.0 << 1.0 << 50.0
                                   << 4.0 << 4.0 << 50.0 << 75.0 << 0.0 << true;
        QTest::newRow("from negative") << -2.0 << 90.0 << 0.0 << 1 << false << "PCS" << 0 << 10.0 << 1.0 << 1.0 << 1.0
                                       << 100.0 << 10.0 << 8.0 << 102.5 << 100.0 << 0.0 << true;
        QTest::newRow("still negative") << -10.0 << 90.0 << 0.0 << 1 << false << "PCS" << 0 << 5.0 << 1.0 << 1.0 << 1.0
                                        << 100.0 << 5.0 << -5.0 << 0.0 << 100.0 << 0.0 << true;
        // A box of 12 for 1,200: 24 pieces at 100; the blank purchase unit takes the box.
        QTest::newRow("unit factor") << 0.0 << 0.0 << 0.0 << 1 << false << "" << 0 << 2.0 << 1.0 << 1.0 << 12.0 << 1200.0
                                     << 24.0 << 24.0 << 100.0 << 100.0 << 1200.0 << true;
        // 2 sheets of 1.5 x 2 in boxes of 3: priced by 6, 18 stock units.
        QTest::newRow("sizes and factor") << 0.0 << 0.0 << 0.0 << 1 << false << "" << 2 << 2.0 << 1.5 << 2.0 << 3.0 << 30.0
                                          << 18.0 << 18.0 << 10.0 << 10.0 << 90.0 << true;
        // Sizes of a unit without sizes do not count in the quantity.
        QTest::newRow("sizes a unit does not show") << 0.0 << 0.0 << 0.0 << 1 << false << "SET" << 0 << 2.0 << 1.5 << 2.0
                                                    << 1.0 << 30.0 << 2.0 << 2.0 << 30.0 << 30.0 << 0.0 << true;
        // Goods kept off the card: stock only.
        QTest::newRow("Tipe 2 goods") << 3.0 << 7.0 << 0.0 << 2 << false << "PCS" << 0 << 4.0 << 1.0 << 1.0 << 1.0 << 9.0
                                      << 4.0 << 7.0 << 7.0 << 0.0 << 0.0 << false;
        // A service: purchase price and unit only.
        QTest::newRow("service") << 0.0 << 0.0 << 0.0 << 1 << true << "" << 0 << 3.0 << 1.0 << 1.0 << 1.0 << 40.0 << 3.0
                                 << 0.0 << 0.0 << 0.0 << 40.0 << false;
    }
    void stockCostAndLayer()
    {
        QFETCH(double, onHand);
        QFETCH(double, hppRata);
        QFETCH(double, hppAwal);
        QFETCH(int, tipe);
        QFETCH(bool, jasa);
        QFETCH(QString, satuanBeli);
        QFETCH(int, dimensi);
        QFETCH(double, qty);
        QFETCH(double, panjang);
        QFETCH(double, lebar);
        QFETCH(double, factor);
        QFETCH(double, harga);
        QFETCH(double, stockQty);
        QFETCH(double, onHandAfter);
        QFETCH(double, hppRataAfter);
        QFETCH(double, hppAwalAfter);
        QFETCH(double, hargaBeli);
        QFETCH(bool, carded);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addUnit(db, "U", dimensi);
        addProduct(db, {"A", onHand, hppRata, tipe, jasa});
        db.exec("UPDATE Produk SET QGudang = OnHand, HPPAwal = ?, SatuanBeli = ?, PecahanBeli = 5, HPPAkhir = 1 "
                "WHERE KodeBrg = 'A'",
                {hppAwal, satuanBeli});
        addSupplier(db, "V1");
        PurchaseInvoiceLine line = purchaseLine("A", qty, harga, 0, "U", factor);
        line.panjang = panjang;
        line.lebar = lebar;
        const QString no = buy(db, {line});
        QVERIFY(!no.isEmpty());
        const double netto = double(qRound64(qty * (dimensi == 2 ? panjang * lebar : 1) * harga * 100)) / 100;
        const double unitCost = netto / stockQty;

        QCOMPARE(cents(productNum(db, "OnHand", "A")), cents(onHandAfter));
        QCOMPARE(cents(productNum(db, "QGudang", "A")), cents(onHandAfter));
        QCOMPARE(cents(productNum(db, "HPPRata", "A")), cents(hppRataAfter));
        QCOMPARE(cents(productNum(db, "HPPAkhir", "A")), cents(carded ? unitCost : 1));
        QCOMPARE(cents(productNum(db, "HPPAwal", "A")), cents(hppAwalAfter));
        // The purchase price of one purchase unit; a blank purchase unit takes the line's.
        const bool filled = satuanBeli.isEmpty();
        QCOMPARE(productText(db, "SatuanBeli", "A"), filled ? QString("U") : satuanBeli);
        const double pecahanBeli = filled ? factor * panjang * lebar : 5;
        QCOMPARE(cents(productNum(db, "PecahanBeli", "A")), cents(pecahanBeli));
        QCOMPARE(cents(productNum(db, "HargaBeli", "A")), cents(filled ? hargaBeli : 5 * unitCost));

        // The layer: the line's quantity, unit, sizes and factor; QtySisa in stock units.
        QSqlQuery l = db.query("SELECT Qty, Satuan, Qty2, Panjang, Lebar, Netto, QtySisa, PersediaanID, Tipe FROM FakturDetail "
                               "WHERE NoFaktur = ?",
                               {no});
        QVERIFY(l.next());
        QCOMPARE(cents(Db::toDouble(l.value(0))), cents(qty));
        QCOMPARE(Db::toText(l.value(1)), QString("U"));
        QCOMPARE(cents(Db::toDouble(l.value(2))), cents(factor));
        QCOMPARE(cents(Db::toDouble(l.value(3))), cents(panjang));
        QCOMPARE(cents(Db::toDouble(l.value(4))), cents(lebar));
        QCOMPARE(cents(Db::toDouble(l.value(5))), cents(netto));
        QCOMPARE(cents(Db::toDouble(l.value(6))), cents(stockQty));
        QCOMPARE(l.value(7).isNull(), !carded);
        QCOMPARE(l.value(8).toInt(), tipe);
        const qint64 cardId = l.value(7).toLongLong();
        l.finish();
        QCOMPARE(cents(StockUnits::stockQuantity(qty, factor, dimensi, panjang, lebar)), cents(stockQty));

        // The card row the layer names.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan"), carded ? 1 : 0);
        if (carded) {
            QSqlQuery c = db.query("SELECT ID, NoJurnal, NoRef, Tanggal, Memo, Qty1, QtySisa, Harga1, Saldo, Qty2, Satuan, "
                                   "Pecahan, Panjang1, Lebar1, JenisBrg, Tipe FROM Persediaan");
            QVERIFY(c.next());
            QCOMPARE(c.value(0).toLongLong(), cardId);
            QCOMPARE(Db::toText(c.value(1)), no);
            QCOMPARE(Db::toText(c.value(2)), no);
            QCOMPARE(Db::toDate(c.value(3)), QDate(2024, 3, 15));
            QCOMPARE(Db::toText(c.value(4)), "P.O. Number " + no + " Vendor-V1 , Vendor V1");
            QCOMPARE(cents(Db::toDouble(c.value(5))), cents(stockQty));
            QCOMPARE(cents(Db::toDouble(c.value(6))), cents(stockQty));
            QCOMPARE(cents(Db::toDouble(c.value(7))), cents(unitCost));
            QCOMPARE(cents(Db::toDouble(c.value(8))), cents(onHandAfter));
            QCOMPARE(cents(Db::toDouble(c.value(9))), 0);
            QCOMPARE(Db::toText(c.value(10)), QString("U"));
            QCOMPARE(cents(Db::toDouble(c.value(11))), cents(factor));
            QCOMPARE(cents(Db::toDouble(c.value(12))), cents(panjang));
            QCOMPARE(Db::toText(c.value(14)), QString("J1"));
            QCOMPARE(c.value(15).toInt(), tipe);
        }
    }

    // One item on two lines: the second averages from the first's result; the
    // second card row's balance holds both. A blank stock unit becomes "Unit".
    void oneItemOnTwoLines()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 10, 100});
        db.exec("UPDATE Produk SET Satuan = ' ', Pecahan = 0 WHERE KodeBrg = 'A'");
        addSupplier(db, "V1");
        const QString no = buy(db, {purchaseLine("A", 5, 130), purchaseLine("A", 5, 70)});
        QVERIFY(!no.isEmpty());
        // (1000 + 650) / 15 = 110, then (1650 + 350) / 20 = 100.
        QCOMPARE(cents(productNum(db, "HPPRata", "A")), cents(100));
        QCOMPARE(cents(productNum(db, "HPPAkhir", "A")), cents(70));
        QCOMPARE(cents(productNum(db, "OnHand", "A")), cents(20));
        QCOMPARE(productText(db, "Satuan", "A"), QString("Unit"));
        QCOMPARE(cents(productNum(db, "Pecahan", "A")), cents(1));
        QSqlQuery q = db.query("SELECT f.NoUrutNota, p.Saldo, p.Harga1 FROM FakturDetail f JOIN Persediaan p "
                               "ON p.ID = f.PersediaanID ORDER BY f.ID");
        QStringList rows;
        while (q.next())
            rows << QString("%1 %2 %3").arg(q.value(0).toInt()).arg(cents(Db::toDouble(q.value(1)))).arg(
                        cents(Db::toDouble(q.value(2))));
        QCOMPARE(rows, QStringList({"1 1500 13000", "2 2000 7000"}));
    }

    // Refusals: nothing written, the entry stays with its number.
    void refusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        const AppState &s = AppState::instance();
        QTest::newRow("unknown item") << "NEW" << "V1" << "ZZ" << s.PesanTidakAda + "\nZZ";
        QTest::newRow("direct purchase, vendor of another branch") << "NEW" << "V2" << "A" << "Please enter your vendor ...";
        QTest::newRow("unknown vendor of an order") << "O1" << "V7" << "A" << "Please enter your vendor ...";
        QTest::newRow("order billed") << "OB" << "V1" << "A" << s.PesanSudahAda;
        QTest::newRow("unknown item on a billed order") << "OB" << "V1" << "ZZ" << s.PesanTidakAda + "\nZZ";
        QTest::newRow("invoice under the number") << "F1" << "V1" << "A" << s.PesanSudahAda;
        QTest::newRow("order cancelled") << "OC" << "V1" << "A" << "The Order  was cancel ...";
        // Billed by its own branch only: another's order takes neither an
        // invoice nor a direct purchase under its number.
        QTest::newRow("order of another branch") << "OX" << "V1" << "A" << s.PesanTidakAda;
        QTest::newRow("order of another company") << "OY" << "V1" << "A" << s.PesanTidakAda;
    }
    void refusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, vendor);
        QFETCH(QString, item);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 5, 10});
        addSupplier(db, "V1", 50);
        addSupplier(db, "V2", 0, "01", "02");
        addPurchaseOrder(db, "O1", "V1", "A", 1, 10);
        addPurchaseOrder(db, "OB", "V1", "A", 1, 10, true);
        addPurchaseOrder(db, "OC", "V1", "A", 1, 10, false, true);
        addPurchaseOrder(db, "OX", "V1", "A", 1, 10);
        db.exec("UPDATE PO SET KodeCabang = '02' WHERE NoPO = 'OX'");
        addPurchaseOrder(db, "OY", "V1", "A", 1, 10);
        db.exec("UPDATE PO SET KodePerusahaan = '02' WHERE NoPO = 'OY'");
        db.exec("INSERT INTO Faktur (NoFaktur, KodeSup, Total) VALUES ('F1', 'V1', 5)");
        const QStringList before = figures(db);
        const auto r = PurchaseInvoiceStore(db, purchaseSettings())
                           .save(purchaseHeader(number, vendor), {purchaseLine("A", 2, 10), purchaseLine(item, 1, 10)});
        QCOMPARE(r.outcome, PurchaseInvoiceResult::Outcome::Refused);
        QCOMPARE(r.number, number);
        QCOMPARE(r.message, message);
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(figures(db), before);
    }

    // A failure part-way and Abort: the order, the invoice and every effect go back.
    void abortLeavesNothing()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 5, 10});
        addSupplier(db, "V1", 50);
        const QStringList before = figures(db);
        db.exec("ALTER TABLE FakturDetail RENAME TO FakturDetailAway");
        prompts->queue({Prompter::AnswerAbort});
        const auto r = PurchaseInvoiceStore(db, purchaseSettings()).save(purchaseHeader("NEW"), {purchaseLine("A", 2, 10)});
        db.exec("ALTER TABLE FakturDetailAway RENAME TO FakturDetail");
        QCOMPARE(r.outcome, PurchaseInvoiceResult::Outcome::Aborted);
        QCOMPARE(r.number, QString("NEW"));
        QCOMPARE(figures(db), before);
    }

    // A later sale under batch costing takes the layer at its net over the
    // quantity bought in stock units, in both tax modes.
    void laterSaleCostsTheLayer_data()
    {
        QTest::addColumn<int>("typeTax");
        QTest::addColumn<double>("cost"); // of 5 pieces
        // 2 boxes of 12 at 1,100 less 100: net 2,100 (tax added) or 1,909.09 (tax in it) for 24 pieces.
        QTest::newRow("tax added") << 2 << 5 * 2100.0 / 24;
        QTest::newRow("tax included") << 1 << 5 * 1909.09 / 24;
    }
    void laterSaleCostsTheLayer()
    {
        QFETCH(int, typeTax);
        QFETCH(double, cost);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 0, 0});
        addSupplier(db, "V1");
        addCustomer(db, "C1", 0);
        QVERIFY(!buy(db, {purchaseLine("A", 2, 1100, 100, "BOX", 12)}, typeTax).isEmpty());
        QVERIFY(InvoiceStore(db, salesSettings(2)).save(invoiceHeader("01.24.00001"), {invoiceLine("A", 5, 200)}).ok());
        QCOMPARE(cents(num(db, "SELECT HPP FROM InvoiceDetail")), cents(cost));
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM FakturDetail")), cents(19));
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM Persediaan WHERE Qty1 > 0")), cents(19));
        QCOMPARE(cents(num(db, "SELECT Saldo FROM Persediaan ORDER BY ID DESC LIMIT 1")), cents(19));
    }

    // Two workstations buying one item at once: both purchases count, under
    // numbers of their own.
    void twoConnectionsBuyOneItem()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the embedded engine lets one workstation write at a time");
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 10, 10});
        addSupplier(db, "V1");
        const int perSide = 8;
        std::atomic<int> saved{0};
        auto purchase = [&](Db &conn) {
            for (int i = 0; i < perSide; ++i)
                if (PurchaseInvoiceStore(conn, purchaseSettings()).save(purchaseHeader("NEW"), {purchaseLine("P", 2, 20)}).ok())
                    ++saved;
        };
        std::thread other([&] {
            auto conn = t.openAnother();
            purchase(*conn);
        });
        purchase(db);
        other.join();
        QCOMPARE(saved.load(), 2 * perSide);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT NoFaktur) FROM Faktur"), qint64(2 * perSide));
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT NoPO) FROM PO"), qint64(2 * perSide));
        QCOMPARE(cents(productNum(db, "OnHand", "P")), cents(10 + 4 * perSide));
        QCOMPARE(cents(productNum(db, "HPPRata", "P")), cents((100 + 40 * 2 * perSide) / (10.0 + 4 * perSide)));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Supplier")), cents(2 * perSide * 44));
        QCOMPARE(cents(num(db, "SELECT Saldo FROM Persediaan ORDER BY ID DESC LIMIT 1")), cents(10 + 4 * perSide));
    }

    // Two workstations billing one order: the second waits for the first's
    // unit (here another workstation marking it billed) and is then refused.
    void twoBillingOneOrder()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the embedded engine lets one workstation write at a time");
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 0, 0});
        addSupplier(db, "V1");
        addPurchaseOrder(db, "O1", "V1", "P", 3, 10);
        std::atomic<bool> held{false}, saved{false};
        std::thread other([&] {
            auto conn = t.openAnother();
            UnitOfWork u(*conn);
            u.exec("UPDATE PO SET BILL = TRUE WHERE NoPO = 'O1'");
            held = true;
            // Commits once the save waits for the order (or has ended without waiting).
            waitUntilWaitedOn(*conn, saved);
            u.commit();
        });
        if (!waitUntil([&] { return held.load(); })) {
            saved = true;
            other.join();
            QFAIL("the other workstation did not hold the order");
        }
        const auto r = PurchaseInvoiceStore(db, purchaseSettings()).save(purchaseHeader("O1"), {purchaseLine("P", 3, 10)});
        saved = true;
        other.join();
        QCOMPARE(r.outcome, PurchaseInvoiceResult::Outcome::Refused);
        QCOMPARE(r.message, AppState::instance().PesanSudahAda);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Faktur"), 0);
        QCOMPARE(cents(productNum(db, "OnHand", "P")), 0);
    }

    // The store is the screen's storage.
    void registeredAsTheScreensStorage()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 0, 0});
        addSupplier(db, "V1");
        auto storage = PurchaseInvoiceStorage::make(db);
        QVERIFY(storage);
        const auto r = storage->save(purchaseHeader("NEW"), {purchaseLine("A", 1, 10)});
        QVERIFY(r.ok());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Faktur WHERE NoFaktur = ?", {r.number}), 1);
    }
};

QTEST_GUILESS_MAIN(TestPurchaseInvoiceStore)
#include "tst_purchaseinvoicestore.moc"
