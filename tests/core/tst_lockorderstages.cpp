// LUMERAK_BOTH_ENGINES
// The lock order as a check: in debug builds every unit records the stage it
// has reached (documents, products, partners, cash/bank, ledger rows) on both
// engines, and a take of an earlier stage after a later one, or of a row of a
// kind out of code order, is a break, named with the two takes. Small units
// that keep the order pass; one step out of order is caught at once.
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "core/NumberLock.h"
#include "masterdata/StockEffects.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/LockBreakLog.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// One take of a unit, written "what:keys" (keys joined by commas).
void runStep(UnitOfWork &u, const QString &step)
{
    // The text before the first colon picks the take, and everything after it is a comma list of
    // keys; a step with no colon, such as "write every bank", has no keys.
    const QString what = step.section(u':', 0, 0);
    const QStringList keys = step.section(u':', 1).split(u',', Qt::SkipEmptyParts);
    // key is the first key, or an empty string when there are none; single-row steps use only it.
    const QString key = keys.value(0);
    if (what == QLatin1String("document"))
        DocumentHold::hold(u, DocumentHold::salesOrder(), key);
    else if (what == QLatin1String("documents"))
        LockOrder::holdDocuments(u, DocumentHold::salesOrder(), keys);
    else if (what == QLatin1String("number"))
        NumberLock::acquire(u, key);
    else if (what == QLatin1String("products"))
        StockEffects(u).hold(keys);
    else if (what == QLatin1String("product line"))
        StockEffects(u).move(key, 0.0, 0.0);
    else if (what == QLatin1String("customer"))
        LockOrder::holdBalances(u, {keys, {}, {}});
    else if (what == QLatin1String("bank"))
        LockOrder::holdBalances(u, {{}, {}, keys});
    else if (what == QLatin1String("ledger"))
        LockOrder::holdBudgets(u, QStringLiteral("032024"), keys);
    else if (what == QLatin1String("write customer"))
        u.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir + 1 WHERE KodeCus = ?"), {key});
    else if (what == QLatin1String("register customer"))
        u.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir) VALUES (?, 'New', 0, 0)"),
               {key});
    else if (what == QLatin1String("write bank"))
        u.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + 1 WHERE RekID = ?"), {key});
    else if (what == QLatin1String("write product"))
        u.exec(QStringLiteral("UPDATE Produk SET OnOrder = OnOrder + 1 WHERE KodeBrg = ?"), {key});
    else if (what == QLatin1String("write budget"))
        u.exec(QStringLiteral("UPDATE BB SET Realisasi = Realisasi + 1 WHERE Periode = '032024' AND KodeAcc = ?"), {key});
    else if (what == QLatin1String("write april budget"))
        u.exec(QStringLiteral("UPDATE BB SET Realisasi = Realisasi + 1 WHERE Periode = ? AND KodeAcc = ?"),
               {QStringLiteral("042024"), key});
    else if (what == QLatin1String("write budget of the year"))
        u.exec(QStringLiteral("UPDATE BB SET Anggaran = Anggaran + 1 WHERE Periode BETWEEN ? AND ? AND KodeAcc = ?"),
               {QStringLiteral("012024"), QStringLiteral("122024"), key});
    else if (what == QLatin1String("write budget straight"))
        u.group([&] {
            // Inside u.group this write runs on u.db() directly rather than through u.exec. The
            // row that uses this step still expects the out-of-order take to be named.
            u.db().exec(QStringLiteral("UPDATE BB SET Realisasi = Realisasi + 1 WHERE Periode = ? AND KodeAcc = ?"),
                        {QStringLiteral("032024"), key});
        });
    else if (what == QLatin1String("write order"))
        u.exec(QStringLiteral("UPDATE SalesOrder SET Bayar = Bayar + 1 WHERE NoSO = ?"), {key});
    else if (what == QLatin1String("write products at once")) {
        // Builds one placeholder per key, so P2,P1 become "IN (?, ?)" bound to P2 then P1: a
        // single statement naming several rows.
        QString marks;
        QVariantList values;
        for (const QString &k : keys) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            values << k;
        }
        u.exec(QStringLiteral("UPDATE Produk SET OnOrder = OnOrder + 1 WHERE KodeBrg IN (%1)").arg(marks), values);
    } else if (what == QLatin1String("write customers of order"))
        u.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir + 1 "
                              "WHERE KodeCus IN (SELECT KodeCus FROM SalesOrder WHERE NoSO = ?)"),
               {key});
    else if (what == QLatin1String("write every bank"))
        u.exec(QStringLiteral("UPDATE Bank SET SaldoAwal = SaldoAkhir"));
    else if (what == QLatin1String("delete customer"))
        u.exec(QStringLiteral("DELETE FROM Customer WHERE KodeCus = ?"), {key});
    else if (what == QLatin1String("delete product"))
        u.exec(QStringLiteral("DELETE FROM Produk WHERE KodeBrg = ?"), {key});
    else if (what == QLatin1String("delete order"))
        u.exec(QStringLiteral("DELETE FROM SalesOrder WHERE NoSO = ?"), {key});
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

} // namespace

class TestLockOrderStages : public QObject {
    Q_OBJECT
private slots:
    // Each test function starts signed in for sales.
    void init() { signInForSales(); }

    void unitTakesItsRowsInOrder_data()
    {
        // Each row lists steps run in order inside one unit, paired with a piece of the single
        // expected break text, or empty text when the steps keep the order.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("broken"); // a piece of the break's text; empty: no break

        // The stage order runs number lock and document, then products, partners, cash/bank and
        // ledger rows. The holds are given P2,P1 and 8110,5110 out of code order, and no break is
        // expected.
        QTest::newRow("the documented order")
            << QStringList{"number:SO", "document:SO1", "products:P2,P1", "customer:C1", "bank:101", "ledger:8110,5110"}
            << QString();
        QTest::newRow("documents in number order, then their balances")
            << QStringList{"document:SO2", "documents:SO3,SO1", "customer:C1", "write customer:C1", "bank:101"}
            << QString();
        // Rows a hold has already taken can later be written or moved in any order; that is not a
        // new take.
        QTest::newRow("rows held first are written in any order")
            << QStringList{"products:P1,P2", "customer:C1", "bank:101", "ledger:5110", "write customer:C1",
                           "write product:P1", "write bank:101", "product line:P2"}
            << QString();
        QTest::newRow("a sales order's lines, its products held first")
            << QStringList{"document:SO1", "products:P2,P1", "product line:P2", "product line:P1", "register customer:C9"}
            << QString();
        // Going back from a partner stage to the products stage is a break, and the text names
        // both takes.
        QTest::newRow("a partner, then a product")
            << QStringList{"customer:C1", "product line:P1"} << "takes products (Produk P1) after partners (Customer C1)";
        QTest::newRow("a customer registered before the order's products")
            << QStringList{"document:SO1", "register customer:C9", "products:P1,P2"}
            << "takes products (Produk P1, P2) after partners (Customer C9, a write)";
        // Within one stage, rows taken one at a time must follow code order, so P1 after P2
        // breaks.
        QTest::newRow("products line by line, out of code order")
            << QStringList{"product line:P2", "product line:P1"} << "products Produk P1 after P2 (out of code order)";
        QTest::newRow("a balance written before the products")
            << QStringList{"write bank:101", "products:P1"} << "after cash/bank accounts (Bank 101, a write)";
        QTest::newRow("a budget row before the cash account")
            << QStringList{"ledger:5110", "write bank:101"} << "takes cash/bank accounts (Bank 101, a write) after ledger rows";
        // The first ledger take after a bank write is fine; the break is 5110 after 8110 within
        // the ledger stage.
        QTest::newRow("budget rows line by line, out of account order")
            << QStringList{"write bank:101", "ledger:8110", "ledger:5110"}
            << "ledger rows BB 5110 of 032024 after 8110 of 032024 (out of code order)";
        QTest::newRow("a document after the products")
            << QStringList{"products:P1", "document:SO1"} << "takes documents (SalesOrder SO1) after products";
        QTest::newRow("a document's number after a balance")
            << QStringList{"write customer:C1", "number:SO"} << "takes documents (NumberLock SO) after partners";

        // Rows written or deleted without a hold are taken as a hold takes them, each row by its key.
        QTest::newRow("used budgets line by line, in line order")
            << QStringList{"write bank:101", "write budget:8110", "write budget:5110"}
            << "takes ledger rows BB 5110 of 032024 after 8110 of 032024 (out of code order, a write)";
        // Plain writes and deletes through u.exec count as takes of the row their key names, under
        // the same stage and code-order rules. The break text marks them "a write" or "a delete".
        QTest::newRow("products line by line, written out of code order")
            << QStringList{"document:SO1", "write product:P2", "write product:P1"}
            << "takes products Produk P1 after P2 (out of code order, a write)";
        QTest::newRow("products deleted out of code order")
            << QStringList{"delete product:P2", "delete product:P1"}
            << "takes products Produk P1 after P2 (out of code order, a delete)";
        QTest::newRow("a customer deleted after the cash account")
            << QStringList{"write bank:101", "delete customer:C1"}
            << "takes partners (Customer C1, a delete) after cash/bank accounts (Bank 101, a write)";
        QTest::newRow("a document deleted after its products")
            << QStringList{"products:P1", "delete order:SO1"}
            << "takes documents (SalesOrder SO1, a delete) after products (Produk P1)";
        QTest::newRow("a document written after a balance")
            << QStringList{"write customer:C1", "write order:SO2"}
            << "takes documents (SalesOrder SO2, a write) after partners (Customer C1, a write)";
        QTest::newRow("ledger rows written straight on the connection, out of account order")
            << QStringList{"write budget straight:8110", "write budget straight:5110"}
            << "takes ledger rows BB 5110 of 032024 after 8110 of 032024 (out of code order, a write)";

        // A ledger row is its period's: the rows of one period in account order, two periods not
        // ordered against each other, rows of no one period held by a hold of the ledger first.
        QTest::newRow("another period's rows, written out of account order")
            << QStringList{"ledger:1110,5110", "write april budget:5110", "write april budget:1110"}
            << "takes ledger rows BB 1110 of 042024 after 5110 of 042024 (out of code order, a write)";
        // Rows of one period keep account order, 1110 before 5110, while the rows of two different
        // periods are not ordered against each other.
        QTest::newRow("another period's rows, written in account order")
            << QStringList{"ledger:1110,5110", "write april budget:1110", "write april budget:5110"} << QString();
        // 5110 of 032024 was held first, so writing it after 1110 of 042024 is not a new take.
        QTest::newRow("a lower account of another period after a higher one")
            << QStringList{"ledger:5110", "write april budget:1110", "write budget:5110"} << QString();
        // A statement over a range of periods names no single row, so the account's rows for the
        // year must already be held by a ledger hold.
        QTest::newRow("an account's rows of no one period, not held")
            << QStringList{"write bank:101", "write budget of the year:5110"}
            << "takes ledger rows (BB, rows its statement does not name, a write) without holding them first";
        // With ledger:5110 held first, the year-wide write passes even though the hold was given
        // only period 032024.
        QTest::newRow("an account's rows of no one period, the ledger held first")
            << QStringList{"bank:101", "ledger:5110", "write budget of the year:5110"} << QString();
        // 5110 is written a second time after 8110 without a break, because a row already taken is
        // not taken again.
        QTest::newRow("rows in code order, each written once")
            << QStringList{"document:SO1", "write product:P1", "write product:P2", "write customer:C1",
                           "write bank:101", "write budget:5110", "write budget:8110", "write budget:5110"}
            << QString();
        // Deletes of held rows pass in any order, even mixed across documents, products and
        // partners.
        QTest::newRow("rows held first are deleted in any order")
            << QStringList{"documents:SO1,SO2", "products:P1,P2", "customer:C1", "delete product:P2",
                           "delete order:SO2", "delete product:P1", "delete customer:C1", "delete order:SO1"}
            << QString();
        // A statement writing several unheld rows breaks even with its keys listed P2,P1; holding
        // them first lets the same statement pass.
        QTest::newRow("several rows not held, written by one statement")
            << QStringList{"write products at once:P2,P1"}
            << "takes products (Produk P2, P1, a write) with one statement, in the order the server reads them, "
               "without holding them first";
        QTest::newRow("several rows held first, written by one statement")
            << QStringList{"products:P1,P2", "write products at once:P2,P1"} << QString();
        // Holding only P1 is enough for this list statement; no break is expected.
        QTest::newRow("one row not held, written by a statement of a list")
            << QStringList{"products:P1", "write products at once:P1,P2"} << QString();
        // A statement that picks its rows by a subquery names no key, so the partner rows must be
        // held beforehand; holding C1 first lets it pass.
        QTest::newRow("rows a statement does not name, not held")
            << QStringList{"document:SO1", "write customers of order:SO1"}
            << "takes partners (Customer, rows its statement does not name, a write) without holding them first";
        QTest::newRow("rows a statement does not name, held first")
            << QStringList{"document:SO1", "customer:C1", "write customers of order:SO1"} << QString();
        // An update with no WHERE touches every Bank row, and none of them is held.
        QTest::newRow("every row of a table, none held")
            << QStringList{"write every bank"}
            << "takes cash/bank accounts (Bank, rows its statement does not name, a write) without holding them first";
    }
    void unitTakesItsRowsInOrder()
    {
#ifdef NDEBUG
        // The order is recorded only in debug builds, so there is nothing to check in release
        // builds.
        QSKIP("the order is checked in debug builds");
#endif
        QFETCH(QStringList, steps);
        QFETCH(QString, broken);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        // Adds every row the steps name, so each write and delete finds its row: products P1 and
        // P2, customer C1, bank 101, the chart, ledger rows for 032024 and 042024, and orders SO1
        // to SO3 of C1.
        for (const QString &p : {QStringLiteral("P1"), QStringLiteral("P2")})
            addProduct(db, {p, 0, 0});
        addCustomer(db, QStringLiteral("C1"), 0);
        addBank(db, QStringLiteral("101"), 0);
        addChart(db, chart(false));
        addPeriodRows(db, QStringLiteral("032024"));
        addPeriodRows(db, QStringLiteral("042024"));
        for (const QString &no : {QStringLiteral("SO1"), QStringLiteral("SO2"), QStringLiteral("SO3")})
            addOrder(db, no, QStringLiteral("C1"), 10, 0);

        QStringList breaks;
        {
            // The log collects break texts while it lives. The unit sits in its own inner scope,
            // so it has ended before texts() is read.
            LockBreakLog log;
            {
                UnitOfWork u(db);
                for (const QString &step : std::as_const(steps))
                    runStep(u, step);
            }
            breaks = log.texts();
        }
        if (broken.isEmpty()) {
            QVERIFY2(breaks.isEmpty(), qPrintable(breaks.join(u'\n')));
        } else {
            // A broken row must yield exactly one break. It must begin with the fixed prefix and
            // contain the row's expected piece of text.
            QCOMPARE(breaks.size(), 1);
            QVERIFY2(breaks.first().startsWith(QLatin1String("Lock order broken: a unit ")), qPrintable(breaks.first()));
            QVERIFY2(breaks.first().contains(broken), qPrintable(breaks.first()));
        }
    }
};

QTEST_GUILESS_MAIN(TestLockOrderStages)
#include "tst_lockorderstages.moc"
