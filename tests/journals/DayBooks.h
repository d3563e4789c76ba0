// The books of a day of trade walked through the stores: the March 2024
// period, the chart keyed through the chart's own store (sales on "4101",
// the current-year profit "3211" below the header rows 3210 and 3200), and
// the checks every day ends with: the ledger equals the posted lines, and the
// statements' totals are the sums of their lines, the position balances and
// the income statement's result is the current-year profit.
#pragma once

#include "ledger/AccountStore.h"
#include "ledger/FinancialStatements.h"
#include "tests/sales/SalesBooks.h"

#include <QSqlRecord>
#include <QtTest>

namespace lumerak::test {

inline const QDate kDay(2024, 3, 15);
inline const QString kPeriode = QStringLiteral("032024");
inline const QString kProfit = QStringLiteral("3211"); // under 3210, 3200, 3000

inline bool atCents(double v) { return std::fabs(v * 100 - std::round(v * 100)) < 1e-6; }

inline LedgerContext ledger() { return {kPeriode, QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("07"), kProfit}; }

// The chart as the user keys it: headers and detail accounts, sales on "4101".
inline QList<AccountStore::Account> keyedChart()
{
    QList<AccountStore::Account> out;
    for (const Account &a : chart(true)) {
        if (QLatin1String(a.code) == QLatin1String("4110"))
            continue;
        out << AccountStore::Account{QString::fromLatin1(a.code), QString::fromLatin1(a.name),
                                     QString::fromLatin1(a.dk), a.detail};
    }
    out << AccountStore::Account{"4101", "SALES OF GOODS", "C", true}
        << AccountStore::Account{"2120", "OUTPUT TAX", "C", true};
    return out;
}

inline void keyAccounts(Db &db, const QList<AccountStore::Account> &accounts)
{
    AccountStore store(db);
    for (const AccountStore::Account &a : accounts)
        QCOMPARE(int(store.save(a, kPeriode, kProfit)), int(AccountStore::SaveResult::Saved));
}

// Every column of every row the queries read is at cents.
inline void checkAtCents(Db &db, std::initializer_list<const char *> sqls)
{
    for (const char *sql : sqls) {
        QSqlQuery q = db.query(QString::fromLatin1(sql));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                QVERIFY2(atCents(Db::toDouble(q.value(i))),
                         qPrintable(QStringLiteral("%1: column %2 holds %3")
                                        .arg(QLatin1String(sql)).arg(i).arg(Db::toDouble(q.value(i)), 0, 'f', 6)));
    }
}

// The ledger equals the posted lines: each detail row moved by its lines in
// its own sense, every balance at cents.
inline void checkLedgerIsThePostedLines(Db &db)
{
    QSqlQuery q = db.query("SELECT b.KodeAcc, b.DK, b.SaldoAkhir, CAST(COALESCE((SELECT SUM(CASE WHEN j.DK = b.DK "
                           "THEN j.Jumlah ELSE -j.Jumlah END) FROM Jurnal j WHERE j.KodeAcc = b.KodeAcc AND "
                           "j.Posting = TRUE AND j.Periode = b.Periode), 0) AS DOUBLE PRECISION) FROM BB b WHERE b.Periode = ? AND b.Detail = TRUE",
                           {kPeriode});
    int rows = 0;
    while (q.next()) {
        ++rows;
        const double saldo = Db::toDouble(q.value(2));
        const QString code = Db::toText(q.value(0));
        QVERIFY2(atCents(saldo), qPrintable(code));
        QVERIFY2(cents(saldo) == cents(Db::toDouble(q.value(3))),
                 qPrintable(QStringLiteral("%1: balance %2, posted lines %3").arg(code).arg(saldo).arg(Db::toDouble(q.value(3)))));
    }
    QVERIFY(rows > 10);
    QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), qint64(0));
}

// The statements: every class's total (its level-1 row) is the sum of its
// detail lines (equity: and the current-year profit row), the position
// balances, and the income statement's result is the current-year profit.
inline void checkStatements(Db &db)
{
    FinancialStatements::Period period;
    period.ok = true;
    period.month = 3;
    period.year = QStringLiteral("2024");
    period.periode = kPeriode;
    QMap<QString, qint64> classTotal, lineSum;
    qint64 result = 0;
    for (auto statement : {FinancialStatements::Position, FinancialStatements::Income}) {
        const ReportRequest r = FinancialStatements::request(statement, period, false);
        QSqlQuery q = db.query(r.sql, r.values);
        const QSqlRecord rec = q.record();
        while (q.next()) {
            const QString kelas = Db::toText(q.value(rec.indexOf("Kelas")));
            const QString code = Db::toText(q.value(rec.indexOf("KodeAcc")));
            if (Db::toText(q.value(rec.indexOf("BarisKelas"))) == QLatin1String("Y"))
                classTotal[kelas] += cents(Db::toDouble(q.value(rec.indexOf("SaldoKelas"))));
            if (Db::toBool(q.value(rec.indexOf("Detail"))) || code == QLatin1String("3210"))
                lineSum[kelas] += cents(Db::toDouble(q.value(rec.indexOf("SaldoTampil"))));
            if (statement == FinancialStatements::Income)
                result += cents(Db::toDouble(q.value(rec.indexOf("Hasil"))));
        }
    }
    for (auto it = lineSum.cbegin(); it != lineSum.cend(); ++it)
        QCOMPARE(classTotal.value(it.key()), it.value());
    const FinancialStatements::Totals t = FinancialStatements::totals(db, kPeriode);
    QVERIFY(cents(t.assets) != 0);
    QCOMPARE(cents(t.assets), cents(t.liabilities + t.equity));
    QVERIFY(result != 0);
    QCOMPARE(result, cents(t.result()));
    QCOMPARE(result, cents(saldo(db, kPeriode, "3210")));
}

} // namespace lumerak::test
