// The statement of comprehensive income of a ledger month (menu L10).
#pragma once

#include "ledger/FinancialStatementDialog.h"

namespace lumerak {

class LapRL : public FinancialStatementDialog {
    Q_OBJECT
public:
    explicit LapRL(const ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace lumerak
