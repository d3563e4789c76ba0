// LUMERAK_BOTH_ENGINES
// A day of purchases on books keyed the way the README's first hour keys
// them: an order and its invoice, a direct purchase in a unit of twelve with
// a service line paid on delivery, a part payment, the return of part of a
// batch, a sale from the rest, a cost payment, two cost advances (one settled
// with a shortage, one still out) and a transfer; then the batch run of
// every source and the statements. The ledger's control accounts equal the
// books they control (vendors, stock value, cash and bank, prepaid), and a
// delete of each document in reverse puts every figure back where it was.
// The README's rest of the week follows: a write-off booked to the account
// chosen, a sale beyond the stock on hand, the month's closing.
#include "cash/CostAdvanceStore.h"
#include "cash/CostPaymentStore.h"
#include "cash/MaterialRequestStore.h"
#include "ledger/PeriodClosing.h"
#include "cash/TransferStore.h"
#include "ledger/BatchJournalRun.h"
#include "purchasing/PurchaseReturnStore.h"
#include "purchasing/SupplierPaymentStore.h"
#include "sales/InvoiceStore.h"
#include "tests/cash/CashFixture.h"
#include "tests/journals/DayBooks.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The signed-in state the cash stores read: the active period, the ledger in use.
void signIn()
{
    signInForSales();
    AppState &a = AppState::instance();
    a.PeriodeAktif = kPeriode;
    a.BulanAktif = QStringLiteral("03");
    a.TahunAktif = QStringLiteral("2024");
    a.KodeAccLabaBerjalan = kProfit;
    a.AkuntansiAktif = 1;
    a.KodeAccPPNKeluaran = QStringLiteral("2120");
    a.KodeAccPPNMasukan = QStringLiteral("1150");
}

// The keyed chart with input tax, a bank and a prepaid account; cash 101
// (opened with 5,000.00 against paid-in capital, posted), bank 102, prepaid
// 108; vendor V1; products A (stock item), B (stock item bought by the
// dozen of 12) and S (a service booked to salaries); customer C1; the cost
// items of the cash tests.
void makeBooks(Db &db)
{
    setGlobal(db, QStringLiteral("10"), kPeriode);
    QList<AccountStore::Account> accounts = keyedChart();
    accounts << AccountStore::Account{"1150", "INPUT TAX", "D", true} << AccountStore::Account{"1160", "BANK", "D", true}
             << AccountStore::Account{"1140", "PREPAID COSTS", "D", true};
    keyAccounts(db, accounts);
    CashFixture::bank(db, "101", "KAS BESAR", "1110", false, 5000, "ANI");
    CashFixture::bank(db, "102", "BANK BCA", "1160", false, 0, "PT LUMERAK");
    CashFixture::bank(db, "108", "UANG MUKA", "1140", true, 0, QString());
    postJournal(db, "OPEN", "1110", "3110", 5000, kPeriode, kProfit, kDay, QStringLiteral("OPENING BALANCES"));
    CashFixture::costItems(db);
    addSupplier(db, "V1");
    addProduct(db, {"A", 0, 0});
    addProduct(db, {"B", 0, 0});
    addProduct(db, {"S", 0, 0, 1, true});
    db.exec("UPDATE Produk SET KodeAcc1 = '5110' WHERE KodeBrg = 'S'");
    db.exec("UPDATE Produk SET KodeAcc2 = '4101'");
    addUnit(db, "DOZ", 0);
    addCustomer(db, "C1", 0);
}

// Every figure the day's documents move, at cents.
QString figures(Db &db)
{
    QStringList parts;
    auto add = [&](const char *sql) {
        QSqlQuery q = db.query(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList row{Db::toText(q.value(0))};
            for (int i = 1; i < q.record().count(); ++i)
                row << QString::number(cents(Db::toDouble(q.value(i))));
            parts << row.join(u'|');
        }
    };
    add("SELECT RekID, SaldoAkhir FROM Bank ORDER BY RekID");
    add("SELECT KodeSup, SaldoAkhir FROM Supplier ORDER BY KodeSup");
    add("SELECT KodeCus, SaldoAkhir FROM Customer ORDER BY KodeCus");
    add("SELECT NoFaktur, Bayar, Saldo, Total FROM Faktur ORDER BY NoFaktur");
    add("SELECT KodeBrg, OnHand, QGudang, HPPRata FROM Produk ORDER BY KodeBrg");
    add("SELECT KodeBrg, QtySisa, QtyRetur FROM FakturDetail ORDER BY ID");
    add("SELECT KodeAcc, SaldoAkhir, Realisasi FROM BB ORDER BY KodeAcc");
    add("SELECT 'vouchers', (SELECT COUNT(*) FROM BKK), (SELECT COUNT(*) FROM BKM), (SELECT COUNT(*) FROM FakturBayar), "
        "(SELECT COUNT(*) FROM FakturRetur), (SELECT COUNT(*) FROM FakturReturDetail), (SELECT COUNT(*) FROM Jurnal)");
    return parts.join(u'\n');
}

struct Day {
    QString order, direct, firstPay, secondPay, ret, sale, cost, advance, settlement, open, transfer;
};

QString purchase(Db &db, const PurchaseInvoiceHeader &h, const QList<PurchaseInvoiceLine> &lines)
{
    const auto r = PurchaseInvoiceStore(db, purchaseSettings()).save(h, lines);
    if (!r.ok())
        qFatal("purchase not saved: %s", qPrintable(r.message));
    return r.number;
}

QString pay(Db &db, const QString &noFaktur, double amount)
{
    SupplierPaymentStore::Voucher v;
    v.tgl = kDay;
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.memo = QStringLiteral("Paid");
    v.person = QStringLiteral("ANI");
    v.lines << SupplierPaymentStore::Line{noFaktur, amount, QString(), QString()};
    const auto r = SupplierPaymentStore(db, QStringLiteral("07")).saveVoucher(v);
    if (!r.ok())
        qFatal("payment not saved: %d %s", int(r.result), qPrintable(r.detail));
    return r.number;
}

CostAdvanceStore advances(Db &db) { return CostAdvanceStore(db, "07", "01", "01", ledger()); }

QString payout(Db &db, double amount)
{
    CostAdvanceStore::Payout p;
    p.tgl = kDay;
    p.caraBayar = QStringLiteral("CASH");
    p.rekId = QStringLiteral("101");
    p.prepaidRekId = QStringLiteral("108");
    p.person = QStringLiteral("E01 | ANI");
    p.jumlah = amount;
    const auto r = advances(db).payout(p);
    if (r.result != VoucherOutcome::Saved)
        qFatal("advance not paid out: %d", int(r.result));
    return r.number;
}

// The day's documents through the stores the windows save with.
Day keyTheDay(Db &db)
{
    Day d;
    // The order of 10 A at 10.00 and its invoice, tax added: 100.00 + 10.00.
    addPurchaseOrder(db, "PO1", "V1", "A", 10, 10);
    PurchaseInvoiceHeader h = purchaseHeader(QStringLiteral("PO1"));
    h.cashOnDelivery = false;
    d.order = purchase(db, h, {purchaseLine("A", 10, 10)});
    // Paid on delivery: 2 dozen B at 120.00 (24 at 10.00) and a service of
    // 50.00, tax added: 290.00 + 29.00.
    d.direct = purchase(db, purchaseHeader(QStringLiteral("NEW")),
                        {purchaseLine("B", 2, 120, 0, QStringLiteral("DOZ"), 12), purchaseLine("S", 1, 50)});
    d.firstPay = pay(db, d.direct, 319);
    d.secondPay = pay(db, d.order, 60.35);

    // 4 of the order's 10 A go back.
    PurchaseReturnStore returns(db, purchaseSettings(), ledger());
    const auto start = returns.start(d.order);
    if (!start.ok || start.lines.size() != 1)
        qFatal("return not started: %s", qPrintable(start.message));
    PurchaseReturn r;
    r.returnNo = returns.proposal();
    r.tglFaktur = kDay;
    r.invoiceNo = d.order;
    r.ket = PurchaseReturnStore::noteOf(r.returnNo, start.invoice);
    r.lines = start.lines;
    r.lines[0].qty = 4;
    r.lines[0] = PurchaseReturnStore::priced(r.lines[0]);
    const auto saved = returns.save(r, Rights::all(), false);
    if (!saved.ok())
        qFatal("return not saved: %s", qPrintable(saved.message));
    d.ret = saved.number;

    // 3 of the 6 A left sold at 20.00, tax added.
    const auto sale = InvoiceStore(db, salesSettings(1)).save(invoiceHeader(QStringLiteral("01.24.00001")),
                                                              {invoiceLine("A", 3, 20)});
    if (!sale.ok())
        qFatal("invoice not saved: %s", qPrintable(sale.message));
    d.sale = sale.number;

    CostPaymentStore::Session session{QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("01"), ledger()};
    CostPaymentStore::Voucher cost;
    cost.tgl = kDay;
    cost.caraBayar = QStringLiteral("CASH");
    cost.rekId = QStringLiteral("101");
    cost.penerima = QStringLiteral("E01 | ANI");
    cost.lines << CostPaymentStore::Line{"B02", "K02", {}, 12.35};
    const auto paidCost = CostPaymentStore(db, session).save(cost);
    if (!paidCost.ok())
        qFatal("cost payment not saved: %d %s", int(paidCost.result), qPrintable(paidCost.detail));
    d.cost = paidCost.noBkk;

    // An advance of 200.00 settled with costs of 230.25: a shortage of 30.25.
    d.advance = payout(db, 200);
    CostAdvanceStore::Settlement s;
    s.advanceNumber = d.advance;
    s.tgl = kDay;
    s.caraBayar = QStringLiteral("CASH");
    s.rekId = QStringLiteral("101");
    s.person = QStringLiteral("E01 | ANI");
    s.lines << CostAdvanceStore::CostLine{"B01", "K01", {}, 150} << CostAdvanceStore::CostLine{"B02", "K02", {}, 80.25};
    const auto settled = advances(db).settle(s);
    if (settled.result != VoucherOutcome::Saved)
        qFatal("advance not settled: %d", int(settled.result));
    d.settlement = settled.number;
    // Another of 100.00 still out.
    d.open = payout(db, 100);

    TransferStore::Transfer t;
    t.tgl = kDay;
    t.caraBayar = QStringLiteral("CASH");
    t.rekId = QStringLiteral("101");
    t.toRekId = QStringLiteral("102");
    t.person = QStringLiteral("ANI");
    t.jumlah = 1000;
    const auto moved = TransferStore(db, QStringLiteral("07"), ledger()).save(t);
    if (moved.result != VoucherOutcome::Saved)
        qFatal("transfer not saved: %d", int(moved.result));
    d.transfer = moved.number;
    return d;
}

// Every amount the purchase documents and the journal store is at cents.
void checkStoredAtCents(Db &db)
{
    checkAtCents(db, {"SELECT Bruto, Disc, Netto, PPN, Total FROM FakturDetail",
                      "SELECT Bruto, Disc, Netto, PPN, Total FROM Faktur",
                      "SELECT Bruto, Netto, PPN, Total, Nilai FROM FakturReturDetail",
                      "SELECT Bruto, Disc, Netto, PPN, Total FROM FakturRetur", "SELECT Jumlah FROM Jurnal"});
}

BatchJournalRun::Result runDay(Db &db, QStringList &listed)
{
    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = kDay;
    c.ledger = ledger();
    c.mode = QStringLiteral("N");
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    const QList<JournalKind::Kind> every = JournalKind::runOrder();
    return run.run(QSet<JournalKind::Kind>(every.cbegin(), every.cend()), [&](const QString &line) { listed << line; });
}

// Each journal balances; the control accounts equal the books they control.
void checkControlAccounts(Db &db)
{
    QSqlQuery q = db.query("SELECT JurnalID, SUM(CASE WHEN DK = 'D' THEN Jumlah ELSE -Jumlah END) FROM Jurnal GROUP BY JurnalID");
    while (q.next())
        QVERIFY2(cents(Db::toDouble(q.value(1))) == 0, qPrintable("journal " + Db::toText(q.value(0)) + " does not balance"));
    q.finish();
    checkLedgerIsThePostedLines(db);
    QCOMPARE(cents(saldo(db, kPeriode, "2110")), cents(num(db, "SELECT SUM(SaldoAkhir) FROM Supplier")));
    QCOMPARE(cents(saldo(db, kPeriode, "1120")), cents(num(db, "SELECT SUM(SaldoAkhir) FROM Customer")));
    QCOMPARE(cents(saldo(db, kPeriode, "1130")),
             cents(num(db, "SELECT SUM(OnHand * HPPRata) FROM Produk WHERE Jasa = FALSE")));
    QCOMPARE(cents(saldo(db, kPeriode, "1110")), cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '101'")));
    QCOMPARE(cents(saldo(db, kPeriode, "1160")), cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '102'")));
    QCOMPARE(cents(saldo(db, kPeriode, "1140")), cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '108'")));
    // What the vendor still gets is the invoices' open balances.
    QCOMPARE(cents(num(db, "SELECT SUM(SaldoAkhir) FROM Supplier")), cents(num(db, "SELECT SUM(Saldo) FROM Faktur")));
}

} // namespace

class TestPurchaseDay : public QObject {
    Q_OBJECT
private slots:
    void init() { signIn(); }

    // The whole day journalised: every document taken by the run, the figures
    // of the day, the statements; then the deletes the program allows after
    // the run put everything back, and the refused ones change nothing.
    void dayThroughTheStatements()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeBooks(db);
        const Day d = keyTheDay(db);

        QStringList listed;
        const auto run = runDay(db, listed);
        QVERIFY2(run.refused == 0, qPrintable(listed.join(u'\n')));
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Faktur WHERE DiJurnal = FALSE"), qint64(0));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturRetur WHERE DiJurnal = FALSE"), qint64(0));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BKK WHERE COALESCE(JurnalID, '') = ''"), qint64(0));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BKM WHERE COALESCE(JurnalID, '') = ''"), qint64(0));
        checkControlAccounts(db);

        // Stock: A 10 - 4 - 3 at 10.00, B 24 at 10.00.
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'A'")), cents(3));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'B'")), cents(24));
        QCOMPARE(cents(saldo(db, kPeriode, "1130")), cents(270));
        // The vendor: 110.00 + 319.00 - 319.00 - 60.35 - the return's 44.00.
        QCOMPARE(cents(saldo(db, kPeriode, "2110")), cents(110 - 60.35 - 44));
        QCOMPARE(cents(saldo(db, kPeriode, "1150")), cents(10 + 29 - 4));
        // Cash: 5,000 - 319 - 60.35 - 12.35 - 200 - 30.25 - 100 - 1,000.
        QCOMPARE(cents(saldo(db, kPeriode, "1110")), cents(5000 - 319 - 60.35 - 12.35 - 200 - 30.25 - 100 - 1000));
        QCOMPARE(cents(saldo(db, kPeriode, "1160")), cents(1000));
        QCOMPARE(cents(saldo(db, kPeriode, "1140")), cents(100));
        // Costs: the service 50.00 and the advance's 150.00 on salaries, bank charges 12.35 + 80.25.
        QCOMPARE(cents(saldo(db, kPeriode, "5110")), cents(200));
        QCOMPARE(cents(saldo(db, kPeriode, "8110")), cents(92.60));
        checkStatements(db);

        // After the run: the return and the cost payment may still go, with their journals.
        const QString journalled = figures(db);
        QCOMPARE(SupplierPaymentStore(db, "07").deleteVoucher(d.secondPay).result, SupplierPaymentStore::Result::Journalled);
        QCOMPARE(advances(db).remove(d.settlement).result, VoucherOutcome::Journalled);
        QCOMPARE(figures(db), journalled);
        const auto removed = PurchaseReturnStore(db, purchaseSettings(), ledger()).remove(d.ret, Rights::all(), false);
        QVERIFY2(removed.ok(), qPrintable(removed.message));
        CostPaymentStore::Session session{"07", "01", "01", ledger()};
        QVERIFY(CostPaymentStore(db, session).remove(d.cost).ok());
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'A'")), cents(7));
        QCOMPARE(cents(saldo(db, kPeriode, "2110")), cents(110 - 60.35));
        QCOMPARE(cents(saldo(db, kPeriode, "8110")), cents(80.25));
        checkControlAccounts(db);
        checkStatements(db);
    }

    // The README's rest of the week after the purchase day: a write-off of 2 B
    // to bank charges (the account chosen, not cost of goods sold), a sale of
    // 5 A with 3 on hand (saved; A goes to -2), the run of the sale and the
    // write-off, and the month's closing into April.
    void restOfTheWeek()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeBooks(db);
        keyTheDay(db);
        QStringList listed;
        QVERIFY2(runDay(db, listed).refused == 0, qPrintable(listed.join(u'\n')));

        MaterialRequestStore writeOffs(db, {QStringLiteral("07"), 1, true});
        MaterialRequestLine line;
        line.kodeBrg = QStringLiteral("B");
        line.diskripsi = QStringLiteral("Broken");
        line.qty = 2;
        line.satuan = QStringLiteral("PCS");
        const auto written =
            writeOffs.save({writeOffs.proposal(), kDay, QStringLiteral("8110 | BANK CHARGES"), QString(), QString(), {line}},
                           Rights::all());
        QVERIFY2(written.ok(), qPrintable(written.message));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'B'")), cents(22));

        const auto sale = InvoiceStore(db, salesSettings(1)).save(invoiceHeader(QStringLiteral("01.24.00002")),
                                                                  {invoiceLine("A", 5, 20)});
        QVERIFY2(sale.ok(), qPrintable(sale.message));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'A'")), cents(-2));

        listed.clear();
        QVERIFY2(runDay(db, listed).refused == 0, qPrintable(listed.join(u'\n')));
        QVERIFY(prompts->asked.isEmpty());
        // The write-off's 20.00 on bank charges; cost of goods sold moved by the sales alone.
        QCOMPARE(cents(saldo(db, kPeriode, "8110")), cents(92.60 + 20));
        QCOMPARE(cents(saldo(db, kPeriode, "6110")), cents(8 * 10));
        QCOMPARE(cents(saldo(db, kPeriode, "1130")), cents(270 - 20 - 50));
        checkLedgerIsThePostedLines(db);
        checkStatements(db);

        // The closing: March closed, April open with March's balances.
        const double cash = saldo(db, kPeriode, "1110");
        const auto closed = PeriodClosing(db, {kProfit, QStringLiteral("3120")})
                                .run({QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("04"),
                                      QStringLiteral("2024"), false});
        QCOMPARE(int(closed), int(PeriodClosing::Done));
        QCOMPARE(Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'")).trimmed(), QString("042024"));
        QCOMPARE(cents(saldo(db, QStringLiteral("042024"), "1110")), cents(cash));
        QCOMPARE(cents(saldo(db, QStringLiteral("042024"), "1130")), cents(200));
    }

    // Before the run every document of the day but the sale goes again, in
    // reverse, and every figure is back where the purchases left it.
    void deletesInReverseBeforeTheRun()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        PrompterScope prompts;
        makeBooks(db);
        const Day d = keyTheDay(db);
        // The sale goes first (a delete takes it back as a cancel).
        QCOMPARE(InvoiceStore(db, salesSettings(1)).remove(d.sale, Rights::all(), false).ok(), true);

        QCOMPARE(TransferStore(db, "07", ledger()).remove(d.transfer).result, VoucherOutcome::Saved);
        QCOMPARE(advances(db).remove(d.open).result, VoucherOutcome::Saved);
        QCOMPARE(advances(db).remove(d.advance).result, VoucherOutcome::Settled);
        QCOMPARE(advances(db).remove(d.settlement).result, VoucherOutcome::Saved);
        QCOMPARE(advances(db).remove(d.advance).result, VoucherOutcome::Saved);
        CostPaymentStore::Session session{"07", "01", "01", ledger()};
        QVERIFY(CostPaymentStore(db, session).remove(d.cost).ok());
        QVERIFY(PurchaseReturnStore(db, purchaseSettings(), ledger()).remove(d.ret, Rights::all(), false).ok());
        QCOMPARE(SupplierPaymentStore(db, "07").deleteVoucher(d.secondPay).result, SupplierPaymentStore::Result::Saved);
        QCOMPARE(SupplierPaymentStore(db, "07").deleteVoucher(d.firstPay).result, SupplierPaymentStore::Result::Saved);

        // What the two purchases alone leave.
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '101'")), cents(5000));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '102'")), 0);
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '108'")), 0);
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Supplier WHERE KodeSup = 'V1'")), cents(110 + 319));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'")), 0);
        QCOMPARE(cents(num(db, "SELECT SUM(Bayar) FROM Faktur")), 0);
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'A'")), cents(10));
        QCOMPARE(cents(num(db, "SELECT HPPRata FROM Produk WHERE KodeBrg = 'A'")), cents(10));
        QCOMPARE(cents(num(db, "SELECT SUM(QtySisa) FROM FakturDetail WHERE KodeBrg = 'A'")), cents(10));
        QCOMPARE(cents(num(db, "SELECT SUM(QtyRetur) FROM FakturDetail")), 0);
        QCOMPARE(cents(num(db, "SELECT SUM(Realisasi) FROM BB")), 0);
        for (const char *table : {"BKK", "BKM", "FakturBayar", "FakturRetur", "FakturReturDetail"})
            QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), qint64(0));

        // The run then takes the two purchases alone, and the books agree.
        QStringList listed;
        const auto run = runDay(db, listed);
        QVERIFY2(run.refused == 0, qPrintable(listed.join(u'\n')));
        QVERIFY(prompts->asked.isEmpty());
        checkControlAccounts(db);
        QCOMPARE(cents(saldo(db, kPeriode, "1130")), cents(340));
        QCOMPARE(cents(saldo(db, kPeriode, "5110")), cents(50));
        QCOMPARE(cents(saldo(db, kPeriode, "2110")), cents(429));
    }

    // Prices with the tax in them and a unit of twelve, at awkward figures:
    // the dozens bought, some returned, pieces sold, the run; the stock
    // value, the vendor and the tax accounts still agree at cents.
    void taxIncludedDozensAtFractions_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("returned");
        QTest::addColumn<double>("sold");
        QTest::newRow("100.01 a dozen, 1 back, 5 sold") << 100.01 << 1.0 << 5.0;
        QTest::newRow("33.33 a dozen, 2 back, 7 sold") << 33.33 << 2.0 << 7.0;
        QTest::newRow("0.07 a dozen, 0.5 back, 1 sold") << 0.07 << 0.5 << 1.0;
    }
    void taxIncludedDozensAtFractions()
    {
        QFETCH(double, price);
        QFETCH(double, returned);
        QFETCH(double, sold);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        makeBooks(db);
        PurchaseInvoiceHeader h = purchaseHeader(QStringLiteral("NEW"), QStringLiteral("V1"), 1, 11);
        const QString no = purchase(db, h, {purchaseLine("B", 3, price, 0, QStringLiteral("DOZ"), 12)});
        PurchaseReturnStore returns(db, purchaseSettings(), ledger());
        const auto start = returns.start(no);
        QVERIFY(start.ok);
        PurchaseReturn r;
        r.returnNo = returns.proposal();
        r.tglFaktur = kDay;
        r.invoiceNo = no;
        r.lines = start.lines;
        r.lines[0].qty = returned;
        r.lines[0] = PurchaseReturnStore::priced(r.lines[0]);
        const auto saved = returns.save(r, Rights::all(), false);
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'B'")), cents((3 - returned) * 12));
        const auto sale = InvoiceStore(db, salesSettings(1)).save(invoiceHeader(QStringLiteral("01.24.00001")),
                                                                  {invoiceLine("B", sold, 20)});
        QVERIFY2(sale.ok(), qPrintable(sale.message));

        QStringList listed;
        const auto run = runDay(db, listed);
        QVERIFY2(run.refused == 0, qPrintable(listed.join(u'\n')));
        QVERIFY(prompts->asked.isEmpty());
        checkStoredAtCents(db);
        checkControlAccounts(db);
        // The input tax is the invoice's less the return's.
        QCOMPARE(cents(saldo(db, kPeriode, "1150")),
                 cents(num(db, "SELECT PPN FROM Faktur") - num(db, "SELECT PPN FROM FakturRetur")));
        checkStatements(db);
    }
};

QTEST_MAIN(TestPurchaseDay)
#include "tst_purchaseday.moc"
