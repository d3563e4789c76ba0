// A small ledger for the ledger screen tests: a chart of accounts with its
// header accounts, a balance row per account in the active period March 2024,
// and the shared state of a signed-in user (number "01") with the ledger in
// use and the current-year profit account 3210.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"

#include <QDate>
#include <QSqlQuery>

namespace lumerak::test {

// Shared setup for the ledger screen tests, as static helpers with no state of their own: the
// period, the signed-in user and the profit account live in the AppState singleton, and the
// accounts and balances live in the given Db.
struct LedgerFixture {
    // Month then year, matching BulanAktif "03" and TahunAktif "2024" in setState; every BB row
    // the fixture writes and every query it runs is keyed on this text, so changing it means
    // changing those fields too.
    static constexpr const char *periode = "032024";

    static void setState(const QString &bahasa = QStringLiteral("EN"))
    {
        AppState &a = AppState::instance();
        // Clears whatever an earlier test left in the singleton before any field is set; the
        // assignments below would be lost if reset came after them.
        a.reset();
        a.NamaAplikasi = AppState::productName();
        a.Bahasa = bahasa;
        // The messages are loaded for the same language stored in Bahasa just above, so both
        // follow the bahasa argument.
        ParameterLoader::LoadPesan(a, bahasa);
        a.fillLedgerTables();
        a.PeriodeAktif = QString::fromLatin1(periode);
        a.BulanAktif = QStringLiteral("03");
        a.TahunAktif = QStringLiteral("2024");
        // Matches the detail account "3210" that chart inserts, so the profit account named here
        // has a balance row in the period.
        a.KodeAccLabaBerjalan = QStringLiteral("3210");
        a.AkuntansiAktif = 1;
        a.SesiNoUser = QStringLiteral("01");
        a.FormatTanggal = QStringLiteral("dd/mm/yyyy");
        a.HeaderNamaPerusahaan = QStringLiteral("PT LUMERAK");
        a.HeaderAlamat1 = QStringLiteral("Jl. Merdeka 1");
    }

    // code, name, side, detail
    static void account(Db &db, const QString &code, const QString &name, const QString &dk, bool detail,
                        double saldoAwal = 0, double saldoAkhir = 0)
    {
        // The group columns are the code's first one, two and three characters, so "1111" gives
        // "1", "11" and "111"; Level is 4 and Saldo is 0 for every account, header or detail
        // alike.
        db.exec(QStringLiteral("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, KelompokAcc, GolonganAcc, "
                               "SubGolAcc, Level, Tipe, Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {code, name, dk, detail, code.left(1), code.left(2), code.left(3), 4, QString(), 0});
        // Each account gets its balance row in the active period, not yet closed (TutupBuku
        // false), with both balances taken from the arguments and budget and realisation at zero.
        db.exec(QStringLiteral("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, "
                               "SaldoAwal, SaldoAkhir, Anggaran, Realisasi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("03"), QStringLiteral("2024"), QString::fromLatin1(periode), code, name, dk, detail,
                 false, saldoAwal, saldoAkhir, 0.0, 0.0});
    }

    static void chart(Db &db)
    {
        // Twenty accounts in four levels; only the six codes ending in a non-zero digit are detail
        // accounts, and the side is D for classes 1 and 5 and C for classes 2, 3 and 4.
        const struct { const char *code, *name, *dk; bool detail; } rows[] = {
            {"1000", "ASSETS", "D", false},       {"1100", "CURRENT ASSETS", "D", false},
            {"1110", "CASH AND BANK", "D", false}, {"1111", "CASH ON HAND", "D", true},
            {"1112", "BANK", "D", true},          {"2000", "LIABILITIES", "C", false},
            {"2100", "SHORT TERM", "C", false},   {"2110", "PAYABLES", "C", false},
            {"2111", "TRADE PAYABLE", "C", true}, {"3000", "EQUITY", "C", false},
            {"3200", "PROFIT", "C", false},       {"3210", "CURRENT YEAR PROFIT", "C", true},
            {"4000", "INCOMES", "C", false},      {"4100", "SALES", "C", false},
            {"4110", "SALES OF GOODS", "C", false}, {"4111", "SALES RETAIL", "C", true},
            {"5000", "EXPENSES", "D", false},     {"5100", "OPERATING", "D", false},
            {"5110", "RENT", "D", false},         {"5111", "OFFICE RENT", "D", true},
        };
        // The balance arguments are left out, so every balance row starts with opening and closing
        // balances of zero.
        for (const auto &r : rows)
            account(db, QString::fromLatin1(r.code), QString::fromLatin1(r.name), QString::fromLatin1(r.dk), r.detail);
        // The books' own record of the active period, which every write into it confirms.
        db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = '10'"), {QString::fromLatin1(periode)});
    }

    static double saldoAkhir(Db &db, const QString &code)
    {
        return Db::toDouble(db.scalar(QStringLiteral("SELECT SaldoAkhir FROM BB WHERE Periode = ? AND KodeAcc = ?"),
                                      {QString::fromLatin1(periode), code}));
    }
    static double column(Db &db, const QString &column, const QString &code)
    {
        // The column name is pasted into the SQL text rather than bound, so it must be a real BB
        // column; the period and the code are bound values.
        return Db::toDouble(db.scalar(QStringLiteral("SELECT %1 FROM BB WHERE Periode = ? AND KodeAcc = ?").arg(column),
                                      {QString::fromLatin1(periode), code}));
    }
    static qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
    {
        return db.scalar(sql, values).toLongLong();
    }
    // Every balance row of the period at zero.
    static bool allZero(Db &db)
    {
        // A balance counts as zero below half a cent in size: 0.004 passes, while 0.005 or -0.005
        // makes the count 1 and the result false.
        return count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE Periode = ? AND ABS(SaldoAkhir) >= 0.005"),
                     {QString::fromLatin1(periode)}) == 0;
    }
};

} // namespace lumerak::test
