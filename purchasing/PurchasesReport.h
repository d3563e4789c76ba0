// The purchase report dialog (menu L02, "Purchases Report"): aged payables,
// purchases by product category or by vendor, purchase-invoice balances and
// purchase returns, with a date range, one vendor or category at will, and a
// summary or detail layout where the report has both.
#pragma once

#include "ledger/ReportDialog.h"
#include "purchasing/PurchaseReports.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace lumerak {

class PurchasesReport : public ReportDialog {
    Q_OBJECT
public:
    explicit PurchasesReport(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label8 = nullptr;
    QRadioButton *opLap1 = nullptr; // aged payables
    QRadioButton *opLap2 = nullptr; // by product category
    QRadioButton *opLap3 = nullptr; // by vendor
    QRadioButton *opLap4 = nullptr; // purchase-invoice balances
    QRadioButton *opLap5 = nullptr; // purchase returns
    QLabel *Label9 = nullptr;
    QLabel *Label1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QLabel *LblJenis = nullptr;
    QComboBox *Combo1 = nullptr;
    QGroupBox *layoutBox = nullptr;
    QRadioButton *Option1 = nullptr; // summary
    QRadioButton *Option2 = nullptr; // detail

    PurchaseReports::Kind kind() const;

protected:
    std::optional<ReportRequest> buildRequest() override;

private:
    void choose(PurchaseReports::Kind kind);
};

} // namespace lumerak
