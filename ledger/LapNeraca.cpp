/*
 * Registers menu L09 as a financial statement dialog fixed to the Position statement, with no
 * behaviour of its own.
 */
#include "ledger/LapNeraca.h"

LUMERAK_REGISTER_SCREEN("L09", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::LapNeraca(c); })

namespace lumerak {

LapNeraca::LapNeraca(const ScreenContext &context, QWidget *parent)
    : FinancialStatementDialog(context, FinancialStatements::Position, parent)
{
}

} // namespace lumerak
