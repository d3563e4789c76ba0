// A small set of books with known postings for the ledger report tests: a
// chart of three levels, January 2024 journals posted into BB, a cash account,
// a customer and a vendor with movements in January and February and a month
// closing between them, products with a stock card, cost vouchers and budgets.
#pragma once

#include "core/Db.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"
#include "ledger/LedgerContext.h"
#include "report/CetakLaporan.h"
#include "report/ReportRequest.h"
#include "tests/support/PdfText.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

namespace lumerak::test {

struct LedgerReportFixture {
    static constexpr const char *labaBerjalan = "3200";

    static void chart(Db &db, const QString &periode)
    {
        struct Acc { const char *code, *name, *dk; bool detail; int level; };
        static const Acc accounts[] = {
            {"1000", "ASSETS", "D", false, 1},          {"1100", "CURRENT ASSETS", "D", false, 2},
            {"1110", "CASH", "D", true, 3},             {"1120", "RECEIVABLES", "D", true, 3},
            {"2000", "LIABILITIES", "C", false, 1},     {"2100", "PAYABLES", "C", true, 2},
            {"3000", "EQUITY", "C", false, 1},          {"3100", "CAPITAL", "C", true, 2},
            {"3200", "CURRENT YEAR PROFIT", "C", true, 2},
            {"4000", "INCOME", "C", false, 1},          {"4100", "SALES", "C", true, 2},
            {"5000", "EXPENSES", "D", false, 1},        {"5100", "SALARIES", "D", true, 2},
            {"5200", "TRANSPORT", "D", true, 2},
        };
        const bool first = Db::toDouble(db.scalar("SELECT COUNT(*) FROM AccountTab WHERE KodeAcc = ?", {"1000"})) == 0;
        for (const Acc &a : accounts) {
            if (first)
                db.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, Level) VALUES (?, ?, ?, ?, ?)",
                        {a.code, a.name, a.dk, a.detail, a.level});
            db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, SaldoAkhir, Anggaran) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)",
                    {periode.left(2), periode.mid(2), periode, a.code, a.name, a.dk, a.detail});
        }
    }

    struct Line { const char *kodeAcc; double jumlah; const char *dk; };

    // Writes a journal's lines and posts them into BB with the ledger's posting.
    static void post(Db &db, const QString &jurnalId, const QDate &tgl, const QString &periode,
                     const QList<Line> &lines, const QString &noRef = QString())
    {
        for (const Line &l : lines) {
            const QString nama = Db::toText(db.scalar("SELECT NamaAcc FROM AccountTab WHERE KodeAcc = ?", {l.kodeAcc}));
            db.exec("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, KodeAcc, NamaAcc, Jumlah, DK, Posting, "
                    "Bulan, Tahun, Periode, Memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {jurnalId, tgl, noRef, l.kodeAcc, nama, l.jumlah, l.dk, false, periode.left(2), periode.mid(2),
                     periode, QStringLiteral("Memo ") + jurnalId});
        }
        UnitOfWork u(db);
        Akuntansi::PostingJurnal(u, LedgerContext::of(PeriodKey::fromText(periode), "01", labaBerjalan), jurnalId);
        u.commit();
    }

    // January 2024: capital 10,000; a credit sale of 2,500 invoiced on 30 January
    // and journalled on 2 February; salaries 700; transport 150.25 on credit;
    // and a journal with two equal transport lines of 50.
    static void ledger(Db &db)
    {
        chart(db, "012024");
        chart(db, "112024");
        post(db, "J1", QDate(2024, 1, 3), "012024", {{"1110", 10000, "D"}, {"3100", 10000, "C"}});
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, CANCELED, JurnalID) VALUES (?, ?, ?, ?, ?, ?)",
                {"INV-J2", QDate(2024, 1, 30), "C.00009", 0.0, true, "J2"});
        post(db, "J2", QDate(2024, 2, 2), "012024", {{"1120", 2500, "D"}, {"4100", 2500, "C"}}, "INV-J2");
        post(db, "J3", QDate(2024, 1, 25), "012024", {{"5100", 700, "D"}, {"1110", 700, "C"}});
        post(db, "J4", QDate(2024, 1, 26), "012024", {{"5200", 150.25, "D"}, {"2100", 150.25, "C"}});
        post(db, "J5", QDate(2024, 1, 27), "012024", {{"5200", 50, "D"}, {"5200", 50, "D"}, {"1110", 100, "C"}});
        // A November with other figures: a month typed as "1" must not reach it.
        post(db, "J9", QDate(2024, 11, 5), "112024", {{"1110", 777, "D"}, {"3100", 777, "C"}});
    }

    // A cash account, a customer and a vendor, each set up with an opening
    // balance of 1,000, with a debit of 500 on 10 January and a credit of 200.25 on
    // 20 January; then, when `closeJanuary`, the month closing as it rolls the
    // month rows and folds the balance into the opening balance; then a debit
    // of 100 on 5 February.
    static void books(Db &db, bool closeJanuary)
    {
        db.exec("INSERT INTO Bank (RekID, NamaBank, SaldoAwal, SaldoAkhir) VALUES ('001', 'KAS BESAR', 1000, 1000)");
        db.exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal, SaldoAkhir) VALUES ('C.00001', 'TOKO MAJU', 1000, 1000)");
        db.exec("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir) VALUES ('V.00001', 'PT SUMBER', 1000, 1000)");
        // Debits.
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES ('BKM1', ?, '001', 500, '14')", {QDate(2024, 1, 10)});
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES ('INV1', ?, 'C.00001', 500)", {QDate(2024, 1, 10)});
        db.exec("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Total) VALUES ('FAK1', ?, 'V.00001', 500)", {QDate(2024, 1, 10)});
        // Credits.
        db.exec("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, Status) VALUES ('BKK1', ?, '001', 200.25, 200.25, '14')",
                {QDate(2024, 1, 20)});
        db.exec("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, Jumlah) VALUES ('INV1', ?, 'R1', 'C.00001', 200.25)",
                {QDate(2024, 1, 20)});
        db.exec("INSERT INTO FakturBayar (NoFaktur, TglBKK, NoBKK, KodeSup, Jumlah) VALUES ('FAK1', ?, 'P1', 'V.00001', 200.25)",
                {QDate(2024, 1, 20)});
        for (const char *t : {"Bank", "Customer", "Supplier"})
            db.exec(QStringLiteral("UPDATE %1 SET SaldoAkhir = 1299.75").arg(QLatin1String(t)));
        if (closeJanuary) {
            const struct { const char *master, *code, *rows, *col; } m[] = {
                {"Bank", "001", "BankSaldo", "RekID"},
                {"Customer", "C.00001", "CustomerSaldo", "KodeCus"},
                {"Supplier", "V.00001", "SupplierSaldo", "KodeSup"}};
            for (const auto &x : m) {
                const QString ins = QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir) VALUES (?, ?, ?, ?, ?)")
                                        .arg(QLatin1String(x.rows), QLatin1String(x.col));
                db.exec(ins, {1, 2024, x.code, 1000.0, 1299.75});
                db.exec(ins, {2, 2024, x.code, 1299.75, 1299.75});
                db.exec(QStringLiteral("UPDATE %1 SET SaldoAwal = SaldoAkhir").arg(QLatin1String(x.master)));
            }
        }
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES ('BKM2', ?, '001', 100, '14')", {QDate(2024, 2, 5)});
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES ('INV2', ?, 'C.00001', 100)", {QDate(2024, 2, 5)});
        db.exec("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Total) VALUES ('FAK2', ?, 'V.00001', 100)", {QDate(2024, 2, 5)});
        for (const char *t : {"Bank", "Customer", "Supplier"})
            db.exec(QStringLiteral("UPDATE %1 SET SaldoAkhir = 1399.75").arg(QLatin1String(t)));
    }

    // Product P1 of category 001 with a stock card of three movements; P2 of
    // category ABC; a sale of 3 pieces with a factor of 2.5.
    static void stock(Db &db)
    {
        db.exec("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('001', 'BAHAN BAKU')");
        db.exec("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('ABC', 'LAIN-LAIN')");
        db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, OnHand, HPPRata, MinimumOrder) "
                "VALUES ('P1', 'KAIN KATUN', '001', 'M', 37.5, 12000, 5)");
        db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, OnHand, HPPRata, MinimumOrder) "
                "VALUES ('P2', 'BENANG', 'ABC', 'ROL', 4, 3000, 1)");
        const QString ins = "INSERT INTO Persediaan (Tanggal, KodeBrg, NamaBrg, JenisBrg, Memo, Qty1, Qty2, Saldo) "
                            "VALUES (?, 'P1', 'KAIN KATUN', '001', ?, ?, ?, ?)";
        db.exec(ins, {QDate(2024, 3, 1), "PURCHASE FAK-7", 50.0, 0.0, 50.0});
        db.exec(ins, {QDate(2024, 3, 15), "SALE INV-8", 0.0, 12.5, 37.5});
        db.exec(ins, {QDate(2024, 4, 2), "SALE INV-9", 0.0, 7.0, 30.5});
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES ('INV-8', ?, 'C.00002', 0)", {QDate(2024, 3, 15)});
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, TglInvoice, KodeBrg, Qty, Qty2) VALUES ('INV-8', ?, 'P1', 3, 2.5)",
                {QDate(2024, 3, 15)});
    }

    // Two cost categories, three cost items and payment vouchers: transport
    // 125.50 + 74.50 and parking 20 in March, meals 300 in March and transport
    // 999 in April (outside the range).
    static void costs(Db &db)
    {
        db.exec("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('001', 'OPERATIONAL')");
        db.exec("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('002', 'TRANSPORT')");
        db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES ('B01', 'FUEL', '002')");
        db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES ('B02', 'PARKING', '002')");
        db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES ('B03', 'MEALS', '001')");
        const QString ins = "INSERT INTO BKK (NoBKK, TglBKK, Penerima, RekID, Jumlah, KodeBiaya, JumlahBiaya, Status) "
                            "VALUES (?, ?, ?, '001', ?, ?, ?, '10')";
        db.exec(ins, {"K1", QDate(2024, 3, 4), "SPBU", 220.0, "B01", 125.5});
        db.exec(ins, {"K1", QDate(2024, 3, 4), "SPBU", 220.0, "B02", 20.0});
        db.exec(ins, {"K1", QDate(2024, 3, 4), "SPBU", 220.0, "B01", 74.5});
        db.exec(ins, {"K2", QDate(2024, 3, 9), "WARUNG", 300.0, "B03", 300.0});
        db.exec(ins, {"K3", QDate(2024, 4, 1), "SPBU", 999.0, "B01", 999.0});
    }

    // The text of a report rendered to PDF.
    static QString pdfText(Db &db, ReportRequest request)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        request.judul = {QStringLiteral("PT LUMERAK"), QStringLiteral("JL. MERDEKA 1"), QStringLiteral("JAKARTA"), QString()};
        CetakLaporan::renderToPdf(db, request, path);
        // LUMERAK_KEEP_PDF=<folder> keeps each report there, to look at.
        if (const QString keep = qEnvironmentVariable("LUMERAK_KEEP_PDF"); !keep.isEmpty()) {
            const QString copy = keep + QLatin1Char('/') + request.reportName + QLatin1Char('-') + request.language + QStringLiteral(".pdf");
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
        // One blank between words, so figures can be looked for in a line.
        return squeezed(lumerak::test::pdfText(path));
    }

    // Whether some line of the text holds all the pieces, in this order.
    static bool hasLine(const QString &text, const QStringList &pieces)
    {
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            int at = 0;
            bool all = true;
            for (const QString &p : pieces) {
                at = line.indexOf(p, at);
                if (at < 0) { all = false; break; }
                at += p.size();
            }
            if (all)
                return true;
        }
        return false;
    }
};

inline qint64 cents(double v) { return qRound64(v * 100); }

} // namespace lumerak::test
