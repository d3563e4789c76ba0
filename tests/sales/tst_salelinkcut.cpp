// LUMERAK_BOTH_ENGINES
// A sale whose link to the books is cut on the workstation's side at a
// statement before its COMMIT, the server's side kept open (a VPN
// reconnecting, a network change while the invoice is being written; a relay
// between the program and the test server cuts it): the program connects
// again, ends its own old server process, whether idle in the lost unit or
// still running a statement behind a row another connection holds, and then
// says the sale was not saved. Save pressed again goes through at once: the
// invoice stored once, its stock and its customer moved once.
#include "sales/InvoiceStore.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/CommitCutRelay.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <optional>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const QString kNo = QStringLiteral("01.24.00001");

// Cuts the program's side of the relay (armed CutWhenTold) once the
// program's server process waits for a lock another connection holds.
class CutWhenWaiting {
public:
    CutWhenWaiting(const QString &dsn, int pid, CommitCutRelay &relay)
        : m_thread([this, dsn, pid, &relay] {
              if (auto observer = Db::open(dsn))
                  m_sawWait = waitUntilWaiting(*observer, pid, m_stop);
              relay.cutNow(); // never left waiting, should the wait not show
          })
    {
    }
    ~CutWhenWaiting() { join(); }
    // Whether the process was seen waiting before the cut.
    bool join()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_sawWait;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_sawWait{false};
    std::thread m_thread;
};

} // namespace

class TestSaleLinkCut : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // The statement the link is cut at (the first message holding it), and
    // whether another connection holds the customer, so that the statement
    // waits at the server when the link goes.
    void saveAgainAfterACut_data()
    {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<bool>("heldByAnother");
        QTest::newRow("at the header") << QByteArray("INSERT INTO Invoice (") << false;
        QTest::newRow("at the stock") << QByteArray("UPDATE Produk SET") << false;
        QTest::newRow("at the customer") << QByteArray("UPDATE Customer SET SaldoAkhir") << false;
        QTest::newRow("at the lines") << QByteArray("INSERT INTO InvoiceDetail") << false;
        QTest::newRow("waiting for the customer another holds") << QByteArray("UPDATE Customer SET SaldoAkhir") << true;
    }
    void saveAgainAfterACut()
    {
        QFETCH(QByteArray, statement);
        QFETCH(bool, heldByAnother);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        Db &db = t.db();
        PrompterScope prompts;
        addProduct(db, {"X", 50, 1000});
        addProduct(db, {"Y", 20, 500});
        addCustomer(db, "C1", 100);
        std::unique_ptr<Db> holder = t.openAnother(); // straight to the server
        QVERIFY(holder);
        CommitCutRelay relay(qEnvironmentVariable("LUMERAK_PG_HOST"), qEnvironmentVariableIntValue("LUMERAK_PG_PORT"));
        QVERIFY(throughRelay(t, relay));
        const QList<InvoiceLine> lines{invoiceLine("X", 2, 100), invoiceLine("Y", 3, 50), invoiceLine("X", 1, 100)};
        InvoiceStore store(db, salesSettings(1));

        std::optional<CutWhenWaiting> cutter;
        if (heldByAnother) {
            holder->begin();
            holder->exec("UPDATE Customer SET SaldoAkhir = SaldoAkhir WHERE KodeCus = 'C1'");
            // The sale waits for the customer as long as it takes: the link goes while it waits.
            waitForLocksWithPatience(db);
            relay.cutAtStatement(statement, 1, CommitCutRelay::CutWhenTold);
            cutter.emplace(t.dsnName(), db.scalar("SELECT pg_backend_pid()").toInt(), relay);
        } else {
            relay.cutAtStatement(statement, 1, CommitCutRelay::Unsent);
        }
        const auto first = store.save(invoiceHeader(kNo), lines);
        if (cutter)
            QVERIFY2(cutter->join(), "the sale's statement waited for the customer when the link went");
        QCOMPARE(relay.statementsCut(), 1);
        QCOMPARE(first.outcome, InvoiceStore::Outcome::Aborted);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastText(), Db::connectionMadeAgainText());
        if (heldByAnother)
            holder->rollback(); // the other workstation is done with the customer
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceDetail"), 0);

        // Save pressed again: nothing of the lost unit holds a row.
        QElapsedTimer clock;
        clock.start();
        const auto again = store.save(invoiceHeader(kNo), lines);
        qInfo("the save pressed again was answered after %lld ms", clock.elapsed());
        QCOMPARE(prompts->lastText(), Db::connectionMadeAgainText()); // not a refusal
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(again.ok());
        QCOMPARE(again.number, kNo);

        // Stored once: one invoice, its three lines, the stock and the customer moved once.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceDetail WHERE NoInvoice = ?", {kNo}), 3);
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(47));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'Y'")), cents(17));
        const double total = num(db, "SELECT Total FROM Invoice WHERE NoInvoice = ?", {kNo});
        QCOMPARE(cents(total), cents(495)); // 450 and its tax
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'")), cents(100 + total));
        for (const char *code : {"X", "Y"})
            QCOMPARE(cents(num(db, "SELECT Saldo FROM Persediaan WHERE KodeBrg = ? ORDER BY ID DESC LIMIT 1", {QString(code)})),
                     cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = ?", {QString(code)})));
    }
};

QTEST_MAIN(TestSaleLinkCut)
#include "tst_salelinkcut.moc"
