// The receipt journal of the batch run: which vouchers it takes, the journal
// of each kind of voucher with its sides, memos, marks and posting, the
// vouchers it refuses and lists, and receipts saved through the receipt
// store journalised end to end.
// LUMERAK_BOTH_ENGINES
#include "journals/JurnalBKM.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/JournalBuilderRegistry.h"
#include "sales/ReceiptStore.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/sales/ReceiptFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;
using F = ReceiptFixture;

namespace {
// The voucher date the run selects on, as context() sets it; kToday is the journal date, and the
// customer receipt test finds it in TglJurnal instead of the voucher's date.
const QDate kDay(2024, 3, 15);
const QDate kToday(2024, 3, 20);

// Every run uses this context: it selects vouchers of kDay, dates journals kToday and books into
// period 032024, the period whose balance rows books() adds. Passing "X" as the mode swaps the
// debit and credit sides of each line (see the "other mode" row).
JournalRunContext context(const QString &mode = QStringLiteral("N"))
{
    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = kToday;
    c.ledger = {"032024", "03", "2024", "07", "3200"};
    c.mode = mode;
    return c;
}

// The chart, the period's balance rows, and the masters: cash 101 on 1110,
// prepaid 109 on the payable 2110 (normal side C), customers on 1120.
void books(Db &db)
{
    addChart(db, chart(false));
    addPeriodRows(db, QStringLiteral("032024"));
    setGlobal(db, QStringLiteral("10"), QStringLiteral("032024")); // the active period
    // The fixture's masters must exist before the UPDATEs below, which repoint their ledger
    // accounts; run earlier, the UPDATEs would match no rows.
    F::books(db);
    db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '1110' WHERE RekID IN ('101', '102')"));
    db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '2110' WHERE RekID = '109'"));
    db.exec(QStringLiteral("UPDATE Customer SET KodeAcc = '1120'"));
}

// Writes one BKM header row. The status is a QVariant so a test can pass a typed null. The
// defaults are cash account 101, amount 0 and date kDay, and the memo holds an apostrophe that
// must reach Jurnal.Memo unchanged.
void voucher(Db &db, const QString &no, const QVariant &status, const QString &rek = QStringLiteral("101"),
             double jumlah = 0, QDate tgl = kDay, const QString &keterangan = QStringLiteral("Pak O'Neil"))
{
    db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Keterangan, Status) VALUES (?, ?, ?, ?, ?, ?)"),
            {no, tgl, rek, jumlah, keterangan, status});
}
// Adds a payment of one invoice to voucher no. A customer receipt journalises one debit/credit
// pair per such row.
void invoiceRow(Db &db, const QString &no, const QString &inv, const QString &cus, double amount)
{
    db.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) VALUES (?, ?, ?, ?, ?)"),
            {no, inv, cus, amount, kDay});
}
// Adds an account line to an other-receipt voucher. The amount is a QVariant so a null can be
// stored.
void accountRow(Db &db, const QString &no, const QString &acc, const QVariant &amount)
{
    db.exec(QStringLiteral("INSERT INTO BKMDetail (NoBKM, KodeAcc, Jumlah) VALUES (?, ?, ?)"), {no, acc, amount});
}

// Holds what a run printed, one entry per line given to the callback, and its counters:
// journalised, refused and skipped.
struct Run {
    QStringList lines;
    BatchJournalRun::Result result;
};
// Runs the batch for receipts alone. The date text passed matches kDay.
Run run(Db &db, const JournalRunContext &c = context())
{
    Run r;
    BatchJournalRun b(db, c, QStringLiteral("15/03/2024"));
    r.result = b.run({JournalKind::Receipts}, [&](const QString &l) { r.lines << l; });
    return r;
}

// The closing balance of one account in period 032024. A debit-normal account rises on a debit, a
// credit-normal one on a credit: a 250 debit to payable 2110 reads -250.
double bb(Db &db, const QString &acc)
{
    return Db::toDouble(db.scalar(QStringLiteral("SELECT SaldoAkhir FROM BB WHERE Periode = '032024' AND KodeAcc = ?"), {acc}));
}
qint64 count(Db &db, const QString &sql, const QVariantList &v = {}) { return db.scalar(sql, v).toLongLong(); }

// Renders the journal of one voucher in ID order as "DK account amount memo | type", with two
// decimals, e.g. "D 1110 300.00 Receipt; Invoice No : I2 Customer-C01 | RECEIVES". An empty memo
// leaves two spaces before the bar.
QStringList journalLines(Db &db, const QString &noBkm)
{
    QStringList out;
    auto q = db.query(QStringLiteral("SELECT DK, KodeAcc, Jumlah, Memo, TipeNoBukti FROM Jurnal WHERE NoRef = ? ORDER BY ID"),
                      {noBkm});
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 | %5")
                   .arg(Db::toText(q.value(0)), Db::toText(q.value(1)))
                   .arg(Db::toDouble(q.value(2)), 0, 'f', 2)
                   .arg(Db::toText(q.value(3)), Db::toText(q.value(4)));
    return out;
}
} // namespace

class TestJurnalBKM : public QObject {
    Q_OBJECT
private slots:
    // Calls F::setState before every test function.
    void init() { F::setState(); }

    void takesExactlyTheDaysReceipts();
    void customerReceiptOfThreeInvoices();
    void downPaymentPrepaidAndOtherMode_data();
    void downPaymentPrepaidAndOtherMode();
    void otherReceipt();
    void refusalsWriteNothingAndAreListed_data();
    void refusalsWriteNothingAndAreListed();
    void failureInsidePostingKeepsVoucher();
    void receiptsOfTheStoresEndToEnd();
};

// Only R01, R02, R03 and R05 are taken, returned in ascending number order whatever the insert
// order. Statuses "0" and "" and "10" qualify, and so does R01's column default, while the
// explicit null R04, statuses "11" and "21", the next day's R08, the already journalised R09 and
// R10, which has a NoSetor, do not. Because R01 qualifies and R04 does not, the default status
// cannot be null.
void TestJurnalBKM::takesExactlyTheDaysReceipts()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    voucher(db, QStringLiteral("R05"), QStringLiteral("0"));
    voucher(db, QStringLiteral("R02"), QStringLiteral(""));
    voucher(db, QStringLiteral("R03"), QStringLiteral("10"));
    db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID) VALUES ('R01', ?, '101')"), {kDay}); // default status
    voucher(db, QStringLiteral("R04"), QVariant(QMetaType::fromType<QString>())); // explicit Null
    voucher(db, QStringLiteral("R06"), QStringLiteral("11"));
    voucher(db, QStringLiteral("R07"), QStringLiteral("21"));
    voucher(db, QStringLiteral("R08"), QStringLiteral("0"), QStringLiteral("101"), 0, kDay.addDays(1));
    voucher(db, QStringLiteral("R09"), QStringLiteral("0"));
    db.exec(QStringLiteral("UPDATE BKM SET DiJurnal = TRUE WHERE NoBKM = 'R09'"));
    voucher(db, QStringLiteral("R10"), QStringLiteral("10"));
    db.exec(QStringLiteral("UPDATE BKM SET NoSetor = 'T-1' WHERE NoBKM = 'R10'"));
    JurnalBKM b;
    QCOMPARE(b.pending(db, context()), (QStringList{"R01", "R02", "R03", "R05"}));
    // The batch run reaches this builder through the registry, so a run of JournalKind::Receipts
    // depends on this entry.
    QVERIFY(JournalBuilderRegistry::has(JournalKind::Receipts));
}

// Three invoice payments of 300, 200 and 100 become three pairs in the order the rows were
// inserted (I2, I1, I3), not in invoice order. The BKMDetail row is ignored for a customer
// receipt.
void TestJurnalBKM::customerReceiptOfThreeInvoices()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    voucher(db, QStringLiteral("R1"), QStringLiteral("0"), QStringLiteral("101"), 600);
    invoiceRow(db, QStringLiteral("R1"), QStringLiteral("I2"), QStringLiteral("C01"), 300);
    invoiceRow(db, QStringLiteral("R1"), QStringLiteral("I1"), QStringLiteral("C01"), 200);
    invoiceRow(db, QStringLiteral("R1"), QStringLiteral("I3"), QStringLiteral("C02"), 100);
    accountRow(db, QStringLiteral("R1"), QStringLiteral("4110"), 5); // not this voucher's journal
    const Run r = run(db);
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(r.result.journalised, 1);
    QCOMPARE(journalLines(db, QStringLiteral("R1")),
             (QStringList{"D 1110 300.00 Receipt; Invoice No : I2 Customer-C01 | RECEIVES",
                          "C 1120 300.00 Receipt; Invoice No. I2 Cus : C01 | RECEIVES",
                          "D 1110 200.00 Receipt; Invoice No : I1 Customer-C01 | RECEIVES",
                          "C 1120 200.00 Receipt; Invoice No. I1 Cus : C01 | RECEIVES",
                          "D 1110 100.00 Receipt; Invoice No : I3 Customer-C02 | RECEIVES",
                          "C 1120 100.00 Receipt; Invoice No. I3 Cus : C02 | RECEIVES"}));
    // DISTINCT over the header columns of the 1110 lines: exactly one row means all three debit
    // lines share one journal id, date, voucher number, period, account name and posted flag.
    auto q = db.query(QStringLiteral("SELECT DISTINCT JurnalID, TglJurnal, NoBukti, NoUser, Periode, NamaAcc, Posting FROM Jurnal "
                                     "WHERE KodeAcc = '1110'"));
    QVERIFY(q.next());
    const QString id = Db::toText(q.value(0));
    QCOMPARE(id, QStringLiteral("000000000107"));
    // The journal is dated the run's today, kToday, not the voucher's kDay.
    QCOMPARE(Db::toDate(q.value(1)), kToday);
    QCOMPARE(Db::toText(q.value(2)), QStringLiteral("R1"));
    QCOMPARE(Db::toText(q.value(4)), QStringLiteral("032024"));
    QCOMPARE(Db::toText(q.value(5)), QStringLiteral("CASH"));
    QVERIFY(Db::toBool(q.value(6)));
    QVERIFY(!q.next());
    q.finish();
    // The voucher and all three invoice rows carry the journal id just read, while the BKMDetail
    // row stays unmarked.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKM WHERE NoBKM = 'R1' AND DiJurnal = TRUE AND JurnalID = ?"), {id}), 1);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM InvoiceBayar WHERE DiJurnal = TRUE AND JurnalID = ?"), {id}), 3);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKMDetail WHERE DiJurnal = TRUE")), 0);
    // 300 + 200 + 100 = 600 debited to cash is 60000 cents. The same 600 credited to debit-normal
    // 1120 gives -60000, and the header 1100 itself does not move.
    QCOMPARE(F::cents(bb(db, QStringLiteral("1110"))), 60000);
    QCOMPARE(F::cents(bb(db, QStringLiteral("1120"))), -60000);
    QCOMPARE(F::cents(bb(db, QStringLiteral("1100"))), 0);
    // Nothing is left for a second run, nor unposted for the general journals.
    QCOMPARE(run(db).result.journalised, 0);
    // Posting happens inside the run, so no journal row is left unposted, and the six lines are
    // all that exist after the second run.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 6);
}

// Each row gives the voucher's cash account, whether the payment is a sales order
// (SalesOrderBayar) rather than an invoice, the run mode, the expected lines and the balance moves
// as "account:cents".
void TestJurnalBKM::downPaymentPrepaidAndOtherMode_data()
{
    QTest::addColumn<QString>("rek");
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("moves"); // account:cents
    // A down payment against order S1 uses the S.O. wording in both memos.
    QTest::newRow("down payment") << "101" << true << "N"
                                  << QStringList{"D 1110 250.00 Receipt; S.O. No : S1 Customer-C01 | RECEIVES",
                                                 "C 1120 250.00 Receipt; S.O. No. S1 Cus : C01 | RECEIVES"}
                                  << QStringList{"1110:25000", "1120:-25000"};
    // Account 109 posts to credit-normal 2110, so its 250 debit reads -25000, the same figure as
    // the 250 credit to debit-normal 1120.
    QTest::newRow("prepaid account") << "109" << false << "N"
                                     << QStringList{"D 2110 250.00 Receipt; Invoice No : I1 Customer-C01 | RECEIVES",
                                                    "C 1120 250.00 Receipt; Invoice No. I1 Cus : C01 | RECEIVES"}
                                     << QStringList{"2110:-25000", "1120:-25000"};
    // Mode "X" swaps both sides, so cash falls by 250 and customers rise by 250.
    QTest::newRow("other mode") << "101" << false << "X"
                                << QStringList{"C 1110 250.00 Receipt; Invoice No : I1 Customer-C01 | RECEIVES",
                                               "D 1120 250.00 Receipt; Invoice No. I1 Cus : C01 | RECEIVES"}
                                << QStringList{"1110:-25000", "1120:25000"};
}

void TestJurnalBKM::downPaymentPrepaidAndOtherMode()
{
    QFETCH(QString, rek);
    QFETCH(bool, order);
    QFETCH(QString, mode);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, moves);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // The prepaid voucher gets status "10" and the others "0". takesExactlyTheDaysReceipts shows
    // both are taken.
    voucher(db, QStringLiteral("R1"), rek == QLatin1String("109") ? QStringLiteral("10") : QStringLiteral("0"), rek, 250);
    if (order)
        db.exec(QStringLiteral("INSERT INTO SalesOrderBayar (NoBKM, NoSO, KodeCus, Jumlah) VALUES ('R1', 'S1', 'C01', 250)"));
    else
        invoiceRow(db, QStringLiteral("R1"), QStringLiteral("I1"), QStringLiteral("C01"), 250);
    QCOMPARE(run(db, context(mode)).result.journalised, 1);
    QCOMPARE(journalLines(db, QStringLiteral("R1")), expected);
    // Splits each move at the colon: "2110:-25000" reads the balance of 2110 and expects -25000
    // cents.
    for (const QString &m : moves)
        QCOMPARE(F::cents(bb(db, m.section(u':', 0, 0))), m.section(u':', 1).toLongLong());
    // Whichever payment table was used, its one row is marked and given a journal id.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DiJurnal = TRUE AND JurnalID IS NOT NULL")
                           .arg(order ? QStringLiteral("SalesOrderBayar") : QStringLiteral("InvoiceBayar"))),
             1);
}

// R1 debits cash 100 against account lines of 60 and 40. R2's lines total only 60 against its 100,
// so R2 is refused and listed without a prompt, and R1 is still journalised in the same run.
void TestJurnalBKM::otherReceipt()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    voucher(db, QStringLiteral("R1"), QStringLiteral("10"), QStringLiteral("101"), 100);
    accountRow(db, QStringLiteral("R1"), QStringLiteral("4110"), 60);
    accountRow(db, QStringLiteral("R1"), QStringLiteral("7110"), 40);
    voucher(db, QStringLiteral("R2"), QStringLiteral("10"), QStringLiteral("101"), 100, kDay, QString());
    accountRow(db, QStringLiteral("R2"), QStringLiteral("4110"), 60);
    const Run r = run(db);
    QCOMPARE(r.result.journalised, 1);
    QCOMPARE(r.result.refused, 1);
    QVERIFY(r.lines.contains(QStringLiteral("Receipt No. R2 not journalled: debits 100.00 and credits 60.00 differ")));
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(journalLines(db, QStringLiteral("R1")),
             (QStringList{"D 1110 100.00 Pak O'Neil | OTHER RECEIVES", "C 4110 60.00 Pak O'Neil | OTHER RECEIVES",
                          "C 7110 40.00 Pak O'Neil | OTHER RECEIVES"}));
    // Both of R1's account lines are marked.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKMDetail WHERE DiJurnal = TRUE AND NoBKM = 'R1'")), 2);
    // Credits of 60 and 40 give positive balances here, unlike the credit to 1120, which read
    // negative.
    QCOMPARE(F::cents(bb(db, QStringLiteral("4110"))), 6000);
    QCOMPARE(F::cents(bb(db, QStringLiteral("7110"))), 4000);
    // Its lines made whole, the next run journalises it once, with an empty memo.
    accountRow(db, QStringLiteral("R2"), QStringLiteral("4110"), 40);
    QCOMPARE(run(db).result.journalised, 1);
    QCOMPARE(journalLines(db, QStringLiteral("R2")).size(), 3);
    // R2 was saved with an empty memo, so the memo field is blank between the amount and the bar.
    QVERIFY(journalLines(db, QStringLiteral("R2")).first().startsWith(QStringLiteral("D 1110 100.00  | OTHER")));
    // A third run finds nothing left to journalise.
    QCOMPARE(run(db).result.journalised, 0);
}

// Each row breaks one thing the journal needs for a valid R1 of 80, then undoes it, and names the
// cause the listing must carry.
void TestJurnalBKM::refusalsWriteNothingAndAreListed_data()
{
    QTest::addColumn<QString>("setup");  // makes the fault
    QTest::addColumn<QString>("mend");   // removes it
    QTest::addColumn<QString>("cause");
    // Deleting the voucher's only invoice row leaves it with nothing to journalise. The mend
    // inserts a row of 80 again.
    QTest::newRow("no rows") << "DELETE FROM InvoiceBayar"
                             << "INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah) VALUES ('R1', 'I1', 'C01', 80)"
                             << "it has no invoice, order or account lines";
    // Cash account 777 has no Bank row.
    QTest::newRow("cash account unknown") << "UPDATE BKM SET RekID = '777'" << "UPDATE BKM SET RekID = '101'"
                                          << "cash/bank account 777 is missing";
    QTest::newRow("cash account empty") << "UPDATE Bank SET KodeAcc = NULL WHERE RekID = '101'"
                                        << "UPDATE Bank SET KodeAcc = '1110' WHERE RekID = '101'"
                                        << "cash/bank account 101 has no ledger account";
    // 1100 is the header above 1110 and 1120, so it cannot take lines.
    QTest::newRow("cash account a header") << "UPDATE Bank SET KodeAcc = '1100' WHERE RekID = '101'"
                                           << "UPDATE Bank SET KodeAcc = '1110' WHERE RekID = '101'"
                                           << "account 1100 of cash/bank account 101 is not a detail account";
    // Code 1999 is absent from the chart.
    QTest::newRow("customer account missing") << "UPDATE Customer SET KodeAcc = '1999' WHERE KodeCus = 'C01'"
                                              << "UPDATE Customer SET KodeAcc = '1120' WHERE KodeCus = 'C01'"
                                              << "account 1999 of customer C01 is not in the chart of accounts";
    // With Prepaid set on 101, whose ledger account 1110 is debit-normal, the cash line lands on
    // the credit side with the customer line: 80 + 80 = 160 credits against 0 debits.
    QTest::newRow("prepaid on a debit account") << "UPDATE Bank SET Prepaid = TRUE WHERE RekID = '101'"
                                                << "UPDATE Bank SET Prepaid = FALSE WHERE RekID = '101'"
                                                << "debits 0.00 and credits 160.00 differ";
}

void TestJurnalBKM::refusalsWriteNothingAndAreListed()
{
    QFETCH(QString, setup);
    QFETCH(QString, mend);
    QFETCH(QString, cause);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    voucher(db, QStringLiteral("R1"), QStringLiteral("0"), QStringLiteral("101"), 80);
    invoiceRow(db, QStringLiteral("R1"), QStringLiteral("I1"), QStringLiteral("C01"), 80);
    db.exec(setup);
    const Run r = run(db);
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(r.result.refused, 1);
    // refusalText builds the expected line from the voucher and the cause, so only the cause
    // wording is fixed here. A failure prints every listed line.
    QVERIFY2(r.lines.contains(JurnalBKM::refusalText(QStringLiteral("R1"), cause)), qPrintable(r.lines.join(u'\n')));
    // A refusal leaves no trace: no journal rows, no marks on the voucher or invoice rows, no
    // balance moved.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKM WHERE DiJurnal = TRUE OR JurnalID IS NOT NULL")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM InvoiceBayar WHERE DiJurnal = TRUE")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE SaldoAkhir <> 0")), 0);
    db.exec(mend);
    // Once mended, the same voucher goes through exactly once, writing one pair.
    QCOMPARE(run(db).result.journalised, 1);
    QCOMPARE(run(db).result.journalised, 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 2);
}

void TestJurnalBKM::failureInsidePostingKeepsVoucher()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    voucher(db, QStringLiteral("R1"), QStringLiteral("0"), QStringLiteral("101"), 80);
    invoiceRow(db, QStringLiteral("R1"), QStringLiteral("I1"), QStringLiteral("C01"), 80);
    // The posting cannot move the balance rows: their table is away.
    db.exec(QStringLiteral("ALTER TABLE BB RENAME TO BBAway"));
    // The scripted prompter answers from this queue, so Ignore must be queued before the run asks.
    p->queue({Prompter::AnswerIgnore});
    const Run r = run(db);
    // The table is restored right after the run, so the counts below and the retry see BB again.
    db.exec(QStringLiteral("ALTER TABLE BBAway RENAME TO BB"));
    // The failure raises one prompt, titled "Database Connection", and answering Ignore counts the
    // voucher as skipped, not refused.
    QCOMPARE(p->asked.size(), 1);
    QCOMPARE(p->asked.first().title, QStringLiteral("Database Connection"));
    QCOMPARE(r.result.skipped, 1);
    // Everything the failed unit wrote was undone: no journal rows and no marks.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKM WHERE DiJurnal = TRUE OR JurnalID IS NOT NULL")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM InvoiceBayar WHERE DiJurnal = TRUE")), 0);
    QCOMPARE(run(db).result.journalised, 1);
}

void TestJurnalBKM::receiptsOfTheStoresEndToEnd()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    auto saldo = [&](const QString &sql) { return Db::toDouble(db.scalar(sql)); };
    // Balances are read before saving, because saving receipts through the store moves them. The
    // ledger is compared against these deltas.
    const double cash0 = F::bankSaldo(db, QStringLiteral("101")), prepaid0 = F::bankSaldo(db, QStringLiteral("109"));
    const double customers0 = saldo(QStringLiteral("SELECT SUM(SaldoAkhir) FROM Customer"));

    ReceiptStore s(db);
    ReceiptStore::DialogReceipt d;
    d.kind = ReceiptStore::Kind::Bayar;
    d.tgl = kDay;
    d.caraBayar = QStringLiteral("CASH");
    d.rekId = QStringLiteral("101");
    d.noDokumen = QStringLiteral("I1");
    d.amount = 400.5;
    // A cash payment of 400.50 for invoice I1, then a down payment of 120 for order S1, both on
    // cash account 101.
    QVERIFY(s.saveDialog(d).ok());
    d.kind = ReceiptStore::Kind::BayarDP;
    d.noDokumen = QStringLiteral("S1");
    d.amount = 120;
    QVERIFY(s.saveDialog(d).ok());
    ReceiptStore::Voucher v;
    v.tgl = kDay;
    v.caraBayar = QStringLiteral("BANK");
    v.rekId = QStringLiteral("101");
    v.lines = {{QStringLiteral("I2"), 700.25, {}, {}}, {QStringLiteral("I3"), 300, {}, {}}};
    // v is reused: only the cash account and lines change for the prepaid voucher on 109.
    const QString two = s.saveVoucher(v).number;
    v.rekId = QStringLiteral("109");
    v.lines = {{QStringLiteral("I2"), 99.75, {}, {}}};
    const QString prepaid = s.saveVoucher(v).number;
    QVERIFY(!two.isEmpty() && !prepaid.isEmpty());

    const Run r = run(db);
    QVERIFY(p->asked.isEmpty());
    // Four vouchers, two from the dialog and two saved with saveVoucher, each journalise once.
    QCOMPARE(r.result.journalised, 4);
    QCOMPARE(r.result.refused, 0);
    // The ledger moved as the cash/bank and customer balances did.
    QCOMPARE(F::cents(bb(db, QStringLiteral("1110"))), F::cents(F::bankSaldo(db, QStringLiteral("101")) - cash0));
    QCOMPARE(F::cents(bb(db, QStringLiteral("2110"))), F::cents(F::bankSaldo(db, QStringLiteral("109")) - prepaid0));
    QCOMPARE(F::cents(bb(db, QStringLiteral("1120"))),
             F::cents(saldo(QStringLiteral("SELECT SUM(SaldoAkhir) FROM Customer")) - customers0));
    // Customer credits total 400.50 + 120 + 700.25 + 300 + 99.75 = 1620.50, so the debit-normal
    // 1120 reads -162050 cents.
    QCOMPARE(F::cents(bb(db, QStringLiteral("1120"))), -162050);
    // Journalised vouchers refuse edit and delete.
    const QString before = F::snapshot(db);
    QCOMPARE(s.deleteVoucher(two).result, ReceiptStore::Result::Journalled);
    // Replace targets the existing prepaid voucher by its number, not a newly proposed one.
    v.number = prepaid;
    v.numberProposed = false;
    QCOMPARE(s.replaceVoucher(v).result, ReceiptStore::Result::Journalled);
    QCOMPARE(F::snapshot(db), before);
}

QTEST_MAIN(TestJurnalBKM)
#include "tst_jurnalbkm.moc"
