// How fast the batch run journalises a day of receipt vouchers: a chart of a
// few hundred accounts, 20 cash/bank accounts (two prepaid, on accounts of
// normal side C), 2,000 customers, 10,000 open invoices and one date of
// 10,000 vouchers (customer receipts of one to three invoices, prepaid
// receipts, down payments, two-line other receipts), written set-based
// before the clock starts; then the run with the receipts kind alone.
//   bench_receiptjournal [vouchers=10000]     (LUMERAK_TEST_ENGINE=postgres for PostgreSQL)
#include "bench/BenchSettings.h"
#include "bench/BenchLedger.h"
#include "bench/BenchSalesDay.h"
#include "ledger/BatchJournalRun.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace lumerak;

namespace {

const QDate kDay(2024, 3, 15);

// Everything set-based over a series of numbers.
void writeDay(Db &db, int vouchers)
{
    UnitOfWork::run(db, [&](UnitOfWork &u) { bench::salesday::writeMasters(u); });
    UnitOfWork::run(db, [&](UnitOfWork &u) { bench::salesday::writeReceipts(u, kDay, vouchers); });
}

qint64 count(Db &db, const QString &sql) { return db.scalar(sql).toLongLong(); }

} // namespace

int benchMain(int argc, char **argv)
{
    const int vouchers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    test::PrompterScope prompter; // a failure is counted, never waited on
    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    QElapsedTimer timer;
    timer.start();
    bench::buildChart(db, LedgerContext::of(PeriodKey(3, 2024), "01", "3200"));
    // March 2024 is the open period the run writes into.
    db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"));
    writeDay(db, vouchers);
    std::printf("engine %s: %lld accounts, %lld cash/bank accounts, %lld customers, %lld invoices, %lld vouchers "
                "(%lld invoice rows, %lld order rows, %lld account rows), written in %.1f s\n",
                qPrintable(test::TestDatabase::engineName()), count(db, "SELECT COUNT(*) FROM AccountTab"),
                count(db, "SELECT COUNT(*) FROM Bank"), count(db, "SELECT COUNT(*) FROM Customer"),
                count(db, "SELECT COUNT(*) FROM Invoice"), count(db, "SELECT COUNT(*) FROM BKM"),
                count(db, "SELECT COUNT(*) FROM InvoiceBayar"), count(db, "SELECT COUNT(*) FROM SalesOrderBayar"),
                count(db, "SELECT COUNT(*) FROM BKMDetail"), timer.nsecsElapsed() / 1e9);

    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = QDate(2024, 3, 20);
    c.ledger = {"032024", "03", "2024", "01", "3200"};
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    qint64 listed = 0;
    timer.restart();
    const auto result = run.run({JournalKind::Receipts}, [&](const QString &) { ++listed; });
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 lines = count(db, "SELECT COUNT(*) FROM Jurnal");
    std::printf("receipt journal run: %d vouchers journalised, %d refused, %d skipped, %lld journal lines, %.2f s, "
                "%.0f vouchers per second\n",
                result.journalised, result.refused, result.skipped, lines, seconds, result.journalised / seconds);
    const double debit = Db::toDouble(db.scalar("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'D'"));
    const double credit = Db::toDouble(db.scalar("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'C'"));
    std::printf("debits %.2f, credits %.2f, unposted lines %lld, boxes shown %lld\n", debit, credit,
                count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), qint64(prompter->asked.size()));
    return result.journalised == vouchers ? 0 : 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
