// LUMERAK_BOTH_ENGINES
// Products: what a new and a changed product write (the Produk row, the
// photos, the stock card, the opening line or reversing pair and the month
// row, with the ledger in use and without it), the pack-size rules, a failure
// in the middle of a save, delete refusals, the code proposal, the search, and
// the opening stock as the stock effects take it out; and the categories,
// units and special-price options products and sales lines name.
#include "masterdata/ProdukStore.h"
#include "masterdata/ProductSetupStores.h"
#include "masterdata/StockEffects.h"
#include "tests/ledger/SmallChart.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds the save settings for one case. Only the ledger switch changes between cases. The journal
// date 2024-03-18 falls in the March 2024 period that init writes to GlobalKons, so ledger saves
// land in the open period unless a test moves it.
ProdukStore::Settings settings(bool ledger)
{
    ProdukStore::Settings s;
    s.ledgerInUse = ledger;
    s.journal.ledger = chartContext(QStringLiteral("07"));
    s.journal.autoPosting = true; // products never post at once, whatever the setting
    s.journal.today = QDate(2024, 3, 18);
    return s;
}

// Builds a goods product with every field filled, so a save writes each column; only the code,
// quantity, average cost and first account change. newProduct and ledgerOffKeepsAccounts expect
// the vendor code's trailing blanks to be trimmed. packSizes shows that the sales unit BOX at a
// factor of 1 is stored back as the stock unit PCS.
ProdukStore::Product goods(const QString &code, double onHand, double hpp, const QString &acc1 = QStringLiteral("1130"))
{
    ProdukStore::Product p;
    p.kodeBrg = code;
    p.namaBrg = QStringLiteral("Paku 5'");
    p.spesifikasi = QStringLiteral("steel");
    p.jenisBrg = QStringLiteral("HW");
    p.tipe = 1;
    p.satuan = QStringLiteral("PCS");
    p.pecahanBeli = 12;
    p.satuanBeli = QStringLiteral("DUS");
    p.hargaBeli = 24;
    p.pecahanJual = 1;
    p.satuanJual = QStringLiteral("BOX");
    p.hargaJual = 3;
    p.minimumOrder = 5;
    p.qAwal = onHand;
    p.onHand = onHand;
    p.hppRata = hpp;
    p.kodeSup = QStringLiteral("V.00001   ");
    p.kodeRef = QStringLiteral("REF-1");
    p.ket = QStringLiteral("remark");
    // The five account slots are indexed as accountsRefused uses them: slot 0 is the inventory
    // account, 1 an income account, 2 a cost account and 4 a return list. A service clears slot 0.
    p.kodeAcc = {acc1, QStringLiteral("4111"), QStringLiteral("5110"), QStringLiteral("4111"), QStringLiteral("5110")};
    return p;
}

// Every journal line as "type account side cents posted", in the order written.
QStringList journal(Db &db)
{
    // Amounts become whole cents through qRound64(x * 100), so expected strings compare exact
    // integers rather than doubles; for example 7.82 shows as 782. Posted rows get a " posted"
    // suffix, so expected lines without it check that product saves leave their journals unposted.
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT TipeNoBukti, KodeAcc, DK, Jumlah, Posting FROM Jurnal ORDER BY ID"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4%5")
                   .arg(Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)))
                   .arg(qRound64(Db::toDouble(q.value(3)) * 100))
                   .arg(Db::toBool(q.value(4)) ? " posted" : "");
    return out;
}

QStringList months(Db &db, const QString &code)
{
    // Lists one product's month rows in year, then month order, as "month/year opening closing"
    // with both amounts in cents. For example, "3/2024 100 6000" is an opening of 1.00 and a
    // closing of 60.00.
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT Bulan, Tahun, SaldoAwal, SaldoAkhir FROM ProdukSaldo WHERE KodeBrg = ? "
                                          "ORDER BY Tahun, Bulan"),
                           {code});
    while (q.next())
        out << QStringLiteral("%1/%2 %3 %4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(qRound64(Db::toDouble(q.value(2)) * 100))
                   .arg(qRound64(Db::toDouble(q.value(3)) * 100));
    return out;
}

// The stock card as "in out harga1/harga2 sisa saldo" per row, in order.
QStringList card(Db &db, const QString &code)
{
    // The doubles print in arg's default format, so 2.5 reads "2.5", 2.0 reads "2" and 0 reads
    // "0".
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT Qty1, Qty2, Harga1, Harga2, QtySisa, Saldo FROM Persediaan "
                                          "WHERE KodeBrg = ? ORDER BY ID"),
                           {code});
    while (q.next())
        out << QStringLiteral("%1 %2 %3/%4 %5 %6")
                   .arg(Db::toDouble(q.value(0)))
                   .arg(Db::toDouble(q.value(1)))
                   .arg(Db::toDouble(q.value(2)))
                   .arg(Db::toDouble(q.value(3)))
                   .arg(Db::toDouble(q.value(4)))
                   .arg(Db::toDouble(q.value(5)));
    return out;
}

// Runs a query that returns one value and reads it as a 64-bit integer, so COUNT results compare
// against plain integer literals.
qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

// Makes photo content that is the same on every run: byte i is seed + 7i cast to char, so the
// values wrap every 256. Different seeds give different contents, which lets photos() tell the
// slots apart byte for byte.
QByteArray bytes(int n, char seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 7);
    return b;
}

} // namespace

// init gives each test slot a fresh database and a scripted prompter, so rows inserted by one slot
// never reach another. For data-driven slots, init runs again for every data row.
class TestProdukStore : public QObject {
    Q_OBJECT
private:
    // Owns the test database. cleanup resets it before the prompter scope, the reverse of the
    // order init creates them in.
    std::unique_ptr<TestDatabase> m_t;
    // Keeps a scripted prompter in place for the whole slot. The failure tests read its asked list
    // and lastText to see what the store put to the user.
    std::unique_ptr<PrompterScope> m_prompts;
    // Shortcut to the connection that every store under test writes through.
    Db &db() { return m_t->db(); }

private slots:
    void init()
    {
        // Created before the database and destroyed after it, so it covers every store call the
        // slot makes.
        m_prompts = std::make_unique<PrompterScope>();
        m_t = std::make_unique<TestDatabase>();
        // If the database engine cannot be reached, the whole slot is skipped rather than failed;
        // any other setup error fails at the QVERIFY2 below.
        if (m_t->unavailable())
            QSKIP(qPrintable(m_t->error()));
        QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
        // Loads the small chart that the ledger cases post to. The accounts 1130, 1120, 4111 and
        // 5110 used throughout, and the header codes refused in accountsRefused, are looked up in
        // it.
        loadSmallChart(db(), chartContext(QStringLiteral("07")));
        db().exec("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"); // the books' active period
    }
    void cleanup()
    {
        m_t.reset();
        m_prompts.reset();
    }

    // Each row gives the ledger switch, the service flag, the opening quantity and average cost,
    // and the journal lines, month rows and stock-card rows the save must leave.
    void newProduct_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<bool>("service");
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("hpp");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("monthRows");
        QTest::addColumn<QStringList>("stockCard");
        // 3 × 2.605 = 7.815, and the line reads 782 cents, so the opening value is carried to the
        // cent with the half going up. The month row opens and closes on that same 7.82, and the
        // opening card row has 3 in, 3 left and a running total of 3.
        QTest::newRow("goods, ledger on: opening line of on hand x average cost, to the cent")
            << true << false << 3.0 << 2.605 << QStringList{"OPENING BALANCES 1130 D 782"} << QStringList{"3/2024 782 782"}
            << QStringList{"3 0 2.605/2.605 3 3"};
        // With nothing on hand, no journal line is written. The month row and an opening card row
        // are still written, both at 0, and the card keeps the cost of 2.
        QTest::newRow("goods, nothing on hand: no line, a month row of 0, an empty opening row")
            << true << false << 0.0 << 2.0 << QStringList{} << QStringList{"3/2024 0 0"} << QStringList{"0 0 2/2 0 0"};
        // -2 × 5 = -10.00, written as a debit of -1000 cents rather than a credit of 1000.
        QTest::newRow("a negative opening value stays on the debit side")
            << true << false << -2.0 << 5.0 << QStringList{"OPENING BALANCES 1130 D -1000"}
            << QStringList{"3/2024 -1000 -1000"} << QStringList{"-2 0 5/5 -2 -2"};
        // The service has its inventory slot cleared in newProduct, and the save leaves nothing on
        // a card, in the month rows or in the journal.
        QTest::newRow("service, ledger on: no stock card, no inventory account, nothing in the ledger")
            << true << true << 0.0 << 0.0 << QStringList{} << QStringList{} << QStringList{};
        // With the ledger off, the card row of 4 at 1.5 is still written, but there is no month
        // row and no journal line.
        QTest::newRow("goods, ledger off: the stock card only") << false << false << 4.0 << 1.5 << QStringList{}
                                                                  << QStringList{} << QStringList{"4 0 1.5/1.5 4 4"};
    }
    // Saves a new product once and checks the stored row and every side table. It then saves the
    // same code again to prove that a duplicate leaves the journal and the card untouched.
    void newProduct()
    {
        QFETCH(bool, ledger);
        QFETCH(bool, service);
        QFETCH(double, onHand);
        QFETCH(double, hpp);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, monthRows);
        QFETCH(QStringList, stockCard);
        ProdukStore store(db());
        ProdukStore::Product p = goods("0000000001", onHand, hpp);
        p.jasa = service;
        if (service)
            p.kodeAcc[0].clear();
        QCOMPARE(store.RekamData(p, {}, settings(ledger)), ProdukStore::SaveResult::Saved);
        const auto s = store.find("0000000001");
        QVERIFY(s);
        QCOMPARE(s->namaBrg, QStringLiteral("Paku 5'"));
        QCOMPARE(s->jasa, service);
        QCOMPARE(s->tipe, 1);
        QCOMPARE(s->onHand, onHand);
        // A new product starts with 0 in the warehouse column whatever its on-hand quantity. A
        // change instead sets this column to the new quantity, as changedProduct checks.
        QCOMPARE(s->qGudang, 0.0);
        QCOMPARE(s->hppAwal, hpp);
        QCOMPARE(s->hppRata, hpp);
        // pecahan is stored as 1 for a new product whatever purchase and sales factors goods()
        // sets, here 12 and 1.
        QCOMPARE(s->pecahan, 1.0);
        // The vendor code is kept with the ledger off too; accounts only with it.
        QCOMPARE(s->kodeSup, QStringLiteral("V.00001"));
        // Slot 1 keeps 4111 only with the ledger on; with it off the accounts are saved empty.
        QCOMPARE(s->kodeAcc[1], ledger ? QStringLiteral("4111") : QString());
        QCOMPARE(journal(db()), lines);
        QCOMPARE(months(db(), "0000000001"), monthRows);
        QCOMPARE(card(db(), "0000000001"), stockCard);
        // The memo puts the product code and name in parentheses after a fixed text.
        if (!lines.isEmpty())
            QCOMPARE(Db::toText(db().scalar("SELECT Memo FROM Jurnal")),
                     QStringLiteral("Inventory Begining Balance (0000000001-Paku 5')"));
        // The photo row is there, empty.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Images WHERE Kode = '0000000001'"), 1);
        // A second new product of the same code is refused and writes nothing.
        QCOMPARE(store.RekamData(goods("0000000001", 9, 9), {}, settings(ledger)), ProdukStore::SaveResult::Duplicate);
        // These are compared with the same expected lists as before, so the refused save of 9 at 9
        // added neither a journal line nor a card row.
        QCOMPARE(journal(db()), lines);
        QCOMPARE(card(db(), "0000000001"), stockCard);
    }

    // Each row gives the factor typed for both purchase and sales, with DUS chosen as their unit,
    // and the factor and unit that must be stored. Among these rows, a factor at or below 1 stores
    // the stock unit PCS, and a factor of 0 is also raised to 1.
    void packSizes_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("storedFactor");
        QTest::addColumn<QString>("storedUnit");
        QTest::newRow("0 stores 1 and the stock unit") << 0.0 << 1.0 << "PCS";
        QTest::newRow("1: the stock unit") << 1.0 << 1.0 << "PCS";
        QTest::newRow("a fraction: as typed, the stock unit") << 0.5 << 0.5 << "PCS";
        QTest::newRow("12: the chosen unit") << 12.0 << 12.0 << "DUS";
    }
    // Runs the rule through both save paths, so new saves and changes must store alike. Product A
    // is saved new with the factor; product B is saved plain and then changed to the same factor.
    void packSizes()
    {
        QFETCH(double, factor);
        QFETCH(double, storedFactor);
        QFETCH(QString, storedUnit);
        ProdukStore store(db());
        ProdukStore::Product p = goods("A", 0, 0);
        p.pecahanBeli = p.pecahanJual = factor;
        p.satuanBeli = p.satuanJual = QStringLiteral("DUS");
        QCOMPARE(store.RekamData(p, {}, settings(false)), ProdukStore::SaveResult::Saved);
        // Only the code changes here, so the RekamData2 below applies A's factor and units to the
        // plain B saved just before it.
        p.kodeBrg = QStringLiteral("B");
        QCOMPARE(store.RekamData(goods("B", 0, 0), {}, settings(false)), ProdukStore::SaveResult::Saved);
        QCOMPARE(store.RekamData2(p, {}, settings(false)), ProdukStore::SaveResult::Saved);
        for (const char *code : {"A", "B"}) {
            const auto s = store.find(code);
            QCOMPARE(s->pecahanBeli, storedFactor);
            QCOMPARE(s->pecahanJual, storedFactor);
            QCOMPARE(s->satuanBeli, storedUnit);
            QCOMPARE(s->satuanJual, storedUnit);
        }
    }

    // Each row starts from a stored quantity, average cost and inventory account, then saves new
    // ones with the ledger on. It also says whether a March 2024 month row already exists; the
    // expected amounts are in cents.
    void changedProduct_data()
    {
        QTest::addColumn<double>("oldQty");
        QTest::addColumn<double>("oldHpp");
        QTest::addColumn<QString>("oldAcc");
        QTest::addColumn<double>("newQty");
        QTest::addColumn<double>("newHpp");
        QTest::addColumn<QString>("newAcc");
        QTest::addColumn<bool>("monthRowThere");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("monthRows");
        const QString rj = QStringLiteral("REVERSING JOURNALS ");
        // 12 × 5 = 60.00 is debited and 10 × 5 = 50.00 is credited. The existing month row keeps
        // its opening of 1.00, and its closing is set to 60.00 rather than moved by the 10.00
        // difference.
        QTest::newRow("quantity 10 -> 12 at 5: the new value debited, the stored one credited")
            << 10.0 << 5.0 << "1130" << 12.0 << 5.0 << "1130" << true << QStringList{rj + "1130 D 6000", rj + "1130 C 5000"}
            << QStringList{"3/2024 100 6000"};
        // The new value 4 × 2.5 = 10.00 is set against the old 4 × 2 = 8.00. With no month row
        // there, one is added that opens and closes at 10.00.
        QTest::newRow("average cost changed")
            << 4.0 << 2.0 << "1130" << 4.0 << 2.5 << "1130" << false << QStringList{rj + "1130 D 1000", rj + "1130 C 800"}
            << QStringList{"3/2024 1000 1000"};
        // The debit goes to the new account 1120 and the credit to the old account 1130, each 3 ×
        // 2.6 = 7.80. The pair moves the value between accounts even though the value itself is
        // unchanged.
        QTest::newRow("account 1130 -> 1120 with 3 at 2.6: 7.80 both sides, no rounding")
            << 3.0 << 2.6 << "1130" << 3.0 << 2.6 << "1120" << true << QStringList{rj + "1120 D 780", rj + "1130 C 780"}
            << QStringList{"3/2024 100 780"};
        // With no stored account, the credit of 2 × 1 = 2.00 also goes to 1130, against the debit
        // of 3 × 1 = 3.00.
        QTest::newRow("no stored account: both lines on the new one")
            << 2.0 << 1.0 << "" << 3.0 << 1.0 << "1130" << false << QStringList{rj + "1130 D 300", rj + "1130 C 200"}
            << QStringList{"3/2024 300 300"};
        // A new value of 0 gives no debit line; only 5 × 2 = 10.00 is credited, and the month
        // closing becomes 0.
        QTest::newRow("down to 0: the credit line alone, the month row 0")
            << 5.0 << 2.0 << "1130" << 0.0 << 2.0 << "1130" << true << QStringList{rj + "1130 C 1000"}
            << QStringList{"3/2024 100 0"};
        // Both values are 0, so no lines are written. A month row of 0 is still added, which the
        // rename-only row below does not get, so the account change is what writes it.
        QTest::newRow("account changed at a value of 0: no line, the month row 0")
            << 0.0 << 2.0 << "1130" << 0.0 << 2.0 << "1120" << false << QStringList{} << QStringList{"3/2024 0 0"};
        // The quantity, cost and account stay the same and only the name changes, so nothing goes
        // to the journal or the month rows.
        QTest::newRow("rename only: no line, no month row")
            << 10.0 << 5.0 << "1130" << 10.0 << 5.0 << "1130" << false << QStringList{} << QStringList{};
    }
    // The stored row is inserted directly with QJual 7, QBeli 8, HPPAwal 9 and OnOrder 3. The
    // checks below then show that a change leaves these columns as they were.
    void changedProduct()
    {
        QFETCH(double, oldQty);
        QFETCH(double, oldHpp);
        QFETCH(QString, oldAcc);
        QFETCH(double, newQty);
        QFETCH(double, newHpp);
        QFETCH(QString, newAcc);
        QFETCH(bool, monthRowThere);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, monthRows);
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, HPPRata, KodeAcc1, KodeAcc2, QJual, QBeli, HPPAwal, "
                  "OnOrder) VALUES ('P1', 'Old', ?, ?, ?, '4111', 7, 8, 9, 3)",
                  {oldQty, oldHpp, oldAcc});
        // The month row is seeded with 1 and 2 to show which of its values the save rewrites: the
        // opening of 1.00 survives, and the closing is replaced.
        if (monthRowThere)
            db().exec("INSERT INTO ProdukSaldo (Bulan, Tahun, KodeBrg, SaldoAwal, SaldoAkhir) VALUES (3, 2024, 'P1', 1, 2)");
        ProdukStore store(db());
        ProdukStore::Product p = goods("P1", newQty, newHpp, newAcc);
        p.namaBrg = QStringLiteral("New");
        QCOMPARE(store.RekamData2(p, {}, settings(true)), ProdukStore::SaveResult::Saved);
        const auto s = store.find("P1");
        QCOMPARE(s->namaBrg, QStringLiteral("New"));
        QCOMPARE(s->onHand, newQty);
        // On a change, the warehouse quantity follows the new on-hand quantity; for a new product
        // it stays 0.
        QCOMPARE(s->qGudang, newQty);
        QCOMPARE(s->kodeAcc[0], newAcc);
        // What the books keep stays.
        QCOMPARE(s->qJual, 7.0);
        QCOMPARE(s->qBeli, 8.0);
        QCOMPARE(s->hppAwal, 9.0);
        QCOMPARE(s->onOrder, 3.0);
        QCOMPARE(journal(db()), lines);
        QCOMPARE(months(db(), "P1"), monthRows);
        if (!lines.isEmpty()) {
            // Both lines of the reversing pair share one JurnalID, so they form a single journal.
            QCOMPARE(count(db(), "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal"), 1);
            QCOMPARE(Db::toText(db().scalar("SELECT Memo FROM Jurnal")),
                     QStringLiteral("Reverser Journal, Update Inventory(P1-New)"));
        }
    }

    // With the ledger off, a change keeps the stored inventory account 1130 although 1120 is sent,
    // while the vendor code is still replaced and trimmed. No journal line or month row is
    // written, even though the quantity goes from 1 to 5.
    void ledgerOffKeepsAccounts()
    {
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, HPPRata, KodeAcc1, KodeSup) "
                  "VALUES ('P1', 'Old', 1, 1, '1130', 'OLD')");
        ProdukStore store(db());
        ProdukStore::Product p = goods("P1", 5, 2, QStringLiteral("1120"));
        QCOMPARE(store.RekamData2(p, {}, settings(false)), ProdukStore::SaveResult::Saved);
        QCOMPARE(store.find("P1")->kodeAcc[0], QStringLiteral("1130"));
        QCOMPARE(store.find("P1")->kodeSup, QStringLiteral("V.00001"));
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal"), 0);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM ProdukSaldo"), 0);
    }

    // A changed quantity writes a stock-card row for the difference: the card
    // ends at OnHand, and less on hand lowers the open rows oldest first.
    void stockCardFollowsQuantity()
    {
        // Each save here runs with the ledger off, so only the Produk row and the stock card
        // change.
        ProdukStore store(db());
        QCOMPARE(store.RekamData(goods("P1", 10, 2), {}, settings(false)), ProdukStore::SaveResult::Saved);
        QCOMPARE(store.RekamData2(goods("P1", 14, 2), {}, settings(false)), ProdukStore::SaveResult::Saved);
        QCOMPARE(store.RekamData2(goods("P1", 3, 2), {}, settings(false)), ProdukStore::SaveResult::Saved);
        QCOMPARE(store.RekamData2(goods("P1", 3, 2.5), {}, settings(false)), ProdukStore::SaveResult::Saved);
        // Trace: the opening row takes 10 at 2, and the change to 14 adds an in row of 4. The drop
        // to 3 writes 11 out at cost 2, which uses the 10 left in the opening row and 1 of the 4,
        // leaving 0 and 3. The last save changes only the cost to 2.5 and adds no row, so the
        // running totals read 10, 14 and 3.
        QCOMPARE(card(db(), "P1"), (QStringList{"10 0 2/2 0 10", "4 0 2/0 3 14", "0 11 0/2 0 3"}));
        // A service has no stock card.
        ProdukStore::Product service = goods("S1", 0, 0, QString());
        service.jasa = true;
        QCOMPARE(store.RekamData(service, {}, settings(false)), ProdukStore::SaveResult::Saved);
        // Raising a service's quantity to 4 through a change still writes no card row.
        service.onHand = 4;
        QCOMPARE(store.RekamData2(service, {}, settings(false)), ProdukStore::SaveResult::Saved);
        QCOMPARE(card(db(), "S1"), QStringList{});
    }

    // Goods become a service only without stock: while anything is on hand or
    // left in a purchase layer the edit is refused, told with the quantity,
    // and nothing is written.
    void serviceOnlyWithoutStock_data()
    {
        // Each row gives the on-hand quantity, the quantity left on a purchase line (QtySisa in
        // FakturDetail) and the expected message, which is empty when the change must save.
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("layerLeft");
        QTest::addColumn<QString>("held"); // empty: saved
        QTest::newRow("on hand") << 5.0 << 0.0 << "This item still holds 5.00 PCS in stock.";
        // A positive quantity is not the only thing that blocks: -2 on hand is refused too, and
        // the message reports -2.00.
        QTest::newRow("less than nothing on hand") << -2.0 << 0.0 << "This item still holds -2.00 PCS in stock.";
        // On hand is 0 but 3 are left on the purchase line, and the message reports that layer
        // quantity.
        QTest::newRow("a layer with goods left") << 0.0 << 3.0 << "This item still holds 3.00 PCS in stock.";
        QTest::newRow("no stock") << 0.0 << 0.0 << "";
    }
    // Saves goods with the ledger on, adds one purchase line with the row's quantity left, then
    // tries to turn the goods into a service. On a refusal, it compares every table the save would
    // touch with what was there before.
    void serviceOnlyWithoutStock()
    {
        QFETCH(double, onHand);
        QFETCH(double, layerLeft);
        QFETCH(QString, held);
        ProdukStore store(db());
        QCOMPARE(store.RekamData(goods("P1", onHand, 2), {}, settings(true)), ProdukStore::SaveResult::Saved);
        db().exec("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2, Netto, QtySisa) VALUES ('F1', 'P1', 3, 1, 6, ?)",
                  {layerLeft});
        const QStringList cardBefore = card(db(), "P1");
        const qint64 journalsBefore = count(db(), "SELECT COUNT(*) FROM Jurnal");
        ProdukStore::Product service = goods("P1", 0, 2);
        service.jasa = true;
        const auto result = store.RekamData2(service, {}, settings(true));
        if (held.isEmpty()) {
            QCOMPARE(result, ProdukStore::SaveResult::Saved);
            QVERIFY(store.find("P1")->jasa);
        } else {
            QCOMPARE(result, ProdukStore::SaveResult::HoldsStock);
            // The message begins with the held quantity to two decimals followed by the stock
            // unit; startsWith allows any text that follows.
            QVERIFY(ProdukStore::heldStockText(store.heldStock(), false).startsWith(held));
            QVERIFY(!store.find("P1")->jasa);
            // Compared in cents, so a double read back from the database matches the quantity that
            // was saved.
            QCOMPARE(qRound64(store.find("P1")->onHand * 100), qRound64(onHand * 100));
            QCOMPARE(card(db(), "P1"), cardBefore);
            QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal"), journalsBefore);
            QCOMPARE(qRound64(Db::toDouble(db().scalar("SELECT QtySisa FROM FakturDetail WHERE KodeBrg = 'P1'")) * 100),
                     qRound64(layerLeft * 100));
        }
    }

    // Half a piece left in a purchase layer keeps goods from becoming a
    // service after another product passed the same check with nothing left:
    // the check's statement, kept on the connection, first answered 0.
    void serviceCheckSeesHalfAPiece()
    {
        ProdukStore store(db());
        for (const char *code : {"P1", "P2"})
            QCOMPARE(store.RekamData(goods(code, 0, 2), {}, settings(true)), ProdukStore::SaveResult::Saved);
        // Only P2 gets a purchase line, with 0.5 left. P1 has none, so its check must answer 0 and
        // pass first.
        db().exec("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2, Netto, QtySisa) VALUES ('F1', 'P2', 3, 1, 6, 0.5)");
        ProdukStore::Product service = goods("P1", 0, 2);
        service.jasa = true;
        QCOMPARE(store.RekamData2(service, {}, settings(true)), ProdukStore::SaveResult::Saved);
        service.kodeBrg = QStringLiteral("P2");
        // The same check, run a second time on the connection, must now see P2's 0.5 and refuse
        // the change.
        QCOMPARE(store.RekamData2(service, {}, settings(true)), ProdukStore::SaveResult::HoldsStock);
        QVERIFY(ProdukStore::heldStockText(store.heldStock(), false).startsWith("This item still holds 0.50 PCS in stock."));
        QVERIFY(!store.find("P2")->jasa);
    }

    // The opening stock is costed at the average cost when documents take it out.
    void openingStockTakenOut()
    {
        ProdukStore store(db());
        QCOMPARE(store.RekamData(goods("P1", 10, 2.5), {}, settings(true)), ProdukStore::SaveResult::Saved);
        double cost = 0;
        // The stock calls run inside one unit of work, and QVERIFY checks that run reports
        // success.
        QVERIFY(UnitOfWork::run(db(), [&](UnitOfWork &u) {
            StockEffects stock(u);
            const ProductStock product = stock.move("P1", -4, 0);
            StockDocument doc;
            doc.number = "INV1";
            doc.reference = "INV1";
            doc.date = QDate(2024, 3, 19);
            StockOut out;
            out.kodeBrg = "P1";
            out.satuan = "PCS";
            out.quantity = 4;
            // Takes 4 out of the opening layer of 10 at 2.5, using layer costing, and returns the
            // cost of the quantity taken.
            cost = stock.takeOut(doc, out, product, 10, CostMethod::Layers);
        }));
        // 4 × 2.5 = 10.00, that is 1000 cents, so the opening row is costed at the average cost
        // saved with the product.
        QCOMPARE(qRound64(cost * 100), 1000);
        // The opening row drops from 10 left to 6, and an out row of 4 at 2.5 follows; the running
        // total goes from 10 to 6.
        QCOMPARE(card(db(), "P1"), (QStringList{"10 0 2.5/2.5 6 10", "0 4 0/2.5 0 6"}));
    }

    // Each row puts one account code into one of the five slots and says whether a ledger save
    // must accept it.
    void accountsRefused_data()
    {
        QTest::addColumn<bool>("service");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("kodeAcc");
        QTest::addColumn<bool>("saved");
        QTest::newRow("goods without an inventory account") << false << 0 << "" << false;
        QTest::newRow("goods on an income account") << false << 0 << "4111" << false;
        QTest::newRow("goods on a header account") << false << 0 << "1100" << false;
        QTest::newRow("a service needs no inventory account") << true << 0 << "" << true;
        // Slot 1 gets a code the chart does not hold, and the save is refused.
        QTest::newRow("an unknown income account") << false << 1 << "4999" << false;
        QTest::newRow("a header cost account") << false << 2 << "5000" << false;
        QTest::newRow("an empty return list is fine") << false << 4 << "" << true;
    }
    // refused starts at -1 and must stay -1 when the save succeeds. On a refusal it must name the
    // slot index, for example 2 for the header cost account 5000.
    void accountsRefused()
    {
        QFETCH(bool, service);
        QFETCH(int, list);
        QFETCH(QString, kodeAcc);
        QFETCH(bool, saved);
        ProdukStore store(db());
        ProdukStore::Product p = goods("P1", 2, 3);
        p.jasa = service;
        p.kodeAcc[list] = kodeAcc;
        int refused = -1;
        QCOMPARE(store.RekamData(p, {}, settings(true), &refused),
                 saved ? ProdukStore::SaveResult::Saved : ProdukStore::SaveResult::AccountRefused);
        QCOMPARE(refused, saved ? -1 : list);
        // A refused save writes no Produk row, so the ledger-off save that follows succeeds. After
        // an accepted save the row already exists, so that second save returns Duplicate.
        QCOMPARE(store.exists("P1"), saved);
        // Without the ledger anything goes.
        QCOMPARE(store.RekamData(p, {}, settings(false)),
                 saved ? ProdukStore::SaveResult::Duplicate : ProdukStore::SaveResult::Saved);
    }

    void photos()
    {
        ProdukStore store(db());
        // Three photo slots: 20000 bytes, an empty middle slot and 25000 bytes, each seeded
        // differently.
        const ProdukStore::Photos pics{bytes(20000, 'a'), QByteArray(), bytes(25000, 'z')};
        QCOMPARE(store.RekamData(goods("P1", 0, 0), pics, settings(false)), ProdukStore::SaveResult::Saved);
        ProdukStore::Photos back = store.photos("P1");
        QCOMPARE(back[0], pics[0]);
        QVERIFY(back[1].isEmpty());
        QCOMPARE(back[2], pics[2]);
        // The empty QByteArray in slot 1 is stored as NULL in PImages1, while photos() still hands
        // it back empty.
        QVERIFY(db().scalar("SELECT PImages1 FROM Images WHERE Kode = 'P1'").isNull());
        QCOMPARE(db().scalar("SELECT PImages2 FROM Images WHERE Kode = 'P1'").toInt(), 25000);
        // A change that hands the stored photos back stores them again, byte for byte.
        back[1] = bytes(5, '\x01');
        // Slot 1 now gets 5 bytes while the other two are handed back as they were read, so the
        // whole set must come back equal.
        QCOMPARE(store.RekamData2(goods("P1", 0, 0), back, settings(false)), ProdukStore::SaveResult::Saved);
        QCOMPARE(store.photos("P1"), back);
        // The change updates the single Images row rather than adding a second one.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Images WHERE Kode = 'P1'"), 1);
        // An unknown code gives an empty Photos value rather than an error.
        QCOMPARE(store.photos("nothing"), ProdukStore::Photos{});
    }

    // A statement that fails in the middle of a save asks Retry or Cancel;
    // Cancel leaves nothing of the save behind.
    void failureMidSaveLeavesNothing_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("new product") << false;
        QTest::newRow("changed product") << true;
    }
    void failureMidSaveLeavesNothing()
    {
        QFETCH(bool, change);
        if (change)
            db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, HPPRata, KodeAcc1) VALUES ('P1', 'Old', 1, 1, '1130')");
        db().exec("DROP TABLE ProdukSaldo"); // the month row, written last, cannot be written
        ProdukStore store(db());
        const ProdukStore::Photos pics{bytes(10, 'a'), {}, {}};
        // Both save paths get a photo too, so an Images row left by a save that did not fully roll
        // back would show in the count below.
        const auto result = change ? store.RekamData2(goods("P1", 5, 2), pics, settings(true))
                                   : store.RekamData(goods("P1", 5, 2), pics, settings(true));
        QCOMPARE(result, ProdukStore::SaveResult::Aborted);
        // Exactly one question was put, with Retry and Cancel as its buttons, and the save ended
        // as Aborted after it.
        QCOMPARE((*m_prompts)->asked.size(), 1);
        QCOMPARE((*m_prompts)->asked[0].buttons, Prompter::RetryCancel);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal"), 0);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Images"), 0);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Persediaan"), 0);
        // On a change the old row survives with its name "Old"; a failed new product leaves no row
        // at all.
        if (change)
            QCOMPARE(store.find("P1")->namaBrg, QStringLiteral("Old"));
        else
            QVERIFY(!store.exists("P1"));
    }

    // Another workstation closed the month meanwhile: told, nothing written.
    void periodMovedRefusesTheSave()
    {
        // The active period now reads 042024, which is later than the journal date 2024-03-18 in
        // settings, so ledger saves must refuse.
        db().exec("UPDATE GlobalKons SET Kode = '042024' WHERE NoUrut = '10'");
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, HPPRata, KodeAcc1) VALUES ('P1', 'Old', 1, 1, '1130')");
        ProdukStore store(db());
        // Both a new and a changed product are refused, each with the closed-period message;
        // lastText holds the most recent one.
        QCOMPARE(store.RekamData(goods("P2", 5, 2), {}, settings(true)), ProdukStore::SaveResult::Aborted);
        QCOMPARE(store.RekamData2(goods("P1", 5, 2), {}, settings(true)), ProdukStore::SaveResult::Aborted);
        QVERIFY((*m_prompts)->lastText().contains(QStringLiteral("has been closed")));
        QVERIFY(!store.exists("P2"));
        QCOMPARE(store.find("P1")->namaBrg, QStringLiteral("Old"));
        // Neither refused save left a card row, although both carried a quantity of 5.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Persediaan"), 0);
        // Without the ledger nothing goes into the period.
        QCOMPARE(store.RekamData(goods("P2", 5, 2), {}, settings(false)), ProdukStore::SaveResult::Saved);
    }

    void changedProductGone()
    {
        ProdukStore store(db());
        // A change to a code that is not stored returns NotFound and writes no photo row.
        QCOMPARE(store.RekamData2(goods("P9", 1, 1), {}, settings(true)), ProdukStore::SaveResult::NotFound);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Images"), 0);
        // A code of a single blank counts as no code, so the code is trimmed before the check.
        QCOMPARE(store.RekamData(goods(" ", 1, 1), {}, settings(true)), ProdukStore::SaveResult::NoCode);
    }

    // Each row runs one SQL statement after a plain P1 has been saved, then gives the answer that
    // both deletable and remove must return.
    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("result");
        const int inUse = int(ProdukStore::DeleteResult::InUse), deleted = int(ProdukStore::DeleteResult::Deleted);
        // A quarter of a piece on hand is enough to refuse the delete, and a negative quantity
        // refuses as well.
        QTest::newRow("goods on hand, a fraction") << "UPDATE Produk SET OnHand = 0.25" << inUse;
        QTest::newRow("goods below 0 on hand") << "UPDATE Produk SET OnHand = -1" << inUse;
        // A service is deleted even with 3 on hand, because the on-hand rule holds only for goods.
        QTest::newRow("a service on hand goes") << "UPDATE Produk SET OnHand = 3, Jasa = TRUE" << deleted;
        QTest::newRow("an invoice line") << "INSERT INTO InvoiceDetail (NoInvoice, KodeBrg) VALUES ('I1', 'P1')" << inUse;
        QTest::newRow("an order line") << "INSERT INTO SalesOrderDetail (NoSO, KodeBrg) VALUES ('O1', 'P1')" << inUse;
        QTest::newRow("a purchase batch") << "INSERT INTO FakturDetail (NoFaktur, KodeBrg) VALUES ('F1', 'P1')" << inUse;
        QTest::newRow("a trail row") << "INSERT INTO PersediaanJual (NoInvoice, KodeBrg) VALUES ('I1', 'P1')" << inUse;
        // A movement row with 2 out and a running total of 0 still refuses the delete.
        QTest::newRow("a stock movement")
            << "INSERT INTO Persediaan (KodeBrg, Qty1, Qty2, Saldo) VALUES ('P1', 0, 2, 0)" << inUse;
        QTest::newRow("a month row with an amount")
            << "INSERT INTO ProdukSaldo (Bulan, Tahun, KodeBrg, SaldoAwal, SaldoAkhir) VALUES (1, 2024, 'P1', 0, 3)"
            << inUse;
        // A month row of zeros does not hold the product; it is deleted along with it, as
        // deleteRefusals checks.
        QTest::newRow("empty rows go with it")
            << "INSERT INTO ProdukSaldo (Bulan, Tahun, KodeBrg, SaldoAwal, SaldoAkhir) VALUES (1, 2024, 'P1', 0, 0)"
            << deleted;
        // Only the product's own empty opening card row names it, and that row does not block the
        // delete.
        QTest::newRow("nothing names it") << "" << deleted;
    }
    // deletable must agree with remove. After a removal, the photo row and the month rows are gone
    // and a second remove reports NotFound; a refused product keeps answering InUse.
    void deleteRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(int, result);
        ProdukStore store(db());
        // A new goods item of nothing on hand: an empty opening row on its card.
        QCOMPARE(store.RekamData(goods("P1", 0, 2), {bytes(3, 'x'), {}, {}}, settings(false)),
                 ProdukStore::SaveResult::Saved);
        if (!setup.isEmpty())
            db().exec(setup);
        QCOMPARE(int(store.deletable("P1")), result);
        QCOMPARE(int(store.remove("P1")), result);
        const bool gone = result == int(ProdukStore::DeleteResult::Deleted);
        QCOMPARE(store.exists("P1"), !gone);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Images WHERE Kode = 'P1'"), gone ? 0 : 1);
        if (gone)
            QCOMPARE(count(db(), "SELECT COUNT(*) FROM ProdukSaldo WHERE KodeBrg = 'P1'"), 0);
        QCOMPARE(store.remove("P1"), gone ? ProdukStore::DeleteResult::NotFound : ProdukStore::DeleteResult::InUse);
    }

    void proposal_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty table") << QStringList{} << "0000000001";
        // The highest all-digit code is 41, so the proposal is 42, padded to ten digits; 7 below
        // it plays no part.
        QTest::newRow("after 41") << QStringList{"0000000041", "0000000007"} << "0000000042";
        // 32768 is still proposed, so the highest code is not held in a 16-bit integer.
        QTest::newRow("past 32767, 64-bit") << QStringList{"0000032767"} << "0000032768";
        // Past ten digits the number simply grows to eleven, with no wrap and no cut.
        QTest::newRow("the last ten-digit code") << QStringList{"9999999999"} << "10000000000";
        // Sorted as text, "5" would come after "0000000041". The proposal compares numbers, so 41
        // still wins.
        QTest::newRow("a typed 5 does not outrank") << QStringList{"0000000041", "5"} << "0000000042";
        // A code holding any letter is ignored, so a table with only such codes starts the
        // proposal at 1.
        QTest::newRow("codes with letters do not count") << QStringList{"00000000A9", "BRG-000001"} << "0000000001";
    }
    void proposal()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        for (const QString &c : codes)
            db().exec("INSERT INTO Produk (KodeBrg, NamaBrg) VALUES (?, 'x')", {c});
        // Each row starts from an empty Produk table apart from the codes it inserts, since init
        // builds a fresh database.
        QCOMPARE(ProdukStore(db()).NomorKode(), next);
    }

    // Each row gives a criterion, its typed value and the expected codes in order. Hits come in
    // name order; for example the code search gives "100% Kayu's", "PAKU BESAR", "Paku Kecil".
    void search_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("code holds 0") << int(ProdukStore::ByCode) << "0" << QStringList{"A10", "C30", "B20"};
        // The name search ignores case, so "paku" finds both PAKU BESAR and Paku Kecil.
        QTest::newRow("name, any case, by name") << int(ProdukStore::ByName) << "paku" << QStringList{"C30", "B20"};
        // % matches itself only, so the one name holding it, A10's, is the only hit.
        QTest::newRow("a wildcard is a plain character") << int(ProdukStore::ByName) << "%" << QStringList{"A10"};
        // A single apostrophe finds the name that holds one, rather than breaking the query.
        QTest::newRow("an apostrophe") << int(ProdukStore::ByName) << "'" << QStringList{"A10"};
        QTest::newRow("vendor name") << int(ProdukStore::ByVendor) << "maju" << QStringList{"C30"};
        // Out of stock takes on-hand quantities of 0 and below: A10 at 0 and C30 at -3.
        QTest::newRow("out of stock") << int(ProdukStore::OutOfStock) << "" << QStringList{"A10", "C30"};
        QTest::newRow("less than 10") << int(ProdukStore::QtyLess) << "10" << QStringList{"A10", "C30"};
        // An empty value counts as 0, so only C30 at -3 is below it.
        QTest::newRow("less than an empty value: below 0") << int(ProdukStore::QtyLess) << "" << QStringList{"C30"};
        QTest::newRow("over 10") << int(ProdukStore::QtyOver) << "10" << QStringList{"B20"};
        QTest::newRow("equal to 24") << int(ProdukStore::QtyEqual) << "24" << QStringList{"B20"};
        // Only A10 is listed, whose on hand of 0 equals its minimum order of 0; C30 at -3, below
        // its minimum of 5, is not.
        QTest::newRow("at minimum order") << int(ProdukStore::AtMinimumOrder) << "" << QStringList{"A10"};
    }
    // Three fixture products: A10 with Tipe 3 and factor 0; B20 with Tipe 1, factor 12 and 24 on
    // hand; C30 with no Tipe, factor 12, -3 on hand and vendor V1.
    void search()
    {
        QFETCH(int, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, codes);
        db().exec("INSERT INTO Supplier (KodeSup, NamaSup) VALUES ('V1', 'CV Maju Jaya')");
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, MinimumOrder, PecahanJual, Tipe) "
                  "VALUES ('A10', '100% Kayu''s', 0, 0, 0, 3)");
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, MinimumOrder, PecahanJual, Tipe) "
                  "VALUES ('B20', 'Paku Kecil', 24, 5, 12, 1)");
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, MinimumOrder, PecahanJual, KodeSup) "
                  "VALUES ('C30', 'PAKU BESAR', -3, 5, 12, 'V1')");
        QStringList got;
        const auto found = ProdukStore(db()).search(criterion, value);
        for (const auto &f : found)
            got << f.kodeBrg;
        QCOMPARE(got, codes);
        for (const auto &f : found) {
            if (f.kodeBrg == "B20")
                QCOMPARE(f.qtyInSalesUnits(), 2.0); // 24 pieces are 2 dozens
            // C30 has no Tipe and stays at -3 in sales units, although its PecahanJual is 12.
            if (f.kodeBrg == "C30")
                QCOMPARE(f.qtyInSalesUnits(), -3.0);
            // The vendor search puts the vendor's name into ket on each hit.
            if (criterion == ProdukStore::ByVendor)
                QCOMPARE(f.ket, QStringLiteral("CV Maju Jaya"));
        }
    }

    void categories()
    {
        JenisProdukStore store(db());
        // Besides being cut to five characters, the code is trimmed and upper-cased, giving HW'X9;
        // the apostrophe is kept as a plain character.
        QCOMPARE(store.RekamData({" hw'x9z ", "Hard'ware"}), SetupSave::Saved); // five capitals
        QCOMPARE(store.find("HW'X9")->nama, QStringLiteral("Hard'ware"));
        // Duplicates are found regardless of case: "hw'x9" matches the stored HW'X9.
        QCOMPARE(store.RekamData({"hw'x9", "again"}), SetupSave::Duplicate);
        QCOMPARE(store.RekamData({" ", "no code"}), SetupSave::NoCode);
        // A change finds the category by its stored code and replaces only the name.
        QCOMPARE(store.RekamData2({"HW'X9", "Tools"}), SetupSave::Saved);
        QCOMPARE(store.RekamData2({"NONE", "x"}), SetupSave::NotFound);
        QCOMPARE(store.find("hw'x9")->nama, QStringLiteral("Tools"));
        QCOMPARE(store.RekamData({"EMPTY", "Nothing in it"}), SetupSave::Saved);
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg) VALUES ('P1', 'x', 'HW''X9')");
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg) VALUES ('P2', 'y', 'HW''X9')");
        // Two products name HW'X9 through JenisBrg, so it cannot be removed.
        QCOMPARE(store.remove("HW'X9"), SetupDelete::InUse);
        // The printed list counts the products of each category.
        const ReportRequest r = JenisProdukStore::printRequest();
        // Runs the print request's SQL with its bound values. Column 0 is the code and column 2
        // the product count; the two rows arrive as EMPTY, then HW'X9.
        QSqlQuery q = db().query(r.sql, r.values);
        QStringList rows;
        while (q.next())
            rows << Db::toText(q.value(0)) + "=" + QString::number(q.value(2).toInt());
        QCOMPARE(rows, (QStringList{"EMPTY=0", "HW'X9=2"}));
        // Removal also ignores case. Once EMPTY is gone, the second remove finds nothing.
        QCOMPARE(store.remove("empty"), SetupDelete::Deleted);
        QCOMPARE(store.remove("EMPTY"), SetupDelete::NotFound);
    }

    void units()
    {
        SatuanStore store(db());
        // In a new unit, the first two labels are trimmed and the third is kept as typed.
        QCOMPARE(store.RekamData({"Meter", "M", 1, " Length ", " Width ", " Height "}), SetupSave::Saved);
        auto u = store.find("Meter");
        QCOMPARE(u->label1, QStringLiteral("Length"));
        QCOMPARE(u->label2, QStringLiteral("Width"));
        QCOMPARE(u->label3, QStringLiteral(" Height ")); // as typed
        // The name Meter is already stored, so a different symbol does not make this save new.
        QCOMPARE(store.RekamData({"Meter", "MM", 0, "", "", ""}), SetupSave::Duplicate);
        // A change finds the unit by its name and stores the symbol, the dimension and all three
        // labels exactly as typed.
        QCOMPARE(store.RekamData2({"Meter", "M'", 3, " a ", "b", "c"}), SetupSave::Saved);
        u = store.find("Meter");
        QCOMPARE(u->simbol, QStringLiteral("M'"));
        QCOMPARE(u->dimensi, 3);
        QCOMPARE(u->label1, QStringLiteral(" a ")); // a change stores as typed
        QCOMPARE(store.RekamData({"Box", "BX", 0, "", "", ""}), SetupSave::Saved);
        QCOMPARE(store.RekamData({"Dozen", "DZ", 0, "", "", ""}), SetupSave::Saved);
        // A unit is named by its symbol: products' units and document lines keep it.
        db().exec("INSERT INTO Produk (KodeBrg, NamaBrg, SatuanJual) VALUES ('P1', 'x', 'M''')");
        // BX appears on an invoice line even though product P9 is not stored; that line alone
        // blocks Box.
        db().exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Satuan) VALUES ('I1', 'P9', 'BX')");
        // Meter is blocked because its symbol M' is P1's sales unit, so the check looks for the
        // symbol rather than the name.
        QCOMPARE(store.deletable("Meter"), SetupDelete::InUse);
        QCOMPARE(store.remove("Meter"), SetupDelete::InUse);
        QCOMPARE(store.remove("Box"), SetupDelete::InUse);
        QCOMPARE(store.remove("Dozen"), SetupDelete::Deleted);
        QVERIFY(!store.find("Dozen"));
        // Meter and Box remain after Dozen is deleted.
        QCOMPARE(store.list().size(), 2);
    }

    void specialPrices()
    {
        SpecialPriceStore store(db());
        // RekamData takes two codes besides the option; the second one, 02, is the one stored as
        // KodeCabang, as checked below.
        QCOMPARE(store.RekamData({"01", "Member'S", 1, 1, 12.5}, "01", "02"), SetupSave::Saved);
        auto o = store.find("01");
        QCOMPARE(o->nilai, 13.0); // a whole percentage, halves away from zero
        QCOMPARE(Db::toText(db().scalar("SELECT KodeCabang FROM SpecialPrice WHERE Kode = '01'")), QStringLiteral("02"));
        QCOMPARE(store.RekamData({"01", "again", 2, 1, 5}, "01", "02"), SetupSave::Duplicate);
        // A change replaces the name, type, range and value of option 01.
        QCOMPARE(store.RekamData2({"01", "Member", 2, 2, -2.5}), SetupSave::Saved);
        o = store.find("01");
        QCOMPARE(o->type, 2);
        QCOMPARE(o->range, 2);
        // -2.5 rounds to -3, so halves go away from zero on the negative side too.
        QCOMPARE(o->nilai, -3.0);
        QCOMPARE(store.RekamData({"02", "Free", 3, 1, 0}, "01", "02"), SetupSave::Saved);
        // An order line names the option by its code.
        db().exec("INSERT INTO SalesOrderDetail (NoSO, KodeBrg, SpecialPrice) VALUES ('S1', 'P1', '01')");
        // Option 01 is named by an order line and is refused; 02 is not named anywhere and is
        // deleted.
        QCOMPARE(store.remove("01"), SetupDelete::InUse);
        QCOMPARE(store.remove("02"), SetupDelete::Deleted);
        // The label list is indexed by type, with an empty entry at 0, so type 2 prints as
        // "Decrement".
        const ReportRequest r = SpecialPriceStore::printRequest({"", "Increment", "Decrement", "Free", "Custom", "Disc"});
        QSqlQuery q = db().query(r.sql, r.values);
        // After 02 is removed only 01 remains, so the first row is that option.
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(3)), QStringLiteral("Decrement"));
        // Range 2 prints "Per Nota", a text that is not in the list passed in.
        QCOMPARE(Db::toText(q.value(5)), QStringLiteral("Per Nota"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include supplies
// the meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestProdukStore)
#include "tst_produkstore.moc"
