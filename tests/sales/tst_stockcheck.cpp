// LUMERAK_BOTH_ENGINES
// The stock check of the sales and purchase documents: after every invoice
// save and cancel, delivery and un-delivery, return save and delete,
// write-off request save and delete, purchase, and purchase return save and
// delete (in written sequences and in a fixed-seed random run), per product:
// OnHand is the stock card's last Saldo
// and its ins less its outs; OnOrder is what live invoices still have to
// deliver; every batch's QtySisa plus what sales-batch rows still hold of it
// is what it bought (in stock units), and under batch costing the batches
// hold OnHand; the vendor's balance is the sum of its invoices; every
// invoice keeps the pieces it has left to deliver. Refusals
// are allowed; nothing is ever sold beyond what is on hand.
#include "cash/MaterialRequestStore.h"
#include "masterdata/StockUnits.h"
#include "purchasing/PurchaseInvoiceStore.h"
#include "purchasing/PurchaseReturnStore.h"
#include "sales/DeliveryStore.h"
#include "sales/InvoiceStore.h"
#include "sales/PackingStore.h"
#include "sales/SalesReturnStore.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <random>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The items: X and M kept on the card and in batches (M sold by the square
// metre, 1.5 x 2, in boxes of 3), N moved on hand but kept off the card, S a service.
struct Item {
    const char *code;
    // Quantity on hand before any step; check uses it only for the item kept off the card, as the
    // base of that item's on-hand sum.
    double opening;
    // True sends check down the card and batch branch; false sends N down the off-card sum; S is
    // skipped there by its code.
    bool stock;
};
// check walks these four in this order, so every figure it names is checked for each item after
// every step.
const Item kItems[] = {{"X", 40, true}, {"M", 120, true}, {"N", 30, false}, {"S", 0, false}};

// Opening books for every test: the card entries give X 40 and M 120, and the batches are set so
// that check("opening") already passes, which under batch costing means their QtySisa adds up to
// that on hand.
void book(Db &db)
{
    addUnit(db, "M2", 2);
    addProduct(db, {"X", 40, 11});
    addCardIn(db, "X", 40, 11);
    addLayer(db, "PO-X1", "X", 10, 1, 100, 10);
    addLayer(db, "PO-X2", "X", 30, 1, 360, 30);
    addProduct(db, {"M", 120, 2});
    addCardIn(db, "M", 120, 2);
    addLayer(db, "PO-M1", "M", 60, 1, 120, 60);
    addLayer(db, "PO-M2", "M", 20, 3, 150, 60);
    addProduct(db, {"N", 30, 0, 0});
    addProduct(db, {"S", 0, 0, 1, true});
    addCustomer(db, "C1", 0);
    addSupplier(db, "V1", 0);
}

// A purchase line of an item: M in square metres of 1.5 x 2 in boxes of 3.
PurchaseInvoiceLine purchaseOf(const QString &code, double qty)
{
    // Services are bought at 20 and everything else at 12; M then gets its own unit, sizes, factor
    // and price, so one line unit of M is 1.5 x 2 x 3 = 9 stock units.
    PurchaseInvoiceLine l = purchaseLine(code, qty, code == QLatin1String("S") ? 20 : 12);
    if (code == QLatin1String("M")) {
        l.satuan = QStringLiteral("M2");
        l.panjang = 1.5;
        l.lebar = 2;
        l.unitFactor = 3;
        l.harga = 4;
    }
    return l;
}

InvoiceLine lineOf(const QString &code, double qty)
{
    // Every item sells at 100, except M, which is rebuilt at 10 with qty * 3 as a fourth figure
    // and given the same unit, sizes and factor as its purchase line.
    InvoiceLine l = invoiceLine(code, qty, 100);
    if (code == QLatin1String("M")) {
        l = invoiceLine(code, qty, 10, qty * 3);
        l.satuan = QStringLiteral("M2");
        l.panjang = 1.5;
        l.lebar = 2;
        l.unitFactor = 3;
    }
    return l;
}

// Line units to stock units: M is 1.5 x 2 x 3 = 9 per unit, so "M3" needs 27 on hand; every other
// item counts one for one.
double stockOf(const QString &code, double qty) { return code == QLatin1String("M") ? qty * 9 : qty; }

// Carries out the document steps under one costing method and remembers each step's stored number
// by the name the test gave it, so later steps can refer to earlier ones.
class Books {
public:
    // The costing method is kept both for the write-off store settings and for check, which tests
    // batches against on hand only when it is not 1.
    Books(Db &db, int metode) : m_db(db), m_metode(metode), m_settings(salesSettings(metode)) {}

    // An invoice of the lines, refused (by the test, as the screen would) when
    // a stock item has not enough on hand.
    bool sell(const QString &name, const QList<QPair<QString, double>> &lines, bool cod)
    {
        // Needs are summed per code first, so an item on two lines ("X4 X6") is tested as its
        // total of 10 against what is on hand.
        QHash<QString, double> need;
        QList<InvoiceLine> out;
        for (const auto &[code, qty] : lines) {
            need[code] += stockOf(code, qty);
            out << lineOf(code, qty);
        }
        // Only S is skipped as a service; comparing in cents keeps fractions such as 0.25 from
        // failing on floating noise. A refusal returns before anything is saved.
        for (auto it = need.cbegin(); it != need.cend(); ++it)
            if (it.key() != QLatin1String("S") &&
                cents(num(m_db, "SELECT OnHand FROM Produk WHERE KodeBrg = ?", {it.key()})) < cents(it.value()))
                return false;
        // The counter is raised only past the stock test, so refused invoices use up no number;
        // the third invoice becomes "01.24.00003".
        InvoiceHeader h = invoiceHeader(QStringLiteral("01.24.%1").arg(++m_invoices, 5, 10, QChar(u'0')));
        h.cod = cod;
        const auto r = InvoiceStore(m_db, m_settings).save(h, out);
        if (!r.ok())
            return false;
        // Later steps find this invoice by its test name; an unknown name gives an empty number.
        m_names[name] = r.number;
        return true;
    }
    bool cancel(const QString &name)
    {
        // Cancels with a fixed date, the reason "x" and full rights; whether it is refused is left
        // entirely to the store.
        return InvoiceStore(m_db, m_settings).cancel(m_names.value(name), QDate(2024, 3, 25), "x", Rights::all()).ok();
    }
    // A return of the given quantities by invoice line number.
    bool giveBack(const QString &name, const QString &invoice, const QList<QPair<int, double>> &lines)
    {
        SalesReturnStore store(m_db, m_settings);
        SalesReturn r;
        // The return takes the number the store proposes.
        r.returId = store.proposal();
        r.tglRetur = QDate(2024, 3, 20);
        r.noInvoice = m_names.value(invoice);
        for (const auto &[noUrut, qty] : lines) {
            SalesReturnLine l;
            l.noUrutNota = noUrut;
            l.kodeBrg = Db::toText(m_db.scalar("SELECT KodeBrg FROM InvoiceDetail WHERE NoInvoice = ? AND NoUrutNota = ?",
                                               {r.noInvoice, noUrut}));
            l.qty = qty;
            r.lines << l;
        }
        const auto res = store.save(r, Rights::all());
        if (!res.ok())
            return false;
        m_names[name] = res.number;
        return true;
    }
    bool removeReturn(const QString &name)
    {
        return SalesReturnStore(m_db, m_settings).remove(m_names.value(name), Rights::all(), false).ok();
    }
    // A delivery of a share (in quarters) of what is left of every line; the
    // packing it needs is taken as done.
    bool deliver(const QString &name, const QString &invoice, int quarters)
    {
        // Packing is marked done on the invoice directly, so deliveries can go ahead without a
        // packing step first.
        const QString no = m_names.value(invoice);
        m_db.exec("UPDATE Invoice SET QC = TRUE WHERE NoInvoice = ?", {no});
        DeliveryStore store(m_db, m_settings);
        // The store offers what is still left on each line; a refusal here fails the step.
        const auto start = store.start(no, Rights::all());
        if (!start.ok)
            return false;
        Delivery d;
        d.noPengambilan = start.proposal;
        d.tglPengambilan = QDate(2024, 3, 18);
        d.jamPengambilan = QDateTime(d.tglPengambilan, QTime(9, 0));
        d.noInvoice = no;
        d.lines = start.lines;
        for (DeliveryLine &l : d.lines)
            l.delivered = std::floor(l.left() * quarters / 4.0 * 100) / 100;
        const auto r = store.save(d, Rights::all());
        if (!r.ok())
            return false;
        m_names[name] = r.number;
        // The invoice is remembered next to the delivery, because undeliver needs both numbers.
        m_deliveryOf[name] = no;
        return true;
    }
    // A packing of everything left to pack, and its undo.
    bool pack(const QString &name, const QString &invoice)
    {
        const QString no = m_names.value(invoice);
        PackingStore store(m_db, m_settings);
        // Starting the packing yields the lines still to pack, and they are saved unchanged, so it
        // packs everything left.
        const auto start = store.start(no, Rights::all());
        if (!start.ok)
            return false;
        Packing p;
        p.noQC = start.proposal;
        p.tglQC = QDate(2024, 3, 17);
        p.jamQC = QDateTime(p.tglQC, QTime(9, 0));
        p.noInvoice = no;
        p.lines = start.lines;
        const auto r = store.save(p, Rights::all());
        if (!r.ok())
            return false;
        m_names[name] = r.number;
        // Shares the delivery map, since unpack also needs the packing's invoice.
        m_deliveryOf[name] = no;
        return true;
    }
    bool unpack(const QString &name)
    {
        // Undoes a packing by its invoice and number, both looked up by the test's name.
        return PackingStore(m_db, m_settings).unpack(m_deliveryOf.value(name), m_names.value(name), Rights::all()).ok();
    }
    bool undeliver(const QString &name)
    {
        return DeliveryStore(m_db, m_settings).undeliver(m_deliveryOf.value(name), m_names.value(name), Rights::all()).ok();
    }
    // A direct purchase of the lines (there is no undo of a purchase).
    bool purchase(const QString &name, const QList<QPair<QString, double>> &lines)
    {
        QList<PurchaseInvoiceLine> out;
        for (const auto &[code, qty] : lines)
            out << purchaseOf(code, qty);
        // Every direct purchase goes to the store with the same "NEW" header and purchase
        // settings, and the stored number comes back under the test's name.
        const auto r = PurchaseInvoiceStore(m_db, purchaseSettings()).save(purchaseHeader(QStringLiteral("NEW")), out);
        if (!r.ok())
            return false;
        m_names[name] = r.number;
        return true;
    }
    // A write-off request of the lines (stock units), refused by the test
    // for goods kept off the card that are not on hand (the store refuses
    // stock items itself).
    bool writeOff(const QString &name, const QList<QPair<QString, double>> &lines)
    {
        // Quantities are already in stock units and summed per code, so "X5 X4" is one need of 9.
        QHash<QString, double> need;
        QList<MaterialRequestLine> out;
        for (const auto &[code, qty] : lines) {
            need[code] += qty;
            MaterialRequestLine l;
            l.kodeBrg = code;
            l.diskripsi = code;
            l.qty = qty;
            l.satuan = QStringLiteral("PCS");
            out << l;
        }
        // Only N is tested here; for X and M the store decides, and S is never tested.
        if (need.contains(QStringLiteral("N")) &&
            cents(num(m_db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'N'")) < cents(need.value(QStringLiteral("N"))))
            return false;
        MaterialRequestStore store(m_db, {QStringLiteral("07"), m_metode, false});
        // The request is saved under the proposed number with a fixed date; a refusal leaves no
        // name behind.
        const auto r = store.save({store.proposal(), QDate(2024, 3, 21), QStringLiteral("X"), QString(), QString(), out},
                                  Rights::all());
        if (!r.ok())
            return false;
        m_names[name] = r.number;
        return true;
    }
    // A purchase return of a share (in quarters) of what every batch of a
    // purchase has left, or of the given quantities (line unit) of items, each
    // from the first batch of the item that is offered (refused, as the window
    // would, when none is).
    bool sendBack(const QString &name, const QString &purchase, int quarters,
                  const QList<QPair<QString, double>> &qtys = {})
    {
        PurchaseReturnStore store(m_db, purchaseSettings());
        // The store offers the purchase's batches with what each has left; an unknown purchase
        // name refuses the step.
        const auto start = store.start(m_names.value(purchase));
        if (!start.ok)
            return false;
        PurchaseReturn r;
        r.tglFaktur = QDate(2024, 3, 21);
        r.invoiceNo = start.invoice.invoiceNo;
        r.ket = QStringLiteral("back");
        for (PurchaseReturnLine l : start.lines) {
            // Without quantities every batch gets a share of what is left, rounded down to cents
            // (10 left at 1 quarter gives 2.5); with quantities all lines start at zero.
            l.qty = qtys.isEmpty() ? std::floor(l.left * quarters / 4.0 * 100) / 100 : 0;
            r.lines << l;
        }
        for (const auto &item : qtys) {
            const QString code = item.first;
            // Each given item fills the first line of its code still at zero, so a second quantity
            // for the same code takes the next such line; lines left at zero are saved as they
            // are.
            const auto it = std::find_if(r.lines.begin(), r.lines.end(),
                                         [&](const PurchaseReturnLine &l) { return l.kodeBrg == code && l.qty == 0; });
            // No free line of that code: refused, as the window would, before the store is asked.
            if (it == r.lines.end())
                return false;
            it->qty = item.second;
        }
        const auto res = store.save(r, Rights::all(), false);
        if (!res.ok())
            return false;
        m_names[name] = res.number;
        return true;
    }
    bool removeSentBack(const QString &name)
    {
        // Deletes a purchase return by its test name, with full rights.
        return PurchaseReturnStore(m_db, purchaseSettings()).remove(m_names.value(name), Rights::all(), false).ok();
    }
    bool removeWriteOff(const QString &name)
    {
        // Built with the same settings as writeOff, then removed by the test name.
        return MaterialRequestStore(m_db, {QStringLiteral("07"), m_metode, false})
            .remove(m_names.value(name), Rights::all(), false)
            .ok();
    }
    // The stored number behind a test name; randomRun uses it to count an invoice's lines.
    QString number(const QString &name) const { return m_names.value(name); }

    // Every figure the stock check names.
    void check(const QString &where)
    {
        // Every failure message starts with this label, so a failing check names the step that
        // broke it.
        const QByteArray at = where.toUtf8();
        for (const Item &item : kItems) {
            const QString code = QString::fromLatin1(item.code);
            const double onHand = num(m_db, "SELECT OnHand FROM Produk WHERE KodeBrg = ?", {code});
            // Nothing may ever be sold beyond what is on hand, so OnHand must not fall below zero
            // for any item.
            QVERIFY2(cents(onHand) >= 0, at.constData());
            if (item.stock) {
                // The card's last row, by highest ID, must carry a Saldo equal to OnHand, and all
                // the card's ins less its outs must come to the same figure.
                const double last = Db::toDouble(
                    m_db.scalar("SELECT Saldo FROM Persediaan WHERE KodeBrg = ? ORDER BY ID DESC LIMIT 1", {code}));
                const double card = num(m_db, "SELECT SUM(Qty1) - SUM(Qty2) FROM Persediaan WHERE KodeBrg = ?", {code});
                QVERIFY2(cents(last) == cents(onHand), (at + " card saldo " + item.code).constData());
                QVERIFY2(cents(card) == cents(onHand), (at + " card moves " + item.code).constData());
                // What a batch bought, in stock units (its unit's sizes and
                // factor): what it holds, what sales took and what went back to the vendor.
                QSqlQuery q = m_db.query(
                    "SELECT f.NoFaktur, f.Qty, f.Qty2, f.Satuan, f.Panjang, f.Lebar, f.QtySisa + COALESCE((SELECT "
                    "SUM(j.Qty) FROM PersediaanJual j WHERE j.FakturDetailID = f.ID), 0) + COALESCE((SELECT "
                    "SUM(r.QtyStok) FROM FakturReturDetail r WHERE r.FakturDetailID = f.ID), 0) FROM FakturDetail f "
                    "WHERE f.KodeBrg = ?",
                    {code});
                while (q.next()) {
                    // Converts the batch's bought quantity to stock units, with a null factor or
                    // size taken as one; a batch of M bought as 2 in M2 of 1.5 x 2 in boxes of 3
                    // should come to 18.
                    const double bought = StockUnits::stockQuantity(
                        Db::toDouble(q.value(1)), StockUnits::nullToOne(q.value(2)),
                        StockUnits::dimensi(m_db, Db::toText(q.value(3))), StockUnits::nullToOne(q.value(4)),
                        StockUnits::nullToOne(q.value(5)));
                    QVERIFY2(cents(bought) == cents(Db::toDouble(q.value(6))),
                             (at + " batch " + Db::toText(q.value(0)).toUtf8()).constData());
                }
                // The query is finished before the next one runs on the same connection.
                q.finish();
                // Under average cost (method 1) the batches need not hold what is on hand, so the
                // sum over them is checked only for batch costing.
                if (m_metode != 1)
                    QVERIFY2(cents(num(m_db, "SELECT SUM(QtySisa) FROM FakturDetail WHERE KodeBrg = ?", {code})) ==
                                 cents(onHand),
                             (at + " batches hold on hand " + item.code).constData());
            } else if (code != QLatin1String("S")) {
                // Kept off the card: on hand is the opening less what live invoices still hold.
                const double sold = num(m_db,
                                        "SELECT SUM(d.QtyOrder * d.Qty2) FROM InvoiceDetail d JOIN Invoice i "
                                        "ON i.NoInvoice = d.NoInvoice WHERE d.KodeBrg = ? AND NOT i.CANCELED",
                                        {code});
                const double back = num(m_db, "SELECT SUM(QtyStok) FROM InvoiceReturDetail WHERE KodeBrg = ?", {code});
                const double bought = num(m_db, "SELECT SUM(Qty * Qty2) FROM FakturDetail WHERE KodeBrg = ?", {code});
                const double sentBack = num(m_db, "SELECT SUM(QtyStok) FROM FakturReturDetail WHERE KodeBrg = ?", {code});
                // Service rows of a write-off are left out, so only goods reduce N.
                const double written = num(m_db, "SELECT SUM(QtyOrder) FROM MaterialRequestDetail WHERE KodeBrg = ? "
                                                  "AND NOT Jasa", {code});
                // Example: opening 30, sold 10, given back 10 and nothing bought, sent back or
                // written off gives 30 on hand.
                QVERIFY2(cents(item.opening - sold + back + bought - sentBack - written) == cents(onHand),
                         (at + " on hand " + item.code).constData());
            }
            // What live invoices still have to deliver, in stock units.
            const double toDeliver = num(
                m_db,
                "SELECT SUM(d.QtyOrder * d.Qty2 * (d.Qty - d.ItemAmbil - d.ItemReturLepas) / d.Qty) FROM InvoiceDetail d "
                "JOIN Invoice i ON i.NoInvoice = d.NoInvoice WHERE d.KodeBrg = ? AND d.Qty <> 0 AND NOT d.Jasa "
                "AND NOT i.CANCELED AND NOT i.COD",
                {code});
            const double onOrder = num(m_db, "SELECT OnOrder FROM Produk WHERE KodeBrg = ?", {code});
            // Checked for every item, S included, whose service lines drop out of the sum.
            QVERIFY2(cents(onOrder) == cents(toDeliver), (at + " on order " + item.code).constData());
        }
        // Every invoice keeps the pieces it has left to deliver: its lines'
        // (Qty - ItemAmbil) x Qty2, nothing for a cancelled invoice (its lines are gone).
        QSqlQuery left = m_db.query(
            "SELECT i.NoInvoice, i.PcsSisa, CAST(COALESCE((SELECT SUM((d.Qty - d.ItemAmbil) * COALESCE(d.Qty2, 1)) "
            "FROM InvoiceDetail d WHERE d.NoInvoice = i.NoInvoice), 0) AS DOUBLE PRECISION) FROM Invoice i");
        // On a mismatch the message shows both figures next to the invoice number.
        while (left.next())
            QVERIFY2(cents(Db::toDouble(left.value(1))) == cents(Db::toDouble(left.value(2))),
                     (at + " pieces left of " + Db::toText(left.value(0)).toUtf8() + ": kept " +
                      QByteArray::number(Db::toDouble(left.value(1))) + ", lines " +
                      QByteArray::number(Db::toDouble(left.value(2))))
                         .constData());
        left.finish();
        // The vendor owes what its invoices total less what went back.
        QVERIFY2(cents(num(m_db, "SELECT SaldoAkhir FROM Supplier WHERE KodeSup = 'V1'")) ==
                     cents(num(m_db, "SELECT SUM(Total) FROM Faktur WHERE KodeSup = 'V1'") -
                           num(m_db, "SELECT SUM(Total) FROM FakturRetur WHERE KodeSup = 'V1'")),
                 (at + " vendor").constData());
    }

private:
    // The connection every store and query in this class uses.
    Db &m_db;
    // Costing method: 1 is checked as average cost, other values as batch costing.
    int m_metode;
    SalesSettings m_settings;
    // Numbers invoices in order, counting only those that got past the stock test.
    int m_invoices = 0;
    // Test name to stored number, for invoices, returns, deliveries, packings, purchases, purchase
    // returns and write-offs alike.
    QHash<QString, QString> m_names;
    // Delivery or packing name to its invoice number, needed to undo either of them.
    QHash<QString, QString> m_deliveryOf;
};

} // namespace

class TestStockCheck : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so every run starts signed in for sales.
    void init() { signInForSales(); }

    // Written sequences, each step "sell <name> <code><qty>... [cod]",
    // "cancel <invoice>", "return <name> <invoice> <line>:<qty>...",
    // "delete <return>", "deliver <name> <invoice> [quarters of what is left]",
    // "undeliver <delivery>", "pack <name> <invoice>", "unpack <packing>",
    // "writeoff <name> <code><qty>...", "unwrite <write-off>", "buy <name>
    // <code><qty>...", "send <name> <purchase> <code><qty>...", "unsend
    // <purchase return>"; a step ending in "!" must be refused.
    void sequences_data()
    {
        // Each sequence runs once per costing method, so a row such as "fractions of a line,
        // costing 2" is the batch-costing run.
        QTest::addColumn<int>("metode");
        QTest::addColumn<QStringList>("steps");
        const QList<QPair<const char *, QStringList>> sequences{
            {"return part, the rest, delete both, cancel",
             {"sell a X12 M3 N2 S1", "return r1 a 1:5 2:1", "cancel a !", "return r2 a 1:7 2:2 3:2 4:1",
              "return r3 a 1:1 !", "delete r1", "delete r2", "cancel a"}},
            {"one item on two lines, cash on delivery",
             {"sell a X4 X6 M1 cod", "return r1 a 2:6 1:1", "delete r1", "return r2 a 1:4 2:6 3:1", "sell b X41 !",
              "sell b X35", "delete r2 !", "cancel b", "delete r2"}},
            {"returned goods sold again",
             {"sell a X40", "return r1 a 1:10", "sell b X10", "delete r1 !", "return r2 b 1:10", "delete r1",
              "delete r2 !", "cancel b !", "cancel a", "delete r2", "cancel b", "delete r1 !"}},
            {"delivered in part, then returned",
             {"sell a X8 M2 N4 S1", "deliver d1 a 2", "return r1 a 1:6 2:1 3:1 4:1", "undeliver d1 !", "deliver d2 a",
              "deliver d3 a !", "delete r1", "deliver d3 a", "return r2 a 1:8 2:2 3:4 4:1", "delete r2",
              "cancel a !"}},
            {"delivered, undelivered, cancelled",
             {"sell a X5 M1 S2", "deliver d1 a 1", "deliver d2 a", "undeliver d2", "undeliver d1", "cancel a"}},
            {"packed, delivered, returned, each undone",
             {"sell a X6 M2 S1", "pack k1 a", "deliver d1 a 2", "return r1 a 1:1 2:1", "undeliver d1 !", "delete r1",
              "undeliver d1", "unpack k1", "pack k2 a", "deliver d2 a", "undeliver d2", "unpack k2", "cancel a"}},
            {"an item off the card sold again",
             {"sell a N10", "return r1 a 1:10", "sell b N25", "delete r1 !", "cancel b", "delete r1", "cancel a"}},
            {"bought, then sold and returned",
             {"sell a X41 !", "buy p1 X5 M2 N3 S1", "sell a X45 M10 N33", "return r1 a 1:5 2:1 3:3", "delete r1",
              "buy p2 X2.5 X1 M0.5", "sell b X3.5 M1", "cancel a", "cancel b", "sell c X48.5 M15 N34 !",
              "sell c X48.5 M15"}},
            {"bought, sent back, sold, the return deleted",
             {"buy p1 X10 M2 N5 S2", "send q1 p1 X4 M1 N3 S1", "send q2 p1 X6.01 !", "sell a X46", "send q2 p1 X0.01 !",
              "unsend q1", "send q3 p1 X4 M2 N5 S2", "send q4 p1 X0.01 !", "cancel a", "send q4 p1 X4", "unsend q3",
              "unsend q4"}},
            {"fractions of a line",
             {"sell a M2.5 X0.5", "return r1 a 1:0.5 2:0.25", "return r2 a 1:2 2:0.25", "delete r1",
              "return r3 a 1:0.5 2:0.25", "return r4 a 1:0.01 !"}},
            {"written off, sold, given back",
             {"writeoff w1 X12 M30 N5 S2", "sell a X20", "writeoff w2 X5 X4 !", "writeoff w2 X8 M91 !",
              "writeoff w2 X8 M90", "sell b X1 !", "unwrite w1", "sell b X12", "return r1 b 1:2", "unwrite w2",
              "writeoff w3 X10 N30", "unwrite w3", "cancel a"}},
        };
        // Methods 1 and 2 each take every written sequence, giving twice as many rows as
        // sequences.
        for (int metode : {1, 2})
            for (const auto &[name, steps] : sequences)
                QTest::addRow("%s, costing %d", name, metode) << metode << steps;
    }
    void sequences()
    {
        QFETCH(int, metode);
        QFETCH(QStringList, steps);
        // Each row gets its own database, booked afresh, so the sequences do not share state.
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        Books books(db, metode);
        // The opening books must already pass before any step runs.
        books.check(QStringLiteral("opening"));
        for (const QString &step : std::as_const(steps)) {
            QStringList w = step.split(u' ', Qt::SkipEmptyParts);
            // A trailing "!" marks a step that must be refused; it is dropped before the words are
            // read.
            const bool refused = w.last() == QLatin1String("!");
            if (refused)
                w.removeLast();
            bool done = false;
            if (w[0] == QLatin1String("sell")) {
                QList<QPair<QString, double>> lines;
                bool cod = false;
                // Each word is a one-letter code followed by its quantity, so "X2.5" sells 2.5 of
                // X; the word "cod" marks the invoice cash on delivery instead.
                for (const QString &l : w.mid(2)) {
                    if (l == QLatin1String("cod"))
                        cod = true;
                    else
                        lines << qMakePair(l.left(1), l.mid(1).toDouble());
                }
                done = books.sell(w[1], lines, cod);
            } else if (w[0] == QLatin1String("cancel")) {
                done = books.cancel(w[1]);
            } else if (w[0] == QLatin1String("return")) {
                QList<QPair<int, double>> lines;
                for (const QString &l : w.mid(3))
                    lines << qMakePair(l.section(u':', 0, 0).toInt(), l.section(u':', 1).toDouble());
                done = books.giveBack(w[1], w[2], lines);
            } else if (w[0] == QLatin1String("delete")) {
                done = books.removeReturn(w[1]);
            } else if (w[0] == QLatin1String("deliver")) {
                // Without a share the whole of what is left is delivered (4 quarters).
                done = books.deliver(w[1], w[2], w.size() > 3 ? w[3].toInt() : 4);
            } else if (w[0] == QLatin1String("undeliver")) {
                done = books.undeliver(w[1]);
            } else if (w[0] == QLatin1String("pack")) {
                done = books.pack(w[1], w[2]);
            } else if (w[0] == QLatin1String("unpack")) {
                done = books.unpack(w[1]);
            } else if (w[0] == QLatin1String("buy")) {
                QList<QPair<QString, double>> lines;
                for (const QString &l : w.mid(2))
                    lines << qMakePair(l.left(1), l.mid(1).toDouble());
                done = books.purchase(w[1], lines);
            } else if (w[0] == QLatin1String("send")) {
                QList<QPair<QString, double>> qtys;
                for (const QString &q : w.mid(3))
                    qtys << qMakePair(q.left(1), q.mid(1).toDouble());
                // Quantities are always given here, so the share of 0 quarters is never used.
                done = books.sendBack(w[1], w[2], 0, qtys);
            } else if (w[0] == QLatin1String("unsend")) {
                done = books.removeSentBack(w[1]);
            } else if (w[0] == QLatin1String("writeoff")) {
                QList<QPair<QString, double>> lines;
                for (const QString &l : w.mid(2))
                    lines << qMakePair(l.left(1), l.mid(1).toDouble());
                done = books.writeOff(w[1], lines);
            } else if (w[0] == QLatin1String("unwrite")) {
                done = books.removeWriteOff(w[1]);
            } else {
                // An unknown verb fails the row at once instead of passing silently.
                QFAIL(qPrintable(step));
            }
            // A step must go through exactly when it is not marked refused; e.g. "sell a X41 !"
            // must fail with only 40 of X on hand, while after "buy p1 X5" the 45 asked for must
            // pass.
            QVERIFY2(done != refused, qPrintable(step));
            // The books are checked after every step, refused ones included, since a refusal must
            // leave them whole.
            books.check(step);
            // Stops at the first failure so later steps do not bury its message.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A fixed-seed random run over both costings.
    void randomRun_data()
    {
        // One row per costing method, each with its own seed below.
        QTest::addColumn<int>("metode");
        QTest::newRow("average cost") << 1;
        QTest::newRow("batches") << 2;
    }
    void randomRun()
    {
        QFETCH(int, metode);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        book(db);
        Books books(db, metode);
        // The seed depends on the method, so each costing replays its own fixed sequence on every
        // run.
        std::mt19937 rng(20241 + metode);
        // A uniform draw from 0 to n - 1.
        auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        QStringList invoices, returns, deliveries, writeOffs, purchases, sentBack;
        int written = 0, unwritten = 0, sent = 0, unsent = 0, delivered = 0;
        int done = 0;
        const char *codes[] = {"X", "M", "N", "S"};
        for (int step = 0; step < 250; ++step) {
            // Seventeen kinds: 11 write off, 12 undo one, 13-14 buy, 15 send back and 16 undo one
            // when there is something to act on, 0-2 sell, 3 cancel, 4-7 return, 8-9 deliver or
            // undeliver, and the rest delete a return. A 15 or 16 with nothing to act on falls
            // through to the sale and return branches.
            const int kind = pick(17);
            QString what;
            if (kind == 11) {
                QList<QPair<QString, double>> lines;
                const int n = 1 + pick(2);
                for (int i = 0; i < n; ++i)
                    lines << qMakePair(QString::fromLatin1(codes[pick(4)]), double(1 + pick(6)) / (pick(3) == 0 ? 4 : 1));
                const QString name = QStringLiteral("w%1").arg(step);
                what = QStringLiteral("writeoff ") + name;
                if (books.writeOff(name, lines)) {
                    writeOffs << name;
                    ++done;
                    ++written;
                }
            } else if (kind == 12) {
                // With no write-off standing this step does nothing, and its label stays empty.
                if (!writeOffs.isEmpty()) {
                    const QString name = writeOffs[pick(int(writeOffs.size()))];
                    what = QStringLiteral("unwrite ") + name;
                    if (books.removeWriteOff(name)) {
                        writeOffs.removeAll(name);
                        ++done;
                        ++unwritten;
                    }
                }
            } else if (kind == 15 && !purchases.isEmpty()) {
                const QString purchase = purchases[pick(int(purchases.size()))];
                const QString name = QStringLiteral("q%1").arg(step);
                what = QStringLiteral("send ") + name + u' ' + purchase;
                // Sends back 1 to 4 quarters of what the purchase's batches have left.
                if (books.sendBack(name, purchase, 1 + pick(4))) {
                    sentBack << name;
                    ++sent;
                    ++done;
                }
            } else if (kind == 16 && !sentBack.isEmpty()) {
                const QString name = sentBack[pick(int(sentBack.size()))];
                what = QStringLiteral("unsend ") + name;
                if (books.removeSentBack(name)) {
                    sentBack.removeAll(name);
                    ++unsent;
                    ++done;
                }
            } else if (kind >= 13 && kind <= 14) {
                QList<QPair<QString, double>> lines;
                const int n = 1 + pick(3);
                for (int i = 0; i < n; ++i)
                    lines << qMakePair(QString::fromLatin1(codes[pick(4)]), double(1 + pick(12)) / (pick(3) == 0 ? 4 : 1));
                const QString name = QStringLiteral("p%1").arg(step);
                what = QStringLiteral("buy ") + name;
                if (books.purchase(name, lines)) {
                    purchases << name;
                    ++done;
                }
            } else if (kind < 3 || invoices.isEmpty()) {
                QList<QPair<QString, double>> lines;
                const int n = 1 + pick(3);
                for (int i = 0; i < n; ++i)
                    lines << qMakePair(QString::fromLatin1(codes[pick(4)]), double(1 + pick(8)) / (pick(4) == 0 ? 4 : 1));
                const QString name = QStringLiteral("i%1").arg(step);
                what = QStringLiteral("sell ") + name;
                if (books.sell(name, lines, pick(5) == 0)) {
                    invoices << name;
                    ++done;
                }
            } else if (kind < 4) {
                const QString name = invoices[pick(int(invoices.size()))];
                what = QStringLiteral("cancel ") + name;
                if (books.cancel(name)) {
                    // A cancelled invoice leaves the pool, so it is not picked again.
                    invoices.removeAll(name);
                    ++done;
                }
            } else if (kind < 8) {
                const QString inv = invoices[pick(int(invoices.size()))];
                const QString no = books.number(inv);
                const qint64 lines = count(db, "SELECT COUNT(*) FROM InvoiceDetail WHERE NoInvoice = ?", {no});
                QList<QPair<int, double>> parts;
                const int n = 1 + pick(2);
                // Lines are drawn by number from the invoice's count; an invoice with no lines
                // gets an empty return.
                for (int i = 0; i < n && lines > 0; ++i) {
                    const int noUrut = 1 + pick(int(lines));
                    const double left = num(db, "SELECT Qty - QtyRetur FROM InvoiceDetail WHERE NoInvoice = ? AND "
                                                "NoUrutNota = ?",
                                            {no, noUrut});
                    // Mostly within what is left, now and then above it.
                    const double q = pick(8) == 0 ? left + 1 : std::floor(left * (1 + pick(4)) / 4 * 100) / 100;
                    parts << qMakePair(noUrut, q);
                }
                const QString name = QStringLiteral("r%1").arg(step);
                what = QStringLiteral("return ") + name + u' ' + inv;
                if (books.giveBack(name, inv, parts)) {
                    returns << name;
                    ++done;
                }
            } else if (kind < 10 && pick(2) == 0) {
                const QString inv = invoices[pick(int(invoices.size()))];
                const QString name = QStringLiteral("d%1").arg(step);
                what = QStringLiteral("deliver ") + name + u' ' + inv;
                if (books.deliver(name, inv, 1 + pick(4))) {
                    deliveries << name;
                    ++delivered;
                    ++done;
                }
            } else if (kind < 10 && !deliveries.isEmpty()) {
                const QString name = deliveries[pick(int(deliveries.size()))];
                what = QStringLiteral("undeliver ") + name;
                if (books.undeliver(name)) {
                    deliveries.removeAll(name);
                    ++done;
                }
            } else if (!returns.isEmpty()) {
                const QString name = returns[pick(int(returns.size()))];
                what = QStringLiteral("delete ") + name;
                if (books.removeReturn(name)) {
                    returns.removeAll(name);
                    ++done;
                }
            }
            // Checked after every step, whether or not it went through, with the step number and
            // what was tried.
            books.check(QStringLiteral("step %1: %2").arg(step).arg(what));
            if (QTest::currentTestFailed())
                return;
        }
        // The run must have done enough of each kind for the checks to mean something: most steps
        // through, over ten sales returns, several deliveries, over twenty purchases, and purchase
        // returns and write-offs both saved and deleted.
        QVERIFY(done > 120); // most steps went through
        QVERIFY(count(db, "SELECT COUNT(*) FROM InvoiceRetur") > 10);
        QVERIFY(delivered > 3); // deliveries made (some undelivered again)
        QVERIFY(count(db, "SELECT COUNT(*) FROM Faktur") > 20);
        QVERIFY(sent > 5 && unsent > 2); // purchase returns saved and deleted
        QVERIFY2(written > 5, qPrintable(QString::number(written)));
        QVERIFY2(unwritten > 2, qPrintable(QString::number(unwritten)));
    }
};

// Builds the runner that executes every test function above.
QTEST_MAIN(TestStockCheck)
#include "tst_stockcheck.moc"
