// How fast journals reach the ledger: builds a chart of a few hundred accounts
// in three levels on a fresh database, writes N balanced journals of several
// lines, posts them with PostingJurnal (one unit of work per journal, as a
// screen saves a document; many journals in one unit one by one, the unit
// holding their ledger rows first; and the same number as sets, as the batch
// run and PostingJurnalUmum post a group's journals), then deletes journals with HapusJurnal. Target: at least 40,000
// journal lines a second posted as sets within one unit.
//   bench_posting [journals=20000] [lines per journal=4] [journals posted one unit each=journals]
#include "bench/BenchSettings.h"
#include "bench/BenchLedger.h"
#include "core/ActivePeriod.h"
#include "core/LockOrder.h"
#include "core/NumberLock.h"
#include "ledger/Akuntansi.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

using namespace lumerak;
using namespace lumerak::bench;


int benchMain(int argc, char **argv)
{
    const int journals = argc > 1 ? QString(argv[1]).toInt() : 20000;
    const int lines = argc > 2 ? QString(argv[2]).toInt() : 4;
    const int alone = argc > 3 ? QString(argv[3]).toInt() : journals;
    test::PrompterScope prompter; // a failure is counted, never waited on

    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    const LedgerContext ctx = LedgerContext::of(PeriodKey(3, 2024), "01", "3110");
    const QStringList details = buildChart(db, ctx);
    std::printf("engine %s, chart of %lld accounts (%lld detail), %d journals of %d lines\n",
                qPrintable(test::TestDatabase::engineName()),
                db.scalar("SELECT COUNT(*) FROM AccountTab").toLongLong(), qlonglong(details.size()), journals,
                lines);

    QElapsedTimer timer;
    timer.start();
    const QStringList single = writeJournals(db, details, 3 * journals + 1, alone, lines);
    const QStringList batched = writeJournals(db, details, journals + 1, journals, lines);
    const QStringList sets = writeJournals(db, details, 2 * journals + 1, journals, lines);
    std::printf("writing %d lines: %.0f ms\n", (3 * journals + alone) * lines, timer.nsecsElapsed() / 1e6);

    // One unit per journal: a document saved and posted on its own.
    timer.restart();
    for (const QString &id : single)
        UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::PostingJurnal(u, ctx, id); });
    double s = timer.nsecsElapsed() / 1e9;
    std::printf("posting, one unit per journal (%d journals): %.0f journal lines per second (%.2f s)\n", alone,
                alone * lines / s, s);

    // Many journals per unit, each posted alone. Each posting holds its own
    // journal's ledger rows in account order, the next journal's coming after
    // (and some below) those: the unit holds every row its journals could
    // move first, in account order (core/LockOrder).
    const QStringList ledgerRows = Akuntansi::RowsMoved(details, ctx.kodeAccLabaBerjalan);
    timer.restart();
    const int perUnit = 500;
    for (int i = 0; i < batched.size(); i += perUnit)
        UnitOfWork::run(db, [&](UnitOfWork &u) {
            LockOrder::holdBudgets(u, ctx.periodeAktif, ledgerRows);
            for (int k = i; k < qMin(i + perUnit, int(batched.size())); ++k)
                Akuntansi::PostingJurnal(u, ctx, batched.at(k));
        });
    s = timer.nsecsElapsed() / 1e9;
    std::printf("posting, %d journals per unit: %.0f journal lines per second (%.2f s)\n", perUnit,
                journals * lines / s, s);

    // The same number of journals, each unit's posted as one set.
    timer.restart();
    for (int i = 0; i < sets.size(); i += perUnit)
        UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::PostingJurnal(u, ctx, sets.mid(i, perUnit)); });
    s = timer.nsecsElapsed() / 1e9;
    std::printf("posting, %d journals per unit as one set: %.0f journal lines per second (%.2f s;"
                " target >= 40000; load %s)\n",
                perUnit, journals * lines / s, s, qPrintable(loadAverage()));

    // What the steps around a posting cost, each alone, repeated within one
    // unit: the savepoint of a grouped step, the number lock a journal id is
    // drawn under, the check that the period is still the active one.
    const int steps = 5000;
    auto perStep = [&](const char *what, const std::function<void(UnitOfWork &)> &step) {
        timer.restart();
        UnitOfWork::run(db, [&](UnitOfWork &u) {
            for (int k = 0; k < steps; ++k)
                step(u);
        });
        std::printf("  %s: %.1f us each\n", what, timer.nsecsElapsed() / 1e3 / steps);
    };
    std::printf("steps around a posting, %d times within one unit:\n", steps);
    perStep("grouped step (savepoint and release)", [](UnitOfWork &u) { u.group([] {}); });
    perStep("number lock of the journal ids", [](UnitOfWork &u) { NumberLock::acquire(u, Akuntansi::JournalIdSeries); });
    perStep("active period check", [&](UnitOfWork &u) { ActivePeriod::confirm(u, ctx.periodeAktif); });
    perStep("a journal's lines read", [&](UnitOfWork &u) {
        u.db().forEachRow("SELECT KodeAcc, Jumlah, DK FROM Jurnal WHERE JurnalID = ? ORDER BY ID", {sets.first()},
                          [](const QSqlQuery &) {});
    });

    // Posting again finds nothing left to post.
    timer.restart();
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        for (int k = 0; k < qMin(1000, int(single.size())); ++k)
            Akuntansi::PostingJurnal(u, ctx, single.at(k));
    });
    std::printf("posting an already posted journal again: %.1f us each\n",
                timer.nsecsElapsed() / 1e3 / qMax(1, qMin(1000, int(single.size()))));

    const int deletions = qMin(500, int(single.size()));
    timer.restart();
    for (int k = 0; k < deletions; ++k)
        UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::HapusJurnal(u, ctx, single.at(k)); });
    std::printf("deleting a journal with HapusJurnal, one unit each: %.3f ms per journal\n",
                timer.nsecsElapsed() / 1e6 / qMax(1, deletions));

    // The books still balance: assets equal liabilities plus equity with the
    // current-year profit.
    auto row = [&](const char *code) {
        return db.scalar("SELECT SaldoAkhir FROM BB WHERE Periode = ? AND KodeAcc = ?", {ctx.periodeAktif, code})
            .toDouble();
    };
    std::printf("assets %.2f, liabilities and equity %.2f; boxes shown: %lld\n", row("1000"),
                row("2000") + row("3000"), qlonglong(prompter->asked.size()));
    for (int i = 0; i < qMin(3, int(prompter->asked.size())); ++i)
        std::printf("box: %s\n", qPrintable(prompter->asked.at(i).text));
    return prompter->asked.isEmpty() ? 0 : 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
