// How fast a large report reaches paper: 10,000 branches of 25 companies read
// from a fresh SQLite database, grouped with a subtotal per company and a grand
// total, laid out on A4 pages and written to PDF. Prints the time of each step
// and pages per second.
#include "report/ReportDocument.h"
#include "report/ReportRenderer.h"
#include "report/ReportRequest.h"
#include "report/ReportRows.h"
#include "report/ReportTemplate.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

using namespace lumerak;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;

    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "no test database: %s\n", qPrintable(t.error()));
        return 1;
    }
    t.db().begin();
    for (int i = 0; i < rows; ++i) {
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

    ReportRequest r;
    r.reportName = QStringLiteral("Cabang");
    r.sql = QStringLiteral("SELECT * FROM Cabang ORDER BY KodeCabang");
    r.windowTitle = QStringLiteral("Company Branch");
    r.judul = ReportRequest::headerLines(QStringLiteral("PT Sumber Makmur"), QStringLiteral("Jl. Asia Afrika 8"),
                                         QString(), QStringLiteral("Bandung"), QStringLiteral("40112"),
                                         QStringLiteral("Phone. 022-555"), QString());

    QTemporaryDir out;
    // A second argument keeps the PDF there, to look at.
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : out.filePath(QStringLiteral("branches.pdf"));
    QElapsedTimer timer, step;
    timer.start();
    step.start();
    const ReportRows data = ReportRows::fromQuery(t.db(), r.sql, r.values);
    const double readS = step.restart() / 1000.0;
    const ReportTemplate tmpl = ReportTemplate::load(r.reportName, r.language);
    ReportDocument doc(ReportRenderer::render(tmpl, data, r));
    const double fillS = step.restart() / 1000.0;
    QPdfWriter writer(path);
    writer.setResolution(600);
    doc.setUpPage(writer);
    const int pages = doc.layOut(writer);
    const double layoutS = step.restart() / 1000.0;
    doc.paint(writer);
    const double paintS = step.restart() / 1000.0;
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("rows %d  pages %d  read %.2f s  fill %.2f s  layout %.2f s  paint %.2f s  total %.2f s  %.1f pages/s\n",
                rows, pages, readS, fillS, layoutS, paintS, seconds, pages / seconds);
    return 0;
}
