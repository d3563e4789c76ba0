// The books of the cash voucher tests: the signed-in user 01, the ledger in
// use with March 2024 active, the small chart plus a bank account 1115, and
// the cash and bank accounts
//   101 KAS BESAR  (1110, owner ANI)      102 BANK BCA (1115, owner PT LUMERAK)
//   109 UANG MUKA  (2110, prepaid)        108 DP SUPPLIER (1120, prepaid)
// with opening balances that tell them apart; customer C01 for advances.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "ledger/Akuntansi.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/sales/ReceiptFixture.h"

#include <QSqlRecord>

namespace lumerak::test {

// Static helpers that set the session state, seed the cash-voucher books and read figures back for
// assertions. Call setState and books (and costItems where needed) before using the readers.
struct CashFixture {
    static QDate day() { return QDate(2024, 3, 15); }

    // Starts from ReceiptFixture's state, then sets the period to March 2024 ("032024", month
    // "03", year "2024") and current earnings to account 3200. Passing ledger=false sets
    // AkuntansiAktif to 0.
    static void setState(const QString &bahasa = QStringLiteral("EN"), bool ledger = true)
    {
        ReceiptFixture::setState(bahasa);
        AppState &a = AppState::instance();
        a.PeriodeAktif = QStringLiteral("032024");
        a.BulanAktif = QStringLiteral("03");
        a.TahunAktif = QStringLiteral("2024");
        a.KodeAccLabaBerjalan = QStringLiteral("3200");
        a.AkuntansiAktif = ledger ? 1 : 0;
    }

    static void bank(Db &db, const QString &rekId, const QString &name, const QString &kodeAcc, bool prepaid,
                     double saldo, const QString &owner)
    {
        // The account number is built from the id, so "101" gives "NR-101". The values bind to the
        // placeholders in column order.
        db.exec(QStringLiteral("INSERT INTO Bank (RekID, NamaBank, NoRek, NamaPemilik, SaldoAkhir, Prepaid, KodeAcc) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {rekId, name, QStringLiteral("NR-") + rekId, owner, saldo, prepaid, kodeAcc});
    }

    static void books(Db &db)
    {
        // Account 1115 is appended to the shared chart before it is written, so the BCA bank row
        // below has a ledger account.
        QList<Account> accounts = chart(false);
        accounts << Account{"1115", "BANK", "D", true};
        addChart(db, accounts);
        addPeriodRows(db, QStringLiteral("032024"));
        setGlobal(db, QStringLiteral("10"), QStringLiteral("032024"));
        // The opening balances 1000, 5000, 300 and 900 all differ, so money moved to the wrong
        // account shows up in bankSaldo. Only 108 and 109 are prepaid, and both have a blank
        // owner.
        bank(db, QStringLiteral("101"), QStringLiteral("KAS BESAR"), QStringLiteral("1110"), false, 1000, QStringLiteral("ANI"));
        bank(db, QStringLiteral("102"), QStringLiteral("BANK BCA"), QStringLiteral("1115"), false, 5000,
             QStringLiteral("PT LUMERAK"));
        bank(db, QStringLiteral("108"), QStringLiteral("DP SUPPLIER"), QStringLiteral("1120"), true, 300, QString());
        bank(db, QStringLiteral("109"), QStringLiteral("UANG MUKA"), QStringLiteral("2110"), true, 900, QString());
        ReceiptFixture::customer(db, QStringLiteral("C01"), QStringLiteral("TOKO ABADI"), 0);
    }

    // Cost items B01 (salaries 5110, category K01), B02 (bank charges 8110,
    // K02) and B03 (no account), and employee E01 ANI.
    static void costItems(Db &db)
    {
        db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K01', 'PEGAWAI')"));
        db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K02', 'BANK')"));
        db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES ('B01', 'GAJI', 'K01', '5110')"));
        db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES ('B02', 'ADM BANK', 'K02', '8110')"));
        // B03 is written without KodeAcc, giving a cost item with no account.
        db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES ('B03', 'LAIN', 'K02')"));
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('E01', 'ANI')"));
    }

    // Rounds to whole cents for comparison: 10.5 gives 1050. Small floating-point remainders
    // therefore do not make equal amounts differ.
    static qint64 toCents(double v) { return qRound64(v * 100.0); }
    static double num(Db &db, const QString &sql, const QVariantList &v = {}) { return Db::toDouble(db.scalar(sql, v)); }
    static double bankSaldo(Db &db, const QString &rek)
    {
        return num(db, QStringLiteral("SELECT SaldoAkhir FROM Bank WHERE RekID = ?"), {rek});
    }
    static double realisasi(Db &db, const QString &acc)
    {
        // Reads only the March 2024 row of the account.
        return num(db, QStringLiteral("SELECT Realisasi FROM BB WHERE Periode = '032024' AND KodeAcc = ?"), {acc});
    }
    static qint64 count(Db &db, const QString &sql, const QVariantList &v = {}) { return db.scalar(sql, v).toLongLong(); }

    // Every figure a voucher can move, for "nothing changed" comparisons.
    static QString snapshot(Db &db)
    {
        QStringList parts;
        // Each row becomes its values joined by '|'. Numeric values that are not strings are
        // written in cents, so 1000 and 1000.0 both give "100000". Strings, even ones like "101",
        // are written as text through Db::toText.
        auto add = [&](const QString &sql) {
            auto q = db.query(sql);
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i) {
                    const QVariant v = q.value(i);
                    bool isNumber = false;
                    const double d = v.toDouble(&isNumber);
                    row << (isNumber && v.typeId() != QMetaType::QString ? QString::number(qRound64(d * 100))
                                                                        : Db::toText(v));
                }
                parts << row.join(u'|');
            }
        };
        add(QStringLiteral("SELECT RekID, SaldoAkhir FROM Bank ORDER BY RekID"));
        add(QStringLiteral("SELECT KodeAcc, Realisasi, SaldoAkhir FROM BB ORDER BY Periode, KodeAcc"));
        add(QStringLiteral("SELECT NoBKK, Status, RekID, KodeBiaya, Jumlah, JumlahBiaya, NoTarik FROM BKK ORDER BY ID"));
        add(QStringLiteral("SELECT NoBKM, Status, RekID, Jumlah, NoSetor, NamaBank FROM BKM ORDER BY NoBKM"));
        add(QStringLiteral("SELECT NoBKM, KodeAcc, Jumlah, KodeRek, KodeCus FROM BKMDetail ORDER BY ID"));
        // Only the journal count is compared, and it also passes through the cents rule: three
        // entries give "J|300".
        add(QStringLiteral("SELECT 'J', COUNT(*) FROM Jurnal"));
        // Two snapshots taken around an action are equal only if none of the listed bank, ledger,
        // voucher or journal-count figures changed.
        return parts.join(u'\n');
    }
};

} // namespace lumerak::test
