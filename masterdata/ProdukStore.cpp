/*
 * Keeps the product master: reading, searching, adding, changing and deleting rows of Produk, with
 * up to three pictures in Images, the product's stock card in Persediaan and, when the ledger is
 * in use, its opening or correcting journal and month balance row. A save starts from a Settings
 * snapshot taken by Settings::now, passes checkAccounts, then does all its writes in one
 * UnitOfWork that offers retry or cancel; an abandoned unit gives Aborted. deletable runs the
 * refusal checks on the open database, and remove runs the same checks again inside its unit
 * before deleting. m_held keeps the stock found by the last refused turn of goods into a service,
 * and heldStockText words such an amount.
 */
#include "masterdata/ProdukStore.h"
#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/LockOrder.h"
#include "core/NumberLock.h"
#include "core/UnitOfWork.h"
#include "masterdata/LedgerAccount.h"

#include <QSqlQuery>
#include <cmath>

namespace lumerak {

namespace {

// Order matters: read() takes the columns by position in exactly this order, and the INSERT in
// RekamData fills one value or constant per column in the same order.
const char *const kColumns =
    "KodeBrg, NamaBrg, Spesifikasi, Jasa, JenisBrg, QAwal, QJual, QBeli, HPPAwal, HPPAkhir, HPPRata, "
    "Pecahan, Satuan, PecahanBeli, SatuanBeli, HargaBeli, PecahanJual, SatuanJual, HargaJual, "
    "QCounter, QGudang, OnHand, OnOrder, OnPacking, OnDelivery, MinimumOrder, KodeSup, KodeRef, Ket, "
    "KodeAcc1, KodeAcc2, KodeAcc3, KodeAcc4, KodeAcc5, Tipe";

// Quantities are equal when they differ by less than this (stock units).
constexpr double kQtyEpsilon = 1e-9;

// For example 0.1 + 0.2 and 0.3 count as the same quantity, although the two doubles differ in
// their last bits.
bool sameQty(double a, double b) { return std::fabs(a - b) < kQtyEpsilon; }

// Every account class of the chart.
const QList<int> kAnyClass{1, 2, 3, 4, 5, 6, 7, 8, 9};

// What names a product so that it may not be deleted: document lines,
// purchase batches and their trails, and the stock card or month rows with
// an amount.
const char *const kUsedBy[] = {
    "SELECT COUNT(*) FROM SalesOrderDetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM InvoiceDetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM PODetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM FakturDetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM FakturReturDetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM InvoiceReturDetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM QCDetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM CollectedDetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM MaterialRequestDetail WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM PersediaanJual WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM PersediaanRetur WHERE KodeBrg = ?",
    "SELECT COUNT(*) FROM Persediaan WHERE KodeBrg = ? AND (ABS(Qty1) > 0.000000001 OR ABS(Qty2) > 0.000000001)",
};

} // namespace

// Snapshots the ledger switch and today's journal context once, so that the checks and the writes
// of one save all see the same values.
ProdukStore::Settings ProdukStore::Settings::now()
{
    Settings s;
    s.ledgerInUse = AppState::instance().ledgerInUse();
    s.journal = BalanceJournal::Context::now();
    s.journal.autoPosting = false;
    return s;
}

// Rounds to cents, half away from zero: 12.5 on hand at 3.333 is 41.6625, so 4166.25 cents round
// to 4166 and the value is 41.66.
double ProdukStore::stockValue(double onHand, double hppRata)
{
    return double(qRound64(onHand * hppRata * 100.0)) / 100.0;
}

QString ProdukStore::memoOpening(const QString &code, const QString &name)
{
    return QStringLiteral("Inventory Begining Balance (") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

QString ProdukStore::memoReversing(const QString &code, const QString &name)
{
    return QStringLiteral("Reverser Journal, Update Inventory(") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

// Expects a row selected with kColumns; i walks the columns one by one, so each field read here
// must stay in the same position as its column in that list.
ProdukStore::Product ProdukStore::read(const QSqlQuery &q)
{
    Product p;
    int i = 0;
    auto text = [&] { return Db::toText(q.value(i++)); };
    auto num = [&] { return Db::toDouble(q.value(i++)); };
    p.kodeBrg = text();
    p.namaBrg = text();
    p.spesifikasi = text();
    p.jasa = Db::toBool(q.value(i++));
    p.jenisBrg = text();
    p.qAwal = num();
    p.qJual = num();
    p.qBeli = num();
    p.hppAwal = num();
    p.hppAkhir = num();
    p.hppRata = num();
    p.pecahan = num();
    p.satuan = text();
    p.pecahanBeli = num();
    p.satuanBeli = text();
    p.hargaBeli = num();
    p.pecahanJual = num();
    p.satuanJual = text();
    p.hargaJual = num();
    // QCounter is skipped; a save writes it as 0.
    ++i; // QCounter
    p.qGudang = num();
    p.onHand = num();
    p.onOrder = num();
    p.onPacking = num();
    p.onDelivery = num();
    p.minimumOrder = num();
    p.kodeSup = text();
    p.kodeRef = text();
    p.ket = text();
    // KodeAcc1 to KodeAcc5 fill kodeAcc[0] to kodeAcc[4] in order.
    for (QString &acc : p.kodeAcc)
        acc = text();
    p.tipe = q.value(i++).toInt();
    return p;
}

bool ProdukStore::exists(const QString &kodeBrg)
{
    // Codes are matched after trimming, as they are when they are saved.
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Produk WHERE KodeBrg = ?"), {kodeBrg.trimmed()}).toLongLong() > 0;
}

std::optional<ProdukStore::Product> ProdukStore::find(const QString &kodeBrg)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Produk WHERE KodeBrg = ?").arg(QLatin1String(kColumns)),
                             {kodeBrg.trimmed()});
    if (!q.next())
        return std::nullopt;
    return read(q);
}

// Each of the three slots has a length column followed by a picture column; a missing Images row,
// or a null or zero length, leaves that slot empty.
ProdukStore::Photos ProdukStore::photos(const QString &kodeBrg)
{
    Photos out;
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT PImages0, Images0, PImages1, Images1, PImages2, Images2 FROM Images WHERE Kode = ?"),
        {kodeBrg.trimmed()});
    if (!q.next())
        return out;
    for (int k = 0; k < 3; ++k) {
        // The length column says how much of the picture column is the picture.
        const qint64 n = q.value(2 * k).isNull() ? 0 : q.value(2 * k).toLongLong();
        const QByteArray bytes = q.value(2 * k + 1).toByteArray();
        // The picture is cut to the stored length, and never beyond the bytes actually read.
        if (n > 0)
            out[k] = bytes.left(int(qMin<qint64>(n, bytes.size())));
    }
    return out;
}

// Ignores codes that are not exactly ten digits. With a highest code of 0000000041 this returns
// 0000000042; with no such code, or an unreadable maximum, it returns 0000000001.
QString ProdukStore::NomorKode()
{
    // Ten-digit codes compare as text in numeric order.
    const QVariant top = m_db.scalar(
        QStringLiteral("SELECT MAX(KodeBrg) FROM Produk WHERE LENGTH(KodeBrg) = 10 AND LTRIM(KodeBrg, '0123456789') = ''"));
    bool ok = false;
    const qint64 n = Db::toText(top).toLongLong(&ok);
    return QStringLiteral("%1").arg(ok ? n + 1 : 1, 10, 10, QLatin1Char('0'));
}

// Checks in this order: an empty code gives NoCode; with the ledger off no account is checked;
// otherwise the first refused list ends the check, and its index from 0 to 4 goes to refusedList
// when one is given.
ProdukStore::SaveResult ProdukStore::checkAccounts(const Product &p, const Settings &s, int *refusedList)
{
    if (p.kodeBrg.trimmed().isEmpty())
        return SaveResult::NoCode;
    if (!s.ledgerInUse)
        return SaveResult::Saved;
    for (int i = 0; i < 5; ++i) {
        const QString code = p.kodeAcc[i].trimmed();
        // Goods are kept on an asset account; any other list that is filled
        // names a detail account.
        const bool inventoryOfGoods = i == 0 && !p.jasa;
        if (code.isEmpty() && !inventoryOfGoods)
            continue;
        if (LedgerAccount::check(m_db, code, inventoryOfGoods ? QList<int>{1} : kAnyClass) != LedgerAccount::Check::Fits) {
            if (refusedList)
                *refusedList = i;
            return SaveResult::AccountRefused;
        }
    }
    return SaveResult::Saved;
}

// Replaces the product's Images row as a whole: the old row is deleted, then one new row is always
// inserted, even when all three slots are empty.
void ProdukStore::writePhotos(UnitOfWork &u, const QString &code, const Photos &photos)
{
    u.exec(QStringLiteral("DELETE FROM Images WHERE Kode = ?"), {code});
    QVariantList values{code};
    for (const QByteArray &b : photos) {
        // An empty slot stores a null length and a null picture, which photos() reads back as
        // empty.
        if (b.isEmpty())
            values << QVariant(QMetaType(QMetaType::Int)) << QVariant(QMetaType(QMetaType::QByteArray));
        else
            values << int(b.size()) << b;
    }
    u.exec(QStringLiteral("INSERT INTO Images (Kode, PImages0, Images0, PImages1, Images1, PImages2, Images2) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
           values);
}

// Returns the check's refusal without opening a unit; otherwise the unit sets Duplicate, or keeps
// Saved when every insert went through.
ProdukStore::SaveResult ProdukStore::RekamData(const Product &p, const Photos &photos, const Settings &s,
                                               int *refusedList)
{
    SaveResult result = checkAccounts(p, s, refusedList);
    if (result != SaveResult::Saved)
        return result;
    const QString code = p.kodeBrg.trimmed();
    // With the ledger off the five accounts are stored empty, whatever the lists held.
    std::array<QString, 5> acc;
    if (s.ledgerInUse)
        for (int i = 0; i < 5; ++i)
            acc[i] = p.kodeAcc[i].trimmed();
    const bool ok = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The opening line and month row go into the active period: still the books' own.
        if (s.ledgerInUse)
            ActivePeriod::require(u, s.journal.ledger.periodeAktif);
        // Two workstations adding the same code: the second finds the first's row.
        NumberLock::acquire(u, QStringLiteral("Produk"));
        // Checked only after the number lock is held, so the count already sees a row inserted by
        // another workstation that held the lock first.
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Produk WHERE KodeBrg = ?"), {code}).toLongLong() > 0) {
            result = SaveResult::Duplicate;
            return;
        }
        // The product's own row is the unit's document, before its journal (LockOrder).
        LockOrder::reach(u, LockOrder::Stage::Documents, QStringLiteral("Produk"), {code});
        // A new product starts with QJual, QBeli, QGudang and the order counters at 0 and Pecahan
        // at 1; HPPAwal, HPPAkhir and HPPRata all take the typed average cost.
        u.exec(QStringLiteral("INSERT INTO Produk (%1) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, "
                              "0, 0, ?, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(QLatin1String(kColumns)),
               {code, p.namaBrg, p.spesifikasi, p.jasa, p.jenisBrg, p.qAwal, p.hppRata, p.hppRata, p.hppRata,
                p.satuan, storedFactor(p.pecahanBeli), storedUnit(p.pecahanBeli, p.satuanBeli, p.satuan), p.hargaBeli,
                storedFactor(p.pecahanJual), storedUnit(p.pecahanJual, p.satuanJual, p.satuan), p.hargaJual, p.onHand,
                p.minimumOrder, p.kodeSup.trimmed(), p.kodeRef, p.ket, acc[0], acc[1], acc[2], acc[3], acc[4], p.tipe});
        writePhotos(u, code, photos);
        // The opening value is on hand times average cost, rounded to cents by stockValue; it is
        // used only when a journal is written.
        const double value = stockValue(p.onHand, p.hppRata);
        // A service saved with an empty first account therefore gets no opening journal and no
        // month row.
        if (s.ledgerInUse && !acc[0].isEmpty()) {
            BalanceJournal::Context ctx = s.journal;
            ctx.autoPosting = false;
            BalanceJournal::JurnalSaldoAwal(u, ctx, code, acc[0], value, memoOpening(code, p.namaBrg));
            BalanceJournal::RekamSaldoBulan(u, ctx, {QStringLiteral("ProdukSaldo"), QStringLiteral("KodeBrg")}, code,
                                            value, BalanceJournal::MonthRow::InsertWhenMissing);
        }
        // The row is open for the whole quantity (QtySisa equals Qty1), and its Saldo is the
        // quantity on hand.
        if (!p.jasa) {
            // The opening row of the stock card: what is on hand, at the average
            // cost, open for the first goods going out.
            u.exec(QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, "
                                  "Satuan, Pecahan, Qty1, Harga1, Panjang1, Lebar1, QtySisa, Qty2, Panjang2, Lebar2, "
                                  "Harga2, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 1, 1, ?, 0, 0, 0, ?, ?)"),
                   {QStringLiteral(""), code, s.journal.today, QStringLiteral("Begining Balance ") + code, code,
                    p.namaBrg, p.jenisBrg, p.satuan, p.onHand, p.hppRata, p.onHand, p.hppRata, p.onHand});
        }
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    // The result set inside the unit counts only when the unit finished; otherwise Aborted is
    // returned, even if the lambda had already chosen another result.
    return ok ? result : SaveResult::Aborted;
}

// The quantity is written by Formats::amount and followed by a blank and the unit, or by nothing
// when the unit is empty.
QString ProdukStore::heldStockText(const HeldStock &held, bool indonesian)
{
    const QString qty = Formats::amount(held.onHand) + (held.satuan.isEmpty() ? QString() : QLatin1Char(' ') + held.satuan);
    return indonesian ? QStringLiteral("Barang ini masih memiliki stok %1. Keluarkan stoknya dahulu (permintaan "
                                       "penghapusan stok atau penjualan), baru jadikan jasa.").arg(qty)
                      : QStringLiteral("This item still holds %1 in stock. Issue the stock first (a write-off "
                                       "request or a sale), then make it a service.").arg(qty);
}

// typed tells which of the figures on hand, average cost and QAwal the user typed; the others come
// from the stored row read inside the unit, not from p.
ProdukStore::SaveResult ProdukStore::RekamData2(const Product &p, const Photos &photos, const Settings &s,
                                                int *refusedList, Figures typed)
{
    SaveResult result = checkAccounts(p, s, refusedList);
    if (result != SaveResult::Saved)
        return result;
    const QString code = p.kodeBrg.trimmed();
    const bool ok = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (s.ledgerInUse)
            ActivePeriod::require(u, s.journal.ledger.periodeAktif);
        // The product's own row is the unit's document, before its journal
        // (LockOrder), held to the end of the unit: a sale or purchase saved
        // meanwhile has moved it before the stored figures are read below,
        // and none moves it between that read and this unit's writes.
        if (!DocumentHold::hold(u, {QStringLiteral("Produk"), QStringLiteral("KodeBrg")}, code)) {
            result = SaveResult::NotFound;
            return;
        }
        QSqlQuery old = u.step(QStringLiteral("SELECT OnHand, HPPRata, KodeAcc1, Jasa, Satuan "
                                              "FROM Produk WHERE KodeBrg = ?"),
                               {code});
        if (!old.next()) {
            result = SaveResult::NotFound;
            return;
        }
        const double oldOnHand = Db::toDouble(old.value(0));
        const double oldHpp = Db::toDouble(old.value(1));
        const QString oldAcc = Db::toText(old.value(2)).trimmed();
        const bool wasService = Db::toBool(old.value(3));
        const QString oldSatuan = Db::toText(old.value(4)).trimmed();
        old.finish();
        // A figure the user did not type is the stored one: what documents
        // posted since the window showed the record stays.
        const double onHand = typed.onHand ? p.onHand : oldOnHand;
        const double hppRata = typed.hppRata ? p.hppRata : oldHpp;

        // Goods turned into a service would leave their stock card and layers
        // behind: refused while anything is on hand or left in a layer.
        if (p.jasa && !wasService) {
            // Besides what is on hand, the purchase lines that still have a quantity left
            // (QtySisa) are summed.
            const double layered = Db::toDouble(u.scalar(
                QStringLiteral("SELECT CAST(COALESCE(SUM(QtySisa), 0) AS DOUBLE PRECISION) FROM FakturDetail WHERE KodeBrg = ? AND QtySisa > 0"),
                {code}));
            if (!sameQty(oldOnHand, 0.0) || !sameQty(layered, 0.0)) {
                // The on-hand quantity is reported when it is not zero; otherwise the quantity
                // left in purchase lines is reported. Either way, the unit is left without any
                // write.
                m_held = {sameQty(oldOnHand, 0.0) ? layered : oldOnHand, oldSatuan};
                result = SaveResult::HoldsStock;
                return;
            }
        }

        // The unit of stock is always stored with Pecahan 1 and QCounter 0; the buy and sell
        // factors and units pass through storedFactor and storedUnit, as in RekamData.
        QString sql = QStringLiteral(
            "UPDATE Produk SET NamaBrg = ?, Spesifikasi = ?, Jasa = ?, JenisBrg = ?, Pecahan = 1, Satuan = ?, "
            "PecahanBeli = ?, SatuanBeli = ?, HargaBeli = ?, PecahanJual = ?, SatuanJual = ?, HargaJual = ?, "
            "QCounter = 0, KodeRef = ?, MinimumOrder = ?, Ket = ?, KodeSup = ?, Tipe = ?");
        QVariantList values{p.namaBrg, p.spesifikasi, p.jasa, p.jenisBrg, p.satuan, storedFactor(p.pecahanBeli),
                            storedUnit(p.pecahanBeli, p.satuanBeli, p.satuan), p.hargaBeli,
                            storedFactor(p.pecahanJual), storedUnit(p.pecahanJual, p.satuanJual, p.satuan),
                            p.hargaJual, p.kodeRef, p.minimumOrder, p.ket, p.kodeSup.trimmed(), p.tipe};
        // The figures as typed, each in a statement of its own; a box left as
        // shown keeps the stored ones (documents move OnHand and QGudang
        // together, a purchase HPPRata and HPPAkhir; a closing carries QAwal).
        QList<std::pair<QString, QVariantList>> figures;
        // HPPAkhir and HPPRata are set together to the typed average cost.
        if (typed.hppRata)
            figures.append({QStringLiteral("UPDATE Produk SET HPPAkhir = ?, HPPRata = ? WHERE KodeBrg = ?"),
                            {p.hppRata, p.hppRata, code}});
        if (typed.onHand)
            figures.append({QStringLiteral("UPDATE Produk SET QGudang = ?, OnHand = ? WHERE KodeBrg = ?"),
                            {p.onHand, p.onHand, code}});
        if (typed.qAwal)
            figures.append({QStringLiteral("UPDATE Produk SET QAwal = ? WHERE KodeBrg = ?"), {p.qAwal, code}});
        // Without the ledger the account lists are not shown: the stored accounts stay.
        if (s.ledgerInUse) {
            sql += QStringLiteral(", KodeAcc1 = ?, KodeAcc2 = ?, KodeAcc3 = ?, KodeAcc4 = ?, KodeAcc5 = ?");
            for (const QString &a : p.kodeAcc)
                values << a.trimmed();
        }
        sql += QStringLiteral(" WHERE KodeBrg = ?");
        values << code;
        // The main row is updated first, then each typed figure; all of them are in the same unit,
        // so a failure leaves none of them written.
        u.exec(sql, values);
        for (const auto &[figureSql, figureValues] : figures)
            u.exec(figureSql, figureValues);
        writePhotos(u, code, photos);

        // Uses the effective quantity: when the quantity was not typed, onHand equals oldOnHand
        // and no row is added to the stock card.
        const double diff = onHand - oldOnHand;
        if (!p.jasa && !sameQty(onHand, oldOnHand)) {
            // The stock card follows the changed quantity, so that it ends at OnHand.
            const QString memo = QStringLiteral("Balance Changed ") + code;
            // A rise adds an incoming row for the difference at the average cost, open for its
            // whole quantity.
            if (diff > 0) {
                u.exec(QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, "
                                      "JenisBrg, Satuan, Pecahan, Qty1, Harga1, Panjang1, Lebar1, QtySisa, Qty2, "
                                      "Panjang2, Lebar2, Harga2, Saldo) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 1, 1, ?, 0, 0, 0, 0, ?)"),
                       {QStringLiteral(""), code, s.journal.today, memo, code, p.namaBrg, p.jenisBrg, p.satuan, diff,
                        hppRata, diff, onHand});
            } else {
                // Less on hand: the open rows give it up, oldest first.
                double left = -diff;
                QList<QPair<qint64, double>> open;
                QSqlQuery rows = u.step(
                    QStringLiteral("SELECT ID, QtySisa FROM Persediaan WHERE KodeBrg = ? AND QtySisa > 0 ORDER BY ID"),
                    {code});
                while (rows.isActive() && rows.next())
                    open.append({rows.value(0).toLongLong(), Db::toDouble(rows.value(1))});
                rows.finish();
                // The open rows are read in full and the query is finished before any of them is
                // updated.
                for (const auto &row : open) {
                    if (left <= kQtyEpsilon)
                        break;
                    const double take = qMin(left, row.second);
                    u.exec(QStringLiteral("UPDATE Persediaan SET QtySisa = QtySisa - CAST(? AS DOUBLE PRECISION) "
                                          "WHERE ID = ?"),
                           {take, row.first});
                    left -= take;
                }
                // Then an outgoing row records the drop as Qty2 at the average cost, with Saldo
                // equal to the new quantity on hand.
                u.exec(QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, "
                                      "JenisBrg, Satuan, Pecahan, Qty1, Harga1, Panjang1, Lebar1, QtySisa, Qty2, "
                                      "Panjang2, Lebar2, Harga2, Saldo) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, 0, 0, 0, ?, 1, 1, ?, ?)"),
                       {QStringLiteral(""), code, s.journal.today, memo, code, p.namaBrg, p.jenisBrg, p.satuan, -diff,
                        hppRata, onHand});
            }
        }

        if (!s.ledgerInUse)
            return;
        // Nothing of the ledger unless the quantity, the cost or the inventory
        // account changed; an account changed alone moves the stored value.
        const QString newAcc = p.kodeAcc[0].trimmed();
        const double newValue = stockValue(onHand, hppRata);
        const double oldValue = stockValue(oldOnHand, oldHpp);
        // Example: 10 on hand at 2.5, changed to 12 at 2.5, gives an old value of 25.00 and a new
        // value of 30.00; the correcting journal moves from the old account and value to the new
        // ones.
        const bool changed = !sameQty(onHand, oldOnHand) || !sameQty(hppRata, oldHpp) || newAcc != oldAcc;
        if (!changed)
            return;
        BalanceJournal::Context ctx = s.journal;
        ctx.autoPosting = false;
        // Both journal calls run with automatic posting off, even when the stored settings say
        // otherwise.
        BalanceJournal::JurnalKoreksiSaldo(u, ctx, code, newAcc, newValue, oldAcc, oldValue,
                                           memoReversing(code, p.namaBrg));
        BalanceJournal::RekamSaldoBulan(u, ctx, {QStringLiteral("ProdukSaldo"), QStringLiteral("KodeBrg")}, code,
                                        newValue, BalanceJournal::MonthRow::InsertOrUpdate);
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return ok ? result : SaveResult::Aborted;
}

namespace {
// Shared by deletable and remove: scalar and read are the data access of the caller, either the
// open database or the running unit. Returns Deleted when nothing refuses the delete.
template <typename Scalar> ProdukStore::DeleteResult deleteCheck(Scalar scalar, const BalanceJournal::Read &read, const QString &code)
{
    const QVariant jasa = scalar(QStringLiteral("SELECT Jasa FROM Produk WHERE KodeBrg = ?"), {code});
    // An invalid value, when no row is found, is taken as no such product.
    if (!jasa.isValid())
        return ProdukStore::DeleteResult::NotFound;
    // A service is never refused for its OnHand figure; goods are refused while their OnHand is
    // not zero.
    if (!Db::toBool(jasa)) {
        const double onHand = Db::toDouble(scalar(QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = ?"), {code}));
        if (!sameQty(onHand, 0.0))
            return ProdukStore::DeleteResult::InUse;
    }
    for (const char *sql : kUsedBy)
        if (scalar(QLatin1String(sql), {code}).toLongLong() > 0)
            return ProdukStore::DeleteResult::InUse;
    // Then month balance rows that still hold an amount refuse it as well.
    if (BalanceJournal::monthRowsHoldAmount(read, BalanceJournal::productMonths(), code))
        return ProdukStore::DeleteResult::InUse;
    return ProdukStore::DeleteResult::Deleted;
}
} // namespace

// A check only: nothing is locked, so a save made before remove can still change the answer.
ProdukStore::DeleteResult ProdukStore::deletable(const QString &kodeBrg)
{
    return deleteCheck([this](const QString &sql, const QVariantList &v) { return m_db.scalar(sql, v); },
                       [this](const QString &sql, const QVariantList &v) { return m_db.query(sql, v); },
                       kodeBrg.trimmed());
}

// Runs the checks again inside its own unit, so that the deletes rest on a check made in the same
// unit of work as the writes.
ProdukStore::DeleteResult ProdukStore::remove(const QString &kodeBrg)
{
    const QString code = kodeBrg.trimmed();
    DeleteResult result = DeleteResult::Deleted;
    const bool ok = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        result = deleteCheck([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); },
                             [&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, code);
        if (result != DeleteResult::Deleted)
            return;
        // What is left of it holds nothing: empty stock-card and month rows go with it.
        u.exec(QStringLiteral("DELETE FROM Persediaan WHERE KodeBrg = ?"), {code});
        BalanceJournal::removeMonthRows(u, BalanceJournal::productMonths(), code);
        u.exec(QStringLiteral("DELETE FROM Images WHERE Kode = ?"), {code});
        u.exec(QStringLiteral("DELETE FROM Produk WHERE KodeBrg = ?"), {code});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return ok ? result : DeleteResult::Aborted;
}

// Criteria that take no value (out of stock, at minimum order, and any number not listed) ignore
// value; every criterion sorts its result by name, then by code.
QList<ProdukStore::Found> ProdukStore::search(int criterion, const QString &value)
{
    // A literal LIKE whatever the case of the letters: the embedded engine's
    // LIKE already folds the case of the letters its UPPER knows (a-z), so
    // the column is compared as stored and the scan stays cheap.
    auto anyCase = [this](const QString &column) {
        // Db::likeEscape() is added after each comparison, so a wildcard typed by the user is
        // matched as a plain character in the pattern from Db::containsPattern.
        return (m_db.isPostgres() ? QStringLiteral("UPPER(%1) LIKE UPPER(?)") : QStringLiteral("%1 LIKE ?")).arg(column) +
               Db::likeEscape();
    };
    QString sql;
    QVariantList values;
    const QString common = QStringLiteral("SELECT KodeBrg, NamaBrg, Tipe, OnHand, HargaJual, SatuanJual, Ket, "
                                          "PecahanJual FROM Produk");
    // The quantity criteria compare against the value rounded to a whole number: a value read as
    // 7.6 compares as 8.
    const qint64 n = qRound64(TextToNumber(value));
    switch (criterion) {
    case ByCode:
        sql = common + QStringLiteral(" WHERE ") + anyCase(QStringLiteral("KodeBrg"));
        values << Db::containsPattern(value);
        break;
    case ByName:
        sql = common + QStringLiteral(" WHERE ") + anyCase(QStringLiteral("NamaBrg"));
        values << Db::containsPattern(value);
        break;
    // The inner join leaves out products whose KodeSup matches no supplier; in this case the Ket
    // field of each Found holds the supplier's name instead of the product's remark.
    case ByVendor:
        sql = QStringLiteral("SELECT a.KodeBrg, a.NamaBrg, a.Tipe, a.OnHand, a.HargaJual, a.SatuanJual, b.NamaSup, "
                             "a.PecahanJual FROM Produk a INNER JOIN Supplier b ON a.KodeSup = b.KodeSup WHERE ") +
              anyCase(QStringLiteral("b.NamaSup"));
        values << Db::containsPattern(value);
        break;
    // Quantities below zero count as out of stock as well.
    case OutOfStock: sql = common + QStringLiteral(" WHERE OnHand <= 0"); break;
    case QtyLess:
        sql = common + QStringLiteral(" WHERE OnHand < ?");
        values << double(n);
        break;
    case QtyOver:
        sql = common + QStringLiteral(" WHERE OnHand > ?");
        values << double(n);
        break;
    case QtyEqual:
        sql = common + QStringLiteral(" WHERE OnHand = ?");
        values << double(n);
        break;
    // An exact comparison: a product just below or above its minimum order is not found.
    case AtMinimumOrder: sql = common + QStringLiteral(" WHERE OnHand = MinimumOrder"); break;
    // Any other criterion lists every product.
    default: sql = common; break;
    }
    // By name; the sort is done on the rows found (the name's index would
    // make a scan read the whole table in name order, row by row).
    sql += criterion == ByVendor ? QStringLiteral(" ORDER BY a.NamaBrg || '', a.KodeBrg")
                                 : QStringLiteral(" ORDER BY NamaBrg || '', KodeBrg");
    QList<Found> out;
    m_db.forEachRow(sql, values, [&out](const QSqlQuery &q) {
        Found f;
        f.kodeBrg = Db::toText(q.value(0));
        f.namaBrg = Db::toText(q.value(1));
        f.tipe = q.value(2).toInt();
        f.onHand = Db::toDouble(q.value(3));
        f.hargaJual = Db::toDouble(q.value(4));
        f.satuanJual = Db::toText(q.value(5));
        f.ket = Db::toText(q.value(6));
        f.pecahanJual = Db::toDouble(q.value(7));
        out.append(f);
    });
    return out;
}

ReportRequest ProdukStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("persediaan2");
    // The left join keeps products whose category has no JenisProduk row, with an empty category
    // name; products without a category sort as an empty category, before the named ones.
    r.sql = QStringLiteral(
        "SELECT Produk.KodeBrg, Produk.NamaBrg, Produk.JenisBrg, Produk.Satuan, Produk.OnHand, Produk.Pecahan, "
        "Produk.HargaJual, Produk.SatuanJual, Produk.HPPRata, JenisProduk.JenisProduk "
        "FROM Produk LEFT OUTER JOIN JenisProduk ON Produk.JenisBrg = JenisProduk.KodeJenisProduk "
        "ORDER BY COALESCE(Produk.JenisBrg, ''), Produk.KodeBrg");
    r.windowTitle = QStringLiteral("Report of product and service");
    r.finishingCall = true;
    return r;
}

} // namespace lumerak
