/*
 * Applies the account and profit rules of the header to one journal line; sides are compared as
 * exact strings, so only an exact "D" or "C" counts, and a debit of 100 on a credit-normal row
 * gives -100.
 */
#include "ledger/BalanceRule.h"

namespace lumerak {

QString BalanceRule::rowSide(const QString &rowDK)
{
    return rowDK == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("C");
}

double BalanceRule::accountMove(const QString &lineDK, const QString &rowDK, double amount)
{
    return lineDK == rowSide(rowDK) ? amount : -amount;
}

double BalanceRule::profitMove(const QString &lineDK, double amount)
{
    return lineDK == QLatin1String("C") ? amount : -amount;
}

double BalanceRule::netDebit(const QString &lineDK, double amount)
{
    return lineDK == QLatin1String("D") ? amount : -amount;
}

} // namespace lumerak
