// The payment journal of the batch run: which vouchers it takes, the journal
// of a supplier payment and of cost and other payments with their sides,
// memos, marks and posting, the vouchers it refuses and lists, a day of
// vouchers journalised in the run's groups as each alone, and payments saved
// through the supplier payment store journalised end to end.
// LUMERAK_BOTH_ENGINES
#include "journals/JurnalBKK.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/JournalBuilderRegistry.h"
#include "purchasing/SupplierPaymentStore.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/purchasing/PaymentFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <memory>

using namespace lumerak;
using namespace lumerak::test;
using F = PaymentFixture;

namespace {
// The vouchers' day: the run takes only BKK rows dated on it, so a row dated the next day is left
// out.
const QDate kDay(2024, 3, 15);
// The run's own date; a journal is dated on it, not on the voucher's day, as the supplier payment
// test reads back in TglJurnal.
const QDate kToday(2024, 3, 20);

// Mode "N" writes the usual sides: cost and payable debited, cash credited. The "other mode" row
// shows that "X" swaps every side and so turns every balance movement around.
JournalRunContext context(const QString &mode = QStringLiteral("N"))
{
    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = kToday;
    c.ledger = {"032024", "03", "2024", "07", "3200"};
    c.mode = mode;
    return c;
}

// The chart and the period's balance rows; cash and bank on 1110, vendors on
// the payable 2110, cost items B01 (salaries 5110) and B02 (bank charges 8110).
void books(Db &db)
{
    addChart(db, chart(false));
    addPeriodRows(db, QStringLiteral("032024"));
    setGlobal(db, QStringLiteral("10"), QStringLiteral("032024")); // the active period
    // The payment fixture's own books (banks, vendors, invoices). The two updates after it point
    // every bank at 1110 and every vendor at 2110. The end-to-end test then moves bank 102 to 1120
    // on its own.
    F::books(db);
    db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '1110'"));
    db.exec(QStringLiteral("UPDATE Supplier SET KodeAcc = '2110'"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeAcc) VALUES ('B01', 'GAJI', '5110')"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeAcc) VALUES ('B02', 'ADM BANK', '8110')"));
}

// One BKK row, as the voucher screens write them (a voucher of several lines repeats its header).
void row(Db &db, const QString &no, const QVariant &status, const QString &kodeBiaya = QString(), double jumlahBiaya = 0,
         double jumlah = 0, const QString &rek = QStringLiteral("101"), QDate tgl = kDay,
         const QVariant &keterangan = QStringLiteral("Pak O'Neil"))
{
    // Jumlah is the voucher's total, repeated on each of its rows; JumlahBiaya is the row's own
    // amount. The debits come from the rows and the credit from the total, so they must agree:
    // K2's rows of 40.1 and 10 make its total 50.1. Status is a QVariant so that a test can store
    // Null.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, KodeBiaya, Keterangan, Status) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {no, tgl, rek, jumlah, jumlahBiaya, kodeBiaya, keterangan, status});
}
void paid(Db &db, const QString &no, const QString &inv, const QString &sup, double amount,
          const QString &rek = QStringLiteral("101"))
{
    // One invoice paid by a voucher. Each gives its own pair of lines, a debit on the vendor's
    // account and a credit on the bank's, in the order the invoices were written: P2 before P1.
    db.exec(QStringLiteral("INSERT INTO FakturBayar (NoBKK, NoFaktur, KodeSup, RekID, Jumlah, TglBKK) VALUES (?, ?, ?, ?, ?, ?)"),
            {no, inv, sup, rek, amount, kDay});
}

struct Run {
    QStringList lines;
    BatchJournalRun::Result result;
};
// Runs the payments kind alone and keeps every line the run lists, refusals among them.
Run run(Db &db, const JournalRunContext &c = context())
{
    Run r;
    BatchJournalRun b(db, c, QStringLiteral("15/03/2024"));
    r.result = b.run({JournalKind::Payments}, [&](const QString &l) { r.lines << l; });
    return r;
}

// The account's closing balance in March 2024, as the run leaves it in BB.
double bb(Db &db, const QString &acc)
{
    return Db::toDouble(db.scalar(QStringLiteral("SELECT SaldoAkhir FROM BB WHERE Periode = '032024' AND KodeAcc = ?"), {acc}));
}
qint64 count(Db &db, const QString &sql, const QVariantList &v = {}) { return db.scalar(sql, v).toLongLong(); }

// Lines in the order written (by ID), as "side account amount memo | TipeNoBukti". An empty memo
// leaves two spaces before the bar.
QStringList journalLines(Db &db, const QString &noBkk)
{
    QStringList out;
    auto q = db.query(QStringLiteral("SELECT DK, KodeAcc, Jumlah, Memo, TipeNoBukti FROM Jurnal WHERE NoRef = ? ORDER BY ID"),
                      {noBkk});
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 | %5")
                   .arg(Db::toText(q.value(0)), Db::toText(q.value(1)))
                   .arg(Db::toDouble(q.value(2)), 0, 'f', 2)
                   .arg(Db::toText(q.value(3)), Db::toText(q.value(4)));
    return out;
}

// A payment builder that never takes a group: each voucher held, read and
// written on its own.
struct OneByOne : JurnalBKK {
    // Refusing every group sends each voucher down the run's one-at-a-time path. A grouped run can
    // then be compared with it.
    bool beginGroup(UnitOfWork &, const QStringList &, const JournalRunContext &) override { return false; }
};

// A day of vouchers of every shape, among them one refused and one that is
// an advance's, journalised by the run with `grouped` builders (else one by
// one) in groups of `groupSize`: the journals, marks, balances and lines listed.
QStringList dayOfVouchers(bool grouped, int groupSize, QString *error)
{
    // A fresh database for each call, so the grouped and the one-by-one call start from the same
    // books. On failure it returns an empty list and sets the error.
    TestDatabase t;
    if (!t.ok()) {
        *error = t.error();
        return {};
    }
    Db &db = t.db();
    books(db);
    // K1 pays two invoices of V01: 300 + 200.5 = 500.5, its total.
    row(db, QStringLiteral("K1"), QStringLiteral("0"), QString(), 500.5, 500.5);
    paid(db, QStringLiteral("K1"), QStringLiteral("P2"), QStringLiteral("V01"), 300);
    paid(db, QStringLiteral("K1"), QStringLiteral("P1"), QStringLiteral("V01"), 200.5);
    // K2 is a cost payment of two rows, 40.1 on B01 and 10 on B02, with the total 50.1 on both.
    row(db, QStringLiteral("K2"), QStringLiteral("10"), QStringLiteral("B01"), 40.1, 50.1);
    row(db, QStringLiteral("K2"), QStringLiteral("10"), QStringLiteral("B02"), 10, 50.1);
    // K3's invoice names a vendor not in the books, so the whole voucher is refused and nothing of
    // it is written.
    row(db, QStringLiteral("K3"), QStringLiteral("0"), QString(), 80, 80);
    paid(db, QStringLiteral("K3"), QStringLiteral("P3"), QStringLiteral("V77"), 80); // refused: no such vendor
    // K4, an other payment (status 14), names the account 8110 itself and pays from bank 102.
    row(db, QStringLiteral("K4"), QStringLiteral("14"), QStringLiteral("8110"), 5.55, 5.55, QStringLiteral("102"));
    // K5 has no status; its code is a cost item, so it books as a cost payment.
    row(db, QStringLiteral("K5"), QStringLiteral(""), QStringLiteral("B02"), 7, 7);
    // K6's invoice row is written before its voucher row. The voucher is still taken as a supplier
    // payment.
    paid(db, QStringLiteral("K6"), QStringLiteral("P3"), QStringLiteral("V02"), 99.5, QStringLiteral("102"));
    row(db, QStringLiteral("K6"), QStringLiteral("0"), QString(), 99.5, 99.5, QStringLiteral("102"));
    row(db, QStringLiteral("K7"), QStringLiteral("10"), QStringLiteral("B01"), 3, 3);
    // The row of status 13 hands all of K7 to the advance journal, so the payments builder leaves
    // it alone.
    row(db, QStringLiteral("K7"), QStringLiteral("13"), QStringLiteral("B01"), 3, 3); // the advance journal's

    // The registry is shared by every test, so the builder for the payments kind is set at 10 for
    // this run only. The registration after the run puts the plain JurnalBKK back, which later
    // tests and the next call rely on.
    JournalBuilderRegistry::add(JournalKind::Payments, 10, [grouped]() -> std::unique_ptr<JournalBuilder> {
        return grouped ? std::make_unique<JurnalBKK>() : std::make_unique<OneByOne>();
    });
    QStringList out;
    {
        BatchJournalRun b(db, context(), QStringLiteral("15/03/2024"));
        b.setGroupSize(groupSize);
        const auto r = b.run({JournalKind::Payments}, [&](const QString &l) { out << l; });
        // The counts go into the output too, so the grouped and the one-by-one output must agree
        // on them as well.
        out << QStringLiteral("journalised %1, refused %2, skipped %3").arg(r.journalised).arg(r.refused).arg(r.skipped);
    }
    JournalBuilderRegistry::add(JournalKind::Payments, 10, [] { return std::make_unique<JurnalBKK>(); });
    // Each row becomes one text line. Doubles are printed at two decimals and text is trimmed, so
    // both databases give the same line.
    auto rows = [&](const QString &sql) {
        auto q = db.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).typeId() == QMetaType::Double ? QString::number(q.value(i).toDouble(), 'f', 2)
                                                                   : Db::toText(q.value(i)).trimmed());
            out << cells.join(u'|');
        }
    };
    // Ordered by JurnalID and then ID, so a grouped run must give out the same journal ids, in the
    // same order, as a run of one voucher at a time.
    rows(QStringLiteral("SELECT JurnalID, NoRef, NoBukti, TipeNoBukti, DK, KodeAcc, NamaAcc, "
                        "CAST(Jumlah AS DOUBLE PRECISION), Memo, Posting FROM Jurnal ORDER BY JurnalID, ID"));
    // Marks of each voucher row: whether it is journalised and under which journal; '-' for none.
    rows(QStringLiteral("SELECT NoBKK, DiJurnal, COALESCE(JurnalID, '-') FROM BKK ORDER BY NoBKK, ID"));
    rows(QStringLiteral("SELECT NoBKK, NoFaktur, DiJurnal, COALESCE(JurnalID, '-') FROM FakturBayar ORDER BY NoBKK, ID"));
    // Only the moved balances, so accounts the run never touches don't pad the comparison.
    rows(QStringLiteral("SELECT KodeAcc, CAST(SaldoAkhir AS DOUBLE PRECISION) FROM BB WHERE Periode = '032024' "
                        "AND SaldoAkhir <> 0 ORDER BY KodeAcc"));
    return out;
}
} // namespace

class TestJurnalBKK : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, each data row included, so one row's changes to the
    // fixture's state don't reach the next.
    void init() { F::setState(); }

    void takesExactlyTheDaysPayments();
    void supplierPaymentOfThreeInvoices();
    void costAndOtherPayments_data();
    void costAndOtherPayments();
    void refusalsWriteNothingAndAreListed_data();
    void refusalsWriteNothingAndAreListed();
    void aGroupJournalisesAsEachAlone_data();
    void aGroupJournalisesAsEachAlone();
    void paymentsOfTheStoreEndToEnd();
};

// Statuses "0", "" and "10", the "14" row and a row left to the column's default status are taken.
// Null, 11, 12, 13 and 21 are not taken, nor are other days or rows already journalised.
void TestJurnalBKK::takesExactlyTheDaysPayments()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    row(db, QStringLiteral("K05"), QStringLiteral("0"));
    row(db, QStringLiteral("K02"), QStringLiteral(""));
    row(db, QStringLiteral("K03"), QStringLiteral("10"));
    // The same voucher number twice must still be listed once.
    row(db, QStringLiteral("K03"), QStringLiteral("10")); // a second line of the same voucher
    row(db, QStringLiteral("K04"), QStringLiteral("14"));
    // No status given: the column's default applies, and K01 is still taken.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID) VALUES ('K01', ?, '101')"), {kDay}); // default status
    row(db, QStringLiteral("K06"), QVariant(QMetaType::fromType<QString>())); // explicit Null
    for (const char *s : {"11", "12", "13", "21"})
        row(db, QStringLiteral("K1") + QLatin1String(s), QLatin1String(s));
    // Same status, next day: left out.
    row(db, QStringLiteral("K07"), QStringLiteral("0"), QString(), 0, 0, QStringLiteral("101"), kDay.addDays(1));
    row(db, QStringLiteral("K08"), QStringLiteral("0"));
    // Already journalised: left out.
    db.exec(QStringLiteral("UPDATE BKK SET DiJurnal = TRUE WHERE NoBKK = 'K08'"));
    // A voucher with a row of an advance settlement belongs to the advance journal.
    row(db, QStringLiteral("K09"), QStringLiteral("10"));
    row(db, QStringLiteral("K09"), QStringLiteral("13"));
    JurnalBKK b;
    // The list is ordered by number, not by insertion: K05 was written first but comes last.
    QCOMPARE(b.pending(db, context()), (QStringList{"K01", "K02", "K03", "K04", "K05"}));
    // The payments kind runs this builder first: transfers and advances come after it.
    auto builders = JournalBuilderRegistry::buildersFor(JournalKind::Payments);
    QVERIFY(!builders.empty());
    // The first builder registered for the payments kind must be this one.
    QVERIFY(dynamic_cast<JurnalBKK *>(builders.front().get()));
}

void TestJurnalBKK::supplierPaymentOfThreeInvoices()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // The voucher total, 600, is the three invoices: 300 + 200.5 + 99.5.
    row(db, QStringLiteral("K1"), QStringLiteral("0"), QString(), 600, 600);
    paid(db, QStringLiteral("K1"), QStringLiteral("P2"), QStringLiteral("V01"), 300);
    paid(db, QStringLiteral("K1"), QStringLiteral("P1"), QStringLiteral("V01"), 200.5);
    paid(db, QStringLiteral("K1"), QStringLiteral("P3"), QStringLiteral("V02"), 99.5);
    const Run r = run(db);
    // Nothing in a clean run may prompt the user.
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(r.result.journalised, 1);
    // The memos differ only by a colon after "P.O. No." on the credit side; the tag is PAYMENTS
    // for a supplier payment.
    QCOMPARE(journalLines(db, QStringLiteral("K1")),
             (QStringList{"D 2110 300.00 Payment; P.O. No. P2 Vendor- V01 | PAYMENTS",
                          "C 1110 300.00 Payment; P.O. No. : P2 Vendor- V01 | PAYMENTS",
                          "D 2110 200.50 Payment; P.O. No. P1 Vendor- V01 | PAYMENTS",
                          "C 1110 200.50 Payment; P.O. No. : P1 Vendor- V01 | PAYMENTS",
                          "D 2110 99.50 Payment; P.O. No. P3 Vendor- V02 | PAYMENTS",
                          "C 1110 99.50 Payment; P.O. No. : P3 Vendor- V02 | PAYMENTS"}));
    // DISTINCT gives one row: the voucher's six lines share one journal id, one date, one number
    // and one period.
    auto q = db.query(QStringLiteral("SELECT DISTINCT JurnalID, TglJurnal, NoBukti, Periode, NamaAcc, Posting FROM Jurnal "
                                     "WHERE KodeAcc = '1110'"));
    QVERIFY(q.next());
    const QString id = Db::toText(q.value(0));
    QCOMPARE(Db::toDate(q.value(1)), kToday);
    QCOMPARE(Db::toText(q.value(2)), QStringLiteral("K1"));
    QCOMPARE(Db::toText(q.value(3)), QStringLiteral("032024"));
    QCOMPARE(Db::toText(q.value(4)), QStringLiteral("CASH"));
    QVERIFY(Db::toBool(q.value(5)));
    QVERIFY(!q.next());
    q.finish();
    // The one voucher row and all three invoice rows carry the journal id they were written under.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE DiJurnal = TRUE AND JurnalID = ?"), {id}), 1);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM FakturBayar WHERE DiJurnal = TRUE AND JurnalID = ?"), {id}), 3);
    // The credit lowers cash by 600.00, and the debit on the payable lowers 2110 by as much:
    // -60000 cents each.
    QCOMPARE(F::cents(bb(db, QStringLiteral("1110"))), -60000);
    QCOMPARE(F::cents(bb(db, QStringLiteral("2110"))), -60000);
    // A rerun adds nothing; nothing is left unposted.
    QCOMPARE(run(db).result.journalised, 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 6);
}

void TestJurnalBKK::costAndOtherPayments_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("moves"); // account:cents

    // Each row keeps its own line, even when the account repeats: 5110 gets 50.00 and 19.75, a
    // balance of 6975 cents. The one credit is the voucher total.
    QTest::newRow("cost payment") << "10" << QStringList{"B01", "B02", "B01"} << "N"
                                  << QStringList{"D 5110 50.00 Pak O'Neil | OTHER PAYMENTS",
                                                 "D 8110 30.25 Pak O'Neil | OTHER PAYMENTS",
                                                 "D 5110 19.75 Pak O'Neil | OTHER PAYMENTS",
                                                 "C 1110 100.00 Pak O'Neil | OTHER PAYMENTS"}
                                  << QStringList{"5110:6975", "8110:3025", "1110:-10000"};
    // Status 14 reads the codes as ledger accounts. 7110's debit of 19.75 moves it by -1975, so a
    // balance follows the account's own side, not the line's.
    QTest::newRow("other payment") << "14" << QStringList{"5110", "8110", "7110"} << "N"
                                   << QStringList{"D 5110 50.00 Pak O'Neil | OTHER PAYMENTS",
                                                  "D 8110 30.25 Pak O'Neil | OTHER PAYMENTS",
                                                  "D 7110 19.75 Pak O'Neil | OTHER PAYMENTS",
                                                  "C 1110 100.00 Pak O'Neil | OTHER PAYMENTS"}
                                   << QStringList{"5110:5000", "8110:3025", "7110:-1975", "1110:-10000"};
    // With no status, each code is tried as a cost item first and else taken as an account: B02
    // gives 8110, 5110 is itself. 5110 then holds 30.25 + 19.75 = 5000 cents.
    QTest::newRow("no status: cost item, else account") << "" << QStringList{"B02", "5110", "B01"} << "N"
                                                        << QStringList{"D 8110 50.00 Pak O'Neil | OTHER PAYMENTS",
                                                                       "D 5110 30.25 Pak O'Neil | OTHER PAYMENTS",
                                                                       "D 5110 19.75 Pak O'Neil | OTHER PAYMENTS",
                                                                       "C 1110 100.00 Pak O'Neil | OTHER PAYMENTS"}
                                                        << QStringList{"8110:5000", "5110:5000", "1110:-10000"};
    // The same voucher as the cost payment, with every side and every balance movement turned
    // around.
    QTest::newRow("other mode") << "10" << QStringList{"B01", "B02", "B01"} << "X"
                                << QStringList{"C 5110 50.00 Pak O'Neil | OTHER PAYMENTS",
                                               "C 8110 30.25 Pak O'Neil | OTHER PAYMENTS",
                                               "C 5110 19.75 Pak O'Neil | OTHER PAYMENTS",
                                               "D 1110 100.00 Pak O'Neil | OTHER PAYMENTS"}
                                << QStringList{"5110:-6975", "8110:-3025", "1110:10000"};
}

void TestJurnalBKK::costAndOtherPayments()
{
    QFETCH(QString, status);
    QFETCH(QStringList, codes);
    QFETCH(QString, mode);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, moves);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    const QList<double> amounts{50, 30.25, 19.75};
    // Three rows of one voucher whose amounts, 50 + 30.25 + 19.75, make its total of 100.
    for (int i = 0; i < codes.size(); ++i)
        row(db, QStringLiteral("K1"), status, codes.at(i), amounts.at(i), 100);
    // A zero line is kept; a Null memo is an empty one.
    row(db, QStringLiteral("K2"), status, codes.first(), 0, 0, QStringLiteral("101"), kDay,
        QVariant(QMetaType::fromType<QString>()));
    // Two vouchers, two journals: K1 with four lines, K2 with two.
    const Run r = run(db, context(mode));
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(r.result.journalised, 2);
    QCOMPARE(journalLines(db, QStringLiteral("K1")), expected);
    QCOMPARE(journalLines(db, QStringLiteral("K2")).size(), 2);
    // K2's zero line is written, not dropped, and its Null memo leaves an empty gap before the
    // bar.
    QVERIFY(journalLines(db, QStringLiteral("K2")).first().endsWith(QStringLiteral(" 0.00  | OTHER PAYMENTS")));
    for (const QString &m : moves)
        QCOMPARE(F::cents(bb(db, m.section(u':', 0, 0))), m.section(u':', 1).toLongLong());
    // Three rows of K1 and one of K2, all marked and linked to a journal.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE DiJurnal = TRUE AND JurnalID IS NOT NULL")), 4);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(DISTINCT JurnalID) FROM Jurnal")), 2);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE")), 0);
    QCOMPARE(run(db, context(mode)).result.journalised, 0);
}

void TestJurnalBKK::refusalsWriteNothingAndAreListed_data()
{
    // Setup is run before the first run to cause one fault, and mend after it to remove it. The
    // voucher is then journalised as if never refused.
    QTest::addColumn<QString>("setup"); // makes the fault
    QTest::addColumn<QString>("mend");  // removes it
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("supplier"); // a supplier payment, else a cost payment
    QTest::newRow("cash account unknown") << "UPDATE FakturBayar SET RekID = '777'" << "UPDATE FakturBayar SET RekID = '101'"
                                          << "cash/bank account 777 is missing" << true;
    QTest::newRow("cash account empty") << "UPDATE Bank SET KodeAcc = '' WHERE RekID = '101'"
                                        << "UPDATE Bank SET KodeAcc = '1110' WHERE RekID = '101'"
                                        << "cash/bank account 101 has no ledger account" << true;
    QTest::newRow("vendor account a header") << "UPDATE Supplier SET KodeAcc = '2100' WHERE KodeSup = 'V01'"
                                             << "UPDATE Supplier SET KodeAcc = '2110' WHERE KodeSup = 'V01'"
                                             << "account 2100 of vendor V01 is not a detail account" << true;
    QTest::newRow("vendor missing") << "UPDATE FakturBayar SET KodeSup = 'V77'" << "UPDATE FakturBayar SET KodeSup = 'V01'"
                                    << "vendor V77 is missing" << true;
    QTest::newRow("cost item missing") << "UPDATE BKK SET KodeBiaya = 'B77'" << "UPDATE BKK SET KodeBiaya = 'B01'"
                                       << "cost item B77 is missing" << false;
    QTest::newRow("cost account not in the chart") << "UPDATE Biaya SET KodeAcc = '5999' WHERE KodeBiaya = 'B01'"
                                                   << "UPDATE Biaya SET KodeAcc = '5110' WHERE KodeBiaya = 'B01'"
                                                   << "account 5999 of cost item B01 is not in the chart of accounts"
                                                   << false;
    QTest::newRow("an empty amount") << "UPDATE BKK SET JumlahBiaya = NULL" << "UPDATE BKK SET JumlahBiaya = 80"
                                     << "an amount is empty" << false;
    // The line's 80.00 against the total's 81.00: debits come from the lines, the credit from the
    // total.
    QTest::newRow("lines and total apart") << "UPDATE BKK SET Jumlah = 81" << "UPDATE BKK SET Jumlah = 80"
                                           << "debits 80.00 and credits 81.00 differ" << false;
}

void TestJurnalBKK::refusalsWriteNothingAndAreListed()
{
    QFETCH(QString, setup);
    QFETCH(QString, mend);
    QFETCH(QString, cause);
    QFETCH(bool, supplier);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    if (supplier) {
        row(db, QStringLiteral("K1"), QStringLiteral("0"), QString(), 80, 80);
        paid(db, QStringLiteral("K1"), QStringLiteral("P1"), QStringLiteral("V01"), 80);
    } else {
        row(db, QStringLiteral("K1"), QStringLiteral("10"), QStringLiteral("B01"), 80, 80);
    }
    // JumlahBiaya refuses Null. CREATE TABLE AS copies the rows but not that rule, so the run
    // reads a copy that can hold it.
    if (setup.contains(QLatin1String("JumlahBiaya = NULL"))) {
        // The column takes no Null: the row comes back through a copy without the constraint.
        db.exec(QStringLiteral("ALTER TABLE BKK RENAME TO BKKFull"));
        db.exec(QStringLiteral("CREATE TABLE BKK AS SELECT * FROM BKKFull"));
    }
    db.exec(setup);
    const Run r = run(db);
    QVERIFY(p->asked.isEmpty());
    // A refusal is counted, listed in the builder's own wording, and nothing else is written.
    QCOMPARE(r.result.refused, 1);
    QVERIFY2(r.lines.contains(JurnalBKK::refusalText(QStringLiteral("K1"), cause)), qPrintable(r.lines.join(u'\n')));
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE DiJurnal = TRUE OR JurnalID IS NOT NULL")), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM FakturBayar WHERE DiJurnal = TRUE")), 0);
    // No balance moved: a refused voucher leaves BB as it was.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE SaldoAkhir <> 0")), 0);
    db.exec(mend);
    // Once mended, the voucher is journalised, and a rerun finds nothing left: one debit and one
    // credit of 80.
    QCOMPARE(run(db).result.journalised, 1);
    QCOMPARE(run(db).result.journalised, 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 2);
}

void TestJurnalBKK::aGroupJournalisesAsEachAlone_data()
{
    QTest::addColumn<int>("groupSize");
    // 250 holds the whole day's vouchers in one group; 2 splits them across several groups.
    QTest::newRow("one group") << 250;
    QTest::newRow("groups of two") << 2;
}

void TestJurnalBKK::aGroupJournalisesAsEachAlone()
{
    QFETCH(int, groupSize);
    PrompterScope p;
    QString error;
    // One-by-one run first; its output is the reference the grouped run must match line for line.
    const QStringList alone = dayOfVouchers(false, groupSize, &error);
    QVERIFY2(!alone.isEmpty(), qPrintable(error));
    const QStringList grouped = dayOfVouchers(true, groupSize, &error);
    QVERIFY(p->asked.isEmpty());
    // K1, K2, K4, K5 and K6; K7, a settlement's voucher with a payment row,
    // is taken by no builder and counted by none.
    QVERIFY2(alone.contains(QStringLiteral("journalised 5, refused 1, skipped 0")), qPrintable(alone.join(u'\n')));
    QVERIFY2(alone.contains(JurnalBKK::refusalText(QStringLiteral("K3"), QStringLiteral("vendor V77 is missing"))),
             qPrintable(alone.join(u'\n')));
    // The listed lines, journals, marks and balances all match, whatever the group size.
    QCOMPARE(grouped, alone);
}

void TestJurnalBKK::paymentsOfTheStoreEndToEnd()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // Bank 102 on its own account, so cash (1110) and bank (1120) movements can each be checked
    // against their bank's balance.
    db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '1120' WHERE RekID = '102'")); // the bank on its own account
    auto sum = [&](const QString &sql) { return Db::toDouble(db.scalar(sql)); };
    const double cash0 = F::bankSaldo(db, QStringLiteral("101")), bank0 = F::bankSaldo(db, QStringLiteral("102"));
    const double vendors0 = sum(QStringLiteral("SELECT SUM(SaldoAkhir) FROM Supplier"));

    SupplierPaymentStore s(db);
    SupplierPaymentStore::Voucher v;
    v.tgl = kDay;
    v.caraBayar = QStringLiteral("BANK");
    v.rekId = QStringLiteral("102");
    // 300.333 lands at cents in the books: 70025 + 30033 + 9975 = 110033 cents paid to vendors in
    // all.
    v.lines = {{QStringLiteral("P2"), 700.25, {}, {}}, {QStringLiteral("P3"), 300.333, {}, {}}};
    const QString two = s.saveVoucher(v).number;
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.lines = {{QStringLiteral("P1"), 99.75, {}, {}}};
    // A second voucher, paid in cash from 101, for P1 alone.
    const QString one = s.saveVoucher(v).number;
    QVERIFY(!two.isEmpty() && !one.isEmpty());
    // A cost payment and an other payment as their screens store them, each
    // having lowered its account.
    row(db, QStringLiteral("C1"), QStringLiteral("10"), QStringLiteral("B01"), 40.1, 50.1);
    row(db, QStringLiteral("C1"), QStringLiteral("10"), QStringLiteral("B02"), 10, 50.1);
    row(db, QStringLiteral("O1"), QStringLiteral("14"), QStringLiteral("8110"), 5.55, 5.55, QStringLiteral("102"));
    // The store lowers a bank's balance when it saves a voucher; the hand-written rows do the same
    // here, so that a ledger movement can equal a balance movement.
    db.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir - 50.1 WHERE RekID = '101'"));
    db.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir - 5.55 WHERE RekID = '102'"));

    const Run r = run(db);
    QVERIFY(p->asked.isEmpty());
    // The two store vouchers, C1 and O1.
    QCOMPARE(r.result.journalised, 4);
    QCOMPARE(r.result.refused, 0);
    // Each account's ledger movement is its balance's movement.
    QCOMPARE(F::cents(bb(db, QStringLiteral("1110"))), F::cents(F::bankSaldo(db, QStringLiteral("101")) - cash0));
    QCOMPARE(F::cents(bb(db, QStringLiteral("1120"))), F::cents(F::bankSaldo(db, QStringLiteral("102")) - bank0));
    QCOMPARE(F::cents(bb(db, QStringLiteral("2110"))), F::cents(sum(QStringLiteral("SELECT SUM(SaldoAkhir) FROM Supplier")) - vendors0));
    // The payable falls by the 1100.33 paid, as traced at the voucher lines.
    QCOMPARE(F::cents(bb(db, QStringLiteral("2110"))), -110033);
    QCOMPARE(F::cents(bb(db, QStringLiteral("5110"))), 4010);
    // B02's 10 on C1 and O1's 5.55 both land on 8110: 1555 cents.
    QCOMPARE(F::cents(bb(db, QStringLiteral("8110"))), 1555);
    // Journalised vouchers refuse edit and delete.
    const QString before = F::snapshot(db);
    QCOMPARE(s.deleteVoucher(two).result, SupplierPaymentStore::Result::Journalled);
    v.number = one;
    // Replace the saved voucher under its own number, not under a newly proposed one.
    v.numberProposed = false;
    QCOMPARE(s.replaceVoucher(v).result, SupplierPaymentStore::Result::Journalled);
    QCOMPARE(F::snapshot(db), before);
}

QTEST_MAIN(TestJurnalBKK)
#include "tst_jurnalbkk.moc"
