// How fast a packed invoice is shown: its lines with the pieces packed over
// all its packings (one grouped query) and its latest packing, for a 50-line
// invoice among many packings of other invoices; the median of repeated shows.
//   bench_packingshow [QCDetail rows=1000000] [lines of the invoice=50] [shows=50]
#include "sales/PackingStore.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumerak;

// Times how long a packed invoice takes to show. One transaction writes an invoice of `lines`
// lines, two packings of it, and then packings of 10 lines for other invoices until QCDetail holds
// `detailRows` rows. Each show then times `PackingStore::lines` and `latest` together. Every
// show's result is checked, and the program prints the median and the maximum. It exits 2 if any
// show was wrong.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int detailRows = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    const int lines = argc > 2 ? QString(argv[2]).toInt() : 50;
    const int shows = argc > 3 ? QString(argv[3]).toInt() : 50;
    test::PrompterScope prompter;

    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    const QString inv = QStringLiteral("01.24.00001");
    // All setup writes are committed at once before the clock first starts, so no show is timed
    // against uncommitted data.
    db.begin();
    db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, QC) VALUES (?, TRUE)"), {inv});
    for (int i = 1; i <= lines; ++i)
        db.exec(QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Diskripsi, Qty, Satuan, NoUrutNota, ItemKe, "
                               "ItemTotal, ItemQC) VALUES (?, ?, 'Item', 10, 'PCS', ?, 1, 1, 4)"),
                {inv, QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), i});
    // Two packings of the invoice, then other invoices' packings of 10 lines each.
    int written = 0, packing = 0;
    auto addPacking = [&](const QString &noInvoice, int n) {
        // Packing numbers count up across all invoices, so the invoice's own packings are
        // 01.24.0000001 and 01.24.0000002. Each entry time is `packing` seconds after 08:00, which
        // makes the second packing the latest.
        const QString noQC = QStringLiteral("01.24.%1").arg(++packing, 7, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO QC (NoQC, NoInvoice, TglEntry, KodePerusahaan, KodeCabang) VALUES (?, ?, ?, '01', '01')"),
                {noQC, noInvoice, QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(packing)});
        for (int i = 1; i <= n; ++i, ++written)
            db.exec(QStringLiteral("INSERT INTO QCDetail (NoQC, KodeBrg, ItemQC, ItemKe, ItemTotal) VALUES (?, ?, 2, 1, 1)"),
                    {noQC, QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))});
    };
    addPacking(inv, lines);
    addPacking(inv, lines);
    // `written` includes the invoice's own rows. With the defaults, 100 invoice rows plus 99,990
    // filler packings of 10 rows reach exactly 1,000,000.
    for (int k = 0; written < detailRows; ++k)
        addPacking(QStringLiteral("02.24.%1").arg(k, 6, 10, QLatin1Char('0')), 10);
    db.commit();
    std::printf("engine %s, %d QCDetail rows, %d packings, invoice of %d lines\n",
                qPrintable(test::TestDatabase::engineName()), written, packing, lines);

    PackingStore store(db, SalesSettings{});
    std::vector<double> ms;
    bool right = true;
    for (int i = 0; i < shows; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QList<PackingLine> shown = store.lines(inv);
        const PackingStore::Shown latest = store.latest(inv);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        // The invoice's first line was packed with ItemQC 2 in each of its two packings, so it
        // must show 4 pieces, or 400 hundredths. Filler packings reuse P0001 to P0010 for other
        // invoices and must not add to that count.
        right = right && shown.size() == lines && latest.noQC == QStringLiteral("01.24.0000002") &&
                qRound64(shown.first().packedBefore * 100) == 400;
    }
    std::sort(ms.begin(), ms.end());
    // Index size/2 of the sorted times is the median, the upper middle for an even count: index 25
    // of 50 shows.
    std::printf("show a packed invoice: median %.2f ms, max %.2f ms over %d shows\n", ms[ms.size() / 2], ms.back(), shows);
    return right ? 0 : 2;
}
