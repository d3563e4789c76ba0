/*
 * Registers menu screen L05, which opens the month-book dialog on the cash/bank book.
 */
#include "ledger/BukuBank.h"

LUMERAK_REGISTER_SCREEN("L05", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::BukuBank(c); })

namespace lumerak {

BukuBank::BukuBank(const ScreenContext &context, QWidget *parent)
    : BookDialog(context, BookBalances::CashBank, parent)
{
}

} // namespace lumerak
