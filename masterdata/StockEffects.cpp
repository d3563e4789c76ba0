/*
 * Moves stock inside one unit of work (m_unit): it reads and holds Produk rows in byte code order,
 * changes OnHand, OnOrder, QGudang and the average cost, takes purchase layers
 * (FakturDetail.QtySisa) and open stock-card rows (Persediaan.QtySisa) oldest first, and writes
 * stock-card rows and the sales or issue trail (PersediaanJual) that later returns follow back.
 * The batch variants work every line out in memory first and then write with ColumnAdditions,
 * KeyedUpdate and RowInserts. In collect mode takeOut queues its writes and shares layer and
 * open-row caches across a document's lines until flush() writes them. Every Produk update first
 * calls productsMoved(), so the held-row cache never outlives a write.
 */
#include "masterdata/StockEffects.h"

#include "core/KeyedUpdate.h"
#include "core/LockOrder.h"
#include "core/RowInserts.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {

// A missing id binds as a typed NULL of qint64, so the column gets NULL rather than 0.
QVariant idOrNull(const std::optional<qint64> &id)
{
    return id ? QVariant(*id) : QVariant(QMetaType::fromType<qint64>());
}

// A NULL or invalid column value gives no id; anything else is read as its integer.
std::optional<qint64> optionalId(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// The average cost when goods come in: what was on hand (with its sign) and
// what comes in, over the quantity after; 0 when that is not above 0. Binds
// the quantity, the value and the quantity again.
const QString kAverageIn = QStringLiteral(
    "HPPRata = CASE WHEN OnHand + CAST(? AS DOUBLE PRECISION) > 0 THEN "
    "(COALESCE(HPPRata, 0) * OnHand + CAST(? AS DOUBLE PRECISION)) / (OnHand + CAST(? AS DOUBLE PRECISION)) ELSE 0 END");

// A quantity compared with what a row holds: a part the size of a double's noise does not count.
constexpr double kNoise = 1e-7;

// Column order is fixed: readProduct reads columns 0 to 8, readProducts also 9 to 14 and column 4
// again; readProducts rewrites the text "KodeBrg = ?" into an IN list, so that text must stay as
// it is.
const QString kProductSql = QStringLiteral(
    "SELECT KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Jasa, Tipe, OnHand, HPPRata, SatuanBeli, PecahanBeli, HPPAwal, "
    "SatuanJual, PecahanJual, HargaJual FROM Produk WHERE KodeBrg = ?");

// Only this function sets found, so a ProductStock that never passed through it tells the caller
// there was no row.
ProductStock readProduct(const QSqlQuery &q)
{
    ProductStock p;
    p.found = true;
    p.kodeBrg = Db::toText(q.value(0));
    p.namaBrg = Db::toText(q.value(1));
    p.jenisBrg = Db::toText(q.value(2));
    p.satuan = Db::toText(q.value(3));
    p.pecahan = Db::toDouble(q.value(4));
    p.jasa = Db::toBool(q.value(5));
    // A NULL Tipe reads as 0, the "none chosen" value.
    p.tipe = q.value(6).isNull() ? 0 : q.value(6).toInt();
    p.onHand = Db::toDouble(q.value(7));
    p.hppRata = Db::toDouble(q.value(8));
    return p;
}

} // namespace

// An unheld single read; when no row matches, the default ProductStock comes back untouched.
ProductStock StockEffects::product(const QString &kodeBrg)
{
    ProductStock p;
    QSqlQuery q = m_unit.step(kProductSql, {kodeBrg});
    if (q.isActive() && q.next())
        p = readProduct(q);
    return p;
}

// An unheld read of many products, stripped to their stock part.
QHash<QString, ProductStock> StockEffects::products(const QStringList &codes)
{
    return stockOf(readProducts(codes, false));
}

// Like products(), but the rows are locked on Postgres and cached, so receiveLines can take them
// through heldRows without another read.
QHash<QString, ProductStock> StockEffects::hold(const QStringList &codes)
{
    return stockOf(readProducts(codes, true));
}

// Drops the extra purchase and sales columns that ProductRow carries beyond ProductStock.
QHash<QString, ProductStock> StockEffects::stockOf(const QHash<QString, ProductRow> &rows)
{
    QHash<QString, ProductStock> out;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        out.insert(it.key(), it->stock);
    return out;
}

QHash<QString, StockEffects::ProductRow> StockEffects::readProducts(const QStringList &codes, bool held)
{
    QHash<QString, ProductRow> out;
    // Held rows are taken in code order (byte order on both sides), so two
    // documents of the same products never hold one each and wait for the other.
    const bool lock = held && m_unit.db().isPostgres();
    // Duplicates go so each code is bound and locked once.
    QStringList sorted = codes;
    sorted.removeDuplicates();
    if (held) {
        // The UTF-8 byte order matches COLLATE "C" in the locking SQL below, so the code list and
        // the lock order agree; LockOrder::reach is told of the Products stage for Produk before
        // any row is locked.
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
        LockOrder::reach(m_unit, LockOrder::Stage::Products, QStringLiteral("Produk"), LockOrder::inCodeOrder(sorted));
    }
    // A locking read binds up to 10000 codes per statement, an unlocked one 500; with 1200 codes
    // an unlocked read runs three statements (500, 500, 200) and a locking read one.
    const int perStatement = lock ? 10000 : 500;
    for (int from = 0; from < sorted.size(); from += perStatement) {
        const QStringList part = sorted.mid(from, perStatement);
        QString marks;
        QVariantList values;
        for (const QString &code : part) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            values << code;
        }
        QString sql = kProductSql;
        // With three codes the WHERE clause becomes "KodeBrg IN (?, ?, ?)".
        sql.replace(QStringLiteral("KodeBrg = ?"), QStringLiteral("KodeBrg IN (%1)").arg(marks));
        // On Postgres the rows are locked in byte order, the same order the list was sorted in;
        // other databases read them without a row lock.
        if (lock)
            sql += QStringLiteral(" ORDER BY KodeBrg COLLATE \"C\" FOR NO KEY UPDATE");
        QSqlQuery q = m_unit.step(sql, values);
        while (q.isActive() && q.next()) {
            ProductRow row;
            row.stock = readProduct(q);
            // These columns stay as QVariants so a NULL unit, factor or price can be told apart
            // from 0 later (takesDefaults and receiveLines look for it).
            row.satuanBeli = q.value(9);
            row.pecahanBeli = q.value(10);
            row.hppAwal = Db::toDouble(q.value(11));
            row.pecahan = q.value(4);
            row.satuanJual = q.value(12);
            row.pecahanJual = q.value(13);
            row.hargaJual = q.value(14);
            out.insert(row.stock.kodeBrg, row);
        }
        q.finish();
    }
    if (held) {
        // Kept as read: the rows are held, so until this unit moves them they
        // stand as read (receiveLines() takes them from here).
        m_heldRows.clear();
        m_heldRead.clear();
        // Every requested code counts as held and read, even one with no row, so holdProduct skips
        // it and heldRows does not read it again.
        for (const QString &code : std::as_const(sorted)) {
            m_held.insert(code);
            m_heldRead.insert(code);
        }
        m_heldRows = out;
    }
    return out;
}

// The cache serves only when every code was read while held and nothing has updated Produk since;
// one code missing sends the whole list back through a locking read. Codes with no row are absent
// from the result.
QHash<QString, StockEffects::ProductRow> StockEffects::heldRows(const QStringList &codes)
{
    for (const QString &code : codes)
        if (!m_heldRead.contains(code))
            return readProducts(codes, true);
    QHash<QString, ProductRow> out;
    for (const QString &code : codes) {
        const auto it = m_heldRows.constFind(code);
        if (it != m_heldRows.cend())
            out.insert(code, *it);
    }
    return out;
}

// The held locks stay (m_held is kept); only the cached figures go, because the caller is about to
// change Produk.
void StockEffects::productsMoved()
{
    m_heldRows.clear();
    m_heldRead.clear();
}

// Once per code for the life of this object; on other databases LockOrder is still told but no row
// is locked.
void StockEffects::holdProduct(const QString &kodeBrg)
{
    if (m_held.contains(kodeBrg))
        return;
    LockOrder::reach(m_unit, LockOrder::Stage::Products, QStringLiteral("Produk"), LockOrder::inCodeOrder({kodeBrg}));
    if (m_unit.db().isPostgres())
        m_unit.step(QStringLiteral("SELECT KodeBrg FROM Produk WHERE KodeBrg = ? FOR NO KEY UPDATE"), {kodeBrg}).finish();
    m_held.insert(kodeBrg);
}

// A one-line moveLines; a non-null defaults switches the sales defaults on and supplies the price
// sold at.
ProductStock StockEffects::move(const QString &kodeBrg, double onHandDelta, double onOrderDelta,
                                const SalesDefaults *defaults, bool servicesStay)
{
    const LineMove line{kodeBrg, onHandDelta, onOrderDelta, defaults ? defaults->soldPrice : 0.0};
    return moveLines({line}, defaults != nullptr, servicesStay).front();
}

std::vector<ProductStock> StockEffects::moveLines(const std::vector<LineMove> &lines, bool salesDefaults,
                                                  bool servicesStay)
{
    QStringList codes;
    for (const LineMove &l : lines)
        codes << l.kodeBrg;
    // Rows are read and held first, then the cache is dropped because this call updates Produk.
    const QHash<QString, ProductRow> rows = readProducts(codes, true);
    productsMoved();
    QHash<QString, ProductStock> now = stockOf(rows);
    // The sales defaults change a product only where a unit is blank or the
    // price 0 (their expressions below leave every other product as it is).
    const auto takesDefaults = [&rows](const QString &code) {
        // Called only with codes in order, all of which were read, so the lookup never adds an
        // empty row.
        const ProductRow &row = rows[code];
        return Db::toText(row.satuanJual).trimmed().isEmpty() || row.stock.satuan.trimmed().isEmpty() ||
               row.hargaJual.isNull() || Db::toDouble(row.hargaJual) == 0.0;
    };

    // Each line applied to what was read, in line order; per product the sums.
    struct Sum {
        double onHand = 0, onOrder = 0, price = 0;
        bool priced = false;
    };
    QStringList order;
    QHash<QString, Sum> sums;
    std::vector<ProductStock> after;
    after.reserve(lines.size());
    for (const LineMove &l : lines) {
        // A line whose product has no row gets a default ProductStock in after and moves nothing;
        // after always keeps one entry per line, in line order.
        const auto it = now.find(l.kodeBrg);
        if (it == now.end()) {
            after.push_back(ProductStock{});
            continue;
        }
        ProductStock &p = *it;
        if (!sums.contains(l.kodeBrg))
            order << l.kodeBrg;
        Sum &sum = sums[l.kodeBrg];
        // With servicesStay a service's OnHand and OnOrder stay as they are. Two lines of one
        // product, +3 and -1 on OnHand 10, give after 13 then 12 and a sum of 2.
        if (!(servicesStay && p.jasa)) {
            p.onHand += l.onHand;
            sum.onHand += l.onHand;
            sum.onOrder += l.onOrder;
        }
        if (salesDefaults) {
            // Only the returned copy is changed here, matching the Pecahan expression the update
            // writes for a blank stock unit.
            if (p.satuan.trimmed().isEmpty())
                p.pecahan = 1;
            // The first non-zero price among a product's lines is the one a missing price takes.
            if (!sum.priced && l.soldPrice != 0.0) {
                sum.priced = true;
                sum.price = l.soldPrice;
            }
        }
        after.push_back(p);
    }

    // One update of every product that moves (or takes the sales defaults).
    // A blank sales or stock unit counts factor 1; a product without a price
    // takes the price sold at times its sales factor.
    QStringList moving;
    // A product whose lines cancel out (sums of 0) and that takes no defaults gets no update at
    // all.
    for (const QString &code : std::as_const(order)) {
        const Sum &sum = sums[code];
        if ((salesDefaults && takesDefaults(code)) || sum.onHand != 0.0 || sum.onOrder != 0.0)
            moving << code;
    }
    // At most 100 products per update statement.
    constexpr int kChunk = 100;
    for (int from = 0; from < moving.size(); from += kChunk) {
        const QStringList part = moving.mid(from, kChunk);
        KeyedUpdate update(QStringLiteral("KodeBrg"));
        // The defaults columns are defined only when a product of this chunk takes them; their
        // CASE expressions keep every other product's values. A product with no price sold at 2000
        // with PecahanJual 12 stores 24000; with a blank sales unit or factor 0 it stores 2000.
        if (salesDefaults && std::any_of(part.cbegin(), part.cend(), takesDefaults)) {
            update.define(QStringLiteral("PecahanJual"),
                          QStringLiteral("CASE WHEN TRIM(COALESCE(SatuanJual, '')) = '' THEN 1 ELSE PecahanJual END"));
            update.define(QStringLiteral("Pecahan"),
                          QStringLiteral("CASE WHEN TRIM(COALESCE(Satuan, '')) = '' THEN 1 ELSE Pecahan END"));
            update.define(QStringLiteral("HargaJual"),
                          QStringLiteral("CASE WHEN COALESCE(HargaJual, 0) = 0 THEN (%1) * "
                                         "(CASE WHEN TRIM(COALESCE(SatuanJual, '')) = '' OR COALESCE(PecahanJual, 0) = 0 "
                                         "THEN 1 ELSE PecahanJual END) ELSE HargaJual END"),
                          QStringLiteral("0.0"));
        }
        update.defineAdd(QStringLiteral("OnHand"));
        update.defineAdd(QStringLiteral("OnOrder"));
        for (const QString &code : part) {
            const Sum &sum = sums[code];
            if (salesDefaults && takesDefaults(code))
                update.give(QStringLiteral("HargaJual"), code, sum.price);
            // Only non-zero sums are added, so an untouched column keeps its value.
            if (sum.onHand != 0.0)
                update.add(QStringLiteral("OnHand"), code, sum.onHand);
            if (sum.onOrder != 0.0)
                update.add(QStringLiteral("OnOrder"), code, sum.onOrder);
            update.key(code);
        }
        update.apply(m_unit, QStringLiteral("Produk"));
    }
    return after;
}

// Collect mode only: the layers and open rows of a code are read once, and later lines of the same
// document go on from where earlier lines left them in m_layers and m_openRows.
void StockEffects::readRows(const QStringList &codes, CostMethod method)
{
    QStringList layersToRead, rowsToRead;
    for (const QString &code : codes) {
        // Layers matter only under the layer method; open stock-card rows are needed under both.
        if (method == CostMethod::Layers && !m_layers.contains(code) && !layersToRead.contains(code))
            layersToRead << code;
        if (!m_openRows.value(code).read && !rowsToRead.contains(code))
            rowsToRead << code;
    }
    if (!layersToRead.isEmpty()) {
        const QHash<QString, std::vector<Layer>> layers = readLayers(layersToRead);
        for (const QString &code : std::as_const(layersToRead))
            m_layers.insert(code, layers.value(code));
    }
    if (!rowsToRead.isEmpty())
        readOpenRows(rowsToRead, m_openRows);
}

// QGudang moves unless the product is a service; a NULL QGudang counts as 0. No stock-card row is
// written.
void StockEffects::moveWarehouse(const QString &kodeBrg, double delta)
{
    productsMoved();
    m_unit.exec(QStringLiteral("UPDATE Produk SET QGudang = COALESCE(QGudang, 0) + CASE WHEN Jasa THEN 0 ELSE "
                               "CAST(? AS DOUBLE PRECISION) END WHERE KodeBrg = ?"),
                {delta, kodeBrg});
}

// Lowers the product's oldest stock-card row that still holds more than 0 by qty and returns its
// id, or no id when none is left.
std::optional<qint64> StockEffects::lowerOpenRow(OpenRows &open, double qty)
{
    // The open stock-card row: the product's oldest row with quantity left.
    if (!open.read) {
        QHash<QString, OpenRows> read;
        readOpenRows({open.kodeBrg}, read);
        open.rows = std::move(read[open.kodeBrg].rows);
        open.read = true;
    }
    // Rows at or below 0, used up by earlier lines, are passed over; next only moves forward.
    while (open.next < open.rows.size() && !(open.rows[open.next].second > 0.0))
        ++open.next;
    if (open.next >= open.rows.size())
        return std::nullopt;
    auto &row = open.rows[open.next];
    // In collect mode the decrease is queued for flush(); otherwise it is written now.
    if (m_collect)
        m_openTaken.add(row.first, -qty);
    else
        m_unit.exec(QStringLiteral("UPDATE Persediaan SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {qty, row.first});
    // The in-memory row follows the write, so the next line of the same document sees what is
    // left.
    row.second -= qty;
    return row.first;
}

namespace {
// An outgoing stock-card row: Qty1, Harga1 and QtySisa are 0, the quantity goes to Qty2, the cost
// to Harga2 and the running balance to Saldo.
const QString kCardHead = QStringLiteral(
    "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Panjang2, "
    "Lebar2, Qty1, Harga1, QtySisa, Qty2, Harga2, Saldo) VALUES ");
const QString kCardRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)");
// The trail row of a sale, keyed by NoInvoice with Internal FALSE; trail() and putBack find it by
// these.
const QString kSaleHead = QStringLiteral(
    "INSERT INTO PersediaanJual (NoInvoice, Tanggal, NoPO, KodeBrg, Qty, Pecahan, Panjang, Lebar, Internal, Harga, "
    "FakturDetailID, PersediaanID) VALUES ");
const QString kSaleRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?)");
// The trail row of an internal issue, keyed by NoReq with Internal TRUE.
const QString kIssueHead = QStringLiteral(
    "INSERT INTO PersediaanJual (NoReq, Tanggal, NoPO, KodeBrg, Qty, Pecahan, Panjang, Lebar, Internal, Harga, "
    "FakturDetailID, PersediaanID) VALUES ");
const QString kIssueRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, TRUE, ?, ?, ?)");
} // namespace

void StockEffects::writeOut(const StockDocument &doc, const StockOut &out, const ProductStock &product, double qty,
                            double cost, bool whole, double saldo)
{
    // The value order follows kCardRow: memo, product and unit columns, then Panjang2, Lebar2,
    // Qty2, Harga2 and Saldo.
    QVariantList row{doc.number, doc.reference, doc.date, whole ? doc.memoWhole : doc.memoPart, out.kodeBrg,
                     out.namaBrg, product.jenisBrg, out.satuan, out.unitFactor, out.panjang, out.lebar, qty, cost, saldo};
    if (m_collect)
        m_cardRows.append(std::move(row));
    else
        m_unit.exec(kCardHead + kCardRow, row);
}

// Each trail row names the layer and the stock-card row its goods came from, so a return can raise
// exactly those rows again.
void StockEffects::writeTrail(const StockDocument &doc, const StockOut &out, const QString &noPO, double qty,
                              double cost, std::optional<qint64> fakturDetailId, std::optional<qint64> persediaanId)
{
    // A null NoPO is stored as an empty string.
    QVariantList row{doc.number, doc.date, noPO.isNull() ? QString::fromLatin1("") : noPO, out.kodeBrg, qty,
                     out.unitFactor, out.panjang, out.lebar, cost, idOrNull(fakturDetailId), idOrNull(persediaanId)};
    if (m_collect)
        (doc.internal ? m_issueRows : m_saleRows).append(std::move(row));
    else
        m_unit.exec(doc.internal ? kIssueHead + kIssueRow : kSaleHead + kSaleRow, row);
}

// Writes what collect mode queued: layer and open-row decreases first, then the card, sale and
// issue rows. The caches are cleared so the next document reads the rows afresh.
void StockEffects::flush()
{
    m_layerTaken.apply(m_unit, QStringLiteral("FakturDetail"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    m_openTaken.apply(m_unit, QStringLiteral("Persediaan"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    m_layerTaken = ColumnAdditions();
    m_openTaken = ColumnAdditions();
    m_layers.clear();
    m_openRows.clear();
    RowInserts::write(m_unit, kCardHead, kCardRow, m_cardRows);
    RowInserts::write(m_unit, kSaleHead, kSaleRow, m_saleRows);
    RowInserts::write(m_unit, kIssueHead, kIssueRow, m_issueRows);
    m_cardRows.clear();
    m_saleRows.clear();
    m_issueRows.clear();
}

double StockEffects::takeOut(const StockDocument &doc, const StockOut &out, const ProductStock &product,
                             double balanceBefore, CostMethod method)
{
    // Nothing happens for a quantity of 0 or less or a product that is no stock item; the cost is
    // then 0.
    if (out.quantity <= 0.0 || !product.stockItem())
        return 0.0;
    holdProduct(out.kodeBrg);
    double running = balanceBefore;
    double cost = 0.0;
    double remaining = out.quantity;
    // Outside collect mode the open rows are read afresh for this call; in collect mode they are
    // shared by every line of the product until flush().
    OpenRows ownRows;
    ownRows.kodeBrg = out.kodeBrg;
    OpenRows &openRows = m_collect ? m_openRows[out.kodeBrg] : ownRows;
    openRows.kodeBrg = out.kodeBrg;

    // Under the layer method the layers are taken oldest first (readLayers orders by ID).
    if (method == CostMethod::Layers) {
        std::vector<Layer> ownLayers;
        if (m_collect)
            readRows({out.kodeBrg}, method);
        else
            ownLayers = readLayers({out.kodeBrg}).value(out.kodeBrg);
        std::vector<Layer> &layers = m_collect ? m_layers[out.kodeBrg] : ownLayers;

        for (Layer &l : layers) {
            if (remaining <= 0.0)
                break;
            if (!(l.qtySisa > 0.0))
                continue; // taken whole by an earlier line of the document
            // The layer's cost per stock unit: its net amount (without the
            // purchase tax, as the average cost and the inventory account
            // carry it) over the quantity bought, in stock units.
            const double bought = StockUnits::stockQuantity(l.qty, l.factor, m_units.of(l.satuan), l.panjang, l.lebar);
            if (bought == 0.0)
                continue; // a layer of no quantity has no cost to give
            // A layer of 10 units bought for a net 50 costs 5 a unit. With 4 of it left and 6
            // wanted, all 4 are taken (cost 20, whole) and 2 go on to the next layer.
            const double unitCost = l.netto / bought;
            const bool whole = l.qtySisa <= remaining;
            const double take = whole ? l.qtySisa : remaining;
            running -= take;
            cost += unitCost * take;
            const auto open = lowerOpenRow(openRows, take);
            if (m_collect)
                m_layerTaken.add(l.id, -take);
            else
                m_unit.exec(
                    QStringLiteral("UPDATE FakturDetail SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {take, l.id});
            l.qtySisa -= take;
            // The memo says whole when the layer is used up or the document asks for it on every
            // layer row.
            writeOut(doc, out, product, take, unitCost, whole || doc.layerMemoWhole, running);
            // The layer's invoice number is kept as NoPO, with the layer and the open row the
            // goods left.
            writeTrail(doc, out, l.noFaktur, take, unitCost, l.id, open);
            remaining -= take;
        }
    }

    // The average cost: all of it under that method, the rest the layers did
    // not cover under the other.
    if (remaining > 0.0) {
        running -= remaining;
        cost += product.hppRata * remaining;
        const auto open = lowerOpenRow(openRows, remaining);
        writeOut(doc, out, product, remaining, product.hppRata, false, running);
        writeTrail(doc, out, QStringLiteral(""), remaining, product.hppRata, std::nullopt, open);
    }
    // The total cost of what went out, the sum of each part at its own unit cost.
    return cost;
}

namespace {
// "KodeBrg IN (?, ...)" over a part of the codes, and the codes bound.
QString codeList(const QStringList &codes, QVariantList &values)
{
    // With two codes this gives "KodeBrg IN (?, ?)" and appends both codes to values.
    QString marks;
    for (const QString &code : codes) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << code;
    }
    return QStringLiteral("KodeBrg IN (%1)").arg(marks);
}
// The codes bound in one IN list by the reads below.
constexpr int kCodesPerRead = 500;
} // namespace

// Purchase lines that still hold goods, grouped by product and oldest first; a code with no open
// layer is absent and value() gives it an empty list.
QHash<QString, std::vector<StockEffects::Layer>> StockEffects::readLayers(const QStringList &codes)
{
    QHash<QString, std::vector<Layer>> layers;
    for (int from = 0; from < codes.size(); from += kCodesPerRead) {
        QVariantList values;
        const QString in = codeList(codes.mid(from, kCodesPerRead), values);
        QSqlQuery q = m_unit.step(
            QStringLiteral("SELECT ID, NoFaktur, QtySisa, Qty, Qty2, Panjang, Lebar, Netto, Satuan, KodeBrg FROM FakturDetail "
                           "WHERE %1 AND QtySisa > 0 ORDER BY KodeBrg, ID")
                .arg(in),
            values);
        while (q.isActive() && q.next()) {
            Layer l;
            l.id = q.value(0).toLongLong();
            l.noFaktur = Db::toText(q.value(1));
            l.qtySisa = Db::toDouble(q.value(2));
            l.qty = Db::toDouble(q.value(3));
            // A NULL factor, length or width counts as 1, so the quantity bought in stock units
            // stays defined.
            l.factor = StockUnits::nullToOne(q.value(4));
            l.panjang = StockUnits::nullToOne(q.value(5));
            l.lebar = StockUnits::nullToOne(q.value(6));
            l.netto = Db::toDouble(q.value(7));
            l.satuan = Db::toText(q.value(8));
            layers[Db::toText(q.value(9))].push_back(std::move(l));
        }
        q.finish();
    }
    return layers;
}

// Every code is marked read with no rows before the query, so a product with no open rows counts
// as read and is not queried again.
void StockEffects::readOpenRows(const QStringList &codes, QHash<QString, OpenRows> &into)
{
    for (const QString &code : codes) {
        OpenRows &open = into[code];
        open.kodeBrg = code;
        open.rows.clear();
        open.next = 0;
        open.read = true;
    }
    for (int from = 0; from < codes.size(); from += kCodesPerRead) {
        QVariantList values;
        const QString in = codeList(codes.mid(from, kCodesPerRead), values);
        // Only rows with QtySisa above 0, oldest first per product, the order lowerOpenRow takes
        // them in.
        QSqlQuery q = m_unit.step(
            QStringLiteral("SELECT ID, QtySisa, KodeBrg FROM Persediaan WHERE %1 AND QtySisa > 0 ORDER BY KodeBrg, ID").arg(in),
            values);
        while (q.isActive() && q.next()) {
            const auto it = into.find(Db::toText(q.value(2)));
            if (it != into.end())
                it->rows.push_back({q.value(0).toLongLong(), Db::toDouble(q.value(1))});
        }
        q.finish();
    }
}

// The trail of an internal document is found by NoReq, that of a sale by NoInvoice; a null kodeBrg
// takes every product. ID order keeps the order the goods went out.
std::vector<TrailRow> StockEffects::trail(const StockDocument &doc, const QString &kodeBrg)
{
    QString sql = QStringLiteral("SELECT ID, KodeBrg, NoPO, Qty, Harga, FakturDetailID, PersediaanID FROM PersediaanJual ");
    sql += doc.internal ? QStringLiteral("WHERE NoReq = ? AND Internal = TRUE")
                        : QStringLiteral("WHERE NoInvoice = ? AND Internal = FALSE");
    QVariantList values{doc.number};
    if (!kodeBrg.isNull()) {
        sql += QStringLiteral(" AND KodeBrg = ?");
        values << kodeBrg;
    }
    sql += QStringLiteral(" ORDER BY ID");
    std::vector<TrailRow> rows;
    QSqlQuery q = m_unit.step(sql, values);
    while (q.isActive() && q.next()) {
        TrailRow r;
        r.id = q.value(0).toLongLong();
        r.kodeBrg = Db::toText(q.value(1));
        r.noPO = Db::toText(q.value(2));
        r.qty = Db::toDouble(q.value(3));
        r.harga = Db::toDouble(q.value(4));
        r.fakturDetailId = optionalId(q.value(5));
        r.persediaanId = optionalId(q.value(6));
        rows.push_back(std::move(r));
    }
    q.finish();
    return rows;
}

// Raises the layer and the stock-card row the trail row names by qty; a trail row without one of
// them raises only the other.
void StockEffects::returnToLayer(const TrailRow &row, double qty)
{
    holdProduct(row.kodeBrg);
    if (row.fakturDetailId)
        m_unit.exec(QStringLiteral("UPDATE FakturDetail SET QtySisa = QtySisa + CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {qty, *row.fakturDetailId});
    if (row.persediaanId)
        m_unit.exec(QStringLiteral("UPDATE Persediaan SET QtySisa = QtySisa + CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {qty, *row.persediaanId});
}

// Undoes every trail row of the product on the document: the layer and open row are raised, an
// incoming card row (Qty1 and Harga1 at the trail's cost, QtySisa 0) carries the balance up, and
// the trail row is deleted. The quantity given back is returned.
double StockEffects::giveBack(const StockDocument &doc, const ProductStock &product, double balanceBefore)
{
    static const QString in = QStringLiteral(
        "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Qty1, "
        "Harga1, QtySisa, Qty2, Harga2, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)");
    holdProduct(product.kodeBrg);
    double running = balanceBefore;
    double given = 0.0;
    for (const TrailRow &row : trail(doc, product.kodeBrg)) {
        returnToLayer(row, row.qty);
        running += row.qty;
        given += row.qty;
        m_unit.exec(in, {doc.number, doc.reference, doc.date, doc.memoPart, product.kodeBrg, product.namaBrg,
                         product.jenisBrg, product.satuan, product.pecahan, row.qty, row.harga, running});
        m_unit.exec(QStringLiteral("DELETE FROM PersediaanJual WHERE ID = ?"), {row.id});
    }
    return given;
}

namespace {
// A stock-card row of a sales return or its undo: Qty1, Harga1 and the incoming size columns are
// 0, QtySisa, Qty2, Harga2 and Saldo are bound. Goods coming back carry a negative Qty2.
const QString kReturnRowHead = QStringLiteral(
    "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Panjang2, "
    "Lebar2, Qty1, Harga1, Panjang1, Lebar1, QtySisa, Qty2, Harga2, Saldo) VALUES ");
const QString kReturnRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?)");

// The value order follows kReturnRow: Panjang2 and Lebar2, then QtySisa, Qty2, Harga2 and Saldo.
QVariantList returnRowOf(const StockDocument &doc, const StockOut &line, const ProductStock &product, double qty2,
                         double harga, double qtySisa, double saldo)
{
    return {doc.number, doc.reference, doc.date, doc.memoPart, line.kodeBrg, line.namaBrg, product.jenisBrg,
            product.satuan, line.unitFactor, line.panjang, line.lebar, qtySisa, qty2, harga, saldo};
}
} // namespace

qint64 StockEffects::writeReturnRow(const StockDocument &doc, const StockOut &line, const ProductStock &product,
                                    double qty2, double harga, double qtySisa, double saldo)
{
    m_unit.exec(kReturnRowHead + kReturnRow, returnRowOf(doc, line, product, qty2, harga, qtySisa, saldo));
    // A row that holds goods open gets its id back: the largest id written under this document
    // number for the product.
    if (!(qtySisa > 0.0))
        return 0; // nobody names a row that holds nothing open
    return m_unit.scalar(QStringLiteral("SELECT MAX(ID) FROM Persediaan WHERE NoJurnal = ? AND KodeBrg = ?"),
                         {doc.number, line.kodeBrg})
        .toLongLong();
}

std::vector<ReturnPass> StockEffects::putBack(const StockDocument &sale, const StockDocument &ret, const StockOut &in,
                                              const ProductStock &product, double balanceBefore)
{
    std::vector<ReturnPass> passes;
    // Nothing comes back for a quantity of 0 or less or a product that moves no stock.
    if (!(in.quantity > 0.0) || !product.movesStock())
        return passes;
    holdProduct(in.kodeBrg);
    // A part the size of a double's noise is no quantity.
    const double noise = 1e-9 * std::max(1.0, in.quantity);
    double remaining = in.quantity;
    double running = balanceBefore;
    // The sale's trail rows of the item with the QtySisa of the stock-card
    // row each names, read at once.
    struct Row {
        TrailRow trail;
        double cardSisa = 0;
    };
    std::vector<Row> rows;
    // The sale's trail rows of the product, oldest first, each with the QtySisa its stock-card row
    // holds now.
    QSqlQuery q = m_unit.step(
        QStringLiteral("SELECT j.ID, j.NoPO, j.Qty, j.Harga, j.FakturDetailID, j.PersediaanID, p.QtySisa "
                       "FROM PersediaanJual j LEFT JOIN Persediaan p ON p.ID = j.PersediaanID "
                       "WHERE j.NoInvoice = ? AND j.Internal = FALSE AND j.KodeBrg = ? ORDER BY j.ID"),
        {sale.number, in.kodeBrg});
    while (q.isActive() && q.next()) {
        Row r;
        r.trail.id = q.value(0).toLongLong();
        r.trail.kodeBrg = in.kodeBrg;
        r.trail.noPO = Db::toText(q.value(1));
        r.trail.qty = Db::toDouble(q.value(2));
        r.trail.harga = Db::toDouble(q.value(3));
        r.trail.fakturDetailId = optionalId(q.value(4));
        r.trail.persediaanId = optionalId(q.value(5));
        r.cardSisa = Db::toDouble(q.value(6));
        rows.push_back(std::move(r));
    }
    q.finish();
    // When two trail rows name the same card row holding 0 and give back 3 and then 2, the second
    // pass records a cardBefore of 3, not 0.
    QHash<qint64, double> raised; // stock-card rows raised by earlier passes of this call
    for (const Row &r : rows) {
        const TrailRow &row = r.trail;
        if (remaining <= noise)
            break;
        // A trail row lowered to nothing by earlier returns gives nothing more.
        if (!(row.qty > noise))
            continue; // all of it came back already
        const double take = std::min(row.qty, remaining);
        const double cardBefore = row.persediaanId ? r.cardSisa + raised.value(*row.persediaanId) : 0.0;
        // The trail row is lowered by what came back, so a later return of the same sale cannot
        // give it back again.
        m_unit.exec(QStringLiteral("UPDATE PersediaanJual SET Qty = Qty - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {take, row.id});
        returnToLayer(row, take);
        if (row.persediaanId)
            raised[*row.persediaanId] += take;
        running += take;
        // The return's card row takes the sale's cost; QtySisa stays 0 because the card row named
        // by the trail was raised instead.
        writeReturnRow(ret, in, product, -take, row.harga, 0.0, running);
        passes.push_back({row.id, row.fakturDetailId, row.persediaanId, row.noPO, take, row.harga, cardBefore});
        remaining -= take;
    }
    // A return beyond what the trail holds comes in at HPPRata on a new open row whose QtySisa is
    // the rest. Returning 5 of a sale that left 3 gives passes of 3 and 2.
    if (remaining > noise && product.stockItem()) {
        running += remaining;
        const qint64 id = writeReturnRow(ret, in, product, -remaining, product.hppRata, remaining, running);
        passes.push_back({std::nullopt, std::nullopt, id, QString(), remaining, product.hppRata});
    }
    return passes;
}

// The batch form of putBack: every line is worked out on trail quantities and card QtySisa kept in
// memory, so two lines of one product take the trail in order, and everything is written at the
// end.
std::vector<std::vector<ReturnPass>> StockEffects::putBackLines(const StockDocument &sale, const StockDocument &ret,
                                                                const std::vector<PutBackLine> &lines)
{
    std::vector<std::vector<ReturnPass>> passes(lines.size());
    QStringList codes;
    for (const PutBackLine &l : lines)
        if (l.in.quantity > 0.0 && l.product.movesStock() && !codes.contains(l.in.kodeBrg))
            codes << l.in.kodeBrg;
    if (codes.isEmpty())
        return passes;
    for (const QString &code : std::as_const(codes))
        holdProduct(code);

    // The sale's trail rows of these products, oldest first, and the QtySisa
    // of the stock-card row each names, read at once; the passes then lower
    // and raise them here.
    struct Row {
        TrailRow trail;
        double qty = 0; // what the trail row holds after the passes so far
    };
    QHash<QString, std::vector<Row>> trails;
    QHash<qint64, double> cardSisa;
    for (int from = 0; from < codes.size(); from += kCodesPerRead) {
        QVariantList values{sale.number};
        const QString in = codeList(codes.mid(from, kCodesPerRead), values);
        QSqlQuery q = m_unit.step(
            QStringLiteral("SELECT j.ID, j.NoPO, j.Qty, j.Harga, j.FakturDetailID, j.PersediaanID, p.QtySisa, j.KodeBrg "
                           "FROM PersediaanJual j LEFT JOIN Persediaan p ON p.ID = j.PersediaanID "
                           "WHERE j.NoInvoice = ? AND j.Internal = FALSE AND j.%1 ORDER BY j.ID")
                .arg(in),
            values);
        while (q.isActive() && q.next()) {
            Row r;
            r.trail.id = q.value(0).toLongLong();
            r.trail.kodeBrg = Db::toText(q.value(7));
            r.trail.noPO = Db::toText(q.value(1));
            r.trail.qty = Db::toDouble(q.value(2));
            r.trail.harga = Db::toDouble(q.value(3));
            r.trail.fakturDetailId = optionalId(q.value(4));
            r.trail.persediaanId = optionalId(q.value(5));
            r.qty = r.trail.qty;
            // The QtySisa first read for a card row is kept; later passes change only the
            // in-memory figure.
            if (r.trail.persediaanId && !cardSisa.contains(*r.trail.persediaanId))
                cardSisa.insert(*r.trail.persediaanId, Db::toDouble(q.value(6)));
            trails[r.trail.kodeBrg].push_back(std::move(r));
        }
        q.finish();
    }

    ColumnAdditions trailTaken, layerRaised, cardRaised;
    QList<QVariantList> cardRows;
    std::vector<std::pair<size_t, size_t>> openRows; // line and pass of each row that holds goods open
    for (size_t i = 0; i < lines.size(); ++i) {
        const PutBackLine &l = lines[i];
        const StockOut &in = l.in;
        if (!(in.quantity > 0.0) || !l.product.movesStock())
            continue;
        // A part the size of a double's noise is no quantity.
        const double noise = 1e-9 * std::max(1.0, in.quantity);
        double remaining = in.quantity;
        double running = l.balanceBefore;
        // r.qty is lowered as lines take from it, so a second line of the same product starts
        // where the first stopped.
        for (Row &r : trails[in.kodeBrg]) {
            const TrailRow &row = r.trail;
            if (remaining <= noise)
                break;
            if (!(r.qty > noise))
                continue; // all of it came back already
            const double take = std::min(r.qty, remaining);
            // The card row's figure before this pass, including what earlier passes of this call
            // added.
            const double cardBefore = row.persediaanId ? cardSisa.value(*row.persediaanId) : 0.0;
            r.qty -= take;
            trailTaken.add(row.id, -take);
            if (row.fakturDetailId)
                layerRaised.add(*row.fakturDetailId, take);
            if (row.persediaanId) {
                cardRaised.add(*row.persediaanId, take);
                cardSisa[*row.persediaanId] += take;
            }
            running += take;
            cardRows.append(returnRowOf(ret, in, l.product, -take, row.harga, 0.0, running));
            passes[i].push_back({row.id, row.fakturDetailId, row.persediaanId, row.noPO, take, row.harga, cardBefore});
            remaining -= take;
        }
        if (remaining > noise && l.product.stockItem()) {
            running += remaining;
            // The pass index is taken before the push, so it points at the pass about to be added.
            openRows.push_back({i, passes[i].size()});
            cardRows.append(returnRowOf(ret, in, l.product, -remaining, l.product.hppRata, remaining, running));
            // The new open row's id is not known until the rows are written; it is filled in
            // below.
            passes[i].push_back({std::nullopt, std::nullopt, std::nullopt, QString(), remaining, l.product.hppRata});
        }
    }

    trailTaken.apply(m_unit, QStringLiteral("PersediaanJual"), QStringLiteral("Qty"), QStringLiteral("ID"));
    layerRaised.apply(m_unit, QStringLiteral("FakturDetail"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    cardRaised.apply(m_unit, QStringLiteral("Persediaan"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    RowInserts::write(m_unit, kReturnRowHead, kReturnRow, cardRows);
    // The newest cardRows.size() rows under this return number are read back; those with QtySisa
    // above 0 are the open rows, reversed into write order and handed to the recorded passes in
    // order. Rows written as pass, open, pass, open give two ids, the first for the first open
    // row.
    if (!openRows.empty()) {
        // The rows that hold goods open are named by their passes: their ids,
        // read back in the order written.
        QSqlQuery q = m_unit.step(QStringLiteral("SELECT ID, QtySisa FROM Persediaan WHERE NoJurnal = ? "
                                                 "ORDER BY ID DESC LIMIT ?"),
                                  {ret.number, qlonglong(cardRows.size())});
        std::vector<qint64> open;
        while (q.isActive() && q.next())
            if (Db::toDouble(q.value(1)) > 0.0)
                open.push_back(q.value(0).toLongLong());
        q.finish();
        std::reverse(open.begin(), open.end());
        for (size_t k = 0; k < openRows.size() && k < open.size(); ++k)
            passes[openRows[k].first][openRows[k].second].persediaanId = open[k];
    }
    return passes;
}

// Undoing the passes may not take a layer below 0 nor a card row below the lowest figure it held
// before a pass (or below 0). A card row holding 5 with 3 put in passes (5 - 3 = 2); if a sale
// took 4 from it meanwhile it holds 1, 1 - 3 = -2, and the undo is refused.
bool StockEffects::canTakeBack(const std::vector<ReturnPass> &passes)
{
    // Per row: what the passes put in, and the lowest it may end at.
    struct Need {
        double qty = 0;
        double floor = 0;
    };
    QHash<qint64, Need> layers, cards;
    for (const ReturnPass &p : passes) {
        if (p.fakturDetailId)
            layers[*p.fakturDetailId].qty += p.qty;
        if (p.persediaanId) {
            Need &n = cards[*p.persediaanId];
            n.qty += p.qty;
            // floor starts at 0, so it never rises above 0.
            n.floor = std::min(n.floor, p.cardBefore);
        }
    }
    // Each table's rows read at once (a row that is gone holds 0).
    auto holds = [this](const QString &table, const QHash<qint64, Need> &need) {
        const QList<qint64> ids = need.keys();
        QHash<qint64, double> sisa;
        for (int from = 0; from < ids.size(); from += kCodesPerRead) {
            QString marks;
            QVariantList values;
            for (const qint64 id : ids.mid(from, kCodesPerRead)) {
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                values << id;
            }
            QSqlQuery q =
                m_unit.step(QStringLiteral("SELECT ID, QtySisa FROM %1 WHERE ID IN (%2)").arg(table, marks), values);
            while (q.isActive() && q.next())
                sisa.insert(q.value(0).toLongLong(), Db::toDouble(q.value(1)));
            q.finish();
        }
        for (auto it = need.cbegin(); it != need.cend(); ++it)
            if (std::llround((sisa.value(it.key()) - it->qty) * 100.0) < std::llround(it->floor * 100.0))
                return false;
        return true;
    };
    return holds(QStringLiteral("FakturDetail"), layers) && holds(QStringLiteral("Persediaan"), cards);
}

// Reverses putBack's passes in order: the trail row goes up again, the layer and card row down,
// and each pass writes an outgoing return row with a positive Qty2 while the balance falls.
void StockEffects::takeBack(const StockDocument &ret, const StockOut &out, const ProductStock &product,
                            const std::vector<ReturnPass> &passes, double balanceBefore)
{
    holdProduct(out.kodeBrg);
    double running = balanceBefore;
    for (const ReturnPass &p : passes) {
        if (p.trailId)
            m_unit.exec(QStringLiteral("UPDATE PersediaanJual SET Qty = Qty + CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                        {p.qty, *p.trailId});
        if (p.fakturDetailId)
            m_unit.exec(
                QStringLiteral("UPDATE FakturDetail SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                {p.qty, *p.fakturDetailId});
        if (p.persediaanId)
            m_unit.exec(
                QStringLiteral("UPDATE Persediaan SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                {p.qty, *p.persediaanId});
        running -= p.qty;
        writeReturnRow(ret, out, product, p.qty, p.harga, 0.0, running);
    }
}

// The batch form of takeBack; each line's running balance starts from its own balanceBefore, and
// the updates and rows are written once at the end.
void StockEffects::takeBackLines(const StockDocument &ret, const std::vector<TakeBackLine> &lines)
{
    ColumnAdditions trailRaised, layerLowered, cardLowered;
    QList<QVariantList> cardRows;
    for (const TakeBackLine &l : lines) {
        holdProduct(l.out.kodeBrg);
        double running = l.balanceBefore;
        for (const ReturnPass &p : l.passes) {
            if (p.trailId)
                trailRaised.add(*p.trailId, p.qty);
            if (p.fakturDetailId)
                layerLowered.add(*p.fakturDetailId, -p.qty);
            if (p.persediaanId)
                cardLowered.add(*p.persediaanId, -p.qty);
            running -= p.qty;
            cardRows.append(returnRowOf(ret, l.out, l.product, p.qty, p.harga, 0.0, running));
        }
    }
    trailRaised.apply(m_unit, QStringLiteral("PersediaanJual"), QStringLiteral("Qty"), QStringLiteral("ID"));
    layerLowered.apply(m_unit, QStringLiteral("FakturDetail"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    cardLowered.apply(m_unit, QStringLiteral("Persediaan"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    RowInserts::write(m_unit, kReturnRowHead, kReturnRow, cardRows);
}

// A one-line receiveLines; the product passed in is not used, the held row is.
std::optional<qint64> StockEffects::receive(const StockDocument &doc, const StockIn &in, const ProductStock &)
{
    return receiveLines(doc, {in}).front();
}

std::vector<std::optional<qint64>> StockEffects::receiveLines(const StockDocument &doc, const std::vector<StockIn> &lines)
{
    QStringList codes;
    for (const StockIn &in : lines)
        codes << in.kodeBrg;
    // The rows held earlier serve unless a code was not read while held or Produk changed since.
    QHash<QString, ProductRow> rows = heldRows(codes);
    productsMoved();

    // What one receive() after another writes, worked out on the rows read
    // (held by this unit), line by line: the right-hand sides of each line's
    // update read the row as the line before left it.
    struct Written {
        double hargaBeli = 0, hppAkhir = 0, onHand = 0, qGudang = 0;
        bool stock = false;        // a stock item: HPPRata and HPPAkhir written
        bool purchaseUnit = false; // SatuanBeli and PecahanBeli filled in
        bool stockUnit = false;    // Satuan and Pecahan filled in
        bool firstCost = false;    // HPPAwal filled in
    };
    QStringList order;
    QHash<QString, Written> written;
    std::vector<std::optional<qint64>> cards(lines.size());
    std::vector<int> carded; // the lines with a stock-card row, in line order
    QList<QVariantList> cardRows;
    for (size_t i = 0; i < lines.size(); ++i) {
        const StockIn &in = lines[i];
        const auto it = rows.find(in.kodeBrg);
        if (it == rows.end())
            continue;
        ProductRow &row = *it;
        ProductStock &p = row.stock;
        if (!written.contains(in.kodeBrg))
            order << in.kodeBrg;
        Written &w = written[in.kodeBrg];
        const double s = in.quantity;
        // The cost of one stock unit: a net 120 for 24 units gives 5; a quantity of 0 gives 0.
        const double c = s != 0.0 ? in.netto / s : 0.0; // the cost of one stock unit
        // The stock units in one purchase unit of the line: length × width × factor, a NULL one
        // counting 1.
        const double purchaseFactor =
            StockUnits::nullToOne(in.panjang) * StockUnits::nullToOne(in.lebar) * StockUnits::nullToOne(in.unitFactor);
        // A missing purchase unit takes the line's (a unit that is Null counts
        // as blank, as the sales defaults count it); the purchase price is that
        // of one purchase unit, by the factor as it stands after the fill-in.
        const bool noPurchaseUnit = Db::toText(row.satuanBeli).trimmed().isEmpty();
        // The purchase price is c times the stored purchase factor: 5 with PecahanBeli 12 gives
        // 60. Without a purchase unit the line's factor is used and stored with its unit.
        w.hargaBeli = c * (noPurchaseUnit ? purchaseFactor : Db::toDouble(row.pecahanBeli));
        if (noPurchaseUnit) {
            row.pecahanBeli = purchaseFactor;
            row.satuanBeli = in.satuan;
            w.purchaseUnit = true;
        }
        // A blank stock unit becomes "Unit" with factor 1, in the row and in its stock copy.
        if (p.satuan.trimmed().isEmpty()) {
            row.pecahan = 1.0;
            p.pecahan = 1;
            p.satuan = QStringLiteral("Unit");
            w.stockUnit = true;
        }
        const double onHandBefore = p.onHand;
        // Only products that move stock change OnHand and QGudang.
        if (p.movesStock()) {
            w.onHand += s;
            w.qGudang += s;
            p.onHand += s;
        }
        if (p.stockItem()) {
            // The average of what was on hand (with its sign) and what comes
            // in; 0 when nothing is left above 0.
            p.hppRata = onHandBefore + s > 0 ? (p.hppRata * onHandBefore + in.netto) / (onHandBefore + s) : 0.0;
            w.hppAkhir = c;
            // HPPAwal is filled in once, by the first cost to come in while it is 0.
            if (row.hppAwal == 0.0) {
                row.hppAwal = c;
                w.firstCost = true;
            }
            w.stock = true;
            carded.push_back(int(i));
            // The incoming row keeps its whole quantity open (QtySisa = s) for later sales to
            // take; Saldo is the running OnHand after this line.
            cardRows.append(QVariantList{doc.number, doc.reference, doc.date, doc.memoPart, in.kodeBrg, in.namaBrg,
                                         p.jenisBrg, in.satuan, StockUnits::nullToOne(in.unitFactor), s,
                                         StockUnits::nullToOne(in.panjang), StockUnits::nullToOne(in.lebar), c, s, p.onHand,
                                         p.tipe});
        }
    }

    // The products in one update (a few for a long purchase): what each
    // product's last line left, OnHand and QGudang by arithmetic.
    constexpr int kChunk = 40;
    const QString hargaBeli = QStringLiteral("HargaBeli"), pecahanBeli = QStringLiteral("PecahanBeli"),
                  satuanBeli = QStringLiteral("SatuanBeli"), pecahan = QStringLiteral("Pecahan"),
                  satuan = QStringLiteral("Satuan"), onHand = QStringLiteral("OnHand"), qGudang = QStringLiteral("QGudang"),
                  hppRata = QStringLiteral("HPPRata"), hppAkhir = QStringLiteral("HPPAkhir"), hppAwal = QStringLiteral("HPPAwal");
    // A NULL factor binds as a typed double NULL, so the column stays NULL.
    const auto orNull = [](const QVariant &v) { return v.isNull() ? QVariant(QMetaType::fromType<double>()) : v; };
    for (int from = 0; from < order.size(); from += kChunk) {
        KeyedUpdate update(QStringLiteral("KodeBrg"));
        for (const QString &column : {hargaBeli, pecahanBeli, satuanBeli, pecahan, satuan})
            update.defineSet(column);
        update.defineAdd(onHand);
        update.defineAdd(qGudang);
        for (const QString &column : {hppRata, hppAkhir, hppAwal})
            update.defineSet(column);
        for (const QString &code : order.mid(from, kChunk)) {
            const ProductRow &row = rows[code];
            const Written &w = written[code];
            // Only what changes: the purchase price always, the units and
            // the first cost where they were filled in.
            update.set(hargaBeli, code, w.hargaBeli);
            if (w.purchaseUnit) {
                update.set(pecahanBeli, code, orNull(row.pecahanBeli));
                update.set(satuanBeli, code, row.satuanBeli, KeyedUpdate::Kind::Text);
            }
            if (w.stockUnit) {
                update.set(pecahan, code, orNull(row.pecahan));
                update.set(satuan, code, row.stock.satuan, KeyedUpdate::Kind::Text);
            }
            // OnHand and QGudang are written only for products whose lines moved them.
            if (w.onHand != 0.0) {
                update.add(onHand, code, w.onHand);
                update.add(qGudang, code, w.qGudang);
            }
            // The average cost and the last cost are written for stock items only.
            if (w.stock) {
                update.set(hppRata, code, row.stock.hppRata);
                update.set(hppAkhir, code, w.hppAkhir);
            }
            if (w.firstCost)
                update.set(hppAwal, code, row.hppAwal);
            update.key(code);
        }
        update.apply(m_unit, QStringLiteral("Produk"));
    }

    // The incoming stock-card rows in line order; their ids follow it.
    if (!cardRows.isEmpty()) {
        static const QString head = QStringLiteral(
            "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Qty1, "
            "Panjang1, Lebar1, Harga1, QtySisa, Qty2, Panjang2, Lebar2, Harga2, Saldo, Tipe) VALUES ");
        RowInserts::write(m_unit, head, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?)"),
                          cardRows);
        // The newest rows under the document number are read back, as many as were written, and
        // reversed into write order; the k-th id goes to the k-th line that wrote a row.
        QSqlQuery q = m_unit.step(QStringLiteral("SELECT ID FROM Persediaan WHERE NoJurnal = ? ORDER BY ID DESC LIMIT ?"),
                                  {doc.number, qlonglong(cardRows.size())});
        std::vector<qint64> ids;
        while (q.isActive() && q.next())
            ids.push_back(q.value(0).toLongLong());
        q.finish();
        std::reverse(ids.begin(), ids.end());
        for (size_t k = 0; k < carded.size() && k < ids.size(); ++k)
            cards[size_t(carded[k])] = ids[k];
    }
    return cards;
}

LayerTake StockEffects::takeFromLayer(const StockDocument &doc, qint64 layerId, const StockOut &out,
                                      const ProductStock &product, double value, double layerUnits)
{
    LayerTake took;
    const double s = out.quantity;
    // The lot is lowered only after its product is held.
    holdProduct(out.kodeBrg); // the product before its lot, as every unit that moves stock
    productsMoved();
    // The layer is lowered by s and QtyRetur raised by layerUnits only while it holds at least s
    // less the noise; no row changed means too little is left, and nothing else is written.
    if (m_unit.exec(QStringLiteral("UPDATE FakturDetail SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION), "
                                   "QtyRetur = QtyRetur + CAST(? AS DOUBLE PRECISION) "
                                   "WHERE ID = ? AND QtySisa >= CAST(? AS DOUBLE PRECISION)"),
                    {s, layerUnits, layerId, s - kNoise}) == 0) {
        took.shortLayer = true;
        return took;
    }
    if (product.movesStock()) {
        QString sql = QStringLiteral("UPDATE Produk SET OnHand = OnHand - CAST(? AS DOUBLE PRECISION), "
                                     "QGudang = QGudang - CAST(? AS DOUBLE PRECISION)");
        QVariantList values{s, s};
        // On hand 10 at 5 (value 50), taking 4 valued 24 leaves (50 - 24) / 6 = 4.33; taking all
        // 10 leaves 0. Each right-hand side reads OnHand as it was before this update.
        if (product.stockItem()) {
            // The value of what stays, over what stays; 0 when nothing or no value stays.
            sql += QStringLiteral(
                ", HPPRata = CASE WHEN OnHand - CAST(? AS DOUBLE PRECISION) > 0 AND "
                "COALESCE(HPPRata, 0) * OnHand - CAST(? AS DOUBLE PRECISION) > 0 THEN "
                "(COALESCE(HPPRata, 0) * OnHand - CAST(? AS DOUBLE PRECISION)) / (OnHand - CAST(? AS DOUBLE PRECISION)) "
                "ELSE 0 END");
            values << s << value << value << s;
        }
        // The update happens only while OnHand covers s less the noise.
        sql += QStringLiteral(" WHERE KodeBrg = ? AND OnHand >= CAST(? AS DOUBLE PRECISION)");
        values << out.kodeBrg << s - kNoise;
        if (m_unit.exec(sql, values) == 0) {
            took.shortOnHand = true;
            return took; // the caller rolls the unit back: the layer was lowered already
        }
    }
    took.taken = true;
    // A product that is no stock item gets no card-row change and no stock-card row.
    if (!product.stockItem())
        return took;

    // The stock-card row the goods came in with, lowered by what it still holds.
    QSqlQuery q = m_unit.step(QStringLiteral("SELECT p.ID, p.QtySisa FROM FakturDetail f JOIN Persediaan p "
                                             "ON p.ID = f.PersediaanID WHERE f.ID = ?"),
                              {layerId});
    if (q.isActive() && q.next()) {
        took.cardId = q.value(0).toLongLong();
        // The card row gives up to what it holds and never more than s: holding 3 with 5 taken
        // gives 3, holding -1 gives 0.
        took.cardTaken = std::clamp(Db::toDouble(q.value(1)), 0.0, s);
    }
    q.finish();
    if (took.cardId && took.cardTaken > 0.0)
        m_unit.exec(QStringLiteral("UPDATE Persediaan SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {took.cardTaken, *took.cardId});
    // The Saldo of the outgoing row is OnHand after the update.
    const double saldo =
        Db::toDouble(m_unit.scalar(QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = ?"), {out.kodeBrg}));
    writeOut(doc, out, product, s, s != 0.0 ? value / s : 0.0, false, saldo);
    return took;
}

namespace {
// An incoming counter stock-card row of a purchase return's delete.
const QString kCounterHead = QStringLiteral(
    "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Qty1, "
    "Panjang1, Lebar1, Harga1, QtySisa, Qty2, Harga2, Saldo) VALUES ");
// An incoming counter row: Qty1, Harga1 and the incoming sizes bound, QtySisa 0.
const QString kCounterRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)");

QVariantList counterRowOf(const StockDocument &doc, const StockOut &in, const ProductStock &product, double value,
                          double saldo)
{
    const double s = in.quantity;
    // The unit cost is the value over the quantity, 0 for a quantity of 0.
    return {doc.number, doc.reference, doc.date, doc.memoPart, in.kodeBrg, in.namaBrg, product.jenisBrg,
            in.satuan, in.unitFactor, s, in.panjang, in.lebar, s != 0.0 ? value / s : 0.0, saldo};
}
} // namespace

// figures gives each product's OnHand and QGudang change, whether it is a stock item and its new
// average cost; at most 100 products per update.
void StockEffects::writeProducts(const QStringList &codes,
                                 const std::function<std::tuple<double, bool, double>(const QString &)> &figures)
{
    // The products in one update (a few for a long document): OnHand and
    // QGudang by arithmetic, the average cost of a stock item as its last
    // line left it.
    productsMoved();
    constexpr int kChunk = 100;
    for (int from = 0; from < codes.size(); from += kChunk) {
        KeyedUpdate update(QStringLiteral("KodeBrg"));
        for (const QString &code : codes.mid(from, kChunk)) {
            const auto [moved, stockItem, average] = figures(code);
            update.add(QStringLiteral("OnHand"), code, moved);
            update.add(QStringLiteral("QGudang"), code, moved);
            if (stockItem)
                update.set(QStringLiteral("HPPRata"), code, average);
            update.key(code);
        }
        update.apply(m_unit, QStringLiteral("Produk"));
    }
}

std::vector<LayerTake> StockEffects::takeFromLayers(const StockDocument &doc, const std::vector<LayerOut> &lines)
{
    std::vector<LayerTake> took(lines.size());
    if (lines.empty())
        return took;
    // The products before their lots, as every unit that moves stock.
    QStringList codes;
    QList<qint64> ids;
    for (const LayerOut &l : lines) {
        if (!codes.contains(l.out.kodeBrg))
            codes << l.out.kodeBrg;
        if (!ids.contains(l.layerId))
            ids << l.layerId;
    }
    // Products are held before their lots are read.
    for (const QString &code : std::as_const(codes))
        holdProduct(code);

    // The layers and the stock-card rows they came in with, read at once.
    struct LayerNow {
        double qtySisa = 0;
        std::optional<qint64> cardId;
    };
    QHash<qint64, LayerNow> layers;
    QHash<qint64, double> cardSisa;
    for (int from = 0; from < ids.size(); from += kCodesPerRead) {
        QString marks;
        QVariantList values;
        for (const qint64 id : ids.mid(from, kCodesPerRead)) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            values << id;
        }
        // Each layer's QtySisa with the stock-card row it came in with and that row's QtySisa,
        // read at once.
        QSqlQuery q = m_unit.step(QStringLiteral("SELECT f.ID, f.QtySisa, p.ID, p.QtySisa FROM FakturDetail f "
                                                 "LEFT JOIN Persediaan p ON p.ID = f.PersediaanID WHERE f.ID IN (%1)")
                                      .arg(marks),
                                  values);
        while (q.isActive() && q.next()) {
            LayerNow l;
            l.qtySisa = Db::toDouble(q.value(1));
            l.cardId = optionalId(q.value(2));
            if (l.cardId)
                cardSisa.insert(*l.cardId, Db::toDouble(q.value(3)));
            layers.insert(q.value(0).toLongLong(), l);
        }
        q.finish();
    }

    // Each line in line order on what was read, as its own updates would
    // find the rows after the lines before it.
    struct ProductNow {
        double onHand = 0, hppRata = 0;
        double moved = 0; // what the lines took off OnHand and QGudang
        bool stockItem = false;
    };
    QStringList moving;
    QHash<QString, ProductNow> products;
    ColumnAdditions layerTaken, layerReturned, cardTaken;
    QList<QVariantList> cardRows;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LayerOut &l = lines[i];
        const double s = l.out.quantity;
        const auto layer = layers.find(l.layerId);
        // A short layer or short OnHand stops before anything is written; the lines before keep
        // taken set in took, but none of it reaches the database.
        if (layer == layers.end() || !(layer->qtySisa >= s - kNoise)) {
            took[i].shortLayer = true;
            return took; // nothing written: the caller gives the unit up
        }
        if (l.product.movesStock()) {
            if (!products.contains(l.out.kodeBrg)) {
                moving << l.out.kodeBrg;
                // A product's figures start from the first line's product as the caller passed it,
                // then follow the lines.
                products.insert(l.out.kodeBrg, {l.product.onHand, l.product.hppRata, 0.0, l.product.stockItem()});
            }
            ProductNow &p = products[l.out.kodeBrg];
            if (!(p.onHand >= s - kNoise)) {
                took[i].shortOnHand = true;
                return took;
            }
            if (l.product.stockItem()) {
                // The value of what stays, over what stays; 0 when nothing or no value stays.
                p.hppRata = p.onHand - s > 0 && p.hppRata * p.onHand - l.value > 0
                                ? (p.hppRata * p.onHand - l.value) / (p.onHand - s)
                                : 0.0;
            }
            p.onHand -= s;
            p.moved -= s;
        }
        // The in-memory layer follows, so a second line on the same layer sees what is left.
        layer->qtySisa -= s;
        layerTaken.add(l.layerId, -s);
        layerReturned.add(l.layerId, l.layerUnits);
        took[i].taken = true;
        if (!l.product.stockItem())
            continue;
        // The stock-card row the goods came in with, lowered by what it still holds.
        if (layer->cardId) {
            double &sisa = cardSisa[*layer->cardId];
            took[i].cardId = layer->cardId;
            // The card row gives what it still holds in memory, at most s, as takeFromLayer would.
            took[i].cardTaken = std::clamp(sisa, 0.0, s);
            if (took[i].cardTaken > 0.0) {
                sisa -= took[i].cardTaken;
                cardTaken.add(*layer->cardId, -took[i].cardTaken);
            }
        }
        const StockOut &out = l.out;
        cardRows.append(QVariantList{doc.number, doc.reference, doc.date, doc.memoPart, out.kodeBrg, out.namaBrg,
                                     l.product.jenisBrg, out.satuan, out.unitFactor, out.panjang, out.lebar, s,
                                     s != 0.0 ? l.value / s : 0.0, products[out.kodeBrg].onHand});
    }

    // Layers first, then products, then card rows lowered, then the outgoing rows written.
    layerTaken.apply(m_unit, QStringLiteral("FakturDetail"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    layerReturned.apply(m_unit, QStringLiteral("FakturDetail"), QStringLiteral("QtyRetur"), QStringLiteral("ID"));
    writeProducts(moving, [&](const QString &code) {
        const ProductNow &p = products[code];
        return std::make_tuple(p.moved, p.stockItem, p.hppRata);
    });
    cardTaken.apply(m_unit, QStringLiteral("Persediaan"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    RowInserts::write(m_unit, kCardHead, kCardRow, cardRows);
    return took;
}

// Reverses takeFromLayer: the layer is raised by s and QtyRetur lowered, the product's OnHand and
// QGudang rise with the average cost by kAverageIn (reading OnHand before the update), the card
// row gets back what took lowered, and an incoming counter row is written.
void StockEffects::giveToLayer(const StockDocument &doc, qint64 layerId, const StockOut &in, const ProductStock &product,
                               double value, double layerUnits, const LayerTake &took)
{
    const double s = in.quantity;
    holdProduct(in.kodeBrg); // the product before its lot, as every unit that moves stock
    productsMoved();
    m_unit.exec(QStringLiteral("UPDATE FakturDetail SET QtySisa = QtySisa + CAST(? AS DOUBLE PRECISION), "
                               "QtyRetur = QtyRetur - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                {s, layerUnits, layerId});
    if (!product.movesStock())
        return;
    QString sql = QStringLiteral("UPDATE Produk SET ");
    QVariantList values;
    if (product.stockItem()) {
        sql += kAverageIn + QStringLiteral(", ");
        values << s << value << s;
    }
    sql += QStringLiteral("OnHand = OnHand + CAST(? AS DOUBLE PRECISION), QGudang = QGudang + CAST(? AS DOUBLE PRECISION) "
                          "WHERE KodeBrg = ?");
    values << s << s << in.kodeBrg;
    m_unit.exec(sql, values);
    if (!product.stockItem())
        return;
    if (took.cardId && took.cardTaken > 0.0)
        m_unit.exec(QStringLiteral("UPDATE Persediaan SET QtySisa = QtySisa + CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {took.cardTaken, *took.cardId});
    // The counter row's Saldo is OnHand after the update.
    const double saldo =
        Db::toDouble(m_unit.scalar(QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = ?"), {in.kodeBrg}));
    m_unit.exec(kCounterHead + kCounterRow, counterRowOf(doc, in, product, value, saldo));
}

// The batch form of giveToLayer; each product starts from its first line's figures, and the layer,
// product and card-row changes and the counter rows are written once at the end.
void StockEffects::giveToLayers(const StockDocument &doc, const std::vector<LayerBack> &lines)
{
    QStringList moving;
    struct ProductNow {
        double onHand = 0, hppRata = 0;
        double moved = 0; // what the lines put back on OnHand and QGudang
        bool stockItem = false;
    };
    QHash<QString, ProductNow> products;
    ColumnAdditions layerRaised, layerReturned, cardRaised;
    QList<QVariantList> cardRows;
    for (const LayerBack &l : lines) {
        const double s = l.in.quantity;
        holdProduct(l.in.kodeBrg); // the product before its lot, as every unit that moves stock
        layerRaised.add(l.layerId, s);
        layerReturned.add(l.layerId, -l.layerUnits);
        if (!l.product.movesStock())
            continue;
        if (!products.contains(l.in.kodeBrg)) {
            moving << l.in.kodeBrg;
            products.insert(l.in.kodeBrg, {l.product.onHand, l.product.hppRata, 0.0, l.product.stockItem()});
        }
        ProductNow &p = products[l.in.kodeBrg];
        if (l.product.stockItem())
            p.hppRata = p.onHand + s > 0 ? (p.hppRata * p.onHand + l.value) / (p.onHand + s) : 0.0;
        p.onHand += s;
        p.moved += s;
        if (!l.product.stockItem())
            continue;
        if (l.took.cardId && l.took.cardTaken > 0.0)
            cardRaised.add(*l.took.cardId, l.took.cardTaken);
        cardRows.append(counterRowOf(doc, l.in, l.product, l.value, p.onHand));
    }
    layerRaised.apply(m_unit, QStringLiteral("FakturDetail"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    layerReturned.apply(m_unit, QStringLiteral("FakturDetail"), QStringLiteral("QtyRetur"), QStringLiteral("ID"));
    writeProducts(moving, [&](const QString &code) {
        const ProductNow &p = products[code];
        return std::make_tuple(p.moved, p.stockItem, p.hppRata);
    });
    cardRaised.apply(m_unit, QStringLiteral("Persediaan"), QStringLiteral("QtySisa"), QStringLiteral("ID"));
    RowInserts::write(m_unit, kCounterHead, kCounterRow, cardRows);
}

} // namespace lumerak
