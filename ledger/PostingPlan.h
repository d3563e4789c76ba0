// What one journal (or a set of journals) does to the balance rows, worked
// out before anything is written: for every row code, the movement it gets
// from the lines booked on it (own), from the lines of accounts below it
// (header, only when its row is a header row), and from profit lines
// (current-year profit rows).
//   A debit of 100 on "1111" and a credit of 100 on "4111", profit account
//   "3200": own 1111 +100 debit, headers 1110/1100/1000 +100 debit; own 4111
//   -100 debit, headers 4110/4100/4000 -100 debit; profit rows 3200 and 3000
//   +100.
// Own and header movements are kept in the debit sense (a credit-normal row
// moves by their opposite); profit movements are applied as they are. The
// plan lets posting move a set's balance rows with one short statement
// (UPDATE ... CASE KodeAcc WHEN ? THEN ? ...), its lists of values padded to a
// few fixed lengths (1, 4, 16, 64, 128), as the embedded engine's driver
// compiles every statement each time it runs it.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace lumerak {

class PostingPlan {
public:
    struct Line {
        QString kodeAcc;
        double jumlah = 0;
        QString dk; // "D" or "C"
    };
    struct Move {
        QString kodeAcc;
        double own = 0;    // debit sense, any row
        double header = 0; // debit sense, header rows (Detail False) only
        double profit = 0; // as it is, whatever the row's side
    };

    PostingPlan() = default;
    // Each line moves its own row, each of its distinct header codes other
    // than its own code once, and, for a profit account, each distinct
    // current-year profit row once.
    static PostingPlan build(const QList<Line> &lines, const QString &kodeAccLabaBerjalan);

    // The rows to move, in the order they are first met.
    const QList<Move> &moves() const { return m_moves; }
    // The same movements the other way round: taking a posting back.
    PostingPlan reversed() const;
    bool isEmpty() const { return m_moves.isEmpty(); }

private:
    Move &moveFor(const QString &code);
    QList<Move> m_moves;
    QHash<QString, qsizetype> m_index; // row code -> its move, once the plan has many rows
};

} // namespace lumerak
