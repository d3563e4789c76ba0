// The books the ledger benchmarks work on: a chart of a few hundred accounts
// in three levels with their balance rows in the active period, and balanced
// general journals of several lines on random detail accounts.
#pragma once

#include "core/UnitOfWork.h"
#include "ledger/AccountCode.h"
#include "ledger/LedgerContext.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>
#include <cmath>

namespace lumerak::bench {

// Adds the chart and its balance rows; returns the detail accounts.
inline QStringList buildChart(Db &db, const LedgerContext &ctx)
{
    QStringList details;
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        // The cash/bank accounts before the ledger rows, in the one order of
        // a unit's rows (core/LockOrder).
        u.exec("INSERT INTO Bank (RekID, NamaBank, KodeAcc) VALUES (?, ?, ?)", {"K1", "Cash", "1110"});
        u.exec("INSERT INTO Bank (RekID, NamaBank, KodeAcc) VALUES (?, ?, ?)", {"K2", "Bank", "1120"});
        auto add = [&](const QString &code, bool detail) {
            const QString side = AccountCode::normalSide(AccountCode::accountClass(code));
            u.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, KelompokAcc, GolonganAcc, SubGolAcc, Level)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {code, "Account " + code, side, detail, code.left(1), code.left(2), code.left(3),
                    AccountCode::level(code)});
            u.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal,"
                   " SaldoAkhir, Anggaran, Realisasi) VALUES (?, ?, ?, ?, ?, ?, ?, FALSE, 0, 0, 0, 0)",
                   {ctx.bulanAktif, ctx.tahunAktif, ctx.periodeAktif, code, "Account " + code, side, detail});
            if (detail)
                details.append(code);
        };
        for (int c = 1; c <= 8; ++c) {
            const QString cls = QString::number(c);
            add(cls + QStringLiteral("000"), false);
            for (int g = 1; g <= 6; ++g) {
                const QString grp = cls + QString::number(g);
                add(grp + QStringLiteral("00"), false);
                for (int s = 1; s <= 7; ++s)
                    add(grp + QString::number(s) + QStringLiteral("0"), true);
            }
        }
    });
    return details;
}

// Writes count balanced, unposted general journals of the given number of
// lines, dated day, with ids from first on; returns their ids.
inline QStringList writeJournals(Db &db, const QStringList &details, int first, int count, int lines,
                                 const QDate &day = QDate(2024, 3, 5))
{
    QStringList ids;
    auto *rng = QRandomGenerator::global();
    UnitOfWork::run(db, [&](UnitOfWork &u) {
        for (int j = first; j < first + count; ++j) {
            const QString id = QStringLiteral("%1").arg(j, 10, 10, QLatin1Char('0')) + QStringLiteral("01");
            double net = 0;
            for (int l = 0; l < lines; ++l) {
                QString dk;
                double amount;
                if (l < lines - 1) {
                    amount = rng->bounded(1, 10000000) / 100.0;
                    dk = (l % 2 == 0) ? QStringLiteral("D") : QStringLiteral("C");
                    net += dk == QLatin1String("D") ? amount : -amount;
                } else {
                    dk = net > 0 ? QStringLiteral("C") : QStringLiteral("D");
                    amount = std::abs(net);
                }
                const QString code = details.at(rng->bounded(details.size()));
                u.exec("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, TipeNoBukti, KodeAcc, NamaAcc, Jumlah, DK,"
                       " Posting, NoUser, Bulan, Tahun, Periode, Memo)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?)",
                       {id, day, id, "GENERAL JOURNALS", code, "Account " + code, amount, dk, "01",
                        "03", "2024", "032024", "bench"});
            }
            ids.append(id);
        }
    });
    return ids;
}

} // namespace lumerak::bench
