// How fast a large report reaches paper, and how much memory it takes.
//   bench_report [journal|branches] [rows] [pdf path] [--preview]
// journal (the default): a journal list of <rows> lines, four lines to a
// journal, with a heading and a total per journal and a grand total, laid out
// on landscape A4 pages and written to PDF. branches: <rows> branches of 25
// companies read from a fresh SQLite database, a subtotal per company.
// --preview: the time until the preview shows its first page instead.
// --id: the Indonesian layouts. --paint-again N: the journal or branches laid
// out and painted N times more, the best time printed.
// stockcard [products=50000] [invoices=100000] [pdf path]: the stock card of
// February on the books of a company with three months of documents (every
// product bought in once in the quarter, invoices of three lines), read from a
// fresh database on the program's data-source settings, filled and written to
// PDF; prints the sizes, each step, the load average and the target.
// With --preview: the preview as a window launches it, up to its first page
// instead (the time the user waits for it, target < 0.5 s; the rows are read
// and filled behind it), then until it holds every page, the peak memory and
// what the open preview holds. --one-statement reads the rows with one
// statement (as a report without order keys), to compare.
// currentstock [products] [invoices] [pdf path]: the current stock list of the same books.
// Prints the time of each step; run under /usr/bin/time -v for the peak memory.
// Targets: 10,000 journal lines to PDF under 1 s; 40,000 under 8 s with a peak
// under 250 MB; the preview's first page within 1 s; a month's stock card at
// 50,000 products under 3 s.
#include "bench/BenchSales.h"
#include "bench/BenchSettings.h"
#include "core/HeapPages.h"
#include "core/RowInserts.h"
#include "ledger/InventoryReports.h"
#include "report/CetakLaporan.h"
#include "report/ReportDocument.h"
#include "report/ReportRenderer.h"
#include "report/ReportRequest.h"
#include "report/ReportRows.h"
#include "report/ReportTemplate.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace lumerak;

namespace {

// The processor time of this thread, in seconds: the layout and paint's own
// cost, which a machine busy with other work changes less than the wall time.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Processor time of the whole process so far (every thread, user and system), in seconds.
double processSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The memory the process holds now (resident), in MB.
double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The most memory the process has held so far (getrusage's peak resident size), in MB.
double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

ReportRows journalRows(int lines)
{
    ReportRows rows(QStringList{"JurnalID", "TglJurnal", "KodeAcc", "NamaAcc", "Memo", "Debit", "Kredit"});
    static const char *const names[] = {"CASH", "RECEIVABLES", "SALES", "SALARIES", "TRANSPORT", "PAYABLES"};
    const QDate start(2024, 1, 1);
    for (int i = 0; i < lines; ++i) {
        const int journal = i / 4;
        const bool debit = i % 4 < 2;
        const double amount = 1000 + (journal % 997) * 10.25;
        rows.append({QStringLiteral("JU-%1").arg(journal, 6, 10, QLatin1Char('0')), start.addDays(journal / 40),
                     QStringLiteral("%1").arg(1100 + (i % 6) * 100), QString::fromLatin1(names[i % 6]),
                     QStringLiteral("Payment of invoice %1 for goods delivered").arg(journal),
                     debit ? amount : 0.0, debit ? 0.0 : amount});
    }
    return rows;
}

ReportRows branchRows(test::TestDatabase &t, int count, const QString &sql)
{
    t.db().begin();
    for (int i = 0; i < count; ++i) {
        t.db().exec("INSERT INTO Cabang (KodeCabang, NamaCabang, AlamatCabang1, AlamatCabang2, KotaCabang, "
                    "KodePosCabang, NoTelpCabang, FaxCabang, EmailCabang, KodePerusahaan) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {QString::number(i).rightJustified(5, '0'), QStringLiteral("Cabang %1").arg(i),
                     QStringLiteral("Jl. Merdeka %1").arg(i % 300), QStringLiteral("Blok %1").arg(i % 7),
                     QStringLiteral("Bandung"), QStringLiteral("40111"), QStringLiteral("022-%1").arg(i),
                     QStringLiteral("022-9%1").arg(i), QStringLiteral("c%1@example.com").arg(i),
                     QString::number(i % 25).rightJustified(2, '0')});
    }
    t.db().commit();
    return ReportRows::fromQuery(t.db(), sql, {});
}

// Three months of stock movements, January to March 2024: every product's
// opening stock on the first day, one purchase of each product in the
// quarter, and the lines of `invoices` invoices of three lines spread evenly
// over the quarter, written in the order of their dates (the order the
// program writes them) with the running stock of each product.
void stockCardBooks(Db &db, int products, int invoices)
{
    using namespace lumerak::bench;
    const QDate first(2024, 1, 1);
    const int days = 91;
    UnitOfWork unit(db);
    unit.exec(QStringLiteral("CREATE TEMPORARY TABLE BenchDays (k INTEGER PRIMARY KEY, d DATE)"));
    QList<QVariantList> dayRows;
    for (int k = 0; k < days; ++k)
        dayRows.append({k, first.addDays(k)});
    RowInserts::write(unit, QStringLiteral("INSERT INTO BenchDays (k, d) VALUES "), QStringLiteral("(?, ?)"), dayRows);
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Tipe, OnHand, HPPRata) "
                             "SELECT %1, 'PRODUCT ' || CAST(i AS VARCHAR(10)) || ' GRADE A', 'J1', 'PCS', 1, 1, 0, 10 FROM n")
                  .arg(kCode));
    // The movements with their day and their place within it, then written in that order.
    unit.exec(QStringLiteral("CREATE TEMPORARY TABLE BenchMoves (d INTEGER, s INTEGER, KodeBrg VARCHAR(30), "
                             "NoRef VARCHAR(30), Memo VARCHAR(255), Qty1 DOUBLE PRECISION, Qty2 DOUBLE PRECISION)"));
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO BenchMoves SELECT 0, i, %1, 'OPENING', 'Opening stock', 500, 0 FROM n").arg(kCode));
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO BenchMoves SELECT (i * 13) %% %1, i, %2, 'PI.24.' || CAST(100000 + i AS VARCHAR(10)), "
                             "'Purchase PI.24.' || CAST(100000 + i AS VARCHAR(10)) || ' from VENDOR ' || CAST(i %% 500 AS VARCHAR(10)), "
                             "200, 0 FROM n")
                  .arg(days)
                  .arg(kCode)
                  .replace(QLatin1String("%%"), QLatin1String("%")));
    unit.exec(numbers(invoices * 3) +
              QStringLiteral("INSERT INTO BenchMoves SELECT (((i - 1) / 3) * %1) / %2, %3 + i, "
                             "'P' || CAST(100000 + 1 + (i * 7) %% %3 AS VARCHAR(10)), '01.24.' || CAST(1000000 + (i - 1) / 3 + 1 AS VARCHAR(10)), "
                             "'Sales invoice 01.24.' || CAST(1000000 + (i - 1) / 3 + 1 AS VARCHAR(10)) || ' to CUSTOMER ' || "
                             "CAST(1 + ((i - 1) / 3) %% 10000 AS VARCHAR(10)), 0, 1 + i %% 5 FROM n")
                  .arg(days)
                  .arg(invoices)
                  .arg(products)
                  .replace(QLatin1String("%%"), QLatin1String("%")));
    unit.exec(QStringLiteral(
        "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Qty1, QtySisa, "
        "Qty2, Saldo) SELECT 'J', m.NoRef, BenchDays.d, m.Memo, m.KodeBrg, Produk.NamaBrg, 'J1', 'PCS', 1, m.Qty1, m.Qty1, "
        "m.Qty2, SUM(m.Qty1 - m.Qty2) OVER (PARTITION BY m.KodeBrg ORDER BY m.d, m.s) "
        "FROM BenchMoves m JOIN BenchDays ON BenchDays.k = m.d JOIN Produk ON Produk.KodeBrg = m.KodeBrg ORDER BY m.d, m.s"));
    unit.exec(QStringLiteral("DROP TABLE BenchMoves"));
    unit.exec(QStringLiteral("DROP TABLE BenchDays"));
    unit.commit();
    analyse(db);
}

// Opens the preview as the program does and waits until it holds every page:
// the seconds until it showed (with its first pages) and until all were there.
struct PreviewTimes {
    int first = 0;
    int all = 0;
    double fillS = 0;  // the template's fill and the split of its text
    double shownS = 0; // from the start: the fill and the preview up to its first page
    double allS = 0;
};

PreviewTimes openPreview(const ReportRows &data, const ReportRequest &r)
{
    QElapsedTimer timer;
    timer.start();
    PreviewTimes t;
    // As CetakLaporan::launch does it, the fill timed apart.
    std::shared_ptr<ReportDocument> doc = CetakLaporan::prepare(data, r);
    t.fillS = timer.elapsed() / 1000.0;
    QPrintPreviewDialog *dlg = CetakLaporan::preview(std::move(doc), r);
    t.shownS = timer.elapsed() / 1000.0;
    // The rest of the pages are laid out while the first is read; the
    // preview then shows them all.
    auto *preview = dlg->findChild<QPrintPreviewWidget *>();
    t.first = preview ? preview->pageCount() : 0;
    QElapsedTimer rest;
    rest.start();
    while (preview && dlg->isVisible() && rest.elapsed() < 300000 && preview->pageCount() <= t.first)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    t.all = preview ? preview->pageCount() : 0;
    t.allS = timer.elapsed() / 1000.0;
    delete dlg;
    return t;
}

int stockCard(const QStringList &args, bool indonesian, bool preview, bool oneStatement)
{
    using namespace lumerak::bench;
    const int products = args.value(1, QStringLiteral("50000")).toInt();
    const int invoices = args.value(2, QStringLiteral("100000")).toInt();
    test::TestDatabase::setProgramSettings(true);
    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "no test database: %s\n", qPrintable(t.error()));
        return 1;
    }
    QElapsedTimer step;
    step.start();
    stockCardBooks(t.db(), products, invoices);
    const QDate from(2024, 2, 1), to(2024, 2, 29);
    std::printf("books on %s: %lld products, %lld stock-card rows over January-March 2024, %lld in February (%.1f s); "
                "load average %s\n",
                qPrintable(test::TestDatabase::engineName()), t.db().scalar("SELECT COUNT(*) FROM Produk").toLongLong(),
                t.db().scalar("SELECT COUNT(*) FROM Persediaan").toLongLong(),
                t.db().scalar("SELECT COUNT(*) FROM Persediaan WHERE Tanggal BETWEEN ? AND ?", {from, to}).toLongLong(),
                step.elapsed() / 1000.0, qPrintable(loadAverage()));
    std::fflush(stdout);

    const bool card = args.value(0) == QLatin1String("stockcard");
    ReportRequest r = card ? InventoryReports::stockCard(from, to, QStringLiteral("dd/MM/yyyy"), indonesian)
                           : InventoryReports::currentStock(QString());
    r.language = indonesian ? QStringLiteral("ID") : QStringLiteral("EN");
    r.judul = ReportRequest::headerLines(QStringLiteral("PT Sumber Makmur"), QStringLiteral("Jl. Asia Afrika 8"), QString(),
                                         QStringLiteral("Bandung"), QStringLiteral("40112"), QStringLiteral("Phone. 022-555"),
                                         QString());
    // --one-statement: the rows read by one statement, as a report without
    // order keys is read (the first page then waits for the driver's read of
    // the whole result), to compare.
    if (oneStatement) {
        r.orderKeys.clear();
        r.orderedSelect.clear();
    }
    QTemporaryDir out;
    const QString path = args.size() > 3 ? args.at(3) : out.filePath(QStringLiteral("stockcard.pdf"));
    QElapsedTimer timer;
    timer.start();
    step.restart();
    if (preview) {
        // As the user waits for it: the preview launched as a window launches
        // it (the query, the fill, the first page), then until it holds every page.
        const double peakBefore = peakMegabytes();
        const double cpuBefore = processSeconds();
        QPrintPreviewDialog *dlg = CetakLaporan::launch(t.db(), r);
        const double firstS = timer.elapsed() / 1000.0;
        const double firstCpu = processSeconds() - cpuBefore;
        auto *view = dlg->findChild<QPrintPreviewWidget *>();
        const int first = view ? view->pageCount() : 0;
        while (dlg->isVisible() && timer.elapsed() < 300000 && !CetakLaporan::previewComplete(dlg))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The last repaint of the preview, with every page.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const int all = view ? view->pageCount() : 0;
        const double allS = timer.elapsed() / 1000.0;
        const double allCpu = processSeconds() - cpuBefore;
        // What the open preview holds with every page there: the resident
        // memory once the heap has given back what nothing holds.
        malloc_trim(0);
        const double heldMB = residentMegabytes();
        delete dlg;
        std::printf("%s in the preview: first page shown (%d page(s)) after %.2f s (processor %.2f s; target < 0.5 s) %s, "
                    "all %d pages after %.2f s (processor %.2f s); peak memory %.0f MB (%.0f MB before the preview opened), "
                    "%.0f MB resident with the preview open; load average %s\n",
                    card ? "stock card of February" : "current stock", first, firstS, firstCpu, firstS < 0.5 ? "met" : "MISSED",
                    all, allS, allCpu, peakMegabytes(), peakBefore, heldMB, qPrintable(loadAverage()));
        return 0;
    }
    const ReportRows data = ReportRows::fromQuery(t.db(), r.sql, r.values);
    const double readS = step.restart() / 1000.0;
    // As CetakLaporan::prepare does it, the template's fill and the split of its text timed apart.
    RenderedReport rendered = ReportRenderer::render(ReportTemplate::load(r.reportName, r.language), data, r);
    const double renderS = step.restart() / 1000.0;
    const auto doc = std::make_shared<ReportDocument>(std::move(rendered));
    const double fillS = renderS + step.restart() / 1000.0;
    const double paintCpu = threadSeconds();
    QPdfWriter writer(path);
    writer.setResolution(600);
    doc->setUpPage(writer);
    const int pages = doc->paint(writer);
    const double paintS = step.restart() / 1000.0;
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%s: rows %lld  pages %d  query %.2f s  fill %.2f s (template %.2f s)  layout+paint %.2f s (processor %.2f s)  "
                "total %.2f s (target < 3 s) %s; load average %s\n",
                card ? "stock card of February" : "current stock", static_cast<long long>(data.size()), pages, readS, fillS,
                renderS, paintS, threadSeconds() - paintCpu, seconds, seconds < 3 ? "met" : "MISSED",
                qPrintable(loadAverage()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The heap as the program serves it.
    serveHeapInLargePages(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool preview = args.removeAll(QStringLiteral("--preview")) > 0;
    const bool indonesian = args.removeAll(QStringLiteral("--id")) > 0;
    const bool oneStatement = args.removeAll(QStringLiteral("--one-statement")) > 0;
    int paintAgain = 0;
    if (const qsizetype again = args.indexOf(QStringLiteral("--paint-again")); again >= 0 && again + 1 < args.size()) {
        paintAgain = args.at(again + 1).toInt();
        args.remove(again, 2);
    }
    const QString kind = args.value(0, QStringLiteral("journal"));
    if (kind == QLatin1String("stockcard") || kind == QLatin1String("currentstock"))
        return stockCard(args, indonesian, preview, oneStatement);
    const int count = args.value(1, QStringLiteral("10000")).toInt();

    ReportRequest r;
    r.language = indonesian ? QStringLiteral("ID") : QStringLiteral("EN");
    r.judul = ReportRequest::headerLines(QStringLiteral("PT Sumber Makmur"), QStringLiteral("Jl. Asia Afrika 8"),
                                         QString(), QStringLiteral("Bandung"), QStringLiteral("40112"),
                                         QStringLiteral("Phone. 022-555"), QString());
    QElapsedTimer timer, step;
    timer.start();
    step.start();
    ReportRows data;
    test::TestDatabase *t = nullptr;
    if (kind == QLatin1String("branches")) {
        t = new test::TestDatabase;
        if (!t->ok()) {
            std::fprintf(stderr, "no test database: %s\n", qPrintable(t->error()));
            return 1;
        }
        r.reportName = QStringLiteral("Cabang");
        r.sql = QStringLiteral("SELECT * FROM Cabang ORDER BY KodeCabang");
        r.windowTitle = QStringLiteral("Company Branch");
        data = branchRows(*t, count, r.sql);
    } else {
        r.reportName = QStringLiteral("Jurnal");
        r.windowTitle = QStringLiteral("Cetak Jurnal");
        r.parameters = {{QStringLiteral("Judul"), QStringLiteral("LIST OF JOURNAL ")},
                        {QStringLiteral("Judul2"), QStringLiteral("PERIOD  01/01/2024  - 31/12/2024")}};
        data = journalRows(count);
    }
    const double readS = step.restart() / 1000.0;
    timer.restart();

    if (preview) {
        const PreviewTimes p = openPreview(data, r);
        std::printf("%s rows %d  data %.2f s  fill %.2f s  preview shown with %d page(s) after %.2f s, all %d pages after %.2f s\n",
                    qPrintable(kind), count, readS, p.fillS, p.first, p.shownS, p.all, p.allS);
        delete t;
        return 0;
    }
    QTemporaryDir out;
    const QString path = args.size() > 2 ? args.at(2) : out.filePath(QStringLiteral("report.pdf"));
    const ReportTemplate tmpl = ReportTemplate::load(r.reportName, r.language);
    RenderedReport rendered = ReportRenderer::render(tmpl, data, r);
    const double renderS = step.restart() / 1000.0;
    ReportDocument doc(std::move(rendered));
    const double fillS = renderS + step.restart() / 1000.0;
    const double paintCpu = threadSeconds();
    QPdfWriter writer(path);
    writer.setResolution(600);
    doc.setUpPage(writer);
    const int pages = doc.paint(writer);
    const double paintS = step.restart() / 1000.0;
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%s rows %d  pages %d  data %.2f s  fill %.2f s (template %.2f s)  layout+paint %.2f s (processor %.2f s)  "
                "total (without data) %.2f s (target < 1 s at 10,000 rows) %s  %.1f pages/s; load average %s\n",
                qPrintable(kind), count, pages, readS, fillS, renderS, paintS, threadSeconds() - paintCpu, seconds,
                seconds < 1 ? "met" : "MISSED", pages / seconds, qPrintable(bench::loadAverage()));
    // --paint-again N: the same report laid out and painted N times more
    // (each anew), to tell small changes of the paint apart on a busy machine.
    if (paintAgain > 0) {
        const RenderedReport again0 = ReportRenderer::render(tmpl, data, r);
        double best = 1e9, bestCpu = 1e9;
        for (int i = 0; i < paintAgain; ++i) {
            ReportDocument again{RenderedReport(again0)};
            QPdfWriter writer(out.filePath(QStringLiteral("again.pdf")));
            writer.setResolution(600);
            again.setUpPage(writer);
            step.restart();
            const double cpu = threadSeconds();
            again.paint(writer);
            best = std::min(best, step.elapsed() / 1000.0);
            bestCpu = std::min(bestCpu, threadSeconds() - cpu);
        }
        std::printf("layout+paint, best of %d more: %.3f s (processor %.3f s)\n", paintAgain, best, bestCpu);
    }
    delete t;
    return 0;
}
