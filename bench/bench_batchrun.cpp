// How fast the batch run journalises and posts a day: N unposted general
// journals of several lines on a chart of a few hundred accounts, posted by
// the run's general-journal kind on a fresh database, committed in the run's
// groups; then, for comparison, a smaller day committed one journal at a
// time; then a sales day of D documents (six in ten sales invoices of one to
// three lines with their cost, three in ten receipt vouchers, one in ten sales
// returns) journalised by the run's sales, receipts and sales-return kinds.
// Targets for 10,000 documents of a sales day: < 10 s on SQLite and on
// PostgreSQL (the tests' server, which does not sync; the figure on a server
// with the default durability, scripts/pg-test-server.sh start --durable, is
// printed with the server's settings), from an empty journal.
//   bench_batchrun [journals=10000] [lines per journal=4] [journals committed alone=1000] [sales-day documents=10000]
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
using namespace lumerak::bench;

namespace {

double runDay(Db &db, const LedgerContext &ledger, const QDate &day, int groupSize, int &journalised,
              const QSet<JournalKind::Kind> &kinds = {JournalKind::GeneralJournal})
{
    JournalRunContext context;
    context.transactionDate = day;
    context.today = QDate(2024, 3, 20);
    context.ledger = ledger;
    BatchJournalRun run(db, context, day.toString(QStringLiteral("dd/MM/yyyy")));
    run.setGroupSize(groupSize);
    QElapsedTimer timer;
    timer.start();
    journalised = run.run(kinds, [](const QString &) {}).journalised;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int benchMain(int argc, char **argv)
{
    const int journals = argc > 1 ? QString(argv[1]).toInt() : 10000;
    const int lines = argc > 2 ? QString(argv[2]).toInt() : 4;
    const int alone = argc > 3 ? QString(argv[3]).toInt() : 1000;
    const int documents = argc > 4 ? QString(argv[4]).toInt() : 10000;
    test::PrompterScope prompter; // a failure is counted, never waited on

    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    const LedgerContext ledger = LedgerContext::of(PeriodKey(3, 2024), "01", "3110");
    const QStringList details = buildChart(db, ledger);
    // March 2024 is the open period the run writes into.
    db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"));
    const QDate grouped(2024, 3, 5), single(2024, 3, 6);
    writeJournals(db, details, 1, journals, lines, grouped);
    writeJournals(db, details, journals + 1, alone, lines, single);
    std::printf("engine %s, %d general journals of %d lines\n", qPrintable(test::TestDatabase::engineName()), journals,
                lines);
    if (db.isPostgres())
        std::printf("server: fsync %s, synchronous_commit %s, full_page_writes %s\n",
                    qPrintable(Db::toText(db.scalar("SHOW fsync"))), qPrintable(Db::toText(db.scalar("SHOW synchronous_commit"))),
                    qPrintable(Db::toText(db.scalar("SHOW full_page_writes"))));

    int done = 0;
    double s = runDay(db, ledger, grouped, BatchJournalRun::defaultGroupSize, done);
    std::printf("batch run, %d journals per commit: %d journals in %.2f s (%.0f journals, %.0f lines a second)\n",
                BatchJournalRun::defaultGroupSize, done, s, done / s, done * lines / s);
    const bool allDone = done == journals;

    s = runDay(db, ledger, single, 1, done);
    std::printf("batch run, one journal per commit: %d journals in %.2f s (%.0f journals a second)\n", done, s,
                done / s);

    // The sales day.
    const QDate salesDay(2024, 3, 15);
    const int invoices = documents * 6 / 10, receipts = documents * 3 / 10;
    const int returns = documents - invoices - receipts;
    AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
    UnitOfWork::run(db, [&](UnitOfWork &u) { bench::salesday::writeMasters(u); });
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        bench::salesday::writeInvoices(u, salesDay, invoices);
        bench::salesday::writeReceipts(u, salesDay, receipts);
        bench::salesday::writeReturns(u, salesDay, returns);
    });
    // A company's server keeps its tables' statistics (autovacuum); a fresh
    // database has none, and a statement the connection keeps prepared would
    // keep the plan made for empty tables all through the run.
    if (db.isPostgres())
        db.exec(QStringLiteral("ANALYZE"));
    const qlonglong linesBefore = db.scalar("SELECT COUNT(*) FROM Jurnal").toLongLong();
    // The three kinds one after the other, as one run of them all takes them;
    // each timed apart.
    s = 0;
    int salesDone = 0;
    QStringList parts;
    for (const auto &[kind, name] : {std::pair{JournalKind::Sales, "invoices"}, std::pair{JournalKind::Receipts, "receipts"},
                                     std::pair{JournalKind::SalesReturn, "returns"}}) {
        const double t = runDay(db, ledger, salesDay, BatchJournalRun::defaultGroupSize, done, {kind});
        s += t;
        salesDone += done;
        parts << QStringLiteral("%1 %2 s").arg(QLatin1String(name)).arg(t, 0, 'f', 2);
    }
    const double target = 10;
    std::printf("sales day: %d invoices, %d receipts, %d returns: %d journalised, %lld journal lines, in %.2f s (%s)"
                " (target < %.0f s: %s; load %s)\n",
                invoices, receipts, returns, salesDone,
                db.scalar("SELECT COUNT(*) FROM Jurnal").toLongLong() - linesBefore, s, qPrintable(parts.join(", ")),
                target, s < target ? "met" : "MISSED", qPrintable(loadAverage()));

    const qlonglong unposted = db.scalar("SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE").toLongLong();
    std::printf("lines left unposted: %lld; boxes shown: %lld\n", unposted, qlonglong(prompter->asked.size()));
    for (int i = 0; i < qMin(3, int(prompter->asked.size())); ++i)
        std::printf("box: %s\n", qPrintable(prompter->asked.at(i).text));
    return prompter->asked.isEmpty() && allDone && salesDone == documents && unposted == 0 ? 0 : 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
