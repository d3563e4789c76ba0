/*
 * Reads the picked month and year into a period and builds the report request of the statement
 * chosen at construction, or refuses and builds nothing when either text is not a number.
 */
#include "ledger/FinancialStatementDialog.h"

#include <QComboBox>

namespace lumerak {

FinancialStatementDialog::FinancialStatementDialog(const ScreenContext &context,
                                                   FinancialStatements::Statement statement, QWidget *parent)
    : ReportDialog(context, parent), m_statement(statement)
{
    addPeriodLists();
    Text1 = monthBox();
    Text2 = yearBox();
}

std::optional<ReportRequest> FinancialStatementDialog::buildRequest()
{
    // An empty month, for example, leaves period.ok false.
    const auto period = FinancialStatements::parsePeriod(Text1->currentText(), Text2->currentText());
    if (!period.ok) {
        checkPeriod(); // says "Please enter month and year to print..."
        return std::nullopt;
    }
    return FinancialStatements::request(m_statement, period, indonesian());
}

} // namespace lumerak
