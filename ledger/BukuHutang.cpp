/*
 * Registers menu screen L06, which opens the month-book dialog on the vendor book.
 */
#include "ledger/BukuHutang.h"

LUMERAK_REGISTER_SCREEN("L06", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::BukuHutang(c); })

namespace lumerak {

BukuHutang::BukuHutang(const ScreenContext &context, QWidget *parent)
    : BookDialog(context, BookBalances::Vendor, parent)
{
}

} // namespace lumerak
