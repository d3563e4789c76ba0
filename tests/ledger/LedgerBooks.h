// Small books for the ledger tests: a chart of accounts with header and detail
// accounts in every class, balance rows for a period, journals posted through
// the ledger's own posting, and the masters whose balances the closing and the
// set-up carry.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"

#include <QStringList>

namespace lumerak::test {

// The signed-in state the closing windows read: user 07 of company 001, branch
// 01, the ledger in use with its profit accounts 3200 and 3120, the period
// given as MMYYYY (blank: none open).
inline void signInForTheClosing(const QString &periode)
{
    AppState &s = AppState::instance();
    s.reset();
    s.NamaAplikasi = AppState::productName();
    s.Bahasa = "EN";
    s.FormatTanggal = "dd/mm/yyyy";
    s.SesiNoUser = "07";
    s.SesiKodePerusahaan = "001";
    s.SesiKodeCabang = "01";
    s.KodeMataUang = "USD";
    s.KodeAccLabaBerjalan = "3200";
    s.KodeAccLabaDitahan = "3120";
    s.AkuntansiAktif = 1;
    s.PeriodeAktif = periode;
    s.BulanAktif = periode.left(2);
    s.TahunAktif = periode.mid(2);
}

// The fixture loads the schema; a test stops early when the books are missing.
inline QString ensureBooks(Db &db)
{
    try {
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM SetupAwalLog"));
        return QString();
    } catch (const DbError &e) {
        return QStringLiteral("the test books have no ledger tables: ") + e.text();
    }
}

struct Account {
    const char *code;
    const char *name;
    const char *dk;
    bool detail;
};

// Header accounts X000, XY00 and detail accounts in every class. The profit
// account is either the detail account 3200 (one of its own profit rows) or
// 3211 below the header rows 3210 and 3200.
inline QList<Account> chart(bool profitBelowHeaders)
{
    QList<Account> a{
        {"1000", "ASSET", "D", false},        {"1100", "CURRENT ASSET", "D", false},
        {"1110", "CASH", "D", true},          {"1120", "RECEIVABLE", "D", true},
        {"1130", "INVENTORY", "D", true},     {"2000", "LIABILITY", "C", false},
        {"2100", "CURRENT LIABILITY", "C", false}, {"2110", "PAYABLE", "C", true},
        {"3000", "EQUITY", "C", false},       {"3100", "CAPITAL", "C", false},
        {"3110", "PAID IN CAPITAL", "C", true}, {"3120", "RETAINED EARNINGS", "C", true},
        {"4000", "INCOMES", "C", false},      {"4100", "SALES", "C", false},
        {"4110", "SALES OF GOODS", "C", true}, {"5000", "EXPENSES", "D", false},
        {"5100", "OPERATING", "D", false},    {"5110", "SALARIES", "D", true},
        {"6000", "COST OF SALES", "D", false}, {"6100", "COST OF GOODS", "D", false},
        {"6110", "COST OF GOODS SOLD", "D", true}, {"7000", "OTHER INCOMES", "C", false},
        {"7100", "FINANCIAL INCOME", "C", false}, {"7110", "INTEREST", "C", true},
        {"8000", "OTHER EXPENSES", "D", false}, {"8100", "FINANCIAL COST", "D", false},
        {"8110", "BANK CHARGES", "D", true},
    };
    if (profitBelowHeaders) {
        a << Account{"3200", "PROFIT", "C", false} << Account{"3210", "THIS YEAR", "C", false}
          << Account{"3211", "CURRENT YEAR PROFIT", "C", true};
    } else {
        a << Account{"3200", "CURRENT YEAR PROFIT", "C", true};
    }
    return a;
}

inline void addChart(Db &db, const QList<Account> &accounts)
{
    for (const Account &a : accounts) {
        const QString code = QString::fromLatin1(a.code);
        db.exec(QStringLiteral("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, KelompokAcc, GolonganAcc, SubGolAcc, "
                               "Level, Tipe, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, 0, '', 0)"),
                {code, QString::fromLatin1(a.name), QString::fromLatin1(a.dk), a.detail, code.left(1), code.left(2),
                 code.left(3)});
    }
}

// A balance row per account of the chart, all amounts 0.
inline void addPeriodRows(Db &db, const QString &periode)
{
    db.exec(QStringLiteral("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal, "
                           "SaldoAkhir, Anggaran, Realisasi) SELECT ?, ?, ?, KodeAcc, NamaAcc, DK, Detail, FALSE, 0, 0, 0, 0 "
                           "FROM AccountTab"),
            {periode.left(2), periode.mid(2), periode});
}

inline void setGlobal(Db &db, const QString &noUrut, const QString &kode)
{
    db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = ?"), {kode, noUrut});
}

// A two-line journal written and posted at once: debit one account, credit another.
inline void postJournal(Db &db, const QString &id, const QString &debitAcc, const QString &creditAcc, double amount,
                        const QString &periode, const QString &laba, const QDate &date = QDate(2024, 3, 15),
                        const QString &source = QStringLiteral("GENERAL JOURNALS"), bool post = true)
{
    UnitOfWork::Options options;
    options.askOnFailure = false; // a failure shows in the test's output, never as a box
    UnitOfWork unit(db, options);
    for (const auto &[acc, dk] : {std::pair{debitAcc, QStringLiteral("D")}, std::pair{creditAcc, QStringLiteral("C")}})
        unit.exec(QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, "
                                 "Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode, Memo) "
                                 "VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, FALSE, '07', ?, ?, ?, 'test')"),
                  {id, date, id, id, source, acc, amount, dk, periode.left(2), periode.mid(2), periode});
    if (post)
        Akuntansi::PostingJurnal(unit, {periode, periode.left(2), periode.mid(2), QStringLiteral("07"), laba}, id);
    unit.commit();
}

inline double saldo(Db &db, const QString &periode, const QString &kodeAcc, const char *column = "SaldoAkhir")
{
    return Db::toDouble(db.scalar(QStringLiteral("SELECT %1 FROM BB WHERE Periode = ? AND KodeAcc = ?")
                                      .arg(QString::fromLatin1(column)),
                                  {periode, kodeAcc}));
}

inline qint64 cents(double v) { return qRound64(v * 100); }

} // namespace lumerak::test
