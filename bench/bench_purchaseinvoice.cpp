// How fast purchase invoices are saved on books of a busy shop: 100,000
// products, 1,000,000 stock-card rows and 200,000 purchase layers; 20-line
// direct purchases (the order written behind each), every line bringing its
// goods in (average cost, stock-card row, layer), some in boxes of 12, each
// saved as one unit. Prints the median and the slowest save, on the
// program's data-source settings first (every commit synced), then on the
// tests' settings.
// Target: median < 6 ms on SQLite with the program's data-source settings.
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
//   bench_purchaseinvoice [saves=60]
#include "bench/BenchSales.h"
#include "bench/BenchSettings.h"
#include "purchasing/PurchaseInvoiceStore.h"
#include "tests/purchasing/PurchaseBooks.h"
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
    addSupplier(db, QStringLiteral("V1"));
    std::printf("books: %d products, %lld stock-card rows, %lld layers (%.1f s)\n", products,
                db.scalar("SELECT COUNT(*) FROM Persediaan").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM FakturDetail").toLongLong(), fill.elapsed() / 1000.0);

    PurchaseInvoiceStore store(db, purchaseSettings());
    QRandomGenerator rng(40);
    std::vector<double> ms, cpu;
    for (int s = 0; s < saves; ++s) {
        QList<PurchaseInvoiceLine> lines;
        for (int l = 0; l < 20; ++l) {
            const QString code = QStringLiteral("P%1").arg(100000 + 1 + int(rng.bounded(products)));
            lines << (l % 3 == 0 ? purchaseLine(code, 2, 1300, 100, QStringLiteral("BOX"), 12)
                                 : purchaseLine(code, 1 + l, 105.5));
        }
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        const auto r = store.save(purchaseHeader(QStringLiteral("NEW"), QStringLiteral("V1"), s % 2 ? 1 : 2), lines);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - cpuBefore);
        if (!r.ok()) {
            std::printf("save failed: %s\n", qPrintable(r.message));
            return;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("save of a 20-line purchase invoice with its order and stock (%s): median %.2f ms, fastest %.2f ms, "
                "slowest %.2f ms over %d saves (target: median < 6 ms on SQLite, the program's settings; load %s)\n",
                qPrintable(TestDatabase::engineName()), ms[ms.size() / 2], ms.front(), ms.back(), saves,
                qPrintable(loadAverage()));
    // The processor time of the saving thread (the engine runs in it): what a
    // save costs without the waits for the disk and for a busy machine.
    std::printf("  processor time of a save: median %.2f ms\n", cpu[cpu.size() / 2]);
    std::printf("  rows written: %lld invoices, %lld layers, %lld stock-card rows\n",
                db.scalar("SELECT COUNT(*) FROM Faktur").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM FakturDetail WHERE PersediaanID IS NOT NULL").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM Persediaan WHERE NoJurnal <> 'IN'").toLongLong());
}

} // namespace

int benchMain(int argc, char **argv)
{
    signInForSales();
    PrompterScope prompts;
    const int saves = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 60;
    if (saves > 0)
        benchSave(saves);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
