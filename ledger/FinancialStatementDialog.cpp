#include "ledger/FinancialStatementDialog.h"
#include "core/Prompter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lumerak {

FinancialStatementDialog::FinancialStatementDialog(const ScreenContext &context,
                                                   FinancialStatements::Statement statement, QWidget *parent)
    : ReportDialog(context, parent), m_statement(statement)
{
    Label1 = new QLabel(indonesian() ? QStringLiteral("Bulan") : QStringLiteral("Month"), this);
    Text1 = new QComboBox(this);
    Label2 = new QLabel(indonesian() ? QStringLiteral("Tahun") : QStringLiteral("Year"), this);
    Text2 = new QComboBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    for (QComboBox *box : {Text1, Text2}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Text1);
    row->addWidget(Label2);
    row->addWidget(Text2);
    row->addStretch(1);
    body()->addLayout(row);

    if (hasDb()) {
        Text1->addItems(FinancialStatements::months(db()));
        Text2->addItems(FinancialStatements::years(db()));
    }
    Text1->setCurrentIndex(-1);
    Text2->setCurrentIndex(-1);
}

std::optional<ReportRequest> FinancialStatementDialog::buildRequest()
{
    const auto period = FinancialStatements::parsePeriod(Text1->currentText(), Text2->currentText());
    if (!period.ok) {
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, QString(),
                            QStringLiteral("Please enter month and year to print..."));
        return std::nullopt;
    }
    return FinancialStatements::request(m_statement, period, indonesian());
}

} // namespace lumerak
