// LUMERAK_BOTH_ENGINES
// The purchase return journal through the batch run: per return line the
// inventory, input-tax and payable lines on the other sides, the memo, the
// marks and the ledger, for a table of returns; returns it cannot journalise
// whole are listed with their cause and left unjournalled; a second run adds
// nothing. Deleting a journalled return takes its journal out of the active
// period, and is refused once that journal lies in a closed period.
#include "journals/JurnalReturBeli.h"
#include "ledger/BatchJournalRun.h"
#include "purchasing/PurchaseReturnStore.h"
#include "tests/journals/SalesJournalBooks.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds on the sales journal books, then adds a detail account 1150, its March 2024 BB row and
// the input tax setting, which return journals need for their tax lines.
void makePurchaseJournalBooks(Db &db)
{
    makeSalesJournalBooks(db);
    addChart(db, {Account{"1150", "INPUT TAX", "D", true}});
    db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal, SaldoAkhir, "
            "Anggaran, Realisasi) SELECT '03', '2024', '032024', KodeAcc, NamaAcc, DK, Detail, FALSE, 0, 0, 0, 0 "
            "FROM AccountTab WHERE KodeAcc = '1150'");
    AppState::instance().KodeAccPPNMasukan = QStringLiteral("1150");
}

// The ledger part of the sales journal context, used by the return store.
LedgerContext ledger() { return salesJournalContext().ledger; }

// A return of the given quantities by batch, dated the run's transaction day.
QString giveBack(Db &db, const QString &invoiceNo, const QList<double> &qtys)
{
    // start() returns the purchase invoice's lines; each gets the quantity at its index in qtys,
    // and any line past the end of qtys gets 0. An empty number is returned when save fails, which
    // the tests check.
    PurchaseReturnStore store(db, purchaseSettings(), ledger());
    const auto start = store.start(invoiceNo);
    PurchaseReturn r;
    r.tglFaktur = kSalesJournalDay;
    r.invoiceNo = invoiceNo;
    r.ket = QStringLiteral("note");
    for (int i = 0; i < start.lines.size(); ++i) {
        PurchaseReturnLine l = start.lines[i];
        l.qty = i < qtys.size() ? qtys[i] : 0;
        r.lines << l;
    }
    const auto res = store.save(r, Rights::all(), false);
    return res.ok() ? res.number : QString();
}

// Runs only the purchase return kind of the batch journal.
QStringList runReturns(Db &db, const JournalRunContext &c = salesJournalContext())
{
    return runJournals(db, JournalKind::PurchasesReturn, c);
}

} // namespace

class TestJurnalReturBeli : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // Each returned line is worth 100 (1 x 100 for A, 2 x 50 for B) and gives inventory 1130 and
    // input tax 1150 credits against a payable 2110 debit.
    void linesSidesMemoAndMarks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        // Bought: A 2 x 100, B 4 x 50 at 10 %; returned: 1 A, 2 B.
        QTest::newRow("tax added") << "added"
                                   << QStringList{"1130 C 10000", "1150 C 1000", "2110 D 11000",
                                                  "1130 C 10000", "1150 C 1000", "2110 D 11000"};
        // With tax included each 100 splits into 90.91 of goods and 9.09 of tax: 100 / 1.1 =
        // 90.909, rounded to 9091 and 909 hundredths.
        QTest::newRow("tax included") << "included"
                                      << QStringList{"1130 C 9091", "1150 C 909", "2110 D 10000",
                                                     "1130 C 9091", "1150 C 909", "2110 D 10000"};
        QTest::newRow("no tax") << "notax" << QStringList{"1130 C 10000", "2110 D 10000", "1130 C 10000", "2110 D 10000"};
        QTest::newRow("other mode") << "mode"
                                    << QStringList{"1130 D 10000", "1150 D 1000", "2110 C 11000",
                                                   "1130 D 10000", "1150 D 1000", "2110 C 11000"};
    }
    // Both lines of the return are checked in the order the journal writes them, along with its
    // marks, memo and ledger effect.
    void linesSidesMemoAndMarks()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makePurchaseJournalBooks(db);
        addProduct(db, {"A", 0, 0});
        addProduct(db, {"B", 0, 0});
        addSupplier(db, "V1");
        const QString no = buy(db, {purchaseLine("A", 2, 100), purchaseLine("B", 4, 50)}, kind == "included" ? 1 : 2,
                               kind == "notax" ? 0 : 10);
        const QString ret = giveBack(db, no, {1, 2});
        QVERIFY(!ret.isEmpty());

        const QStringList listed = runReturns(db, salesJournalContext(kind == "mode" ? "X" : "N"));
        QCOMPARE(listed, QStringList({"Purchases Return Journal Date :15/03/2024", "Journal Retur Purchases  No. " + ret,
                                      BatchJournalRun::finishLine()}));
        QCOMPARE(journalLines(db, ret), expected);
        const QString id = Db::toText(db.scalar("SELECT JurnalID FROM FakturRetur WHERE NoFaktur = ?", {ret}));
        QVERIFY(!id.isEmpty());
        QVERIFY(Db::toBool(db.scalar("SELECT DiJurnal FROM FakturRetur WHERE NoFaktur = ?", {ret})));
        // Each of the two return rows is marked with the journal's id.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturReturDetail WHERE NoFaktur = ? AND DiJurnal = TRUE AND JurnalID = ?",
                       {ret, id}),
                 2);
        QSqlQuery q = db.query("SELECT DISTINCT NoBukti, TipeNoBukti, Memo, Posting FROM Jurnal WHERE NoRef = ?", {ret});
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), ret);
        QCOMPARE(Db::toText(q.value(1)), QString("PURCHASES RETURNS"));
        QCOMPARE(Db::toText(q.value(2)), "Purchase Return No. " + ret + " Vendor- Vendor V1 (V1)");
        QVERIFY(Db::toBool(q.value(3)));
        QVERIFY(!q.next());
        q.finish();
        // Balances read on each account's own side: the payable 2110 is debited by a return, so it
        // reads -220 (-200 without tax or when included).
        const double sign = kind == "mode" ? 1 : -1;
        const double payable = kind == "notax" || kind == "included" ? 200 : 220;
        QCOMPARE(cents(saldo(db, "2110")), cents(sign * payable));
        // A second run lists only its date and finish lines, and the return's journal is
        // unchanged.
        QCOMPARE(runReturns(db).size(), 2);
        QCOMPARE(journalLines(db, ret), expected);
    }

    void refusedReturnsAreListed_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("listed");
        QTest::newRow("tax account") << "tax" << "Your Tax account not found....";
        QTest::newRow("product gone") << "product" << "Product A not found....";
        QTest::newRow("vendor account") << "vendorAccount" << "Vendor account not found....";
        // Pointing A's inventory account at 1100 is refused with the inventory-account message.
        QTest::newRow("inventory account not detail") << "header" << "Inventory account of A not found....";
    }
    void refusedReturnsAreListed()
    {
        QFETCH(QString, cause);
        QFETCH(QString, listed);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makePurchaseJournalBooks(db);
        addProduct(db, {"A", 0, 0});
        addSupplier(db, "V1");
        const QString ret = giveBack(db, buy(db, {purchaseLine("A", 2, 100)}), {1});
        QVERIFY(!ret.isEmpty());
        // The purchase has a single line of A and there is one return, so each cause stops the
        // only return of the run.
        if (cause == "tax")
            AppState::instance().KodeAccPPNMasukan = "";
        else if (cause == "product")
            db.exec("DELETE FROM Produk");
        else if (cause == "vendorAccount")
            db.exec("UPDATE Supplier SET KodeAcc = '9999'");
        else if (cause == "header")
            db.exec("UPDATE Produk SET KodeAcc1 = '1100'");
        const QStringList lines = runReturns(db);
        QVERIFY(prompts->asked.isEmpty());
        QVERIFY2(lines.contains("Purchase Return No. " + ret + " not journalled: " + listed), qPrintable(lines.join('\n')));
        // With the only return refused, Jurnal stays empty and no return row is marked.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 0);
        QVERIFY(!Db::toBool(db.scalar("SELECT DiJurnal FROM FakturRetur")));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturReturDetail WHERE DiJurnal = TRUE"), 0);
    }

    // A journalled return is deleted with its journal while the journal lies
    // in the active period; once that period is closed the delete is refused.
    void deleteJournalledReturn_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("journal in the active period") << false;
        QTest::newRow("journal in a closed period") << true;
    }
    // Journalises a one-line return and then deletes it through the store, with the ledger context
    // open in March or moved on to April.
    void deleteJournalledReturn()
    {
        QFETCH(bool, closed);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makePurchaseJournalBooks(db);
        addProduct(db, {"A", 0, 0});
        addSupplier(db, "V1");
        const QString ret = giveBack(db, buy(db, {purchaseLine("A", 2, 100)}), {1});
        runReturns(db);
        // One A at 100 plus 10 % tax gives a payable debit of 110, read as -110.
        QCOMPARE(cents(saldo(db, "2110")), cents(-110));
        LedgerContext l = ledger();
        // In the closed case the books are moved to April and the store works in that period,
        // while the return's journal stays in March.
        if (closed) {
            // The books moved on to April: the return's journal lies in March.
            addPeriodRows(db, "042024");
            setGlobal(db, "10", "042024");
            l = {"042024", "04", "2024", "07", "3200"};
        }
        PurchaseReturnStore store(db, purchaseSettings(), l);
        const auto r = store.remove(ret, Rights::all(), false);
        if (closed) {
            // Refused with the shared cannot-delete message: the return and its three journal
            // lines (inventory, tax, payable) all remain.
            QCOMPARE(r.outcome, PurchaseReturnStore::Outcome::Refused);
            QCOMPARE(r.message, AppState::instance().PesanTidakBisaHapus);
            QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturRetur"), 1);
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?", {ret}), 3);
        } else {
            // In the open period the delete removes the journal lines and both 2110 and 1130 go
            // back to zero.
            QVERIFY2(r.ok(), qPrintable(r.message));
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?", {ret}), 0);
            QCOMPARE(cents(saldo(db, "2110")), 0);
            QCOMPARE(cents(saldo(db, "1130")), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestJurnalReturBeli)
#include "tst_jurnalreturbeli.moc"
