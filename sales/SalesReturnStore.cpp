/*
 * Reads, stores and deletes sales returns made against invoices. start fills a new return from an
 * invoice, offering each line's unreturned rest, and load reads a stored return for display. save
 * and remove each run as one unit of work: they hold the invoice (remove holds the return before
 * it), read and check everything again inside the unit, and either commit every write or roll back
 * on a Refusal whose message is then shown. A save prices each line as its share of the invoice
 * line, moves stock and puts the goods back into the sale's trail rows, and adds to the invoice
 * lines' returned and released quantities. A delete reverses exactly the rows the save stored for
 * it.
 */
#include "sales/SalesReturnStore.h"

#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/RowInserts.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"
#include "masterdata/StockEffects.h"
#include "masterdata/StockUnits.h"
#include "report/CetakLaporan.h"

#include <QHash>
#include <QMap>
#include <cmath>
#include <vector>

namespace lumerak {

namespace {

// A refusal found inside the unit: the unit is rolled back and the message shown.
struct Refusal {
    QString message;
};

const QString kNoPrivilege = QStringLiteral("You did not have privilege ...");
const QString kView = QStringLiteral("QryIDReturJual");

const AppState &app() { return AppState::instance(); }

// Quantities and amounts are compared in whole cents, so float noise under half a cent does not
// count. Example: 0.004 rounds to 0 and counts as no quantity.
qint64 cents(double v) { return std::llround(v * 100.0); }

QString addressOf(const QVariant &a1, const QVariant &a2, const QVariant &a3, const QVariant &kota)
{
    // A Null first address line gives an empty address, even when the later parts hold text.
    if (a1.isNull())
        return QString();
    return Db::toText(a1) + u' ' + Db::toText(a2) + Db::toText(a3) + u' ' + Db::toText(kota);
}

// An invoice line as a return needs it.
struct InvoiceLineRow : InvoiceLineHead {
    double nDis = 0;
    double itemTotal = 0;
    double originalPrice = 0;
    // QtyRetur is what earlier returns took of the line. save allows at most Qty minus this.
    double qtyRetur = 0;
    // ItemAmbil (taken) and ItemReturLepas (released by returns) are subtracted from Qty to give
    // what delivery still owes.
    double itemAmbil = 0;
    double itemReturLepas = 0;
    double bruto = 0;
    double disc = 0;
    bool jasa = false;
    double hpp = 0; // the cost the sale booked for the line
};

// Rows are ordered by NoUrutNota, then ID, so within one note number the lowest ID comes first.
// save keeps only that row, and remove restores onto MIN(ID), the same row.
const QString kInvoiceLinesSql = QStringLiteral(
    "SELECT ID, NoUrutNota, KodeBrg, Diskripsi, Satuan, Qty, Harga, Panjang, Lebar, Qty2, nDis, ItemTotal, "
    "OriginalPrice, QtyRetur, ItemAmbil, ItemReturLepas, Bruto, Disc, Jasa, HPP FROM InvoiceDetail WHERE NoInvoice = ? "
    "ORDER BY NoUrutNota, ID");

InvoiceLineRow invoiceLineOf(const QSqlQuery &q)
{
    InvoiceLineRow l;
    // The first ten columns are read by InvoiceLineHead::read, so the extra fields start at index
    // 10, and kInvoiceLinesSql must keep this column order.
    static_cast<InvoiceLineHead &>(l) = InvoiceLineHead::read(q);
    l.nDis = Db::toDouble(q.value(10));
    l.itemTotal = Db::toDouble(q.value(11));
    l.originalPrice = Db::toDouble(q.value(12));
    l.qtyRetur = Db::toDouble(q.value(13));
    l.itemAmbil = Db::toDouble(q.value(14));
    l.itemReturLepas = Db::toDouble(q.value(15));
    l.bruto = Db::toDouble(q.value(16));
    l.disc = Db::toDouble(q.value(17));
    l.jasa = Db::toBool(q.value(18));
    l.hpp = Db::toDouble(q.value(19));
    return l;
}

// The invoice as a return needs it.
struct InvoiceRow {
    bool found = false;
    SalesReturnInvoice header;
    bool canceled = false;
    bool cod = false;
};

const QString kInvoiceSql = QStringLiteral(
    "SELECT i.NoInvoice, i.TglInvoice, i.KodeCus, c.NamaCus, c.Alamat_1, c.Alamat_2, c.Alamat_3, c.Kota, i.nPPN, "
    "i.TypeTaxJual, i.CANCELED, i.DELETED, i.COD FROM Invoice i LEFT JOIN Customer c ON c.KodeCus = i.KodeCus "
    "WHERE i.NoInvoice = ?");

// Takes at most one row and always finishes the query, so the connection can run the next
// statement. An inactive or empty query gives found false.
InvoiceRow invoiceOf(QSqlQuery &q)
{
    InvoiceRow inv;
    if (q.isActive() && q.next()) {
        inv.found = true;
        SalesReturnInvoice &h = inv.header;
        h.noInvoice = Db::toText(q.value(0));
        h.tglInvoice = Db::toDate(q.value(1));
        h.kodeCus = Db::toText(q.value(2));
        h.namaCus = Db::toText(q.value(3));
        h.alamat = addressOf(q.value(4), q.value(5), q.value(6), q.value(7));
        h.nPPN = Db::toDouble(q.value(8));
        // A Null tax type falls back to 2; load applies the same default.
        h.tipePPNJual = q.value(9).isNull() ? 2 : q.value(9).toInt();
        // A deleted invoice counts as cancelled, so neither can be returned against.
        inv.canceled = Db::toBool(q.value(10)) || Db::toBool(q.value(11));
        inv.cod = Db::toBool(q.value(12));
    }
    q.finish();
    return inv;
}

SalesReturnLine returnLineOf(const InvoiceLineRow &l, const SalesReturnInvoice &inv)
{
    SalesReturnLine r;
    r.noUrutNota = l.noUrutNota;
    r.kodeBrg = l.kodeBrg;
    r.diskripsi = l.diskripsi;
    r.satuan = l.satuan;
    r.harga = l.harga;
    r.panjang = l.panjang;
    r.lebar = l.lebar;
    r.qty2 = l.qty2;
    r.nDis = l.nDis;
    r.itemTotal = l.itemTotal;
    r.originalPrice = l.originalPrice;
    r.sold = l.qty;
    r.returnedBefore = l.qtyRetur;
    // The pricing source keeps the invoice line's sold quantity, gross and discount with the
    // invoice's tax type and rate. priced takes a return's share from it.
    r.source = {l.qty, l.bruto, l.disc, inv.tipePPNJual, inv.nPPN};
    return r;
}

// The stock-card memo of a return and of its delete.
QString memoOf(const QString &what, const QString &returId, const QString &noInvoice, const QString &kodeCus,
               const QString &namaCus)
{
    return what + returId + QStringLiteral(" Sales Invoice No. ") + noInvoice + QStringLiteral(" Customer-") + kodeCus +
           u' ' + namaCus;
}

QVariant idOrNull(const std::optional<qint64> &id)
{
    // A missing id is bound as a typed qint64 Null, so the column receives Null rather than 0.
    return id ? QVariant(*id) : QVariant(QMetaType::fromType<qint64>());
}

std::optional<qint64> optionalId(const QVariant &v)
{
    // Null or invalid values give no id; this reads back what idOrNull wrote.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// Both inserts are a head plus one row pattern passed to RowInserts::write. Each pending pass
// binds 14 values, and each line binds 22 because DiJurnal is fixed to FALSE in its pattern; the
// two lists built in save must keep these counts and orders.
const QString kPassesHead = QStringLiteral(
    "INSERT INTO PersediaanRetur (ReturID, Tanggal, NoInvoice, NoPO, KodeBrg, Harga, Qty, Panjang, Lebar, Qty2, "
    "PersediaanJualID, FakturDetailID, PersediaanID, QtySisaKartu) VALUES ");
const QString kPassesRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kLinesHead = QStringLiteral(
    "INSERT INTO InvoiceReturDetail (ReturID, TglRetur, KodeBrg, Diskripsi, Qty, Satuan, Harga, Panjang, Lebar, Qty2, "
    "DiJurnal, Bruto, Disc, Netto, PPN, Total, nDis, nPPN, HPP, NoUrutNota, ItemReturLepas, QtyStok, StokLepas) VALUES ");
const QString kLinesRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

SalesReturnStore::SalesReturnStore(Db &db, SalesSettings settings, LedgerContext ledger)
    : m_db(db), m_settings(std::move(settings)), m_ledger(std::move(ledger))
{
}

LedgerContext SalesReturnStore::ledgerNow()
{
    return LedgerContext::signedIn();
}

QString SalesReturnStore::canceledInvoice() { return QStringLiteral("The Order  was canceled ..."); }

bool SalesReturnStore::withinLeft(const SalesReturnLine &line, double qty)
{
    return ReturnLines::within(line.left(), qty);
}

ReportRequest SalesReturnStore::printRequest(const QString &returId, bool printRight)
{
    // Starts from the app's print defaults and binds the return number, so only that return's
    // lines print, ordered by product code.
    ReportRequest r = CetakLaporan::defaultsFor(app(), printRight);
    r.reportName = QStringLiteral("InvoiceRetur");
    r.sql = QStringLiteral("SELECT ReturID, TglRetur, NoInvoice, TglInvoice, KodeBrg, Qty, Satuan, Total2, NamaCus, "
                           "Alamat_1, Alamat_2, Alamat_3, Kota, NamaBrg, KodeCus, Ket2 FROM QryInvoiceRetur "
                           "WHERE ReturID = ? ORDER BY KodeBrg");
    r.values << returId;
    r.windowTitle = QStringLiteral("Sales Return");
    return r;
}

QString SalesReturnStore::invalidDate()
{
    // The example shows today in the app's own date format.
    return QStringLiteral("Invalid date formats\r\nExample :") + app().formatDate(QDate::currentDate());
}

SalesReturnStore::Result SalesReturnStore::refuse(const QString &number, const QString &message)
{
    // Every refusal is shown here and returned with the number and message, so callers need not
    // prompt again.
    Prompter::get().tell(message, app().JudulPesan);
    return {Outcome::Refused, number, message};
}

// Only reads the next number of the user's series. save draws it again inside its unit.
QString SalesReturnStore::proposal() { return Numbering::nomorUser(m_db, kView, QStringLiteral("NOINV"), m_settings.noUser); }

bool SalesReturnStore::exists(const QString &returId)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM InvoiceRetur WHERE ReturID = ?"), {returId}).toLongLong() > 0;
}

SalesReturnLine SalesReturnStore::priced(SalesReturnLine line)
{
    // The amounts are this quantity's share after what was returned before, so qty and
    // returnedBefore must be set before calling.
    line.amounts = LinePricing::returnShare(line.source, line.returnedBefore, line.qty);
    return line;
}

SalesReturnStore::Start SalesReturnStore::start(const QString &noInvoice)
{
    Start s;
    QSqlQuery q = m_db.query(kInvoiceSql, {noInvoice});
    const InvoiceRow inv = invoiceOf(q);
    // An unknown invoice gives ok false with no message. A cancelled one also tells the user why.
    if (!inv.found)
        return s;
    if (inv.canceled) {
        s.message = canceledInvoice();
        Prompter::get().tell(s.message, app().JudulPesan);
        return s;
    }
    s.invoice = inv.header;
    QSqlQuery l = m_db.query(kInvoiceLinesSql, {inv.header.noInvoice});
    while (l.next()) {
        const InvoiceLineRow row = invoiceLineOf(l);
        SalesReturnLine r = returnLineOf(row, inv.header);
        // Lines with less than half a cent left are not offered. Each offered line starts with all
        // that is left as its quantity, priced for it.
        if (cents(r.left()) <= 0)
            continue; // returned in full
        r.qty = r.left();
        s.lines << priced(r);
    }
    l.finish();
    s.totals = totalsOf(s.lines);
    s.ok = true;
    return s;
}

SalesReturnStore::Shown SalesReturnStore::load(const QString &returId)
{
    Shown s;
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT r.ReturID, r.TglRetur, r.Ket, r.Ket2, r.NoInvoice, r.TglInvoice, r.KodeCus, c.NamaCus, "
                       "c.Alamat_1, c.Alamat_2, c.Alamat_3, c.Kota, r.nPPN, r.Bruto, r.Disc, r.Netto, r.PPN, r.Total, "
                       "r.DiJurnal, r.JurnalID, i.TypeTaxJual FROM InvoiceRetur r "
                       "LEFT JOIN Customer c ON c.KodeCus = r.KodeCus LEFT JOIN Invoice i ON i.NoInvoice = r.NoInvoice "
                       "WHERE r.ReturID = ?"),
        {returId});
    if (!q.next()) {
        q.finish();
        return s;
    }
    s.found = true;
    s.returId = Db::toText(q.value(0));
    s.tglRetur = Db::toDate(q.value(1));
    s.ket = Db::toText(q.value(2));
    s.ket2 = Db::toText(q.value(3));
    s.invoice.noInvoice = Db::toText(q.value(4));
    s.invoice.tglInvoice = Db::toDate(q.value(5));
    s.invoice.kodeCus = Db::toText(q.value(6));
    s.invoice.namaCus = Db::toText(q.value(7));
    s.invoice.alamat = addressOf(q.value(8), q.value(9), q.value(10), q.value(11));
    s.invoice.nPPN = Db::toDouble(q.value(12));
    s.totals = {Db::toDouble(q.value(13)), Db::toDouble(q.value(14)), Db::toDouble(q.value(15)),
                Db::toDouble(q.value(16)), Db::toDouble(q.value(17))};
    s.diJurnal = Db::toBool(q.value(18));
    s.jurnalId = Db::toText(q.value(19));
    // The tax type comes from the invoice join. A Null there, which a missing invoice also gives,
    // falls back to 2 as in invoiceOf.
    s.invoice.tipePPNJual = q.value(20).isNull() ? 2 : q.value(20).toInt();
    q.finish();

    QSqlQuery l = m_db.query(
        QStringLiteral("SELECT NoUrutNota, KodeBrg, Diskripsi, Qty, Satuan, Harga, Panjang, Lebar, Qty2, nDis, Bruto, "
                       "Disc, Netto, PPN, Total, HPP, ItemReturLepas FROM InvoiceReturDetail WHERE ReturID = ? ORDER BY ID"),
        {returId});
    while (l.next()) {
        SalesReturnLine r;
        r.noUrutNota = l.value(0).toInt();
        r.kodeBrg = Db::toText(l.value(1));
        r.diskripsi = Db::toText(l.value(2));
        r.qty = Db::toDouble(l.value(3));
        r.satuan = Db::toText(l.value(4));
        r.harga = Db::toDouble(l.value(5));
        // Null measures and factor read as one, the same as the lines removed by remove.
        r.panjang = StockUnits::nullToOne(l.value(6));
        r.lebar = StockUnits::nullToOne(l.value(7));
        r.qty2 = StockUnits::nullToOne(l.value(8));
        r.nDis = Db::toDouble(l.value(9));
        r.amounts = {Db::toDouble(l.value(10)), Db::toDouble(l.value(11)), Db::toDouble(l.value(12)),
                     Db::toDouble(l.value(13)), Db::toDouble(l.value(14))};
        r.hpp = Db::toDouble(l.value(15));
        r.released = Db::toDouble(l.value(16));
        s.lines << r;
    }
    l.finish();
    return s;
}

SalesReturnStore::Result SalesReturnStore::save(const SalesReturn &ret, const Rights &rights,
                                                const SalesReturnCaptions &captions)
{
    const AppState &s = app();
    // Checks that need no reading run before the unit, in this order: add right, number, date,
    // invoice number, quantities. A negative line quantity, or no positive one at all, is refused
    // with the quantity caption, and anything under half a cent counts as zero.
    if (!rights.add)
        return refuse(ret.returId, kNoPrivilege);
    if (ret.returId.isEmpty())
        return refuse(ret.returId, s.PesanIsikan + captions.returId);
    if (!ret.tglRetur.isValid())
        return refuse(ret.returId, invalidDate());
    if (ret.noInvoice.isEmpty())
        return refuse(ret.returId, s.PesanIsikan + captions.noInvoice);
    bool anyLine = false;
    for (const SalesReturnLine &l : ret.lines) {
        if (cents(l.qty) < 0)
            return refuse(ret.returId, s.PesanIsikan + captions.qty);
        anyLine = anyLine || cents(l.qty) > 0;
    }
    if (!anyLine)
        return refuse(ret.returId, s.PesanIsikan + captions.qty);

    // The typed number, trimmed. Inside the unit it gives way to the next free number when empty
    // or taken, and every later message reports the number finally used.
    QString number = ret.returId.trimmed();
    QString refusal;
    const bool committed = UnitOfWork::run(
        m_db,
        [&](UnitOfWork &u) {
            try {
                // The invoice row is held first: two workstations returning
                // against one invoice take turns and each sees what the other stored.
                DocumentHold::hold(u, DocumentHold::invoice(), ret.noInvoice);
                QSqlQuery q = u.step(kInvoiceSql, {ret.noInvoice});
                const InvoiceRow inv = invoiceOf(q);
                // The invoice is read again inside the unit, after the hold, so a cancel or delete
                // by another workstation after start is caught here.
                if (!inv.found)
                    throw Refusal{s.PesanTidakAda};
                if (inv.canceled)
                    throw Refusal{canceledInvoice()};
                if (!inv.header.tglInvoice.isValid())
                    throw Refusal{invalidDate()};
                if (inv.header.kodeCus.isEmpty())
                    throw Refusal{s.PesanIsikan + captions.customer};

                QHash<int, InvoiceLineRow> invoiceLines;
                QSqlQuery l = u.step(kInvoiceLinesSql, {inv.header.noInvoice});
                while (l.isActive() && l.next()) {
                    const InvoiceLineRow row = invoiceLineOf(l);
                    // Only the first row of each NoUrutNota is kept, the lowest ID by the query's
                    // order, and screen lines are matched on that number and the product code.
                    if (!invoiceLines.contains(row.noUrutNota))
                        invoiceLines.insert(row.noUrutNota, row);
                }
                l.finish();

                // Every line against what is left of its invoice line now.
                QHash<int, double> asked;
                for (const SalesReturnLine &r : ret.lines) {
                    if (cents(r.qty) <= 0)
                        continue;
                    const auto it = invoiceLines.constFind(r.noUrutNota);
                    if (it == invoiceLines.cend() ||
                        it->kodeBrg.trimmed().compare(r.kodeBrg.trimmed(), Qt::CaseInsensitive) != 0)
                        throw Refusal{s.PesanTidakAda + u'\n' + r.kodeBrg};
                    // Quantities asked for one invoice line add up before the comparison. Example:
                    // two screen lines of 3 against a line with 5 left are refused at the second,
                    // where 6 exceeds 5.
                    asked[r.noUrutNota] += r.qty;
                    if (cents(asked.value(r.noUrutNota)) > cents(it->qty - it->qtyRetur))
                        throw Refusal{aboveRemaining() + u'\n' + r.kodeBrg};
                }

                // The number is drawn under the lock of the user's return
                // series; one taken meanwhile gives way to the next free.
                const QString next = Numbering::nomorUser(u, kView, QStringLiteral("NOINV"), m_settings.noUser);
                // The next number is drawn on every save, but it is used only when the typed
                // number is empty or already stored.
                if (number.isEmpty() ||
                    u.scalar(QStringLiteral("SELECT COUNT(*) FROM InvoiceRetur WHERE ReturID = ?"), {number}).toLongLong() > 0)
                    number = next;

                const SalesReturnInvoice &h = inv.header;
                StockEffects stock(u);
                UnitDimensions units(u.db());
                // sale names the invoice whose stock trail the goods go back into. doc is the
                // return itself, dated on the return date with its own memo.
                StockDocument sale;
                sale.number = h.noInvoice;
                StockDocument doc;
                doc.number = number;
                doc.reference = number;
                doc.date = ret.tglRetur;
                doc.memoPart = memoOf(QStringLiteral("Sales Return No."), number, h.noInvoice, h.kodeCus, h.namaCus);

                // What every line returns, priced as its share, and what it
                // releases of what the invoice still had to deliver.
                struct Placed {
                    const InvoiceLineRow *il = nullptr;
                    SalesReturnLine line;
                    double free = 0, qtyStok = 0, stokLepas = 0;
                };
                std::vector<Placed> placedLines;
                QHash<int, double> placed;   // returned so far in this save, per invoice line
                QHash<int, double> released; // released so far in this save, per invoice line
                std::vector<LineMove> moves;
                for (const SalesReturnLine &r : ret.lines) {
                    if (cents(r.qty) <= 0)
                        continue;
                    Placed p;
                    p.il = &*invoiceLines.constFind(r.noUrutNota); // every line was found above
                    const InvoiceLineRow &il = *p.il;
                    const double q = r.qty;
                    p.line = returnLineOf(il, h);
                    // Earlier lines of this same save against the same invoice line count as
                    // returned before, so two screen lines are priced as consecutive shares.
                    p.line.returnedBefore = il.qtyRetur + placed.value(il.noUrutNota);
                    p.line.qty = q;
                    p.line = priced(p.line);
                    placed[il.noUrutNota] += q;
                    // What the invoice still had to deliver of the line is
                    // released: delivery no longer offers it.
                    if (!inv.cod) {
                        // Example: 10 sold, 6 taken, nothing released yet; a return of 5 releases
                        // min(5, 4) = 4, and delivery then owes nothing. A cash-on-delivery
                        // invoice releases nothing.
                        const double undelivered =
                            il.qty - il.itemAmbil - il.itemReturLepas - released.value(il.noUrutNota);
                        p.free = std::max(0.0, std::min(q, undelivered));
                        released[il.noUrutNota] += p.free;
                    }
                    // Stock: only where the sale moved it.
                    if (!il.jasa) {
                        const int dimensi = units.of(il.satuan);
                        // Both quantities go through the unit's dimension and the line's factor
                        // and measures into stock units. The returned goods go on hand, and the
                        // released part comes off the order quantity.
                        p.qtyStok = StockUnits::stockQuantity(q, il.qty2, dimensi, il.panjang, il.lebar);
                        p.stokLepas = StockUnits::stockQuantity(p.free, il.qty2, dimensi, il.panjang, il.lebar);
                        moves.push_back({il.kodeBrg, p.qtyStok, -p.stokLepas});
                    }
                    placedLines.push_back(std::move(p));
                }

                // The stock of every line at once: the products that move
                // stock held first, in code order, one update of them, then
                // the goods put back into the sale's trail rows in line order.
                const std::vector<ProductStock> moved = stock.moveLines(moves, false, false);
                std::vector<StockEffects::PutBackLine> backs;
                // m steps only on lines that pushed a move, so each non-service line is paired
                // with its entry in moved. A product not found refuses the whole save.
                for (size_t m = 0, i = 0; i < placedLines.size(); ++i) {
                    const InvoiceLineRow &il = *placedLines[i].il;
                    if (il.jasa)
                        continue;
                    const ProductStock &p = moved[m++];
                    if (!p.found)
                        throw Refusal{s.PesanTidakAda + u'\n' + il.kodeBrg};
                    StockOut in;
                    in.kodeBrg = il.kodeBrg;
                    in.namaBrg = il.diskripsi;
                    in.satuan = il.satuan;
                    in.unitFactor = il.qty2;
                    in.panjang = il.panjang;
                    in.lebar = il.lebar;
                    in.quantity = placedLines[i].qtyStok;
                    backs.push_back({in, p, p.onHand - in.quantity});
                }
                // One list of passes comes back per entry of backs, and b below steps through them
                // the same way m did.
                const std::vector<std::vector<ReturnPass>> passesOf = stock.putBackLines(sale, doc, backs);

                SalesReturnTotals totals;
                QList<QVariantList> pendingLines;  // InvoiceReturDetail rows, written together at the end
                QList<QVariantList> pendingPasses; // PersediaanRetur rows, likewise
                QHash<int, double> completed;  // returned so far in this save, per invoice line
                QHash<int, double> costPlaced; // cost (HPP) taken back so far in this save, per invoice line
                std::optional<QHash<int, double>> earlierCost; // what earlier returns took, per invoice line
                ColumnAdditions returned, releasedNow;         // the invoice lines' QtyRetur and ItemReturLepas
                for (size_t b = 0, i = 0; i < placedLines.size(); ++i) {
                    const Placed &p = placedLines[i];
                    const InvoiceLineRow &il = *p.il;
                    const SalesReturnLine &line = p.line;
                    const double q = line.qty;
                    completed[il.noUrutNota] += q;
                    double hpp = 0;
                    if (!il.jasa) {
                        // The cost is what the passes the goods went back into say it was.
                        // Example: 2 at 1.50 and 1 at 1.20 give 4.20, rounded to cents. A pass
                        // without a NoPO stores the invoice number in its place.
                        for (const ReturnPass &pass : passesOf[b++]) {
                            hpp += pass.qty * pass.harga;
                            pendingPasses.append(QVariantList{number, ret.tglRetur, h.noInvoice,
                                                              pass.noPO.isEmpty() ? h.noInvoice : pass.noPO, il.kodeBrg,
                                                              pass.harga, pass.qty, il.panjang, il.lebar, il.qty2,
                                                              idOrNull(pass.trailId), idOrNull(pass.fakturDetailId),
                                                              idOrNull(pass.persediaanId), pass.cardBefore});
                        }
                        hpp = LinePricing::atCents(hpp);
                        // The return that completes the line takes back exactly
                        // the cost the sale booked, less what earlier returns took.
                        if (cents(il.qtyRetur + completed.value(il.noUrutNota)) >= cents(il.qty)) {
                            // Earlier returns' cost per line is read once, and only when some line
                            // completes. Example: the sale booked 30.00, earlier returns took
                            // 12.00 and a previous line of this save 9.00, so the completing line
                            // takes 9.00.
                            if (!earlierCost) {
                                earlierCost.emplace();
                                QSqlQuery e = u.step(
                                    QStringLiteral("SELECT d.NoUrutNota, CAST(COALESCE(SUM(d.HPP), 0) AS DOUBLE PRECISION) "
                                                   "FROM InvoiceReturDetail d INNER JOIN InvoiceRetur r "
                                                   "ON r.ReturID = d.ReturID WHERE r.NoInvoice = ? GROUP BY d.NoUrutNota"),
                                    {h.noInvoice});
                                while (e.isActive() && e.next())
                                    earlierCost->insert(e.value(0).toInt(), Db::toDouble(e.value(1)));
                                e.finish();
                            }
                            hpp = LinePricing::atCents(il.hpp - earlierCost->value(il.noUrutNota) -
                                                       costPlaced.value(il.noUrutNota));
                        }
                        costPlaced[il.noUrutNota] += hpp;
                    }

                    pendingLines.append(QVariantList{number, ret.tglRetur, il.kodeBrg, il.diskripsi, q, il.satuan,
                                                     il.harga, il.panjang, il.lebar, il.qty2, line.amounts.bruto,
                                                     line.amounts.disc, line.amounts.netto, line.amounts.ppn,
                                                     line.amounts.total, il.nDis, h.nPPN, hpp, il.noUrutNota, p.free,
                                                     p.qtyStok, p.stokLepas});
                    // Returned and released quantities are gathered per invoice line ID and added
                    // in one apply each after the loop. A zero release is not added.
                    returned.add(il.id, q);
                    if (p.free != 0.0)
                        releasedNow.add(il.id, p.free);
                    totals.bruto += line.amounts.bruto;
                    totals.disc += line.amounts.disc;
                    totals.netto += line.amounts.netto;
                    totals.ppn += line.amounts.ppn;
                    totals.total += line.amounts.total;
                }
                returned.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("QtyRetur"), QStringLiteral("ID"));
                releasedNow.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemReturLepas"),
                                  QStringLiteral("ID"));

                // The return starts unpaid: Bayar 0 and Saldo equal to its total. Ket2 is stored
                // trimmed and upper-cased.
                u.exec(QStringLiteral(
                           "INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, TglInvoice, KodeCus, Ket, Bruto, Netto, "
                           "PPN, Disc, Total, Bayar, Saldo, DiJurnal, NoUser, nPPN, Ket2) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, FALSE, ?, ?, ?)"),
                       {number, h.noInvoice, ret.tglRetur, h.tglInvoice, h.kodeCus, ret.ket, totals.bruto, totals.netto,
                        totals.ppn, totals.disc, totals.total, totals.total, m_settings.noUser, h.nPPN,
                        ret.ket2.trimmed().toUpper()});
                // PAID follows the balance in the same update (SET reads the old Saldo).
                u.exec(QStringLiteral("UPDATE Invoice SET Bayar = Bayar + CAST(? AS DOUBLE PRECISION), "
                                      "Saldo = Saldo - CAST(? AS DOUBLE PRECISION), "
                                      "PAID = (Saldo - CAST(? AS DOUBLE PRECISION) < 0.005) WHERE NoInvoice = ?"),
                       {totals.total, totals.total, totals.total, h.noInvoice});
                // Line and pass rows are written after the header, each list in one call.
                RowInserts::write(u, kLinesHead, kLinesRow, pendingLines);
                RowInserts::write(u, kPassesHead, kPassesRow, pendingPasses);
                // The customer's closing balance falls by the return total, the same amount the
                // invoice was paid down by.
                u.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir - CAST(? AS DOUBLE PRECISION) "
                                      "WHERE KodeCus = ?"),
                       {totals.total, h.kodeCus});
            } catch (const Refusal &r) {
                refusal = r.message;
                // The rollback undoes everything written so far in the unit, and the stored
                // message tells the caller to show the refusal.
                u.rollback();
            }
        },
        UnitOfWork::retryOrCancel());
    // A refusal is reported before the commit result is looked at. A unit that was not refused but
    // did not commit, after retry or cancel, gives Aborted with no message.
    if (!refusal.isEmpty())
        return refuse(number, refusal);
    if (!committed)
        return {Outcome::Aborted, number, QString()};
    return {Outcome::Done, number, QString()};
}

SalesReturnStore::Result SalesReturnStore::remove(const QString &returId, const Rights &rights, bool ask)
{
    const AppState &s = app();
    // Without the delete right the command does nothing.
    if (!rights.hapus)
        return {Outcome::Refused, returId, QString()};
    // ask false skips the question for a caller that has already asked.
    if (ask && Prompter::get().ask(Prompter::OkCancel, Prompter::Question, s.JudulPesan, s.PesanHapus) !=
                   Prompter::AnswerOk)
        return {Outcome::Declined, returId, QString()};

    // The ledger context is taken once, before the unit runs, so the period check and the journal
    // delete use the same period.
    const LedgerContext ledger = m_ledger.current();
    QString refusal;
    const bool committed = UnitOfWork::run(
        m_db,
        [&](UnitOfWork &u) {
            try {
                // The return row is held first: a second workstation deleting it
                // meanwhile finds it gone.
                if (!DocumentHold::hold(u, DocumentHold::salesReturn(), returId))
                    throw Refusal{s.PesanTidakAda};
                QSqlQuery q = u.step(
                    QStringLiteral("SELECT r.NoInvoice, r.KodeCus, c.NamaCus, r.TglRetur, r.Total, r.DiJurnal, r.JurnalID "
                                   "FROM InvoiceRetur r LEFT JOIN Customer c ON c.KodeCus = r.KodeCus WHERE r.ReturID = ?"),
                    {returId});
                if (!q.isActive() || !q.next())
                    throw Refusal{s.PesanTidakAda};
                const QString noInvoice = Db::toText(q.value(0));
                const QString kodeCus = Db::toText(q.value(1));
                const QString namaCus = Db::toText(q.value(2));
                const QDate tglRetur = Db::toDate(q.value(3));
                const double total = Db::toDouble(q.value(4));
                // The journal id counts only when DiJurnal is set; otherwise there is no journal
                // to check or delete.
                const QString jurnalId = Db::toBool(q.value(5)) ? Db::toText(q.value(6)).trimmed() : QString();
                q.finish();
                // The invoice it moves is held too (after the return: every unit holds in that order).
                DocumentHold::hold(u, DocumentHold::invoice(), noInvoice);

                // A journal goes with the return only while its period is open:
                // the period confirmed first, so one this workstation has not
                // seen yet is taken in, not mistaken for a closed one.
                if (!jurnalId.isEmpty()) {
                    ActivePeriod::require(u, ledger.periodeAktif);
                    // Any row of the journal outside the active period blocks the delete.
                    if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ? AND Periode <> ?"),
                                 {jurnalId, ledger.periodeAktif})
                            .toLongLong() > 0)
                        throw Refusal{s.PesanTidakBisaHapus};
                }

                u.exec(QStringLiteral("UPDATE Invoice SET Bayar = Bayar - CAST(? AS DOUBLE PRECISION), "
                                      "Saldo = Saldo + CAST(? AS DOUBLE PRECISION) WHERE NoInvoice = ?"),
                       {total, total, noInvoice});
                // PAID is set in a second statement so that it reads the restored Saldo. Example:
                // Saldo 0 plus a total of 50 gives 50, so PAID becomes false.
                u.exec(QStringLiteral("UPDATE Invoice SET PAID = (Saldo < 0.005) WHERE NoInvoice = ?"), {noInvoice});

                // The lines: the invoice lines' returned and released
                // quantities back, and per product what went on hand and off order.
                struct Moved {
                    double onHand = 0;
                    double onOrder = 0;
                    StockOut line; // the first line of the product, for the stock card
                };
                QStringList products;
                QHash<QString, Moved> moved;
                QSqlQuery l = u.step(QStringLiteral("SELECT NoUrutNota, KodeBrg, Diskripsi, Qty, Satuan, Panjang, Lebar, "
                                                    "Qty2, ItemReturLepas, QtyStok, StokLepas FROM InvoiceReturDetail "
                                                    "WHERE ReturID = ? ORDER BY ID"),
                                     {returId});
                struct Line {
                    int noUrutNota;
                    QString kodeBrg;
                    double qty, free;
                };
                std::vector<Line> lines;
                while (l.isActive() && l.next()) {
                    const QString code = Db::toText(l.value(1));
                    lines.push_back({l.value(0).toInt(), code, Db::toDouble(l.value(3)), Db::toDouble(l.value(8))});
                    const double qtyStok = Db::toDouble(l.value(9));
                    const double stokLepas = Db::toDouble(l.value(10));
                    // Lines that moved no stock, such as services, are still restored on the
                    // invoice below but add nothing per product.
                    if (qtyStok == 0.0 && stokLepas == 0.0)
                        continue;
                    // The first line of a product supplies the stock card data, and every line
                    // adds its quantities. products keeps first-seen order, and the moves, after
                    // and backs vectors are paired with it by index.
                    if (!moved.contains(code)) {
                        products << code;
                        Moved m;
                        m.line.kodeBrg = code;
                        m.line.namaBrg = Db::toText(l.value(2));
                        m.line.satuan = Db::toText(l.value(4));
                        m.line.panjang = StockUnits::nullToOne(l.value(5));
                        m.line.lebar = StockUnits::nullToOne(l.value(6));
                        m.line.unitFactor = StockUnits::nullToOne(l.value(7));
                        moved.insert(code, m);
                    }
                    moved[code].onHand += qtyStok;
                    moved[code].onOrder += stokLepas;
                }
                l.finish();
                for (const Line &line : lines) {
                    // Each line is restored onto the lowest-ID invoice row of its note number, the
                    // row save matched. When no row changes, the delete is refused unless
                    // u.ignored() says otherwise.
                    if (u.exec(QStringLiteral(
                                   "UPDATE InvoiceDetail SET QtyRetur = QtyRetur - CAST(? AS DOUBLE PRECISION), "
                                   "ItemReturLepas = ItemReturLepas - CAST(? AS DOUBLE PRECISION) "
                                   "WHERE ID = (SELECT MIN(ID) FROM InvoiceDetail WHERE NoInvoice = ? AND NoUrutNota = ?)"),
                               {line.qty, line.free, noInvoice, line.noUrutNota}) == 0 &&
                        !u.ignored())
                        throw Refusal{s.PesanTidakAda + u'\n' + line.kodeBrg};
                }

                // The passes, per product, in the order the save wrote them.
                QHash<QString, std::vector<ReturnPass>> passes;
                std::vector<ReturnPass> all;
                QSqlQuery p = u.step(QStringLiteral("SELECT KodeBrg, PersediaanJualID, FakturDetailID, PersediaanID, NoPO, "
                                                    "Qty, Harga, QtySisaKartu FROM PersediaanRetur WHERE ReturID = ? ORDER BY ID"),
                                     {returId});
                while (p.isActive() && p.next()) {
                    // Passes are grouped per product for the take-back, and the full list, in
                    // stored order, goes to canTakeBack.
                    ReturnPass pass{optionalId(p.value(1)), optionalId(p.value(2)), optionalId(p.value(3)),
                                    Db::toText(p.value(4)), Db::toDouble(p.value(5)), Db::toDouble(p.value(6)),
                                    Db::toDouble(p.value(7))};
                    passes[Db::toText(p.value(0))].push_back(pass);
                    all.push_back(pass);
                }
                p.finish();

                StockEffects stock(u);
                StockDocument doc;
                doc.number = returId;
                doc.reference = returId;
                doc.date = tglRetur;
                doc.memoPart = memoOf(QStringLiteral("Sales Return (DELETE) No."), returId, noInvoice, kodeCus, namaCus);
                // Products first (their rows held, in code order), then the check, then the rows.
                std::vector<LineMove> moves;
                for (const QString &code : std::as_const(products))
                    moves.push_back({code, -moved[code].onHand, moved[code].onOrder});
                const std::vector<ProductStock> after = stock.moveLines(moves, false, false);
                for (size_t i = 0; i < after.size(); ++i) {
                    const ProductStock &ps = after[i];
                    if (!ps.found)
                        throw Refusal{s.PesanTidakAda + u'\n' + products[int(i)]};
                    // The goods must still be on hand (an item kept off the
                    // card has no batch or card row to tell it).
                    if (moves[i].onHand < 0.0 && cents(ps.onHand) < 0)
                        throw Refusal{s.PesanTidakBisaHapus};
                }
                if (!stock.canTakeBack(all))
                    throw Refusal{s.PesanTidakBisaHapus};
                std::vector<StockEffects::TakeBackLine> backs;
                for (size_t i = 0; i < after.size(); ++i) {
                    const Moved &m = moved[products[int(i)]];
                    const auto it = passes.constFind(products[int(i)]);
                    if (it != passes.cend())
                        backs.push_back({m.line, after[i], *it, after[i].onHand + m.onHand});
                }
                stock.takeBackLines(doc, backs);
                // The customer after the products, as every unit takes them (LockOrder).
                u.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir + CAST(? AS DOUBLE PRECISION) "
                                      "WHERE KodeCus = ?"),
                       {total, kodeCus});

                // Rows are removed children first: passes, lines, then the header. A journal, if
                // any, is removed last inside the same unit.
                u.exec(QStringLiteral("DELETE FROM PersediaanRetur WHERE ReturID = ?"), {returId});
                u.exec(QStringLiteral("DELETE FROM InvoiceReturDetail WHERE ReturID = ?"), {returId});
                u.exec(QStringLiteral("DELETE FROM InvoiceRetur WHERE ReturID = ?"), {returId});
                if (!jurnalId.isEmpty())
                    Akuntansi::HapusJurnal(u, ledger, jurnalId);
            } catch (const Refusal &r) {
                refusal = r.message;
                u.rollback();
            }
        },
        UnitOfWork::retryOrCancel());
    if (!refusal.isEmpty())
        return refuse(returId, refusal);
    // Without a refusal the result is Done, or Aborted when the unit did not commit.
    return {committed ? Outcome::Done : Outcome::Aborted, returId, QString()};
}

} // namespace lumerak
