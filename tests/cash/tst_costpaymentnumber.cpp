// A cost payment saved under a voucher number the user typed over the
// proposal, through the Cost Payment window: saved once, its rows taken in
// the lock order (the debug check's breaks kept, not fatal); and two
// workstations on one number at once, the window on one and a payment of
// each kind on the other, typed or drawn there: the first to reach the
// payment series is saved, the window is told the number is taken.
// LUMERAK_BOTH_ENGINES
#include "cash/CashBankPicker.h"
#include "cash/CostAdvanceStore.h"
#include "cash/CostPayment.h"
#include "cash/CostPaymentStore.h"
#include "cash/OtherPaymentStore.h"
#include "cash/TransferStore.h"
#include "purchasing/SupplierPaymentStore.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/purchasing/PaymentFixture.h"
#include "tests/support/HeldRows.h"
#include "tests/support/LockBreakLog.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;
using F = PaymentFixture;

namespace {

const QString kPeriode = QStringLiteral("032024");

LedgerContext ledger() { return {kPeriode, "03", "2024", "01", "3200"}; }

// Cash 101 (10,000), bank 102, prepaid 109; vendor V01 with invoice P1;
// cost items B01 (5110) and B02 (8110) with budgets; employee E01.
void books(Db &db)
{
    addChart(db, chart(false));
    addPeriodRows(db, kPeriode);
    setGlobal(db, QStringLiteral("10"), kPeriode);
    F::books(db);
    db.exec(QStringLiteral("UPDATE Bank SET KodeAcc = '1110'"));
    db.exec(QStringLiteral("UPDATE Supplier SET KodeAcc = '2110'"));
    db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K01', 'PEGAWAI')"));
    db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K02', 'BANK')"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES ('B01', 'GAJI', 'K01', '5110')"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES ('B02', 'ADM BANK', 'K02', '8110')"));
    db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('E01', 'ANI')"));
    db.exec(QStringLiteral("UPDATE BB SET Anggaran = 100000 WHERE Periode = ? AND KodeAcc IN ('5110', '8110')"), {kPeriode});
}

void setState()
{
    F::setState();
    AppState &a = AppState::instance();
    a.PeriodeAktif = kPeriode;
    a.BulanAktif = QStringLiteral("03");
    a.TahunAktif = QStringLiteral("2024");
    a.KodeAccLabaBerjalan = QStringLiteral("3200");
}

// The Cost Payment window on a connection, New pressed, the number typed over
// the proposal, paying 40.00 of B01 out of cash 101; Save is left to the test.
std::unique_ptr<CostPayment> keyedVoucher(Db &db, const QString &number)
{
    auto w = std::make_unique<CostPayment>(ScreenContext{&db, Rights::all(), QStringLiteral("T09"), QStringLiteral("Cost Payment")});
    w->Load();
    w->toolbar()->button(ScreenToolbar::New)->click();
    w->txtNoBukti()->clear();
    QTest::keyClicks(w->txtNoBukti(), number);
    w->txtTglJurnal()->setDate(F::day());
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("CASH"));
    w->paymentMethodLeft();
    w->TxtRekening()->setCurrentText(QStringLiteral("101"));
    w->TxtRekening()->complete();
    w->TxtNamaPenerima()->setCurrentIndex(1);
    w->TxtMemo()->setText(QStringLiteral("Biaya Maret"));
    w->OrderGrid()->setCurrentCell(w->OrderGrid()->rowCount() - 1, 0);
    w->openLineEditor();
    w->TxtBiaya()->setCurrentIndex(w->TxtBiaya()->findData(QStringLiteral("B01")));
    w->costItemLeft();
    w->TxtJumlah()->setText(QStringLiteral("40"));
    w->amountLeft();
    w->bttnAddLine()->click();
    return w;
}

qint64 rowsUnder(Db &db, const QString &number)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM BKK WHERE NoBKK = ?"), {number}).toLongLong();
}

// A payment of 10.00 out of cash 101 by another workstation, of a kind, under
// a typed number or (number empty) one its user 02 draws; its number.
QString payElsewhere(Db &db, const QString &kind, const QString &number)
{
    const bool drawn = number.isEmpty();
    const QString user = drawn ? QStringLiteral("02") : QStringLiteral("01");
    auto header = [&](VoucherHeader &h) {
        h.number = number;
        h.numberProposed = drawn;
        h.tgl = F::day();
        h.caraBayar = QStringLiteral("CASH");
        h.rekId = QStringLiteral("101");
        h.person = QStringLiteral("ANI");
        h.tglJtp = F::day();
    };
    if (kind == QLatin1String("cost payment")) {
        CostPaymentStore::Voucher v;
        v.noBkk = number;
        v.numberProposed = drawn;
        v.tgl = F::day();
        v.caraBayar = QStringLiteral("CASH");
        v.rekId = QStringLiteral("101");
        v.lines = {{QStringLiteral("B02"), QStringLiteral("K02"), {}, 10}};
        const auto out = CostPaymentStore(db, {user, QStringLiteral("001"), QStringLiteral("01"), ledger()}).save(v);
        return out.ok() ? out.noBkk : QStringLiteral("not saved");
    }
    VoucherOutcome out;
    if (kind == QLatin1String("other payment")) {
        OtherPaymentStore::Voucher v;
        header(v);
        v.lines = {{QStringLiteral("5110"), QString(), 10}};
        out = OtherPaymentStore(db, true, user, ledger()).save(v);
    } else if (kind == QLatin1String("transfer")) {
        TransferStore::Transfer t;
        header(t);
        t.toRekId = QStringLiteral("102");
        t.jumlah = 10;
        out = TransferStore(db, user, ledger()).save(t);
    } else if (kind == QLatin1String("cost advance")) {
        CostAdvanceStore::Payout p;
        header(p);
        p.prepaidRekId = QStringLiteral("109");
        p.jumlah = 10;
        out = CostAdvanceStore(db, user, QStringLiteral("001"), QStringLiteral("01"), ledger()).payout(p);
    } else if (kind == QLatin1String("vendor payment")) {
        SupplierPaymentStore::Voucher v;
        header(v);
        v.lines = {{QStringLiteral("P1"), 10, {}, {}}};
        const auto paid = SupplierPaymentStore(db, user).saveVoucher(v);
        return paid.ok() ? paid.number : QStringLiteral("not saved");
    }
    return out.ok() ? out.number : QStringLiteral("not saved");
}

} // namespace

class TestCostPaymentNumber : public QObject {
    Q_OBJECT
private slots:
    void init() { setState(); }

    void typedNumberThroughTheWindow_data();
    void typedNumberThroughTheWindow();
    void twoWorkstationsOnOneNumber_data();
    void twoWorkstationsOnOneNumber();
};

void TestCostPaymentNumber::typedNumberThroughTheWindow_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("a free number") << QString() << "KK-7" << true;
    QTest::newRow("another user's form, free") << QString() << "000000000102" << true;
    QTest::newRow("an other payment's number")
        << "INSERT INTO BKK (NoBKK, TglBKK, RekID, Status, Jumlah) VALUES ('KK-7', '2024-03-15', '102', '14', 3)"
        << "KK-7" << false;
    QTest::newRow("a transfer's withdrawal")
        << "INSERT INTO BKK (NoBKK, TglBKK, RekID, Status, Jumlah) VALUES ('KK-7', '2024-03-15', '102', '21', 3)"
        << "KK-7" << false;
}

void TestCostPaymentNumber::typedNumberThroughTheWindow()
{
    QFETCH(QString, setup);
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    LockBreakLog breaks;
    Db &db = tdb.db();
    books(db);
    if (!setup.isEmpty())
        db.exec(setup);
    const qint64 before = rowsUnder(db, typed);
    const double cash0 = F::bankSaldo(db, QStringLiteral("101"));
    auto w = keyedVoucher(db, typed);
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    w->toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(breaks.texts().isEmpty(), qPrintable(breaks.texts().join(u'\n')));
    if (saved) {
        QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
        QCOMPARE(w->mode(), DocumentScreen::Browse);
        QCOMPARE(w->txtNoBukti()->text(), typed);
        QCOMPARE(rowsUnder(db, typed), 1);
        QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(cash0 - 40));
        QCOMPARE(F::cents(Db::toDouble(db.scalar(QStringLiteral("SELECT Realisasi FROM BB WHERE Periode = ? AND KodeAcc = '5110'"),
                                                 {kPeriode}))),
                 4000);
    } else {
        QCOMPARE(p->lastText(), AppState::instance().PesanSudahAda);
        QCOMPARE(w->mode(), DocumentScreen::NewDocument);
        QCOMPARE(rowsUnder(db, typed), before);
        QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(cash0));
    }
}

void TestCostPaymentNumber::twoWorkstationsOnOneNumber_data()
{
    QTest::addColumn<QString>("kind");  // what the other workstation saves
    QTest::addColumn<QString>("typed"); // its typed number; none: drawn for its user 02
    for (const char *kind : {"cost payment", "other payment", "transfer", "cost advance", "vendor payment"})
        QTest::addRow("%s, typed", kind) << QString::fromLatin1(kind) << "KK-9";
    for (const char *kind : {"cost payment", "other payment"})
        QTest::addRow("%s, drawn", kind) << QString::fromLatin1(kind) << QString();
}

// The other workstation has checked or drawn the number and waits for cash
// 101, which a third holds; the window saves the same number meanwhile. Once
// the window waits, the third lets go: the other is saved, and the window,
// which waited for the number's series, finds it taken and says so.
void TestCostPaymentNumber::twoWorkstationsOnOneNumber()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    LUMERAK_TEST_DB(tdb);
    if (tdb.engine() != Engine::PostgreSQL)
        QSKIP("the embedded engine lets one workstation write at a time");
    PrompterScope p;
    LockBreakLog breaks;
    Db &db = tdb.db();
    books(db);
    const double cash0 = F::bankSaldo(db, QStringLiteral("101"));
    const QString number = typed.isEmpty() ? QStringLiteral("000000000102") : typed;

    auto held = std::make_unique<HeldRow>(tdb.dsnName(), QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir WHERE RekID = ?"),
                                          QVariantList{QStringLiteral("101")});
    QCOMPARE(held->rows(), 1);
    QString otherSaved;
    OtherWorkstation other(tdb.dsnName(), [&](Db &d) { otherSaved = payElsewhere(d, kind, typed); });
    // Should the test end early, the row is let go before the other is waited for.
    const auto letGoFirst = qScopeGuard([&] { held->letGo(); });
    QVERIFY(other.stillWaitingAfter(400));

    auto windowDb = tdb.openAnother();
    QVERIFY(windowDb);
    // Its save waits as long as the other's takes: the test is about what it finds after.
    waitForLocksWithPatience(*windowDb);
    const int windowPid = windowDb->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    auto w = keyedVoucher(*windowDb, number);
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    std::atomic<bool> windowDone{false};
    std::atomic<bool> windowWaited{false};
    std::thread third([&] {
        if (auto observer = Db::open(tdb.dsnName()))
            windowWaited = waitUntilWaiting(*observer, windowPid, windowDone);
        held->letGo();
    });
    w->toolbar()->button(ScreenToolbar::Save)->click();
    windowDone = true;
    third.join();
    QCOMPARE(other.join(), QString());

    QVERIFY(windowWaited.load());
    QCOMPARE(otherSaved, number);
    QCOMPARE(p->lastText(), AppState::instance().PesanSudahAda);
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BKK WHERE NoBKK = ? AND KodeBiaya = 'B01'"), {number}).toLongLong(), 0);
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(cash0 - 10));
    QVERIFY2(breaks.texts().isEmpty(), qPrintable(breaks.texts().join(u'\n')));
}

QTEST_MAIN(TestCostPaymentNumber)
#include "tst_costpaymentnumber.moc"
