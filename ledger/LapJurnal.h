// The journal report dialog (menu L08): the journal lines of a date range,
// for every account or for one detail account, by journal or transaction date.
#pragma once

#include "ledger/ReportDialog.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;

namespace lumerak {

class LapJurnal : public ReportDialog {
    Q_OBJECT
public:
    explicit LapJurnal(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QRadioButton *OpTgl1 = nullptr;
    QRadioButton *OpTgl2 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label3 = nullptr;
    QDateEdit *DTPicker2 = nullptr;

protected:
    std::optional<ReportRequest> buildRequest() override;
};

} // namespace lumerak
