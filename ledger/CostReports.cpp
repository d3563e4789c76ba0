/*
 * Builds the report requests of the cost reports: the SQL with its positional values, the report
 * name and the Judul parameter shown in the page header. categories gives the pick-list entries,
 * and costs takes such an entry back through ReportChoice::codeOf, filtering by its code when
 * there is one. budget reads the active period string, whose first two characters are the month
 * and the rest the year.
 */
#include "ledger/CostReports.h"
#include "ledger/ReportChoice.h"
#include "core/DatePattern.h"
#include "core/Db.h"
#include "core/Helpers.h"

namespace lumerak {

QStringList CostReports::categories(Db &db)
{
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeJenisBiaya, JenisBiaya FROM JenisBiaya ORDER BY KodeJenisBiaya"));
    while (q.next())
        out << ReportChoice::entry(Db::toText(q.value(0)), Db::toText(q.value(1)));
    return out;
}

ReportRequest CostReports::budget(const QString &periodeAktif)
{
    ReportRequest r;
    r.reportName = QStringLiteral("RealiasiBuget");
    // Header accounts are listed with their own balances; the report's totals
    // add up the detail accounts only, so nothing is counted twice.
    r.sql = QStringLiteral("SELECT BB.Bulan, BB.Tahun, BB.Periode, BB.KodeAcc, BB.NamaAcc, BB.DK, BB.SaldoAkhir, "
                           "BB.Anggaran, BB.Detail, BB.Anggaran - BB.SaldoAkhir AS Selisih, "
                           "CAST(CASE WHEN BB.Detail = TRUE THEN BB.Anggaran ELSE 0 END AS DOUBLE PRECISION) AS AnggaranDetail, "
                           "CAST(CASE WHEN BB.Detail = TRUE THEN BB.SaldoAkhir ELSE 0 END AS DOUBLE PRECISION) AS SaldoDetail, "
                           "CAST(CASE WHEN BB.Detail = TRUE THEN BB.Anggaran - BB.SaldoAkhir ELSE 0 END AS DOUBLE PRECISION) AS SelisihDetail "
                           "FROM BB WHERE SUBSTR(BB.KodeAcc, 1, 1) = '5' AND BB.Periode = ? ORDER BY BB.KodeAcc");
    // The period is bound exactly as passed, so it must match BB.Periode in the same form.
    r.values = {periodeAktif};
    // The month and year the figures belong to, for the page header.
    const int month = periodeAktif.left(2).toInt();
    const QString name = month >= 1 && month <= 12 ? NamaBulan(qint16(month)).toUpper() : QString();
    r.parameters = {{QStringLiteral("Judul"), QStringLiteral("Period  ") + name + QLatin1Char(' ') + periodeAktif.mid(2)}};
    return r;
}

ReportRequest CostReports::costs(const QString &categoryEntry, const QDate &from, const QDate &to,
                                 const QString &formatTanggal, bool detail)
{
    ReportRequest r;
    // The detail flag only picks the layout; both layouts run the same query.
    r.reportName = detail ? QStringLiteral("LapBKK2") : QStringLiteral("LapBKK1");
    r.windowTitle = QStringLiteral("Cost Report(By Type) ");
    r.reportTitle = r.windowTitle;
    const QString code = ReportChoice::codeOf(categoryEntry);
    r.sql = QStringLiteral("SELECT NoBKK, TglBKK, Penerima, KodeBiaya, JumlahBiaya, Diskripsi, KodeJenisBiaya, JenisBiaya "
                           "FROM QryBKKUNION WHERE TglBKK BETWEEN ? AND ? ");
    r.values = {from, to};
    // When the entry yields no code, no category filter is added and every category is listed.
    if (!code.isEmpty()) {
        r.sql += QStringLiteral("AND KodeJenisBiaya = ? ");
        r.values << code;
    }
    // ORDER BY goes after the optional filter so the clauses stay in order; the trailing space of
    // each piece keeps the words apart.
    r.sql += QStringLiteral("ORDER BY KodeJenisBiaya, KodeBiaya, TglBKK, NoBKK");
    // BETWEEN includes both ends, so the title's two dates are both reported days.
    r.parameters = {{QStringLiteral("Judul"), QStringLiteral("Periode ") + DatePattern::formatDate(from, formatTanggal) +
                                                  QStringLiteral("  To ") + DatePattern::formatDate(to, formatTanggal)}};
    return r;
}

} // namespace lumerak
