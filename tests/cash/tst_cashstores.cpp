// The cash vouchers in the database — other payments, other receipts and
// transfers: what a save writes and moves (to the cent), a delete as its exact
// inverse, the refusals that write nothing, Abort midway, a month closed by
// another workstation, the numbers two connections draw; and the batch run
// journalising them (the transfer and advance payout journal).
// LUMERAK_BOTH_ENGINES
#include "cash/OtherPaymentStore.h"
#include "cash/OtherReceiptStore.h"
#include "cash/TransferStore.h"
#include "journals/JurnalBKKBKM.h"
#include "core/UnitOfWork.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/JournalBuilderRegistry.h"
#include "sales/ReceiptStore.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;
using F = CashFixture;
using R = VoucherOutcome::Result;

Q_DECLARE_METATYPE(VoucherOutcome::Result)

namespace {

using Lines = QList<VoucherLine>;

OtherPaymentStore payments(Db &db, bool ledger = true) { return OtherPaymentStore(db, ledger, QStringLiteral("01")); }
OtherReceiptStore receipts(Db &db, bool ledger = true) { return OtherReceiptStore(db, ledger, QStringLiteral("01")); }

template <typename V> V header(const QString &rek, double jumlah = 0)
{
    V v;
    v.tgl = F::day();
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = rek;
    v.person = QStringLiteral("Pak O'Neil");
    v.memo = QStringLiteral("it's for March");
    v.noCek = QStringLiteral("CK-1");
    v.bankCek = QStringLiteral("BCA");
    v.tglJtp = F::day().addDays(7);
    v.jumlah = jumlah;
    return v;
}

OtherPaymentStore::Voucher payment(const Lines &lines, const QString &rek = QStringLiteral("101"), double jumlah = 0)
{
    auto v = header<OtherPaymentStore::Voucher>(rek, jumlah);
    v.lines = lines;
    return v;
}

OtherReceiptStore::Voucher receipt(const Lines &lines, bool advance = false, const QString &rek = QStringLiteral("102"),
                                   double jumlah = 0)
{
    auto v = header<OtherReceiptStore::Voucher>(rek, jumlah);
    v.lines = lines;
    v.advance = advance;
    v.kodeCus = advance ? QStringLiteral("C01") : QString();
    return v;
}

double sum(const Lines &lines)
{
    double t = 0;
    for (const auto &l : lines)
        t += l.amount;
    return t;
}

// Answers the error box after running a repair on the failing connection.
class RepairingPrompter : public Prompter {
public:
    std::function<void()> repair;
    Answer answer = AnswerAbort;
    int asked = 0;
    Answer ask(Buttons, Icon, const QString &, const QString &) override
    {
        ++asked;
        if (repair && answer == AnswerRetry)
            repair();
        return answer;
    }
};

QStringList rows(Db &db, const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    auto q = db.query(sql, values);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << Db::toText(q.value(i)).trimmed();
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

class TestCashStores : public QObject {
    Q_OBJECT
private slots:
    void init() { F::setState(); }

    void paymentSaveAndDeleteRestore_data();
    void paymentSaveAndDeleteRestore();
    void receiptSaveAndDeleteRestore_data();
    void receiptSaveAndDeleteRestore();
    void saveRefusalsWriteNothing_data();
    void saveRefusalsWriteNothing();
    void deleteRefusalsWriteNothing_data();
    void deleteRefusalsWriteNothing();
    void abortMidwayLeavesNothing_data();
    void abortMidwayLeavesNothing();
    void closedMonthRefused_data();
    void closedMonthRefused();
    void numbersOfOneUserOnTwoConnections();
    void typedNumbers();
    void loadsAndSearches();
    void journalledReceiptTakesItsJournal();
    void ledgerFollowsTheAccounts();

    void transferSaveAndDeleteRestore_data();
    void transferSaveAndDeleteRestore();
    void transferRefusalsWriteNothing_data();
    void transferRefusalsWriteNothing();
    void transferAbortMidwayLeavesNothing();
    void transferNumbersOnTwoConnections();
    void transferSearches();

    void transferJournalOncePerVoucher();
    void transferJournalRefusals_data();
    void transferJournalRefusals();
};

void TestCashStores::paymentSaveAndDeleteRestore_data()
{
    QTest::addColumn<bool>("ledger");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<double>("typed"); // the amount typed with the ledger off
    QTest::newRow("one line") << true << Lines{{"5110", "", 100}} << 0.0;
    QTest::newRow("two lines, fractional") << true << Lines{{"5110", "", 100.1}, {"8110", "", 250.75}} << 0.0;
    QTest::newRow("amount rounded to cents") << true << Lines{{"8110", "", 12.346}} << 0.0;
    QTest::newRow("ledger not in use") << false << Lines{{"5110", "", 99}} << 250.75;
}

void TestCashStores::paymentSaveAndDeleteRestore()
{
    QFETCH(bool, ledger);
    QFETCH(Lines, lines);
    QFETCH(double, typed);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    auto store = payments(db, ledger);
    const auto out = store.save(payment(lines, QStringLiteral("101"), typed));
    QVERIFY2(out.ok(), qPrintable(QString::number(out.result)));
    QCOMPARE(out.number, QStringLiteral("000000000101"));

    double total = 0;
    for (const auto &l : lines)
        total += qRound64(l.amount * 100) / 100.0;
    if (!ledger)
        total = typed;
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("101"))), cents(1000 - total));
    const QStringList stored = rows(db, QStringLiteral("SELECT Status, RekID, KodeBiaya, JumlahBiaya, Jumlah, Keterangan, "
                                                       "Penerima FROM BKK WHERE NoBKK = ? ORDER BY ID"),
                                    {out.number});
    QCOMPARE(stored.size(), ledger ? lines.size() : 1);
    for (int i = 0; i < stored.size(); ++i) {
        const QStringList c = stored.at(i).split(u'|');
        QCOMPARE(c.at(0), QStringLiteral("14"));
        QCOMPARE(c.at(1), QStringLiteral("101"));
        QCOMPARE(c.at(2), ledger ? lines.at(i).kode : QString());
        QCOMPARE(cents(c.at(3).toDouble()), ledger ? cents(lines.at(i).amount) : 0);
        QCOMPARE(cents(c.at(4).toDouble()), cents(total));
        QCOMPARE(c.at(5), QStringLiteral("it's for March")); // as typed
        QCOMPARE(c.at(6), QStringLiteral("Pak O'Neil"));
    }
    for (const auto &l : lines) {
        double expected = 0;
        if (ledger)
            for (const auto &m : lines)
                if (m.kode == l.kode)
                    expected += qRound64(m.amount * 100) / 100.0;
        QCOMPARE(cents(F::realisasi(db, l.kode)), cents(expected));
    }
    // Loaded again as stored.
    const auto v = store.load(out.number);
    QVERIFY(v);
    QCOMPARE(v->lines.size(), ledger ? lines.size() : 0);
    QCOMPARE(cents(v->jumlah), cents(total));
    QCOMPARE(v->bankCek, QStringLiteral("BCA"));
    // The delete is the exact inverse.
    QVERIFY(store.remove(out.number).ok());
    QCOMPARE(F::snapshot(db), before);
}

void TestCashStores::receiptSaveAndDeleteRestore_data()
{
    QTest::addColumn<bool>("ledger");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<double>("typed");
    QTest::newRow("account lines") << true << false << Lines{{"7110", "", 300.5}, {"4110", "", 99.49}} << 0.0;
    QTest::newRow("advance") << true << true << Lines{{"109", "", 400.25}} << 0.0;
    QTest::newRow("advance on two accounts") << true << true << Lines{{"109", "", 10.01}, {"108", "", 20}} << 0.0;
    QTest::newRow("ledger not in use") << false << false << Lines{{"7110", "", 1}} << 12.5;
}

void TestCashStores::receiptSaveAndDeleteRestore()
{
    QFETCH(bool, ledger);
    QFETCH(bool, advance);
    QFETCH(Lines, lines);
    QFETCH(double, typed);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    auto store = receipts(db, ledger);
    const auto out = store.save(receipt(lines, advance, QStringLiteral("102"), typed));
    QVERIFY2(out.ok(), qPrintable(QString::number(out.result)));
    const double total = ledger ? sum(lines) : typed;
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("102"))), cents(5000 + total));
    QCOMPARE(rows(db, QStringLiteral("SELECT Status, RekID, NamaBank, Penyetor FROM BKM WHERE NoBKM = ?"), {out.number}),
             QStringList{QStringLiteral("10|102|BCA|Pak O'Neil")});
    QCOMPARE(cents(F::num(db, QStringLiteral("SELECT Jumlah FROM BKM WHERE NoBKM = ?"), {out.number})), cents(total));
    QStringList expected;
    for (const auto &l : lines) {
        if (!ledger)
            break;
        if (advance) {
            const QString acc = l.kode == QLatin1String("109") ? QStringLiteral("2110") : QStringLiteral("1120");
            expected << QStringLiteral("%1|%2|%3|C01|%2").arg(acc).arg(cents(l.amount)).arg(l.kode);
        } else {
            expected << QStringLiteral("%1|%2||").arg(l.kode).arg(cents(l.amount));
        }
    }
    QStringList detail;
    auto q = db.query(QStringLiteral("SELECT KodeAcc, Jumlah, KodeRek, KodeCus, Saldo FROM BKMDetail WHERE NoBKM = ? "
                                     "ORDER BY ID"),
                      {out.number});
    while (q.next()) {
        QString line = QStringLiteral("%1|%2|%3|%4").arg(Db::toText(q.value(0)).trimmed()).arg(cents(Db::toDouble(q.value(1))))
                           .arg(Db::toText(q.value(2)).trimmed(), Db::toText(q.value(3)).trimmed());
        if (advance)
            line += QStringLiteral("|%1").arg(cents(Db::toDouble(q.value(4))));
        detail << line;
    }
    QCOMPARE(detail, expected);
    if (advance) {
        QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("109"))),
                 cents(900 + (lines.first().kode == QLatin1String("109") ? lines.first().amount : 0)));
    }
    const auto v = store.load(out.number);
    QVERIFY(v);
    QCOMPARE(v->advance, advance);
    QCOMPARE(v->bankCek, QStringLiteral("BCA")); // the cheque bank typed, not the account's name
    if (advance)
        QCOMPARE(v->namaCus, QStringLiteral("TOKO ABADI"));
    QVERIFY(store.remove(out.number).ok());
    QCOMPARE(F::snapshot(db), before);
}

void TestCashStores::saveRefusalsWriteNothing_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QString>("rek");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<R>("result");
    const Lines ok{{"5110", "", 10}};
    QTest::newRow("payment: unknown account") << false << false << "999" << ok << R::UnknownAccount;
    QTest::newRow("payment: unknown code") << false << false << "101" << Lines{{"5110", "", 5}, {"9999", "", 5}}
                                           << R::UnknownCode;
    QTest::newRow("payment: header account") << false << false << "101" << Lines{{"5100", "", 5}} << R::UnknownCode;
    QTest::newRow("payment: no line") << false << false << "101" << Lines{} << R::NoLines;
    QTest::newRow("payment: amount 0") << false << false << "101" << Lines{{"5110", "", 0.004}} << R::NotPositive;
    QTest::newRow("payment: negative") << false << false << "101" << Lines{{"5110", "", -5}} << R::NotPositive;
    QTest::newRow("receipt: unknown account") << true << false << "999" << Lines{{"7110", "", 5}} << R::UnknownAccount;
    QTest::newRow("receipt: unknown code") << true << false << "101" << Lines{{"7777", "", 5}} << R::UnknownCode;
    QTest::newRow("receipt: no line") << true << false << "101" << Lines{} << R::NoLines;
    QTest::newRow("receipt: amount 0") << true << false << "101" << Lines{{"7110", "", 0}} << R::NotPositive;
    QTest::newRow("advance: not a prepaid account") << true << true << "101" << Lines{{"102", "", 5}} << R::UnknownCode;
    QTest::newRow("advance: a ledger code") << true << true << "101" << Lines{{"2110", "", 5}} << R::UnknownCode;
}

void TestCashStores::saveRefusalsWriteNothing()
{
    QFETCH(bool, receipt);
    QFETCH(bool, advance);
    QFETCH(QString, rek);
    QFETCH(Lines, lines);
    QFETCH(R, result);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    const auto out = receipt ? receipts(db).save(::receipt(lines, advance, rek)) : payments(db).save(payment(lines, rek));
    QCOMPARE(out.result, result);
    QCOMPARE(F::snapshot(db), before);
    QVERIFY(p->asked.isEmpty()); // the window tells the refusal
}

void TestCashStores::deleteRefusalsWriteNothing_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<QString>("setup"); // what is done to the stored voucher, or another voucher stored
    QTest::addColumn<R>("result");
    QTest::newRow("payment: none shown") << false << "none" << R::NotFound;
    QTest::newRow("payment: another status") << false << "status" << R::NotFound;
    QTest::newRow("payment: journalled") << false << "journal" << R::Journalled;
    QTest::newRow("payment: journalled mark only") << false << "mark" << R::Journalled;
    QTest::newRow("payment: account gone") << false << "gone" << R::AccountGone;
    QTest::newRow("receipt: none shown") << true << "none" << R::NotFound;
    QTest::newRow("receipt: customer receipt") << true << "invoice" << R::NotFound;
    QTest::newRow("receipt: another status") << true << "status" << R::NotFound;
    QTest::newRow("receipt: journal of a closed period") << true << "closed" << R::ClosedJournal;
    QTest::newRow("receipt: account gone") << true << "gone" << R::AccountGone;
}

void TestCashStores::deleteRefusalsWriteNothing()
{
    QFETCH(bool, receipt);
    QFETCH(QString, setup);
    QFETCH(R, result);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString table = receipt ? QStringLiteral("BKM") : QStringLiteral("BKK");
    const QString key = receipt ? QStringLiteral("NoBKM") : QStringLiteral("NoBKK");
    QString number = receipt ? receipts(db).save(::receipt({{"7110", "", 50}}, false, QStringLiteral("108"))).number
                             : payments(db).save(payment({{"5110", "", 50}}, QStringLiteral("108"))).number;
    QVERIFY(!number.isEmpty());
    if (setup == QLatin1String("none"))
        number.clear();
    else if (setup == QLatin1String("status"))
        db.exec(QStringLiteral("UPDATE %1 SET Status = '0' WHERE %2 = ?").arg(table, key), {number});
    else if (setup == QLatin1String("journal"))
        db.exec(QStringLiteral("UPDATE %1 SET JurnalID = 'J1' WHERE %2 = ?").arg(table, key), {number});
    else if (setup == QLatin1String("mark"))
        db.exec(QStringLiteral("UPDATE %1 SET DiJurnal = ? WHERE %2 = ?").arg(table, key), {true, number});
    else if (setup == QLatin1String("gone"))
        db.exec(QStringLiteral("DELETE FROM Bank WHERE RekID = '108'"));
    else if (setup == QLatin1String("invoice"))
        db.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah) VALUES (?, 'I1', 'C01', 5)"),
                {number});
    else if (setup == QLatin1String("closed")) {
        db.exec(QStringLiteral("UPDATE BKM SET JurnalID = 'J1', DiJurnal = ? WHERE NoBKM = ?"), {true, number});
        db.exec(QStringLiteral("INSERT INTO Jurnal (JurnalID, NoRef, KodeAcc, Jumlah, DK, Periode) "
                               "VALUES ('J1', ?, '1110', 50, 'D', '022024')"),
                {number});
    }
    const QString before = F::snapshot(db);
    const auto out = receipt ? receipts(db).remove(number) : payments(db).remove(number);
    QCOMPARE(out.result, result);
    QCOMPARE(F::snapshot(db), before);
    if (!number.isEmpty() && setup != QLatin1String("invoice")) {
        const auto frozen = receipt ? receipts(db).frozen(number) : payments(db).frozen(number);
        QCOMPARE(frozen.result, result);
    }
}

void TestCashStores::abortMidwayLeavesNothing_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<QString>("away"); // a table written after the first statements
    QTest::newRow("payment: realisation") << false << "BB";
    QTest::newRow("receipt: account lines") << true << "BKMDetail";
}

void TestCashStores::abortMidwayLeavesNothing()
{
    QFETCH(bool, receipt);
    QFETCH(QString, away);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO AwayTable").arg(away));
    auto prompter = std::make_shared<RepairingPrompter>();
    auto previous = Prompter::install(prompter);
    const auto out = receipt ? receipts(db).save(::receipt({{"7110", "", 50}}))
                             : payments(db).save(payment({{"5110", "", 50}}));
    Prompter::install(previous);
    QCOMPARE(prompter->asked, 1);
    QCOMPARE(out.result, R::Aborted);
    db.exec(QStringLiteral("ALTER TABLE AwayTable RENAME TO %1").arg(away));
    QCOMPARE(F::snapshot(db), before);
}

void TestCashStores::closedMonthRefused_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<bool>("remove");
    QTest::newRow("payment save") << false << false;
    QTest::newRow("payment delete") << false << true;
    QTest::newRow("receipt save") << true << false;
    QTest::newRow("receipt delete") << true << true;
}

void TestCashStores::closedMonthRefused()
{
    QFETCH(bool, receipt);
    QFETCH(bool, remove);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString number = receipt ? receipts(db).save(::receipt({{"7110", "", 50}})).number
                                   : payments(db).save(payment({{"5110", "", 50}})).number;
    // Another workstation closed March meanwhile.
    setGlobal(db, QStringLiteral("10"), QStringLiteral("042024"));
    const QString before = F::snapshot(db);
    VoucherOutcome out;
    if (remove)
        out = receipt ? receipts(db).remove(number) : payments(db).remove(number);
    else
        out = receipt ? receipts(db).save(::receipt({{"7110", "", 5}})) : payments(db).save(payment({{"5110", "", 5}}));
    QCOMPARE(out.result, R::Aborted);
    QCOMPARE(p->lastText(), QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                                           "The period open now is 042024: please do it again."));
    QCOMPARE(F::snapshot(db), before);
}

// One user on two workstations at once: an other receipt and a customer
// receipt voucher share the BKM numbers; two other payments the BKK ones.
void TestCashStores::numbersOfOneUserOnTwoConnections()
{
    LUMERAK_TEST_DB(tdb);
    if (tdb.engine() != Engine::PostgreSQL)
        QSKIP("the embedded engine lets one workstation write at a time");
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    ReceiptFixture::invoice(db, QStringLiteral("I1"), QStringLiteral("C01"), 100000);
    constexpr int perSide = 8;
    std::atomic<int> saved{0};
    auto receiptsOn = [&](Db &conn, bool customer) {
        for (int i = 0; i < perSide; ++i) {
            if (customer) {
                ReceiptStore::Voucher v;
                v.tgl = F::day();
                v.caraBayar = QStringLiteral("CASH");
                v.rekId = QStringLiteral("101");
                v.lines = {{QStringLiteral("I1"), 1, {}, {}}};
                if (ReceiptStore(conn, {QStringLiteral("01"), QString(), QString()}).saveVoucher(v).ok())
                    ++saved;
            } else if (receipts(conn).save(::receipt({{"7110", "", 1}})).ok()) {
                ++saved;
            }
        }
    };
    {
        std::thread other([&] {
            auto conn = tdb.openAnother();
            receiptsOn(*conn, true);
        });
        receiptsOn(db, false);
        other.join();
    }
    QCOMPARE(saved.load(), 2 * perSide);
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(DISTINCT NoBKM) FROM BKM")), qint64(2 * perSide));
    saved = 0;
    auto paymentsOn = [&](Db &conn) {
        for (int i = 0; i < perSide; ++i)
            if (payments(conn).save(payment({{"5110", "", 1}})).ok())
                ++saved;
    };
    {
        std::thread other([&] {
            auto conn = tdb.openAnother();
            paymentsOn(*conn);
        });
        paymentsOn(db);
        other.join();
    }
    QCOMPARE(saved.load(), 2 * perSide);
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(DISTINCT NoBKK) FROM BKK")), qint64(2 * perSide));
}

void TestCashStores::typedNumbers()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto pay = payments(db);
    auto rec = receipts(db);
    QCOMPARE(pay.proposeNumber(), QStringLiteral("000000000101"));
    QCOMPARE(rec.proposeNumber(), QStringLiteral("000000000101"));
    // A cost payment of another status holds a BKK number: no other payment takes it.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, Status, RekID, Jumlah) VALUES ('BK-1', '10', '101', 5)"));
    auto typed = payment({{"5110", "", 10}});
    typed.number = QStringLiteral("BK-1");
    typed.numberProposed = false;
    const QString before = F::snapshot(db);
    QCOMPARE(pay.save(typed).result, R::NumberTaken);
    QCOMPARE(F::snapshot(db), before);
    typed.number = QStringLiteral("BK-2");
    QCOMPARE(pay.save(typed).number, QStringLiteral("BK-2"));
    // A proposal taken meanwhile gives way to the next number.
    auto proposed = receipt({{"7110", "", 10}});
    proposed.number = rec.proposeNumber();
    QCOMPARE(receipts(*tdb.openAnother()).save(receipt({{"7110", "", 1}})).number, QStringLiteral("000000000101"));
    QCOMPARE(rec.save(proposed).number, QStringLiteral("000000000201"));
    auto typedReceipt = receipt({{"7110", "", 10}});
    typedReceipt.number = QStringLiteral("000000000101");
    typedReceipt.numberProposed = false;
    QCOMPARE(rec.save(typedReceipt).result, R::NumberTaken);
    QVERIFY(rec.exists(QStringLiteral("000000000101")));
    QVERIFY(pay.exists(QStringLiteral("BK-1")));
    QVERIFY(!pay.load(QStringLiteral("BK-1"))); // not an other payment
}

void TestCashStores::loadsAndSearches()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto pay = payments(db);
    auto v1 = payment({{"5110", "", 100}, {"8110", "", 250}});
    v1.memo = QStringLiteral("100% O'Neil_x");
    const QString n1 = pay.save(v1).number;
    auto v2 = payment({{"5110", "", 7}}, QStringLiteral("102"));
    v2.tgl = F::day().addDays(1);
    const QString n2 = pay.save(v2).number;
    // A line whose account left the chart still loads (left join).
    db.exec(QStringLiteral("DELETE FROM AccountTab WHERE KodeAcc = '8110'"));
    const auto loaded = pay.load(n1);
    QVERIFY(loaded);
    QCOMPARE(loaded->lines.size(), 2);
    QCOMPARE(loaded->lines.at(1).kode, QStringLiteral("8110"));
    QCOMPARE(loaded->lines.at(0).nama, QStringLiteral("SALARIES"));

    auto found = [&](OtherPaymentStore::Criterion c, const QString &value) {
        const auto q = OtherPaymentStore::search(c, value);
        if (!q)
            return QStringList{QStringLiteral("bad date")};
        QStringList out;
        auto r = db.query(q->sql, q->values);
        while (r.next())
            out << Db::toText(r.value(0));
        return out;
    };
    using C = OtherPaymentStore::Criterion;
    const QStringList twoLines{n1, n1}; // once per account line
    QCOMPARE(found(C::None, QString()), (QStringList{n1, n1, n2}));
    QCOMPARE(found(C::Notes, QStringLiteral("100%")), twoLines);
    QCOMPARE(found(C::Notes, QStringLiteral("o'neil_X")), twoLines); // literal, any case
    QCOMPARE(found(C::Notes, QStringLiteral("0%")), twoLines);
    QCOMPARE(found(C::Notes, QStringLiteral("_")), twoLines);
    QCOMPARE(found(C::CashBank, QStringLiteral("bca")), QStringList{n2});
    QCOMPARE(found(C::Number, QStringLiteral("201")), QStringList{n2});
    QCOMPARE(found(C::Date, QStringLiteral("16/03/2024")), QStringList{n2});
    QCOMPARE(found(C::Date, QStringLiteral("31/02/2024")), QStringList{QStringLiteral("bad date")});

    // Receipts: only this window's vouchers are found.
    auto rec = receipts(db);
    const QString r1 = rec.save(receipt({{"7110", "", 10}})).number;
    db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES ('CR-1', ?, '101', 5, '0')"),
            {F::day()});
    const auto q = OtherReceiptStore::search(OtherReceiptStore::Criterion::None, QString());
    QStringList out;
    auto r = db.query(q->sql, q->values);
    while (r.next())
        out << Db::toText(r.value(0));
    QCOMPARE(out, QStringList{r1});
    QVERIFY(!rec.load(QStringLiteral("CR-1")));
}

void TestCashStores::journalledReceiptTakesItsJournal()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto rec = receipts(db);
    const QString number = rec.save(receipt({{"7110", "", 300.25}}, false, QStringLiteral("101"))).number;
    JournalRunContext c;
    c.transactionDate = F::day();
    c.today = F::day();
    c.ledger = {"032024", "03", "2024", "01", "3200"};
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    run.run({JournalKind::Receipts}, [](const QString &) {});
    QVERIFY(F::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?"), {number}) == 2);
    QCOMPARE(cents(saldo(db, QStringLiteral("032024"), QStringLiteral("1110"))), cents(300.25));
    QCOMPARE(rec.frozen(number).result, R::Saved); // its journal lies in the active period
    QVERIFY(rec.remove(number).ok());
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), qint64(0));
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM Koreksi")), qint64(2));
    QCOMPARE(cents(saldo(db, QStringLiteral("032024"), QStringLiteral("1110"))), 0);
    QCOMPARE(cents(saldo(db, QStringLiteral("032024"), QStringLiteral("7110"))), 0);
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("101"))), cents(1000));
}

// After the batch run each cash/bank account's ledger account moved as its
// SaldoAkhir did (payments once their journal builder is registered).
void TestCashStores::ledgerFollowsTheAccounts()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto rec = receipts(db);
    QVERIFY(rec.save(receipt({{"7110", "", 300.25}, {"4110", "", 0.5}}, false, QStringLiteral("101"))).ok());
    QVERIFY(rec.save(receipt({{"109", "", 75.1}}, true, QStringLiteral("102"))).ok());
    QVERIFY(rec.save(receipt({{"7110", "", 20}}, false, QStringLiteral("108"))).ok());
    const QString paid = payments(db).save(payment({{"5110", "", 40.4}}, QStringLiteral("102"))).number;
    QVERIFY(!paid.isEmpty());
    JournalRunContext c;
    c.transactionDate = F::day();
    c.today = F::day();
    c.ledger = {"032024", "03", "2024", "01", "3200"};
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    QStringList listed;
    run.run({JournalKind::Receipts, JournalKind::Payments}, [&](const QString &l) { listed << l; });
    // An other payment waits for the payment journal's builder; until it is
    // there the payment is taken back out of the comparison.
    if (!Db::toBool(db.scalar(QStringLiteral("SELECT DiJurnal FROM BKK WHERE NoBKK = ?"), {paid})))
        QVERIFY(payments(db).remove(paid).ok());
    // Each account's ledger account, on its normal side, moved as its SaldoAkhir.
    struct Acc { const char *rek; const char *kodeAcc; double opening; };
    for (const Acc &a : {Acc{"101", "1110", 1000}, Acc{"102", "1115", 5000}, Acc{"108", "1120", 300},
                         Acc{"109", "2110", 900}}) {
        const double moved = F::bankSaldo(db, QString::fromLatin1(a.rek)) - a.opening;
        const double ledger = saldo(db, QStringLiteral("032024"), QString::fromLatin1(a.kodeAcc));
        QVERIFY2(cents(ledger) == cents(moved), qPrintable(QStringLiteral("%1: ledger %2, account %3, run %4")
                                                               .arg(QString::fromLatin1(a.rek))
                                                               .arg(ledger)
                                                               .arg(moved)
                                                               .arg(listed.join(u';'))));
    }
}

namespace {

TransferStore transfers(Db &db) { return TransferStore(db, QStringLiteral("01")); }

TransferStore::Transfer transfer(const QString &from, const QString &to, double amount)
{
    TransferStore::Transfer t;
    t.tgl = F::day();
    t.caraBayar = QStringLiteral("Withdrawl");
    t.rekId = from;
    t.toRekId = to;
    t.jumlah = amount;
    t.person = QStringLiteral("ANI");
    t.memo = QStringLiteral("Jo's float");
    t.noCek = QStringLiteral("TRF-7");
    t.tglJtp = F::day().addDays(1);
    return t;
}

JournalRunContext runContext(const QString &mode = QStringLiteral("N"))
{
    JournalRunContext c;
    c.transactionDate = F::day();
    c.today = QDate(2024, 3, 20);
    c.ledger = {"032024", "03", "2024", "01", "3200"};
    c.mode = mode;
    return c;
}

QStringList runPayments(Db &db)
{
    QStringList lines;
    BatchJournalRun run(db, runContext(), QStringLiteral("15/03/2024"));
    run.run({JournalKind::Payments}, [&](const QString &l) { lines << l; });
    return lines;
}

// A cost advance paid out, as the cost advance window stores it: the payment
// off the cash account and the receipt into the prepaid account, tied.
void payout(Db &db, const QString &noBkk, const QString &noBkm, const QString &from, const QString &to, double amount)
{
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, Status, RekID, Jumlah, JumlahBiaya, NoTarik, Keterangan) "
                           "VALUES (?, ?, '11', ?, ?, ?, ?, 'advance')"),
            {noBkk, F::day(), from, amount, amount, noBkm});
    db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, Status, RekID, Jumlah, NoSetor, Keterangan) "
                           "VALUES (?, ?, '11', ?, ?, ?, 'advance in')"),
            {noBkm, F::day(), to, amount, noBkk});
    db.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir - ? WHERE RekID = ?"), {amount, from});
    db.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?"), {amount, to});
}

QStringList journalOf(Db &db, const QString &noRef)
{
    return rows(db, QStringLiteral("SELECT KodeAcc, DK, NoBukti, TipeNoBukti, Memo, CASE WHEN Posting THEN 'posted' "
                                   "ELSE 'open' END FROM Jurnal WHERE NoRef = ? ORDER BY ID"),
                {noRef});
}

} // namespace

void TestCashStores::transferSaveAndDeleteRestore_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("stored");
    QTest::newRow("cash to bank") << "101" << "102" << 1000.0 << 1000.0;
    QTest::newRow("bank to cash, fractional") << "102" << "101" << 250.75 << 250.75;
    QTest::newRow("rounded to cents") << "101" << "102" << 12.346 << 12.35;
    QTest::newRow("into a prepaid account") << "102" << "109" << 0.01 << 0.01;
    QTest::newRow("the same account both sides") << "101" << "101" << 5.0 << 5.0;
}

void TestCashStores::transferSaveAndDeleteRestore()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, amount);
    QFETCH(double, stored);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    const double fromBefore = F::bankSaldo(db, from), toBefore = F::bankSaldo(db, to);
    auto store = transfers(db);
    const auto out = store.save(transfer(from, to, amount));
    QVERIFY2(out.ok(), qPrintable(QString::number(out.result)));
    QCOMPARE(out.number, QStringLiteral("000000000101"));
    const QString noBkm = QStringLiteral("000000000101");
    QCOMPARE(rows(db, QStringLiteral("SELECT Status, RekID, NamaBankCek, NoTarik, KodeBiaya, KodeJenisBiaya, CaraBayar, "
                                     "Keterangan, Penerima, NoCek FROM BKK WHERE NoBKK = ?"),
                  {out.number}),
             QStringList{QStringLiteral("21|%1|%2|%3|||Withdrawl|Jo's float|ANI|TRF-7").arg(from, to, noBkm)});
    QCOMPARE(rows(db, QStringLiteral("SELECT Status, RekID, NamaBank, NoSetor, Penyetor FROM BKM WHERE NoBKM = ?"), {noBkm}),
             QStringList{QStringLiteral("21|%1|%2|%3|ANI").arg(to, from, out.number)});
    QCOMPARE(cents(F::num(db, QStringLiteral("SELECT Jumlah FROM BKK WHERE NoBKK = ?"), {out.number})), cents(stored));
    QCOMPARE(cents(F::num(db, QStringLiteral("SELECT JumlahBiaya FROM BKK WHERE NoBKK = ?"), {out.number})), cents(stored));
    QCOMPARE(cents(F::num(db, QStringLiteral("SELECT Jumlah FROM BKM WHERE NoBKM = ?"), {noBkm})), cents(stored));
    if (from != to) {
        QCOMPARE(cents(F::bankSaldo(db, from)), cents(fromBefore - stored));
        QCOMPARE(cents(F::bankSaldo(db, to)), cents(toBefore + stored));
    } else {
        QCOMPARE(cents(F::bankSaldo(db, from)), cents(fromBefore));
    }
    // No counter pair, no other row.
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKK")), qint64(1));
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKM")), qint64(1));
    const auto t = store.load(out.number);
    QVERIFY(t);
    QCOMPARE(t->rekId, from);
    QCOMPARE(t->toRekId, to);
    QCOMPARE(t->noBkm, noBkm);
    QCOMPARE(cents(t->jumlah), cents(stored));
    QVERIFY(store.remove(out.number).ok());
    QCOMPARE(F::snapshot(db), before);
}

void TestCashStores::transferRefusalsWriteNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<R>("result");
    QTest::newRow("unknown From") << "from" << R::UnknownAccount;
    QTest::newRow("unknown To") << "to" << R::UnknownAccount;
    QTest::newRow("amount 0") << "zero" << R::NotPositive;
    QTest::newRow("number of another payment voucher") << "number" << R::NumberTaken;
    QTest::newRow("delete: none shown") << "none" << R::NotFound;
    QTest::newRow("delete: not a transfer") << "other" << R::NotFound;
    QTest::newRow("delete: journalled") << "journal" << R::Journalled;
    QTest::newRow("delete: deposit journalled") << "deposit" << R::Journalled;
    QTest::newRow("delete: account gone") << "gone" << R::AccountGone;
}

void TestCashStores::transferRefusalsWriteNothing()
{
    QFETCH(QString, setup);
    QFETCH(R, result);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto store = transfers(db);
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, Status, RekID, Jumlah) VALUES ('PAY-1', '14', '101', 5)"));
    const QString stored = store.save(transfer(QStringLiteral("101"), QStringLiteral("108"), 40)).number;
    QVERIFY(!stored.isEmpty());
    if (setup == QLatin1String("journal"))
        db.exec(QStringLiteral("UPDATE BKK SET JurnalID = 'J1', DiJurnal = ? WHERE NoBKK = ?"), {true, stored});
    else if (setup == QLatin1String("deposit"))
        db.exec(QStringLiteral("UPDATE BKM SET JurnalID = 'J1' WHERE NoSetor = ?"), {stored});
    else if (setup == QLatin1String("gone"))
        db.exec(QStringLiteral("DELETE FROM Bank WHERE RekID = '108'"));
    const QString before = F::snapshot(db);
    VoucherOutcome out;
    if (setup == QLatin1String("from"))
        out = store.save(transfer(QStringLiteral("999"), QStringLiteral("102"), 10));
    else if (setup == QLatin1String("to"))
        out = store.save(transfer(QStringLiteral("101"), QStringLiteral("999"), 10));
    else if (setup == QLatin1String("zero"))
        out = store.save(transfer(QStringLiteral("101"), QStringLiteral("102"), 0.004));
    else if (setup == QLatin1String("number")) {
        auto t = transfer(QStringLiteral("101"), QStringLiteral("102"), 10);
        t.number = QStringLiteral("PAY-1");
        t.numberProposed = false;
        out = store.save(t);
    } else if (setup == QLatin1String("none"))
        out = store.remove(QString());
    else if (setup == QLatin1String("other"))
        out = store.remove(QStringLiteral("PAY-1"));
    else
        out = store.remove(stored);
    QCOMPARE(out.result, result);
    QCOMPARE(F::snapshot(db), before);
    if (setup == QLatin1String("journal") || setup == QLatin1String("deposit"))
        QCOMPARE(store.frozen(stored).result, R::Journalled);
}

void TestCashStores::transferAbortMidwayLeavesNothing()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    db.exec(QStringLiteral("ALTER TABLE BKM RENAME TO AwayTable"));
    auto prompter = std::make_shared<RepairingPrompter>();
    auto previous = Prompter::install(prompter);
    const auto out = transfers(db).save(transfer(QStringLiteral("101"), QStringLiteral("102"), 70));
    Prompter::install(previous);
    QVERIFY(prompter->asked >= 1);
    QCOMPARE(out.result, R::Aborted);
    db.exec(QStringLiteral("ALTER TABLE AwayTable RENAME TO BKM"));
    QCOMPARE(F::snapshot(db), before);
}

// A transfer, an other receipt and a customer receipt voucher of one user on
// two workstations at once never share a BKM number.
void TestCashStores::transferNumbersOnTwoConnections()
{
    LUMERAK_TEST_DB(tdb);
    if (tdb.engine() != Engine::PostgreSQL)
        QSKIP("the embedded engine lets one workstation write at a time");
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    ReceiptFixture::invoice(db, QStringLiteral("I1"), QStringLiteral("C01"), 100000);
    constexpr int perSide = 6;
    std::atomic<int> saved{0};
    std::thread other([&] {
        auto conn = tdb.openAnother();
        for (int i = 0; i < perSide; ++i) {
            ReceiptStore::Voucher v;
            v.tgl = F::day();
            v.caraBayar = QStringLiteral("CASH");
            v.rekId = QStringLiteral("101");
            v.lines = {{QStringLiteral("I1"), 1, {}, {}}};
            if (ReceiptStore(*conn, {QStringLiteral("01"), QString(), QString()}).saveVoucher(v).ok())
                ++saved;
            if (receipts(*conn).save(receipt({{"7110", "", 1}})).ok())
                ++saved;
        }
    });
    for (int i = 0; i < 2 * perSide; ++i)
        if (transfers(db).save(transfer(QStringLiteral("101"), QStringLiteral("102"), 1)).ok())
            ++saved;
    other.join();
    QCOMPARE(saved.load(), 4 * perSide);
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(DISTINCT NoBKM) FROM BKM")), qint64(4 * perSide));
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKM")), qint64(4 * perSide));
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(DISTINCT NoBKK) FROM BKK")), qint64(2 * perSide));
}

void TestCashStores::transferSearches()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto store = transfers(db);
    const QString t1 = store.save(transfer(QStringLiteral("101"), QStringLiteral("102"), 10)).number;
    auto second = transfer(QStringLiteral("102"), QStringLiteral("109"), 20);
    second.tgl = F::day().addDays(1);
    const QString t2 = store.save(second).number;
    QVERIFY(payments(db).save(payment({{"5110", "", 3}})).ok()); // not a transfer
    auto found = [&](TransferStore::Criterion c, const QString &value) {
        const auto q = TransferStore::search(c, value);
        if (!q)
            return QStringList{QStringLiteral("bad date")};
        QStringList out;
        auto r = db.query(q->sql, q->values);
        while (r.next())
            out << Db::toText(r.value(0)) + u'|' + Db::toText(r.value(3)) + u'|' + Db::toText(r.value(4)) + u'|' +
                       Db::toText(r.value(5)) + u'|' + Db::toText(r.value(6));
        return out;
    };
    using C = TransferStore::Criterion;
    const QString row1 = t1 + QStringLiteral("|101|KAS BESAR|102|BANK BCA");
    const QString row2 = t2 + QStringLiteral("|102|BANK BCA|109|UANG MUKA");
    QCOMPARE(found(C::None, QString()), (QStringList{row1, row2}));
    QCOMPARE(found(C::Number, QStringLiteral("201")), QStringList{row2});
    QCOMPARE(found(C::Date, QStringLiteral("16/03/2024")), QStringList{row2});
    QCOMPARE(found(C::Date, QStringLiteral("x")), QStringList{QStringLiteral("bad date")});
    QCOMPARE(found(C::CashBank, QStringLiteral("101")), QStringList{row1}); // the account paid from
    QCOMPARE(found(C::CashBank, QStringLiteral("%")), QStringList{});
}

void TestCashStores::transferJournalOncePerVoucher()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto store = transfers(db);
    const QString t1 = store.save(transfer(QStringLiteral("101"), QStringLiteral("102"), 1000.5)).number;
    const QString t2 = store.save(transfer(QStringLiteral("102"), QStringLiteral("101"), 250)).number;
    auto later = transfer(QStringLiteral("101"), QStringLiteral("102"), 7);
    later.tgl = F::day().addDays(1);
    const QString t3 = store.save(later).number; // another day
    payout(db, QStringLiteral("ADV-1"), QStringLiteral("ADV-M"), QStringLiteral("101"), QStringLiteral("108"), 300.25);
    const QString opening = F::snapshot(db);
    Q_UNUSED(opening)

    const QStringList listed = runPayments(db);
    QCOMPARE(journalOf(db, t1), (QStringList{QStringLiteral("1115|D|000000000101|GENERAL JOURNALS|Jo's float|posted"),
                                             QStringLiteral("1110|C|%1|GENERAL JOURNALS|Jo's float|posted").arg(t1)}));
    QCOMPARE(journalOf(db, t2), (QStringList{QStringLiteral("1110|D|000000000201|GENERAL JOURNALS|Jo's float|posted"),
                                             QStringLiteral("1115|C|%1|GENERAL JOURNALS|Jo's float|posted").arg(t2)}));
    QCOMPARE(journalOf(db, QStringLiteral("ADV-1")),
             (QStringList{QStringLiteral("1120|D|ADV-M|OTHER PAYMENTS|advance in|posted"),
                          QStringLiteral("1110|C|ADV-1|OTHER PAYMENTS|advance|posted")}));
    QVERIFY(journalOf(db, t3).isEmpty());
    // Each voucher its own journal; both rows marked with it.
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(DISTINCT JurnalID) FROM Jurnal")), qint64(3));
    for (const QString &n : {t1, t2, QStringLiteral("ADV-1")}) {
        const QString id = Db::toText(db.scalar(QStringLiteral("SELECT JurnalID FROM Jurnal WHERE NoRef = ?"), {n}));
        QCOMPARE(rows(db, QStringLiteral("SELECT JurnalID, CASE WHEN DiJurnal THEN 1 ELSE 0 END FROM BKK WHERE NoBKK = ?"), {n}),
                 QStringList{id + QStringLiteral("|1")});
        QCOMPARE(rows(db, QStringLiteral("SELECT JurnalID, CASE WHEN DiJurnal THEN 1 ELSE 0 END FROM BKM WHERE NoSetor = ?"), {n}),
                 QStringList{id + QStringLiteral("|1")});
    }
    // Each account's ledger movement equals its SaldoAkhir movement.
    struct Acc { const char *rek; const char *kodeAcc; double opening; };
    for (const Acc &a : {Acc{"101", "1110", 1000}, Acc{"102", "1115", 5000}, Acc{"108", "1120", 300}}) {
        const double moved = F::bankSaldo(db, QString::fromLatin1(a.rek)) - a.opening -
                             (QLatin1String(a.rek) == QLatin1String("101") ? -7 : QLatin1String(a.rek) == QLatin1String("102") ? 7 : 0);
        QCOMPARE(cents(saldo(db, QStringLiteral("032024"), QString::fromLatin1(a.kodeAcc))), cents(moved));
    }
    // A second run adds nothing; a journalled transfer is not deleted.
    const QString after = F::snapshot(db);
    runPayments(db);
    QCOMPARE(F::snapshot(db), after);
    QCOMPARE(store.remove(t1).result, R::Journalled);
    Q_UNUSED(listed)
}

void TestCashStores::transferJournalRefusals_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::newRow("To account without ledger account") << "noacc" << "cash/bank account 102 has no ledger account";
    QTest::newRow("a header account") << "header" << "account 1100 of cash/bank account 102 is not a detail account";
    QTest::newRow("an account not in the chart") << "chart" << "account 9999 of cash/bank account 102 is not in the chart of accounts";
    QTest::newRow("receipt unequal to payment") << "unequal" << "received 999.99 and paid 1000.00 differ";
    QTest::newRow("no receipt") << "nodeposit" << "received 0.00 and paid 1000.00 differ";
}

void TestCashStores::transferJournalRefusals()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString t1 = transfers(db).save(transfer(QStringLiteral("101"), QStringLiteral("102"), 1000)).number;
    const QString t2 = transfers(db).save(transfer(QStringLiteral("102"), QStringLiteral("101"), 5)).number;
    QString repair;
    if (fault == QLatin1String("noacc")) {
        db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '' WHERE RekID = '102'"));
        repair = QStringLiteral("UPDATE Bank SET KodeAcc = '1115' WHERE RekID = '102'");
    } else if (fault == QLatin1String("header")) {
        db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '1100' WHERE RekID = '102'"));
        repair = QStringLiteral("UPDATE Bank SET KodeAcc = '1115' WHERE RekID = '102'");
    } else if (fault == QLatin1String("chart")) {
        db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '9999' WHERE RekID = '102'"));
        repair = QStringLiteral("UPDATE Bank SET KodeAcc = '1115' WHERE RekID = '102'");
    } else if (fault == QLatin1String("unequal")) {
        db.exec(QStringLiteral("UPDATE BKM SET Jumlah = 999.99 WHERE NoSetor = ?"), {t1});
        repair = QStringLiteral("UPDATE BKM SET Jumlah = 1000 WHERE NoSetor = '%1'").arg(t1);
    } else {
        db.exec(QStringLiteral("UPDATE BKM SET NoSetor = 'X' WHERE NoSetor = ?"), {t1});
        repair = QStringLiteral("UPDATE BKM SET NoSetor = '%1' WHERE NoSetor = 'X'").arg(t1);
    }
    const QStringList listed = runPayments(db);
    QVERIFY2(listed.contains(JurnalBKKBKM::refusalText(t1, cause)), qPrintable(listed.join(u'\n')));
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?"), {t1}), qint64(0));
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE NoBKK = ? AND DiJurnal = ?"), {t1, true}), qint64(0));
    // The other transfer of the day went on; once mended the refused one is journalised once.
    const bool secondUsesFault = fault != QLatin1String("unequal") && fault != QLatin1String("nodeposit");
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?"), {t2}), qint64(secondUsesFault ? 0 : 2));
    db.exec(repair);
    runPayments(db);
    runPayments(db);
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?"), {t1}), qint64(2));
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef = ?"), {t2}), qint64(2));
    QCOMPARE(cents(saldo(db, QStringLiteral("032024"), QStringLiteral("1115"))), cents(1000 - 5));
}

QTEST_GUILESS_MAIN(TestCashStores)
#include "tst_cashstores.moc"
