// LUMERAK_BOTH_ENGINES
// Sales returns: the take-over of an invoice, the save with every figure it
// moves (invoice, customer, returned and released quantities, on hand, on
// order, batches, sales-batch trail rows, stock card, cost), partial returns
// that credit the exact line, refusals that write nothing, and the delete that
// brings every figure back or is refused.
#include "sales/InvoiceStore.h"
#include "sales/SalesReturnSearch.h"
#include "sales/SalesReturnStore.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SearchLines.h"
#include "tests/support/TestDatabase.h"

#include <QSqlRecord>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const QString kInv = QStringLiteral("01.24.00001");

// Every figure a return moves and its delete must bring back.
QStringList figures(Db &db)
{
    QStringList out;
    auto rows = [&](const char *sql) {
        QSqlQuery q = db.query(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool isNum = false;
                const double d = v.toString().toDouble(&isNum);
                cells << (isNum && !v.isNull() ? QString::number(cents(d)) : Db::toText(v));
            }
            out << cells.join(u'|');
        }
    };
    rows("SELECT KodeBrg, OnHand, OnOrder, HPPRata FROM Produk ORDER BY KodeBrg");
    rows("SELECT ID, QtySisa FROM FakturDetail ORDER BY ID");
    rows("SELECT ID, QtySisa FROM Persediaan WHERE QtySisa <> 0 ORDER BY ID");
    rows("SELECT ID, Qty FROM PersediaanJual ORDER BY ID");
    rows("SELECT KodeCus, SaldoAkhir FROM Customer ORDER BY KodeCus");
    rows("SELECT NoInvoice, Bayar, Saldo, PAID FROM Invoice ORDER BY NoInvoice");
    rows("SELECT ID, QtyRetur, ItemReturLepas FROM InvoiceDetail ORDER BY ID");
    out << QString::number(count(db, "SELECT COUNT(*) FROM InvoiceRetur"));
    out << QString::number(count(db, "SELECT COUNT(*) FROM InvoiceReturDetail"));
    out << QString::number(count(db, "SELECT COUNT(*) FROM PersediaanRetur"));
    return out;
}

// Per stock item: OnHand is the card's last Saldo and opening + ins - outs;
// every batch's QtySisa plus what trail rows still hold of it is what it bought.
void checkStock(Db &db, const QString &code, double opening)
{
    const double onHand = num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = ?", {code});
    const QVariant last = db.scalar("SELECT Saldo FROM Persediaan WHERE KodeBrg = ? ORDER BY ID DESC LIMIT 1", {code});
    QCOMPARE(cents(Db::toDouble(last)), cents(onHand));
    const double moves = num(db, "SELECT SUM(Qty1) - SUM(Qty2) FROM Persediaan WHERE KodeBrg = ? AND NoJurnal <> 'OPEN'", {code});
    QCOMPARE(cents(opening + moves), cents(onHand));
    QSqlQuery q = db.query("SELECT f.ID, f.Qty * f.Qty2, f.QtySisa, COALESCE((SELECT SUM(j.Qty) FROM PersediaanJual j "
                           "WHERE j.FakturDetailID = f.ID), 0) FROM FakturDetail f WHERE f.KodeBrg = ?",
                           {code});
    while (q.next())
        QCOMPARE(cents(Db::toDouble(q.value(2)) + Db::toDouble(q.value(3))), cents(Db::toDouble(q.value(1))));
}

SalesSettings settings(int metodeHPP, int tipePPN)
{
    SalesSettings s = salesSettings(metodeHPP);
    s.tipePPNJual = tipePPN;
    return s;
}

// A line priced as the invoice window prices it: pricing quantity x (price +
// express), the discount, the tax by the mode at 10 %.
InvoiceLine line(const QString &code, double qty, double harga, int tipePPN, double pricingQty = -1, double disc = 0,
                 double express = 0)
{
    InvoiceLine l = invoiceLine(code, qty, harga, pricingQty, disc);
    const double q = pricingQty < 0 ? qty : pricingQty;
    l.hargaExpress = express;
    l.bruto = q * (harga + express);
    const double net = l.bruto - disc;
    if (tipePPN == 1) {
        l.ppn = net - net / 1.1;
        l.total = net;
        l.netto = net - l.ppn;
    } else {
        l.netto = net;
        l.ppn = net * 0.1;
        l.total = net + l.ppn;
    }
    return l;
}

// Stock item X: 20 on hand, batches A 5 at 10 and B 15 at 12 (average 11);
// stock item M sold by the square metre in boxes of 3, 100 on hand, one batch
// at 2; service S; non-stock item N; customer C1 owing 1,000.
void book(Db &db)
{
    addUnit(db, "M2", 2);
    addProduct(db, {"X", 20, 11});
    addCardIn(db, "X", 20, 11);
    addLayer(db, "PO-A", "X", 5, 1, 50, 5);
    addLayer(db, "PO-B", "X", 15, 1, 180, 15);
    addProduct(db, {"M", 100, 2});
    addCardIn(db, "M", 100, 2);
    addLayer(db, "PO-M", "M", 100, 1, 200, 100);
    addProduct(db, {"S", 0, 0, 1, true});
    addProduct(db, {"N", 10, 0, 0});
    addCustomer(db, "C1", 1000);
}

QString saveInvoice(Db &db, const SalesSettings &st, const QList<InvoiceLine> &lines, bool cod = false)
{
    InvoiceHeader h = invoiceHeader(kInv);
    h.cod = cod;
    InvoiceStore store(db, st);
    const auto r = store.save(h, lines);
    if (!r.ok())
        qFatal("invoice not saved: %s", qPrintable(r.message));
    return r.number;
}

SalesReturn returnOf(const QString &noInvoice, const QList<QPair<int, double>> &quantities,
                     const QString &number = QString())
{
    SalesReturn r;
    r.returId = number.isNull() ? QStringLiteral("0000000001") + QStringLiteral("07") : number;
    r.tglRetur = QDate(2024, 3, 20);
    r.noInvoice = noInvoice;
    r.ket = QStringLiteral("notes");
    r.ket2 = QStringLiteral(" broken ");
    for (const auto &[noUrut, qty] : quantities) {
        SalesReturnLine l;
        l.noUrutNota = noUrut;
        l.qty = qty;
        r.lines << l;
    }
    return r;
}

// Fills in the item codes of a return's lines from the invoice.
void withCodes(Db &db, SalesReturn &r)
{
    for (SalesReturnLine &l : r.lines)
        l.kodeBrg = Db::toText(db.scalar("SELECT KodeBrg FROM InvoiceDetail WHERE NoInvoice = ? AND NoUrutNota = ?",
                                         {r.noInvoice, l.noUrutNota}));
}

} // namespace

class TestSalesReturnStore : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // Batches oldest first, a unit with sizes and a factor, a service, a
    // non-stock item and one item on two lines: every figure by hand.
    void saveMovesEveryFigure()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(2, 2);
        // X 3 (takes A 3), X 6 (A 2, B 4), M 2 of 1.5 x 2 in boxes of 3 (18), S 1, N 2.
        InvoiceLine m = line("M", 2, 10, 2, 6);
        m.satuan = "M2";
        m.panjang = 1.5;
        m.lebar = 2;
        m.unitFactor = 3;
        const QString no = saveInvoice(db, st, {line("X", 3, 100, 2), line("X", 6, 100, 2, -1, 60), m,
                                                line("S", 1, 500, 2), line("N", 2, 50, 2)});
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(11));
        const double customerBefore = num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'");
        const double invoiceSaldo = num(db, "SELECT Saldo FROM Invoice WHERE NoInvoice = ?", {no});

        // Returned: 5 of the second X line, 1 of the first, 1 of M (9 stock units), S, 1 of N.
        SalesReturn r = returnOf(no, {{2, 5}, {1, 1}, {3, 1}, {4, 1}, {5, 1}});
        withCodes(db, r);
        SalesReturnStore store(db, st);
        const auto saved = store.save(r, Rights::all());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        QCOMPARE(saved.number, QString("000000000107"));
        QVERIFY(prompts->asked.isEmpty());

        // Amounts: X2 5/6 of (600 - 60) + 10 % = 495; X1 1/3 of 330 = 110;
        // M 1/2 of 66 = 33; S 550; N 1/2 of 110 = 55.
        QSqlQuery l = db.query("SELECT KodeBrg, Qty, Bruto, Disc, Netto, PPN, Total, HPP, NoUrutNota, ItemReturLepas, "
                               "QtyStok, StokLepas, nPPN FROM InvoiceReturDetail WHERE ReturID = ? ORDER BY ID",
                               {saved.number});
        QStringList got;
        while (l.next()) {
            QStringList cells;
            for (int i = 0; i < 13; ++i)
                cells << (i == 0 ? Db::toText(l.value(i)) : QString::number(cents(Db::toDouble(l.value(i)))));
            got << cells.join(u' ');
        }
        l.finish();
        // X2: stock 5 back into the sale's trail oldest first: A 3 (first line) at 10, A 2 at 10 -> 50.
        // X1: 1 from the trail's B row at 12. M: 9 at 2. N and S: no card, cost 0.
        QCOMPARE(got, QStringList({"X 500 50000 5000 45000 4500 49500 5000 200 500 500 500 1000",
                                   "X 100 10000 0 10000 1000 11000 1200 100 100 100 100 1000",
                                   "M 100 3000 0 3000 300 3300 1800 300 100 900 900 1000",
                                   "S 100 50000 0 50000 5000 55000 0 400 100 0 0 1000",
                                   "N 100 5000 0 5000 500 5500 0 500 100 100 100 1000"}));
        const double total = 495 + 110 + 33 + 550 + 55;
        QSqlQuery h = db.query("SELECT NoInvoice, TglInvoice, KodeCus, Bruto, Disc, Netto, PPN, Total, Bayar, Saldo, "
                               "DiJurnal, NoUser, nPPN, Ket, Ket2 FROM InvoiceRetur WHERE ReturID = ?",
                               {saved.number});
        QVERIFY(h.next());
        QCOMPARE(Db::toText(h.value(0)), no);
        QCOMPARE(Db::toDate(h.value(1)), QDate(2024, 3, 15));
        QCOMPARE(Db::toText(h.value(2)), QString("C1"));
        QCOMPARE(cents(Db::toDouble(h.value(3))), cents(500 + 100 + 30 + 500 + 50));
        QCOMPARE(cents(Db::toDouble(h.value(4))), cents(50));
        QCOMPARE(cents(Db::toDouble(h.value(5)) + Db::toDouble(h.value(6))), cents(total));
        QCOMPARE(cents(Db::toDouble(h.value(7))), cents(total));
        QCOMPARE(cents(Db::toDouble(h.value(8))), 0);
        QCOMPARE(cents(Db::toDouble(h.value(9))), cents(total));
        QVERIFY(!Db::toBool(h.value(10)));
        QCOMPARE(Db::toText(h.value(11)), QString("07"));
        QCOMPARE(Db::toText(h.value(14)), QString("BROKEN"));
        h.finish();

        QCOMPARE(cents(num(db, "SELECT Bayar FROM Invoice WHERE NoInvoice = ?", {no})), cents(total));
        QCOMPARE(cents(num(db, "SELECT Saldo FROM Invoice WHERE NoInvoice = ?", {no})), cents(invoiceSaldo - total));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'")), cents(customerBefore - total));
        // On hand back, on order released (nothing was delivered).
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(17));
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'X'")), cents(3));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'M'")), cents(91));
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'M'")), cents(9));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'N'")), cents(9));
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'N'")), cents(1));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'S'")), 0);
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM FakturDetail WHERE NoFaktur = 'PO-A'")), cents(5));
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM FakturDetail WHERE NoFaktur = 'PO-B'")), cents(12));
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM FakturDetail WHERE NoFaktur = 'PO-M'")), cents(91));
        // The stock card: a row per pass, Qty2 negated, Saldo running up to OnHand.
        QSqlQuery c = db.query("SELECT KodeBrg, Qty2, Saldo, Harga2, Satuan, Memo FROM Persediaan WHERE NoJurnal = ? "
                               "ORDER BY ID",
                               {saved.number});
        QStringList card;
        while (c.next())
            card << QString("%1 %2 %3 %4 %5")
                        .arg(Db::toText(c.value(0)))
                        .arg(cents(Db::toDouble(c.value(1))))
                        .arg(cents(Db::toDouble(c.value(2))))
                        .arg(cents(Db::toDouble(c.value(3))))
                        .arg(Db::toText(c.value(4)));
        c.finish();
        QCOMPARE(card, QStringList({"X -300 1400 1000 PCS", "X -200 1600 1000 PCS", "X -100 1700 1200 PCS",
                                    "M -900 9100 200 PCS"}));
        QCOMPARE(Db::toText(db.scalar("SELECT Memo FROM Persediaan WHERE NoJurnal = ? ORDER BY ID LIMIT 1",
                                      {saved.number})),
                 QString("Sales Return No.000000000107 Sales Invoice No. %1 Customer-C1 Customer C1").arg(no));
        // Each pass names the trail row, the batch and the stock-card row it moved.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PersediaanRetur r JOIN PersediaanJual j ON j.ID = r.PersediaanJualID "
                           "JOIN FakturDetail f ON f.ID = r.FakturDetailID WHERE r.ReturID = ? AND f.NoFaktur = r.NoPO",
                           {saved.number}),
                 4);
        QCOMPARE(cents(num(db, "SELECT SUM(Qty) FROM PersediaanJual WHERE NoInvoice = ? AND KodeBrg = 'X'", {no})),
                 cents(3));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceDetail WHERE NoInvoice = ? AND QtyRetur = ItemReturLepas "
                           "AND QtyRetur > 0",
                           {no}),
                 5);
        checkStock(db, "X", 20);
        checkStock(db, "M", 100);
    }

    // Both costings, both tax modes, cash on delivery or not, express: the
    // header is the sum of its lines, the cost is what the trail gives back,
    // and the delete brings every figure back to the cent.
    void saveAndDelete_data()
    {
        QTest::addColumn<int>("metode");
        QTest::addColumn<int>("tipePPN");
        QTest::addColumn<bool>("cod");
        QTest::addColumn<double>("express");
        QTest::addColumn<double>("hppX"); // cost of 4 X returned out of 9 sold
        for (int metode : {1, 2})
            for (int tipe : {1, 2})
                for (bool cod : {false, true}) {
                    const double express = cod ? 0 : 50;
                    // Average: 4 at 11; batches: the trail oldest first, A 3 (line 1) then A 1 (line 2).
                    QTest::addRow("costing %d, tax mode %d%s", metode, tipe, cod ? ", cash on delivery" : ", express")
                        << metode << tipe << cod << express << (metode == 1 ? 44.0 : 40.0);
                }
    }
    void saveAndDelete()
    {
        QFETCH(int, metode);
        QFETCH(int, tipePPN);
        QFETCH(bool, cod);
        QFETCH(double, express);
        QFETCH(double, hppX);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(metode, tipePPN);
        const QString no = saveInvoice(db, st, {line("X", 3, 100, tipePPN, -1, 0, express),
                                                line("X", 6, 100, tipePPN, -1, 30, express), line("S", 1, 500, tipePPN),
                                                line("N", 2, 50, tipePPN)},
                                       cod);
        const QStringList before = figures(db);

        SalesReturn r = returnOf(no, {{1, 3}, {2, 1}, {3, 1}, {4, 2}});
        withCodes(db, r);
        SalesReturnStore store(db, st);
        const auto saved = store.save(r, Rights::all());
        QVERIFY2(saved.ok(), qPrintable(saved.message));

        const double lineTotals = num(db, "SELECT SUM(Total) FROM InvoiceReturDetail WHERE ReturID = ?", {saved.number});
        QCOMPARE(cents(num(db, "SELECT Total FROM InvoiceRetur WHERE ReturID = ?", {saved.number})), cents(lineTotals));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceReturDetail WHERE ReturID = ? AND "
                           "ABS(Total - Netto - PPN) > 0.001",
                           {saved.number}),
                 0);
        // Line 1 whole: its own total to the cent; the service and N whole too.
        for (int noUrut : {1, 3, 4})
            QCOMPARE(cents(num(db, "SELECT Total FROM InvoiceReturDetail WHERE ReturID = ? AND NoUrutNota = ?",
                               {saved.number, noUrut})),
                     cents(num(db, "SELECT Total FROM InvoiceDetail WHERE NoInvoice = ? AND NoUrutNota = ?",
                               {no, noUrut})));
        QCOMPARE(cents(num(db, "SELECT SUM(HPP) FROM InvoiceReturDetail WHERE ReturID = ? AND KodeBrg = 'X'",
                           {saved.number})),
                 cents(hppX));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(15));
        // Cash on delivery released nothing; otherwise all of it was still to deliver.
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'X'")), cod ? 0 : cents(5));
        QCOMPARE(cents(num(db, "SELECT SUM(ItemReturLepas) FROM InvoiceDetail WHERE NoInvoice = ?", {no})),
                 cod ? 0 : cents(3 + 1 + 1 + 2));
        checkStock(db, "X", 20);

        const auto removed = store.remove(saved.number, Rights::all());
        QVERIFY2(removed.ok(), qPrintable(removed.message));
        QCOMPARE(figures(db), before);
        checkStock(db, "X", 20);
        // The delete's own card rows: one per pass, Qty2 the pass, Saldo down to OnHand.
        QCOMPARE(cents(num(db, "SELECT SUM(Qty2) FROM Persediaan WHERE NoJurnal = ?", {saved.number})), 0);
        QCOMPARE(prompts->asked.size(), 1); // PesanHapus
        QCOMPARE(prompts->asked.first().text, AppState::instance().PesanHapus);
    }

    // Returns one after the other credit exactly the line; the invoice is paid
    // by them once nothing is left.
    void partialReturnsCreditTheLine()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(2, 2);
        const QString no = saveInvoice(db, st, {line("X", 3, 33.33, 2, -1, 1)});
        SalesReturnStore store(db, st);
        for (const double q : {1.0, 2.0}) {
            SalesReturnStore::Start s = store.start(no);
            QVERIFY(s.ok);
            QCOMPARE(s.lines.size(), 1);
            s.lines[0].qty = q;
            SalesReturn r = returnOf(no, {}, store.proposal());
            r.lines << s.lines[0];
            QVERIFY(store.save(r, Rights::all()).ok());
        }
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceRetur"), 2);
        for (const char *col : {"Bruto", "Disc", "Netto", "PPN", "Total"})
            QCOMPARE(cents(num(db, QString("SELECT SUM(%1) FROM InvoiceReturDetail").arg(col))),
                     cents(num(db, QString("SELECT %1 FROM InvoiceDetail").arg(col))));
        QCOMPARE(cents(num(db, "SELECT Saldo FROM Invoice")), 0);
        QVERIFY(Db::toBool(db.scalar("SELECT PAID FROM Invoice")));
        // Nothing is left: the take-over offers no line.
        const auto after = store.start(no);
        QVERIFY(after.ok);
        QVERIFY(after.lines.isEmpty());
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(20));
        checkStock(db, "X", 20);
    }

    // The return that completes a line takes back exactly the cost the sale
    // booked less what the earlier returns took, to the cent, after another
    // return on the connection completed a line with nothing returned before
    // it (the statement that sums the earlier returns first answered 0).
    void completingReturnTakesTheRestOfTheCost()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(1, 2);
        db.exec("UPDATE Produk SET HPPRata = 10.555 WHERE KodeBrg = 'X'"); // a cost with cents
        const QString whole = saveInvoice(db, st, {line("X", 1, 50, 2)});
        const QString parts = saveInvoice(db, st, {line("X", 3, 50, 2)});
        SalesReturnStore store(db, st);
        auto giveBack = [&](const QString &no, double q) {
            SalesReturnStore::Start s = store.start(no);
            QVERIFY(s.ok);
            QCOMPARE(s.lines.size(), 1);
            s.lines[0].qty = q;
            SalesReturn r = returnOf(no, {}, store.proposal());
            r.lines << s.lines[0];
            const auto saved = store.save(r, Rights::all());
            QVERIFY2(saved.ok(), qPrintable(saved.message));
        };
        const char *taken = "SELECT SUM(d.HPP) FROM InvoiceReturDetail d INNER JOIN InvoiceRetur r ON r.ReturID = d.ReturID "
                            "WHERE r.NoInvoice = ?";
        giveBack(whole, 1);
        QCOMPARE(cents(num(db, taken, {whole})), cents(num(db, "SELECT HPP FROM InvoiceDetail WHERE NoInvoice = ?", {whole})));
        giveBack(parts, 1);
        QVERIFY2(cents(num(db, taken, {parts})) % 100 != 0, "the first return of the line takes a cost with cents");
        giveBack(parts, 2);
        QCOMPARE(cents(num(db, taken, {parts})), cents(num(db, "SELECT HPP FROM InvoiceDetail WHERE NoInvoice = ?", {parts})));
    }

    // Another workstation is in the middle of returning the whole line: its
    // unit holds the invoice row and has raised the line's returned quantity.
    // This save waits for that unit, then finds nothing left and is refused;
    // were the invoice row not held first, it would return the line again.
    void saveWaitsForAReturnUnderWay()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(2, 2);
        const QString no = saveInvoice(db, st, {line("X", 3, 10, 2)});
        SalesReturn whole = returnOf(no, {{1, 3}});
        withCodes(db, whole);
        UnitOfWork::Options quiet;
        quiet.askOnFailure = false;
        UnitOfWork first(db, quiet);
        first.exec("UPDATE Invoice SET Bayar = Bayar WHERE NoInvoice = ?", {no});
        first.exec("UPDATE InvoiceDetail SET QtyRetur = QtyRetur + 3 WHERE NoInvoice = ?", {no});
        SalesReturnStore::Result result;
        OtherWorkstation second(t.dsnName(), [&](Db &other) {
            result = SalesReturnStore(other, st).save(whole, Rights::all());
        });
        QVERIFY(second.stillWaitingAfter(400));
        first.commit();
        QCOMPARE(second.join(), QString());
        QVERIFY(!result.ok());
        QCOMPARE(cents(num(db, "SELECT QtyRetur FROM InvoiceDetail WHERE NoInvoice = ?", {no})), cents(3));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceRetur"), 0);
    }

    // The take-over: the invoice's customer, date and tax, the lines with
    // something left; a cancelled invoice is told, an unknown one is not.
    void takeOver()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(2, 1);
        const QString no = saveInvoice(db, st, {line("X", 3, 100, 1), line("N", 2, 50, 1)});
        SalesReturnStore store(db, st);
        SalesReturn first = returnOf(no, {{2, 2}});
        withCodes(db, first);
        QVERIFY(store.save(first, Rights::all()).ok());
        SalesReturn second = returnOf(no, {{1, 1}}, store.proposal());
        withCodes(db, second);
        QVERIFY(store.save(second, Rights::all()).ok());

        const auto s = store.start(no);
        QVERIFY(s.ok);
        QCOMPARE(s.invoice.kodeCus, QString("C1"));
        QCOMPARE(s.invoice.tglInvoice, QDate(2024, 3, 15));
        QCOMPARE(s.invoice.tipePPNJual, 1);
        QCOMPARE(cents(s.invoice.nPPN), cents(10));
        QCOMPARE(s.lines.size(), 1); // N returned in full
        QCOMPARE(s.lines[0].kodeBrg, QString("X"));
        QCOMPARE(cents(s.lines[0].qty), cents(2));
        QCOMPARE(cents(s.lines[0].returnedBefore), cents(1));
        QCOMPARE(cents(s.lines[0].amounts.total), cents(200));
        QCOMPARE(cents(s.totals.total), cents(200));
        QVERIFY(prompts->asked.isEmpty());

        QVERIFY(!store.start("NOPE").ok);
        QVERIFY(prompts->asked.isEmpty());

        db.exec("UPDATE Invoice SET CANCELED = TRUE WHERE NoInvoice = ?", {no});
        const auto c = store.start(no);
        QVERIFY(!c.ok);
        QCOMPARE(prompts->lastText(), QString("The Order  was canceled ..."));

        const auto shown = store.load("000000000207");
        QVERIFY(shown.found);
        QCOMPARE(shown.invoice.noInvoice, no);
        QCOMPARE(shown.lines.size(), 1);
        QCOMPARE(cents(shown.lines[0].amounts.total), cents(100));
        QCOMPARE(cents(shown.totals.total), cents(100));
        QVERIFY(!store.load("none").found);
        QVERIFY(store.exists("000000000107"));
        QCOMPARE(store.proposal(), QString("000000000307"));
    }

    // Refusals tell the system's words and write nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no add right") << "rights" << "You did not have privilege ...";
        QTest::newRow("no number") << "number" << "Please enter value of  Return No.";
        QTest::newRow("no date") << "date" << "Invalid date formats\r\nExample :";
        QTest::newRow("no invoice") << "invoice" << "Please enter value of  Invoice No.";
        QTest::newRow("unknown invoice") << "unknown" << "";
        QTest::newRow("cancelled invoice") << "cancelled" << "The Order  was canceled ...";
        QTest::newRow("no quantity") << "zero" << "Please enter value of  Qty";
        QTest::newRow("a quantity below 0") << "negative" << "Please enter value of  Qty";
        QTest::newRow("above what is left") << "above" << "Qty is greater than the remaining qty ...\nX";
        QTest::newRow("a line the invoice lacks") << "line" << "\nX";
        QTest::newRow("another item on the line") << "code" << "\nN";
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(2, 2);
        const QString no = saveInvoice(db, st, {line("X", 3, 100, 2)});
        SalesReturnStore store(db, st);
        SalesReturn first = returnOf(no, {{1, 1}});
        withCodes(db, first);
        QVERIFY(store.save(first, Rights::all()).ok());
        const QStringList before = figures(db);

        SalesReturn r = returnOf(no, {{1, 1}}, "000000000207");
        withCodes(db, r);
        Rights rights = Rights::all();
        if (what == "rights")
            rights.add = false;
        else if (what == "number")
            r.returId.clear();
        else if (what == "date")
            r.tglRetur = QDate();
        else if (what == "invoice")
            r.noInvoice.clear();
        else if (what == "unknown")
            r.noInvoice = "01.24.99999";
        else if (what == "cancelled")
            db.exec("UPDATE Invoice SET CANCELED = TRUE WHERE NoInvoice = ?", {no});
        else if (what == "zero")
            r.lines[0].qty = 0;
        else if (what == "negative") {
            r.lines << r.lines[0];
            r.lines[1].qty = -1;
        }
        else if (what == "above")
            r.lines[0].qty = 2.01;
        else if (what == "line")
            r.lines[0].noUrutNota = 7;
        else if (what == "code")
            r.lines[0].kodeBrg = "N";
        const QStringList cancelled = figures(db);
        const auto res = store.save(r, rights);
        QCOMPARE(res.outcome, SalesReturnStore::Outcome::Refused);
        if (what == "unknown")
            QCOMPARE(res.message, AppState::instance().PesanTidakAda);
        else if (what == "line" || what == "code")
            QCOMPARE(res.message, AppState::instance().PesanTidakAda + message);
        else
            QVERIFY2(res.message.startsWith(message), qPrintable(res.message));
        QCOMPARE(prompts->lastText(), res.message);
        QCOMPARE(figures(db), cancelled);
        if (what != "cancelled")
            QCOMPARE(figures(db), before);
    }

    // A return number taken meanwhile gives way to the next free one.
    void takenNumberGivesWay()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(2, 2);
        const QString no = saveInvoice(db, st, {line("X", 3, 100, 2)});
        SalesReturnStore store(db, st);
        const QString proposal = store.proposal();
        QCOMPARE(proposal, QString("000000000107"));
        SalesReturn a = returnOf(no, {{1, 1}}, proposal);
        withCodes(db, a);
        SalesReturn b = a;
        QCOMPARE(store.save(a, Rights::all()).number, proposal);
        QCOMPARE(store.save(b, Rights::all()).number, QString("000000000207"));
        QCOMPARE(cents(num(db, "SELECT QtyRetur FROM InvoiceDetail")), cents(2));
    }

    // Part delivered: what the invoice still had to deliver is released first.
    void releasesWhatWasNotDelivered()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(1, 2);
        const QString no = saveInvoice(db, st, {line("X", 10, 100, 2)});
        // 4 delivered.
        db.exec("UPDATE InvoiceDetail SET ItemAmbil = 4 WHERE NoInvoice = ?", {no});
        db.exec("UPDATE Produk SET OnOrder = OnOrder - 4 WHERE KodeBrg = 'X'");
        SalesReturnStore store(db, st);
        SalesReturn r = returnOf(no, {{1, 3}});
        withCodes(db, r);
        QVERIFY(store.save(r, Rights::all()).ok());
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'X'")), cents(3));
        SalesReturn r2 = returnOf(no, {{1, 5}}, store.proposal());
        withCodes(db, r2);
        QVERIFY(store.save(r2, Rights::all()).ok());
        // 6 were still to deliver: 3 and then 3 of the 5; 2 of the delivered came back.
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'X'")), 0);
        QCOMPARE(cents(num(db, "SELECT ItemReturLepas FROM InvoiceDetail")), cents(6));
        QCOMPARE(cents(num(db, "SELECT QtyRetur FROM InvoiceDetail")), cents(8));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(18));
        QVERIFY(store.remove("000000000107", Rights::all(), false).ok());
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'X'")), cents(3));
        QCOMPARE(cents(num(db, "SELECT ItemReturLepas FROM InvoiceDetail")), cents(3));
    }

    // The delete: refused while goods it put back were sold again or its
    // journal lies in a closed period; a journal of the active period goes
    // with it; without the right nothing happens; Cancel changes nothing.
    void deleteRefusedOrWithItsJournal()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        setGlobal(db, "10", "032024");
        const SalesSettings st = settings(2, 2);
        const QString no = saveInvoice(db, st, {line("X", 20, 100, 2)}); // all of X: both batches emptied
        SalesReturnStore store(db, st, LedgerContext{"032024", "03", "2024", "07", "3200"});
        SalesReturn r = returnOf(no, {{1, 6}});
        withCodes(db, r);
        const auto saved = store.save(r, Rights::all());
        QVERIFY(saved.ok());
        const QStringList before = figures(db);

        QCOMPARE(store.remove(saved.number, Rights::none()).outcome, SalesReturnStore::Outcome::Refused);
        QVERIFY(prompts->asked.isEmpty());
        prompts->queue({Prompter::AnswerCancel});
        QCOMPARE(store.remove(saved.number, Rights::all()).outcome, SalesReturnStore::Outcome::Declined);
        QCOMPARE(figures(db), before);

        // Sold again: a second invoice takes 2 of the returned batch A.
        InvoiceHeader h2 = invoiceHeader("01.24.00002");
        QVERIFY(InvoiceStore(db, st).save(h2, {line("X", 2, 100, 2)}).ok());
        const QStringList resold = figures(db);
        const auto refused = store.remove(saved.number, Rights::all(), false);
        QCOMPARE(refused.outcome, SalesReturnStore::Outcome::Refused);
        QCOMPARE(refused.message, AppState::instance().PesanTidakBisaHapus);
        QCOMPARE(figures(db), resold);
        QVERIFY(InvoiceStore(db, st).cancel("01.24.00002", QDate(2024, 3, 21), "x", Rights::all()).ok());

        // Journalled in a closed period: refused.
        db.exec("UPDATE InvoiceRetur SET DiJurnal = TRUE, JurnalID = 'J1' WHERE ReturID = ?", {saved.number});
        db.exec("INSERT INTO Jurnal (JurnalID, KodeAcc, Jumlah, DK, Posting, Periode) VALUES ('J1', '1120', 10, 'C', "
                "FALSE, '022024')");
        QCOMPARE(store.remove(saved.number, Rights::all(), false).message, AppState::instance().PesanTidakBisaHapus);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceRetur"), 1);

        // Journalled in the active period: the journal goes with the return.
        db.exec("UPDATE Jurnal SET Periode = '032024'");
        QVERIFY(store.remove(saved.number, Rights::all(), false).ok());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE JurnalID = 'J1'"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Koreksi WHERE JurnalID = 'J1'"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceRetur"), 0);
        checkStock(db, "X", 20);
        QVERIFY(!store.remove(saved.number, Rights::all(), false).ok());
    }

    // A sale that took a stock-card row below 0, and an item the card did
    // not follow when it was sold: the return puts back what the trail holds
    // and the rest at the average cost in a row of its own; the delete takes
    // both back exactly.
    void goodsBeyondTheTrail()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"R", 10, 7});
        addCardIn(db, "R", 4, 7); // only 4 of the 10 open on the card
        addProduct(db, {"Q", 10, 5, 0});
        addCustomer(db, "C1", 0);
        const SalesSettings st = settings(2, 2);
        const QString no = saveInvoice(db, st, {line("R", 10, 100, 2), line("Q", 3, 100, 2)});
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM Persediaan WHERE NoJurnal = 'OPEN'")), cents(-6));
        db.exec("UPDATE Produk SET Tipe = 1 WHERE KodeBrg = 'Q'"); // kept on the card from now on
        const QStringList before = figures(db);

        SalesReturnStore store(db, st);
        SalesReturn r = returnOf(no, {{1, 10}, {2, 2}});
        withCodes(db, r);
        const auto saved = store.save(r, Rights::all());
        QVERIFY(saved.ok());
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM Persediaan WHERE NoJurnal = 'OPEN'")), cents(4));
        QCOMPARE(cents(num(db, "SELECT HPP FROM InvoiceReturDetail WHERE KodeBrg = 'R'")), cents(70));
        QCOMPARE(cents(num(db, "SELECT HPP FROM InvoiceReturDetail WHERE KodeBrg = 'Q'")), cents(10));
        // Q's rest: a card row of the return that holds it open, named by its pass.
        QCOMPARE(cents(num(db, "SELECT p.QtySisa FROM Persediaan p JOIN PersediaanRetur r ON r.PersediaanID = p.ID "
                               "WHERE r.KodeBrg = 'Q' AND p.NoJurnal = ?",
                           {saved.number})),
                 cents(2));
        QCOMPARE(cents(num(db, "SELECT Saldo FROM Persediaan WHERE KodeBrg = 'Q' ORDER BY ID DESC LIMIT 1")), cents(9));

        QVERIFY(store.remove(saved.number, Rights::all(), false).ok());
        QCOMPARE(figures(db), before);
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM Persediaan WHERE NoJurnal = 'OPEN'")), cents(-6));
    }

    // An invoice with a return is neither cancelled nor deleted.
    void invoiceWithAReturnStays()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        const SalesSettings st = settings(2, 2);
        const QString no = saveInvoice(db, st, {line("X", 3, 100, 2)});
        SalesReturnStore store(db, st);
        SalesReturn r = returnOf(no, {{1, 1}});
        withCodes(db, r);
        QVERIFY(store.save(r, Rights::all()).ok());
        const QStringList before = figures(db);
        InvoiceStore invoices(db, st);
        QCOMPARE(invoices.cancel(no, QDate(2024, 3, 21), "x", Rights::all()).message,
                 AppState::instance().PesanTidakBisaHapus);
        QCOMPARE(invoices.remove(no, Rights::all(), false).message, AppState::instance().PesanTidakBisaHapus);
        QCOMPARE(figures(db), before);
    }

    // The window's searches read a page at a time give the rows and order the
    // whole statement gave: invoices not cancelled (keying), stored returns.
    void searchPagesKeepTheOrder()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        book(db);
        for (const auto &[no, cus, day, canceled] :
             {std::tuple{"I3", "C1", 5, false}, std::tuple{"I1", "C1", 5, false}, std::tuple{"I2", "C1", 2, false},
              std::tuple{"I9", "C1", 1, true}, std::tuple{"I4", "C2", 1, false}}) {
            db.exec("INSERT INTO Customer (KodeCus, NamaCus) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM Customer WHERE KodeCus = ?)",
                    {QString::fromLatin1(cus), QString::fromLatin1(cus), QString::fromLatin1(cus)});
            db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Bruto, CANCELED) VALUES (?, ?, ?, 10, ?)",
                    {QString::fromLatin1(no), QDate(2024, 3, day), QString::fromLatin1(cus), canceled});
            db.exec("INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, KodeCus, Bruto) VALUES (?, ?, ?, ?, 5)",
                    {QStringLiteral("R") + QString::fromLatin1(no), QString::fromLatin1(no), QDate(2024, 3, 7 - day),
                     QString::fromLatin1(cus)});
        }
        const char *cells = "tttdf";
        auto line = [cells](const SalesReturnSearch::Found &f) { return lineOf({f.kodeCus, f.namaCus, f.number, f.date, f.bruto}, cells); };
        SalesReturnSearch search(db);
        using S = SalesReturnSearch;
        const QStringList invoices = statementLines(
            db, "SELECT c.KodeCus, c.NamaCus, i.NoInvoice, i.TglInvoice, i.Bruto FROM Customer c INNER JOIN Invoice i "
                "ON c.KodeCus = i.KodeCus WHERE i.CANCELED = FALSE ORDER BY c.KodeCus, i.TglInvoice, i.NoInvoice", {}, cells);
        const QStringList returns = statementLines(
            db, "SELECT c.KodeCus, c.NamaCus, r.ReturID, r.TglRetur, r.Bruto FROM Customer c INNER JOIN InvoiceRetur r "
                "ON c.KodeCus = r.KodeCus ORDER BY c.KodeCus, r.TglRetur, r.ReturID", {}, cells);
        QVERIFY(invoices.size() >= 4);
        for (const int page : {1, 2}) {
            S::Pages i = search.invoicePages(S::Everything, {}, {});
            QCOMPARE(pagedLines(i, page, line), invoices);
            S::Pages r = search.returnPages(S::Everything, {}, {});
            QCOMPARE(pagedLines(r, page, line), returns);
        }
        S::Pages named = search.invoicePages(S::CustomerCode, QStringLiteral("c1"), {});
        QCOMPARE(pagedLines(named, 1, line), invoices.filter(QStringLiteral("C1|")));
    }
};

QTEST_MAIN(TestSalesReturnStore)
#include "tst_salesreturnstore.moc"
