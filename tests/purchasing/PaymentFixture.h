// A small purchase ledger for the supplier payment tests: the signed-in user
// 01, cash and bank accounts, two vendors and their open purchase invoices,
// written straight into the tables (Faktur with a line each).
#pragma once

#include "tests/sales/ReceiptFixture.h"

namespace lumerak::test {

// Shared helpers for the supplier payment tests: they write vendors, invoices and accounts
// straight into the tables and read back every balance a payment can change.
struct PaymentFixture {
    // Delegates to ReceiptFixture, so the payment and receipt tests run on the same day and the
    // same signed-in state.
    static QDate day() { return ReceiptFixture::day(); }
    static void setState(const QString &bahasa = QStringLiteral("EN")) { ReceiptFixture::setState(bahasa); }

    static void supplier(Db &db, const QString &kode, const QString &name, double saldo)
    {
        // SaldoAkhir is the vendor balance that supplierSaldo and snapshot read back; the address
        // is built from the name, and the city is fixed.
        db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, Alamat_1, Kota, SaldoAkhir) VALUES (?, ?, ?, ?, ?)"),
                {kode, name, QStringLiteral("Jl. ") + name, QStringLiteral("Bandung"), saldo});
    }
    static void invoice(Db &db, const QString &no, const QString &kodeSup, double total, double bayar = 0,
                        QDate date = day())
    {
        // Bruto, Netto and Total all take the same amount with no tax, and Saldo is what is still
        // owed; for example, total 1000 with bayar 300 stores Saldo 700.
        db.exec(QStringLiteral("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, NoFakSup, Bruto, Netto, PPN, Total, "
                               "Bayar, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {no, date, kodeSup, QStringLiteral("SUP-") + no, total, total, 0.0, total, bayar, total - bayar});
        // Each invoice gets exactly one line for item B1: quantity 1 PCS priced at the whole
        // total, with QtySisa 1.
        db.exec(QStringLiteral("INSERT INTO FakturDetail (NoFaktur, TglFaktur, KodeSup, KodeBrg, Qty, Satuan, Harga, "
                               "Total, QtySisa, NoUrutNota) VALUES (?, ?, ?, 'B1', 1, 'PCS', ?, ?, 1, 1)"),
                {no, date, kodeSup, total, total});
    }

    // Cash 101, bank 102 (owner "PT LUMERAK"), prepaid 109; vendors V01
    // (owed 3000) and V02 (owed 500); invoices P1 (1000), P2 (2000) of V01, P3 (500) of V02.
    static void books(Db &db)
    {
        ReceiptFixture::bank(db, QStringLiteral("101"), QStringLiteral("KAS BESAR"), false, true, 10000);
        ReceiptFixture::bank(db, QStringLiteral("102"), QStringLiteral("BANK BCA"), false, false, 5000);
        ReceiptFixture::bank(db, QStringLiteral("109"), QStringLiteral("UANG MUKA"), true, false, 900);
        // A separate UPDATE sets the owner name, so only account 102 carries one.
        db.exec(QStringLiteral("UPDATE Bank SET NamaPemilik = 'PT LUMERAK' WHERE RekID = '102'"));
        supplier(db, QStringLiteral("V01"), QStringLiteral("PT SUMBER"), 3000);
        // The apostrophe in the name reaches the table through a bound value, not through SQL
        // text.
        supplier(db, QStringLiteral("V02"), QStringLiteral("CV O'NEIL"), 500);
        // Each vendor's opening balance equals the sum of its open invoices: V01 is 1000 + 2000 =
        // 3000, and V02 is 500.
        invoice(db, QStringLiteral("P1"), QStringLiteral("V01"), 1000);
        invoice(db, QStringLiteral("P2"), QStringLiteral("V01"), 2000);
        invoice(db, QStringLiteral("P3"), QStringLiteral("V02"), 500);
    }

    // Rounds to whole cents so that sums with float noise still compare equal; for example, 0.1 +
    // 0.2 gives 30, the same as 0.3.
    static qint64 cents(double v) { return qRound64(v * 100); }
    static double num(Db &db, const QString &sql, const QVariantList &v = {}) { return Db::toDouble(db.scalar(sql, v)); }
    static double bankSaldo(Db &db, const QString &rek)
    {
        return num(db, QStringLiteral("SELECT SaldoAkhir FROM Bank WHERE RekID = ?"), {rek});
    }
    static double supplierSaldo(Db &db, const QString &kode)
    {
        return num(db, QStringLiteral("SELECT SaldoAkhir FROM Supplier WHERE KodeSup = ?"), {kode});
    }
    struct Inv { double bayar; double saldo; };
    static Inv invoiceState(Db &db, const QString &no)
    {
        // Reads the paid amount and the remaining balance of the single invoice with this number.
        auto q = db.query(QStringLiteral("SELECT Bayar, Saldo FROM Faktur WHERE NoFaktur = ?"), {no});
        q.next();
        return {Db::toDouble(q.value(0)), Db::toDouble(q.value(1))};
    }
    static qint64 count(Db &db, const QString &table)
    {
        // The table name is spliced into the SQL text, not bound, so callers pass fixed table
        // names.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }

    // Every figure a payment can move, at cents, for "nothing changed" comparisons.
    static QString snapshot(Db &db)
    {
        QStringList parts;
        // Each row becomes its first column as text, followed by every other column in cents,
        // joined by '|'; unpaid P1 gives "P1|0|100000".
        auto add = [&](const QString &sql) {
            auto q = db.query(sql);
            while (q.next()) {
                QStringList row{Db::toText(q.value(0))};
                for (int i = 1; i < q.record().count(); ++i)
                    row << QString::number(qRound64(Db::toDouble(q.value(i)) * 100));
                parts << row.join(u'|');
            }
        };
        // ORDER BY keeps the text stable between calls, so two snapshots of unchanged books are
        // equal strings.
        add(QStringLiteral("SELECT NoFaktur, Bayar, Saldo FROM Faktur ORDER BY NoFaktur"));
        add(QStringLiteral("SELECT RekID, SaldoAkhir FROM Bank ORDER BY RekID"));
        add(QStringLiteral("SELECT KodeSup, SaldoAkhir FROM Supplier ORDER BY KodeSup"));
        // For the voucher and invoice-payment tables only the row count is compared, keyed by a
        // literal label.
        add(QStringLiteral("SELECT 'BKK', COUNT(*) FROM BKK"));
        add(QStringLiteral("SELECT 'FB', COUNT(*) FROM FakturBayar"));
        return parts.join(u'\n');
    }
};

} // namespace lumerak::test
