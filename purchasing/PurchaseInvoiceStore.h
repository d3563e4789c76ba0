// The purchase invoice's save (the window's PurchaseInvoiceStorage): one unit
// of work for the order behind a direct purchase and the invoice with every
// effect. Checks first, inside the unit and before any write: the order's row
// held (so two workstations billing one order take turns), every item a
// product (the products held and read once, in code order), the order of the
// signed-in company and branch, neither billed nor cancelled, no invoice under
// the number yet, the vendor (of the signed-in company and branch for a
// direct purchase, any for an order's invoice).
// A direct purchase (no order bears the number) writes its order (PO,
// PODetail, billed) under a number drawn in the unit; an order taken onto the
// screen is only marked billed. The invoice (Faktur, one FakturDetail per line)
// carries the lines priced again by the document's tax mode and rate at cents
// (total = net + tax), the header their sums, Bayar 0, Saldo = Total; the
// vendor's SaldoAkhir rises by the total. The lines bring their goods in
// through StockEffects::receiveLines and each is a purchase layer: QtySisa in
// stock units, the stock-card row it came in with (PersediaanID). There is no
// undo: a purchase invoice is neither cancelled nor deleted.
//   PurchaseInvoiceStore store(db, PurchaseSettings::fromAppState());
//   auto r = store.save(header, lines);  // r.number: the number it was stored under
#pragma once

#include "core/Db.h"
#include "purchasing/PurchaseInvoiceData.h"

#include <QList>
#include <QString>

namespace lumerak {

// What the purchase stores need of the signed-in state.
struct PurchaseSettings {
    QString company;      // SesiKodePerusahaan
    QString branch;       // SesiKodeCabang
    QString noUser;       // SesiNoUser
    QString headerAlamat1; // the branch's address lines, for blank shipping addresses
    QString headerAlamat2;

    static PurchaseSettings fromAppState();
};

// A line as stored: the grid's line with its quantities and amounts.
struct PurchasePricedLine {
    PurchaseInvoiceLine line;
    double pricingQty = 0; // quantity x the sizes its unit shows (QtyOrder)
    double stockQty = 0;   // pricing quantity x unit factor: the layer, in stock units
    double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0; // at cents
    double nDis = 0;       // discount percent of the gross
};

class PurchaseInvoiceStore {
public:
    using Result = PurchaseInvoiceResult;
    using Outcome = PurchaseInvoiceResult::Outcome;

    PurchaseInvoiceStore(Db &db, PurchaseSettings settings);

    Result save(const PurchaseInvoiceHeader &header, const QList<PurchaseInvoiceLine> &lines);

    // A line's amounts by the tax mode (1: prices include the tax) and percent,
    // each to cents: with the tax in the price the total is rounded and the
    // net follows, otherwise the net; total = net + tax. dimensi: the unit's.
    static PurchasePricedLine price(const PurchaseInvoiceLine &line, int dimensi, int typeTaxBeli, double nPPN);

private:
    Result refuse(const QString &number, const QString &message);
    Db &m_db;
    PurchaseSettings m_settings;
};

} // namespace lumerak
