#include "ledger/FinancialStatements.h"
#include "core/Db.h"
#include "core/Helpers.h"

#include <QLocale>

namespace lumerak {

namespace {

// Classes 4 and above make the comprehensive income; every other first
// character (1 to 3, and anything that is not such a digit) the financial position.
const char *const profitClasses = "('4','5','6','7','8','9')";

} // namespace

FinancialStatements::Period FinancialStatements::parsePeriod(const QString &monthText, const QString &yearText)
{
    Period p;
    double month = 0, year = 0;
    const QLocale c = QLocale::c();
    if (!IsNumeric(monthText, &month, c) || !IsNumeric(yearText, &year, c))
        return p;
    QString m = monthText.trimmed();
    if (m.size() == 1)
        m.prepend(QLatin1Char('0'));
    p.ok = true;
    p.month = int(qRound64(month));
    p.year = yearText.trimmed();
    p.periode = m + p.year;
    return p;
}

QString FinancialStatements::judul(const Period &period)
{
    const QString name = period.month >= 1 && period.month <= 12 ? NamaBulan(qint16(period.month)) : QString();
    return QStringLiteral("Period  ") + name.toUpper() + QLatin1Char(' ') + period.year;
}

ReportRequest FinancialStatements::request(Statement statement, const Period &period, bool indonesian)
{
    ReportRequest r;
    const bool position = statement == Position;
    r.reportName = position ? QStringLiteral("Neraca") : QStringLiteral("RugiLaba");
    r.windowTitle = position ? QStringLiteral("Financial Position") : QStringLiteral("Rugi Laba");
    r.reportTitle = r.windowTitle;
    // Besides the columns every statement passes: the class of the account,
    // the name of its level-1 header (the group heading), the class total
    // carried on the level-1 row alone (so that a group adds up to it once),
    // and, on the financial position, the side of the statement the class
    // stands on; on the comprehensive income, the row's share of the result.
    QString sql = QStringLiteral(
        "SELECT BB.Bulan, BB.Tahun, BB.Periode, BB.KodeAcc, BB.DK, BB.SaldoAkhir, BB.Detail, "
        "AccountTab.NamaAcc, AccountTab.Level, SUBSTR(BB.KodeAcc, 1, 1) AS Kelas, "
        "COALESCE(K.NamaAcc, '') AS NamaKelas, "
        "CAST(CASE WHEN AccountTab.Level = 1 THEN BB.SaldoAkhir ELSE 0 END AS DOUBLE PRECISION) AS SaldoKelas, "
        // The balance as the statement prints it: a contra account (its side
        // against its class's) with a minus, so a header reads as the sum of
        // the lines under it; header rows are marked to stand apart, and the
        // class's own row (whose total closes the class) is printed without amount.
        "CAST(CASE WHEN K.DK IS NULL OR BB.DK = K.DK THEN BB.SaldoAkhir ELSE -BB.SaldoAkhir END "
        "AS DOUBLE PRECISION) AS SaldoTampil, "
        "CASE WHEN AccountTab.Level = 1 THEN 'Y' ELSE '' END AS BarisKelas, "
        "CASE WHEN AccountTab.Level <> 1 AND BB.Detail = FALSE THEN 'Y' ELSE '' END AS BarisInduk, ");
    if (position) {
        sql += QStringLiteral("CASE WHEN SUBSTR(BB.KodeAcc, 1, 1) = '1' THEN CAST(? AS VARCHAR(60)) ELSE CAST(? AS VARCHAR(60)) END AS Sisi ");
        r.values << (indonesian ? QStringLiteral("AKTIVA") : QStringLiteral("ASSETS"))
                 << (indonesian ? QStringLiteral("KEWAJIBAN DAN EKUITAS") : QStringLiteral("LIABILITIES AND EQUITY"));
    } else {
        sql += QStringLiteral("CAST(CASE WHEN AccountTab.Level = 1 THEN "
                              "(CASE WHEN BB.DK = 'D' THEN -BB.SaldoAkhir ELSE BB.SaldoAkhir END) "
                              "ELSE 0 END AS DOUBLE PRECISION) AS Hasil ");
    }
    sql += QStringLiteral(
        "FROM BB INNER JOIN AccountTab ON BB.KodeAcc = AccountTab.KodeAcc "
        "LEFT JOIN AccountTab K ON K.KodeAcc = SUBSTR(BB.KodeAcc, 1, 1) || '000' "
        "WHERE BB.Periode = ? AND SUBSTR(BB.KodeAcc, 1, 1) ");
    sql += position ? QStringLiteral("NOT IN ") : QStringLiteral("IN ");
    sql += QLatin1String(profitClasses);
    sql += QStringLiteral(" ORDER BY BB.KodeAcc");
    r.sql = sql;
    r.values << period.periode;
    r.parameters = {{QStringLiteral("MMYYYY"), period.periode},
                    {QStringLiteral("Judul"), judul(period)}};
    return r;
}

FinancialStatements::Totals FinancialStatements::totals(Db &db, const QString &periode)
{
    Totals t;
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT SUBSTR(BB.KodeAcc, 1, 1), BB.DK, SUM(BB.SaldoAkhir) "
        "FROM BB INNER JOIN AccountTab ON BB.KodeAcc = AccountTab.KodeAcc "
        "WHERE BB.Periode = ? AND AccountTab.Level = 1 "
        "GROUP BY SUBSTR(BB.KodeAcc, 1, 1), BB.DK"), {periode});
    while (q.next()) {
        const QString kelas = Db::toText(q.value(0));
        const bool credit = Db::toText(q.value(1)).trimmed() != QLatin1String("D");
        const double v = Db::toDouble(q.value(2));
        if (kelas == QLatin1String("1"))
            t.assets += v;
        else if (kelas == QLatin1String("2"))
            t.liabilities += v;
        else if (kelas == QLatin1String("3"))
            t.equity += v;
        else if (kelas >= QLatin1String("4") && kelas <= QLatin1String("9"))
            (credit ? t.income : t.expenses) += v;
    }
    return t;
}

} // namespace lumerak
