// How fast the batch run journalises a day of payment vouchers: a chart of a
// few hundred accounts, 20 cash/bank accounts, 1,000 vendors, 10,000 open
// purchase invoices, 20 cost items and one date of 10,000 vouchers (supplier
// payments of one to three invoices, cost payments "10" and other payments
// "14" of one to three lines), written set-based before the clock starts;
// then the run with the payments kind alone.
//   bench_paymentjournal [vouchers=10000]     (LUMERAK_TEST_ENGINE=postgres for PostgreSQL)
#include "bench/BenchLedger.h"
#include "ledger/BatchJournalRun.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace lumerak;

namespace {

const QDate kDay(2024, 3, 15);

// Everything set-based over a series of numbers. Kinds by i % 10: 0-5
// supplier payments of 1-3 invoices, 6-7 cost payments, 8-9 other payments,
// each of 1-3 lines.
void writeDay(Db &db, int vouchers)
{
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    const QString lines = QStringLiteral(", k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 3) ");
    // The masters in a unit of their own, vendors before cash/bank accounts,
    // then the documents: each unit takes its rows in the one order
    // (core/LockOrder).
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        u.exec(series.arg(1000) + QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, KodeAcc) "
                                                 "SELECT 'V' || (10000 + i), 'Vendor ' || i, '21' || (i % 3 + 1) || '0' "
                                                 "FROM n"));
        u.exec(series.arg(20) + QStringLiteral("INSERT INTO Bank (RekID, NamaBank, KodeAcc) "
                                               "SELECT 'B' || (100 + i), 'Bank ' || i, '11' || (i % 7 + 1) || '0' FROM n"));
        u.exec(series.arg(20) + QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeAcc) "
                                               "SELECT 'B' || (10 + i), 'Cost ' || i, '5' || (i % 6 + 1) || (i % 7 + 1) "
                                               "|| '0' FROM n"));
    });
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        u.exec(series.arg(10000) +
                   QStringLiteral("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Total, Saldo) "
                                  "SELECT 'P' || (100000 + i), ?, 'V' || (10000 + i % 1000 + 1), 1000, 1000 FROM n"),
               {kDay.addDays(-10)});
        // The supplier payments: one BKK row each, their FakturBayar rows.
        u.exec(series.arg(vouchers) +
                   QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, Keterangan, Status) "
                                  "SELECT 'K' || (100000 + i), ?, 'B' || (101 + i % 20), 0, 0, 'Voucher ' || i, '0' "
                                  "FROM n WHERE i % 10 <= 5"),
               {kDay});
        u.exec(series.arg(vouchers) + lines +
                   QStringLiteral("INSERT INTO FakturBayar (NoBKK, NoFaktur, KodeSup, RekID, Jumlah, TglBKK) "
                                  "SELECT 'K' || (100000 + i), 'P' || (100000 + (i * 3 + j) % 10000 + 1), "
                                  "'V' || (10000 + ((i * 3 + j) % 10000) % 1000 + 1), 'B' || (101 + i % 20), "
                                  "10 + (i + j) % 90, ? FROM n, k WHERE i % 10 <= 5 AND j <= i % 3 + 1"),
               {kDay});
        // Cost and other payments: one row per line, the voucher total repeated.
        u.exec(series.arg(vouchers) + lines +
                   QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, KodeBiaya, Keterangan, Status) "
                                  "SELECT 'K' || (100000 + i), ?, 'B' || (101 + i % 20), "
                                  "CASE i % 3 WHEN 0 THEN 10 WHEN 1 THEN 30 ELSE 60 END, 10 * j, "
                                  "CASE WHEN i % 10 IN (6, 7) THEN 'B' || (10 + (i + j) % 20 + 1) "
                                  "ELSE '8' || ((i + j) % 6 + 1) || '1' || '0' END, 'Voucher ' || i, "
                                  "CASE WHEN i % 10 IN (6, 7) THEN '10' ELSE '14' END "
                                  "FROM n, k WHERE i % 10 >= 6 AND j <= i % 3 + 1"),
               {kDay});
    });
}

qint64 count(Db &db, const QString &sql) { return db.scalar(sql).toLongLong(); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vouchers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    test::PrompterScope prompter; // a failure is counted, never waited on
    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = QDate(2024, 3, 20);
    c.ledger = {"032024", "03", "2024", "01", "3200"};
    QElapsedTimer timer;
    timer.start();
    bench::buildChart(db, c.ledger);
    // March 2024 is the open period the run writes into.
    db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"));
    writeDay(db, vouchers);
    std::printf("engine %s: %lld accounts, %lld cash/bank accounts, %lld vendors, %lld purchase invoices, "
                "%lld vouchers (%lld invoice rows, %lld voucher rows), written in %.1f s\n",
                qPrintable(test::TestDatabase::engineName()), count(db, "SELECT COUNT(*) FROM AccountTab"),
                count(db, "SELECT COUNT(*) FROM Bank"), count(db, "SELECT COUNT(*) FROM Supplier"),
                count(db, "SELECT COUNT(*) FROM Faktur"), count(db, "SELECT COUNT(DISTINCT NoBKK) FROM BKK"),
                count(db, "SELECT COUNT(*) FROM FakturBayar"), count(db, "SELECT COUNT(*) FROM BKK"),
                timer.nsecsElapsed() / 1e9);

    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    qint64 listed = 0;
    timer.restart();
    const auto result = run.run({JournalKind::Payments}, [&](const QString &) { ++listed; });
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 journalLines = count(db, "SELECT COUNT(*) FROM Jurnal");
    std::printf("payment journal run: %d vouchers journalised, %d refused, %d skipped, %lld journal lines, %.2f s, "
                "%.0f vouchers per second\n",
                result.journalised, result.refused, result.skipped, journalLines, seconds, result.journalised / seconds);
    const double debit = Db::toDouble(db.scalar("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'D'"));
    const double credit = Db::toDouble(db.scalar("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'C'"));
    std::printf("debits %.2f, credits %.2f, unposted lines %lld, boxes shown %lld\n", debit, credit,
                count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), qint64(prompter->asked.size()));
    return result.journalised == vouchers ? 0 : 2;
}
