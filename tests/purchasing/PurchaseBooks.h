// Small books for the purchase tests, on top of the sales books (products,
// units, stock card): vendors of a company and branch, purchase orders,
// purchase invoice headers and lines, and a purchase saved in one call.
#pragma once

#include "purchasing/PurchaseInvoiceStore.h"
#include "tests/sales/SalesBooks.h"

namespace lumerak::test {

inline PurchaseSettings purchaseSettings()
{
    PurchaseSettings s;
    s.company = QStringLiteral("01");
    s.branch = QStringLiteral("01");
    s.noUser = QStringLiteral("07");
    s.headerAlamat1 = QStringLiteral("Branch street 1");
    s.headerAlamat2 = QStringLiteral("Branch town");
    return s;
}

inline void addSupplier(Db &db, const QString &code, double saldo = 0, const QString &company = QStringLiteral("01"),
                        const QString &branch = QStringLiteral("01"), const QString &kodeAcc = QStringLiteral("2110"))
{
    db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodePerusahaan, KodeCabang, "
                           "KodeAcc) VALUES (?, ?, 0, ?, ?, ?, ?)"),
            {code, QStringLiteral("Vendor ") + code, saldo, company, branch, kodeAcc});
}

// An open purchase order with one line (as the order store would have left it).
inline void addPurchaseOrder(Db &db, const QString &noPO, const QString &kodeSup, const QString &code, double qty,
                             double harga, bool bill = false, bool canceled = false)
{
    db.exec(QStringLiteral("INSERT INTO PO (NoPO, TglPO, KodeSup, Bruto, Netto, Total, Saldo, BILL, CANCELED, "
                           "KodePerusahaan, KodeCabang, TypeTaxBeli) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '01', '01', 2)"),
            {noPO, QDate(2024, 3, 10), kodeSup, qty * harga, qty * harga, qty * harga, qty * harga, bill, canceled});
    db.exec(QStringLiteral("INSERT INTO PODetail (NoPO, KodeSup, KodeBrg, Qty, Satuan, Harga, Netto, Total, Bruto, "
                           "QtyOrder, NoUrutNota) VALUES (?, ?, ?, ?, 'PCS', ?, ?, ?, ?, ?, 1)"),
            {noPO, kodeSup, code, qty, harga, qty * harga, qty * harga, qty * harga, qty});
}

inline PurchaseInvoiceHeader purchaseHeader(const QString &noPO, const QString &kodeSup = QStringLiteral("V1"),
                                            int typeTaxBeli = 2, double nPPN = 10)
{
    PurchaseInvoiceHeader h;
    h.noPO = noPO;
    h.cashOnDelivery = true;
    h.tglFaktur = QDate(2024, 3, 15);
    h.jamFaktur = QDateTime(h.tglFaktur, QTime(9, 30));
    h.tglJtp = h.tglFaktur.addDays(30);
    h.jamJtp = QDateTime(h.tglJtp, QTime(9, 30));
    h.kodeSup = kodeSup;
    h.noFakSup = QStringLiteral("INV-77");
    h.tglFakturSup = QDate(2024, 3, 14);
    h.shippingDate = QDate(2024, 3, 16);
    h.nPPN = nPPN;
    h.typeTaxBeli = typeTaxBeli;
    return h;
}

// A line in the stock unit unless said otherwise.
inline PurchaseInvoiceLine purchaseLine(const QString &code, double qty, double harga, double disc = 0,
                                        const QString &satuan = QStringLiteral("PCS"), double factor = 1)
{
    PurchaseInvoiceLine l;
    l.kodeBrg = code;
    l.diskripsi = QStringLiteral("Item ") + code;
    l.satuan = satuan;
    l.qty = qty;
    l.harga = harga;
    l.disc = disc;
    l.unitFactor = factor;
    return l;
}

// A direct purchase from V1 (which must exist); the number it was stored under.
inline QString buy(Db &db, const QList<PurchaseInvoiceLine> &lines, int typeTaxBeli = 2, double nPPN = 10,
                   const QDate &date = QDate(2024, 3, 15))
{
    PurchaseInvoiceHeader h = purchaseHeader(QStringLiteral("NEW"), QStringLiteral("V1"), typeTaxBeli, nPPN);
    h.tglFaktur = date;
    const auto r = PurchaseInvoiceStore(db, purchaseSettings()).save(h, lines);
    return r.ok() ? r.number : QString();
}

} // namespace lumerak::test
