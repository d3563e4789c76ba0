/*
 * Saves a purchase invoice as one database unit. The screen's lines are priced again, and the
 * order behind the typed number is checked and marked billed. When no such order is found, a
 * direct purchase first writes its own order under a freshly drawn number. The invoice header and
 * lines are then written, the goods are received into stock with one stock-card entry per line,
 * and the vendor's balance grows by the total. A refusal found inside the unit rolls it back and
 * is shown through Prompter once the unit has ended.
 */
#include "purchasing/PurchaseInvoiceStore.h"

#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/NumberLock.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/RowInserts.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"
#include "masterdata/StockEffects.h"
#include "documents/LinePricing.h"

#include <QHash>
#include <cmath>

namespace lumerak {

namespace {

// A refusal found inside the unit: the unit is rolled back and the message shown.
struct Refusal {
    QString message;
};

const AppState &app() { return AppState::instance(); }

const QString kVendorMissing = QStringLiteral("Please enter your vendor ...");
const QString kOrderCancelled = QStringLiteral("The Order  was cancel ...");

// A number the order series or an invoice already bears, on any company or branch.
bool numberTaken(UnitOfWork &u, const QString &number)
{
    // Both the order table and the invoice table are searched with no company or branch filter,
    // because an invoice bears its order's number.
    return u.scalar(QStringLiteral("SELECT COUNT(*) FROM PO WHERE NoPO = ?"), {number}).toLongLong() > 0 ||
           u.scalar(QStringLiteral("SELECT COUNT(*) FROM Faktur WHERE NoFaktur = ?"), {number}).toLongLong() > 0;
}

// The next free order number of the branch, drawn under the order series' lock
// (nomorCabang takes it): a number another company's branch of the same code
// stored meanwhile is passed over.
QString drawOrderNumber(UnitOfWork &u, const PurchaseSettings &s)
{
    // nomorCabang proposes the branch's next number. Its first branch-length-plus-four characters
    // are kept as the prefix, and the rest is parsed as the counter.
    QString number = Numbering::nomorCabang(u, {QStringLiteral("PO"), QStringLiteral("NoPO"), s.company, s.branch});
    const QString prefix = number.left(s.branch.size() + 4);
    qint64 counter = number.mid(prefix.size()).toLongLong();
    // For example, with a six-character prefix and a proposed number ending 00042 that is already
    // taken, the loop tries prefix plus 00043, then 00044, until neither table holds it. Each
    // counter is padded to five digits.
    while (numberTaken(u, number))
        number = prefix + QString::number(++counter).rightJustified(5, u'0');
    return number;
}

// Turns a null string into an empty one, so a text column written through it gets an empty string
// even when the source string is null.
QVariant text(const QString &s) { return s.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(s); }

} // namespace

// Copies the session's company, branch, user number and first two header address lines once. The
// store writes these copies rather than reading AppState again.
PurchaseSettings PurchaseSettings::fromAppState()
{
    const AppState &s = app();
    PurchaseSettings out;
    out.company = s.SesiKodePerusahaan;
    out.branch = s.SesiKodeCabang;
    out.noUser = s.SesiNoUser;
    out.headerAlamat1 = s.HeaderAlamat1;
    out.headerAlamat2 = s.HeaderAlamat2;
    return out;
}

PurchaseInvoiceStore::PurchaseInvoiceStore(Db &db, PurchaseSettings settings) : m_db(db), m_settings(std::move(settings))
{
}

// Shows the message under the application's message title before returning, so callers only pass
// the result on. The number returned is the one given.
PurchaseInvoiceStore::Result PurchaseInvoiceStore::refuse(const QString &number, const QString &message)
{
    Prompter::get().tell(message, app().JudulPesan);
    return {Outcome::Refused, number, message};
}

// Reprices one line by the document's tax mode and rate. The pricing quantity comes from the
// quantity and sizes as the unit's dimensi uses them, and the stock quantity multiplies it by the
// unit factor. For example, a factor of 12 and a pricing quantity of 3 give 36 stock units.
PurchasePricedLine PurchaseInvoiceStore::price(const PurchaseInvoiceLine &l, int dimensi, int typeTaxBeli, double nPPN)
{
    PurchasePricedLine p;
    p.line = l;
    p.pricingQty = StockUnits::pricingQuantity(l.qty, dimensi, l.panjang, l.lebar);
    p.stockQty = StockUnits::nullToOne(l.unitFactor) * p.pricingQty;
    // The whole line as its own share: gross, discount, net and tax at cents
    // by the tax mode's rule.
    const ReturnAmounts a = LinePricing::returnShare(
        ReturnSource{p.pricingQty, p.pricingQty * l.harga, l.disc, typeTaxBeli, nPPN}, 0.0, p.pricingQty);
    p.bruto = a.bruto;
    p.disc = a.disc;
    p.netto = a.netto;
    p.ppn = a.ppn;
    p.total = a.total;
    // The discount percent is derived from the amounts; for example, 20 off a gross of 200 gives
    // 10. A zero gross or zero discount gives 0 rather than dividing.
    p.nDis = (p.disc > 0 && p.bruto > 0) ? p.disc / p.bruto * 100.0 : 0.0;
    return p;
}

PurchaseInvoiceStore::Result PurchaseInvoiceStore::save(const PurchaseInvoiceHeader &h,
                                                        const QList<PurchaseInvoiceLine> &lines)
{
    const AppState &s = app();
    // The lines stored: those of a quantity above 0, priced again.
    QList<PurchasePricedLine> priced;
    UnitDimensions units(m_db);
    double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0;
    // A line whose quantity is not above zero, NaN included, is dropped before pricing. It never
    // reaches the totals, the rows or the stock.
    for (const PurchaseInvoiceLine &l : lines) {
        if (!(l.qty > 0))
            continue;
        PurchaseInvoiceLine line = l;
        // The code is trimmed so the product hold, the list of distinct codes and the written rows
        // all use the same key.
        line.kodeBrg = l.kodeBrg.trimmed();
        const PurchasePricedLine p = price(line, units.of(l.satuan), h.typeTaxBeli, h.nPPN);
        bruto += p.bruto;
        disc += p.disc;
        netto += p.netto;
        ppn += p.ppn;
        total += p.total;
        priced << p;
    }
    // The totals are summed from the per-line amounts and only then rounded to cents. For example,
    // 10.456 gives llround(1045.6) = 1046, so 10.46.
    auto toCents = [](double v) { return double(std::llround(v * 100.0)) / 100.0; };
    bruto = toCents(bruto);
    disc = toCents(disc);
    netto = toCents(netto);
    ppn = toCents(ppn);
    total = toCents(total);

    // typed keeps the number as entered, for refusals and aborts. number becomes the one stored,
    // which is redrawn for a direct purchase.
    const QString typed = h.noPO.trimmed();
    QString number = typed;
    QString refusal;
    // Everything below runs in one unit. A Refusal is caught inside, recorded and rolled back, and
    // it is shown only after run has returned.
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            StockEffects stock(u);
            // Every item a product.
            QStringList codes;
            // Distinct codes in first-seen order, which is the list stock.hold holds and checks.
            for (const PurchasePricedLine &p : std::as_const(priced))
                if (!codes.contains(p.line.kodeBrg))
                    codes << p.line.kodeBrg;

            // The order behind the number, held before its state is read: a
            // second workstation billing it waits and then finds it billed.
            // Only an order of the signed-in company and branch is billed here;
            // another's number takes neither an invoice nor a direct purchase.
            // The order is held before its products, as its own edit holds
            // them; its refusal waits for the products' check, which speaks first.
            bool orderFound = false;
            QString orderRefusal;
            // An empty number, a hold that is not granted, or a missing order row each leave
            // orderFound false, so the save goes on as a direct purchase.
            if (!typed.isEmpty() && DocumentHold::hold(u, DocumentHold::purchaseOrder(), typed)) {
                QSqlQuery q = u.step(
                    QStringLiteral("SELECT BILL, CANCELED, KodePerusahaan, KodeCabang FROM PO WHERE NoPO = ?"), {typed});
                if (q.isActive() && q.next()) {
                    orderFound = true;
                    // Only the first match is kept: another company's or branch's order is
                    // reported as not found, then an already billed order, then a cancelled one.
                    if (Db::toText(q.value(2)) != m_settings.company || Db::toText(q.value(3)) != m_settings.branch)
                        orderRefusal = s.PesanTidakAda;
                    else if (Db::toBool(q.value(0)))
                        orderRefusal = s.PesanSudahAda;
                    else if (Db::toBool(q.value(1)))
                        orderRefusal = kOrderCancelled;
                }
                q.finish();
            }

            // A direct purchase's own number is its order's: the series is
            // taken before the products (LockOrder), as an order's save takes it.
            if (!orderFound)
                NumberLock::acquire(u, QStringLiteral("PO"));
            // The products held (in code order) and read once: the check
            // here, the goods in below.
            const QHash<QString, ProductStock> products = stock.hold(codes);
            // Every code without a product row is gathered, so the refusal lists all missing
            // codes, joined by commas, after the not-found message.
            QStringList unknown;
            for (const QString &code : std::as_const(codes))
                if (!products.contains(code))
                    unknown << code;
            if (!unknown.isEmpty())
                throw Refusal{s.PesanTidakAda + u'\n' + unknown.join(QStringLiteral(", "))};
            // An order refusal is raised only after the products pass, so unknown items are
            // reported first.
            if (!orderRefusal.isEmpty())
                throw Refusal{orderRefusal};
            // An invoice that already bears the typed number refuses the save, even when no order
            // of that number exists.
            if (!typed.isEmpty() &&
                u.scalar(QStringLiteral("SELECT COUNT(*) FROM Faktur WHERE NoFaktur = ?"), {typed}).toLongLong() > 0)
                throw Refusal{s.PesanSudahAda};

            // The vendor: of the signed-in company and branch for a direct
            // purchase, any for the invoice of an order.
            QString vendorSql = QStringLiteral("SELECT KodeSup, NamaSup FROM Supplier WHERE KodeSup = ?");
            // The stored code and name are taken from the matched row, so kodeSup and namaSup hold
            // the database's values rather than the typed ones.
            QVariantList vendorArgs{h.kodeSup.trimmed()};
            if (!orderFound) {
                vendorSql += QStringLiteral(" AND KodePerusahaan = ? AND KodeCabang = ?");
                vendorArgs << m_settings.company << m_settings.branch;
            }
            QString kodeSup, namaSup;
            {
                QSqlQuery q = u.step(vendorSql, vendorArgs);
                // No matching vendor, or an inactive query, refuses the save with the vendor
                // message.
                if (!(q.isActive() && q.next()))
                    throw Refusal{kVendorMissing};
                kodeSup = Db::toText(q.value(0));
                namaSup = Db::toText(q.value(1));
                q.finish();
            }

            const QDateTime now = QDateTime::currentDateTime();
            // The amount in words is built from the total rounded to a whole number; for example,
            // 1500.60 is passed as 1501.
            const QString words = GetTerbilang(QString::number(std::llround(total))).trimmed();
            QString ship1 = h.ship1, ship2 = h.ship2, ship3 = h.ship3;
            // The shipping lines are replaced only when all three are blank. The session's two
            // header address lines then fill the first two, and the third is left empty.
            if (ship1.trimmed().isEmpty() && ship2.trimmed().isEmpty() && ship3.trimmed().isEmpty()) {
                ship1 = m_settings.headerAlamat1;
                ship2 = m_settings.headerAlamat2;
                ship3 = QString();
            }

            if (!orderFound) {
                // A direct purchase: its order first, under a number drawn now.
                number = drawOrderNumber(u, m_settings);
                // The direct purchase's order is written already billed, with Bayar and Lain at 0
                // and Saldo equal to the total. Its tax mode and cash-on-delivery flag are the
                // invoice's.
                u.exec(QStringLiteral(
                           "INSERT INTO PO (NoPO, TglPO, TglJtp, JamTglPO, JamTglJtp, KodeSup, ShippingTerms, "
                           "ShippingMethod, ShippingAddress1, ShippingAddress2, ShippingAddress3, ShippingDate, Ket, "
                           "Bruto, Netto, PPN, Disc, Total, Bayar, Lain, Saldo, NoUser, nPPN, Terbilang, TglEntry, "
                           "LastUpdate, BILL, PAID, TAKE, CANCELED, DELETED, KodePerusahaan, KodeCabang, KODEGERAK, "
                           "PRINT, TypeTaxBeli, COD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, "
                           "?, ?, ?, ?, ?, ?, TRUE, FALSE, FALSE, FALSE, FALSE, ?, ?, '', FALSE, ?, ?)"),
                       {number, h.tglFaktur, h.tglJtp, h.jamFaktur, h.jamJtp, kodeSup, text(h.shippingTerms),
                        text(h.shippingMethod), text(ship1), text(ship2), text(ship3), h.shippingDate, text(h.ket),
                        bruto, netto, ppn, disc, total, total, m_settings.noUser, h.nPPN, words, now, now,
                        m_settings.company, m_settings.branch, h.typeTaxBeli, h.cashOnDelivery});
                QList<QVariantList> rows;
                int k = 0;
                // One order line is written per priced line, numbered from 1 in grid order. Its
                // ordered quantity is the pricing quantity, and its returned, billed and taken
                // columns start at 0.
                for (const PurchasePricedLine &p : std::as_const(priced)) {
                    const PurchaseInvoiceLine &l = p.line;
                    const ProductStock &product = products[l.kodeBrg];
                    rows.append(QVariantList{number, h.tglFaktur, kodeSup, l.kodeBrg, text(l.diskripsi), l.qty,
                                             text(l.satuan), StockUnits::nullToOne(l.panjang),
                                             StockUnits::nullToOne(l.lebar), StockUnits::nullToOne(l.unitFactor), l.harga,
                                             p.disc, p.netto, p.ppn, p.total, p.nDis, h.nPPN, p.bruto, p.pricingQty, ++k,
                                             l.itemMerk.trimmed().toUpper(), product.jasa, product.tipe,
                                             m_settings.branch, m_settings.company});
                }
                RowInserts::write(u,
                           QStringLiteral("INSERT INTO PODetail (NoPO, TglPO, KodeSup, KodeBrg, Diskripsi, Qty, Satuan, "
                                          "Panjang, Lebar, Qty2, Harga, Disc, Netto, PPN, Total, nDis, nPPN, Bruto, "
                                          "QtyOrder, NoUrutNota, ItemMerk, Jasa, Tipe, KodeCabang, KodePerusahaan, "
                                          "QtyRetur, ItemBill, ItemAmbil) VALUES "),
                           QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                           rows);
            } else {
                // An existing order keeps its typed number; only its BILL flag is set here.
                u.exec(QStringLiteral("UPDATE PO SET BILL = TRUE WHERE NoPO = ?"), {number});
            }

            // The invoice header takes the same values as the order above, plus the vendor's own
            // invoice number and date. Bayar and Lain start at 0, and Saldo starts at the total.
            u.exec(QStringLiteral(
                       "INSERT INTO Faktur (NoFaktur, TglFaktur, TglJtp, JamTglFaktur, JamTglJtp, KodeSup, ShippingTerms, "
                       "ShippingMethod, NoFakSup, TglFakturSup, ShippingAddress1, ShippingAddress2, ShippingAddress3, "
                       "ShippingDate, Ket, Bruto, Netto, PPN, Disc, Total, Bayar, Lain, Saldo, NoUser, nPPN, Terbilang, "
                       "TglEntry, LastUpdate, BILL, PAID, TAKE, CANCELED, DELETED, KodePerusahaan, KodeCabang, "
                       "KODEGERAK, PRINT, TypeTaxBeli, COD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, TRUE, FALSE, FALSE, FALSE, FALSE, ?, ?, '', FALSE, ?, ?)"),
                   {number, h.tglFaktur, h.tglJtp, h.jamFaktur, h.jamJtp, kodeSup, text(h.shippingTerms),
                    text(h.shippingMethod), text(h.noFakSup), h.tglFakturSup, text(ship1), text(ship2), text(ship3),
                    h.shippingDate, text(h.ket), bruto, netto, ppn, disc, total, total, m_settings.noUser, h.nPPN,
                    words, now, now, m_settings.company, m_settings.branch, h.typeTaxBeli, h.cashOnDelivery});

            StockDocument doc;
            doc.number = number;
            doc.reference = number;
            doc.date = h.tglFaktur;
            // The memo reads P.O. Number, then the number, then Vendor- with the code, then ' , '
            // with the name. The same text serves as both memo parts.
            doc.memoPart = (QStringLiteral("P.O. Number ") + number + QStringLiteral(" Vendor-") + kodeSup +
                            QStringLiteral(" , ") + namaSup)
                               .trimmed();
            doc.memoWhole = doc.memoPart;
            // Every line's goods in at once: the products as held above, one
            // update, the stock-card rows in line order.
            std::vector<StockIn> ins;
            // ins keeps the priced lines' order, so position k in ins and in the returned card
            // list matches the rows built below.
            for (const PurchasePricedLine &p : std::as_const(priced)) {
                const PurchaseInvoiceLine &l = p.line;
                StockIn in;
                in.kodeBrg = l.kodeBrg;
                in.namaBrg = l.diskripsi;
                in.satuan = l.satuan;
                in.unitFactor = StockUnits::nullToOne(l.unitFactor);
                in.panjang = StockUnits::nullToOne(l.panjang);
                in.lebar = StockUnits::nullToOne(l.lebar);
                in.quantity = p.stockQty;
                in.netto = p.netto;
                ins.push_back(in);
            }
            const std::vector<std::optional<qint64>> cards = stock.receiveLines(doc, ins);
            QList<QVariantList> rows;
            int k = 0;
            // k indexes ins and cards from 0 and is then written as the 1-based sequence number. A
            // line with no card stores a typed null in PersediaanID, and QtySisa starts as the
            // stock quantity.
            for (const PurchasePricedLine &p : std::as_const(priced)) {
                const PurchaseInvoiceLine &l = p.line;
                const ProductStock &product = products[l.kodeBrg];
                const StockIn &in = ins[size_t(k)];
                const std::optional<qint64> &card = cards[size_t(k)];
                rows.append(QVariantList{number, h.tglFaktur, kodeSup, l.kodeBrg, text(l.diskripsi), l.qty, text(l.satuan),
                                         in.panjang, in.lebar, in.unitFactor, l.harga, p.disc, p.netto, p.ppn, p.total,
                                         p.nDis, h.nPPN, p.bruto, p.stockQty, ++k, l.itemMerk.trimmed().toUpper(),
                                         product.jasa, product.tipe,
                                         card ? QVariant(*card) : QVariant(QMetaType::fromType<qint64>())});
            }
            // The lines in the order of the grid, so their row ids (the order
            // sales take layers in) follow it.
            RowInserts::write(u,
                       QStringLiteral("INSERT INTO FakturDetail (NoFaktur, TglFaktur, KodeSup, KodeBrg, Diskripsi, Qty, "
                                      "Satuan, Panjang, Lebar, Qty2, Harga, Disc, Netto, PPN, Total, nDis, nPPN, Bruto, "
                                      "QtySisa, NoUrutNota, ItemMerk, Jasa, Tipe, PersediaanID, QtyRetur, ItemBill, "
                                      "ItemAmbil) VALUES "),
                       QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                       rows);

            // The vendor's balance grows by the invoice total inside the same unit; a null balance
            // counts as 0.
            u.exec(QStringLiteral("UPDATE Supplier SET SaldoAkhir = COALESCE(SaldoAkhir, 0) + CAST(? AS DOUBLE PRECISION) "
                                  "WHERE KodeSup = ?"),
                   {total, kodeSup});
        } catch (const Refusal &r) {
            refusal = r.message;
            u.rollback();
        }
    });
    // The refusal is tested before the commit result because a rolled-back unit also reports no
    // commit. Both of these outcomes return the number as typed.
    if (!refusal.isEmpty())
        return refuse(typed, refusal);
    if (!committed)
        return {Outcome::Aborted, typed, QString()};
    return {Outcome::Done, number, QString()};
}

namespace {

// The store as the purchase invoice screen's storage.
class StoreStorage : public PurchaseInvoiceStorage {
public:
    // The settings are copied from the session when the storage is made, so each make picks up the
    // company and branch signed in at that moment.
    explicit StoreStorage(Db &db) : m_store(db, PurchaseSettings::fromAppState()) {}
    PurchaseInvoiceResult save(const PurchaseInvoiceHeader &header, const QList<PurchaseInvoiceLine> &lines) override
    {
        return m_store.save(header, lines);
    }

private:
    PurchaseInvoiceStore m_store;
};

// Registers the factory while this file's statics are initialized, after which
// PurchaseInvoiceStorage::make returns a store instead of null.
[[maybe_unused]] const bool registered = [] {
    PurchaseInvoiceStorage::setFactory([](Db &db) { return std::make_unique<StoreStorage>(db); });
    return true;
}();

} // namespace

} // namespace lumerak
