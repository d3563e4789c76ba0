#include "ledger/BukuHutang.h"

LUMERAK_REGISTER_SCREEN("L06", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::BukuHutang(c); })
