// Supplier payment vouchers in the database: save, edit and delete with every
// balance they move, the refusals that write nothing, an Abort midway, two
// workstations paying one balance, the numbers and the searches.
// LUMERAK_BOTH_ENGINES
#include "tests/support/SearchLines.h"
#include "purchasing/SupplierPaymentStore.h"
#include "tests/purchasing/PaymentFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

using Result = SupplierPaymentStore::Result;
using F = PaymentFixture;

// Lets the Result enum travel as a QTest data column: QTest::addColumn<Result> and QFETCH(Result,
// …) need Qt to know the type.
Q_DECLARE_METATYPE(SupplierPaymentStore::Result)

namespace {

using Line = SupplierPaymentStore::Line;

// Builds a voucher whose every header field is filled, several with apostrophes, so the tests can
// check that each is stored and read back exactly as typed. It is dated F::day(), its cheque falls
// due six days later, and it is paid by BANK from account 102 unless told otherwise.
SupplierPaymentStore::Voucher voucher(const QList<Line> &lines, const QString &method = QStringLiteral("BANK"),
                                      const QString &rek = QStringLiteral("102"))
{
    SupplierPaymentStore::Voucher v;
    v.tgl = F::day();
    v.caraBayar = method;
    v.rekId = rek;
    v.memo = QStringLiteral("Payment For Vendor- PT SUMBER P.O. No.P1");
    v.person = QStringLiteral("KASIR O'BRIEN");
    v.bankCek = QStringLiteral("BCA");
    v.noCek = QStringLiteral("CK-1");
    v.chequeName = QStringLiteral("BUDI O'NEIL");
    v.tglJtp = F::day().addDays(6);
    v.lines = lines;
    return v;
}

// A line carries the invoice, the amount typed, the vendor code (empty by default) and an empty
// last field.
Line line(const QString &inv, double amount, const QString &sup = QString()) { return {inv, amount, sup, QString()}; }

// Pairs invoices and amounts by position, so amounts must be at least as long as invoices. Empty
// lists give a voucher with no lines, which the "no line" refusal uses.
QList<Line> lines(const QStringList &invoices, const QList<double> &amounts)
{
    QList<Line> out;
    for (int i = 0; i < invoices.size(); ++i)
        out << line(invoices.at(i), amounts.at(i));
    return out;
}

} // namespace

class TestSupplierPaymentStore : public QObject {
    Q_OBJECT
private slots:
    // Qt calls init before every test function and before each of its data rows, so F::setState
    // runs before every case.
    void init() { F::setState(); }

    void saveMovesEveryFigureAndDeleteRestores_data();
    void saveMovesEveryFigureAndDeleteRestores();
    void editIsDeleteAndNewSave();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void storedVoucherRefusals_data();
    void storedVoucherRefusals();
    void abortMidwayLeavesNothing();
    void twoConnectionsPayOneBalance();
    void numbers();
    void loadAndSearches();
};

// Typed amounts are stored rounded to cents: 1500.555 becomes 1500.56 and 499.994 becomes 499.99.
// The vendor figures follow from P1 and P2 being V01's and P3 being V02's. In the credit card row,
// V01 gets 0.01 + 1999.99 = 2000 and V02 gets 499.99.
void TestSupplierPaymentStore::saveMovesEveryFigureAndDeleteRestores_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("rek");
    QTest::addColumn<QStringList>("invoices");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QList<double>>("stored"); // per invoice line at cents
    QTest::addColumn<double>("v01");           // what vendor V01's payable went down by
    QTest::addColumn<double>("v02");

    QTest::newRow("cash, one invoice") << "CASH" << "101" << QStringList{"P1"} << QList<double>{1000} << QList<double>{1000}
                                       << 1000.0 << 0.0;
    QTest::newRow("bank, two vendors, cents") << "BANK" << "102" << QStringList{"P2", "P3"} << QList<double>{1500.555, 0.5}
                                              << QList<double>{1500.56, 0.5} << 1500.56 << 0.5;
    QTest::newRow("credit card, three invoices") << "CREDIT CARD" << "102" << QStringList{"P1", "P2", "P3"}
                                                 << QList<double>{0.01, 1999.99, 499.994}
                                                 << QList<double>{0.01, 1999.99, 499.99} << 2000.0 << 499.99;
    QTest::newRow("prepaid, one invoice in two lines") << "PREPAID" << "109" << QStringList{"P3", "P3"}
                                                       << QList<double>{250.25, 249.75} << QList<double>{250.25, 249.75}
                                                       << 0.0 << 500.0;
    // A zero line is not stored at all, and the lower-case method is kept as typed (it is checked
    // against the stored CaraBayar).
    QTest::newRow("a cleared line passed over") << "cash" << "101" << QStringList{"P1", "P2"} << QList<double>{0, 10.1}
                                                << QList<double>{10.1} << 10.1 << 0.0;
}

void TestSupplierPaymentStore::saveMovesEveryFigureAndDeleteRestores()
{
    QFETCH(QString, method);
    QFETCH(QString, rek);
    QFETCH(QStringList, invoices);
    QFETCH(QList<double>, amounts);
    QFETCH(QList<double>, stored);
    QFETCH(double, v01);
    QFETCH(double, v02);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    const double bank0 = F::bankSaldo(db, rek);
    // The expected voucher total is the sum of the rounded amounts, not the typed ones: in the
    // cents row, 1500.56 + 0.5 = 2001.06.
    double total = 0;
    for (double s : stored)
        total += s;

    SupplierPaymentStore s(db);
    // A typed vendor never decides: the invoice's own vendor is the line's.
    auto v = voucher(lines(invoices, amounts), method, rek);
    // V99 is typed on the first line, yet each stored row must carry the invoice's own vendor, as
    // the loop below checks.
    v.lines.first().code = QStringLiteral("V99");
    const auto out = s.saveVoucher(v);
    QCOMPARE(out.result, Result::Saved);
    // On fresh books the first number given is the same one proposeNumber returns in numbers().
    QCOMPARE(out.number, QStringLiteral("000000000101"));
    QVERIFY(p->asked.isEmpty());

    auto h = db.query(QStringLiteral("SELECT TglBKK, CaraBayar, Keterangan, Penerima, RekID, NamaBankCek, NoCek, Jumlah, "
                                     "JumlahBiaya, Terbilang, TglJtp, DiJurnal, Status, Accepted, NoAccepted "
                                     "FROM BKK WHERE NoBKK = ?"),
                      {out.number});
    QVERIFY(h.next());
    QCOMPARE(Db::toDate(h.value(0)), F::day());
    QCOMPARE(Db::toText(h.value(1)), method);
    QCOMPARE(Db::toText(h.value(2)), v.memo);
    QCOMPARE(Db::toText(h.value(3)), QStringLiteral("KASIR O'BRIEN"));
    QCOMPARE(Db::toText(h.value(4)), rek);
    QCOMPARE(Db::toText(h.value(5)), QStringLiteral("BCA"));
    QCOMPARE(Db::toText(h.value(6)), QStringLiteral("CK-1"));
    // Jumlah and JumlahBiaya both hold the rounded total.
    QCOMPARE(Db::toDouble(h.value(7)), total);
    QCOMPARE(Db::toDouble(h.value(8)), total);
    QVERIFY(!Db::toText(h.value(9)).isEmpty());
    QCOMPARE(Db::toDate(h.value(10)), F::day().addDays(6));
    // A new voucher is stored unjournalled, with Status "0", Accepted set and no NoAccepted.
    QVERIFY(!Db::toBool(h.value(11)));
    QCOMPARE(Db::toText(h.value(12)), QStringLiteral("0"));
    QVERIFY(Db::toBool(h.value(13)));
    QCOMPARE(Db::toText(h.value(14)), QString());
    QVERIFY(!h.next());
    h.finish();

    // One row per line with an amount, each at cents, in the order typed.
    auto r = db.query(QStringLiteral("SELECT NoFaktur, Jumlah, KodeSup, RekID, CaraBayar, Memo, DiJurnal, TglBKK "
                                     "FROM FakturBayar WHERE NoBKK = ? ORDER BY ID"),
                      {out.number});
    QList<double> rows;
    while (r.next()) {
        rows << Db::toDouble(r.value(1));
        const QString inv = Db::toText(r.value(0));
        // P3 is V02's and the others are V01's, whatever vendor was typed on the line.
        QCOMPARE(Db::toText(r.value(2)), inv == QLatin1String("P3") ? QStringLiteral("V02") : QStringLiteral("V01"));
        QCOMPARE(Db::toText(r.value(3)), rek);
        QCOMPARE(Db::toText(r.value(4)), method);
        QCOMPARE(Db::toText(r.value(5)), v.memo);
        QVERIFY(!Db::toBool(r.value(6)));
        QCOMPARE(Db::toDate(r.value(7)), F::day());
    }
    r.finish();
    // Ordered by ID, the stored amounts must match the expected list exactly: the same order as
    // typed, with zero lines dropped.
    QCOMPARE(rows, stored);

    // Balances moved by the stored amounts, to the cent.
    QCOMPARE(F::cents(F::bankSaldo(db, rek)), F::cents(bank0 - total));
    // V01's payable starts at 3000 (P1 1000 + P2 2000) and V02's at 500 (P3). Each goes down by
    // its own share of the voucher.
    QCOMPARE(F::cents(F::supplierSaldo(db, QStringLiteral("V01"))), F::cents(3000 - v01));
    QCOMPARE(F::cents(F::supplierSaldo(db, QStringLiteral("V02"))), F::cents(500 - v02));
    double paid = 0;
    for (const QString &inv : {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}) {
        const F::Inv st = F::invoiceState(db, inv);
        // For every invoice, paid plus balance still equals its total (1000, 2000, 500). The sum
        // of paid over all three must equal the voucher total, so every payment on them came from
        // this voucher.
        const double t = inv == QLatin1String("P1") ? 1000 : inv == QLatin1String("P2") ? 2000 : 500;
        QCOMPARE(F::cents(st.bayar + st.saldo), F::cents(t));
        paid += st.bayar;
    }
    QCOMPARE(F::cents(paid), F::cents(total));

    // The delete restores every figure to the cent; a second finds nothing.
    QCOMPARE(s.deleteVoucher(out.number).result, Result::Saved);
    // The snapshot taken before the save must come back whole, so every table the save touched is
    // undone.
    QCOMPARE(F::snapshot(db), before);
    QCOMPARE(s.deleteVoucher(out.number).result, Result::NotFound);
}

void TestSupplierPaymentStore::editIsDeleteAndNewSave()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    SupplierPaymentStore s(db);
    // The first voucher pays P1 whole and P2 800.4 from bank account 102.
    const auto out = s.saveVoucher(voucher({line(QStringLiteral("P1"), 1000), line(QStringLiteral("P2"), 800.4)}));
    QVERIFY(out.ok());
    // Edit: P1 again whole, P2 up to its whole balance (its open balance plus
    // this voucher's share), P3 new; paid from the cash account now.
    auto edited = voucher({line(QStringLiteral("P1"), 1000), line(QStringLiteral("P2"), 2000), line(QStringLiteral("P3"), 0.7)},
                          QStringLiteral("CASH"), QStringLiteral("101"));
    edited.number = out.number;
    edited.numberProposed = false;
    // The cheque name is stored as typed in AtasNama. The edit changes it and the load must return
    // the new one.
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT AtasNama FROM BKK"))), QStringLiteral("BUDI O'NEIL"));
    edited.chequeName = QStringLiteral("SITI");
    QCOMPARE(s.replaceVoucher(edited).result, Result::Saved);
    QCOMPARE(s.loadVoucher(out.number)->chequeName, QStringLiteral("SITI"));

    // The same books with the edited voucher saved once, on a fresh database.
    LUMERAK_TEST_DB(fresh);
    F::books(fresh.db());
    QVERIFY(SupplierPaymentStore(fresh.db()).saveVoucher(edited).ok());
    QCOMPARE(F::snapshot(db), F::snapshot(fresh.db()));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT RekID FROM BKK"))), QStringLiteral("101"));
    // The edited total is 1000 + 2000 + 0.7 = 3000.7.
    QCOMPARE(F::cents(F::num(db, QStringLiteral("SELECT Jumlah FROM BKK"))), F::cents(3000.7));
    // The first voucher drew on 102, but the edit pays from 101, so 102 is back at 5000.
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("102"))), F::cents(5000));

    // An edit beyond a balance is refused whole: the stored voucher stays.
    const QString before = F::snapshot(db);
    auto over = edited;
    // The replace releases the voucher's 0.7 on P3, leaving its whole 500 open. 500.71 is still
    // over, so the whole edit is refused and the detail names P3.
    over.lines = {line(QStringLiteral("P3"), 500.71)};
    const auto refused = s.replaceVoucher(over);
    QCOMPARE(refused.result, Result::OverBalance);
    QCOMPARE(refused.detail, QStringLiteral("P3"));
    QCOMPARE(F::snapshot(db), before);
}

void TestSupplierPaymentStore::refusalsWriteNothing_data()
{
    QTest::addColumn<QStringList>("invoices");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QString>("rek");
    QTest::addColumn<Result>("expected");
    QTest::addColumn<QString>("detail");

    // Each row is refused before anything is written. Only the unknown-invoice and over-balance
    // refusals name the invoice in detail.
    QTest::newRow("unknown invoice") << QStringList{"P1", "P9"} << QList<double>{10, 10} << "102" << Result::NoDocument
                                     << "P9";
    QTest::newRow("over the balance") << QStringList{"P2", "P3"} << QList<double>{100, 500.01} << "102"
                                      << Result::OverBalance << "P3";
    // Lines on one invoice are summed before the check: 600 + 400.01 = 1000.01 exceeds P1's 1000.
    QTest::newRow("over the balance by two lines") << QStringList{"P1", "P1"} << QList<double>{600, 400.01} << "102"
                                                   << Result::OverBalance << "P1";
    QTest::newRow("unknown account") << QStringList{"P1"} << QList<double>{10} << "999" << Result::UnknownAccount << "";
    QTest::newRow("no account") << QStringList{"P1"} << QList<double>{10} << "" << Result::UnknownAccount << "";
    // 0.004 rounds to 0.00 at cents, so it counts as no amount, the same as a voucher with no
    // lines.
    QTest::newRow("no amount") << QStringList{"P1"} << QList<double>{0.004} << "102" << Result::NotPositive << "";
    QTest::newRow("no line") << QStringList{} << QList<double>{} << "102" << Result::NotPositive << "";
}

void TestSupplierPaymentStore::refusalsWriteNothing()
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
    const QString before = F::snapshot(db);
    SupplierPaymentStore s(db);
    // A refusal must leave the snapshot unchanged and ask the user nothing.
    const auto out = s.saveVoucher(voucher(lines(invoices, amounts), QStringLiteral("BANK"), rek));
    QCOMPARE(out.result, expected);
    QCOMPARE(out.detail, detail);
    QCOMPARE(F::snapshot(db), before);
    QVERIFY(p->asked.isEmpty());
}

void TestSupplierPaymentStore::storedVoucherRefusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<Result>("expected");
    QTest::addColumn<QString>("detail");
    // DiJurnal is not needed for the refusal: a JurnalID alone freezes the voucher, and the detail
    // reports that id.
    QTest::newRow("journalled") << "UPDATE BKK SET DiJurnal = TRUE, JurnalID = 'J-77'" << Result::Journalled << "J-77";
    QTest::newRow("journal id kept") << "UPDATE BKK SET JurnalID = 'J-78'" << Result::Journalled << "J-78";
    // A Status of '10', or a voucher with no FakturBayar rows, is not treated as this screen's
    // voucher, so every call answers NotFound.
    QTest::newRow("a cost payment's number") << "UPDATE BKK SET Status = '10'" << Result::NotFound << "";
    QTest::newRow("another screen's voucher") << "DELETE FROM FakturBayar" << Result::NotFound << "";
}

void TestSupplierPaymentStore::storedVoucherRefusals()
{
    QFETCH(QString, change);
    QFETCH(Result, expected);
    QFETCH(QString, detail);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    SupplierPaymentStore s(db);
    const auto out = s.saveVoucher(voucher({line(QStringLiteral("P1"), 400)}));
    QVERIFY(out.ok());
    // The change is written straight into the stored voucher. After it, frozen, deleteVoucher and
    // replaceVoucher must all give the same answer and write nothing.
    db.exec(change);
    const QString before = F::snapshot(db);
    QCOMPARE(s.frozen(out.number).result, expected);
    const auto del = s.deleteVoucher(out.number);
    QCOMPARE(del.result, expected);
    QCOMPARE(del.detail, detail);
    auto edited = voucher({line(QStringLiteral("P1"), 100)});
    edited.number = out.number;
    edited.numberProposed = false;
    QCOMPARE(s.replaceVoucher(edited).result, expected);
    QCOMPARE(F::snapshot(db), before);
    if (expected == Result::NotFound)
        QVERIFY(!s.loadVoucher(out.number));
}

namespace {
// Answers the error box after running a repair on the failing connection.
class RepairingPrompter : public Prompter {
public:
    // Runs only when the answer is Retry, so a repair can make the failing step succeed on the
    // next try.
    std::function<void()> repair;
    // Abort by default, so the failing step gives up.
    Answer answer = AnswerAbort;
    // Counts how many times the error box was shown.
    int asked = 0;
    Answer ask(Buttons, Icon, const QString &, const QString &) override
    {
        ++asked;
        if (repair && answer == AnswerRetry)
            repair();
        return answer;
    }
};
} // namespace

// Renaming Supplier makes the payable update fail partway through each of the save, the replace
// and the delete. Each asks once, returns Aborted and must leave the books as before.
void TestSupplierPaymentStore::abortMidwayLeavesNothing()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    F::books(db);
    SupplierPaymentStore s(db);
    const auto stored = s.saveVoucher(voucher({line(QStringLiteral("P2"), 100)}));
    QVERIFY(stored.ok());
    const QString before = F::snapshot(db);
    // The vendor's payable cannot move: its table is away. The first line's
    // invoice and the voucher are written by then.
    db.exec(QStringLiteral("ALTER TABLE Supplier RENAME TO SupplierAway"));
    auto prompter = std::make_shared<RepairingPrompter>();
    // The previous prompter is kept so it can be put back.
    auto previous = Prompter::install(prompter);
    const auto saved = s.saveVoucher(voucher({line(QStringLiteral("P1"), 600), line(QStringLiteral("P3"), 5)}));
    auto edited = voucher({line(QStringLiteral("P2"), 50)});
    edited.number = stored.number;
    edited.numberProposed = false;
    const auto replaced = s.replaceVoucher(edited);
    const auto deleted = s.deleteVoucher(stored.number);
    // The prompter and the table are restored before any check, because a failing QCOMPARE returns
    // at once and would leave both changed for later code.
    Prompter::install(previous);
    db.exec(QStringLiteral("ALTER TABLE SupplierAway RENAME TO Supplier"));
    QCOMPARE(prompter->asked, 3);
    QCOMPARE(saved.result, Result::Aborted);
    QCOMPARE(replaced.result, Result::Aborted);
    QCOMPARE(deleted.result, Result::Aborted);
    QCOMPARE(F::snapshot(db), before);
}

void TestSupplierPaymentStore::twoConnectionsPayOneBalance()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto other = tdb.openAnother();
    // Two stores on separate connections stand for two workstations.
    SupplierPaymentStore a(db), b(*other);
    // Both screens read the same open balance of P3 ...
    QCOMPARE(F::cents(a.openInvoice(QStringLiteral("P3"))->saldo), F::cents(500));
    QCOMPARE(F::cents(b.openInvoice(QStringLiteral("P3"))->saldo), F::cents(500));
    // ... the first to save takes it, the second is refused and writes nothing.
    QVERIFY(a.saveVoucher(voucher({line(QStringLiteral("P3"), 500)})).ok());
    const QString before = F::snapshot(db);
    const auto second = b.saveVoucher(voucher({line(QStringLiteral("P2"), 5), line(QStringLiteral("P3"), 500)}));
    QCOMPARE(second.result, Result::OverBalance);
    QCOMPARE(second.detail, QStringLiteral("P3"));
    QCOMPARE(F::snapshot(db), before);
}

void TestSupplierPaymentStore::numbers()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    SupplierPaymentStore s(db);
    // On fresh books the first proposal is 000000000101.
    QCOMPARE(s.proposeNumber(), QStringLiteral("000000000101"));
    // Another payment voucher of the user (a cost payment, 7) and of another user.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, Status) VALUES ('000000000701', ?, '10')"), {F::day()});
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, Status) VALUES ('000000003002', ?, '10')"), {F::day()});
    // The proposal moves past this user's 701 to 801. The other user's 3002 does not raise it.
    QCOMPARE(s.proposeNumber(), QStringLiteral("000000000801"));
    // A typed number in use is refused, a free one kept as typed.
    auto typed = voucher({line(QStringLiteral("P2"), 10)});
    typed.number = QStringLiteral("000000003002");
    typed.numberProposed = false;
    const QString before = F::snapshot(db);
    QCOMPARE(s.saveVoucher(typed).result, Result::NumberTaken);
    QCOMPARE(F::snapshot(db), before);
    // The surrounding spaces of a typed number are trimmed before it is stored.
    typed.number = QStringLiteral(" KK-7 ");
    QCOMPARE(s.saveVoucher(typed).number, QStringLiteral("KK-7"));
    // The proposal, taken meanwhile by another workstation, gives way to the next.
    auto proposed = voucher({line(QStringLiteral("P2"), 10)});
    // The proposal (801) is taken before another connection saves first and uses 801 itself. The
    // save then gives way to 901 rather than being refused.
    proposed.number = s.proposeNumber();
    auto other = tdb.openAnother();
    QCOMPARE(SupplierPaymentStore(*other).saveVoucher(voucher({line(QStringLiteral("P3"), 10)})).number,
             QStringLiteral("000000000801"));
    QCOMPARE(s.saveVoucher(proposed).number, QStringLiteral("000000000901"));
}

void TestSupplierPaymentStore::loadAndSearches()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // A name containing % checks that a typed % is matched literally and not as a wildcard.
    F::supplier(db, QStringLiteral("V03"), QStringLiteral("100% JAYA"), 80);
    // P4 is an 80 invoice of V03, dated ten days before F::day().
    F::invoice(db, QStringLiteral("P4"), QStringLiteral("V03"), 80, 0, F::day().addDays(-10));
    SupplierPaymentStore s(db);
    auto v1 = voucher({line(QStringLiteral("P4"), 30), line(QStringLiteral("P3"), 20)});
    v1.tgl = F::day().addDays(2);
    // Dated F::day() + 2 and paying 30 + 20 = 50, which shows as 5000 cents below. This voucher
    // gets number 101.
    const auto first = s.saveVoucher(v1);
    QVERIFY(first.ok());
    // Pays P2 in full, so P2 drops out of the invoices with a balance. It gets number 201.
    QVERIFY(s.saveVoucher(voucher({line(QStringLiteral("P2"), 2000)}, QStringLiteral("CASH"), QStringLiteral("101"))).ok());

    // The load fills every stored header column; lines by invoice number.
    const auto loaded = s.loadVoucher(QStringLiteral(" ") + first.number);
    QVERIFY(loaded);
    QCOMPARE(loaded->tgl, F::day().addDays(2));
    QCOMPARE(loaded->person, QStringLiteral("KASIR O'BRIEN"));
    QCOMPARE(loaded->bankCek, QStringLiteral("BCA"));
    QCOMPARE(loaded->noCek, QStringLiteral("CK-1"));
    QCOMPARE(loaded->chequeName, QStringLiteral("BUDI O'NEIL")); // as typed, not the account's owner
    QCOMPARE(loaded->tglJtp, F::day().addDays(6));
    QCOMPARE(loaded->rekId, QStringLiteral("102"));
    QCOMPARE(F::cents(loaded->jumlah), 5000);
    QCOMPARE(loaded->lines.size(), 2);
    // Lines come back ordered by invoice number (P3 before P4), not in the order typed. The vendor
    // name comes from the invoice's supplier.
    QCOMPARE(loaded->lines.at(0).document, QStringLiteral("P3"));
    QCOMPARE(loaded->lines.at(0).name, QStringLiteral("CV O'NEIL"));
    QCOMPARE(loaded->lines.at(1).code, QStringLiteral("V03"));

    // The column of the rows found; a voucher search read a page at a time
    // must give the rows of the whole read, in its order.
    auto rows = [&](const std::optional<SupplierPaymentStore::Query> &q, int column) {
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
    QCOMPARE(voucherLines(db, *SupplierPaymentStore::voucherSearch(SupplierPaymentStore::VoucherCriterion::None, QString())),
             statementLines(db, QStringLiteral("SELECT KodeSup, NamaSup, NoBKK, TglBKK, NoFaktur, TglFaktur, Jumlah, RekID, NamaBank, NoCek, TglJTP FROM QrySupplierReceive ORDER BY KodeSup, NoBKK, NoFaktur"), {}, kVoucherCells));
    using VC = SupplierPaymentStore::VoucherCriterion;
    using IC = SupplierPaymentStore::InvoiceCriterion;
    // Column 4 is the invoice number and column 2 the voucher number, in the view's column order.
    // Rows follow supplier code: P2 (V01), P3 (V02), P4 (V03).
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::None, QString()), 4), (QStringList{"P2", "P3", "P4"}));
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::SupplierName, QStringLiteral("100% J")), 4), QStringList{"P4"});
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::SupplierName, QStringLiteral("%")), 4), QStringList{"P4"});
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::SupplierName, QStringLiteral("O'N")), 4), QStringList{"P3"});
    // The payment number matches on a part: 0101 finds only voucher 000000000101.
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::PaymentId, QStringLiteral("0101")), 4), (QStringList{"P3", "P4"}));
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::PurchaseId, QStringLiteral("P2")), 2),
             QStringList{"000000000201"});
    // "Payment Date" is the voucher's date, not the invoice's.
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::PaymentDate, QStringLiteral("17/03/2024")), 4),
             (QStringList{"P3", "P4"}));
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::PaymentDate, QStringLiteral("05/03/2024")), 4), QStringList{});
    // An impossible date gives no query, hence "bad".
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::PaymentDate, QStringLiteral("31/02/2024")), 4), QStringList{"bad"});
    // The text is matched as a value and finds nothing. BKK is still there for the queries after
    // it.
    QCOMPARE(rows(SupplierPaymentStore::voucherSearch(VC::PurchaseId, QStringLiteral("'; DROP TABLE BKK; --")), 4),
             QStringList{});
    // The paying account's name and the cheque's bank are two columns.
    const auto all = SupplierPaymentStore::voucherSearch(VC::PurchaseId, QStringLiteral("P3"));
    // Column 8 is the paying account's name. The cheque's own bank, BCA, stays in NamaBankCek.
    QCOMPARE(rows(all, 8), QStringList{"BANK BCA"});
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NamaBankCek FROM QrySupplierReceive WHERE NoFaktur = 'P3'"))),
             QStringLiteral("BCA"));

    // Invoices with a balance.
    QCOMPARE(rows(SupplierPaymentStore::invoiceSearch(IC::None, QString()), 2), (QStringList{"P1", "P3", "P4"}));
    // A balance figure keeps invoices owing at least that much. 0 brings back the paid P2, and 480
    // keeps P1 and P3 but drops P4's 50.
    QCOMPARE(rows(SupplierPaymentStore::invoiceSearch(IC::Balance, QStringLiteral("0")), 2),
             (QStringList{"P1", "P2", "P3", "P4"}));
    QCOMPARE(rows(SupplierPaymentStore::invoiceSearch(IC::Balance, QStringLiteral("480")), 2), (QStringList{"P1", "P3"}));
    // A code prefix finds V01's and V02's open invoices and P4 of V03. Paid P2 stays out.
    QCOMPARE(rows(SupplierPaymentStore::invoiceSearch(IC::SupplierId, QStringLiteral("V0")), 2),
             (QStringList{"P1", "P3", "P4"}));
    QCOMPARE(rows(SupplierPaymentStore::invoiceSearch(IC::SupplierName, QStringLiteral("O'N")), 2), QStringList{"P3"});
    QCOMPARE(rows(SupplierPaymentStore::invoiceSearch(IC::PurchaseId, QStringLiteral("X")), 2), QStringList{});
    // 15/03 is F::day(), the date of P1 and P3. P4 was dated ten days earlier.
    QCOMPARE(rows(SupplierPaymentStore::invoiceSearch(IC::PurchaseDate, QStringLiteral("15/03/2024")), 2),
             (QStringList{"P1", "P3"}));
    QCOMPARE(rows(SupplierPaymentStore::invoiceSearch(IC::PurchaseDate, QStringLiteral("next week")), 2), QStringList{"bad"});

    // The print of the voucher shown: its invoice lines, bound.
    const ReportRequest r = SupplierPaymentStore::printRequest(first.number + QStringLiteral(" "), true);
    QCOMPARE(r.reportName, QStringLiteral("BKK"));
    QCOMPARE(rows(SupplierPaymentStore::Query{r.sql, r.values}, 12), (QStringList{"P3", "P4"}));
    QCOMPARE(r.judul.at(0), QStringLiteral("PT LUMERAK"));
}

QTEST_MAIN(TestSupplierPaymentStore)
#include "tst_supplierpaymentstore.moc"
