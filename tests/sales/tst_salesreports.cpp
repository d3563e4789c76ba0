// LUMERAK_BOTH_ENGINES
// The sales reports from small books: each report's rows read with its own
// query and rendered to PDF in both languages, the figures read back. A
// cancelled invoice is no turnover; a picked customer, product or category
// keeps the others out; the totals add up.
#include "sales/CashierReports.h"
#include "sales/CustomerLogReports.h"
#include "sales/TurnoverReports.h"
#include "core/AppState.h"
#include "report/ReportRows.h"
#include "tests/ledger/LedgerReportFixture.h"
#include "tests/sales/SalesReportBooks.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

using T = TurnoverReports;

// Every turnover request below covers 1 to 31 January 2024 with the dd/mm/yyyy pattern, so an
// invoice dated 05/02/2024 such as INV4 can only show if a report ignores the period; the
// criterion and language vary per call.
T::Choice january(T::Kind kind, bool first, const QString &criterion = QString(), bool id = false)
{
    T::Choice c;
    c.kind = kind;
    c.firstForm = first;
    c.from = QDate(2024, 1, 1);
    c.to = QDate(2024, 1, 31);
    c.criterion = criterion;
    c.formatTanggal = "dd/mm/yyyy";
    c.metodeHpp = 1;
    c.indonesian = id;
    return c;
}

// The report's text in the language, with a copy of the request in that language.
QString pdfOf(Db &db, ReportRequest r, bool id)
{
    // The request is taken by value, so only this copy gets the language; the caller's request,
    // built by checkBothLanguages per language, is left as built.
    r.language = id ? QStringLiteral("ID") : QStringLiteral("EN");
    return LedgerReportFixture::pdfText(db, r);
}

bool has(const QString &text, const QStringList &pieces) { return LedgerReportFixture::hasLine(text, pieces); }

// An expected line in the language of the report: the Indonesian layouts say
// JUMLAH for TOTAL, and the aged schedule's heading says PERIODE.
QStringList inLanguage(QStringList pieces, bool id)
{
    // English expectations are written as the report prints them, so they pass through unchanged.
    if (!id)
        return pieces;
    for (QString &p : pieces) {
        // Only a piece that is exactly TOTAL is swapped, so a longer piece that merely contains
        // TOTAL stays in English.
        if (p == QLatin1String("TOTAL"))
            p = QStringLiteral("JUMLAH");
        // A substring replace, so the heading is rewritten inside a longer piece: "AGGING SCHADULE
        // PERIOD : FEBRUARY 2024" becomes "AGGING SCHADULE PERIODE : FEBRUARY 2024", the month
        // name left as it is.
        p.replace(QStringLiteral("SCHADULE PERIOD :"), QStringLiteral("SCHADULE PERIODE :"));
    }
    return pieces;
}

// Renders the report of each language and looks for the lines and the absent texts.
template <class Build>
void checkBothLanguages(Db &db, Build build, const QList<QStringList> &lines, const QStringList &absent)
{
    // English first, then Indonesian, each from its own request built by build(id); a failure
    // message carries the expected pieces and the whole extracted text.
    for (bool id : {false, true}) {
        const QString pdf = pdfOf(db, build(id), id);
        for (const QStringList &line : lines)
            QVERIFY2(has(pdf, inLanguage(line, id)), qPrintable(inLanguage(line, id).join(" / ") + "\n" + pdf));
        for (const QString &a : absent)
            QVERIFY2(!pdf.contains(a), qPrintable(a + "\n" + pdf));
    }
}

} // namespace

// Each data row writes the sales books into a test database, builds a request, and checks the row
// count of the raw query and the lines of the rendered PDF in both languages.
class TestSalesReports : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every test function and every data row, so the global date pattern
    // is reset each time, whatever a previous run left in AppState.
    void init()
    {
        // Reports print dates in the user's date pattern.
        AppState::instance().FormatTanggal = "dd/mm/yyyy";
    }

    // Every turnover report in both languages: the lines and totals it must
    // show, and what must stay out (the cancelled INV3, February's INV4,
    // another customer's or product's rows).
    void turnover_data()
    {
        // Kinds are stored as int and cast back to the enum in the test, because a data column
        // needs a type Qt Test can hold; rows is the raw query's row count, not the number of
        // printed lines.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QStringList>("absent");
        const QStringList noCancelled{"INV3", "INV4", "500.00"};
        // One summary row per day: quantities 5.00 + 3.00 = 8.00 and amounts 250.00 + 330.00 =
        // 580.00 make the TOTAL line; 1,080.00, which is 580.00 plus 500.00, must not appear.
        QTest::newRow("by date, summary")
            << int(T::ByDate) << true << "" << 2
            << QList<QStringList>{{"10/01/2024", "Sales", "1", "5.00", "250.00"},
                                  {"15/01/2024", "Sales", "1", "3.00", "330.00"},
                                  {"TOTAL", "2", "8.00", "580.00"},
                                  {"DATE FROM 01/01/2024 TO 31/01/2024"}}
            << QStringList{"20/01/2024", "1,080.00"};
        // The last three figures of each invoice keep a - b = c: 250.00 - 100.00 = 150.00 and
        // 330.00 - 330.00 = 0.00; the TOTAL line sums each column to 580.00, 430.00 and 150.00.
        QTest::newRow("by date, detail")
            << int(T::ByDate) << false << "" << 2
            << QList<QStringList>{{"INV1", "10/01/2024", "C.00001 - TOKO MAJU", "250.00", "100.00", "150.00"},
                                  {"INV2", "15/01/2024", "C.00002 - BUDI O'NEIL", "330.00", "330.00", "0.00"},
                                  {"TOTAL", "580.00", "430.00", "150.00"}}
            << noCancelled;
        // Criteria follow the pattern code | name-phone seen in every row, here with nothing after
        // the dash; the apostrophe in O'NEIL must still leave exactly one row.
        QTest::newRow("by date, detail, one customer")
            << int(T::ByDate) << false << "C.00002 | BUDI O'NEIL-" << 1
            << QList<QStringList>{{"INV2", "330.00"}, {"TOTAL", "330.00", "330.00", "0.00"}}
            << QStringList{"INV1", "INV3", "TOKO MAJU"};
        // Product columns chain: P1 500.00 - 0.00 = 500.00, plus 30.00 gives 530.00; with P2's
        // 50.00 the last TOTAL column is 580.00, the same turnover as the by-date report.
        QTest::newRow("by product, summary")
            << int(T::ByProduct) << true << "" << 2
            << QList<QStringList>{{"P1", "KAIN", "6.00", "500.00", "0.00", "500.00", "30.00", "530.00"},
                                  {"P2", "GUNTING", "2.00", "50.00", "50.00"},
                                  {"TOTAL", "8.00", "550.00", "0.00", "550.00", "30.00", "580.00"},
                                  {"SUMMARY INCOMES BY PRODUCT"}, {"Date From 01/01/2024 To 31/01/2024"}}
            << QStringList{"INV1", "INV3", "1,080.00"};
        // The query returns two rows for P2 while only the INV1 line is checked; the TOTAL
        // quantity 2.00 is the sum of both.
        QTest::newRow("by product, detail, one item")
            << int(T::ByProduct) << false << "P2 | GUNTING-" << 2
            << QList<QStringList>{{"P2 - GUNTING"}, {"10/01/2024", "INV1", "TOKO MAJU", "1.00", "PCS", "50.00"},
                                  {"TOTAL", "2.00", "50.00", "0.00", "50.00", "0.00", "50.00"}}
            << QStringList{"KAIN", "INV2", "INV3"};
        // One category picked leaves one row, P1 under J1, so the J2 product GUNTING must not
        // print.
        QTest::newRow("by category, summary, one category")
            << int(T::ByCategory) << true << "J1 | BAHAN-" << 1
            << QList<QStringList>{{"J1 - BAHAN"}, {"P1", "KAIN", "6.00", "530.00"}, {"TOTAL", "6.00", "530.00"}}
            << QStringList{"GUNTING", "ALAT", "INV3"};
        // Five raw rows across both categories; the TOTAL line carries the same column totals as
        // the by-product summary.
        QTest::newRow("by category, detail")
            << int(T::ByCategory) << false << "" << 5
            << QList<QStringList>{{"J2 - ALAT"}, {"P2 - GUNTING"}, {"15/01/2024", "INV2", "BUDI O'NEIL", "3.00", "M", "300.00"},
                                  {"TOTAL", "8.00", "550.00", "0.00", "550.00", "30.00", "580.00"}}
            << QStringList{"INV3", "INV4"};
        // 750.00 and 650.00 would each be 500.00 more than TOKO MAJU's 250.00 and 150.00, so
        // neither may print.
        QTest::newRow("by customer, summary")
            << int(T::ByCustomer) << true << "" << 2
            << QList<QStringList>{{"C.00001", "TOKO MAJU", "1", "250.00", "150.00"},
                                  {"C.00002", "BUDI O'NEIL", "1", "330.00", "0.00"},
                                  {"TOTAL", "2", "580.00", "150.00"}}
            << QStringList{"750.00", "650.00"};
        QTest::newRow("by customer, detail, one customer")
            << int(T::ByCustomer) << false << "C.00001 | TOKO MAJU-0812 555" << 1
            << QList<QStringList>{{"C.00001 - TOKO MAJU"}, {"INV1", "10/01/2024", "250.00", "150.00"}}
            << QStringList{"INV2", "INV3", "BUDI"};
        // The free report's customer heading adds the phone after the name, in the same form as
        // the criterion's part after the dash.
        QTest::newRow("free")
            << int(T::Free) << false << "" << 1
            << QList<QStringList>{{"C.00001 - TOKO MAJU - 0812 555"}, {"INV1", "10/01/2024", "2.00", "0.00", "150.00"},
                                  {"OMSET FREE"}}
            << QStringList{"INV3", "INV2", "300.00"};
        // A customer with no free rows yields zero rows, yet the layout still prints a TOTAL line
        // of zeros.
        QTest::newRow("free, another customer") << int(T::Free) << true << "C.00002 | BUDI O'NEIL-" << 0
                                                << QList<QStringList>{{"TOTAL", "0.00", "0.00", "0.00"}} << QStringList{"INV1"};
    }
    // The books are written before any request; the row count uses the English request, then both
    // languages are rendered from requests rebuilt with the same kind, form and criterion.
    void turnover()
    {
        QFETCH(int, kind);
        QFETCH(bool, first);
        QFETCH(QString, criterion);
        QFETCH(int, rows);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QStringList, absent);
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        const ReportRequest r = T::request(january(T::Kind(kind), first, criterion));
        // Counts what the report's query returns, apart from how the layout groups or folds those
        // rows into printed lines.
        QCOMPARE(ReportRows::fromQuery(t.db(), r.sql, r.values).size(), rows);
        checkBothLanguages(t.db(), [&](bool id) { return T::request(january(T::Kind(kind), first, criterion, id)); }, lines, absent);
    }

    // The order-status kind lists the orders with their own cancelled flag.
    void orderStatus_data()
    {
        // Each row fixes its own language, so its expected lines are already written in that
        // language; this test does not pass them through inLanguage.
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("id");
        QTest::addColumn<QList<QStringList>>("lines");
        // The cancelled SO2 still counts in this report's total: 2.00 + 1.00 = 3.00 and 200.00 +
        // 50.00 = 250.00.
        QTest::newRow("by status") << true << false
                                   << QList<QStringList>{{"Status BILLED"}, {"SO1", "08/01/2024", "TOKO MAJU", "INV1", "2.00", "200.00", "UNPAID"},
                                                         {"Status CANCELED"}, {"SO2", "09/01/2024", "BUDI O'NEIL", "1.00", "50.00"},
                                                         {"TOTAL", "3.00", "250.00"}, {"ORDER STATUS"}};
        // The Indonesian layout groups by customer and prints statuses as words, DITAGIH, BELUM
        // LUNAS and BATAL, checked as they stand.
        QTest::newRow("by customer") << false << true
                                     << QList<QStringList>{{"Pelanggan C.00001 - TOKO MAJU - 0812 555"},
                                                           {"SO1", "08/01/2024", "INV1", "2.00", "200.00", "DITAGIH", "BELUM LUNAS"},
                                                           {"SO2", "09/01/2024", "1.00", "50.00", "BATAL"},
                                                           {"JUMLAH", "3.00", "250.00"}};
    }
    void orderStatus()
    {
        QFETCH(bool, first);
        QFETCH(bool, id);
        QFETCH(QList<QStringList>, lines);
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        const QString pdf = pdfOf(t.db(), T::request(january(T::OrderStatus, first, QString(), id)), id);
        for (const QStringList &line : lines)
            QVERIFY2(has(pdf, line), qPrintable(line.join(" / ") + "\n" + pdf));
        // One customer picked: the other's order stays out.
        const QString one = pdfOf(t.db(), T::request(january(T::OrderStatus, first, "C.00002 | BUDI O'NEIL-", id)), id);
        QVERIFY(one.contains("SO2"));
        QVERIFY(!one.contains("SO1"));
    }


    // The cashier reports: the receipts by date and by receipt day, the goods not delivered yet.
    void cashier_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QStringList>("absent");
        using C = CashierReports;
        // TOTAL sums the received column, 100.00 + 330.00 = 430.00, not the invoice totals of
        // 580.00; the receipt date, 12/01/2024, may differ from the invoice date.
        QTest::newRow("receipts by date")
            << int(C::ReceiptsByDate) << false << "" << 2
            << QList<QStringList>{{"INV1", "10/01/2024", "C.00001 - TOKO MAJU", "12/01/2024", "KASIR A", "100.00", "150.00"},
                                  {"INV2", "15/01/2024", "C.00002 - BUDI O'NEIL", "15/01/2024", "KASIR B", "330.00", "0.00"},
                                  {"TOTAL", "430.00"}}
            << QStringList{"INV3", "INV4"};
        // Extra spaces before the bar and no phone part must still pick INV2 alone.
        QTest::newRow("receipts by date, one customer")
            << int(C::ReceiptsByDate) << false << "C.00002    | BUDI O'NEIL" << 1
            << QList<QStringList>{{"INV2", "330.00"}, {"TOTAL", "330.00"}} << QStringList{"INV1", "TOKO"};
        // Grouped by receipt day, each group headed by its date, with receipt numbers R1 and R2
        // and the payment way; the total is again 430.00.
        QTest::newRow("recapitulation")
            << int(C::Recapitulation) << false << "" << 2
            << QList<QStringList>{{"12/01/2024"}, {"R1", "INV1", "C.00001 - TOKO MAJU", "CASH", "KASIR A", "100.00", "150.00"},
                                  {"15/01/2024"}, {"R2", "INV2", "TRANSFER", "330.00"}, {"TOTAL", "430.00"}}
            << QStringList{"INV3"};
        // Both levels read four raw rows; the summary folds them into INV1's single line with 5.00
        // and 5.00.
        QTest::newRow("undelivered, summary")
            << int(C::Undelivered) << true << "" << 4
            << QList<QStringList>{{"INV1", "10/01/2024", "TOKO MAJU", "5.00", "5.00"}, {"TOTAL", "5.00", "5.00"}}
            << QStringList{"INV2", "INV3", "INV4"};
        QTest::newRow("undelivered, detail")
            << int(C::Undelivered) << false << "" << 4
            << QList<QStringList>{{"INV1 - 10/01/2024 - C.00001 - TOKO MAJU"}, {"P1", "KAIN", "2.00", "2.00"},
                                  {"P2", "GUNTING", "1.00", "1.00"}, {"TOTAL", "5.00", "5.00"}}
            << QStringList{"INV2", "INV3"};
    }
    // The Choice is built once; the lambda captures it by reference and sets only the language, so
    // both renders share period, kind and criterion with the counted request.
    void cashier()
    {
        QFETCH(int, kind);
        QFETCH(bool, summary);
        QFETCH(QString, criterion);
        QFETCH(int, rows);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QStringList, absent);
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        CashierReports::Choice c;
        c.kind = CashierReports::Kind(kind);
        c.summary = summary;
        c.from = QDate(2024, 1, 1);
        c.to = QDate(2024, 1, 31);
        c.criterion = criterion;
        c.formatTanggal = "dd/mm/yyyy";
        const ReportRequest r = CashierReports::request(c);
        QCOMPARE(ReportRows::fromQuery(t.db(), r.sql, r.values).size(), rows);
        checkBothLanguages(t.db(), [&](bool id) { c.indonesian = id; return CashierReports::request(c); }, lines, absent);
    }

    // The customer log: ages, sales, open invoices (each counted once) and returns.
    void customerLog_data()
    {
        // No row-count column here: these reports are checked by their printed lines only.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QStringList>("absent");
        using L = CustomerLogReports;
        const QDate jan31(2024, 1, 31), feb29(2024, 2, 29);
        // At 10 February 2024: INV1 31 days, INV6 77, INV4 5, INV5 132; INV2 is paid.
        QTest::newRow("aged")
            << int(L::Aged) << int(L::NoLevel) << "" << jan31
            << QList<QStringList>{{"INV6", "25/11/2023", "40.00", "40.00"}, {"INV1", "10/01/2024", "150.00", "150.00"},
                                  {"C.00001", "190.00", "0.00", "150.00", "40.00", "0.00"}, {"INV2", "15/01/2024", "0.00"},
                                  {"INV5", "01/10/2023", "75.00", "75.00"}, {"INV4", "05/02/2024", "200.00", "200.00"},
                                  {"275.00", "200.00", "75.00"}, {"TOTAL", "465.00", "200.00", "150.00", "40.00", "75.00"},
                                  {"AGGING SCHADULE PERIOD : FEBRUARY 2024"}}
            << QStringList{"INV3"};
        QTest::newRow("incomes")
            << int(L::Incomes) << int(L::NoLevel) << "" << jan31
            << QList<QStringList>{{"C.00001 - TOKO MAJU - JL. PASAR 1 - 0812 555"}, {"INV1", "10/01/2024", "2.00", "200.00"},
                                  {"C.00001", "5.00", "250.00"}, {"C.00002", "3.00", "330.00"}, {"TOTAL", "8.00", "580.00"}}
            << QStringList{"INV3", "INV4"};
        // ANI, whose INV4 is dated in February, must not appear in this January listing, nor any
        // invoice number.
        QTest::newRow("incomes by customer")
            << int(L::IncomesSorted) << int(L::NoLevel) << "" << jan31
            << QList<QStringList>{{"C.00001", "TOKO MAJU", "0812 555", "1,000.00", "5.00", "250.00"},
                                  {"C.00002", "BUDI O'NEIL", "0.00", "3.00", "330.00"}, {"TOTAL", "8.00", "580.00"}}
            << QStringList{"INV", "ANI"};
        // Each customer shows one open invoice: 250.00 + 200.00 = 450.00 billed, 150.00 + 200.00 =
        // 350.00 left; BUDI O'NEIL, paid in full, is absent.
        QTest::newRow("receivables, summary")
            << int(L::Receivables) << int(L::Summary) << "" << feb29
            << QList<QStringList>{{"C.00001", "TOKO MAJU", "0812 555", "1", "250.00", "100.00", "150.00"},
                                  {"C.00003", "ANI", "0811", "1", "200.00", "0.00", "200.00"},
                                  {"TOTAL", "2", "450.00", "100.00", "350.00"}}
            << QStringList{"BUDI", "600.00"};
        // Ending at 31 January leaves only INV1 open; INV4 of 05/02/2024 falls after the period.
        QTest::newRow("receivables, detail")
            << int(L::Receivables) << int(L::Detail) << "" << jan31
            << QList<QStringList>{{"INV1", "10/01/2024", "5.00", "250.00", "100.00", "150.00"}, {"TOTAL", "250.00", "100.00", "150.00"}}
            << QStringList{"INV2", "INV3", "INV4", "600.00"};
        // STATMENT is checked as the layout spells it; inLanguage leaves it unchanged.
        QTest::newRow("receivables, statement, one customer")
            << int(L::Receivables) << int(L::Statement) << "C.00003 | ANI-0811" << feb29
            << QList<QStringList>{{"C.00003 - ANI"}, {"0811"}, {"INV4", "05/02/2024", "4.00", "200.00", "0.00", "200.00"}, {"STATMENT"}}
            << QStringList{"INV1", "TOKO"};
        // Up to 31 January only RT1 falls in; RT2 must not print, nor GUNTING.
        QTest::newRow("returns, detail")
            << int(L::Returns) << int(L::Detail) << "" << jan31
            << QList<QStringList>{{"P1 - KAIN"}, {"18/01/2024", "RT1", "INV2", "C.00002 - BUDI O'NEIL", "1.00", "M", "110.00", "RUSAK"},
                                  {"TOTAL", "1.00", "110.00"}}
            << QStringList{"RT2", "GUNTING"};
        // Up to 29 February both returns count: 1.00 + 1.00 = 2.00 and 110.00 + 50.00 = 160.00.
        QTest::newRow("returns, summary")
            << int(L::Returns) << int(L::Summary) << "" << feb29
            << QList<QStringList>{{"P1", "KAIN", "1.00", "110.00"}, {"P2", "GUNTING", "1.00", "50.00"}, {"TOTAL", "2.00", "160.00"}}
            << QStringList{"RT1"};
        QTest::newRow("returns, one customer")
            << int(L::Returns) << int(L::Detail) << "C.00003 | ANI-0811" << feb29
            << QList<QStringList>{{"RT2", "INV4", "C.00003 - ANI", "1.00", "PCS", "50.00"}} << QStringList{"RT1", "KAIN"};
    }
    void customerLog()
    {
        QFETCH(int, kind);
        QFETCH(int, level);
        QFETCH(QString, criterion);
        QFETCH(QDate, to);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QStringList, absent);
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        CustomerLogReports::Choice c;
        c.kind = CustomerLogReports::Kind(kind);
        c.level = CustomerLogReports::Level(level);
        c.from = QDate(2024, 1, 1);
        c.to = to;
        c.criterion = criterion;
        c.formatTanggal = "dd/mm/yyyy";
        // A fixed today makes the ages, and so the aged buckets and heading, independent of the
        // day the test runs.
        c.today = QDate(2024, 2, 10);
        checkBothLanguages(t.db(), [&](bool id) { c.indonesian = id; return CustomerLogReports::request(c); }, lines, absent);
    }

    // A code typed with apostrophes is a value like any other: no row, no failure.
    void apostropheIsOnlyAValue()
    {
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        // Walks the turnover kinds by integer from ByDate to Free, so it relies on those
        // enumerators being contiguous.
        for (int k = T::ByDate; k <= T::Free; ++k) {
            const ReportRequest r = T::request(january(T::Kind(k), false, "X' OR '1'='1 | x"));
            QCOMPARE(ReportRows::fromQuery(t.db(), r.sql, r.values).size(), 0);
        }
        for (auto kind : {CashierReports::ReceiptsByDate, CashierReports::Recapitulation}) {
            CashierReports::Choice c;
            c.kind = kind;
            c.from = QDate(2024, 1, 1);
            c.to = QDate(2024, 1, 31);
            c.criterion = "X' OR '1'='1 | x";
            const ReportRequest r = CashierReports::request(c);
            QCOMPARE(ReportRows::fromQuery(t.db(), r.sql, r.values).size(), 0);
        }
        for (auto kind : {CustomerLogReports::Receivables, CustomerLogReports::Returns}) {
            CustomerLogReports::Choice c;
            c.kind = kind;
            // A two-year period, so an empty result can only come from the criterion, not the
            // dates.
            c.from = QDate(2023, 1, 1);
            c.to = QDate(2024, 12, 31);
            c.criterion = "X' OR '1'='1 | x";
            const ReportRequest r = CustomerLogReports::request(c);
            QCOMPARE(ReportRows::fromQuery(t.db(), r.sql, r.values).size(), 0);
        }
    }

    // The aged schedule's buckets keep their cents when the first invoice
    // read puts 0 in them (its age is another bucket's): a bucket is a
    // computed column, typed by its first value on the embedded engine. The
    // same request read again on the connection (its statement kept) too.
    void agedBucketsKeepCents()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QDate today(2024, 2, 10);
        // Builds its own minimal books: one customer, and invoices whose Total equals their open
        // Saldo.
        db.exec("INSERT INTO Customer (KodeCus, NamaCus) VALUES ('C1', 'TOKO')");
        auto invoice = [&](const char *no, const QDate &tgl, double saldo) {
            db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, Saldo) VALUES (?, ?, 'C1', ?, ?)",
                    {QString::fromLatin1(no), tgl, saldo, saldo});
        };
        // The request is built once, before any invoice, and reused by every read, so the same SQL
        // runs again on the connection.
        CustomerLogReports::Choice c;
        c.kind = CustomerLogReports::Aged;
        c.today = today;
        c.formatTanggal = "dd/mm/yyyy";
        const ReportRequest r = CustomerLogReports::request(c);
        // Reads all rows, finds each column by case-insensitive name, and prints the invoice
        // number with the four buckets at two decimals.
        auto buckets = [&] {
            QStringList out;
            const Db::Rows rows = db.readAll(r.sql, r.values);
            auto column = [&](const char *name) {
                for (int i = 0; i < rows.fieldNames.size(); ++i)
                    if (rows.fieldNames.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                        return i;
                return -1;
            };
            for (const auto &row : rows.values) {
                QStringList cells{Db::toText(row.value(column("NoInvoice")))};
                for (const char *b : {"Umur1", "Umur2", "Umur3", "Umur4"})
                    cells << QString::number(Db::toDouble(row.value(column(b))), 'f', 2);
                out << cells.join(' ');
            }
            return out;
        };
        // 120 days old lands in the fourth bucket, so the first row read puts 0 in Umur1.
        invoice("OLD", today.addDays(-120), 10.25);
        QCOMPARE(buckets(), QStringList{"OLD 0.00 0.00 0.00 10.25"}); // the kept statement's first run: 0 in Umur1
        // Inserted NEW before MID, yet the rows come back OLD, MID, NEW: oldest invoice date
        // first. Three days old fills Umur1 and 45 days fills Umur2.
        invoice("NEW", today.addDays(-3), 66.67);
        invoice("MID", today.addDays(-45), 33.34);
        QCOMPARE(buckets(), (QStringList{"OLD 0.00 0.00 0.00 10.25", "MID 0.00 33.34 0.00 0.00", "NEW 66.67 0.00 0.00 0.00"}));
        // A fresh read of the same rows, and the report's own reader.
        QSqlQuery q = db.query(r.sql, r.values);
        QStringList fresh;
        while (q.next())
            fresh << QString::number(Db::toDouble(q.value(QStringLiteral("Umur1"))), 'f', 2);
        QCOMPARE(fresh, (QStringList{"0.00", "0.00", "66.67"}));
    }
};

// Generates main, which runs every private slot of the class with its data rows.
QTEST_MAIN(TestSalesReports)
#include "tst_salesreports.moc"
