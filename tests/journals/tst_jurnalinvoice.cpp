// LUMERAK_BOTH_ENGINES
// The sales invoice journal through the batch run: its lines, sides, memo and
// marks for a table of invoices, the ledger moved; invoices it cannot
// journalise whole are listed with their cause and left as they were; a
// second run or a retry adds nothing.
#include "journals/JurnalInvoice.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/JournalBuilderRegistry.h"
#include "tests/journals/SalesJournalBooks.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// The mode letter goes straight to salesJournalContext; these tests pass "N" for the usual sides
// and "X" for the mode that swaps every debit and credit, as the "other mode" rows show.
JournalRunContext context(const QString &mode = QStringLiteral("N")) { return salesJournalContext(mode); }
const QDate kDay = kSalesJournalDay;
const QString kNo = QStringLiteral("01.24.00001");

// Runs only the Sales kind of the batch journal and returns what it listed: a date line, one line
// per invoice journalised or refused, then the finish line.
QStringList runSales(Db &db, const JournalRunContext &c = context())
{
    return runJournals(db, JournalKind::Sales, c);
}
} // namespace

class TestJurnalInvoice : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // Each expected entry reads account, side and amount in hundredths, one per journal line in
    // order. Each of the two invoice lines nets 100 with 10 % tax, so each gives 1120 D 110.00,
    // 4110 C 100.00 and 2120 C 10.00; when costed, A 1 x 60 and B 2 x 30 each add 60.00 to 6110
    // and take 60.00 from 1130.
    void linesSidesMemoAndMarks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two costed lines") << "costed"
                                          << QStringList{"1120 D 11000", "4110 C 10000", "2120 C 1000", "6110 D 6000",
                                                         "1130 C 6000",  "1120 D 11000", "4110 C 10000", "2120 C 1000",
                                                         "6110 D 6000",  "1130 C 6000"};
        // With zero cost and 0 as the product's fourth field, each invoice line writes only the
        // receivable, revenue and tax lines: three per line instead of five.
        QTest::newRow("goods not costed") << "tipe0"
                                          << QStringList{"1120 D 11000", "4110 C 10000", "2120 C 1000",
                                                         "1120 D 11000", "4110 C 10000", "2120 C 1000"};
        // Without tax each line's receivable equals its netto of 100, and no 2120 line is written.
        QTest::newRow("no tax, no cost") << "notax" << QStringList{"1120 D 10000", "4110 C 10000", "1120 D 10000",
                                                                     "4110 C 10000"};
        // Same figures as the costed row with every D and C swapped, because the run is given mode
        // "X".
        QTest::newRow("other mode") << "mode" << QStringList{"1120 C 11000", "4110 D 10000", "2120 D 1000", "6110 C 6000",
                                                              "1130 D 6000",  "1120 C 11000", "4110 D 10000", "2120 D 1000",
                                                              "6110 C 6000",  "1130 D 6000"};
    }
    void linesSidesMemoAndMarks()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeSalesJournalBooks(db);
        // Only these two rows give the products a cost (60 and 30), so only they expect the 6110
        // and 1130 lines.
        const bool costed = kind == "costed" || kind == "mode";
        addProduct(db, {"A", 10, costed ? 60.0 : 0.0, kind == "tipe0" ? 0 : 1});
        addProduct(db, {"B", 10, costed ? 30.0 : 0.0, kind == "tipe0" ? 0 : 1});
        addCustomer(db, "C1", 0);
        // A at 1 x 100 and B at 2 x 50 give both lines a netto of 100, so the five-line pattern
        // repeats with the same amounts.
        QList<InvoiceLine> lines{invoiceLine("A", 1, 100), invoiceLine("B", 2, 50)};
        // For the no-tax row each line's tax is zeroed and its total set to its netto, so
        // receivable equals revenue.
        if (kind == "notax")
            for (InvoiceLine &l : lines) {
                l.ppn = 0;
                l.total = l.netto;
            }
        // Both invoices are saved through InvoiceStore, not by raw inserts, so the builder reads
        // the rows that the sales code itself writes.
        InvoiceStore store(db, salesSettings(1));
        InvoiceHeader header = invoiceHeader(kNo);
        if (kind == "notax")
            header.nPPN = 0; // the lines' tax follows the invoice's rate
        QVERIFY(store.save(header, lines).ok());
        // A cancelled invoice of the day is passed by.
        QVERIFY(store.save(invoiceHeader("01.24.00002"), {invoiceLine("A", 1, 100)}).ok());
        // Cancelling asks for a confirmation; the scripted prompter answers Ok so the cancel goes
        // through without a user.
        prompts->queue({Prompter::AnswerOk});
        QVERIFY(store.cancel("01.24.00002", kDay, "", Rights::all()).ok());

        // The listing names only kNo: the cancelled invoice of the same day is neither listed nor
        // journalised, as the check for rows under 01.24.00002 confirms further down.
        const QStringList listed = runSales(db, context(kind == "mode" ? "X" : "N"));
        QCOMPARE(listed, QStringList({"Sales Journal Date :15/03/2024", "Sales Invoice No. " + kNo,
                                      BatchJournalRun::finishLine()}));
        QCOMPARE(journalLines(db, kNo), expected);

        // The header and both detail rows must carry the same JurnalID with DiJurnal set; the
        // count of 2 is one mark per invoice line.
        const QString id = Db::toText(db.scalar("SELECT JurnalID FROM Invoice WHERE NoInvoice = ?", {kNo}));
        QVERIFY(!id.isEmpty());
        QVERIFY(Db::toBool(db.scalar("SELECT DiJurnal FROM Invoice WHERE NoInvoice = ?", {kNo})));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceDetail WHERE NoInvoice = ? AND DiJurnal = TRUE AND JurnalID = ?",
                       {kNo, id}),
                 2);
        // DISTINCT over the receivable's lines must collapse to a single row, so both 1120 lines
        // share one journal id, date, memo, user, period and account name.
        QSqlQuery q = db.query("SELECT DISTINCT JurnalID, TglJurnal, NoBukti, TipeNoBukti, Memo, Posting, NoUser, Periode, "
                               "NamaAcc FROM Jurnal WHERE KodeAcc = '1120'");
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), id);
        QCOMPARE(Db::toDate(q.value(1)), QDate(2024, 3, 20));
        QCOMPARE(Db::toText(q.value(2)), kNo);
        QCOMPARE(Db::toText(q.value(3)), QString("SALES"));
        QCOMPARE(Db::toText(q.value(4)), "Sales Invoice No. " + kNo + " Customer- Customer C1 (C1)");
        QVERIFY(Db::toBool(q.value(5)));
        QCOMPARE(Db::toText(q.value(6)), QString("07"));
        QCOMPARE(Db::toText(q.value(7)), QString("032024"));
        QCOMPARE(Db::toText(q.value(8)), QString("RECEIVABLE"));
        QVERIFY(!q.next());
        q.finish();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = '01.24.00002'"), 0);

        // The ledger: receivable and revenue moved by the journal's lines.
        const double sign = kind == "mode" ? -1 : 1;
        // Receivable is 220 with tax (200 netto + 20) and 200 without.
        const double total = kind == "notax" ? 200 : 220;
        QCOMPARE(cents(saldo(db, "1120")), cents(sign * total));
        // The figure checked for 1000 is the receivable less the cost taken from 1130: 220 - 120 =
        // 100 for the costed rows, 220 for untaxed-cost rows without cost, 200 for no tax.
        QCOMPARE(cents(saldo(db, "1000")), cents(sign * (total - (costed ? 120 : 0))));
        QCOMPARE(cents(saldo(db, "4110")), cents(sign * 200));
        QCOMPARE(cents(saldo(db, "6110")), cents(costed ? sign * 120 : 0));

        // A second run finds nothing to do.
        const QStringList again = runSales(db);
        // Two lines means only the date and finish lines: the already marked invoice is not picked
        // again, and its journal keeps its size.
        QCOMPARE(again.size(), 2);
        QCOMPARE(journalLines(db, kNo).size(), expected.size());
    }

    // Each cause breaks one lookup that invoice kNo (customer C1, products A and B) needs; the
    // listed text follows "not journalled: " in the run's output.
    void refusedInvoicesAreListedAndLeftAsTheyWere_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("listed");
        QTest::newRow("tax account") << "tax" << "Your Tax account not found....";
        QTest::newRow("product gone") << "product" << "Product B not found....";
        QTest::newRow("customer account") << "customer" << "Customer account not found....";
        QTest::newRow("cost account") << "cost" << "Cost of sales account of B not found....";
        QTest::newRow("debits and credits apart") << "unbalanced" << "Debit and credit are not balanced....";
    }
    void refusedInvoicesAreListedAndLeftAsTheyWere()
    {
        QFETCH(QString, cause);
        QFETCH(QString, listed);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeSalesJournalBooks(db);
        addProduct(db, {"A", 10, 60});
        addProduct(db, {"B", 10, 30});
        addCustomer(db, "C1", 0);
        addCustomer(db, "C2", 0);
        InvoiceStore store(db, salesSettings(1));
        QVERIFY(store.save(invoiceHeader(kNo), {invoiceLine("A", 1, 100), invoiceLine("B", 1, 100)}).ok());
        QVERIFY(store.save(invoiceHeader("01.24.00002", "C2"), {invoiceLine("A", 1, 100)}).ok());
        // Only the tax cause touches a setting shared by both invoices; the others alter C1 or
        // product B, which the second invoice (customer C2, product A only) does not use.
        if (cause == "tax")
            AppState::instance().KodeAccPPNKeluaran = "";
        else if (cause == "product")
            db.exec("DELETE FROM Produk WHERE KodeBrg = 'B'");
        else if (cause == "customer")
            db.exec("UPDATE Customer SET KodeAcc = '' WHERE KodeCus = 'C1'");
        else if (cause == "cost")
            db.exec("UPDATE Produk SET KodeAcc3 = '9999' WHERE KodeBrg = 'B'");
        else if (cause == "unbalanced")
            db.exec("UPDATE Customer SET KodeAcc = '2110' WHERE KodeCus = 'C1'");

        // A refusal is listed in the run's output and the run goes on to the next invoice instead
        // of stopping.
        const QStringList lines = runSales(db);
        // No question may be put to the user during the batch run.
        QVERIFY(prompts->asked.isEmpty()); // listed, not asked
        QVERIFY2(lines.contains("Sales Invoice No. " + kNo + " not journalled: " + listed), qPrintable(lines.join('\n')));
        // Nothing of the refused invoice may survive: no journal rows under its number, and
        // neither the header nor any detail row marked.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?", {kNo}), 0);
        QVERIFY(!Db::toBool(db.scalar("SELECT DiJurnal FROM Invoice WHERE NoInvoice = ?", {kNo})));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceDetail WHERE NoInvoice = ? AND DiJurnal = TRUE", {kNo}), 0);
        QCOMPARE(cents(saldo(db, "4110")), cents(cause == "tax" ? 0 : 100)); // only the other invoice (tax refuses both)
        if (cause != "tax")
            QVERIFY(Db::toBool(db.scalar("SELECT DiJurnal FROM Invoice WHERE NoInvoice = '01.24.00002'")));

        // Once the cause is gone the next run journalises it, once.
        if (cause == "tax")
            AppState::instance().KodeAccPPNKeluaran = "2120";
        else if (cause == "product")
            addProduct(db, {"B", 10, 30});
        else if (cause == "customer" || cause == "unbalanced")
            db.exec("UPDATE Customer SET KodeAcc = '1120' WHERE KodeCus = 'C1'");
        else if (cause == "cost")
            db.exec("UPDATE Produk SET KodeAcc3 = '6110' WHERE KodeBrg = 'B'");
        // With the cause undone, the following run journalises kNo: 10 lines, five for each of its
        // two costed lines.
        runSales(db);
        QVERIFY(Db::toBool(db.scalar("SELECT DiJurnal FROM Invoice WHERE NoInvoice = ?", {kNo})));
        QCOMPARE(journalLines(db, kNo).size(), 10);
        // A further run finds kNo marked and adds no lines.
        runSales(db);
        QCOMPARE(journalLines(db, kNo).size(), 10);
    }

    // Calls the builder directly, twice on the same invoice in separate units of work, to show a
    // retry writes nothing more.
    void retryAddsNothingAndAnInvoiceWithoutLines()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeSalesJournalBooks(db);
        addProduct(db, {"A", 10, 60});
        addCustomer(db, "C1", 0);
        InvoiceStore store(db, salesSettings(1));
        QVERIFY(store.save(invoiceHeader(kNo), {invoiceLine("A", 1, 100)}).ok());
        QVERIFY(store.save(invoiceHeader("01.24.00002"), {}).ok());

        // The builder is given 2120, the account the tax lines go to.
        JurnalInvoice builder("2120");
        for (int i = 0; i < 2; ++i) {
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                // Each attempt draws a fresh journal number for user 07, yet only the first one is
                // used, as the distinct JurnalID count of 1 shows.
                builder.build(u, kNo, Akuntansi::GetNoJurnal(u, "07"), context());
            }));
        }
        // One costed line of 1 x 100 at 10 % gives five lines: 1120 110, 4110 100, 2120 10, 6110
        // 60, 1130 60.
        QCOMPARE(journalLines(db, kNo).size(), 5);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal"), 1);
        QCOMPARE(cents(saldo(db, "1120")), cents(110));

        // An invoice without lines: nothing to write, marked all the same.
        QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
            // An invoice saved with no lines still goes through build in its own unit of work.
            builder.build(u, "01.24.00002", Akuntansi::GetNoJurnal(u, "07"), context());
        }));
        // It writes no journal lines but is still marked journalled.
        QCOMPARE(journalLines(db, "01.24.00002"), QStringList());
        QVERIFY(Db::toBool(db.scalar("SELECT DiJurnal FROM Invoice WHERE NoInvoice = '01.24.00002'")));
        // After both builds nothing remains pending for the run's context.
        QCOMPARE(builder.pending(db, context()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestJurnalInvoice)
#include "tst_jurnalinvoice.moc"
