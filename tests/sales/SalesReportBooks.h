// A small set of sales books for the sales report tests: three customers (one
// without a phone, one with an apostrophe in the name), two categories of
// products, four invoices (one cancelled, one in February, free lines on
// two), two sales orders (one cancelled), receipts, a delivery and returns.
//
// January 2024, not cancelled:
//   INV1 C.00001 10 Jan  P1 2 x 100, P2 1 x 50, P2 1 free, P1 1 free   total 250, paid 100, owes 150
//   INV2 C.00002 15 Jan  P1 3 x 100 + tax 30                           total 330, paid 330, owes 0
// cancelled: INV3 C.00001 20 Jan P1 5 (500), P2 1 free; February: INV4 C.00003 5 Feb P2 4 (200, owes 200).
// Older, still owed: INV5 C.00003 1 Oct 2023 (75), INV6 C.00001 25 Nov 2023 (40).
// Receipts: R1 12 Jan 100 for INV1 (cash, KASIR A), R2 15 Jan 330 for INV2 (transfer, KASIR B).
// INV2 delivered on 16 Jan. Returns: RT1 18 Jan of INV2, P1 1 (110, "RUSAK");
// RT2 6 Feb of INV4, P2 1 (50).
#pragma once

#include "core/Db.h"

#include <QDate>

namespace lumerak::test {

struct SalesReportBooks {
    static void write(Db &db)
    {
        db.exec("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Telp, CreditLimit) VALUES "
                "('C.00001', 'TOKO MAJU', 'JL. PASAR 1', '0812 555', 1000), "
                "('C.00002', 'BUDI O''NEIL', 'JL. KOTA 2', NULL, 0), "
                "('C.00003', 'ANI', NULL, '0811', 0)");
        db.exec("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('J1', 'BAHAN'), ('J2', 'ALAT')");
        db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Spesifikasi, Satuan) VALUES "
                "('P1', 'KAIN', 'J1', 'LEBAR 1M', 'M'), ('P2', 'GUNTING', 'J2', NULL, 'PCS')");
        struct Inv { const char *no; QDate tgl; const char *cus; double total, bayar, saldo; bool paid, canceled; const char *so; };
        const Inv invoices[] = {
            {"INV1", QDate(2024, 1, 10), "C.00001", 250, 100, 150, false, false, "SO1"},
            {"INV2", QDate(2024, 1, 15), "C.00002", 330, 330, 0, true, false, ""},
            {"INV3", QDate(2024, 1, 20), "C.00001", 500, 0, 500, false, true, ""},
            {"INV4", QDate(2024, 2, 5), "C.00003", 200, 0, 200, false, false, ""},
            {"INV5", QDate(2023, 10, 1), "C.00003", 75, 0, 75, false, false, ""},
            {"INV6", QDate(2023, 11, 25), "C.00001", 40, 0, 40, false, false, ""},
        };
        for (const Inv &i : invoices)
            db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Bruto, Netto, Total, Bayar, Saldo, PAID, CANCELED, BILL, CusPO) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {i.no, i.tgl, i.cus, i.total, i.total, i.total, i.bayar, i.saldo, i.paid, i.canceled, true, i.so});
        struct Line { const char *no; const char *brg; double qty, bruto, ppn, total; const char *satuan; };
        const Line lines[] = {
            {"INV1", "P1", 2, 200, 0, 200, "M"}, {"INV1", "P2", 1, 50, 0, 50, "PCS"},
            {"INV1", "P2", 1, 0, 0, 0, "PCS"},   {"INV1", "P1", 1, 0, 0, 0, "M"},
            {"INV2", "P1", 3, 300, 30, 330, "M"},
            {"INV3", "P1", 5, 500, 0, 500, "M"}, {"INV3", "P2", 1, 0, 0, 0, "PCS"},
            {"INV4", "P2", 4, 200, 0, 200, "PCS"},
            {"INV5", "P2", 1, 75, 0, 75, "PCS"},     {"INV6", "P2", 1, 40, 0, 40, "PCS"},
        };
        for (const Line &l : lines)
            db.exec("INSERT INTO InvoiceDetail (NoInvoice, TglInvoice, KodeBrg, Qty, Qty2, Satuan, Bruto, Disc, Netto, PPN, Total) "
                    "SELECT ?, TglInvoice, ?, ?, 1, ?, ?, 0, ?, ?, ? FROM Invoice WHERE NoInvoice = ?",
                    {l.no, l.brg, l.qty, l.satuan, l.bruto, l.bruto, l.ppn, l.total, l.no});
        // Orders: SO1 billed by INV1; SO2 cancelled.
        db.exec("INSERT INTO SalesOrder (NoSO, TglSO, KodeCus, Total, BILL, CANCELED) VALUES "
                "('SO1', ?, 'C.00001', 200, TRUE, FALSE), ('SO2', ?, 'C.00002', 50, FALSE, TRUE)",
                {QDate(2024, 1, 8), QDate(2024, 1, 9)});
        db.exec("INSERT INTO SalesOrderDetail (NoSO, TglSO, KodeBrg, Qty, Total) VALUES "
                "('SO1', ?, 'P1', 2, 200), ('SO2', ?, 'P2', 1, 50)",
                {QDate(2024, 1, 8), QDate(2024, 1, 9)});
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, Penerima, Jumlah, CaraBayar) VALUES ('R1', ?, 'KASIR A', 100, 'CASH'), "
                "('R2', ?, 'KASIR B', 330, 'TRANSFER')",
                {QDate(2024, 1, 12), QDate(2024, 1, 15)});
        db.exec("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, CaraBayar, Jumlah) VALUES "
                "('INV1', ?, 'R1', 'C.00001', 'CASH', 100), ('INV2', ?, 'R2', 'C.00002', 'TRANSFER', 330)",
                {QDate(2024, 1, 12), QDate(2024, 1, 15)});
        db.exec("INSERT INTO Collected (NoPengambilan, TglPengambilan, NoInvoice, KodeCus) VALUES ('D1', ?, 'INV2', 'C.00002')",
                {QDate(2024, 1, 16)});
        db.exec("UPDATE Invoice SET TAKE = TRUE WHERE NoInvoice = 'INV2'");
        db.exec("INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, TglInvoice, KodeCus, Total, Ket2) VALUES "
                "('RT1', 'INV2', ?, ?, 'C.00002', 110, 'RUSAK'), ('RT2', 'INV4', ?, ?, 'C.00003', 50, '')",
                {QDate(2024, 1, 18), QDate(2024, 1, 15), QDate(2024, 2, 6), QDate(2024, 2, 5)});
        db.exec("INSERT INTO InvoiceReturDetail (ReturID, TglRetur, KodeBrg, Qty, Satuan, Total) VALUES "
                "('RT1', ?, 'P1', 1, 'M', 110), ('RT2', ?, 'P2', 1, 'PCS', 50)",
                {QDate(2024, 1, 18), QDate(2024, 2, 6)});
    }
};

} // namespace lumerak::test
