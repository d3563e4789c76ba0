// LUMERAK_BOTH_ENGINES
// Two workstations moving the stock of one purchase lot at once: a sale and a
// purchase return (or the return's delete). Every unit holds the product row
// before it touches a lot, so the two take turns on the product and never
// hold each other's rows the other way round: no deadlock, and afterwards the
// lot, the stock card and OnHand agree.
#include "masterdata/StockEffects.h"
#include "purchasing/PurchaseReturnStore.h"
#include "sales/InvoiceStore.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const QDate kReturnDay(2024, 3, 20);

// One lot of A: 40 pieces at 100.
QString buyLot(Db &db)
{
    addProduct(db, {"A", 0, 0});
    addSupplier(db, "V1");
    addCustomer(db, "C1", 0);
    return buy(db, {purchaseLine("A", 40, 100)});
}

bool sellOne(Db &db)
{
    return InvoiceStore(db, salesSettings(2)).save(invoiceHeader("01.24.00001"), {invoiceLine("A", 1, 150)}).ok();
}

// Returns one piece of the invoice's lot; the return's number, empty when not saved.
QString returnOne(Db &db, const QString &invoiceNo)
{
    PurchaseReturnStore store(db, purchaseSettings());
    const auto start = store.start(invoiceNo);
    if (!start.ok || start.lines.isEmpty())
        return QString();
    PurchaseReturn r;
    r.returnNo = QStringLiteral("PROPOSED");
    r.proposed = true;
    r.tglFaktur = kReturnDay;
    r.invoiceNo = start.invoice.invoiceNo;
    r.ket = PurchaseReturnStore::noteOf(QStringLiteral("X"), start.invoice);
    PurchaseReturnLine l = start.lines.first();
    l.qty = 1;
    r.lines << l;
    const auto saved = store.save(r, Rights::all(), false);
    return saved.ok() ? saved.number : QString();
}

// The lot, the stock card and the product agree with what was bought, sold
// and returned.
void checkConsistent(Db &db, double sold, double returned)
{
    const double left = 40 - sold - returned;
    QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'A'")), cents(left));
    QCOMPARE(cents(num(db, "SELECT QGudang FROM Produk WHERE KodeBrg = 'A'")), cents(40 - returned));
    QCOMPARE(cents(num(db, "SELECT QtySisa FROM FakturDetail WHERE KodeBrg = 'A'")), cents(left));
    QCOMPARE(cents(num(db, "SELECT QtyRetur FROM FakturDetail WHERE KodeBrg = 'A'")), cents(returned));
    QCOMPARE(cents(num(db, "SELECT CAST(SUM(QtySisa) AS DOUBLE PRECISION) FROM Persediaan WHERE KodeBrg = 'A'")),
             cents(left));
    QCOMPARE(cents(num(db, "SELECT Saldo FROM Persediaan WHERE KodeBrg = 'A' ORDER BY ID DESC LIMIT 1")), cents(left));
    QCOMPARE(cents(num(db, "SELECT CAST(SUM(Qty) AS DOUBLE PRECISION) FROM PersediaanJual WHERE KodeBrg = 'A'")),
             cents(sold));
    QCOMPARE(cents(num(db, "SELECT HPPRata FROM Produk WHERE KodeBrg = 'A'")), cents(100));
}

} // namespace

class TestStockLockOrder : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // A third workstation holds the product (as any unit that moves it does);
    // the sale queues for it first, then the return or its delete. When the
    // product is let go the sale goes on to the lot: had the return taken the
    // lot before queueing for the product, the two would wait for each other.
    void saleAndReturnTakeTurns_data()
    {
        QTest::addColumn<bool>("removeReturn");
        QTest::newRow("return saved") << false;
        QTest::newRow("return deleted") << true;
    }
    void saleAndReturnTakeTurns()
    {
        QFETCH(bool, removeReturn);
        LUMERAK_TEST_DB(t);
        if (!t.db().isPostgres())
            QSKIP("An embedded unit holds the whole database; rows are held on PostgreSQL only");
        Db &db = t.db();
        PrompterScope prompts;
        const QString invoiceNo = buyLot(db);
        QVERIFY(!invoiceNo.isEmpty());
        QString returnNo;
        if (removeReturn) {
            returnNo = returnOne(db, invoiceNo);
            QVERIFY(!returnNo.isEmpty());
        }

        auto holder = t.openAnother();
        QVERIFY(holder);
        UnitOfWork::Options quiet;
        quiet.askOnFailure = false;
        auto unit = std::make_unique<UnitOfWork>(*holder, quiet);
        QVERIFY(StockEffects(*unit).move(QStringLiteral("A"), 0, 0).found);

        bool sold = false;
        OtherWorkstation sale(t.dsnName(), [&](Db &other) { sold = sellOne(other); });
        QVERIFY(sale.stillWaitingAfter(300));
        bool returned = false;
        OtherWorkstation ret(t.dsnName(), [&](Db &other) {
            if (removeReturn)
                returned = PurchaseReturnStore(other, purchaseSettings()).remove(returnNo, Rights::all(), false).ok();
            else
                returned = !returnOne(other, invoiceNo).isEmpty();
        });
        QVERIFY(ret.stillWaitingAfter(300));
        // The waiting return holds nothing of the lot.
        try {
            unit->scalar(QStringLiteral("SELECT ID FROM FakturDetail WHERE KodeBrg = 'A' FOR UPDATE NOWAIT"));
        } catch (const DbError &e) {
            QFAIL(qPrintable(QStringLiteral("the lot is held by the waiting return: ") + e.text()));
        }
        unit->commit();
        unit.reset();

        QCOMPARE(sale.join(), QString());
        QCOMPARE(ret.join(), QString());
        QVERIFY(sold);
        QVERIFY(returned);
        QCOMPARE(prompts->asked.size(), 0);
        checkConsistent(db, 1, removeReturn ? 0 : 1);
    }

    // Sales and returns of one lot started together, round after round, on
    // two connections: every one is saved, none waits on the other for ever.
    void racesEndConsistent()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        const QString invoiceNo = buyLot(db);
        QVERIFY(!invoiceNo.isEmpty());
        constexpr int kRounds = 12;
        int sold = 0, returned = 0;
        for (int round = 0; round < kRounds; ++round) {
            QString returnNo;
            // The return starts on its own connection as the sale starts here.
            OtherWorkstation other(t.dsnName(), [&](Db &second) { returnNo = returnOne(second, invoiceNo); });
            const bool saleSaved = sellOne(db);
            QCOMPARE(other.join(), QString());
            QVERIFY2(saleSaved, qPrintable(QStringLiteral("round %1: %2").arg(round).arg(prompts->lastText())));
            QVERIFY2(!returnNo.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(prompts->lastText())));
            ++sold;
            ++returned;
        }
        QCOMPARE(prompts->asked.size(), 0);
        checkConsistent(db, sold, returned);
    }
};

QTEST_GUILESS_MAIN(TestStockLockOrder)
#include "tst_stocklockorder.moc"
