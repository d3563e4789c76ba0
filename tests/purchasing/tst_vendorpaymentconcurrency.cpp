// LUMERAK_BOTH_ENGINES
// The vendor payment window whose Save of an edit waited behind another
// workstation's edit of the same voucher: it says so in the system's words,
// writes nothing, leaves the edit and shows the voucher as it is now stored.
#include "core/ScreenRegistry.h"
#include "purchasing/BayarFaktur.h"
#include "purchasing/SupplierPaymentStore.h"
#include "tests/purchasing/PaymentFixture.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;
using F = PaymentFixture;

class TestVendorPaymentConcurrency : public QObject {
    Q_OBJECT
private slots:
    void init() { F::setState(); }

    void saveBehindAnotherEditShowsTheVoucherAsStored()
    {
        LUMERAK_TEST_DB(tdb);
        if (!tdb.db().isPostgres())
            QSKIP("An embedded unit holds the whole database from its start: the Save never waits inside its unit");
        PrompterScope p;
        Db &db = tdb.db();
        F::books(db);
        SupplierPaymentStore::Voucher v;
        v.tgl = F::day();
        v.caraBayar = QStringLiteral("CASH");
        v.rekId = QStringLiteral("101");
        v.person = QStringLiteral("KASIR");
        v.lines << SupplierPaymentStore::Line{QStringLiteral("P1"), 100, {}, {}};
        const auto saved = SupplierPaymentStore(db, QStringLiteral("01")).saveVoucher(v);
        QVERIFY(saved.ok());
        const QString number = saved.number;

        auto w = std::make_unique<BayarFaktur>(
            ScreenContext{&db, Rights::all(), QStringLiteral("T07"), QStringLiteral("Vendor Payment")});
        w->Load();
        w->txtNoBukti()->setText(number);
        w->Cancel(); // shows the number's voucher
        QCOMPARE(w->OrderGrid()->item(0, 1)->text(), QStringLiteral("100.00"));
        w->toolbar()->button(ScreenToolbar::Edit)->click();
        QCOMPARE(w->mode(), DocumentScreen::Editing);
        w->takeLine(0);
        w->TxtJumlah()->setText(QStringLiteral("300"));
        w->bttnAddLine()->click();
        QVERIFY(p->asked.isEmpty());

        // A third workstation holds the cash account; the other workstation's
        // edit holds the voucher and stops there; the window's Save then waits
        // for the voucher until the account is let go.
        std::atomic<bool> gateHeld{false}, saving{false}, saveReturned{false};
        const int windowPid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        // The window waits for the other's edit as long as that takes: its few
        // seconds are a wall-clock limit a busy machine reaches before the
        // other has let go (tests/core/tst_serverwaits covers the limit), and
        // this test is about what the Save finds after the wait.
        waitForLocksWithPatience(db);
        std::thread gate([&] {
            auto gateDb = tdb.openAnother();
            UnitOfWork unit(*gateDb);
            unit.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir WHERE RekID = '101'"));
            gateHeld = true;
            while (!saving)
                std::this_thread::yield();
            // Lets go once the window's Save waits for the voucher.
            waitUntilWaiting(*gateDb, windowPid, saveReturned);
            unit.commit();
        });
        while (!gateHeld)
            std::this_thread::yield();
        PaymentVoucherStore::Outcome first;
        OtherWorkstation other(tdb.dsnName(), [&](Db &d) {
            SupplierPaymentStore::Voucher e = v;
            e.number = number;
            e.numberProposed = false;
            e.lines.first().amount = 200;
            first = SupplierPaymentStore(d, QStringLiteral("01")).replaceVoucher(e);
        });
        QVERIFY(other.stillWaitingAfter(400));
        saving = true;
        w->toolbar()->button(ScreenToolbar::Save)->click();
        saveReturned = true;
        gate.join();
        QCOMPARE(other.join(), QString());
        QCOMPARE(first.result, PaymentVoucherStore::Result::Saved);

        QCOMPARE(p->asked.size(), 1);
        QCOMPARE(p->lastText(), Db::conflictText());
        QCOMPARE(w->mode(), DocumentScreen::Browse);
        QCOMPARE(w->txtNoBukti()->text(), number);
        QCOMPARE(w->OrderGrid()->item(0, 1)->text(), QStringLiteral("200.00"));
        QCOMPARE(F::cents(F::num(db, QStringLiteral("SELECT Jumlah FROM FakturBayar WHERE NoBKK = ?"), {number})),
                 F::cents(200));
        QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("P1")).saldo), F::cents(800));
        QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(10000 - 200));

        // A later Save of an edit acts on the voucher as it now is.
        p->asked.clear();
        w->toolbar()->button(ScreenToolbar::Edit)->click();
        w->takeLine(0);
        w->TxtJumlah()->setText(QStringLiteral("300"));
        w->bttnAddLine()->click();
        w->toolbar()->button(ScreenToolbar::Save)->click();
        QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
        QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("P1")).saldo), F::cents(700));
        QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(10000 - 300));
    }
};

QTEST_MAIN(TestVendorPaymentConcurrency)
#include "tst_vendorpaymentconcurrency.moc"
