/*
 * Writes the ledger side of a master record's balance inside the caller's unit of work. opening
 * and correction each pair a journal, written through writeJournal, with the record's month row
 * from RekamSaldoBulan, and every write confirms the active period first through requirePeriod.
 * monthsHeld lists the months a balance table holds with one recursive query, and monthKeys turns
 * that list into a key-based condition shared by monthRowsHoldAmount and removeMonthRows. Context
 * carries the period, user, AutoPosting flag and date, so every line of one save gets the same
 * ones.
 */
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

// Any side that is not "C" after trimming and upper-casing counts as debit. So "c " gives "D",
// while "D", "" or anything else gives "C".
QString otherSide(const QString &side)
{
    return side.trimmed().toUpper() == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C");
}

// Writes the lines that carry an amount under one journal id drawn in the
// unit, and posts them at once under AutoPosting.
QString writeJournal(UnitOfWork &u, const BalanceJournal::Context &ctx, int source, const QString &noRef,
                     const QList<Line> &lines, const QString &memo)
{
    // The period is confirmed before lines are filtered or a journal id is drawn, so a moved
    // period stops the unit even when every amount is zero.
    BalanceJournal::requirePeriod(u, ctx);
    QList<Line> written;
    for (const Line &l : lines)
        if (BalanceJournal::hasAmount(l.amount))
            written.append(l);
    // When every amount rounds to zero no id is drawn, and the empty string tells the caller
    // nothing was journalled.
    if (written.isEmpty())
        return QString();
    const QString id = Akuntansi::GetNoJurnal(u, ctx.ledger.noUser);
    const QString tipe = SumberJurnal::name(source);
    for (const Line &l : written) {
        const QString code = l.kodeAcc.trimmed();
        // Lines go in unposted with an empty NoBukti, the side trimmed and upper-cased, and the
        // amount with its sign as given. NamaAcc is looked up per line and is empty when the chart
        // lacks the code.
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
    // AutoPosting counts as on only when it is exactly 1.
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
    // A blank stored account falls back to the new one. For example, 300 on "1112" with side D, an
    // old amount of 250 and no old account give 1112 D 300 and 1112 C 250.
    const QString oldAcc = oldKodeAcc.trimmed().isEmpty() ? newKodeAcc : oldKodeAcc;
    return writeJournal(u, ctx, SumberJurnal::ReversingJournals, noRef,
                        {{newKodeAcc, newAmount, newSide}, {oldAcc, oldAmount, otherSide(newSide)}}, memo);
}

QString BalanceJournal::opening(UnitOfWork &u, const Context &ctx, const Book &book, const QString &code,
                                const QString &kodeAcc, double balance, const QString &memo)
{
    const QString id = JurnalSaldoAwal(u, ctx, code, kodeAcc, balance, memo, book.side);
    // InsertWhenMissing leaves an existing row untouched; correction below uses InsertOrUpdate
    // instead.
    RekamSaldoBulan(u, ctx, book.months, code, balance, MonthRow::InsertWhenMissing);
    return id;
}

QString BalanceJournal::correction(UnitOfWork &u, const Context &ctx, const Book &book, const QString &code,
                                   const QString &newKodeAcc, double newBalance, const QString &oldKodeAcc,
                                   double oldBalance, const QString &memo)
{
    const QString id = JurnalKoreksiSaldo(u, ctx, code, newKodeAcc, newBalance, oldKodeAcc, oldBalance, memo, book.side);
    RekamSaldoBulan(u, ctx, book.months, code, newBalance, MonthRow::InsertOrUpdate);
    return id;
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
    // A missing row gets the balance as both opening and closing. An existing row is changed only
    // under InsertOrUpdate, where just SaldoAkhir is replaced, so its SaldoAwal survives.
    if (!present) {
        u.exec(QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir) VALUES (?, ?, ?, ?, ?)")
                   .arg(t.table, t.codeColumn),
               {bulan, tahun, code, balance, balance});
    } else if (how == MonthRow::InsertOrUpdate) {
        u.exec(QStringLiteral("UPDATE %1 SET SaldoAkhir = ?").arg(t.table) + where, {balance, bulan, tahun, code});
    }
}

QList<std::pair<int, int>> BalanceJournal::monthsHeld(const Read &read, const MonthTable &t)
{
    // Table and column names come from the program, never from input. Each
    // month is the seek past the month before it: a later year of the same
    // month, else the first of a later month (compared as a pair, the engines
    // would read every row of the month passed). A month travels as one
    // number, Bulan * 10000 + Tahun.
    const QString sql =
        QStringLiteral("WITH RECURSIVE mo(k) AS ("
                       "SELECT (SELECT Bulan * 10000 + Tahun FROM %1 ORDER BY Bulan, Tahun LIMIT 1) "
                       "UNION ALL "
                       "SELECT COALESCE((SELECT (mo.k / 10000) * 10000 + MIN(Tahun) FROM %1 "
                       "WHERE Bulan = mo.k / 10000 AND Tahun > mo.k % 10000), "
                       "(SELECT Bulan * 10000 + Tahun FROM %1 WHERE Bulan > mo.k / 10000 ORDER BY Bulan, Tahun LIMIT 1)) "
                       "FROM mo WHERE mo.k IS NOT NULL) "
                       "SELECT k FROM mo WHERE k IS NOT NULL")
            .arg(t.table);
    QList<std::pair<int, int>> months;
    for (QSqlQuery q = read(sql, {}); q.next();) {
        const qint64 packed = q.value(0).toLongLong();
        months.append({int(packed / 10000), int(packed % 10000)});
    }
    return months;
}

namespace {
// "Bulan IN (?, ...) AND Tahun IN (?, ...) AND <code> = ?" over the months
// held and its values: every month and year that occur, so the key is sought
// for each pair of them (a pair no row has costs a seek and finds nothing).
QString monthKeys(const QList<std::pair<int, int>> &months, const QString &codeColumn, const QString &code,
                  QVariantList *values)
{
    // Distinct months and years are kept in first-seen order, and values follow placeholder order:
    // months, then years, then the code. From (1, 2023) and (2, 2024) it builds two IN lists of
    // two marks each, which also seek (1, 2024) and (2, 2023).
    QVariantList bulan, tahun;
    for (const auto &[b, y] : months) {
        if (!bulan.contains(b))
            bulan << b;
        if (!tahun.contains(y))
            tahun << y;
    }
    auto marks = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); };
    *values << bulan << tahun << code;
    return QStringLiteral("Bulan IN (%1) AND Tahun IN (%2) AND %3 = ?").arg(marks(bulan.size()), marks(tahun.size()), codeColumn);
}
} // namespace

bool BalanceJournal::monthRowsHoldAmount(const Read &read, const MonthTable &t, const QString &code)
{
    const QList<std::pair<int, int>> months = monthsHeld(read, t);
    // An empty table returns at once, which also keeps monthKeys from building an empty IN list.
    if (months.isEmpty())
        return false;
    QVariantList values;
    const QString where = monthKeys(months, t.codeColumn, code, &values);
    // A row counts when either balance is 0.005 or more in size; the first row found answers.
    return read(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND (ABS(SaldoAwal) >= 0.005 OR ABS(SaldoAkhir) >= 0.005)")
                    .arg(t.table, where),
                values)
        .next();
}

void BalanceJournal::removeMonthRows(UnitOfWork &u, const MonthTable &t, const QString &code)
{
    const QList<std::pair<int, int>> months =
        monthsHeld([&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, t);
    if (months.isEmpty())
        return;
    QVariantList values;
    const QString where = monthKeys(months, t.codeColumn, code, &values);
    u.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.table, where), values);
}

} // namespace lumerak
