#include "ledger/PostingPlan.h"
#include "ledger/AccountCode.h"
#include "ledger/BalanceRule.h"

namespace lumerak {

PostingPlan::Move &PostingPlan::moveFor(const QString &code)
{
    // Journals have a handful of lines; a linear search beats a hash here.
    for (Move &m : m_moves)
        if (m.kodeAcc == code)
            return m;
    m_moves.append(Move{code});
    return m_moves.last();
}

PostingPlan PostingPlan::build(const QList<Line> &lines, const QString &kodeAccLabaBerjalan)
{
    PostingPlan plan;
    const QStringList profitRows = AccountCode::profitRows(kodeAccLabaBerjalan);
    for (const Line &line : lines) {
        const double debit = BalanceRule::netDebit(line.dk, line.jumlah);
        plan.moveFor(line.kodeAcc).own += debit;
        for (const QString &h : AccountCode::postingHeaders(line.kodeAcc))
            plan.moveFor(h).header += debit;
        if (AccountCode::isProfitAccount(line.kodeAcc)) {
            const double p = BalanceRule::profitMove(line.dk, line.jumlah);
            for (const QString &r : profitRows)
                plan.moveFor(r).profit += p;
        }
    }
    return plan;
}

PostingPlan PostingPlan::reversed() const
{
    PostingPlan out;
    out.m_moves.reserve(m_moves.size());
    for (const Move &m : m_moves)
        out.m_moves.append(Move{m.kodeAcc, -m.own, -m.header, -m.profit});
    return out;
}

} // namespace lumerak
