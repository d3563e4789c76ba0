// LUMERAK_BOTH_ENGINES
// Delivery of sales invoices: what a new delivery offers, the save with its
// refusals (nothing written), two workstations delivering the last quantity,
// un-delivery as the exact inverse, receipts and balances left alone, the
// delivery screen's search, the Paid check and the invoice print.
#include "report/CetakLaporan.h"
#include "sales/DeliveryStore.h"
#include "sales/InvoiceStore.h"
#include "sales/PackingSearch.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/PdfText.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The invoice number bookInvoice stores. The figures, delivery and money helpers and every test
// read this one invoice through it.
const QString kInv = QStringLiteral("01.24.00001");

QString deliveryNo(int counter)
{
    // Builds the number the store is expected to propose: "01.", the two-digit current year, a
    // dot, then the counter zero-padded to five digits. For example, counter 2 gives
    // "01.yy.00002". The year comes from today's date, not from the delivery date 2024-03-21 that
    // the helpers set.
    return QStringLiteral("01.%1.%2").arg(QDate::currentDate().toString("yy")).arg(counter, 5, 10, QLatin1Char('0'));
}

// An invoice of order SO1, packed:
//   X 3 in a unit of factor 2                       (6 on order)
//   S 2, a service                                  (nothing on order)
//   N 4, an item kept off the stock card            (4 on order)
//   X 2.5 of 1.5 x 2 in M2 (two sizes), factor 2    (15 on order)
void bookInvoice(Db &db)
{
    // After this setup, figures reports X with 2100 on order and 7900 on hand. That is 21 pieces
    // on order: 6 from the boxed line plus 15 from the sized line.
    addProduct(db, {"X", 100, 5});
    addProduct(db, {"S", 0, 0, 1, true});
    addProduct(db, {"N", 0, 0, 0});
    addUnit(db, "M2", 2);
    addCustomer(db, "C1", 0);
    addOrder(db, "SO1", "C1", 1000, 0);
    InvoiceHeader h = invoiceHeader(kInv);
    h.noSalesOrder = "SO1";
    // Three in a unit of factor 2, so this line puts 3 × 2 = 6 pieces on order.
    InvoiceLine x = invoiceLine("X", 3, 10);
    x.unitFactor = 2;
    // The fourth argument, 7.5, equals 2.5 × 1.5 × 2. Times the unit factor 2, it gives the 15
    // pieces on order stated above.
    InvoiceLine sized = invoiceLine("X", 2.5, 10, 7.5);
    sized.satuan = "M2";
    sized.panjang = 1.5;
    sized.lebar = 2;
    sized.unitFactor = 2;
    // The order of the four lines matters. delivery() hands out quantities by position, and
    // figures lists lines by NoUrutNota, so {a, b, c, d} means X, S, N, then the sized X.
    QVERIFY(InvoiceStore(db, salesSettings(1)).save(h, {x, invoiceLine("S", 2, 10), invoiceLine("N", 4, 10), sized}).ok());
    // Marks the invoice and its order as packed. start and save refuse an invoice whose QC is
    // false, as the "unpacked" rows show.
    db.exec("UPDATE Invoice SET QC = TRUE");
    db.exec("UPDATE SalesOrder SET QC = TRUE");
}

// ItemAmbil of every line, OnOrder of the products, the delivered marks and the rows.
QStringList figures(Db &db)
{
    // Returns ten entries in a fixed order: four invoice lines, three products (N, S, X), the
    // invoice TAKE flag, the order TAKE flag, and the row counts. Tests slice it with mid(0, 7) or
    // mid(4, 3).
    QStringList out;
    QSqlQuery q = db.query("SELECT KodeBrg, ItemKe, ItemAmbil FROM InvoiceDetail ORDER BY NoUrutNota");
    // Amounts go through cents, so a line with 1.5 delivered reads "X/1 150".
    while (q.next())
        out << QString("%1/%2 %3").arg(Db::toText(q.value(0))).arg(q.value(1).toInt()).arg(cents(Db::toDouble(q.value(2))));
    // Finishes the first query before the next one opens on the same connection.
    q.finish();
    QSqlQuery p = db.query("SELECT KodeBrg, OnOrder, OnHand FROM Produk ORDER BY KodeBrg");
    while (p.next())
        out << QString("%1 order %2 hand %3")
                   .arg(Db::toText(p.value(0)))
                   .arg(cents(Db::toDouble(p.value(1))))
                   .arg(cents(Db::toDouble(p.value(2))));
    p.finish();
    // The TAKE flags come out as 0 or 1, so a delivered invoice reads "inv 1".
    out << QString("inv %1").arg(int(Db::toBool(db.scalar("SELECT TAKE FROM Invoice WHERE NoInvoice = ?", {kInv}))));
    out << QString("so %1").arg(int(Db::toBool(db.scalar("SELECT TAKE FROM SalesOrder WHERE NoSO = 'SO1'"))));
    // The first count is delivery headers (Collected), the second is delivery lines
    // (CollectedDetail).
    out << QString("rows %1 %2")
               .arg(count(db, "SELECT COUNT(*) FROM Collected"))
               .arg(count(db, "SELECT COUNT(*) FROM CollectedDetail"));
    return out;
}

// A delivery of the invoice with the quantities given per line (invoice order).
Delivery delivery(Db &db, const QList<double> &qty, const QString &no = QString())
{
    // When no number is given, each call asks the store for a fresh proposal. Two deliveries built
    // before either is saved therefore carry the same number, which the concurrency tests rely on.
    DeliveryStore store(db, salesSettings(1));
    Delivery d;
    d.noInvoice = kInv;
    d.noPengambilan = no.isEmpty() ? store.proposal() : no;
    // The date and the 14:00 time are fixed, so the saved header can be checked exactly.
    d.tglPengambilan = QDate(2024, 3, 21);
    d.jamPengambilan = QDateTime(d.tglPengambilan, QTime(14, 0));
    d.ket = QStringLiteral("driver's copy");
    // Starts from the store's own lines for the invoice and overwrites only the delivered
    // quantity.
    d.lines = store.lines(kInv);
    for (int i = 0; i < d.lines.size(); ++i)
        d.lines[i].delivered = i < qty.size() ? qty[i] : 0.0;
    return d;
}

// Receipts, vouchers, payments and the balances they moved.
QStringList money(Db &db)
{
    QStringList out;
    // Each query gives four columns joined by '|'. The balance queries pad with empty columns so
    // they fit the same shape.
    auto rows = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 4; ++i)
                cells << Db::toText(q.value(i));
            out << cells.join('|');
        }
        q.finish();
    };
    rows("SELECT NoBKM, Jumlah, Status, RekID FROM BKM ORDER BY NoBKM");
    rows("SELECT NoBKM, Jumlah, Memo, NoInvoice FROM InvoiceBayar ORDER BY ID");
    // Covers the invoice's paid amount, balance, PAID flag and KODEGERAK, which a delivery must
    // not move.
    rows("SELECT Bayar, Saldo, PAID, KODEGERAK FROM Invoice ORDER BY NoInvoice");
    rows("SELECT KodeCus, SaldoAkhir, '', '' FROM Customer ORDER BY KodeCus");
    rows("SELECT RekID, SaldoAkhir, '', '' FROM Bank ORDER BY RekID");
    rows("SELECT NoSO, Bayar, Saldo, PAID FROM SalesOrder ORDER BY NoSO");
    return out;
}

} // namespace

class TestDeliveryStore : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each test starts signed in.
    void init() { signInForSales(); }

    void startRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // One text is shared by the COD, fully delivered and fully released rows. Messages are
        // compared verbatim, spelling included.
        const QString nothing = DeliveryStore::nothingToDeliver();
        QTest::newRow("no add right") << kInv << false << "" << "You did not have privilege ...";
        // An empty number asks for a number, while blanks in the next row are looked up and
        // reported as not found.
        QTest::newRow("empty number") << "" << true << "" << "Please enter Order Number ...";
        QTest::newRow("blanks") << "  " << true << "" << "Order not foud...";
        QTest::newRow("unknown") << "01.24.09999" << true << "" << "Order not foud...";
        QTest::newRow("cancelled and deleted") << kInv << true << "UPDATE Invoice SET CANCELED = TRUE, DELETED = TRUE"
                                               << "The Order was CANCELLED...";
        QTest::newRow("deleted") << kInv << true << "UPDATE Invoice SET DELETED = TRUE" << "The Order was DELETED...";
        QTest::newRow("unpacked") << kInv << true << "UPDATE Invoice SET QC = FALSE"
                                  << "Please enter order packaging process...";
        QTest::newRow("cash on delivery") << kInv << true << "UPDATE Invoice SET COD = TRUE" << nothing;
        // "DELIVER" is not SQL. startRefusals treats it as a signal to save a delivery of every
        // line's full quantity first.
        QTest::newRow("all delivered") << kInv << true << "DELIVER" << nothing;
        // Setting the released amount to each line's whole quantity leaves nothing to deliver,
        // even though nothing was delivered.
        QTest::newRow("all released by returns") << kInv << true << "UPDATE InvoiceDetail SET ItemReturLepas = Qty"
                                                 << nothing;
    }
    void startRefusals()
    {
        QFETCH(QString, number);
        QFETCH(bool, add);
        QFETCH(QString, change);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        if (change == "DELIVER")
            QVERIFY(DeliveryStore(db, salesSettings(1)).save(delivery(db, {3, 2, 4, 2.5}), Rights::all()).ok());
        else if (!change.isEmpty())
            db.exec(change);
        Rights rights = Rights::all();
        rights.add = add;
        // Every row expects a refusal with no offered lines.
        const auto s = DeliveryStore(db, salesSettings(1)).start(number, rights);
        QVERIFY(!s.ok);
        QCOMPARE(s.message, message);
        // Exactly one prompt is shown, and it carries the same text the result returns.
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastText(), message);
        QVERIFY(s.lines.isEmpty());
    }

    // A new delivery offers each line's quantity left (less what returns
    // released), by line key; the counter runs on.
    void startOffersWhatIsLeft()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        DeliveryStore store(db, salesSettings(1));
        auto s = store.start(kInv, Rights::all());
        QVERIFY(s.ok);
        // With no earlier delivery, the counter starts at 1.
        QCOMPARE(s.proposal, deliveryNo(1));
        QVERIFY(!s.earlier);
        QCOMPARE(s.lines.size(), 4);
        QCOMPARE(cents(s.lines[3].delivered), cents(2.5));
        // The sized line is the second X line, so its ItemKe is 2, and ItemTotal counts the
        // invoice's two X lines. Together they form the line key.
        QCOMPARE(s.lines[3].itemKe, 2);
        QCOMPARE(s.lines[3].itemTotal, 2);
        // Pieces: 3 x 2 + 2 + 4 + 2.5 x 2.
        QCOMPARE(s.totalPieces, 17);
        QVERIFY(!store.hasDeliveries(kInv));
        QCOMPARE(cents(store.remaining(kInv)), cents(17));

        // Delivers 1.5 of X/1, all of S, none of N and 0.5 of X/2.
        QVERIFY(store.save(delivery(db, {1.5, 2, 0, 0.5}), Rights::all()).ok());
        db.exec("UPDATE InvoiceDetail SET ItemReturLepas = 1 WHERE KodeBrg = 'N'");
        s = store.start(kInv, Rights::all());
        QVERIFY(s.ok);
        // After that delivery, start reports an earlier one and proposes counter 2.
        QVERIFY(s.earlier);
        QCOMPARE(s.proposal, deliveryNo(2));
        // Collects only the lines still offered; S, delivered whole, drops out.
        QStringList offered;
        for (const DeliveryLine &l : s.lines)
            offered << QString("%1/%2 %3").arg(l.kodeBrg).arg(l.itemKe).arg(cents(l.delivered));
        // S went whole; N keeps 4 less the 1 a return released.
        QCOMPARE(offered, QStringList({"X/1 150", "N/1 300", "X/2 200"}));
        // What every line shows: delivered over all deliveries by line key.
        QStringList shown;
        // deliveredBefore sums every saved delivery for the line key, so N shows 0 even though a
        // return released 1 of it.
        for (const DeliveryLine &l : store.lines(kInv))
            shown << QString("%1/%2 %3").arg(l.kodeBrg).arg(l.itemKe).arg(cents(l.deliveredBefore));
        QCOMPARE(shown, QStringList({"X/1 150", "S/1 200", "N/1 0", "X/2 50"}));
        // (3 - 1.5) x 2 + 0 + (4 - 1) + (2.5 - 0.5) x 2
        QCOMPARE(cents(store.remaining(kInv)), cents(10));
        QVERIFY(prompts->asked.isEmpty());
    }

    void saveWritesDeliveryAndMovesLinesAndStock()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        // Before any delivery, ItemAmbil is 0 on every line, and no TAKE flag or delivery row
        // exists.
        QCOMPARE(figures(db), QStringList({"X/1 0", "S/1 0", "N/1 0", "X/2 0", "N order 400 hand -400",
                                           "S order 0 hand 0", "X order 2100 hand 7900", "inv 0", "so 0", "rows 0 0"}));
        DeliveryStore store(db, salesSettings(1));
        // A fraction, the service, a line left out, two sizes and a factor.
        const auto r = store.save(delivery(db, {1.5, 2, 0, 1}), Rights::all());
        QVERIFY(r.ok());
        QCOMPARE(r.number, deliveryNo(1));
        // X: 1.5 x 2 + 1 x 1.5 x 2 x 2 = 9 off order; on hand stays.
        QCOMPARE(figures(db), QStringList({"X/1 150", "S/1 200", "N/1 0", "X/2 100", "N order 400 hand -400",
                                           "S order 0 hand 0", "X order 1200 hand 7900", "inv 1", "so 1", "rows 1 3"}));
        QSqlQuery q = db.query("SELECT Ket, NoInvoice, KodeCus, NoUser, KodePerusahaan, KodeCabang, TglPengambilan, "
                               "JamPengambilan FROM Collected");
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), QString("driver's copy")); // as typed
        QCOMPARE(Db::toText(q.value(1)), kInv);
        QCOMPARE(Db::toText(q.value(2)), QString("C1"));
        // Columns three to five must hold the codes "07", "01" and "01" that the store wrote with
        // the header.
        QCOMPARE(Db::toText(q.value(3)), QString("07"));
        QCOMPARE(Db::toText(q.value(4)), QString("01"));
        QCOMPARE(Db::toText(q.value(5)), QString("01"));
        QCOMPARE(Db::toDate(q.value(6)), QDate(2024, 3, 21));
        QCOMPARE(q.value(7).toDateTime(), QDateTime(QDate(2024, 3, 21), QTime(14, 0)));
        q.finish();
        QSqlQuery d = db.query("SELECT KodeBrg, Qty, ItemAmbil, Panjang, Lebar, Qty2, ItemKe, ItemTotal, Satuan "
                               "FROM CollectedDetail ORDER BY ID");
        QStringList rows;
        while (d.next()) {
            QStringList cells;
            for (int i = 0; i < 9; ++i)
                cells << (i == 0 || i == 8 ? Db::toText(d.value(i)) : QString::number(cents(Db::toDouble(d.value(i)))));
            rows << cells.join(' ');
        }
        // The columns are code, invoice Qty, delivered, Panjang, Lebar, Qty2, ItemKe, ItemTotal
        // and unit. Unsized lines show 1 × 1, lines given no unit show BOX, and in these rows Qty2
        // matches each line's unit factor (2, 1, 2).
        QCOMPARE(rows, QStringList({"X 300 150 100 100 200 100 200 BOX", "S 200 200 100 100 100 100 100 BOX",
                                    "X 250 100 150 200 200 200 200 M2"}));
        QVERIFY(prompts->asked.isEmpty());

        // The rest in a second delivery: nothing left, and the latest is the one shown.
        QVERIFY(store.save(delivery(db, {1.5, 0, 4, 1.5}), Rights::all()).ok());
        QCOMPARE(figures(db).mid(4, 3), QStringList({"N order 0 hand -400", "S order 0 hand 0", "X order 0 hand 7900"}));
        QCOMPARE(cents(store.remaining(kInv)), 0);
        // latest picks the second delivery, even though both carry the same date.
        QCOMPARE(store.latest(kInv).number, deliveryNo(2));
    }

    // Two deliveries, then un-delivering each (older first, then the other
    // way): every figure comes back exactly; TAKE stays while one remains.
    void undeliverIsTheExactInverse_data()
    {
        QTest::addColumn<bool>("olderFirst");
        QTest::newRow("older first") << true;
        QTest::newRow("latest first") << false;
    }
    void undeliverIsTheExactInverse()
    {
        QFETCH(bool, olderFirst);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        DeliveryStore store(db, salesSettings(1));
        const QStringList before = figures(db);
        // Delivery a: 1.25, 2, 3 and 0.75. Delivery b, two lines down, delivers the rest, so the
        // invoice is complete after both.
        const auto a = store.save(delivery(db, {1.25, 2, 3, 0.75}), Rights::all());
        QVERIFY(a.ok());
        const QStringList afterA = figures(db);
        const auto b = store.save(delivery(db, {1.75, 0, 1, 1.75}), Rights::all());
        QVERIFY(b.ok());
        QCOMPARE(figures(db).mid(0, 7), QStringList({"X/1 300", "S/1 200", "N/1 400", "X/2 250", "N order 0 hand -400",
                                                     "S order 0 hand 0", "X order 0 hand 7900"}));
        if (olderFirst) {
            QVERIFY(store.undeliver(kInv, a.number, Rights::all()).ok());
            // Only b remains: X/1 1.75, S 0, N 1 and X/2 1.75. X on order is (3 − 1.75) × 2 + (2.5
            // − 1.75) × 1.5 × 2 × 2 = 2.5 + 4.5 = 7, shown as 700, and N is 4 − 1 = 3. TAKE stays
            // set while b exists. b's zero S line has no row, so the count is "rows 1 3".
            QCOMPARE(figures(db), QStringList({"X/1 175", "S/1 0", "N/1 100", "X/2 175", "N order 300 hand -400",
                                               "S order 0 hand 0", "X order 700 hand 7900", "inv 1", "so 1",
                                               "rows 1 3"}));
            QVERIFY(store.undeliver(kInv, b.number, Rights::all()).ok());
        } else {
            QVERIFY(store.undeliver(kInv, b.number, Rights::all()).ok());
            // Undoing the latest delivery returns every figure to exactly what it was after a
            // alone.
            QCOMPARE(figures(db), afterA);
            QVERIFY(store.undeliver(kInv, a.number, Rights::all()).ok());
        }
        // Whichever order is used, undoing both restores the figures taken before any delivery,
        // including both TAKE flags.
        QCOMPARE(figures(db), before);
        QVERIFY(prompts->asked.isEmpty());
        // Delivered again after the undo, with the same number given back.
        QVERIFY(store.start(kInv, Rights::all()).ok);
        // With no delivery left, the counter is given back and the proposal returns to 1.
        QCOMPARE(store.proposal(), deliveryNo(1));
    }

    // Refusals before and inside the unit write nothing.
    void saveRefusals_data()
    {
        QTest::addColumn<QList<double>>("qty");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString above = QStringLiteral("Qty is greater than the remaining qty ...");
        // X/1 holds 3, so 3.01 is over. The message ends with a newline and the offending item
        // code.
        QTest::newRow("above what is left") << QList<double>{3.01} << "" << above + "\nX";
        QTest::newRow("above what returns left")
            << QList<double>{0, 0, 4} << "UPDATE InvoiceDetail SET ItemReturLepas = 0.5 WHERE KodeBrg = 'N'" << above + "\nN";
        // A negative quantity counts as nothing delivered. The message's double space is part of
        // the stored text.
        QTest::newRow("nothing delivered") << QList<double>{0, -1, 0, 0} << "" << "Please enter value of  Delivering";
        QTest::newRow("no lines") << QList<double>{} << "" << "Please enter value of  Delivering";
        // These rows change the invoice after the delivery was built, so the save must check the
        // invoice's state again rather than trust the screen.
        QTest::newRow("cancelled meanwhile") << QList<double>{1} << "UPDATE Invoice SET CANCELED = TRUE"
                                             << "The Order was CANCELLED...";
        QTest::newRow("deleted meanwhile") << QList<double>{1} << "UPDATE Invoice SET DELETED = TRUE"
                                           << "The Order was DELETED...";
        QTest::newRow("unpacked meanwhile") << QList<double>{1} << "UPDATE Invoice SET QC = FALSE"
                                            << "Please enter order packaging process...";
        QTest::newRow("cash on delivery") << QList<double>{1} << "UPDATE Invoice SET COD = TRUE"
                                          << DeliveryStore::nothingToDeliver();
        QTest::newRow("invoice gone") << QList<double>{1} << "UPDATE Invoice SET NoInvoice = 'GONE'"
                                      << "Order not foud...";
        // Changing ItemTotal on X/1 means the key carried by the delivery (ItemKe 1, ItemTotal 2)
        // no longer matches any line, so the save reports the code as not found.
        QTest::newRow("unknown line key")
            << QList<double>{1} << "UPDATE InvoiceDetail SET ItemTotal = 9 WHERE ItemKe = 1 AND KodeBrg = 'X'"
            << "Record(s) not found ...\nX";
    }
    void saveRefusals()
    {
        QFETCH(QList<double>, qty);
        QFETCH(QString, change);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        // Built before the change, so the delivery's lines reflect the untouched invoice.
        Delivery d = delivery(db, qty);
        if (qty.isEmpty())
            d.lines.clear();
        if (!change.isEmpty())
            db.exec(change);
        // Taken after the change, so only what the save writes is compared.
        const QStringList before = figures(db);
        const auto r = DeliveryStore(db, salesSettings(1)).save(d, Rights::all());
        QCOMPARE(r.outcome, DeliveryStore::Outcome::Refused);
        QCOMPARE(r.message, message);
        // Each refusal shows exactly one prompt, with the returned text.
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(figures(db), before);
    }

    void saveWithoutAddRightWritesNothing()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        const QStringList before = figures(db);
        Rights rights = Rights::all();
        rights.add = false;
        // Without the add right, the save returns the privilege message and writes nothing.
        const auto r = DeliveryStore(db, salesSettings(1)).save(delivery(db, {1}), rights);
        QCOMPARE(r.message, DeliveryStore::noPrivilege());
        QCOMPARE(figures(db), before);
    }

    void takenNumberGivesWayToTheNextFree()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        // Built with the proposal for counter 1, before the clashing header below is written.
        const Delivery first = delivery(db, {1});
        // Another workstation stored the proposed number meanwhile.
        db.exec("INSERT INTO Collected (NoPengambilan, NoInvoice, KodePerusahaan, KodeCabang) VALUES (?, 'OTHER', '01', '01')",
                {first.noPengambilan});
        const auto r = DeliveryStore(db, salesSettings(1)).save(first, Rights::all());
        QVERIFY(r.ok());
        // The taken number is skipped, and the delivery is stored under the next counter.
        QCOMPARE(r.number, deliveryNo(2));
        // Only X/1 was delivered, so the new number holds exactly one detail row.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM CollectedDetail WHERE NoPengambilan = ?", {deliveryNo(2)}), 1);
    }

    // A screen started before another workstation delivered: the save checks
    // what is left again.
    void lineDeliveredMeanwhileBySecondConnection()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        // Built while nothing is delivered: 2 of X/1 and all of S.
        const Delivery mine = delivery(db, {2, 2});
        {
            // The second connection delivers 2 of X/1, leaving 1. Its scope ends before this
            // connection saves.
            auto other = t.openAnother();
            QVERIFY(DeliveryStore(*other, salesSettings(1)).save(delivery(*other, {2}), Rights::all()).ok());
        }
        const QStringList before = figures(db);
        // 2 is more than the 1 left, so the whole save is refused, S included.
        const auto r = DeliveryStore(db, salesSettings(1)).save(mine, Rights::all());
        QCOMPARE(r.outcome, DeliveryStore::Outcome::Refused);
        QCOMPARE(r.message, QString("Qty is greater than the remaining qty ...\nX"));
        QCOMPARE(figures(db), before);
        Delivery rest = mine;
        // Lowering X/1 to the 1 left lets the same delivery, S included, go through.
        rest.lines[0].delivered = 1;
        QVERIFY(DeliveryStore(db, salesSettings(1)).save(rest, Rights::all()).ok());
        QCOMPARE(figures(db).mid(0, 2), QStringList({"X/1 300", "S/1 200"}));
    }

    // Two workstations deliver the last quantity at once: one delivery is
    // stored, the other refused, and the line holds its quantity once.
    void twoWorkstationsDeliverTheLastQuantity()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        DeliveryStore store(db, salesSettings(1));
        // Leaves only 1 of X/1 to deliver.
        QVERIFY(store.save(delivery(db, {2, 2, 4, 2.5}), Rights::all()).ok());
        // Both workstations save this same delivery, with the same proposed number and quantity.
        const Delivery last = delivery(db, {1});
        std::atomic<int> saved{0};
        std::atomic<bool> ready{false};
        std::thread other([&] {
            auto conn = t.openAnother();
            DeliveryStore theirs(*conn, salesSettings(1));
            // Set only after the other connection is open, so both saves start with both
            // connections ready. Which of the two saves runs first is not fixed.
            ready = true;
            if (theirs.save(last, Rights::all()).ok())
                ++saved;
        });
        while (!ready)
            std::this_thread::yield();
        if (store.save(last, Rights::all()).ok())
            ++saved;
        other.join();
        // Exactly one of the two saves may succeed, whichever order the database gives them.
        QCOMPARE(saved.load(), 1);
        // The first delivery wrote 4 lines and the winning one wrote 1: two headers and five
        // lines.
        QCOMPARE(figures(db), QStringList({"X/1 300", "S/1 200", "N/1 400", "X/2 250", "N order 0 hand -400",
                                           "S order 0 hand 0", "X order 0 hand 7900", "inv 1", "so 1", "rows 2 5"}));
    }

    // Another workstation is in the middle of delivering the whole first
    // line: its unit holds the invoice row and has written its delivery. This
    // save waits for that unit, then finds nothing left and is refused; were
    // the invoice row not held first, it would deliver the line again.
    void saveWaitsForADeliveryUnderWay()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        const Delivery whole = delivery(db, {3});
        UnitOfWork::Options quiet;
        // A failure in this unit is not prompted, so it cannot wait on a dialog.
        quiet.askOnFailure = false;
        UnitOfWork first(db, quiet);
        // This update changes nothing, but it holds the invoice row first, as the save under test
        // is expected to.
        first.exec("UPDATE Invoice SET TAKE = TAKE WHERE NoInvoice = ?", {kInv});
        first.exec("INSERT INTO Collected (NoPengambilan, NoInvoice, TglPengambilan) VALUES ('OTHER', ?, ?)",
                   {kInv, QDate(2024, 3, 21)});
        first.exec("INSERT INTO CollectedDetail (NoPengambilan, NoInvoice, KodeBrg, Qty, ItemAmbil, ItemKe, ItemTotal) "
                   "VALUES ('OTHER', ?, 'X', 3, 3, 1, 2)",
                   {kInv});
        // The unit delivers the whole 3 of X/1, but nothing is visible to other connections until
        // it commits.
        first.exec("UPDATE InvoiceDetail SET ItemAmbil = ItemAmbil + 3 WHERE NoInvoice = ? AND KodeBrg = 'X' AND ItemKe = 1",
                   {kInv});
        first.exec("UPDATE Invoice SET TAKE = TRUE WHERE NoInvoice = ?", {kInv});
        DeliveryStore::Result result;
        // Runs the save on its own connection, opened by data source name, on a separate thread.
        OtherWorkstation second(t.dsnName(), [&](Db &other) {
            result = DeliveryStore(other, salesSettings(1)).save(whole, Rights::all());
        });
        // After 400 ms the save must still be blocked on the invoice row this unit holds.
        QVERIFY(second.stillWaitingAfter(400));
        first.commit();
        // An empty string from join means the other workstation's save finished without an error.
        QCOMPARE(second.join(), QString());
        QCOMPARE(result.outcome, DeliveryStore::Outcome::Refused);
        const QStringList after = figures(db);
        // X/1 holds only the 3 from the first unit, and the only delivery row is that unit's.
        QCOMPARE(after.first(), QString("X/1 300"));
        QCOMPARE(after.last(), QString("rows 1 1"));
    }

    void undeliverRefusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("hapus");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        // Any sales return on the invoice blocks undelivery.
        QTest::newRow("a sales return") << "INSERT INTO InvoiceRetur (ReturID, NoInvoice) VALUES ('R1', '01.24.00001')"
                                        << true << deliveryNo(1) << "Record(s) can not be deleted...";
        // 'OTHER' is stored for invoice X-9 (below), so it is not found for this invoice.
        QTest::newRow("another invoice's delivery") << "" << true << "OTHER" << "Record(s) not found ...";
        // Without the delete right, or with no number, the refusal is silent: an empty message and
        // no prompt.
        QTest::newRow("no delete right") << "" << false << deliveryNo(1) << "";
        QTest::newRow("no delivery shown") << "" << true << "" << "";
    }
    void undeliverRefusals()
    {
        QFETCH(QString, change);
        QFETCH(bool, hapus);
        QFETCH(QString, number);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        DeliveryStore store(db, salesSettings(1));
        // Delivers 1 of X/1, all of S and 0.5 of N.
        QVERIFY(store.save(delivery(db, {1, 2, 0.5}), Rights::all()).ok());
        db.exec("INSERT INTO Collected (NoPengambilan, NoInvoice) VALUES ('OTHER', 'X-9')");
        if (!change.isEmpty())
            db.exec(change);
        const QStringList before = figures(db);
        Rights rights = Rights::all();
        rights.hapus = hapus;
        const auto r = store.undeliver(kInv, number, rights);
        QCOMPARE(r.outcome, DeliveryStore::Outcome::Refused);
        QCOMPARE(r.message, message);
        // A prompt appears only when the refusal carries text.
        QCOMPARE(prompts->asked.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(figures(db), before);
    }

    // A delivery and its undo leave every receipt, voucher, payment and
    // balance as they were, whether the receipt was taken on the invoice day
    // ("LL") or later.
    void receiptsAndBalancesUntouched_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::newRow("paid on the invoice day") << "LL";
        QTest::newRow("paid later") << "";
    }
    void receiptsAndBalancesUntouched()
    {
        QFETCH(QString, memo);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        addBank(db, "B1", 0);
        // A receipt of 20 against the invoice, before any delivery.
        addReceipt(db, "BKM1", "B1", kInv, 20);
        db.exec("UPDATE InvoiceBayar SET Memo = ?", {memo});
        // The same memo goes on the payment row and on the invoice's KODEGERAK, so both cases are
        // covered.
        db.exec("UPDATE Invoice SET KODEGERAK = ?", {memo});
        const QStringList before = money(db);
        DeliveryStore store(db, salesSettings(1));
        // A full delivery, so every line and both TAKE flags move while the money must not.
        const auto r = store.save(delivery(db, {3, 2, 4, 2.5}), Rights::all());
        QVERIFY(r.ok());
        QCOMPARE(money(db), before);
        QVERIFY(store.undeliver(kInv, r.number, Rights::all()).ok());
        QCOMPARE(money(db), before);
    }

    // A statement failing mid-save, answered Abort: nothing of the delivery stays.
    void abortMidSaveLeavesNothing()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        // Built before the rename, so reading the lines does not touch the missing table.
        const Delivery d = delivery(db, {1, 1, 1, 1});
        const QStringList before = figures(db);
        // The orders' table is gone for a moment: the delivery, its lines and
        // the stock are written, the order's mark fails.
        db.exec("ALTER TABLE SalesOrder RENAME TO SalesOrderAway");
        // Queues Abort as the answer to the failure prompt.
        prompts->queue({Prompter::AnswerAbort});
        const auto r = DeliveryStore(db, salesSettings(1)).save(d, Rights::all());
        // Restored before any check, so figures can read the order again.
        db.exec("ALTER TABLE SalesOrderAway RENAME TO SalesOrder");
        QCOMPARE(r.outcome, DeliveryStore::Outcome::Aborted);
        QCOMPARE(prompts->asked.size(), 1);
        // The failure prompt's text begins with "Err No ".
        QVERIFY(prompts->asked.first().text.startsWith("Err No "));
        QCOMPARE(figures(db), before);
    }

    // The delivery screen's search: its criteria, bound values ("%", "_" and
    // a quote taken literally), a number for the balance, dates in the user's
    // pattern, the waiting orders, one row per invoice.
    void searchByCriteria()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        // Dates in the search values are read in this day/month/year pattern, so "02/04/2024" is 2
        // April 2024.
        AppState::instance().FormatTanggal = QStringLiteral("dd/mm/yyyy");
        bookInvoice(db);
        // C2's name carries a percent sign and a quote. Its phone also contains 0812, though not
        // at the start, and the Phone case expects only kInv.
        db.exec("INSERT INTO Customer (KodeCus, NamaCus, Telp, SaldoAwal, SaldoAkhir) VALUES ('C2', '100% O''Neil', '990812', 0, 0)");
        db.exec("UPDATE Customer SET Telp = '0812-1' WHERE KodeCus = 'C1'");
        addOrder(db, "SO2", "C2", 10, 0);
        InvoiceHeader h = invoiceHeader("01.24.00002", "C2");
        h.tglInvoice = QDate(2024, 4, 2);
        h.noSalesOrder = "SO2";
        // The second invoice is saved after bookInvoice marked invoices packed.
        QVERIFY(InvoiceStore(db, salesSettings(1)).save(h, {invoiceLine("N", 1, 10)}).ok());
        DeliveryStore store(db, salesSettings(1));
        Delivery first = delivery(db, {1});
        // The first delivery is dated 19 March. The next one keeps the helper's 21 March.
        first.tglPengambilan = QDate(2024, 3, 19);
        QVERIFY(store.save(first, Rights::all()).ok());
        QVERIFY(store.save(delivery(db, {0, 2}), Rights::all()).ok()); // 21/03/2024
        // A packing record dated 18 March for the first invoice only.
        db.exec("INSERT INTO QC (NoQC, TglQC, NoInvoice) VALUES ('P1', ?, ?)", {QDate(2024, 3, 18), kInv});

        struct Case {
            PackingSearch::Target target;
            const char *criterion;
            const char *value;
            QStringList found; // the invoices the rows show
        };
        const QString other = QStringLiteral("01.24.00002");
        // Criteria names are matched as written here, with case and the trailing blank ignored in
        // the first case and the double space kept. "%", "_" and the quote must match only
        // literally, and a search for "o'ne" finds C2 regardless of case.
        const Case cases[] = {
            {PackingSearch::Invoices, "customer name ", "c1", {kInv}},
            {PackingSearch::Invoices, "Customer Name", "%", {other}},
            {PackingSearch::Invoices, "Customer Name", "o'ne", {other}},
            {PackingSearch::Invoices, "Customer ID", "_", {}},
            {PackingSearch::Invoices, "Phone", "0812", {kInv}},
            {PackingSearch::Invoices, "Invoice Number", "0002", {other}},
            {PackingSearch::Invoices, "S.O Number", "so1", {kInv}},
            {PackingSearch::Invoices, "Invoice Date", "02/04/2024", {other}},
            {PackingSearch::Invoices, "Delivered Date", "21/03/2024", {kInv}},
            {PackingSearch::Invoices, "Delivered Date", "", {other}},
            {PackingSearch::Invoices, "Packaging  Date", "18/03/2024", {kInv}},
            {PackingSearch::Invoices, "Packaging  Date", "not a date", {other}},
            {PackingSearch::Invoices, "Un-Delivered", "ignored", {kInv, other}},
            {PackingSearch::Invoices, "Invoice Balance Greater Than", "10.5", {kInv, other}},
            {PackingSearch::Invoices, "Invoice Balance Greater Than", "20", {kInv}},
            {PackingSearch::Invoices, "Take Date", "x", {kInv, other}}, // the packing screen's: no condition here
            {PackingSearch::Invoices, "", "", {kInv, other}},
            {PackingSearch::Orders, "S.O Number", "so", {}}, // SO1 is delivered, SO2 not packed
        };
        // The search runs as the delivery screen's, which decides which criteria apply.
        PackingSearch search(db, PackingSearch::Delivery);
        for (const Case &c : cases) {
            const auto rows = search.find(c.target, c.criterion, c.value);
            // Every case must return rows rather than a refusal, even when no row is found.
            QVERIFY2(rows.has_value(), c.criterion);
            QStringList found;
            for (const auto &r : *rows)
                found << r.invoice;
            QVERIFY2(found == c.found, qPrintable(QString("%1 %2: %3").arg(c.criterion, c.value, found.join(','))));
        }
        QVERIFY(prompts->asked.isEmpty());
        // Two deliveries, one row with the latest delivery's date.
        const auto one = search.find(PackingSearch::Invoices, "Invoice Number", kInv);
        // Two deliveries still give one row, dated by the later delivery (21 March, not 19).
        QCOMPARE(one->size(), 1);
        QCOMPARE(one->first().tglPengambilan, QDate(2024, 3, 21));
        // The delivery screen offers twelve criteria for invoices.
        QCOMPARE(PackingSearch::criteria(PackingSearch::Invoices, PackingSearch::Delivery).size(), 12);

        // The waiting orders: delivered, cancelled or unpacked ones are not.
        db.exec("UPDATE SalesOrder SET QC = TRUE WHERE NoSO = 'SO2'");
        // SO1 is now delivered and SO2 packed, so only SO2 waits.
        db.exec("UPDATE SalesOrder SET TAKE = TRUE WHERE NoSO = 'SO1'");
        auto orders = search.find(PackingSearch::Orders, "Customer Name", "");
        QCOMPARE(orders->size(), 1);
        QCOMPARE(orders->first().number, QString("SO2"));
        // The waiting order's row also names the invoice raised from it.
        QCOMPARE(orders->first().invoice, other);
        db.exec("UPDATE SalesOrder SET CANCELED = TRUE WHERE NoSO = 'SO2'");
        // A cancelled order drops out as well, leaving no waiting order.
        QVERIFY(search.find(PackingSearch::Orders, "", "")->isEmpty());

        // A non-number for the balance, a non-date where a date is needed:
        // told, nothing searched.
        QVERIFY(!search.find(PackingSearch::Invoices, "Invoice Balance Greater Than", "ten").has_value());
        QCOMPARE(prompts->lastText(), QString("Please enter with numeric values..."));
        // An empty balance is refused too, not treated as zero.
        QVERIFY(!search.find(PackingSearch::Invoices, "Invoice Balance Greater Than", "").has_value());
        // Month 31 makes the date invalid, so nothing is searched.
        QVERIFY(!search.find(PackingSearch::Invoices, "Invoice Date", "31/31/2024").has_value());
        QVERIFY(prompts->lastText().startsWith("Invalid date format,"));
    }

    // Paid: the add right and a number are told; the stored balance decides.
    void paidCheck()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        DeliveryStore store(db, salesSettings(1));
        Rights noAdd = Rights::all();
        noAdd.add = false;
        // Without the add right, the check fails and shows the privilege message.
        QVERIFY(!store.mayTakePayment(kInv, noAdd));
        QCOMPARE(prompts->lastText(), DeliveryStore::noPrivilege());
        // An empty number is prompted for.
        QVERIFY(!store.mayTakePayment("", Rights::all()));
        QCOMPARE(prompts->lastText(), DeliveryStore::enterNumber());
        QCOMPARE(prompts->asked.size(), 2);
        QVERIFY(store.mayTakePayment(kInv, Rights::all()));
        // An unknown invoice fails without a prompt; the count stays at 2.
        QVERIFY(!store.mayTakePayment("01.24.09999", Rights::all()));
        addBank(db, "B1", 0);
        const double saldo = num(db, "SELECT Saldo FROM Invoice WHERE NoInvoice = ?", {kInv});
        // Paid to less than a cent: nothing opens, nothing is said.
        addReceipt(db, "BKM1", "B1", kInv, saldo - 0.004);
        QVERIFY(!store.mayTakePayment(kInv, Rights::all()));
        // A balance of one cent reopens payment, still without a prompt.
        db.exec("UPDATE Invoice SET Saldo = 0.01");
        QVERIFY(store.mayTakePayment(kInv, Rights::all()));
        QCOMPARE(prompts->asked.size(), 2);
    }

    // Print: the invoice report by item code, no mark, nothing marked printed;
    // refused without the print right.
    void printInvoice()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        // Starts unprinted, so any printed mark the request set would show below.
        db.exec("UPDATE Invoice SET PRINT = FALSE");
        DeliveryStore store(db, salesSettings(1));
        Rights noPrint = Rights::all();
        noPrint.print = false;
        // Without the print right, the request is refused, and the same text is prompted and
        // returned.
        const auto refused = store.printRequest(kInv, noPrint);
        QVERIFY(!refused.ok);
        QCOMPARE(refused.message, DeliveryStore::noPrivilege());
        QCOMPARE(prompts->lastText(), DeliveryStore::noPrivilege());

        const auto p = store.printRequest(kInv, Rights::all());
        QVERIFY(p.ok);
        QCOMPARE(p.request.reportName, QString("InvoiceLumerak"));
        QCOMPARE(p.request.windowTitle, QString("Print Invoice"));
        // The request carries the print right through to the report.
        QVERIFY(p.request.printRight);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("invoice.pdf");
        // The rendered report must produce at least one page worth of output into the PDF.
        QVERIFY(CetakLaporan::renderToPdf(db, p.request, pdf) >= 1);
        const QString text = squeezed(pdfText(pdf));
        QVERIFY2(text.contains(kInv), qPrintable(text));
        // No reprint mark appears on the page.
        QVERIFY(!text.contains("REPRINT"));
        // By item code: N, S, then X twice.
        const int n = text.indexOf("Item N"), s = text.indexOf("Item S"), x = text.indexOf("Item X");
        // Requires N, then S, then two X lines further on, matching the item-code order.
        QVERIFY2(n >= 0 && s > n && x > s && text.indexOf("Item X", x + 1) > x, qPrintable(text));
        // Printing does not set PRINT on the invoice.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE PRINT = TRUE"), 0);
        // The only prompt is the refusal's.
        QCOMPARE(prompts->asked.size(), 1);
    }
};

// Runs every private slot as a test, with init before each.
QTEST_MAIN(TestDeliveryStore)
#include "tst_deliverystore.moc"
