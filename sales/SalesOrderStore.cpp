/*
 * Writes and changes stored sales orders: saving a new order with its priced lines, cancelling or
 * uncancelling, deleting, and taking back down payments. It also provides the screen adapter
 * registered as SalesOrderStorage's factory. Rights checks and prompts come before any unit opens.
 * The writes in save, process, remove and unpay run inside inUnit on a UnitOfWork, and a refusal
 * inside one is thrown as DocumentRefusal. Rows are held in a fixed order (products before the
 * customer, receipt vouchers before the order, customers before bank accounts), and the status
 * routines re-read the order through the holding readOrder so they act on its state as held.
 */
#include "sales/SalesOrderStore.h"

#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"
#include "masterdata/StockEffects.h"
#include "documents/PartnerLookup.h"
#include "documents/ProductLookups.h"
#include "sales/SalesLookups.h"
#include "sales/SalesOrderPrints.h"

#include <QHash>
#include <cmath>
#include <vector>

namespace lumerak {

namespace {

const AppState &app() { return AppState::instance(); }

// Compares at whole cents, so tiny float residue does not count: 0.004 gives llround(0.4) = 0 and
// false, while 0.01 gives 1 and true; any negative amount is false.
bool aboveZero(double amount) { return std::llround(amount * 100.0) > 0; }

// The order as the status routines read it.
struct StoredOrder {
    bool found = false;
    QString number;
    QString kodeCus;
    double total = 0;
    double bayar = 0;
    bool bill = false;
    bool canceled = false;
};

// A query that failed to run reports the order as not found rather than throwing; finish frees the
// result before the caller issues more statements.
StoredOrder readOrder(const DocumentStore::Read &read, const QString &no)
{
    StoredOrder o;
    QSqlQuery q = read(QStringLiteral("SELECT NoSO, KodeCus, Total, Bayar, BILL, CANCELED FROM SalesOrder WHERE NoSO = ?"),
                       {no});
    if (q.isActive() && q.next()) {
        o.found = true;
        o.number = Db::toText(q.value(0));
        o.kodeCus = Db::toText(q.value(1));
        o.total = Db::toDouble(q.value(2));
        o.bayar = Db::toDouble(q.value(3));
        o.bill = Db::toBool(q.value(4));
        o.canceled = Db::toBool(q.value(5));
    }
    q.finish();
    return o;
}

// Inside a unit the order's row is held first, then read as it stands.
StoredOrder readOrder(UnitOfWork &u, const QString &no)
{
    return DocumentStore::held<StoredOrder>(u, DocumentHold::salesOrder(), no,
                                            [&](const DocumentStore::Read &read) { return readOrder(read, no); });
}

} // namespace

// Assigning through the Session base copies only the session part, then the express percent and
// the price-change right are taken from AppState.
SalesOrderStore::Settings SalesOrderStore::Settings::fromAppState()
{
    const AppState &a = app();
    Settings s;
    static_cast<Session &>(s) = Session::fromAppState();
    s.persenExpress = a.PersenExpress;
    s.mayChangePrice = a.SesiUbahHarga;
    return s;
}

SalesOrderStore::SalesOrderStore(Db &db, Settings settings)
    : DocumentStore(db, &AppState::JudulPesan), m_settings(std::move(settings))
{
}

// Only a proposal: save still passes the number through freeNumber inside its unit, so the stored
// number can differ.
QString SalesOrderStore::proposeNumber() const
{
    return Numbering::nomorCabang(m_db, series(m_settings), today());
}

QList<SalesOrderStore::StoredLine> SalesOrderStore::priceLines(const QList<DocumentLine> &lines, const LineUnits &units,
                                                               const QList<PriceOption> &options,
                                                               const Settings &settings,
                                                               const SalesOrderHeader &header, Amounts *amounts)
{
    PricingRules rules;
    rules.persenExpress = settings.persenExpress;
    rules.tipePPNJual = header.typeTaxJual;
    rules.mayChangePrice = settings.mayChangePrice;
    rules.promotionApplies = false; // an order prices an "As A Discount" option as none
    QList<StoredLine> out;
    QHash<QString, int> perItem;
    Amounts sum;
    int k = 0;
    for (const DocumentLine &l : lines) {
        ++k;
        if (l.isBlank())
            continue;
        StoredLine s;
        s.line = l;
        s.noUrut = k;
        // The quantity that is priced comes from the unit's dimensions, not just the typed
        // quantity.
        const double q = LinePricing::QtyDimensiGrid(units, l.satuan, l.qty, l.panjang, l.lebar);
        double p = l.hargaAsli;
        // A line with a special-price code is repriced from its original price; the base and other
        // parts of the result are added into one unit price.
        if (!l.special.trimmed().isEmpty()) {
            // The option the line was priced with on screen, by the same code.
            const SpecialPriceResult sp = LinePricing::CekSpecialPrice(options, l.special, p, l.harga, rules);
            p = sp.hargaDasar + sp.hargaLain;
        }
        // Surcharge per unit: with persenExpress 10 and p 50, e is 5; a non-express order stores 0
        // for both the surcharge and its percent.
        const double e = header.express ? settings.persenExpress / 100.0 * p : 0.0;
        s.pricingQty = q;
        s.harga = p;
        s.hargaExpress = e;
        s.nExpress = header.express ? settings.persenExpress : 0.0;
        // Every amount the line stores is at cents, by the tax mode's rule.
        const ReturnAmounts c = LinePricing::lineAtCents(q * p + q * e, l.disc, header.typeTaxJual, header.nPPN);
        s.bruto = c.bruto;
        s.disc = c.disc;
        // Discount as a percent of bruto, for example disc 5 on bruto 100 gives 5; a zero bruto
        // avoids the division and stores 0.
        s.nDis = (s.disc > 0 && s.bruto > 0) ? s.disc / s.bruto * 100.0 : 0.0;
        s.netto = c.netto;
        s.ppn = c.ppn;
        s.total = c.total;
        // The line's own amounts are figured on price plus surcharge together, but the header
        // keeps them apart: each line adds q*p to bruto and q*e to expres, each rounded to cents
        // on its own.
        sum.bruto += LinePricing::atCents(q * p);
        sum.expres += LinePricing::atCents(q * e);
        sum.disc += s.disc;
        sum.netto += s.netto;
        sum.ppn += s.ppn;
        sum.total += s.total;
        // Line keys: the place among the lines of the same item and their count.
        s.itemKe = ++perItem[l.kodeBrg.trimmed().toUpper()];
        out << s;
    }
    // A second pass is needed because the per-item counts are final only after the loop; in that
    // example, itemTotal becomes 2, 1, 2.
    for (StoredLine &s : out)
        s.itemTotal = perItem.value(s.line.kodeBrg.trimmed().toUpper());
    if (amounts)
        *amounts = sum;
    return out;
}

// Header checks and pricing happen before the unit opens; h is updated with the final number and
// totals only when the unit succeeds.
SalesOrderStore::Result SalesOrderStore::save(SalesOrderHeader &h, const QList<DocumentLine> &lines,
                                              const QString &numberCaption, const QString &customerCaption)
{
    const AppState &s = app();
    const QString refusal = headerRefusal(h.noSO, h.tglSO, h.kodeCus, numberCaption, customerCaption);
    if (!refusal.isEmpty())
        return refuse(h.noSO, refusal);
    if (h.staffText.isEmpty() && h.kodeSales.isEmpty())
        return refuse(h.noSO, QStringLiteral("Please enter employes names ...."));

    SalesLookups lookups(m_db);
    ProductLookups products(m_db);
    Amounts sum;
    const QList<StoredLine> stored =
        priceLines(lines, products.units(), lookups.specialPrices(), m_settings, h, &sum);

    const QString kodeCus = h.kodeCus.trimmed();
    // When all three shipping lines are blank, the customer's address lines are stored as the
    // shipping address.
    const bool shipBlank =
        h.ship1.trimmed().isEmpty() && h.ship2.trimmed().isEmpty() && h.ship3.trimmed().isEmpty();
    QString number = h.noSO.trimmed();
    Result r = inUnit(h.noSO, [&](UnitOfWork &u) {
        // The free number is chosen inside the unit, so two saves of the same proposed number
        // cannot both keep it.
        number = freeNumber(u, series(m_settings), h.noSO.trimmed(), today());
        const QDateTime now = QDateTime::currentDateTime();
        // A new order starts unpaid: Bayar and Lain 0, Saldo equal to the total, and every status
        // flag and PRINT false. Terbilang is taken from the total rounded to a whole number, so
        // 1234.56 is spelled as 1235.
        u.exec(QStringLiteral(
                   "INSERT INTO SalesOrder (NoSO, TglSO, TglJtp, JamTglSO, JamTglJtp, KodeCus, CusPO, TglCusPO, "
                   "TypeTaxJual, Ket, Bruto, Netto, PPN, Disc, Total, Bayar, Expres, Lain, Saldo, NoUser, nPPN, "
                   "Terbilang, KodeSales, TglEntry, LastUpdate, BILL, QC, PAID, TAKE, CANCELED, DELETED, "
                   "EXPRESS, KodePerusahaan, KodeCabang, KODEGERAK, PRINT, ShippingAddress1, ShippingAddress2, "
                   "ShippingAddress3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?, "
                   "?, ?, ?, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, ?, ?, ?, '', FALSE, ?, ?, ?)"),
               {number, h.tglSO, h.tglJtp, h.jamTglSO, h.jamTglJtp, kodeCus, h.cusPO, h.tglCusPO,
                h.typeTaxJual, h.ket, sum.bruto, sum.netto, sum.ppn, sum.disc, sum.total, sum.expres,
                sum.total, m_settings.noUser, h.nPPN,
                GetTerbilang(QString::number(std::llround(sum.total))).trimmed(), h.kodeSales.trimmed(), now,
                now, h.express, m_settings.company, m_settings.branch,
                shipBlank ? h.alamat1 : h.ship1, shipBlank ? h.alamat2 : h.ship2,
                shipBlank ? h.alamat3 : h.ship3});

        // The order's products, all at once in code order, before the first
        // line and before the customer it may register (LockOrder).
        StockEffects products(u);
        QStringList codes;
        for (const StoredLine &sl : stored)
            codes << sl.line.kodeBrg;
        // Holds every product code of the stored lines in one call, as the existing comment above
        // requires, before any line row or customer row is written.
        products.hold(codes);

        // A customer the books do not know is registered from the header.
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE KodeCus = ?"), {kodeCus}).toLongLong() ==
                0 &&
            !u.ignored()) {
            // A walk-in customer whose code is another's but for case is no new customer.
            if (!PartnerLookup::sameCodeAnyCase(CodeRule::reader(u), PartnerLookup::customers(), kodeCus).isEmpty())
                throw DocumentRefusal{s.PesanSudahAda};
            // A blank third address line leaves Alamat_3 out of the insert; discounts, due days
            // and both balances start at 0.
            if (h.alamat3.trimmed().isEmpty())
                u.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Alamat_2, nDis, nwDis, "
                                      "nJTP, SaldoAwal, SaldoAkhir) VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0)"),
                       {kodeCus, h.namaCus, h.alamat1, h.alamat2});
            else
                u.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Alamat_2, Alamat_3, "
                                      "nDis, nwDis, nJTP, SaldoAwal, SaldoAkhir) "
                                      "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0)"),
                       {kodeCus, h.namaCus, h.alamat1, h.alamat2, h.alamat3});
        }

        for (const StoredLine &sl : stored) {
            const DocumentLine &l = sl.line;
            // The item's missing sales defaults; an order moves no stock.
            const SalesDefaults defaults{l.harga};
            // A zero move only supplies missing sales defaults. An unknown item code refuses the
            // whole save, naming the code, unless u.ignored() is true.
            if (!products.move(l.kodeBrg, 0.0, 0.0, &defaults).found && !u.ignored())
                throw DocumentRefusal{s.PesanTidakAda + u'\n' + l.kodeBrg};
            // Length, width and factor go through nullToOne, QtyOrder stores the priced quantity,
            // and brand and remark are stored trimmed and upper-cased.
            u.exec(QStringLiteral(
                       "INSERT INTO SalesOrderDetail (NoSO, TglSO, KodeCus, KodeBrg, Diskripsi, Qty, Satuan, "
                       "Panjang, Lebar, Qty2, Harga, Disc, Netto, PPN, Total, nDis, nPPN, HargaExpress, "
                       "nExpress, Hargalain, nHargalain, Bruto, QtyOrder, QtyRetur, ItemBill, ItemAmbil, ItemQC, "
                       "ItemMerk, ItemRemark, SpecialPrice, OriginalPrice, NoUrutNota, ItemKe, ItemTotal) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, 0, 0, 0, "
                       "?, ?, ?, ?, ?, ?, ?)"),
                   {number, h.tglSO, kodeCus, l.kodeBrg, l.diskripsi, l.qty, l.satuan,
                    StockUnits::nullToOne(l.panjang), StockUnits::nullToOne(l.lebar),
                    StockUnits::nullToOne(l.faktor), sl.harga, sl.disc, sl.netto, sl.ppn, sl.total, sl.nDis,
                    h.nPPN, sl.hargaExpress, sl.nExpress, sl.bruto, sl.pricingQty,
                    l.merk.trimmed().toUpper(), l.remark.trimmed().toUpper(), l.special, l.hargaAsli,
                    sl.noUrut, sl.itemKe, sl.itemTotal});
        }
    });
    // On failure h keeps its typed number and old totals.
    if (!r.ok())
        return r;
    r.number = number;
    h.noSO = number;
    h.bruto = sum.bruto;
    h.disc = sum.disc;
    h.netto = sum.netto;
    h.ppn = sum.ppn;
    h.total = sum.total;
    h.expres = sum.expres;
    h.bayar = 0;
    h.saldo = sum.total;
    return r;
}

// Decides the next cancel step from an unheld read outside any unit; process re-reads and rechecks
// under a hold, since the order may change in between. A missing order gives None without a
// message. An active order goes to Process, and a cancelled one goes to UnCancel only after the
// user confirms.
SalesOrderStore::CancelStep SalesOrderStore::openCancel(const QString &number, const Rights &rights)
{
    const AppState &s = app();
    if (!rights.hapus) {
        refuse(number, noPrivilege());
        return CancelStep::None;
    }
    const StoredOrder o = readOrder(reader(m_db), number.trimmed());
    if (!o.found)
        return CancelStep::None;
    // Down payments are taken back first (Un Paid): a cancelled order keeps none.
    if (o.bill || aboveZero(o.bayar)) {
        refuse(number, s.PesanTidakBisaHapus);
        return CancelStep::None;
    }
    if (!o.canceled)
        return CancelStep::Process;
    return unCancelConfirmed(Prompter::Question, s.JudulPesan) ? CancelStep::UnCancel : CancelStep::None;
}

// Without the delete right it returns Declined silently, unlike remove, which refuses with a
// message; a non-Ok answer also declines before any unit opens.
SalesOrderStore::Result SalesOrderStore::process(const QString &number, const QString &caption, const QDate &date,
                                                 const QString &note, const Rights &rights)
{
    const AppState &s = app();
    const QString no = number.trimmed();
    if (!rights.hapus)
        return {Outcome::Declined, no, QString()};
    if (Prompter::get().ask(Prompter::OkCancel, Prompter::Question, s.JudulPesan,
                            QStringLiteral("Are you sure to ") + caption + QStringLiteral(" this record(s)... ? ")) !=
        Prompter::AnswerOk)
        return {Outcome::Declined, no, QString()};

    return inUnit(
        no,
        [&](UnitOfWork &u) {
            // Re-read under the order's hold, so the invoiced and paid checks below see the state
            // that markCancelled will act on.
            const StoredOrder o = readOrder(u, no);
            if (!o.found)
                throw DocumentRefusal{QStringLiteral("Sales Order Number : ") + no +
                                      QStringLiteral(", not found ... ")};
            if (o.bill || aboveZero(o.bayar))
                throw DocumentRefusal{s.PesanTidakBisaHapus};
            // The flags change only while the order stands as it was read.
            const int changed =
                markCancelled(u, DocumentHold::salesOrder(), no, !o.canceled, date, note,
                              QStringLiteral(" AND BILL = FALSE AND Bayar < 0.005 AND CANCELED = ?"), {o.canceled});
            // No row changed means the order left the read state in the meantime, which refuses
            // the step unless u.ignored() is true.
            if (changed == 0 && !u.ignored())
                throw DocumentRefusal{s.PesanTidakBisaHapus};
        },
        QStringLiteral("Err "));
}

SalesOrderStore::Result SalesOrderStore::remove(const QString &number, const Rights &rights)
{
    const AppState &s = app();
    if (!rights.hapus)
        return refuse(number, noPrivilege());
    const QString no = number.trimmed();
    return inUnit(no, [&](UnitOfWork &u) {
        const StoredOrder o = readOrder(u, no);
        if (!o.found)
            throw DocumentRefusal{s.PesanTidakAda};
        // Any payment row refuses the delete, even when the stored Bayar rounds to zero.
        const qint64 payments =
            u.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrderBayar WHERE NoSO = ?"), {no}).toLongLong();
        if (o.bill || aboveZero(o.bayar) || payments > 0)
            throw DocumentRefusal{s.PesanTidakBisaHapus};
        // Deletes the order with its SalesOrderDetail rows under the order's hold.
        removeRows(u, DocumentHold::salesOrder(), QStringLiteral("SalesOrderDetail"), no);
    });
}

SalesOrderStore::Result SalesOrderStore::unpay(const QString &number, const Rights &rights)
{
    const AppState &s = app();
    const QString no = number.trimmed();
    // The checks run in a set order: the add right, a non-blank number, the delete right, then a
    // yes/no question; any one failing stops before the unit opens.
    if (!rights.add)
        return refuse(no, noPrivilege());
    if (no.isEmpty())
        return refuse(no, QStringLiteral("Please enter Order Number ..."));
    if (!rights.hapus)
        return refuse(no, QStringLiteral("You do not have access"));
    if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, s.JudulPesan,
                            QStringLiteral("Are you sure to Un-Paid this payment... ? ")) != Prompter::AnswerYes)
        return {Outcome::Declined, no, QString()};

    return inUnit(
        no,
        [&](UnitOfWork &u) {
            // The receipts that paid it are held first, in number order, then
            // the order: a receipt's own edit or delete holds its voucher
            // before the documents it pays (LockOrder).
            QStringList paidBy;
            // The receipt numbers are collected and the query finished before holding, since the
            // holds are taken in number order rather than in the order of these rows.
            QSqlQuery b = u.step(QStringLiteral("SELECT NoBKM FROM SalesOrderBayar WHERE NoSO = ?"), {no});
            while (b.isActive() && b.next())
                paidBy << Db::toText(b.value(0));
            b.finish();
            LockOrder::holdDocuments(u, DocumentHold::receiptVoucher(), paidBy);
            const StoredOrder o = readOrder(u, no);
            if (!o.found)
                throw DocumentRefusal{s.PesanTidakAda};
            // An invoiced order's down payments went on to its invoice.
            if (o.bill || !BatalBayar(u, no))
                throw DocumentRefusal{s.PesanTidakBisaHapus};
        },
        QStringLiteral("Err  "));
}

// Returns false without writing when any payment row, or the voucher behind it, is journalled
// (flag set or a non-blank journal id). Otherwise it reverses every payment of the order and
// returns true. With no payment rows, it still rewrites the order with 0 taken, clears KODEGERAK
// and recalculates PAID from the balance.
bool SalesOrderStore::BatalBayar(UnitOfWork &u, const QString &number)
{
    struct Payment {
        qint64 id;
        QString noBkm;
        QString kodeCus;
        double jumlah;
        bool voucher;
        QString rekId;
        bool prepaid;
    };
    std::vector<Payment> rows;
    QSqlQuery q = u.step(QStringLiteral("SELECT ID, NoBKM, KodeCus, Jumlah, DiJurnal, JurnalID FROM SalesOrderBayar "
                                        "WHERE NoSO = ? ORDER BY ID"),
                         {number});
    bool journalled = false;
    while (q.isActive() && q.next()) {
        // Every row is read before any check ends the loop, so a journalled row anywhere refuses
        // the whole reversal.
        if (Db::toBool(q.value(4)) || !Db::toText(q.value(5)).trimmed().isEmpty())
            journalled = true;
        rows.push_back({q.value(0).toLongLong(), Db::toText(q.value(1)), Db::toText(q.value(2)),
                        Db::toDouble(q.value(3)), false, QString(), false});
    }
    q.finish();
    if (journalled)
        return false;
    // Every voucher first (held in number order, LockOrder): a journalled one
    // refuses the whole reversal before anything is written.
    QStringList vouchers;
    for (const Payment &p : rows)
        vouchers << p.noBkm;
    LockOrder::holdDocuments(u, DocumentHold::receiptVoucher(), vouchers);
    for (Payment &p : rows) {
        QSqlQuery v = u.step(QStringLiteral("SELECT RekID, Status, DiJurnal, JurnalID FROM BKM WHERE NoBKM = ?"),
                             {p.noBkm});
        // A payment whose voucher row is missing keeps voucher false, so only the customer balance
        // and the payment row are reversed for it.
        if (v.isActive() && v.next()) {
            p.voucher = true;
            p.rekId = Db::toText(v.value(0));
            // A voucher of the receipt screen on a prepaid account lowered it.
            p.prepaid = Db::toText(v.value(1)).trimmed() == QLatin1String("10");
            if (Db::toBool(v.value(2)) || !Db::toText(v.value(3)).trimmed().isEmpty())
                journalled = true;
        }
        v.finish();
    }
    if (journalled)
        return false;
    // The customers before the accounts, as every unit takes them.
    LockOrder::Balances balances;
    for (const Payment &p : rows) {
        balances.customers << p.kodeCus;
        if (p.voucher)
            balances.accounts << p.rekId;
    }
    // All customer and bank balances are held before the first balance update.
    LockOrder::holdBalances(u, balances);

    double taken = 0;
    for (const Payment &p : rows) {
        if (p.voucher) {
            // A prepaid voucher adds its amount back to the bank account, and any other voucher
            // subtracts it: an amount of 100 gives +100 or −100.
            u.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + CAST(? AS DOUBLE PRECISION) WHERE RekID = ?"),
                   {p.prepaid ? p.jumlah : -p.jumlah, p.rekId});
            // A voucher that still pays other order rows or invoices is reduced instead of
            // deleted. For example, a voucher of 300 covering 100 here and 200 on an invoice drops
            // to 200.
            const qint64 others =
                u.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrderBayar WHERE NoBKM = ? AND ID <> ?"),
                         {p.noBkm, p.id})
                    .toLongLong() +
                u.scalar(QStringLiteral("SELECT COUNT(*) FROM InvoiceBayar WHERE NoBKM = ?"), {p.noBkm}).toLongLong();
            if (others > 0)
                u.exec(QStringLiteral("UPDATE BKM SET Jumlah = Jumlah - CAST(? AS DOUBLE PRECISION) WHERE NoBKM = ?"),
                       {p.jumlah, p.noBkm});
            else
                u.exec(QStringLiteral("DELETE FROM BKM WHERE NoBKM = ?"), {p.noBkm});
        }
        // Raises the customer's balance by the amount taken back.
        u.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir + CAST(? AS DOUBLE PRECISION) "
                              "WHERE KodeCus = ?"),
               {p.jumlah, p.kodeCus});
        u.exec(QStringLiteral("DELETE FROM SalesOrderBayar WHERE ID = ?"), {p.id});
        taken += p.jumlah;
    }
    // One update for the total taken. SQL reads the old Saldo on the right-hand side, so PAID is
    // judged on the new balance: Saldo 0 with 500 taken gives Saldo 500 and PAID false.
    u.exec(QStringLiteral("UPDATE SalesOrder SET Bayar = Bayar - CAST(? AS DOUBLE PRECISION), "
                          "Saldo = Saldo + CAST(? AS DOUBLE PRECISION), "
                          "PAID = CASE WHEN Saldo + CAST(? AS DOUBLE PRECISION) < 0.005 THEN TRUE ELSE FALSE END, "
                          "KODEGERAK = '' WHERE NoSO = ?"),
           {taken, taken, taken, number});
    return true;
}

namespace {

// The sales-order screen writes and prints through the store.
class StoreStorage : public SalesOrderStorage {
public:
    // Turns each store Result into a bool through ok(), so the screen sees success only; each
    // print builds its own SalesOrderPrints with a preview on the given parent.
    explicit StoreStorage(Db &db) : m_db(db), m_store(db) {}
    QString nextNumber() override { return m_store.proposeNumber(); }
    bool save(SalesOrderHeader &header, const QList<DocumentLine> &lines, const QString &numberCaption,
              const QString &customerCaption) override
    {
        return m_store.save(header, lines, numberCaption, customerCaption).ok();
    }
    CancelStep openCancel(const QString &number, const Rights &rights) override
    {
        return m_store.openCancel(number, rights);
    }
    bool processCancel(const QString &number, const QString &caption, const QDate &date, const QString &note,
                       const Rights &rights) override
    {
        return m_store.process(number, caption, date, note, rights).ok();
    }
    bool remove(const QString &number, const Rights &rights) override { return m_store.remove(number, rights).ok(); }
    bool unpay(const QString &number, const Rights &rights) override { return m_store.unpay(number, rights).ok(); }
    void print(const QString &number, const Rights &rights, QWidget *parent) override
    {
        SalesOrderPrints(m_db, SalesOrderPrints::preview(m_db, parent)).printOrder(number, rights);
    }
    void printCancelNotice(const QString &number, const Rights &rights, QWidget *parent) override
    {
        SalesOrderPrints(m_db, SalesOrderPrints::preview(m_db, parent)).printCancelNotice(number, rights);
    }
    void printLetter(const QString &number, const Rights &rights, QWidget *parent) override
    {
        SalesOrderPrints(m_db, SalesOrderPrints::preview(m_db, parent)).printLetter(number, rights);
    }

private:
    Db &m_db;
    SalesOrderStore m_store;
};

// Runs when this file's statics are initialised, installing a factory that gives each Db its own
// StoreStorage.
[[maybe_unused]] const bool registered = [] {
    SalesOrderStorage::setFactory([](Db &db) { return std::make_unique<StoreStorage>(db); });
    return true;
}();

} // namespace

} // namespace lumerak
