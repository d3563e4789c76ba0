// How long the financial statements of one month take to read and render
// when the ledger holds a million posted journal lines. The statements read
// the per-period balances in BB, not the journal, so their time should not
// grow with the journal. The books are built set-based: a chart of 455
// accounts in three levels over classes 1 to 5, a million journal lines over
// the twelve months of 2024, and BB rolled up from them (year-to-date balances
// of every account, headers included), the way posting would leave it.
// Each statement is timed twice: the preview's first page (rows read, template
// filled, first page laid out and painted as the preview paints it; target
// under 10 ms at 100,000 and at 1,000,000 lines) and the whole statement
// written to PDF beside it.
//   bench_statements [journal lines]      (default 1000000; LUMERAK_TEST_ENGINE picks the engine)
//   bench_statements 20000 --pdf DIR      also writes both statements in both languages to DIR
//                                         (Neraca-EN.pdf ...) and the preview's first page (Neraca-EN-preview.png ...),
//                                         to compare a change's print with the one before
// LUMERAK_ODBC_DIRECT=0 reads the rows through the Qt driver (the figures before the direct reader).
// BENCH_RUNS=n times n runs (7 by default); BENCH_FIRST_PAGE_ONLY=1 leaves the PDF out of them, so that
// a profile of many runs (perf record) shows the first page alone; BENCH_ROW_RUNS=n reads the rows alone n times.
#include "bench/BenchSettings.h"
#include "ledger/FinancialStatements.h"
#include "report/CetakLaporan.h"
#include "report/ReportDocument.h"
#include "report/ReportRows.h"
#include "report/ReportTemplate.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace lumerak;

namespace {

void buildLedger(Db &db, qint64 lines)
{
    db.begin();
    // Chart: per class c a level-1 header c000, nine level-2 headers cX00 and
    // nine detail accounts cXY0 under each.
    for (int c = 1; c <= 5; ++c) {
        const QString dk = (c == 1 || c == 5) ? "D" : "C";
        auto add = [&](const QString &code, const QString &name, bool detail, int level) {
            db.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, Level) VALUES (?, ?, ?, ?, ?)",
                    {code, name, dk, detail, level});
        };
        add(QString("%1000").arg(c), QString("CLASS %1").arg(c), false, 1);
        for (int x = 1; x <= 9; ++x) {
            add(QString("%1%200").arg(c).arg(x), QString("GROUP %1%2").arg(c).arg(x), false, 2);
            for (int y = 1; y <= 9; ++y)
                add(QString("%1%2%30").arg(c).arg(x).arg(y), QString("ACCOUNT %1%2%3").arg(c).arg(x).arg(y), true, 3);
        }
    }
    db.exec("CREATE TABLE BenchDet (Idx INTEGER, KodeAcc VARCHAR(10), NamaAcc VARCHAR(100))");
    db.exec("CREATE TABLE BenchMon (Idx INTEGER, Bulan VARCHAR(2))");
    QSqlQuery q = db.query("SELECT KodeAcc, NamaAcc FROM AccountTab WHERE Detail = ? ORDER BY KodeAcc", {true});
    int idx = 0;
    QList<QPair<QString, QString>> det;
    while (q.next())
        det << qMakePair(Db::toText(q.value(0)), Db::toText(q.value(1)));
    for (const auto &d : det)
        db.exec("INSERT INTO BenchDet (Idx, KodeAcc, NamaAcc) VALUES (?, ?, ?)", {idx++, d.first, d.second});
    for (int m = 1; m <= 12; ++m)
        db.exec("INSERT INTO BenchMon (Idx, Bulan) VALUES (?, ?)", {m - 1, QString("%1").arg(m, 2, 10, QChar('0'))});
    db.commit();

    QElapsedTimer t;
    t.start();
    db.begin();
    // Balanced pairs: lines 2k and 2k+1 carry the same amount, one debit, one credit.
    db.exec(QString("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO Jurnal (JurnalID, KodeAcc, NamaAcc, Jumlah, DK, Posting, Bulan, Tahun, Periode) "
                    "SELECT 'B' || CAST(n.i / 2 AS VARCHAR(12)), d.KodeAcc, d.NamaAcc, (n.i / 2) % 1000 + 0.25, "
                    "CASE WHEN n.i % 2 = 0 THEN 'D' ELSE 'C' END, TRUE, m.Bulan, '2024', m.Bulan || '2024' "
                    "FROM n INNER JOIN BenchDet d ON d.Idx = (n.i * 7919) % %2 "
                    "INNER JOIN BenchMon m ON m.Idx = (n.i / 2) % 12").arg(lines - 1).arg(det.size()));
    db.commit();
    std::printf("journal lines written: %lld in %.1f s\n", lines, t.elapsed() / 1000.0);

    t.restart();
    db.begin();
    // Each account's movement per month in its normal sense, then BB as the
    // year-to-date sum: detail rows from their own lines, headers from the
    // lines of the accounts under them.
    db.exec("CREATE TABLE BenchMove (Bulan VARCHAR(2), KodeAcc VARCHAR(10), Net DOUBLE PRECISION)");
    db.exec("INSERT INTO BenchMove (Bulan, KodeAcc, Net) "
            "SELECT j.Bulan, j.KodeAcc, SUM(CASE WHEN j.DK = a.DK THEN j.Jumlah ELSE -j.Jumlah END) "
            "FROM Jurnal j INNER JOIN AccountTab a ON a.KodeAcc = j.KodeAcc GROUP BY j.Bulan, j.KodeAcc");
    db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, SaldoAkhir) "
            "SELECT m.Bulan, '2024', m.Bulan || '2024', a.KodeAcc, a.NamaAcc, a.DK, a.Detail, "
            "COALESCE((SELECT SUM(v.Net) FROM BenchMove v WHERE v.Bulan <= m.Bulan AND "
            "  (v.KodeAcc = a.KodeAcc "
            "   OR (a.Level = 1 AND SUBSTR(v.KodeAcc, 1, 1) = SUBSTR(a.KodeAcc, 1, 1)) "
            "   OR (a.Level = 2 AND SUBSTR(v.KodeAcc, 1, 2) = SUBSTR(a.KodeAcc, 1, 2)))), 0) "
            "FROM AccountTab a CROSS JOIN BenchMon m");
    db.commit();
    std::printf("BB rows rolled up: %s in %.1f s\n",
                qPrintable(Db::toText(db.scalar("SELECT COUNT(*) FROM BB"))), t.elapsed() / 1000.0);
}

// The preview's first page of a prepared report, laid out and painted the way
// the preview paints it (into a picture of the printer's page); the printer's
// page size in the layout's units through `pageSize`.
QPicture previewFirstPage(ReportDocument &doc, QSize *pageSize = nullptr)
{
    QPrinter printer(QPrinter::HighResolution);
    doc.setUpPage(printer);
    doc.layOutPages(printer, 1);
    QPicture picture;
    QPainter painter(&picture);
    doc.paintPage(painter, 1);
    painter.end();
    if (pageSize) // in the layout's units, as the picture holds the page
        *pageSize = QSize(printer.width(), printer.height()) * (double(ReportDocument::layoutDpi) / printer.resolution());
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    std::printf("engine: %s\n", qPrintable(test::TestDatabase::engineName()));
    buildLedger(db, lines);

    QTemporaryDir dir;
    if (argc > 3 && QByteArray(argv[2]) == "--pdf") {
        for (auto statement : {FinancialStatements::Position, FinancialStatements::Income})
            for (const bool indonesian : {false, true}) {
                ReportRequest r = FinancialStatements::request(statement, FinancialStatements::parsePeriod("06", "2024"),
                                                               indonesian);
                r.language = indonesian ? QStringLiteral("ID") : QStringLiteral("EN");
                r.judul[0] = QStringLiteral("PT CONTOH & <SONS> \"JAYA\"");
                r.judul[1] = QStringLiteral("Jl. Merdeka 1/2");
                // Printed at the same moment on every run, so two runs' files differ only where the print does.
                r.printedAt = QDateTime(QDate(2024, 7, 1), QTime(8, 0));
                const QString path = QDir(QString::fromLocal8Bit(argv[3]))
                                         .filePath(QStringLiteral("%1-%2.pdf").arg(r.reportName, r.language));
                std::printf("%s: %d pages\n", qPrintable(path), CetakLaporan::renderToPdf(db, r, path));
                // The preview's first page as it shows it before the page count is known, played into an image.
                const ReportRows rows = ReportRows::fromQuery(db, r.sql, r.values);
                std::shared_ptr<ReportDocument> doc = CetakLaporan::prepare(rows, r);
                QSize page;
                QPicture picture = previewFirstPage(*doc, &page);
                QImage image(page.width() / 8, page.height() / 8, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter onImage(&image);
                onImage.scale(1 / 8.0, 1 / 8.0);
                picture.play(&onImage);
                onImage.end();
                image.save(QString(path).replace(QLatin1String(".pdf"), QLatin1String("-preview.png")));
            }
    }
    const auto period = FinancialStatements::parsePeriod("06", "2024");
    if (db.engine() == Engine::SQLite) {
        // What the engine reads for a statement: BB by its key, the chart by its key, never a journal line.
        const ReportRequest r = FinancialStatements::request(FinancialStatements::Position, period, false);
        QSqlQuery plan = db.query("EXPLAIN QUERY PLAN " + r.sql, r.values);
        std::printf("query plan of the financial position:\n");
        while (plan.next())
            std::printf("  %s\n", qPrintable(plan.value(3).toString()));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 7;
    const bool firstPageOnly = qEnvironmentVariableIntValue("BENCH_FIRST_PAGE_ONLY") > 0;
    std::printf("figures: median of %d runs after one warm-up run (the first print of a process reads the templates and fonts)\n",
                runs);
    // Processor time of this thread: the machine is shared, and a wall-clock
    // figure of a few milliseconds carries its load.
    auto cpuMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    };
    for (auto statement : {FinancialStatements::Position, FinancialStatements::Income}) {
        const char *name = statement == FinancialStatements::Position ? "financial position" : "comprehensive income";
        std::vector<double> data, fill, first, firstCpu, pdf;
        int pages = 0;
        for (int run = 0; run <= runs; ++run) {
            // The preview's first page: the rows read, the template filled, the
            // first page laid out and painted the way the preview paints it (into
            // a picture of the printer's page).
            QElapsedTimer e;
            e.start();
            const double cpu0 = cpuMs();
            ReportRequest r = FinancialStatements::request(statement, period, false);
            const ReportRows rows = ReportRows::fromQuery(db, r.sql, r.values);
            const double dataMs = e.nsecsElapsed() / 1e6;
            std::shared_ptr<ReportDocument> doc = CetakLaporan::prepare(rows, r);
            const double fillMs = e.nsecsElapsed() / 1e6 - dataMs;
            previewFirstPage(*doc);
            const double firstMs = e.nsecsElapsed() / 1e6;
            const double firstCpuMs = cpuMs() - cpu0;

            e.restart();
            if (!firstPageOnly)
                pages = CetakLaporan::renderToPdf(db, r, dir.filePath("statement.pdf"));
            const double pdfMs = e.nsecsElapsed() / 1e6;
            if (run == 0) {
                std::printf("%s, first print of the process: preview's first page %.1f ms, PDF %.1f ms\n", name, firstMs,
                            pdfMs);
                continue;
            }
            data.push_back(dataMs);
            fill.push_back(fillMs);
            first.push_back(firstMs);
            firstCpu.push_back(firstCpuMs);
            pdf.push_back(pdfMs);
        }
        // Where the fill goes: the template, the template engine, the body split into parts.
        // Timed in the thread's processor time too: the machine is shared, and
        // a wall-clock figure of a few milliseconds carries its load.
        std::vector<double> load, engine, split, fillCpu;
        {
            ReportRequest r = FinancialStatements::request(statement, period, false);
            const ReportRows rows = ReportRows::fromQuery(db, r.sql, r.values);
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer e;
                e.start();
                const ReportTemplate tmpl = ReportTemplate::load(r.reportName, r.language, r.reportFolder);
                load.push_back(e.nsecsElapsed() / 1e6);
                e.restart();
                const double cpu0 = cpuMs();
                RenderedReport rendered = ReportRenderer::render(tmpl, rows, r);
                engine.push_back(e.nsecsElapsed() / 1e6);
                fillCpu.push_back(cpuMs() - cpu0);
                e.restart();
                ReportDocument doc(std::move(rendered));
                split.push_back(e.nsecsElapsed() / 1e6);
            }
        }
        // The rows alone, read many times (the query, the driver's values, the
        // variants the report keeps), in wall and processor time.
        std::vector<double> rowsWall, rowsCpu;
        {
            ReportRequest r = FinancialStatements::request(statement, period, false);
            const int rowRuns = qEnvironmentVariableIntValue("BENCH_ROW_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROW_RUNS") : 10 * runs;
            for (int run = 0; run < rowRuns; ++run) {
                QElapsedTimer e;
                e.start();
                const double cpu0 = cpuMs();
                const ReportRows rows = ReportRows::fromQuery(db, r.sql, r.values);
                rowsCpu.push_back(cpuMs() - cpu0);
                rowsWall.push_back(e.nsecsElapsed() / 1e6);
            }
        }
        std::printf("  rows read alone: %.2f ms (processor %.2f ms), median of %d, %s\n", median(rowsWall), median(rowsCpu),
                    int(rowsWall.size()), db.lastReadWasDirect() ? "straight through ODBC" : "through the Qt driver");
        std::printf("  fill: template %.2f ms, filled by the template engine %.2f ms (processor %.2f ms), body split %.2f ms\n",
                    median(load), median(engine), median(fillCpu), median(split));
        const double firstPage = median(first);
        std::printf("%s of 06/2024 at %lld journal lines: preview's first page %.2f ms (data %.2f, fill %.2f; "
                    "processor %.2f ms; target < 10 ms: %s), whole statement to PDF %.1f ms (%d pages), load %s\n",
                    name, lines, firstPage, median(data), median(fill), median(firstCpu), firstPage < 10 ? "met" : "MISSED", median(pdf),
                    pages, qPrintable(bench::loadAverage()));
    }
    QElapsedTimer e;
    e.start();
    const auto totals = FinancialStatements::totals(db, period.periode);
    std::printf("class totals: %.2f ms (assets %.2f)\n", e.nsecsElapsed() / 1e6, totals.assets);
    return 0;
}
