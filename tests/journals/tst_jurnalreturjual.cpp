// LUMERAK_BOTH_ENGINES
// The sales return journal through the batch run: its lines, sides, memo and
// marks for a table of returns, the ledger moved back; returns it cannot
// journalise whole are listed with their cause and left as they were; a second
// run or a retry adds nothing.
#include "journals/JurnalReturJual.h"
#include "ledger/BatchJournalRun.h"
#include "tests/journals/SalesJournalBooks.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// Every run here goes through this helper, so the mode is the only thing a test changes. With "X"
// instead of the default "N", every journal side in the expected lines flips, as the "other mode"
// row shows.
JournalRunContext context(const QString &mode = QStringLiteral("N")) { return salesJournalContext(mode); }
const QDate kDay = kSalesJournalDay;
const QString kNo = QStringLiteral("0000000001-07");
// kOther is added a day after kDay in the first test, so a run on kDay must leave it unjournalled
// and unlisted.
const QString kOther = QStringLiteral("0000000002-07");

// One detail row of a return. netto is the amount before tax, ppn is the tax and hpp is the cost;
// an hpp of 0 gives no cost lines.
struct ReturnLine {
    QString kodeBrg;
    double netto;
    double ppn;
    double hpp;
};

// Writes the detail rows first, with Qty 1 and Harga and Total both netto + ppn, then one header
// whose Netto, PPN and Total are the sums. For example, {100,10,60} and {50,5,20} give Netto 150,
// PPN 15 and Total 165. The header always carries NoInvoice 'INV-9', an invoice date five days
// back and NoUser '07'. An empty list still writes a header, with zero totals.
void addReturn(Db &db, const QString &id, const QList<ReturnLine> &lines, const QString &kodeCus = QStringLiteral("C1"),
               const QDate &date = kDay)
{
    double netto = 0, ppn = 0;
    for (const ReturnLine &l : lines) {
        db.exec("INSERT INTO InvoiceReturDetail (ReturID, TglRetur, KodeBrg, Diskripsi, Qty, Satuan, Harga, Disc, Netto, "
                "PPN, Total, nPPN, HPP, NoUrutNota) VALUES (?, ?, ?, 'Item', 1, 'PCS', ?, 0, ?, ?, ?, 10, ?, 1)",
                {id, date, l.kodeBrg, l.netto + l.ppn, l.netto, l.ppn, l.netto + l.ppn, l.hpp});
        netto += l.netto;
        ppn += l.ppn;
    }
    db.exec("INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, TglInvoice, KodeCus, Bruto, Netto, PPN, Disc, Total, "
            "nPPN, NoUser) VALUES (?, 'INV-9', ?, ?, ?, ?, ?, ?, 0, ?, 10, '07')",
            {id, date, date.addDays(-5), kodeCus, netto, netto, ppn, netto + ppn});
}

// Runs only the sales-return kind and returns the lines the run listed.
QStringList runReturns(Db &db, const JournalRunContext &c = context())
{
    return runJournals(db, JournalKind::SalesReturn, c);
}

// Reads the header's DiJurnal flag, the mark a successful journal sets.
bool journalled(Db &db, const QString &id)
{
    return Db::toBool(db.scalar("SELECT DiJurnal FROM InvoiceRetur WHERE ReturID = ?", {id}));
}
} // namespace

class TestJurnalReturJual : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // Each expected entry is account, side and amount. The amount reads as cents, so line A's 100
    // + 10 tax shows as "1120 C 11000". Each detail line gives receivable credit, revenue debit,
    // tax debit, cost credit and inventory debit, in that order.
    void linesSidesMemoAndMarks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two costed lines") << "costed"
                                          << QStringList{"1120 C 11000", "4110 D 10000", "2120 D 1000", "6110 C 6000",
                                                         "1130 D 6000",  "1120 C 5500",  "4110 D 5000",  "2120 D 500",
                                                         "6110 C 2000",  "1130 D 2000"};
        // The return's own cost decides, whatever the product's Tipe.
        QTest::newRow("goods of Tipe 0 still costed") << "tipe0"
                                                       << QStringList{"1120 C 11000", "4110 D 10000", "2120 D 1000",
                                                                      "6110 C 6000",  "1130 D 6000",  "1120 C 5500",
                                                                      "4110 D 5000",  "2120 D 500",   "6110 C 2000",
                                                                      "1130 D 2000"};
        // With tax and cost at zero, only the receivable and revenue lines appear, so zero amounts
        // produce no lines.
        QTest::newRow("no tax, no cost") << "notax" << QStringList{"1120 C 10000", "4110 D 10000", "1120 C 5000",
                                                                     "4110 D 5000"};
        // The same product on both lines still gives two separate sets of lines; they are not
        // merged into one 1120 C 16500.
        QTest::newRow("one product on two lines") << "twice"
                                                  << QStringList{"1120 C 11000", "4110 D 10000", "2120 D 1000",
                                                                 "6110 C 6000",  "1130 D 6000",  "1120 C 5500",
                                                                 "4110 D 5000",  "2120 D 500",   "6110 C 2000",
                                                                 "1130 D 2000"};
        QTest::newRow("other mode") << "mode" << QStringList{"1120 D 11000", "4110 C 10000", "2120 C 1000", "6110 D 6000",
                                                              "1130 C 6000",  "1120 D 5500",  "4110 C 5000",  "2120 C 500",
                                                              "6110 D 2000",  "1130 C 2000"};
    }
    void linesSidesMemoAndMarks()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        // ensureBooks reports success with an empty message.
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeSalesJournalBooks(db);
        addProduct(db, {"A", 10, 60, kind == "tipe0" ? 0 : 1});
        addProduct(db, {"B", 10, 20, kind == "tipe0" ? 0 : 1});
        addCustomer(db, "C1", 0);
        // Only the "twice" row puts product A on the second line as well.
        const QString second = kind == "twice" ? "A" : "B";
        if (kind == "notax")
            addReturn(db, kNo, {{"A", 100, 0, 0}, {second, 50, 0, 0}});
        else
            addReturn(db, kNo, {{"A", 100, 10, 60}, {second, 50, 5, 20}});
        addReturn(db, kOther, {{"A", 100, 10, 60}}, "C1", kDay.addDays(1)); // another day

        // Only the "mode" row runs with "X".
        const QStringList listed = runReturns(db, context(kind == "mode" ? "X" : "N"));
        // The listing holds the date header, only kNo and the finish line; kOther, dated the next
        // day, is absent.
        QCOMPARE(listed, QStringList({"Sales Return Journal Date :15/03/2024", "Sales Return No. " + kNo,
                                      BatchJournalRun::finishLine()}));
        QCOMPARE(journalLines(db, kNo), expected);

        const QString id = Db::toText(db.scalar("SELECT JurnalID FROM InvoiceRetur WHERE ReturID = ?", {kNo}));
        QVERIFY(!id.isEmpty());
        QVERIFY(journalled(db, kNo));
        // Both detail rows must carry the mark and the header's JurnalID.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceReturDetail WHERE ReturID = ? AND DiJurnal = TRUE AND JurnalID = ?",
                       {kNo, id}),
                 2);
        // DISTINCT over the two receivable lines must give exactly one row. That proves both share
        // the journal ID, date, reference, memo, posting flag, user, period and account name.
        QSqlQuery q = db.query("SELECT DISTINCT JurnalID, TglJurnal, NoBukti, TipeNoBukti, Memo, Posting, NoUser, Periode, "
                               "NamaAcc FROM Jurnal WHERE KodeAcc = '1120'");
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), id);
        QCOMPARE(Db::toDate(q.value(1)), QDate(2024, 3, 20));
        // NoBukti takes the return's NoInvoice written by addReturn.
        QCOMPARE(Db::toText(q.value(2)), QString("INV-9"));
        QCOMPARE(Db::toText(q.value(3)), QString("SALES RETURNS"));
        QCOMPARE(Db::toText(q.value(4)), "Sales Return Return No. " + kNo + " Customer-Customer C1 (C1)");
        QVERIFY(Db::toBool(q.value(5)));
        QCOMPARE(Db::toText(q.value(6)), QString("07"));
        // The period is month then year of the journal.
        QCOMPARE(Db::toText(q.value(7)), QString("032024"));
        QCOMPARE(Db::toText(q.value(8)), QString("RECEIVABLE"));
        QVERIFY(!q.next());
        // Releases the open query before the next statements use the database.
        q.finish();
        QVERIFY(!journalled(db, kOther));

        // The ledger: receivable and revenue taken back by the journal's lines.
        const double sign = kind == "mode" ? -1 : 1;
        const bool costed = kind != "notax";
        const double total = costed ? 165 : 150;
        QCOMPARE(cents(saldo(db, "1120")), cents(-sign * total));
        QCOMPARE(cents(saldo(db, "4110")), cents(-sign * 150));
        QCOMPARE(cents(saldo(db, "2120")), cents(costed ? -sign * 15 : 0));
        QCOMPARE(cents(saldo(db, "6110")), cents(costed ? -sign * 80 : 0));
        QCOMPARE(cents(saldo(db, "1130")), cents(costed ? sign * 80 : 0));

        // A second run finds nothing to do.
        const QStringList again = runReturns(db);
        // The repeat run, always in mode N, lists only two lines and adds no journal lines.
        QCOMPARE(again.size(), 2);
        QCOMPARE(journalLines(db, kNo).size(), expected.size());
    }

    void refusedReturnsAreListedAndLeftAsTheyWere_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("listed");
        // Each listed text follows "Sales Return No. <id> not journalled: " in the run's output.
        QTest::newRow("tax account") << "tax" << "Your Tax account not found....";
        QTest::newRow("product gone") << "product" << "Product B not found....";
        QTest::newRow("customer gone") << "customer" << "Customer account not found....";
        QTest::newRow("cost account") << "cost" << "Cost of sales account of B not found....";
        QTest::newRow("inventory account") << "inventory" << "Inventory account of B not found....";
        QTest::newRow("debits and credits apart") << "unbalanced" << "Debit and credit are not balanced....";
    }
    void refusedReturnsAreListedAndLeftAsTheyWere()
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
        // kNo holds products A and B for customer C1, while kOther holds only A for C2. Each fault
        // below touches B or C1, except the tax account, which is global and so stops both
        // returns.
        addReturn(db, kNo, {{"A", 100, 10, 60}, {"B", 100, 10, 30}});
        addReturn(db, kOther, {{"A", 100, 10, 60}}, "C2");
        // Tax clears the output-tax account in AppState. Cost points B at an account '9999' the
        // test never created. Inventory blanks B's KodeAcc1. Unbalanced moves C1 to account 2110.
        if (cause == "tax")
            AppState::instance().KodeAccPPNKeluaran = "";
        else if (cause == "product")
            db.exec("DELETE FROM Produk WHERE KodeBrg = 'B'");
        else if (cause == "customer")
            db.exec("DELETE FROM Customer WHERE KodeCus = 'C1'");
        else if (cause == "cost")
            db.exec("UPDATE Produk SET KodeAcc3 = '9999' WHERE KodeBrg = 'B'");
        else if (cause == "inventory")
            db.exec("UPDATE Produk SET KodeAcc1 = '' WHERE KodeBrg = 'B'");
        else if (cause == "unbalanced")
            db.exec("UPDATE Customer SET KodeAcc = '2110' WHERE KodeCus = 'C1'");

        const QStringList lines = runReturns(db);
        // A refusal goes to the listing and never to the prompter.
        QVERIFY(prompts->asked.isEmpty()); // listed, not asked
        QVERIFY2(lines.contains("Sales Return No. " + kNo + " not journalled: " + listed), qPrintable(lines.join('\n')));
        // A refused return writes no Jurnal row at all, not even for its good line A.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?", {kNo}), 0);
        QVERIFY(!journalled(db, kNo));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceReturDetail WHERE ReturID = ? AND DiJurnal = TRUE", {kNo}), 0);
        // Revenue shows -100 from kOther's single line. When tax stops both returns, it stays 0.
        QCOMPARE(cents(saldo(db, "4110")), cents(cause == "tax" ? 0 : -100)); // only the other return (tax refuses both)
        QCOMPARE(journalled(db, kOther), cause != "tax");

        // Once the cause is gone the next run journalises it, once.
        if (cause == "tax")
            AppState::instance().KodeAccPPNKeluaran = "2120";
        else if (cause == "product")
            addProduct(db, {"B", 10, 30});
        else if (cause == "customer")
            addCustomer(db, "C1", 0);
        else if (cause == "unbalanced")
            db.exec("UPDATE Customer SET KodeAcc = '1120' WHERE KodeCus = 'C1'");
        else if (cause == "cost")
            db.exec("UPDATE Produk SET KodeAcc3 = '6110' WHERE KodeBrg = 'B'");
        else if (cause == "inventory")
            db.exec("UPDATE Produk SET KodeAcc1 = '1130' WHERE KodeBrg = 'B'");
        // After each fault is undone, the return's two detail lines give 2 × 5 = 10 journal lines.
        // A further run adds none.
        runReturns(db);
        QVERIFY(journalled(db, kNo));
        QCOMPARE(journalLines(db, kNo).size(), 10);
        runReturns(db);
        QCOMPARE(journalLines(db, kNo).size(), 10);
    }

    // Calls the builder directly, outside the batch run, to test repeated builds of one return.
    void retryAddsNothingAndAReturnWithoutLines()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeSalesJournalBooks(db);
        addProduct(db, {"A", 10, 60});
        addCustomer(db, "C1", 0);
        addReturn(db, kNo, {{"A", 100, 10, 60}});
        addReturn(db, kOther, {});

        // The builder receives the tax account '2120' itself rather than reading it from AppState.
        JurnalReturJual builder("2120");
        // Two units of work, each with a fresh journal number, build kNo. The second finds it
        // already journalled, so only five lines and one JurnalID remain.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                builder.build(u, kNo, Akuntansi::GetNoJurnal(u, "07"), context());
            }));
        }
        QCOMPARE(journalLines(db, kNo).size(), 5);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal"), 1);
        // Receivable is credited by 100 + 10 once, not twice.
        QCOMPARE(cents(saldo(db, "1120")), cents(-110));

        // A return without lines: nothing to write, marked all the same; a
        // number without a return writes nothing.
        QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
            builder.build(u, kOther, Akuntansi::GetNoJurnal(u, "07"), context());
            builder.build(u, "0000000099-07", Akuntansi::GetNoJurnal(u, "07"), context());
        }));
        QCOMPARE(journalLines(db, kOther), QStringList());
        // The Jurnal table still holds only kNo's five rows.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 5);
        // The empty return is marked journalled even though it wrote no lines.
        QVERIFY(journalled(db, kOther));
        // Once both are marked, the builder finds nothing pending.
        QCOMPARE(builder.pending(db, context()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestJurnalReturJual)
#include "tst_jurnalreturjual.moc"
