#include "masterdata/BalanceJournal.h"
#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "ledger/Akuntansi.h"
#include "ledger/SumberJurnal.h"

namespace lumerak {

namespace {

struct Line {
    QString kodeAcc;
    double amount;
    QString side;
};

QString otherSide(const QString &side)
{
    return side.trimmed().toUpper() == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C");
}

// Writes the lines that carry an amount under one journal id drawn in the
// unit, and posts them at once under AutoPosting.
QString writeJournal(UnitOfWork &u, const BalanceJournal::Context &ctx, int source, const QString &noRef,
                     const QList<Line> &lines, const QString &memo)
{
    BalanceJournal::requirePeriod(u, ctx);
    QList<Line> written;
    for (const Line &l : lines)
        if (BalanceJournal::hasAmount(l.amount))
            written.append(l);
    if (written.isEmpty())
        return QString();
    const QString id = Akuntansi::GetNoJurnal(u, ctx.ledger.noUser);
    const QString tipe = SumberJurnal::name(source);
    for (const Line &l : written) {
        const QString code = l.kodeAcc.trimmed();
        u.exec(QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, "
                              "Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode, Memo) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {id, ctx.today, noRef, QStringLiteral(""), tipe, code, BalanceJournal::namaAcc(u, code), l.amount,
                l.side.trimmed().toUpper(), false, ctx.ledger.noUser, ctx.ledger.bulanAktif, ctx.ledger.tahunAktif,
                ctx.ledger.periodeAktif, memo});
    }
    if (ctx.autoPosting)
        Akuntansi::PostingJurnal(u, ctx.ledger, id);
    return id;
}

} // namespace

BalanceJournal::Context BalanceJournal::Context::now()
{
    const AppState &a = AppState::instance();
    Context c;
    c.ledger = LedgerContext::signedIn();
    c.autoPosting = a.AutoPosting == 1;
    c.today = QDate::currentDate();
    return c;
}

void BalanceJournal::requirePeriod(UnitOfWork &u, const Context &ctx)
{
    ActivePeriod::require(u, ctx.ledger.periodeAktif);
}

QString BalanceJournal::namaAcc(UnitOfWork &u, const QString &kodeAcc)
{
    return Db::toText(u.scalar(QStringLiteral("SELECT NamaAcc FROM AccountTab WHERE KodeAcc = ?"), {kodeAcc.trimmed()}));
}

QString BalanceJournal::JurnalSaldoAwal(UnitOfWork &u, const Context &ctx, const QString &noRef,
                                        const QString &kodeAcc, double amount, const QString &memo,
                                        const QString &side)
{
    return writeJournal(u, ctx, SumberJurnal::OpeningBalances, noRef, {{kodeAcc, amount, side}}, memo);
}

QString BalanceJournal::JurnalKoreksiSaldo(UnitOfWork &u, const Context &ctx, const QString &noRef,
                                           const QString &newKodeAcc, double newAmount, const QString &oldKodeAcc,
                                           double oldAmount, const QString &memo, const QString &newSide)
{
    const QString oldAcc = oldKodeAcc.trimmed().isEmpty() ? newKodeAcc : oldKodeAcc;
    return writeJournal(u, ctx, SumberJurnal::ReversingJournals, noRef,
                        {{newKodeAcc, newAmount, newSide}, {oldAcc, oldAmount, otherSide(newSide)}}, memo);
}

void BalanceJournal::RekamSaldoBulan(UnitOfWork &u, const Context &ctx, const MonthTable &t, const QString &code,
                                     double balance, MonthRow how)
{
    requirePeriod(u, ctx);
    // Table and column names come from the program, never from input.
    const int bulan = ctx.ledger.bulanAktif.trimmed().toInt();
    const int tahun = ctx.ledger.tahunAktif.trimmed().toInt();
    const QString where = QStringLiteral(" WHERE Bulan = ? AND Tahun = ? AND %1 = ?").arg(t.codeColumn);
    const bool present =
        u.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table) + where, {bulan, tahun, code}).toLongLong() > 0;
    if (!present) {
        u.exec(QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir) VALUES (?, ?, ?, ?, ?)")
                   .arg(t.table, t.codeColumn),
               {bulan, tahun, code, balance, balance});
    } else if (how == MonthRow::InsertOrUpdate) {
        u.exec(QStringLiteral("UPDATE %1 SET SaldoAkhir = ?").arg(t.table) + where, {balance, bulan, tahun, code});
    }
}

QList<std::pair<int, int>> BalanceJournal::monthsHeld(const Scalar &scalar, const MonthTable &t)
{
    // Table and column names come from the program, never from input. Each
    // month is found by seeks along the key past the month before it: a later
    // year of the same month, else the first of a later month (compared as a
    // pair, the engine would read every row of the month passed). The pair
    // is read as one number, Bulan * 10000 + Tahun.
    const QString first =
        QStringLiteral("SELECT Bulan * 10000 + Tahun FROM %1 ORDER BY Bulan, Tahun LIMIT 1").arg(t.table);
    const QString next =
        QStringLiteral("SELECT COALESCE((SELECT CAST(? AS INTEGER) * 10000 + MIN(Tahun) FROM %1 WHERE Bulan = ? AND Tahun > ?), "
                       "(SELECT Bulan * 10000 + Tahun FROM %1 WHERE Bulan > ? ORDER BY Bulan, Tahun LIMIT 1))")
            .arg(t.table);
    QList<std::pair<int, int>> months;
    for (QVariant v = scalar(first, {}); v.isValid() && !v.isNull();) {
        const qint64 packed = v.toLongLong();
        const int bulan = int(packed / 10000), tahun = int(packed % 10000);
        months.append({bulan, tahun});
        v = scalar(next, {bulan, bulan, tahun, bulan});
    }
    return months;
}

bool BalanceJournal::monthRowsHoldAmount(const Scalar &scalar, const MonthTable &t, const QString &code)
{
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE Bulan = ? AND Tahun = ? AND %2 = ? "
                                       "AND (ABS(SaldoAwal) >= 0.005 OR ABS(SaldoAkhir) >= 0.005)")
                            .arg(t.table, t.codeColumn);
    for (const auto &[bulan, tahun] : monthsHeld(scalar, t))
        if (scalar(sql, {bulan, tahun, code}).isValid())
            return true;
    return false;
}

void BalanceJournal::removeMonthRows(UnitOfWork &u, const MonthTable &t, const QString &code)
{
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE Bulan = ? AND Tahun = ? AND %2 = ?").arg(t.table, t.codeColumn);
    const Scalar scalar = [&u](const QString &q, const QVariantList &v) { return u.scalar(q, v); };
    for (const auto &[bulan, tahun] : monthsHeld(scalar, t))
        u.exec(sql, {bulan, tahun, code});
}

} // namespace lumerak
