// The dialog of a financial statement: a month and a year picked from the
// periods the ledger holds (or typed), printed as the statement of financial
// position or of comprehensive income of exactly that period.
#pragma once

#include "ledger/FinancialStatements.h"
#include "ledger/ReportDialog.h"

class QComboBox;
class QLabel;

namespace lumerak {

class FinancialStatementDialog : public ReportDialog {
    Q_OBJECT
public:
    FinancialStatementDialog(const ScreenContext &context, FinancialStatements::Statement statement,
                             QWidget *parent = nullptr);

    QComboBox *Text1 = nullptr; // month, the frame's list
    QComboBox *Text2 = nullptr; // year, the frame's list

protected:
    std::optional<ReportRequest> buildRequest() override;

private:
    FinancialStatements::Statement m_statement;
};

} // namespace lumerak
