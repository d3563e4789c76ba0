#include "ledger/ReportDialog.h"
#include "ledger/ReportChoice.h"
#include "core/AppState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace lumerak {

ReportRequest ReportDialog::defaultsFor(const ScreenContext &context)
{
    ReportRequest r;
    ReportChoice::fillFromState(r, AppState::instance());
    // The print right of this window's own command, whatever is opened later.
    r.printRight = context.rights.print;
    return r;
}

ReportDialog::ReportDialog(const ScreenContext &context, QWidget *parent)
    : ReportDialogFrame(*context.db, defaultsFor(context), parent), m_rights(context.rights)
{
}

void ReportDialog::digitsOnly(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

void ReportDialog::looksUpTypedCode(QComboBox *box, const PickBox::Take &take, const PickBox::Source &source)
{
    PickBox::takesTypedCodes(box, {}, take, source);
}

void ReportDialog::printReport()
{
    // A typed code is the record of its row, as the box shows it.
    if (!PickBox::settleAll(this))
        return;
    const std::optional<ReportRequest> built = buildRequest();
    if (!built)
        return;
    // The frame's request carries the header lines, language, folder and print right.
    ReportRequest r = request(built->reportName, built->sql, built->values, built->windowTitle, built->reportTitle);
    r.parameters = built->parameters;
    r.extraSwitch = built->extraSwitch;
    if (m_launcher)
        m_launcher(db(), r, this);
    else
        launch(r);
}

} // namespace lumerak
