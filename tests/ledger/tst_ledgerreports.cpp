// LUMERAK_BOTH_ENGINES
// The ledger reports from books with known postings: the financial statements
// balance and show the period's result, the journal list keeps every line,
// the books carry their balances across a month closing, the stock and cost
// reports add up to their movements and vouchers. Each report is rendered to
// PDF and its figures read back.
#include "ledger/BookBalances.h"
#include "ledger/CostReports.h"
#include "ledger/FinancialStatements.h"
#include "ledger/InventoryReports.h"
#include "ledger/JournalReport.h"
#include "report/ReportRenderer.h"
#include "report/ReportRows.h"
#include "report/ReportTemplate.h"
#include "report/RowSections.h"
#include "tests/ledger/LedgerReportFixture.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

double sumOf(const ReportRows &rows, const QString &field)
{
    const int f = rows.fieldIndex(field);
    double s = 0;
    for (int i = 0; i < rows.size(); ++i)
        s += Db::toDouble(rows.value(i, f));
    return s;
}

// Runs a request's SQL with its bound values, so a test can count and sum the rows a report would
// be filled with.
ReportRows rowsOf(Db &db, const ReportRequest &r) { return ReportRows::fromQuery(db, r.sql, r.values); }

} // namespace

class TestLedgerReports : public QObject {
    Q_OBJECT
private slots:
    // A month may come padded or not ("1" and "01" both give 012024); month 13 still parses but
    // has no name, leaving "Period", two spaces, an empty name, a space and the year; an empty
    // month or a non-numeric year fail.
    void periodChoice_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("judul");
        QTest::newRow("picked 01") << "01" << "2024" << true << "012024" << "Period  JANUARY 2024";
        QTest::newRow("typed 1") << "1" << "2024" << true << "012024" << "Period  JANUARY 2024";
        QTest::newRow("mei") << "05" << "2024" << true << "052024" << "Period  MEI 2024";
        QTest::newRow("agust") << "08" << "2024" << true << "082024" << "Period  AGUST 2024";
        QTest::newRow("13") << "13" << "2024" << true << "132024" << "Period   2024";
        QTest::newRow("no month") << "" << "2024" << false << "" << "";
        QTest::newRow("letters") << "01" << "abcd" << false << "" << "";
    }
    void periodChoice()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(bool, ok);
        QFETCH(QString, periode);
        QFETCH(QString, judul);
        const auto p = FinancialStatements::parsePeriod(month, year);
        QCOMPARE(p.ok, ok);
        // A failed parse has no period or title to check.
        if (!ok)
            return;
        QCOMPARE(p.periode, periode);
        QCOMPARE(FinancialStatements::judul(p), judul);
    }

    void financialPosition()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::ledger(db);

        // For 012024: assets 11,700 = liabilities 150.25 + equity 11,549.75, the equity being
        // 10,000 plus the 1,549.75 result comprehensiveIncome derives.
        const auto totals = FinancialStatements::totals(db, "012024");
        QCOMPARE(cents(totals.assets), cents(11700));
        QCOMPARE(cents(totals.liabilities), cents(150.25));
        QCOMPARE(cents(totals.equity), cents(10000 + 1549.75));
        QCOMPARE(cents(totals.assets), cents(totals.liabilities + totals.equity));

        // A month typed as "1" is January alone: the November rows stay out.
        const auto period = FinancialStatements::parsePeriod("1", "2024");
        const ReportRequest r = FinancialStatements::request(FinancialStatements::Position, period, false);
        const ReportRows rows = rowsOf(db, r);
        // SaldoKelas over the nine rows adds 11,700 + 150.25 + 11,549.75 = 23,400.
        QCOMPARE(rows.size(), 9); // classes 1 to 3 of one period
        QCOMPARE(cents(sumOf(rows, "SaldoKelas")), cents(11700 + 150.25 + 11549.75));
        QCOMPARE(r.parameters.at(0).value.toString(), QStringLiteral("012024"));

        const QString pdf = LedgerReportFixture::pdfText(db, r);
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"Period JANUARY 2024"}), qPrintable(pdf));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"1110", "CASH", "9,200.00"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"3200", "CURRENT YEAR PROFIT", "1,549.75"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL ASSETS", "11,700.00"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL EQUITY", "11,549.75"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL LIABILITIES AND EQUITY", "11,700.00"}));
        // 777.00 appears only in rows of another period, so its absence shows the period filter
        // held.
        QVERIFY(!pdf.contains("777.00"));

        // The Indonesian layout of the same statement.
        ReportRequest id = FinancialStatements::request(FinancialStatements::Position, period, true);
        // The request is built with true and given language "ID", and the totals then print under
        // their Indonesian captions with the same figures.
        id.language = "ID";
        const QString idPdf = LedgerReportFixture::pdfText(db, id);
        QVERIFY2(LedgerReportFixture::hasLine(idPdf, {"JUMLAH AKTIVA", "11,700.00"}), qPrintable(idPdf));
        QVERIFY(LedgerReportFixture::hasLine(idPdf, {"JUMLAH KEWAJIBAN DAN EKUITAS", "11,700.00"}));
    }

    void comprehensiveIncome()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::ledger(db);

        const auto totals = FinancialStatements::totals(db, "012024");
        QCOMPARE(cents(totals.income), cents(2500));
        QCOMPARE(cents(totals.expenses), cents(950.25));
        // 2,500 income − 950.25 expenses = 1,549.75, which must equal the closing balance of
        // account 3200 in BB, so both statements show one result.
        QCOMPARE(cents(totals.result()), cents(1549.75));
        // The result the statement shows is the one equity carries.
        QCOMPARE(cents(totals.result()),
                 cents(Db::toDouble(db.scalar("SELECT SaldoAkhir FROM BB WHERE Periode = '012024' AND KodeAcc = '3200'"))));

        const auto period = FinancialStatements::parsePeriod("01", "2024");
        const ReportRequest r = FinancialStatements::request(FinancialStatements::Income, period, false);
        // Five rows reach the income statement for this period.
        QCOMPARE(rowsOf(db, r).size(), 5);
        const QString pdf = LedgerReportFixture::pdfText(db, r);
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"5200", "TRANSPORT", "250.25"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL INCOME", "2,500.00"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL EXPENSES", "950.25"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"PROFIT (LOSS) OF THE PERIOD", "1,549.75"}));
    }

    void journalList()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::ledger(db);

        JournalReport::Choice c;
        c.from = QDate(2024, 1, 1);
        c.to = QDate(2024, 1, 31);
        c.formatTanggal = "dd/mm/yyyy";

        // By journal date: the sale journalled on 2 February is not in January,
        // and both equal transport lines of J5 are listed.
        ReportRequest r = JournalReport::request(c, false);
        // By journal date, nine January lines with debits equal to credits, totalling 10,000 + 700
        // + 150.25 + 100 = 10,950.25.
        ReportRows rows = rowsOf(db, r);
        QCOMPARE(rows.size(), 9);
        QCOMPARE(cents(sumOf(rows, "Debit")), cents(sumOf(rows, "Kredit")));
        QCOMPARE(cents(sumOf(rows, "Debit")), cents(10000 + 700 + 150.25 + 100));
        // The second parameter is the range title, "PERIOD  1  - 31 January 2024" for the dates
        // chosen.
        QCOMPARE(r.parameters.at(1).value.toString(), QStringLiteral("PERIOD  1  - 31 January 2024"));

        // By transaction date the sale falls on its invoice's date.
        c.byTransactionDate = true;
        r = JournalReport::request(c, false);
        rows = rowsOf(db, r);
        // By transaction date two more lines enter, the sale of 2,500 on each side, so debits
        // reach 13,450.25, the TOTAL line of the PDF.
        QCOMPARE(rows.size(), 11);
        QCOMPARE(cents(sumOf(rows, "Debit")), cents(10000 + 2500 + 700 + 150.25 + 100));
        QString pdf = LedgerReportFixture::pdfText(db, r);
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"Total journal J5", "100.00", "100.00"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL", "13,450.25", "13,450.25"}));

        // The ledger card of one account keeps the two equal lines too.
        c.account = "5200       | TRANSPORT";
        c.byTransactionDate = false;
        r = JournalReport::request(c, false);
        rows = rowsOf(db, r);
        // Three lines of 5200 with debits 250.25, the figure the income statement shows for
        // TRANSPORT.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(cents(sumOf(rows, "Debit")), cents(250.25));
        QCOMPARE(r.parameters.at(0).value.toString(), QStringLiteral("LIST OF JOURNAL ( 5200       - TRANSPORT )"));
        pdf = LedgerReportFixture::pdfText(db, r);
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"TOTAL", "250.25"}), qPrintable(pdf));
    }

    // Every book is checked on the same postings both before and after a month closing, six rows
    // in all.
    void books_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("closed");
        for (bool closed : {false, true}) {
            const char *when = closed ? "after the closing" : "before the closing";
            QTest::addRow("cash/bank %s", when) << int(BookBalances::CashBank) << "001          | KAS BESAR" << closed;
            QTest::addRow("customer %s", when) << int(BookBalances::Customer) << "C.00001      | TOKO MAJU" << closed;
            QTest::addRow("vendor %s", when) << int(BookBalances::Vendor) << "V.00001      | PT SUMBER" << closed;
        }
    }
    void books()
    {
        QFETCH(int, book);
        QFETCH(QString, entry);
        QFETCH(bool, closed);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::books(db, closed);
        const auto b = BookBalances::Book(book);
        // The code is read from the list entry, so the test asks for balances the way the dialog
        // does.
        const QString code = BookBalances::codeOf(b, entry);
        QVERIFY(BookBalances::entries(db, b).contains(entry));

        struct Expect { int month, year; double opening, debit, credit; };
        // Each month's opening is the previous closing: February 1,000 + 500 − 200.25 = 1,299.75,
        // March 1,299.75 + 100 = 1,399.75; December 2023 has the opening alone.
        const Expect expect[] = {
            {12, 2023, 1000, 0, 0},
            {1, 2024, 1000, 500, 200.25},
            {2, 2024, 1299.75, 100, 0}, // not 1,599.50: January is already in the opening after the closing
            {3, 2024, 1399.75, 0, 0},
        };
        for (const Expect &e : expect) {
            const auto bal = BookBalances::compute(db, b, code, e.month, e.year);
            const QString where = QStringLiteral("%1/%2").arg(e.month).arg(e.year);
            QVERIFY2(cents(bal.opening) == cents(e.opening), qPrintable(where + " opening " + QString::number(bal.opening)));
            QVERIFY2(cents(bal.debit) == cents(e.debit), qPrintable(where));
            QVERIFY2(cents(bal.credit) == cents(e.credit), qPrintable(where));
            // The closing is derived, never stored: January gives 1,000 + 500 − 200.25 = 1,299.75.
            QCOMPARE(cents(bal.closing()), cents(e.opening + e.debit - e.credit));
        }

        const ReportRequest r = BookBalances::request(db, b, code, 1, 2024);
        // January's report lists its two movements as rows.
        QCOMPARE(rowsOf(db, r).size(), 2);
        const QString pdf = LedgerReportFixture::pdfText(db, r);
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"Opening balance", "1,000.00"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Movements of the month", "500.00", "200.25"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Closing balance", "1,299.75"}));
        // The month in the page header; a running balance on every movement,
        // the side a movement does not touch left blank.
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Period JANUARY 2024"}));
        // Each movement line ends with its running balance: 1,000 + 500 = 1,500.00, then 1,500 −
        // 200.25 = 1,299.75.
        QVERIFY2(pdf.contains(QRegularExpression("\\b500\\.00 1,500\\.00\\n")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QRegularExpression("\\b200\\.25 1,299\\.75\\n")), qPrintable(pdf));
        // A side a movement leaves untouched prints blank, so no lone 0.00 appears anywhere in the
        // text.
        QVERIFY(!pdf.contains(QRegularExpression("(^|\\s)0\\.00(\\s|$)")));
    }

    // Balances are printed to the cent: an opening of 1,300,000.40 is not
    // rounded to 1,300,000.
    void bookBalancesKeepCents()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        // Opening 1,300,000.40; the 0.35 receipt of 10 January and the SaldoAkhir of 1,300,000.75
        // set below give 1,300,000.40 + 0.35.
        db.exec("INSERT INTO Bank (RekID, NamaBank, SaldoAwal, SaldoAkhir) VALUES ('001', 'KAS BESAR', 1300000.4, 1300000.4)");
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES ('BKM1', ?, '001', 0.35, '14')", {QDate(2024, 1, 10)});
        db.exec("UPDATE Bank SET SaldoAkhir = 1300000.75");
        const ReportRequest r = BookBalances::request(db, BookBalances::CashBank, "001", 1, 2024);
        const QString pdf = LedgerReportFixture::pdfText(db, r);
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"Opening balance", "1,300,000.40"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"BKM1", "0.35", "1,300,000.75"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Closing balance", "1,300,000.75"}));
    }

    // The statements set header accounts apart, print a contra account with
    // a minus so its header reads as the sum of its lines, and each total once.
    void statementsReadAsASum()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::ledger(db);
        // A credit-natured detail account at level 3 under assets, with a balance of 300, which
        // the position statement has to print as −300.00.
        db.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, Level) VALUES ('1190', 'ACCUMULATED DEPRECIATION', 'C', ?, 3)",
                {true});
        db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, SaldoAkhir, Anggaran) "
                "VALUES ('01', '2024', '012024', '1190', 'ACCUMULATED DEPRECIATION', 'C', ?, 300, 0)", {true});
        const auto period = FinancialStatements::parsePeriod("01", "2024");
        const QString pdf = LedgerReportFixture::pdfText(db, FinancialStatements::request(FinancialStatements::Position, period, false));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"1190", "ACCUMULATED DEPRECIATION", "-300.00"}), qPrintable(pdf));
        // The class heading has no amount of its own: its total closes the class, once.
        QVERIFY2(pdf.contains(QRegularExpression("1000 ASSETS\\s*\\n")), qPrintable(pdf));
        QCOMPARE(pdf.count("TOTAL ASSETS"), 1);
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"1100", "CURRENT ASSETS"}));
    }

    // Each statement in each language is filled by the program, without the
    // template engine, and must read exactly as the engine filled it: the
    // same template with a row section the program leaves to the engine (a
    // section on a value that is not the row's, which prints nothing) gives
    // the same text, on books with groups and their totals, a contra account
    // with a minus, names with characters the engine escapes, and a class with
    // no account under its heading.
    void statementRowsAsTheTemplateGaveThem_data()
    {
        // Each row gives a fragment the filled body must contain: escaped & < > in a name, a slash
        // escaped as &#x2F;, the contra account's −300.00 and the bold result 1,549.75.
        QTest::addColumn<int>("statement");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("financial position") << int(FinancialStatements::Position) << "EN"
                                            << "<td>1190</td><td style=\"padding-left: 30px\">DEPR. &amp; &lt;AMORT.&gt;</td>";
        QTest::newRow("financial position, Indonesian") << int(FinancialStatements::Position) << "ID" << ">-300.00<";
        QTest::newRow("comprehensive income") << int(FinancialStatements::Income) << "EN" << "<b>OTHER &#x2F; MISC</b>";
        QTest::newRow("comprehensive income, Indonesian") << int(FinancialStatements::Income) << "ID" << "<b>1,549.75</b>";
    }
    void statementRowsAsTheTemplateGaveThem()
    {
        QFETCH(int, statement);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::ledger(db);
        // Puts an account both in the chart and in the 012024 balances, the two tables the
        // statements read.
        auto add = [&](const char *code, const char *name, const char *dk, bool detail, int level, double saldo) {
            db.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, Level) VALUES (?, ?, ?, ?, ?)",
                    {code, name, dk, detail, level});
            db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, SaldoAkhir, Anggaran) "
                    "VALUES ('01', '2024', '012024', ?, ?, ?, ?, ?, 0)", {code, name, dk, detail, saldo});
        };
        add("1190", "DEPR. & <AMORT.>", "C", true, 3, 300);
        add("9000", "OTHER / MISC", "D", false, 1, 0); // a class heading with nothing under it
        const auto period = FinancialStatements::parsePeriod("01", "2024");
        ReportRequest r = FinancialStatements::request(FinancialStatements::Statement(statement), period, language == "ID");
        r.language = language;
        const ReportRows rows = rowsOf(db, r);
        // The template as shipped for this report and language.
        const ReportTemplate shipped = ReportTemplate::load(r.reportName, language);
        QString body = shipped.body;
        // take returns true and changes the body when the program can fill the row section itself,
        // so the shipped template takes that path.
        QVERIFY(RowSections().take(body)); // the statement goes the program's way
        QVERIFY(body != shipped.body);

        // The twin, in a folder of its own.
        QTemporaryDir folder;
        QString twin = shipped.body;
        // The inverted section on zz goes just before the first account code inside the rows
        // section; zz is no row value, so it prints nothing, yet take then refuses the twin
        // (checked below) and the engine has to fill it.
        const int at = int(twin.indexOf("{{f.KodeAcc}}", twin.indexOf("{{#rows}}")));
        QVERIFY(at > 0);
        twin.insert(at, "{{^zz}}{{/zz}}");
        // The twin's .mustache is the changed text; its .json is copied from the last folder
        // searched for this language, so the two templates differ only in that section.
        for (const auto &[file, text] : {std::pair{QStringLiteral(".mustache"), twin.toUtf8()},
                                         std::pair{QStringLiteral(".json"), QByteArray()}}) {
            QFile f(folder.filePath(r.reportName + file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (file == ".json") {
                QFile source(ReportTemplate::searchFolders(language).last() + "/" + r.reportName + ".json");
                QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
                f.write(source.readAll());
            } else {
                f.write(text);
            }
        }
        QString check = twin;
        QVERIFY(!RowSections().take(check));

        const QString filled = ReportRenderer::render(shipped, rows, r).body;
        // Loading from the temporary folder picks the twin, and its engine-filled body must match
        // the program-filled one character for character.
        const QString byEngine = ReportRenderer::render(ReportTemplate::load(r.reportName, language, folder.path()), rows, r).body;
        QCOMPARE(filled, byEngine);
        QVERIFY2(filled.contains(expected), qPrintable(filled));
    }

    void bookLists()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::books(db, false);
        // Months and years are those that have movements in the book: January and February 2024
        // here.
        QCOMPARE(BookBalances::months(db, BookBalances::CashBank), (QList<int>{1, 2}));
        QCOMPARE(BookBalances::years(db, BookBalances::Customer), (QList<int>{2024}));
        QCOMPARE(BookBalances::codeOf(BookBalances::Customer, ""), QString());
        // An unknown partner has no rows and no balances.
        const auto b = BookBalances::compute(db, BookBalances::Customer, "C.99999", 1, 2024);
        QCOMPARE(cents(b.opening), cents(0));
        QCOMPARE(cents(b.closing()), cents(0));
    }

    void stockReports()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::stock(db);
        // Categories are listed as code, bar and name, the form the choice lists show.
        QCOMPARE(InventoryReports::categories(db), (QStringList{"001 | BAHAN BAKU", "ABC | LAIN-LAIN"}));

        ReportRequest r = InventoryReports::stockCard(QDate(2024, 3, 1), QDate(2024, 3, 31), "dd/mm/yyyy", false);
        QCOMPARE(rowsOf(db, r).size(), 2);
        QCOMPARE(r.parameters.at(0).value.toString(), QStringLiteral("PERIOD : 01/03/2024  TO 31/03/2024"));
        QString pdf = LedgerReportFixture::pdfText(db, r);
        // The sale INV-8 takes 12.50 out and leaves 37.50 on the card.
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"SALE INV-8", "12.50", "37.50"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Total P1", "50.00", "12.50"}));
        QVERIFY(!pdf.contains("INV-9"));

        // The category is its whole code: ABCDEF is no category, ABC is.
        QCOMPARE(rowsOf(db, InventoryReports::currentStock("ABCDEF")).size(), 0);
        // The code before the bar chooses the category; a blank choice lists both products.
        QCOMPARE(rowsOf(db, InventoryReports::currentStock("ABC | LAIN-LAIN")).size(), 1);
        QCOMPARE(rowsOf(db, InventoryReports::currentStock("   ")).size(), 2);
        r = InventoryReports::currentStock("001 | BAHAN BAKU");
        pdf = LedgerReportFixture::pdfText(db, r);
        // 37.50 M at an average cost of 12,000.00 is valued at 450,000.00.
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"P1", "KAIN KATUN", "37.50", "M", "12,000.00", "450,000.00"}), qPrintable(pdf));
        QVERIFY(!pdf.contains("BENANG"));
        // Every product valued at its average cost, the count and the value of
        // each category and of the whole list on one line with their caption.
        pdf = LedgerReportFixture::pdfText(db, InventoryReports::currentStock(""));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"Products in category 001: 1", "450,000.00"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"P2", "BENANG", "4.00", "ROL", "3,000.00", "12,000.00"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Products in category ABC: 1", "12,000.00"}));
        // 2 products in all, 450,000 + 12,000 = 462,000.00.
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Products in all: 2", "462,000.00"}));

        // Passing true gives the Indonesian title, "Periode … S.D …", with one usage row totalling
        // 7.5.
        r = InventoryReports::stockUsage(QDate(2024, 3, 1), QDate(2024, 3, 31), "dd/mm/yyyy", true);
        QCOMPARE(r.parameters.at(0).value.toString(), QStringLiteral("Periode 01/03/2024  S.D 31/03/2024"));
        const ReportRows usage = rowsOf(db, r);
        QCOMPARE(usage.size(), 1);
        QCOMPARE(cents(sumOf(usage, "QtyTotal")), cents(7.5));
    }

    void costReports()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::costs(db);
        const QDate from(2024, 3, 1), to(2024, 3, 31);

        ReportRequest r = CostReports::costs("", from, to, "dd/mm/yyyy", false);
        ReportRows rows = rowsOf(db, r);
        // Four cost lines in March, their sum equal to the JumlahBiaya of the vouchers dated in
        // the range.
        QCOMPARE(rows.size(), 4);
        // The summary adds up to the vouchers' cost lines of the range.
        const double vouchers = Db::toDouble(db.scalar(
            "SELECT SUM(JumlahBiaya) FROM BKK WHERE TglBKK BETWEEN ? AND ?", {from, to}));
        QCOMPARE(cents(sumOf(rows, "JumlahBiaya")), cents(vouchers));
        QCOMPARE(r.parameters.at(0).value.toString(), QStringLiteral("Periode 01/03/2024  To 31/03/2024"));
        QString pdf = LedgerReportFixture::pdfText(db, r);
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"B01 - FUEL", "200.00"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Total category 002", "220.00"}));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"Total category 001", "300.00"}));
        // The grand total is the categories added: 300 + 220 = 520.00.
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL", "520.00"}));

        // Only the code before the bar filters, so "002 |" keeps category 002's three lines,
        // totalling 220.00.
        r = CostReports::costs("002 |", from, to, "dd/mm/yyyy", true);
        rows = rowsOf(db, r);
        QCOMPARE(rows.size(), 3);
        pdf = LedgerReportFixture::pdfText(db, r);
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"K1", "SPBU", "125.50"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL", "220.00"}));
    }

    void budgetReport()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerReportFixture::ledger(db);
        db.exec("UPDATE BB SET Anggaran = 1000 WHERE Periode = '012024' AND KodeAcc IN ('5100', '5200')");
        db.exec("UPDATE BB SET Anggaran = 2000 WHERE Periode = '012024' AND KodeAcc = '5000'");
        // Three rows, each showing budget, actual and their difference.
        const ReportRequest r = CostReports::budget("012024");
        QCOMPARE(rowsOf(db, r).size(), 3);
        const QString pdf = LedgerReportFixture::pdfText(db, r);
        // TRANSPORT spent 250.25 of 1,000.00, leaving 749.75; the TOTAL line shows 2,000 − 950.25
        // = 1,049.75.
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"5200", "TRANSPORT", "1,000.00", "250.25", "749.75"}), qPrintable(pdf));
        QVERIFY(LedgerReportFixture::hasLine(pdf, {"TOTAL", "2,000.00", "950.25", "1,049.75"}));
    }
};

QTEST_MAIN(TestLedgerReports)
#include "tst_ledgerreports.moc"
