// A ledger report dialog on the report module's dialog frame: the dialog
// gives its checks and its report; this class adds the company header lines,
// the language and the print right of the command that opened the window,
// and hands the report to the launch. Failures reach the frame's error box.
#pragma once

#include "core/PickBox.h"
#include "core/ScreenRegistry.h"
#include "report/ReportDialogFrame.h"

#include <QList>

#include <functional>
#include <optional>

class QComboBox;

namespace lumerak {

class ReportDialog : public ReportDialogFrame {
    Q_OBJECT
public:
    explicit ReportDialog(const ScreenContext &context, QWidget *parent = nullptr);

    // How a finished request reaches the user; the preview by default. Tests
    // put a recorder here.
    using Launcher = std::function<void(Db &, const ReportRequest &, QWidget *)>;
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

    const Rights &rights() const { return m_rights; }

protected:
    // The dialog's checks and its report; no value when a check stopped the
    // print (the dialog has told the user why). May throw: the frame shows
    // the failure's text.
    virtual std::optional<ReportRequest> buildRequest() = 0;

    // Editable lists that take digits only (month and year of the books).
    static void digitsOnly(QComboBox *box);
    // A list of records whose typed code is looked up as the box is left and
    // at Print (PickBox::takesTypedCodes): the box shows the row found, and a
    // code several rows match only in case opens the list on them and prints
    // nothing until one is picked.
    // take shows the row found as the box's own pick does; source gives the
    // records of a typed code while the box holds no list of the window's
    // (a list filled only after another choice: PickBox::Source).
    void looksUpTypedCode(QComboBox *box, const PickBox::Take &take = PickBox::showRow,
                          const PickBox::Source &source = {});

private:
    void printReport() final;
    static ReportRequest defaultsFor(const ScreenContext &context);

    Rights m_rights;
    Launcher m_launcher;
};

} // namespace lumerak
