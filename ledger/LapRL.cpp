#include "ledger/LapRL.h"

LUMERAK_REGISTER_SCREEN("L10", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::LapRL(c); })
