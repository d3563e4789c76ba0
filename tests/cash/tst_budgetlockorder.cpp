// LUMERAK_BOTH_ENGINES
// Cost vouchers in the one lock order: a cost payment or other payment holds
// the budget rows (BB) of all its lines at once, in account order, before the
// first line moves one, in saving and in its delete. A workstation holding
// 5110 as a payment in account order does, then 8110, never meets a payment
// of lines 8110 then 5110 holding the other one: no deadlock on PostgreSQL
// (the server's own count), the payment stored without a word.
#include "cash/CostPaymentStore.h"
#include "cash/OtherPaymentStore.h"
#include "core/LockOrder.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/LockBreakLog.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QMutex>
#include <QtTest>
#include <atomic>

using namespace lumerak;
using namespace lumerak::test;

using F = CashFixture;

namespace {

// The budget period of the BB rows that the stores write to and that the test holds.
const QString kPeriode = QStringLiteral("032024");

// The four operations whose lock order is checked: saving and deleting each kind of payment.
enum class Kind { CostPayment, CostPaymentDelete, OtherPayment, OtherPaymentDelete };

CostPaymentStore costPayments(Db &db)
{
    return CostPaymentStore(db, {QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("01"),
                                 {kPeriode, "03", "2024", "01", "3200"}});
}

// Lines 8110 then 5110 (bank charges B02, salaries B01): the budget rows
// against account order.
QString saveCostPayment(Db &db)
{
    CostPaymentStore::Voucher v;
    v.tgl = F::day();
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.penerima = QStringLiteral("E01 | ANI");
    v.lines << CostPaymentStore::Line{QStringLiteral("B02"), QStringLiteral("K02"), {}, 20}
            << CostPaymentStore::Line{QStringLiteral("B01"), QStringLiteral("K01"), {}, 30};
    // An empty string stands for a failed save, which callers check with isEmpty.
    const auto out = costPayments(db).save(v);
    return out.ok() ? out.noBkk : QString();
}

QString saveOtherPayment(Db &db)
{
    OtherPaymentStore::Voucher v;
    v.tgl = F::day();
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.person = QStringLiteral("ANI");
    // The lines go by account directly, 8110 before 5110, the same reversed order as the cost
    // payment.
    v.lines << VoucherLine{QStringLiteral("8110"), {}, 20} << VoucherLine{QStringLiteral("5110"), {}, 30};
    const auto out = OtherPaymentStore(db, true, QStringLiteral("01")).save(v);
    return out.result == VoucherOutcome::Saved ? out.number : QString();
}

qint64 serverDeadlocks(Db &db)
{
    // PostgreSQL keeps a statistics snapshot per transaction; clearing it first makes the deadlock
    // count read now, not a cached one.
    db.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
    return db.scalar(QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"))
        .toLongLong();
}

// The server process id of a connection, used to see who blocks whom and to wait for both to
// close.
qint64 backendPid(Db &db) { return db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(); }

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestBudgetLockOrder : public QObject {
    Q_OBJECT
private slots:
    void init() { F::setState(); }

    void paymentHoldsItsBudgetRowsFirst_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("cost payment") << Kind::CostPayment;
        QTest::newRow("cost payment's delete") << Kind::CostPaymentDelete;
        QTest::newRow("other payment") << Kind::OtherPayment;
        QTest::newRow("other payment's delete") << Kind::OtherPaymentDelete;
    }
    void paymentHoldsItsBudgetRowsFirst()
    {
        QFETCH(Kind, kind);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the embedded engine lets one workstation write at a time");
        Db &db = t.db();
        F::books(db);
        F::costItems(db);
        PrompterScope prompts;
        QString stored;
        // The delete cases first store a voucher over the main connection for the second
        // workstation to remove.
        if (kind == Kind::CostPaymentDelete)
            stored = saveCostPayment(db);
        else if (kind == Kind::OtherPaymentDelete)
            stored = saveOtherPayment(db);
        if (kind == Kind::CostPaymentDelete || kind == Kind::OtherPaymentDelete)
            QVERIFY(!stored.isEmpty());
        const double before5110 = F::realisasi(db, QStringLiteral("5110"));
        const qint64 before = serverDeadlocks(db);
        LockBreakLog breaks;

        auto first = t.openAnother();
        const qint64 firstPid = backendPid(*first);
        std::atomic<qint64> secondPid{0};
        std::atomic<bool> done{false};
        QString firstError;
        {
            // With askOnFailure off a database failure throws instead of prompting, so a deadlock
            // would land in firstError.
            UnitOfWork::Options o;
            o.askOnFailure = false;
            UnitOfWork u(*first, o);
            // The first workstation holds 5110 first, as account order requires.
            LockOrder::holdBudgets(u, kPeriode, {QStringLiteral("5110")});
            OtherWorkstation second(t.dsnName(), [&](Db &conn) {
                secondPid = backendPid(conn);
                switch (kind) {
                case Kind::CostPayment: done = !saveCostPayment(conn).isEmpty(); break;
                case Kind::CostPaymentDelete: done = costPayments(conn).remove(stored).ok(); break;
                case Kind::OtherPayment: done = !saveOtherPayment(conn).isEmpty(); break;
                case Kind::OtherPaymentDelete:
                    done = OtherPaymentStore(conn, true, QStringLiteral("01")).remove(stored).result ==
                           VoucherOutcome::Saved;
                    break;
                }
            });
            // The payment must be waiting on the first workstation before 8110 is taken; holding
            // all its rows in account order, it tries 5110 first and holds nothing yet.
            QVERIFY(waitUntilBlockedBy(db, firstPid)); // the payment waits for 5110
            try {
                // Had the payment taken 8110 first, following its lines, this hold would deadlock;
                // since it waits on 5110 holding nothing, the first gets 8110, commits and frees
                // the payment.
                LockOrder::holdBudgets(u, kPeriode, {QStringLiteral("8110")});
                u.commit();
            } catch (const DbError &e) {
                firstError = e.text();
            }
            QCOMPARE(second.join(), QString());
        }
        // Closing the first connection, then waiting for both server processes to end, lets the
        // deadlock count be read after both sessions are over.
        first.reset();
        QVERIFY(waitUntilGone(db, {firstPid, secondPid.load()}));
        const qint64 deadlocks = serverDeadlocks(db) - before;
        qInfo("deadlocks: %lld", deadlocks);
        QCOMPARE(deadlocks, qint64(0));
        QCOMPARE(firstError, QString());
        QVERIFY2(breaks.texts().isEmpty(), qPrintable(breaks.texts().join(u'\n')));
        QVERIFY(done.load());
        QVERIFY(prompts->asked.isEmpty());
        const bool removed = kind == Kind::CostPaymentDelete || kind == Kind::OtherPaymentDelete;
        // The 5110 line carries 30, so its realisation rises by 30 on a save and falls by 30 on a
        // delete.
        QCOMPARE(F::toCents(F::realisasi(db, QStringLiteral("5110"))), F::toCents(before5110 + (removed ? -30 : 30)));
    }
};

QTEST_GUILESS_MAIN(TestBudgetLockOrder)
#include "tst_budgetlockorder.moc"
