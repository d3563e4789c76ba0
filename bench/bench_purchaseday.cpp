// How fast the batch run journalises a purchase day: a chart of a few hundred
// accounts, 20 cash/bank accounts, 1,000 vendors, 500 products and 10,000
// older open purchase invoices; one date of D documents written set-based
// before the clock starts: four in ten purchase invoices of five lines, two
// in ten purchase returns of one to three lines, four in ten vendor payments
// of one to three invoices. Then the run of the purchase, purchase-return and
// payment kinds, on the program's data-source settings first.
// Target: < 5 s for 10,000 documents on SQLite.
//   bench_purchaseday [documents=10000]     (LUMERAK_TEST_ENGINE=postgres for PostgreSQL)
#include "bench/BenchLedger.h"
#include "bench/BenchSettings.h"
#include "core/AppState.h"
#include "core/LockOrder.h"
#include "ledger/BatchJournalRun.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace lumerak;

namespace {

const QDate kDay(2024, 3, 15);

qint64 count(Db &db, const QString &sql) { return db.scalar(sql).toLongLong(); }

// Everything set-based over series of numbers; documents by i % 10: 0-3
// purchase invoices, 4-5 returns, 6-9 vendor payments.
void writeDay(Db &db, int documents)
{
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    const QString lines = QStringLiteral(", k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 5) ");
    // The masters in a unit of their own, in the one order of a unit's rows
    // (core/LockOrder): products, vendors, cash/bank accounts.
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        u.exec(series.arg(500) +
               QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Tipe, KodeAcc1, KodeAcc2, KodeAcc3) "
                              "SELECT 'P' || (1000 + i), 'Product ' || i, 'J1', 'PCS', 1, "
                              "'11' || (i % 2 + 5) || '0', '41' || (i % 4 + 1) || '0', '61' || (i % 3 + 1) || '0' FROM n"));
        u.exec(series.arg(1000) + QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, KodeAcc) "
                                                 "SELECT 'V' || (10000 + i), 'Vendor ' || i, '21' || (i % 3 + 1) || '0' "
                                                 "FROM n"));
        u.exec(series.arg(20) + QStringLiteral("INSERT INTO Bank (RekID, NamaBank, KodeAcc) "
                                               "SELECT 'B' || (100 + i), 'Bank ' || i, '11' || (i % 7 + 1) || '0' FROM n"));
    });
    // The documents: the day's invoices and returns are held
    // (LockOrder::holdDocumentSet) before the updates that total them.
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        // Older open invoices, paid and returned against today.
        u.exec(series.arg(10000) +
                   QStringLiteral("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Total, Saldo, DiJurnal) "
                                  "SELECT 'O' || (100000 + i), ?, 'V' || (10000 + i % 1000 + 1), 1000, 1000, TRUE FROM n"),
               {kDay.addDays(-10)});
        // The day's purchase invoices: five lines each.
        u.exec(series.arg(documents) +
                   QStringLiteral("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Netto, PPN, Total, Saldo) "
                                  "SELECT 'F' || (100000 + i), ?, 'V' || (10000 + i % 1000 + 1), 0, 0, 0, 0 "
                                  "FROM n WHERE i % 10 <= 3"),
               {kDay});
        u.exec(series.arg(documents) + lines +
                   QStringLiteral("INSERT INTO FakturDetail (NoFaktur, TglFaktur, KodeSup, KodeBrg, Qty, Satuan, Harga, "
                                  "Netto, PPN, Total, QtySisa, NoUrutNota) "
                                  "SELECT 'F' || (100000 + i), ?, 'V' || (10000 + i % 1000 + 1), "
                                  "'P' || (1000 + (i * 5 + j) % 500 + 1), j, 'PCS', 100, 100 + (i + j) % 50, "
                                  "10 + (i + j) % 5, 110 + (i + j) % 50 + (i + j) % 5, j, j FROM n, k WHERE i % 10 <= 3"),
               {kDay});
        // The day's returns of older invoices: one to three lines.
        u.exec(series.arg(documents) +
                   QStringLiteral("INSERT INTO FakturRetur (NoFaktur, NoPO, TglFaktur, KodeSup, Netto, PPN, Total) "
                                  "SELECT 'R' || (100000 + i), 'O' || (100000 + i % 10000 + 1), ?, "
                                  "'V' || (10000 + (i % 10000) % 1000 + 1), 0, 0, 0 FROM n WHERE i % 10 IN (4, 5)"),
               {kDay});
        u.exec(series.arg(documents) + lines +
                   QStringLiteral("INSERT INTO FakturReturDetail (NoFaktur, TglFaktur, KodeBrg, Qty, Satuan, Harga, "
                                  "Netto, PPN, Total, NoUrutNota) "
                                  "SELECT 'R' || (100000 + i), ?, 'P' || (1000 + (i * 3 + j) % 500 + 1), 1, 'PCS', 100, "
                                  "100 + (i + j) % 50, 10 + (i + j) % 5, 110 + (i + j) % 50 + (i + j) % 5, j "
                                  "FROM n, k WHERE i % 10 IN (4, 5) AND j <= i % 3 + 1"),
               {kDay});
        // The vendor payments: one BKK row each, their FakturBayar rows.
        u.exec(series.arg(documents) +
                   QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, Keterangan, Status) "
                                  "SELECT 'K' || (100000 + i), ?, 'B' || (101 + i % 20), 0, 0, 'Voucher ' || i, '0' "
                                  "FROM n WHERE i % 10 >= 6"),
               {kDay});
        u.exec(series.arg(documents) + lines +
                   QStringLiteral("INSERT INTO FakturBayar (NoBKK, NoFaktur, KodeSup, RekID, Jumlah, TglBKK) "
                                  "SELECT 'K' || (100000 + i), 'O' || (100000 + (i * 3 + j) % 10000 + 1), "
                                  "'V' || (10000 + ((i * 3 + j) % 10000) % 1000 + 1), 'B' || (101 + i % 20), "
                                  "10 + (i + j) % 90, ? FROM n, k WHERE i % 10 >= 6 AND j <= i % 3 + 1"),
               {kDay});
        QStringList invoices, returns;
        for (int i = 1; i <= documents; ++i) {
            if (i % 10 <= 3)
                invoices << QStringLiteral("F%1").arg(100000 + i);
            else if (i % 10 <= 5)
                returns << QStringLiteral("R%1").arg(100000 + i);
        }
        LockOrder::holdDocumentSet(u, DocumentHold::purchaseInvoice(), invoices);
        LockOrder::holdDocumentSet(u, DocumentHold::purchaseReturn(), returns);
        for (const QString &t : {QStringLiteral("Faktur"), QStringLiteral("FakturRetur")}) {
            const QString d = t + QStringLiteral("Detail");
            u.exec(QStringLiteral("UPDATE %1 SET Netto = (SELECT SUM(Netto) FROM %2 d WHERE d.NoFaktur = %1.NoFaktur), "
                                  "PPN = (SELECT SUM(PPN) FROM %2 d WHERE d.NoFaktur = %1.NoFaktur), "
                                  "Total = (SELECT SUM(Total) FROM %2 d WHERE d.NoFaktur = %1.NoFaktur) "
                                  "WHERE TglFaktur = ?")
                       .arg(t, d),
                   {kDay});
        }
    });
}

int benchMain(int documents)
{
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
    AppState::instance().KodeAccPPNMasukan = QStringLiteral("1140"); // the input tax
    QElapsedTimer timer;
    timer.start();
    bench::buildChart(db, c.ledger);
    // March 2024 is the open period the run writes into.
    db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"));
    writeDay(db, documents);
    const qint64 invoices = count(db, "SELECT COUNT(*) FROM Faktur WHERE NoFaktur LIKE 'F%'");
    const qint64 returns = count(db, "SELECT COUNT(*) FROM FakturRetur");
    const qint64 payments = count(db, "SELECT COUNT(DISTINCT NoBKK) FROM BKK");
    std::printf("books (%s): %lld accounts, %lld vendors, %lld products; the day: %lld purchase invoices (%lld lines), "
                "%lld returns (%lld lines), %lld vendor payments (%lld invoice rows), written in %.1f s\n",
                qPrintable(test::TestDatabase::engineName()), count(db, "SELECT COUNT(*) FROM AccountTab"),
                count(db, "SELECT COUNT(*) FROM Supplier"), count(db, "SELECT COUNT(*) FROM Produk"), invoices,
                count(db, "SELECT COUNT(*) FROM FakturDetail"), returns, count(db, "SELECT COUNT(*) FROM FakturReturDetail"),
                payments, count(db, "SELECT COUNT(*) FROM FakturBayar"), timer.nsecsElapsed() / 1e9);

    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    timer.restart();
    const auto result =
        run.run({JournalKind::Purchases, JournalKind::PurchasesReturn, JournalKind::Payments}, [](const QString &) {});
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("purchase day (%s): %d of %lld documents journalised, %d refused, %lld journal lines, %.2f s, "
                "%.0f documents/s (target: < 5 s for 10,000 documents on SQLite; load %s)\n",
                qPrintable(test::TestDatabase::engineName()), result.journalised, invoices + returns + payments,
                result.refused, count(db, "SELECT COUNT(*) FROM Jurnal"), seconds, result.journalised / seconds,
                qPrintable(bench::loadAverage()));
    std::printf("  debits %.2f, credits %.2f, unposted lines %lld, boxes shown %lld\n",
                Db::toDouble(db.scalar("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'D'")),
                Db::toDouble(db.scalar("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'C'")),
                count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), qint64(prompter->asked.size()));
    return result.journalised == invoices + returns + payments ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    return bench::forEachSetting([&] { return benchMain(documents); });
}
