// LUMERAK_BOTH_ENGINES
// Two workstations on one payment voucher at once (a customer receipt, a
// vendor payment): an edit takes the voucher back and writes it again, so
// the one that waited for it finds the rows it waited on gone and the voucher
// there anew. The waiting edit or delete is refused as changed at another
// workstation and writes nothing; the voucher, its invoice and every balance
// stand as the first edit left them.
#include "purchasing/SupplierPaymentStore.h"
#include "sales/ReceiptStore.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <memory>

using namespace lumerak;
using namespace lumerak::test;

using Result = PaymentVoucherStore::Result;

namespace {

const QDate kDay(2024, 3, 16);

struct Side {
    bool vendor = false;
    QString invoice;
    double invoiceTotal = 0;

    std::unique_ptr<PaymentVoucherStore> store(Db &db) const
    {
        if (vendor)
            return std::make_unique<SupplierPaymentStore>(db, QStringLiteral("07"));
        return std::make_unique<ReceiptStore>(db, ReceiptStore::Session{QStringLiteral("07"), QStringLiteral("01"),
                                                                        QStringLiteral("01")});
    }
    PaymentVoucherStore::Voucher voucher(const QString &number, double amount) const
    {
        PaymentVoucherStore::Voucher v;
        v.number = number;
        v.numberProposed = number.isEmpty();
        v.tgl = kDay;
        v.caraBayar = QStringLiteral("CASH");
        v.rekId = QStringLiteral("101");
        v.person = QStringLiteral("KASIR");
        v.lines << PaymentVoucherStore::Line{invoice, amount, {}, {}};
        return v;
    }
    double invoiceSaldo(Db &db) const
    {
        return num(db, vendor ? "SELECT Saldo FROM Faktur WHERE NoFaktur = ?" : "SELECT Saldo FROM Invoice WHERE NoInvoice = ?",
                   {invoice});
    }
    double partnerBalance(Db &db) const
    {
        return vendor ? num(db, "SELECT SaldoAkhir FROM Supplier WHERE KodeSup = 'V1'")
                      : num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'");
    }
};

Side books(Db &db, bool vendor)
{
    addBank(db, QStringLiteral("101"), 1000);
    Side side;
    side.vendor = vendor;
    if (vendor) {
        addSupplier(db, QStringLiteral("V1"));
        addProduct(db, {QStringLiteral("A"), 0, 0});
        side.invoice = buy(db, {purchaseLine(QStringLiteral("A"), 10, 10)});
    } else {
        addCustomer(db, QStringLiteral("C1"), 0);
        addProduct(db, {QStringLiteral("P"), 100, 5});
        addCardIn(db, QStringLiteral("P"), 100, 5);
        side.invoice = InvoiceStore(db, salesSettings(1))
                           .save(invoiceHeader(QStringLiteral("01.24.00001")), {invoiceLine(QStringLiteral("P"), 2, 10)})
                           .number;
    }
    side.invoiceTotal = side.invoiceSaldo(db);
    return side;
}

} // namespace

class TestVoucherConcurrency : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // The first edit stops inside its unit, the voucher held, at the account
    // a third workstation holds; the second edit or delete then waits for the
    // voucher. When the first one commits the second is refused as changed.
    void waitingBehindAnEdit_data()
    {
        QTest::addColumn<bool>("vendor");
        QTest::addColumn<bool>("deleting");
        QTest::newRow("receipt: edit behind an edit") << false << false;
        QTest::newRow("receipt: delete behind an edit") << false << true;
        QTest::newRow("vendor payment: edit behind an edit") << true << false;
        QTest::newRow("vendor payment: delete behind an edit") << true << true;
    }
    void waitingBehindAnEdit()
    {
        QFETCH(bool, vendor);
        QFETCH(bool, deleting);
        LUMERAK_TEST_DB(t);
        if (!t.db().isPostgres())
            QSKIP("An embedded unit holds the whole database from its start: the second never waits inside its unit");
        Db &db = t.db();
        PrompterScope prompts;
        const Side side = books(db, vendor);
        QVERIFY(!side.invoice.isEmpty());
        const auto saved = side.store(db)->saveVoucher(side.voucher(QString(), 5));
        QVERIFY(saved.ok());
        const QString number = saved.number;
        const double partnerBefore = side.partnerBalance(db) + 5; // as before the voucher
        const double bankBefore = 1000;

        auto gateDb = t.openAnother();
        UnitOfWork gate(*gateDb);
        gate.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir WHERE RekID = '101'"));

        PaymentVoucherStore::Outcome first, second;
        OtherWorkstation editing(t.dsnName(),
                                 [&](Db &d) { first = side.store(d)->replaceVoucher(side.voucher(number, 7)); });
        QVERIFY(editing.stillWaitingAfter(400));
        OtherWorkstation waiting(t.dsnName(), [&](Db &d) {
            auto store = side.store(d);
            second = deleting ? store->deleteVoucher(number) : store->replaceVoucher(side.voucher(number, 3));
        });
        QVERIFY(waiting.stillWaitingAfter(400));
        gate.commit();
        QCOMPARE(editing.join(), QString());
        QCOMPARE(waiting.join(), QString());

        QCOMPARE(first.result, Result::Saved);
        QCOMPARE(second.result, Result::Changed);
        QCOMPARE(second.number, number);
        QCOMPARE(prompts->asked.size(), 0);

        // As the first edit left it: one voucher of 7, every figure by 7.
        const auto stored = side.store(db)->loadVoucher(number);
        QVERIFY(stored);
        QCOMPARE(stored->lines.size(), 1);
        QCOMPARE(cents(stored->lines.first().amount), cents(7));
        QCOMPARE(cents(side.invoiceSaldo(db)), cents(side.invoiceTotal - 7));
        QCOMPARE(cents(side.partnerBalance(db)), cents(partnerBefore - 7));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '101'")),
                 cents(vendor ? bankBefore - 7 : bankBefore + 7));
        const char *paymentRows = vendor ? "SELECT COUNT(*) FROM FakturBayar" : "SELECT COUNT(*) FROM InvoiceBayar";
        QCOMPARE(count(db, paymentRows), qint64(1));

        // A later delete acts on the voucher as it now is.
        QCOMPARE(side.store(db)->deleteVoucher(number).result, Result::Saved);
        QCOMPARE(cents(side.invoiceSaldo(db)), cents(side.invoiceTotal));
        QCOMPARE(cents(side.partnerBalance(db)), cents(partnerBefore));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '101'")), cents(bankBefore));
    }

    // A delete behind a delete still finds nothing: the voucher is not there.
    void deleteBehindADeleteIsNotFound()
    {
        LUMERAK_TEST_DB(t);
        if (!t.db().isPostgres())
            QSKIP("An embedded unit holds the whole database from its start: the second never waits inside its unit");
        Db &db = t.db();
        PrompterScope prompts;
        const Side side = books(db, false);
        const auto saved = side.store(db)->saveVoucher(side.voucher(QString(), 5));
        QVERIFY(saved.ok());
        auto gateDb = t.openAnother();
        UnitOfWork gate(*gateDb);
        gate.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir WHERE RekID = '101'"));
        PaymentVoucherStore::Outcome first, second;
        OtherWorkstation one(t.dsnName(), [&](Db &d) { first = side.store(d)->deleteVoucher(saved.number); });
        QVERIFY(one.stillWaitingAfter(400));
        OtherWorkstation two(t.dsnName(), [&](Db &d) { second = side.store(d)->deleteVoucher(saved.number); });
        QVERIFY(two.stillWaitingAfter(400));
        gate.commit();
        QCOMPARE(one.join(), QString());
        QCOMPARE(two.join(), QString());
        QCOMPARE(first.result, Result::Saved);
        QCOMPARE(second.result, Result::NotFound);
    }
};

QTEST_GUILESS_MAIN(TestVoucherConcurrency)
#include "tst_voucherconcurrency.moc"
