// The books the document windows' benchmarks work on: a company with a few
// years of documents. Sales: 10,000 customers, 50,000 products and 100,000
// invoices of three lines over three months, each billed from its sales order,
// every other one packed, every third delivered, every fourth paid in part.
// Purchases (purchaseBooks): as many vendors, purchase orders of three lines
// each billed by its purchase invoice, every fourth paid, and a return for
// every tenth invoice on both sides. Written set-based, each in one unit that
// writes its documents before its products, partners and cash/bank accounts:
// a unit's rows in the one order of core/LockOrder.
#pragma once

#include "bench/BenchSales.h"
#include "core/RowInserts.h"
#include "core/SearchRowsModel.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <tuple>
#include <vector>

#include <time.h>

namespace lumerak::bench {

inline const QDate kFirst(2024, 1, 1);
inline const int kDays = 91; // January to March 2024

// The days of the quarter (BenchDays: k, d), to give each document its date on either engine.
inline void quarterDays(UnitOfWork &unit)
{
    unit.exec(QStringLiteral("CREATE TEMPORARY TABLE BenchDays (k INTEGER PRIMARY KEY, d DATE)"));
    QList<QVariantList> days;
    for (int k = 0; k < kDays; ++k)
        days.append({k, kFirst.addDays(k)});
    RowInserts::write(unit, QStringLiteral("INSERT INTO BenchDays (k, d) VALUES "), QStringLiteral("(?, ?)"), days);
}

// Every document's date of n taken from BenchDays: document (i - 1) / 3 of n.
inline QString dayOfDocument(int n)
{
    return QStringLiteral("(SELECT d FROM BenchDays WHERE k = (((i - 1) / 3) * %1) / %2)").arg(kDays).arg(n);
}

// The books written: the days dropped, the unit committed, the tables analysed.
inline void written(Db &db, UnitOfWork &unit)
{
    unit.exec(QStringLiteral("DROP TABLE BenchDays"));
    unit.commit();
    analyse(db);
}

// The median of three runs of a timed step, in milliseconds; what the last run found in *found.
inline double median3(const std::function<qint64()> &run, qint64 &found)
{
    std::vector<double> ms;
    for (int k = 0; k < 3; ++k) {
        QElapsedTimer t;
        t.start();
        found = run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[1];
}

// The processor time of this process so far (every thread), in ms: on a
// shared machine it varies less than the time on the clock.
inline double processTimeMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A search grid scrolled on to its last row: each further page read as the
// grid asks for it, timed one by one. A page should cost about the same
// wherever it starts; the last ones are set beside the first ones.
struct Scroll {
    std::vector<double> pages;     // ms on the clock, in the order read
    std::vector<double> cpuPages;  // processor ms of each
    double total = 0, cpuTotal = 0; // every page
    // The mean of n pages read first (from the start) or last.
    static double mean(const std::vector<double> &v, int n, bool last)
    {
        n = std::min<int>(n, int(v.size()));
        if (n <= 0)
            return 0;
        const auto from = last ? v.end() - n : v.begin();
        return std::accumulate(from, from + n, 0.0) / n;
    }
};

inline Scroll scrollToEnd(SearchRowsModel &model)
{
    Scroll s;
    QElapsedTimer whole;
    whole.start();
    const double cpuStart = processTimeMs();
    while (model.canFetchMore(QModelIndex())) {
        QElapsedTimer page;
        page.start();
        const double cpu = processTimeMs();
        model.fetchMore(QModelIndex());
        s.cpuPages.push_back(processTimeMs() - cpu);
        s.pages.push_back(page.nsecsElapsed() / 1e6);
    }
    s.total = whole.nsecsElapsed() / 1e6;
    s.cpuTotal = processTimeMs() - cpuStart;
    return s;
}

// Prints the first and the last pages of a scroll (one, and the mean of ten;
// on the clock and in processor time), with the target: the last within
// twice the first (judged by processor time, which the machine's other work
// disturbs less).
inline void printPages(const Scroll &s, int pageRows)
{
    if (s.pages.empty())
        return;
    const double first = Scroll::mean(s.pages, 10, false), last = Scroll::mean(s.pages, 10, true);
    const double cpuFirst = Scroll::mean(s.cpuPages, 10, false), cpuLast = Scroll::mean(s.cpuPages, 10, true);
    std::printf("  %-54s %8.1f ms  (pages of %d rows; the first ten %.1f ms each, processor %.1f ms)\n",
                "scroll: first later page", s.pages.front(), pageRows, first, cpuFirst);
    std::printf("  %-54s %8.1f ms  (the last ten %.1f ms each, processor %.1f ms: %.2f times the first ten, processor "
                "%.2f; target < 2) %s\n",
                "scroll: last page", s.pages.back(), last, cpuLast, first > 0 ? last / first : 0.0,
                cpuFirst > 0 ? cpuLast / cpuFirst : 0.0, cpuFirst > 0 && cpuLast < 2 * cpuFirst ? "met" : "MISSED");
    std::printf("  %-54s %8.1f ms  (processor %.1f ms)\n", "scroll: every later page", s.total, s.cpuTotal);
    std::fflush(stdout);
}

inline void screenBooks(Db &db, int customers, int products, int invoices)
{
    UnitOfWork unit(db);
    quarterDays(unit);
    unit.exec(numbers(10) + QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) "
                                           "SELECT 'J' || CAST(i AS VARCHAR(10)), 'CATEGORY ' || CAST(i AS VARCHAR(10)) FROM n"));
    // Three lines an invoice: line i belongs to invoice (i - 1) / 3 + 1.
    const QString invoiceNo = QStringLiteral("'01.24.' || CAST(1000000 + (i - 1) / 3 + 1 AS VARCHAR(10))");
    const QString day = dayOfDocument(invoices);
    unit.exec(numbers(invoices * 3) +
              QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, TglInvoice, KodeCus, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, "
                             "Disc, Netto, PPN, Total, ItemQC, ItemAmbil, NoUrutNota) SELECT %1, %2, "
                             "'C.' || CAST(10000 + 1 + ((i - 1) / 3) % %3 AS VARCHAR(10)), "
                             "'P' || CAST(100000 + 1 + (i * 7) % %4 AS VARCHAR(10)), 1 + i % 5, 1, 'PCS', 100, (1 + i % 5) * 100, 0, "
                             "(1 + i % 5) * 100, (1 + i % 5) * 10, (1 + i % 5) * 110, "
                             "CASE WHEN ((i - 1) / 3) % 2 = 0 THEN 1 + i % 5 ELSE 0 END, "
                             "CASE WHEN ((i - 1) / 3) % 3 = 0 THEN 1 + i % 5 ELSE 0 END, 1 + (i - 1) % 3 FROM n")
                  .arg(invoiceNo, day)
                  .arg(customers)
                  .arg(products));
    unit.exec(QStringLiteral(
        "INSERT INTO Invoice (NoInvoice, TglInvoice, TglJtp, CusPO, TglOrder, KodeCus, Bruto, Netto, PPN, Total, Bayar, Saldo, "
        "BILL, QC, TAKE, PAID, PcsSisa) SELECT NoInvoice, MIN(TglInvoice), MIN(TglInvoice), 'SO' || SUBSTR(NoInvoice, 7), MIN(TglInvoice), "
        "MIN(KodeCus), SUM(Bruto), SUM(Netto), SUM(PPN), SUM(Total), "
        "CASE WHEN CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 4 = 0 THEN 100 ELSE 0 END, "
        "CASE WHEN CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 4 = 0 THEN SUM(Total) - 100 ELSE SUM(Total) END, TRUE, "
        "CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 2 = 1, CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 3 = 2, FALSE, "
        "SUM((Qty - ItemAmbil) * COALESCE(Qty2, 1)) FROM InvoiceDetail GROUP BY NoInvoice"));
    unit.exec(QStringLiteral(
        "INSERT INTO SalesOrder (NoSO, TglSO, KodeCus, Bruto, Netto, PPN, Total, BILL) "
        "SELECT CusPO, TglInvoice, KodeCus, Bruto, Netto, PPN, Total, TRUE FROM Invoice"));
    unit.exec(QStringLiteral(
        "INSERT INTO SalesOrderDetail (NoSO, TglSO, KodeCus, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, Disc, Netto, PPN, Total, "
        "NoUrutNota) SELECT 'SO' || SUBSTR(NoInvoice, 7), TglInvoice, KodeCus, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, Disc, "
        "Netto, PPN, Total, NoUrutNota FROM InvoiceDetail"));
    // A packing for every other invoice, a delivery for every third, the day after.
    const QString dayAfter = db.isPostgres() ? QStringLiteral("TglInvoice + 1") : QStringLiteral("DATE(TglInvoice, '+1 day')");
    unit.exec(QStringLiteral("INSERT INTO QC (NoQC, TglQC, NoInvoice) SELECT 'Q' || SUBSTR(NoInvoice, 7), %1, NoInvoice "
                             "FROM Invoice WHERE QC")
                  .arg(dayAfter));
    unit.exec(QStringLiteral("INSERT INTO Collected (NoPengambilan, TglPengambilan, NoInvoice, KodeCus) "
                             "SELECT 'T' || SUBSTR(NoInvoice, 7), %1, NoInvoice, KodeCus FROM Invoice WHERE TAKE")
                  .arg(dayAfter));
    unit.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) "
                             "SELECT 'R' || SUBSTR(NoInvoice, 7), NoInvoice, KodeCus, Bayar, TglInvoice FROM Invoice WHERE Bayar > 0"));
    // The products and customers after the documents: a unit's rows in the
    // one order (core/LockOrder).
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, SatuanJual, PecahanJual, "
                             "HargaJual, Tipe, KodeAcc1, KodeAcc2, KodeAcc3) SELECT %1, "
                             "'PRODUCT ' || CAST(i AS VARCHAR(10)), 'J' || CAST(1 + i % 10 AS VARCHAR(10)), 'PCS', 1, "
                             "'PCS', 1, 100, i % 2, '1130', '4110', '6110' FROM n")
                  .arg(kCode));
    unit.exec(numbers(customers) +
              QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Kota, Telp, CreditLimit, KodeAcc) SELECT "
                             "'C.' || CAST(10000 + i AS VARCHAR(10)), 'CUSTOMER ' || CAST(i AS VARCHAR(10)), 'JL. PASAR ' || "
                             "CAST(i AS VARCHAR(10)), 'BANDUNG', '0812' || CAST(100000 + i AS VARCHAR(10)), 5000000, '1120' FROM n"));
    written(db, unit);
}

// The purchase side beside screenBooks' sales (same quarter): vendors, orders
// of three lines each billed by its purchase invoice (of the order's number),
// every fourth invoice paid by a supplier payment voucher, a return for every
// tenth purchase and sales invoice, and the customer payment vouchers behind
// the sales invoices' payments.
inline void purchaseBooks(Db &db, int vendors, int orders, int products)
{
    UnitOfWork unit(db);
    quarterDays(unit);
    const QString orderNo = QStringLiteral("'PO.24.' || CAST(1000000 + (i - 1) / 3 + 1 AS VARCHAR(10))");
    const QString day = dayOfDocument(orders);
    unit.exec(numbers(orders * 3) +
              QStringLiteral("INSERT INTO PODetail (NoPO, TglPO, KodeSup, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, Disc, Netto, "
                             "PPN, Total, ItemBill, NoUrutNota) SELECT %1, %2, "
                             "'S.' || CAST(10000 + 1 + ((i - 1) / 3) % %3 AS VARCHAR(10)), "
                             "'P' || CAST(100000 + 1 + (i * 11) % %4 AS VARCHAR(10)), 1 + i % 5, 1, 'PCS', 80, (1 + i % 5) * 80, 0, "
                             "(1 + i % 5) * 80, (1 + i % 5) * 8, (1 + i % 5) * 88, 1 + i % 5, 1 + (i - 1) % 3 FROM n")
                  .arg(orderNo, day)
                  .arg(vendors)
                  .arg(products));
    unit.exec(QStringLiteral(
        "INSERT INTO PO (NoPO, TglPO, TglJtp, KodeSup, Bruto, Netto, PPN, Total, Bayar, Saldo, BILL, TAKE, PAID) "
        "SELECT NoPO, MIN(TglPO), MIN(TglPO), MIN(KodeSup), SUM(Bruto), SUM(Netto), SUM(PPN), SUM(Total), 0, SUM(Total), TRUE, "
        "TRUE, FALSE FROM PODetail GROUP BY NoPO"));
    unit.exec(QStringLiteral(
        "INSERT INTO FakturDetail (NoFaktur, TglFaktur, KodeSup, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, Disc, Netto, PPN, "
        "Total, QtySisa, NoUrutNota) SELECT NoPO, TglPO, KodeSup, KodeBrg, Qty, Qty2, Satuan, Harga, Bruto, Disc, Netto, PPN, "
        "Total, Qty, NoUrutNota FROM PODetail"));
    unit.exec(QStringLiteral(
        "INSERT INTO Faktur (NoFaktur, TglFaktur, TglJtp, NoFakSup, TglFakturSup, ShippingDate, KodeSup, Bruto, Netto, PPN, "
        "Total, Bayar, Saldo, BILL, TAKE, PAID) SELECT NoPO, TglPO, TglJtp, 'INV/' || SUBSTR(NoPO, 7), TglPO, TglPO, KodeSup, "
        "Bruto, Netto, PPN, Total, CASE WHEN CAST(SUBSTR(NoPO, 7) AS INTEGER) % 4 = 0 THEN 100 ELSE 0 END, "
        "CASE WHEN CAST(SUBSTR(NoPO, 7) AS INTEGER) % 4 = 0 THEN Total - 100 ELSE Total END, TRUE, TRUE, FALSE FROM PO"));
    unit.exec(QStringLiteral(
        "INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Penerima, RekID, Jumlah, Status) SELECT TglFaktur, 'K' || SUBSTR(NoFaktur, 7), "
        "'CASH', 'VENDOR', '1', Bayar, '0' FROM Faktur WHERE Bayar > 0"));
    unit.exec(QStringLiteral(
        "INSERT INTO FakturBayar (NoFaktur, TglBKK, NoBKK, RekID, KodeSup, CaraBayar, Jumlah) SELECT NoFaktur, TglFaktur, "
        "'K' || SUBSTR(NoFaktur, 7), '1', KodeSup, 'CASH', Bayar FROM Faktur WHERE Bayar > 0"));
    unit.exec(QStringLiteral(
        "INSERT INTO BKM (TglBKM, NoBKM, CaraBayar, Penerima, RekID, Jumlah, Status) SELECT MIN(TglBKM), NoBKM, 'CASH', "
        "'CASHIER', '1', SUM(Jumlah), '0' FROM InvoiceBayar GROUP BY NoBKM"));
    // A return of one line for every tenth invoice, on both sides.
    unit.exec(QStringLiteral(
        "INSERT INTO FakturRetur (NoFaktur, NoPO, TglFaktur, TglPO, KodeSup, Bruto, Netto, Total) SELECT 'RB' || SUBSTR(NoFaktur, 7), "
        "NoFaktur, TglFaktur, TglFaktur, KodeSup, 80, 80, 88 FROM Faktur WHERE CAST(SUBSTR(NoFaktur, 7) AS INTEGER) % 10 = 0"));
    unit.exec(QStringLiteral(
        "INSERT INTO FakturReturDetail (NoFaktur, TglFaktur, KodeBrg, Qty, Satuan, Harga, Total, Bruto, Netto, NoUrutNota) "
        "SELECT r.NoFaktur, r.TglFaktur, d.KodeBrg, 1, 'PCS', 80, 88, 80, 80, 1 FROM FakturRetur r "
        "INNER JOIN FakturDetail d ON d.NoFaktur = r.NoPO AND d.NoUrutNota = 1"));
    unit.exec(QStringLiteral(
        "INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, TglInvoice, KodeCus, Bruto, Netto, Total) SELECT "
        "'RJ' || SUBSTR(NoInvoice, 7), NoInvoice, TglInvoice, TglInvoice, KodeCus, 100, 100, 110 FROM Invoice "
        "WHERE CAST(SUBSTR(NoInvoice, 7) AS INTEGER) % 10 = 0"));
    unit.exec(QStringLiteral(
        "INSERT INTO InvoiceReturDetail (ReturID, TglRetur, KodeBrg, Qty, Satuan, Harga, Total, Bruto, NoUrutNota) "
        "SELECT r.ReturID, r.TglRetur, d.KodeBrg, 1, 'PCS', 100, 110, 100, 1 FROM InvoiceRetur r "
        "INNER JOIN InvoiceDetail d ON d.NoInvoice = r.NoInvoice AND d.NoUrutNota = 1"));
    // The vendors after the documents, in the one order.
    unit.exec(numbers(vendors) +
              QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, Alamat_1, Kota, Telp, KodeAcc) SELECT "
                             "'S.' || CAST(10000 + i AS VARCHAR(10)), 'VENDOR ' || CAST(i AS VARCHAR(10)), 'JL. GUDANG ' || "
                             "CAST(i AS VARCHAR(10)), 'JAKARTA', '0813' || CAST(100000 + i AS VARCHAR(10)), '2110' FROM n"));
    written(db, unit);
}

// The cash windows' own vouchers beside the books, as many of each kind as
// there are invoices (n), over the same quarter: cost payments of two cost
// lines (status 10), cost advances paid out (11, a payment and its receipt
// into the prepaid account), each settled by a voucher of two actual costs
// (every other one an overplus, 12, the others a shortage, 13), transfers
// between two cash/bank accounts (21, a payment and its receipt), other
// payments (14) and other receipts (10) of two account lines, and write-off
// requests of two products; with 20 cash/bank accounts, 50 cost items in 5
// categories and 20 accounts to charge.
inline void cashBooks(Db &db, int n, int products)
{
    UnitOfWork unit(db);
    quarterDays(unit);
    unit.exec(numbers(5) + QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) "
                                          "SELECT 'JB' || CAST(i AS VARCHAR(10)), 'COST CATEGORY ' || CAST(i AS VARCHAR(10)) FROM n"));
    unit.exec(numbers(50) + QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) SELECT "
                                           "'B' || CAST(100 + i AS VARCHAR(10)), 'COST ' || CAST(i AS VARCHAR(10)), "
                                           "'JB' || CAST(1 + i % 5 AS VARCHAR(10)), '6110' FROM n"));
    unit.exec(numbers(20) + QStringLiteral("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail) SELECT "
                                           "CAST(6200 + i AS VARCHAR(10)), 'ACCOUNT ' || CAST(6200 + i AS VARCHAR(10)), 'D', TRUE "
                                           "FROM n WHERE NOT EXISTS (SELECT 1 FROM AccountTab a WHERE a.KodeAcc = "
                                           "CAST(6200 + i AS VARCHAR(10)))"));
    // Two rows a voucher where a voucher has two lines: row i belongs to
    // voucher (i - 1) / 2 + 1; otherwise row i is voucher i. Numbered per user
    // (ten digits and the user number) with a letter of its kind; dated over
    // the quarter by the voucher's place among the n.
    const QString perLine = QStringLiteral("((i - 1) / 2 + 1)"), perRow = QStringLiteral("i");
    auto number = [](const char *kind, const QString &voucher) {
        return QStringLiteral("'%1' || CAST(1000000000 + %2 AS VARCHAR(12)) || '07'").arg(QLatin1String(kind), voucher);
    };
    auto dayOf = [&](const QString &voucher) {
        return QStringLiteral("(SELECT d FROM BenchDays WHERE k = ((%1 - 1) * %2) / %3)").arg(voucher).arg(kDays).arg(n);
    };
    auto bankOf = [](const QString &voucher) { return QStringLiteral("CAST(1 + %1 % 19 AS VARCHAR(10))").arg(voucher); };
    // Cost payments and other payments: one row per line, the voucher's total in Jumlah.
    for (const auto &[kind, status, code] :
         {std::tuple{"C", "10", "'B' || CAST(101 + i % 50 AS VARCHAR(10))"},
          std::tuple{"P", "14", "CAST(6201 + i % 20 AS VARCHAR(10))"}})
        unit.exec(numbers(2 * n) +
                      QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, Jumlah, KodeBiaya, "
                                     "KodeJenisBiaya, JumlahBiaya, TglJtp, DiJurnal, Status, Accepted, NoAccepted) SELECT %1, %2, "
                                     "'CASH', 'PAID FOR ' || CAST(i AS VARCHAR(10)), 'PAYEE ' || CAST(%6 % 500 AS VARCHAR(10)), "
                                     "%3, 300, %4, 'JB' || CAST(1 + (i % 50) % 5 AS VARCHAR(10)), "
                                     "CASE WHEN i % 2 = 1 THEN 100 ELSE 200 END, %1, FALSE, '%5', TRUE, '' FROM n")
                          .arg(dayOf(perLine), number(kind, perLine), bankOf(perLine), QLatin1String(code),
                               QLatin1String(status), perLine));
    // Other receipts: the voucher, then two account lines.
    unit.exec(numbers(n) + QStringLiteral("INSERT INTO BKM (TglBKM, NoBKM, CaraBayar, Keterangan, Penyetor, RekID, Jumlah, "
                                          "TglJtp, DiJurnal, Status) SELECT %1, %2, 'CASH', 'RECEIVED', 'PAYER ' || "
                                          "CAST(i % 500 AS VARCHAR(10)), %3, 300, %1, FALSE, '10' FROM n")
                               .arg(dayOf(perRow), number("R", perRow), bankOf(perRow)));
    unit.exec(numbers(2 * n) + QStringLiteral("INSERT INTO BKMDetail (NoBKM, KodeAcc, NamaAcc, Jumlah, DiJurnal) SELECT %1, "
                                              "CAST(6201 + i % 20 AS VARCHAR(10)), 'ACCOUNT', "
                                              "CASE WHEN i % 2 = 1 THEN 100 ELSE 200 END, FALSE FROM n")
                                   .arg(number("R", perLine)));
    // Transfers and cost advances paid out: a payment and the receipt it makes
    // (an advance into the prepaid account, 20).
    for (const auto &[kind, receipt, status, to] :
         {std::tuple{"T", "U", "21", "CAST(1 + (i + 7) % 19 AS VARCHAR(10))"}, std::tuple{"A", "D", "11", "'20'"}}) {
        const QString bkk = number(kind, perRow), bkm = number(receipt, perRow), date = dayOf(perRow);
        unit.exec(numbers(n) + QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, "
                                              "NamaBankCek, NoTarik, Jumlah, JumlahBiaya, TglJtp, DiJurnal, Status, Accepted, "
                                              "NoAccepted) SELECT %1, %2, 'CASH', 'MOVED', 'STAFF ' || CAST(i % 50 AS "
                                              "VARCHAR(10)), %6, %3, %4, 500, 500, %1, FALSE, '%5', FALSE, '' FROM n")
                                   .arg(date, bkk, QLatin1String(to), bkm, QLatin1String(status), bankOf(perRow)));
        unit.exec(numbers(n) + QStringLiteral("INSERT INTO BKM (TglBKM, NoBKM, CaraBayar, Keterangan, Penyetor, NoSetor, RekID, "
                                              "NamaBank, Jumlah, TglJtp, DiJurnal, Status) SELECT %1, %2, 'CASH', 'MOVED', "
                                              "'STAFF ' || CAST(i % 50 AS VARCHAR(10)), %3, %4, %6, 500, %1, FALSE, '%5' FROM n")
                                   .arg(date, bkm, bkk, QLatin1String(to), QLatin1String(status), bankOf(perRow)));
    }
    // Each advance settled by a voucher of two actual costs: every other one
    // spent less (an overplus, 12), the others more (a shortage, 13).
    unit.exec(numbers(2 * n) +
                  QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, NamaBankCek, Jumlah, "
                                 "KodeBiaya, KodeJenisBiaya, JumlahBiaya, TglJtp, DiJurnal, Status, Accepted, NoAccepted) "
                                 "SELECT %1, %2, 'CASH', 'SETTLED', 'STAFF', '20', '20', 50, "
                                 "'B' || CAST(101 + i % 50 AS VARCHAR(10)), 'JB' || CAST(1 + (i % 50) % 5 AS VARCHAR(10)), "
                                 "CASE WHEN %4 % 2 = 0 THEN 200 ELSE 275 END, %1, FALSE, "
                                 "CASE WHEN %4 % 2 = 0 THEN '12' ELSE '13' END, FALSE, %3 FROM n")
                      .arg(dayOf(perLine), number("S", perLine), number("A", perLine), perLine));
    // Write-off requests of two products.
    unit.exec(numbers(n) + QStringLiteral("INSERT INTO MaterialRequest (NoReq, TglReq, KodeOutput, Ket, Total, NoUser, KodeDept, "
                                          "Status) SELECT %1, %2, '6201', 'WRITTEN OFF', 30, '07', '', 'A' FROM n")
                               .arg(number("W", perRow), dayOf(perRow)));
    unit.exec(numbers(2 * n) + QStringLiteral("INSERT INTO MaterialRequestDetail (NoReq, TglReq, KodeBrg, Diskripsi, Qty, "
                                              "Satuan, Qty2, QtyOrder, HPPRATA, HPP) SELECT %1, %2, "
                                              "'P' || CAST(100000 + 1 + (i * 13) % %3 AS VARCHAR(10)), 'PRODUCT', 1, 'PCS', 1, 1, "
                                              "15, 15 FROM n")
                                   .arg(number("W", perLine), dayOf(perLine))
                                   .arg(products));
    // The cash/bank accounts after the documents, in the one order.
    unit.exec(numbers(20) + QStringLiteral("INSERT INTO Bank (RekID, NamaBank, NoRek, SaldoAwal, SaldoAkhir, Prepaid, KodeAcc) "
                                           "SELECT CAST(i AS VARCHAR(10)), CASE WHEN i = 20 THEN 'PREPAID' ELSE 'BANK ' || "
                                           "CAST(i AS VARCHAR(10)) END, '00' || CAST(i AS VARCHAR(10)), 0, 0, i = 20, '1110' "
                                           "FROM n WHERE NOT EXISTS (SELECT 1 FROM Bank b WHERE b.RekID = CAST(i AS VARCHAR(10)))"));
    written(db, unit);
}

} // namespace lumerak::bench
