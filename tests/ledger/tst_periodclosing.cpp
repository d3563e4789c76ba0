// LUMERAK_BOTH_ENGINES
// Monthly and yearly closing: what the next period opens with, where the
// year's result stands, and that a refused or failed closing leaves the books
// exactly as they were.
#include "ledger/BookBalances.h"
#include "ledger/PeriodClosing.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
const QString kRetained = QStringLiteral("3120");

QString profitAccount(bool below) { return below ? QStringLiteral("3211") : QStringLiteral("3200"); }

// Books of one period with a posting in every class:
//   capital 1000 in cash, 300 of stock bought on credit, a sale of 500 on
//   credit costing 200, salaries 100 and bank charges 20 paid in cash, interest
//   of 50 received. Result 500 - 200 - 100 + 50 - 20 = 230.
void makeBooks(Db &db, const QString &periode, bool below)
{
    addChart(db, chart(below));
    addPeriodRows(db, periode);
    const QString laba = profitAccount(below);
    // Globals "08", "09" and "10" are set to the retained account, the profit account and the
    // period; fingerprint reads "10" back, and the closing tests expect it to hold the opening
    // period once a closing is done.
    setGlobal(db, QStringLiteral("08"), kRetained);
    setGlobal(db, QStringLiteral("09"), laba);
    setGlobal(db, QStringLiteral("10"), periode);
    // The masters' stored figures are what the monthly closing copies into the month rows: C01 at
    // 100/250 becomes the March row 10000/25000 in cents and the April row 25000/25000, and the
    // bank's 400/910 becomes 40000/91000, then 91000/91000.
    db.exec(QStringLiteral("INSERT INTO Bank (RekID, NamaBank, NoRek, SaldoAwal, SaldoAkhir, KodeAcc) "
                           "VALUES ('01', 'PETTY CASH', '-', 400, 910, '1110')"));
    db.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir, KodeAcc) "
                           "VALUES ('C01', 'BUDI', 100, 250, '1120')"));
    db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodeAcc) "
                           "VALUES ('S01', 'PT MAJU', 0, 300, '2110')"));
    // Product quantities 5 opening and 8 on hand give month rows 500/800 in cents; HPPRata 11 is
    // what the April row's HargaRata must show after the closing.
    db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, QAwal, OnHand, HPPAwal, HPPAkhir, HPPRata, Pecahan, "
                           "Satuan, KodeAcc1) VALUES ('B01', 'BOLT', 5, 8, 10, 12, 11, 1, 'PCS', '1130')"));
    // A month row already there for the closing month: the closing overwrites it.
    db.exec(QStringLiteral("INSERT INTO ProdukSaldo (Bulan, Tahun, KodeBrg, SaldoAwal, SaldoAkhir) VALUES (?, ?, 'B01', 1, 1)"),
            {periode.left(2).toInt(), periode.mid(2).toInt()});
    // Each journal debits one account and credits another by the same amount, so the ledger stays
    // balanced; the ids only need to differ.
    struct J {
        const char *id, *debit, *credit;
        double amount;
    };
    // Traced: sale 500 on 4110, cost 200 on 6110, salaries 100 on 5110, interest 50 on 7110 and
    // charges 20 on 8110 give 500 - 200 - 100 + 50 - 20 = 230; cash ends at 1000 - 100 + 50 - 20 =
    // 930, stock at 300 - 200 = 100, receivables at 500, so assets 1530 against liabilities 300
    // and equity 1230.
    const J journals[] = {
        {"000000000107", "1110", "3110", 1000}, {"000000000207", "1130", "2110", 300},
        {"000000000307", "1120", "4110", 500},  {"000000000407", "6110", "1130", 200},
        {"000000000507", "5110", "1110", 100},  {"000000000607", "1110", "7110", 50},
        {"000000000707", "8110", "1110", 20},
    };
    // Every posting is made in the given period and is handed the profit account chosen for the
    // chart shape.
    for (const J &j : journals)
        postJournal(db, QString::fromLatin1(j.id), QString::fromLatin1(j.debit), QString::fromLatin1(j.credit), j.amount,
                    periode, laba);
}

// One cash account, customer, vendor and product, each holding 1,000 (the
// product 20 pieces) at the start of March 2024; in March a debit of 500 (in
// 10) and a credit of 200.25 (out 3); with `early`, a debit of 100 (in 2)
// dated 2 April, entered before March is closed. The stored current balances
// hold every document entered.
void makeMonthBooks(Db &db, bool early)
{
    addChart(db, chart(false));
    addPeriodRows(db, QStringLiteral("032024"));
    setGlobal(db, QStringLiteral("10"), QStringLiteral("032024"));
    // 1000 + 500 - 200.25 = 1299.75 at the end of March; with early, the April debit of 100 gives
    // 1399.75, so the stored balance alone no longer tells where March ended.
    const double now = early ? 1399.75 : 1299.75;
    db.exec("INSERT INTO Bank (RekID, NamaBank, NoRek, SaldoAwal, SaldoAkhir) VALUES ('001', 'KAS BESAR', '-', 1000, ?)", {now});
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir) VALUES ('C.00001', 'TOKO MAJU', 1000, ?)", {now});
    db.exec("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir) VALUES ('V.00001', 'PT SUMBER', 1000, ?)", {now});
    // Quantities: 20 + 10 in - 3 out = 27 on hand, 29 with the April in of 2.
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, QAwal, OnHand, HPPAwal, HPPAkhir, HPPRata, Pecahan, Satuan) "
            "VALUES ('B01', 'BOLT', 20, ?, 10, 12, 11, 1, 'PCS')",
            {early ? 29.0 : 27.0});
    // One debit moves all four books on the same date by the same money amount: a cash receipt, a
    // customer invoice, a vendor invoice, and stock in of amount/50 pieces (500 gives 10, 100
    // gives 2).
    auto debit = [&](const QString &no, const QDate &date, double amount) {
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES (?, ?, '001', ?, '14')", {no, date, amount});
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES (?, ?, 'C.00001', ?)", {no, date, amount});
        db.exec("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Total) VALUES (?, ?, 'V.00001', ?)", {no, date, amount});
        db.exec("INSERT INTO Persediaan (Tanggal, KodeBrg, Qty1, Qty2) VALUES (?, 'B01', ?, 0)", {date, amount / 50});
    };
    debit(QStringLiteral("D1"), QDate(2024, 3, 10), 500);
    // The credit side on 20 March: cash out, a customer payment, a vendor payment, each 200.25,
    // and 3 pieces out.
    db.exec("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, Status) VALUES ('K1', ?, '001', 200.25, 200.25, '14')",
            {QDate(2024, 3, 20)});
    db.exec("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, Jumlah) VALUES ('D1', ?, 'R1', 'C.00001', 200.25)",
            {QDate(2024, 3, 20)});
    db.exec("INSERT INTO FakturBayar (NoFaktur, TglBKK, NoBKK, KodeSup, Jumlah) VALUES ('D1', ?, 'P1', 'V.00001', 200.25)",
            {QDate(2024, 3, 20)});
    db.exec("INSERT INTO Persediaan (Tanggal, KodeBrg, Qty1, Qty2) VALUES (?, 'B01', 0, 3)", {QDate(2024, 3, 20)});
    // With early, the April document exists before March is closed, so a closing that took the
    // stored balance would put 1399.75 where 1299.75 belongs.
    if (early)
        debit(QStringLiteral("D2"), QDate(2024, 4, 2), 100);
}

// Splits each "MMYYYY" period into month and year strings, "032024" giving "03" and "2024".
PeriodClosing::Request request(const QString &from, const QString &to, bool yearly)
{
    return {from.left(2), from.mid(2), to.left(2), to.mid(2), yearly};
}

// Everything a closing writes, so "as before" can be compared whole.
QString fingerprint(Db &db)
{
    QString out;
    // Each row becomes one pipe-joined line; double columns go through cents so the comparison is
    // of rounded amounts, not of floating text.
    auto add = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.value(i).typeId() == QMetaType::Double ? QString::number(cents(q.value(i).toDouble()))
                                                                     : Db::toText(q.value(i)));
            out += cols.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    };
    // The CASE turns the closed flag into 1 or 0, a NULL flag counting as 0, so one fingerprint
    // compares alike whatever type the engine returns.
    add(QStringLiteral("SELECT Periode, KodeAcc, SaldoAwal, SaldoAkhir, Anggaran, Realisasi, "
                       "CASE WHEN TutupBuku = TRUE THEN 1 ELSE 0 END FROM BB ORDER BY Periode, KodeAcc"));
    // Global "10", the active period, which a refused or failed closing must leave as it was.
    add(QStringLiteral("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'"));
    add(QStringLiteral("SELECT KodeBrg, QAwal FROM Produk ORDER BY KodeBrg"));
    add(QStringLiteral("SELECT KodeCus, SaldoAwal FROM Customer ORDER BY KodeCus"));
    add(QStringLiteral("SELECT KodeSup, SaldoAwal FROM Supplier ORDER BY KodeSup"));
    add(QStringLiteral("SELECT RekID, SaldoAwal FROM Bank ORDER BY RekID"));
    add(QStringLiteral("SELECT Bulan, Tahun, KodeBrg, SaldoAwal, SaldoAkhir FROM ProdukSaldo ORDER BY Tahun, Bulan, KodeBrg"));
    add(QStringLiteral("SELECT Bulan, Tahun, KodeCus, SaldoAwal, SaldoAkhir FROM CustomerSaldo ORDER BY Tahun, Bulan, KodeCus"));
    add(QStringLiteral("SELECT Bulan, Tahun, RekID, SaldoAwal, SaldoAkhir FROM BankSaldo ORDER BY Tahun, Bulan, RekID"));
    return out;
}
} // namespace

class TestPeriodClosing : public QObject {
    Q_OBJECT
private slots:
    // Both rows use the same books; only the place of the profit account under the 3200 header
    // differs.
    void monthlyClosing_data()
    {
        QTest::addColumn<bool>("below");
        QTest::newRow("profit account is one of its own profit rows") << false;
        QTest::newRow("profit account below its profit rows") << true;
    }
    void monthlyClosing()
    {
        QFETCH(bool, below);
        LUMERAK_TEST_DB(t);
        // ensureBooks must return an empty string before any data goes in.
        QCOMPARE(ensureBooks(t.db()), QString());
        makeBooks(t.db(), QStringLiteral("032024"), below);
        const QString laba = profitAccount(below);
        PeriodClosing closing(t.db(), {laba, kRetained});
        // The result read before the run is the 230 traced in makeBooks.
        QCOMPARE(cents(closing.result(QStringLiteral("032024"))), cents(230));
        // Rows of the opening month entered before the closing are written
        // over; rows of codes no master has are left as they are.
        t.db().exec("INSERT INTO CustomerSaldo (Bulan, Tahun, KodeCus, SaldoAwal, SaldoAkhir) VALUES (4, 2024, 'C01', 1, 2)");
        t.db().exec("INSERT INTO ProdukSaldo (Bulan, Tahun, KodeBrg, SaldoAwal, SaldoAkhir, HargaRata) "
                    "VALUES (4, 2024, 'B01', 3, 4, 99)");
        for (int month : {3, 4})
            t.db().exec("INSERT INTO SupplierSaldo (Bulan, Tahun, KodeSup, SaldoAwal, SaldoAkhir) VALUES (?, 2024, 'S99', 7, 7)",
                        {month});

        // The callback collects every progress message; only the profit-calculation line is looked
        // for.
        QStringList said;
        QCOMPARE(closing.run(request("032024", "042024", false), [&](const QString &s) { said << s; }),
                 PeriodClosing::Done);
        QVERIFY(said.contains(QStringLiteral("  Calculating  The Profit/ Lost For 032024...")));

        // The year's result on the profit account and on every current-year profit row.
        QCOMPARE(cents(saldo(t.db(), "032024", laba)), cents(230));
        // Header 3000 holds capital 1000 plus the result 230.
        QCOMPARE(cents(saldo(t.db(), "032024", "3000")), cents(1230));
        // With the profit account 3211 below it, header 3200 carries the same 230.
        if (below)
            QCOMPARE(cents(saldo(t.db(), "032024", "3200")), cents(230));

        // Every account opens April with its March closing balance; the profit
        // and retained-earnings accounts keep the year's opening balance.
        QSqlQuery q = t.db().query(QStringLiteral("SELECT c.KodeAcc, c.SaldoAwal, c.SaldoAkhir, o.SaldoAwal, o.SaldoAkhir, "
                                                  "CASE WHEN c.TutupBuku = TRUE THEN 1 ELSE 0 END, "
                                                  "CASE WHEN o.TutupBuku = TRUE THEN 1 ELSE 0 END "
                                                  "FROM BB c JOIN BB o ON o.KodeAcc = c.KodeAcc AND o.Periode = '042024' "
                                                  "WHERE c.Periode = '032024'"));
        int rows = 0;
        while (q.next()) {
            ++rows;
            const QString code = q.value(0).toString();
            // The profit and retained accounts open April with their March opening balance; every
            // other account opens with its March closing, and every account's April closing equals
            // its March closing.
            const bool keeps = code == laba || code == kRetained;
            QCOMPARE(cents(q.value(3).toDouble()), cents(keeps ? q.value(1).toDouble() : q.value(2).toDouble()));
            QCOMPARE(cents(q.value(4).toDouble()), cents(q.value(2).toDouble()));
            // March is flagged closed and April open.
            QCOMPARE(q.value(5).toInt(), 1);
            QCOMPARE(q.value(6).toInt(), 0);
        }
        // One joined row per chart account proves each account got an April row.
        QCOMPARE(rows, chart(below).size());
        // A monthly closing does not reset income: 4110's sale of 500 still shows on the 4000
        // header in April.
        QCOMPARE(cents(saldo(t.db(), "042024", "4000")), cents(500)); // income carries on within the year
        QCOMPARE(t.db().scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'").toString(), QString("042024"));

        // The month rows of the masters: closing month as they stood, opening month from the current balance.
        auto monthRow = [&](const QString &table, const QString &key, const QString &code, int month) {
            // Returns "opening/closing" in cents for the first matching row, or "none" when the
            // month has no row.
            QSqlQuery r = t.db().query(QStringLiteral("SELECT SaldoAwal, SaldoAkhir FROM %1 WHERE Bulan = ? AND Tahun = 2024 "
                                                      "AND %2 = ?").arg(table, key),
                                       {month, code});
            return r.next() ? QString("%1/%2").arg(cents(r.value(0).toDouble())).arg(cents(r.value(1).toDouble()))
                            : QString("none");
        };
        QCOMPARE(monthRow("CustomerSaldo", "KodeCus", "C01", 3), QString("10000/25000"));
        QCOMPARE(monthRow("CustomerSaldo", "KodeCus", "C01", 4), QString("25000/25000"));
        QCOMPARE(monthRow("SupplierSaldo", "KodeSup", "S01", 3), QString("0/30000"));
        QCOMPARE(monthRow("SupplierSaldo", "KodeSup", "S01", 4), QString("30000/30000"));
        QCOMPARE(monthRow("SupplierSaldo", "KodeSup", "S99", 3), QString("700/700"));
        QCOMPARE(monthRow("SupplierSaldo", "KodeSup", "S99", 4), QString("700/700"));
        QCOMPARE(monthRow("BankSaldo", "RekID", "01", 3), QString("40000/91000"));
        QCOMPARE(monthRow("BankSaldo", "RekID", "01", 4), QString("91000/91000"));
        QCOMPARE(monthRow("ProdukSaldo", "KodeBrg", "B01", 3), QString("500/800"));
        QCOMPARE(monthRow("ProdukSaldo", "KodeBrg", "B01", 4), QString("800/800"));
        // The April product row takes its average price from the master's HPPRata of 11, not the
        // 99 that was there.
        QCOMPARE(cents(Db::toDouble(t.db().scalar("SELECT HargaRata FROM ProdukSaldo WHERE Bulan = 4 AND KodeBrg = 'B01'"))),
                 cents(11));
        // The masters' opening columns become their current balances: C01 250 and B01 8 pieces.
        QCOMPARE(cents(Db::toDouble(t.db().scalar("SELECT SaldoAwal FROM Customer WHERE KodeCus = 'C01'"))), cents(250));
        QCOMPARE(cents(Db::toDouble(t.db().scalar("SELECT QAwal FROM Produk WHERE KodeBrg = 'B01'"))), cents(8));
    }

    void monthRowsHoldTheMonthEndBalance_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rows");   // month rows
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opening"); // the master's opening column
        QTest::addColumn<bool>("early");
        QTest::addColumn<double>("start");    // at the start of March
        QTest::addColumn<double>("monthEnd"); // at the end of March
        QTest::addColumn<double>("now");      // stored current balance
        // Each book is checked twice: once with nothing entered after March, once with an April
        // document already in the books.
        for (bool early : {false, true}) {
            const char *when = early ? "April entered before the closing" : "nothing entered in April";
            const double now = early ? 1399.75 : 1299.75;
            QTest::addRow("cash/bank, %s", when) << int(BookBalances::CashBank) << "001" << "BankSaldo" << "Bank"
                                                 << "RekID" << "SaldoAwal" << early << 1000.0 << 1299.75 << now;
            QTest::addRow("customer, %s", when) << int(BookBalances::Customer) << "C.00001" << "CustomerSaldo"
                                                << "Customer" << "KodeCus" << "SaldoAwal" << early << 1000.0 << 1299.75 << now;
            QTest::addRow("vendor, %s", when) << int(BookBalances::Vendor) << "V.00001" << "SupplierSaldo" << "Supplier"
                                              << "KodeSup" << "SaldoAwal" << early << 1000.0 << 1299.75 << now;
            // Products count pieces, so start 20, month end 27, and 29 with early.
            QTest::addRow("product, %s", when) << int(BookBalances::Stock) << "B01" << "ProdukSaldo" << "Produk"
                                               << "KodeBrg" << "QAwal" << early << 20.0 << 27.0 << (early ? 29.0 : 27.0);
        }
    }
    void monthRowsHoldTheMonthEndBalance()
    {
        QFETCH(int, book);
        QFETCH(QString, code);
        QFETCH(QString, rows);
        QFETCH(QString, master);
        QFETCH(QString, key);
        QFETCH(QString, opening);
        QFETCH(bool, early);
        QFETCH(double, start);
        QFETCH(double, monthEnd);
        QFETCH(double, now);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeMonthBooks(db, early);
        // The int column is turned back into the enum the BookBalances calls take.
        const auto b = BookBalances::Book(book);

        // Before the closing the books already tell March from April.
        QCOMPARE(cents(BookBalances::compute(db, b, code, 3, 2024).opening), cents(start));
        QCOMPARE(cents(BookBalances::compute(db, b, code, 4, 2024).opening), cents(monthEnd));

        // A March row of a code no master has: April gets no row of it.
        db.exec(QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir) VALUES (3, 2024, 'X.GONE', 7, 7)")
                    .arg(rows, key));

        // "3200" is the profit account of chart(false), the shape makeMonthBooks uses.
        PeriodClosing closing(db, {"3200", kRetained});
        QCOMPARE(closing.run(request("032024", "042024", false)), PeriodClosing::Done);

        // Joins every matching row, so an empty string means no row and two rows would show side
        // by side.
        auto monthRow = [&](int month, const QString &which) {
            QSqlQuery q = db.query(QStringLiteral("SELECT SaldoAwal, SaldoAkhir FROM %1 WHERE %2 = ? AND Bulan = ? AND Tahun = 2024")
                                       .arg(rows, key),
                                   {which, month});
            QStringList out;
            while (q.next())
                out << QStringLiteral("%1/%2").arg(cents(Db::toDouble(q.value(0)))).arg(cents(Db::toDouble(q.value(1))));
            return out.join(QLatin1Char(' '));
        };
        // Without early: start 1000 gives 100000 and m is 129975, so March's row must read
        // 100000/129975 and April's 129975/129975.
        const QString m = QString::number(cents(monthEnd));
        QCOMPARE(monthRow(3, code), QString::number(cents(start)) + QLatin1Char('/') + m);
        QCOMPARE(monthRow(4, code), m + QLatin1Char('/') + m);
        QCOMPARE(monthRow(3, QStringLiteral("X.GONE")), QStringLiteral("700/700"));
        QCOMPARE(monthRow(4, QStringLiteral("X.GONE")), QString());
        // Exactly one April row: the code's own; X.GONE got none.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Bulan = 4 AND Tahun = 2024").arg(rows)).toInt(), 1);
        // Pecahan 1 and HPP 10/12/11 from the master read 100 and 1000/1200/1100 in cents on both
        // months.
        if (rows == QLatin1String("ProdukSaldo")) {
            // Both months carry the product's unit and prices as the master has them.
            QSqlQuery q = db.query(QStringLiteral("SELECT Bulan, Pecahan, Satuan, HargaAwal, HargaAkhir, HargaRata "
                                                  "FROM ProdukSaldo WHERE KodeBrg = ? ORDER BY Bulan"),
                                   {code});
            QStringList got;
            while (q.next())
                got << QStringLiteral("%1:%2 %3 %4/%5/%6")
                           .arg(q.value(0).toInt())
                           .arg(cents(Db::toDouble(q.value(1))))
                           .arg(Db::toText(q.value(2)).trimmed())
                           .arg(cents(Db::toDouble(q.value(3))))
                           .arg(cents(Db::toDouble(q.value(4))))
                           .arg(cents(Db::toDouble(q.value(5))));
            QCOMPARE(got.join(QLatin1String(", ")), QStringLiteral("3:100 PCS 1000/1200/1100, 4:100 PCS 1000/1200/1100"));
        }
        // The master's opening column is set to March's end, not to the stored current balance.
        QCOMPARE(cents(Db::toDouble(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(opening, master, key),
                                              {code}))),
                 cents(monthEnd));

        // The books open April with March's closing balance and end it at
        // the stored balance; March itself closes where its row says.
        const auto march = BookBalances::compute(db, b, code, 3, 2024);
        const auto april = BookBalances::compute(db, b, code, 4, 2024);
        QCOMPARE(cents(march.opening), cents(start));
        QCOMPARE(cents(march.closing()), cents(monthEnd));
        QCOMPARE(cents(april.opening), cents(monthEnd));
        // April ends at the stored balance: 1299.75 without April movement, 1399.75 with the early
        // debit.
        QCOMPARE(cents(april.closing()), cents(now));
        QCOMPARE(cents(BookBalances::compute(db, b, code, 5, 2024).opening), cents(now));

        // April closes in turn over the rows the March closing wrote: without
        // April movements they already hold April's figures and stay as they
        // are, the master's opening too; May opens with the stored balance.
        QCOMPARE(closing.run(request("042024", "052024", false)), PeriodClosing::Done);
        const QString n = QString::number(cents(now));
        // Without April movement m equals n, so the April row is unchanged; with early it becomes
        // 129975/139975 and May opens at 139975.
        QCOMPARE(monthRow(4, code), m + QLatin1Char('/') + n);
        QCOMPARE(monthRow(5, code), n + QLatin1Char('/') + n);
        // March's row is not touched by the April closing.
        QCOMPARE(monthRow(3, code), QString::number(cents(start)) + QLatin1Char('/') + m);
        QCOMPARE(cents(Db::toDouble(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(opening, master, key),
                                              {code}))),
                 cents(now));
        QCOMPARE(cents(BookBalances::compute(db, b, code, 5, 2024).opening), cents(now));
    }

    // Many codes of each book, each with a story of its own: moved in the
    // closing month only, in the next month only (several times), in both,
    // in both and back to where it opened, a balance that never moved,
    // nothing at all; plus later movements of a code no master has and, for
    // cash/bank, a voucher line without an amount. Each code's month rows and opening balance, after the closing
    // and after the next one, are what the books' own rule
    // (BookBalances::compute) gave for the month's end before it.
    void everyCodeClosesAtItsMonthEnd_data()
    {
        QTest::addColumn<int>("book");
        QTest::newRow("products") << int(BookBalances::Stock);
        QTest::newRow("customers") << int(BookBalances::Customer);
        QTest::newRow("vendors") << int(BookBalances::Vendor);
        QTest::newRow("cash/bank") << int(BookBalances::CashBank);
    }
    void everyCodeClosesAtItsMonthEnd()
    {
        QFETCH(int, book);
        const auto b = BookBalances::Book(book);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        addChart(db, chart(false));
        addPeriodRows(db, QStringLiteral("032024"));
        setGlobal(db, QStringLiteral("10"), QStringLiteral("032024"));

        // One dated movement of a code: in raises its balance, out lowers it.
        struct Move {
            const char *code;
            QDate date;
            double in, out;
        };
        // Month ends traced: X01 100 + 10 - 4 = 106; X02 stays 50 at the end of March; X04 20 + 5
        // - 0.75 = 24.25 (the 31 March out counts), then 29.25 at the end of April; X06 30 + 6 =
        // 36, back to 30 in April; X99 has no master row.
        const Move moves[] = {
            {"X01", QDate(2024, 3, 5), 10, 0},    {"X01", QDate(2024, 3, 25), 0, 4},
            {"X02", QDate(2024, 4, 2), 7, 0},     {"X02", QDate(2024, 4, 3), 0, 2.5},  {"X02", QDate(2024, 4, 20), 1.25, 0},
            {"X04", QDate(2024, 3, 10), 5, 0},    {"X04", QDate(2024, 4, 1), 0, 3},    {"X04", QDate(2024, 4, 30), 8, 0},
            {"X04", QDate(2024, 5, 2), 0, 1},     {"X04", QDate(2024, 3, 31), 0, 0.75}, {"X99", QDate(2024, 4, 4), 9, 0},
            {"X06", QDate(2024, 3, 15), 6, 0},    {"X06", QDate(2024, 4, 10), 0, 6},
        };
        struct Code {
            const char *code;
            double opening;
        };
        // X03 never moves and X05 opens at zero and never moves, so both must keep their opening
        // through both closings.
        const Code codes[] = {{"X01", 100}, {"X02", 50}, {"X03", 40}, {"X04", 20}, {"X05", 0}, {"X06", 30}};
        // These arrays are indexed by the Book value, so their order must follow the enum's order
        // of CashBank, Customer, Vendor and Stock.
        static const char *const masters[] = {"Bank", "Customer", "Supplier", "Produk"};
        static const char *const keys[] = {"RekID", "KodeCus", "KodeSup", "KodeBrg"};
        static const char *const rowTables[] = {"BankSaldo", "CustomerSaldo", "SupplierSaldo", "ProdukSaldo"};
        const QString master = QLatin1String(masters[book]), key = QLatin1String(keys[book]),
                      rows = QLatin1String(rowTables[book]);
        const QString openingColumn = b == BookBalances::Stock ? QStringLiteral("QAwal") : QStringLiteral("SaldoAwal");
        const QString current = b == BookBalances::Stock ? QStringLiteral("OnHand") : QStringLiteral("SaldoAkhir");
        for (const Code &c : codes) {
            // The stored current balance counts every move, April and May included: X04 20 + 5 -
            // 0.75 - 3 + 8 - 1 = 28.25.
            double now = c.opening;
            for (const Move &m : moves)
                if (qstrcmp(m.code, c.code) == 0)
                    now += m.in - m.out;
            db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)").arg(master, key, openingColumn, current),
                    {QString::fromLatin1(c.code), c.opening, now});
        }
        int n = 0;
        for (const Move &m : moves) {
            // Document numbers N1, N2 and on are unique per move; a payment reuses its move's
            // number as both invoice and receipt number.
            const QString no = QStringLiteral("N%1").arg(++n), code = QString::fromLatin1(m.code);
            // Stock writes one row with both quantities; the money books write a document only for
            // a side above zero, so a zero side leaves nothing.
            switch (b) {
            case BookBalances::Stock:
                db.exec("INSERT INTO Persediaan (Tanggal, KodeBrg, Qty1, Qty2) VALUES (?, ?, ?, ?)", {m.date, code, m.in, m.out});
                break;
            case BookBalances::Customer:
                if (m.in > 0)
                    db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES (?, ?, ?, ?)", {no, m.date, code, m.in});
                if (m.out > 0)
                    db.exec("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, Jumlah) VALUES (?, ?, ?, ?, ?)",
                            {no, m.date, no, code, m.out});
                break;
            case BookBalances::Vendor:
                if (m.in > 0)
                    db.exec("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Total) VALUES (?, ?, ?, ?)", {no, m.date, code, m.in});
                if (m.out > 0)
                    db.exec("INSERT INTO FakturBayar (NoFaktur, TglBKK, NoBKK, KodeSup, Jumlah) VALUES (?, ?, ?, ?, ?)",
                            {no, m.date, no, code, m.out});
                break;
            case BookBalances::CashBank:
                if (m.in > 0)
                    db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES (?, ?, ?, ?, '14')", {no, m.date, code, m.in});
                if (m.out > 0)
                    db.exec("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, Status) VALUES (?, ?, ?, ?, ?, '14')",
                            {no, m.date, code, m.out, m.out});
                break;
            }
        }
        if (b == BookBalances::CashBank) {
            // Lines of a voucher of no account here, one without an amount:
            // a sum passes over it.
            db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES ('NX', ?, 'X99', 6, '14')", {QDate(2024, 4, 6)});
            db.exec("INSERT INTO BKMDetail (NoBKM, KodeRek, Jumlah) VALUES ('NX', 'X04', NULL)");
            db.exec("INSERT INTO BKMDetail (NoBKM, KodeRek, Jumlah) VALUES ('NX', 'X04', 2)");
            db.exec("INSERT INTO BKMDetail (NoBKM, KodeRek, Jumlah) VALUES ('NX', 'X05', NULL)");
            db.exec("UPDATE Bank SET SaldoAkhir = SaldoAkhir + 2 WHERE RekID = 'X04'");
        }

        // What the books say each code held, before any closing.
        QHash<QString, double> march, april, may;
        // March's opening is the master's column; April's and May's come from BookBalances before
        // any closing, the reference every later check compares against.
        for (const Code &c : codes) {
            const QString code = QString::fromLatin1(c.code);
            march[code] = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(openingColumn, master, key), {code}).toDouble();
            april[code] = BookBalances::compute(db, b, code, 4, 2024).opening;
            may[code] = BookBalances::compute(db, b, code, 5, 2024).opening;
        }
        QCOMPARE(cents(april.value("X02")), cents(50));        // moved only after the month's end
        QCOMPARE(cents(april.value("X04")), cents(24.25));     // in both months
        QCOMPARE(cents(april.value("X06")), cents(36));        // back at its opening now, not at the month's end

        // Lists a month's rows ordered by key; expected lists the codes in their array order,
        // which is the same order, and X99 must not appear.
        auto monthRows = [&](int month) {
            QSqlQuery q = db.query(QStringLiteral("SELECT %1, SaldoAwal, SaldoAkhir FROM %2 WHERE Bulan = ? AND Tahun = 2024 "
                                                  "ORDER BY %1").arg(key, rows),
                                   {month});
            QStringList out;
            while (q.next())
                out << QStringLiteral("%1 %2/%3").arg(Db::toText(q.value(0)).trimmed()).arg(cents(Db::toDouble(q.value(1))))
                           .arg(cents(Db::toDouble(q.value(2))));
            return out.join(QLatin1String(", "));
        };
        auto expected = [&](const QHash<QString, double> &start, const QHash<QString, double> &end) {
            QStringList out;
            for (const Code &c : codes) {
                const QString code = QString::fromLatin1(c.code);
                out << QStringLiteral("%1 %2/%3").arg(code).arg(cents(start.value(code))).arg(cents(end.value(code)));
            }
            return out.join(QLatin1String(", "));
        };
        auto openings = [&] {
            QSqlQuery q = db.query(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(key, openingColumn, master));
            QStringList out;
            while (q.next())
                out << QStringLiteral("%1 %2").arg(Db::toText(q.value(0)).trimmed()).arg(cents(Db::toDouble(q.value(1))));
            return out.join(QLatin1String(", "));
        };
        auto expectedOpenings = [&](const QHash<QString, double> &at) {
            QStringList out;
            for (const Code &c : codes)
                out << QStringLiteral("%1 %2").arg(QString::fromLatin1(c.code)).arg(cents(at.value(QString::fromLatin1(c.code))));
            return out.join(QLatin1String(", "));
        };

        PeriodClosing closing(db, {"3200", kRetained});
        QCOMPARE(closing.run(request("032024", "042024", false)), PeriodClosing::Done);
        // After closing March: March rows run from the old opening to April's opening, April rows
        // are flat at April's opening, and the masters open at it.
        QCOMPARE(monthRows(3), expected(march, april));
        QCOMPARE(monthRows(4), expected(april, april));
        QCOMPARE(openings(), expectedOpenings(april));
        QCOMPARE(closing.run(request("042024", "052024", false)), PeriodClosing::Done);
        QCOMPARE(monthRows(3), expected(march, april));
        // Closing April rewrites April's closing to May's opening and adds flat May rows; March's
        // rows stay as they were.
        QCOMPARE(monthRows(4), expected(april, may));
        QCOMPARE(monthRows(5), expected(may, may));
        QCOMPARE(openings(), expectedOpenings(may));
        // After both closings, BookBalances still gives the May openings it gave before any
        // closing.
        for (const Code &c : codes)
            QCOMPARE(cents(BookBalances::compute(db, b, QString::fromLatin1(c.code), 5, 2024).opening),
                     cents(may.value(QString::fromLatin1(c.code))));
    }

    // Same two chart shapes as the monthly test.
    void yearlyClosing_data() { monthlyClosing_data(); }
    void yearlyClosing()
    {
        QFETCH(bool, below);
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        makeBooks(t.db(), QStringLiteral("122024"), below);
        const QString laba = profitAccount(below);
        PeriodClosing closing(t.db(), {laba, kRetained});
        QCOMPARE(closing.run(request("122024", "012025", true)), PeriodClosing::Done);

        // The profit has moved to retained earnings, header rows with it.
        QCOMPARE(cents(saldo(t.db(), "122024", laba)), 0);
        QCOMPARE(cents(saldo(t.db(), "122024", kRetained)), cents(230));
        QCOMPARE(cents(saldo(t.db(), "122024", "3100")), cents(1230));
        QCOMPARE(cents(saldo(t.db(), "122024", "3200")), 0);
        QCOMPARE(cents(saldo(t.db(), "122024", "3000")), cents(1230));

        // January opens the income and expense classes at zero, headers included.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM BB WHERE Periode = '012025' AND SUBSTR(KodeAcc, 1, 1) >= '4' "
                               "AND (SaldoAwal <> 0 OR SaldoAkhir <> 0)").toInt(), 0);
        QCOMPARE(cents(saldo(t.db(), "012025", kRetained, "SaldoAwal")), cents(230));
        QCOMPARE(cents(saldo(t.db(), "012025", kRetained)), cents(230));
        QCOMPARE(cents(saldo(t.db(), "012025", laba)), 0);
        // The financial position still balances: assets = liabilities + equity.
        const double assets = saldo(t.db(), "012025", "1000");
        QCOMPARE(cents(assets), cents(1530));
        QCOMPARE(cents(assets), cents(saldo(t.db(), "012025", "2000") + saldo(t.db(), "012025", "3000")));
        QCOMPARE(t.db().scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'").toString(), QString("012025"));
    }

    void refusalsLeaveTheBooksAlone_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        // "022024" has no ledger rows, since makeBooks only added March's.
        QTest::newRow("period without balances") << "022024" << "032024" << false << int(PeriodClosing::NoLedgerRows)
                                           << "Periode : 022024 has no general ledger balances. Proses canceled ... !";
        QTest::newRow("opening not the next month") << "032024" << "052024" << false << int(PeriodClosing::NotNextMonth)
                                                    << "Periode : 052024 is not the month after 032024. Proses canceled ... !";
        // Month "00" is no month, so it is refused as not the month after March.
        QTest::newRow("month without a name") << "032024" << "002024" << false << int(PeriodClosing::NotNextMonth)
                                              << "Periode : 002024 is not the month after 032024. Proses canceled ... !";
        QTest::newRow("yearly closing in March") << "032024" << "042024" << true << int(PeriodClosing::YearlyNotAtYearEnd)
                                                 << "Yearly closing is only for the month of December. Proses canceled ... !";
    }
    void refusalsLeaveTheBooksAlone()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, yearly);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        makeBooks(t.db(), QStringLiteral("032024"), false);
        const QString before = fingerprint(t.db());
        PeriodClosing closing(t.db(), {"3200", kRetained});
        const auto req = request(from, to, yearly);
        // The outcome is compared as int because the data column holds ints; the text is then
        // built for the same request with "032024" as the active period.
        QCOMPARE(int(closing.run(req)), outcome);
        QCOMPARE(PeriodClosing::refusalText(PeriodClosing::Outcome(outcome), req, "032024"), text);
        // A refusal writes nothing the fingerprint covers.
        QCOMPARE(fingerprint(t.db()), before);
    }

    void closedOrInactiveOrBusyPeriodsAreRefused()
    {
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        makeBooks(t.db(), QStringLiteral("032024"), false);
        PeriodClosing closing(t.db(), {"3200", kRetained});
        QCOMPARE(closing.run(request("032024", "042024", false)), PeriodClosing::Done);
        const QString closed = fingerprint(t.db());
        // March again: already closed, nothing written.
        QCOMPARE(closing.run(request("032024", "042024", false)), PeriodClosing::AlreadyClosed);
        QCOMPARE(fingerprint(t.db()), closed);

        // April is active; a journal booked in May already makes May busy.
        postJournal(t.db(), "000000000807", "1110", "4110", 10, "052024", "3200", QDate(2024, 4, 2),
                    QStringLiteral("GENERAL JOURNALS"), false);
        const QString busy = fingerprint(t.db());
        QCOMPARE(closing.run(request("042024", "052024", false)), PeriodClosing::OpeningHasMovements);
        QCOMPARE(fingerprint(t.db()), busy);

        // Closing May while April is still open.
        addPeriodRows(t.db(), "052024");
        const QString early = fingerprint(t.db());
        QCOMPARE(closing.run(request("052024", "062024", false)), PeriodClosing::NotActivePeriod);
        QCOMPARE(fingerprint(t.db()), early);
    }

    void failureInTheMiddleLeavesEverythingAsBefore()
    {
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        makeBooks(t.db(), QStringLiteral("122024"), false);
        // The vendor roll comes after the ledger, the active period, the product
        // and customer rolls: take its table away so the closing fails there.
        t.db().exec(QStringLiteral("DROP TABLE SupplierSaldo"));
        const QString before = fingerprint(t.db());
        PrompterScope prompts;
        PeriodClosing closing(t.db(), {"3200", kRetained});
        // The failure must reach the caller as DbError rather than a prompt.
        QVERIFY_THROWS_EXCEPTION(DbError, closing.run(request("122024", "012025", true)));
        QCOMPARE(prompts->asked.size(), 0); // the caller reports it, nothing asked halfway
        QCOMPARE(fingerprint(t.db()), before);
        // A second connection sees the old books too, so nothing of the unit was committed.
        auto other = t.openAnother();
        QVERIFY(other);
        QCOMPARE(fingerprint(*other), before);
    }

    // The server ends the connection in the middle of a closing: the closing
    // is not done (the server rolled its unit back), the connection is made
    // again, nothing is asked halfway, and the closing run again is done.
    void lostConnectionLeavesTheClosingUndone()
    {
        LUMERAK_TEST_DB(t);
        // Only the PostgreSQL engine has a server connection to end.
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        QCOMPARE(ensureBooks(t.db()), QString());
        makeBooks(t.db(), QStringLiteral("122024"), false);
        const QString before = fingerprint(t.db());
        PrompterScope prompts;
        PeriodClosing closing(t.db(), {"3200", kRetained});
        bool ended = false;
        // Ends the connection once, at the first progress message containing "Creating Ladger", so
        // the closing is cut in the middle of its unit.
        auto endConnection = [&](const QString &text) {
            if (ended || !text.contains(QStringLiteral("Creating Ladger")))
                return;
            ended = true;
            endServerConnection(t, t.db());
        };
        bool lost = false, reconnected = false;
        // run is expected to throw; the flags stay false if it returns, and the QVERIFYs below
        // then fail.
        try {
            closing.run(request("122024", "012025", true), endConnection);
        } catch (const DbError &e) {
            lost = e.connectionLost();
            reconnected = e.reconnected();
            // notDoneText must open with this sentence for a lost connection.
            QVERIFY(PeriodClosing::notDoneText(e).startsWith("The closing was not done: the period stands as it was.\n"));
        }
        QVERIFY(ended);
        QVERIFY(lost);
        QVERIFY(reconnected);
        QCOMPARE(prompts->asked.size(), 0); // the caller says it once
        // The connection is usable again and the books match the fingerprint taken before the run.
        QVERIFY(t.db().isConnected());
        QCOMPARE(fingerprint(t.db()), before);
        // Run again on the same object, the closing completes and January 2025 becomes the active
        // period.
        QCOMPARE(closing.run(request("122024", "012025", true)), PeriodClosing::Done);
        QCOMPARE(closing.activePeriod(), QStringLiteral("012025"));
    }
};

// QTEST_MAIN builds the test runner's main for TestPeriodClosing.
QTEST_MAIN(TestPeriodClosing)
#include "tst_periodclosing.moc"
