/*
 * Writes purchase orders, each change inside one unit of work from inUnit. A save prices the lines
 * outside the unit, then inside it checks the vendor and every product, inserts or updates the PO
 * header, and rewrites the PODetail lines together with each product's purchase data. Cancel,
 * un-cancel and delete first hold the order's row through holdOrder, read its state through
 * readOrder, and refuse an order that is missing, of another company or branch, or locked.
 * StoreStorage connects the purchase order screen to this store and to PurchaseOrderPrints, and is
 * registered as PurchaseOrderStorage's factory during static initialisation.
 */
#include "purchasing/PurchaseOrderStore.h"

#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/Prompter.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"
#include "documents/ProductLookups.h"
#include "masterdata/StockEffects.h"
#include "masterdata/StockUnits.h"
#include "purchasing/PurchaseOrderPrints.h"

#include <QSet>
#include <cmath>

namespace lumerak {

namespace {

const AppState &app() { return AppState::instance(); }

double toCents(double v) { return double(std::llround(v * 100.0)) / 100.0; }
// True only when the amount is at least one cent after rounding, so 0.004 counts as nothing paid
// and 0.01 counts as paid.
bool aboveZero(double amount) { return std::llround(amount * 100.0) > 0; }

QString notFound(const QString &number)
{
    // Used by save and process when the order is missing or belongs to another company or branch;
    // remove reports PesanTidakAda instead.
    return QStringLiteral("Purchases Order Number : ") + number + QStringLiteral(", not found ... ");
}

// The order as the status routines read it (after it was held).
struct StoredOrder {
    bool found = false;
    // Both codes must equal the session's values exactly as stored; a row of another branch is
    // found but not mine.
    bool mine = false; // of the signed-in company and branch
    // The amount paid against the order; locked() tests it at cent precision.
    double bayar = 0;
    bool bill = false, canceled = false, diJurnal = false;
    // Paid down, billed or journalled: neither cancelled, un-cancelled nor deleted.
    bool locked() const { return bill || diJurnal || aboveZero(bayar); }
};

// Reads one PO row by number. With no row, or an inactive query, every field keeps its default, so
// found and locked() are both false.
StoredOrder readOrder(const DocumentStore::Read &read, const QString &no, const PurchaseOrderStore::Settings &s)
{
    StoredOrder o;
    QSqlQuery q = read(QStringLiteral("SELECT Bayar, BILL, CANCELED, DiJurnal, KodePerusahaan, KodeCabang "
                                      "FROM PO WHERE NoPO = ?"),
                       {no});
    if (q.isActive() && q.next()) {
        o.found = true;
        o.bayar = Db::toDouble(q.value(0));
        o.bill = Db::toBool(q.value(1));
        o.canceled = Db::toBool(q.value(2));
        o.diJurnal = Db::toBool(q.value(3));
        // Compared as stored text; the session's company and branch are not trimmed here.
        o.mine = Db::toText(q.value(4)) == s.company && Db::toText(q.value(5)) == s.branch;
    }
    // Closes the result set before the caller runs further statements in the same unit.
    q.finish();
    return o;
}

} // namespace

PurchaseOrderStore::Settings PurchaseOrderStore::Settings::fromAppState()
{
    const AppState &a = app();
    Settings s;
    // Assigns the Session part of s from the signed-in state; the two address lines are then
    // copied separately.
    static_cast<Session &>(s) = Session::fromAppState();
    s.headerAlamat1 = a.HeaderAlamat1;
    s.headerAlamat2 = a.HeaderAlamat2;
    return s;
}

PurchaseOrderStore::PurchaseOrderStore(Db &db, Settings settings)
    : DocumentStore(db, &AppState::NamaAplikasi), m_settings(std::move(settings))
{
}

namespace {

// Holds the order's row, then reads its state.
StoredOrder holdOrder(UnitOfWork &u, const QString &no, const PurchaseOrderStore::Settings &s)
{
    // The reader runs only after DocumentHold::purchaseOrder() has held the row for this number,
    // so the flags read come from the held row.
    return PurchaseOrderStore::held<StoredOrder>(u, DocumentHold::purchaseOrder(), no,
                                                 [&](const DocumentStore::Read &read) { return readOrder(read, no, s); });
}

} // namespace

// Lines are numbered consecutively over the kept lines only: quantities 2, 0 and 3 give noUrut 1
// and 2. Each figure is rounded to cents before it is summed, and the sums are rounded again at
// the end.
QList<PurchaseOrderStore::StoredLine> PurchaseOrderStore::priceLines(const QList<DocumentLine> &lines,
                                                                     const LineUnits &units,
                                                                     const PurchaseOrderHeader &header,
                                                                     Amounts *amounts)
{
    // The purchase rules: no express, no special price, no member discount.
    PricingRules rules;
    // The order's purchase tax type is passed in the pricing rules' tipePPNJual slot.
    rules.tipePPNJual = header.typeTaxBeli;
    QList<StoredLine> out;
    Amounts sum;
    int place = 0;
    for (const DocumentLine &l : lines) {
        // Only lines with a quantity are stored (the empty last row has none).
        if (l.kodeBrg.trimmed().isEmpty() || !(l.qty > 0))
            continue;
        StoredLine s;
        s.line = l;
        s.noUrut = ++place;
        const double q = LinePricing::QtyDimensiGrid(units, l.satuan, l.qty, l.panjang, l.lebar);
        // The price is rounded to cents before pricing and written back to the line, so PODetail's
        // Harga matches the price that was used, for example 1.234 becomes 1.23.
        const double price = toCents(l.harga);
        s.line.harga = price;
        s.pricingQty = q;
        // Example: a pricing quantity of 3 with a factor of 12 gives 36 pieces; a factor handled
        // by nullToOne counts as 1.
        s.pieces = StockUnits::nullToOne(l.faktor) * q;
        LineInput in;
        in.pricingQty = q;
        in.basePrice = price;
        in.typedDiscount = l.typedDiscount;
        // Only the discount is taken from priceLine; the stored gross, net and tax come from
        // storedLine with the order's nPPN rate.
        const LineAmounts a = LinePricing::priceLine(in, {}, rules);
        TotalsLine t;
        t.qty = l.qty;
        t.pricingQty = q;
        t.basePrice = price;
        t.linePrice = price;
        t.discount = toCents(a.discount);
        const LinePricing::StoredLineAmounts st = LinePricing::storedLine(t, {}, rules, false, header.nPPN);
        // Each figure at cents; the total is net + tax.
        s.bruto = toCents(st.gross);
        s.disc = toCents(st.discount);
        s.nDis = st.discountPercent;
        s.netto = toCents(st.net);
        s.ppn = toCents(st.tax);
        // Built from the already rounded net and tax, so each line's total is exactly their sum at
        // cents.
        s.total = s.netto + s.ppn;
        sum.bruto += s.bruto;
        sum.disc += s.disc;
        sum.netto += s.netto;
        sum.ppn += s.ppn;
        sum.total += s.total;
        out << s;
    }
    // Clears floating drift in the sums; for example 0.1 + 0.2 = 0.30000000000000004 is stored as
    // 0.3.
    sum.bruto = toCents(sum.bruto);
    sum.disc = toCents(sum.disc);
    sum.netto = toCents(sum.netto);
    sum.ppn = toCents(sum.ppn);
    sum.total = toCents(sum.total);
    // amounts may be null when only the line rows are wanted.
    if (amounts)
        *amounts = sum;
    return out;
}

// For each stored line this updates the product's purchase data, then inserts the line row. The
// insert selects from Produk, so KodeBrg, Jasa and Tipe come from the product row, and when that
// row is missing no line row is written.
void PurchaseOrderStore::writeLines(UnitOfWork &u, const QString &number, const PurchaseOrderHeader &h,
                                    const QList<StoredLine> &stored)
{
    const AppState &s = app();
    // Every product of the order held at once, in code order, before the
    // first line is written (LockOrder).
    StockEffects products(u);
    QStringList codes;
    for (const StoredLine &sl : stored)
        codes << sl.line.kodeBrg;
    products.hold(codes);
    for (const StoredLine &sl : stored) {
        const DocumentLine &l = sl.line;
        // The product's row is held and read back; an order moves no stock.
        const ProductStock p = products.move(l.kodeBrg, 0.0, 0.0);
        // A missing product refuses the whole save unless the unit reports ignored().
        if (!p.found && !u.ignored())
            throw DocumentRefusal{s.PesanTidakAda + u'\n' + l.kodeBrg};
        // Its purchase data: the unit and factor of the line when it has no
        // purchase unit, "Unit" when it has no stock unit, and its last
        // purchase price per purchase unit.
        const double factor = StockUnits::nullToOne(l.panjang) * StockUnits::nullToOne(l.lebar) *
                              StockUnits::nullToOne(l.faktor);
        // Net per stock piece; it is 0 when there are no pieces, so the division never runs on
        // zero.
        const double perPiece = sl.pieces > 0 ? sl.netto / sl.pieces : 0.0;
        // Every CASE sees the row as it was before this UPDATE, so HargaBeli tests the old
        // SatuanBeli. Example: 3.3333 per piece with no purchase unit and a factor of 6 stores 20;
        // with a purchase unit set, PecahanBeli (or 1 when it is 0) is used instead. Units and
        // factors are filled only where blank.
        u.exec(QStringLiteral(
                   "UPDATE Produk SET "
                   "HargaBeli = CAST(? AS DOUBLE PRECISION) * (CASE WHEN TRIM(COALESCE(SatuanBeli, '')) = '' "
                   "THEN CAST(? AS DOUBLE PRECISION) WHEN COALESCE(PecahanBeli, 0) = 0 THEN 1 ELSE PecahanBeli END), "
                   "PecahanBeli = CASE WHEN TRIM(COALESCE(SatuanBeli, '')) = '' THEN CAST(? AS DOUBLE PRECISION) "
                   "ELSE PecahanBeli END, "
                   "SatuanBeli = CASE WHEN TRIM(COALESCE(SatuanBeli, '')) = '' THEN ? ELSE SatuanBeli END, "
                   "Pecahan = CASE WHEN TRIM(COALESCE(Satuan, '')) = '' THEN 1 ELSE Pecahan END, "
                   "Satuan = CASE WHEN TRIM(COALESCE(Satuan, '')) = '' THEN 'Unit' ELSE Satuan END "
                   "WHERE KodeBrg = ?"),
               {perPiece, factor, factor, l.satuan, l.kodeBrg});
        // QtyOrder takes the pricing quantity, and QtyRetur, ItemBill and ItemAmbil start at 0.
        // Qty2 is the factor, Panjang and Lebar are passed through nullToOne, and the brand is
        // trimmed and upper-cased.
        u.exec(QStringLiteral(
                   "INSERT INTO PODetail (NoPO, TglPO, KodeSup, KodeBrg, Diskripsi, Qty, Satuan, Panjang, Lebar, "
                   "Qty2, Harga, Disc, Netto, PPN, Total, nDis, nPPN, Bruto, QtyOrder, QtyRetur, ItemBill, "
                   "ItemAmbil, ItemMerk, Jasa, Tipe, NoUrutNota, KodeCabang, KodePerusahaan) "
                   "SELECT ?, ?, ?, KodeBrg, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, "
                   "COALESCE(Jasa, FALSE), Tipe, ?, ?, ? FROM Produk WHERE KodeBrg = ?"),
               {number, h.tglPO, h.kodeSup.trimmed(), l.diskripsi, l.qty, l.satuan,
                StockUnits::nullToOne(l.panjang), StockUnits::nullToOne(l.lebar), StockUnits::nullToOne(l.faktor),
                l.harga, sl.disc, sl.netto, sl.ppn, sl.total, sl.nDis, h.nPPN, sl.bruto, sl.pricingQty,
                l.merk.trimmed().toUpper(), sl.noUrut, m_settings.branch, m_settings.company, l.kodeBrg});
    }
}

// A new order must pass headerRefusal first. An edit must first be confirmed through PesanEdit;
// any answer other than Yes returns Declined with nothing written. Pricing runs before the unit
// opens.
PurchaseOrderStore::Result PurchaseOrderStore::save(PurchaseOrderHeader &h, const QList<DocumentLine> &lines,
                                                    bool editing, const QString &numberCaption,
                                                    const QString &vendorCaption)
{
    const AppState &s = app();
    if (!editing) {
        const QString refusal = headerRefusal(h.noPO, h.tglPO, h.kodeSup, numberCaption, vendorCaption);
        if (!refusal.isEmpty())
            return refuse(h.noPO, refusal);
    } else if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, s.NamaAplikasi, s.PesanEdit) !=
               Prompter::AnswerYes) {
        return {Outcome::Declined, h.noPO, QString()};
    }

    Amounts sum;
    const QList<StoredLine> stored = priceLines(lines, ProductLookups(m_db).units(), h, &sum);
    const QString kodeSup = h.kodeSup.trimmed();
    // Only when all three shipping lines are blank does the order take the branch's two address
    // lines, with the third line left empty.
    const bool shipBlank = h.ship1.trimmed().isEmpty() && h.ship2.trimmed().isEmpty() && h.ship3.trimmed().isEmpty();
    const QString ship1 = shipBlank ? m_settings.headerAlamat1 : h.ship1;
    const QString ship2 = shipBlank ? m_settings.headerAlamat2 : h.ship2;
    const QString ship3 = shipBlank ? QString() : h.ship3;
    // The amount in words is built from the rounded whole total; for example 1500.50 becomes 1501.
    const QString terbilang = GetTerbilang(QString::number(std::llround(sum.total))).trimmed();
    QString number = h.noPO.trimmed();
    // number is captured by reference, so a number replaced by freeNumber reaches r.number and
    // h.noPO after the unit ends.
    Result r = inUnit(number, [&](UnitOfWork &u) {
        // The vendor: one of the signed-in company and branch.
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Supplier WHERE KodeSup = ? AND KodePerusahaan = ? "
                                    "AND KodeCabang = ?"),
                     {kodeSup, m_settings.company, m_settings.branch})
                    .toLongLong() == 0 &&
            !u.ignored())
            throw DocumentRefusal{QStringLiteral("Please enter your supplier ...")};
        // Every item a product of the books.
        QSet<QString> unknown;
        // Gathered into a set so that a code used on several lines is named once; the codes are
        // sorted, so B2, A1, B2 is reported as "A1, B2".
        for (const StoredLine &sl : stored)
            if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Produk WHERE KodeBrg = ?"), {sl.line.kodeBrg})
                        .toLongLong() == 0 &&
                !u.ignored())
                unknown.insert(sl.line.kodeBrg);
        if (!unknown.isEmpty()) {
            QStringList codes = unknown.values();
            codes.sort();
            throw DocumentRefusal{s.PesanTidakAda + u'\n' + codes.join(QStringLiteral(", "))};
        }
        const QDateTime now = QDateTime::currentDateTime();
        if (editing) {
            // Editing refuses a billed or cancelled order. Bayar and DiJurnal are not checked
            // here, and the stored Bayar is subtracted to give Saldo.
            const StoredOrder o = holdOrder(u, number, m_settings);
            if (!o.found || !o.mine)
                throw DocumentRefusal{notFound(number)};
            if (o.bill)
                throw DocumentRefusal{QStringLiteral("Purchases order can not be edit ...")};
            if (o.canceled)
                throw DocumentRefusal{s.PesanTidakBisaHapus};
            // Changed in place: what was paid, printed and received, and the entry date, stay.
            u.exec(QStringLiteral(
                       "UPDATE PO SET TglPO = ?, TglJtp = ?, JamTglPO = ?, JamTglJtp = ?, KodeSup = ?, "
                       "ShippingTerms = ?, ShippingMethod = ?, ShippingAddress1 = ?, ShippingAddress2 = ?, "
                       "ShippingAddress3 = ?, ShippingDate = ?, Ket = ?, Bruto = ?, Netto = ?, PPN = ?, Disc = ?, "
                       "Total = ?, Saldo = CAST(? AS DOUBLE PRECISION) - Bayar, NoUser = ?, nPPN = ?, Terbilang = ?, "
                       "LastUpdate = ?, TypeTaxBeli = ? WHERE NoPO = ?"),
                   {h.tglPO, h.tglJtp, h.jamTglPO, h.jamTglJtp, kodeSup, h.shippingTerms, h.shippingMethod, ship1,
                    ship2, ship3, h.shippingDate, h.ket, sum.bruto, sum.netto, sum.ppn, sum.disc, sum.total,
                    sum.total, m_settings.noUser, h.nPPN, terbilang, now, h.typeTaxBeli, number});
            // The old lines are deleted, and writeLines below writes the newly priced ones in
            // their place.
            u.exec(QStringLiteral("DELETE FROM PODetail WHERE NoPO = ?"), {number});
        } else {
            // Gives the number on screen or, when that number is taken, the branch series' next
            // free one for today().
            number = freeNumber(u, series(m_settings), number, today());
            u.exec(QStringLiteral(
                       "INSERT INTO PO (NoPO, TglPO, TglJtp, JamTglPO, JamTglJtp, KodeSup, ShippingTerms, "
                       "ShippingMethod, ShippingAddress1, ShippingAddress2, ShippingAddress3, ShippingDate, Ket, "
                       "Bruto, Netto, PPN, Disc, Total, Bayar, Lain, Saldo, NoUser, nPPN, Terbilang, TglEntry, "
                       "LastUpdate, BILL, PAID, TAKE, CANCELED, DELETED, KodePerusahaan, KodeCabang, KODEGERAK, "
                       "PRINT, TypeTaxBeli) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, "
                       "?, ?, ?, ?, ?, FALSE, FALSE, FALSE, FALSE, FALSE, ?, ?, '', FALSE, ?)"),
                   {number, h.tglPO, h.tglJtp, h.jamTglPO, h.jamTglJtp, kodeSup, h.shippingTerms, h.shippingMethod,
                    ship1, ship2, ship3, h.shippingDate, h.ket, sum.bruto, sum.netto, sum.ppn, sum.disc, sum.total,
                    sum.total, m_settings.noUser, h.nPPN, terbilang, now, now, m_settings.company,
                    m_settings.branch, h.typeTaxBeli});
        }
        writeLines(u, number, h, stored);
    });
    // On a refusal or failure the header h is left unchanged.
    if (!r.ok())
        return r;
    r.number = number;
    h.noPO = number;
    h.bruto = sum.bruto;
    h.disc = sum.disc;
    h.netto = sum.netto;
    h.ppn = sum.ppn;
    h.total = sum.total;
    return r;
}

// Without the delete right the refusal is shown and None returned. The order is read here without
// holding its row; process reads it again under the hold. A missing or foreign order returns None
// silently.
PurchaseOrderStore::CancelStep PurchaseOrderStore::openCancel(const QString &number, const Rights &rights)
{
    if (!rights.hapus) {
        refuse(number, noPrivilege());
        return CancelStep::None;
    }
    const StoredOrder o = readOrder(reader(m_db), number.trimmed(), m_settings);
    if (!o.found || !o.mine)
        return CancelStep::None;
    if (!o.canceled)
        return CancelStep::Process;
    // An already cancelled order opens only as an un-cancel, and only after the user confirms it.
    return unCancelConfirmed(Prompter::NoIcon, QString()) ? CancelStep::UnCancel : CancelStep::None;
}

PurchaseOrderStore::Result PurchaseOrderStore::process(const QString &number, const QDate &date, const QString &note,
                                                       const Rights &rights)
{
    const AppState &s = app();
    const QString no = number.trimmed();
    // Returns Declined silently here; openCancel has already shown the refusal for a missing
    // right.
    if (!rights.hapus)
        return {Outcome::Declined, no, QString()};
    return inUnit(
        no,
        [&](UnitOfWork &u) {
            const StoredOrder o = holdOrder(u, no, m_settings);
            if (!o.found || !o.mine)
                throw DocumentRefusal{notFound(no)};
            // Paid down, billed or journalled: it stays as it is, and the user is told why.
            if (o.locked())
                throw DocumentRefusal{s.PesanTidakBisaHapus};
            // Passing !o.canceled cancels an active order and makes a cancelled one active again,
            // with the date and note recorded.
            markCancelled(u, DocumentHold::purchaseOrder(), no, !o.canceled, date, note);
        },
        QStringLiteral("Err "));
}

PurchaseOrderStore::Result PurchaseOrderStore::remove(const QString &number, const Rights &rights)
{
    const AppState &s = app();
    if (!rights.hapus)
        return refuse(number, noPrivilege());
    const QString no = number.trimmed();
    return inUnit(no, [&](UnitOfWork &u) {
        const StoredOrder o = holdOrder(u, no, m_settings);
        // Unlike process, a missing or foreign order is reported with PesanTidakAda.
        if (!o.found || !o.mine)
            throw DocumentRefusal{s.PesanTidakAda};
        // Billed, paid down or journalled: its payments and journal would be left behind.
        if (o.locked())
            throw DocumentRefusal{s.PesanTidakBisaHapus};
        // Removes the PODetail rows and the header together under the order's hold.
        removeRows(u, DocumentHold::purchaseOrder(), QStringLiteral("PODetail"), no);
    });
}

namespace {

// The purchase order screen writes and prints through the store.
class StoreStorage : public PurchaseOrderStorage {
public:
    // The inner store takes its Settings from AppState when this object is built.
    explicit StoreStorage(Db &db) : m_db(db), m_store(db) {}
    bool save(PurchaseOrderHeader &header, const QList<DocumentLine> &lines, bool editing,
              const QString &numberCaption, const QString &vendorCaption, const Rights &) override
    {
        // The Rights argument is not used by save, and the Result is reduced to ok().
        return m_store.save(header, lines, editing, numberCaption, vendorCaption).ok();
    }
    CancelStep openCancel(const QString &number, const Rights &rights) override
    {
        return m_store.openCancel(number, rights);
    }
    bool processCancel(const QString &number, const QDate &date, const QString &note, const Rights &rights,
                       QWidget *parent) override
    {
        if (!m_store.process(number, date, note, rights).ok())
            return false;
        // The notice follows a cancel by this window; after an un-cancel nothing is printed.
        PurchaseOrderPrints(m_db, PurchaseOrderPrints::preview(m_db, parent)).printCancelNotice(number, rights);
        return true;
    }
    bool remove(const QString &number, const Rights &rights) override { return m_store.remove(number, rights).ok(); }
    void print(const QString &number, const Rights &rights, QWidget *parent) override
    {
        PurchaseOrderPrints(m_db, PurchaseOrderPrints::preview(m_db, parent)).printOrder(number, rights);
    }

private:
    Db &m_db;
    PurchaseOrderStore m_store;
};

// Runs once during this file's static initialisation and installs a factory that builds a
// StoreStorage for each Db; the flag exists only for that side effect.
[[maybe_unused]] const bool registered = [] {
    PurchaseOrderStorage::setFactory([](Db &db) { return std::make_unique<StoreStorage>(db); });
    return true;
}();

} // namespace

} // namespace lumerak
