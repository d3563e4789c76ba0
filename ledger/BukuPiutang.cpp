/*
 * Registers menu screen L07, which opens the month-book dialog on the customer book.
 */
#include "ledger/BukuPiutang.h"

LUMERAK_REGISTER_SCREEN("L07", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::BukuPiutang(c); })

namespace lumerak {

BukuPiutang::BukuPiutang(const ScreenContext &context, QWidget *parent)
    : BookDialog(context, BookBalances::Customer, parent)
{
}

} // namespace lumerak
