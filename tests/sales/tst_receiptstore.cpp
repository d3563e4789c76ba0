// Customer receipts in the database: the three dialog receipts, the receipt
// vouchers of several invoices with their edit and delete, the numbers they
// draw, the refusals that write nothing and the searches (the voucher search's
// pages read through an index in their own order, not sorted).
// LUMERAK_BOTH_ENGINES
#include "tests/support/SearchLines.h"
#include "core/LockOrder.h"
#include "core/Numbering.h"
#include "core/PagedQuery.h"
#include "core/UnitOfWork.h"
#include "core/Terbilang.h"
#include "sales/ReceiptStore.h"
#include "tests/sales/ReceiptFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QSqlRecord>
#include <QtTest>
#include <functional>

using namespace lumerak;
using namespace lumerak::test;

using Kind = ReceiptStore::Kind;
using Result = ReceiptStore::Result;
using F = ReceiptFixture;

// Registering Kind and Result as metatypes lets them serve as QTest data columns and be read back
// with QFETCH in the table-driven tests below.
Q_DECLARE_METATYPE(ReceiptStore::Kind)
Q_DECLARE_METATYPE(ReceiptStore::Result)

namespace {

// Builds a dialog receipt paid in CASH into account 101 on the fixture day unless told otherwise.
// The tests read its texts back: the padded customer name must come out trimmed, and the memo with
// its apostrophe is the expected Keterangan for every kind but Bayar2.
ReceiptStore::DialogReceipt dialog(Kind kind, const QString &doc, double amount, const QString &rek = QStringLiteral("101"),
                                   QDate tgl = F::day())
{
    ReceiptStore::DialogReceipt r;
    r.kind = kind;
    r.tgl = tgl;
    r.caraBayar = QStringLiteral("CASH");
    r.rekId = rek;
    r.memo = QStringLiteral("Receipt Invoice No. ") + doc + QStringLiteral(" it's paid");
    r.penerima = QStringLiteral("-");
    // The surrounding spaces are deliberate; dialogMovesEveryBalance expects Penyetor and Debitur
    // stored as "TOKO ABADI" without them.
    r.namaCus = QStringLiteral(" TOKO ABADI ");
    r.noDokumen = doc;
    r.amount = amount;
    return r;
}

// Builds a BANK voucher into account 102 by default, with cheque details and a due date seven days
// after the fixture day. Only the lines vary between callers. voucherSaveAndDeleteRestore expects
// bankCek as NamaBank and chequeName as Debitur, but Penyetor comes out as "CV MAJU", not the
// person typed here.
ReceiptStore::Voucher voucher(const QList<ReceiptStore::Line> &lines, const QString &rek = QStringLiteral("102"))
{
    ReceiptStore::Voucher v;
    v.tgl = F::day();
    v.caraBayar = QStringLiteral("BANK");
    v.rekId = rek;
    v.memo = QStringLiteral("Customer- TOKO ABADI Invoice No.I1");
    v.person = QStringLiteral("ANI");
    v.bankCek = QStringLiteral("BCA");
    v.noCek = QStringLiteral("CK-1");
    v.chequeName = QStringLiteral("BUDI");
    v.tglJtp = F::day().addDays(7);
    v.lines = lines;
    return v;
}

// A line with an empty customer leaves the store to find the invoice's own.
// voucherSaveAndDeleteRestore shows that a typed customer is replaced by it as well. The last
// field is always left empty here.
ReceiptStore::Line line(const QString &inv, double amount, const QString &cus = QString())
{
    return {inv, amount, cus, QString()};
}

// Answers the error box after running a repair on the failing connection.
class RepairingPrompter : public Prompter {
public:
    // Runs only when the answer is Retry, so the retried write finds the renamed table back in
    // place. On Abort the test restores the table itself.
    std::function<void()> repair;
    Answer answer = AnswerRetry;
    // Counts every call; dialogAbortKeepsNothingRetryCompletes expects exactly one prompt for one
    // failed write.
    int asked = 0;
    // Buttons, icon and texts are ignored: the answer is fixed in advance and the repair runs
    // before it is returned.
    Answer ask(Buttons, Icon, const QString &, const QString &) override
    {
        ++asked;
        if (repair && answer == AnswerRetry)
            repair();
        return answer;
    }
};

} // namespace

// Qt Test slots. Each *_data slot fills the table that the slot of the same name without the
// suffix runs once per row. The test database comes from LUMERAK_TEST_DB, and F::books lays down
// the same starting books in most tests.
class TestReceiptStore : public QObject {
    Q_OBJECT
private slots:
    // init runs before each test function, so every test starts from F::setState rather than from
    // what the previous test left.
    void init() { F::setState(); }

    void dialogMovesEveryBalance_data();
    void dialogMovesEveryBalance();
    void dialogRefusalsWriteNothing_data();
    void dialogRefusalsWriteNothing();
    void dialogAbortKeepsNothingRetryCompletes_data();
    void dialogAbortKeepsNothingRetryCompletes();
    void dialogUnpayIsTheExactInverse();
    void dialogNumbers();

    void voucherSaveAndDeleteRestore_data();
    void voucherSaveAndDeleteRestore();
    void voucherEditIsDeleteAndNewSave();
    void voucherRefusalsWriteNothing_data();
    void voucherRefusalsWriteNothing();
    void frozenVouchersRefused_data();
    void frozenVouchersRefused();
    void twoConnectionsPayOneLastBalance();
    void voucherNumbers();
    void amountInWords_data();
    void amountInWords();

    void searchesBindAndFilter();
    void voucherPagesReadInTheirOrder_data();
    void voucherPagesReadInTheirOrder();
};

// One row per kind and case: full, part and over payment. I1 carries sales order S1 and I2 has
// none, which is what orderMoves records. An overpayment still counts as paid, and Bayar2 is also
// tried on a day other than the invoice's.
void TestReceiptStore::dialogMovesEveryBalance_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("doc");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QDate>("tgl");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<bool>("orderMoves"); // the invoice's sales order moves too

    // A date one day past F::day(); a Bayar2 receipt on it must not get the "LL" marker that a
    // receipt on the invoice's own day gets.
    const QDate other = F::day().addDays(1);
    // For example, 400.25 on I1 leaves both I1 and S1 at 1000 − 400.25 = 599.75, neither marked
    // paid.
    QTest::newRow("Bayar full, with order") << Kind::Bayar << "I1" << 1000.0 << F::day() << true << true;
    QTest::newRow("Bayar part, with order") << Kind::Bayar << "I1" << 400.25 << F::day() << false << true;
    QTest::newRow("Bayar over, no order") << Kind::Bayar << "I2" << 2500.0 << F::day() << true << false;
    QTest::newRow("Bayar part, no order") << Kind::Bayar << "I2" << 0.1 << F::day() << false << false;
    QTest::newRow("Bayar2 invoice day, full") << Kind::Bayar2 << "I1" << 1000.0 << F::day() << true << true;
    QTest::newRow("Bayar2 other day, part") << Kind::Bayar2 << "I1" << 300.0 << other << false << true;
    QTest::newRow("Bayar2 over, no order") << Kind::Bayar2 << "I2" << 2100.55 << other << true << false;
    QTest::newRow("BayarDP full") << Kind::BayarDP << "S1" << 1000.0 << F::day() << true << false;
    QTest::newRow("BayarDP part") << Kind::BayarDP << "S1" << 250.5 << F::day() << false << false;
    QTest::newRow("BayarDP over") << Kind::BayarDP << "S1" << 1500.0 << F::day() << true << false;
}

void TestReceiptStore::dialogMovesEveryBalance()
{
    QFETCH(Kind, kind);
    QFETCH(QString, doc);
    QFETCH(double, amount);
    QFETCH(QDate, tgl);
    QFETCH(bool, paid);
    QFETCH(bool, orderMoves);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // Only BayarDP pays a sales order (S1) directly. For it the checked document is the order, and
    // the branch on orderMoves below is skipped because d is already S1.
    const bool order = kind == Kind::BayarDP;
    // The balance is read before saving so the expected balance afterwards is exactly this value
    // minus the amount.
    const double saldoBefore = order ? F::orderState(db, doc).saldo : F::invoiceState(db, doc).saldo;

    ReceiptStore s(db);
    const auto out = s.saveDialog(dialog(kind, doc, amount, QStringLiteral("101"), tgl));
    QCOMPARE(out.result, Result::Saved);
    // A save that succeeds must raise no prompt at all.
    QVERIFY(p->asked.isEmpty());
    // Bayar2 draws from its own series, built from the two-digit current year and a five-digit
    // counter. Bayar and BayarDP share the twelve-digit series that starts at 000000000101 on
    // these books.
    QCOMPARE(out.number, kind == Kind::Bayar2 ? QStringLiteral("01.%1.00001").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'))
                                             : QStringLiteral("000000000101"));

    const F::Doc d = order ? F::orderState(db, doc) : F::invoiceState(db, doc);
    // Balances and amounts are compared in cents through F::cents on both sides. An overpayment
    // drives the balance below zero, e.g. 2000 − 2500 = −500 on I2.
    QCOMPARE(F::cents(d.saldo), F::cents(saldoBefore - amount));
    QCOMPARE(F::cents(d.bayar), F::cents(amount));
    QCOMPARE(d.paid, paid);
    const F::Doc so = F::orderState(db, QStringLiteral("S1"));
    // An invoice payment carries through to its sales order by the same amount with the same paid
    // flag. For example, Bayar of 1000 on I1 takes S1 from 1000 to 0 and marks it paid.
    if (orderMoves) {
        QCOMPARE(F::cents(so.saldo), F::cents(1000 - amount));
        QCOMPARE(so.paid, paid);
    } else if (!order) {
        QCOMPARE(F::cents(so.saldo), F::cents(1000));
        QVERIFY(!so.paid);
    }
    // Per these assertions account 101 starts at 100 and customer C01 at 3000. Every document paid
    // here is C01's, so C02's 500 must not move.
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(100 + amount));
    QCOMPARE(F::cents(F::customerSaldo(db, QStringLiteral("C01"))), F::cents(3000 - amount));
    QCOMPARE(F::cents(F::customerSaldo(db, QStringLiteral("C02"))), F::cents(500));

    // The voucher: the amount, the texts as typed, the signed-in company and branch, no Status.
    auto v = db.query(QStringLiteral("SELECT Jumlah, Keterangan, Penyetor, Debitur, RekID, KodePerusahaan, KodeCabang, "
                                     "Status, DiJurnal, NamaBank, NoCek, TglBKM FROM BKM WHERE NoBKM = ?"),
                      {out.number});
    QVERIFY(v.next());
    QCOMPARE(F::cents(Db::toDouble(v.value(0))), F::cents(amount));
    // Bayar2 writes its own Keterangan built from the invoice number; the other kinds store the
    // memo exactly as typed.
    QCOMPARE(Db::toText(v.value(1)), kind == Kind::Bayar2 ? QStringLiteral("RECEIPTS FROM BILL NO.") + doc
                                                          : dialog(kind, doc, 0).memo);
    QCOMPARE(Db::toText(v.value(2)), QStringLiteral("TOKO ABADI"));
    QCOMPARE(Db::toText(v.value(3)), QStringLiteral("TOKO ABADI"));
    QCOMPARE(Db::toText(v.value(4)), QStringLiteral("101"));
    // Company "001" and branch "01" are the signed-in values the fixture sets, not anything in the
    // receipt.
    QCOMPARE(Db::toText(v.value(5)), QStringLiteral("001"));
    QCOMPARE(Db::toText(v.value(6)), QStringLiteral("01"));
    // Null and empty text are both accepted as "no Status" because the test runs on both engines.
    QVERIFY(v.value(7).isNull() || Db::toText(v.value(7)).isEmpty());
    QVERIFY(!Db::toBool(v.value(8)));
    // A dialog receipt stores "-" as bank name and "0" as cheque number, whatever the payment
    // method.
    QCOMPARE(Db::toText(v.value(9)), QStringLiteral("-"));
    QCOMPARE(Db::toText(v.value(10)), QStringLiteral("0"));
    QCOMPARE(Db::toDate(v.value(11)), tgl);
    // The query is finished before the next statement runs on the same connection.
    v.finish();

    // The payment row names the document's customer.
    auto r = db.query(order ? QStringLiteral("SELECT NoSO, KodeCus, Jumlah, Memo FROM SalesOrderBayar WHERE NoBKM = ?")
                            : QStringLiteral("SELECT NoInvoice, KodeCus, Jumlah, Memo FROM InvoiceBayar WHERE NoBKM = ?"),
                      {out.number});
    QVERIFY(r.next());
    QCOMPARE(Db::toText(r.value(0)), doc);
    QCOMPARE(Db::toText(r.value(1)), QStringLiteral("C01"));
    QCOMPARE(F::cents(Db::toDouble(r.value(2))), F::cents(amount));
    // Bayar2 on the invoice's own day writes "LL" both in the payment's Memo and in the invoice's
    // KODEGERAK; on any other day both get empty text.
    if (kind == Kind::Bayar2) {
        const QString ll = tgl == F::day() ? QStringLiteral("LL") : QString();
        QCOMPARE(Db::toText(r.value(3)), ll);
        QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT KODEGERAK FROM Invoice WHERE NoInvoice = ?"), {doc})), ll);
        // Another day writes "", never Null.
        QVERIFY(!r.value(3).isNull());
        QVERIFY(!db.scalar(QStringLiteral("SELECT KODEGERAK FROM Invoice WHERE NoInvoice = ?"), {doc}).isNull());
    }
    // Exactly one payment row per dialog receipt.
    QVERIFY(!r.next());
    r.finish();
    // The table of the other document kind must stay empty, so no receipt writes into both tables.
    QCOMPARE(F::count(db, order ? QStringLiteral("InvoiceBayar") : QStringLiteral("SalesOrderBayar")), 0);
}

// Each row must be refused with nothing written. The amounts 0.004, 0 and −5 show that an amount
// under a cent is refused just like zero or a negative. Account 109, which a voucher accepts as
// prepaid, is refused for a dialog receipt.
void TestReceiptStore::dialogRefusalsWriteNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("doc");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("rek");
    QTest::addColumn<Result>("expected");

    QTest::newRow("zero amount") << Kind::Bayar << "I1" << 0.0 << "101" << Result::NotPositive;
    QTest::newRow("below a cent") << Kind::Bayar << "I1" << 0.004 << "101" << Result::NotPositive;
    QTest::newRow("negative") << Kind::BayarDP << "S1" << -5.0 << "101" << Result::NotPositive;
    QTest::newRow("unknown account") << Kind::Bayar << "I1" << 10.0 << "999" << Result::UnknownAccount;
    QTest::newRow("prepaid account") << Kind::Bayar2 << "I1" << 10.0 << "109" << Result::UnknownAccount;
    QTest::newRow("no invoice") << Kind::Bayar << "I9" << 10.0 << "101" << Result::NoDocument;
    QTest::newRow("no invoice, delivery") << Kind::Bayar2 << "I9" << 10.0 << "101" << Result::NoDocument;
    QTest::newRow("no order") << Kind::BayarDP << "S9" << 10.0 << "101" << Result::NoDocument;
    QTest::newRow("cancelled invoice") << Kind::Bayar << "IX" << 10.0 << "101" << Result::Cancelled;
    QTest::newRow("cancelled invoice, delivery") << Kind::Bayar2 << "IX" << 10.0 << "101" << Result::Cancelled;
    QTest::newRow("deleted order") << Kind::BayarDP << "SX" << 10.0 << "101" << Result::Cancelled;
}

void TestReceiptStore::dialogRefusalsWriteNothing()
{
    QFETCH(Kind, kind);
    QFETCH(QString, doc);
    QFETCH(double, amount);
    QFETCH(QString, rek);
    QFETCH(Result, expected);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // The trailing true makes IX the cancelled invoice and SX the deleted order that the last
    // three rows expect.
    F::invoice(db, QStringLiteral("IX"), QStringLiteral("C01"), 700, QString(), 0, true);
    F::order(db, QStringLiteral("SX"), QStringLiteral("C01"), 700, 0, true);
    // Comparing the whole snapshot before and after is how every refusal is shown to leave the
    // database unchanged.
    const QString before = F::snapshot(db);
    ReceiptStore s(db);
    QCOMPARE(s.saveDialog(dialog(kind, doc, amount, rek)).result, expected);
    QCOMPARE(F::snapshot(db), before);
    // Refusals come back as results; none of them goes through the prompter.
    QVERIFY(p->asked.isEmpty());
}

void TestReceiptStore::dialogAbortKeepsNothingRetryCompletes_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("abort") << false;
    QTest::newRow("retry") << true;
}

// Shows that a failed write is rolled back whole on Abort and completes exactly once on Retry.
void TestReceiptStore::dialogAbortKeepsNothingRetryCompletes()
{
    QFETCH(bool, retry);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    // The payment row cannot be written: its table is away until the repair.
    db.exec(QStringLiteral("ALTER TABLE InvoiceBayar RENAME TO InvoiceBayarAway"));
    auto prompter = std::make_shared<RepairingPrompter>();
    prompter->answer = retry ? Prompter::AnswerRetry : Prompter::AnswerAbort;
    prompter->repair = [&db] { db.exec(QStringLiteral("ALTER TABLE InvoiceBayarAway RENAME TO InvoiceBayar")); };
    // install returns the prompter it replaces. That one is put back right after the save, so a
    // failing check below cannot leave the test prompter installed.
    auto previous = Prompter::install(prompter);
    ReceiptStore s(db);
    const auto out = s.saveDialog(dialog(Kind::Bayar, QStringLiteral("I1"), 600));
    Prompter::install(previous);
    // One failure yields one prompt on both paths; Retry succeeds on its second attempt without
    // asking again.
    QCOMPARE(prompter->asked, 1);
    if (!retry) {
        // The table is renamed back by hand before comparing snapshots. The snapshot then sees the
        // same tables as before, and its equality shows the partial work of the failed attempt was
        // rolled back.
        QCOMPARE(out.result, Result::Aborted);
        db.exec(QStringLiteral("ALTER TABLE InvoiceBayarAway RENAME TO InvoiceBayar"));
        QCOMPARE(F::snapshot(db), before);
        return;
    }
    // On Retry, 600 on I1 leaves I1 and S1 at 1000 − 600 = 400, account 101 at 100 + 600 = 700 and
    // C01 at 3000 − 600 = 2400. A single payment row shows the retry did not write twice.
    QCOMPARE(out.result, Result::Saved);
    QCOMPARE(F::count(db, QStringLiteral("InvoiceBayar")), 1);
    QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("I1")).saldo), F::cents(400));
    QCOMPARE(F::cents(F::orderState(db, QStringLiteral("S1")).saldo), F::cents(400));
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(700));
    QCOMPARE(F::cents(F::customerSaldo(db, QStringLiteral("C01"))), F::cents(2400));
}

void TestReceiptStore::dialogUnpayIsTheExactInverse()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    ReceiptStore s(db);
    // Two receipts on one invoice (the second over the rest), a down payment.
    const auto a = s.saveDialog(dialog(Kind::Bayar, QStringLiteral("I1"), 333.33));
    const auto b = s.saveDialog(dialog(Kind::Bayar2, QStringLiteral("I1"), 700));
    const auto c = s.saveDialog(dialog(Kind::BayarDP, QStringLiteral("S1"), 50.05));
    QVERIFY(a.ok() && b.ok() && c.ok());
    QVERIFY(F::invoiceState(db, QStringLiteral("I1")).paid);
    // The un-pay of the invoice takes the later receipt back: PAID clears with the balance.
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { ReceiptStore::reverse(u, b.number); }));
    QVERIFY(!F::invoiceState(db, QStringLiteral("I1")).paid);
    QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("I1")).bayar), F::cents(333.33));
    // Both in one unit: their vouchers held first, in number order (LockOrder).
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
        LockOrder::holdDocuments(u, DocumentHold::receiptVoucher(), {a.number, c.number});
        ReceiptStore::reverse(u, a.number);
        ReceiptStore::reverse(u, c.number);
    }));
    QCOMPARE(F::snapshot(db), before);
}

void TestReceiptStore::dialogNumbers()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // Another receipt of the user (an other receipt, 7) and of another user (30).
    db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, Status) VALUES ('000000000701', ?, '1')"), {F::day()});
    db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM) VALUES ('000000003002', ?)"), {F::day()});
    ReceiptStore s(db);
    // Bayar and BayarDP propose the same number because they share one series.
    QCOMPARE(s.proposeNumber(Kind::Bayar), QStringLiteral("000000000801"));
    QCOMPARE(s.proposeNumber(Kind::BayarDP), QStringLiteral("000000000801"));
    const QString yy = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
    // The BKM rows inserted above do not touch the Bayar2 series, which still starts at 00001.
    QCOMPARE(s.proposeNumber(Kind::Bayar2), QStringLiteral("01.") + yy + QStringLiteral(".00001"));

    // The proposal is taken meanwhile by another workstation: the save draws the next.
    auto other = tdb.openAnother();
    ReceiptStore s2(*other);
    // The second connection saves first and takes 801, so the first connection's Bayar, proposed
    // 801, is saved as 901.
    QCOMPARE(s2.saveDialog(dialog(Kind::BayarDP, QStringLiteral("S1"), 10)).number, QStringLiteral("000000000801"));
    QCOMPARE(s.saveDialog(dialog(Kind::Bayar, QStringLiteral("I1"), 10)).number, QStringLiteral("000000000901"));
    // The other connection drew only from the shared series, so Bayar2 still gets its first number
    // and its proposal then moves to 00002.
    QCOMPARE(s.saveDialog(dialog(Kind::Bayar2, QStringLiteral("I1"), 10)).number,
             QStringLiteral("01.") + yy + QStringLiteral(".00001"));
    QCOMPARE(s.proposeNumber(Kind::Bayar2), QStringLiteral("01.") + yy + QStringLiteral(".00002"));
    // The branch number counts no per-user receipt.
    QCOMPARE(s.proposeNumber(Kind::Bayar), QStringLiteral("000000001001"));
}

// The same voucher is saved into a bank account (102) and into the prepaid account (109); the two
// differ in Status and in which way the account's balance moves.
void TestReceiptStore::voucherSaveAndDeleteRestore_data()
{
    QTest::addColumn<QString>("rek");
    QTest::addColumn<bool>("prepaid");
    QTest::newRow("bank") << "102" << false;
    QTest::newRow("prepaid account") << "109" << true;
}

void TestReceiptStore::voucherSaveAndDeleteRestore()
{
    QFETCH(QString, rek);
    QFETCH(bool, prepaid);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    // Each account is read at its own starting balance, since 102 and 109 do not start alike.
    const double bankBefore = F::bankSaldo(db, rek);
    ReceiptStore s(db);
    // Two customers; the typed customer of I3 is replaced by the invoice's own;
    // I2 paid by two lines; a cleared line of 0 is passed over.
    const auto out = s.saveVoucher(voucher({line(QStringLiteral("I3"), 500, QStringLiteral("C01")),
                                            line(QStringLiteral("I2"), 1500.75), line(QStringLiteral("I1"), 0),
                                            line(QStringLiteral("I2"), 499.25)},
                                           rek));
    QCOMPARE(out.result, Result::Saved);
    // On empty books the first voucher takes 000000000101 from the same series the dialog receipts
    // use.
    QCOMPARE(out.number, QStringLiteral("000000000101"));
    const double total = 2500;
    auto v = db.query(QStringLiteral("SELECT Jumlah, Status, Penyetor, RekID, KodePerusahaan, KodeCabang, TglClear, "
                                     "NamaBank, Debitur, NoCek FROM BKM WHERE NoBKM = ?"),
                      {out.number});
    QVERIFY(v.next());
    QCOMPARE(F::cents(Db::toDouble(v.value(0))), F::cents(total));
    // Status is "10" for the prepaid account and "0" for a bank account.
    QCOMPARE(Db::toText(v.value(1)), prepaid ? QStringLiteral("10") : QStringLiteral("0"));
    QCOMPARE(Db::toText(v.value(2)), QStringLiteral("CV MAJU"));
    QCOMPARE(Db::toText(v.value(3)), rek);
    QCOMPARE(Db::toText(v.value(4)), QStringLiteral("001"));
    QCOMPARE(Db::toDate(v.value(6)), F::day());
    QCOMPARE(Db::toText(v.value(7)), QStringLiteral("BCA"));
    QCOMPARE(Db::toText(v.value(8)), QStringLiteral("BUDI"));
    v.finish();
    // Three payment rows: I3 and the two separate lines on I2, which are not merged. The zero line
    // writes no row.
    QCOMPARE(F::count(db, QStringLiteral("InvoiceBayar")), 3);
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT KodeCus FROM InvoiceBayar WHERE NoInvoice = 'I3'"))),
             QStringLiteral("C02"));
    QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("I2")).saldo), 0);
    QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("I2")).bayar), F::cents(2000));
    QVERIFY(F::invoiceState(db, QStringLiteral("I2")).paid);
    QVERIFY(F::invoiceState(db, QStringLiteral("I3")).paid);
    QVERIFY(!F::invoiceState(db, QStringLiteral("I1")).paid);
    // C01 drops by I2's 2000 to 1000 and C02 by I3's 500 to 0, so I3 is C02's invoice despite the
    // C01 typed on its line.
    QCOMPARE(F::cents(F::customerSaldo(db, QStringLiteral("C01"))), F::cents(1000));
    QCOMPARE(F::cents(F::customerSaldo(db, QStringLiteral("C02"))), 0);
    // A prepaid account goes down by the total, while a bank account goes up by it.
    QCOMPARE(F::cents(F::bankSaldo(db, rek)), F::cents(prepaid ? bankBefore - total : bankBefore + total));
    // The voucher's sales orders are not the voucher's business.
    QCOMPARE(F::cents(F::orderState(db, QStringLiteral("S1")).saldo), F::cents(1000));

    // The loaded voucher has the three stored lines with I2 first, not the typed order that began
    // with I3, and the third line carries the customer name "CV MAJU".
    const auto loaded = s.loadVoucher(out.number);
    QVERIFY(loaded);
    QCOMPARE(loaded->lines.size(), 3);
    QCOMPARE(loaded->lines.at(0).document, QStringLiteral("I2"));
    QCOMPARE(loaded->lines.at(2).name, QStringLiteral("CV MAJU"));

    // A successful delete reports Saved. The snapshot then matches the one taken before the save,
    // and deleting the same number again reports NotFound.
    QCOMPARE(s.deleteVoucher(out.number).result, Result::Saved);
    QCOMPARE(F::snapshot(db), before);
    QCOMPARE(s.deleteVoucher(out.number).result, Result::NotFound);
}

void TestReceiptStore::voucherEditIsDeleteAndNewSave()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    ReceiptStore s(db);
    // The stored voucher pays I1 in full and 800 of I2's 2000.
    const auto out = s.saveVoucher(voucher({line(QStringLiteral("I1"), 1000), line(QStringLiteral("I2"), 800)}));
    QVERIFY(out.ok());
    // Edit: the whole of I1 again plus what the voucher held on I2 and more of it,
    // with another account on screen: the stored account stays.
    auto edited = voucher({line(QStringLiteral("I1"), 1000), line(QStringLiteral("I2"), 2000),
                           line(QStringLiteral("I3"), 100)},
                          QStringLiteral("101"));
    edited.number = out.number;
    edited.numberProposed = false;
    QCOMPARE(s.replaceVoucher(edited).result, Result::Saved);

    // The same books with the new voucher saved once, on a fresh database.
    LUMERAK_TEST_DB(fresh);
    F::books(fresh.db());
    ReceiptStore s2(fresh.db());
    auto again = edited;
    again.rekId = QStringLiteral("102");
    QVERIFY(s2.saveVoucher(again).ok());
    QCOMPARE(F::snapshot(db), F::snapshot(fresh.db()));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT RekID FROM BKM"))), QStringLiteral("102"));
    QCOMPARE(F::cents(F::num(db, QStringLiteral("SELECT Jumlah FROM BKM"))), F::cents(3100));

    // An edit beyond the balance is refused whole: the stored voucher stays.
    const QString before = F::snapshot(db);
    // I3 has only 500 open, so a single line of 600 is refused. The detail names the invoice and
    // the original voucher is neither deleted nor changed.
    auto over = edited;
    over.lines = {line(QStringLiteral("I3"), 600)};
    const auto refused = s.replaceVoucher(over);
    QCOMPARE(refused.result, Result::OverBalance);
    QCOMPARE(refused.detail, QStringLiteral("I3"));
    QCOMPARE(F::snapshot(db), before);
}

// The detail names the first invoice that fails. Lines on one invoice are summed before the
// balance check: 600 + 400.01 on I1 exceeds its 1000 though neither line does alone. Refusals not
// tied to an invoice carry empty detail.
void TestReceiptStore::voucherRefusalsWriteNothing_data()
{
    QTest::addColumn<QStringList>("invoices");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QString>("rek");
    QTest::addColumn<Result>("expected");
    QTest::addColumn<QString>("detail");

    QTest::newRow("unknown invoice") << QStringList{"I1", "I9"} << QList<double>{10, 10} << "102"
                                     << Result::NoDocument << "I9";
    QTest::newRow("cancelled invoice") << QStringList{"IX"} << QList<double>{10} << "102" << Result::Cancelled << "IX";
    QTest::newRow("over the balance") << QStringList{"I2", "I3"} << QList<double>{100, 500.01} << "102"
                                      << Result::OverBalance << "I3";
    QTest::newRow("over the balance by two lines") << QStringList{"I1", "I1"} << QList<double>{600, 400.01} << "102"
                                                   << Result::OverBalance << "I1";
    QTest::newRow("unknown account") << QStringList{"I1"} << QList<double>{10} << "999" << Result::UnknownAccount << "";
    QTest::newRow("no amount") << QStringList{"I1"} << QList<double>{0} << "102" << Result::NotPositive << "";
}

void TestReceiptStore::voucherRefusalsWriteNothing()
{
    QFETCH(QStringList, invoices);
    QFETCH(QList<double>, amounts);
    QFETCH(QString, rek);
    QFETCH(Result, expected);
    QFETCH(QString, detail);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    F::invoice(db, QStringLiteral("IX"), QStringLiteral("C01"), 700, QString(), 0, true);
    const QString before = F::snapshot(db);
    QList<ReceiptStore::Line> lines;
    // Lines are paired by index from the two columns, so each row's lists must have the same
    // length.
    for (int i = 0; i < invoices.size(); ++i)
        lines << line(invoices.at(i), amounts.at(i));
    ReceiptStore s(db);
    const auto out = s.saveVoucher(voucher(lines, rek));
    QCOMPARE(out.result, expected);
    QCOMPARE(out.detail, detail);
    QCOMPARE(F::snapshot(db), before);
}

// Each change marks the one stored voucher. A journalled voucher reports its JurnalID as detail,
// and either Setor or a deposit number counts as deposited. A Null or "1" Status takes the row out
// of the voucher screen's reach entirely, hence NotFound.
void TestReceiptStore::frozenVouchersRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<Result>("expected");
    QTest::addColumn<QString>("detail");
    QTest::newRow("journalled") << "UPDATE BKM SET DiJurnal = TRUE, JurnalID = 'J-77'" << Result::Journalled << "J-77";
    QTest::newRow("deposited") << "UPDATE BKM SET Setor = TRUE" << Result::Deposited << "";
    QTest::newRow("deposit number") << "UPDATE BKM SET NoSetor = 'SET-1'" << Result::Deposited << "";
    QTest::newRow("cleared") << "UPDATE BKM SET Clear = TRUE" << Result::Cleared << "";
    QTest::newRow("dialog receipt") << "UPDATE BKM SET Status = NULL" << Result::NotFound << "";
    QTest::newRow("other receipt") << "UPDATE BKM SET Status = '1'" << Result::NotFound << "";
}

void TestReceiptStore::frozenVouchersRefused()
{
    QFETCH(QString, change);
    QFETCH(Result, expected);
    QFETCH(QString, detail);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    ReceiptStore s(db);
    const auto out = s.saveVoucher(voucher({line(QStringLiteral("I1"), 400)}));
    QVERIFY(out.ok());
    // The update has no WHERE clause, which is enough here because the books hold just this one
    // receipt.
    db.exec(change);
    const QString before = F::snapshot(db);
    // frozen, deleteVoucher and replaceVoucher must all report the same result, and none of them
    // may change the snapshot.
    QCOMPARE(s.frozen(out.number).result, expected);
    const auto del = s.deleteVoucher(out.number);
    QCOMPARE(del.result, expected);
    QCOMPARE(del.detail, detail);
    auto edited = voucher({line(QStringLiteral("I1"), 100)});
    edited.number = out.number;
    edited.numberProposed = false;
    QCOMPARE(s.replaceVoucher(edited).result, expected);
    QCOMPARE(F::snapshot(db), before);
}

void TestReceiptStore::twoConnectionsPayOneLastBalance()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto other = tdb.openAnother();
    ReceiptStore a(db), b(*other);
    // Both screens read the same open balance of I3 ...
    QCOMPARE(F::cents(a.openInvoice(QStringLiteral("I3"))->saldo), F::cents(500));
    QCOMPARE(F::cents(b.openInvoice(QStringLiteral("I3"))->saldo), F::cents(500));
    // ... the first to save takes it, the second is refused and writes nothing.
    QVERIFY(a.saveVoucher(voucher({line(QStringLiteral("I3"), 500)})).ok());
    const QString before = F::snapshot(db);
    // The second voucher also has a valid line on I2, yet the whole voucher is refused. The
    // balance is judged at save time, not by what the screen read earlier.
    const auto second = b.saveVoucher(voucher({line(QStringLiteral("I2"), 5), line(QStringLiteral("I3"), 500)}));
    QCOMPARE(second.result, Result::OverBalance);
    QCOMPARE(second.detail, QStringLiteral("I3"));
    QCOMPARE(F::snapshot(db), before);
}

// The voucher's words are those of its total rounded to a whole number; a
// dialog receipt's those of the amount as received (the English words drop
// the fraction).
void TestReceiptStore::amountInWords_data()
{
    QTest::addColumn<bool>("isVoucher");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("wordsOf");
    // Vouchers take the words of the rounded total: 1817.60 becomes 1818 and 1500.49 becomes 1500.
    QTest::newRow("voucher, fraction rounds up") << true << 1817.60 << "1818";
    QTest::newRow("voucher, fraction rounds down") << true << 1500.49 << "1500";
    QTest::newRow("voucher, whole") << true << 1200.0 << "1200";
    QTest::newRow("dialog, as received") << false << 817.60 << ""; // GetTerbilang of the amount
}

void TestReceiptStore::amountInWords()
{
    QFETCH(bool, isVoucher);
    QFETCH(double, amount);
    QFETCH(QString, wordsOf);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    ReceiptStore s(db);
    // Both kinds pay I2, whose 2000 balance covers every amount in the table.
    const auto out = isVoucher ? s.saveVoucher(voucher({line(QStringLiteral("I2"), amount)}))
                               : s.saveDialog(dialog(Kind::Bayar, QStringLiteral("I2"), amount));
    QCOMPARE(out.result, Result::Saved);
    // The stored Terbilang is compared with the trimmed words, from GetTerbilang of the raw amount
    // for a dialog receipt or of the rounded figure for a voucher.
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT Terbilang FROM BKM WHERE NoBKM = ?"), {out.number})),
             (wordsOf.isEmpty() ? GetTerbilang(amount) : GetTerbilang(wordsOf)).trimmed());
}

void TestReceiptStore::voucherNumbers()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    ReceiptStore s(db);
    // A dialog receipt of the user counts for the voucher's number too.
    QVERIFY(s.saveDialog(dialog(Kind::Bayar, QStringLiteral("I1"), 10)).ok());
    QCOMPARE(s.proposeVoucherNumber(), QStringLiteral("000000000201"));
    // A typed number in use is refused.
    auto typed = voucher({line(QStringLiteral("I2"), 10)});
    typed.number = QStringLiteral("000000000101");
    typed.numberProposed = false;
    const QString before = F::snapshot(db);
    // A typed number that matches an existing receipt is refused whole.
    QCOMPARE(s.saveVoucher(typed).result, Result::NumberTaken);
    QCOMPARE(F::snapshot(db), before);
    // A free typed number is kept as typed.
    typed.number = QStringLiteral("KW-7");
    // A typed number not in use is kept as typed and does not consume the series: the other
    // connection below still gets 201.
    QCOMPARE(s.saveVoucher(typed).number, QStringLiteral("KW-7"));
    // The proposal, taken meanwhile by another workstation, gives way to the next.
    auto proposed = voucher({line(QStringLiteral("I2"), 10)});
    // The proposal is 201, kept while the other connection saves first and takes it. This save
    // then moves on to 301 instead of failing as NumberTaken.
    proposed.number = s.proposeVoucherNumber();
    auto other = tdb.openAnother();
    QCOMPARE(ReceiptStore(*other).saveVoucher(voucher({line(QStringLiteral("I3"), 10)})).number,
             QStringLiteral("000000000201"));
    QCOMPARE(s.saveVoucher(proposed).number, QStringLiteral("000000000301"));
}

void TestReceiptStore::searchesBindAndFilter()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // The customer name holds both % and an apostrophe, so the name search shows whether its text
    // is matched literally.
    F::customer(db, QStringLiteral("C03"), QStringLiteral("100% O'NEIL"), 0);
    // I4 has 80 open and is dated ten days before the fixture day; the flags match the uncancelled
    // invoices above.
    F::invoice(db, QStringLiteral("I4"), QStringLiteral("C03"), 80, QString(), 0, false, F::day().addDays(-10));
    F::invoice(db, QStringLiteral("IX"), QStringLiteral("C01"), 700, QString(), 0, true);
    ReceiptStore s(db);
    // v1 pays 30 of I4 and 20 of I3 and is dated two days after the fixture day, which keeps its
    // payment date apart from the invoice dates.
    auto v1 = voucher({line(QStringLiteral("I4"), 30), line(QStringLiteral("I3"), 20)});
    v1.tgl = F::day().addDays(2);
    QVERIFY(s.saveVoucher(v1).ok());
    QVERIFY(s.saveVoucher(voucher({line(QStringLiteral("I2"), 2000)})).ok());
    QVERIFY(s.saveDialog(dialog(Kind::Bayar, QStringLiteral("I1"), 5)).ok()); // not a voucher of the screen

    // The column of the rows found; a voucher search read a page at a time
    // must give the rows of the whole read, in its order.
    auto rows = [&](const std::optional<ReceiptStore::Query> &q, int column) {
        if (!q)
            return QStringList{QStringLiteral("bad")};
        if (!q->keys.isEmpty() && voucherLines(db, *q, 1) != voucherLines(db, *q))
            return QStringList{QStringLiteral("pages differ")};
        QStringList out;
        auto r = db.query(q->sql, q->values);
        while (r.next())
            out << Db::toText(r.value(column));
        return out;
    };
    // Every voucher row, as the search read them from the view before.
    QCOMPARE(voucherLines(db, *ReceiptStore::voucherSearch(ReceiptStore::VoucherCriterion::None, QString())),
             statementLines(db, QStringLiteral("SELECT KodeCus, NamaCus, NoBKM, TglBKM, NoInvoice, TglInvoice, Jumlah, RekID, NamaBank, NoCek, TglJTP FROM QryCustomerReceive ORDER BY KodeCus, NoBKM, NoInvoice"), {}, kVoucherCells));
    using VC = ReceiptStore::VoucherCriterion;
    using IC = ReceiptStore::InvoiceCriterion;
    // Column 4 is the invoice number. The dialog receipt on I1 is absent, and I2, I3 and I4 appear
    // once each.
    QCOMPARE(rows(ReceiptStore::voucherSearch(VC::None, QString()), 4), (QStringList{"I2", "I3", "I4"}));
    QCOMPARE(rows(ReceiptStore::voucherSearch(VC::CustomerName, QStringLiteral("100% O'N")), 4), QStringList{"I4"});
    // A bare % matches only the name containing a literal %, so it is not taken as a wildcard.
    QCOMPARE(rows(ReceiptStore::voucherSearch(VC::CustomerName, QStringLiteral("%")), 4), QStringList{"I4"});
    // "0101" matches part of v1's number, giving both its lines; the second voucher's number does
    // not contain it.
    QCOMPARE(rows(ReceiptStore::voucherSearch(VC::ReceiptNo, QStringLiteral("0101")), 4), (QStringList{"I3", "I4"}));
    // Payment Date is the receipt's date, Invoice Date the invoice's.
    QCOMPARE(rows(ReceiptStore::voucherSearch(VC::PaymentDate, QStringLiteral("17/03/2024")), 4), (QStringList{"I3", "I4"}));
    QCOMPARE(rows(ReceiptStore::voucherSearch(VC::InvoiceDate, QStringLiteral("05/03/2024")), 4), QStringList{"I4"});
    // A day that does not exist fails to parse, so no query is built.
    QCOMPARE(rows(ReceiptStore::voucherSearch(VC::PaymentDate, QStringLiteral("31/02/2024")), 4), QStringList{"bad"});
    // The quoted text is bound as a value; it matches no invoice and BKM is still there for the
    // searches that follow.
    QCOMPARE(rows(ReceiptStore::voucherSearch(VC::InvoiceNo, QStringLiteral("'; DROP TABLE BKM; --")), 4), QStringList{});

    // Invoices with a balance; cancelled ones never.
    QCOMPARE(rows(ReceiptStore::invoiceSearch(IC::None, QString()), 2), (QStringList{"I1", "I3", "I4"}));
    // The balance criterion keeps invoices whose balance is at least the figure, so 0 brings back
    // I2; 480 keeps I3 at 480 exactly and 481 leaves only I1.
    QCOMPARE(rows(ReceiptStore::invoiceSearch(IC::Balance, QStringLiteral("0")), 2), (QStringList{"I1", "I2", "I3", "I4"}));
    QCOMPARE(rows(ReceiptStore::invoiceSearch(IC::Balance, QStringLiteral("480")), 2), (QStringList{"I1", "I3"}));
    QCOMPARE(rows(ReceiptStore::invoiceSearch(IC::Balance, QStringLiteral("481")), 2), (QStringList{"I1"}));
    QCOMPARE(rows(ReceiptStore::invoiceSearch(IC::CustomerCode, QStringLiteral("C0")), 2), (QStringList{"I1", "I3", "I4"}));
    // "X" is contained only in IX, which is cancelled, so nothing is found.
    QCOMPARE(rows(ReceiptStore::invoiceSearch(IC::InvoiceNo, QStringLiteral("X")), 2), QStringList{});
    // I4, dated ten days earlier, is left out of the date match.
    QCOMPARE(rows(ReceiptStore::invoiceSearch(IC::InvoiceDate, QStringLiteral("15/03/2024")), 2), (QStringList{"I1", "I3"}));
    QCOMPARE(rows(ReceiptStore::invoiceSearch(IC::InvoiceDate, QStringLiteral("next week")), 2), QStringList{"bad"});
}

void TestReceiptStore::voucherPagesReadInTheirOrder_data()
{
    QTest::addColumn<int>("run");
    // The runs of the search of every payment: the payments without a
    // customer (first on the embedded engine, last on PostgreSQL), those with
    // one, and a later page of them after a row read.
    QTest::newRow("first page") << 0;
    QTest::newRow("second run") << 1;
    QTest::newRow("page after a row") << 2;
}

// The customer payment window's search of every payment shows its first page
// by reading the payment lines through ix_InvoiceBayar_KodeCus in the
// window's order, stopping at the page's end; never every payment of the
// statuses (found through an index on the status) sorted before the first
// row, as the embedded engine, without statistics, otherwise plans it. The
// books hold other receipts (status "10") beside the payments.
void TestReceiptStore::voucherPagesReadInTheirOrder()
{
    QFETCH(int, run);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    F::books(db);
    {
        // A recursive CTE yields the numbers 1 to 3000, shared by both inserts below.
        const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) ");
        UnitOfWork u(db);
        // 3000 receipts R100001 to R103000. Every third gets Status "10", so one in three rows is
        // a receipt of another kind.
        u.exec(numbers + QStringLiteral("INSERT INTO BKM (TglBKM, NoBKM, CaraBayar, RekID, Jumlah, Status) SELECT ?, "
                                        "'R' || CAST(100000 + i AS VARCHAR(10)), 'CASH', '101', 10, "
                                        "CASE WHEN i % 3 = 0 THEN '10' ELSE '0' END FROM n"),
               {F::day()});
        // A payment line only for the receipts with Status "0": 2000 lines on I1 spread over 300
        // customer codes, C1000 to C1299.
        u.exec(numbers + QStringLiteral("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, Jumlah) SELECT 'I1', ?, "
                                        "'R' || CAST(100000 + i AS VARCHAR(10)), 'C' || CAST(1000 + i % 300 AS VARCHAR(10)), 10 "
                                        "FROM n WHERE i % 3 <> 0"),
               {F::day()});
        // Both inserts are committed together in one unit.
        u.commit();
    }
    // ANALYZE gives PostgreSQL statistics; the embedded engine is planned without any, as the
    // comment above describes.
    if (db.isPostgres())
        db.exec(QStringLiteral("ANALYZE"));
    const auto q = ReceiptStore::voucherSearch(ReceiptStore::VoucherCriterion::None, QString());
    // Non-empty keys mean the search can be paged; without them PagedQuery would have nothing to
    // continue from.
    QVERIFY(q && !q->keys.isEmpty());
    PagedQuery pages(db, q->unordered, q->values, q->keys);
    QVariantList values;
    if (run >= 1)
        pages.pageRead(100, 0, {}); // the first run found nothing: on to the second
    // Stands for the last row of a read of 500. Cells 0, 2 and 4 hold customer, receipt number and
    // invoice in the search's column order, and cell 11 is also set, so the next page continues
    // after that row.
    if (run == 2) {
        QVariantList row(12);
        row[0] = QStringLiteral("C1100");
        row[2] = QStringLiteral("R101000");
        row[4] = QStringLiteral("I1");
        row[11] = 5;
        pages.pageRead(500, 500, row);
    }
    // The plan is taken for a page of 100 on the first run and of 500 on the later ones.
    const QString sql = pages.pageStatement(run == 0 ? 100 : 500, &values);
    QStringList plan;
    // Each engine has its own explain syntax, and the plan text sits in the last column of every
    // row it returns.
    QSqlQuery r = db.query((db.isPostgres() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql,
                           values);
    while (r.next())
        plan << Db::toText(r.value(r.record().count() - 1));
    const QString text = plan.join(u'\n');
    // The plan must go through ix_InvoiceBayar_KodeCus; the plan text is printed when it does not.
    QVERIFY2(text.contains(QLatin1String("ix_InvoiceBayar_KodeCus"), Qt::CaseInsensitive), qPrintable(text));
    // On PostgreSQL no line may begin with a Sort or Incremental Sort node; on the embedded engine
    // no temporary B-tree may be built for the ORDER BY. Either would mean rows are sorted before
    // the first one is returned.
    if (db.isPostgres())
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("^\\s*(->\\s*)?(Incremental )?Sort"),
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(text));
    else
        QVERIFY2(!text.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")), qPrintable(text));
}

// QTEST_MAIN supplies main() and runs every private slot; the moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReceiptStore)
#include "tst_receiptstore.moc"
