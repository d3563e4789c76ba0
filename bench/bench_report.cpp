// How fast a large report reaches paper, and how much memory it takes.
//   bench_report [journal|branches] [rows] [pdf path] [--preview]
// journal (the default): a journal list of <rows> lines, four lines to a
// journal, with a heading and a total per journal and a grand total, laid out
// on landscape A4 pages and written to PDF. branches: <rows> branches of 25
// companies read from a fresh SQLite database, a subtotal per company.
// --preview: the time until the preview shows its first page instead.
// Prints the time of each step; run under /usr/bin/time -v for the peak memory.
// Targets: 10,000 journal lines to PDF under 2 s; 40,000 under 8 s with a peak
// under 250 MB; the preview's first page within 1 s.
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
#include <cstdio>

using namespace lumerak;

namespace {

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool preview = args.removeAll(QStringLiteral("--preview")) > 0;
    const QString kind = args.value(0, QStringLiteral("journal"));
    const int count = args.value(1, QStringLiteral("10000")).toInt();

    ReportRequest r;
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
        QPrintPreviewDialog *dlg = CetakLaporan::launch(data, r);
        const double shownS = timer.elapsed() / 1000.0;
        // The rest of the pages are laid out while the first is read; the
        // preview then shows them all.
        auto *preview = dlg->findChild<QPrintPreviewWidget *>();
        const int first = preview ? preview->pageCount() : 0;
        QElapsedTimer rest;
        rest.start();
        while (preview && dlg->isVisible() && rest.elapsed() < 300000 && preview->pageCount() <= first)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::printf("%s rows %d  data %.2f s  preview shown with %d page(s) after %.2f s, all %d pages after %.2f s\n",
                    qPrintable(kind), count, readS, first, shownS, preview ? preview->pageCount() : 0,
                    timer.elapsed() / 1000.0);
        delete dlg;
        delete t;
        return 0;
    }
    QTemporaryDir out;
    const QString path = args.size() > 2 ? args.at(2) : out.filePath(QStringLiteral("report.pdf"));
    const ReportTemplate tmpl = ReportTemplate::load(r.reportName, r.language);
    ReportDocument doc(ReportRenderer::render(tmpl, data, r));
    const double fillS = step.restart() / 1000.0;
    QPdfWriter writer(path);
    writer.setResolution(600);
    doc.setUpPage(writer);
    const int pages = doc.paint(writer);
    const double paintS = step.restart() / 1000.0;
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%s rows %d  pages %d  data %.2f s  fill %.2f s  layout+paint %.2f s  total (without data) %.2f s  %.1f pages/s\n",
                qPrintable(kind), count, pages, readS, fillS, paintS, seconds, pages / seconds);
    delete t;
    return 0;
}
