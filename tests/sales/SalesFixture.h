// A small book for the sales screen tests: customers (one a member, one with an
// apostrophe and one whose name holds "%"), staff, units with and without sizes,
// items, special-price options, and stored orders with their invoices and
// deliveries; the shared state of a signed-in user who may change prices and
// discounts.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"

#include <QDate>
#include <QDateTime>

namespace lumerak::test {

// Static writers of rows plus setState, which resets the AppState singleton and fills in the
// session that the screens read.
struct SalesFixture {
    static void setState(const QString &bahasa = QStringLiteral("EN"))
    {
        AppState &a = AppState::instance();
        a.reset();
        a.NamaAplikasi = AppState::productName();
        a.Bahasa = bahasa;
        ParameterLoader::LoadPesan(a, bahasa);
        a.SesiNoUser = QStringLiteral("01");
        a.SesiKodePerusahaan = QStringLiteral("001");
        a.SesiKodeCabang = QStringLiteral("01");
        a.SesiKodePegawai = QStringLiteral("K01");
        a.SesiNamaPegawai = QStringLiteral("Old name");
        // The user may change both prices and discounts, so the screens under test leave those
        // fields editable.
        a.SesiUbahHarga = true;
        a.SesiUbahDiscount = true;
        a.FormatTanggal = QStringLiteral("dd/mm/yyyy");
        a.PersenPPN = 10;
        a.TipePPNJual = 2;
        a.PersenExpress = 50;
        a.DiskonLangganan = 10;
        a.SimbolMataUang = QStringLiteral("Rp");
    }

    // Alamat_2 and the city are fixed. The member flag is stored in Langganan, and the first and
    // third address lines have defaults that can be overridden.
    static void customer(Db &db, const QString &code, const QString &name, const QString &phone, bool member = false,
                         const QString &a1 = QStringLiteral("Jl. Satu"), const QString &a3 = QStringLiteral("Blok C"))
    {
        db.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Alamat_2, Alamat_3, Kota, Telp, "
                               "Langganan) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {code, name, a1, QStringLiteral("RT 2"), a3, QStringLiteral("Bandung"), phone, member});
    }

    static void product(Db &db, const QString &code, const QString &name, const QString &unit, double price,
                        double pecahanJual = 1, double pecahan = 1, int tipe = 0)
    {
        // Spesifikasi is always "details". Both unit factors default to 1 and the type defaults to
        // 0.
        db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, SatuanJual, HargaJual, PecahanJual, "
                               "Pecahan, Tipe) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {code, name, QStringLiteral("details"), unit, price, pecahanJual, pecahan, tipe});
    }

    static void unit(Db &db, const QString &name, const QString &symbol, int dimensi, const QString &l1 = {},
                     const QString &l2 = {}, const QString &l3 = {})
    {
        // Labels default to empty, so a unit with Dimensi 0 has no size captions and one with
        // Dimensi 2 names its two sizes.
        db.exec(QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi, Label1, Label2, Label3) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {name, symbol, dimensi, l1, l2, l3});
    }

    static void option(Db &db, const QString &code, const QString &description, int type, double nilai, int range = 1)
    {
        db.exec(QStringLiteral("INSERT INTO SpecialPrice (Kode, Description, Type, Range, Nilai) VALUES (?, ?, ?, ?, ?)"),
                {code, description, type, range, nilai});
    }

    // The books most tests start from.
    static void book(Db &db)
    {
        customer(db, QStringLiteral("C001"), QStringLiteral("Andi Wijaya"), QStringLiteral("0811"), true);
        // This customer's phone field holds "C001", the same text as the first customer's code.
        customer(db, QStringLiteral("C002"), QStringLiteral("Budi O'Hara"), QStringLiteral("C001"));
        // The names of the third to fifth customers hold "%", a number and "_", the first and last
        // of which are wildcards in SQL LIKE patterns, beside the apostrophe of the second.
        customer(db, QStringLiteral("C003"), QStringLiteral("100% Cotton"), QStringLiteral("0813"));
        customer(db, QStringLiteral("C004"), QStringLiteral("1000 Shirts"), QStringLiteral("0814"));
        customer(db, QStringLiteral("C005"), QStringLiteral("Andi_Raya"), QStringLiteral("0815"));
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama, Jabatan) VALUES (?, ?, ?)"),
                {QStringLiteral("K01"), QStringLiteral("Sari"), QStringLiteral("Sales")});
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama, Jabatan) VALUES (?, ?, ?)"),
                {QStringLiteral("K02"), QStringLiteral("Tono"), QStringLiteral("Sales")});
        unit(db, QStringLiteral("Piece"), QStringLiteral("PCS"), 0);
        unit(db, QStringLiteral("Square metre"), QStringLiteral("M2"), 2, QStringLiteral("Length"), QStringLiteral("Width"));
        unit(db, QStringLiteral("Dozen"), QStringLiteral("DZ"), 0);
        product(db, QStringLiteral("A1"), QStringLiteral("Shirt"), QStringLiteral("PCS"), 1000);
        product(db, QStringLiteral("B2"), QStringLiteral("Banner"), QStringLiteral("M2"), 10);
        // This item is sold by the dozen, with a sale factor of 12 and a stock factor of 1.
        product(db, QStringLiteral("D3"), QStringLiteral("Socks"), QStringLiteral("DZ"), 120, 12, 1);
        option(db, QStringLiteral("01"), QStringLiteral("Rush"), 1, 10);
        option(db, QStringLiteral("02"), QStringLiteral("Friend"), 2, 10);
        // Codes "05" and "5" are distinct options: one has range 3 and value 0, the other range 2
        // and value 50.
        option(db, QStringLiteral("05"), QStringLiteral("Gift"), 3, 0, 3);
        option(db, QStringLiteral("5"), QStringLiteral("Other range"), 1, 50, 2);
    }

    struct Order {
        QString noSO;
        QString kodeCus;
        QDate tglSO;
        // A null value here is bound as a typed null date, so the due-date column gets NULL
        // instead of a value of another type.
        QVariant tglJtp;  // null for "no due date"
        bool bill = false, qc = false, take = false, paid = false, canceled = false;
        double total = 0, saldo = 0;
        QString ket;
        QString kodeSales = QStringLiteral("K01");
        int typeTax = 2;
    };

    static void order(Db &db, const Order &o)
    {
        // CusPO is always PO-7 and TglCusPO is NULL. Bruto and Netto both equal the total, while
        // tax 100, discount 50 and express 25 are fixed whatever the total. Bayar is total minus
        // saldo, so total 1000 with saldo 1000 gives 0.
        db.exec(QStringLiteral("INSERT INTO SalesOrder (NoSO, TglSO, TglJtp, KodeCus, CusPO, TglCusPO, TypeTaxJual, Ket, "
                               "Bruto, Netto, PPN, Disc, Total, Bayar, Expres, Saldo, KodeSales, BILL, QC, PAID, TAKE, "
                               "CANCELED, EXPRESS, ShippingAddress1) "
                               "VALUES (?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {o.noSO, o.tglSO, o.tglJtp.isNull() ? QVariant(QMetaType::fromType<QDate>()) : o.tglJtp, o.kodeCus, QStringLiteral("PO-7"), o.typeTax, o.ket, o.total, o.total,
                 100.0, 50.0, o.total, o.total - o.saldo, 25.0, o.saldo, o.kodeSales, o.bill, o.qc, o.paid, o.take,
                 o.canceled, false, QStringLiteral("Gudang 3")});
    }

    static void orderLine(Db &db, const QString &noSO, int urut, const QString &kode, double qty, const QString &unit,
                          double harga, double panjang, double lebar, QVariant qty2, const QString &special = {})
    {
        // Bruto and Total are both price × qty × length × width. For example, price 10, qty 4 and
        // sizes 2.5 × 2 give 200. Discount and express price are 0, ItemKe and ItemTotal are 1,
        // and a null qty2 is bound as a typed null double.
        db.exec(QStringLiteral("INSERT INTO SalesOrderDetail (NoSO, KodeBrg, Diskripsi, Qty, Satuan, Harga, Panjang, "
                               "Lebar, Qty2, HargaExpress, Bruto, Disc, Total, ItemMerk, ItemRemark, SpecialPrice, "
                               "OriginalPrice, NoUrutNota, ItemKe, ItemTotal) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {noSO, kode, kode + QStringLiteral(" item"), qty, unit, harga, panjang, lebar,
                 qty2.isNull() ? QVariant(QMetaType::fromType<double>()) : qty2, 0.0,
                 harga * qty * panjang * lebar, 0.0, harga * qty * panjang * lebar, QStringLiteral("merk"),
                 QStringLiteral("remark"), special, harga, urut, 1, 1});
    }

    static void invoice(Db &db, const QString &noInvoice, const QString &noSO, const QVariant &tgl)
    {
        // Only the number, the date and the order number stored in CusPO are written; a null date
        // goes in as a typed null date.
        db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, CusPO) VALUES (?, ?, ?)"),
                {noInvoice, tgl.isNull() ? QVariant(QMetaType::fromType<QDate>()) : tgl, noSO});
    }

    static void delivery(Db &db, const QString &no, const QString &noInvoice, const QDate &tgl)
    {
        // A delivery row ties its number and date to one invoice.
        db.exec(QStringLiteral("INSERT INTO Collected (NoPengambilan, TglPengambilan, NoInvoice) VALUES (?, ?, ?)"),
                {no, tgl, noInvoice});
    }
};

} // namespace lumerak::test
