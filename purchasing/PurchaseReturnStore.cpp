/*
 * Keeps purchase returns against purchase invoices. start reads an invoice and its line batches to
 * prefill a new return. load reads a stored return as it was saved. save writes a return and
 * remove undoes one, each inside a single UnitOfWork. Inside a unit, a Refusal carries the message
 * out of the try block; the unit is rolled back and refuse then shows the message after run
 * returns. Both write paths hold the document first, then every product, then the vendor row, and
 * they price and take stock through LinePricing and StockEffects.
 */
#include "purchasing/PurchaseReturnStore.h"

#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/NumberLock.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/RowInserts.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"
#include "masterdata/StockEffects.h"
#include "masterdata/StockUnits.h"
#include "report/CetakLaporan.h"

#include <QHash>
#include <cmath>

namespace lumerak {

namespace {

// Thrown only inside the UnitOfWork lambdas and caught there, so the message survives the rollback
// and is shown after run returns.
struct Refusal {
    QString message;
};

const QString kNoPrivilege = QStringLiteral("You did not have privilege ...");
// The view Numbering draws return numbers from and NumberLock locks while a number is checked.
const QString kView = QStringLiteral("QryIDReturBeli");

const AppState &app() { return AppState::instance(); }

// Rounds to whole cents so float dust counts as zero. A quantity of 0.004 or -0.004 gives 0, which
// neither refuses a save nor counts as a line.
qint64 cents(double v) { return std::llround(v * 100.0); }

// Used by both start and save. The tenth column repeats s.KodeSup so a missing Supplier row shows
// as null through the LEFT JOIN.
const QString kInvoiceSql = QStringLiteral(
    "SELECT f.NoFaktur, f.TglFaktur, f.KodeSup, s.NamaSup, s.Alamat_1, s.Alamat_2, s.Alamat_3, f.nPPN, f.TypeTaxBeli, "
    "s.KodeSup FROM Faktur f LEFT JOIN Supplier s ON s.KodeSup = f.KodeSup WHERE f.NoFaktur = ?");

struct InvoiceRow {
    bool found = false;
    bool vendorFound = false;
    PurchaseReturnInvoice header;
};

// Reads only the first row and finishes the query either way. An inactive query, such as a failed
// statement, reads as not found.
InvoiceRow invoiceOf(QSqlQuery &q)
{
    InvoiceRow inv;
    if (q.isActive() && q.next()) {
        inv.found = true;
        PurchaseReturnInvoice &h = inv.header;
        h.invoiceNo = Db::toText(q.value(0));
        h.tglFaktur = Db::toDate(q.value(1));
        h.kodeSup = Db::toText(q.value(2));
        h.namaSup = Db::toText(q.value(3));
        h.alamat1 = Db::toText(q.value(4)).trimmed();
        h.alamat2 = Db::toText(q.value(5)).trimmed();
        h.alamat3 = Db::toText(q.value(6)).trimmed();
        h.nPPN = Db::toDouble(q.value(7));
        // A null TypeTaxBeli is taken as 2, as load also does for stored returns.
        h.typeTaxBeli = q.value(8).isNull() ? 2 : q.value(8).toInt();
        // f.KodeSup may be filled while the joined vendor row is absent, so the vendor's presence
        // is read from the repeated s.KodeSup.
        inv.vendorFound = !q.value(9).isNull();
    }
    q.finish();
    return inv;
}

// A purchase batch as a return needs it, with its product's stock.
struct Batch {
    PurchaseReturnLine line;
    double qtySisa = 0;  // stock units
    // The product's OnHand in stock units; it stays 0 when no Produk row joins.
    double onHand = 0;
    // False for services and for codes with no product row, which then are limited by qtySisa
    // alone.
    bool movesStock = false;
    double perUnit = 1;  // stock units in one of the line's unit
};

// The first ten columns are read by InvoiceLineHead::read and the rest by index, so the column
// order must hold. Rows come in line order, NoUrutNota then ID.
const QString kBatchesSql = QStringLiteral(
    "SELECT f.ID, f.NoUrutNota, f.KodeBrg, f.Diskripsi, f.Satuan, f.Qty, f.Harga, f.Panjang, f.Lebar, f.Qty2, "
    "f.QtySisa, f.QtyRetur, f.Bruto, f.Disc, p.Jasa, p.OnHand, p.KodeBrg FROM FakturDetail f "
    "LEFT JOIN Produk p ON p.KodeBrg = f.KodeBrg WHERE f.NoFaktur = ? ORDER BY f.NoUrutNota, f.ID");

// Turns one batch row into a return line plus the stock facts needed to bound it. left is
// expressed in the line's own unit.
Batch batchOf(const QSqlQuery &q, const PurchaseReturnInvoice &inv, UnitDimensions &units)
{
    Batch b;
    PurchaseReturnLine &l = b.line;
    const InvoiceLineHead head = InvoiceLineHead::read(q); // the batch is the invoice line's row
    l.batchId = head.id;
    l.noUrutNota = head.noUrutNota;
    l.kodeBrg = head.kodeBrg;
    l.diskripsi = head.diskripsi;
    l.satuan = head.satuan;
    l.bought = head.qty;
    l.harga = head.harga;
    l.panjang = head.panjang;
    l.lebar = head.lebar;
    l.qty2 = head.qty2;
    b.qtySisa = Db::toDouble(q.value(10));
    l.returnedBefore = Db::toDouble(q.value(11));
    // The invoice line's bought quantity, bruto and disc with the invoice's tax type and rate,
    // which LinePricing::returnShare prices a share of.
    l.source = {l.bought, Db::toDouble(q.value(12)), Db::toDouble(q.value(13)), inv.typeTaxBeli, inv.nPPN};
    l.jasa = Db::toBool(q.value(14));
    b.onHand = Db::toDouble(q.value(15));
    b.movesStock = !q.value(16).isNull() && !l.jasa;
    // The stock units in one line unit, after qty2, the unit's dimensions, length and width,
    // through StockUnits::stockQuantity.
    b.perUnit = StockUnits::stockQuantity(1, l.qty2, units.of(l.satuan), l.panjang, l.lebar);
    // What may go back: the batch's rest, and for goods that move stock no more than is on hand.
    const double stock = b.movesStock ? std::min(b.qtySisa, b.onHand) : b.qtySisa;
    // Negative stock is clamped to 0, and a zero perUnit gives 0 instead of dividing. Example:
    // qtySisa 12, onHand 8 and perUnit 4 give left 2; a service with qtySisa 12 gives 3.
    l.left = b.perUnit != 0.0 ? std::max(0.0, stock) / b.perUnit : 0.0;
    return b;
}

} // namespace

PurchaseReturnStore::PurchaseReturnStore(Db &db, PurchaseSettings settings, LedgerContext ledger)
    : m_db(db), m_settings(std::move(settings)), m_ledger(std::move(ledger))
{
}

LedgerContext PurchaseReturnStore::ledgerNow()
{
    return LedgerContext::signedIn();
}

// Trims every part. Return " R005 " of vendor V01 "PT A" gives "Purchases Return No. R005 SUP-V01
// PT A". save compares a note with this to tell whether the user left it as written.
QString PurchaseReturnStore::noteOf(const QString &returnNo, const PurchaseReturnInvoice &inv)
{
    return QStringLiteral("Purchases Return No. ") + returnNo.trimmed() + QStringLiteral(" SUP-") + inv.kodeSup.trimmed() +
           u' ' + inv.namaSup.trimmed();
}

bool PurchaseReturnStore::withinLeft(const PurchaseReturnLine &line, double qty)
{
    return ReturnLines::within(line.left, qty);
}

// Recomputes amounts from the batch source for qty, given what earlier returns already took. save
// raises returnedBefore for each earlier line on the same batch.
PurchaseReturnLine PurchaseReturnStore::priced(PurchaseReturnLine line)
{
    line.amounts = LinePricing::returnShare(line.source, line.returnedBefore, line.qty);
    return line;
}

// The print right is checked before the number. An empty or unstored number, or a missing right,
// shows a message and returns with ok false and no request.
PurchaseReturnStore::Print PurchaseReturnStore::printRequest(const QString &returnNo, const Rights &rights)
{
    Print p;
    const QString no = returnNo.trimmed();
    if (!rights.print)
        p.message = kNoPrivilege;
    else if (no.isEmpty() || !exists(no))
        p.message = app().PesanTidakAda;
    if (!p.message.isEmpty()) {
        Prompter::get().tell(p.message, app().JudulPesan);
        return p;
    }
    ReportRequest &r = p.request;
    r = CetakLaporan::defaultsFor(app(), rights.print);
    r.reportName = QStringLiteral("PORetur");
    r.sql = QStringLiteral("SELECT NoFaktur, TglFaktur, NoPO, TglPO, KodeBrg, Qty, Satuan, Total2, NamaSup, Alamat_1, "
                           "Alamat_2, Alamat_3, Kota, NamaBrg, KodeSup, Ket2 FROM QryPORetur WHERE NoFaktur = ? "
                           "ORDER BY KodeBrg");
    r.values << no;
    r.windowTitle = QStringLiteral("Purchases Return");
    p.ok = true;
    return p;
}

// Shows the message, then reports Refused with the given number.
PurchaseReturnStore::Result PurchaseReturnStore::refuse(const QString &number, const QString &message)
{
    Prompter::get().tell(message, app().JudulPesan);
    return {Outcome::Refused, number, message};
}

// Only a proposal: save draws the number again under the lock when ret.proposed is set or the
// number is empty.
QString PurchaseReturnStore::proposal()
{
    return Numbering::nomorUser(m_db, kView, QStringLiteral("ID"), m_settings.noUser);
}

bool PurchaseReturnStore::exists(const QString &returnNo)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM FakturRetur WHERE NoFaktur = ?"), {returnNo}).toLongLong() > 0;
}

// Prefills every batch with something left, its quantity set to all of it. An unknown invoice
// shows a message and returns with ok false.
PurchaseReturnStore::Start PurchaseReturnStore::start(const QString &invoiceNo)
{
    Start s;
    const QString no = invoiceNo.trimmed();
    QSqlQuery q = m_db.query(kInvoiceSql, {no});
    const InvoiceRow inv = invoiceOf(q);
    if (!inv.found) {
        s.message = app().PesanTidakAda;
        Prompter::get().tell(s.message, app().JudulPesan, Prompter::Information);
        return s;
    }
    s.invoice = inv.header;
    UnitDimensions units(m_db);
    QSqlQuery l = m_db.query(kBatchesSql, {inv.header.invoiceNo});
    while (l.next()) {
        Batch b = batchOf(l, inv.header, units);
        // A batch with under half a cent left, such as 0.004, is skipped.
        if (cents(b.line.left) <= 0)
            continue; // nothing left in the batch
        b.line.qty = b.line.left;
        s.lines << priced(b.line);
    }
    l.finish();
    s.totals = totalsOf(s.lines);
    s.ok = true;
    return s;
}

// Reads the stored amounts instead of pricing again, and leaves left, source and returnedBefore
// unset on the lines. No row means found stays false.
PurchaseReturnStore::Shown PurchaseReturnStore::load(const QString &returnNo)
{
    Shown s;
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT r.NoFaktur, r.TglFaktur, r.Ket, r.NoPO, r.TglPO, r.KodeSup, s.NamaSup, s.Alamat_1, "
                       "s.Alamat_2, s.Alamat_3, r.nPPN, r.Bruto, r.Disc, r.Netto, r.PPN, r.Total, r.DiJurnal, "
                       "f.TypeTaxBeli FROM FakturRetur r LEFT JOIN Supplier s ON s.KodeSup = r.KodeSup "
                       "LEFT JOIN Faktur f ON f.NoFaktur = r.NoPO WHERE r.NoFaktur = ?"),
        {returnNo.trimmed()});
    if (!q.next()) {
        q.finish();
        return s;
    }
    s.found = true;
    s.returnNo = Db::toText(q.value(0));
    s.tglFaktur = Db::toDate(q.value(1));
    s.ket = Db::toText(q.value(2));
    s.invoice.invoiceNo = Db::toText(q.value(3));
    s.invoice.tglFaktur = Db::toDate(q.value(4));
    s.invoice.kodeSup = Db::toText(q.value(5));
    s.invoice.namaSup = Db::toText(q.value(6));
    s.invoice.alamat1 = Db::toText(q.value(7)).trimmed();
    s.invoice.alamat2 = Db::toText(q.value(8)).trimmed();
    s.invoice.alamat3 = Db::toText(q.value(9)).trimmed();
    s.invoice.nPPN = Db::toDouble(q.value(10));
    s.totals = {Db::toDouble(q.value(11)), Db::toDouble(q.value(12)), Db::toDouble(q.value(13)),
                Db::toDouble(q.value(14)), Db::toDouble(q.value(15))};
    s.diJurnal = Db::toBool(q.value(16));
    // The tax type comes from the original invoice joined through NoPO, defaulting to 2 as in
    // invoiceOf.
    s.invoice.typeTaxBeli = q.value(17).isNull() ? 2 : q.value(17).toInt();
    q.finish();

    QSqlQuery l = m_db.query(QStringLiteral("SELECT FakturDetailID, NoUrutNota, KodeBrg, Diskripsi, Qty, Satuan, Harga, "
                                            "Panjang, Lebar, Qty2, Bruto, Disc, Netto, PPN, Total FROM FakturReturDetail "
                                            "WHERE NoFaktur = ? ORDER BY ID"),
                             {s.returnNo});
    while (l.next()) {
        PurchaseReturnLine r;
        r.batchId = l.value(0).toLongLong();
        r.noUrutNota = l.value(1).toInt();
        r.kodeBrg = Db::toText(l.value(2));
        r.diskripsi = Db::toText(l.value(3));
        r.qty = Db::toDouble(l.value(4));
        r.satuan = Db::toText(l.value(5));
        r.harga = Db::toDouble(l.value(6));
        // A null dimension reads as 1 so stock quantities computed from it do not collapse to
        // zero.
        r.panjang = StockUnits::nullToOne(l.value(7));
        r.lebar = StockUnits::nullToOne(l.value(8));
        r.qty2 = StockUnits::nullToOne(l.value(9));
        r.amounts = {Db::toDouble(l.value(10)), Db::toDouble(l.value(11)), Db::toDouble(l.value(12)),
                     Db::toDouble(l.value(13)), Db::toDouble(l.value(14))};
        s.lines << r;
    }
    l.finish();
    return s;
}

// The checks run in order: add right, optional confirmation, invoice number, then quantities. Any
// line below -0.005 refuses, and at least one line must round to a positive cent.
PurchaseReturnStore::Result PurchaseReturnStore::save(const PurchaseReturn &ret, const Rights &rights, bool ask)
{
    const AppState &s = app();
    if (!rights.add)
        return refuse(ret.returnNo, kNoPrivilege);
    if (ask && Prompter::get().ask(Prompter::YesNo, Prompter::Question, s.JudulPesan, question()) != Prompter::AnswerYes)
        return {Outcome::Declined, ret.returnNo, QString()};
    const QString invoiceNo = ret.invoiceNo.trimmed();
    if (invoiceNo.isEmpty())
        return refuse(ret.returnNo, s.PesanTidakAda);
    bool anyLine = false;
    for (const PurchaseReturnLine &l : ret.lines) {
        if (cents(l.qty) < 0)
            return refuse(ret.returnNo, s.PesanIsikan + QStringLiteral("Qty"));
        anyLine = anyLine || cents(l.qty) > 0;
    }
    if (!anyLine)
        return refuse(ret.returnNo, s.PesanIsikan + QStringLiteral("Qty"));

    QString number = ret.returnNo.trimmed();
    QString refusal;
    // run reports whether the unit committed. A Refusal leaves refusal set after an explicit
    // rollback.
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            // The number: New's proposal is drawn again under the lock of the
            // user's series; a typed one must still be free.
            if (ret.proposed || number.isEmpty()) {
                number = Numbering::nomorUser(u, kView, QStringLiteral("ID"), m_settings.noUser);
            } else {
                // The typed number is checked only after the series lock is taken, so two
                // workstations saving the same typed number cannot both find it free.
                NumberLock::acquire(u, kView);
                if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM FakturRetur WHERE NoFaktur = ?"), {number}).toLongLong() > 0)
                    throw Refusal{s.PesanSudahAda + QStringLiteral(" (") + number + QStringLiteral(")...")};
            }

            // The invoice row is held first: two workstations returning
            // against one invoice take turns and each sees the other's batches.
            if (!DocumentHold::hold(u, DocumentHold::purchaseInvoice(), invoiceNo))
                throw Refusal{s.PesanTidakAda};
            // Read again after the hold rather than taken from start, so balances and batches
            // reflect any save that finished meanwhile.
            QSqlQuery q = u.step(kInvoiceSql, {invoiceNo});
            const InvoiceRow inv = invoiceOf(q);
            if (!inv.found)
                throw Refusal{s.PesanTidakAda};
            if (!inv.vendorFound)
                throw Refusal{vendorMissing()};
            const PurchaseReturnInvoice &h = inv.header;

            // Keyed by batch id and read after the hold. Lines naming a batch of another invoice
            // will not be found here.
            QHash<qint64, Batch> batches;
            UnitDimensions units(u.db());
            QSqlQuery b = u.step(kBatchesSql, {h.invoiceNo});
            while (b.isActive() && b.next()) {
                Batch batch = batchOf(b, h, units);
                batches.insert(batch.line.batchId, batch);
            }
            b.finish();

            StockEffects stock(u);
            StockDocument doc;
            doc.number = number;
            doc.reference = h.invoiceNo;
            doc.date = ret.tglFaktur;
            // The note the take-over wrote names the number shown; a number
            // drawn anew (the proposal was taken meanwhile) is named instead.
            QString ket = ret.ket;
            // Example: the user kept the note for R005 but R006 was drawn, so the note is
            // rewritten to name R006. A note the user edited is kept as typed.
            if (number != ret.returnNo.trimmed() && ket == noteOf(ret.returnNo, h))
                ket = noteOf(number, h);
            doc.memoPart = ket;
            doc.memoWhole = ket;

            PurchaseReturnTotals totals;
            // Example: a batch with 2 returned before and lines of 3 and 1 on it. The first line
            // is priced with 2 returned, the second with 5.
            QHash<qint64, double> placed; // returned so far in this save, per batch (line unit)
            // Every product of the return held before any of its batches is touched.
            QStringList codes;
            for (const PurchaseReturnLine &r : ret.lines) {
                const auto it = batches.constFind(r.batchId);
                if (cents(r.qty) > 0 && it != batches.cend())
                    codes << it->line.kodeBrg;
            }
            // Codes of skipped lines and unknown batches are left out, so only products that will
            // actually move are held.
            const QHash<QString, ProductStock> products = stock.hold(codes);
            std::vector<PurchaseReturnLine> taking;
            std::vector<StockEffects::LayerOut> outs;
            for (const PurchaseReturnLine &r : ret.lines) {
                // Lines rounding to zero are skipped and not written.
                if (cents(r.qty) <= 0)
                    continue;
                const auto it = batches.constFind(r.batchId);
                // The batch must belong to this invoice and still carry the product the line
                // names.
                if (it == batches.cend() || it->line.kodeBrg.trimmed() != r.kodeBrg.trimmed())
                    throw Refusal{s.PesanTidakAda + u'\n' + r.kodeBrg};
                const Batch &batch = *it;
                const ProductStock product = products.value(batch.line.kodeBrg);
                if (!product.found)
                    throw Refusal{s.PesanTidakAda + u'\n' + batch.line.kodeBrg};

                PurchaseReturnLine line = batch.line;
                line.returnedBefore = batch.line.returnedBefore + placed.value(batch.line.batchId);
                line.qty = r.qty;
                line = priced(line);
                placed[batch.line.batchId] += r.qty;

                StockEffects::LayerOut out;
                out.layerId = line.batchId;
                out.out.kodeBrg = line.kodeBrg;
                out.out.namaBrg = line.diskripsi;
                out.out.satuan = line.satuan;
                out.out.unitFactor = line.qty2;
                out.out.panjang = line.panjang;
                out.out.lebar = line.lebar;
                // The stock taken is converted to stock units, while layerUnits keeps the line
                // unit for the batch.
                out.out.quantity =
                    StockUnits::stockQuantity(r.qty, line.qty2, units.of(line.satuan), line.panjang, line.lebar);
                out.product = product;
                out.value = line.amounts.netto;
                out.layerUnits = r.qty;
                taking.push_back(line);
                outs.push_back(out);
            }
            // Every batch and OnHand checked again here, in the unit, and all
            // the lines sent out at once.
            const std::vector<LayerTake> took = stock.takeFromLayers(doc, outs);
            QList<QVariantList> rows;
            for (size_t i = 0; i < taking.size(); ++i) {
                const PurchaseReturnLine &line = taking[i];
                // One batch or product that cannot cover its line refuses the whole save and rolls
                // back every earlier step.
                if (!took[i].taken)
                    throw Refusal{aboveRemaining() + u'\n' + line.kodeBrg};
                // The values follow the insert's column order, with DiJurnal fixed as FALSE in the
                // template between Qty2 and Bruto. A line with no card gets a typed null
                // PersediaanID. QtyStok and Nilai keep what remove needs to give the stock back.
                rows.append(QVariantList{number, ret.tglFaktur, line.kodeBrg, line.diskripsi, line.qty, line.satuan,
                                         line.harga, line.amounts.disc, line.amounts.ppn, h.nPPN, line.amounts.total,
                                         line.panjang, line.lebar, line.qty2, line.amounts.bruto, line.amounts.netto,
                                         line.noUrutNota, line.batchId,
                                         took[i].cardId ? QVariant(*took[i].cardId) : QVariant(QMetaType::fromType<qint64>()),
                                         took[i].cardTaken, outs[i].out.quantity, line.amounts.netto});
                totals.bruto += line.amounts.bruto;
                totals.disc += line.amounts.disc;
                totals.netto += line.amounts.netto;
                totals.ppn += line.amounts.ppn;
                totals.total += line.amounts.total;
            }
            // The lines in line order, so their row ids (the order a delete replays them in) follow it.
            RowInserts::write(u,
                              QStringLiteral("INSERT INTO FakturReturDetail (NoFaktur, TglFaktur, KodeBrg, Diskripsi, Qty, "
                                             "Satuan, Harga, Disc, PPN, nPPN, Total, Panjang, Lebar, Qty2, DiJurnal, Bruto, "
                                             "Netto, NoUrutNota, FakturDetailID, PersediaanID, QtyKartu, QtyStok, Nilai) "
                                             "VALUES "),
                              QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              rows);
            // The sums are rounded only after adding, so 33.333 plus 33.333 is stored as 66.67,
            // not 66.66.
            auto toCents = [](double v) { return double(std::llround(v * 100.0)) / 100.0; };
            totals = {toCents(totals.bruto), toCents(totals.disc), toCents(totals.netto), toCents(totals.ppn),
                      toCents(totals.total)};

            // A new return starts unpaid, with Saldo equal to its total and TglCetak set to its
            // own date.
            u.exec(QStringLiteral("INSERT INTO FakturRetur (NoFaktur, NoPO, TglFaktur, TglPO, KodeSup, Ket, Bruto, Netto, "
                                  "Disc, Total, PPN, nPPN, Bayar, Saldo, NoUser, TglCetak, DiJurnal) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, FALSE)"),
                   {number, h.invoiceNo, ret.tglFaktur, h.tglFaktur, h.kodeSup, ket, totals.bruto, totals.netto,
                    totals.disc, totals.total, totals.ppn, h.nPPN, totals.total, m_settings.noUser, ret.tglFaktur});
            // The return counts as a payment on the invoice: Bayar rises and Saldo falls by the
            // return's total.
            u.exec(QStringLiteral("UPDATE Faktur SET Bayar = Bayar + CAST(? AS DOUBLE PRECISION), "
                                  "Saldo = Saldo - CAST(? AS DOUBLE PRECISION) WHERE NoFaktur = ?"),
                   {totals.total, totals.total, h.invoiceNo});
            // The vendor row is updated last, after the products, keeping the lock order remove
            // also follows.
            u.exec(QStringLiteral("UPDATE Supplier SET SaldoAkhir = SaldoAkhir - CAST(? AS DOUBLE PRECISION) "
                                  "WHERE KodeSup = ?"),
                   {totals.total, h.kodeSup});
        } catch (const Refusal &r) {
            refusal = r.message;
            u.rollback();
        }
    });
    // A refusal is reported before committed is looked at, since the explicit rollback already
    // left it false.
    if (!refusal.isEmpty())
        return refuse(number, refusal);
    if (!committed)
        return {Outcome::Aborted, number, QString()};
    return {Outcome::Done, number, QString()};
}

// Checks the delete right first. An empty number returns Refused with no message shown. With ask
// set, the user must answer both prompts.
PurchaseReturnStore::Result PurchaseReturnStore::remove(const QString &returnNo, const Rights &rights, bool ask)
{
    const AppState &s = app();
    if (!rights.hapus)
        return refuse(returnNo, kNoPrivilege);
    const QString number = returnNo.trimmed();
    if (number.isEmpty())
        return {Outcome::Refused, returnNo, QString()};
    if (ask) {
        if (Prompter::get().ask(Prompter::OkCancel, Prompter::Question, s.JudulPesan, s.PesanHapus) != Prompter::AnswerOk)
            return {Outcome::Declined, number, QString()};
        if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, s.JudulPesan, deleteQuestion()) !=
            Prompter::AnswerYes)
            return {Outcome::Declined, number, QString()};
    }

    // The ledger context is taken once, before the unit, and used for the period check and the
    // journal delete.
    const LedgerContext ledger = m_ledger.current();
    QString refusal;
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            // The return row is held first: a second workstation deleting it finds it gone.
            if (!DocumentHold::hold(u, DocumentHold::purchaseReturn(), number))
                throw Refusal{s.PesanTidakAda};
            QSqlQuery q = u.step(QStringLiteral("SELECT NoPO, KodeSup, TglFaktur, Total, DiJurnal, JurnalID "
                                                "FROM FakturRetur WHERE NoFaktur = ?"),
                                 {number});
            if (!q.isActive() || !q.next())
                throw Refusal{s.PesanTidakAda};
            const QString invoiceNo = Db::toText(q.value(0));
            const QString kodeSup = Db::toText(q.value(1));
            const QDate tglFaktur = Db::toDate(q.value(2));
            const double total = Db::toDouble(q.value(3));
            // A journal id is only taken when DiJurnal is set, so an unjournaled return skips the
            // period check.
            const QString jurnalId = Db::toBool(q.value(4)) ? Db::toText(q.value(5)).trimmed() : QString();
            q.finish();

            // A journal goes with the return only while its period is open.
            if (!jurnalId.isEmpty()) {
                // The journal must lie wholly in the active period. Any of its rows in another
                // period refuses the delete.
                ActivePeriod::require(u, ledger.periodeAktif);
                if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ? AND Periode <> ?"),
                             {jurnalId, ledger.periodeAktif})
                        .toLongLong() > 0)
                    throw Refusal{s.PesanTidakBisaHapus};
            }
            // Zero updated rows refuses unless the unit reports the statement as ignored.
            if (u.exec(QStringLiteral("UPDATE Faktur SET Bayar = Bayar - CAST(? AS DOUBLE PRECISION), "
                                      "Saldo = Saldo + CAST(? AS DOUBLE PRECISION) WHERE NoFaktur = ?"),
                       {total, total, invoiceNo}) == 0 &&
                !u.ignored())
                throw Refusal{s.PesanTidakAda};

            // The stored lines replayed the other way, the last first.
            StockEffects stock(u);
            StockDocument doc;
            doc.number = number;
            doc.reference = invoiceNo;
            doc.date = tglFaktur;
            doc.memoPart = QStringLiteral("Purchases Return (DELETE) P.O No. ") + number;
            struct Line {
                StockOut in;
                qint64 batchId = 0;
                double qty = 0, value = 0;
                LayerTake took;
            };
            std::vector<Line> lines;
            // Newest row first, since save wrote rows in line order. Giving stock back in reverse
            // unwinds each batch's takes in the order they were made.
            QSqlQuery l = u.step(QStringLiteral("SELECT KodeBrg, Diskripsi, Satuan, Qty2, Panjang, Lebar, Qty, QtyStok, "
                                                "Nilai, FakturDetailID, PersediaanID, QtyKartu FROM FakturReturDetail "
                                                "WHERE NoFaktur = ? ORDER BY ID DESC"),
                                 {number});
            while (l.isActive() && l.next()) {
                Line line;
                line.in.kodeBrg = Db::toText(l.value(0));
                line.in.namaBrg = Db::toText(l.value(1));
                line.in.satuan = Db::toText(l.value(2));
                line.in.unitFactor = StockUnits::nullToOne(l.value(3));
                line.in.panjang = StockUnits::nullToOne(l.value(4));
                line.in.lebar = StockUnits::nullToOne(l.value(5));
                line.qty = Db::toDouble(l.value(6));
                line.in.quantity = Db::toDouble(l.value(7));
                line.value = Db::toDouble(l.value(8));
                line.batchId = l.value(9).toLongLong();
                // Each line is replayed as a completed take, carrying the card id and card
                // quantity stored at save time, so giveToLayers can return to the same card.
                line.took.taken = true;
                if (!l.value(10).isNull())
                    line.took.cardId = l.value(10).toLongLong();
                line.took.cardTaken = Db::toDouble(l.value(11));
                lines.push_back(std::move(line));
            }
            l.finish();
            // Every product of the return held before any of its batches is touched.
            QStringList codes;
            for (const Line &line : lines)
                codes << line.in.kodeBrg;
            const QHash<QString, ProductStock> products = stock.hold(codes);
            std::vector<StockEffects::LayerBack> backs;
            for (const Line &line : lines) {
                const ProductStock product = products.value(line.in.kodeBrg);
                if (!product.found)
                    throw Refusal{s.PesanTidakAda + u'\n' + line.in.kodeBrg};
                // Each back carries the batch, the stored stock quantity and value, the held
                // product, the line-unit quantity and the original take.
                backs.push_back({line.batchId, line.in, product, line.value, line.qty, line.took});
            }
            stock.giveToLayers(doc, backs);
            // The vendor after the products, as every unit takes them (LockOrder).
            if (u.exec(QStringLiteral("UPDATE Supplier SET SaldoAkhir = SaldoAkhir + CAST(? AS DOUBLE PRECISION) "
                                      "WHERE KodeSup = ?"),
                       {total, kodeSup}) == 0 &&
                !u.ignored())
                throw Refusal{vendorMissing()};
            // The detail goes before its header. The journal is removed last, only when one was
            // recorded.
            u.exec(QStringLiteral("DELETE FROM FakturReturDetail WHERE NoFaktur = ?"), {number});
            u.exec(QStringLiteral("DELETE FROM FakturRetur WHERE NoFaktur = ?"), {number});
            if (!jurnalId.isEmpty())
                Akuntansi::HapusJurnal(u, ledger, jurnalId);
        } catch (const Refusal &r) {
            refusal = r.message;
            u.rollback();
        }
    });
    if (!refusal.isEmpty())
        return refuse(number, refusal);
    // Without a refusal, the result follows only whether the unit committed.
    return {committed ? Outcome::Done : Outcome::Aborted, number, QString()};
}

} // namespace lumerak
