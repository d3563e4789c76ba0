// LUMERAK_BOTH_ENGINES
// Four workstations at once selling (lines in ascending and in descending
// product order), returning, receiving (the receipt dialog and the voucher
// screen), taking receipts back (a voucher's delete, an invoice's un-pay) and
// buying the same products for one customer and one vendor. Every
// unit takes its rows in one order — its documents, its products in code
// order, the partner, then the cash/bank account — so no two units ever hold
// one row each and wait for the other's: no deadlock on PostgreSQL (the
// server's own count), every document saved without a word to the user, and
// the balances and stock right afterwards.
#include "purchasing/PurchaseInvoiceStore.h"
#include "sales/InvoiceStore.h"
#include "sales/ReceiptStore.h"
#include "sales/SalesReturnStore.h"
#include "tests/purchasing/PurchaseBooks.h"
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

const QStringList kProducts{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")};
const QDate kDay(2024, 3, 15);
constexpr double kOpening = 1000; // pieces of each product bought before the day
constexpr int kWorkers = 4;
constexpr int kRounds = 70; // units per workstation: 280 in all, more than 200 of them documents

// Records every box from any thread and gives up (Abort, Cancel) where a box
// offers it: a unit that asks is a unit that failed.
class CountingPrompter : public Prompter {
public:
    Answer ask(Buttons buttons, Icon, const QString &, const QString &text) override
    {
        QMutexLocker lock(&m_mutex);
        // The un-pay's own question and its word when done are no failure.
        if (!text.startsWith(QLatin1String("Are you sure to Un-Paid")) && !text.startsWith(QLatin1String("Un Paid has")))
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
    QStringList texts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_texts;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_texts;
};

// What one workstation did, for the checks afterwards.
struct Tally {
    int sales = 0, returns = 0, purchases = 0, receipts = 0, takenBack = 0;
    double received = 0;
    std::array<double, 4> returned{}; // pieces back, per product
    QStringList failures;
};

struct SoldInvoice {
    QString number;
    QString firstCode; // the product of line 1 (the line returned against)
    int returns = 0;
};

qint64 serverDeadlocks(Db &db)
{
    return db.scalar(QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"))
        .toLongLong();
}

void work(Db &db, int w, Tally &tally)
{
    const SalesSettings st = salesSettings(1);
    ReceiptStore receipts(db, {QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("01")});
    QList<SoldInvoice> sold;
    QStringList vouchers; // this workstation's receipt vouchers, latest last
    auto paidOn = [&db](const char *column, const QString &number) {
        return num(db, QStringLiteral("SELECT CAST(COALESCE(SUM(Jumlah), 0) AS DOUBLE PRECISION) FROM InvoiceBayar "
                                      "WHERE %1 = ?").arg(QLatin1String(column)), {number});
    };
    auto fail = [&](const QString &what) { tally.failures << QStringLiteral("w%1 %2").arg(w).arg(what); };
    for (int r = 0; r < kRounds; ++r) {
        int kind = (r + w) % 8;
        if (kind >= 2 && kind <= 4 && sold.size() < 2)
            kind = r % 2; // something to return or pay first
        if (kind == 6 && (vouchers.isEmpty() || paidOn("NoBKM", vouchers.last()) < 0.005))
            kind = sold.size() < 2 ? r % 2 : 4; // nothing to delete: pay (or sell first)
        if (kind == 7 && (sold.isEmpty() || paidOn("NoInvoice", sold.last().number) < 0.005))
            kind = sold.size() < 2 ? r % 2 : 3; // nothing to un-pay: pay (or sell first)
        switch (kind) {
        case 0:
        case 1: { // a sale of every product, lines ascending or descending
            QList<InvoiceLine> lines;
            for (const QString &p : kProducts)
                lines << invoiceLine(p, 2, 10);
            if (kind == 1)
                std::reverse(lines.begin(), lines.end());
            const QString no = QStringLiteral("S%1-%2").arg(w).arg(r, 3, 10, QChar(u'0'));
            const auto out = InvoiceStore(db, st).save(invoiceHeader(no), lines);
            if (!out.ok()) {
                fail(QStringLiteral("sale ") + out.message);
                break;
            }
            sold << SoldInvoice{out.number, lines.first().kodeBrg, 0};
            ++tally.sales;
            break;
        }
        case 2: { // one piece of line 1 of an invoice back
            SoldInvoice *inv = nullptr;
            for (SoldInvoice &s : sold)
                if (s.returns < 2 && (!inv || s.returns < inv->returns))
                    inv = &s;
            if (!inv)
                break;
            SalesReturn ret;
            ret.returId = QStringLiteral("R%1-%2").arg(w).arg(r, 3, 10, QChar(u'0'));
            ret.tglRetur = kDay;
            ret.noInvoice = inv->number;
            SalesReturnLine l;
            l.noUrutNota = 1;
            l.kodeBrg = inv->firstCode;
            l.qty = 1;
            ret.lines << l;
            const auto out = SalesReturnStore(db, st).save(ret, Rights::all());
            if (!out.ok()) {
                fail(QStringLiteral("return ") + out.message);
                break;
            }
            ++inv->returns;
            ++tally.returns;
            tally.returned[size_t(kProducts.indexOf(inv->firstCode))] += 1;
            break;
        }
        case 3: { // the receipt dialog on the latest invoice
            ReceiptStore::DialogReceipt d;
            d.kind = ReceiptStore::Kind::Bayar;
            d.tgl = kDay;
            d.caraBayar = QStringLiteral("CASH");
            d.rekId = QStringLiteral("101");
            d.penerima = QStringLiteral("KASIR");
            d.namaCus = QStringLiteral("Customer C1");
            d.noDokumen = sold.last().number;
            d.amount = 1;
            const auto out = receipts.saveDialog(d);
            if (!out.ok()) {
                fail(QStringLiteral("dialog receipt %1").arg(int(out.result)));
                break;
            }
            tally.received += 1;
            ++tally.receipts;
            break;
        }
        case 4: { // a voucher paying the two latest invoices, the later one first
            PaymentVoucherStore::Voucher v;
            v.numberProposed = true;
            v.tgl = kDay;
            v.caraBayar = QStringLiteral("CASH");
            v.rekId = QStringLiteral("101");
            v.person = QStringLiteral("KASIR");
            v.lines << PaymentVoucherStore::Line{sold.last().number, 2, {}, {}}
                    << PaymentVoucherStore::Line{sold[sold.size() - 2].number, 1, {}, {}};
            const auto out = receipts.saveVoucher(v);
            if (!out.ok()) {
                fail(QStringLiteral("voucher receipt %1").arg(int(out.result)));
                break;
            }
            tally.received += 3;
            ++tally.receipts;
            vouchers << out.number;
            break;
        }
        case 6: { // the latest voucher deleted: its payments taken back
            const double amount = paidOn("NoBKM", vouchers.last());
            const auto out = receipts.deleteVoucher(vouchers.last());
            if (!out.ok()) {
                fail(QStringLiteral("voucher delete %1").arg(int(out.result)));
                break;
            }
            vouchers.removeLast();
            tally.received -= amount;
            ++tally.takenBack;
            break;
        }
        case 7: { // the latest invoice un-paid: every receipt of it taken back
            const double amount = paidOn("NoInvoice", sold.last().number);
            const auto out = InvoiceStore(db, st).unpay(sold.last().number, Rights::all());
            if (!out.ok()) {
                fail(QStringLiteral("un-pay ") + out.message);
                break;
            }
            tally.received -= amount;
            ++tally.takenBack;
            break;
        }
        case 5: { // a purchase of every product from the vendor, lines descending
            QList<PurchaseInvoiceLine> lines;
            for (auto p = kProducts.crbegin(); p != kProducts.crend(); ++p)
                lines << purchaseLine(*p, 5, 7);
            if (buy(db, lines).isEmpty()) {
                fail(QStringLiteral("purchase"));
                break;
            }
            ++tally.purchases;
            break;
        }
        }
    }
}

} // namespace

class TestPartnerLockOrder : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    void mixedWorkloadOfFourWorkstations()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        for (const QString &p : kProducts)
            addProduct(db, {p, 0, 0});
        addCustomer(db, QStringLiteral("C1"), 0);
        addSupplier(db, QStringLiteral("V1"));
        addBank(db, QStringLiteral("101"), 0);
        auto prompter = std::make_shared<CountingPrompter>();
        const auto previous = Prompter::install(prompter);
        {
            QList<PurchaseInvoiceLine> opening;
            for (const QString &p : kProducts)
                opening << purchaseLine(p, kOpening, 7);
            QVERIFY(!buy(db, opening).isEmpty());
        }
        const bool pg = db.isPostgres();
        const qint64 deadlocksBefore = pg ? serverDeadlocks(db) : 0;

        std::array<Tally, kWorkers> tallies;
        std::latch ready(kWorkers + 1);
        QMutex opening;
        std::vector<std::thread> threads;
        for (int w = 0; w < kWorkers; ++w) {
            threads.emplace_back([&, w] {
                // A connection belongs to the thread that opened it; they are
                // opened one at a time (the driver manager reads its set-up).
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
                ready.arrive_and_wait();
                if (!conn) {
                    tallies[size_t(w)].failures << err;
                    return;
                }
                try {
                    work(*conn, w, tallies[size_t(w)]);
                } catch (const DbError &e) {
                    tallies[size_t(w)].failures << e.text();
                }
            });
        }
        ready.arrive_and_wait();
        for (std::thread &th : threads)
            th.join();
        Prompter::install(previous);

        Tally all;
        for (const Tally &tl : tallies) {
            all.sales += tl.sales;
            all.returns += tl.returns;
            all.purchases += tl.purchases;
            all.receipts += tl.receipts;
            all.takenBack += tl.takenBack;
            all.received += tl.received;
            for (size_t i = 0; i < 4; ++i)
                all.returned[i] += tl.returned[i];
            all.failures << tl.failures;
        }
        qInfo("%d sales, %d returns, %d receipts, %d purchases, %d receipts taken back", all.sales, all.returns,
              all.receipts, all.purchases, all.takenBack);
        if (pg) {
            // A backend hands its counts to the server's statistics as it
            // ends: once the server lists none of the workstations'
            // connections, a new read sees them.
            LUMERAK_TRY_VERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                        "current_database() AND pid <> pg_backend_pid()"))
                                   .toInt()
                               == 0);
            db.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
            const qint64 deadlocks = serverDeadlocks(db) - deadlocksBefore;
            qInfo("deadlocks over %d units: %lld", kWorkers * kRounds, deadlocks);
            QCOMPARE(deadlocks, qint64(0));
        }
        QVERIFY2(all.failures.isEmpty(), qPrintable(all.failures.join(u'\n')));
        QVERIFY2(prompter->texts().isEmpty(), qPrintable(prompter->texts().join(u'\n')));
        QCOMPARE(all.sales + all.returns + all.receipts + all.takenBack + all.purchases, kWorkers * kRounds);

        // Every document stored once.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), qint64(all.sales));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceRetur"), qint64(all.returns));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Faktur"), qint64(all.purchases + 1));
        QVERIFY(all.takenBack > 0);
        QVERIFY(all.sales + all.returns + all.receipts + all.purchases >= 200);
        QCOMPARE(cents(num(db, "SELECT CAST(SUM(Jumlah) AS DOUBLE PRECISION) FROM InvoiceBayar")), cents(all.received));

        // The balances: a sale 88, a piece back 11, what was received.
        const double owed = 88.0 * all.sales - 11.0 * all.returns - all.received;
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'")), cents(owed));
        QCOMPARE(cents(num(db, "SELECT CAST(SUM(Saldo) AS DOUBLE PRECISION) FROM Invoice")), cents(owed));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '101'")), cents(all.received));
        QCOMPARE(cents(num(db, "SELECT CAST(COALESCE(SUM(Jumlah), 0) AS DOUBLE PRECISION) FROM BKM")), cents(all.received));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Supplier WHERE KodeSup = 'V1'")),
                 cents(num(db, "SELECT CAST(SUM(Total) AS DOUBLE PRECISION) FROM Faktur")));

        // The stock: what was bought, less what was sold, plus what came back,
        // on the product and on its stock card.
        for (int i = 0; i < kProducts.size(); ++i) {
            const QString &p = kProducts[i];
            const double onHand = kOpening + 5.0 * all.purchases - 2.0 * all.sales + all.returned[size_t(i)];
            QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = ?", {p})), cents(onHand));
            QCOMPARE(cents(num(db, "SELECT Saldo FROM Persediaan WHERE KodeBrg = ? ORDER BY ID DESC LIMIT 1", {p})),
                     cents(onHand));
        }
    }
};

QTEST_GUILESS_MAIN(TestPartnerLockOrder)
#include "tst_partnerlockorder.moc"
