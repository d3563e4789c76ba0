// LUMERAK_BOTH_ENGINES
// Purchase returns batch by batch: the take-over of an invoice, the save
// (lines at cents by the invoice's tax mode, batches in stock units and the
// line's unit, the batch's stock-card row, OnHand, the average cost, the
// invoice and the vendor) and the delete that brings every figure back;
// refusals that write nothing; a return from an opening layer; the print.
#include "masterdata/StockEffects.h"
#include "purchasing/PurchaseReturnSearch.h"
#include "tests/support/SearchLines.h"
#include "purchasing/PurchaseReturnStore.h"
#include "report/CetakLaporan.h"
#include "sales/InvoiceStore.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const QDate kReturnDay(2024, 3, 20);

// Every figure a return moves and its delete must bring back (stock-card
// rows: those that were there, by id).
QStringList figures(Db &db, qint64 cardRowsBefore = -1)
{
    QStringList out;
    auto rows = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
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
    rows("SELECT KodeBrg, OnHand, QGudang, HPPRata FROM Produk ORDER BY KodeBrg");
    rows("SELECT ID, QtySisa, QtyRetur FROM FakturDetail ORDER BY ID");
    rows(QStringLiteral("SELECT ID, QtySisa FROM Persediaan WHERE ID <= %1 ORDER BY ID")
             .arg(cardRowsBefore < 0 ? count(db, "SELECT COALESCE(MAX(ID), 0) FROM Persediaan") : cardRowsBefore));
    rows("SELECT NoFaktur, Bayar, Saldo FROM Faktur ORDER BY NoFaktur");
    rows("SELECT KodeSup, SaldoAkhir FROM Supplier ORDER BY KodeSup");
    out << QString::number(count(db, "SELECT COUNT(*) FROM FakturRetur"))
        << QString::number(count(db, "SELECT COUNT(*) FROM FakturReturDetail"));
    return out;
}

double n(Db &db, const QString &sql, const QVariantList &v = {}) { return num(db, sql, v); }

// A return of the given quantities (line unit) by batch, in the order the take-over lists them.
PurchaseReturn returnOf(const PurchaseReturnStore::Start &start, const QList<double> &qtys)
{
    PurchaseReturn r;
    r.returnNo = QStringLiteral("PROPOSED");
    r.proposed = true;
    r.tglFaktur = kReturnDay;
    r.invoiceNo = start.invoice.invoiceNo;
    r.ket = PurchaseReturnStore::noteOf(QStringLiteral("X"), start.invoice);
    for (int i = 0; i < start.lines.size(); ++i) {
        PurchaseReturnLine l = start.lines[i];
        l.qty = i < qtys.size() ? qtys[i] : 0;
        r.lines << l;
    }
    return r;
}

void checkCardEndsAtOnHand(Db &db, const QString &code)
{
    const QVariant last = db.scalar("SELECT Saldo FROM Persediaan WHERE KodeBrg = ? ORDER BY ID DESC LIMIT 1", {code});
    QCOMPARE(cents(Db::toDouble(last)), cents(n(db, "SELECT OnHand FROM Produk WHERE KodeBrg = ?", {code})));
}

} // namespace

class TestPurchaseReturnStore : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // The take-over: one line per batch with something left, in the line's
    // unit; goods capped by OnHand; a service by its batch alone.
    void takeOver()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 0, 0});
        addProduct(db, {"S", 0, 0, 1, true});
        addProduct(db, {"Z", 0, 0});
        addSupplier(db, "V1");
        addCustomer(db, "C1", 0);
        const QString no = buy(db, {purchaseLine("A", 2, 1200, 0, "BOX", 12), purchaseLine("S", 3, 50),
                                    purchaseLine("Z", 5, 10), purchaseLine("A", 4, 90)});
        // 5 pieces of A sold from its first batch (batch costing), all of Z.
        QVERIFY(InvoiceStore(db, salesSettings(2)).save(invoiceHeader("01.24.00001"), {invoiceLine("A", 5, 200),
                                                                                       invoiceLine("Z", 5, 20)})
                    .ok());
        PurchaseReturnStore store(db, purchaseSettings());
        const auto s = store.start("  " + no + " ");
        QVERIFY(s.ok);
        QCOMPARE(s.invoice.invoiceNo, no);
        QCOMPARE(s.invoice.kodeSup, QString("V1"));
        QCOMPARE(s.invoice.namaSup, QString("Vendor V1"));
        QStringList lines;
        for (const PurchaseReturnLine &l : s.lines)
            lines << QString("%1 %2 %3 %4").arg(l.kodeBrg).arg(l.noUrutNota).arg(cents(l.left)).arg(cents(l.qty));
        // A: 19 of 24 pieces left = 1.58 boxes; S 3; Z sold out; A's second batch 4.
        QCOMPARE(lines, QStringList({"A 1 158 158", "S 2 300 300", "A 4 400 400"}));
        QCOMPARE(cents(s.totals.total), cents(s.lines[0].amounts.total + s.lines[1].amounts.total +
                                              s.lines[2].amounts.total));
        QCOMPARE(PurchaseReturnStore::noteOf("0000000001007", s.invoice),
                 QString("Purchases Return No. 0000000001007 SUP-V1 Vendor V1"));

        // An unknown invoice is told.
        QVERIFY(!store.start("NONE").ok);
        QCOMPARE(prompts->lastText(), AppState::instance().PesanTidakAda);
    }

    // Save and delete, per case: the figures after the save, and every figure
    // back after the delete.
    void saveAndDelete_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("typeTax");
        QTest::addColumn<double>("onHandAfter");
        QTest::addColumn<double>("hppRataAfter");
        QTest::addColumn<double>("layerLeft");   // the returned batch's QtySisa, stock units
        QTest::addColumn<double>("returnTotal");
        QTest::addColumn<double>("returnPPN");
        QTest::addColumn<bool>("carded");
        // 2 boxes of 12 at 1,200 a box: return 1 box.
        QTest::newRow("box of 12, tax added") << "box" << 2 << 12.0 << 100.0 << 12.0 << 1320.0 << 120.0 << true;
        QTest::newRow("box of 12, tax included") << "box" << 1 << 12.0 << (2181.82 - 1090.91) / 12 << 12.0 << 1200.0
                                                 << 109.09 << true;
        // 2 sheets of 1.5 x 2 in boxes of 3 at 10 a square metre (18 pieces for 60): return 1 sheet.
        QTest::newRow("sizes and factor") << "sizes" << 2 << 9.0 << (60.0 / 18) << 9.0 << 33.0 << 3.0 << true;
        // 10 at 100 and 10 at 200: return 5 of the second batch.
        QTest::newRow("one item on two batches") << "two" << 2 << 15.0 << (2000.0 / 15) << 5.0 << 1100.0 << 100.0 << true;
        QTest::newRow("a service") << "service" << 2 << 0.0 << 0.0 << 2.0 << 55.0 << 5.0 << false;
        QTest::newRow("Tipe 2 goods") << "tipe2" << 2 << 3.0 << 7.0 << 2.0 << 55.0 << 5.0 << false;
    }
    void saveAndDelete()
    {
        QFETCH(QString, kind);
        QFETCH(int, typeTax);
        QFETCH(double, onHandAfter);
        QFETCH(double, hppRataAfter);
        QFETCH(double, layerLeft);
        QFETCH(double, returnTotal);
        QFETCH(double, returnPPN);
        QFETCH(bool, carded);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addUnit(db, "M2", 2);
        addProduct(db, {"A", 0, 0, kind == "tipe2" ? 2 : 1, kind == "service"});
        if (kind == "tipe2")
            db.exec("UPDATE Produk SET HPPRata = 7");
        addSupplier(db, "V1", 500);
        QList<PurchaseInvoiceLine> bought;
        QList<double> qtys;
        if (kind == "box") {
            bought << purchaseLine("A", 2, 1200, 0, "BOX", 12);
            qtys << 1;
        } else if (kind == "sizes") {
            PurchaseInvoiceLine l = purchaseLine("A", 2, 10, 0, "M2", 3);
            l.panjang = 1.5;
            l.lebar = 2;
            bought << l;
            qtys << 1;
        } else if (kind == "two") {
            bought << purchaseLine("A", 10, 100) << purchaseLine("A", 10, 200);
            qtys << 0 << 5;
        } else {
            bought << purchaseLine("A", 3, 50) << purchaseLine("A", 1, 0);
            qtys << 1;
        }
        const QString no = buy(db, bought, typeTax);
        QVERIFY(!no.isEmpty());
        const qint64 cardsBefore = count(db, "SELECT COALESCE(MAX(ID), 0) FROM Persediaan");
        const QStringList before = figures(db);
        const double invoiceSaldo = n(db, "SELECT Saldo FROM Faktur");

        PurchaseReturnStore store(db, purchaseSettings());
        const auto start = store.start(no);
        QVERIFY(start.ok);
        prompts->queue({Prompter::AnswerYes});
        const auto r = store.save(returnOf(start, qtys), Rights::all());
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.number, QString("000000000107"));
        QCOMPARE(prompts->asked.first().text, PurchaseReturnStore::question());

        // The returned batch: QtySisa in stock units, QtyRetur in the line's unit.
        const int batch = kind == "two" ? 1 : 0;
        const double q = qtys[batch];
        QSqlQuery l = db.query("SELECT d.QtySisa, d.QtyRetur, d.PersediaanID, r.Total, r.PPN, r.Netto, r.QtyStok, r.Nilai, "
                               "r.PersediaanID, r.QtyKartu, r.NoUrutNota, r.Qty, r.FakturDetailID, d.ID "
                               "FROM FakturReturDetail r JOIN FakturDetail d ON d.ID = r.FakturDetailID");
        QVERIFY(l.next());
        QCOMPARE(cents(Db::toDouble(l.value(0))), cents(layerLeft));
        QCOMPARE(cents(Db::toDouble(l.value(1))), cents(q));
        QCOMPARE(cents(Db::toDouble(l.value(3))), cents(returnTotal));
        QCOMPARE(cents(Db::toDouble(l.value(4))), cents(returnPPN));
        QCOMPARE(cents(Db::toDouble(l.value(5)) + Db::toDouble(l.value(4))), cents(returnTotal));
        QCOMPARE(cents(Db::toDouble(l.value(7))), cents(Db::toDouble(l.value(5)))); // value taken out = the line's net
        QCOMPARE(l.value(8).isNull(), !carded);
        if (carded) {
            QCOMPARE(l.value(8).toLongLong(), l.value(2).toLongLong()); // the layer's own card row
            QCOMPARE(cents(Db::toDouble(l.value(9))), cents(Db::toDouble(l.value(6))));
            QCOMPARE(cents(n(db, "SELECT QtySisa FROM Persediaan WHERE ID = ?", {l.value(2)})), cents(layerLeft));
        }
        QCOMPARE(l.value(10).toInt(), batch + 1);
        QCOMPARE(cents(Db::toDouble(l.value(11))), cents(q));
        QVERIFY(!l.next());
        l.finish();

        // Header = the stored line; invoice and vendor by the total.
        QSqlQuery h = db.query("SELECT NoPO, KodeSup, Total, PPN, Bayar, Saldo, Ket, TglFaktur, TglPO, NoUser FROM FakturRetur");
        QVERIFY(h.next());
        QCOMPARE(Db::toText(h.value(0)), no);
        QCOMPARE(Db::toText(h.value(1)), QString("V1"));
        QCOMPARE(cents(Db::toDouble(h.value(2))), cents(returnTotal));
        QCOMPARE(cents(Db::toDouble(h.value(3))), cents(returnPPN));
        QCOMPARE(cents(Db::toDouble(h.value(4))), 0);
        QCOMPARE(cents(Db::toDouble(h.value(5))), cents(returnTotal));
        QCOMPARE(Db::toText(h.value(6)), QString("Purchases Return No. X SUP-V1 Vendor V1"));
        QCOMPARE(Db::toDate(h.value(7)), kReturnDay);
        QCOMPARE(Db::toDate(h.value(8)), QDate(2024, 3, 15));
        h.finish();
        QCOMPARE(cents(n(db, "SELECT Bayar FROM Faktur")), cents(returnTotal));
        QCOMPARE(cents(n(db, "SELECT Saldo FROM Faktur")), cents(invoiceSaldo - returnTotal));
        QCOMPARE(cents(n(db, "SELECT SaldoAkhir FROM Supplier")), cents(500 + invoiceSaldo - returnTotal));

        // Stock.
        QCOMPARE(cents(n(db, "SELECT OnHand FROM Produk")), cents(onHandAfter));
        QCOMPARE(cents(n(db, "SELECT QGudang FROM Produk")), cents(onHandAfter));
        QCOMPARE(cents(n(db, "SELECT HPPRata FROM Produk")), cents(hppRataAfter));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan WHERE NoJurnal = ?", {r.number}), carded ? 1 : 0);
        if (carded) {
            QSqlQuery c = db.query("SELECT NoRef, Memo, Qty1, Qty2, Harga2, Saldo, QtySisa FROM Persediaan WHERE NoJurnal = ?",
                                   {r.number});
            QVERIFY(c.next());
            QCOMPARE(Db::toText(c.value(0)), no);
            QCOMPARE(Db::toText(c.value(1)), QString("Purchases Return No. X SUP-V1 Vendor V1"));
            QCOMPARE(cents(Db::toDouble(c.value(2))), 0);
            QCOMPARE(cents(Db::toDouble(c.value(5))), cents(onHandAfter));
            QCOMPARE(cents(Db::toDouble(c.value(6))), 0);
            c.finish();
            checkCardEndsAtOnHand(db, "A");
        }

        // The delete brings every figure back; the stock card keeps both rows.
        prompts->queue({Prompter::AnswerOk, Prompter::AnswerYes});
        const auto d = store.remove(r.number, Rights::all());
        QVERIFY2(d.ok(), qPrintable(d.message));
        QCOMPARE(figures(db, cardsBefore), before);
        if (carded) {
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan WHERE NoJurnal = ?", {r.number}), 2);
            QCOMPARE(Db::toText(db.scalar("SELECT Memo FROM Persediaan ORDER BY ID DESC LIMIT 1")),
                     "Purchases Return (DELETE) P.O No. " + r.number);
            checkCardEndsAtOnHand(db, "A");
        }
        // A second delete finds nothing.
        QCOMPARE(store.remove(r.number, Rights::all(), false).outcome, PurchaseReturnStore::Outcome::Refused);
        QCOMPARE(prompts->lastText(), AppState::instance().PesanTidakAda);
    }

    // Refusals write nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const AppState &s = AppState::instance();
        const QString above = PurchaseReturnStore::aboveRemaining() + "\nA";
        QTest::newRow("above the batch's rest") << "above" << above;
        QTest::newRow("after a sale from the batch") << "soldLayers" << above;
        QTest::newRow("a second return of the rest") << "second" << above;
        QTest::newRow("above what is on hand") << "soldAverage" << above;
        QTest::newRow("unknown invoice") << "invoice" << s.PesanTidakAda;
        QTest::newRow("unknown vendor") << "vendor" << PurchaseReturnStore::vendorMissing();
        QTest::newRow("number in use") << "number" << s.PesanSudahAda + " (000000000107)...";
        QTest::newRow("no quantity") << "zero" << s.PesanIsikan + "Qty";
        QTest::newRow("no add right") << "right" << "You did not have privilege ...";
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 0, 0});
        addSupplier(db, "V1");
        addCustomer(db, "C1", 0);
        const QString no = buy(db, {purchaseLine("A", 24, 10)});
        PurchaseReturnStore store(db, purchaseSettings());
        const auto start = store.start(no);
        QVERIFY(start.ok);
        PurchaseReturn r = returnOf(start, {5});
        if (kind == "above")
            r.lines[0].qty = 25;
        else if (kind == "soldLayers" || kind == "soldAverage")
            QVERIFY(InvoiceStore(db, salesSettings(kind == "soldLayers" ? 2 : 1))
                        .save(invoiceHeader("01.24.00001"), {invoiceLine("A", 20, 20)})
                        .ok());
        else if (kind == "second") {
            r.lines[0].qty = 24;
            QVERIFY(store.save(r, Rights::all(), false).ok());
            r.lines[0].qty = 1;
        } else if (kind == "invoice")
            r.invoiceNo = "NONE";
        else if (kind == "vendor")
            db.exec("DELETE FROM Supplier");
        else if (kind == "number") {
            QVERIFY(store.save(returnOf(start, {1}), Rights::all(), false).ok());
            r.returnNo = "000000000107";
            r.proposed = false;
        } else if (kind == "zero")
            r.lines[0].qty = 0;
        const QStringList before = figures(db);
        Rights rights = Rights::all();
        if (kind == "right")
            rights.add = false;
        const auto res = store.save(r, rights, false);
        QCOMPARE(res.outcome, PurchaseReturnStore::Outcome::Refused);
        QCOMPARE(res.message, message);
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(figures(db), before);
    }

    // No to the question writes nothing; without the delete right nothing is deleted.
    void questionsAndRights()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 0, 0});
        addSupplier(db, "V1");
        const QString no = buy(db, {purchaseLine("A", 4, 10)});
        PurchaseReturnStore store(db, purchaseSettings());
        const QStringList before = figures(db);
        prompts->queue({Prompter::AnswerNo});
        QCOMPARE(store.save(returnOf(store.start(no), {1}), Rights::all()).outcome, PurchaseReturnStore::Outcome::Declined);
        QCOMPARE(figures(db), before);
        const auto r = store.save(returnOf(store.start(no), {1}), Rights::all(), false);
        QVERIFY(r.ok());
        const QStringList saved = figures(db);
        Rights noDelete = Rights::all();
        noDelete.hapus = false;
        QCOMPARE(store.remove(r.number, noDelete).outcome, PurchaseReturnStore::Outcome::Refused);
        prompts->queue({Prompter::AnswerCancel});
        QCOMPARE(store.remove(r.number, Rights::all()).outcome, PurchaseReturnStore::Outcome::Declined);
        prompts->queue({Prompter::AnswerOk, Prompter::AnswerNo});
        QCOMPARE(store.remove(r.number, Rights::all()).outcome, PurchaseReturnStore::Outcome::Declined);
        QCOMPARE(figures(db), saved);
    }

    // A return from an opening layer (no stock-card row of its own) lowers no
    // stock-card row; its delete raises none.
    void openingLayer()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 10, 10});
        addCardIn(db, "A", 10, 10);
        addLayer(db, "OPEN1", "A", 10, 1, 100, 10);
        addSupplier(db, "V1");
        db.exec("INSERT INTO Faktur (NoFaktur, KodeSup, TglFaktur, Total, Saldo, TypeTaxBeli) VALUES ('OPEN1', 'V1', ?, 100, 100, 2)",
                {QDate(2024, 3, 1)});
        PurchaseReturnStore store(db, purchaseSettings());
        const auto start = store.start("OPEN1");
        QVERIFY(start.ok);
        QCOMPARE(start.lines.size(), 1);
        const auto r = store.save(returnOf(start, {4}), Rights::all(), false);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(cents(n(db, "SELECT QtySisa FROM Persediaan WHERE Memo = 'IN'")), cents(10));
        QVERIFY(db.scalar("SELECT PersediaanID FROM FakturReturDetail").isNull());
        QCOMPARE(cents(n(db, "SELECT QtySisa FROM FakturDetail")), cents(6));
        QCOMPARE(cents(n(db, "SELECT OnHand FROM Produk")), cents(6));
        checkCardEndsAtOnHand(db, "A");
        QVERIFY(store.remove(r.number, Rights::all(), false).ok());
        QCOMPARE(cents(n(db, "SELECT QtySisa FROM Persediaan WHERE Memo = 'IN'")), cents(10));
        QCOMPARE(cents(n(db, "SELECT QtySisa FROM FakturDetail")), cents(10));
        checkCardEndsAtOnHand(db, "A");
    }

    // The search: purchase invoices while keying (no criterion: those with a
    // balance), stored returns while browsing; values bound and literal, a
    // date finds its day.
    void search_data()
    {
        QTest::addColumn<bool>("keying");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("found");
        const QDate none;
        QTest::newRow("invoices with a balance") << true << "" << "ignored" << none << QStringList{"V1 P1", "V2 P2"};
        QTest::newRow("order number, any balance") << true << " order number " << "" << none
                                                   << QStringList{"V1 P1", "V1 P3", "V2 P2"};
        QTest::newRow("order date") << true << "Order Date" << "" << QDate(2024, 3, 10) << QStringList{"V1 P1", "V1 P3"};
        QTest::newRow("vendor name with a quote") << true << "Vendor Name" << "o'ne" << none << QStringList{"V2 P2"};
        QTest::newRow("a percent sign is literal") << true << "Vendor Name" << "%" << none << QStringList{};
        QTest::newRow("vendor code") << true << "VENDOR CODE" << "v2" << none << QStringList{"V2 P2"};
        QTest::newRow("every return") << false << "" << "" << none << QStringList{"V1 R1", "V2 R2"};
        QTest::newRow("return id") << false << "Return ID" << "R2" << none << QStringList{"V2 R2"};
        QTest::newRow("return date") << false << "Return Date" << "" << QDate(2024, 3, 21) << QStringList{"V2 R2"};
    }
    void search()
    {
        QFETCH(bool, keying);
        QFETCH(QString, criterion);
        QFETCH(QString, value);
        QFETCH(QDate, date);
        QFETCH(QStringList, found);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        addSupplier(db, "V1");
        addSupplier(db, "V2");
        db.exec("UPDATE Supplier SET NamaSup = 'O''Neil' WHERE KodeSup = 'V2'");
        addPurchaseOrder(db, "P1", "V1", "A", 1, 10, true);
        addPurchaseOrder(db, "P3", "V1", "A", 1, 10, true);
        addPurchaseOrder(db, "P2", "V2", "A", 1, 10, true);
        db.exec("UPDATE PO SET TglPO = ? WHERE NoPO = 'P2'", {QDate(2024, 3, 11)});
        for (const char *no : {"P1", "P2", "P3"})
            db.exec("INSERT INTO Faktur (NoFaktur, KodeSup, TglFaktur, Total, Saldo) SELECT NoPO, KodeSup, TglPO, 10, "
                    "CASE WHEN NoPO = 'P3' THEN 0 ELSE 10 END FROM PO WHERE NoPO = ?",
                    {QString::fromLatin1(no)});
        db.exec("INSERT INTO FakturRetur (NoFaktur, NoPO, TglFaktur, KodeSup, Total) VALUES ('R1', 'P1', ?, 'V1', 5)",
                {QDate(2024, 3, 20)});
        db.exec("INSERT INTO FakturRetur (NoFaktur, NoPO, TglFaktur, KodeSup, Total) VALUES ('R2', 'P2', ?, 'V2', 5)",
                {QDate(2024, 3, 21)});
        PurchaseReturnSearch search(db);
        const auto c = PurchaseReturnSearch::criterionOf(criterion);
        const auto rows = keying ? search.invoices(c, value, date) : search.returns(c, value, date);
        QStringList got;
        for (const auto &r : rows)
            got << r.kodeSup + u' ' + r.number;
        QCOMPARE(got, found);
        QCOMPARE(PurchaseReturnSearch::captions(keying, true).size(), 7);
        // Read a page at a time: the same rows in the same order.
        auto line = [](const PurchaseReturnSearch::Found &f) {
            return lineOf({f.kodeSup, f.namaSup, f.number, f.date, f.otherNumber, f.otherDate, f.total}, "tttdtdf");
        };
        QStringList whole;
        for (const auto &r : rows)
            whole << line(r);
        for (const int page : {1, 2}) {
            PurchaseReturnSearch::Pages pages = keying ? search.invoicePages(c, value, date) : search.returnPages(c, value, date);
            QCOMPARE(pagedLines(pages, page, line), whole);
        }
    }

    // The print of the return shown, read back from its PDF; refused without
    // the right and for a number no return bears.
    void print()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"A", 0, 0});
        addSupplier(db, "V1");
        const QString no = buy(db, {purchaseLine("A", 4, 10)});
        PurchaseReturnStore store(db, purchaseSettings());
        const auto r = store.save(returnOf(store.start(no), {3}), Rights::all(), false);
        QVERIFY(r.ok());
        Rights noPrint = Rights::all();
        noPrint.print = false;
        QVERIFY(!store.printRequest(r.number, noPrint).ok);
        QCOMPARE(prompts->lastText(), QString("You did not have privilege ..."));
        QVERIFY(!store.printRequest("NONE", Rights::all()).ok);
        const auto p = store.printRequest(" " + r.number + " ", Rights::all());
        QVERIFY(p.ok);
        QCOMPARE(p.request.reportName, QString("PORetur"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("retur.pdf");
        QVERIFY(CetakLaporan::renderToPdf(db, p.request, pdf) >= 1);
        const QString text = squeezed(pdfText(pdf));
        QVERIFY2(text.contains(r.number) && text.contains(no) && text.contains("Vendor V1") && text.contains("Item A") &&
                     text.contains("33.00"),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestPurchaseReturnStore)
#include "tst_purchasereturnstore.moc"
