// A sales day for the batch-run benchmarks, written set-based over series of
// numbers inside the caller's units: the masters (20 cash/bank accounts, two
// of them prepaid on accounts of normal side C; 2,000 customers; 500 products,
// every other one a stock product with its inventory and cost accounts), the
// day's sales invoices of one to three lines with their cost, receipt
// vouchers (customer receipts of one to three of 10,000 older open invoices,
// prepaid receipts, down payments, two-line other receipts) and sales returns
// of one to three lines. Account codes are those of BenchLedger's chart; the
// output tax account is 2120. The masters and the documents are written in a
// unit each, masters first, so each unit takes its rows in the one order of
// core/LockOrder: the masters products, then customers, then cash/bank
// accounts; the documents their own rows alone, holding the day's invoices and
// returns (LockOrder::holdDocumentSet) before the updates that total them.
//   UnitOfWork::run(db, [&](UnitOfWork &u) { salesday::writeMasters(u); });
//   UnitOfWork::run(db, [&](UnitOfWork &u) { salesday::writeInvoices(u, day, n); ... });
#pragma once

#include "core/LockOrder.h"
#include "core/UnitOfWork.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace lumerak::bench::salesday {

inline QString series(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}
// One to three lines a document, by i % 3.
inline const QString kLines = QStringLiteral(", k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 3) ");

inline void writeMasters(UnitOfWork &u)
{
    u.exec(series(500) +
           QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Tipe, KodeAcc1, KodeAcc2, KodeAcc3) "
                          "SELECT 'P' || (1000 + i), 'Product ' || i, 'J1', 'PCS', i % 2, "
                          "'11' || (i % 2 + 5) || '0', '41' || (i % 4 + 1) || '0', '61' || (i % 3 + 1) || '0' FROM n"));
    u.exec(series(2000) + QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, KodeAcc) "
                                         "SELECT 'C' || (10000 + i), 'Customer ' || i, '12' || (i % 3 + 1) || '0' FROM n"));
    // 19 and 20 prepaid, on the liability accounts 2110 and 2120.
    u.exec(series(20) +
           QStringLiteral("INSERT INTO Bank (RekID, NamaBank, KodeAcc, Prepaid) "
                          "SELECT 'B' || (100 + i), 'Bank ' || i, CASE WHEN i = 19 THEN '2110' WHEN i = 20 THEN '2120' "
                          "ELSE '11' || (i % 7 + 1) || '0' END, i > 18 FROM n"));
}

// The day's invoices 'D100001'...: net, tax, total and cost on every line.
inline void writeInvoices(UnitOfWork &u, const QDate &day, int invoices)
{
    u.exec(series(invoices) + QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, NoUser) "
                                             "SELECT 'D' || (100000 + i), ?, 'C' || (10000 + i % 2000 + 1), '01' FROM n"),
           {day});
    u.exec(series(invoices) + kLines +
               QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Diskripsi, Qty, Satuan, Harga, Netto, PPN, "
                              "Total, HPP, NoUrutNota) "
                              "SELECT 'D' || (100000 + i), 'P' || (1000 + (i * 3 + j) % 500 + 1), 'Item', j, 'PCS', 100, "
                              "100 + (i + j) % 50, 10 + (i + j) % 5, 110 + (i + j) % 50 + (i + j) % 5, 60 + j, j "
                              "FROM n, k WHERE j <= i % 3 + 1"));
    QStringList numbers;
    for (int i = 1; i <= invoices; ++i)
        numbers << QStringLiteral("D%1").arg(100000 + i);
    LockOrder::holdDocumentSet(u, DocumentHold::invoice(), numbers);
    u.exec(QStringLiteral("UPDATE Invoice SET Netto = (SELECT SUM(Netto) FROM InvoiceDetail d "
                          "WHERE d.NoInvoice = Invoice.NoInvoice), PPN = (SELECT SUM(PPN) FROM InvoiceDetail d "
                          "WHERE d.NoInvoice = Invoice.NoInvoice) WHERE TglInvoice = ?"),
           {day});
    u.exec(QStringLiteral("UPDATE Invoice SET Bruto = Netto, Total = Netto + PPN, Saldo = Netto + PPN WHERE TglInvoice = ?"),
           {day});
}

// Kinds by i % 10: 0-5 customer receipts of 1-3 invoices, 6 prepaid, 7-8 down payments, 9 other receipts.
inline void writeReceipts(UnitOfWork &u, const QDate &day, int vouchers)
{
    u.exec(series(10000) +
               QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, Saldo) "
                              "SELECT 'I' || (100000 + i), ?, 'C' || (10000 + i % 2000 + 1), 1000, 1000 FROM n"),
           {day.addDays(-10)});
    u.exec(series(vouchers) +
               QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Keterangan, Status) "
                              "SELECT 'R' || (100000 + i), ?, CASE WHEN i % 10 = 6 THEN 'B' || (119 + i % 2) "
                              "ELSE 'B' || (101 + i % 18) END, 100, 'Voucher ' || i, "
                              "CASE WHEN i % 10 IN (7, 8) THEN '' WHEN i % 10 IN (6, 9) THEN '10' ELSE '0' END FROM n"),
           {day});
    u.exec(series(vouchers) + kLines +
               QStringLiteral("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) "
                              "SELECT 'R' || (100000 + i), 'I' || (100000 + (i * 3 + j) % 10000 + 1), "
                              "'C' || (10000 + i % 2000 + 1), 10 + (i + j) % 90, ? FROM n, k "
                              "WHERE (i % 10 <= 5 AND j <= i % 3 + 1) OR (i % 10 = 6 AND j = 1)"),
           {day});
    u.exec(series(vouchers) +
               QStringLiteral("INSERT INTO SalesOrderBayar (NoBKM, NoSO, KodeCus, Jumlah, TglBKM) "
                              "SELECT 'R' || (100000 + i), 'S' || (100000 + i), 'C' || (10000 + i % 2000 + 1), "
                              "50 + i % 50, ? FROM n WHERE i % 10 IN (7, 8)"),
           {day});
    u.exec(series(vouchers) + kLines +
           QStringLiteral("INSERT INTO BKMDetail (NoBKM, KodeAcc, Jumlah) "
                          "SELECT 'R' || (100000 + i), CASE WHEN j = 1 THEN '4110' ELSE '7110' END, "
                          "CASE WHEN j = 1 THEN 60 ELSE 40 END FROM n, k WHERE i % 10 = 9 AND j <= 2"));
}

// Returns of older invoices, tax and cost on every line.
inline void writeReturns(UnitOfWork &u, const QDate &day, int returns)
{
    u.exec(series(returns) +
               QStringLiteral("INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, TglInvoice, KodeCus, NoUser) "
                              "SELECT SUBSTR('000000000' || i, -10) || '01', 'I' || (100000 + i), ?, ?, "
                              "'C' || (10000 + i % 2000 + 1), '01' FROM n"),
           {day, day.addDays(-10)});
    u.exec(series(returns) + kLines +
               QStringLiteral("INSERT INTO InvoiceReturDetail (ReturID, TglRetur, KodeBrg, Diskripsi, Qty, Satuan, Harga, "
                              "Netto, PPN, Total, nPPN, HPP, NoUrutNota) "
                              "SELECT SUBSTR('000000000' || i, -10) || '01', ?, 'P' || (1000 + (i * 3 + j) % 500 + 1), "
                              "'Item', j, 'PCS', 100, 100 + (i + j) % 50, 10 + (i + j) % 5, "
                              "110 + (i + j) % 50 + (i + j) % 5, 10, 40 + j, j FROM n, k WHERE j <= i % 3 + 1"),
           {day});
    QStringList numbers;
    for (int i = 1; i <= returns; ++i)
        numbers << QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')) + QStringLiteral("01");
    LockOrder::holdDocumentSet(u, DocumentHold::salesReturn(), numbers);
    u.exec(QStringLiteral("UPDATE InvoiceRetur SET Netto = (SELECT SUM(Netto) FROM InvoiceReturDetail d "
                          "WHERE d.ReturID = InvoiceRetur.ReturID), PPN = (SELECT SUM(PPN) FROM InvoiceReturDetail d "
                          "WHERE d.ReturID = InvoiceRetur.ReturID)"));
    u.exec(QStringLiteral("UPDATE InvoiceRetur SET Bruto = Netto, Total = Netto + PPN"));
}

} // namespace lumerak::bench::salesday
