// A small sales ledger for the receipt tests: the signed-in user 01 of company
// 001 branch 01, cash and bank accounts, customers, invoices and orders with
// open balances, written straight into the tables.
#pragma once

#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"

#include <QDate>
#include <QSqlRecord>

namespace lumerak::test {

// Static helpers only, with no state of their own: the writers put rows straight into the tables,
// and the readers turn single figures back into doubles. Only setState touches anything beyond the
// database, namely the AppState singleton.
struct ReceiptFixture {
    // The one posting day that invoice() defaults to and order() always uses, so rows booked
    // without a date fall on the same day.
    static QDate day() { return QDate(2024, 3, 15); }

    static void setState(const QString &bahasa = QStringLiteral("EN"))
    {
        AppState &a = AppState::instance();
        // The singleton is cleared before any field is set, so session values left by an earlier
        // test do not carry into this one.
        a.reset();
        a.NamaAplikasi = AppState::productName();
        a.Bahasa = bahasa;
        ParameterLoader::LoadPesan(a, bahasa);
        a.fillDaftarCaraBayar();
        a.SesiNoUser = QStringLiteral("01");
        a.SesiKodePerusahaan = QStringLiteral("001");
        a.SesiKodeCabang = QStringLiteral("01");
        a.SesiNamaPegawai = QStringLiteral("KASIR SATU");
        a.KodeMataUang = QStringLiteral("IDR");
        a.FormatTanggal = QStringLiteral("dd/mm/yyyy");
        a.HeaderNamaPerusahaan = QStringLiteral("PT LUMERAK");
        a.HeaderAlamat1 = QStringLiteral("Jl. Merdeka 1");
        a.HeaderKota = QStringLiteral("Bandung");
        // The report folder follows the language: with "ID" it is the source report root plus
        // "/ID", and any other language uses the root as it is.
        a.FolderReport = AppPaths::sourceReportRoot() +
                         (bahasa == QLatin1String("ID") ? QStringLiteral("/ID") : QString());
    }

    // The account number is derived from the id, so "101" gets "NR-101". The prepaid and
    // defaultKas flags go in as given, and saldo is the opening balance.
    static void bank(Db &db, const QString &rekId, const QString &name, bool prepaid = false, bool defaultKas = false,
                     double saldo = 0)
    {
        db.exec(QStringLiteral("INSERT INTO Bank (RekID, NamaBank, NoRek, SaldoAkhir, DefaultKas, Prepaid) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {rekId, name, QStringLiteral("NR-") + rekId, saldo, defaultKas, prepaid});
    }
    static void customer(Db &db, const QString &kode, const QString &name, double saldo)
    {
        db.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Kota, SaldoAkhir) VALUES (?, ?, ?, ?, ?)"),
                {kode, name, QStringLiteral("Jl. ") + name, QStringLiteral("Bandung"), saldo});
    }
    // Saldo is total minus bayar, and PAID is set when that remainder is under half a cent. For
    // example, total 1000 with bayar 999.996 leaves 0.004 and is booked as paid.
    static void invoice(Db &db, const QString &no, const QString &kodeCus, double total, const QString &cusPo = QString(),
                        double bayar = 0, bool cancelled = false, QDate date = day())
    {
        db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, CusPO, KodeCus, Total, Bayar, Saldo, PAID, "
                               "CANCELED) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {no, date, cusPo, kodeCus, total, bayar, total - bayar, total - bayar < 0.005, cancelled});
    }
    // Uses the same half-cent rule for PAID as invoice(), but takes no date, so every order is
    // dated day().
    static void order(Db &db, const QString &no, const QString &kodeCus, double total, double bayar = 0,
                      bool deleted = false)
    {
        db.exec(QStringLiteral("INSERT INTO SalesOrder (NoSO, TglSO, KodeCus, Total, Bayar, Saldo, PAID, DELETED) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {no, day(), kodeCus, total, bayar, total - bayar, total - bayar < 0.005, deleted});
    }

    // The usual books: cash 101 (default), bank 102, prepaid 109; customers
    // C01 (owes 3000) and C02 (owes 500); invoices I1 (1000, order S1), I2
    // (2000) of C01 and I3 (500) of C02; order S1 (1000) of C01.
    static void books(Db &db)
    {
        // The opening balances are 100 in cash, 5000 in the bank and 900 in prepaid. The orders
        // and invoices are booked with nothing paid, so each saldo equals its total.
        bank(db, QStringLiteral("101"), QStringLiteral("KAS BESAR"), false, true, 100);
        bank(db, QStringLiteral("102"), QStringLiteral("BANK BCA"), false, false, 5000);
        bank(db, QStringLiteral("109"), QStringLiteral("UANG MUKA PELANGGAN"), true, false, 900);
        customer(db, QStringLiteral("C01"), QStringLiteral("TOKO ABADI"), 3000);
        customer(db, QStringLiteral("C02"), QStringLiteral("CV MAJU"), 500);
        order(db, QStringLiteral("S1"), QStringLiteral("C01"), 1000);
        invoice(db, QStringLiteral("I1"), QStringLiteral("C01"), 1000, QStringLiteral("S1"));
        invoice(db, QStringLiteral("I2"), QStringLiteral("C01"), 2000);
        invoice(db, QStringLiteral("I3"), QStringLiteral("C02"), 500);
    }

    static double num(Db &db, const QString &sql, const QVariantList &v = {}) { return Db::toDouble(db.scalar(sql, v)); }
    // Rounds to whole cents so that sums drifting in binary compare equal. For example, 0.1 + 0.2
    // becomes 30.
    static qint64 cents(double v) { return qRound64(v * 100); }
    static double bankSaldo(Db &db, const QString &rek)
    {
        return num(db, QStringLiteral("SELECT SaldoAkhir FROM Bank WHERE RekID = ?"), {rek});
    }
    static double customerSaldo(Db &db, const QString &kode)
    {
        return num(db, QStringLiteral("SELECT SaldoAkhir FROM Customer WHERE KodeCus = ?"), {kode});
    }
    struct Doc { double bayar; double saldo; bool paid; };
    static Doc invoiceState(Db &db, const QString &no)
    {
        auto q = db.query(QStringLiteral("SELECT Bayar, Saldo, PAID FROM Invoice WHERE NoInvoice = ?"), {no});
        // Reads the first matching row; the three values come back in the order of the SELECT.
        q.next();
        return {Db::toDouble(q.value(0)), Db::toDouble(q.value(1)), Db::toBool(q.value(2))};
    }
    static Doc orderState(Db &db, const QString &no)
    {
        auto q = db.query(QStringLiteral("SELECT Bayar, Saldo, PAID FROM SalesOrder WHERE NoSO = ?"), {no});
        q.next();
        return {Db::toDouble(q.value(0)), Db::toDouble(q.value(1)), Db::toBool(q.value(2))};
    }
    static qint64 count(Db &db, const QString &table)
    {
        // The table name is pasted into the SQL text rather than bound, so the caller passes a
        // table name, not a value.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }

    // Every figure a receipt can move, for "nothing changed" comparisons.
    static QString snapshot(Db &db)
    {
        // Each row becomes its first column as text, followed by every later column as a whole
        // number of cents, joined by "|". The rows are then joined by newlines.
        QStringList parts;
        auto add = [&](const QString &sql) {
            auto q = db.query(sql);
            while (q.next()) {
                QStringList row{Db::toText(q.value(0))};
                for (int i = 1; i < q.record().count(); ++i)
                    row << QString::number(qRound64(Db::toDouble(q.value(i)) * 100));
                parts << row.join(u'|');
            }
        };
        // PAID is turned into 1 or 0 so that it goes through the same cents step. I1 unpaid reads
        // "I1|0|100000|0", while a paid row ends in "|100".
        add(QStringLiteral("SELECT NoInvoice, Bayar, Saldo, CASE WHEN PAID THEN 1 ELSE 0 END FROM Invoice ORDER BY NoInvoice"));
        add(QStringLiteral("SELECT NoSO, Bayar, Saldo, CASE WHEN PAID THEN 1 ELSE 0 END FROM SalesOrder ORDER BY NoSO"));
        add(QStringLiteral("SELECT RekID, SaldoAkhir FROM Bank ORDER BY RekID"));
        add(QStringLiteral("SELECT KodeCus, SaldoAkhir FROM Customer ORDER BY KodeCus"));
        // Row counts are scaled by 100 like any other figure, so two vouchers show as "BKM|200". A
        // changed count therefore still alters the text.
        add(QStringLiteral("SELECT 'BKM', COUNT(*) FROM BKM"));
        add(QStringLiteral("SELECT 'IB', COUNT(*) FROM InvoiceBayar"));
        add(QStringLiteral("SELECT 'SB', COUNT(*) FROM SalesOrderBayar"));
        // The ORDER BY on each query keeps the text stable between two calls, so equal books give
        // equal strings.
        return parts.join(u'\n');
    }
};

} // namespace lumerak::test
