// Stock effects: the one module every document moves a product's stock
// through (sales invoices and their cancels, returns, purchases, write-offs,
// orders). On hand and on order move by arithmetic updates that read the
// product back. Goods going out are costed at the average cost (HPPRata,
// MetodeHPP 1) or taken from the purchase layers (FakturDetail) oldest first,
// layers running short the rest at the average cost; each pass writes a
// stock-card row (Persediaan) and a trail row (PersediaanJual) naming the layer
// and the open stock-card row it lowered. An undo (giveBack, a return's
// putBack and takeBack) replays that trail with the signs turned. A purchase
// comes in with receive(): one update of the product re-averages HPPRata and
// one incoming stock-card row, whose id the layer keeps.
//
// Lock order: a unit that moves stock holds its products' rows before it
// touches a layer or a stock-card row, all of a document's products at once
// in code order (hold(codes), after the document's own rows); every effect on
// a layer or stock-card row holds its product first (holdProduct), so two
// workstations never take the same layer or quantity at once and never wait
// for each other's rows the other way round. A document of many lines moves
// its stock in sets (moveLines, receiveLines, putBackLines, takeFromLayers:
// the rows read with one statement each, the lines applied in memory in line
// order, written in a few statements, the same rows as line by line).
// Invariants the tests check: OnHand = the stock card's last Saldo; a layer's
// QtySisa + what trails hold of it = what it bought; a cancel brings every
// figure back to the cent.
//   StockEffects stock(unit);
//   stock.hold(codes);                                         // code order
//   const ProductStock p = stock.move(code, -18, +18);         // OnHand, OnOrder
//   const double cost = stock.takeOut(doc, out, p, p.onHand + 18, CostMethod::Layers);
//   ...
//   const ProductStock back = stock.move(code, +18, -18);      // the cancel
//   stock.giveBack(doc, back, back.onHand - 18);
#pragma once

#include "core/ColumnAdditions.h"
#include "core/UnitOfWork.h"
#include "masterdata/StockUnits.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace lumerak {

// The product as the stock effects need it.
struct ProductStock {
    bool found = false;
    QString kodeBrg;
    QString namaBrg;
    QString jenisBrg;
    QString satuan;
    double pecahan = 1;
    bool jasa = false;
    int tipe = 0;
    double onHand = 0;
    double hppRata = 0; // average cost per stock unit

    // Goods that are costed and kept on the stock card.
    bool stockItem() const { return found && tipe == 1 && !jasa; }
    // Anything that is not a service moves OnHand.
    bool movesStock() const { return found && !jasa; }
};

// How goods going out are costed (parameter MetodeHPP): 1 the average cost,
// any other value purchase layers oldest first.
enum class CostMethod { Average, Layers };
inline CostMethod costMethodOf(int metodeHPP) { return metodeHPP == 1 ? CostMethod::Average : CostMethod::Layers; }

// Who moves the stock and how its rows read.
struct StockDocument {
    QString number;      // NoJurnal of the stock-card rows; NoInvoice (or NoReq) of the trail rows
    QString reference;   // NoRef of the stock-card rows
    QDate date;          // Tanggal of both
    QString memoPart;    // memo of an average-cost row or a part of a layer
    QString memoWhole;   // memo of a row that empties a layer
    bool layerMemoWhole = false; // every layer row reads memoWhole, emptied or not (a write-off)
    bool internal = false; // a stock issue: trail rows by NoReq, Internal true
};

// One line's goods going out, in stock units, with the unit as the line shows it.
struct StockOut {
    QString kodeBrg;
    QString namaBrg;       // as on the line
    QString satuan;        // the line's unit
    double unitFactor = 1; // the line's factor (Pecahan of the rows)
    double panjang = 1;
    double lebar = 1;
    double quantity = 0;   // stock units
};

// One trail row: a quantity a document took from a layer and a stock-card row.
struct TrailRow {
    qint64 id = 0;
    QString kodeBrg;
    QString noPO;
    double qty = 0;
    double harga = 0;
    std::optional<qint64> fakturDetailId;
    std::optional<qint64> persediaanId;
};

// One pass of goods a sales return put back: the trail row it lowered, the
// layer and stock-card row whose QtySisa it raised (for goods that went back
// at the average cost, the return's own stock-card row), the quantity in
// stock units and its cost per unit.
struct ReturnPass {
    std::optional<qint64> trailId;
    std::optional<qint64> fakturDetailId;
    std::optional<qint64> persediaanId;
    QString noPO;
    double qty = 0;
    double harga = 0;
    // The stock-card row's QtySisa before the pass raised it: a sale may have
    // taken that row below 0, and a delete may bring it back there, no further.
    double cardBefore = 0;
};

// One line's goods coming in (a purchase), in stock units, with what they
// cost: the line's net amount (without the purchase tax).
struct StockIn {
    QString kodeBrg;
    QString namaBrg;       // as on the line
    QString satuan;        // the line's unit
    double unitFactor = 1; // the line's factor (Pecahan of the card row)
    double panjang = 1;
    double lebar = 1;
    double quantity = 0;   // stock units
    double netto = 0;      // the line's net amount
};

// What a purchase return took with one line from one purchase layer, so its
// delete gives back exactly that.
struct LayerTake {
    bool taken = false;            // false: nothing written (see short*)
    bool shortLayer = false;       // the layer holds less than the quantity
    bool shortOnHand = false;      // OnHand is less than the quantity (goods that move stock)
    std::optional<qint64> cardId;  // the layer's stock-card row that was lowered (none for an opening layer)
    double cardTaken = 0;          // what that row lost, up to what it held
};

// One line of a document whose stock moves in sets (moveLines): what it adds
// to OnHand and OnOrder, and the price sold at for the sales defaults.
struct LineMove {
    QString kodeBrg;
    double onHand = 0;
    double onOrder = 0;
    double soldPrice = 0;
};

// Sales defaults a sale fills in on its product (blank units count factor 1,
// a product without a price takes the sold price times its sales factor).
struct SalesDefaults {
    double soldPrice = 0;
};

class StockEffects {
public:
    explicit StockEffects(UnitOfWork &unit) : m_unit(unit), m_units(unit.db()) {}

    // From now on takeOut() works in memory for a document of many lines: a
    // product's layers and open stock-card rows are read once (at its first
    // takeOut, after its move() holds the product row) and lowered there, and
    // flush() writes what was taken and the stock-card and trail rows in a few
    // statements: the same rows in the same order (so the same row ids) and
    // the same quantities left. Nothing in between may read those rows; the
    // caller flushes before its unit ends.
    void collectRows() { m_collect = true; }
    void flush();

    // The product row; found false when the code names none.
    ProductStock product(const QString &kodeBrg);
    // The product rows of many codes in one read, by code (codes that name
    // no product are not in it).
    QHash<QString, ProductStock> products(const QStringList &codes);
    // The same read, the rows held by this unit until it ends, taken in code
    // order (on PostgreSQL; an embedded unit holds the whole database): what
    // a document that moves stock calls first with all its codes.
    QHash<QString, ProductStock> hold(const QStringList &codes);

    // Moves OnHand and OnOrder of a product by the given amounts (and applies
    // the sales defaults when given), then reads the product back: the row is
    // now held by this unit. Returns the product with OnHand after the move;
    // found false (nothing moved) when there is no such product. With
    // servicesStay a service (Jasa) keeps its figures whatever the amounts.
    ProductStock move(const QString &kodeBrg, double onHandDelta, double onOrderDelta,
                      const SalesDefaults *defaults = nullptr, bool servicesStay = false);
    // move() for every line of a document at once: the products held and read
    // in code order (hold()), then one update of all of them (each product by
    // the sum of its lines; the sales defaults with salesDefaults, each
    // product taking the first price sold at that is not 0). Returns per
    // line, in line order, the product as move() would have read it back
    // after that line: OnHand after it and the product's earlier lines; found
    // false for a code that names no product (nothing is moved for it).
    std::vector<ProductStock> moveLines(const std::vector<LineMove> &lines, bool salesDefaults, bool servicesStay);
    // With collectRows(): the purchase layers (costing by layers) and the open
    // stock-card rows of these products read with one statement each, so the
    // document's takeOut()s read nothing more.
    void readRows(const QStringList &codes, CostMethod method);

    // Moves the warehouse quantity (QGudang) of a product by arithmetic, in the
    // same unit as its move(); a service (Jasa) keeps its figure.
    void moveWarehouse(const QString &kodeBrg, double delta);

    // Takes a quantity of a stock item out: stock-card and trail rows, layers
    // and the open stock-card row lowered. balanceBefore is OnHand before the
    // line moved it. Returns the cost of the goods taken. Layers run short:
    // the rest is costed at the average cost with rows of its own. A quantity
    // of 0 or less writes nothing and costs nothing.
    double takeOut(const StockDocument &doc, const StockOut &out, const ProductStock &product, double balanceBefore,
                   CostMethod method);

    // The trail rows a document holds for a product, oldest first (all its
    // products when kodeBrg is empty).
    std::vector<TrailRow> trail(const StockDocument &doc, const QString &kodeBrg = QString());

    // Gives a quantity back to the layer and the stock-card row a trail row took it from.
    void returnToLayer(const TrailRow &row, double qty);

    // Gives back everything the document's trail holds for the product: each
    // row's layer and stock-card row raised, an incoming stock-card row (memo
    // doc.memoPart, NoRef doc.reference) carrying the running balance from
    // balanceBefore, and the trail rows removed. Returns the quantity given back.
    double giveBack(const StockDocument &doc, const ProductStock &product, double balanceBefore);

    // Puts goods a sales return takes back into the sale's trail rows of the
    // product, oldest first: each pass lowers the trail row, raises its layer
    // and stock-card row and writes a stock-card row of the return (Qty2 the
    // quantity negated, Saldo running on from balanceBefore). What the trail
    // does not cover goes back at the average cost in a stock-card row that
    // holds it open (QtySisa). A service or an item kept off the card with no
    // trail rows gets no pass. in.quantity is in stock units.
    std::vector<ReturnPass> putBack(const StockDocument &sale, const StockDocument &ret, const StockOut &in,
                                    const ProductStock &product, double balanceBefore);

    // putBack() for every line of a sales return at once: the sale's trail
    // rows of all the lines' products read with one statement (the products
    // already held, moveLines), the lines put back into them in memory in line
    // order (two lines of one product into the trail rows one after the
    // other), and the trail rows, layers and stock-card rows moved and the
    // return's stock-card rows written in a few statements: the same rows in
    // the same order as one putBack() after another. Returns per line its
    // passes.
    struct PutBackLine {
        StockOut in;
        ProductStock product;
        double balanceBefore = 0;
    };
    std::vector<std::vector<ReturnPass>> putBackLines(const StockDocument &sale, const StockDocument &ret,
                                                      const std::vector<PutBackLine> &lines);

    // Can a return's passes be taken back? No when a layer no longer holds
    // what the passes put into it, or a stock-card row would end below where
    // it stood before them (the goods were sold again).
    bool canTakeBack(const std::vector<ReturnPass> &passes);

    // Takes a return's passes back (its delete): each trail row raised again,
    // its layer and stock-card row lowered, a stock-card row written (Qty2 the
    // quantity, Saldo running down from balanceBefore).
    void takeBack(const StockDocument &ret, const StockOut &out, const ProductStock &product,
                  const std::vector<ReturnPass> &passes, double balanceBefore);

    // takeBack() for every product of a return's delete at once: the trail
    // rows, layers and stock-card rows moved and the stock-card rows written
    // in a few statements, the same rows in the same order as one takeBack()
    // after another.
    struct TakeBackLine {
        StockOut out;
        ProductStock product;
        std::vector<ReturnPass> passes;
        double balanceBefore = 0;
    };
    void takeBackLines(const StockDocument &ret, const std::vector<TakeBackLine> &lines);

    // Brings a purchase line's goods in, in one update of the product row
    // (which this unit then holds): a stock item's OnHand and QGudang rise by
    // the quantity, HPPRata is re-averaged with the line's net amount (a
    // negative OnHand enters with its sign; 0 when nothing is left above 0),
    // HPPAkhir takes the unit cost (net / quantity) and HPPAwal too where it
    // is still 0; other goods move OnHand and QGudang alone; a service moves
    // nothing. Every product gets its purchase price (HargaBeli = PecahanBeli x
    // unit cost) and a missing purchase unit (the line's, with its sizes times
    // its factor) or stock unit ("Unit", 1). A stock item gets one incoming
    // stock-card row (memo doc.memoPart, Qty1 = QtySisa = the quantity, Saldo
    // OnHand after it), whose ID is returned: the purchase layer names it.
    std::optional<qint64> receive(const StockDocument &doc, const StockIn &in, const ProductStock &product);
    // receive() for every line of a purchase at once: the products held and
    // read in code order (hold(); the rows an earlier hold() of these codes
    // read when this unit has not moved them since), each line applied in line order to what
    // was read (the same figures as one receive() after another), the
    // products written with one update and the stock items' incoming
    // stock-card rows with a few inserts, in line order. Returns per line the
    // ID of its stock-card row (none for a line that is not a stock item or
    // names no product).
    std::vector<std::optional<qint64>> receiveLines(const StockDocument &doc, const std::vector<StockIn> &lines);

    // Sends a purchase return line's goods back out of the layer it came in
    // with (layerId, a FakturDetail row): the layer's QtySisa falls by
    // out.quantity (stock units) and its QtyRetur rises by layerUnits (the
    // line's unit), only while it holds that much; goods that move stock
    // leave OnHand and QGudang only while OnHand holds that much; a stock item
    // (ProductStock::stockItem) re-averages HPPRata without the line's value
    // (0 when nothing or no value stays), lowers the stock-card row the layer
    // names by what it holds, up to the quantity, and gets an outgoing
    // stock-card row (memo doc.memoPart, Qty2 the quantity, Harga2 value /
    // quantity, Saldo OnHand after it). A service lowers its layer alone.
    // When the layer or OnHand holds too little nothing is written.
    LayerTake takeFromLayer(const StockDocument &doc, qint64 layerId, const StockOut &out, const ProductStock &product,
                            double value, double layerUnits);

    // takeFromLayer() for every line of a purchase return at once, the
    // products held already (hold(), given here as read there): the layers
    // and the stock-card rows they came in with read with one statement, each
    // line checked and applied in line order in memory (two lines of one
    // layer or product one after the other), then the layers, the products and
    // the stock-card rows moved and the outgoing stock-card rows written in a
    // few statements, the same figures and rows in the same order as one
    // takeFromLayer() after another. When a line finds its layer or OnHand
    // short, nothing at all is written: its LayerTake tells why, and the
    // lines after it are not taken.
    struct LayerOut {
        qint64 layerId = 0;
        StockOut out;
        ProductStock product;
        double value = 0;      // the line's net amount
        double layerUnits = 0; // the quantity in the line's unit
    };
    std::vector<LayerTake> takeFromLayers(const StockDocument &doc, const std::vector<LayerOut> &lines);

    // The delete of such a line: everything takeFromLayer did, the other way
    // (the average takes the value back), and an incoming counter stock-card
    // row (Qty1 the quantity, Harga1 value / quantity, QtySisa 0).
    void giveToLayer(const StockDocument &doc, qint64 layerId, const StockOut &in, const ProductStock &product,
                     double value, double layerUnits, const LayerTake &took);
    // giveToLayer() for every line of a return's delete at once (in the order
    // given: the last line first), the products held already and given as
    // read there: the products, the layers and the stock-card rows moved and
    // the counter stock-card rows written in a few statements, the same
    // figures and rows in the same order as one giveToLayer() after another.
    struct LayerBack {
        qint64 layerId = 0;
        StockOut in;
        ProductStock product;
        double value = 0;
        double layerUnits = 0;
        LayerTake took;
    };
    void giveToLayers(const StockDocument &doc, const std::vector<LayerBack> &lines);

private:
    // The product row held before any lot or stock-card row of it is touched
    // (nothing more when this unit holds it already).
    void holdProduct(const QString &kodeBrg);
    // A product as read for a purchase: the stock figures and the purchase fill-ins.
    struct ProductRow {
        ProductStock stock;
        QVariant satuanBeli, pecahanBeli, pecahan;
        QVariant satuanJual, pecahanJual, hargaJual;
        double hppAwal = 0;
    };
    QHash<QString, ProductRow> readProducts(const QStringList &codes, bool held);
    // The rows of these codes as the last hold() read them when this unit has
    // not moved them since; else read and held now.
    QHash<QString, ProductRow> heldRows(const QStringList &codes);
    // This unit wrote product rows: what hold() read no longer stands.
    void productsMoved();
    static QHash<QString, ProductStock> stockOf(const QHash<QString, ProductRow> &rows);

    // One update of these products: OnHand and QGudang moved by the first
    // figure, a stock item (the second) given the third as its average cost.
    void writeProducts(const QStringList &codes,
                       const std::function<std::tuple<double, bool, double>(const QString &)> &figures);

    // A stock-card row of a return or its delete; returns its ID.
    qint64 writeReturnRow(const StockDocument &doc, const StockOut &line, const ProductStock &product, double qty2,
                          double harga, double qtySisa, double saldo);

    // The product's stock-card rows with quantity left, oldest first, read
    // once per takeOut (the product row is held, so nobody else moves them).
    struct OpenRows {
        QString kodeBrg;
        bool read = false;
        std::vector<std::pair<qint64, double>> rows; // ID, QtySisa
        size_t next = 0;
    };
    std::optional<qint64> lowerOpenRow(OpenRows &open, double qty);
    // A purchase layer with quantity left, as takeOut reads it.
    struct Layer {
        qint64 id = 0;
        QString noFaktur;
        double qtySisa = 0;
        double qty = 0, factor = 1, panjang = 1, lebar = 1, netto = 0;
        QString satuan;
    };
    // The layers with quantity left of these products, each oldest first.
    QHash<QString, std::vector<Layer>> readLayers(const QStringList &codes);
    // The open stock-card rows of these products, each oldest first.
    void readOpenRows(const QStringList &codes, QHash<QString, OpenRows> &into);
    void writeOut(const StockDocument &doc, const StockOut &out, const ProductStock &product, double qty, double cost,
                  bool whole, double saldo);
    void writeTrail(const StockDocument &doc, const StockOut &out, const QString &noPO, double qty, double cost,
                    std::optional<qint64> fakturDetailId, std::optional<qint64> persediaanId);

    UnitOfWork &m_unit;
    UnitDimensions m_units;
    QSet<QString> m_held; // products this unit holds
    // The rows the last hold() read (m_heldRead its codes, found or not),
    // until this unit moves a product.
    QHash<QString, ProductRow> m_heldRows;
    QSet<QString> m_heldRead;
    // Rows kept by collectRows() until flush(): stock card, sales trail, issue trail.
    bool m_collect = false;
    QList<QVariantList> m_cardRows, m_saleRows, m_issueRows;
    // Kept per product by collectRows(), and what was taken of each row.
    QHash<QString, std::vector<Layer>> m_layers;
    QHash<QString, OpenRows> m_openRows;
    ColumnAdditions m_layerTaken, m_openTaken;
};

} // namespace lumerak
