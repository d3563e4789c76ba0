// The frame every ledger report dialog shares: Print and Exit at the top left
// with their label twins, the dialog's own choices under them, and one print
// handler that asks the dialog for its report, hands it to CetakLaporan with
// the company header lines and the print right this window was opened with,
// and shows any failure in an information box while the dialog stays open
// with the choices as the user left them.
#pragma once

#include "core/ChildScreen.h"
#include "report/ReportRequest.h"

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;
class QComboBox;

namespace lumerak {

class ReportDialog : public ChildScreen {
    Q_OBJECT
public:
    explicit ReportDialog(const ScreenContext &context, QWidget *parent = nullptr);

    // The print handler (Print, or a click on its label).
    void print();

    // How a finished request reaches the user; the preview by default. Tests
    // put a recorder here.
    using Launcher = std::function<void(Db &, const ReportRequest &, QWidget *)>;
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

    QToolButton *OKButton = nullptr;
    QToolButton *CancelButton = nullptr;
    QLabel *lblPrint = nullptr;
    QLabel *lblClose = nullptr;

protected:
    // The dialog's checks and its report; no value when a check stopped the
    // print (the dialog has told the user why). May throw: the frame shows
    // the failure's text.
    virtual std::optional<ReportRequest> buildRequest() = 0;

    // Where the dialog puts its choices.
    QVBoxLayout *body() const { return m_body; }
    bool indonesian() const;

    // Editable month and year lists that take digits only.
    static void digitsOnly(QComboBox *box);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
    Launcher m_launcher;
};

} // namespace lumerak
