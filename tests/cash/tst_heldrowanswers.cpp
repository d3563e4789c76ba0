// LUMERAK_BOTH_ENGINES
// The cost payment window's save and delete behind a row another workstation
// holds (PostgreSQL): its cash/bank account, or a ledger row it moves. Told
// after the wait in a box of Retry and Cancel, never Ignore: Cancel gives the
// whole unit up (nothing written, every balance and used budget as before,
// the voucher left as typed or as stored, nothing more said); Retry once the
// row is let go stores it, once.
#include "cash/CashBankPicker.h"
#include "cash/CostPayment.h"
#include "core/UnitOfWork.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/HeldRows.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;
using F = CashFixture;

namespace {

void books(Db &db)
{
    F::books(db);
    F::costItems(db);
    db.exec(QStringLiteral("UPDATE BB SET Anggaran = 100000 WHERE Periode = '032024' AND KodeAcc = '5110'"));
}

QToolButton *button(CostPayment &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }

// A cost payment from cash 101 of 1,500 for salaries (B01, ledger account 5110).
std::unique_ptr<CostPayment> keyed(TestDatabase &t)
{
    auto w = std::make_unique<CostPayment>(
        ScreenContext{&t.db(), Rights::all(), QStringLiteral("T09"), QStringLiteral("Cost Payment")});
    w->Load();
    button(*w, ScreenToolbar::New)->click();
    w->txtTglJurnal()->setDate(F::day());
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("CASH"));
    w->paymentMethodLeft();
    w->TxtRekening()->setCurrentText(QStringLiteral("101"));
    w->TxtRekening()->complete();
    w->TxtNamaPenerima()->setCurrentIndex(1);
    w->TxtMemo()->setText(QStringLiteral("Gaji Maret"));
    w->OrderGrid()->setCurrentCell(w->OrderGrid()->rowCount() - 1, 0);
    w->openLineEditor();
    w->TxtBiaya()->setCurrentIndex(w->TxtBiaya()->findData(QStringLiteral("B01")));
    w->costItemLeft();
    w->TxtJumlah()->setText(QStringLiteral("1500"));
    w->amountLeft();
    w->bttnAddLine()->click();
    return w;
}

} // namespace

class TestHeldRowAnswers : public QObject {
    Q_OBJECT
private slots:
    void init() { F::setState(); }

    void cancelThenRetry_data()
    {
        QTest::addColumn<bool>("remove"); // the voucher's delete, else its save
        QTest::addColumn<QString>("held");
        const QString account = "UPDATE Bank SET SaldoAkhir = SaldoAkhir WHERE RekID = '101'";
        const QString ledger = "UPDATE BB SET Realisasi = Realisasi WHERE Periode = '032024' AND KodeAcc = '5110'";
        QTest::newRow("a cost payment behind its cash/bank account") << false << account;
        QTest::newRow("a cost payment behind a ledger row it moves") << false << ledger;
        QTest::newRow("a cost payment's delete behind its cash/bank account") << true << account;
        QTest::newRow("a cost payment's delete behind a ledger row it moves") << true << ledger;
    }
    void cancelThenRetry()
    {
        QFETCH(bool, remove);
        QFETCH(QString, held);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's row locks");
        Db &db = t.db();
        books(db);
        const qint64 cash = F::toCents(F::bankSaldo(db, QStringLiteral("101")));
        const qint64 used = F::toCents(F::realisasi(db, QStringLiteral("5110")));
        PrompterInstalled<ConflictAnswers> box(ConflictAnswers::Plan::GiveUp);
        auto w = keyed(t);
        const QString number = w->txtNoBukti()->text();
        QVERIFY(!number.isEmpty());
        QCOMPARE(w->OrderGrid()->rowCount(), 2); // the line and the entry row
        int questions = 0;
        if (remove) {
            button(*w, ScreenToolbar::Save)->click();
            QCOMPARE(w->mode(), DocumentScreen::Browse);
            questions = 1; // the delete's OK / Cancel
        }
        box->asked.clear();
        const QString before = F::snapshot(db);
        HeldRow holder(t.dsnName(), held);
        QCOMPARE(holder.rows(), 1);
        auto command = [&] { button(*w, remove ? ScreenToolbar::Delete : ScreenToolbar::Save)->click(); };

        // The box's way out: nothing written, the voucher as typed (or as
        // stored), nothing more said.
        command();
        QCOMPARE(F::snapshot(db), before);
        QCOMPARE(w->mode(), remove ? DocumentScreen::Browse : DocumentScreen::NewDocument);
        QCOMPARE(w->txtNoBukti()->text(), number);
        QCOMPARE(w->OrderGrid()->rowCount(), 2);
        QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("1,500.00"));
        QCOMPARE(box->toldOnceAsConflict(questions), QString());

        // Pressed again, Retry once the other workstation has let the row go: done once.
        box->retryOnceFree(holder);
        command();
        QCOMPARE(box->toldOnceAsConflict(questions), QString());
        QCOMPARE(w->mode(), DocumentScreen::Browse);
        QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE NoBKK = ?"), {number}), remove ? 0 : 1);
        QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKK")), remove ? 0 : 1);
        QCOMPARE(F::toCents(F::bankSaldo(db, QStringLiteral("101"))), remove ? cash : cash - 150000);
        QCOMPARE(F::toCents(F::realisasi(db, QStringLiteral("5110"))), remove ? used : used + 150000);
    }
};

QTEST_MAIN(TestHeldRowAnswers)
#include "tst_heldrowanswers.moc"
