/*
 * Reads a period's BB balance rows and edits or deletes one detail account's row, each edit as its
 * own UnitOfWork that first calls ActivePeriod::require for the period. setAmounts writes the
 * typed figures and carries the differences into the header rows and, for profit accounts, the
 * running-profit rows, as posting moves them. remove deletes only an empty detail row whose code
 * is not in AccountTab. Each edit returns a Result, and Aborted when the unit failed. printRequest
 * only describes the period's report and runs nothing.
 */
#include "ledger/BalanceStore.h"
#include "core/ActivePeriod.h"
#include "core/LockOrder.h"
#include "core/UnitOfWork.h"
#include "ledger/AccountCode.h"

#include <QSqlQuery>

namespace lumerak {

namespace {

// Compares at whole cents: 0.004 gives qRound64(0.4) = 0 and counts as zero, while 0.01 gives 1
// and does not.
bool isZero(double v) { return qRound64(v * 100) == 0; }

// Column positions follow kSelect; the code is trimmed so it matches the trimmed codes that find,
// setAmounts and remove compare against.
BalanceStore::Row fromRow(const QSqlQuery &q)
{
    BalanceStore::Row r;
    r.kodeAcc = Db::toText(q.value(0)).trimmed();
    r.namaAcc = Db::toText(q.value(1));
    r.dk = Db::toText(q.value(2));
    r.detail = Db::toBool(q.value(3));
    r.saldoAwal = Db::toDouble(q.value(4));
    r.saldoAkhir = Db::toDouble(q.value(5));
    r.anggaran = Db::toDouble(q.value(6));
    r.realisasi = Db::toDouble(q.value(7));
    return r;
}

// Ends on the period parameter so each caller can append either an ORDER BY or an AND KodeAcc
// filter.
const char *const kSelect =
    "SELECT KodeAcc, NamaAcc, DK, Detail, SaldoAwal, SaldoAkhir, Anggaran, Realisasi FROM BB WHERE Periode = ?";

} // namespace

QList<BalanceStore::Row> BalanceStore::rows(const QString &periode)
{
    QList<Row> out;
    QSqlQuery q = m_db.query(QLatin1String(kSelect) + QStringLiteral(" ORDER BY KodeAcc"), {periode});
    while (q.next())
        out.append(fromRow(q));
    return out;
}

std::optional<BalanceStore::Row> BalanceStore::find(const QString &periode, const QString &kodeAcc)
{
    // Returns nullopt when the period has no row for the trimmed code.
    QSqlQuery q = m_db.query(QLatin1String(kSelect) + QStringLiteral(" AND KodeAcc = ?"), {periode, kodeAcc.trimmed()});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

BalanceStore::Result BalanceStore::setAmounts(const QString &kodeAcc, std::optional<double> typedAwal,
                                              std::optional<double> typedAkhir, std::optional<double> typedAnggaran,
                                              const QString &periode,
                                              const QString &kodeAccLabaBerjalan)
{
    const QString code = kodeAcc.trimmed();
    Result result = Result::Saved;
    // run returns false when the unit did not commit; the result is then replaced by Aborted on
    // return.
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        ActivePeriod::require(u, periode);
        // Every row it moves (the account's, its headers', the running
        // profit's) held at once in account order before it is read (LockOrder).
        QStringList rows = QStringList{code} + AccountCode::postingHeaders(code);
        // Income and expense accounts also move the running-profit rows, so those rows join the
        // hold.
        if (AccountCode::isProfitAccount(code))
            rows += AccountCode::profitRows(kodeAccLabaBerjalan.trimmed());
        LockOrder::holdBudgets(u, periode, rows);
        QSqlQuery q = u.step(QLatin1String(kSelect) + QStringLiteral(" AND KodeAcc = ?"), {periode, code});
        if (!q.isActive() || !q.next()) {
            result = Result::NotFound;
            return;
        }
        const Row old = fromRow(q);
        // Releases the read before the same unit issues its UPDATEs.
        q.finish();
        // Header rows are sums of their detail rows and are edited only through them.
        if (!old.detail) {
            result = Result::NotDetail;
            return;
        }
        // A box left as shown takes the figure stored now, under the hold.
        const double saldoAwal = typedAwal.value_or(old.saldoAwal);
        const double saldoAkhir = typedAkhir.value_or(old.saldoAkhir);
        const double anggaran = typedAnggaran.value_or(old.anggaran);
        // Each difference is what every dependent row moves by; old SaldoAkhir 500 typed as 650
        // gives dAkhir 150.
        const double dAwal = saldoAwal - old.saldoAwal;
        const double dAkhir = saldoAkhir - old.saldoAkhir;
        const double dAnggaran = anggaran - old.anggaran;
        // When every figure is unchanged to the cent, nothing is written and the result stays
        // Saved.
        if (isZero(dAwal) && isZero(dAkhir) && isZero(dAnggaran))
            return;

        u.exec(QStringLiteral("UPDATE BB SET SaldoAwal = ?, SaldoAkhir = ?, Anggaran = ? WHERE Periode = ? AND KodeAcc = ?"),
               {saldoAwal, saldoAkhir, anggaran, periode, code});

        // The account's balances are kept in its own normal sense; in the debit
        // sense they move each header row by its own side, as posting does.
        const bool debitNormal = old.dk.trimmed().toUpper() == QLatin1String("D");
        // A credit-normal account with dAkhir 150 gives akhirDebit -150: a debit-normal header
        // then falls by 150 and a credit-normal header rises by 150.
        const double awalDebit = debitNormal ? dAwal : -dAwal;
        const double akhirDebit = debitNormal ? dAkhir : -dAkhir;
        for (const QString &h : AccountCode::postingHeaders(code)) {
            // Detail = false keeps the update to header rows; Anggaran moves by the plain
            // difference whatever the header's side.
            u.exec(QStringLiteral("UPDATE BB SET "
                                  "SaldoAwal = SaldoAwal + CASE WHEN DK = 'D' THEN CAST(? AS DOUBLE PRECISION) "
                                  "ELSE CAST(? AS DOUBLE PRECISION) END, "
                                  "SaldoAkhir = SaldoAkhir + CASE WHEN DK = 'D' THEN CAST(? AS DOUBLE PRECISION) "
                                  "ELSE CAST(? AS DOUBLE PRECISION) END, "
                                  "Anggaran = Anggaran + ? WHERE Periode = ? AND KodeAcc = ? AND Detail = ?"),
                   {awalDebit, -awalDebit, akhirDebit, -akhirDebit, dAnggaran, periode, h, false});
        }
        // An income or expense balance is part of the year's running profit: a
        // credit raises it, a debit lowers it, whatever the profit row's side.
        if (AccountCode::isProfitAccount(code)) {
            for (const QString &r : AccountCode::profitRows(kodeAccLabaBerjalan.trimmed())) {
                // The account's own row was already written above and must not move twice.
                if (r == code)
                    continue;
                // Profit moves opposite to the debit sense: an expense account with dAkhir 150
                // gives akhirDebit 150, so each profit row falls by 150.
                u.exec(QStringLiteral("UPDATE BB SET SaldoAwal = SaldoAwal + ?, SaldoAkhir = SaldoAkhir + ? "
                                      "WHERE Periode = ? AND KodeAcc = ?"),
                       {-awalDebit, -akhirDebit, periode, r});
            }
        }
    });
    return done ? result : Result::Aborted;
}

BalanceStore::Result BalanceStore::remove(const QString &kodeAcc, const QString &periode)
{
    const QString code = kodeAcc.trimmed();
    Result result = Result::Deleted;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        ActivePeriod::require(u, periode);
        QSqlQuery q = u.step(QLatin1String(kSelect) + QStringLiteral(" AND KodeAcc = ?"), {periode, code});
        if (!q.isActive() || !q.next()) {
            result = Result::NotFound;
            return;
        }
        const Row row = fromRow(q);
        q.finish();
        // Only detail rows may be removed; a header row returns NotDetail.
        if (!row.detail) {
            result = Result::NotDetail;
            return;
        }
        // The header rows hold this row's amounts too: only an empty row may go.
        if (!isZero(row.saldoAwal) || !isZero(row.saldoAkhir) || !isZero(row.anggaran) || !isZero(row.realisasi)) {
            result = Result::HasBalance;
            return;
        }
        // A code still in AccountTab keeps its balance row, so the removal returns InChart.
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountTab WHERE KodeAcc = ?"), {code}).toLongLong() > 0) {
            result = Result::InChart;
            return;
        }
        u.exec(QStringLiteral("DELETE FROM BB WHERE Periode = ? AND KodeAcc = ?"), {periode, code});
    });
    return done ? result : Result::Aborted;
}

// Builds the "Saldo" report over the period's rows in code order, with the period as its one bound
// value.
ReportRequest BalanceStore::printRequest(const QString &periode)
{
    ReportRequest r;
    r.reportName = QStringLiteral("Saldo");
    r.sql = QStringLiteral("SELECT Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, SaldoAwal, SaldoAkhir, Anggaran "
                           "FROM BB WHERE Periode = ? ORDER BY KodeAcc");
    r.values = {periode};
    return r;
}

} // namespace lumerak
