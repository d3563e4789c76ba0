// A small chart of accounts for the ledger tests: headers and detail accounts
// of every class, a contra account, a level-2 and a level-3 detail account,
// a cash account kept in Bank, and the active period's balance rows.
// Current-year profit account "3211": its profit rows are 3210, 3200, 3000.
#pragma once

#include "core/Db.h"
#include "ledger/LedgerContext.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QtMath>

namespace lumerak::test {

struct ChartAccount {
    const char *code;
    const char *side;
    bool detail;
};

inline const QList<ChartAccount> &smallChart()
{
    static const QList<ChartAccount> chart = {
        {"1000", "D", false}, {"1100", "D", false}, {"1110", "D", false}, {"1111", "D", true},
        {"1112", "D", true},  {"1120", "D", true},  {"1130", "C", true},  {"2000", "C", false},
        {"2100", "C", false}, {"2110", "C", true},  {"3000", "C", false}, {"3100", "C", false},
        {"3110", "C", true},  {"3200", "C", false}, {"3210", "C", false}, {"3211", "C", true},
        {"4000", "C", false}, {"4100", "C", false}, {"4110", "C", false}, {"4111", "C", true},
        {"5000", "D", false}, {"5100", "D", false}, {"5110", "D", true},  {"6000", "D", false},
        {"6100", "D", true},  {"7000", "C", false}, {"7100", "C", false}, {"7110", "C", true},
        {"8000", "D", false}, {"8100", "D", false}, {"8110", "D", false}, {"8111", "D", true},
    };
    return chart;
}

inline LedgerContext chartContext(const QString &noUser = QStringLiteral("01"), int month = 3)
{
    return LedgerContext::of(PeriodKey(month, 2024), noUser, QStringLiteral("3211"));
}

// The chart in AccountTab and, unless left out, each account's row in the
// period with a distinct opening balance so that a wrong row stands out.
inline void loadSmallChart(Db &db, const LedgerContext &ctx, const QStringList &withoutRow = {})
{
    db.exec("DELETE FROM BB");
    db.exec("DELETE FROM AccountTab");
    db.exec("DELETE FROM Bank");
    int n = 0;
    for (const ChartAccount &a : smallChart()) {
        const QString code = QString::fromLatin1(a.code);
        db.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, KelompokAcc, GolonganAcc, SubGolAcc, Level)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {code, "Account " + code, QString::fromLatin1(a.side), a.detail, code.left(1), code.left(2),
                 code.left(3), 0});
        if (withoutRow.contains(code))
            continue;
        const double opening = 1000 + 10 * (++n);
        db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal,"
                " SaldoAkhir, Anggaran, Realisasi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
                {ctx.bulanAktif, ctx.tahunAktif, ctx.periodeAktif, code, "Account " + code,
                 QString::fromLatin1(a.side), a.detail, false, opening, opening});
    }
    db.exec("INSERT INTO Bank (RekID, NamaBank, KodeAcc) VALUES (?, ?, ?)", {"K01", "Petty cash", "1111"});
}

// SaldoAkhir of every row of the period, in cents.
inline QMap<QString, qint64> balances(Db &db, const QString &periode)
{
    QMap<QString, qint64> out;
    QSqlQuery q = db.query("SELECT KodeAcc, SaldoAkhir FROM BB WHERE Periode = ?", {periode});
    while (q.next())
        out.insert(Db::toText(q.value(0)), qRound64(Db::toDouble(q.value(1)) * 100));
    return out;
}

// Rows whose balance differs between two snapshots, as "code:+cents".
inline QStringList changes(const QMap<QString, qint64> &before, const QMap<QString, qint64> &after)
{
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const qint64 d = it.value() - before.value(it.key(), 0);
        if (d != 0 || !before.contains(it.key()))
            out.append(it.key() + (d >= 0 ? ":+" : ":") + QString::number(d));
    }
    return out;
}

inline void addLine(Db &db, const QString &jurnalId, const QString &code, double jumlah, const QString &dk,
                    const QString &tipe = QStringLiteral("GENERAL JOURNALS"), const QDate &tgl = QDate(2024, 3, 5),
                    bool posting = false, const QString &noUser = QStringLiteral("01"))
{
    db.exec("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, Jumlah, DK,"
            " Posting, NoUser, Bulan, Tahun, Periode, Memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {jurnalId, tgl, "REF-" + jurnalId, "B-" + jurnalId, tipe, code, "Account " + code, jumlah, dk, posting,
             noUser, "03", "2024", "032024", "memo " + jurnalId});
}

} // namespace lumerak::test
