// LUMERAK_BOTH_ENGINES
// The one-time beginning set-up: opening documents numbered as the books have
// always numbered them, opening journals posted into the first period, one run
// only (two workstations starting it at once take turns), and nothing
// written when an item has no account or a row is refused.
#include "ledger/AccountStore.h"
#include "ledger/BeginningSetup.h"
#include "masterdata/StockEffects.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

#include <atomic>
#include <optional>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// Two customers, one vendor, one cash account and one product with balances,
// plus a customer with nothing owed and a product out of stock.
void makeMasters(Db &db)
{
    // C01's name has spaces on both sides so the invoice memo can show it trimmed. C03's balance
    // of -20 still counts as a balance, so the customers' account 1120 is expected to net 150 - 20
    // = 130.
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir, KodeAcc) VALUES ('C01', ' BUDI ', 0, 150, '1120')");
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir, KodeAcc) VALUES ('C02', 'SARI', 0, 0, '1120')");
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir, KodeAcc) VALUES ('C03', 'TONO', 0, -20, '1120')");
    db.exec("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodeAcc) VALUES ('S01', 'PT MAJU', 0, 300, '2110')");
    db.exec("INSERT INTO Bank (RekID, NamaBank, NoRek, NamaPemilik, SaldoAwal, SaldoAkhir, KodeAcc) "
            "VALUES ('01', 'PETTY CASH', '-', 'OFFICE', 0, 75, '1110')");
    // B01 has 10 on hand at an average cost of 5, so it opens one stock layer worth 10 x 5 = 50.
    // B02 has QAwal 3 but OnHand 0, so it gets no layer, and freezing the masters must bring its
    // QAwal down to 0.
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, QAwal, OnHand, HPPRata, Pecahan, Satuan, KodeSup, KodeAcc1) "
            "VALUES ('B01', 'BOLT', 'HW', 0, 10, 5, 1, 'PCS', '', '1130')");
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, QAwal, OnHand, HPPRata, Pecahan, Satuan, KodeSup, KodeAcc1) "
            "VALUES ('B02', 'NUT', 'HW', 3, 0, 2, 1, 'PCS', 'S01', '1130')");
    // Each Biaya row should give one BiayaBudget row for the first period, which is why the tests
    // expect two.
    db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc, COP) VALUES ('B1', 'ELECTRICITY', 'U', '5110', '1')");
    db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc, COP) VALUES ('B2', 'WATER', 'U', '5110', '1')");
}

// Builds the settings shared by every run in these tests. Only withLedger varies: it decides
// whether opening journals and BB balance rows are written at all.
BeginningSetup::Settings settings(bool withLedger)
{
    BeginningSetup::Settings s;
    s.withLedger = withLedger;
    s.noUser = "07";
    s.kodePerusahaan = "001";
    s.kodeCabang = "01";
    s.bahasa = "EN";
    s.kodeMataUang = "USD";
    s.kodeAccLabaBerjalan = "3200";
    return s;
}

// The date, month and year of the first period. The tests expect month and year joined as "012024"
// in GlobalKons, BB and BiayaBudget.
const BeginningSetup::Period kJanuary{QDate(2024, 1, 1), "01", "2024"};

// The two helpers read one scalar from a query, as an int or as text, so each check stays one
// line.
int count(Db &db, const QString &sql) { return db.scalar(sql).toInt(); }
QString text(Db &db, const QString &sql) { return Db::toText(db.scalar(sql)); }
} // namespace

// Each slot builds its own database through LUMERAK_TEST_DB, so no slot depends on rows left
// behind by another.
class TestBeginningSetup : public QObject {
    Q_OBJECT
private slots:
    void openingNumbers()
    {
        // The two cases show the rule: the sequence number is padded to ten digits and "99" is
        // appended, so 1 becomes 0000000001 + 99 and 12 becomes 0000000012 + 99.
        QCOMPARE(BeginningSetup::openingNumber(1), QString("000000000199"));
        QCOMPARE(BeginningSetup::openingNumber(12), QString("000000001299"));
    }

    void documentsAndNumbering_data()
    {
        QTest::addColumn<bool>("withLedger");
        QTest::newRow("with the ledger") << true;
        QTest::newRow("without the ledger") << false;
    }
    void documentsAndNumbering()
    {
        QFETCH(bool, withLedger);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        // ensureBooks reports failure as text, so an empty string means the books were created.
        QCOMPARE(ensureBooks(db), QString());
        if (withLedger)
            addChart(db, chart(false));
        makeMasters(db);

        BeginningSetup setup(db, settings(withLedger));
        QStringList said;
        // The progress callback collects every message. The last one must be closingText(), which
        // shows the callback is called again after the final stage.
        QCOMPARE(setup.run(kJanuary, [&](const QString &s) { said << s; }), BeginningSetup::Done);
        QCOMPARE(said.last(), setup.closingText());

        // Receivables: C01 and C03 (a negative balance is a balance), C02 none.
        QCOMPARE(text(db, "SELECT JurnalID FROM Invoice WHERE NoInvoice = '000000000199'"), QString("000000000199"));
        // Invoices follow the customer order C01 then C03. C02 is skipped for its zero balance, so
        // it takes no number.
        QCOMPARE(text(db, "SELECT KodeCus FROM Invoice WHERE NoInvoice = '000000000199'"), QString("C01"));
        QCOMPARE(text(db, "SELECT Ket FROM Invoice WHERE NoInvoice = '000000000199'"), QString("Recievable Balance; BUDI C01"));
        QCOMPARE(text(db, "SELECT KodeCus FROM Invoice WHERE NoInvoice = '000000000299'"), QString("C03"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE AND CusPO = '-'"), 2);
        // Payables start again at 1; the journal counter runs on.
        QCOMPARE(text(db, "SELECT JurnalID FROM Faktur WHERE NoFaktur = '000000000199'"), QString("000000000399"));
        QCOMPARE(text(db, "SELECT Ket FROM Faktur WHERE NoFaktur = '000000000199'"), QString("Begining Balance"));
        // The bank opening is journal number 4, following the payable.
        QCOMPARE(text(db, "SELECT JurnalID FROM JurnalBank WHERE NoCek = '000000000199'"), QString("000000000499"));
        QCOMPARE(text(db, "SELECT Memo FROM JurnalBank WHERE NoREF = '000000000199'"), QString("Cash/Bank Balance; PETTY CASH 01"));
        // The stock layer continues the payables' numbers, one number left out.
        QCOMPARE(text(db, "SELECT JurnalID FROM Faktur WHERE NoFaktur = '000000000399'"), QString("000000000599"));
        // The layer's KodeSup depends on the mode: "BEGINING" when the ledger is kept, and the
        // memo text otherwise.
        QCOMPARE(text(db, "SELECT KodeSup FROM Faktur WHERE NoFaktur = '000000000399'"),
                 withLedger ? QString("BEGINING") : QString("Begining Balance"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Faktur"), 2);
        // Only B01 has stock, so there is one layer detail. It holds QtySisa 10 and Total 10 x 5 =
        // 50, and its single stock-card row carries the layer's journal number.
        QCOMPARE(cents(Db::toDouble(db.scalar("SELECT QtySisa FROM FakturDetail WHERE NoFaktur = '000000000399'"))), cents(10));
        QCOMPARE(cents(Db::toDouble(db.scalar("SELECT Total FROM FakturDetail WHERE NoFaktur = '000000000399'"))), cents(50));
        QCOMPARE(text(db, "SELECT NoJurnal FROM Persediaan WHERE NoRef = '000000000399' AND KodeBrg = 'B01'"),
                 QString("000000000599"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan"), 1);

        // Masters frozen, period active, budget copied.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Customer WHERE SaldoAwal <> SaldoAkhir"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Produk WHERE QAwal <> OnHand"), 0);
        QCOMPARE(text(db, "SELECT Kode FROM GlobalKons WHERE NoUrut = '10'"), QString("012024"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BiayaBudget WHERE Periode = '012024' AND KodeCabang = '01'"), 2);

        if (withLedger) {
            // One posted opening line per document, on the account's normal side.
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 5);
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = TRUE AND TipeNoBukti = 'OPENING BALANCES'"), 5);
            QCOMPARE(text(db, "SELECT DK FROM Jurnal WHERE JurnalID = '000000000399'"), QString("C"));
            QCOMPARE(text(db, "SELECT Memo FROM Jurnal WHERE JurnalID = '000000000399'"), QString("A/P Balance;PT MAJU S01"));
            // There is one BB row per chart account. Account 1100 is expected to carry 1120 (130),
            // 1110 (75) and 1130 (50), which gives 255.
            QCOMPARE(count(db, "SELECT COUNT(*) FROM BB WHERE Periode = '012024'"), chart(false).size());
            QCOMPARE(cents(saldo(db, "012024", "1120")), cents(130));
            QCOMPARE(cents(saldo(db, "012024", "1100")), cents(130 + 75 + 50));
            QCOMPARE(cents(saldo(db, "012024", "2110")), cents(300));
            QCOMPARE(cents(saldo(db, "012024", "1130")), cents(50));
        } else {
            // Without the ledger, no Jurnal or BB rows are written, while the documents, the layer
            // and its stock card still are.
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 0);
            QCOMPARE(count(db, "SELECT COUNT(*) FROM BB"), 0);
            QCOMPARE(text(db, "SELECT Memo FROM Persediaan WHERE KodeBrg = 'B01'"), QString("Begining Balance"));
        }

        // A second run is refused and writes nothing.
        db.exec("UPDATE Customer SET SaldoAkhir = 999 WHERE KodeCus = 'C02'");
        BeginningSetup again(db, settings(withLedger));
        QCOMPARE(again.run(kJanuary), BeginningSetup::AlreadyRun);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BiayaBudget"), 2);
        QCOMPARE(cents(Db::toDouble(db.scalar("SELECT SaldoAwal FROM Customer WHERE KodeCus = 'C02'"))), 0);
    }

    // Goods sold from the opening layer go out at the opening cost under
    // either cost method; the layer and the stock card keep the rest.
    void saleFromTheOpeningLayer_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("average cost") << int(CostMethod::Average);
        QTest::newRow("layers") << int(CostMethod::Layers);
    }
    void saleFromTheOpeningLayer()
    {
        QFETCH(int, method);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        addChart(db, chart(false));
        makeMasters(db);
        // Every product gets Tipe 1 before the set-up runs.
        db.exec("UPDATE Produk SET Tipe = 1");
        QCOMPARE(BeginningSetup(db, settings(true)).run(kJanuary), BeginningSetup::Done);
        QCOMPARE(cents(Db::toDouble(db.scalar("SELECT Netto FROM FakturDetail WHERE KodeBrg = 'B01'"))), cents(50));

        // The -1 stays in place if the unit of work never reaches takeOut, so a skipped sale
        // cannot pass as cost 20.
        double cost = -1;
        QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
            StockEffects stock(u);
            // move() takes 4 off B01. The quantity handed to takeOut, p.onHand + 4, is the count
            // from before those 4 left.
            const ProductStock p = stock.move("B01", -4, 0);
            const StockDocument doc{"INV-1", "INV-1", QDate(2024, 1, 5), "Sale", "Sale", false};
            StockOut out;
            out.kodeBrg = "B01";
            out.namaBrg = "BOLT";
            out.satuan = "PCS";
            out.quantity = 4;
            cost = stock.takeOut(doc, out, p, p.onHand + 4, CostMethod(method));
        }));
        QCOMPARE(cents(cost), cents(20)); // 4 x 5.00
        // The sale trail in PersediaanJual must price the 4 units at the opening cost as well, 4 x
        // 5 = 20.
        QCOMPARE(cents(Db::toDouble(db.scalar("SELECT SUM(Qty * Harga) FROM PersediaanJual WHERE NoInvoice = 'INV-1'"))),
                 cents(20));
        // The invariants: OnHand is the card's last balance; what the layer
        // still holds plus what the trail took of it is what it opened with.
        QCOMPARE(cents(Db::toDouble(db.scalar("SELECT OnHand FROM Produk WHERE KodeBrg = 'B01'"))), cents(6));
        QCOMPARE(cents(Db::toDouble(db.scalar("SELECT Saldo FROM Persediaan WHERE KodeBrg = 'B01' "
                                              "AND ID = (SELECT MAX(ID) FROM Persediaan WHERE KodeBrg = 'B01')"))),
                 cents(6));
        // trailTook sums only the trail rows that point at the opening layer's detail. Under
        // layers the trail takes 4 and QtySisa falls to 6; under average cost nothing points at
        // the layer and QtySisa stays 10. Either way the two add up to 10.
        const double layerLeft = Db::toDouble(db.scalar("SELECT QtySisa FROM FakturDetail WHERE KodeBrg = 'B01'"));
        const double trailTook = Db::toDouble(db.scalar(
            "SELECT COALESCE(SUM(Qty), 0) FROM PersediaanJual WHERE FakturDetailID = "
            "(SELECT ID FROM FakturDetail WHERE KodeBrg = 'B01')"));
        QCOMPARE(cents(layerLeft + trailTook), cents(10));
        QCOMPARE(cents(trailTook), CostMethod(method) == CostMethod::Layers ? cents(4) : cents(0));
    }

    // The chart keyed through its screen while the first period is already
    // active gives every account its empty balance row: the set-up still runs
    // and its opening journals fill those rows.
    void chartKeyedBeforeTheSetup()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        // The first period is made active before the chart is keyed, so each save through
        // AccountStore creates its account's empty BB row.
        setGlobal(db, "10", "012024");
        AccountStore chartStore(db);
        for (const Account &a : chart(false))
            QCOMPARE(int(chartStore.save({a.code, a.name, a.dk, a.detail}, "012024", "3200")),
                     int(AccountStore::SaveResult::Saved));
        // The BB count must be the same before and after the run. The set-up has to fill the rows
        // that already exist rather than add a second row per account.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB WHERE Periode = '012024'"), chart(false).size());
        makeMasters(db);
        QCOMPARE(BeginningSetup(db, settings(true)).run(kJanuary), BeginningSetup::Done);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB WHERE Periode = '012024'"), chart(false).size());
        QCOMPARE(cents(saldo(db, "012024", "1120")), cents(130));
        QCOMPARE(cents(saldo(db, "012024", "1100")), cents(130 + 75 + 50));
        // Account 1000 is expected to carry the same 255 as 1100.
        QCOMPARE(cents(saldo(db, "012024", "1000")), cents(130 + 75 + 50));
    }

    // Two workstations start the set-up at once, for January and for
    // February: the second waits for the first from its start, then finds it
    // run and writes nothing.
    void secondSetUpWaitsForTheFirst_data()
    {
        QTest::addColumn<bool>("withLedger");
        QTest::newRow("with the ledger") << true;
        QTest::newRow("without the ledger") << false;
    }
    void secondSetUpWaitsForTheFirst()
    {
        QFETCH(bool, withLedger);
        LUMERAK_TEST_DB(t);
        // The embedded engine lets only one writer in at a time, so two workstations cannot
        // overlap there.
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the embedded engine lets one workstation write at a time");
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        if (withLedger)
            addChart(db, chart(false));
        makeMasters(db);

        // The second workstation is written to from its own thread, so its outcome is an atomic.
        // The -1 shows whether it ever finished a run.
        std::optional<OtherWorkstation> second;
        std::atomic<int> secondOutcome{-1};
        bool waited = false;
        const BeginningSetup::Period february{QDate(2024, 2, 1), "02", "2024"};
        // The first reports its first stage from inside its unit: the second starts then.
        int first = -1;
        QString firstError;
        try {
            first = BeginningSetup(db, settings(withLedger)).run(kJanuary, [&](const QString &) {
                // The callback fires for every stage. The guard starts the second workstation only
                // at the first stage, while the first run is still inside its unit of work.
                if (second)
                    return;
                // OtherWorkstation opens its own connection to the same database and runs the
                // February set-up there.
                second.emplace(t.dsnName(), [&](Db &other) {
                    secondOutcome = BeginningSetup(other, settings(withLedger)).run(february);
                });
                // The first run is held here. If the second is still waiting after 400, the first
                // run's lock is what is holding it back.
                waited = second->stillWaitingAfter(400);
            });
        } catch (const DbError &e) {
            firstError = e.text();
        }
        QVERIFY(second);
        const QString secondError = second->join();
        QVERIFY2(waited, "the second set-up ran through while the first was under way");
        QCOMPARE(firstError, QString());
        QCOMPARE(first, int(BeginningSetup::Done));
        QCOMPARE(secondError, QString());
        QCOMPARE(secondOutcome.load(), int(BeginningSetup::AlreadyRun));
        // Exactly one SetupAwalLog row and a period still set to January show that the February
        // run, once let through, found the set-up done.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM SetupAwalLog"), 1);
        QCOMPARE(text(db, "SELECT Kode FROM GlobalKons WHERE NoUrut = '10'"), QString("012024"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 2);
        // No February budget or BB rows must exist, because the refused run writes nothing.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BiayaBudget WHERE Periode = '022024'"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB WHERE Periode = '022024'"), 0);
    }

    void itemsWithoutAccountAreListed()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        addChart(db, chart(false));
        makeMasters(db);
        // C03 points to account 9999, which is not in the chart, and B01 has an empty account.
        // Both must be listed.
        db.exec("UPDATE Customer SET KodeAcc = '9999' WHERE KodeCus = 'C03'");
        db.exec("UPDATE Produk SET KodeAcc1 = '' WHERE KodeBrg = 'B01'");
        // B02 has a NULL account, but it has nothing on hand, so it is left off the list.
        db.exec("UPDATE Produk SET KodeAcc1 = NULL WHERE KodeBrg = 'B02'"); // out of stock: needs no account

        BeginningSetup setup(db, settings(true));
        QCOMPARE(setup.run(kJanuary), BeginningSetup::MissingAccounts);
        // Customers are listed before items, and each entry names the account it points to, or
        // says there is none.
        QCOMPARE(setup.missingItems(),
                 QStringList({"Customer C03 TONO (account 9999)", "Item B01 BOLT (no account)"}));
        QVERIFY(setup.refusalText(BeginningSetup::MissingAccounts).contains("Customer C03 TONO (account 9999)"));
        // The check happens before anything is written: no balances, invoices or log row, and the
        // masters are not frozen.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM SetupAwalLog"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Customer WHERE SaldoAwal <> 0"), 0);
    }

    void refusedRowRollsEverythingBack()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        addChart(db, chart(false));
        makeMasters(db);
        // The layer invoice's number is already taken: the stock stage fails.
        db.exec("INSERT INTO Faktur (NoFaktur, KodeSup) VALUES ('000000000399', 'S01')");
        BeginningSetup setup(db, settings(true));
        // The DbError escapes run(), and every earlier stage is undone with it. Only the
        // pre-inserted Faktur survives, and the period stays unset.
        QVERIFY_THROWS_EXCEPTION(DbError, setup.run(kJanuary));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Faktur"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Customer WHERE SaldoAwal <> 0"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM SetupAwalLog"), 0);
        QCOMPARE(text(db, "SELECT Kode FROM GlobalKons WHERE NoUrut = '10'"), QString());
        // Once the number is free the set-up runs.
        db.exec("DELETE FROM Faktur");
        // The same BeginningSetup object can run again after a thrown run; the rolled-back attempt
        // left no log row behind to block it.
        QCOMPARE(setup.run(kJanuary), BeginningSetup::Done);
    }
};

QTEST_MAIN(TestBeginningSetup)
#include "tst_beginningsetup.moc"
