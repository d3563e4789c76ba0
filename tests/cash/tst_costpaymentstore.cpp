// Cost payments in the database: save and delete with every figure they move
// (the account, the used budgets), the refusals that write nothing, an Abort
// midway, a journalised payment's delete, the search and the print, the cost
// report over them and their journal through the batch run.
// LUMERAK_BOTH_ENGINES
#include "cash/CostPaymentStore.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/CostReports.h"
#include "report/ReportRows.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/purchasing/PaymentFixture.h"
#include "report/CetakLaporan.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

using Result = CostPaymentStore::Result;
using F = PaymentFixture;

// Registered so that Result can serve as a QTest data column in refusalsWriteNothing_data.
Q_DECLARE_METATYPE(CostPaymentStore::Result)

namespace {

// The active period that books opens and that the session carries.
const QString kPeriode = QStringLiteral("032024");

// Every store here gets this session; journalise takes its ledger from it, so the batch run posts
// to the same ledger.
CostPaymentStore::Session session()
{
    return {QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("01"), {kPeriode, "03", "2024", "01", "3200"}};
}

// The chart and March 2024 active; cash 101 and bank 102 on 1110, cost items
// B01 (salaries 5110, category K01) and B02 (bank charges 8110, K02), B03 with no account.
void books(Db &db)
{
    addChart(db, chart(false));
    addPeriodRows(db, kPeriode);
    setGlobal(db, QStringLiteral("10"), kPeriode);
    F::books(db);
    // Every bank account posts to 1110, so the journal test reads the cash side from one account.
    db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '1110'"));
    db.exec(QStringLiteral("UPDATE Supplier SET KodeAcc = '2110'"));
    db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K01', 'PEGAWAI')"));
    db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K02', 'BANK')"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES ('B01', 'GAJI', 'K01', '5110')"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES ('B02', 'ADM BANK', 'K02', '8110')"));
    // B03 has no KodeAcc, yet the credit-card row saves a line of it.
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES ('B03', 'LAIN', 'K02')"));
}

// The memo holds an apostrophe and the recipient is padded with blanks: both are stored exactly as
// given, while KodePenerima gets the bare E01. The due date is three days after the voucher date.
CostPaymentStore::Voucher voucher(const QList<CostPaymentStore::Line> &lines, const QString &method = QStringLiteral("CASH"),
                                  const QString &rek = QStringLiteral("101"))
{
    CostPaymentStore::Voucher v;
    v.tgl = F::day();
    v.caraBayar = method;
    v.rekId = rek;
    v.memo = QStringLiteral("Biaya bulan O'Maret");
    v.penerima = QStringLiteral(" E01 | ANI ");
    v.noCek = QStringLiteral("CK-1");
    v.bankCek = QStringLiteral("BCA");
    v.tglJtp = F::day().addDays(3);
    v.lines = lines;
    return v;
}

CostPaymentStore::Line line(const QString &kode, double amount, const QString &jenis = QString())
{
    // A null jenis picks K01 for B01 and K02 for any other code, B03 and the unknown B77 included;
    // an empty but non-null string is kept as given.
    return {kode, jenis.isNull() ? (kode == QLatin1String("B01") ? QStringLiteral("K01") : QStringLiteral("K02")) : jenis,
            {}, amount};
}

double realisasi(Db &db, const QString &acc)
{
    // The budget used on an account in the active period.
    return Db::toDouble(db.scalar(QStringLiteral("SELECT Realisasi FROM BB WHERE Periode = ? AND KodeAcc = ?"), {kPeriode, acc}));
}

// Every figure a cost payment can move, at cents.
QString snapshot(Db &db)
{
    QStringList parts{F::snapshot(db)};
    auto q = db.query(QStringLiteral("SELECT KodeAcc, Realisasi, SaldoAkhir FROM BB WHERE Periode = ? ORDER BY KodeAcc"),
                      {kPeriode});
    // After the fixture's figures comes one line per budget account of the active period, with
    // realisation and closing balance times 100 and rounded (100.56 becomes 10056), then the
    // journal count; whole cents compare exactly.
    while (q.next())
        parts << QStringLiteral("%1|%2|%3").arg(Db::toText(q.value(0))).arg(qRound64(Db::toDouble(q.value(1)) * 100))
                     .arg(qRound64(Db::toDouble(q.value(2)) * 100));
    q.finish();
    parts << QString::number(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal")).toLongLong());
    return parts.join(u'\n');
}

// The text of a report rendered to PDF, one blank between words.
QString pdfOf(Db &db, const ReportRequest &r)
{
    // The folder and the PDF go away when pdfOf returns; only the extracted text is kept.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    CetakLaporan::renderToPdf(db, r, path);
    return squeezed(pdfText(path));
}

// Whether some line of the text holds all the pieces, in this order.
bool hasLine(const QString &text, const QStringList &pieces)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        int at = 0;
        bool all = true;
        for (const QString &p : pieces) {
            // Each piece is searched from the end of the one before. {"B01", "GAJI", "70.50"}
            // matches "B01 GAJI 70.50" but not "GAJI B01 70.50", and a missing piece ends the try
            // for that line.
            at = line.indexOf(p, at);
            if (at < 0) {
                all = false;
                break;
            }
            at += p.size();
        }
        if (all)
            return true;
    }
    return false;
}

BatchJournalRun::Result journalise(Db &db)
{
    // Transactions on the fixture's day and today five days later; only payments are journalised,
    // and the progress callback ignores its text.
    JournalRunContext c;
    c.transactionDate = F::day();
    c.today = F::day().addDays(5);
    c.ledger = session().ledger;
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    return run.run({JournalKind::Payments}, [](const QString &) {});
}

} // namespace

class TestCostPaymentStore : public QObject {
    Q_OBJECT
private slots:
    void init() { F::setState(); }

    void saveMovesEveryFigureAndDeleteRestores_data();
    void saveMovesEveryFigureAndDeleteRestores();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void abortMidwayLeavesNothing();
    void journalisedPaymentDelete();
    void searchLoadAndPrint();
    void costReportListsThePayment_data();
    void costReportListsThePayment();
};

void TestCostPaymentStore::saveMovesEveryFigureAndDeleteRestores_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("rek");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QList<double>>("stored");
    // stored is each amount at cents: 100.555 is kept as 100.56 and 9.994 as 9.99, while 0.01 and
    // 0.5 stay.
    QTest::newRow("cash, one line") << "CASH" << "101" << QStringList{"B01"} << QList<double>{1500} << QList<double>{1500};
    QTest::newRow("bank, two lines, fractions") << "BANK" << "102" << QStringList{"B01", "B02"}
                                                << QList<double>{100.555, 0.5} << QList<double>{100.56, 0.5};
    QTest::newRow("credit card, three lines") << "CREDIT CARD" << "102" << QStringList{"B02", "B01", "B03"}
                                              << QList<double>{25.25, 0.01, 9.994} << QList<double>{25.25, 0.01, 9.99};
    // Two lines of the same item are kept as two rows, not merged.
    QTest::newRow("prepaid, one item twice") << "PREPAID" << "109" << QStringList{"B01", "B01"}
                                             << QList<double>{10.1, 20.2} << QList<double>{10.1, 20.2};
}

void TestCostPaymentStore::saveMovesEveryFigureAndDeleteRestores()
{
    QFETCH(QString, method);
    QFETCH(QString, rek);
    QFETCH(QStringList, codes);
    QFETCH(QList<double>, amounts);
    QFETCH(QList<double>, stored);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    const QString before = snapshot(db);
    const double bank0 = F::bankSaldo(db, rek);
    QList<CostPaymentStore::Line> lines;
    for (int i = 0; i < codes.size(); ++i)
        lines << line(codes.at(i), amounts.at(i));
    // Expected figures from the stored amounts. The bank falls by the total, 5110's realisation by
    // the B01 lines, and 8110's by the B02 lines; B03 counts only in the total.
    double total = 0, salaries = 0, charges = 0;
    for (int i = 0; i < codes.size(); ++i) {
        total += stored.at(i);
        if (codes.at(i) == QLatin1String("B01"))
            salaries += stored.at(i);
        if (codes.at(i) == QLatin1String("B02"))
            charges += stored.at(i);
    }

    CostPaymentStore s(db, session());
    const auto out = s.save(voucher(lines, method, rek));
    QCOMPARE(out.result, Result::Saved);
    // The first number of the series.
    QCOMPARE(out.noBkk, QStringLiteral("000000000101"));
    // A valid save asks nothing.
    QVERIFY(p->asked.isEmpty());

    // Ordered by ID, so row i is line i as given.
    auto q = db.query(QStringLiteral("SELECT TglBKK, CaraBayar, Keterangan, Penerima, KodePenerima, RekID, NoCek, NamaBankCek, "
                                     "Jumlah, KodeBiaya, KodeJenisBiaya, JumlahBiaya, TglJtp, DiJurnal, Status, Accepted, "
                                     "NoAccepted, KodeCabang, KodePerusahaan, Terbilang FROM BKK WHERE NoBKK = ? ORDER BY ID"),
                      {out.noBkk});
    int i = 0;
    while (q.next()) {
        QCOMPARE(Db::toDate(q.value(0)), F::day());
        QCOMPARE(Db::toText(q.value(1)), method);
        QCOMPARE(Db::toText(q.value(2)), QStringLiteral("Biaya bulan O'Maret"));
        QCOMPARE(Db::toText(q.value(3)), QStringLiteral(" E01 | ANI "));
        QCOMPARE(Db::toText(q.value(4)), QStringLiteral("E01"));
        QCOMPARE(Db::toText(q.value(5)), rek);
        QCOMPARE(Db::toText(q.value(6)), QStringLiteral("CK-1"));
        QCOMPARE(Db::toText(q.value(7)), QStringLiteral("BCA"));
        // Jumlah repeats the voucher total on every row; JumlahBiaya holds the line's own amount.
        QCOMPARE(F::cents(Db::toDouble(q.value(8))), F::cents(total));
        QCOMPARE(Db::toText(q.value(9)), codes.at(i));
        QCOMPARE(Db::toDouble(q.value(11)), stored.at(i));
        QCOMPARE(Db::toDate(q.value(12)), F::day().addDays(3));
        // Not yet journalised and already accepted, with no acceptance number; branch and company
        // come from the session.
        QVERIFY(!Db::toBool(q.value(13)));
        QCOMPARE(Db::toText(q.value(14)), QStringLiteral("10"));
        QVERIFY(Db::toBool(q.value(15)));
        QCOMPARE(Db::toText(q.value(16)), QString());
        QCOMPARE(Db::toText(q.value(17)), QStringLiteral("01"));
        QCOMPARE(Db::toText(q.value(18)), QStringLiteral("001"));
        // The amount in words is filled in.
        QVERIFY(!Db::toText(q.value(19)).isEmpty());
        ++i;
    }
    q.finish();
    QCOMPARE(i, codes.size());
    QCOMPARE(F::cents(F::bankSaldo(db, rek)), F::cents(bank0 - total));
    QCOMPARE(F::cents(realisasi(db, QStringLiteral("5110"))), F::cents(salaries));
    QCOMPARE(F::cents(realisasi(db, QStringLiteral("8110"))), F::cents(charges));

    // The delete gives back every figure to the cent.
    QCOMPARE(s.remove(QStringLiteral(" ") + out.noBkk + QStringLiteral(" ")).result, Result::Saved);
    QCOMPARE(snapshot(db), before);
    // Once deleted, the number is no longer found.
    QCOMPARE(s.remove(out.noBkk).result, Result::NotFound);
}

void TestCostPaymentStore::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("rek");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<Result>("expected");
    // An empty account and an unknown one give the same result.
    QTest::newRow("no account") << "" << "" << QStringList{"B01"} << QList<double>{10} << Result::UnknownAccount;
    QTest::newRow("unknown account") << "" << "777" << QStringList{"B01"} << QList<double>{10} << Result::UnknownAccount;
    QTest::newRow("no line") << "" << "101" << QStringList{} << QList<double>{} << Result::NoLines;
    // 0.004 counts as 0.00 at cents, so the whole voucher is refused although its first line is
    // valid.
    QTest::newRow("amount 0") << "" << "101" << QStringList{"B01", "B02"} << QList<double>{10, 0.004} << Result::NotPositive;
    // The unknown item follows a valid line; the B01 line is not written either.
    QTest::newRow("unknown cost item") << "" << "101" << QStringList{"B01", "B77"} << QList<double>{10, 5}
                                       << Result::UnknownCost;
    QTest::newRow("number taken") << "INSERT INTO BKK (NoBKK, TglBKK, Status) VALUES ('KK-1', '2024-03-15', '14')" << "101"
                                  << QStringList{"B01"} << QList<double>{10} << Result::NumberTaken;
    // Moving the GlobalKons row numbered 10 off 032024 makes March no longer the open month; the
    // store asks once and answers Aborted.
    QTest::newRow("a closed period") << "UPDATE GlobalKons SET Kode = '042024' WHERE NoUrut = '10'" << "101"
                                     << QStringList{"B01"} << QList<double>{10} << Result::Aborted;
}

void TestCostPaymentStore::refusalsWriteNothing()
{
    QFETCH(QString, setup);
    QFETCH(QString, rek);
    QFETCH(QStringList, codes);
    QFETCH(QList<double>, amounts);
    QFETCH(Result, expected);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // The setup runs before the snapshot, so the comparison covers only what the save might write.
    if (!setup.isEmpty())
        db.exec(setup);
    const QString before = snapshot(db);
    QList<CostPaymentStore::Line> lines;
    for (int i = 0; i < codes.size(); ++i)
        lines << line(codes.at(i), amounts.at(i));
    auto v = voucher(lines, QStringLiteral("CASH"), rek);
    // Only this row reuses the taken number, marked as typed rather than proposed.
    if (expected == Result::NumberTaken) {
        v.noBkk = QStringLiteral("KK-1");
        v.numberProposed = false;
    }
    CostPaymentStore s(db, session());
    QCOMPARE(s.save(v).result, expected);
    QCOMPARE(snapshot(db), before);
    // A closed month is told; the other refusals are the window's to tell.
    QCOMPARE(p->asked.size(), expected == Result::Aborted ? 1 : 0);
}

namespace {
class AbortingPrompter : public Prompter {
public:
    int asked = 0;
    // Answers Abort to every question and counts them; the comma expression counts first, then
    // returns the answer.
    Answer ask(Buttons, Icon, const QString &, const QString &) override { return ++asked, AnswerAbort; }
};
} // namespace

void TestCostPaymentStore::abortMidwayLeavesNothing()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    books(db);
    CostPaymentStore s(db, session());
    // The first voucher is saved with every table in place, so it can be removed later.
    const auto stored = s.save(voucher({line(QStringLiteral("B01"), 40)}));
    QVERIFY(stored.ok());
    const QString before = snapshot(db);
    // The budgets cannot move: their table is away. The account has moved by then.
    db.exec(QStringLiteral("ALTER TABLE BB RENAME TO BBAway"));
    auto prompter = std::make_shared<AbortingPrompter>();
    // install hands back the previous prompter, which is put back once both calls have run.
    auto previous = Prompter::install(prompter);
    const auto saved = s.save(voucher({line(QStringLiteral("B01"), 60), line(QStringLiteral("B02"), 5)}));
    const auto removed = s.remove(stored.noBkk);
    Prompter::install(previous);
    // BB is renamed back before the snapshot, which reads it.
    db.exec(QStringLiteral("ALTER TABLE BBAway RENAME TO BB"));
    // One question for the save and one for the remove; answering Abort undoes the part already
    // done, such as the cash movement.
    QCOMPARE(prompter->asked, 2);
    QCOMPARE(saved.result, Result::Aborted);
    QCOMPARE(removed.result, Result::Aborted);
    QCOMPARE(snapshot(db), before);
}

void TestCostPaymentStore::journalisedPaymentDelete()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    const QString before = snapshot(db);
    const double cash0 = F::bankSaldo(db, QStringLiteral("101"));
    CostPaymentStore s(db, session());
    // Voucher a has 100.25 on B01 and 9.75 on B02; voucher b has 30 on B02.
    const auto a = s.save(voucher({line(QStringLiteral("B01"), 100.25), line(QStringLiteral("B02"), 9.75)}));
    const auto b = s.save(voucher({line(QStringLiteral("B02"), 30)}));
    QVERIFY(a.ok() && b.ok());
    // The batch run journalises both through the payment journal: costs
    // debited, the cash account credited, as its balance moved.
    const auto run = journalise(db);
    QCOMPARE(run.journalised, 2);
    QCOMPARE(run.refused, 0);
    // 5110 holds 100.25, which is 10025 cents, and 8110 holds 9.75 + 30 = 39.75, which is 3975
    // cents.
    QCOMPARE(F::cents(saldo(db, kPeriode, QStringLiteral("5110"))), 10025);
    QCOMPARE(F::cents(saldo(db, kPeriode, QStringLiteral("8110"))), 3975);
    // 1110 moves by the same amount as the cash balance of 101.
    QCOMPARE(F::cents(saldo(db, kPeriode, QStringLiteral("1110"))), F::cents(F::bankSaldo(db, QStringLiteral("101")) - cash0));
    // Three rows: the two lines of a and the one line of b.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BKK WHERE DiJurnal = TRUE")).toLongLong(), 3);

    // A journal of the active period goes with its payment.
    QCOMPARE(s.remove(a.noBkk).result, Result::Saved);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?"), {a.noBkk}).toLongLong(), 0);
    // 5110 is back to 0, since only a carried B01.
    QCOMPARE(F::cents(saldo(db, kPeriode, QStringLiteral("5110"))), 0);
    // A journal of a closed period refuses the delete: nothing changes.
    db.exec(QStringLiteral("UPDATE Jurnal SET Periode = '022024' WHERE NoRef = ?"), {b.noBkk});
    const QString kept = snapshot(db);
    const auto refused = s.remove(b.noBkk);
    QCOMPARE(refused.result, Result::ClosedJournal);
    QCOMPARE(snapshot(db), kept);
    // Back in the active period, the delete goes through, and every figure, the journal count
    // included, is as before both saves.
    db.exec(QStringLiteral("UPDATE Jurnal SET Periode = ? WHERE NoRef = ?"), {kPeriode, b.noBkk});
    QCOMPARE(s.remove(b.noBkk).result, Result::Saved);
    QCOMPARE(snapshot(db), before);
}

void TestCostPaymentStore::searchLoadAndPrint()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostPaymentStore s(db, session());
    auto v = voucher({line(QStringLiteral("B02"), 30), line(QStringLiteral("B01"), 70.5)}, QStringLiteral("BANK"),
                     QStringLiteral("102"));
    // The first voucher is dated a day later, so a date search can tell it apart.
    v.tgl = F::day().addDays(1);
    const QString first = s.save(v).noBkk;
    const QString second = s.save(voucher({line(QStringLiteral("B01"), 5)})).noBkk;
    // Another window's voucher: an other payment.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Status, KodeBiaya, JumlahBiaya, Jumlah) "
                           "VALUES ('OP-1', ?, '101', '14', '5110', 3, 3)"),
            {F::day()});

    // load trims the number too.
    const auto loaded = s.load(QStringLiteral(" ") + first);
    QVERIFY(loaded);
    QCOMPARE(loaded->rekId, QStringLiteral("102"));
    // The bank's name comes from the Bank row of 102.
    QCOMPARE(loaded->namaBank, QStringLiteral("BANK BCA"));
    QCOMPARE(loaded->tgl, F::day().addDays(1));
    QCOMPARE(loaded->penerima, QStringLiteral(" E01 | ANI "));
    QCOMPARE(loaded->bankCek, QStringLiteral("BCA"));
    // 30 + 70.5 = 100.50, which is 10050 cents.
    QCOMPARE(F::cents(loaded->jumlah), 10050);
    QCOMPARE(loaded->lines.size(), 2);
    // Lines come back in saved order, B02 first.
    QCOMPARE(loaded->lines.at(0).kodeBiaya, QStringLiteral("B02"));
    QCOMPARE(loaded->lines.at(1).diskripsi, QStringLiteral("GAJI"));
    // The other window's voucher can neither be loaded nor removed here.
    QVERIFY(!s.load(QStringLiteral("OP-1")));
    QCOMPARE(s.remove(QStringLiteral("OP-1")).result, Result::NotFound);

    // Runs the query that search built and collects one column; when search gives no query, as for
    // a value that is no date, the result is the single word "bad".
    auto rows = [&](const std::optional<CostPaymentStore::Query> &q, int column) {
        if (!q)
            return QStringList{QStringLiteral("bad")};
        QStringList out;
        auto r = db.query(q->sql, q->values);
        while (r.next())
            out << Db::toText(r.value(column));
        return out;
    };
    using C = CostPaymentStore::Criterion;
    // With no criterion every line of this window's vouchers is listed: two for first and one for
    // second, and none for OP-1.
    QCOMPARE(rows(CostPaymentStore::search(C::None, QString()), 4), (QStringList{"B01", "B02", "B01"}));
    // The last four characters of the number find both rows of the first voucher.
    QCOMPARE(rows(CostPaymentStore::search(C::VoucherNumber, first.right(4)), 0), (QStringList{first, first}));
    QCOMPARE(rows(CostPaymentStore::search(C::PaymentDate, QStringLiteral("16/03/2024")), 4), (QStringList{"B01", "B02"}));
    // 30 February is no date, so search returns no query.
    QCOMPARE(rows(CostPaymentStore::search(C::PaymentDate, QStringLiteral("30/02/2024")), 4), QStringList{"bad"});
    QCOMPARE(rows(CostPaymentStore::search(C::CashBankAccount, QStringLiteral("BCA")), 0), (QStringList{first, first}));
    // Letters match whatever their case, on both engines.
    QCOMPARE(rows(CostPaymentStore::search(C::CashBankAccount, QStringLiteral("bca")), 0), (QStringList{first, first}));
    // Category K01 matches first through its B01 line and second through its only line.
    QCOMPARE(rows(CostPaymentStore::search(C::CostCategory, QStringLiteral("k01")), 0), (QStringList{first, second}));
    QCOMPARE(rows(CostPaymentStore::search(C::CostDescription, QStringLiteral("b02")), 0), QStringList{first});
    QCOMPARE(rows(CostPaymentStore::search(C::CostCategory, QStringLiteral("K01")), 0), (QStringList{first, second}));
    QCOMPARE(rows(CostPaymentStore::search(C::CostDescription, QStringLiteral("B02")), 0), QStringList{first});
    // A percent sign and a quote are matched as plain text: the query runs and finds no row.
    QCOMPARE(rows(CostPaymentStore::search(C::CostDescription, QStringLiteral("%'")), 0), QStringList{});

    // The number is trimmed here too; the voucher report gets one row per line.
    const ReportRequest r = CostPaymentStore::printRequest(first + QStringLiteral(" "), true);
    QCOMPARE(r.reportName, QStringLiteral("BKK2"));
    QCOMPARE(ReportRows::fromQuery(db, r.sql, r.values).size(), 2);
    const QString pdf = pdfOf(db, r);
    QVERIFY2(pdf.contains(first), qPrintable(pdf));
    // The B01 line shows code, description and amount in that order on one line.
    QVERIFY(hasLine(pdf, {"B01", "GAJI", "70.50"}));
    // The voucher total, 30 + 70.50.
    QVERIFY(pdf.contains(QStringLiteral("100.50")));
}

void TestCostPaymentStore::costReportListsThePayment_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<bool>("detail");
    QTest::newRow("summary, English") << "EN" << false;
    QTest::newRow("detail, English") << "EN" << true;
    QTest::newRow("summary, Indonesian") << "ID" << false;
    QTest::newRow("detail, Indonesian") << "ID" << true;
}

void TestCostPaymentStore::costReportListsThePayment()
{
    QFETCH(QString, bahasa);
    QFETCH(bool, detail);
    F::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    CostPaymentStore s(db, session());
    QVERIFY(s.save(voucher({line(QStringLiteral("B01"), 120.25), line(QStringLiteral("B02"), 9.75)})).ok());
    // The whole of March, in either layout.
    ReportRequest r = CostReports::costs(QString(), QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("dd/mm/yyyy"), detail);
    r.language = bahasa;
    const ReportRows rows = ReportRows::fromQuery(db, r.sql, r.values);
    // One report row per voucher line.
    QCOMPARE(rows.size(), 2);
    const QString pdf = pdfOf(db, r);
    // Each line under its item and its category.
    QVERIFY2(pdf.contains(QStringLiteral("120.25")) && pdf.contains(QStringLiteral("9.75")), qPrintable(pdf));
    QVERIFY2(pdf.contains(QStringLiteral("K01")) && pdf.contains(QStringLiteral("K02")), qPrintable(pdf));
    // 120.25 + 9.75 = 130.00.
    QVERIFY(pdf.contains(QStringLiteral("130.00")));
    // The detail shows the recipient before the amount on one line; the summary still names the
    // item.
    if (detail)
        QVERIFY(hasLine(pdf, {"E01 | ANI", "120.25"}));
    else
        QVERIFY(pdf.contains(QStringLiteral("GAJI")));
}

QTEST_MAIN(TestCostPaymentStore)
#include "tst_costpaymentstore.moc"
