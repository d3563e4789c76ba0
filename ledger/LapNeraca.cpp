#include "ledger/LapNeraca.h"

LUMERAK_REGISTER_SCREEN("L09", [](const lumerak::ScreenContext &c) -> QWidget * { return new lumerak::LapNeraca(c); })
