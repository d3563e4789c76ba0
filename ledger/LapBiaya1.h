// The cost report dialog (menu L03): the cost summary or detail of a period
// (every cost category or one), or the budget realisation of the active period.
#pragma once

#include "ledger/ReportDialog.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;

namespace lumerak {

class LapBiaya1 : public ReportDialog {
    Q_OBJECT
public:
    explicit LapBiaya1(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QRadioButton *Option1 = nullptr; // summary
    QRadioButton *Option2 = nullptr; // detail
    QRadioButton *Option3 = nullptr; // budget
    QLabel *Label1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QLabel *LblJenis = nullptr;
    QComboBox *Combo1 = nullptr;

protected:
    std::optional<ReportRequest> buildRequest() override;
};

} // namespace lumerak
