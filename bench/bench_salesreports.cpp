// How long the yearly sales reports take, from the request to a finished PDF,
// on a year of a shop's sales: 2,000 customers, 100,000 invoices of three
// lines with their sales orders (written set-based, outside the timing).
// Times the summary of the incomes by product (300,000 invoice lines read),
// the summary of the incomes by customer and the summary of the receivables
// of the year. Target: under 5 s each on SQLite.
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
//   bench_salesreports [invoices=100000] [pdf folder]
#include "bench/BenchSales.h"
#include "report/CetakLaporan.h"
#include "report/ReportRows.h"
#include "sales/CustomerLogReports.h"
#include "sales/TurnoverReports.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace lumerak;
using namespace lumerak::test;
using namespace lumerak::bench;

namespace {

ReportRequest withHeader(ReportRequest r)
{
    r.judul = ReportRequest::headerLines(QStringLiteral("PT Sumber Makmur"), QStringLiteral("Jl. Asia Afrika 8"), QString(),
                                         QStringLiteral("Bandung"), QStringLiteral("40112"), QStringLiteral("Phone. 022-555"),
                                         QString());
    return r;
}

// From the request to the PDF: the rows read, then the report filled, laid out and written.
void time(Db &db, const char *what, const ReportRequest &request, const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    const ReportRows rows = ReportRows::fromQuery(db, request.sql, request.values);
    const double read = timer.elapsed() / 1000.0;
    const int pages = CetakLaporan::renderToPdf(rows, request, folder + QLatin1Char('/') + request.reportName + QStringLiteral(".pdf"));
    const double all = timer.elapsed() / 1000.0;
    std::printf("%-42s (%s): %.2f s (rows %d read in %.2f s, PDF of %d pages in %.2f s; target: under 5 s on SQLite)\n",
                what, qPrintable(TestDatabase::engineName()), all, rows.size(), read, pages, all - read);
}

void benchReports(int invoices, const QString &keep)
{
    LUMERAK_TEST_DB_BENCH(t);
    Db &db = t.db();
    QElapsedTimer fill;
    fill.start();
    reportBooks(db, 2000, invoices);
    std::printf("books: %lld customers, %lld invoices, %lld invoice lines, %lld order lines (%.1f s)\n",
                db.scalar("SELECT COUNT(*) FROM Customer").toLongLong(), db.scalar("SELECT COUNT(*) FROM Invoice").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM InvoiceDetail").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM SalesOrderDetail").toLongLong(), fill.elapsed() / 1000.0);
    QTemporaryDir out;
    const QString folder = keep.isEmpty() ? out.path() : keep;

    TurnoverReports::Choice c;
    c.from = QDate(2024, 1, 1);
    c.to = QDate(2024, 12, 31);
    c.formatTanggal = QStringLiteral("dd/mm/yyyy");
    c.firstForm = true;
    c.kind = TurnoverReports::ByProduct;
    time(db, "incomes by product, summary of the year", withHeader(TurnoverReports::request(c)), folder);
    c.kind = TurnoverReports::ByCustomer;
    time(db, "incomes by customer, summary of the year", withHeader(TurnoverReports::request(c)), folder);

    CustomerLogReports::Choice a;
    a.kind = CustomerLogReports::Receivables;
    a.level = CustomerLogReports::Summary;
    a.from = c.from;
    a.to = c.to;
    a.formatTanggal = c.formatTanggal;
    a.today = QDate(2025, 1, 15);
    time(db, "receivables (A/R), summary of the year", withHeader(CustomerLogReports::request(a)), folder);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int invoices = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    benchReports(invoices, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    return 0;
}
