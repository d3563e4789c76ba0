// The inventory report dialog (menu L04): the current stock (of every product
// or of one category), the stock card or the stock used and sold of a period.
#pragma once

#include "ledger/ReportDialog.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;

namespace lumerak {

class LapPers1 : public ReportDialog {
    Q_OBJECT
public:
    explicit LapPers1(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label8 = nullptr;
    QRadioButton *opLap1 = nullptr; // current stock
    QRadioButton *opLap2 = nullptr; // stock card
    QRadioButton *opLap3 = nullptr; // stock usage
    QLabel *Label9 = nullptr;
    QLabel *LblDt1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *LblDt2 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QLabel *LblJenis = nullptr;
    QComboBox *Combo1 = nullptr;

protected:
    std::optional<ReportRequest> buildRequest() override;

private:
    void chooseReport(QRadioButton *option);
};

} // namespace lumerak
