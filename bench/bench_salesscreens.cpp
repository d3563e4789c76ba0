// How the sales invoice window answers on the books of a company with a few
// years of documents: 10,000 customers, 50,000 products and 100,000 invoices
// of three lines over three months, each billed from its sales order, every
// other one packed, every third delivered, every fourth paid in part (written
// set-based in one unit, outside the timing). Times, median of three:
// opening the sales invoice window (offscreen; its look-up lists are read
// when wanted), the look-up answers as a user types into the window's item
// and customer boxes (the last key of a prefix to the list narrowed; the
// drop-down opened with nothing typed; a page far down the list), the
// one product by its code, the invoice
// search by number, by customer, by date, and of every invoice.
// The search of every invoice, read a page at a time: its first rows (the
// window's first page, and the query's), and the time to its last row read in
// the grid's later pages (the first and the last of them: a page should cost
// about the same wherever it starts, the last within twice the first),
// beside the same search read whole.
// Targets: a window open < 200 ms; a look-up answer < 100 ms; a search by a
// criterion < 200 ms; the first rows of every invoice < 300 ms.
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
//   bench_salesscreens [invoices=100000] [customers=10000] [products=50000]
#include "bench/BenchScreens.h"
#include "bench/BenchSettings.h"
#include "core/RowInserts.h"
#include "core/ScreenRegistry.h"
#include "core/SearchRowsModel.h"
#include "documents/FrameIsiBarang.h"
#include "documents/LookupList.h"
#include "documents/PartnerBox.h"
#include "documents/ProductLookups.h"
#include "sales/Billing.h"
#include "sales/InvoiceQueries.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lumerak;
using namespace lumerak::test;
using namespace lumerak::bench;

namespace {

void report(const char *what, double ms, qint64 found, const char *unit, double target)
{
    std::printf("%-44s %8.1f ms  (%lld %s; target < %.0f ms) %s\n", what, ms, found, unit, target,
                ms < target ? "met" : "MISSED");
    std::fflush(stdout);
}

// The search of every invoice as the window shows it: the first page at once,
// the others as the grid scrolls.
void benchSearchPages(Db &db)
{
    qint64 found = 0;
    const SalesOrderQueries::Statuses none;
    Billing w(ScreenContext{&db, Rights::all(), QStringLiteral("T03"), QStringLiteral("Sales Invoice")});
    w.Load();
    w.Find();
    w.txtKreteria()->setCurrentIndex(-1);
    w.txtKreteria()->setEditText(QString());
    SearchRowsModel *m = w.searchModel();
    report("every invoice, window's first rows", median3([&] {
               w.cmdExecute();
               return qint64(m->rowCount());
           }, found),
           found, "rows shown", 300);
    InvoiceQueries q(db);
    report("every invoice, first page of the query", median3([&] {
               return qint64(q.searchPages(InvoiceQueries::NoCriterion, {}, {}, 0, none).next(m->firstPage()).size());
           }, found),
           found, "rows", 300);
    // Scrolled to the last row as the grid asks for each page, three times:
    // the run of the median whole is shown, with its first and last pages.
    std::vector<std::pair<double, Scroll>> scrolls;
    for (int k = 0; k < 3; ++k) {
        QElapsedTimer t;
        t.start();
        w.cmdExecute();
        Scroll s = scrollToEnd(*m);
        scrolls.emplace_back(t.nsecsElapsed() / 1e6, std::move(s));
    }
    std::sort(scrolls.begin(), scrolls.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::printf("%-44s %8.1f ms  (%d rows, pages of %d after the first; runs %.0f to %.0f ms; processor of the "
                "scrolls %.0f, %.0f, %.0f ms)\n",
                "every invoice, window's last row", scrolls[1].first, m->rowCount(), m->laterPage(), scrolls[0].first,
                scrolls[2].first, scrolls[0].second.cpuTotal, scrolls[1].second.cpuTotal, scrolls[2].second.cpuTotal);
    printPages(scrolls[1].second, m->laterPage());
    const double paged = median3([&] {
        InvoiceQueries::FoundPages pages = q.searchPages(InvoiceQueries::NoCriterion, {}, {}, 0, none);
        qint64 rows = pages.next(m->firstPage()).size();
        while (!pages.atEnd())
            rows += pages.next(m->laterPage()).size();
        return rows;
    }, found);
    std::printf("%-44s %8.1f ms  (%lld invoices, the same pages without the grid)\n", "every invoice, query's last page", paged,
                found);
    const double cpuBefore = processTimeMs();
    const double whole = median3([&] {
        return qint64(q.search(InvoiceQueries::NoCriterion, {}, {}, 0, none).size());
    }, found);
    std::printf("%-44s %8.1f ms  (processor %.1f ms; %lld invoices; as every search was read before)\n",
                "every invoice, read whole", whole, (processTimeMs() - cpuBefore) / 3, found);
    std::fflush(stdout);
}

// The list behind a look-up box.
LookupList *listOf(QComboBox *box)
{
    return qobject_cast<LookupList *>(box->model());
}

// The last key of a prefix pressed in the box, the rest typed before (outside
// the timing), three times: the median in milliseconds; *held the rows the list then holds.
double typeLastKey(QComboBox *box, const QString &prefix, qint64 *held)
{
    LookupList *list = listOf(box);
    std::vector<double> ms;
    for (int k = 0; k < 3; ++k) {
        const QString before = prefix.left(prefix.size() - 1);
        box->setEditText(before);
        list->setPrefix(before);
        const QString last(prefix.back());
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, last);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, last);
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
        ms.push_back(t.nsecsElapsed() / 1e6);
        *held = list->rowsHeld();
    }
    std::sort(ms.begin(), ms.end());
    return ms[1];
}

void benchLookUps(Db &db, int customers, int products)
{
    Billing w(ScreenContext{&db, Rights::all(), QStringLiteral("T03"), QStringLiteral("Sales Invoice")});
    w.Load();
    QComboBox *item = w.editor()->TxtKodeBrg();
    QComboBox *customer = w.txtKodeCus();
    if (!listOf(item) || !listOf(customer)) {
        std::printf("the look-up boxes hold no paged list\n");
        return;
    }
    std::printf("look-up lists held after the window opened: %d items, %d customers\n", listOf(item)->rowsHeld(),
                listOf(customer)->rowsHeld());
    qint64 found = 0;
    const QString code = QStringLiteral("P%1").arg(100000 + products / 2);
    const QString cusCode = QStringLiteral("C.%1").arg(10000 + customers / 2);
    const std::pair<const char *, QString> itemKeys[] = {
        {"item box: \"P\" typed (every code and name)", QStringLiteral("P")},
        {"item box: a name begun (\"PRODUCT 4\")", QStringLiteral("PRODUCT 4")},
        {"item box: a code begun", code.left(5)},
        {"item box: codes begun, their names far on", QStringLiteral("P12")},
        {"item box: a code typed in full", code},
        {"item box: nothing found", QStringLiteral("ZZ")}};
    for (const auto &[what, prefix] : itemKeys)
        report(what, typeLastKey(item, prefix, &found), found, "rows held", 100);
    const std::pair<const char *, QString> customerKeys[] = {
        {"customer box: \"C\" typed (every code and name)", QStringLiteral("C")},
        {"customer box: a name begun (\"CUSTOMER 5\")", QStringLiteral("CUSTOMER 5")},
        {"customer box: a phone begun", QStringLiteral("081210")},
        {"customer box: a code typed in full", cusCode}};
    for (const auto &[what, prefix] : customerKeys)
        report(what, typeLastKey(customer, prefix, &found), found, "rows held", 100);
    // The drop-down opened with nothing typed reads the first page; scrolled far, a page at row 20,000.
    report("item box: first page, nothing typed", median3([&] {
               item->setEditText(QString());
               listOf(item)->setPrefix(QString());
               listOf(item)->reload();
               listOf(item)->ensureRead();
               return qint64(listOf(item)->rowsHeld());
           }, found),
           found, "rows held", 100);
    report("item list: a page at row 20,000", median3([&] {
               return qint64(ProductLookups(db).page(QString(), 20000, LookupList::kPageRows + 1).size());
           }, found),
           found, "rows", 100);
}

void benchScreens(int invoices, int customers, int products)
{
    LUMERAK_TEST_DB_BENCH(t);
    Db &db = t.db();
    QElapsedTimer fill;
    fill.start();
    screenBooks(db, customers, products, invoices);
    std::printf("books on %s: %lld customers, %lld products, %lld invoices, %lld invoice lines, %lld packings, "
                "%lld deliveries, %lld receipts (%.1f s); load average %s\n",
                qPrintable(TestDatabase::engineName()), db.scalar("SELECT COUNT(*) FROM Customer").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM Produk").toLongLong(), db.scalar("SELECT COUNT(*) FROM Invoice").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM InvoiceDetail").toLongLong(), db.scalar("SELECT COUNT(*) FROM QC").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM Collected").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM InvoiceBayar").toLongLong(), fill.elapsed() / 1000.0,
                qPrintable(loadAverage()));
    std::fflush(stdout);

    qint64 found = 0;
    report("sales invoice window opened", median3([&] {
               Billing w(ScreenContext{&db, Rights::all(), QStringLiteral("T03"), QStringLiteral("Sales Invoice")});
               w.Load();
               return qint64(1);
           }, found),
           found, "window", 200);
    benchLookUps(db, customers, products);
    const QString code = QStringLiteral("P%1").arg(100000 + products / 2);
    report("one product by its code", median3([&] { return qint64(ProductLookups(db).product(code) ? 1 : 0); }, found),
           found, "product", 100);

    InvoiceQueries q(db);
    const SalesOrderQueries::Statuses none;
    const QString number = QStringLiteral("01.24.%1").arg(1000000 + invoices / 2);
    report("invoice search by number", median3([&] {
               return qint64(q.search(InvoiceQueries::InvoiceNumber, number, {}, 0, none).size());
           }, found),
           found, "invoices", 200);
    const QString customer = QStringLiteral("C.%1").arg(10000 + customers / 2);
    report("invoice search by customer code", median3([&] {
               return qint64(q.search(InvoiceQueries::CustomerId, customer, {}, 0, none).size());
           }, found),
           found, "invoices", 200);
    report("invoice search by date", median3([&] {
               return qint64(q.search(InvoiceQueries::InvoiceDate, {}, kFirst.addDays(kDays / 2), 0, none).size());
           }, found),
           found, "invoices", 200);
    benchSearchPages(db);
    std::printf("load average after: %s\n", qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int invoices = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int customers = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 10000;
    const int products = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 50000;
    // Reads only: on the program's own data-source settings.
    TestDatabase::setProgramSettings(true);
    benchScreens(invoices, customers, products);
    return 0;
}
