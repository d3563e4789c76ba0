// The statement of financial position of a ledger month (menu L09).
#pragma once

#include "ledger/FinancialStatementDialog.h"

namespace lumerak {

class LapNeraca : public FinancialStatementDialog {
    Q_OBJECT
public:
    explicit LapNeraca(const ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace lumerak
