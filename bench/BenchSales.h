// The books the sales benchmarks work on: many products, each with its stock
// card (the oldest rows used up) and two purchase layers, and one customer;
// or a year of sales for the sales reports. Written set-based in one unit.
#pragma once

#include "core/Db.h"
#include "core/UnitOfWork.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QString>
#include <cstdio>

namespace lumerak::bench {

inline QString numbers(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

inline const QString kCode = QStringLiteral("'P' || CAST(100000 + i AS VARCHAR(10))");

// Books in use have their statistics; a server that has just been handed a
// million rows has not, and would plan as if the tables were empty.
inline void analyse(Db &db)
{
    if (db.isPostgres())
        db.exec(QStringLiteral("ANALYZE"));
}

#define LUMERAK_TEST_DB_BENCH(var)                                                   \
    TestDatabase var;                                                                \
    if (!var.ok()) {                                                                 \
        std::fprintf(stderr, "no database: %s\n", qPrintable(var.error()));          \
        return;                                                                      \
    }

inline void stockBooks(Db &db, int products, int cardPerProduct)
{
    UnitOfWork unit(db);
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, SatuanJual, PecahanJual, "
                             "HargaJual, Tipe, OnHand, HPPRata, KodeAcc1, KodeAcc2, KodeAcc3) SELECT %1, "
                             "'PRODUCT ' || CAST(i AS VARCHAR(10)), 'J1', 'PCS', 1, 'BOX', 12, 120, 1, 1000, 11, "
                             "'1130', '4110', '6110' FROM n")
                  .arg(kCode));
    // Ten stock-card rows a product, the oldest ones used up.
    unit.exec(numbers(products * cardPerProduct) +
              QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, Qty1, Harga1, "
                             "QtySisa, Qty2, Harga2, Saldo) SELECT 'IN', '', ?, 'IN', "
                             "'P' || CAST(100000 + (i % %1) + 1 AS VARCHAR(10)), 'PRODUCT', 100, 11, "
                             "CASE WHEN i / %1 < %2 THEN 0 ELSE 100 END, 0, 0, 1000 FROM n")
                  .arg(products)
                  .arg(cardPerProduct - 3),
              {QDate(2024, 1, 1)});
    // Two purchase layers a product: 4 boxes of 12 left of the first, 50 pieces of the second.
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2, Satuan, Netto, Total, QtySisa, JurnalID) "
                             "SELECT 'F' || CAST(i AS VARCHAR(10)), %1, 10, 12, 'BOX', 1200, 1320, 48, 'J' FROM n")
                  .arg(kCode));
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2, Satuan, Netto, Total, QtySisa, JurnalID) "
                             "SELECT 'G' || CAST(i AS VARCHAR(10)), %1, 50, 1, 'PCS', 600, 660, 50, 'J' FROM n")
                  .arg(kCode));
    unit.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, SaldoAkhir, KodeAcc) VALUES ('C1', 'CUSTOMER', 0, '1120')"));
    unit.commit();
    analyse(db);
}

// A year of sales for the sales reports: `customers` customers, `invoices`
// invoices of three lines each spread over 2024 (every 50th cancelled, every
// 4th still owed in part), each with the sales order it was billed from, over
// 500 products in 10 categories.
inline void reportBooks(Db &db, int customers, int invoices)
{
    const int products = 500;
    UnitOfWork unit(db);
    // The days of the year, to give each invoice its date on either engine.
    unit.exec(QStringLiteral("CREATE TEMPORARY TABLE BenchDays (k INTEGER PRIMARY KEY, d DATE)"));
    const QDate first(2024, 1, 1);
    QString days = QStringLiteral("INSERT INTO BenchDays (k, d) VALUES ");
    QVariantList dayValues;
    for (int k = 0; k < 366; ++k) {
        days += k ? QStringLiteral(", (?, ?)") : QStringLiteral("(?, ?)");
        dayValues << k << first.addDays(k);
    }
    unit.exec(days, dayValues);
    unit.exec(numbers(10) + QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) "
                                           "SELECT 'J' || CAST(i AS VARCHAR(10)), 'CATEGORY ' || CAST(i AS VARCHAR(10)) FROM n"));
    // Three lines an invoice: line i belongs to invoice (i - 1) / 3 + 1.
    const QString invoiceNo = QStringLiteral("'01.24.' || CAST(1000000 + (i - 1) / 3 + 1 AS VARCHAR(10))");
    const QString day = QStringLiteral("(SELECT d FROM BenchDays WHERE k = ((i - 1) / 3) % 366)");
    unit.exec(numbers(invoices * 3) +
              QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, TglInvoice, KodeCus, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, "
                             "Disc, Netto, PPN, Total, ItemAmbil) SELECT %1, %2, 'C.' || CAST(10000 + 1 + ((i - 1) / 3) % %3 AS VARCHAR(10)), "
                             "'P' || CAST(100000 + 1 + i % %4 AS VARCHAR(10)), 1 + i % 5, 1, 'PCS', 100, (1 + i % 5) * 100, 0, "
                             "(1 + i % 5) * 100, (1 + i % 5) * 10, (1 + i % 5) * 110, 1 + i % 5 FROM n")
                  .arg(invoiceNo, day)
                  .arg(customers)
                  .arg(products));
    unit.exec(QStringLiteral(
        "INSERT INTO Invoice (NoInvoice, TglInvoice, CusPO, TglOrder, KodeCus, Bruto, Netto, PPN, Total, Bayar, Saldo, "
        "BILL, QC, TAKE, PAID, CANCELED) SELECT NoInvoice, MIN(TglInvoice), 'SO' || SUBSTR(NoInvoice, 7), MIN(TglInvoice), MIN(KodeCus), "
        "SUM(Bruto), SUM(Netto), SUM(PPN), SUM(Total), "
        "CASE WHEN CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 4 = 0 THEN SUM(Total) - 100 ELSE SUM(Total) END, "
        "CASE WHEN CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 4 = 0 THEN 100 ELSE 0 END, TRUE, TRUE, TRUE, "
        "CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 4 <> 0, CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 50 = 0 "
        "FROM InvoiceDetail GROUP BY NoInvoice"));
    unit.exec(QStringLiteral(
        "INSERT INTO SalesOrder (NoSO, TglSO, KodeCus, Bruto, Netto, PPN, Total, BILL, QC, TAKE, PAID, CANCELED) "
        "SELECT CusPO, TglInvoice, KodeCus, Bruto, Netto, PPN, Total, TRUE, QC, TAKE, PAID, CANCELED FROM Invoice"));
    unit.exec(QStringLiteral(
        "INSERT INTO SalesOrderDetail (NoSO, TglSO, KodeCus, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, Disc, Netto, PPN, Total) "
        "SELECT 'SO' || SUBSTR(NoInvoice, 7), TglInvoice, KodeCus, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, Disc, Netto, PPN, Total "
        "FROM InvoiceDetail"));
    // The products and customers after the documents: a unit's rows in the
    // one order (core/LockOrder).
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Spesifikasi) SELECT %1, "
                             "'PRODUCT ' || CAST(i AS VARCHAR(10)), 'J' || CAST(1 + i % 10 AS VARCHAR(10)), 'PCS', 'SPEC' FROM n")
                  .arg(kCode));
    unit.exec(numbers(customers) +
              QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Kota, Telp, CreditLimit, KodeAcc) SELECT "
                             "'C.' || CAST(10000 + i AS VARCHAR(10)), 'CUSTOMER ' || CAST(i AS VARCHAR(10)), 'JL. PASAR ' || "
                             "CAST(i AS VARCHAR(10)), 'BANDUNG', '0812' || CAST(100000 + i AS VARCHAR(10)), 5000000, '1120' FROM n"));
    unit.exec(QStringLiteral("DROP TABLE BenchDays"));
    unit.commit();
    analyse(db);
}

} // namespace lumerak::bench
