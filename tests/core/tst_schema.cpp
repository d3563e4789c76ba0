// LUMERAK_BOTH_ENGINES
// The books as a fresh database holds them: tables, saved queries, starting
// rows and the first administrator, on SQLite and on PostgreSQL.
#include "core/AppPaths.h"
#include "core/DatabaseInitialiser.h"
#include "core/PasswordHash.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// One database for the whole program; each test that writes works inside a
// transaction that is rolled back, so every test starts from the fresh books.
class Scratch {
public:
    // Holds a reference only, so the Db must outlive it; m_books does, living until
    // cleanupTestCase. The transaction starts here, before the test's first write.
    explicit Scratch(Db &db) : m_db(db) { m_db.begin(); }
    // Runs on every way out of the test, including a failed QVERIFY's early return, so no test's
    // rows ever reach the next one.
    ~Scratch() { m_db.rollback(); }
    Db &db() { return m_db; }
private:
    Db &m_db;
};

// The books are created once with login BOSS and password Rahasia9, the pair that
// firstAdministrator later finds stored and checks.
class TestSchema : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_books;
    Db &books() { return m_books->db(); }

    // Collects the first column of each returned row as text, in the order the database returns
    // them; no rows gives an empty list.
    static QStringList column(Db &db, const QString &sql, const QVariantList &values = {})
    {
        QStringList out;
        // Values are bound to the statement's placeholders in order; the default empty list suits
        // statements with none.
        QSqlQuery q = db.query(sql, values);
        while (q.next())
            out << Db::toText(q.value(0));
        return out;
    }

private slots:
    void initTestCase()
    {
        m_books = std::make_unique<TestDatabase>(TestDatabase::Options{.adminUser = "BOSS", .adminPassword = "Rahasia9"});
        // An unreachable engine skips the program, but a database that was reached and then failed
        // to build fails it.
        if (!m_books->ok()) {
            if (m_books->unavailable())
                QSKIP(qPrintable(m_books->error()));
            QFAIL(qPrintable(m_books->error()));
        }
    }
    void cleanupTestCase() { m_books.reset(); }

    // Per-user numbering: the highest counter of the user's own numbers, never
    // another user's, never a branch-form or opening number; no row at all for
    // a user without numbers, so the caller starts at 1.
    void numbering_data()
    {
        // Each row names the saved query, the column in which it reports the highest counter, and
        // the table and column where the numbers are written.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("valueColumn");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("numberColumn");
        QTest::newRow("journals") << "QryIDJurnal" << "NoJurnal" << "Jurnal" << "JurnalID";
        QTest::newRow("other receipts") << "QryIdBKM" << "NoBukti" << "BKM" << "NoBKM";
        QTest::newRow("customer receipts") << "QryIDReceive" << "Id" << "BKM" << "NoBKM";
        QTest::newRow("payments") << "QryIdBKK" << "NoBukti" << "BKK" << "NoBKK";
        QTest::newRow("sales returns") << "QryIDReturJual" << "NOINV" << "InvoiceRetur" << "ReturID";
        QTest::newRow("purchase returns") << "QryIDReturBeli" << "ID" << "FakturRetur" << "NoFaktur";
        QTest::newRow("write-off requests") << "QryIDMaterialRequest" << "ID" << "MaterialRequest" << "NoReq";
    }
    // As the list's own comments show, each number ends in the user number with the counter before
    // it. The view must report the highest counter per user, and next() turns that into the number
    // the caller would use.
    void numbering()
    {
        QFETCH(QString, view);
        QFETCH(QString, valueColumn);
        QFETCH(QString, table);
        QFETCH(QString, numberColumn);
        Scratch t(books());
        Db &db = t.db();
        // This one statement serves both the empty check below and every lookup in next().
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE NoUser = ?").arg(valueColumn, view);
        // Inside the fresh transaction user 01 has written nothing yet, so the view must return no
        // row at all, not a row holding 0 or NULL.
        QVERIFY2(!db.query(select, {"01"}).next(), "a user without numbers has no row");

        const QStringList numbers = {
            "000000000501",  // user 01, counter 5
            "000000004101",  // user 01, counter 41
            "000000010002",  // user 02, counter 100
            "00000000071",   // user 1 (one character), counter 7
            "01.24.00099",   // branch form of the delivery screen's receipts
            "990000000501",  // opening number of the beginning set-up
        };
        for (const QString &n : numbers)
            db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, numberColumn), {n});
        // A second voucher line carries a number already written, so the view must not count user
        // 01 twice.
        if (table == u"BKK") // a voucher's lines share its number
            db.exec("INSERT INTO BKK (NoBKK) VALUES (?)", {"000000004101"});

        // Mirrors the caller: no row means start at 1, otherwise use the highest counter plus one.
        auto next = [&](const QString &user) -> qlonglong {
            QSqlQuery q = db.query(select, {user});
            if (!q.next())
                return 1;
            return q.value(0).toLongLong() + 1;
        };
        // User 01 owns counters 5 and 41, so the next number is 42. User 02 owns 100, giving 101,
        // and the one-character user 1 owns 7, giving 8.
        QCOMPARE(next("01"), 42);
        QCOMPARE(next("02"), 101);
        QCOMPARE(next("1"), 8);
        // User 03 has written nothing, so its numbering starts at 1.
        QCOMPARE(next("03"), 1);
        QCOMPARE(next("9"), 1); // the branch-form number's tail is no user number
        // Even with the duplicate BKK line there is one row for user 01, so the view groups per
        // user.
        QCOMPARE(column(db, QStringLiteral("SELECT NoUser FROM %1 WHERE NoUser = ?").arg(view), {"01"}).size(), 1);
    }

    // A row added without a value for a yes/no column reads False.
    void yesNoLeftOutReadsFalse_data()
    {
        // Each row inserts a record that leaves the yes/no column out, then reads that column
        // back.
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("select");
        QTest::newRow("journal line not posted") << "INSERT INTO Jurnal (JurnalID) VALUES ('J')"
                                                 << "SELECT Posting FROM Jurnal";
        QTest::newRow("invoice not journalled") << "INSERT INTO Invoice (NoInvoice) VALUES ('I')"
                                                << "SELECT DiJurnal FROM Invoice";
        QTest::newRow("purchase layer not a service") << "INSERT INTO FakturDetail (NoFaktur) VALUES ('F')"
                                                      << "SELECT Jasa FROM FakturDetail";
        QTest::newRow("advance not accepted") << "INSERT INTO BKK (NoBKK) VALUES ('K')"
                                              << "SELECT Accepted FROM BKK";
        // Add is quoted because ADD is an SQL keyword.
        QTest::newRow("add right") << "INSERT INTO SecurityUser (UserID, MenuID) VALUES ('09', 'F01')"
                                   << "SELECT \"Add\" FROM SecurityUser WHERE UserID = '09'";
    }
    void yesNoLeftOutReadsFalse()
    {
        QFETCH(QString, insert);
        QFETCH(QString, select);
        Scratch t(books());
        // The record gets only its key, so the column's value can come from nothing but the
        // table's default.
        t.db().exec(insert);
        const QVariant v = t.db().scalar(select);
        // A valid variant means the select found the row just inserted.
        QVERIFY(v.isValid());
        QVERIFY2(!v.isNull(), "a yes/no column is never empty");
        QCOMPARE(Db::toBool(v), false);
    }

    // A balance left out of an INSERT reads 0, so the first arithmetic update counts.
    void balanceLeftOutReadsZero_data()
    {
        // Each row adds a record without its balance, then names the table, the balance column and
        // the key that finds the record again.
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("code");
        QTest::newRow("cash account") << "INSERT INTO Bank (RekID) VALUES ('001')" << "Bank" << "SaldoAkhir"
                                      << "RekID" << "001";
        QTest::newRow("customer") << "INSERT INTO Customer (KodeCus) VALUES ('C.00001')" << "Customer"
                                  << "SaldoAkhir" << "KodeCus" << "C.00001";
        QTest::newRow("vendor") << "INSERT INTO Supplier (KodeSup) VALUES ('V.00001')" << "Supplier"
                                << "SaldoAkhir" << "KodeSup" << "V.00001";
        QTest::newRow("ledger budget use") << "INSERT INTO BB (Periode, KodeAcc) VALUES ('012024', '5110')" << "BB"
                                           << "Realisasi" << "KodeAcc" << "5110";
        QTest::newRow("invoice outstanding") << "INSERT INTO Invoice (NoInvoice) VALUES ('01.24.00001')"
                                             << "Invoice" << "Saldo" << "NoInvoice" << "01.24.00001";
        QTest::newRow("stock on hand") << "INSERT INTO Produk (KodeBrg) VALUES ('0000000001')" << "Produk"
                                       << "OnHand" << "KodeBrg" << "0000000001";
    }
    void balanceLeftOutReadsZero()
    {
        QFETCH(QString, insert);
        QFETCH(QString, table);
        QFETCH(QString, balance);
        QFETCH(QString, key);
        QFETCH(QString, code);
        Scratch t(books());
        Db &db = t.db();
        db.exec(insert);
        // Built once and used both before and after the update.
        const QString read = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(balance, table, key);
        const QVariant v = db.scalar(read, {code});
        QVERIFY2(!v.isNull(), "a balance is never empty");
        // Rounded to whole cents, so a floating-point result compares exactly.
        QCOMPARE(qRound64(Db::toDouble(v) * 100), 0);
        // In SQL, NULL + 125.5 stays NULL, so the expected 12550 cents holds only because the
        // left-out balance was read as 0.
        db.exec(QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %3 = ?").arg(table, balance, key), {125.5, code});
        QCOMPARE(qRound64(Db::toDouble(db.scalar(read, {code})) * 100), 12550);
    }

    // Rows read "in table order" come back in the order they were written.
    void tableOrder_data()
    {
        // Each row names a table with an ID column and a text column to fill.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("textColumn");
        QTest::newRow("journal lines") << "Jurnal" << "JurnalID";
        QTest::newRow("payment voucher lines") << "BKK" << "NoBKK";
        QTest::newRow("purchase layers") << "FakturDetail" << "NoFaktur";
        QTest::newRow("stock card") << "Persediaan" << "NoJurnal";
    }
    void tableOrder()
    {
        QFETCH(QString, table);
        QFETCH(QString, textColumn);
        Scratch t(books());
        // Written out of alphabetical order, so a sort by the text would not pass. ORDER BY ID
        // must give back exactly this order, which means IDs rise with each insert.
        const QStringList written = {"M", "C", "Z", "A", "K"};
        for (const QString &v : written)
            t.db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, textColumn), {v});
        QCOMPARE(column(t.db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(textColumn, table)), written);
    }

    // Every saved query offers the columns its readers name.
    void viewColumns_data()
    {
        // Each row gives a saved query and the columns its readers need, as one space-separated
        // text.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("columns");
        // Splits the text on single spaces and drops empty pieces, so a double space in a literal
        // does no harm.
        auto row = [](const char *view, const QString &cols) {
            QTest::newRow(view) << QString::fromLatin1(view) << cols.split(u' ', Qt::SkipEmptyParts);
        };
        row("QryIDJurnal", "NoUser NoJurnal");
        row("QryIdBKM", "NoUser NoBukti");
        row("QryIdBKK", "NoUser NoBukti");
        row("QryIDReceive", "NoUser Id");
        row("QryIDReturJual", "NoUser NOINV");
        row("QryIDReturBeli", "NoUser ID");
        row("QryIDMaterialRequest", "NoUser ID");
        row("QryDaftarKasBank", "RekID NamaBank NoRek NamaPemilik JenisRek Prepaid");
        row("QryDaftarJenisBiaya", "KodeJenisBiaya JenisBiaya");
        row("QryDaftarBiaya", "KodeBiaya Diskripsi KodeJenisBiaya JenisBiaya KodeAcc NamaAcc COP");
        row("QryBKK", "NoBKK TglBKK Status RekID NamaBank NamaPemilik KodeBiaya Diskripsi KodeJenisBiaya "
                      "JenisBiaya JumlahBiaya Jumlah Penerima Keterangan CaraBayar NoCek NamaBankCek Terbilang TglJTP");
        row("QryBKK2", "NoBKK Jumlah");
        row("QryBKKBKM", "NoBKK Jumlah");
        row("QryBKKUNION", "NoBKK TglBKK Penerima KodeBiaya JumlahBiaya Diskripsi KodeJenisBiaya JenisBiaya");
        row("QryBKM", "JurnalID NoBKM TglBKM TglJTP CaraBayar Keterangan Penyetor Penerima Jumlah Terbilang "
                      "Debitur NoCek Status NamaBank RekID NoRek NoInvoice Jumlah2 KodeCus NamaCus KodeAcc NamaAcc");
        row("QryBKMDetail", "NoBKM NoInvoice Jumlah KodeCus NamaCus KodeAcc NamaAcc");
        row("QryCustomerNopol", "KodeCus NamaCus Alamat_1 Alamat_2 Alamat_3 Kota Telp");
        row("QueryBank", "NamaBank RekID NoRek Tanggal NoBukti Debit Kredit JurnalId");
        row("QueryPiutang", "KodeCus NoJurnal Tanggal NoBukti Debit Kredit");
        row("QueryHutang", "KodeSup NoJurnal Tanggal NoBukti Debit Kredit");
        row("QueryJurnal", "JurnalID TglJurnal Noref TipeNoBukti Memo Jumlah DK Posting Tanggal");
        row("QryOrderCustomer",
            "NoSO TglSO JamTglSO TglJtp JamTglJTP TglOrder KodeCus NamaCus Alamat_1 Alamat_2 Alamat_3 Kota Telp "
            "CusPo TglCusPO KodeSales NamaSales Jabatan nPPN Bruto Disc Netto PPN Expres Lain TypeTaxJual COD "
            "Total Bayar Saldo Terbilang PcsTotal PcsBill NoInvoice TglInvoice TglPengambilan TglEntry LastUpdate "
            "BILL QC TAKE PAID EXPRESS CANCELED DELETED");
        row("QryOrder", "NoSO TglSO Ket Disc Total KodeBrg NamaBrg Qty Satuan Harga Total2 Disc2 KodeCus NamaCus "
                        "Alamat_1 Alamat_2 Alamat_3 Kota Nama Jabatan NoUrutNota");
        row("QryOrderRemain", "NoSO PcsTotal");
        row("QryInvRemain", "NoInvoice PcsOrder PcsTotal Sisa");
        row("QryInvCustomer", "NoInvoice TglInvoice TglJtp TglOrder CusPo KodeCus NamaCus Telp Bruto Disc Netto PPN "
                              "Total Bayar Saldo JumQty JumQC JumAmbil BILL QC TAKE PAID CANCELED");
        row("QryCustomerReceive", "NoBKM TglBKM CaraBayar Keterangan Penerima RekID NamaBank NoCek Debitur TglJTP "
                                  "NoInvoice TglInvoice Jumlah KodeCus NamaCus");
        row("QryInvoiceSum", "NoInvoice TglInvoice TglJtp JamTglInvoice JamTglJtp Bruto Disc Total KodeBrg ItemMerk "
                             "NamaBrg Qty PCS Satuan Harga Total2 KodeCus NamaCus Alamat_1 Alamat_2 Alamat_3 Kota "
                             "Telp NoUrutNota KODEGERAK TAKE CANCELED");
        row("QryInvoiceSum2", "NoInvoice TglInvoice Total KodeCus NamaCus QC PAID TAKE Saldo");
        row("QryPenjualanDetail", "NoInvoice TglInvoice KodeCus NamaCus Alamat_1 Alamat_2 Alamat_3 Kota Telp "
                                  "CreditLimit KodeBrg NamaBrg JenisBrg JenisProduk Qty Satuan Bruto Disc Netto PPN "
                                  "Total Saldo JumTotal JumBayar JumSaldo QC TAKE CANCELED");
        row("QryOrderDetail", "NoSO TglSO NoInvoice KodeCus NamaCus Telp Qty Total BILL QC PAID TAKE CANCEL");
        row("QryOmzetWashByDate", "TglInvoice Ket Pcs Ambil Amount Jumlah");
        row("QRYKASIR2", "Status NoInvoice TglInvoice TglBKM TglPengambilan KodeCus NamaCus Nama TOTAL Saldo");
        row("QryInvoiceRetur", "ReturID TglRetur NoInvoice TglInvoice KodeCus NamaCus Alamat_1 Alamat_2 Alamat_3 "
                               "Kota KodeBrg NamaBrg Qty Satuan Bruto Disc Netto PPN Total2 Ket2");
        row("QryQCDetail", "NoQc TglQC Ket NoInvoice CusPO TglOrder KodeCus NamaCus Alamat_1 Alamat_2 Alamat_3 Kota "
                           "Telp ShippingAddress1 ShippingAddress2 ShippingAddress3 KodeBrg NamaBrg Qty Qty2 Panjang "
                           "Lebar Satuan PRINT TAKE CANCELED");
        row("QryPOSupplier", "NoPO TglPO TglJtp ShippingDate KodeSup NamaSup Telp Total Saldo PcsTotal PcsBill "
                             "NoFakSup TglFakturSup TglFakSup TglFaktur TglPengambilan NamaSales Jabatan BILL TAKE "
                             "PAID CANCELED");
        row("QryPOSupplierDetail", "NoPO TglPO ShippingDate KodeSup Ket Bruto Disc PPN Total ShippingTerms "
                                   "ShippingMethod ShippingAddress1 ShippingAddress2 ShippingAddress3 NamaSup "
                                   "Alamat_1 Alamat_2 Alamat_3 Kota KodeBrg NamaBrg Qty Satuan Harga Bruto2 NoUrutNota");
        row("QryInvSupplier", "NoFaktur TglFaktur NoFakSup TglFakturSup NoPO TglPO KodeSup NamaSup Bruto Disc Netto "
                              "Total Bayar Saldo");
        row("QryInvSupplierRetur", "NoFaktur TglFaktur NoPO TglPO KodeSup NamaSup Total Bayar Saldo");
        row("QrySupplierReceive", "NoBKK TglBKK CaraBayar Keterangan Penerima RekID NamaBank NamaBankCek NoCek TglJTP NoFaktur "
                                  "TglFaktur NoFakSup Jumlah KodeSup NamaSup");
        row("QryPORetur", "NoFaktur TglFaktur KodeSup NamaSup Alamat_1 Alamat_2 Alamat_3 Kota KodeBrg NamaBrg "
                          "JenisBrg JenisProduk Qty Satuan Bruto Disc Netto Total2 Ket2");
        row("QryPembelianDetail", "TglFaktur KodeSup NamaSup KodeBrg NamaBrg JenisBrg JenisProduk Qty Satuan Bruto "
                                  "Disc Netto PPN Total");
        row("QryMaterialRequest", "NoReq TglReq Ket KodeBrg NamaBrg Qty Satuan");
        row("qryManPower", "Kode Nama Dept NamaDept Jabatan");
    }
    // Only names are compared, not types or contents, and the query may offer more columns than
    // are listed.
    void viewColumns()
    {
        QFETCH(QString, view);
        QFETCH(QStringList, columns);
        // WHERE 1 = 0 returns no rows, yet the record still carries every column's name, so even
        // an empty view can be checked.
        QSqlQuery q = books().query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(view));
        const QSqlRecord rec = q.record();
        QStringList have;
        // Both sides are upper-cased because PostgreSQL reports unquoted names in lower case, so a
        // name's case must not decide the check.
        for (int i = 0; i < rec.count(); ++i)
            have << rec.fieldName(i).toUpper();
        for (const QString &c : columns)
            QVERIFY2(have.contains(c.toUpper()), qPrintable(view + QStringLiteral(" lacks ") + c));
    }

    // The cash and bank book: opening balance + Debit - Kredit must follow the
    // running balance. A voucher's lines repeat its total and count once.
    void cashBookFollowsTheBalance()
    {
        // Account 001 opens at 1000 and account 002 at 0.
        Scratch t(books());
        Db &db = t.db();
        db.exec("INSERT INTO Bank (RekID, NamaBank, SaldoAwal, SaldoAkhir) VALUES ('001', 'KAS BESAR', 1000, 1000)");
        db.exec("INSERT INTO Bank (RekID, NamaBank, SaldoAwal, SaldoAkhir) VALUES ('002', 'BANK', 0, 0)");
        // a receipt of 500 into 001
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah) VALUES ('000000000101', ?, '001', 500)",
                {QDate(2024, 3, 1)});
        // a cost payment of three lines, total 300, out of 001
        for (double line : {100.0, 150.0, 50.0})
            db.exec("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, Status) "
                    "VALUES ('000000000101', ?, '001', 300, ?, '10')",
                    {QDate(2024, 3, 2), line});
        // a transfer of 200 from 001 to 002
        db.exec("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, Status, NoTarik) "
                "VALUES ('000000000201', ?, '001', 200, '21', '000000000201')", {QDate(2024, 3, 3)});
        // The transfer's two halves share one number: the BKK row on 001 points to it through
        // NoTarik, and the BKM row on 002 through NoSetor.
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status, NoSetor) "
                "VALUES ('000000000201', ?, '002', 200, '21', '000000000201')", {QDate(2024, 3, 3)});

        // Rebuilds an account's balance from the book alone: the opening amount from
        // Bank.SaldoAwal, plus all debits, minus all credits, in whole cents.
        auto balance = [&](const QString &rek) {
            QSqlQuery q = db.query("SELECT SUM(Debit), SUM(Kredit) FROM QueryBank WHERE RekID = ?", {rek});
            // Aggregates without GROUP BY always return one row, so the result is read without
            // checking next().
            q.next();
            const double opening = Db::toDouble(db.scalar("SELECT SaldoAwal FROM Bank WHERE RekID = ?", {rek}));
            return qRound64((opening + Db::toDouble(q.value(0)) - Db::toDouble(q.value(1))) * 100);
        };
        QCOMPARE(balance("001"), qint64(100000)); // 1000 + 500 - 300 - 200
        // Account 002 holds only the transfer's 200 coming in: 0 + 200 = 200, which is 20000
        // cents.
        QCOMPARE(balance("002"), qint64(20000));
        // Kredit > 0 leaves out the receipt that shares the number 000000000101. The three voucher
        // lines must show as a single credit of 300; three credits of 300 would have left 001 at
        // 400, which is 600 too low.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM QueryBank WHERE NoBukti = '000000000101' AND Kredit > 0").toInt(), 1);
    }

    // The receivables book: invoices raise, receipts and returns lower; the
    // opening invoices of the beginning set-up are already in SaldoAwal.
    void receivablesBook()
    {
        // The customer opens at 250, which the opening invoice 990000000001 already stands for.
        // Then come a regular invoice of 1000, a receipt of 400 and a return of 100.
        Scratch t(books());
        Db &db = t.db();
        const QDate d(2024, 5, 10);
        db.exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal) VALUES ('C.00001', 'TOKO MAJU', 250)");
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, CusPO, Total, Saldo, DiJurnal) "
                "VALUES ('990000000001', ?, 'C.00001', '-', 250, 250, TRUE)", {d});
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, CusPO, Total, Saldo) "
                "VALUES ('01.24.00001', ?, 'C.00001', '', 1000, 1000)", {d});
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah) VALUES ('000000000101', ?, '001', 400)", {d});
        db.exec("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, Jumlah) "
                "VALUES ('01.24.00001', ?, '000000000101', 'C.00001', 400)", {d});
        db.exec("INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, KodeCus, Total) "
                "VALUES ('000000000101', '01.24.00001', ?, 'C.00001', 100)", {d});
        QSqlQuery q = db.query("SELECT SUM(Debit), SUM(Kredit) FROM QueryPiutang WHERE KodeCus = ?", {"C.00001"});
        QVERIFY(q.next());
        // Debits total 1000: only the regular invoice counts, and the opening invoice of 250 is
        // left out.
        QCOMPARE(qRound64(Db::toDouble(q.value(0)) * 100), qint64(100000));
        // Credits are the 400 received plus the 100 returned, 500 in all.
        QCOMPARE(qRound64(Db::toDouble(q.value(1)) * 100), qint64(50000));
    }

    // The delivery screens' piece counts: what is invoiced, packed, delivered, left.
    void invoicePieces()
    {
        // Invoice 01.24.00007 has two lines. Line A has Qty 3, Qty2 2, ItemQC 3 and ItemAmbil 1;
        // line B has Qty 4, Qty2 1 and zero in both item columns.
        Scratch t(books());
        Db &db = t.db();
        db.exec("INSERT INTO Invoice (NoInvoice, KodeCus) VALUES ('01.24.00007', 'C.00001')");
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Qty2, ItemQC, ItemAmbil) "
                "VALUES ('01.24.00007', 'A', 3, 2, 3, 1)");
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Qty2, ItemQC, ItemAmbil) "
                "VALUES ('01.24.00007', 'B', 4, 1, 0, 0)");
        QSqlQuery q = db.query("SELECT c.JumQty, c.JumQC, c.JumAmbil, r.Sisa FROM QryInvCustomer c "
                               "INNER JOIN QryInvRemain r ON r.NoInvoice = c.NoInvoice WHERE c.NoInvoice = ?",
                               {"01.24.00007"});
        QVERIFY(q.next());
        QCOMPARE(qRound64(Db::toDouble(q.value(0))), qint64(10)); // 3*2 + 4*1
        // JumQC weights ItemQC by Qty2, just as JumQty weights Qty: 3*2 + 0*1 = 6.
        QCOMPARE(qRound64(Db::toDouble(q.value(1))), qint64(6));
        // JumAmbil works the same way with ItemAmbil: 1*2 + 0*1 = 2.
        QCOMPARE(qRound64(Db::toDouble(q.value(2))), qint64(2));
        QCOMPARE(qRound64(Db::toDouble(q.value(3))), qint64(8)); // (3-1)*2 + 4*1
    }

    // What a new database holds before anyone signs in.
    void startingRows()
    {
        Scratch t(books());
        Db &db = t.db();
        // 48 menu commands, each with both its EN and its ID label filled in.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM MenuList").toInt(), 48);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM MenuList WHERE EN IS NULL OR ID IS NULL OR EN = '' OR ID = ''").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Company").toInt(), 1);
        // Row 16 starts at "2" and row 17 at "EN", the same values the parameter loader falls back
        // to when those rows are missing.
        QCOMPARE(Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '16'")), QString("2"));
        QCOMPARE(Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '17'")), QString("EN"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM GlobalKons").toInt(), 16);
        // The master and transaction tables start empty.
        for (const char *empty : {"Customer", "Produk", "Bank", "AccountTab", "Jurnal", "Cabang"})
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(empty))).toInt(), 0);
    }

    // The first administrator: user number 01 at the head office, every right
    // of every command, and a password kept only as a hash.
    void firstAdministrator()
    {
        // No Scratch here: the test only reads the administrator, and its one write is expected to
        // be refused.
        Db &db = books();
        // The login name is BOSS, but the rights in SecurityUser are keyed by the user number 01.
        QSqlQuery q = db.query("SELECT NoUser, KodeCabang, KodePerusahaan, Password FROM T_User WHERE UserID = ?",
                               {"BOSS"});
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), QString("01"));
        QCOMPARE(Db::toText(q.value(1)), QString("01"));
        QCOMPARE(Db::toText(q.value(2)), QString("001"));
        const QString stored = Db::toText(q.value(3));
        // The stored text must not contain the password in any letter case.
        QVERIFY(!stored.contains("Rahasia9", Qt::CaseInsensitive));
        // Verification ignores case and the blanks around the password, so " rahasia9 " matches
        // the Rahasia9 that was set, while one changed character does not.
        QVERIFY(verifyPassword(" rahasia9 ", stored));
        QVERIFY(!verifyPassword("Rahasia8", stored));
        // Each of the 48 menu commands must carry all five rights for user 01. The join keeps
        // rights for commands that do not exist out of the count.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SecurityUser s INNER JOIN MenuList m ON m.MenuID = s.MenuID "
                           "WHERE s.UserID = '01' AND s.View = TRUE AND s.\"Add\" = TRUE AND s.Edit = TRUE "
                           "AND s.Hapus = TRUE AND s.Print = TRUE").toInt(),
                 48);
        // A user number belongs to one user: it ends that user's document numbers.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO T_User (UserID, NoUser) VALUES ('OTHER', '01')"));
    }

    // Each hash starts with the argon2id tag and carries its own salt, so hashing one password
    // twice gives two different texts that both verify.
    void passwordHashes()
    {
        const QString a = hashPassword("secret");
        const QString b = hashPassword("secret");
        QVERIFY(a.startsWith("$argon2id$"));
        QVERIFY(a != b); // salted
        QVERIFY(verifyPassword("SECRET", a));
        QVERIFY(verifyPassword("  Secret", b));
        QVERIFY(!verifyPassword("secret1", a));
        // An empty or malformed stored text gives false rather than a match.
        QVERIFY(!verifyPassword("secret", ""));
        QVERIFY(!verifyPassword("secret", "not a hash"));
    }

    // The semicolon inside the comment must not split anything: three statements result, not four.
    // The blank line yields nothing, and each statement loses its closing semicolon.
    void scriptSplitting()
    {
        const QString script = "-- a comment; with a semicolon\n"
                               "CREATE TABLE A (ID @ROWID@,\n  P @BLOB@);\n"
                               "\n"
                               "INSERT INTO A (P) VALUES (NULL);\n"
                               "CREATE INDEX ix_A_P ON A (UPPER(P) @BYTEWISE@);\n";
        const QStringList pg = DatabaseInitialiser::statements(script, Engine::PostgreSQL);
        QCOMPARE(pg.size(), 3);
        // On PostgreSQL, @BYTEWISE@ becomes the "C" collation and @ROWID@ becomes an identity
        // column, as the expected texts show.
        QCOMPARE(pg[2], QString("CREATE INDEX ix_A_P ON A (UPPER(P) COLLATE \"C\")"));
        // The line break inside the CREATE TABLE statement is kept as written.
        QCOMPARE(pg[0], QString("CREATE TABLE A (ID BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,\n  P BYTEA)"));
        const QStringList lite = DatabaseInitialiser::statements(script, Engine::SQLite);
        // On SQLite the same placeholders become INTEGER PRIMARY KEY AUTOINCREMENT, BLOB and
        // COLLATE BINARY.
        QCOMPARE(lite[0], QString("CREATE TABLE A (ID INTEGER PRIMARY KEY AUTOINCREMENT,\n  P BLOB)"));
        QCOMPARE(lite[1], QString("INSERT INTO A (P) VALUES (NULL)"));
        QCOMPARE(lite[2], QString("CREATE INDEX ix_A_P ON A (UPPER(P) COLLATE BINARY)"));
    }

    // A new SQLite file: never over an existing one, and nothing left behind
    // when the load fails.
    void newSqliteFile()
    {
        // Only meaningful when the engine under test is SQLite.
        if (TestDatabase::engineUnderTest() != Engine::SQLite)
            QSKIP("SQLite files only");
        QTemporaryDir dir;
        const QString sqlDir = AppPaths::sourceSqlDir();
        // The subfolder "new" does not exist yet, so creating the database also has to make the
        // folder.
        const QString file = dir.path() + "/new/books.db";
        QString error;
        QVERIFY2(DatabaseInitialiser::createSqliteDatabase(file, sqlDir, "ADMIN", "pw", &error), qPrintable(error));
        QVERIFY(QFileInfo(file).size() > 0);
        // The size is kept to prove that the refused second call left the existing file untouched.
        const qint64 size = QFileInfo(file).size();
        QVERIFY(!DatabaseInitialiser::createSqliteDatabase(file, sqlDir, "ADMIN", "pw", &error));
        QVERIFY(error.contains("already exists"));
        QCOMPARE(QFileInfo(file).size(), size);

        // A broken script: the half-built file goes away.
        QTemporaryDir broken;
        // The scripts folder gets one real schema file, one that cannot be parsed, and the real
        // views and seed scripts, so the only failure comes from 20_bad.sql.
        QDir(broken.path()).mkpath("schema");
        QFile::copy(sqlDir + "/schema/10_organisation.sql", broken.path() + "/schema/10_organisation.sql");
        QFile bad(broken.path() + "/schema/20_bad.sql");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("CREATE TABLE Broken (X NOSUCHTYPE NOT NULL DEFAULT ((;\n");
        bad.close();
        QFile::copy(sqlDir + "/views.sql", broken.path() + "/views.sql");
        QFile::copy(sqlDir + "/seed.sql", broken.path() + "/seed.sql");
        // A path of its own, so that a leftover file here can only come from the failed creation.
        const QString second = dir.path() + "/second.db";
        // The error must name the failing script, and no half-built file may stay at the target
        // path.
        QVERIFY(!DatabaseInitialiser::createSqliteDatabase(second, broken.path(), "ADMIN", "pw", &error));
        QVERIFY2(error.contains("20_bad.sql"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(second));
    }
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
