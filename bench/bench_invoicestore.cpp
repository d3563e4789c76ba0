// How fast sales invoices are saved and journalised on books of a busy shop.
//   save:    100,000 products, 1,000,000 stock-card rows and 200,000 purchase
//            layers; 20-line invoices costed from the layers (some lines run
//            the layers short), each saved as one unit with its stock effects.
//            Prints the median and the slowest save. Target: median < 8 ms
//            on SQLite with the program's data-source settings.
//   journal: 10,000 invoices of one date, two lines each, journalised and
//            posted by the batch run's sales kind. Target: < 10 s on SQLite.
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
//   bench_invoicestore [saves=60] [journal invoices=10000]
#include "bench/BenchSettings.h"
#include "bench/BenchSales.h"
#include "journals/JurnalInvoice.h"
#include "ledger/BatchJournalRun.h"
#include "sales/InvoiceStore.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace lumerak;
using namespace lumerak::test;
using namespace lumerak::bench;

namespace {

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void benchSave(int saves)
{
    LUMERAK_TEST_DB_BENCH(t);
    Db &db = t.db();
    const int products = 100000;
    QElapsedTimer fill;
    fill.start();
    stockBooks(db, products, 10);
    std::printf("books: %d products, %lld stock-card rows, %lld layers (%.1f s)\n", products,
                db.scalar("SELECT COUNT(*) FROM Persediaan").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM FakturDetail").toLongLong(), fill.elapsed() / 1000.0);

    InvoiceStore store(db, salesSettings(2));
    QRandomGenerator rng(27);
    std::vector<double> ms, cpu;
    for (int s = 0; s < saves; ++s) {
        QList<InvoiceLine> lines;
        for (int l = 0; l < 20; ++l) {
            const QString code = QStringLiteral("P%1").arg(100000 + 1 + int(rng.bounded(products)));
            // One box takes 12 of the first layer; every fifth line asks more than both layers hold.
            InvoiceLine line = invoiceLine(code, l % 5 == 4 ? 10 : 1, 150);
            line.unitFactor = 12;
            lines << line;
        }
        InvoiceHeader h = invoiceHeader(QStringLiteral("01.24.%1").arg(s + 1, 5, 10, QLatin1Char('0')));
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        const auto r = store.save(h, lines);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - cpuBefore);
        if (!r.ok()) {
            std::printf("save failed: %s\n", qPrintable(r.message));
            return;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("save of a 20-line invoice with stock and layers (%s): median %.2f ms, fastest %.2f ms, slowest %.2f ms "
                "over %d saves (target: median < 8 ms on SQLite, the program's settings; load %s)\n",
                qPrintable(TestDatabase::engineName()), ms[ms.size() / 2], ms.front(), ms.back(), saves,
                qPrintable(loadAverage()));
    // The processor time of the saving thread (the engine runs in it): what a
    // save costs without the waits for the disk and for a busy machine.
    std::printf("  processor time of a save: median %.2f ms\n", cpu[cpu.size() / 2]);
    std::printf("  rows written: %lld stock-card, %lld trail\n",
                db.scalar("SELECT COUNT(*) FROM Persediaan WHERE NoJurnal <> 'IN'").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM PersediaanJual").toLongLong());
}

void benchJournal(int invoices)
{
    LUMERAK_TEST_DB_BENCH(t);
    Db &db = t.db();
    QList<Account> accounts = chart(false);
    accounts << Account{"2120", "OUTPUT TAX", "C", true};
    addChart(db, accounts);
    addPeriodRows(db, "032024");
    setGlobal(db, QStringLiteral("10"), QStringLiteral("032024")); // the open period the run writes into
    AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
    const QDate day(2024, 3, 15);
    {
        UnitOfWork unit(db);
        // The invoices, then the products and customers: a unit's rows in the one
        // order (core/LockOrder).
        unit.exec(numbers(invoices) +
                      QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Bruto, Netto, PPN, Total, Saldo, "
                                     "BILL) SELECT '01.24.' || CAST(100000 + i AS VARCHAR(10)), ?, "
                                     "'C' || CAST(i % 2000 + 1 AS VARCHAR(10)), 300, 300, 30, 330, 330, TRUE FROM n"),
                  {day});
        for (int line = 1; line <= 2; ++line)
            unit.exec(numbers(invoices) +
                          QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, TglInvoice, KodeBrg, Qty, Harga, Netto, PPN, "
                                         "Total, HPP, NoUrutNota) SELECT '01.24.' || CAST(100000 + i AS VARCHAR(10)), ?, "
                                         "'P' || CAST(100000 + (i * %1) % 1000 + 1 AS VARCHAR(10)), 1, %2, %2, %3, %4, %5, %1 "
                                         "FROM n")
                              .arg(line)
                              .arg(line * 100)
                              .arg(line * 10)
                              .arg(line * 110)
                              .arg(line * 60),
                      {day});
        unit.exec(numbers(1000) + QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Tipe, KodeAcc1, KodeAcc2, KodeAcc3) "
                                                 "SELECT %1, 'PRODUCT', 1, '1130', '4110', '6110' FROM n")
                                      .arg(kCode));
        unit.exec(numbers(2000) + QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, SaldoAkhir, KodeAcc) "
                                                 "SELECT 'C' || CAST(i AS VARCHAR(10)), 'CUSTOMER', 0, '1120' FROM n"));
        unit.commit();
    }
    analyse(db);
    JournalRunContext c;
    c.transactionDate = day;
    c.today = QDate(2024, 3, 20);
    c.ledger = {"032024", "03", "2024", "07", "3200"};
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    QElapsedTimer timer;
    timer.start();
    const auto result = run.run({JournalKind::Sales}, [](const QString &) {});
    const double s = timer.elapsed() / 1000.0;
    std::printf("journal run (%s): %d invoices journalised, %lld lines, %.2f s, %.0f invoices/s (target: < 10 s on SQLite)\n",
                qPrintable(TestDatabase::engineName()), result.journalised,
                db.scalar("SELECT COUNT(*) FROM Jurnal").toLongLong(), s, result.journalised / s);
    std::printf("  receivable %.2f, revenue %.2f, cost of sales %.2f\n",
                Db::toDouble(db.scalar("SELECT SaldoAkhir FROM BB WHERE KodeAcc = '1120'")),
                Db::toDouble(db.scalar("SELECT SaldoAkhir FROM BB WHERE KodeAcc = '4110'")),
                Db::toDouble(db.scalar("SELECT SaldoAkhir FROM BB WHERE KodeAcc = '6110'")));
}

} // namespace

int benchMain(int argc, char **argv)
{
    signInForSales();
    PrompterScope prompts;
    const int saves = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 60;
    const int invoices = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 10000;
    if (saves > 0)
        benchSave(saves);
    if (invoices > 0)
        benchJournal(invoices);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
