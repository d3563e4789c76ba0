// How fast purchase returns are saved on books of a busy shop: 100,000
// products, 1,000,000 stock-card rows and 200,000 purchase layers; for each
// measured save a 20-line purchase invoice is bought first (not measured),
// then half of every batch goes back to the vendor in one return: the batch,
// the batch's stock-card row, OnHand and the average cost of each line, the
// invoice and the vendor, as one unit. Prints the median and the slowest
// save, then the delete of the same returns, on the program's data-source
// settings first (every commit synced), then on the tests' settings.
// Target: median < 20 ms on SQLite with the program's data-source settings.
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
//   bench_purchasereturn [saves=60]
#include "bench/BenchSales.h"
#include "bench/BenchSettings.h"
#include "purchasing/PurchaseReturnStore.h"
#include "tests/purchasing/PurchaseBooks.h"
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
    std::printf("%s (%s): median %.2f ms, fastest %.2f ms, slowest %.2f ms over %zu (target: median < 20 ms on SQLite, "
                "the program's settings; load %s)\n",
                what, qPrintable(TestDatabase::engineName()), ms[ms.size() / 2], ms.front(), ms.back(), ms.size(),
                qPrintable(loadAverage()));
}

void benchReturn(int saves)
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

    PurchaseInvoiceStore purchases(db, purchaseSettings());
    PurchaseReturnStore returns(db, purchaseSettings());
    QRandomGenerator rng(41);
    std::vector<double> saved, removed;
    QStringList numbers;
    for (int s = 0; s < saves; ++s) {
        QList<PurchaseInvoiceLine> lines;
        for (int l = 0; l < 20; ++l) {
            const QString code = QStringLiteral("P%1").arg(100000 + 1 + int(rng.bounded(products)));
            lines << (l % 3 == 0 ? purchaseLine(code, 2, 1300, 100, QStringLiteral("BOX"), 12)
                                 : purchaseLine(code, 2 + l, 105.5));
        }
        const auto bought = purchases.save(purchaseHeader(QStringLiteral("NEW"), QStringLiteral("V1"), s % 2 ? 1 : 2), lines);
        if (!bought.ok()) {
            std::printf("purchase failed: %s\n", qPrintable(bought.message));
            return;
        }
        const auto start = returns.start(bought.number);
        PurchaseReturn r;
        r.tglFaktur = QDate(2024, 3, 20);
        r.invoiceNo = bought.number;
        r.ket = PurchaseReturnStore::noteOf(QString(), start.invoice);
        for (PurchaseReturnLine l : start.lines) {
            l.qty = l.left / 2;
            r.lines << l;
        }
        QElapsedTimer timer;
        timer.start();
        const auto res = returns.save(r, Rights::all(), false);
        saved.push_back(timer.nsecsElapsed() / 1e6);
        if (!res.ok()) {
            std::printf("return failed: %s\n", qPrintable(res.message));
            return;
        }
        numbers << res.number;
    }
    report("save of a 20-line purchase return", saved);
    for (const QString &no : std::as_const(numbers)) {
        QElapsedTimer timer;
        timer.start();
        if (!returns.remove(no, Rights::all(), false).ok()) {
            std::printf("delete failed: %s\n", qPrintable(no));
            return;
        }
        removed.push_back(timer.nsecsElapsed() / 1e6);
    }
    report("delete of a 20-line purchase return", removed);
}

} // namespace

int benchMain(int argc, char **argv)
{
    signInForSales();
    PrompterScope prompts;
    const int saves = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 60;
    if (saves > 0)
        benchReturn(saves);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
