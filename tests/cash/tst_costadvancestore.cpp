// Cost advances in the database: the payout and the three kinds of settlement
// with every figure they move (both balances, the used budgets, the rows),
// each delete bringing all of it back, the refusals that write nothing, two
// workstations settling one advance, an Abort midway; the search, the load
// and both prints; the cost report over a settlement; and the settlement
// journal of the batch run.
// LUMERAK_BOTH_ENGINES
#include "cash/CostAdvanceStore.h"
#include "cash/OtherPaymentStore.h"
#include "cash/OtherReceiptStore.h"
#include "core/UnitOfWork.h"
#include "journals/JurnalAdvance.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/CostReports.h"
#include "report/CetakLaporan.h"
#include "report/ReportRows.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

using F = CashFixture;
using Kind = CostAdvanceStore::Kind;
using R = VoucherOutcome::Result;

// Registers the outcome enum with Qt's metatype system, which QTest::addColumn and QFETCH need in
// order to carry it as a column of the refusal table.
Q_DECLARE_METATYPE(VoucherOutcome::Result)

namespace {

// Period key shared by the ledger context and by the BB balance lookups, so ledgerSaldo reads only
// the rows of the period the stores post into.
const QString kPeriode = QStringLiteral("032024");

// Every store and journal run here gets this same context, so they all post into the kPeriode
// period.
LedgerContext ledger() { return {kPeriode, "03", "2024", "01", "3200"}; }

// Builds a store with the same branch, company and ledger arguments on any connection, so a store
// made on a second connection, as in the two-workstation test, writes rows alike.
CostAdvanceStore store(Db &db) { return CostAdvanceStore(db, QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("01"), ledger()); }

// Seeds the fixture's books and then the cost items B01 and B02 that the settlements book against;
// every test starts from this.
void books(Db &db)
{
    F::books(db);
    F::costItems(db);
}

// A payout from cash account 101 into prepaid account 108 unless other accounts are given; the
// refusal rows pass an empty cash account or swapped pairs to reach the account checks. The cheque
// number, bank and due date are filled so the checks can see which row each of them reaches.
CostAdvanceStore::Payout payout(double amount, const QString &cash = QStringLiteral("101"),
                                const QString &prepaid = QStringLiteral("108"))
{
    CostAdvanceStore::Payout p;
    p.tgl = F::day();
    p.caraBayar = QStringLiteral("CASH");
    p.rekId = cash;
    p.prepaidRekId = prepaid;
    p.person = QStringLiteral("E01 | ANI");
    p.memo = QStringLiteral(" ");
    p.noCek = QStringLiteral("CK-1");
    p.bankCek = QStringLiteral("BCA");
    p.tglJtp = F::day().addDays(2);
    p.jumlah = amount;
    return p;
}

// One cost line per code, paired by index with amounts, so codes and amounts must be equally long.
// The cheque bank differs from the payout's, so the settlement rows show which of the two they
// took.
CostAdvanceStore::Settlement settlement(const QString &advance, const QStringList &codes, const QList<double> &amounts,
                                        const QString &cash = QStringLiteral("101"))
{
    CostAdvanceStore::Settlement s;
    s.advanceNumber = advance;
    s.tgl = F::day();
    s.caraBayar = QStringLiteral("CASH");
    s.rekId = cash;
    s.person = QStringLiteral("E01 | ANI");
    s.noCek = QStringLiteral("CK-2");
    s.bankCek = QStringLiteral("MANDIRI");
    s.tglJtp = F::day();
    // B01 lines take K01 and every other code K02; the third field of each line stays empty.
    for (int i = 0; i < codes.size(); ++i)
        s.lines << CostAdvanceStore::CostLine{codes.at(i), codes.at(i) == QLatin1String("B01") ? QStringLiteral("K01")
                                                                                               : QStringLiteral("K02"),
                                              {}, amounts.at(i)};
    return s;
}

// Money is compared in whole cents, so float noise never fails a check; for example 300.47 becomes
// 30047 on both sides.
qint64 toCents(double v) { return qRound64(v * 100.0); }
double num(Db &db, const QString &sql, const QVariantList &v = {}) { return F::num(db, sql, v); }
qint64 count(Db &db, const QString &sql, const QVariantList &v = {}) { return F::count(db, sql, v); }
// Closing balance of one chart account in BB for kPeriode; the journal test compares its change
// with the change of the matching bank balance.
double ledgerSaldo(Db &db, const QString &acc)
{
    return num(db, QStringLiteral("SELECT SaldoAkhir FROM BB WHERE Periode = ? AND KodeAcc = ?"), {kPeriode, acc});
}

// Renders the request into a temporary directory and returns the squeezed text of the PDF; the
// directory and file are removed when the function returns, after the text has been read.
QString pdfOf(Db &db, const ReportRequest &r)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    CetakLaporan::renderToPdf(db, r, path);
    return squeezed(pdfText(path));
}

// Result of one batch run together with every line it reported through its callback, so that
// refusals can be checked by their text.
struct Run {
    BatchJournalRun::Result result;
    QStringList lines;
};
// Journalises only the payments kind for the fixture day, with today set five days later; the
// journal test checks that every Jurnal row carries that later day.
Run journalise(Db &db)
{
    JournalRunContext c;
    c.transactionDate = F::day();
    c.today = F::day().addDays(5);
    c.ledger = ledger();
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    Run out;
    out.result = run.run({JournalKind::Payments}, [&](const QString &l) { out.lines << l; });
    return out;
}

} // namespace

class TestCostAdvanceStore : public QObject {
    Q_OBJECT
private slots:
    // Resets the fixture state before each test function and each data row, so no row inherits
    // another's language or globals.
    void init() { F::setState(); }

    void payoutSettleAndDeleteMoveEveryFigure_data();
    void payoutSettleAndDeleteMoveEveryFigure();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void twoWorkstationsSettleOneAdvance();
    void settlementDeleteWithoutItsAdvance_data();
    void settlementDeleteWithoutItsAdvance();
    void abortMidwayLeavesNothing();
    void searchLoadAndPrint();
    void costReportListsTheSettlement();
    void journalOfEachSettlement_data();
    void journalOfEachSettlement();
    void journalRefusals_data();
    void journalRefusals();
    void vouchersWithATimeOfDayJournalled();
};

// Three payouts, each followed by a settlement: an overplus whose inputs need rounding, an exact
// one and a shortage. storedAdvance and stored hold the cent-rounded figures the store writes,
// kind is the expected settlement kind, and difference is the unsigned gap between the stored
// advance and the stored costs.
void TestCostAdvanceStore::payoutSettleAndDeleteMoveEveryFigure_data()
{
    QTest::addColumn<double>("advance");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<double>("storedAdvance");
    QTest::addColumn<QList<double>>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("difference");
    // 1000.555 is stored as 1000.56 and the lines as 400.10 and 299.99; their sum of 700.09 leaves
    // 1000.56 − 700.09 = 300.47 to come back into cash 101.
    QTest::newRow("overplus, fractions") << 1000.555 << QStringList{"B01", "B02"} << QList<double>{400.1, 299.994} << "101"
                                         << 1000.56 << QList<double>{400.1, 299.99} << int(Kind::Overplus) << 300.47;
    // The costs 100.25 + 150.25 equal the 250.5 advance, so the difference is 0, yet the kind is
    // still Overplus; the zero line is dropped and only two rows are stored.
    QTest::newRow("exact, a zero line skipped") << 250.5 << QStringList{"B01", "B02", "B02"}
                                                << QList<double>{100.25, 0, 150.25} << "102" << 250.5
                                                << QList<double>{100.25, 150.25} << int(Kind::Overplus) << 0.0;
    // The costs 800.01 + 0.01 + 400.40 = 1200.42 exceed the 1000 advance by 200.42, which bank 102
    // pays out; 800.005 is stored as 800.01.
    QTest::newRow("shortage from the bank") << 1000.0 << QStringList{"B01", "B01", "B02"}
                                            << QList<double>{800.005, 0.01, 400.4} << "102" << 1000.0
                                            << QList<double>{800.01, 0.01, 400.4} << int(Kind::Shortage) << 200.42;
}

void TestCostAdvanceStore::payoutSettleAndDeleteMoveEveryFigure()
{
    QFETCH(double, advance);
    QFETCH(QStringList, codes);
    QFETCH(QList<double>, amounts);
    QFETCH(QString, cash);
    QFETCH(double, storedAdvance);
    QFETCH(QList<double>, stored);
    QFETCH(int, kind);
    QFETCH(double, difference);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // Snapshot of the whole books before anything is written; the final delete must bring them
    // back to exactly this.
    const QString before = F::snapshot(db);
    CostAdvanceStore s = store(db);

    // Payout: cash 101 down, prepaid 108 up, the pair tied by their numbers.
    const auto paid = s.payout(payout(advance));
    QCOMPARE(paid.result, R::Saved);
    // Number and detail are both the first number of a fresh book; NoTarik on the payment and
    // NoSetor on the receipt carry it to tie the pair.
    QCOMPARE(paid.number, QStringLiteral("000000000101"));
    QCOMPARE(paid.detail, QStringLiteral("000000000101"));
    // The fixture starts 101 at 1000 and 108 at 300, and the rounded advance moves both; with
    // 1000.56, for example, 101 ends at −0.56 and 108 at 1300.56.
    QCOMPARE(toCents(F::bankSaldo(db, "101")), toCents(1000 - storedAdvance));
    QCOMPARE(toCents(F::bankSaldo(db, "108")), toCents(300 + storedAdvance));
    {
        auto k = db.query(QStringLiteral("SELECT Status, RekID, NoTarik, Jumlah, JumlahBiaya, Accepted, KodePenerima, "
                                         "KodeCabang, KodePerusahaan, Keterangan, Penerima, DiJurnal FROM BKK"));
        QVERIFY(k.next());
        // The advance's payment row and its receipt row both carry status 11; the settlement rows
        // below carry 12 for an overplus and 13 for a shortage.
        QCOMPARE(Db::toText(k.value(0)), QStringLiteral("11"));
        QCOMPARE(Db::toText(k.value(1)), QStringLiteral("101"));
        QCOMPARE(Db::toText(k.value(2)), paid.detail);
        QCOMPARE(toCents(Db::toDouble(k.value(3))), toCents(storedAdvance));
        QCOMPARE(toCents(Db::toDouble(k.value(4))), toCents(storedAdvance));
        // A fresh advance is neither accepted nor journalled.
        QVERIFY(!Db::toBool(k.value(5)));
        QCOMPARE(Db::toText(k.value(6)), QStringLiteral("E01"));
        QCOMPARE(Db::toText(k.value(7)), QStringLiteral("01"));
        QCOMPARE(Db::toText(k.value(8)), QStringLiteral("001"));
        // The note is built from the whole person text, while KodePenerima keeps only the code
        // before the bar.
        QCOMPARE(Db::toText(k.value(9)), QStringLiteral("Cost Advance E01 | ANI"));
        QCOMPARE(Db::toText(k.value(10)), QStringLiteral("E01 | ANI"));
        QVERIFY(!Db::toBool(k.value(11)));
        QVERIFY(!k.next());
        // Exactly one receipt row exists, in the prepaid account, and its NoSetor points back at
        // the payment's number.
        auto m = db.query(QStringLiteral("SELECT Status, RekID, NoSetor, Jumlah, Keterangan, KodeCabang, KodePerusahaan FROM BKM"));
        QVERIFY(m.next());
        QCOMPARE(Db::toText(m.value(0)), QStringLiteral("11"));
        QCOMPARE(Db::toText(m.value(1)), QStringLiteral("108"));
        QCOMPARE(Db::toText(m.value(2)), paid.number);
        QCOMPARE(toCents(Db::toDouble(m.value(3))), toCents(storedAdvance));
        QCOMPARE(Db::toText(m.value(4)), QStringLiteral("Cost Advance E01 | ANI"));
        QCOMPARE(Db::toText(m.value(5)), QStringLiteral("01"));
        QCOMPARE(Db::toText(m.value(6)), QStringLiteral("001"));
        QVERIFY(!m.next());
    }
    // Loading by number gives the advance kind with both accounts as written and the advance not
    // yet accepted.
    const auto loadedAdvance = s.load(paid.number);
    QVERIFY(loadedAdvance);
    QCOMPARE(loadedAdvance->kind, Kind::Advance);
    QCOMPARE(loadedAdvance->rekId, QStringLiteral("101"));
    QCOMPARE(loadedAdvance->prepaidRekId, QStringLiteral("108"));
    QVERIFY(!loadedAdvance->accepted);
    // Reference for the settlement's delete: removing the settlement must restore exactly this
    // state.
    const QString afterPayout = F::snapshot(db);
    // The settling account's balance is read here because, when it is 101, it already holds the
    // payout's move.
    const double cash0 = F::bankSaldo(db, cash);

    // Settlement: prepaid down by the stored advance, the difference into or
    // out of the cash/bank account, each line's used budget up.
    const auto settled = s.settle(settlement(paid.number, codes, amounts, cash));
    QCOMPARE(settled.result, R::Saved);
    QCOMPARE(settled.number, QStringLiteral("000000000201"));
    // The exact row also expects Overplus, so overplus covers a zero difference as well.
    const bool overplus = kind == int(Kind::Overplus);
    // Whatever the costs, settlement takes the whole stored advance out of 108 and returns it to
    // its starting 300.
    QCOMPARE(toCents(F::bankSaldo(db, "108")), toCents(300));
    // An overplus adds the difference to the settling account and a shortage takes it out; in the
    // shortage row, 102 ends 200.42 below its prior balance.
    QCOMPARE(toCents(F::bankSaldo(db, cash)), toCents(cash0 + (overplus ? difference : -difference)));
    // The stored amounts are those of the lines above 0, in order.
    double salaries = 0, charges = 0;
    // k advances only over lines above 0, so stored, which omits zero lines, pairs with the right
    // code. In the exact row the zero line is skipped and the 150.25 line takes stored.at(1). B01
    // amounts add up into the 5110 used budget and all others into 8110.
    for (int i = 0, k = 0; i < codes.size(); ++i)
        if (amounts.at(i) > 0)
            (codes.at(i) == QLatin1String("B01") ? salaries : charges) += stored.at(k++);
    QCOMPARE(toCents(F::realisasi(db, "5110")), toCents(salaries));
    QCOMPARE(toCents(F::realisasi(db, "8110")), toCents(charges));
    // Settling marks the advance accepted; a second settlement and a delete of the advance are
    // refused on this mark.
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT Accepted FROM BKK WHERE NoBKK = ?"), {paid.number})));
    // One BKK row is read per stored cost line under the settlement number, in ID order, so the
    // rows pair with stored by index.
    auto lines = db.query(QStringLiteral("SELECT Status, RekID, NamaBankCek, Jumlah, JumlahBiaya, NoAccepted, KodePenerima, "
                                         "Keterangan, KodeCabang, KodePerusahaan, Penerima FROM BKK WHERE NoBKK = ? ORDER BY ID"),
                          {settled.number});
    int n = 0;
    while (lines.next()) {
        // Every line of one settlement repeats the same status, account, bank field, the whole
        // difference in Jumlah and the advance number in NoAccepted; only JumlahBiaya differs per
        // line.
        QCOMPARE(Db::toText(lines.value(0)), QString(overplus ? "12" : "13"));
        // Overplus rows hold prepaid 108 in RekID and the cheque bank in the bank-name field;
        // shortage rows hold the paying account in RekID and 108 in the bank-name field.
        QCOMPARE(Db::toText(lines.value(1)), overplus ? QStringLiteral("108") : cash);
        QCOMPARE(Db::toText(lines.value(2)), overplus ? QStringLiteral("MANDIRI") : QStringLiteral("108"));
        QCOMPARE(toCents(Db::toDouble(lines.value(3))), toCents(difference));
        QCOMPARE(toCents(Db::toDouble(lines.value(4))), toCents(stored.at(n)));
        QCOMPARE(Db::toText(lines.value(5)), paid.number);
        // Only an overplus keeps the payee code on its rows.
        QCOMPARE(Db::toText(lines.value(6)), overplus ? QStringLiteral("E01") : QString());
        QCOMPARE(Db::toText(lines.value(7)), QString(overplus ? "Overplus" : "Shortage") +
                                                 " Cost Advance Payment No. 000000000101 Cost Accepted No. 000000000201");
        QCOMPARE(Db::toText(lines.value(8)), QStringLiteral("01"));
        QCOMPARE(Db::toText(lines.value(9)), QStringLiteral("001"));
        ++n;
    }
    QCOMPARE(n, stored.size());
    // An overplus also writes one receipt row with status 12, holding the difference, into the
    // settling account under the settlement's number; a shortage writes none. In the exact row
    // this receipt holds 0.
    QCOMPARE(count(db, "SELECT COUNT(*) FROM BKM WHERE Status = '12' AND NoSetor = ?", {settled.number}), overplus ? 1 : 0);
    if (overplus) {
        auto m = db.query(QStringLiteral("SELECT RekID, NamaBank, Jumlah, NoBKM FROM BKM WHERE Status = '12'"));
        QVERIFY(m.next());
        QCOMPARE(Db::toText(m.value(0)), cash);
        // Both RekID and NamaBank of this receipt hold the settling account code.
        QCOMPARE(Db::toText(m.value(1)), cash);
        QCOMPARE(toCents(Db::toDouble(m.value(2))), toCents(difference));
        QCOMPARE(Db::toText(m.value(3)), QStringLiteral("000000000201"));
    }
    // Loaded, a settlement shows the paying account as cash/bank and the advance's prepaid account.
    const auto loaded = s.load(settled.number);
    QVERIFY(loaded);
    QCOMPARE(int(loaded->kind), kind);
    QCOMPARE(loaded->rekId, cash);
    QCOMPARE(loaded->prepaidRekId, QStringLiteral("108"));
    QCOMPARE(loaded->advanceNumber, paid.number);
    QCOMPARE(loaded->lines.size(), stored.size());
    // The cheque bank survives only for an overplus, whose rows stored it; a shortage stored 108
    // in that field and loads an empty bank.
    QCOMPARE(loaded->bankCek, overplus ? QStringLiteral("MANDIRI") : QString());
    // No prompt was shown at any step of the payout or the settlement.
    QVERIFY(p->asked.isEmpty());

    // The settled advance stays until its settlement goes.
    QCOMPARE(s.remove(paid.number).result, R::Settled);
    QCOMPARE(s.remove(settled.number).result, R::Saved);
    // Removing the settlement restores the balances, budgets, rows and the accepted flag to the
    // state just after the payout.
    QCOMPARE(F::snapshot(db), afterPayout);
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT Accepted FROM BKK WHERE NoBKK = ?"), {paid.number})));
    QCOMPARE(s.remove(paid.number).result, R::Saved);
    // Deleting the advance then returns the books to their state before the payout, and the
    // advance can no longer be loaded.
    QCOMPARE(F::snapshot(db), before);
    QVERIFY(!s.load(paid.number));
}

// Each row names an action taken against books that hold one 500 advance, and the refusal it must
// get; none of the actions may change the books.
void TestCostAdvanceStore::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<R>("expected");
    QTest::newRow("advance of 0") << "payout 0" << R::NotPositive;
    QTest::newRow("advance below 0") << "payout -5" << R::NotPositive;
    // 0.004 rounds to zero cents and is refused as not positive, just as 0 is.
    QTest::newRow("advance under half a cent") << "payout 0.004" << R::NotPositive;
    QTest::newRow("no cash/bank account") << "payout no cash" << R::UnknownAccount;
    // Passing 109 as cash is refused because it is a prepaid account, and passing 102 as prepaid
    // is refused because it is a cash/bank account.
    QTest::newRow("a prepaid account as cash/bank") << "payout prepaid as cash" << R::UnknownAccount;
    QTest::newRow("a cash account as prepaid") << "payout cash as prepaid" << R::UnknownAccount;
    // Rows ending in "closed" move the global period on after the store was built, so the store
    // meets the closed period only while writing.
    QTest::newRow("payout, period closed meanwhile") << "payout closed" << R::Aborted;
    QTest::newRow("settlement without a line above 0") << "settle no line" << R::NoLines;
    QTest::newRow("settlement without an account") << "settle no cash" << R::UnknownAccount;
    QTest::newRow("settlement into a prepaid account") << "settle prepaid" << R::UnknownAccount;
    QTest::newRow("settlement of an unknown cost item") << "settle unknown item" << R::UnknownCode;
    QTest::newRow("second settlement") << "settle twice" << R::Settled;
    // A settlement number passed where an advance is expected is answered as not found.
    QTest::newRow("settlement of a settlement") << "settle settlement" << R::NotFound;
    QTest::newRow("settlement, period closed meanwhile") << "settle closed" << R::Aborted;
    QTest::newRow("delete a settled advance") << "delete settled" << R::Settled;
    QTest::newRow("delete an advance whose receipt is journalled") << "delete journalled receipt" << R::Journalled;
    QTest::newRow("delete a journalled advance") << "delete journalled advance" << R::Journalled;
    QTest::newRow("delete a journalled settlement") << "delete journalled settlement" << R::Journalled;
    // A plain status 10 payment, inserted directly, is not one of this store's vouchers, so its
    // delete answers not found.
    QTest::newRow("delete another voucher") << "delete cost payment" << R::NotFound;
    QTest::newRow("delete, period closed meanwhile") << "delete closed" << R::Aborted;
}

void TestCostAdvanceStore::refusalsWriteNothing()
{
    QFETCH(QString, action);
    QFETCH(R, expected);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostAdvanceStore s = store(db);
    // Each row starts from one advance of 500, which takes the first number of a fresh book.
    const QString advance = s.payout(payout(500)).number;
    QCOMPARE(advance, QStringLiteral("000000000101"));
    QString settled;
    // Actions containing "twice" or "settled", or ending in "settlement", need a 100 settlement on
    // B01 first; the journalled receipt and journalled advance actions match none of these and run
    // without a settlement.
    if (action.contains(QLatin1String("twice")) || action.contains(QLatin1String("settled")) ||
        action.endsWith(QLatin1String("settlement"))) {
        settled = s.settle(settlement(advance, {"B01"}, {100})).number;
        QVERIFY(!settled.isEmpty());
    }
    // Journalled states are set by hand: JurnalID on the receipt or on the settlement, or DiJurnal
    // on the payment; each of them alone blocks a delete.
    if (action == QLatin1String("delete journalled receipt"))
        db.exec(QStringLiteral("UPDATE BKM SET JurnalID = 'J1' WHERE NoSetor = ?"), {advance});
    if (action == QLatin1String("delete journalled advance"))
        db.exec(QStringLiteral("UPDATE BKK SET DiJurnal = ? WHERE NoBKK = ?"), {true, advance});
    if (action == QLatin1String("delete journalled settlement"))
        db.exec(QStringLiteral("UPDATE BKK SET JurnalID = 'J2' WHERE NoBKK = ?"), {settled});
    // Inserts the status 10 payment CP1 that the "delete cost payment" row tries to remove.
    if (action == QLatin1String("delete cost payment"))
        db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, KodeBiaya, Status) "
                               "VALUES ('CP1', ?, '101', 5, 5, 'B01', '10')"),
                {F::day()});
    // Setting global 10 to the following period string is what these rows call a period closed
    // meanwhile.
    if (action.endsWith(QLatin1String("closed")))
        setGlobal(db, QStringLiteral("10"), QStringLiteral("042024"));
    // The snapshot and the cleared prompts are taken after all the setup, so only the action
    // itself is judged.
    const QString before = F::snapshot(db);
    p->asked.clear();

    VoucherOutcome out;
    if (action == QLatin1String("payout 0")) out = s.payout(payout(0));
    else if (action == QLatin1String("payout -5")) out = s.payout(payout(-5));
    else if (action == QLatin1String("payout 0.004")) out = s.payout(payout(0.004));
    else if (action == QLatin1String("payout no cash")) out = s.payout(payout(50, QString()));
    else if (action == QLatin1String("payout prepaid as cash")) out = s.payout(payout(50, "109", "108"));
    else if (action == QLatin1String("payout cash as prepaid")) out = s.payout(payout(50, "101", "102"));
    else if (action == QLatin1String("payout closed")) out = s.payout(payout(50));
    else if (action == QLatin1String("settle no line")) out = s.settle(settlement(advance, {"B01", "B02"}, {0, 0.004}));
    else if (action == QLatin1String("settle no cash")) out = s.settle(settlement(advance, {"B01"}, {10}, QString()));
    else if (action == QLatin1String("settle prepaid")) out = s.settle(settlement(advance, {"B01"}, {10}, "109"));
    else if (action == QLatin1String("settle unknown item")) out = s.settle(settlement(advance, {"B01", "ZZ"}, {10, 5}));
    else if (action == QLatin1String("settle twice")) out = s.settle(settlement(advance, {"B02"}, {20}));
    else if (action == QLatin1String("settle settlement")) out = s.settle(settlement(settled, {"B02"}, {20}));
    else if (action == QLatin1String("settle closed")) out = s.settle(settlement(advance, {"B02"}, {20}));
    else if (action == QLatin1String("delete settled")) out = s.remove(advance);
    else if (action == QLatin1String("delete journalled settlement")) out = s.remove(settled);
    else if (action == QLatin1String("delete cost payment")) out = s.remove(QStringLiteral("CP1"));
    else out = s.remove(advance);
    QCOMPARE(out.result, expected);
    QCOMPARE(F::snapshot(db), before);
    // Only a period closed meanwhile is told by the store itself.
    QCOMPARE(p->asked.size(), expected == R::Aborted ? 1 : 0);
}

// Another workstation is settling the advance: its unit holds the advance and
// has marked it accepted. This settlement waits for it, then reads the mark
// and is refused; were the advance not held and claimed, both would go through.
void TestCostAdvanceStore::twoWorkstationsSettleOneAdvance()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    const QString advance = store(db).payout(payout(500)).number;
    const QString before = F::snapshot(db);
    UnitOfWork::Options quiet;
    // Nothing in this test answers a prompt, so the first unit must not ask if it fails.
    quiet.askOnFailure = false;
    UnitOfWork first(db, quiet);
    // Marks the advance accepted inside an open unit, which holds the row until commit; the
    // condition on Accepted lets the update touch the row only while it is still unaccepted, hence
    // exactly 1.
    QCOMPARE(first.exec(QStringLiteral("UPDATE BKK SET Accepted = ? WHERE NoBKK = ? AND Accepted = ?"), {true, advance, false}), 1);
    VoucherOutcome second;
    // The second workstation settles the same advance through its own connection to the same data
    // source.
    OtherWorkstation other(tdb.dsnName(), [&](Db &db2) {
        second = store(db2).settle(settlement(advance, {"B01"}, {100}));
    });
    // Still blocked after 400 ms, the second settlement is waiting on the held row rather than
    // reading the unclaimed advance.
    QVERIFY(other.stillWaitingAfter(400));
    first.commit();
    // join gives an empty string when the other workstation finished without an error.
    QCOMPARE(other.join(), QString());
    // After the commit it reads the mark and is refused as already settled.
    QCOMPARE(second.result, R::Settled);
    // Only the first unit's mark is undone by hand, so matching the snapshot shows the second
    // settlement wrote nothing.
    db.exec(QStringLiteral("UPDATE BKK SET Accepted = ? WHERE NoBKK = ?"), {false, advance});
    QCOMPARE(F::snapshot(db), before);
}

// The advance was removed behind the program's back: the settlement still
// gives back exactly what it moved, read from its own rows.
void TestCostAdvanceStore::settlementDeleteWithoutItsAdvance_data()
{
    QTest::addColumn<double>("costs");
    // Costs below the 500.25 advance give an overplus, and costs above it give a shortage.
    QTest::newRow("overplus") << 120.35;
    QTest::newRow("shortage") << 650.4;
}

void TestCostAdvanceStore::settlementDeleteWithoutItsAdvance()
{
    QFETCH(double, costs);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostAdvanceStore s = store(db);
    const QString advance = s.payout(payout(500.25)).number;
    const QString afterPayout = F::snapshot(db);
    // Settled through 102, so the overplus comes into 102 and the shortage is paid out of it.
    const QString settled = s.settle(settlement(advance, {"B01"}, {costs}, "102")).number;
    QVERIFY(!settled.isEmpty());
    // Both rows of the advance are deleted directly, so removing the settlement cannot read
    // anything from the advance.
    db.exec(QStringLiteral("DELETE FROM BKM WHERE NoSetor = ?"), {advance});
    db.exec(QStringLiteral("DELETE FROM BKK WHERE NoBKK = ?"), {advance});
    // Removal must still put back 102, 108 and the budgets, using only what the settlement's own
    // rows hold.
    QCOMPARE(s.remove(settled).result, R::Saved);
    // As after the payout, less the advance's own two rows.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, NoTarik, Status) "
                           "VALUES (?, ?, '101', 500.25, 500.25, '000000000101', '11')"),
            {advance, F::day()});
    db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, NoSetor, NamaBank, Status) "
                           "VALUES ('000000000101', ?, '108', 500.25, ?, 'BCA', '11')"),
            {F::day(), advance});
    QCOMPARE(F::snapshot(db), afterPayout);
}

void TestCostAdvanceStore::abortMidwayLeavesNothing()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostAdvanceStore s = store(db);
    const QString advance = s.payout(payout(500)).number;
    // Both failing calls below must leave the books exactly as they are after this payout.
    const QString before = F::snapshot(db);
    // The budgets cannot move: by then the advance is claimed and both balances have moved.
    db.exec(QStringLiteral("ALTER TABLE BB RENAME TO BBAway"));
    const auto settled = s.settle(settlement(advance, {"B01"}, {100}));
    // The table is renamed back at once, so the snapshot and the accepted check can read it again.
    db.exec(QStringLiteral("ALTER TABLE BBAway RENAME TO BB"));
    // The failure is reported as Aborted after one prompt, and the whole unit is rolled back,
    // including the accepted mark checked next.
    QCOMPARE(settled.result, R::Aborted);
    QCOMPARE(p->asked.size(), 1);
    QCOMPARE(F::snapshot(db), before);
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT Accepted FROM BKK WHERE NoBKK = ?"), {advance})));
    // The receipt cannot be written: the payment row and both balances are gone with it.
    db.exec(QStringLiteral("ALTER TABLE BKM RENAME TO BKMAway"));
    const auto paid = s.payout(payout(70));
    db.exec(QStringLiteral("ALTER TABLE BKMAway RENAME TO BKM"));
    // The payout of 70 is also Aborted, and the snapshot shows no trace of it.
    QCOMPARE(paid.result, R::Aborted);
    QCOMPARE(F::snapshot(db), before);
}

void TestCostAdvanceStore::searchLoadAndPrint()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostAdvanceStore s = store(db);
    // a1 is paid from 101 and takes the first number; a2 is paid from 102 and takes ...201; the
    // settlement then takes ...301, the next number after both payouts.
    const QString a1 = s.payout(payout(500)).number;
    const QString a2 = s.payout(payout(80, "102")).number;
    const QString st = s.settle(settlement(a1, {"B01", "B02"}, {100, 50})).number;
    // Runs the store's search query and lists the first column, the voucher number; a search that
    // builds no query returns the marker "no date" instead.
    auto numbers = [&](CostAdvanceStore::Scope scope, CostAdvanceStore::Criterion c, const QString &value) {
        const auto q = CostAdvanceStore::search(scope, c, value);
        QStringList out;
        if (!q)
            return QStringList{QStringLiteral("no date")};
        auto rows = db.query(q->sql, q->values);
        while (rows.next())
            out << Db::toText(rows.value(0));
        return out;
    };
    using S = CostAdvanceStore::Scope;
    using C = CostAdvanceStore::Criterion;
    // The settlement appears once per cost line, so its two lines list st twice.
    QCOMPARE(numbers(S::All, C::None, {}), (QStringList{a1, a2, st, st}));
    QCOMPARE(numbers(S::Advances, C::None, {}), (QStringList{a1, a2}));
    QCOMPARE(numbers(S::Settlements, C::None, {}), (QStringList{st, st}));
    // The match ignores case and finds only a2, whose paying account 102 carries BCA, as the print
    // below shows.
    QCOMPARE(numbers(S::All, C::CashBankAccount, "bca"), (QStringList{a2}));
    // "adm" matches the ADM BANK cost item of the settlement's B02 line, so st appears once.
    QCOMPARE(numbers(S::All, C::ExpenseAccount, "adm"), (QStringList{st}));
    // A payment number matches in part: 0301 lies inside 000000000301.
    QCOMPARE(numbers(S::All, C::PaymentNumber, "0301"), (QStringList{st, st}));
    QCOMPARE(st, QStringLiteral("000000000301"));
    // A percent sign is matched as itself, not as a wildcard, so it finds nothing.
    QCOMPARE(numbers(S::All, C::PaymentNumber, "%"), QStringList());
    // A readable date in day/month/year text finds all four rows of that day, another day finds
    // none, and an unreadable date builds no query.
    QCOMPARE(numbers(S::All, C::PaymentDate, "15/03/2024").size(), 4);
    QCOMPARE(numbers(S::All, C::PaymentDate, "16/03/2024"), QStringList());
    QCOMPARE(numbers(S::All, C::PaymentDate, "a'b"), QStringList{QStringLiteral("no date")});
    // The To- column of an advance is its prepaid account.
    const auto q = CostAdvanceStore::search(S::Advances, C::None, {});
    auto rows = db.query(q->sql, q->values);
    QVERIFY(rows.next());
    QCOMPARE(Db::toText(rows.value(5)), QStringLiteral("108"));
    QCOMPARE(Db::toText(rows.value(6)), QStringLiteral("DP SUPPLIER"));
    // The result set is finished here, before the loads and prints that follow on the same
    // connection.
    rows.finish();

    // CP1 does not exist in these books, so load returns nothing.
    QVERIFY(!s.load(QStringLiteral("CP1")));
    // Blanks around the number are ignored by load.
    QVERIFY(s.load(QStringLiteral(" ") + a2 + QStringLiteral(" ")));
    // a1 has been settled, so it loads as accepted.
    QVERIFY(s.load(a1)->accepted);

    // This print must show a2's number, bank, prepaid account name, amount, person and title, and
    // nothing of a1.
    const QString advancePdf = pdfOf(db, CostAdvanceStore::printRequest(a2, true, true));
    QVERIFY2(advancePdf.contains(a2) && advancePdf.contains(QStringLiteral("BANK BCA")) &&
                 advancePdf.contains(QStringLiteral("DP SUPPLIER")) && advancePdf.contains(QStringLiteral("80.00")) &&
                 advancePdf.contains(QStringLiteral("ANI")) && advancePdf.contains(QStringLiteral("COST ADVANCE VOUCHER")),
             qPrintable(advancePdf));
    QVERIFY(!advancePdf.contains(a1));
    // The settlement print lists its cost items and their amounts.
    const QString settlementPdf = pdfOf(db, CostAdvanceStore::printRequest(st, false, true));
    QVERIFY2(settlementPdf.contains(st) && settlementPdf.contains(QStringLiteral("GAJI")) &&
                 settlementPdf.contains(QStringLiteral("ADM BANK")) && settlementPdf.contains(QStringLiteral("100.00")),
             qPrintable(settlementPdf));
    // Switching the state to ID makes the same print carry the other language's title and labels.
    F::setState(QStringLiteral("ID"));
    const QString id = pdfOf(db, CostAdvanceStore::printRequest(a2, true, true));
    QVERIFY2(id.contains(QStringLiteral("BUKTI UANG MUKA BIAYA")) && id.contains(QStringLiteral("Akun Uang Muka")),
             qPrintable(id));
}

void TestCostAdvanceStore::costReportListsTheSettlement()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostAdvanceStore s = store(db);
    const QString a1 = s.payout(payout(500)).number;
    const QString a2 = s.payout(payout(50)).number;
    // 120.25 + 9.75 = 130 against the 500 advance, an overplus.
    QVERIFY(s.settle(settlement(a1, {"B01", "B02"}, {120.25, 9.75})).ok());
    // 61.50 against the 50 advance, a shortage of 11.50.
    QVERIFY(s.settle(settlement(a2, {"B02"}, {61.5})).ok()); // a shortage
    ReportRequest r = CostReports::costs(QString(), QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("dd/mm/yyyy"), true);
    const ReportRows rows = ReportRows::fromQuery(db, r.sql, r.values);
    QCOMPARE(rows.size(), 3); // the settlement lines, never the payouts
    const QString pdf = pdfOf(db, r);
    // The total of 191.50 is 120.25 + 9.75 + 61.50.
    QVERIFY2(pdf.contains(QStringLiteral("120.25")) && pdf.contains(QStringLiteral("9.75")) &&
                 pdf.contains(QStringLiteral("61.50")) && pdf.contains(QStringLiteral("191.50")),
             qPrintable(pdf));
    // The 500 advance itself never appears, since payouts are not costs.
    QVERIFY(!pdf.contains(QStringLiteral("500.00")));
}

void TestCostAdvanceStore::journalOfEachSettlement_data()
{
    QTest::addColumn<double>("advance");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QStringList>("expected"); // account side amount, in order
    // Overplus: the costs come to 700.00, so 300.00 is debited to 1110, the chart account of cash
    // 101, and 1120, the account of prepaid 108, is credited the whole 1000.
    QTest::newRow("overplus") << 1000.0 << QList<double>{400.1, 299.9} << "101"
                              << QStringList{"1110 D 300.00", "5110 D 400.10", "8110 D 299.90", "1120 C 1000.00"};
    // Exact: the receipt line is still written, debiting 0.00 to 1115, the chart account of 102.
    QTest::newRow("exact") << 250.5 << QList<double>{100.25, 150.25} << "102"
                           << QStringList{"1115 D 0.00", "5110 D 100.25", "8110 D 150.25", "1120 C 250.50"};
    // Shortage: 800.01 + 400.40 = 1200.41, so 1115 is credited the 200.41 that was paid out, after
    // the cost lines and before the prepaid line.
    QTest::newRow("shortage") << 1000.0 << QList<double>{800.01, 400.4} << "102"
                              << QStringList{"5110 D 800.01", "8110 D 400.40", "1115 C 200.41", "1120 C 1000.00"};
}

void TestCostAdvanceStore::journalOfEachSettlement()
{
    QFETCH(double, advance);
    QFETCH(QList<double>, amounts);
    QFETCH(QString, cash);
    QFETCH(QStringList, expected);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // Pairs each bank account with its chart account by index (101 with 1110, 102 with 1115, 108
    // with 1120), so each pair's moves can be compared.
    const QStringList banks{"101", "102", "108"};
    const QStringList accounts{"1110", "1115", "1120"};
    QList<double> bank0, ledger0;
    for (int i = 0; i < 3; ++i) {
        bank0 << F::bankSaldo(db, banks.at(i));
        ledger0 << ledgerSaldo(db, accounts.at(i));
    }
    CostAdvanceStore s = store(db);
    const QString a = s.payout(payout(advance)).number;
    const QString st = s.settle(settlement(a, {"B01", "B02"}, amounts, cash)).number;
    const Run run = journalise(db);
    QCOMPARE(run.result.refused, 0);
    QCOMPARE(run.result.journalised, 2); // the payout, then the settlement
    // All the settlement's rows must carry this one JurnalID and be marked journalled; the count
    // below finds any row that is not.
    const QString jurnalId = Db::toText(db.scalar(QStringLiteral("SELECT JurnalID FROM BKK WHERE NoBKK = ?"), {st}));
    QVERIFY(!jurnalId.isEmpty());
    QCOMPARE(count(db, "SELECT COUNT(*) FROM BKK WHERE NoBKK = ? AND (DiJurnal = ? OR JurnalID <> ?)", {st, false, jurnalId}), 0);
    // Only a shortage starts with a cost account (beginning with 5); the exact and overplus rows
    // start with the receipt line and have a receipt row.
    const bool overplus = !expected.first().startsWith(QLatin1String("5"));
    if (overplus)
        QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT JurnalID FROM BKM WHERE NoSetor = ?"), {st})), jurnalId);
    auto q = db.query(QStringLiteral("SELECT KodeAcc, DK, Jumlah, Posting, TipeNoBukti, NoRef, NoBukti, TglJurnal "
                                     "FROM Jurnal WHERE JurnalID = ? ORDER BY ID"),
                      {jurnalId});
    QStringList got;
    while (q.next()) {
        // Each line is formatted as account, side and amount with two decimals, the form the data
        // table uses.
        got << QStringLiteral("%1 %2 %3").arg(Db::toText(q.value(0)), Db::toText(q.value(1)))
                   .arg(Db::toDouble(q.value(2)), 0, 'f', 2);
        // Every line is posted, typed as other payments, refers to the settlement and carries the
        // run's today, five days after the voucher date.
        QVERIFY(Db::toBool(q.value(3)));
        QCOMPARE(Db::toText(q.value(4)), QStringLiteral("OTHER PAYMENTS"));
        QCOMPARE(Db::toText(q.value(5)), st);
        QCOMPARE(Db::toDate(q.value(7)), F::day().addDays(5));
    }
    // The comparison also checks the order of the lines.
    QCOMPARE(got, expected);
    // The receipt line names the receipt, the others the settlement.
    if (overplus)
        QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NoBukti FROM Jurnal WHERE JurnalID = ? ORDER BY ID"), {jurnalId})),
                 Db::toText(db.scalar(QStringLiteral("SELECT NoBKM FROM BKM WHERE NoSetor = ?"), {st})));
    // Every cash/bank and prepaid account moved in the ledger as its balance did.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(toCents(ledgerSaldo(db, accounts.at(i)) - ledger0.at(i)), toCents(F::bankSaldo(db, banks.at(i)) - bank0.at(i)));
    // A second run adds nothing.
    const qint64 lines = count(db, "SELECT COUNT(*) FROM Jurnal");
    // The second run finds every voucher already journalled and leaves the Jurnal row count
    // unchanged.
    const Run again = journalise(db);
    QCOMPARE(again.result.journalised, 0);
    QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), lines);
    QVERIFY(p->asked.isEmpty());
}

void TestCostAdvanceStore::journalRefusals_data()
{
    // Each row breaks the books in one way after the settlement and names a piece of text the
    // refusal must contain.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::newRow("a cost item without an account") << "no cost account" << "cost item B03 has no ledger account";
    QTest::newRow("an overplus received into a prepaid account") << "overplus into prepaid" << "debits";
    QTest::newRow("the prepaid account not a detail account") << "prepaid header" << "is not a detail account";
    QTest::newRow("the paying account missing from the chart") << "cash not in chart" << "not in the chart of accounts";
}

void TestCostAdvanceStore::journalRefusals()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostAdvanceStore s = store(db);
    const QString a = s.payout(payout(500)).number;
    // Only this row makes a shortage, with 100 + 450 = 550 against the 500 advance; the other rows
    // cost 150 and leave an overplus.
    const bool shortage = fault == QLatin1String("cash not in chart");
    // B03 is used only in its own row, where its missing ledger account is the fault.
    const QString st = s.settle(settlement(a, {"B01", fault == QLatin1String("no cost account") ? "B03" : "B02"},
                                           {100, shortage ? 450.0 : 50.0}, "102"))
                           .number;
    QVERIFY(!st.isEmpty());
    if (fault == QLatin1String("overplus into prepaid"))
        db.exec(QStringLiteral("UPDATE BKM SET RekID = '109' WHERE NoSetor = ?"), {st});
    if (fault == QLatin1String("prepaid header"))
        db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '1100' WHERE RekID = '108'"));
    if (fault == QLatin1String("cash not in chart"))
        db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '1199' WHERE RekID = '102'"));
    const Run run = journalise(db);
    // The payout may still be journalised; at least the settlement is refused.
    QVERIFY(run.result.refused >= 1);
    // Nothing of the settlement is written.
    QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?", {st}), 0);
    QCOMPARE(count(db, "SELECT COUNT(*) FROM BKK WHERE NoBKK = ? AND DiJurnal = ?", {st, true}), 0);
    QCOMPARE(count(db, "SELECT COUNT(*) FROM BKM WHERE NoSetor = ? AND DiJurnal = ?", {st, true}), 0);
    const QString listed = run.lines.join(u'\n');
    // The listing must hold JurnalAdvance's refusal text for this settlement number, built with an
    // empty second argument, together with the row's cause.
    QVERIFY2(listed.contains(JurnalAdvance::refusalText(st, QString())) && listed.contains(cause), qPrintable(listed));
}

QTEST_MAIN(TestCostAdvanceStore)
#include "tst_costadvancestore.moc"

// Every voucher builder of the run (receipts, payments, the advance payout's
// transfer journal, settlements) takes the run's day as a range: vouchers
// whose date carries a time of day are journalled with the rest of their day.
void TestCostAdvanceStore::vouchersWithATimeOfDayJournalled()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostAdvanceStore s = store(db);
    // A 500 advance settled with 300.50 of costs, an overplus.
    const QString a = s.payout(payout(500)).number;
    QVERIFY(s.settle(settlement(a, {"B01", "B02"}, {200, 100.5})).ok());
    // Generic lambda that fills the header fields both voucher types share, so one helper serves
    // both stores.
    auto header = [](auto v) {
        v.tgl = F::day();
        v.caraBayar = QStringLiteral("CASH");
        v.person = QStringLiteral("ANI");
        v.memo = QStringLiteral("March");
        return v;
    };
    OtherReceiptStore::Voucher r = header(OtherReceiptStore::Voucher{});
    r.rekId = QStringLiteral("102");
    // One receipt line of 300.25 on 7110, received into 102.
    r.lines = {{QStringLiteral("7110"), QString(), 300.25}};
    QVERIFY(OtherReceiptStore(db, true, QStringLiteral("01"), ledger()).save(r).ok());
    OtherPaymentStore::Voucher o = header(OtherPaymentStore::Voucher{});
    o.rekId = QStringLiteral("101");
    // One payment line of 40.4 on 5110, paid from 101.
    o.lines = {{QStringLiteral("5110"), QString(), 40.4}};
    QVERIFY(OtherPaymentStore(db, true, QStringLiteral("01"), ledger()).save(o).ok());

    const QDateTime afternoon(F::day(), QTime(14, 35, 10));
    // Every voucher row, including the advance and the settlement, gets the same afternoon time on
    // the fixture day.
    db.exec(QStringLiteral("UPDATE BKK SET TglBKK = ?"), {afternoon});
    db.exec(QStringLiteral("UPDATE BKM SET TglBKM = ?"), {afternoon});
    if (!db.isPostgres()) // the embedded books keep the time (a date column holds a day there)
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE TglBKK = ?"), {F::day()}) == 0);

    JournalRunContext c;
    c.transactionDate = F::day();
    c.today = F::day().addDays(5);
    c.ledger = ledger();
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    QStringList lines;
    const BatchJournalRun::Result result =
        run.run({JournalKind::Receipts, JournalKind::Payments}, [&](const QString &l) { lines << l; });
    QCOMPARE(result.refused, 0);
    QCOMPARE(result.journalised, 4); // the receipt, the payment, the payout, the settlement
    // No payment or receipt row is left unjournalled, even though none of them holds a bare date.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE DiJurnal = ?"), {false}), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKM WHERE DiJurnal = ?"), {false}), 0);
    // The four vouchers get four distinct journal IDs.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(DISTINCT JurnalID) FROM Jurnal")), 4);
}
