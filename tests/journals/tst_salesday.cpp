// LUMERAK_BOTH_ENGINES
// A day of sales on books made the way the README's first hour makes them:
// the active period set, the chart keyed through the chart's own store (a
// sales account "4101" under "4100"), then a tax-included invoice, returns
// of it, a receipt and a down payment, the batch run and the statements.
// Every figure the documents store and the ledger holds is at cents; a line
// returned in parts or whole leaves revenue, tax, receivable, cost and stock
// exactly where they were; the ledger equals the posted lines, and the
// statements' totals are the sums of their lines.
#include "ledger/AccountStore.h"
#include "ledger/GeneralJournalStore.h"
#include "ledger/SumberJurnal.h"
#include "masterdata/BankStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ProdukStore.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/FinancialStatements.h"
#include "sales/InvoiceStore.h"
#include "sales/ReceiptStore.h"
#include "sales/SalesReturnStore.h"
#include "tests/journals/DayBooks.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QSqlRecord>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Books made, the active period set in the global parameters; product A (10
// on hand at 7.3333, one purchase layer), customer C1, cash 101, order SO1.
void makeBooks(Db &db)
{
    setGlobal(db, QStringLiteral("10"), kPeriode);
    AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
    addProduct(db, {"A", 10, 7.3333});
    db.exec("UPDATE Produk SET KodeAcc2 = '4101'");
    addCardIn(db, "A", 10, 7.3333);
    addLayer(db, "PO-A", "A", 10, 1, 73.333, 10);
    addCustomer(db, "C1", 0);
    addBank(db, "101", 0);
    addOrder(db, "SO1", "C1", 100, 0);
}

SalesSettings settings(int metodeHPP)
{
    SalesSettings st = salesSettings(metodeHPP);
    st.tipePPNJual = 1; // prices include the tax
    return st;
}

// 3 of A at 20.00 with the tax in the price: 60.00 at 10 %.
QString saveInvoice(Db &db, const SalesSettings &st)
{
    InvoiceLine l = invoiceLine("A", 3, 20);
    const double net = l.bruto;
    l.ppn = net - net / 1.1;
    l.total = net;
    l.netto = net - l.ppn;
    InvoiceStore store(db, st);
    const auto r = store.save(invoiceHeader(QStringLiteral("01.24.00001")), {l});
    if (!r.ok())
        qFatal("invoice not saved: %s", qPrintable(r.message));
    return r.number;
}

// The return of qty of the invoice's line; the refusal, empty when saved.
QString saveReturn(Db &db, const SalesSettings &st, const QString &noInvoice, double qty)
{
    SalesReturn r;
    r.tglRetur = kDay;
    r.noInvoice = noInvoice;
    SalesReturnLine l;
    l.noUrutNota = 1;
    l.kodeBrg = QStringLiteral("A");
    l.qty = qty;
    r.lines << l;
    SalesReturnStore store(db, st, ledger());
    r.returId = store.proposal();
    const auto saved = store.save(r, Rights::all());
    return saved.ok() ? QString() : QStringLiteral("not saved: ") + saved.message;
}

BatchJournalRun::Result runDay(Db &db, QStringList *listed = nullptr)
{
    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = kDay;
    c.ledger = ledger();
    c.mode = QStringLiteral("N");
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    return run.run({JournalKind::Sales, JournalKind::SalesReturn, JournalKind::Receipts}, [&](const QString &line) {
        if (listed)
            *listed << line;
    });
}

// Every amount column of the sales documents' lines and headers is at cents.
void checkStoredAtCents(Db &db)
{
    checkAtCents(db, {"SELECT Bruto, Disc, Netto, PPN, Total, HPP FROM InvoiceDetail",
                      "SELECT Bruto, Disc, Netto, PPN, Total, Saldo FROM Invoice",
                      "SELECT Bruto, Disc, Netto, PPN, Total, HPP FROM InvoiceReturDetail",
                      "SELECT Bruto, Disc, Netto, PPN, Total FROM InvoiceRetur", "SELECT Jumlah FROM Jurnal"});
}

// OnHand is the stock card's last balance; the layer's QtySisa plus what the
// trail rows still hold of it is what it bought.
void checkStock(Db &db)
{
    const double onHand = num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'A'");
    QCOMPARE(cents(num(db, "SELECT Saldo FROM Persediaan WHERE KodeBrg = 'A' ORDER BY ID DESC LIMIT 1")), cents(onHand));
    QCOMPARE(cents(num(db, "SELECT f.QtySisa + COALESCE((SELECT SUM(j.Qty) FROM PersediaanJual j "
                           "WHERE j.FakturDetailID = f.ID), 0) FROM FakturDetail f WHERE f.KodeBrg = 'A'")),
             cents(10));
}

} // namespace

class TestSalesDay : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // A tax-included line of 60.00 at 10 % (net 54.55, tax 5.45) returned in
    // parts or whole, under either cost method: every account it touched is
    // back at exactly 0.00.
    void taxIncludedLineReturned_data()
    {
        QTest::addColumn<int>("metodeHPP");
        QTest::addColumn<QList<double>>("parts");
        for (int m : {1, 2}) {
            const QString method = m == 1 ? QStringLiteral("average cost") : QStringLiteral("layers");
            QTest::newRow(qPrintable(method + ", in parts")) << m << QList<double>{1, 1, 1};
            QTest::newRow(qPrintable(method + ", one then two")) << m << QList<double>{1, 2};
            QTest::newRow(qPrintable(method + ", whole")) << m << QList<double>{3};
        }
    }
    void taxIncludedLineReturned()
    {
        QFETCH(int, metodeHPP);
        QFETCH(QList<double>, parts);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        makeBooks(db);
        keyAccounts(db, keyedChart());
        const SalesSettings st = settings(metodeHPP);
        const QString no = saveInvoice(db, st);
        QCOMPARE(cents(num(db, "SELECT Netto FROM InvoiceDetail")), 5455);
        QCOMPARE(cents(num(db, "SELECT PPN FROM InvoiceDetail")), 545);
        QCOMPARE(cents(num(db, "SELECT HPP FROM InvoiceDetail")), 2200);
        for (double q : parts)
            QCOMPARE(saveReturn(db, st, no, q), QString());
        QCOMPARE(cents(num(db, "SELECT SUM(Netto) FROM InvoiceReturDetail")), 5455);
        QCOMPARE(cents(num(db, "SELECT SUM(PPN) FROM InvoiceReturDetail")), 545);
        QCOMPARE(cents(num(db, "SELECT SUM(HPP) FROM InvoiceReturDetail")), 2200);

        const auto run = runDay(db);
        QCOMPARE(run.refused, 0);
        QCOMPARE(run.journalised, 1 + int(parts.size()));
        QVERIFY(prompts->asked.isEmpty());
        checkStoredAtCents(db);
        checkLedgerIsThePostedLines(db);
        for (const char *acc : {"4101", "2120", "1120", "1130", "6110", "4100", "1000", "3210"})
            QCOMPARE(cents(saldo(db, kPeriode, acc)), qint64(0));
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'")), qint64(0));
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'A'")), cents(10));
        checkStock(db);
    }

    // The README's order: books made, chart keyed (or only its detail
    // accounts, the headers keyed after the run), a day of documents, the
    // batch run, the statements.
    void dayOnAChartKeyedAfterTheBooks_data()
    {
        QTest::addColumn<bool>("headersLast");
        QTest::newRow("the whole chart first") << false;
        QTest::newRow("headers keyed after the run") << true;
    }
    void dayOnAChartKeyedAfterTheBooks()
    {
        QFETCH(bool, headersLast);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        makeBooks(db);
        QList<AccountStore::Account> details, headers;
        for (const AccountStore::Account &a : keyedChart())
            (a.detail ? details : headers) << a;
        keyAccounts(db, headersLast ? details : keyedChart());
        db.exec("UPDATE Bank SET KodeAcc = '1110'");

        const SalesSettings st = settings(2);
        const QString no = saveInvoice(db, st);
        QCOMPARE(saveReturn(db, st, no, 1), QString());
        ReceiptStore receipts(db);
        ReceiptStore::DialogReceipt d;
        d.kind = ReceiptStore::Kind::Bayar;
        d.tgl = kDay;
        d.caraBayar = QStringLiteral("CASH");
        d.rekId = QStringLiteral("101");
        d.noDokumen = no;
        d.amount = 20;
        QVERIFY(receipts.saveDialog(d).ok());
        d.kind = ReceiptStore::Kind::BayarDP;
        d.noDokumen = QStringLiteral("SO1");
        d.amount = 33.33;
        QVERIFY(receipts.saveDialog(d).ok());

        QStringList listed;
        const auto run = runDay(db, &listed);
        QVERIFY2(run.refused == 0, qPrintable(listed.join(u'\n')));
        QCOMPARE(run.journalised, 4);
        if (headersLast)
            keyAccounts(db, headers);
        QVERIFY(prompts->asked.isEmpty());

        checkStoredAtCents(db);
        checkLedgerIsThePostedLines(db);
        checkStock(db);
        // Sales 54.55 - 18.18, tax 5.45 - 1.82, cost 22.00 - 7.33.
        QCOMPARE(cents(saldo(db, kPeriode, "4101")), 3637);
        QCOMPARE(cents(saldo(db, kPeriode, "4100")), 3637);
        QCOMPARE(cents(saldo(db, kPeriode, "2120")), 363);
        QCOMPARE(cents(saldo(db, kPeriode, "6110")), 1467);
        QCOMPARE(cents(saldo(db, kPeriode, "1110")), 5333);
        QCOMPARE(cents(saldo(db, kPeriode, "3210")), 3637 - 1467);
        // The books' own balances agree with the ledger.
        QCOMPARE(cents(num(db, "SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C1'")), cents(saldo(db, kPeriode, "1120")));
        checkStatements(db);
    }

    // The README's first day, through the stores the master windows save
    // with: a cash account with its opening balance, a customer, a product
    // whose stock is set by its current balance; their opening balances are
    // one-sided journals, balanced by the user's own opening-balance journal
    // on an equity account; an invoice and its receipt; the batch run with
    // General Journal, Sales and Receipts ticked posts everything, and the
    // position balances.
    void firstDayFromTheMasters()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        setGlobal(db, QStringLiteral("10"), kPeriode);
        setGlobal(db, QStringLiteral("12"), QStringLiteral("1"));
        AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
        keyAccounts(db, keyedChart());
        BalanceJournal::Context journal;
        journal.ledger = ledger();
        journal.autoPosting = false; // row 11 "POST OPENING BALANCE JOURNALS AT ONCE" left at 0
        journal.today = kDay;

        BankStore::Account cash;
        cash.rekId = QStringLiteral("101");
        cash.namaBank = QStringLiteral("CASH");
        cash.jenisRek = QStringLiteral("CASH");
        cash.saldoAwal = cash.saldoAkhir = 500;
        cash.kodeAcc = QStringLiteral("1110");
        cash.defaultKas = true;
        QCOMPARE(int(BankStore(db).RekamData(cash, {true, journal, QStringLiteral("01"), QStringLiteral("01")})),
                 int(BankStore::SaveResult::Saved));
        CustomerStore::Customer c;
        c.kodeCus = QStringLiteral("C1");
        c.namaCus = QStringLiteral("First Customer");
        c.kodeAcc = QStringLiteral("1120");
        QCOMPARE(int(CustomerStore(db).RekamData(c, {true, journal, QStringLiteral("01"), QStringLiteral("01")})),
                 int(CustomerStore::SaveResult::Saved));
        ProdukStore::Product p;
        p.kodeBrg = QStringLiteral("P1");
        p.namaBrg = QStringLiteral("Shirt");
        p.tipe = 1; // Merchandises
        p.satuan = p.satuanJual = p.satuanBeli = QStringLiteral("BOX");
        p.hargaJual = 20;
        p.qAwal = p.onHand = 10; // "Current Balances" sets the stock
        p.hppRata = 7;
        p.kodeAcc = {QStringLiteral("1130"), QStringLiteral("4101"), QStringLiteral("6110"), QString(), QString()};
        QCOMPARE(int(ProdukStore(db).RekamData(p, {}, {true, journal})), int(ProdukStore::SaveResult::Saved));
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'P1'"), 10.0);

        // The opening balances: one line each, unposted, on the asset side.
        const QString opening = SumberJurnal::name(SumberJurnal::OpeningBalances);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = ? AND Posting = FALSE", {opening}), qint64(2));
        QCOMPARE(cents(num(db, "SELECT SUM(Jumlah) FROM Jurnal WHERE TipeNoBukti = ? AND DK = 'D'", {opening})), cents(570));
        // Their other side: the user's own opening-balance journal on equity.
        GeneralJournalStore journals(db);
        GeneralJournalStore::Journal equity;
        equity.jurnalId = journals.nextJournalId(QStringLiteral("07"));
        equity.tglJurnal = kDay;
        equity.noRef = equity.noBukti = QStringLiteral("OPENING");
        equity.tipeNoBukti = opening;
        equity.memo = QStringLiteral("Opening capital");
        equity.lines << GeneralJournalStore::Line{QStringLiteral("3110"), QString(), 0, 570};
        QCOMPARE(int(journals.save(equity, ledger(), false)), int(GeneralJournalStore::SaveResult::Saved));

        // An invoice of 3 at 20.00 with the tax in the price, paid in cash.
        SalesSettings st = settings(1);
        InvoiceLine l = invoiceLine("P1", 3, 20);
        l.ppn = 60 - 60 / 1.1;
        l.total = 60;
        l.netto = 60 - l.ppn;
        const auto saved = InvoiceStore(db, st).save(invoiceHeader(QStringLiteral("01.24.00001")), {l});
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'P1'"), 7.0);
        ReceiptStore::DialogReceipt d;
        d.kind = ReceiptStore::Kind::Bayar;
        d.tgl = kDay;
        d.caraBayar = QStringLiteral("CASH");
        d.rekId = QStringLiteral("101");
        d.noDokumen = saved.number;
        d.amount = 60;
        QVERIFY(ReceiptStore(db).saveDialog(d).ok());

        JournalRunContext rc;
        rc.transactionDate = kDay;
        rc.today = kDay;
        rc.ledger = ledger();
        rc.mode = QStringLiteral("N");
        QStringList listed;
        const auto run = BatchJournalRun(db, rc, QStringLiteral("15/03/2024"))
                             .run({JournalKind::GeneralJournal, JournalKind::Sales, JournalKind::Receipts},
                                  [&](const QString &line) { listed << line; });
        QVERIFY2(run.refused == 0, qPrintable(listed.join(u'\n')));
        QVERIFY(prompts->asked.isEmpty());
        checkStoredAtCents(db);
        checkLedgerIsThePostedLines(db);
        QCOMPARE(cents(saldo(db, kPeriode, "1110")), cents(560));
        QCOMPARE(cents(saldo(db, kPeriode, "1120")), 0);
        QCOMPARE(cents(saldo(db, kPeriode, "1130")), cents(49));
        QCOMPARE(cents(saldo(db, kPeriode, "3110")), cents(570));
        QCOMPARE(cents(saldo(db, kPeriode, "4101")), 5455);
        QCOMPARE(cents(saldo(db, kPeriode, "2120")), 545);
        QCOMPARE(cents(saldo(db, kPeriode, "6110")), cents(21));
        checkStatements(db);
    }
};

QTEST_MAIN(TestSalesDay)
#include "tst_salesday.moc"
