/*
 * Writes sales invoices and undoes them: save, cancel, remove and unpay, plus a payment check and
 * a printed mark. Each write runs in one UnitOfWork. A step that finds a reason to stop throws
 * Refusal; the unit catches it and rolls back, and refuse() shows the message after the unit ends.
 * Rows are held in a fixed order, following the LockOrder notes in the code: documents first (the
 * order, the invoice, receipts), then products in code order, then the customer and accounts.
 * Cancel and remove share readInvoice, blocker and takeBack; save writes PcsSisa through
 * InvoiceRemain.
 */
#include "sales/InvoiceStore.h"
#include "sales/InvoiceRemain.h"
#include "documents/LinePricing.h"
#include "documents/PartnerLookup.h"

#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/RowInserts.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"
#include "masterdata/StockEffects.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <vector>

namespace lumerak {

namespace {

// A refusal found inside the unit: the unit is rolled back and the message shown.
struct Refusal {
    QString message;
};

// Cancel, remove, mayTakePayment and unpay use this same message.
const QString kNoPrivilege = QStringLiteral("You did not have privilege ...");

// The amount is judged at cents. For example, 0.004 rounds to 0 and counts as zero, 0.005 rounds
// to 1 and does not, and any negative amount counts. Save uses this to set PAID from the balance.
bool atOrBelowZero(double amount) { return std::llround(amount * 100.0) <= 0; }

// "S01 | Name" gives "S01". Text without a bar is used whole, trimmed. " | Name" gives an empty
// code, which save refuses.
QString staffCode(const QString &pic)
{
    const QString t = pic.trimmed();
    const int bar = t.indexOf(u'|');
    return bar < 0 ? t : t.left(bar).trimmed();
}

const AppState &app() { return AppState::instance(); }

// The stored invoice as the undo steps need it.
struct StoredInvoice {
    bool found = false;
    QString number;
    QString kodeCus;
    QString cusPO;
    QDate tglInvoice;
    double total = 0;
    bool cod = false;
    bool canceled = false;
    bool print = false;
    bool diJurnal = false;
};

// The invoice as stored, its row held first: a receipt, packing, delivery,
// return or journal of another workstation either came before and is seen
// here, or waits until this unit ends and then finds what it did.
StoredInvoice readInvoice(UnitOfWork &u, const QString &no)
{
    StoredInvoice inv;
    if (!DocumentHold::hold(u, DocumentHold::invoice(), no))
        return inv;
    QSqlQuery q = u.step(QStringLiteral("SELECT NoInvoice, KodeCus, CusPO, TglInvoice, Total, COD, CANCELED, PRINT, "
                                        "DiJurnal FROM Invoice WHERE NoInvoice = ?"),
                         {no});
    if (q.isActive() && q.next()) {
        inv.found = true;
        inv.number = Db::toText(q.value(0));
        inv.kodeCus = Db::toText(q.value(1));
        inv.cusPO = Db::toText(q.value(2));
        inv.tglInvoice = Db::toDate(q.value(3));
        inv.total = Db::toDouble(q.value(4));
        inv.cod = Db::toBool(q.value(5));
        inv.canceled = Db::toBool(q.value(6));
        inv.print = Db::toBool(q.value(7));
        inv.diJurnal = Db::toBool(q.value(8));
    }
    // The query is finished before the caller runs its next statements in the unit.
    q.finish();
    return inv;
}

// Returns the word of the first check that finds rows, in the order Paid, Packed, Delivered,
// Returned, or an empty string. For example, an invoice with a QC row and a return gives "Packed".
// The scalar callback lets the same checks run on the plain connection (blockerOf) or inside a
// unit.
QString blocker(const std::function<QVariant(const QString &, const QVariantList &)> &scalar, const QString &no)
{
    struct Check {
        const char *sql;
        const char *why;
    };
    static const Check checks[] = {
        {"SELECT COUNT(*) FROM InvoiceBayar WHERE NoInvoice = ?", "Paid"},
        {"SELECT COUNT(*) FROM QC WHERE NoInvoice = ?", "Packed"},
        {"SELECT COUNT(*) FROM Collected WHERE NoInvoice = ?", "Delivered"},
        {"SELECT COUNT(*) FROM InvoiceRetur WHERE NoInvoice = ?", "Returned"},
    };
    for (const Check &c : checks)
        if (scalar(QString::fromLatin1(c.sql), {no}).toLongLong() > 0)
            return QString::fromLatin1(c.why);
    return QString();
}

// Takes back what the save did for an active invoice: the stock of every
// line (the trail replayed), then the customer, the lines and the order's flags.
void takeBack(UnitOfWork &u, const StoredInvoice &inv)
{
    // The order it billed is a document it moves: held before the products.
    if (!inv.cusPO.isEmpty())
        DocumentHold::hold(u, DocumentHold::salesOrder(), inv.cusPO);
    // The quantity each product's lines moved, products in line order.
    QStringList order;
    QHash<QString, double> moved;
    QSqlQuery q = u.step(QStringLiteral("SELECT KodeBrg, QtyOrder, Qty2, Jasa FROM InvoiceDetail WHERE NoInvoice = ? "
                                        "ORDER BY NoUrutNota, ID"),
                         {inv.number});
    while (q.isActive() && q.next()) {
        const QString code = Db::toText(q.value(0));
        if (!moved.contains(code)) {
            order << code;
            moved.insert(code, 0.0);
        }
        if (!Db::toBool(q.value(3)))
            moved[code] += InvoiceStore::storedStockQuantity(Db::toDouble(q.value(1)), Db::toDouble(q.value(2)));
    }
    q.finish();

    StockEffects stock(u);
    StockDocument doc;
    doc.number = inv.number;
    doc.reference = inv.number;
    doc.date = inv.tglInvoice;
    stock.hold(order); // in code order, before any of them moves
    for (const QString &code : std::as_const(order)) {
        const double qty = moved.value(code);
        // Puts the quantity back on hand and takes it off OnOrder, unless the invoice was COD, for
        // which the save put nothing on order.
        const ProductStock p = stock.move(code, qty, inv.cod ? 0.0 : -qty);
        // A product that no longer exists refuses the whole unit, so nothing of the undo stays.
        if (!p.found)
            throw Refusal{app().PesanTidakAda + u'\n' + code};
        // p.onHand - qty is the level before this move, just as save passes after.onHand + out to
        // takeOut.
        stock.giveBack(doc, p, p.onHand - qty);
    }
    // The customer after the products, as every unit takes them (LockOrder).
    u.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir - CAST(? AS DOUBLE PRECISION) WHERE KodeCus = ?"),
           {inv.total, inv.kodeCus});
    u.exec(QStringLiteral("DELETE FROM InvoiceDetail WHERE NoInvoice = ?"), {inv.number});
    // The order flags are cleared the way save set them: BILL alone, or BILL, QC and TAKE for COD.
    if (!inv.cusPO.isEmpty()) {
        if (inv.cod)
            u.exec(QStringLiteral("UPDATE SalesOrder SET BILL = FALSE, QC = FALSE, TAKE = FALSE WHERE NoSO = ?"), {inv.cusPO});
        else
            u.exec(QStringLiteral("UPDATE SalesOrder SET BILL = FALSE WHERE NoSO = ?"), {inv.cusPO});
    }
}

} // namespace

// A snapshot of the session values; later changes in AppState are not seen by a store built from
// it.
SalesSettings SalesSettings::fromAppState()
{
    const AppState &s = app();
    SalesSettings out;
    out.company = s.SesiKodePerusahaan;
    out.branch = s.SesiKodeCabang;
    out.noUser = s.SesiNoUser;
    out.metodeHPP = s.MetodeHPP;
    out.tipePPNJual = s.TipePPNJual;
    return out;
}

InvoiceStore::InvoiceStore(Db &db, SalesSettings settings) : m_db(db), m_settings(std::move(settings)) {}

// A missing unit factor counts as 1; for example, 3 ordered with no factor is 3 in stock units.
double InvoiceStore::storedStockQuantity(double qtyOrder, double unitFactor)
{
    return qtyOrder * StockUnits::nullToOne(unitFactor);
}

// The message is shown first, then returned as a Refused result with the number and the message.
InvoiceStore::Result InvoiceStore::refuse(const QString &number, const QString &message)
{
    Prompter::get().tell(message, app().JudulPesan);
    return {Outcome::Refused, number, message};
}

// The same blocker checks, run on the plain connection outside any unit and without holding the
// invoice.
QString InvoiceStore::blockerOf(Db &db, const QString &noInvoice)
{
    return blocker([&db](const QString &sql, const QVariantList &v) { return db.scalar(sql, v); }, noInvoice);
}

InvoiceStore::Result InvoiceStore::save(const InvoiceHeader &h, const QList<InvoiceLine> &lines,
                                        const QString &invoiceCaption, const QString &customerCaption)
{
    const AppState &s = app();
    // These checks run before any database work: number, a valid date, the customer, then a staff
    // code.
    if (h.noInvoice.trimmed().isEmpty())
        return refuse(h.noInvoice, s.PesanIsikan + invoiceCaption + QStringLiteral("..."));
    if (!h.tglInvoice.isValid())
        return refuse(h.noInvoice, QStringLiteral("Please enter the correct date format\r\nExample the current date is ") +
                                       s.formatDate(QDate::currentDate()));
    if (h.kodeCus.trimmed().isEmpty())
        return refuse(h.noInvoice, s.PesanIsikan + customerCaption + QStringLiteral("..."));
    // A staff text without a code before its bar (" | name") stores no staff either.
    if (staffCode(h.pic).isEmpty())
        return refuse(h.noInvoice, QStringLiteral("Please enter employes names ...."));

    // Pricing quantity of every line, and the header amounts as the sums of
    // the lines stored.
    struct Prepared {
        InvoiceLine line;
        double qtyOrder = 0;
        double stockQty = 0;
        int itemKe = 0;
        int itemTotal = 0;
    };
    QList<Prepared> prepared;
    UnitDimensions units(m_db);
    double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0, expres = 0;
    QHash<QString, int> perItem;
    for (const InvoiceLine &given : lines) {
        Prepared p;
        p.line = given;
        // Every amount the line stores is at cents, by the tax mode's rule.
        const ReturnAmounts c = LinePricing::lineAtCents(given.bruto, given.disc, m_settings.tipePPNJual, h.nPPN);
        p.line.bruto = c.bruto;
        p.line.disc = c.disc;
        p.line.netto = c.netto;
        p.line.ppn = c.ppn;
        p.line.total = c.total;
        const InvoiceLine &l = p.line;
        // The pricing quantity comes from the typed quantity, the unit's dimensions, and the
        // line's length and width.
        p.qtyOrder = StockUnits::pricingQuantity(l.qty, units.of(l.satuan), l.panjang, l.lebar);
        // For example, a pricing quantity of 2 with no unit factor moves 2 in stock.
        p.stockQty = StockUnits::nullToOne(l.unitFactor) * p.qtyOrder;
        bruto += l.bruto;
        disc += l.disc;
        netto += l.netto;
        ppn += l.ppn;
        total += l.total;
        // The express amount is summed as the express price times the pricing quantity of each
        // line.
        expres += l.hargaExpress * p.qtyOrder;
        // Line keys: the place among the lines of the same item, and their count.
        p.itemKe = ++perItem[l.kodeBrg.trimmed().toUpper()];
        prepared << p;
    }
    // A second pass is needed because each item's count is known only after every line is seen;
    // the example above gets ItemTotal 2, 1, 2.
    for (Prepared &p : prepared)
        p.itemTotal = perItem.value(p.line.kodeBrg.trimmed().toUpper());

    // number is captured by reference, so the result carries the number actually written, even
    // when it is replaced inside the unit.
    QString number = h.noInvoice.trimmed();
    QString refusal;
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            // The number is drawn under the lock of the invoice series; one
            // taken meanwhile by another workstation gives way to the next free.
            const QString next = Numbering::NextNoInvoice(u, m_settings.company, m_settings.branch);
            if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice WHERE NoInvoice = ?"), {number}).toLongLong() > 0)
                number = next;

            QString ship1, ship2, ship3;
            double downPayment = 0;
            bool orderFound = false;
            // When the order row is not found, the invoice is still saved with that order number,
            // with no shipping, no down payment and no order flags changed.
            if (!h.noSalesOrder.isEmpty()) {
                // The order's row held before its state is read: a second bill,
                // a cancel or a delete of the order waits for this unit.
                DocumentHold::hold(u, DocumentHold::salesOrder(), h.noSalesOrder);
                QSqlQuery q = u.step(QStringLiteral("SELECT ShippingAddress1, ShippingAddress2, ShippingAddress3, Bayar, "
                                                    "BILL, CANCELED, DELETED FROM SalesOrder WHERE NoSO = ?"),
                                     {h.noSalesOrder});
                if (q.isActive() && q.next()) {
                    orderFound = true;
                    ship1 = Db::toText(q.value(0));
                    ship2 = Db::toText(q.value(1));
                    ship3 = Db::toText(q.value(2));
                    downPayment = Db::toDouble(q.value(3));
                    if (Db::toBool(q.value(4)) || Db::toBool(q.value(5)) || Db::toBool(q.value(6)))
                        throw Refusal{QStringLiteral("Order Already invoiced, cancelled or deleted ...")};
                }
                q.finish();
            }

            // For example, a total of 1,000,000 with a down payment of 250,000 leaves a balance of
            // 750,000; PAID is set from this balance through atOrBelowZero.
            const double saldo = total - downPayment;
            // The pieces use the typed Qty times Qty2, as InvoiceRemain::ofLines reads them back,
            // not the pricing quantity.
            double remain = 0; // the lines' pieces, nothing delivered yet
            for (const Prepared &p : std::as_const(prepared))
                remain += InvoiceRemain::ofNewLine(p.line.qty, StockUnits::nullToOne(p.line.unitFactor));
            const QDateTime now = QDateTime::currentDateTime();
            // QC, TAKE and COD are all set from the COD choice. BILL starts true, CANCELED,
            // DELETED and PRINT false, Lain 0 and KODEGERAK empty. Terbilang is written from the
            // total rounded to a whole number.
            u.exec(QStringLiteral(
                       "INSERT INTO Invoice (NoInvoice, TglInvoice, CusPO, TglOrder, JamOrder, TglJtp, JamTglInvoice, "
                       "JamTglJtp, KodeCus, Ket, Bruto, Netto, PPN, Disc, Total, Bayar, Expres, TypeTaxJual, Lain, Saldo, "
                       "NoUser, nPPN, Terbilang, KodeSales, TglEntry, LastUpdate, QC, TAKE, COD, PAID, CANCELED, DELETED, "
                       "BILL, EXPRESS, KodePerusahaan, KodeCabang, KODEGERAK, PRINT, ShippingAddress1, ShippingAddress2, "
                       "ShippingAddress3, PcsSisa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, FALSE, FALSE, TRUE, ?, ?, ?, '', FALSE, ?, ?, ?, ?)"),
                   {number, h.tglInvoice, h.noSalesOrder, h.tglOrder, h.jamOrder, h.tglJtp, h.jamInvoice, h.jamJtp,
                    h.kodeCus.trimmed(), h.ket.trimmed(), bruto, netto, ppn, disc, total, downPayment, expres,
                    m_settings.tipePPNJual, saldo, m_settings.noUser, h.nPPN,
                    GetTerbilang(QString::number(std::llround(total))).trimmed(), staffCode(h.pic), now, now, h.cod,
                    h.cod, h.cod, atOrBelowZero(saldo), h.express, m_settings.company, m_settings.branch, ship1, ship2,
                    ship3, remain});

            if (orderFound) {
                if (h.cod)
                    u.exec(QStringLiteral("UPDATE SalesOrder SET BILL = TRUE, QC = TRUE, TAKE = TRUE WHERE NoSO = ?"),
                           {h.noSalesOrder});
                else
                    u.exec(QStringLiteral("UPDATE SalesOrder SET BILL = TRUE WHERE NoSO = ?"), {h.noSalesOrder});
            }

            const QString kodeCus = h.kodeCus.trimmed();
            StockEffects stock(u);
            stock.collectRows(); // the stock card and trail in a few statements after the lines
            QList<QVariantList> detailRows;
            StockDocument doc;
            doc.number = number;
            doc.reference = h.noSalesOrder;
            doc.date = h.tglInvoice;
            doc.memoPart = QStringLiteral("Sales Invoice No. ") + number + QStringLiteral(" Customer-") + h.namaCus.trimmed();
            doc.memoWhole = QStringLiteral("SALES INV-") + number + QStringLiteral(" CUS-") + h.namaCus.trimmed();
            const CostMethod method = costMethodOf(m_settings.metodeHPP);

            // The stock of every line moved at once: the products held first,
            // in code order, then one update. A service keeps its stock;
            // anything else goes out of OnHand and, unless delivered at once,
            // waits on OnOrder for the delivery.
            std::vector<LineMove> moves;
            // One move per line in line order, so moved[i] belongs to prepared[i]. Each move takes
            // stockQty off hand and puts it on order unless COD.
            for (const Prepared &p : std::as_const(prepared))
                moves.push_back({p.line.kodeBrg, -p.stockQty, h.cod ? 0.0 : p.stockQty, p.line.harga});
            const std::vector<ProductStock> moved = stock.moveLines(moves, true, true);
            QStringList stocked;
            for (int i = 0; i < prepared.size(); ++i) {
                // A product code that is not found refuses the whole save.
                if (!moved[size_t(i)].found)
                    throw Refusal{s.PesanTidakAda + u'\n' + prepared[i].line.kodeBrg};
                // Only stock items with a positive quantity get their layers and stock-card rows
                // read.
                if (moved[size_t(i)].stockItem() && prepared[i].stockQty > 0.0)
                    stocked << prepared[i].line.kodeBrg;
            }
            // Their layers and open stock-card rows, one read each.
            stock.readRows(stocked, method);

            // noUrut indexes moved before it is raised, so the first line is stored with
            // NoUrutNota 1.
            int noUrut = 0;
            for (const Prepared &p : std::as_const(prepared)) {
                const InvoiceLine &l = p.line;
                const ProductStock &after = moved[size_t(noUrut)];
                ++noUrut;
                // A service moves no stock and gets no cost.
                const double out = after.jasa ? 0.0 : p.stockQty;
                double cost = 0.0;
                if (after.stockItem()) {
                    StockOut o;
                    o.kodeBrg = l.kodeBrg;
                    o.namaBrg = l.diskripsi;
                    o.satuan = l.satuan;
                    o.unitFactor = StockUnits::nullToOne(l.unitFactor);
                    o.panjang = StockUnits::nullToOne(l.panjang);
                    o.lebar = StockUnits::nullToOne(l.lebar);
                    o.quantity = out;
                    // after.onHand + out gives takeOut the level before the move; the cost is
                    // rounded to cents.
                    cost = LinePricing::atCents(stock.takeOut(doc, o, after, after.onHand + out, method));
                }
                // The values follow the column list of the insert below; QtyRetur, ItemAmbil,
                // ItemQC and nHargalain are written as 0 by the statement itself.
                detailRows.append({number, h.tglInvoice, kodeCus, l.kodeBrg, l.diskripsi, l.qty, l.satuan,
                        StockUnits::nullToOne(l.panjang), StockUnits::nullToOne(l.lebar),
                        StockUnits::nullToOne(l.unitFactor), l.harga, l.disc, l.netto, l.ppn, l.total, l.nDis, h.nPPN,
                        l.hargaExpress, l.nExpress, l.hargaLain, l.bruto, p.qtyOrder, l.itemMerk.trimmed().toUpper(),
                        l.itemRemark.trimmed().toUpper(), l.specialPrice.trimmed(), l.originalPrice, noUrut,
                        after.stockItem() ? after.hppRata : 0.0, after.jasa, after.stockItem() ? cost : 0.0, p.itemKe,
                        p.itemTotal});
            }
            // The collected stock rows are written before the customer is touched, keeping
            // products ahead of the customer.
            stock.flush();
            // The customer after the products (LockOrder): a return of these
            // products for this customer takes them in the same order.
            if (u.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir + CAST(? AS DOUBLE PRECISION) "
                                      "WHERE KodeCus = ?"),
                       {total, kodeCus}) == 0 &&
                !u.ignored()) {
                // A walk-in customer whose code is another's but for case is no new customer.
                if (!PartnerLookup::sameCodeAnyCase(CodeRule::reader(u), PartnerLookup::customers(), kodeCus).isEmpty())
                    throw Refusal{s.PesanSudahAda};
                // An empty third address line is stored as NULL.
                u.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Alamat_2, Alamat_3, nDis, nwDis, "
                                      "nJTP, SaldoAwal, SaldoAkhir) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, ?)"),
                       {kodeCus, h.namaCus.trimmed(), h.alamat1.trimmed(), h.alamat2.trimmed(),
                        h.alamat3.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(h.alamat3),
                        total});
            }

            // The lines in line order (their row ids follow it), in a few statements.
            RowInserts::write(u,
                              QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, TglInvoice, KodeCus, KodeBrg, Diskripsi, "
                                             "Qty, Satuan, Panjang, Lebar, Qty2, Harga, Disc, Netto, PPN, Total, nDis, nPPN, "
                                             "HargaExpress, nExpress, Hargalain, nHargalain, Bruto, QtyOrder, QtyRetur, "
                                             "ItemAmbil, ItemQC, ItemMerk, ItemRemark, SpecialPrice, OriginalPrice, "
                                             "NoUrutNota, HPPRATA, Jasa, HPP, ItemKe, ItemTotal) VALUES "),
                              QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0, 0, "
                                             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              detailRows);
        } catch (const Refusal &r) {
            // The refusal is recorded and the unit rolled back; it is checked after the run before
            // committed, so a refused save reports Refused, not Aborted.
            refusal = r.message;
            u.rollback();
        }
    });
    if (!refusal.isEmpty())
        return refuse(number, refusal);
    // An unit that ended uncommitted without a refusal reports Aborted with no message.
    if (!committed)
        return {Outcome::Aborted, number, QString()};
    return {Outcome::Done, number, QString()};
}

// Needs the delete right and an OK answer. Unlike remove, it does not look at PRINT, so a printed
// invoice can still be cancelled.
InvoiceStore::Result InvoiceStore::cancel(const QString &noInvoice, const QDate &date, const QString &note,
                                          const Rights &rights)
{
    const AppState &s = app();
    if (!rights.hapus)
        return refuse(noInvoice, kNoPrivilege);
    if (Prompter::get().ask(Prompter::OkCancel, Prompter::Question, s.JudulPesan,
                            QStringLiteral("Are you sure to Process this record(s)... ? ")) != Prompter::AnswerOk)
        return {Outcome::Declined, noInvoice, QString()};

    const QString no = noInvoice.trimmed();
    QString refusal;
    UnitOfWork::Options options;
    options.prefix = QStringLiteral("Err ");
    const bool committed = UnitOfWork::run(
        m_db,
        [&](UnitOfWork &u) {
            try {
                const StoredInvoice inv = readInvoice(u, no);
                if (!inv.found)
                    throw Refusal{QStringLiteral("Invoice number : ") + no + QStringLiteral(", not found ... ")};
                // A cancel is final: an un-cancel would need the save again.
                if (inv.canceled || inv.diJurnal)
                    throw Refusal{s.PesanTidakBisaHapus};
                if (!blocker([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); }, no).isEmpty())
                    throw Refusal{s.PesanTidakBisaHapus};
                takeBack(u, inv);
                // The header stays with its cancel date and note; its lines were deleted by
                // takeBack.
                u.exec(QStringLiteral("UPDATE Invoice SET CANCELED = TRUE, TglCANCELED = ?, NoteCANCELED = ?, PcsSisa = 0 "
                                      "WHERE NoInvoice = ?"),
                       {date, note, no});
            } catch (const Refusal &r) {
                refusal = r.message;
                u.rollback();
            }
        },
        options);
    if (!refusal.isEmpty())
        return refuse(no, refusal);
    return {committed ? Outcome::Done : Outcome::Aborted, no, QString()};
}

// The caller chooses whether to ask here; passing false means the question was already asked.
InvoiceStore::Result InvoiceStore::remove(const QString &noInvoice, const Rights &rights, bool ask)
{
    const AppState &s = app();
    if (!rights.hapus)
        return refuse(noInvoice, kNoPrivilege);
    if (ask && Prompter::get().ask(Prompter::YesNo, Prompter::Question, s.JudulPesan, s.PesanHapus) != Prompter::AnswerYes)
        return {Outcome::Declined, noInvoice, QString()};

    QString refusal;
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            const StoredInvoice inv = readInvoice(u, noInvoice);
            if (!inv.found)
                throw Refusal{s.PesanTidakAda};
            // A printed or journalled invoice, or one with payments, packings, deliveries or
            // returns, stays.
            if (inv.print || inv.diJurnal)
                throw Refusal{s.PesanTidakBisaHapus};
            if (!blocker([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); }, inv.number)
                     .isEmpty())
                throw Refusal{s.PesanTidakBisaHapus};
            // A cancelled invoice was taken back already and keeps only its header.
            if (!inv.canceled)
                takeBack(u, inv);
            u.exec(QStringLiteral("DELETE FROM InvoiceDetail WHERE NoInvoice = ?"), {inv.number});
            // The header goes last, once its lines and effects are gone.
            u.exec(QStringLiteral("DELETE FROM Invoice WHERE NoInvoice = ?"), {inv.number});
        } catch (const Refusal &r) {
            refusal = r.message;
            u.rollback();
        }
    });
    if (!refusal.isEmpty())
        return refuse(noInvoice, refusal);
    return {committed ? Outcome::Done : Outcome::Aborted, noInvoice, QString()};
}

// Returns whether the unit committed; it does not check that a row was updated.
bool InvoiceStore::markPrinted(const QString &noInvoice)
{
    return UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        u.exec(QStringLiteral("UPDATE Invoice SET PRINT = TRUE WHERE NoInvoice = ?"), {noInvoice});
    });
}

// Reads outside any unit. It returns true only when the unpaid amount rounds to at least one cent;
// for example, a total of 100.00 with 99.996 paid gives llround(0.4) = 0 and returns false with no
// message.
bool InvoiceStore::mayTakePayment(const QString &noInvoice, const Rights &rights, bool entering)
{
    const AppState &s = app();
    if (!rights.add) {
        refuse(noInvoice, kNoPrivilege);
        return false;
    }
    if (entering) {
        Prompter::get().tell(QStringLiteral("Before enter invoice payments, your invoice must be saving.\n"
                                            "Please click save button and click paid again..."),
                             s.JudulPesan, Prompter::Information);
        return false;
    }
    if (noInvoice.trimmed().isEmpty()) {
        refuse(noInvoice, QStringLiteral("Please enter Invoice Number ..."));
        return false;
    }
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Total, Bayar, CANCELED FROM Invoice WHERE NoInvoice = ?"), {noInvoice});
    if (!q.next()) {
        q.finish();
        refuse(noInvoice, s.PesanTidakAda);
        return false;
    }
    const double total = Db::toDouble(q.value(0));
    const double bayar = Db::toDouble(q.value(1));
    const bool canceled = Db::toBool(q.value(2));
    q.finish();
    if (canceled) {
        refuse(noInvoice, QStringLiteral("The Order  was canceled ..."));
        return false;
    }
    return std::llround((total - bayar) * 100.0) > 0;
}

// Needs both the add and the delete rights, then a Yes answer.
InvoiceStore::Result InvoiceStore::unpay(const QString &noInvoice, const Rights &rights)
{
    const AppState &s = app();
    if (!rights.add)
        return refuse(noInvoice, kNoPrivilege);
    if (!rights.hapus)
        return refuse(noInvoice, QStringLiteral("You do not have access"));
    if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, s.JudulPesan,
                            QStringLiteral("Are you sure to Un-Paid this record(s)... ? ")) != Prompter::AnswerYes)
        return {Outcome::Declined, noInvoice, QString()};

    QString refusal;
    UnitOfWork::Options options;
    options.prefix = QStringLiteral("Err  ");
    const bool committed = UnitOfWork::run(
        m_db,
        [&](UnitOfWork &u) {
            try {
                // The receipts that paid it are held first, in number order,
                // then the invoice: a receipt's own edit or delete holds its
                // voucher before the invoices it pays (LockOrder).
                QStringList receipts;
                QSqlQuery b = u.step(QStringLiteral("SELECT NoBKM FROM InvoiceBayar WHERE NoInvoice = ?"), {noInvoice});
                while (b.isActive() && b.next())
                    receipts << Db::toText(b.value(0));
                b.finish();
                LockOrder::holdDocuments(u, DocumentHold::receiptVoucher(), receipts);
                // The invoice is held after the receipts found before it, and its payment rows are
                // read again under that hold.
                const StoredInvoice inv = readInvoice(u, noInvoice);
                if (!inv.found)
                    throw Refusal{s.PesanTidakAda};
                struct Payment {
                    qint64 id;
                    QString noBKM;
                    double jumlah;
                    bool journalled;
                };
                std::vector<Payment> rows;
                QSqlQuery q = u.step(QStringLiteral("SELECT ID, NoBKM, Jumlah, DiJurnal FROM InvoiceBayar "
                                                    "WHERE NoInvoice = ? ORDER BY ID"),
                                     {inv.number});
                while (q.isActive() && q.next())
                    rows.push_back({q.value(0).toLongLong(), Db::toText(q.value(1)), Db::toDouble(q.value(2)),
                                    Db::toBool(q.value(3))});
                q.finish();

                // The receipts it takes back (any paid meanwhile held now) and
                // the order they paid, before their state is read; then the
                // customer and the accounts (LockOrder).
                QStringList vouchers;
                for (const Payment &p : rows) {
                    if (p.journalled)
                        throw Refusal{s.PesanTidakBisaHapus};
                    vouchers << p.noBKM;
                }
                LockOrder::holdDocuments(u, DocumentHold::receiptVoucher(), vouchers);
                if (!inv.cusPO.isEmpty() && !rows.empty())
                    DocumentHold::hold(u, DocumentHold::salesOrder(), inv.cusPO);
                struct Voucher {
                    bool found = false;
                    QString rekId;
                    QString status;
                    bool prepaid = false;
                };
                std::vector<Voucher> paidBy;
                // The customer's balance is held with every account touched by the receipts, once
                // all of them are known.
                LockOrder::Balances balances{{inv.kodeCus}, {}, {}};
                for (const Payment &p : rows) {
                    QSqlQuery v = u.step(QStringLiteral("SELECT BKM.RekID, BKM.DiJurnal, BKM.Status, Bank.Prepaid "
                                                        "FROM BKM LEFT JOIN Bank ON Bank.RekID = BKM.RekID "
                                                        "WHERE BKM.NoBKM = ?"),
                                         {p.noBKM});
                    Voucher voucher;
                    voucher.found = v.isActive() && v.next();
                    const bool voucherJournalled = voucher.found && Db::toBool(v.value(1));
                    if (voucher.found) {
                        voucher.rekId = Db::toText(v.value(0));
                        voucher.status = Db::toText(v.value(2)).trimmed();
                        voucher.prepaid = Db::toBool(v.value(3));
                        balances.accounts << voucher.rekId;
                    }
                    v.finish();
                    if (voucherJournalled)
                        throw Refusal{s.PesanTidakBisaHapus};
                    paidBy.push_back(voucher);
                }
                LockOrder::holdBalances(u, balances);

                double taken = 0.0;
                double fromOrder = 0.0;
                // Example: two receipts of 300 and 200 give taken = 500. The invoice's Bayar then
                // falls by 500 and its Saldo rises by 500, and PAID is cleared unless Saldo stays
                // below 0.005.
                for (size_t i = 0; i < rows.size(); ++i) {
                    const Payment &p = rows[i];
                    const Voucher &voucher = paidBy[i];
                    if (voucher.found) {
                        const QString &rekId = voucher.rekId;
                        const bool prepaid = voucher.prepaid;
                        const QString &status = voucher.status;
                        // The money goes back out of the account the way the receipt
                        // brought it in (a prepaid account was lowered by it).
                        u.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + CAST(? AS DOUBLE PRECISION) "
                                              "WHERE RekID = ?"),
                               {prepaid ? p.jumlah : -p.jumlah, rekId});
                        // A receipt that also pays other invoice rows or any order is lowered by
                        // this amount; otherwise it is deleted.
                        const qint64 others =
                            u.scalar(QStringLiteral("SELECT COUNT(*) FROM InvoiceBayar WHERE NoBKM = ? AND ID <> ?"),
                                     {p.noBKM, p.id})
                                .toLongLong() +
                            u.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrderBayar WHERE NoBKM = ?"), {p.noBKM})
                                .toLongLong();
                        if (others > 0)
                            u.exec(QStringLiteral("UPDATE BKM SET Jumlah = Jumlah - CAST(? AS DOUBLE PRECISION) "
                                                  "WHERE NoBKM = ?"),
                                   {p.jumlah, p.noBKM});
                        else
                            u.exec(QStringLiteral("DELETE FROM BKM WHERE NoBKM = ?"), {p.noBKM});
                        // The receipt dialog put its amount on the source order too.
                        if (status.isEmpty())
                            fromOrder += p.jumlah;
                    }
                    // A payment whose receipt was not found still counts in taken and has its row
                    // deleted, with no account or receipt change.
                    taken += p.jumlah;
                    u.exec(QStringLiteral("DELETE FROM InvoiceBayar WHERE ID = ?"), {p.id});
                }
                // Raises the customer balance by everything taken back.
                u.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir + CAST(? AS DOUBLE PRECISION) "
                                      "WHERE KodeCus = ?"),
                       {taken, inv.kodeCus});
                u.exec(QStringLiteral("UPDATE Invoice SET Bayar = Bayar - CAST(? AS DOUBLE PRECISION), "
                                      "Saldo = Saldo + CAST(? AS DOUBLE PRECISION), KODEGERAK = '' WHERE NoInvoice = ?"),
                       {taken, taken, inv.number});
                u.exec(QStringLiteral("UPDATE Invoice SET PAID = (Saldo < 0.005) "
                                      "WHERE NoInvoice = ?"),
                       {inv.number});
                // The order is changed only when it is named and some amount came from receipts
                // with an empty status.
                if (!inv.cusPO.isEmpty() && fromOrder != 0.0) {
                    u.exec(QStringLiteral("UPDATE SalesOrder SET Bayar = Bayar - CAST(? AS DOUBLE PRECISION), "
                                          "Saldo = Saldo + CAST(? AS DOUBLE PRECISION) WHERE NoSO = ?"),
                           {fromOrder, fromOrder, inv.cusPO});
                    u.exec(QStringLiteral("UPDATE SalesOrder SET PAID = (Saldo < 0.005) "
                                          "WHERE NoSO = ?"),
                           {inv.cusPO});
                }
            } catch (const Refusal &r) {
                refusal = r.message;
                u.rollback();
            }
        },
        options);
    if (!refusal.isEmpty())
        return refuse(noInvoice, refusal);
    if (!committed)
        return {Outcome::Aborted, noInvoice, QString()};
    // The confirmation is shown only after the unit committed.
    Prompter::get().tell(QStringLiteral("Un Paid has been process "), s.JudulPesan);
    return {Outcome::Done, noInvoice, QString()};
}

} // namespace lumerak
