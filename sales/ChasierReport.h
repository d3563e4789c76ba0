// The cashier report window (menu L12): the customer receipts by date, the
// goods not yet delivered and the receipts recapitulation. A cashier user
// (SesiCS) prints the receipts by date of today only. The reports are
// CashierReports'.
#pragma once

#include "sales/CashierReports.h"
#include "sales/SalesReportScreen.h"

class QComboBox;
class QFrame;

namespace lumerak {

class ChasierReport : public SalesReportScreen {
    Q_OBJECT
public:
    explicit ChasierReport(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label8 = nullptr;
    QRadioButton *opLap1 = nullptr; // receipts by date
    QRadioButton *opLap2 = nullptr; // un-delivered goods
    QRadioButton *opLap3 = nullptr; // receipts recapitulation
    QLabel *Label9 = nullptr;
    QLabel *Label1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QFrame *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLabel *LblJenis = nullptr;
    QComboBox *Combo1 = nullptr;

    std::optional<CashierReports::Kind> chosenKind() const;

protected:
    std::optional<ReportRequest> buildSalesReport() override;

private:
    void chooseKind(CashierReports::Kind kind);
};

} // namespace lumerak
