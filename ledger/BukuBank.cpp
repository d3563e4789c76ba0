#include "ledger/BukuBank.h"

LUMERAK_REGISTER_SCREEN("L05", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::BukuBank(c); })
