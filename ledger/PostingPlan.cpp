/*
 * Turns journal lines into one movement per balance-row code before anything is written. build
 * walks the lines and, through moveFor, finds or appends the Move of each row it touches: own,
 * header or profit. Moves keep the order codes are first met. Past 16 moves a hash from code to
 * position is kept in step. reversed negates every figure while keeping the same positions.
 */
#include "ledger/PostingPlan.h"
#include "ledger/AccountCode.h"
#include "ledger/BalanceRule.h"

namespace lumerak {

PostingPlan::Move &PostingPlan::moveFor(const QString &code)
{
    // A journal has a handful of rows, where a linear search beats a hash; a
    // set of journals moves hundreds.
    constexpr qsizetype linearUpTo = 16;
    // Up to 16 moves, a plain scan finds the code and m_index stays empty.
    if (m_moves.size() <= linearUpTo) {
        for (Move &m : m_moves)
            if (m.kodeAcc == code)
                return m;
    } else {
        const auto it = m_index.constFind(code);
        if (it != m_index.constEnd())
            return m_moves[it.value()];
    }
    m_moves.append(Move{code});
    // The 17th append builds the index over every move at once; each later append adds only its
    // own entry. Positions never change because moves are only appended.
    if (m_moves.size() > linearUpTo) {
        if (m_index.isEmpty())
            for (qsizetype i = 0; i < m_moves.size(); ++i)
                m_index.insert(m_moves.at(i).kodeAcc, i);
        else
            m_index.insert(code, m_moves.size() - 1);
    }
    return m_moves.last();
}

PostingPlan PostingPlan::build(const QList<Line> &lines, const QString &kodeAccLabaBerjalan)
{
    PostingPlan plan;
    const QStringList profitRows = AccountCode::profitRows(kodeAccLabaBerjalan);
    for (const Line &line : lines) {
        // One debit-sense figure feeds both the line's own row and each of its headers.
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
    // The copy is valid because the negated list keeps each code at the same position.
    out.m_index = m_index;
    return out;
}

} // namespace lumerak
