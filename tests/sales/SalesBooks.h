// Small books for the sales tests: products with their stock card and
// purchase layers, units, customers, sales orders, cash accounts and
// receipts, written straight into the tables.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"
#include "sales/InvoiceStore.h"
#include "tests/ledger/LedgerBooks.h"

#include <QDate>
#include <cmath>

namespace lumerak::test {

// English messages and the signed-in company, branch and user.
inline void signInForSales(const QString &bahasa = QStringLiteral("EN"))
{
    // AppState is not reset here, so any field not set below keeps whatever an earlier setup left
    // in the singleton.
    AppState &s = AppState::instance();
    ParameterLoader::LoadPesan(s, bahasa);
    s.Bahasa = bahasa;
    s.JudulPesan = AppState::productName();
    s.SesiKodePerusahaan = QStringLiteral("01");
    s.SesiKodeCabang = QStringLiteral("01");
    s.SesiNoUser = QStringLiteral("07");
}

// Company, branch and user match those set by signInForSales, so the store and the session name
// the same place. Only the costing method varies; the sales tax type is fixed at 2.
inline SalesSettings salesSettings(int metodeHPP)
{
    SalesSettings st;
    st.company = QStringLiteral("01");
    st.branch = QStringLiteral("01");
    st.noUser = QStringLiteral("07");
    st.metodeHPP = metodeHPP;
    st.tipePPNJual = 2;
    return st;
}

// A row holds the defaults for a product: type 1, not a service, and sold by BOX at a factor of 1
// with no price.
struct ProductRow {
    QString code;
    double onHand = 0;
    double hppRata = 0;
    int tipe = 1;
    bool jasa = false;
    QString satuanJual = QStringLiteral("BOX");
    double pecahanJual = 1;
    double hargaJual = 0;
};

inline void addProduct(Db &db, const ProductRow &p)
{
    // The stock unit is always PCS with factor 1, and only the sale unit comes from the row.
    // OnOrder and QGudang start at zero, and the three account codes are fixed.
    db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, SatuanJual, PecahanJual, "
                           "HargaJual, Jasa, Tipe, OnHand, OnOrder, QGudang, HPPRata, KodeAcc1, KodeAcc2, KodeAcc3) "
                           "VALUES (?, ?, 'J1', 'PCS', 1, ?, ?, ?, ?, ?, ?, 0, 0, ?, '1130', '4110', '6110')"),
            {p.code, QStringLiteral("Item ") + p.code, p.satuanJual, p.pecahanJual, p.hargaJual, p.jasa, p.tipe, p.onHand,
             p.hppRata});
}

// An opening stock-card row carrying the quantity as open (QtySisa).
inline qint64 addCardIn(Db &db, const QString &code, double qty, double harga, const QString &noJurnal = QStringLiteral("OPEN"))
{
    // QtySisa is set equal to qty, so the whole quantity is open. Saldo copies the product's
    // current OnHand, or 0 when no such product exists, so the product should be added first.
    db.exec(QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, Qty1, Harga1, "
                           "QtySisa, Qty2, Harga2, Saldo) VALUES (?, '', ?, 'IN', ?, ?, ?, ?, ?, 0, 0, "
                           "COALESCE((SELECT OnHand FROM Produk WHERE KodeBrg = ?), 0))"),
            {noJurnal, QDate(2024, 3, 1), code, QStringLiteral("Item ") + code, qty, harga, qty, code});
    // Returns the highest ID in the table, which is the row just written as long as IDs only grow
    // and nothing else inserts in between.
    return db.scalar(QStringLiteral("SELECT MAX(ID) FROM Persediaan")).toLongLong();
}

// A purchase layer: Qty x Qty2 stock units bought for netto, qtySisa of them left.
inline qint64 addLayer(Db &db, const QString &noFaktur, const QString &code, double qty, double qty2, double netto,
                       double qtySisa, double total = -1)
{
    // A negative total, which is the default, stores netto as the total. JurnalID is derived from
    // the invoice number, so "F1" gets "J-F1".
    db.exec(QStringLiteral("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2, Satuan, Netto, Total, QtySisa, JurnalID) "
                           "VALUES (?, ?, ?, ?, 'PCS', ?, ?, ?, ?)"),
            {noFaktur, code, qty, qty2, netto, total < 0 ? netto : total, qtySisa, QStringLiteral("J-") + noFaktur});
    return db.scalar(QStringLiteral("SELECT MAX(ID) FROM FakturDetail")).toLongLong();
}

inline void addUnit(Db &db, const QString &simbol, int dimensi)
{
    // The symbol is written as both name and symbol, and the two size labels are fixed.
    db.exec(QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi, Label1, Label2) VALUES (?, ?, ?, 'L', 'W')"),
            {simbol, simbol, dimensi});
}

inline void addCustomer(Db &db, const QString &code, double saldo, const QString &kodeAcc = QStringLiteral("1120"))
{
    // The opening balance is zero, and the given saldo goes in as the current balance.
    db.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir, KodeAcc) VALUES (?, ?, 0, ?, ?)"),
            {code, QStringLiteral("Customer ") + code, saldo, kodeAcc});
}

inline void addOrder(Db &db, const QString &noSO, const QString &kodeCus, double total, double bayar)
{
    // PAID uses an exact compare: total 500 with bayar 500 leaves saldo 0 and counts as paid,
    // while any remainder above zero, however small, stays unpaid.
    db.exec(QStringLiteral("INSERT INTO SalesOrder (NoSO, KodeCus, Total, Bayar, Saldo, PAID, ShippingAddress1, "
                           "ShippingAddress2, ShippingAddress3, KodePerusahaan, KodeCabang) VALUES (?, ?, ?, ?, ?, ?, "
                           "'Ship 1', 'Ship 2', 'Ship 3', '01', '01')"),
            {noSO, kodeCus, total, bayar, total - bayar, total - bayar <= 0});
}

inline void addBank(Db &db, const QString &rekId, double saldo, bool prepaid = false)
{
    db.exec(QStringLiteral("INSERT INTO Bank (RekID, NamaBank, SaldoAkhir, Prepaid, KodeAcc) VALUES (?, ?, ?, ?, '1110')"),
            {rekId, QStringLiteral("Bank ") + rekId, saldo, prepaid});
}

// A receipt as the receipt stores write it: the voucher (status "" for the
// dialog, "0" for the voucher screen), money into the account, the payment
// row, the invoice and its customer lowered, and (dialog) the order.
inline void addReceipt(Db &db, const QString &noBKM, const QString &rekId, const QString &noInvoice, double jumlah,
                       const QString &status = QString(), bool newVoucher = true)
{
    const QString kodeCus = Db::toText(db.scalar(QStringLiteral("SELECT KodeCus FROM Invoice WHERE NoInvoice = ?"), {noInvoice}));
    const bool prepaid = Db::toBool(db.scalar(QStringLiteral("SELECT Prepaid FROM Bank WHERE RekID = ?"), {rekId}));
    // With newVoucher false, the amount is added to an existing voucher. One voucher can therefore
    // pay several invoices: the first call writes it and later calls pass false.
    if (newVoucher)
        db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES (?, ?, ?, ?, ?)"),
                {noBKM, QDate(2024, 3, 16), rekId, jumlah, status});
    else
        db.exec(QStringLiteral("UPDATE BKM SET Jumlah = Jumlah + ? WHERE NoBKM = ?"), {jumlah, noBKM});
    // A prepaid account is drawn down while any other account grows. For example, 300 into prepaid
    // 109 at 900 leaves 600, while into 102 at 5000 it gives 5300.
    db.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?"), {prepaid ? -jumlah : jumlah, rekId});
    db.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoInvoice, NoBKM, KodeCus, TglBKM, Jumlah) VALUES (?, ?, ?, ?, ?)"),
            {noInvoice, noBKM, kodeCus, QDate(2024, 3, 16), jumlah});
    db.exec(QStringLiteral("UPDATE Invoice SET Bayar = Bayar + ?, Saldo = Saldo - ? WHERE NoInvoice = ?"),
            {jumlah, jumlah, noInvoice});
    // PAID is computed in a second statement, after Saldo has been lowered, so the flag reads the
    // new remainder.
    db.exec(QStringLiteral("UPDATE Invoice SET PAID = (Saldo <= 0) WHERE NoInvoice = ?"), {noInvoice});
    // The customer's balance drops by the same amount as the invoice.
    db.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir - ? WHERE KodeCus = ?"), {jumlah, kodeCus});
    // Only the dialog's empty status touches an order. The order is found through the invoice's
    // CusPO, and when no order carries that number the two updates change nothing.
    if (status.isEmpty()) {
        const QString cusPO = Db::toText(db.scalar(QStringLiteral("SELECT CusPO FROM Invoice WHERE NoInvoice = ?"), {noInvoice}));
        db.exec(QStringLiteral("UPDATE SalesOrder SET Bayar = Bayar + ?, Saldo = Saldo - ? WHERE NoSO = ?"),
                {jumlah, jumlah, cusPO});
        db.exec(QStringLiteral("UPDATE SalesOrder SET PAID = (Saldo <= 0) WHERE NoSO = ?"), {cusPO});
    }
}

// The due date falls seven days after the invoice, every time is set at 10:00, and the order date
// and time equal the invoice's. The tax rate is 10.
inline InvoiceHeader invoiceHeader(const QString &no, const QString &kodeCus = QStringLiteral("C1"))
{
    InvoiceHeader h;
    h.noInvoice = no;
    h.tglInvoice = QDate(2024, 3, 15);
    h.jamInvoice = QDateTime(h.tglInvoice, QTime(10, 0));
    h.tglJtp = h.tglInvoice.addDays(7);
    h.jamJtp = QDateTime(h.tglJtp, QTime(10, 0));
    h.tglOrder = h.tglInvoice;
    h.jamOrder = h.jamInvoice;
    h.kodeCus = kodeCus;
    h.namaCus = QStringLiteral("Customer ") + kodeCus;
    h.pic = QStringLiteral(" E01 | Staff One");
    h.nPPN = 10;
    return h;
}

// A line priced with the tax added: price x pricing quantity, discount, 10% tax.
inline InvoiceLine invoiceLine(const QString &code, double qty, double harga, double pricingQty = -1, double disc = 0)
{
    InvoiceLine l;
    l.kodeBrg = code;
    l.diskripsi = QStringLiteral("Item ") + code;
    l.satuan = QStringLiteral("BOX");
    l.qty = qty;
    l.harga = harga;
    l.originalPrice = harga;
    // A negative pricingQty, which is the default, prices by qty. For example, qty 2 at 1000 with
    // pricingQty 2.5 and discount 500 gives bruto 2500, netto 2000, tax 200, total 2200 and nDis
    // 20.
    const double q = pricingQty < 0 ? qty : pricingQty;
    l.bruto = q * harga;
    l.disc = disc;
    l.netto = l.bruto - disc;
    l.ppn = l.netto * 0.1;
    l.total = l.netto + l.ppn;
    // A zero bruto gives a discount percentage of 0 instead of dividing by zero.
    l.nDis = l.bruto > 0 ? disc / l.bruto * 100 : 0;
    return l;
}

inline double num(Db &db, const QString &sql, const QVariantList &v = {}) { return Db::toDouble(db.scalar(sql, v)); }
inline qint64 count(Db &db, const QString &sql, const QVariantList &v = {}) { return db.scalar(sql, v).toLongLong(); }

} // namespace lumerak::test
