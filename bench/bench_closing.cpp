// How long a month closing takes on books of a busy shop: 2,000 accounts,
// 50,000 products, 10,000 customers, 10,000 vendors and 20 cash/bank
// accounts (the masters times the size argument), with the month rows of the
// closing month already there and a month of movements: two stock-card rows
// for every other product, an invoice for every customer and a receipt for
// every other one, dated in the closing month, and a few dated after it.
// Also the batch run's general-journal kind over a day of 10,000 unposted
// journals. Targets: the month closing < 0.3 s at size 1, < 3 s at size 10.
// The closing's commit syncs the log only; the log is folded into the books
// on a thread of its own meanwhile: how long after the closing that thread
// still runs is printed apart.
// With a number of months of history, every product, customer and vendor
// also has month rows for as many months before the closing month.
// With the next month's movements (on unless the third argument is 0) the
// closing is timed twice, on books built afresh: without them, then with the
// next month's sales and purchases already entered, as when a shop closes
// some days into the next month (a stock-card row for every product, an
// invoice for every customer and a receipt with its cash voucher for every
// other one, a purchase invoice for every vendor and a payment for every
// other one, dated after the month's end). The targets hold for both.
// Beside each closing's time the processor time of the thread that ran it is
// printed: on SQLite the engine runs in that thread, so on a loaded machine
// that figure compares two builds where the time alone does not.
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
//   bench_closing [size=1] [months of history=0] [next month's movements=1]
#include "bench/BenchSettings.h"
#include "core/UnitOfWork.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/PeriodClosing.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>
#include <tuple>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// Numbers 1..n as a row source, for set-based inserts.
QString numbers(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

void chartOf2000(Db &db)
{
    // Headers X000, XY00, XYZ0 and detail XYZW in classes 1 to 8 until 2,000 accounts.
    UnitOfWork unit(db);
    const char sides[] = "?DCCCDDCD";
    for (int x = 1; x <= 8; ++x) {
        int made = 0; // 250 accounts a class
        for (int y = 0; y <= 9; ++y)
            for (int z = 0; z <= 9; ++z)
                for (int w = 0; w <= 9; ++w) {
                    if ((y == 0 && (z || w)) || (z == 0 && w) || made >= 250)
                        continue;
                    const QString code = QStringLiteral("%1%2%3%4").arg(x).arg(y).arg(z).arg(w);
                    unit.exec(QStringLiteral("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, KelompokAcc, GolonganAcc, "
                                             "SubGolAcc, Level, Tipe, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, 0, '', 0)"),
                              {code, QStringLiteral("ACCOUNT ") + code, QString(QLatin1Char(sides[x])), w != 0,
                               code.left(1), code.left(2), code.left(3)});
                    ++made;
                }
    }
    unit.commit();
}

void masters(Db &db, int size, int history)
{
    const int products = 50000 * size, partners = 10000 * size;
    UnitOfWork unit(db);
    unit.exec(numbers(products) + QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, QAwal, OnHand, HPPAwal, HPPAkhir, HPPRata, "
                                              "Pecahan, Satuan, KodeAcc1) SELECT 'P' || CAST(100000 + i AS VARCHAR(10)), "
                                              "'PRODUCT ' || CAST(i AS VARCHAR(10)), i % 50, i % 70, 10, 12, 11, 1, 'PCS', '1111' "
                                              "FROM n"));
    unit.exec(numbers(partners) + QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir, KodeAcc) "
                                              "SELECT 'C' || CAST(100000 + i AS VARCHAR(10)), 'CUSTOMER', i % 300, i % 700, "
                                              "'1112' FROM n"));
    unit.exec(numbers(partners) + QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodeAcc) "
                                              "SELECT 'S' || CAST(100000 + i AS VARCHAR(10)), 'VENDOR', i % 200, i % 900, "
                                              "'2111' FROM n"));
    unit.exec(numbers(20) + QStringLiteral("INSERT INTO Bank (RekID, NamaBank, NoRek, SaldoAwal, SaldoAkhir, KodeAcc) "
                                           "SELECT CAST(i AS VARCHAR(10)), 'BANK', '-', 1000, 5000, '1113' FROM n"));
    // The month rows the product, customer and vendor screens keep for the active month.
    unit.exec(QStringLiteral("INSERT INTO ProdukSaldo (Bulan, Tahun, KodeBrg, SaldoAwal, SaldoAkhir) "
                             "SELECT 3, 2024, KodeBrg, QAwal, OnHand FROM Produk"));
    unit.exec(QStringLiteral("INSERT INTO CustomerSaldo (Bulan, Tahun, KodeCus, SaldoAwal, SaldoAkhir) "
                             "SELECT 3, 2024, KodeCus, SaldoAwal, SaldoAkhir FROM Customer"));
    unit.exec(QStringLiteral("INSERT INTO SupplierSaldo (Bulan, Tahun, KodeSup, SaldoAwal, SaldoAkhir) "
                             "SELECT 3, 2024, KodeSup, SaldoAwal, SaldoAkhir FROM Supplier"));
    // Months before March 2024 (month number 24290 counted from year 0), counted back, as the closings wrote them.
    const QString back = numbers(qMax(history, 1)) + QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir%3) "
                                                                  "SELECT (24290 - i) % 12 + 1, (24290 - i) / 12, %2, %4%5 "
                                                                  "FROM %6, n WHERE i <= ?");
    unit.exec(back.arg(QStringLiteral("ProdukSaldo"), QStringLiteral("KodeBrg"),
                       QStringLiteral(", Pecahan, Satuan, HargaAwal, HargaAkhir, HargaRata"),
                       QStringLiteral("QAwal, QAwal"), QStringLiteral(", Pecahan, Satuan, HPPAwal, HPPAwal, HPPRata"),
                       QStringLiteral("Produk")),
              {history});
    for (const auto &[table, code, master] : {std::tuple{"CustomerSaldo", "KodeCus", "Customer"},
                                              std::tuple{"SupplierSaldo", "KodeSup", "Supplier"}})
        unit.exec(back.arg(QLatin1String(table), QLatin1String(code), QString(), QStringLiteral("SaldoAwal, SaldoAwal"),
                           QString(), QLatin1String(master)),
                  {history});
    unit.commit();
}

// A month of movements in March 2024, and a few in April (after the month's end).
void monthOfMovements(Db &db, int size)
{
    const int products = 50000 * size, customers = 10000 * size;
    UnitOfWork unit(db);
    unit.exec(numbers(products) +
                  QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, Qty1, Harga1, "
                                 "QtySisa, Qty2, Harga2, Saldo) SELECT 'J', 'R' || CAST(i AS VARCHAR(10)), ?, 'MOVE', "
                                 "'P' || CAST(100000 + (i / 2) * 2 + 1 AS VARCHAR(10)), 'PRODUCT', "
                                 "CASE WHEN i % 2 = 0 THEN 5 ELSE 0 END, 10, 0, CASE WHEN i % 2 = 1 THEN 3 ELSE 0 END, "
                                 "10, 0 FROM n"),
              {QDate(2024, 3, 12)});
    unit.exec(numbers(customers) +
                  QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, Saldo) "
                                 "SELECT 'I' || CAST(100000 + i AS VARCHAR(10)), ?, 'C' || CAST(100000 + i AS VARCHAR(10)), "
                                 "250, 250 FROM n"),
              {QDate(2024, 3, 14)});
    unit.exec(numbers(customers / 2) +
                  QStringLiteral("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) "
                                 "SELECT 'R' || CAST(100000 + i AS VARCHAR(10)), 'I' || CAST(100000 + 2 * i AS VARCHAR(10)), "
                                 "'C' || CAST(100000 + 2 * i AS VARCHAR(10)), 100, ? FROM n"),
              {QDate(2024, 3, 20)});
    unit.exec(numbers(100) +
                  QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, Saldo) "
                                 "SELECT 'A' || CAST(100000 + i AS VARCHAR(10)), ?, 'C' || CAST(100000 + i AS VARCHAR(10)), "
                                 "40, 40 FROM n"),
              {QDate(2024, 4, 1)});
    unit.commit();
}

// The next month's first days entered before the closing: dated in April 2024.
void nextMonthsMovements(Db &db, int size)
{
    const int products = 50000 * size, partners = 10000 * size;
    UnitOfWork unit(db);
    unit.exec(numbers(products) +
                  QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, Qty1, Harga1, "
                                 "QtySisa, Qty2, Harga2, Saldo) SELECT 'J', 'N' || CAST(i AS VARCHAR(10)), ?, 'NEXT', "
                                 "'P' || CAST(100000 + i AS VARCHAR(10)), 'PRODUCT', CASE WHEN i % 3 = 0 THEN 4 ELSE 0 END, "
                                 "10, 0, CASE WHEN i % 3 = 0 THEN 0 ELSE 2 END, 10, 0 FROM n"),
              {QDate(2024, 4, 5)});
    unit.exec(numbers(partners) +
                  QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, Saldo) "
                                 "SELECT 'N' || CAST(100000 + i AS VARCHAR(10)), ?, 'C' || CAST(100000 + i AS VARCHAR(10)), "
                                 "120, 120 FROM n"),
              {QDate(2024, 4, 8)});
    unit.exec(numbers(partners / 2) +
                  QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) "
                                 "SELECT 'M' || CAST(100000 + i AS VARCHAR(10)), ?, CAST(1 + i % 20 AS VARCHAR(10)), 60, '' "
                                 "FROM n"),
              {QDate(2024, 4, 12)});
    unit.exec(numbers(partners / 2) +
                  QStringLiteral("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) "
                                 "SELECT 'M' || CAST(100000 + i AS VARCHAR(10)), 'N' || CAST(100000 + 2 * i AS VARCHAR(10)), "
                                 "'C' || CAST(100000 + 2 * i AS VARCHAR(10)), 60, ? FROM n"),
              {QDate(2024, 4, 12)});
    unit.exec(numbers(partners) +
                  QStringLiteral("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, NoFakSup, Total, Saldo) "
                                 "SELECT 'F' || CAST(100000 + i AS VARCHAR(10)), ?, 'S' || CAST(100000 + i AS VARCHAR(10)), "
                                 "'FS', 300, 300 FROM n"),
              {QDate(2024, 4, 9)});
    unit.exec(numbers(partners / 2) +
                  QStringLiteral("INSERT INTO FakturBayar (NoFaktur, TglBKK, NoBKK, RekID, KodeSup, Jumlah) "
                                 "SELECT 'F' || CAST(100000 + 2 * i AS VARCHAR(10)), ?, 'K' || CAST(100000 + i AS VARCHAR(10)), "
                                 "'1', 'S' || CAST(100000 + 2 * i AS VARCHAR(10)), 100 FROM n"),
              {QDate(2024, 4, 15)});
    unit.commit();
}

void dayOfJournals(Db &db, int journals)
{
    UnitOfWork unit(db);
    for (const auto &[acc, dk] : {std::pair{"1113", "D"}, std::pair{"4111", "C"}})
        unit.exec(numbers(journals) +
                      QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, TipeNoBukti, KodeAcc, Jumlah, DK, "
                                     "Posting, NoUser, Bulan, Tahun, Periode) SELECT CAST(1000000000 + i AS VARCHAR(10)) || '07', "
                                     "NULL, 'REF', 'GENERAL JOURNALS', ?, 10, ?, FALSE, '07', '04', '2024', '042024' FROM n"),
                  {QString::fromLatin1(acc), QString::fromLatin1(dk)});
    // The date goes in as an update, where both engines take the bound date for the column's own type.
    unit.exec(QStringLiteral("UPDATE Jurnal SET TglJurnal = ? WHERE TglJurnal IS NULL"), {QDate(2024, 4, 2)});
    unit.commit();
}
} // namespace

// The processor time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Books built afresh and closed once; the rest of the run goes on with them.
// False when they could not be built.
bool closeOnce(TestDatabase &t, int size, int history, bool nextMonth)
{
    Db &db = t.db();
    const QString err = ensureBooks(db);
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    chartOf2000(db);
    masters(db, size, history);
    monthOfMovements(db, size);
    if (nextMonth)
        nextMonthsMovements(db, size);
    addPeriodRows(db, QStringLiteral("032024"));
    db.exec(QStringLiteral("UPDATE BB SET SaldoAwal = 100, SaldoAkhir = 250 WHERE Periode = '032024'"));
    setGlobal(db, QStringLiteral("10"), QStringLiteral("032024"));
    // A company's server keeps its tables' statistics (autovacuum).
    if (db.isPostgres())
        db.exec(QStringLiteral("ANALYZE"));
    std::printf("engine %s: books built in %lld ms (%d accounts, %d products, %d customers, %d vendors, "
                "%d stock-card rows, %d invoices, %d receipts, %d purchase invoices, %lld product month rows; "
                "%d stock-card rows, %d invoices dated after the month)\n",
                qPrintable(TestDatabase::engineName()), timer.elapsed(),
                db.scalar("SELECT COUNT(*) FROM AccountTab").toInt(), db.scalar("SELECT COUNT(*) FROM Produk").toInt(),
                db.scalar("SELECT COUNT(*) FROM Customer").toInt(), db.scalar("SELECT COUNT(*) FROM Supplier").toInt(),
                db.scalar("SELECT COUNT(*) FROM Persediaan").toInt(), db.scalar("SELECT COUNT(*) FROM Invoice").toInt(),
                db.scalar("SELECT COUNT(*) FROM InvoiceBayar").toInt(), db.scalar("SELECT COUNT(*) FROM Faktur").toInt(),
                db.scalar("SELECT COUNT(*) FROM ProdukSaldo").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM Persediaan WHERE Tanggal >= ?", {QDate(2024, 4, 1)}).toInt(),
                db.scalar("SELECT COUNT(*) FROM Invoice WHERE TglInvoice >= ?", {QDate(2024, 4, 1)}).toInt());

    PeriodClosing closing(db, {QStringLiteral("3210"), QStringLiteral("3110")});
    timer.restart();
    const double cpu = threadCpuMs();
    const auto outcome = closing.run({QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("04"), QStringLiteral("2024"), false});
    const qint64 ms = timer.elapsed();
    std::printf("monthly closing 03/2024 -> 04/2024, %s the next month's movements: %lld ms, the thread's processor "
                "time %.0f ms (target < %d ms: %s; outcome %d; load %s)\n",
                nextMonth ? "with" : "without", ms, threadCpuMs() - cpu, 300 * size, ms < 300 * size ? "met" : "MISSED",
                int(outcome), qPrintable(bench::loadAverage()));
    timer.restart();
    Db::waitForLogFolds();
    std::printf("  the log folded in by its own thread: done %lld ms after the closing\n", timer.elapsed());
    return true;
}

int benchMain(int argc, char **argv)
{
    const int size = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1;
    const int history = argc > 2 ? qMax(0, QString::fromLocal8Bit(argv[2]).toInt()) : 0;
    const bool nextMonth = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() != 0 : true;
    if (nextMonth) {
        TestDatabase without;
        if (!without.ok()) {
            std::fprintf(stderr, "no database: %s\n", qPrintable(without.error()));
            return 1;
        }
        if (!closeOnce(without, size, history, false))
            return 1;
    }
    TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(t.error()));
        return 1;
    }
    if (!closeOnce(t, size, history, nextMonth))
        return 1;
    Db &db = t.db();
    PeriodClosing closing(db, {QStringLiteral("3210"), QStringLiteral("3110")});
    QElapsedTimer timer;

    dayOfJournals(db, 10000);
    JournalRunContext c;
    c.transactionDate = QDate(2024, 4, 2);
    c.today = QDate(2024, 4, 2);
    c.ledger = {QStringLiteral("042024"), QStringLiteral("04"), QStringLiteral("2024"), QStringLiteral("07"),
                QStringLiteral("3210")};
    timer.restart();
    BatchJournalRun run(db, c, QStringLiteral("02/04/2024"));
    const auto result = run.run({JournalKind::GeneralJournal}, [](const QString &) {});
    std::printf("batch run, general journals: %d journals posted in %lld ms\n", result.journalised, timer.elapsed());

    timer.restart();
    const auto second = closing.run({QStringLiteral("04"), QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("2024"), false});
    std::printf("monthly closing 04/2024 -> 05/2024 (month rows to overwrite): %lld ms (outcome %d)\n", timer.elapsed(),
                int(second));
    timer.restart();
    Db::waitForLogFolds();
    std::printf("  the log folded in by its own thread: done %lld ms after the closing\n", timer.elapsed());
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
