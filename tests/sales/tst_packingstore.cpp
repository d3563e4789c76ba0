// LUMERAK_BOTH_ENGINES
// Packing of sales invoices: what a new packing offers, the save with its
// refusals (nothing written), the number taken meanwhile, a line packed by
// another workstation in between, un-packaging as the exact inverse, and the
// packing slip with its marks.
#include "sales/InvoiceStore.h"
#include "sales/PackingSearch.h"
#include "sales/PackingSlip.h"
#include "sales/PackingStore.h"
#include "report/CetakLaporan.h"
#include "tests/support/PdfText.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SearchLines.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const QString kInv = QStringLiteral("01.24.00001");

QString packingNo(int counter)
{
    return QStringLiteral("01.%1.%2").arg(QDate::currentDate().toString("yy")).arg(counter, 5, 10, QLatin1Char('0'));
}

// An invoice of order SO1: X 3 (1/2), Y 4, X 2.5 with sizes (2/2).
void bookInvoice(Db &db)
{
    addProduct(db, {"X", 100, 5});
    addProduct(db, {"Y", 100, 5});
    addCustomer(db, "C1", 0);
    addOrder(db, "SO1", "C1", 1000, 0);
    InvoiceHeader h = invoiceHeader(kInv);
    h.noSalesOrder = "SO1";
    InvoiceLine sized = invoiceLine("X", 2.5, 10);
    sized.panjang = 1.5;
    sized.lebar = 2;
    sized.unitFactor = 2;
    QVERIFY(InvoiceStore(db, salesSettings(1)).save(h, {invoiceLine("X", 3, 10), invoiceLine("Y", 4, 10), sized}).ok());
}

// ItemQC of every line, and the packed marks of the invoice and its order.
QStringList marks(Db &db)
{
    QStringList out;
    QSqlQuery q = db.query("SELECT KodeBrg, ItemKe, ItemQC FROM InvoiceDetail ORDER BY NoUrutNota");
    while (q.next())
        out << QString("%1/%2 %3").arg(Db::toText(q.value(0))).arg(q.value(1).toInt()).arg(cents(Db::toDouble(q.value(2))));
    q.finish();
    out << QString("inv %1").arg(int(Db::toBool(db.scalar("SELECT QC FROM Invoice WHERE NoInvoice = ?", {kInv}))));
    out << QString("so %1").arg(int(Db::toBool(db.scalar("SELECT QC FROM SalesOrder WHERE NoSO = 'SO1'"))));
    out << QString("qc %1 %2").arg(count(db, "SELECT COUNT(*) FROM QC")).arg(count(db, "SELECT COUNT(*) FROM QCDetail"));
    return out;
}

// A packing of the invoice with the pieces given per line (invoice order).
Packing packing(Db &db, const QList<double> &pieces, const QString &no = QString())
{
    PackingStore store(db, salesSettings(1));
    Packing p;
    p.noInvoice = kInv;
    p.noQC = no.isEmpty() ? store.proposal() : no;
    p.tglQC = QDate(2024, 3, 20);
    p.jamQC = QDateTime(p.tglQC, QTime(9, 30));
    p.ket = QStringLiteral("it's fragile");
    p.lines = store.lines(kInv);
    for (int i = 0; i < p.lines.size(); ++i)
        p.lines[i].packed = i < pieces.size() ? pieces[i] : 0.0;
    return p;
}

} // namespace

class TestPackingStore : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    void startRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString nothing = PackingStore::nothingToPack();
        QTest::newRow("no add right") << kInv << false << "" << "You did not have privilege ...";
        QTest::newRow("empty number") << "" << true << "" << "Please enter with numeric values...";
        QTest::newRow("blanks") << "  " << true << "" << nothing;
        QTest::newRow("unknown") << "01.24.09999" << true << "" << nothing;
        QTest::newRow("cancelled") << kInv << true << "UPDATE Invoice SET CANCELED = TRUE" << nothing;
        QTest::newRow("deleted") << kInv << true << "UPDATE Invoice SET DELETED = TRUE" << nothing;
        QTest::newRow("delivered") << kInv << true << "UPDATE Invoice SET TAKE = TRUE" << nothing;
        QTest::newRow("cash on delivery") << kInv << true << "UPDATE Invoice SET COD = TRUE" << nothing;
        QTest::newRow("all packed") << kInv << true << "PACK" << nothing;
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
        if (change == "PACK")
            QVERIFY(PackingStore(db, salesSettings(1)).save(packing(db, {3, 4, 2.5}), Rights::all()).ok());
        else if (!change.isEmpty())
            db.exec(change);
        Rights rights = Rights::all();
        rights.add = add;
        const auto s = PackingStore(db, salesSettings(1)).start(number, rights);
        QVERIFY(!s.ok);
        QCOMPARE(s.message, message);
        QCOMPARE(prompts->lastText(), message);
        QVERIFY(s.lines.isEmpty());
    }

    // A new packing offers each line's pieces left, by line key; the counter runs on.
    void startOffersPiecesLeft()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        PackingStore store(db, salesSettings(1));
        auto s = store.start(kInv, Rights::all());
        QVERIFY(s.ok);
        QCOMPARE(s.proposal, packingNo(1));
        QVERIFY(!s.earlier);
        QCOMPARE(s.lines.size(), 3);
        QCOMPARE(cents(s.lines[2].packed), cents(2.5));
        QCOMPARE(s.lines[2].itemKe, 2);
        QCOMPARE(s.lines[2].itemTotal, 2);
        QCOMPARE(cents(s.lines[2].panjang), cents(1.5));
        // Pieces: 3 + 4 + 2.5 x 2.
        QCOMPARE(s.totalPieces, 12);

        QVERIFY(store.save(packing(db, {1.5, 4, 0}), Rights::all()).ok());
        s = store.start(kInv, Rights::all());
        QVERIFY(s.ok);
        QVERIFY(s.earlier);
        QCOMPARE(s.proposal, packingNo(2));
        QStringList offered;
        for (const PackingLine &l : s.lines)
            offered << QString("%1/%2 %3").arg(l.kodeBrg).arg(l.itemKe).arg(cents(l.packed));
        // Y is packed whole; X 1/2 keeps 1.5, X 2/2 all of its 2.5.
        QCOMPARE(offered, QStringList({"X/1 150", "X/2 250"}));
        QVERIFY(prompts->asked.isEmpty());
    }

    void saveWritesPackingAndRaisesLines()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        PackingStore store(db, salesSettings(1));
        // At the pieces left, a fraction, and a line left out.
        const auto r = store.save(packing(db, {3, 0, 1.25}), Rights::all());
        QVERIFY(r.ok());
        QCOMPARE(r.number, packingNo(1));
        QCOMPARE(marks(db), QStringList({"X/1 300", "Y/1 0", "X/2 125", "inv 1", "so 1", "qc 1 2"}));
        QSqlQuery q = db.query("SELECT Ket, NoInvoice, NoUser, KodePerusahaan, KodeCabang, TglQC, Print FROM QC");
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), QString("it's fragile")); // as typed
        QCOMPARE(Db::toText(q.value(1)), kInv);
        QCOMPARE(Db::toText(q.value(2)), QString("07"));
        QCOMPARE(Db::toText(q.value(3)), QString("01"));
        QCOMPARE(Db::toText(q.value(4)), QString("01"));
        QCOMPARE(Db::toDate(q.value(5)), QDate(2024, 3, 20));
        QVERIFY(!Db::toBool(q.value(6)));
        q.finish();
        QSqlQuery d = db.query("SELECT KodeBrg, Qty, ItemQC, Panjang, Lebar, Qty2, ItemKe, ItemTotal FROM QCDetail ORDER BY ID");
        QStringList rows;
        while (d.next()) {
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells << (i == 0 ? Db::toText(d.value(i)) : QString::number(cents(Db::toDouble(d.value(i)))));
            rows << cells.join(' ');
        }
        QCOMPARE(rows, QStringList({"X 300 300 100 100 100 100 200", "X 250 125 150 200 200 200 200"}));
        QVERIFY(prompts->asked.isEmpty());

        // The latest packing is the one shown.
        QVERIFY(store.save(packing(db, {0, 1}), Rights::all()).ok());
        QCOMPARE(store.latest(kInv).noQC, packingNo(2));
    }

    // Refusals inside and before the unit write nothing.
    void saveRefusals_data()
    {
        QTest::addColumn<QList<double>>("pieces");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString above = QStringLiteral("Qty is greater than the remaining qty ...");
        QTest::newRow("above the pieces left") << QList<double>{3.01, 1} << "" << above + "\nX";
        QTest::newRow("nothing packed") << QList<double>{0, 0, 0} << "" << "Please enter value of  Packaging";
        QTest::newRow("no lines") << QList<double>{} << "" << "Please enter value of  Packaging";
        QTest::newRow("cancelled meanwhile") << QList<double>{1} << "UPDATE Invoice SET CANCELED = TRUE"
                                             << PackingStore::nothingToPack();
        QTest::newRow("delivered meanwhile") << QList<double>{1} << "UPDATE Invoice SET TAKE = TRUE"
                                             << PackingStore::nothingToPack();
        QTest::newRow("line key gone") << QList<double>{1} << "UPDATE InvoiceDetail SET ItemTotal = 9 WHERE ItemKe = 1 AND KodeBrg = 'X'"
                                       << "Record(s) not found ...\nX";
    }
    void saveRefusals()
    {
        QFETCH(QList<double>, pieces);
        QFETCH(QString, change);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        Packing p = packing(db, pieces);
        if (pieces.isEmpty())
            p.lines.clear();
        if (!change.isEmpty())
            db.exec(change);
        const QStringList before = marks(db);
        const auto r = PackingStore(db, salesSettings(1)).save(p, Rights::all());
        QCOMPARE(r.outcome, PackingStore::Outcome::Refused);
        QCOMPARE(r.message, message);
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(marks(db), before);
    }

    void takenNumberGivesWayToTheNextFree()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        const Packing first = packing(db, {1});
        // Another workstation stored the proposed number meanwhile.
        db.exec("INSERT INTO QC (NoQC, NoInvoice, KodePerusahaan, KodeCabang) VALUES (?, 'OTHER', '01', '01')",
                {first.noQC});
        const auto r = PackingStore(db, salesSettings(1)).save(first, Rights::all());
        QVERIFY(r.ok());
        QCOMPARE(r.number, packingNo(2));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM QCDetail WHERE NoQC = ?", {packingNo(2)}), 1);
    }

    // Another workstation packs a line after this packing was started: the
    // save checks the pieces left again.
    void linePackedMeanwhileBySecondConnection()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        const Packing mine = packing(db, {2, 4});
        {
            auto other = t.openAnother();
            QVERIFY(PackingStore(*other, salesSettings(1)).save(packing(*other, {2}), Rights::all()).ok());
        }
        const QStringList before = marks(db);
        const auto r = PackingStore(db, salesSettings(1)).save(mine, Rights::all());
        QCOMPARE(r.outcome, PackingStore::Outcome::Refused);
        QCOMPARE(r.message, QString("Qty is greater than the remaining qty ...\nX"));
        QCOMPARE(marks(db), before);
        // What is left still packs.
        Packing rest = mine;
        rest.lines[0].packed = 1;
        QVERIFY(PackingStore(db, salesSettings(1)).save(rest, Rights::all()).ok());
        QCOMPARE(marks(db).mid(0, 3), QStringList({"X/1 300", "Y/1 400", "X/2 0"}));
    }

    // Two workstations pack the same pieces at once: one packing is stored,
    // the other is refused, and the line holds its pieces once.
    void twoWorkstationsPackTheSameLineAtOnce()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        const Packing whole = packing(db, {3});
        std::atomic<int> saved{0};
        std::atomic<bool> ready{false};
        std::thread other([&] {
            auto conn = t.openAnother();
            PackingStore store(*conn, salesSettings(1));
            ready = true; // both saves start together
            if (store.save(whole, Rights::all()).ok())
                ++saved;
        });
        PackingStore store(db, salesSettings(1));
        while (!ready)
            std::this_thread::yield();
        if (store.save(whole, Rights::all()).ok())
            ++saved;
        other.join();
        QCOMPARE(saved.load(), 1);
        QCOMPARE(marks(db), QStringList({"X/1 300", "Y/1 0", "X/2 0", "inv 1", "so 1", "qc 1 1"}));
    }

    // Another workstation is in the middle of packing the whole first line:
    // its unit holds the invoice row and has written its packing. This save
    // waits for that unit, then finds the pieces packed and is refused; were
    // the invoice row not held first, it would read the pieces as still left
    // and pack them a second time.
    void saveWaitsForAPackingUnderWay()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        const Packing whole = packing(db, {3});
        UnitOfWork::Options quiet;
        quiet.askOnFailure = false;
        UnitOfWork first(db, quiet);
        first.exec("UPDATE Invoice SET QC = QC WHERE NoInvoice = ?", {kInv});
        first.exec("INSERT INTO QC (NoQC, NoInvoice, TglQC) VALUES ('OTHER', ?, ?)", {kInv, QDate(2024, 3, 20)});
        first.exec("INSERT INTO QCDetail (NoQC, KodeBrg, Qty, ItemQC, ItemKe, ItemTotal) VALUES ('OTHER', 'X', 3, 3, 1, 2)");
        first.exec("UPDATE InvoiceDetail SET ItemQC = ItemQC + 3 WHERE NoInvoice = ? AND KodeBrg = 'X' AND ItemKe = 1",
                   {kInv});
        first.exec("UPDATE Invoice SET QC = TRUE WHERE NoInvoice = ?", {kInv});
        PackingStore::Result result;
        OtherWorkstation second(t.dsnName(), [&](Db &other) {
            result = PackingStore(other, salesSettings(1)).save(whole, Rights::all());
        });
        QVERIFY(second.stillWaitingAfter(400));
        first.commit();
        QCOMPARE(second.join(), QString());
        QCOMPARE(result.outcome, PackingStore::Outcome::Refused);
        QCOMPARE(result.message, QString("Qty is greater than the remaining qty ...\nX"));
        QCOMPARE(marks(db), QStringList({"X/1 300", "Y/1 0", "X/2 0", "inv 1", "so 0", "qc 1 1"}));
    }

    // Two packings, then un-packing each (older first, then the other way):
    // every figure comes back exactly; the marks stay while a packing remains.
    void unpackIsTheExactInverse_data()
    {
        QTest::addColumn<bool>("olderFirst");
        QTest::newRow("older first") << true;
        QTest::newRow("latest first") << false;
    }
    void unpackIsTheExactInverse()
    {
        QFETCH(bool, olderFirst);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        PackingStore store(db, salesSettings(1));
        const QStringList before = marks(db);
        const auto a = store.save(packing(db, {1.5, 4, 0.75}), Rights::all());
        QVERIFY(a.ok());
        const QStringList afterA = marks(db);
        const auto b = store.save(packing(db, {0.5, 0, 1.75}), Rights::all());
        QVERIFY(b.ok());
        QCOMPARE(marks(db).mid(0, 3), QStringList({"X/1 200", "Y/1 400", "X/2 250"}));

        if (olderFirst) {
            QVERIFY(store.unpack(kInv, a.number, Rights::all()).ok());
            QCOMPARE(marks(db), QStringList({"X/1 50", "Y/1 0", "X/2 175", "inv 1", "so 1", "qc 1 2"}));
            QVERIFY(store.unpack(kInv, b.number, Rights::all()).ok());
        } else {
            QVERIFY(store.unpack(kInv, b.number, Rights::all()).ok());
            QCOMPARE(marks(db), afterA);
            QVERIFY(store.unpack(kInv, a.number, Rights::all()).ok());
        }
        QCOMPARE(marks(db), before);
        QVERIFY(prompts->asked.isEmpty());
    }

    void unpackRefusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("hapus");
        QTest::addColumn<QString>("packingNumber");
        QTest::addColumn<QString>("message");
        const QString refused = PackingStore::notUnpackable();
        QTest::newRow("delivered") << "UPDATE Invoice SET TAKE = TRUE" << true << packingNo(1) << refused;
        QTest::newRow("cancelled") << "UPDATE Invoice SET CANCELED = TRUE" << true << packingNo(1) << refused;
        QTest::newRow("deleted") << "UPDATE Invoice SET DELETED = TRUE" << true << packingNo(1) << refused;
        QTest::newRow("not packed") << "UPDATE Invoice SET QC = FALSE" << true << packingNo(1) << refused;
        QTest::newRow("another invoice's packing") << "" << true << "OTHER" << "Record(s) not found ...";
        QTest::newRow("no delete right") << "" << false << packingNo(1) << "";
    }
    void unpackRefusals()
    {
        QFETCH(QString, change);
        QFETCH(bool, hapus);
        QFETCH(QString, packingNumber);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        PackingStore store(db, salesSettings(1));
        QVERIFY(store.save(packing(db, {1, 2, 0.5}), Rights::all()).ok());
        db.exec("INSERT INTO QC (NoQC, NoInvoice) VALUES ('OTHER', 'X-9')");
        if (!change.isEmpty())
            db.exec(change);
        const QStringList before = marks(db);
        Rights rights = Rights::all();
        rights.hapus = hapus;
        const auto r = store.unpack(kInv, packingNumber, rights);
        QCOMPARE(r.outcome, PackingStore::Outcome::Refused);
        QCOMPARE(r.message, message);
        QCOMPARE(prompts->asked.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(marks(db), before);
    }

    // A statement failing mid-save, answered Abort: nothing of the packing stays.
    void abortMidSaveLeavesNothing()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        const Packing p = packing(db, {1, 1});
        const QStringList before = marks(db);
        // The orders' table is gone for a moment: the packing and its lines are
        // written, the order's mark fails.
        db.exec("ALTER TABLE SalesOrder RENAME TO SalesOrderAway");
        prompts->queue({Prompter::AnswerAbort});
        const auto r = PackingStore(db, salesSettings(1)).save(p, Rights::all());
        db.exec("ALTER TABLE SalesOrderAway RENAME TO SalesOrder");
        QCOMPARE(r.outcome, PackingStore::Outcome::Aborted);
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->asked.first().text.startsWith("Err No "));
        QCOMPARE(marks(db), before);
    }

    // Both targets by their criteria, on one book: bound values, "%" and a
    // quote taken literally, the phone from its start, dates in the user's
    // pattern (a non-date is told), one row per invoice.
    // The pieces of both targets keep their cents after a first row that has
    // none (the embedded engine types a computed column by its first value),
    // in the search and in the same search run again on the connection.
    void piecesKeepTheirCents()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        db.exec("INSERT INTO Invoice (NoInvoice, KodeCus, TglInvoice) VALUES ('A1', 'C1', '2024-03-01')");
        db.exec("INSERT INTO Invoice (NoInvoice, KodeCus, TglInvoice) VALUES ('B1', 'C2', '2024-03-01')");
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Qty2, ItemAmbil) VALUES ('B1', 'P1', 1.5, 1, 0.25)");
        db.exec("INSERT INTO SalesOrder (NoSO, KodeCus, BILL, QC) VALUES ('O1', 'C1', TRUE, FALSE)");
        db.exec("INSERT INTO SalesOrder (NoSO, KodeCus, BILL, QC) VALUES ('O2', 'C2', TRUE, FALSE)");
        db.exec("INSERT INTO SalesOrderDetail (NoSO, KodeBrg, Qty, Qty2) VALUES ('O2', 'P1', 2.5, 1)");
        for (int run = 0; run < 2; ++run) {
            QStringList got;
            const auto invoices = PackingSearch(db).find(PackingSearch::Invoices, "anything", "");
            const auto orders = PackingSearch(db).find(PackingSearch::Orders, "anything", "");
            QVERIFY(invoices && orders);
            for (const auto &r : *invoices)
                got << QString("%1 %2").arg(r.pcsTotal, 0, 'f', 2).arg(r.sisa, 0, 'f', 2);
            for (const auto &r : *orders)
                got << QString::number(r.pcsTotal, 'f', 2);
            // By customer: C1's invoice and order have no lines.
            QCOMPARE(got, (QStringList{"0.00 0.00", "1.50 1.25", "0.00", "2.50"}));
        }
    }

    void searchByCriteria()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        AppState::instance().FormatTanggal = QStringLiteral("dd/mm/yyyy");
        bookInvoice(db);
        db.exec("INSERT INTO Customer (KodeCus, NamaCus, Telp, SaldoAwal, SaldoAkhir) VALUES ('C2', '100% O''Neil', '990812', 0, 0)");
        db.exec("UPDATE Customer SET Telp = '0812-1' WHERE KodeCus = 'C1'");
        addOrder(db, "SO2", "C2", 10, 0); // not invoiced
        InvoiceHeader h = invoiceHeader("01.24.00002", "C2");
        h.tglInvoice = QDate(2024, 4, 2);
        QVERIFY(InvoiceStore(db, salesSettings(1)).save(h, {invoiceLine("Y", 1, 10)}).ok());
        PackingStore store(db, salesSettings(1));
        Packing first = packing(db, {1});
        first.tglQC = QDate(2024, 3, 19);
        QVERIFY(store.save(first, Rights::all()).ok());
        QVERIFY(store.save(packing(db, {0, 4}), Rights::all()).ok()); // 20/03/2024

        struct Case {
            PackingSearch::Target target;
            const char *criterion;
            const char *value;
            QStringList found; // the invoices the rows show
        };
        const QString other = QStringLiteral("01.24.00002");
        const Case cases[] = {
            {PackingSearch::Invoices, "customer name ", "c1", {kInv}},
            {PackingSearch::Invoices, "Customer Name", "%", {other}},
            {PackingSearch::Invoices, "Customer Name", "o'ne", {other}},
            {PackingSearch::Invoices, "Customer ID", "_", {}},
            {PackingSearch::Invoices, "Phone", "0812", {kInv}},
            {PackingSearch::Invoices, "Invoice Number", "0002", {other}},
            {PackingSearch::Invoices, "S.O Number", "so1", {kInv}},
            {PackingSearch::Invoices, "Invoice Date", "02/04/2024", {other}},
            {PackingSearch::Invoices, "Packaging  Date", "20/03/2024", {kInv}},
            {PackingSearch::Invoices, "Packaging  Date", "", {other}},
            {PackingSearch::Invoices, "Take Date", "x", {kInv, other}},
            {PackingSearch::Invoices, "Un-Packaging", "ignored", {kInv, other}},
            {PackingSearch::Invoices, "anything", "", {kInv, other}},
            {PackingSearch::Orders, "S.O Number", "so", {}}, // SO1 is packed, SO2 not invoiced
        };
        for (const Case &c : cases) {
            const auto rows = PackingSearch(db).find(c.target, c.criterion, c.value);
            QVERIFY2(rows.has_value(), c.criterion);
            QStringList found;
            for (const auto &r : *rows)
                found << r.invoice;
            QVERIFY2(found == c.found, qPrintable(QString("%1 %2: %3").arg(c.criterion, c.value, found.join(','))));
        }
        const auto latest = PackingSearch(db).find(PackingSearch::Invoices, "Invoice Number", kInv);
        QCOMPARE(latest->size(), 1);
        QCOMPARE(latest->first().tglQc, QDate(2024, 3, 20));
        QVERIFY(prompts->asked.isEmpty());

        // The order target: an invoiced order not packed yet, and its invoice.
        db.exec("UPDATE SalesOrder SET QC = FALSE WHERE NoSO = 'SO1'");
        const auto orders = PackingSearch(db).find(PackingSearch::Orders, "Customer Name", "customer");
        QCOMPARE(orders->size(), 1);
        QCOMPARE(orders->first().number, QString("SO1"));
        QCOMPARE(orders->first().invoice, kInv);

        // Read a page at a time, the rows, figures and order the search gave when
        // it read the views whole (the statement it had), whatever the page size.
        db.exec("INSERT INTO Collected (NoPengambilan, TglPengambilan, NoInvoice) VALUES ('T1', ?, ?)",
                {QDate(2024, 3, 21), kInv});
        db.exec("UPDATE InvoiceDetail SET ItemAmbil = 1 WHERE NoInvoice = ? AND NoUrutNota = 1", {kInv});
        addOrder(db, "SO3", "", 4, 0);
        db.exec("UPDATE SalesOrder SET KodeCus = NULL, BILL = TRUE WHERE NoSO = 'SO3'");
        const char *cells = "tttddfffftdtdd";
        auto foundText = [cells](const PackingSearch::Row &r) {
            return lineOf({r.namaCus, r.kodeCus, r.number, r.date, r.tglJtp, r.total, r.saldo, r.pcsTotal, r.sisa, r.other,
                           r.otherDate, r.telp, r.tglQc, r.tglPengambilan}, cells);
        };
        const QString invoicesBefore = QStringLiteral(
            "SELECT q.NamaCus, q.KodeCus, q.NoInvoice, q.TglInvoice, q.TglJtp, q.Total, q.Saldo, r.PcsTotal, r.Sisa, "
            "q.CusPO, q.TglOrder, q.Telp, qc.TglQc, col.TglPengambilan "
            "FROM QryInvCustomer q INNER JOIN QryInvRemain r ON q.NoInvoice = r.NoInvoice "
            "LEFT JOIN (SELECT NoInvoice, MAX(TglQC) AS TglQc FROM QC GROUP BY NoInvoice) qc ON qc.NoInvoice = q.NoInvoice "
            "LEFT JOIN (SELECT NoInvoice, MAX(TglPengambilan) AS TglPengambilan FROM Collected GROUP BY NoInvoice) col "
            "ON col.NoInvoice = q.NoInvoice WHERE %1 ORDER BY q.KodeCus, q.TglInvoice, q.NoInvoice");
        const QString ordersBefore = QStringLiteral(
            "SELECT o.NamaCus, o.KodeCus, o.NoSO, o.TglSO, o.TglJtp, o.Total, o.Saldo, r.PcsTotal, r.PcsTotal, o.NoInvoice, "
            "o.TglInvoice, o.Telp, NULL, NULL FROM QryOrderCustomer o INNER JOIN QryOrderRemain r ON o.NoSO = r.NoSO "
            "WHERE %1 AND (%2) ORDER BY o.KodeCus, o.TglSO, o.NoSO");
        struct Paged {
            PackingSearch::Target target;
            const char *criterion, *value, *before;
            QVariantList values;
        };
        const Paged paged[] = {
            {PackingSearch::Invoices, "", "", "1 = 1", {}},
            {PackingSearch::Invoices, "Packaging  Date", "20/03/2024", "qc.TglQc = ?", {QDate(2024, 3, 20)}},
            {PackingSearch::Invoices, "Packaging  Date", "19/03/2024", "qc.TglQc = ?", {QDate(2024, 3, 19)}},
            {PackingSearch::Invoices, "Take Date", "", "(col.TglPengambilan IS NULL OR col.TglPengambilan < ?)",
             {QDate(1900, 1, 1)}},
            {PackingSearch::Invoices, "Un-Packaging", "", "q.JumQty - q.JumQC > 0", {}},
            {PackingSearch::Invoices, "Un-Delivered", "", "q.JumQty - q.JumAmbil > 0", {}},
            {PackingSearch::Orders, "", "", "1 = 1", {}},
        };
        for (const Paged &c : paged) {
            const QString sql = c.target == PackingSearch::Orders ? ordersBefore.arg(QLatin1String(c.before),
                                                                                    PackingSearch::packingOrders())
                                                                 : invoicesBefore.arg(QLatin1String(c.before));
            const QStringList expected = statementLines(db, sql, c.values, cells);
            for (const int page : {1, 2, 0}) {
                std::optional<PackingSearch::Pages> pages = PackingSearch(db).findPages(c.target, c.criterion, c.value);
                QVERIFY(pages.has_value());
                const QStringList read = pagedLines(*pages, page, foundText);
                QVERIFY2(read == expected, qPrintable(QStringLiteral("%1 %2 (pages of %3):\n%4\n%5")
                                                          .arg(c.criterion, c.before)
                                                          .arg(page)
                                                          .arg(read.join('\n'), expected.join('\n'))));
            }
        }

        // A non-date where a date is needed: told, nothing searched.
        QVERIFY(!PackingSearch(db).find(PackingSearch::Invoices, "Invoice Date", "31/31/2024").has_value());
        QVERIFY(prompts->lastText().startsWith("Invalid date format,"));
        QVERIFY(!PackingSearch(db).find(PackingSearch::Orders, "S.O Date", "soon").has_value());
    }

    // The slip lists the lines of every packing by item code, marked by the
    // invoice's flags; its packings are marked printed afterwards.
    void slipMarks_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mark");
        QTest::newRow("first print") << false << false << "EN" << "";
        QTest::newRow("reprint") << true << false << "EN" << "[REPRINT]";
        QTest::newRow("delivered") << false << true << "EN" << " [DELIVERED]";
        QTest::newRow("reprint, delivered, Indonesian") << true << true << "ID" << "[REPRINT] [DELIVERED]";
    }
    void slipMarks()
    {
        QFETCH(bool, printed);
        QFETCH(bool, delivered);
        QFETCH(QString, language);
        QFETCH(QString, mark);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        signInForSales(language);
        bookInvoice(db);
        PackingStore store(db, salesSettings(1));
        QVERIFY(store.save(packing(db, {2, 0, 0.5}), Rights::all()).ok());
        QVERIFY(store.save(packing(db, {0, 3}), Rights::all()).ok());
        if (printed)
            db.exec("UPDATE QC SET Print = TRUE WHERE NoQC = ?", {packingNo(2)});
        if (delivered)
            db.exec("UPDATE Invoice SET TAKE = TRUE");
        const auto slip = PackingSlip::prepare(db, kInv, Rights::all());
        QVERIFY(slip.ok);
        QCOMPARE(slip.mark, mark);
        QCOMPARE(slip.request.reportName, QString("PackingSlip"));
        QCOMPARE(slip.request.windowTitle, QString("Packing Slip"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("slip.pdf");
        QVERIFY(CetakLaporan::renderToPdf(db, slip.request, pdf) >= 1);
        const QString text = squeezed(pdfText(pdf));
        QVERIFY2(text.contains(kInv), qPrintable(text));
        if (!mark.trimmed().isEmpty())
            QVERIFY2(text.contains(squeezed(mark.trimmed())), qPrintable(text));
        else
            QVERIFY(!text.contains("[REPRINT]") && !text.contains("[DELIVERED]"));
        // By item code: X twice (1/2 and 2/2), then Y.
        const int x = text.indexOf("Item X"), y = text.indexOf("Item Y");
        QVERIFY2(x >= 0 && y > x && text.indexOf("Item X", x + 1) > x && text.indexOf("Item X", x + 1) < y, qPrintable(text));
        QVERIFY(prompts->asked.isEmpty());

        QVERIFY(PackingSlip::markPrinted(db, kInv));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM QC WHERE Print = TRUE"), 2);
        QVERIFY(PackingSlip::mark(db, kInv).startsWith("[REPRINT]"));
    }

    void slipRefusals_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("no print right") << false << "" << "You did not have privilege ...";
        QTest::newRow("cancelled") << true << "UPDATE Invoice SET CANCELED = TRUE, TAKE = TRUE" << "The Order  was cancel ...";
    }
    void slipRefusals()
    {
        QFETCH(bool, print);
        QFETCH(QString, change);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        bookInvoice(db);
        QVERIFY(PackingStore(db, salesSettings(1)).save(packing(db, {1}), Rights::all()).ok());
        if (!change.isEmpty())
            db.exec(change);
        Rights rights = Rights::all();
        rights.print = print;
        const auto slip = PackingSlip::prepare(db, kInv, rights);
        QVERIFY(!slip.ok);
        QCOMPARE(slip.message, message);
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM QC WHERE Print = TRUE"), 0);
    }
};

QTEST_MAIN(TestPackingStore)
#include "tst_packingstore.moc"
