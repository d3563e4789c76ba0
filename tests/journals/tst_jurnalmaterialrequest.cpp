// LUMERAK_BOTH_ENGINES
// The write-off journal through the batch run: its lines, sides, memo and
// marks for a table of requests, the inventory account moved by the issued
// cost into the request's expense account (the products' cost accounts for a
// request without one); requests it cannot journalise whole are listed with their cause and
// left as they were; a request of no cost is marked with no journal; a
// second run or a retry adds nothing.
#include "journals/JurnalMaterialRequest.h"
#include "ledger/Akuntansi.h"
#include "ledger/BatchJournalRun.h"
#include "tests/journals/SalesJournalBooks.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// Same context as the sales journal tests; "X" swaps the sides of every line.
JournalRunContext context(const QString &mode = QStringLiteral("N")) { return salesJournalContext(mode); }
const QDate kDay = kSalesJournalDay;
const QString kNo = QStringLiteral("000000000107");
const QString kOther = QStringLiteral("000000000207");

// One request detail row: the product code and the cost charged for that row.
struct RequestLine {
    QString kodeBrg;
    double hpp;
};

// Inserts each detail row with quantity 1 and the given cost as both HPP and HPPRATA, then the
// header with Total as the sum of the rows' costs. kodeOutput is the expense account the cost is
// charged to; the tests pass a single space for a request without one.
void addRequest(Db &db, const QString &no, const QList<RequestLine> &lines, const QDate &date = kDay,
                const QString &kodeOutput = QStringLiteral("5110"))
{
    double total = 0;
    for (const RequestLine &l : lines) {
        db.exec("INSERT INTO MaterialRequestDetail (NoReq, TglReq, KodeBrg, Diskripsi, Qty, Satuan, Qty2, QtyOrder, HPP, "
                "HPPRATA) VALUES (?, ?, ?, 'Line', 1, 'PCS', 1, 1, ?, ?)",
                {no, date, l.kodeBrg, l.hpp, l.hpp});
        total += l.hpp;
    }
    db.exec("INSERT INTO MaterialRequest (NoReq, TglReq, KodeOutput, KodeDept, Total, NoUser, Status) "
            "VALUES (?, ?, ?, '01', ?, '07', 'A')",
            {no, date, kodeOutput, total});
}

// Material requests run under the Others kind of the batch journal.
QStringList runRequests(Db &db, const JournalRunContext &c = context())
{
    return runJournals(db, JournalKind::Others, c);
}

// Reads the request header's DiJurnal mark.
bool journalled(Db &db, const QString &no)
{
    return Db::toBool(db.scalar("SELECT DiJurnal FROM MaterialRequest WHERE NoReq = ?", {no}));
}
} // namespace

class TestJurnalMaterialRequest : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // The journal uses the costs on the request rows, not the products' costs: A at 56 gives 5600
    // and B at 20.5 gives 2050, each as an expense debit against an inventory credit on 1130.
    void linesSidesMemoAndMarks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two costed lines") << "costed"
                                          << QStringList{"5110 D 5600", "1130 C 5600", "5110 D 2050", "1130 C 2050"};
        // A row of cost 0 writes no lines, so only B's pair is left.
        QTest::newRow("a line of no cost is passed over") << "zero" << QStringList{"5110 D 2050", "1130 C 2050"};
        // The same product on two rows still gives one pair of lines per row.
        QTest::newRow("one product on two lines")
            << "twice" << QStringList{"5110 D 5600", "1130 C 5600", "5110 D 2050", "1130 C 2050"};
        // The account the user chose on the request takes the cost.
        QTest::newRow("another expense account") << "output"
                                                 << QStringList{"8110 D 5600", "1130 C 5600", "8110 D 2050", "1130 C 2050"};
        // Saved while the ledger was off: no account, the products' cost accounts.
        QTest::newRow("a request without an account")
            << "none" << QStringList{"6110 D 5600", "1130 C 5600", "6110 D 2050", "1130 C 2050"};
        // Same lines as the costed row with the sides swapped, under mode "X".
        QTest::newRow("other mode") << "mode" << QStringList{"5110 C 5600", "1130 D 5600", "5110 C 2050", "1130 D 2050"};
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
        // These product costs (60 and 20) differ from the row costs below, so the expected amounts
        // show which source the journal reads.
        addProduct(db, {"A", 10, 60});
        addProduct(db, {"B", 10, 20, 2});
        const QString second = kind == "twice" ? "A" : "B";
        QList<RequestLine> lines{{"A", 56}, {second, 20.5}};
        if (kind == "zero")
            lines = {{"A", 0}, {"B", 20.5}};
        // The output account chosen here decides the debited account: 8110 for "output", the
        // products' 6110 for the space of "none", 5110 otherwise.
        addRequest(db, kNo, lines, kDay, kind == "output" ? "8110" : kind == "none" ? " " : "5110");
        // kOther is dated the next day, so the day's run must leave it unmarked, as checked below.
        addRequest(db, kOther, {{"A", 10}}, kDay.addDays(1)); // another day

        const QStringList listed = runRequests(db, context(kind == "mode" ? "X" : "N"));
        QCOMPARE(listed, QStringList({"Material Distribution Date :15/03/2024", "Material Cost Request No. " + kNo,
                                      BatchJournalRun::finishLine()}));
        QCOMPARE(journalLines(db, kNo), expected);

        const QString id = Db::toText(db.scalar("SELECT JurnalID FROM MaterialRequest WHERE NoReq = ?", {kNo}));
        QVERIFY(!id.isEmpty());
        QVERIFY(journalled(db, kNo));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MaterialRequestDetail WHERE NoReq = ? AND DiJurnal = TRUE AND JurnalID = ?",
                       {kNo, id}),
                 2);
        // Each request row's lines carry its product code as NoBukti, so ordering by it makes the
        // first row belong to the first product that has a cost.
        QSqlQuery q = db.query("SELECT DISTINCT JurnalID, TglJurnal, NoBukti, TipeNoBukti, Memo, Posting, NoUser, Periode, "
                               "NamaAcc FROM Jurnal WHERE KodeAcc = '1130' ORDER BY NoBukti");
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), id);
        QCOMPARE(Db::toDate(q.value(1)), QDate(2024, 3, 20));
        const QString first = kind == "zero" ? "B" : "A"; // a line of no cost writes nothing
        QCOMPARE(Db::toText(q.value(2)), first);
        QCOMPARE(Db::toText(q.value(3)), QString("COSTING"));
        // The memo joins the request number with the row's product code and name.
        QCOMPARE(Db::toText(q.value(4)), "Inventory Depreciation; Request No. " + kNo + " , " + first + " - Item " + first);
        QVERIFY(Db::toBool(q.value(5)));
        QCOMPARE(Db::toText(q.value(6)), QString("07"));
        QCOMPARE(Db::toText(q.value(7)), QString("032024"));
        QCOMPARE(Db::toText(q.value(8)), QString("INVENTORY"));
        q.finish();
        QVERIFY(!journalled(db, kOther));

        // The inventory account moves by the issued cost, the cost account the other way.
        const double sign = kind == "mode" ? -1 : 1;
        // 56 + 20.5 = 76.5 issued, or 20.5 when A costs nothing.
        const double cost = kind == "zero" ? 20.5 : 76.5;
        const QString debited = kind == "output" ? "8110" : kind == "none" ? "6110" : "5110";
        // Inventory 1130 reads -cost and the debited account +cost; with mode "X" both signs flip.
        QCOMPARE(cents(saldo(db, "1130")), cents(-sign * cost));
        QCOMPARE(cents(saldo(db, debited)), cents(sign * cost));
        // The expense accounts not chosen stay at zero, so no cost lands in two places.
        for (const char *other : {"5110", "6110", "8110"})
            if (debited != QLatin1String(other))
                QCOMPARE(cents(saldo(db, QLatin1String(other))), 0);

        // A second run finds nothing to do.
        const QStringList again = runRequests(db);
        // Only the date and finish lines: the marked request is not picked again, and its lines
        // stay as they were.
        QCOMPARE(again.size(), 2);
        QCOMPARE(journalLines(db, kNo).size(), expected.size());
    }

    void refusedRequestsAreListedAndLeftAsTheyWere_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("listed");
        QTest::newRow("product gone") << "product" << "Product B not found....";
        QTest::newRow("the request's account not in the chart") << "output" << "Account 9999 not found....";
        // A header account, not a detail one, is refused with its code named.
        QTest::newRow("the request's account a header") << "outputHeader" << "Account 5100 is not details account....";
        // A request without an account needs the products' cost accounts.
        QTest::newRow("cost account not in the chart") << "cost" << "Cost of sales account of B not found....";
        QTest::newRow("no inventory account") << "inventory" << "Inventory account of B not found....";
        // The products' cost account fails the same detail-account check when the request has
        // none.
        QTest::newRow("a header account") << "header" << "Account 6100 is not details account....";
    }
    void refusedRequestsAreListedAndLeftAsTheyWere()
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
        // Causes needing the products' cost accounts give the request a blank account (a space);
        // the two "output" causes set an account missing from the chart or a header account.
        const QString output = cause == "output"         ? "9999"
                               : cause == "outputHeader" ? "5100"
                               : cause == "cost" || cause == "header" ? " "
                                                                       : "5110";
        addRequest(db, kNo, {{"A", 60}, {"B", 30}}, kDay, output);
        // The second request is on the same day with 40 of A, so the same run journalises it while
        // kNo is refused.
        addRequest(db, kOther, {{"A", 40}});
        if (cause == "product")
            db.exec("DELETE FROM Produk WHERE KodeBrg = 'B'");
        else if (cause == "cost")
            db.exec("UPDATE Produk SET KodeAcc3 = '9999' WHERE KodeBrg = 'B'");
        else if (cause == "inventory")
            db.exec("UPDATE Produk SET KodeAcc1 = '' WHERE KodeBrg = 'B'");
        else if (cause == "header")
            db.exec("UPDATE Produk SET KodeAcc3 = '6100' WHERE KodeBrg = 'B'");

        const QStringList lines = runRequests(db);
        QVERIFY(prompts->asked.isEmpty()); // listed, not asked
        QVERIFY2(lines.contains("Material Cost Request No. " + kNo + " not journalled: " + listed),
                 qPrintable(lines.join('\n')));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?", {kNo}), 0);
        QVERIFY(!journalled(db, kNo));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MaterialRequestDetail WHERE NoReq = ? AND DiJurnal = TRUE", {kNo}), 0);
        // The refusal of kNo does not hold back the other request of the run.
        QVERIFY(journalled(db, kOther));
        // Only the other request's 40 has left inventory.
        QCOMPARE(cents(saldo(db, "1130")), cents(-40)); // only the other request

        // Once the cause is gone the next run journalises it, once.
        if (cause == "product")
            addProduct(db, {"B", 10, 30});
        else if (cause.startsWith("output"))
            db.exec("UPDATE MaterialRequest SET KodeOutput = '5110' WHERE NoReq = ?", {kNo});
        else
            db.exec("UPDATE Produk SET KodeAcc1 = '1130', KodeAcc3 = '6110' WHERE KodeBrg = 'B'");
        // After the fix the next run writes four lines for kNo, one pair for each of its two rows.
        runRequests(db);
        QVERIFY(journalled(db, kNo));
        QCOMPARE(journalLines(db, kNo).size(), 4);
        runRequests(db);
        QCOMPARE(journalLines(db, kNo).size(), 4);
        // Inventory is down 40 + 60 + 30 = 130 after both requests.
        QCOMPARE(cents(saldo(db, "1130")), cents(-130));
    }

    // A request whose lines all cost nothing (goods kept off the card,
    // services) is marked with no journal id and writes no journal; a retry
    // of a journalled request adds nothing.
    void noCostAndRetry()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeSalesJournalBooks(db);
        addProduct(db, {"A", 10, 60});
        addRequest(db, kNo, {{"A", 60}});
        addRequest(db, kOther, {{"A", 0}, {"A", 0}});

        // The request builder takes no arguments, unlike the invoice builder.
        JurnalMaterialRequest builder;
        // Two builds of the same request in separate units of work; the second adds nothing.
        for (int i = 0; i < 2; ++i)
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { builder.build(u, kNo, Akuntansi::GetNoJurnal(u, "07"), context()); }));
        // One row of 60 gives one pair of lines under a single JurnalID.
        QCOMPARE(journalLines(db, kNo).size(), 2);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal"), 1);
        QCOMPARE(cents(saldo(db, "1130")), cents(-60));

        // kOther has only rows of cost 0: the run marks its header and both rows but gives it no
        // JurnalID, and Jurnal still holds just kNo's two lines.
        runRequests(db);
        QVERIFY(journalled(db, kOther));
        QCOMPARE(Db::toText(db.scalar("SELECT JurnalID FROM MaterialRequest WHERE NoReq = ?", {kOther})), QString());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MaterialRequestDetail WHERE NoReq = ? AND DiJurnal = TRUE", {kOther}), 2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 2);
        // Nothing is left pending after the run.
        QCOMPARE(builder.pending(db, context()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestJurnalMaterialRequest)
#include "tst_jurnalmaterialrequest.moc"
