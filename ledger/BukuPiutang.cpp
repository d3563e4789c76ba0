#include "ledger/BukuPiutang.h"

LUMERAK_REGISTER_SCREEN("L07", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::BukuPiutang(c); })
