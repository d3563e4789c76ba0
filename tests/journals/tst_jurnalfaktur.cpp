// LUMERAK_BOTH_ENGINES
// The purchase invoice journal through the batch run: per invoice line the
// inventory, input-tax and payable lines on their sides, the memo, the marks
// and the ledger, for a table of invoices; invoices it cannot journalise
// whole are listed with their cause and left unjournalled; a second run or a
// retry adds nothing.
#include "journals/PurchaseJournal.h"
#include "ledger/Akuntansi.h"
#include "ledger/BatchJournalRun.h"
#include "tests/journals/SalesJournalBooks.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The sales journal books with an input-tax account.
void makePurchaseJournalBooks(Db &db)
{
    // Copies a zeroed balance row for 1150 in period 032024 from AccountTab, so posting to the
    // input-tax account has a row to move.
    makeSalesJournalBooks(db);
    addChart(db, {Account{"1150", "INPUT TAX", "D", true}});
    db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal, SaldoAkhir, "
            "Anggaran, Realisasi) SELECT '03', '2024', '032024', KodeAcc, NamaAcc, DK, Detail, FALSE, 0, 0, 0, 0 "
            "FROM AccountTab WHERE KodeAcc = '1150'");
    // The input-tax account the purchase journal reads. The "tax" refusal case empties it.
    AppState::instance().KodeAccPPNMasukan = QStringLiteral("1150");
}

// Runs the purchase journal alone and returns the lines it listed.
QStringList runPurchases(Db &db, const JournalRunContext &c = salesJournalContext())
{
    return runJournals(db, JournalKind::Purchases, c);
}

} // namespace

class TestJurnalFaktur : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    void linesSidesMemoAndMarks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        // A 1 x 100 and B 2 x 50 at 10 %.
        QTest::newRow("tax added") << "added"
                                   << QStringList{"1130 D 10000", "1150 D 1000", "2110 C 11000",
                                                  "1130 D 10000", "1150 D 1000", "2110 C 11000"};
        // Tax included: 100 / 1.1 = 90.909 gives 9091 cents of inventory and 909 of tax, while the
        // payable stays at the 10000 paid.
        QTest::newRow("tax included") << "included"
                                      << QStringList{"1130 D 9091", "1150 D 909", "2110 C 10000",
                                                     "1130 D 9091", "1150 D 909", "2110 C 10000"};
        // Without tax each invoice line writes only inventory and payable.
        QTest::newRow("no tax") << "notax" << QStringList{"1130 D 10000", "2110 C 10000", "1130 D 10000", "2110 C 10000"};
        // B is added as a service priced 0, so only A's three lines are written.
        QTest::newRow("a service at 0") << "free" << QStringList{"1130 D 10000", "1150 D 1000", "2110 C 11000"};
        // Mode "X" swaps every side, and the ledger check below flips its sign to match.
        QTest::newRow("other mode") << "mode"
                                    << QStringList{"1130 C 10000", "1150 C 1000", "2110 D 11000",
                                                   "1130 C 10000", "1150 C 1000", "2110 D 11000"};
    }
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
        addProduct(db, {"B", 0, 0, 1, kind == "free"});
        addSupplier(db, "V1");
        db.exec("UPDATE Supplier SET NamaSup = 'O''Neil' WHERE KodeSup = 'V1'");
        // The tax type is 1 for included and 2 otherwise. The rate is 0 for "notax" and 10
        // otherwise.
        const QString no = buy(db, {purchaseLine("A", 1, 100), purchaseLine("B", 2, kind == "free" ? 0 : 50)},
                               kind == "included" ? 1 : 2, kind == "notax" ? 0 : 10);
        QVERIFY(!no.isEmpty());
        // A purchase of another day waits for its own run.
        const QString other = buy(db, {purchaseLine("A", 1, 100)}, 2, 10, QDate(2024, 3, 16));
        QVERIFY(!other.isEmpty());

        const QStringList listed = runPurchases(db, salesJournalContext(kind == "mode" ? "X" : "N"));
        // The listing is a header, one line per journalised invoice and the finish line. The
        // invoice of the 16th is not among them.
        QCOMPARE(listed, QStringList({"Purchases Journal Date :15/03/2024", "Purchases  PO No. " + no,
                                      BatchJournalRun::finishLine()}));
        QCOMPARE(journalLines(db, no), expected);

        const QString id = Db::toText(db.scalar("SELECT JurnalID FROM Faktur WHERE NoFaktur = ?", {no}));
        QVERIFY(!id.isEmpty());
        QVERIFY(Db::toBool(db.scalar("SELECT DiJurnal FROM Faktur WHERE NoFaktur = ?", {no})));
        // Both invoice lines are marked with the header's id, even in the "free" case where B
        // writes no journal line.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturDetail WHERE NoFaktur = ? AND DiJurnal = TRUE AND JurnalID = ?",
                       {no, id}),
                 2);
        QVERIFY(!Db::toBool(db.scalar("SELECT DiJurnal FROM Faktur WHERE NoFaktur = ?", {other})));
        // The header columns are the same on every line of the invoice, so DISTINCT yields one
        // row.
        QSqlQuery q = db.query("SELECT DISTINCT JurnalID, TglJurnal, NoBukti, TipeNoBukti, Memo, Posting, NoUser, Periode "
                               "FROM Jurnal WHERE NoRef = ?",
                               {no});
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), id);
        QCOMPARE(Db::toDate(q.value(1)), QDate(2024, 3, 20));
        QCOMPARE(Db::toText(q.value(2)), no);
        QCOMPARE(Db::toText(q.value(3)), QString("PURCHASES"));
        // The memo carries the vendor's name, with its apostrophe, and the vendor code.
        QCOMPARE(Db::toText(q.value(4)), "Purchases; P.O No. " + no + " Vendor- O'Neil (V1)");
        QVERIFY(Db::toBool(q.value(5)));
        QCOMPARE(Db::toText(q.value(6)), QString("07"));
        QCOMPARE(Db::toText(q.value(7)), QString("032024"));
        QVERIFY(!q.next());
        q.finish();

        // The ledger moved by the lines.
        const double sign = kind == "mode" ? -1 : 1;
        double inventory = 0, payable = 0;
        for (const QString &line : expected) {
            const QStringList w = line.split(' ');
            const double amount = w[2].toDouble() / 100;
            if (w[0] == "1130")
                inventory += amount;
            if (w[0] == "2110")
                payable += amount;
        }
        QCOMPARE(cents(saldo(db, "1130")), cents(sign * inventory));
        QCOMPARE(cents(saldo(db, "2110")), cents(sign * payable));

        // A second run finds nothing more of the day.
        QCOMPARE(runPurchases(db).size(), 2);
        QCOMPARE(journalLines(db, no), expected);
    }

    void refusedInvoicesAreListedAndLeftAsTheyWere_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("listed");
        // Several causes share one message: both vendor cases report the vendor account, and both
        // inventory cases report the inventory account of B.
        QTest::newRow("tax account") << "tax" << "Your Tax account not found....";
        QTest::newRow("product gone") << "product" << "Product B not found....";
        QTest::newRow("vendor gone") << "vendor" << "Vendor account not found....";
        QTest::newRow("vendor account empty") << "vendorAccount" << "Vendor account not found....";
        QTest::newRow("inventory account not detail") << "header" << "Inventory account of B not found....";
        QTest::newRow("inventory account missing") << "inventory" << "Inventory account of B not found....";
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
        makePurchaseJournalBooks(db);
        addProduct(db, {"A", 0, 0});
        addProduct(db, {"B", 0, 0});
        addSupplier(db, "V1");
        const QString no = buy(db, {purchaseLine("A", 1, 100), purchaseLine("B", 1, 100)});
        QVERIFY(!no.isEmpty());
        if (cause == "tax")
            AppState::instance().KodeAccPPNMasukan = "";
        else if (cause == "product")
            db.exec("DELETE FROM Produk WHERE KodeBrg = 'B'");
        else if (cause == "vendor")
            db.exec("DELETE FROM Supplier WHERE KodeSup = 'V1'");
        else if (cause == "vendorAccount")
            db.exec("UPDATE Supplier SET KodeAcc = '' WHERE KodeSup = 'V1'");
        else if (cause == "header")
            db.exec("UPDATE Produk SET KodeAcc1 = '1100' WHERE KodeBrg = 'B'");
        else if (cause == "inventory")
            db.exec("UPDATE Produk SET KodeAcc1 = '9999' WHERE KodeBrg = 'B'");
        else if (cause == "unbalanced")
            db.exec("UPDATE FakturDetail SET Total = Total + 0.01 WHERE KodeBrg = 'B'");

        const QStringList lines = runPurchases(db);
        // A refusal is listed, not prompted. The invoice, its lines and the inventory balance stay
        // as they were.
        QVERIFY(prompts->asked.isEmpty()); // listed, not asked
        QVERIFY2(lines.contains("Purchases  PO No. " + no + " not journalled: " + listed), qPrintable(lines.join('\n')));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 0);
        QVERIFY(!Db::toBool(db.scalar("SELECT DiJurnal FROM Faktur WHERE NoFaktur = ?", {no})));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturDetail WHERE DiJurnal = TRUE"), 0);
        QCOMPARE(cents(saldo(db, "1130")), 0);
    }

    // A retry with the journal id of a finished one adds nothing; an invoice
    // without lines is marked with no line written.
    void retryAddsNothingAndAnInvoiceWithoutLines()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makePurchaseJournalBooks(db);
        addProduct(db, {"A", 0, 0});
        addSupplier(db, "V1");
        const QString no = buy(db, {purchaseLine("A", 1, 100)});
        const QString empty = buy(db, {});
        QVERIFY(!no.isEmpty() && !empty.isEmpty());
        // The builder is given the input-tax account directly and driven outside the batch run.
        JurnalFaktur builder("1150");
        // Each pass builds the same invoice in its own unit of work, with a journal number from
        // Akuntansi::GetNoJurnal.
        for (int i = 0; i < 2; ++i)
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                builder.build(u, no, Akuntansi::GetNoJurnal(u, "07"), salesJournalContext());
            }));
        // After two passes the invoice still has one set of three lines.
        QCOMPARE(journalLines(db, no), QStringList({"1130 D 10000", "1150 D 1000", "2110 C 11000"}));
        QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
            builder.build(u, empty, Akuntansi::GetNoJurnal(u, "07"), salesJournalContext());
        }));
        // An invoice without lines is still marked journalised, though it gets no journal rows.
        QVERIFY(Db::toBool(db.scalar("SELECT DiJurnal FROM Faktur WHERE NoFaktur = ?", {empty})));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?", {empty}), 0);
    }
};

QTEST_GUILESS_MAIN(TestJurnalFaktur)
#include "tst_jurnalfaktur.moc"
