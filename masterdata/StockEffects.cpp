#include "masterdata/StockEffects.h"

#include "core/RowInserts.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {

QVariant idOrNull(const std::optional<qint64> &id)
{
    return id ? QVariant(*id) : QVariant(QMetaType::fromType<qint64>());
}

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

const QString kProductSql = QStringLiteral(
    "SELECT KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Jasa, Tipe, OnHand, HPPRata FROM Produk WHERE KodeBrg = ?");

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
    p.tipe = q.value(6).isNull() ? 0 : q.value(6).toInt();
    p.onHand = Db::toDouble(q.value(7));
    p.hppRata = Db::toDouble(q.value(8));
    return p;
}

} // namespace

ProductStock StockEffects::product(const QString &kodeBrg)
{
    ProductStock p;
    QSqlQuery q = m_unit.step(kProductSql, {kodeBrg});
    if (q.isActive() && q.next())
        p = readProduct(q);
    return p;
}

QHash<QString, ProductStock> StockEffects::products(const QStringList &codes) { return readProducts(codes, false); }

QHash<QString, ProductStock> StockEffects::hold(const QStringList &codes)
{
    QHash<QString, ProductStock> out = readProducts(codes, true);
    for (const QString &code : codes)
        m_held.insert(code);
    return out;
}

QHash<QString, ProductStock> StockEffects::readProducts(const QStringList &codes, bool held)
{
    QHash<QString, ProductStock> out;
    // Held rows are taken in code order (byte order on both sides), so two
    // documents of the same products never hold one each and wait for the other.
    const bool lock = held && m_unit.db().isPostgres();
    QStringList sorted = codes;
    sorted.removeDuplicates();
    if (lock)
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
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
        sql.replace(QStringLiteral("KodeBrg = ?"), QStringLiteral("KodeBrg IN (%1)").arg(marks));
        if (lock)
            sql += QStringLiteral(" ORDER BY KodeBrg COLLATE \"C\" FOR NO KEY UPDATE");
        QSqlQuery q = m_unit.step(sql, values);
        while (q.isActive() && q.next()) {
            const ProductStock p = readProduct(q);
            out.insert(p.kodeBrg, p);
        }
        q.finish();
    }
    return out;
}

void StockEffects::holdProduct(const QString &kodeBrg)
{
    if (m_held.contains(kodeBrg))
        return;
    if (m_unit.db().isPostgres())
        m_unit.step(QStringLiteral("SELECT KodeBrg FROM Produk WHERE KodeBrg = ? FOR NO KEY UPDATE"), {kodeBrg}).finish();
    m_held.insert(kodeBrg);
}

ProductStock StockEffects::move(const QString &kodeBrg, double onHandDelta, double onOrderDelta,
                                const SalesDefaults *defaults, bool servicesStay)
{
    static const QString plain = QStringLiteral("OnHand = OnHand + CAST(? AS DOUBLE PRECISION), "
                                                "OnOrder = OnOrder + CAST(? AS DOUBLE PRECISION)");
    static const QString exceptServices =
        QStringLiteral("OnHand = OnHand + CASE WHEN Jasa THEN 0 ELSE CAST(? AS DOUBLE PRECISION) END, "
                       "OnOrder = OnOrder + CASE WHEN Jasa THEN 0 ELSE CAST(? AS DOUBLE PRECISION) END");
    // A blank sales or stock unit counts factor 1; a product without a price
    // takes the price sold at times its sales factor.
    static const QString salesDefaults = QStringLiteral(
        "PecahanJual = CASE WHEN TRIM(COALESCE(SatuanJual, '')) = '' THEN 1 ELSE PecahanJual END, "
        "Pecahan = CASE WHEN TRIM(COALESCE(Satuan, '')) = '' THEN 1 ELSE Pecahan END, "
        "HargaJual = CASE WHEN COALESCE(HargaJual, 0) = 0 THEN CAST(? AS DOUBLE PRECISION) * "
        "(CASE WHEN TRIM(COALESCE(SatuanJual, '')) = '' OR COALESCE(PecahanJual, 0) = 0 THEN 1 ELSE PecahanJual END) "
        "ELSE HargaJual END, ");
    QString sql = QStringLiteral("UPDATE Produk SET ");
    QVariantList values;
    if (defaults) {
        sql += salesDefaults;
        values << defaults->soldPrice;
    }
    sql += servicesStay ? exceptServices : plain;
    sql += QStringLiteral(" WHERE KodeBrg = ?");
    values << onHandDelta << onOrderDelta << kodeBrg;
    if (m_unit.exec(sql, values) == 0)
        return ProductStock{};
    m_held.insert(kodeBrg);
    return product(kodeBrg);
}

void StockEffects::moveWarehouse(const QString &kodeBrg, double delta)
{
    m_unit.exec(QStringLiteral("UPDATE Produk SET QGudang = COALESCE(QGudang, 0) + CASE WHEN Jasa THEN 0 ELSE "
                               "CAST(? AS DOUBLE PRECISION) END WHERE KodeBrg = ?"),
                {delta, kodeBrg});
}

std::optional<qint64> StockEffects::lowerOpenRow(OpenRows &open, double qty)
{
    // The open stock-card row: the product's oldest row with quantity left.
    if (!open.read) {
        QSqlQuery q = m_unit.step(
            QStringLiteral("SELECT ID, QtySisa FROM Persediaan WHERE KodeBrg = ? AND QtySisa > 0 ORDER BY ID"),
            {open.kodeBrg});
        while (q.isActive() && q.next())
            open.rows.push_back({q.value(0).toLongLong(), Db::toDouble(q.value(1))});
        q.finish();
        open.read = true;
    }
    while (open.next < open.rows.size() && !(open.rows[open.next].second > 0.0))
        ++open.next;
    if (open.next >= open.rows.size())
        return std::nullopt;
    auto &row = open.rows[open.next];
    if (m_collect)
        m_openTaken.add(row.first, -qty);
    else
        m_unit.exec(QStringLiteral("UPDATE Persediaan SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {qty, row.first});
    row.second -= qty;
    return row.first;
}

namespace {
const QString kCardHead = QStringLiteral(
    "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Panjang2, "
    "Lebar2, Qty1, Harga1, QtySisa, Qty2, Harga2, Saldo) VALUES ");
const QString kCardRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)");
const QString kSaleHead = QStringLiteral(
    "INSERT INTO PersediaanJual (NoInvoice, Tanggal, NoPO, KodeBrg, Qty, Pecahan, Panjang, Lebar, Internal, Harga, "
    "FakturDetailID, PersediaanID) VALUES ");
const QString kSaleRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?)");
const QString kIssueHead = QStringLiteral(
    "INSERT INTO PersediaanJual (NoReq, Tanggal, NoPO, KodeBrg, Qty, Pecahan, Panjang, Lebar, Internal, Harga, "
    "FakturDetailID, PersediaanID) VALUES ");
const QString kIssueRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, TRUE, ?, ?, ?)");
} // namespace

void StockEffects::writeOut(const StockDocument &doc, const StockOut &out, const ProductStock &product, double qty,
                            double cost, bool whole, double saldo)
{
    QVariantList row{doc.number, doc.reference, doc.date, whole ? doc.memoWhole : doc.memoPart, out.kodeBrg,
                     out.namaBrg, product.jenisBrg, out.satuan, out.unitFactor, out.panjang, out.lebar, qty, cost, saldo};
    if (m_collect)
        m_cardRows.append(std::move(row));
    else
        m_unit.exec(kCardHead + kCardRow, row);
}

void StockEffects::writeTrail(const StockDocument &doc, const StockOut &out, const QString &noPO, double qty,
                              double cost, std::optional<qint64> fakturDetailId, std::optional<qint64> persediaanId)
{
    QVariantList row{doc.number, doc.date, noPO.isNull() ? QString::fromLatin1("") : noPO, out.kodeBrg, qty,
                     out.unitFactor, out.panjang, out.lebar, cost, idOrNull(fakturDetailId), idOrNull(persediaanId)};
    if (m_collect)
        (doc.internal ? m_issueRows : m_saleRows).append(std::move(row));
    else
        m_unit.exec(doc.internal ? kIssueHead + kIssueRow : kSaleHead + kSaleRow, row);
}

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
    if (out.quantity <= 0.0 || !product.stockItem())
        return 0.0;
    holdProduct(out.kodeBrg);
    double running = balanceBefore;
    double cost = 0.0;
    double remaining = out.quantity;
    OpenRows ownRows;
    ownRows.kodeBrg = out.kodeBrg;
    OpenRows &openRows = m_collect ? m_openRows[out.kodeBrg] : ownRows;
    openRows.kodeBrg = out.kodeBrg;

    if (method == CostMethod::Layers) {
        std::vector<Layer> ownLayers;
        if (m_collect && !m_layers.contains(out.kodeBrg))
            m_layers.insert(out.kodeBrg, readLayers(out.kodeBrg));
        else if (!m_collect)
            ownLayers = readLayers(out.kodeBrg);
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
            writeOut(doc, out, product, take, unitCost, whole, running);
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
    return cost;
}

std::vector<StockEffects::Layer> StockEffects::readLayers(const QString &kodeBrg)
{
    std::vector<Layer> layers;
    QSqlQuery q = m_unit.step(
        QStringLiteral("SELECT ID, NoFaktur, QtySisa, Qty, Qty2, Panjang, Lebar, Netto, Satuan FROM FakturDetail "
                       "WHERE KodeBrg = ? AND QtySisa > 0 ORDER BY ID"),
        {kodeBrg});
    while (q.isActive() && q.next()) {
        Layer l;
        l.id = q.value(0).toLongLong();
        l.noFaktur = Db::toText(q.value(1));
        l.qtySisa = Db::toDouble(q.value(2));
        l.qty = Db::toDouble(q.value(3));
        l.factor = StockUnits::nullToOne(q.value(4));
        l.panjang = StockUnits::nullToOne(q.value(5));
        l.lebar = StockUnits::nullToOne(q.value(6));
        l.netto = Db::toDouble(q.value(7));
        l.satuan = Db::toText(q.value(8));
        layers.push_back(std::move(l));
    }
    q.finish();
    return layers;
}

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

qint64 StockEffects::writeReturnRow(const StockDocument &doc, const StockOut &line, const ProductStock &product,
                                    double qty2, double harga, double qtySisa, double saldo)
{
    static const QString sql = QStringLiteral(
        "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Panjang2, "
        "Lebar2, Qty1, Harga1, Panjang1, Lebar1, QtySisa, Qty2, Harga2, Saldo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?)");
    m_unit.exec(sql, {doc.number, doc.reference, doc.date, doc.memoPart, line.kodeBrg, line.namaBrg, product.jenisBrg,
                      product.satuan, line.unitFactor, line.panjang, line.lebar, qtySisa, qty2, harga, saldo});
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
    QHash<qint64, double> raised; // stock-card rows raised by earlier passes of this call
    for (const Row &r : rows) {
        const TrailRow &row = r.trail;
        if (remaining <= noise)
            break;
        if (!(row.qty > noise))
            continue; // all of it came back already
        const double take = std::min(row.qty, remaining);
        const double cardBefore = row.persediaanId ? r.cardSisa + raised.value(*row.persediaanId) : 0.0;
        m_unit.exec(QStringLiteral("UPDATE PersediaanJual SET Qty = Qty - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {take, row.id});
        returnToLayer(row, take);
        if (row.persediaanId)
            raised[*row.persediaanId] += take;
        running += take;
        writeReturnRow(ret, in, product, -take, row.harga, 0.0, running);
        passes.push_back({row.id, row.fakturDetailId, row.persediaanId, row.noPO, take, row.harga, cardBefore});
        remaining -= take;
    }
    if (remaining > noise && product.stockItem()) {
        running += remaining;
        const qint64 id = writeReturnRow(ret, in, product, -remaining, product.hppRata, remaining, running);
        passes.push_back({std::nullopt, std::nullopt, id, QString(), remaining, product.hppRata});
    }
    return passes;
}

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
            n.floor = std::min(n.floor, p.cardBefore);
        }
    }
    auto holds = [this](const QString &table, const QHash<qint64, Need> &need) {
        for (auto it = need.cbegin(); it != need.cend(); ++it) {
            const double sisa = Db::toDouble(
                m_unit.scalar(QStringLiteral("SELECT QtySisa FROM %1 WHERE ID = ?").arg(table), {it.key()}));
            if (std::llround((sisa - it->qty) * 100.0) < std::llround(it->floor * 100.0))
                return false;
        }
        return true;
    };
    return holds(QStringLiteral("FakturDetail"), layers) && holds(QStringLiteral("Persediaan"), cards);
}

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

std::optional<qint64> StockEffects::receive(const StockDocument &doc, const StockIn &in, const ProductStock &product)
{
    if (!product.found)
        return std::nullopt;
    const double s = in.quantity;
    const double c = s != 0.0 ? in.netto / s : 0.0; // the cost of one stock unit
    const double purchaseFactor =
        StockUnits::nullToOne(in.panjang) * StockUnits::nullToOne(in.lebar) * StockUnits::nullToOne(in.unitFactor);
    // A missing purchase unit takes the line's (a unit that is Null counts as
    // blank, as the sales defaults count it); the purchase price is that of
    // one purchase unit, by the factor as it stands after the fill-in.
    QString sql = QStringLiteral(
        "UPDATE Produk SET "
        "HargaBeli = CAST(? AS DOUBLE PRECISION) * (CASE WHEN TRIM(COALESCE(SatuanBeli, '')) = '' "
        "THEN CAST(? AS DOUBLE PRECISION) ELSE COALESCE(PecahanBeli, 0) END), "
        "PecahanBeli = CASE WHEN TRIM(COALESCE(SatuanBeli, '')) = '' THEN CAST(? AS DOUBLE PRECISION) ELSE PecahanBeli END, "
        "SatuanBeli = CASE WHEN TRIM(COALESCE(SatuanBeli, '')) = '' THEN ? ELSE SatuanBeli END, "
        "Pecahan = CASE WHEN TRIM(COALESCE(Satuan, '')) = '' THEN 1 ELSE Pecahan END, "
        "Satuan = CASE WHEN TRIM(COALESCE(Satuan, '')) = '' THEN 'Unit' ELSE Satuan END");
    QVariantList values{c, purchaseFactor, purchaseFactor, in.satuan};
    if (product.movesStock()) {
        sql += QStringLiteral(", OnHand = OnHand + CAST(? AS DOUBLE PRECISION), "
                              "QGudang = QGudang + CAST(? AS DOUBLE PRECISION)");
        values << s << s;
    }
    if (product.stockItem()) {
        // The right-hand sides read the row as it was: the average of what was
        // on hand (with its sign) and what comes in.
        sql += QStringLiteral(", ") + kAverageIn +
               QStringLiteral(", HPPAkhir = CAST(? AS DOUBLE PRECISION), "
                              "HPPAwal = CASE WHEN HPPAwal = 0 THEN CAST(? AS DOUBLE PRECISION) ELSE HPPAwal END");
        values << s << in.netto << s << c << c;
    }
    sql += QStringLiteral(" WHERE KodeBrg = ?");
    values << in.kodeBrg;
    m_unit.exec(sql, values);
    m_held.insert(in.kodeBrg);
    if (!product.stockItem())
        return std::nullopt;

    const double saldo =
        Db::toDouble(m_unit.scalar(QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = ?"), {in.kodeBrg}));
    static const QString card = QStringLiteral(
        "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Qty1, "
        "Panjang1, Lebar1, Harga1, QtySisa, Qty2, Panjang2, Lebar2, Harga2, Saldo, Tipe) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?)");
    m_unit.exec(card, {doc.number, doc.reference, doc.date, doc.memoPart, in.kodeBrg, in.namaBrg, product.jenisBrg,
                       in.satuan, StockUnits::nullToOne(in.unitFactor), s, StockUnits::nullToOne(in.panjang),
                       StockUnits::nullToOne(in.lebar), c, s, saldo, product.tipe});
    return m_unit
        .scalar(QStringLiteral("SELECT MAX(ID) FROM Persediaan WHERE NoJurnal = ? AND KodeBrg = ?"),
                {doc.number, in.kodeBrg})
        .toLongLong();
}

LayerTake StockEffects::takeFromLayer(const StockDocument &doc, qint64 layerId, const StockOut &out,
                                      const ProductStock &product, double value, double layerUnits)
{
    LayerTake took;
    const double s = out.quantity;
    holdProduct(out.kodeBrg); // the product before its lot, as every unit that moves stock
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
        if (product.stockItem()) {
            // The value of what stays, over what stays; 0 when nothing or no value stays.
            sql += QStringLiteral(
                ", HPPRata = CASE WHEN OnHand - CAST(? AS DOUBLE PRECISION) > 0 AND "
                "COALESCE(HPPRata, 0) * OnHand - CAST(? AS DOUBLE PRECISION) > 0 THEN "
                "(COALESCE(HPPRata, 0) * OnHand - CAST(? AS DOUBLE PRECISION)) / (OnHand - CAST(? AS DOUBLE PRECISION)) "
                "ELSE 0 END");
            values << s << value << value << s;
        }
        sql += QStringLiteral(" WHERE KodeBrg = ? AND OnHand >= CAST(? AS DOUBLE PRECISION)");
        values << out.kodeBrg << s - kNoise;
        if (m_unit.exec(sql, values) == 0) {
            took.shortOnHand = true;
            return took; // the caller rolls the unit back: the layer was lowered already
        }
    }
    took.taken = true;
    if (!product.stockItem())
        return took;

    // The stock-card row the goods came in with, lowered by what it still holds.
    QSqlQuery q = m_unit.step(QStringLiteral("SELECT p.ID, p.QtySisa FROM FakturDetail f JOIN Persediaan p "
                                             "ON p.ID = f.PersediaanID WHERE f.ID = ?"),
                              {layerId});
    if (q.isActive() && q.next()) {
        took.cardId = q.value(0).toLongLong();
        took.cardTaken = std::clamp(Db::toDouble(q.value(1)), 0.0, s);
    }
    q.finish();
    if (took.cardId && took.cardTaken > 0.0)
        m_unit.exec(QStringLiteral("UPDATE Persediaan SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION) WHERE ID = ?"),
                    {took.cardTaken, *took.cardId});
    const double saldo =
        Db::toDouble(m_unit.scalar(QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = ?"), {out.kodeBrg}));
    writeOut(doc, out, product, s, s != 0.0 ? value / s : 0.0, false, saldo);
    return took;
}

void StockEffects::giveToLayer(const StockDocument &doc, qint64 layerId, const StockOut &in, const ProductStock &product,
                               double value, double layerUnits, const LayerTake &took)
{
    const double s = in.quantity;
    holdProduct(in.kodeBrg); // the product before its lot, as every unit that moves stock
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
    const double saldo =
        Db::toDouble(m_unit.scalar(QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = ?"), {in.kodeBrg}));
    static const QString counter = QStringLiteral(
        "INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, Qty1, "
        "Panjang1, Lebar1, Harga1, QtySisa, Qty2, Harga2, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)");
    m_unit.exec(counter, {doc.number, doc.reference, doc.date, doc.memoPart, in.kodeBrg, in.namaBrg, product.jenisBrg,
                          in.satuan, in.unitFactor, s, in.panjang, in.lebar, s != 0.0 ? value / s : 0.0, saldo});
}

} // namespace lumerak
