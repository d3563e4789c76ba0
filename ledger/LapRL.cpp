/*
 * Registers screen L10: a FinancialStatementDialog fixed to the income statement, adding nothing
 * of its own.
 */
#include "ledger/LapRL.h"

LUMERAK_REGISTER_SCREEN("L10", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::LapRL(c); })

namespace lumerak {

LapRL::LapRL(const ScreenContext &context, QWidget *parent)
    : FinancialStatementDialog(context, FinancialStatements::Income, parent)
{
}

} // namespace lumerak
