// LUMERAK_BOTH_ENGINES
// Sales and purchase orders in the one lock order. An order's save (and the
// purchase order's edit) holds all its products at once in code order before
// its first line and before the customer the sales order registers, as a sale
// does: a workstation that holds one product as a sale does and then takes the
// next (or registers the same new customer) never meets the order holding the
// other one (no deadlock on PostgreSQL, the server's own count). Then four
// workstations save sales and purchase orders with lines ascending and
// descending beside sales and purchase invoices of the same products: no
// deadlock, every document saved without a word, the stock right afterwards.
#include "core/LockOrder.h"
#include "masterdata/StockEffects.h"
#include "purchasing/PurchaseOrderStore.h"
#include "sales/SalesOrderStore.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/LockBreakLog.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QMutex>
#include <QtTest>
#include <array>
#include <atomic>
#include <latch>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Checks that saving a sales or purchase order takes its product locks in the same order a sale
// does, so workstations working side by side never deadlock. The row-driven test holds P1 on one
// connection and lets a second workstation save an order whose lines run P2 then P1. Once that
// save is blocked behind the first connection, the first takes P2 (or inserts customer C9) and
// commits, and the server's deadlock counter must not move. The load test runs four threads of 100
// documents each, cycling sales orders, purchase orders, sales invoices and purchase invoices with
// the product order flipped every four rounds, then checks counts and stock. A CountingPrompter
// replaces the installed prompter in each test, and the previous one is put back before the
// checks.
const QStringList kProducts{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")};
const QDate kDay(2024, 3, 15);
constexpr double kOpening = 1000;
constexpr int kWorkers = 4;
// 4 workers times 100 rounds gives the 400 documents compared at the end of the load test.
constexpr int kRounds = 100; // 400 documents

// Records every box from any thread; gives up where a box offers it (a unit
// that asks is a unit that failed) and says Yes to the edit's question.
class CountingPrompter : public Prompter {
public:
    // Every button set except YesNo is recorded, because those boxes report a failure. The answer
    // picks the give-up choice, so a failing unit stops instead of retrying. The mutex is needed
    // because workstation threads call this concurrently.
    Answer ask(Buttons buttons, Icon, const QString &, const QString &text) override
    {
        QMutexLocker lock(&m_mutex);
        if (buttons != YesNo)
            m_texts << text;
        switch (buttons) {
        case AbortRetryIgnore: return AnswerAbort;
        case RetryCancel: return AnswerCancel;
        case RetryQuit: return AnswerQuit;
        case YesNo:
        case YesNoCancel: return AnswerYes;
        default: return AnswerOk;
        }
    }
    // Returns a copy taken under the lock, so the main thread can read while workers may still
    // write.
    QStringList texts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_texts;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_texts;
};

DocumentLine orderLine(const QString &code, double qty, double price)
{
    DocumentLine l;
    l.kodeBrg = code;
    l.diskripsi = QStringLiteral("Item ") + code;
    l.qty = qty;
    l.satuan = QStringLiteral("PCS");
    l.harga = price;
    l.hargaAsli = price;
    l.faktor = 1;
    return l;
}

// Each code becomes a line of 3 at 10, kept in the given order; that line order is exactly what
// the tests vary.
QList<DocumentLine> orderLines(const QStringList &codes)
{
    QList<DocumentLine> lines;
    for (const QString &c : codes)
        lines << orderLine(c, 3, 10);
    return lines;
}

// C1 exists after books(), while C9 does not, so saving with C9 makes the store register a new
// customer.
SalesOrderHeader salesOrderHeader(const QString &kodeCus = QStringLiteral("C1"))
{
    SalesOrderHeader h;
    h.noSO = QStringLiteral("01.24.00001");
    h.tglSO = kDay;
    h.jamTglSO = QDateTime(kDay, QTime(9, 0));
    h.tglJtp = kDay.addDays(3);
    h.jamTglJtp = QDateTime(h.tglJtp, QTime(17, 0));
    h.kodeCus = kodeCus;
    h.namaCus = QStringLiteral("Customer ") + kodeCus;
    h.alamat1 = QStringLiteral("Street 1");
    h.kodeSales = QStringLiteral("K01");
    h.staffText = QStringLiteral("K01 | Sari");
    h.typeTaxJual = 2;
    h.nPPN = 10;
    return h;
}

PurchaseOrderHeader purchaseOrderHeader(const QString &no = QStringLiteral("01.24.00001"))
{
    PurchaseOrderHeader h;
    h.noPO = no;
    h.tglPO = kDay;
    h.jamTglPO = QDateTime(kDay, QTime(9, 0));
    h.tglJtp = kDay.addDays(3);
    h.jamTglJtp = QDateTime(h.tglJtp, QTime(17, 0));
    h.kodeSup = QStringLiteral("V1");
    h.shippingDate = kDay.addDays(7);
    h.nPPN = 10;
    h.typeTaxBeli = 2;
    return h;
}

// Only success is reported. Today is pinned to the header day so the store's date handling matches
// the header.
bool saveSalesOrder(Db &db, const QStringList &codes, const QString &kodeCus = QStringLiteral("C1"))
{
    SalesOrderStore store(db);
    store.setToday(kDay);
    SalesOrderHeader h = salesOrderHeader(kodeCus);
    return store.save(h, orderLines(codes)).ok();
}

// Returns the saved number, or an empty string on failure, so callers test isEmpty(). With editing
// true, the default number must already have been saved.
QString savePurchaseOrder(Db &db, const QStringList &codes, bool editing = false,
                          const QString &no = QStringLiteral("01.24.00001"))
{
    PurchaseOrderStore store(db);
    store.setToday(kDay);
    PurchaseOrderHeader h = purchaseOrderHeader(no);
    const auto r = store.save(h, orderLines(codes), editing);
    return r.ok() ? r.number : QString();
}

// The server counts deadlocks per database cumulatively, so tests compare against a baseline.
// pg_stat_clear_snapshot discards the statistics snapshot cached in the current transaction, so a
// second read sees fresh counters.
qint64 serverDeadlocks(Db &db)
{
    db.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
    return db.scalar(QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"))
        .toLongLong();
}

// The backend pid identifies a connection for waitUntilBlockedBy and waitUntilGone.
qint64 backendPid(Db &db) { return db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(); }

// Four products start with zero stock. C1 serves the sales orders and V1 the purchases; the load
// test's opening purchase supplies the stock.
void books(Db &db)
{
    for (const QString &p : kProducts)
        addProduct(db, {p, 0, 0});
    addCustomer(db, QStringLiteral("C1"), 0);
    addSupplier(db, QStringLiteral("V1"));
    addBank(db, QStringLiteral("101"), 0);
}

// Selects what the second workstation saves in the row-driven test.
enum class Kind { SalesOrder, SalesOrderNewCustomer, PurchaseOrder, PurchaseOrderEdit };

} // namespace

// Needed so QFETCH and addColumn can carry Kind through the data table.
Q_DECLARE_METATYPE(Kind)

class TestOrderLockOrder : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row.
    void init() { signInForSales(); }

    // A workstation holds P1 as a sale does, then takes P2 (or registers the
    // new customer C9, as a sale to a new customer does after its products)
    // while the order, lines P2 then P1, is being saved.
    void orderHoldsItsProductsBeforeItsLines_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("sales order") << Kind::SalesOrder;
        QTest::newRow("sales order registering its customer") << Kind::SalesOrderNewCustomer;
        QTest::newRow("purchase order") << Kind::PurchaseOrder;
        QTest::newRow("purchase order's edit") << Kind::PurchaseOrderEdit;
    }
    void orderHoldsItsProductsBeforeItsLines()
    {
        QFETCH(Kind, kind);
        LUMERAK_TEST_DB(t);
        // Two writers cannot overlap on the embedded engine, so there is no lock wait to observe.
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the embedded engine lets one workstation write at a time");
        Db &db = t.db();
        books(db);
        auto prompter = std::make_shared<CountingPrompter>();
        const auto previous = Prompter::install(prompter);
        // For the edit row, an order with only P3 is saved first under the default number. The
        // later edit then replaces it with P2 and P1, leaving two detail rows.
        if (kind == Kind::PurchaseOrderEdit)
            QVERIFY(!savePurchaseOrder(db, {QStringLiteral("P3")}).isEmpty());
        // The baseline is taken before any workstation starts, so the difference counts only this
        // test's deadlocks.
        const qint64 before = serverDeadlocks(db);
        // Created before the workstations start; its texts must be empty at the end.
        LockBreakLog breaks;

        auto first = t.openAnother();
        const qint64 firstPid = backendPid(*first);
        std::atomic<qint64> secondPid{0};
        std::atomic<bool> saved{false};
        QString firstError;
        {
            UnitOfWork::Options o;
            // With no box on failure, a failing unit on the first connection surfaces as a
            // DbError, caught below.
            o.askOnFailure = false;
            UnitOfWork u(*first, o);
            StockEffects stock(u);
            // The first workstation holds P1 inside its open unit, as a sale does.
            stock.hold({QStringLiteral("P1")});
            // The closure runs on the second workstation's own connection and thread, which is why
            // secondPid and saved are atomics.
            OtherWorkstation second(t.dsnName(), [&](Db &conn) {
                secondPid = backendPid(conn);
                const QStringList lines{QStringLiteral("P2"), QStringLiteral("P1")};
                switch (kind) {
                case Kind::SalesOrder: saved = saveSalesOrder(conn, lines); break;
                case Kind::SalesOrderNewCustomer: saved = saveSalesOrder(conn, lines, QStringLiteral("C9")); break;
                case Kind::PurchaseOrder: saved = !savePurchaseOrder(conn, lines).isEmpty(); break;
                case Kind::PurchaseOrderEdit: saved = !savePurchaseOrder(conn, lines, true).isEmpty(); break;
                }
            });
            // This is the point of the test. The order has blocked on P1 before touching P2 or C9,
            // so the first connection's next step only waits on what it already holds. If the
            // order had taken its lines as written (P2 first), the step below would close a cycle.
            QVERIFY(waitUntilBlockedBy(db, firstPid)); // the order waits for P1
            try {
                // Taken after the products, as a sale to a new customer does; the order under test
                // registers C9 only after its products, so C9 is still free.
                if (kind == Kind::SalesOrderNewCustomer)
                    u.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir) "
                                          "VALUES ('C9', 'Customer C9', 0, 0)"));
                else
                    stock.hold({QStringLiteral("P2")});
                // Committing releases P1 and lets the blocked order finish.
                u.commit();
            } catch (const DbError &e) {
                firstError = e.text();
            }
            // join() returns the workstation's error text, so an empty string means the closure
            // ran to the end.
            QCOMPARE(second.join(), QString());
        }
        // Closing the first connection and waiting for both backends to leave lets the deadlock
        // counter read next reflect their sessions.
        first.reset();
        Prompter::install(previous);
        QVERIFY(waitUntilGone(db, {firstPid, secondPid.load()}));
        const qint64 deadlocks = serverDeadlocks(db) - before;
        qInfo("deadlocks: %lld", deadlocks);
        QCOMPARE(deadlocks, qint64(0));
        QCOMPARE(firstError, QString());
        QVERIFY2(breaks.texts().isEmpty(), qPrintable(breaks.texts().join(u'\n')));
        QVERIFY(saved.load());
        QVERIFY2(prompter->texts().isEmpty(), qPrintable(prompter->texts().join(u'\n')));
        // Each order has two lines. For the edit row, the earlier P3 line must be gone, so two
        // rows remain either way.
        if (kind == Kind::SalesOrder || kind == Kind::SalesOrderNewCustomer)
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail")).toLongLong(), 2);
        else
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PODetail")).toLongLong(), 2);
    }

    // Four workstations race all four document kinds over the same four products, with no failure,
    // box or deadlock allowed.
    void fourWorkstationsOrdersBesideInvoices()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        books(db);
        auto prompter = std::make_shared<CountingPrompter>();
        const auto previous = Prompter::install(prompter);
        {
            QList<PurchaseInvoiceLine> opening;
            for (const QString &p : kProducts)
                opening << purchaseLine(p, kOpening, 7);
            // Opening stock of 1000 per product at 7. At most 100 sales of 2 each never drive
            // stock below zero.
            QVERIFY(!buy(db, opening).isEmpty());
        }
        const bool pg = db.isPostgres();
        // The embedded engine has no server counter, so its deadlock check is skipped.
        const qint64 deadlocksBefore = pg ? serverDeadlocks(db) : 0;
        LockBreakLog breaks;

        struct Tally {
            int salesOrders = 0, purchaseOrders = 0, sales = 0, purchases = 0;
            QStringList failures;
        };
        // Each worker writes only its own slot, so no lock is needed; the slots are summed after
        // join.
        std::array<Tally, kWorkers> tallies;
        std::array<qint64, kWorkers> pids{};
        // Counts the four workers plus the main thread, so no worker starts its rounds before
        // every connection is open.
        std::latch ready(kWorkers + 1);
        // Serialises Db::open across the workers.
        QMutex opening;
        std::vector<std::thread> threads;
        for (int w = 0; w < kWorkers; ++w) {
            threads.emplace_back([&, w] {
                QString err;
                std::unique_ptr<Db> conn;
                {
                    QMutexLocker lock(&opening);
                    conn = Db::open(t.dsnName(), &err);
                }
                // What is counted is deadlocks, which the server finds whatever the
                // wait; a workstation waits for the others as long as their units
                // take, which a busy machine stretches past the windows' 5 s.
                if (conn)
                    waitForLocksWithPatience(*conn);
                if (conn && pg)
                    pids[size_t(w)] = backendPid(*conn);
                ready.arrive_and_wait();
                Tally &tally = tallies[size_t(w)];
                // Checked after arrive_and_wait, so a worker that failed to connect still releases
                // the latch before giving up.
                if (!conn) {
                    tally.failures << err;
                    return;
                }
                const SalesSettings st = salesSettings(1);
                try {
                    for (int r = 0; r < kRounds; ++r) {
                        QStringList codes = kProducts;
                        // (r / 4 + w) % 2 flips the order every four rounds. For example, worker 0
                        // goes ascending in rounds 0 to 3 and descending in rounds 4 to 7, while
                        // worker 1 does the opposite, so neighbours lock the products in opposite
                        // line orders.
                        if ((r / 4 + w) % 2)
                            std::reverse(codes.begin(), codes.end());
                        const QString what = QStringLiteral("w%1 r%2 ").arg(w).arg(r);
                        // (r + w) % 4 cycles each worker through all four kinds and puts the four
                        // workers on four different kinds in any one round. Each kind comes to 25
                        // per worker, 100 in all.
                        switch ((r + w) % 4) {
                        case 0:
                            if (saveSalesOrder(*conn, codes))
                                ++tally.salesOrders;
                            else
                                tally.failures << what + QStringLiteral("sales order");
                            break;
                        case 1:
                            if (!savePurchaseOrder(*conn, codes).isEmpty())
                                ++tally.purchaseOrders;
                            else
                                tally.failures << what + QStringLiteral("purchase order");
                            break;
                        case 2: {
                            QList<InvoiceLine> lines;
                            for (const QString &c : codes)
                                lines << invoiceLine(c, 2, 10);
                            // The invoice number carries worker and zero-padded round, for example
                            // S2-007 for worker 2 round 7, so no two workers collide.
                            const auto out = InvoiceStore(*conn, st).save(
                                invoiceHeader(QStringLiteral("S%1-%2").arg(w).arg(r, 3, 10, QChar(u'0'))), lines);
                            if (out.ok())
                                ++tally.sales;
                            else
                                tally.failures << what + QStringLiteral("sale ") + out.message;
                            break;
                        }
                        case 3: {
                            QList<PurchaseInvoiceLine> lines;
                            for (const QString &c : codes)
                                lines << purchaseLine(c, 5, 7);
                            if (!buy(*conn, lines).isEmpty())
                                ++tally.purchases;
                            else
                                tally.failures << what + QStringLiteral("purchase");
                            break;
                        }
                        }
                    }
                } catch (const DbError &e) {
                    tally.failures << e.text();
                }
            });
        }
        // The main thread's arrival releases the workers.
        ready.arrive_and_wait();
        for (std::thread &th : threads)
            th.join();
        Prompter::install(previous);

        Tally all;
        for (const Tally &tl : tallies) {
            all.salesOrders += tl.salesOrders;
            all.purchaseOrders += tl.purchaseOrders;
            all.sales += tl.sales;
            all.purchases += tl.purchases;
            all.failures << tl.failures;
        }
        const int documents = all.salesOrders + all.purchaseOrders + all.sales + all.purchases;
        qInfo("%d sales orders, %d purchase orders, %d sales, %d purchases; %lld not saved", all.salesOrders,
              all.purchaseOrders, all.sales, all.purchases, qint64(all.failures.size()));
        if (pg) {
            // Waiting for every worker backend to exit lets their deadlocks be counted before the
            // counter is read.
            QVERIFY(waitUntilGone(db, QList<qint64>(pids.begin(), pids.end())));
            const qint64 deadlocks = serverDeadlocks(db) - deadlocksBefore;
            qInfo("deadlocks over %d documents: %lld", kWorkers * kRounds, deadlocks);
            QCOMPARE(deadlocks, qint64(0));
        }
        QVERIFY2(breaks.texts().isEmpty(), qPrintable(breaks.texts().join(u'\n')));
        QVERIFY2(all.failures.isEmpty(), qPrintable(all.failures.join(u'\n')));
        QVERIFY2(prompter->texts().isEmpty(), qPrintable(prompter->texts().join(u'\n')));
        QCOMPARE(documents, kWorkers * kRounds);
        QVERIFY(documents >= 400);

        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrder")).toLongLong(), qint64(all.salesOrders));
        // A direct purchase stores its order too (the opening one and the workstations').
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toLongLong(),
                 qint64(all.purchaseOrders + all.purchases + 1));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice")).toLongLong(), qint64(all.sales));
        for (const QString &p : kProducts) {
            // Every document touches all four products, so each product ends the same. With 100
            // purchases and 100 sales: 1000 + 500 - 200 = 1300.
            const double onHand = kOpening + 5.0 * all.purchases - 2.0 * all.sales;
            // Compared in hundredths through qRound64, so floating-point noise in the stored value
            // does not fail the check.
            QCOMPARE(qRound64(Db::toDouble(db.scalar(QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = ?"), {p})) * 100),
                     qRound64(onHand * 100));
            // The latest Persediaan row by ID must carry the same running balance as the product's
            // OnHand.
            QCOMPARE(qRound64(Db::toDouble(db.scalar(
                                  QStringLiteral("SELECT Saldo FROM Persediaan WHERE KodeBrg = ? ORDER BY ID DESC LIMIT 1"),
                                  {p})) * 100),
                     qRound64(onHand * 100));
        }
    }
};

QTEST_GUILESS_MAIN(TestOrderLockOrder)
#include "tst_orderlockorder.moc"
