// LUMERAK_BOTH_ENGINES
// A document's stock moved in sets: every line at once (moveLines,
// receiveLines, readRows) leaves the products, the layers, the stock card and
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
    QStringList out;
    auto rows = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool isNum = false;
                const double d = v.toString().toDouble(&isNum);
                cells << (isNum && !v.isNull() ? QString::number(qRound64(d * 10000)) : Db::toText(v));
            }
            out << cells.join(u'|');
        }
    };
    rows("SELECT KodeBrg, OnHand, OnOrder, QGudang, HPPRata, HPPAkhir, HPPAwal, HargaBeli, PecahanBeli, SatuanBeli, "
         "Satuan, Pecahan, HargaJual, PecahanJual FROM Produk ORDER BY KodeBrg");
    rows("SELECT ID, KodeBrg, QtySisa FROM FakturDetail ORDER BY ID");
    rows("SELECT ID, NoJurnal, Memo, KodeBrg, Satuan, Pecahan, Qty1, Harga1, QtySisa, Qty2, Harga2, Saldo "
         "FROM Persediaan ORDER BY ID");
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
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, Tipe, OnHand, HPPRata) VALUES ('T', 'Item T', 1, 0, 0)");
    addCardIn(db, "P", 15, 10);
    addCardIn(db, "Q", 6, 7);
    addLayer(db, "F1", "P", 5, 1, 40, 5);
    addLayer(db, "F2", "Q", 6, 1, 42, 6);
    addLayer(db, "F3", "P", 10, 1, 120, 10);
}

struct Line {
    QString code;
    double qty;
    double price;
};

} // namespace

class TestStockSets : public QObject {
    Q_OBJECT
private slots:
    void init() { signInForSales(); }

    // Goods going out: the lines moved and costed one by one, and all at once.
    void outInSets_data()
    {
        QTest::addColumn<int>("metodeHPP");
        QTest::addColumn<QString>("lines"); // code:quantity, ...
        QTest::newRow("layers, two lines of one product") << 2 << "P:3,Q:2,P:6,R:1,S:2";
        QTest::newRow("layers run short") << 2 << "P:12,P:9,Q:7";
        QTest::newRow("average cost") << 1 << "Q:2,P:4,Q:3,T:1";
    }
    void outInSets()
    {
        QFETCH(int, metodeHPP);
        QFETCH(QString, lines);
        QList<Line> given;
        for (const QString &part : lines.split(u',')) {
            const QStringList f = part.split(u':');
            given << Line{f[0], f[1].toDouble(), 20.0 + given.size()};
        }
        const StockDocument doc{"INV-1", "SO-1", QDate(2024, 3, 5), "part", "whole"};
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
        for (const bool sets : {false, true}) {
            LUMERAK_TEST_DB(t);
            Db &db = t.db();
            PrompterScope prompts;
            books(db);
            QList<double> &costs = sets ? costsSets : costsOne;
            QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
                StockEffects stock(u);
                stock.collectRows();
                const CostMethod method = costMethodOf(metodeHPP);
                if (sets) {
                    std::vector<LineMove> moves;
                    for (const Line &l : given)
                        moves.push_back({l.code, -l.qty, l.qty, l.price});
                    const std::vector<ProductStock> after = stock.moveLines(moves, true, true);
                    QStringList codes;
                    for (const Line &l : given)
                        codes << l.code;
                    stock.readRows(codes, method);
                    for (int i = 0; i < given.size(); ++i)
                        costs << stock.takeOut(doc, outOf(given[i]), after[size_t(i)],
                                               after[size_t(i)].onHand + given[i].qty, method);
                } else {
                    for (const Line &l : given) {
                        const SalesDefaults defaults{l.price};
                        const ProductStock after = stock.move(l.code, -l.qty, l.qty, &defaults, true);
                        costs << stock.takeOut(doc, outOf(l), after, after.onHand + l.qty, method);
                    }
                }
                stock.flush();
            }));
            QCOMPARE(prompts->asked.size(), 0);
            (sets ? inSets : oneByOne) = figures(db);
        }
        QCOMPARE(inSets, oneByOne);
        QCOMPARE(costsSets.size(), costsOne.size());
        for (int i = 0; i < costsOne.size(); ++i)
            QCOMPARE(cents(costsSets[i]), cents(costsOne[i]));
    }

    // Goods coming in: a purchase's lines received one by one, and all at once.
    void inInSets_data()
    {
        QTest::addColumn<QString>("lines"); // code:quantity:net, ...
        QTest::newRow("two lines of one product") << "P:5:60,Q:2:15,P:3:33.5,S:1:9";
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
                    const auto ids = stock.receiveLines(doc, std::vector<StockIn>(given.cbegin(), given.cend()));
                    cards = QList<std::optional<qint64>>(ids.cbegin(), ids.cend());
                } else {
                    for (const StockIn &in : std::as_const(given))
                        cards << stock.receive(doc, in, stock.product(in.kodeBrg));
                }
            }));
            QCOMPARE(prompts->asked.size(), 0);
            (sets ? inSets : oneByOne) = figures(db);
        }
        QCOMPARE(inSets, oneByOne);
        QCOMPARE(cardsSets, cardsOne);
    }
};

QTEST_GUILESS_MAIN(TestStockSets)
#include "tst_stocksets.moc"
