// Stock effects: what a document does to a product's stock, written once for
// every document that moves goods (sales invoices, deliveries, returns, stock
// issues). On hand and on order move by arithmetic updates; goods going out
// are costed at the average cost or taken from purchase layers oldest first,
// each pass written as a stock-card row and a trail row (PersediaanJual) that
// names the layer (FakturDetail row) and the stock-card row it lowered. An
// undo replays that trail with the signs turned.
//   StockEffects stock(unit);
//   const double before = stock.move(code, -18, +18);          // OnHand, OnOrder
//   const double cost = stock.takeOut(doc, out, product, before, CostMethod::Layers);
//   ...
//   stock.giveBack(doc, code, stock.move(code, +18, -18) - 18); // the cancel
// Every effect on a product starts by moving its Produk row (move()), which
// holds that row until the unit ends: two workstations never take the same
// layer or stock-card quantity at once.
#pragma once

#include "core/UnitOfWork.h"
#include "masterdata/StockUnits.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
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

// Sales defaults a sale fills in on its product (blank units count factor 1,
// a product without a price takes the sold price times its sales factor).
struct SalesDefaults {
    double soldPrice = 0;
};

class StockEffects {
public:
    explicit StockEffects(UnitOfWork &unit) : m_unit(unit), m_units(unit.db()) {}

    // The product row; found false when the code names none.
    ProductStock product(const QString &kodeBrg);

    // Moves OnHand and OnOrder of a product by the given amounts (and applies
    // the sales defaults when given), then reads the product back: the row is
    // now held by this unit. Returns the product with OnHand after the move;
    // found false (nothing moved) when there is no such product. With
    // servicesStay a service (Jasa) keeps its figures whatever the amounts.
    ProductStock move(const QString &kodeBrg, double onHandDelta, double onOrderDelta,
                      const SalesDefaults *defaults = nullptr, bool servicesStay = false);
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

    // Can a return's passes be taken back? No when a layer no longer holds
    // what the passes put into it, or a stock-card row would end below where
    // it stood before them (the goods were sold again).
    bool canTakeBack(const std::vector<ReturnPass> &passes);

    // Takes a return's passes back (its delete): each trail row raised again,
    // its layer and stock-card row lowered, a stock-card row written (Qty2 the
    // quantity, Saldo running down from balanceBefore).
    void takeBack(const StockDocument &ret, const StockOut &out, const ProductStock &product,
                  const std::vector<ReturnPass> &passes, double balanceBefore);

private:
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
    void writeOut(const StockDocument &doc, const StockOut &out, const ProductStock &product, double qty, double cost,
                  bool whole, double saldo);
    void writeTrail(const StockDocument &doc, const StockOut &out, const QString &noPO, double qty, double cost,
                    std::optional<qint64> fakturDetailId, std::optional<qint64> persediaanId);

    UnitOfWork &m_unit;
    UnitDimensions m_units;
};

} // namespace lumerak
