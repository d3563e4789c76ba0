// LUMERAK_BOTH_ENGINES
// A document's stock moved in sets: every line at once (moveLines,
// receiveLines, readRows, and the returns' putBackLines, takeBackLines,
// takeFromLayers, giveToLayers) leaves the products, the layers, the stock card and
// the trail exactly as the lines moved one after another do, lines of one
// product taken in line order, one stock-card and trail row per line and
// layer in line order.
#include "masterdata/StockEffects.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QSqlRecord>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Every figure the stock effects write, row by row (amounts at cents).
QStringList figures(Db &db)
{
    // Each row becomes one pipe-joined line. A cell whose text parses as a number is stored as
    // that number times 10000, rounded, so tiny floating-point differences between the two runs do
    // not fail the comparison. All other cells go through Db::toText.
    QStringList out;
    auto rows = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool isNum = false;
                // Numeric text in a text column is scaled like a real number. Null values are
                // never scaled and are passed to Db::toText.
                const double d = v.toString().toDouble(&isNum);
                cells << (isNum && !v.isNull() ? QString::number(qRound64(d * 10000)) : Db::toText(v));
            }
            out << cells.join(u'|');
        }
    };
    // Every table is read in key order, so the two databases being compared line up row by row.
    rows("SELECT KodeBrg, OnHand, OnOrder, QGudang, HPPRata, HPPAkhir, HPPAwal, HargaBeli, PecahanBeli, SatuanBeli, "
         "Satuan, Pecahan, HargaJual, PecahanJual FROM Produk ORDER BY KodeBrg");
    // The layers: how much of each is left and how much has been returned.
    rows("SELECT ID, KodeBrg, QtySisa, QtyRetur FROM FakturDetail ORDER BY ID");
    // The stock card, with its in and out figures and the running balance.
    rows("SELECT ID, NoJurnal, Memo, KodeBrg, Satuan, Pecahan, Qty1, Harga1, QtySisa, Qty2, Harga2, Saldo "
         "FROM Persediaan ORDER BY ID");
    // The sales trail, which links each sold quantity to the layer and card row it came from.
    rows("SELECT ID, NoInvoice, NoPO, KodeBrg, Qty, Harga, FakturDetailID, PersediaanID FROM PersediaanJual ORDER BY ID");
    return out;
}

// Books with products of every kind: P and Q on layers and the card, R kept at
// the average cost, S a service, T without units or prices.
void books(Db &db)
{
    addProduct(db, {"P", 15, 10});
    addProduct(db, {"Q", 6, 7});
    addProduct(db, {"R", 4, 3, 2});
    addProduct(db, {"S", 0, 0, 1, true});
    // T is inserted by hand with only a type, OnHand and HPPRata, so it has no units or prices.
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, Tipe, OnHand, HPPRata) VALUES ('T', 'Item T', 1, 0, 0)");
    // P and Q get stock-card rows; P gets two layers, F1 and F3, so a sale of P can reach past the
    // first one.
    addCardIn(db, "P", 15, 10);
    addCardIn(db, "Q", 6, 7);
    addLayer(db, "F1", "P", 5, 1, 40, 5);
    addLayer(db, "F2", "Q", 6, 1, 42, 6);
    addLayer(db, "F3", "P", 10, 1, 120, 10);
}

// One document line. Prices are given by position (see linesOf), so a line that is matched to the
// wrong row shows up as a different figure.
struct Line {
    QString code;
    double qty;
    double price;
};

// A unit moving stock line by line holds its products first, in code order,
// as every store's unit does.
void holdCodes(StockEffects &stock, const QList<Line> &lines)
{
    // Codes are passed in line order with any repeats left in. Any sorting or deduplication is up
    // to hold.
    QStringList codes;
    for (const Line &l : lines)
        codes << l.code;
    stock.hold(codes);
}

// "code:quantity, ..." as lines.
QList<Line> linesOf(const QString &text)
{
    // Each part is "code:quantity". The price is 20 plus the line's position: "P:3,Q:2" gives
    // {P,3,20} and {Q,2,21}.
    QList<Line> out;
    for (const QString &part : text.split(u',')) {
        const QStringList f = part.split(u':');
        out << Line{f[0], f[1].toDouble(), 20.0 + out.size()};
    }
    return out;
}

// Builds the outgoing line with the fixed unit PCS and name "Item <code>". The line's price is not
// carried over.
StockOut stockOut(const Line &l)
{
    StockOut o;
    o.kodeBrg = l.code;
    o.namaBrg = "Item " + l.code;
    o.satuan = "PCS";
    o.quantity = l.qty;
    return o;
}

// What a pass names and moves, as text.
QString passText(const ReturnPass &p)
{
    // An empty id prints as "-", so a pass with no trail, layer or card row still compares as
    // text.
    auto id = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    // Amounts are scaled by 10000 and rounded, as in figures, so both ways must agree to four
    // decimal places.
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
        .arg(id(p.trailId), id(p.fakturDetailId), id(p.persediaanId), p.noPO)
        .arg(qRound64(p.qty * 10000))
        .arg(qRound64(p.harga * 10000))
        .arg(qRound64(p.cardBefore * 10000));
}

QString takeText(const LayerTake &t)
{
    // The three flags print as digits, then the card row and the quantity taken from it. A take
    // with no card row gives something like "100/-/20000".
    return QStringLiteral("%1%2%3/%4/%5")
        .arg(int(t.taken))
        .arg(int(t.shortLayer))
        .arg(int(t.shortOnHand))
        .arg(t.cardId ? QString::number(*t.cardId) : QStringLiteral("-"))
        .arg(qRound64(t.cardTaken * 10000));
}

} // namespace

// Each test builds the same books twice in fresh databases, once line by line and once with the
// set call, and requires the same tables and results from both.
class TestStockSets : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each scenario starts signed in for sales.
    void init() { signInForSales(); }

    // Goods going out: the lines moved and costed one by one, and all at once.
    void outInSets_data()
    {
        // Going by the row names, 2 costs from layers and 1 at the average cost; costMethodOf
        // turns it into a CostMethod.
        QTest::addColumn<int>("metodeHPP");
        QTest::addColumn<QString>("lines"); // code:quantity, ...
        // P comes twice, so the second P line must see the stock and layers the first one left. S
        // is the service product.
        QTest::newRow("layers, two lines of one product") << 2 << "P:3,Q:2,P:6,R:1,S:2";
        // Twelve and then nine of P asks for more than P's layers are meant to hold, so the second
        // line runs short.
        QTest::newRow("layers run short") << 2 << "P:12,P:9,Q:7";
        QTest::newRow("average cost") << 1 << "Q:2,P:4,Q:3,T:1";
    }
    void outInSets()
    {
        QFETCH(int, metodeHPP);
        QFETCH(QString, lines);
        QList<Line> given;
        // Same parsing and position-based prices as linesOf.
        for (const QString &part : lines.split(u',')) {
            const QStringList f = part.split(u':');
            given << Line{f[0], f[1].toDouble(), 20.0 + given.size()};
        }
        const StockDocument doc{"INV-1", "SO-1", QDate(2024, 3, 5), "part", "whole"};
        // Same outgoing line as stockOut builds.
        auto outOf = [](const Line &l) {
            StockOut o;
            o.kodeBrg = l.code;
            o.namaBrg = "Item " + l.code;
            o.satuan = "PCS";
            o.quantity = l.qty;
            return o;
        };
        QStringList oneByOne, inSets;
        QList<double> costsOne, costsSets;
        // The pass with sets false runs first and fills oneByOne. Each pass opens its own test
        // database, so nothing carries over between them.
        for (const bool sets : {false, true}) {
            LUMERAK_TEST_DB(t);
            Db &db = t.db();
            // Records any question the code asks; both runs must finish without asking one.
            PrompterScope prompts;
            books(db);
            QList<double> &costs = sets ? costsSets : costsOne;
            // The unit of work must commit, otherwise the figures compared would be from a
            // database that was never written.
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                // Both paths collect rows before moving, so any difference comes from the set
                // calls alone.
                stock.collectRows();
                const CostMethod method = costMethodOf(metodeHPP);
                if (sets) {
                    std::vector<LineMove> moves;
                    for (const Line &l : given)
                        moves.push_back({l.code, -l.qty, l.qty, l.price});
                    // Results come back one per move, in the same order, which is why after[i]
                    // belongs to given[i].
                    const std::vector<ProductStock> after = stock.moveLines(moves, true, true);
                    QStringList codes;
                    for (const Line &l : given)
                        codes << l.code;
                    // Rows are read only after all lines have moved, then each line is costed in
                    // order.
                    stock.readRows(codes, method);
                    // The level before a line is rebuilt from the level after it: a line of 3 that
                    // leaves 12 was taken from 15.
                    for (int i = 0; i < given.size(); ++i)
                        costs << stock.takeOut(doc, outOf(given[i]), after[size_t(i)],
                                               after[size_t(i)].onHand + given[i].qty, method);
                } else {
                    // The one-by-one path holds its products before the first move, as the store's
                    // units do.
                    holdCodes(stock, given);
                    for (const Line &l : given) {
                        // The line's price is passed to move as the sales default.
                        const SalesDefaults defaults{l.price};
                        const ProductStock after = stock.move(l.code, -l.qty, l.qty, &defaults, true);
                        costs << stock.takeOut(doc, outOf(l), after, after.onHand + l.qty, method);
                    }
                }
                // Both paths flush before the unit commits, so any buffered writes reach the
                // tables being compared.
                stock.flush();
            }));
            // Any question asked means the code needed input it should not need here.
            QCOMPARE(prompts->asked.size(), 0);
            (sets ? inSets : oneByOne) = figures(db);
        }
        QCOMPARE(inSets, oneByOne);
        QCOMPARE(costsSets.size(), costsOne.size());
        // Costs are compared line by line, rounded to cents.
        for (int i = 0; i < costsOne.size(); ++i)
            QCOMPARE(cents(costsSets[i]), cents(costsOne[i]));
    }

    // A sales return and its delete: the goods put back into the sale's
    // trail line by line, and all at once; then taken back the same two ways.
    void salesReturnInSets_data()
    {
        QTest::addColumn<int>("metodeHPP");
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("returned");
        // Both P lines are returned in part, and S is returned in part as well.
        QTest::newRow("layers, two lines of one product") << 2 << "P:3,Q:2,P:6,R:1,S:2" << "P:2,Q:2,P:5,R:1,S:1";
        // Three and three of P come back after only four were sold, and two of Q after one was
        // sold, so the trail cannot cover everything returned.
        QTest::newRow("more back than the trail holds") << 2 << "P:4,Q:1" << "P:3,Q:2,P:3";
        QTest::newRow("average cost") << 1 << "Q:2,P:4,Q:3,T:1" << "Q:4,P:1,T:1";
    }
    void salesReturnInSets()
    {
        QFETCH(int, metodeHPP);
        QFETCH(QString, sold);
        QFETCH(QString, returned);
        // The sale and the return both get position-based prices from linesOf.
        const QList<Line> sale = linesOf(sold);
        const QList<Line> back = linesOf(returned);
        const CostMethod method = costMethodOf(metodeHPP);
        const StockDocument saleDoc{"INV-1", "SO-1", QDate(2024, 3, 5), "part", "whole"};
        const StockDocument retDoc{"RET-1", "RET-1", QDate(2024, 3, 8), "Sales Return No.RET-1"};
        const StockDocument delDoc{"RET-1", "RET-1", QDate(2024, 3, 9), "Sales Return (DELETE) No.RET-1"};
        // Index 0 holds the one-by-one run and index 1 the set run, because the bool loop variable
        // is used as the index.
        QStringList afterReturn[2], afterDelete[2], passes[2];
        for (const bool sets : {false, true}) {
            LUMERAK_TEST_DB(t);
            Db &db = t.db();
            PrompterScope prompts;
            books(db);
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                stock.collectRows();
                // The sale itself is posted line by line in both runs, so both start from the same
                // trail and only the return and its delete differ.
                holdCodes(stock, sale);
                for (const Line &l : sale) {
                    const ProductStock after = stock.move(l.code, -l.qty, 0);
                    stock.takeOut(saleDoc, stockOut(l), after, after.onHand + l.qty, method);
                }
                stock.flush();
            }));
            // One list of passes per returned line, in the order of back.
            std::vector<std::vector<ReturnPass>> took;
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                took.clear();
                if (sets) {
                    std::vector<LineMove> moves;
                    for (const Line &l : back)
                        moves.push_back({l.code, l.qty, 0});
                    const std::vector<ProductStock> after = stock.moveLines(moves, false, false);
                    std::vector<StockEffects::PutBackLine> lines;
                    for (int i = 0; i < back.size(); ++i)
                        lines.push_back({stockOut(back[i]), after[size_t(i)], after[size_t(i)].onHand - back[i].qty});
                    // Returns one list of passes per line, in line order, just as repeated putBack
                    // calls build them.
                    took = stock.putBackLines(saleDoc, retDoc, lines);
                } else {
                    holdCodes(stock, back);
                    for (const Line &l : back) {
                        const ProductStock after = stock.move(l.code, l.qty, 0);
                        took.push_back(stock.putBack(saleDoc, retDoc, stockOut(l), after, after.onHand - l.qty));
                    }
                }
            }));
            // Snapshot taken after the return and before its delete.
            afterReturn[sets] = figures(db);
            std::vector<ReturnPass> all;
            // The passes are flattened in line order, both for comparison and for the canTakeBack
            // check.
            for (const auto &line : took)
                for (const ReturnPass &p : line) {
                    passes[sets] << passText(p);
                    all.push_back(p);
                }
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                // Both runs check that every recorded pass can still be undone before anything is
                // deleted.
                QVERIFY(stock.canTakeBack(all));
                if (sets) {
                    std::vector<LineMove> moves;
                    for (const Line &l : back)
                        moves.push_back({l.code, -l.qty, 0});
                    const std::vector<ProductStock> after = stock.moveLines(moves, false, false);
                    std::vector<StockEffects::TakeBackLine> lines;
                    for (int i = 0; i < back.size(); ++i)
                        lines.push_back({stockOut(back[i]), after[size_t(i)], took[size_t(i)],
                                         after[size_t(i)].onHand + back[i].qty});
                    stock.takeBackLines(delDoc, lines);
                } else {
                    holdCodes(stock, back);
                    for (int i = 0; i < back.size(); ++i) {
                        const ProductStock after = stock.move(back[i].code, -back[i].qty, 0);
                        stock.takeBack(delDoc, stockOut(back[i]), after, took[size_t(i)], after.onHand + back[i].qty);
                    }
                }
            }));
            QCOMPARE(prompts->asked.size(), 0);
            afterDelete[sets] = figures(db);
        }
        // The passes must match first; the tables are compared after the return and again after
        // the delete.
        QCOMPARE(passes[1], passes[0]);
        QCOMPARE(afterReturn[1], afterReturn[0]);
        QCOMPARE(afterDelete[1], afterDelete[0]);
    }

    // A purchase return and its delete: the lines sent out of their layers
    // one by one, and all at once (a short layer or OnHand writes nothing);
    // then given back the same two ways, the last line first.
    void purchaseReturnInSets_data()
    {
        // The numbers 1 to 4 pick layers F1 to F4 through layerIds.
        QTest::addColumn<QString>("lines"); // layer:quantity, ... (layers 1 to 4)
        QTest::addColumn<bool>("taken");
        QTest::newRow("two lines of one layer, a service") << "1:2,2:3,1:2,3:4,4:1" << true;
        // Five of Q is all of Q's OnHand once it is lowered to 5 below.
        QTest::newRow("the last of OnHand") << "2:5,3:9" << true;
        // P's layer F1 gives out on the third line, after two and then four have been taken from
        // it.
        QTest::newRow("a layer short") << "1:2,3:4,1:4" << false;
        // Four and then two of Q's layer add up to six, which is more than Q's OnHand of 5.
        QTest::newRow("OnHand short") << "2:4,2:2,3:1" << false;
    }
    void purchaseReturnInSets()
    {
        QFETCH(QString, lines);
        QFETCH(bool, taken);
        const StockDocument retDoc{"PR-1", "F1", QDate(2024, 3, 8), "Purchases Return No. PR-1"};
        const StockDocument delDoc{"PR-1", "F1", QDate(2024, 3, 9), "Purchases Return (DELETE) P.O No. PR-1"};
        QStringList afterReturn[2], afterDelete[2], takes[2], before;
        for (const bool sets : {false, true}) {
            LUMERAK_TEST_DB(t);
            Db &db = t.db();
            PrompterScope prompts;
            books(db);
            // Layers that came in with stock-card rows of their own; Q's OnHand is 5.
            db.exec("UPDATE FakturDetail SET PersediaanID = (SELECT MIN(ID) FROM Persediaan WHERE KodeBrg = 'P') "
                    "WHERE NoFaktur = 'F1'");
            db.exec("UPDATE FakturDetail SET PersediaanID = (SELECT MIN(ID) FROM Persediaan WHERE KodeBrg = 'Q') "
                    "WHERE NoFaktur = 'F2'");
            // Q's OnHand is lowered below what its layer holds, so the OnHand-short case can
            // happen.
            db.exec("UPDATE Produk SET OnHand = 5, QGudang = 5 WHERE KodeBrg = 'Q'");
            db.exec("UPDATE Produk SET QGudang = OnHand WHERE KodeBrg <> 'Q'");
            // A layer for the service S, so a service line also runs through takeFromLayer.
            addLayer(db, "F4", "S", 3, 1, 30, 3);
            // The state before any return; a rolled-back return must leave exactly this.
            before = figures(db);
            auto layer = [&](const char *noFaktur) {
                return db.scalar("SELECT ID FROM FakturDetail WHERE NoFaktur = ?", {QString::fromLatin1(noFaktur)})
                    .toLongLong();
            };
            // Entry 0 is a placeholder, so the layer numbers 1 to 4 index the list directly.
            const QList<qint64> layerIds{0, layer("F1"), layer("F2"), layer("F3"), layer("F4")};
            struct Out {
                qint64 layer;
                StockOut out;
                double value;
            };
            QList<Out> outs;
            for (const QString &part : lines.split(u',')) {
                const QStringList f = part.split(u':');
                const qint64 layer = layerIds[f[0].toInt()];
                const QString code = Db::toText(db.scalar("SELECT KodeBrg FROM FakturDetail WHERE ID = ?", {layer}));
                // The value is the quantity times 7.5 plus the line's position: a second line of 3
                // is worth 3 × 8.5 = 25.5.
                outs << Out{layer, stockOut(Line{code, f[1].toDouble(), 0}), f[1].toDouble() * (7.5 + outs.size())};
            }
            std::vector<LayerTake> took;
            const bool committed = UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                took.clear();
                QStringList codes;
                for (const Out &o : outs)
                    codes << o.out.kodeBrg;
                // Products are held once before either path, and every line uses its product's row
                // as held.
                const QHash<QString, ProductStock> products = stock.hold(codes);
                if (sets) {
                    std::vector<StockEffects::LayerOut> set;
                    for (const Out &o : outs)
                        set.push_back({o.layer, o.out, products.value(o.out.kodeBrg), o.value, o.out.quantity});
                    took = stock.takeFromLayers(retDoc, set);
                    // The lines after a short one are not taken (the one-by-one walk stops there).
                    const auto shortOne = std::find_if(took.begin(), took.end(),
                                                       [](const LayerTake &lt) { return !lt.taken; });
                    if (shortOne != took.end())
                        took.erase(shortOne + 1, took.end());
                } else {
                    for (const Out &o : outs) {
                        took.push_back(stock.takeFromLayer(retDoc, o.layer, o.out, products.value(o.out.kodeBrg),
                                                           o.value, o.out.quantity));
                        // One-by-one stops at the first short line, and that short take stays as
                        // the last entry.
                        if (!took.back().taken)
                            break;
                    }
                }
                // A short last take rolls the unit back, so the expected commit result is taken
                // from the row data.
                if (!took.back().taken)
                    u.rollback(); // as the store does
            });
            QCOMPARE(committed, taken);
            for (const LayerTake &lt : took)
                takes[sets] << takeText(lt);
            afterReturn[sets] = figures(db);
            // Nothing was written, so there is no delete to run and only the takes are compared.
            if (!taken) {
                QCOMPARE(afterReturn[sets], before);
                continue;
            }
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                QStringList codes;
                for (const Out &o : outs)
                    codes << o.out.kodeBrg;
                const QHash<QString, ProductStock> products = stock.hold(codes);
                std::vector<StockEffects::LayerBack> set;
                // Lines are given back last first. took[i] still belongs to outs[i] because both
                // are indexed by the original position.
                for (int i = outs.size() - 1; i >= 0; --i)
                    set.push_back({outs[i].layer, outs[i].out, products.value(outs[i].out.kodeBrg), outs[i].value,
                                   outs[i].out.quantity, took[size_t(i)]});
                if (sets) {
                    // The set call takes the list in the order already built, with the last line
                    // first.
                    stock.giveToLayers(delDoc, set);
                } else {
                    for (const StockEffects::LayerBack &b : set)
                        stock.giveToLayer(delDoc, b.layerId, b.in, b.product, b.value, b.layerUnits, b.took);
                }
            }));
            QCOMPARE(prompts->asked.size(), 0);
            afterDelete[sets] = figures(db);
        }
        QCOMPARE(takes[1], takes[0]);
        QCOMPARE(afterReturn[1], afterReturn[0]);
        QCOMPARE(afterDelete[1], afterDelete[0]);
    }

    // Goods coming in: a purchase's lines received one by one, and all at once.
    void inInSets_data()
    {
        // Quantities are in the line's own unit; net is the line's amount.
        QTest::addColumn<QString>("lines"); // code:quantity:net, ...
        QTest::newRow("two lines of one product") << "P:5:60,Q:2:15,P:3:33.5,S:1:9";
        // T starts at OnHand -2 (set below), and T arrives in two lines, so the first receipt has
        // to lift negative stock.
        QTest::newRow("fill-ins, negative stock") << "T:4:10,T:2:9,R:1:2";
    }
    void inInSets()
    {
        QFETCH(QString, lines);
        QList<StockIn> given;
        for (const QString &part : lines.split(u',')) {
            const QStringList f = part.split(u':');
            StockIn in;
            in.kodeBrg = f[0];
            in.namaBrg = "Item " + f[0];
            // Lines at odd positions come in BOXes of 12: in the first row, Q:2 is the second
            // line, so it becomes 24 stock units.
            in.satuan = given.size() % 2 ? "BOX" : "PCS";
            in.unitFactor = given.size() % 2 ? 12 : 1;
            in.quantity = f[1].toDouble() * in.unitFactor;
            in.netto = f[2].toDouble();
            given << in;
        }
        const StockDocument doc{"PO-1", "PO-1", QDate(2024, 3, 5), "P.O. Number PO-1", "P.O. Number PO-1"};
        QStringList oneByOne, inSets;
        QList<std::optional<qint64>> cardsOne, cardsSets;
        for (const bool sets : {false, true}) {
            LUMERAK_TEST_DB(t);
            Db &db = t.db();
            PrompterScope prompts;
            books(db);
            db.exec("UPDATE Produk SET OnHand = -2 WHERE KodeBrg = 'T'");
            QList<std::optional<qint64>> &cards = sets ? cardsSets : cardsOne;
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                if (sets) {
                    // Returns one optional card-row id per line, in line order, matched against
                    // the ids from receive.
                    const auto ids = stock.receiveLines(doc, std::vector<StockIn>(given.cbegin(), given.cend()));
                    cards = QList<std::optional<qint64>>(ids.cbegin(), ids.cend());
                } else {
                    QStringList codes;
                    for (const StockIn &in : std::as_const(given))
                        codes << in.kodeBrg;
                    stock.hold(codes); // held first, in code order, as every unit does
                    for (const StockIn &in : std::as_const(given))
                        cards << stock.receive(doc, in, stock.product(in.kodeBrg));
                }
            }));
            QCOMPARE(prompts->asked.size(), 0);
            (sets ? inSets : oneByOne) = figures(db);
        }
        QCOMPARE(inSets, oneByOne);
        // The card rows each line wrote, or their absence, must match line by line.
        QCOMPARE(cardsSets, cardsOne);
    }

    // A purchase that held its products first brings its goods in on the rows
    // that hold read; once the unit moved one of them in between, on the row
    // as it stands then.
    void inAfterHold_data()
    {
        QTest::addColumn<bool>("movedBetween");
        QTest::newRow("held") << false;
        QTest::newRow("moved in between") << true;
    }
    void inAfterHold()
    {
        QFETCH(bool, movedBetween);
        const StockDocument doc{"PO-1", "PO-1", QDate(2024, 3, 5), "P.O. Number PO-1", "P.O. Number PO-1"};
        const std::vector<StockIn> lines{{"P", "Item P", "PCS", 1, 1, 1, 5, 60}, {"T", "Item T", "BOX", 12, 1, 1, 24, 10},
                                         {"P", "Item P", "PCS", 1, 1, 1, 2, 30}};
        QStringList expected, got;
        // The first pass, without hold, gives the expected figures; the second, with hold, must
        // match it.
        for (const bool held : {false, true}) {
            LUMERAK_TEST_DB(t);
            Db &db = t.db();
            PrompterScope prompts;
            books(db);
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                if (held)
                    QCOMPARE(stock.hold({"T", "P"}).size(), 2);
                // Changes P and T's warehouse quantity between hold and receipt, so the receipt
                // must use the rows as they now stand, not as hold read them.
                if (movedBetween) {
                    stock.move("P", 3, 0);
                    stock.moveWarehouse("T", 2);
                }
                stock.receiveLines(doc, lines);
            }));
            QCOMPARE(prompts->asked.size(), 0);
            (held ? got : expected) = figures(db);
        }
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(TestStockSets)
#include "tst_stocksets.moc"
