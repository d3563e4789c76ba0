// How a journal line of amount J moves a balance row (SaldoAkhir), kept in the
// row's normal sense.
//   Account rule (the line's account and its header rows): +J when the line's
//   side equals the row's side ("D" when the row's DK is "D", else "C"), -J
//   otherwise. A debit raises a debit-normal row and lowers a credit-normal one.
//   Profit rule (current-year profit rows, lines of profit accounts only): +J
//   for a credit line, -J for a debit line, whatever the row's side.
// Taking a posting back moves every row by the opposite amount.
#pragma once

#include <QString>

namespace lumerak {

class BalanceRule {
public:
    // The side a row counts as: "D" for "D", "C" for anything else.
    static QString rowSide(const QString &rowDK);
    static double accountMove(const QString &lineDK, const QString &rowDK, double amount);
    static double profitMove(const QString &lineDK, double amount);
    // The line as a debit-sense amount: +J for "D", -J otherwise. A row then
    // moves by it when debit-normal and by its opposite when credit-normal.
    static double netDebit(const QString &lineDK, double amount);
};

} // namespace lumerak
