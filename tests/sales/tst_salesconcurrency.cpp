// LUMERAK_BOTH_ENGINES
// One set of books shared: two companies on one branch code drawing numbers
// of the same series, and two workstations acting on one invoice at once: a cancel against a receipt,
// a packing, a delivery, a return and the batch run of the day. Every unit
// holds the invoice's row before it reads its state, so one of the two is
// refused and never both happen; the ledger's receivable then equals the
// customers' balances.
#include "journals/JurnalInvoice.h"
#include "sales/DeliveryStore.h"
#include "sales/InvoiceStore.h"
#include "sales/PackingStore.h"
#include "sales/ReceiptStore.h"
#include "sales/SalesOrderStore.h"
#include "sales/SalesReturnStore.h"
#include "core/Numbering.h"
#include "tests/journals/SalesJournalBooks.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QtTest>
#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const QString kNo = QStringLiteral("01.24.00001");

// What the other workstation does; true when it was done.
bool follow(Db &db, const QString &what)
{
    if (what == QLatin1String("receipt")) {
        ReceiptStore::DialogReceipt r;
        r.kind = ReceiptStore::Kind::Bayar;
        r.tgl = kSalesJournalDay;
        r.caraBayar = QStringLiteral("CASH");
        r.rekId = QStringLiteral("101");
        r.penerima = QStringLiteral("KASIR");
        r.namaCus = QStringLiteral("Customer C1");
        r.noDokumen = kNo;
        r.amount = 20;
        return ReceiptStore(db, {QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("01")}).saveDialog(r).ok();
    }
    if (what == QLatin1String("packing") || what == QLatin1String("delivery")) {
        if (what == QLatin1String("packing")) {
            PackingStore store(db, salesSettings(1));
            Packing p;
            p.noInvoice = kNo;
            p.noQC = store.proposal();
            p.tglQC = kSalesJournalDay;
            p.jamQC = QDateTime(p.tglQC, QTime(9, 0));
            p.lines = store.lines(kNo);
            for (PackingLine &l : p.lines)
                l.packed = 1;
            return store.save(p, Rights::all()).ok();
        }
        DeliveryStore store(db, salesSettings(1));
        Delivery d;
        d.noInvoice = kNo;
        d.noPengambilan = store.proposal();
        d.tglPengambilan = kSalesJournalDay;
        d.jamPengambilan = QDateTime(d.tglPengambilan, QTime(9, 0));
        d.lines = store.lines(kNo);
        for (DeliveryLine &l : d.lines)
            l.delivered = 1;
        return store.save(d, Rights::all()).ok();
    }
    if (what == QLatin1String("return")) {
        SalesReturn r;
        r.returId = QStringLiteral("000000000107");
        r.tglRetur = kSalesJournalDay;
        r.noInvoice = kNo;
        SalesReturnLine l;
        l.noUrutNota = 1;
        l.kodeBrg = QStringLiteral("P");
        l.qty = 1;
        r.lines << l;
        return SalesReturnStore(db, salesSettings(1), salesJournalContext().ledger).save(r, Rights::all()).ok();
    }
    // The batch run of the day's sales.
    BatchJournalRun run(db, salesJournalContext(), QStringLiteral("15/03/2024"));
    run.run({JournalKind::Sales}, [](const QString &) {});
    return Db::toBool(db.scalar(QStringLiteral("SELECT DiJurnal FROM Invoice WHERE NoInvoice = ?"), {kNo}));
}

} // namespace

class TestSalesConcurrency : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }


    // Numbers are counted per company and branch, yet a number is the key
    // across companies: two companies on branch "01" saving alternately each
    // get a free number, never a duplicate-key failure.
    void twoCompaniesOnOneBranchCode()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"P", 100, 5});
        addCardIn(db, "P", 100, 5);
        addCustomer(db, "C1", 0);
        addBank(db, "101", 0);
        QStringList invoices, orders, packings, deliveries, receipts;
        for (int round = 0; round < 3; ++round) {
            for (const QString &company : {QStringLiteral("01"), QStringLiteral("02")}) {
                SalesSettings st = salesSettings(1);
                st.company = company;
                const QString proposed = Numbering::nomorCabang(db, {"Invoice", "NoInvoice", company, "01"});
                InvoiceHeader h = invoiceHeader(proposed);
                const auto inv = InvoiceStore(db, st).save(h, {invoiceLine("P", 2, 10)});
                QVERIFY2(inv.ok(), qPrintable(inv.message));
                invoices << inv.number;

                SalesOrderStore::Settings os;
                os.company = company;
                os.branch = QStringLiteral("01");
                os.noUser = QStringLiteral("07");
                SalesOrderHeader oh;
                oh.noSO = Numbering::nomorCabang(db, {"SalesOrder", "NoSO", company, "01"});
                oh.tglSO = kSalesJournalDay;
                oh.jamTglSO = QDateTime(oh.tglSO, QTime(9, 0));
                oh.tglJtp = oh.tglSO;
                oh.jamTglJtp = oh.jamTglSO;
                oh.kodeCus = QStringLiteral("C1");
                oh.namaCus = QStringLiteral("Customer C1");
                oh.staffText = QStringLiteral("K01 | Sari");
                oh.kodeSales = QStringLiteral("K01");
                oh.typeTaxJual = 2;
                DocumentLine ol;
                ol.kodeBrg = QStringLiteral("P");
                ol.diskripsi = QStringLiteral("P item");
                ol.qty = 1;
                ol.satuan = QStringLiteral("BOX");
                ol.hargaAsli = ol.harga = 10;
                const auto so = SalesOrderStore(db, os).save(oh, {ol}, QStringLiteral("Number"), QStringLiteral("Customer"));
                QVERIFY2(so.ok(), qPrintable(so.message));
                orders << so.number;

                PackingStore ps(db, st);
                Packing p;
                p.noInvoice = inv.number;
                p.noQC = ps.proposal();
                p.tglQC = kSalesJournalDay;
                p.jamQC = QDateTime(p.tglQC, QTime(9, 0));
                p.lines = ps.lines(inv.number);
                for (PackingLine &l : p.lines)
                    l.packed = l.qty;
                const auto pk = ps.save(p, Rights::all());
                QVERIFY2(pk.ok(), qPrintable(pk.message));
                packings << pk.number;

                DeliveryStore ds(db, st);
                Delivery d;
                d.noInvoice = inv.number;
                d.noPengambilan = ds.proposal();
                d.tglPengambilan = kSalesJournalDay;
                d.jamPengambilan = QDateTime(d.tglPengambilan, QTime(9, 0));
                d.lines = ds.lines(inv.number);
                for (DeliveryLine &l : d.lines)
                    l.delivered = l.left();
                const auto dv = ds.save(d, Rights::all());
                QVERIFY2(dv.ok(), qPrintable(dv.message));
                deliveries << dv.number;

                ReceiptStore::DialogReceipt r;
                r.kind = ReceiptStore::Kind::Bayar2;
                r.tgl = kSalesJournalDay;
                r.caraBayar = QStringLiteral("CASH");
                r.rekId = QStringLiteral("101");
                r.namaCus = QStringLiteral("Customer C1");
                r.noDokumen = inv.number;
                r.amount = 5;
                const auto rc = ReceiptStore(db, {QStringLiteral("07"), company, QStringLiteral("01")}).saveDialog(r);
                QVERIFY(rc.ok());
                receipts << rc.number;
            }
        }
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        for (const QStringList *numbers : {&invoices, &orders, &packings, &deliveries, &receipts}) {
            QStringList distinct = *numbers;
            distinct.removeDuplicates();
            QCOMPARE(distinct.size(), 6);
        }
        // Each company counts on from its own highest number, passing over the other's.
        const QString yy = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
        QStringList expected;
        for (int i = 1; i <= 6; ++i)
            expected << QStringLiteral("01.") + yy + QStringLiteral(".0000") + QString::number(i);
        QCOMPARE(invoices, expected);
    }

    void cancelAgainstAnother_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("receipt") << "receipt";
        QTest::newRow("packing") << "packing";
        QTest::newRow("delivery") << "delivery";
        QTest::newRow("return") << "return";
        QTest::newRow("batch run") << "batch";
    }
    void cancelAgainstAnother()
    {
        QFETCH(QString, other);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        makeSalesJournalBooks(db);
        addProduct(db, {"P", 100, 5});
        addCardIn(db, "P", 100, 5);
        addCustomer(db, "C1", 0);
        addBank(db, "101", 0);
        QVERIFY(InvoiceStore(db, salesSettings(1)).save(invoiceHeader(kNo), {invoiceLine("P", 4, 10)}).ok());
        if (other == QLatin1String("delivery")) {
            // Delivered goods were packed first; the cancel then has that to refuse by too.
            QVERIFY(follow(db, QStringLiteral("packing")));
        }

        // A connection belongs to the thread that opened it.
        std::atomic<bool> cancelled{false}, followed{false}, cancelOpen{false}, followerOpen{false};
        std::atomic<bool> cancelEnded{false}, followerEnded{false};
        std::atomic<int> followerPid{0};
        auto cancelOn = [&](Db &conn) {
            cancelled = InvoiceStore(conn, salesSettings(1))
                            .cancel(kNo, kSalesJournalDay, QStringLiteral("race"), Rights::all())
                            .ok();
            cancelEnded = true;
        };
        auto follower = [&] {
            auto conn = t.openAnother();
            if (conn->engine() == Engine::PostgreSQL)
                followerPid = conn->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
            followerOpen = true;
            followed = follow(*conn, other);
            followerEnded = true;
        };
        auto waitFor = [](const std::atomic<bool> &flag) {
            while (!flag)
                std::this_thread::yield();
        };
        if (t.engine() == Engine::PostgreSQL) {
            // A third workstation holds the customer's row: the cancel stops at
            // its first write, after it read what stands in its way, and the
            // other unit runs meanwhile. Without the invoice held first both
            // would go through.
            auto gateDb = t.openAnother();
            UnitOfWork gate(*gateDb);
            gate.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir WHERE KodeCus = 'C1'"));
            std::thread c([&] {
                auto conn = t.openAnother();
                cancelOpen = true;
                cancelOn(*conn);
            });
            waitFor(cancelOpen);
            const bool cancelWaited = waitUntilWaitedOn(*gateDb, cancelEnded);
            std::thread f(follower);
            waitFor(followerOpen);
            // The other unit goes as far as it can: to its end, or to a row
            // the cancel (or the gate) holds.
            const bool followerWent = waitUntilWaiting(*gateDb, followerPid, followerEnded) || followerEnded;
            gate.commit();
            c.join();
            f.join();
            QVERIFY2(cancelWaited, "the cancel did not reach the customer's row");
            QVERIFY2(followerWent, "the other unit neither ended nor waited");
        } else {
            // The embedded engine lets one unit write at a time: the two start together.
            std::thread f(follower);
            waitFor(followerOpen);
            cancelOn(db);
            f.join();
        }
        QVERIFY2(!(cancelled && followed), "the invoice was cancelled and the other went through as well");
        QVERIFY(cancelled || followed || other == QLatin1String("delivery"));
        const bool isCancelled =
            Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM Invoice WHERE NoInvoice = ?"), {kNo}));
        QCOMPARE(isCancelled, bool(cancelled));
        if (isCancelled) {
            for (const char *table : {"InvoiceBayar", "QC", "Collected", "InvoiceRetur"})
                QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NoInvoice = ?").arg(table), {kNo}),
                         qint64(0));
            QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT DiJurnal FROM Invoice WHERE NoInvoice = ?"), {kNo})));
        }

        // The day journalised: the receivable in the ledger is what the customers owe.
        BatchJournalRun run(db, salesJournalContext(), QStringLiteral("15/03/2024"));
        run.run({JournalKind::Sales, JournalKind::Receipts, JournalKind::SalesReturn}, [](const QString &) {});
        QCOMPARE(cents(saldo(db, QStringLiteral("1120"))),
                 cents(num(db, QStringLiteral("SELECT COALESCE(SUM(SaldoAkhir), 0) FROM Customer"))));
    }
};

QTEST_GUILESS_MAIN(TestSalesConcurrency)
#include "tst_salesconcurrency.moc"
