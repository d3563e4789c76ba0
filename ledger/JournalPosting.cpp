#include "ledger/JournalPosting.h"

#include "core/Numbering.h"
#include "ledger/BalanceRule.h"
#include "ledger/PostingPlan.h"

namespace lumerak {

QString JournalPosting::nextJournalId(UnitOfWork &unit, const QString &noUser)
{
    return Numbering::nomorUser(unit, QStringLiteral("QryIDJurnal"), QStringLiteral("NoJurnal"), noUser);
}

void JournalPosting::post(UnitOfWork &unit, const QString &jurnalId, const QString &periode,
                          const QString &kodeAccLabaBerjalan)
{
    QList<PostingPlan::Line> lines;
    {
        QSqlQuery q = unit.step(QStringLiteral("SELECT KodeAcc, Jumlah, DK FROM Jurnal "
                                               "WHERE JurnalID = ? AND Posting = ? ORDER BY ID"),
                                {jurnalId, false});
        while (q.isActive() && q.next())
            lines.append({Db::toText(q.value(0)).trimmed(), Db::toDouble(q.value(1)), Db::toText(q.value(2)).trimmed()});
    }
    if (lines.isEmpty())
        return;

    // The journal's cash or bank account: the first line, in the order written,
    // whose account belongs to a cash/bank account; four blanks when none does.
    QString kasBank = Db::toText(unit.scalar(QStringLiteral("SELECT j.KodeAcc FROM Jurnal j "
                                                            "WHERE j.JurnalID = ? AND EXISTS "
                                                            "(SELECT 1 FROM Bank b WHERE b.KodeAcc = j.KodeAcc) "
                                                            "ORDER BY j.ID"),
                                             {jurnalId}));
    if (kasBank.trimmed().isEmpty())
        kasBank = QStringLiteral("    ");
    unit.exec(QStringLiteral("UPDATE Jurnal SET accKasBank = ? WHERE JurnalID = ? AND Posting = ? "
                             "AND (KodeAcc IS NULL OR KodeAcc <> ?)"),
              {kasBank, jurnalId, false, kasBank});

    const PostingPlan plan = PostingPlan::build(lines, kodeAccLabaBerjalan);
    for (const PostingPlan::Move &m : plan.moves()) {
        QSqlQuery q = unit.step(QStringLiteral("SELECT DK, Detail FROM BB WHERE Periode = ? AND KodeAcc = ?"),
                                {periode, m.kodeAcc});
        if (!q.isActive() || !q.next())
            continue; // a code the period has no row for is skipped
        const QString side = BalanceRule::rowSide(Db::toText(q.value(0)).trimmed());
        const bool detail = Db::toBool(q.value(1));
        q.finish();
        const double debit = m.own + (detail ? 0.0 : m.header);
        const double delta = (side == QLatin1String("D") ? debit : -debit) + m.profit;
        unit.exec(QStringLiteral("UPDATE BB SET SaldoAkhir = SaldoAkhir + ? WHERE Periode = ? AND KodeAcc = ?"),
                  {delta, periode, m.kodeAcc});
    }
    unit.exec(QStringLiteral("UPDATE Jurnal SET Posting = ? WHERE JurnalID = ? AND Posting = ?"),
              {true, jurnalId, false});
}

} // namespace lumerak
