// How fast the batch run journalises a day of receipt vouchers: a chart of a
// few hundred accounts, 20 cash/bank accounts (two prepaid, on accounts of
// normal side C), 2,000 customers, 10,000 open invoices and one date of
// 10,000 vouchers (customer receipts of one to three invoices, prepaid
// receipts, down payments, two-line other receipts), written set-based
// before the clock starts; then the run with the receipts kind alone.
//   bench_receiptjournal [vouchers=10000]     (LUMERAK_TEST_ENGINE=postgres for PostgreSQL)
#include "bench/BenchSettings.h"
#include "ledger/AccountCode.h"
#include "ledger/BatchJournalRun.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace lumerak;

namespace {

const QDate kDay(2024, 3, 15);

void buildChart(Db &db)
{
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        auto add = [&](const QString &code, bool detail) {
            const QString side = AccountCode::normalSide(AccountCode::accountClass(code));
            u.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, KelompokAcc, GolonganAcc, SubGolAcc, Level)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {code, "Account " + code, side, detail, code.left(1), code.left(2), code.left(3),
                    AccountCode::level(code)});
            u.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal,"
                   " SaldoAkhir, Anggaran, Realisasi) VALUES ('03', '2024', '032024', ?, ?, ?, ?, FALSE, 0, 0, 0, 0)",
                   {code, "Account " + code, side, detail});
        };
        for (int c = 1; c <= 8; ++c) {
            const QString cls = QString::number(c);
            add(cls + QStringLiteral("000"), false);
            for (int g = 1; g <= 6; ++g) {
                const QString grp = cls + QString::number(g);
                add(grp + QStringLiteral("00"), false);
                for (int s = 1; s <= 7; ++s)
                    add(grp + QString::number(s) + QStringLiteral("0"), true);
            }
        }
    });
}

// Everything set-based over a series of numbers.
void writeDay(Db &db, int vouchers)
{
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        // 20 cash/bank accounts; 19 and 20 prepaid, on the liability accounts 2110 and 2120.
        u.exec(series.arg(20) +
               QStringLiteral("INSERT INTO Bank (RekID, NamaBank, KodeAcc, Prepaid) "
                              "SELECT 'B' || (100 + i), 'Bank ' || i, CASE WHEN i = 19 THEN '2110' WHEN i = 20 THEN '2120' "
                              "ELSE '11' || (i % 7 + 1) || '0' END, i > 18 FROM n"));
        u.exec(series.arg(2000) +
               QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, KodeAcc) "
                              "SELECT 'C' || (10000 + i), 'Customer ' || i, '12' || (i % 3 + 1) || '0' FROM n"));
        u.exec(series.arg(10000) +
               QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, Saldo) "
                              "SELECT 'I' || (100000 + i), ?, 'C' || (10000 + i % 2000 + 1), 1000, 1000 FROM n"),
               {kDay.addDays(-10)});
        // Kinds by i % 10: 0-5 customer receipts of 1-3 invoices, 6 prepaid, 7-8 down payments, 9 other receipts.
        u.exec(series.arg(vouchers) +
               QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Keterangan, Status) "
                              "SELECT 'R' || (100000 + i), ?, CASE WHEN i % 10 = 6 THEN 'B' || (119 + i % 2) "
                              "ELSE 'B' || (101 + i % 18) END, 100, 'Voucher ' || i, "
                              "CASE WHEN i % 10 IN (7, 8) THEN '' WHEN i % 10 IN (6, 9) THEN '10' ELSE '0' END FROM n"),
               {kDay});
        u.exec(series.arg(vouchers) +
               QStringLiteral(", k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 3) "
                              "INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) "
                              "SELECT 'R' || (100000 + i), 'I' || (100000 + (i * 3 + j) % 10000 + 1), "
                              "'C' || (10000 + i % 2000 + 1), 10 + (i + j) % 90, ? FROM n, k "
                              "WHERE (i % 10 <= 5 AND j <= i % 3 + 1) OR (i % 10 = 6 AND j = 1)"),
               {kDay});
        u.exec(series.arg(vouchers) +
               QStringLiteral("INSERT INTO SalesOrderBayar (NoBKM, NoSO, KodeCus, Jumlah, TglBKM) "
                              "SELECT 'R' || (100000 + i), 'S' || (100000 + i), 'C' || (10000 + i % 2000 + 1), "
                              "50 + i % 50, ? FROM n WHERE i % 10 IN (7, 8)"),
               {kDay});
        u.exec(series.arg(vouchers) +
               QStringLiteral(", k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 2) "
                              "INSERT INTO BKMDetail (NoBKM, KodeAcc, Jumlah) "
                              "SELECT 'R' || (100000 + i), CASE WHEN j = 1 THEN '4110' ELSE '7110' END, "
                              "CASE WHEN j = 1 THEN 60 ELSE 40 END FROM n, k WHERE i % 10 = 9"));
    });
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
    buildChart(db);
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
