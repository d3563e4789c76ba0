// How fast the batch run journalises a day of sales returns: a chart of a few
// hundred accounts, 2,000 customers, 500 products and one date of 10,000
// returns of one to three lines each (tax and cost on every line), written
// set-based before the clock starts; then the run with the sales-return kind
// alone.
//   bench_returnjournal [returns=10000]     (LUMERAK_TEST_ENGINE=postgres for PostgreSQL)
#include "bench/BenchSettings.h"
#include "bench/BenchLedger.h"
#include "bench/BenchSalesDay.h"
#include "core/AppState.h"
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
void writeDay(Db &db, int returns)
{
    UnitOfWork::run(db, [&](UnitOfWork &u) { bench::salesday::writeMasters(u); });
    UnitOfWork::run(db, [&](UnitOfWork &u) { bench::salesday::writeReturns(u, kDay, returns); });
}

qint64 count(Db &db, const QString &sql) { return db.scalar(sql).toLongLong(); }

} // namespace

int benchMain(int argc, char **argv)
{
    const int returns = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    test::PrompterScope prompter; // a failure is counted, never waited on
    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
    QElapsedTimer timer;
    timer.start();
    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = QDate(2024, 3, 20);
    c.ledger = {"032024", "03", "2024", "01", "3200"};
    bench::buildChart(db, c.ledger);
    // March 2024 is the open period the run writes into.
    db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"));
    writeDay(db, returns);
    std::printf("engine %s: %lld accounts, %lld customers, %lld products, %lld returns (%lld lines), written in %.1f s\n",
                qPrintable(test::TestDatabase::engineName()), count(db, "SELECT COUNT(*) FROM AccountTab"),
                count(db, "SELECT COUNT(*) FROM Customer"), count(db, "SELECT COUNT(*) FROM Produk"),
                count(db, "SELECT COUNT(*) FROM InvoiceRetur"), count(db, "SELECT COUNT(*) FROM InvoiceReturDetail"),
                timer.nsecsElapsed() / 1e9);

    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    timer.restart();
    const auto result = run.run({JournalKind::SalesReturn}, [](const QString &) {});
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 lines = count(db, "SELECT COUNT(*) FROM Jurnal");
    std::printf("sales return journal run: %d returns journalised, %d refused, %d skipped, %lld journal lines, %.2f s, "
                "%.0f returns per second\n",
                result.journalised, result.refused, result.skipped, lines, seconds, result.journalised / seconds);
    const double debit = Db::toDouble(db.scalar("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'D'"));
    const double credit = Db::toDouble(db.scalar("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'C'"));
    std::printf("debits %.2f, credits %.2f, unposted lines %lld, boxes shown %lld\n", debit, credit,
                count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), qint64(prompter->asked.size()));
    return result.journalised == returns ? 0 : 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
