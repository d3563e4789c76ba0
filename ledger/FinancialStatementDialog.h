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

    QLabel *Label1 = nullptr;
    QComboBox *Text1 = nullptr; // month
    QLabel *Label2 = nullptr;
    QComboBox *Text2 = nullptr; // year

protected:
    std::optional<ReportRequest> buildRequest() override;

private:
    FinancialStatements::Statement m_statement;
};

} // namespace lumerak
