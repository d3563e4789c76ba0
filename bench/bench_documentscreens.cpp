// How every document window answers on the books of a company with a few
// years of documents (bench/BenchScreens.h: 10,000 customers and vendors,
// 50,000 products, 100,000 sales invoices with their orders, packings and
// deliveries, 100,000 purchase orders billed by their invoices, returns and
// payment vouchers, and as many of each of the cash windows' own vouchers:
// cost payments, cost advances with their settlements, write-off requests,
// transfers, other receipts and other payments (bench::cashBooks, written
// only when one of those windows is timed); written outside the timing).
// For each window, as a user opens it from the menu (offscreen): the open, and its search by each
// criterion of its list and with none (every document), timed to the first
// rows shown in the grid; median of three, with the processor time of this
// process beside it (the mean of the three). A window whose search frame
// chooses which documents to search (the cost advance window: advances,
// settlements, all) is searched by every criterion in each choice.
// Targets: a window open < 200 ms; a search by a criterion < 200 ms; the first
// rows of any search < 300 ms. The look-up boxes are timed by bench_salesscreens.
// Scrolled to the last row, each window prints the memory a scrolled row holds
// (target < 1 KB) and the process's peak memory.
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
//   bench_documentscreens [invoices=100000] [customers=10000] [products=50000] [menu ids, e.g. T01,T06]
// LUMERAK_SHOTS=<folder> saves each window with its search of every document
// shown; LUMERAK_LANGUAGE=ID shows the windows in Indonesian.
#include "bench/BenchScreens.h"
#include "bench/BenchSettings.h"
#include "core/AppState.h"
#include "core/DocumentScreen.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/SearchRowsModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace lumerak;
using namespace lumerak::test;
using namespace lumerak::bench;

namespace {

// The memory the process holds now (resident), and the most it has held, in KB.
double residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0.0;
}

double peakKilobytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss);
}

// A window's message during a run is printed, not shown (it would be a fault of the run).
class PrintingPrompter : public Prompter {
public:
    Answer ask(Buttons buttons, Icon, const QString &, const QString &text) override
    {
        std::printf("    (message: %s)\n", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        return buttons == YesNo || buttons == YesNoCancel ? AnswerNo : AnswerCancel;
    }
};

// The processor time this process has used so far (user and system), in ms.
double processorMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

int missed = 0;

// cpuMs < 0: no processor time printed.
void report(const QString &what, double ms, qint64 found, const char *unit, double target, double cpuMs = -1)
{
    const bool met = ms < target;
    missed += met ? 0 : 1;
    const QString cpu = cpuMs < 0 ? QString() : QStringLiteral("processor %1 ms; ").arg(cpuMs, 0, 'f', 1);
    std::printf("  %-54s %8.1f ms  (%s%lld %s; target < %.0f ms) %s\n", qPrintable(what), ms, qPrintable(cpu), found,
                unit, target, met ? "met" : "MISSED");
    std::fflush(stdout);
}

struct Window {
    const char *menuId;
    const char *title;
    bool purchase;             // its partner is a vendor
    bool keyingSearch = false; // its search finds other documents while a new one is keyed
};

// The value a user would type for a criterion of this name: a date of the
// quarter, an amount, a phone, name or code begun, or a number's middle.
QString valueFor(const QString &criterion, bool purchase)
{
    const QString c = criterion.toUpper();
    if (c.contains(QLatin1String("DATE")) || c.contains(QLatin1String("TGL")) || c.contains(QLatin1String("TANGGAL")))
        return AppState::instance().formatDate(kFirst.addDays(kDays / 2));
    if (c.contains(QLatin1String("GREATER")) || c.contains(QLatin1String("BALANCE")) || c.contains(QLatin1String("SALDO")))
        return QStringLiteral("300");
    if (c.contains(QLatin1String("PHONE")) || c.contains(QLatin1String("TELP")))
        return purchase ? QStringLiteral("0813105") : QStringLiteral("0812105");
    if (c.contains(QLatin1String("NAME")) || c.contains(QLatin1String("NAMA")))
        return purchase ? QStringLiteral("VENDOR 505") : QStringLiteral("CUSTOMER 505");
    if (c.contains(QLatin1String("CODE")) || c.contains(QLatin1String("KODE")) || c == QLatin1String("CUSTOMER ID") ||
        c == QLatin1String("SUPPLIER ID") || c == QLatin1String("VENDOR ID"))
        return purchase ? QStringLiteral("S.15000") : QStringLiteral("C.15000");
    return QStringLiteral("105000");
}

void benchWindow(Db &db, const Window &win)
{
    const ScreenFactory make = ScreenRegistry::find(QLatin1String(win.menuId));
    if (!make) {
        std::printf("%s: no window registered\n", win.menuId);
        return;
    }
    const ScreenContext ctx{&db, Rights::all(), QLatin1String(win.menuId), QLatin1String(win.title)};
    std::printf("%s %s\n", win.menuId, win.title);
    qint64 found = 0;
    report(QStringLiteral("window opened"), median3([&] {
               std::unique_ptr<QWidget> w(make(ctx));
               if (auto *d = qobject_cast<DocumentScreen *>(w.get()))
                   d->Load();
               return qint64(1);
           }, found),
           found, "window", 200);
    std::unique_ptr<QWidget> held(make(ctx));
    auto *w = qobject_cast<DocumentScreen *>(held.get());
    if (!w) {
        std::printf("  not a document window\n");
        return;
    }
    w->Load();
    w->Find();
    QComboBox *criteria = w->txtKreteria();
    QStringList names;
    for (int i = 0; i < criteria->count(); ++i)
        names << criteria->itemText(i);
    double cpu = 0;
    auto search = [&](int index, const QString &value) {
        criteria->setCurrentIndex(index);
        if (index < 0)
            criteria->setEditText(QString());
        w->txtValue()->setText(value);
        const double before = processorMs();
        const double ms = median3([&] {
            w->cmdExecute();
            return qint64(w->searchModel()->rowCount());
        }, found);
        cpu = (processorMs() - before) / 3;
        return ms;
    };
    auto searchEach = [&](const QString &scope) {
        for (int i = 0; i < names.size(); ++i) {
            const QString value = valueFor(names.at(i), win.purchase);
            const double ms = search(i, value);
            report(scope + QStringLiteral("search: %1 \"%2\"").arg(names.at(i), value), ms, found,
                   w->searchModel()->hasMoreRows() ? "rows shown, more to read" : "rows", 200, cpu);
        }
        const double every = search(-1, QString());
        report(scope + QStringLiteral("search of every document, first rows"), every, found,
               w->searchModel()->hasMoreRows() ? "rows shown, more to read" : "rows", 300, cpu);
    };
    searchEach(QString());
    // The choices of which documents to search, each by every criterion; the
    // last (all of them, as with none chosen) stays chosen for the scroll.
    QList<QRadioButton *> scopes;
    for (QRadioButton *b : w->findChildren<QRadioButton *>())
        if (b->objectName().startsWith(QLatin1String("opCari")))
            scopes << b;
    std::sort(scopes.begin(), scopes.end(),
              [](const QRadioButton *a, const QRadioButton *b) { return a->objectName() < b->objectName(); });
    for (QRadioButton *b : scopes) {
        b->setChecked(true);
        searchEach(b->text() + QStringLiteral(": "));
    }
    // The user scrolls on to the last row: each further page read as the grid
    // asks for it. A page should cost the same wherever it starts; the
    // slowest, the first and the last are printed beside the whole.
    {
        SearchRowsModel *model = w->searchModel();
        const int rowsBefore = model->rowCount();
        const double residentBefore = residentKilobytes();
        const Scroll scroll = scrollToEnd(*model);
        const double slowest = scroll.pages.empty() ? 0.0 : *std::max_element(scroll.pages.begin(), scroll.pages.end());
        std::printf("  %-54s %8.1f ms  (%d rows, %d pages; slowest page %.1f ms)\n", "every document scrolled to the last row",
                    scroll.total, model->rowCount(), int(scroll.pages.size()), slowest);
        printPages(scroll, model->laterPage());
        // What a scrolled row holds: the memory the grid took on for the rows read while scrolling.
        const int scrolled = model->rowCount() - rowsBefore;
        std::printf("  %-54s %8.2f KB  (target < 1 KB; peak memory of the process %.0f MB)\n", "held per scrolled row",
                    scrolled > 0 ? (residentKilobytes() - residentBefore) / scrolled : 0.0, peakKilobytes() / 1024.0);
    }
    // A return window keying a new return searches the invoices to return against.
    if (win.keyingSearch) {
        w->New();
        const double invoices = search(-1, QString());
        report(QStringLiteral("keying: search of every invoice, first rows"), invoices, found,
               w->searchModel()->hasMoreRows() ? "rows shown, more to read" : "rows", 300);
        w->Cancel();
    }
    // LUMERAK_SHOTS=<folder>: the window with that search's rows, at 1366 x 768 less the desktop's panel.
    const QString shots = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!shots.isEmpty()) {
        w->resize(1366, 698);
        w->show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        w->grab().save(QDir(shots).filePath(
            QStringLiteral("%1-%2-search.png").arg(QLatin1String(win.menuId), AppState::instance().Bahasa)));
    }
}

void benchScreens(int invoices, int customers, int products, const QStringList &only)
{
    LUMERAK_TEST_DB_BENCH(t);
    Db &db = t.db();
    QElapsedTimer fill;
    fill.start();
    screenBooks(db, customers, products, invoices);
    purchaseBooks(db, customers, invoices, products);
    const QStringList cashWindows{QStringLiteral("T09"), QStringLiteral("T10"), QStringLiteral("T11"),
                                  QStringLiteral("T15"), QStringLiteral("T20"), QStringLiteral("T21")};
    if (only.isEmpty() || std::any_of(only.cbegin(), only.cend(), [&](const QString &id) { return cashWindows.contains(id); }))
        cashBooks(db, invoices, products);
    std::printf("books on %s: %lld customers, %lld vendors, %lld products, %lld sales invoices (%lld lines), %lld sales "
                "orders, %lld purchase orders, %lld purchase invoices (%lld lines), %lld sales and %lld purchase returns, "
                "%lld receipts, %lld payment voucher rows, %lld write-off requests (%.1f s); load average %s\n",
                qPrintable(TestDatabase::engineName()), db.scalar("SELECT COUNT(*) FROM Customer").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM Supplier").toLongLong(), db.scalar("SELECT COUNT(*) FROM Produk").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM Invoice").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM InvoiceDetail").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM SalesOrder").toLongLong(), db.scalar("SELECT COUNT(*) FROM PO").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM Faktur").toLongLong(), db.scalar("SELECT COUNT(*) FROM FakturDetail").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM InvoiceRetur").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM FakturRetur").toLongLong(), db.scalar("SELECT COUNT(*) FROM BKM").toLongLong(),
                db.scalar("SELECT COUNT(*) FROM BKK").toLongLong(), db.scalar("SELECT COUNT(*) FROM MaterialRequest").toLongLong(),
                fill.elapsed() / 1000.0, qPrintable(loadAverage()));
    std::fflush(stdout);
    Prompter::install(std::make_shared<PrintingPrompter>());
    const Window windows[] = {
        {"T01", "Sales Order", false},      {"T17", "Packaging Order", false},  {"T02", "Sales Delivery", false},
        {"T03", "Sales Invoice", false},    {"T04", "Customer Payment", false}, {"T05", "Sales Return", false, true},
        {"T06", "Purchases Order", true},   {"T18", "Billing Order", true},     {"T07", "Supplier Payment", true},
        {"T08", "Purchase Return", true, true},     {"T09", "Cost Payment", true},      {"T10", "Cost Advance", true},
        {"T11", "Inventory Depreciation", false}, {"T15", "Withdrawl and Deposit", false},
        {"T20", "Other Receipt", false},     {"T21", "Other Payment", true},
    };
    for (const Window &win : windows)
        if (only.isEmpty() || only.contains(QLatin1String(win.menuId)))
            benchWindow(db, win);
    std::printf("%d figures MISSED their target; load average after: %s\n", missed, qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int invoices = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int customers = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 10000;
    const int products = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 50000;
    const QStringList only = argc > 4 ? QString::fromLatin1(argv[4]).split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
    // LUMERAK_LANGUAGE=ID: the windows in Indonesian.
    if (qEnvironmentVariableIsSet("LUMERAK_LANGUAGE"))
        AppState::instance().Bahasa = qEnvironmentVariable("LUMERAK_LANGUAGE");
    // Reads only: on the program's own data-source settings.
    TestDatabase::setProgramSettings(true);
    benchScreens(invoices, customers, products, only);
    return 0;
}
