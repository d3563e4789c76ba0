/*
 * Works out the opening balances for an account's missing balance row of the active period, then
 * inserts that row. open first checks whether the row exists and stops if it does. Otherwise
 * heldBelow scans every detail row of the period except the account's own. It adds the rows whose
 * header walk names the account, turned to the account's side, and for a current-year profit row
 * also the profit the profit accounts hold. All queries run on the caller's Db.
 */
#include "ledger/PeriodRows.h"
#include "ledger/AccountCode.h"
#include "ledger/BalanceRule.h"

namespace lumerak {

PeriodRows::Held PeriodRows::heldBelow(Db &db, const LedgerContext &ctx, const Account &account)
{
    const QString code = account.kodeAcc.trimmed();
    // The account's own side decides the direction: a credit-normal account takes the negated
    // debit-sense sums.
    const bool debitRow = BalanceRule::rowSide(account.dk.trimmed().toUpper()) == QLatin1String("D");
    const bool profitRow = AccountCode::profitRows(ctx.kodeAccLabaBerjalan).contains(code);
    Held held;
    db.forEachRow(QStringLiteral("SELECT KodeAcc, DK, SaldoAwal, SaldoAkhir FROM BB "
                                 "WHERE Periode = ? AND Detail = TRUE AND KodeAcc <> ?"),
                  {ctx.periodeAktif, code}, [&](const QSqlQuery &q) {
                      const QString child = Db::toText(q.value(0)).trimmed();
                      // A row's balance in the debit sense: its own side's sign.
                      const double sign = BalanceRule::rowSide(Db::toText(q.value(1)).trimmed().toUpper()) ==
                                                  QLatin1String("D") ? 1.0 : -1.0;
                      // A credit row with SaldoAwal 500 becomes -500 in debit sense; under a
                      // credit account such as 4100 it adds -(-500) = +500.
                      const double awal = sign * Db::toDouble(q.value(2));
                      const double akhir = sign * Db::toDouble(q.value(3));
                      if (AccountCode::postingHeaders(child).contains(code)) {
                          held.saldoAwal += debitRow ? awal : -awal;
                          held.saldoAkhir += debitRow ? akhir : -akhir;
                      }
                      // This check is separate from the header test, so a detail row can add to
                      // both sums. Subtracting the debit-sense figure gives credits less debits:
                      // an income row holding 500 credit adds +500.
                      if (profitRow && AccountCode::isProfitAccount(child)) {
                          // Profit: credits less debits, whatever the row's side.
                          held.saldoAwal -= awal;
                          held.saldoAkhir -= akhir;
                      }
                  });
    return held;
}

bool PeriodRows::open(Db &db, const LedgerContext &ctx, const Account &account)
{
    const QString code = account.kodeAcc.trimmed();
    // An existing row returns false before any scan or insert, so calling open twice writes only
    // once.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM BB WHERE Periode = ? AND KodeAcc = ?"), {ctx.periodeAktif, code})
            .toLongLong() > 0)
        return false;
    const Held held = heldBelow(db, ctx, account);
    // The new row is never closed (TutupBuku FALSE), and its budget and realisation start at 0.
    db.exec(QStringLiteral("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, "
                           "SaldoAwal, SaldoAkhir, Anggaran, Realisasi) VALUES (?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, 0, 0)"),
            {ctx.bulanAktif, ctx.tahunAktif, ctx.periodeAktif, code, account.namaAcc, account.dk.trimmed().toUpper(),
             account.detail, held.saldoAwal, held.saldoAkhir});
    return true;
}

} // namespace lumerak
