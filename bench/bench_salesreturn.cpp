// How fast sales returns are saved and deleted on books of a busy shop:
// 100,000 products, 1,000,000 stock-card rows and 200,000 purchase layers.
// Each round saves a 20-line invoice costed from the layers (untimed), then
// times the save of a return of all its lines (the goods back into the
// invoice's sales-batch rows, a stock-card row per pass) and its delete.
// Prints the median and the slowest of each, on the program's data-source
// settings first, then on the tests' settings. Target: a save's median
// < 20 ms on SQLite with the program's data-source settings.
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
//   bench_salesreturn [rounds=60]
#include "bench/BenchSettings.h"
#include "bench/BenchSales.h"
#include "sales/InvoiceStore.h"
#include "sales/SalesReturnStore.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

using namespace lumerak;
using namespace lumerak::test;
using namespace lumerak::bench;

namespace {

void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s (%s): median %.2f ms, fastest %.2f ms, slowest %.2f ms over %zu rounds (load %s)\n", what,
                qPrintable(TestDatabase::engineName()), ms[ms.size() / 2], ms.front(), ms.back(), ms.size(),
                qPrintable(loadAverage()));
}

void benchReturn(int rounds)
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

    const SalesSettings settings = salesSettings(2);
    InvoiceStore invoices(db, settings);
    SalesReturnStore returns(db, settings);
    QRandomGenerator rng(30);
    std::vector<double> saves, deletes;
    for (int s = 0; s < rounds; ++s) {
        QList<InvoiceLine> lines;
        for (int l = 0; l < 20; ++l) {
            const QString code = QStringLiteral("P%1").arg(100000 + 1 + int(rng.bounded(products)));
            // One box takes 12 of the first layer; every fifth line takes from both and more.
            InvoiceLine line = invoiceLine(code, l % 5 == 4 ? 10 : 1, 150);
            line.unitFactor = 12;
            lines << line;
        }
        const auto inv = invoices.save(invoiceHeader(QStringLiteral("01.24.%1").arg(s + 1, 5, 10, QLatin1Char('0'))), lines);
        if (!inv.ok()) {
            std::printf("invoice not saved: %s\n", qPrintable(inv.message));
            return;
        }
        const auto start = returns.start(inv.number);
        SalesReturn r;
        r.returId = returns.proposal();
        r.tglRetur = QDate(2024, 3, 20);
        r.noInvoice = inv.number;
        r.lines = start.lines;
        QElapsedTimer timer;
        timer.start();
        const auto saved = returns.save(r, Rights::all());
        saves.push_back(timer.nsecsElapsed() / 1e6);
        if (!saved.ok()) {
            std::printf("return not saved: %s\n", qPrintable(saved.message));
            return;
        }
        // Every other return stays, so the books keep growing.
        if (s % 2 == 0) {
            timer.restart();
            const auto removed = returns.remove(saved.number, Rights::all(), false);
            deletes.push_back(timer.nsecsElapsed() / 1e6);
            if (!removed.ok()) {
                std::printf("return not deleted: %s\n", qPrintable(removed.message));
                return;
            }
        }
    }
    report("save of a 20-line return (target: median < 20 ms on SQLite, the program's settings)", saves);
    report("delete of a 20-line return", deletes);
    std::printf("  rows: %lld stock-card, %lld returned-layer, %lld return lines\n",
                db.scalar("SELECT COUNT(*) FROM Persediaan").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM PersediaanRetur").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM InvoiceReturDetail").toLongLong());
}

} // namespace

int benchMain(int argc, char **argv)
{
    signInForSales();
    PrompterScope prompts;
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 60;
    if (rounds > 0)
        benchReturn(rounds);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
