// A small book for the purchase order tests: vendors (one with an apostrophe,
// one whose name holds "%", one of another branch), units with and without
// sizes, items bought by the box, and stored orders of this and another
// branch; the shared state of a signed-in user of company 001, branch 01.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"

#include <QDate>
#include <QDateTime>

namespace lumerak::test {

// Helpers for the purchase order tests: they set the signed-in session and write vendors, units,
// products and stored orders straight into the tables.
struct PurchaseFixture {
    static void setState(const QString &bahasa = QStringLiteral("EN"), int tipePPNBeli = 2)
    {
        AppState &a = AppState::instance();
        // Clears the singleton first, so no setting left by an earlier test carries over.
        a.reset();
        a.NamaAplikasi = AppState::productName();
        a.Bahasa = bahasa;
        // Loads the message texts in the chosen language; Bahasa is set on the same state just
        // before.
        ParameterLoader::LoadPesan(a, bahasa);
        a.SesiNoUser = QStringLiteral("01");
        // Company 001 matches the KodePerusahaan that supplier and order write.
        a.SesiKodePerusahaan = QStringLiteral("001");
        a.SesiKodeCabang = QStringLiteral("01");
        a.SesiUbahHarga = false; // purchase prices are typed whatever the sales right says
        a.SesiUbahDiscount = false;
        a.FormatTanggal = QStringLiteral("dd/mm/yyyy");
        // Tax is ten percent; the purchase tax type comes from the argument, while the sales tax
        // type is fixed at 2.
        a.PersenPPN = 10;
        a.TipePPNBeli = tipePPNBeli;
        a.TipePPNJual = 2;
        a.SimbolMataUang = QStringLiteral("Rp");
    }

    static void supplier(Db &db, const QString &code, const QString &name, const QString &phone,
                         const QString &branch = QStringLiteral("01"))
    {
        // The company is always '001'; only the branch varies, and V009 uses '02' to stand outside
        // the signed-in branch.
        db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, Alamat_1, Alamat_2, Alamat_3, Kota, Telp, "
                               "KodePerusahaan, KodeCabang) VALUES (?, ?, ?, ?, ?, ?, ?, '001', ?)"),
                {code, name, QStringLiteral("Jl. Dua"), QStringLiteral("RT 3"), QStringLiteral("Blok D"),
                 QStringLiteral("Bogor"), phone, branch});
    }

    // An item bought in boxes of pecahanBeli stock units and sold in packs of pecahanJual.
    static void product(Db &db, const QString &code, const QString &name, const QString &satuanBeli, double hargaBeli,
                        double pecahanBeli = 1, const QString &satuan = QStringLiteral("PCS"),
                        const QString &satuanJual = QStringLiteral("PAK"), double pecahanJual = 6)
    {
        // The stock unit's own Pecahan is always 1, and HargaJual and Tipe are 0; PecahanBeli and
        // PecahanJual give how many stock units a purchase or sales unit holds.
        db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, SatuanBeli, HargaBeli, PecahanBeli, "
                               "Satuan, Pecahan, SatuanJual, PecahanJual, HargaJual, Tipe) "
                               "VALUES (?, ?, 'details', ?, ?, ?, ?, 1, ?, ?, 0, 0)"),
                {code, name, satuanBeli, hargaBeli, pecahanBeli, satuan, satuanJual, pecahanJual});
    }

    static void unit(Db &db, const QString &name, const QString &symbol, int dimensi, const QString &l1 = {},
                     const QString &l2 = {})
    {
        // Dimensi counts the sizes a unit needs; Label1 and Label2 name them, and Label3 is left
        // empty.
        db.exec(QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi, Label1, Label2, Label3) "
                               "VALUES (?, ?, ?, ?, ?, '')"),
                {name, symbol, dimensi, l1, l2});
    }

    // Field defaults give an open, unpaid order of V001 in branch 01; tests set number and total.
    struct Order {
        QString number;
        QString supplier = QStringLiteral("V001");
        QString branch = QStringLiteral("01");
        QDate date = QDate(2024, 5, 6);
        double total = 0;
        bool bill = false, take = false, paid = false, canceled = false;
        double bayar = 0;
        bool diJurnal = false;
    };
    static void order(Db &db, const Order &o)
    {
        // Bruto, Netto and Total all take the total, tax and discount are 0, and Saldo is total
        // minus bayar, so total 5000 with bayar 2000 stores 3000; the due date is thirty days on.
        db.exec(QStringLiteral("INSERT INTO PO (NoPO, TglPO, TglJtp, KodeSup, Ket, Bruto, Netto, PPN, Disc, Total, "
                               "Bayar, Saldo, nPPN, TypeTaxBeli, BILL, TAKE, PAID, CANCELED, DiJurnal, "
                               "KodePerusahaan, KodeCabang) "
                               "VALUES (?, ?, ?, ?, 'stored note', ?, ?, 0, 0, ?, ?, ?, 11, 2, ?, ?, ?, ?, ?, '001', ?)"),
                {o.number, o.date, o.date.addDays(30), o.supplier, o.total, o.total, o.total, o.bayar,
                 o.total - o.bayar, o.bill, o.take, o.paid, o.canceled, o.diJurnal, o.branch});
    }
    static void orderLine(Db &db, const QString &number, int place, const QString &code, double qty,
                          const QString &unit, double price, double qty2 = 1, double disc = 0, double nDis = 0,
                          const QString &branch = QStringLiteral("01"))
    {
        // Bruto is qty × price, and Netto and Total subtract disc as an amount; 2 at 50,000 with
        // disc 10,000 gives 100,000 and 90,000. Length and width are fixed at 1, and place becomes
        // NoUrutNota.
        db.exec(QStringLiteral("INSERT INTO PODetail (NoPO, KodeBrg, Diskripsi, Qty, Satuan, Panjang, Lebar, Qty2, "
                               "Harga, Disc, nDis, Bruto, Netto, Total, ItemMerk, NoUrutNota, KodePerusahaan, "
                               "KodeCabang) VALUES (?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, 'NOTE', ?, '001', ?)"),
                {number, code, QStringLiteral("Item ") + code, qty, unit, qty2, price, disc, nDis, qty * price,
                 qty * price - disc, qty * price - disc, place, branch});
    }

    // The books most tests start from.
    static void book(Db &db)
    {
        supplier(db, QStringLiteral("V001"), QStringLiteral("Sumber Makmur"), QStringLiteral("0811"));
        // The phone field holds the text "V001", the same as another vendor's code.
        supplier(db, QStringLiteral("V002"), QStringLiteral("Toko O'Neil"), QStringLiteral("V001"));
        // A name with "%" and a name made of digits sit beside the plain vendors.
        supplier(db, QStringLiteral("V003"), QStringLiteral("100% Kertas"), QStringLiteral("0813"));
        supplier(db, QStringLiteral("V004"), QStringLiteral("1000 Kardus"), QStringLiteral("0814"));
        supplier(db, QStringLiteral("V009"), QStringLiteral("Cabang Lain"), QStringLiteral("0819"), QStringLiteral("02"));
        unit(db, QStringLiteral("Box"), QStringLiteral("BOX"), 0);
        unit(db, QStringLiteral("Pieces"), QStringLiteral("PCS"), 0);
        unit(db, QStringLiteral("Pack"), QStringLiteral("PAK"), 0);
        // Square metre is the only unit with sizes, two of them, labelled Length and Width; the
        // other units have Dimensi 0.
        unit(db, QStringLiteral("Square metre"), QStringLiteral("M2"), 2, QStringLiteral("Length"), QStringLiteral("Width"));
        // Bought by the box of 12 at 50,000; stock in pieces; sold by the pack of 6.
        product(db, QStringLiteral("P1"), QStringLiteral("Paper A4"), QStringLiteral("BOX"), 50000, 12);
        // Bought by the square metre.
        product(db, QStringLiteral("G2"), QStringLiteral("Glass"), QStringLiteral("M2"), 100, 1, QStringLiteral("M2"),
                QStringLiteral("M2"), 1);
        // Screws are bought by the box of 100 at 2,000, stocked in pieces and, by the defaults,
        // sold by the pack of 6.
        product(db, QStringLiteral("S3"), QStringLiteral("Screws"), QStringLiteral("BOX"), 2000, 100);
    }
};

} // namespace lumerak::test
