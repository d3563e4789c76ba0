// The customer log and receivables report window (menu L11): the aged
// receivables, the sales of each customer (two layouts), the open invoices
// (summary, detail or statement) and the sales returns, the last two of one
// customer picked from the customer pick list when wanted. The reports are
// CustomerLogReports'.
#pragma once

#include "sales/CustomerLogReports.h"
#include "sales/CustomerPickList.h"
#include "sales/SalesReportScreen.h"

class QFrame;

namespace lumerak {

class CustomerLogReport : public SalesReportScreen {
    Q_OBJECT
public:
    explicit CustomerLogReport(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label8 = nullptr;
    QRadioButton *opLap1 = nullptr; // aged receivables
    QRadioButton *opLap2 = nullptr; // sales of each customer
    QRadioButton *opLap3 = nullptr; // the same, sorted layout
    QRadioButton *opLap4 = nullptr; // receivables
    QRadioButton *OpLap5 = nullptr; // sales returns
    QLabel *Label9 = nullptr;
    QLabel *Label1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QFrame *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QFrame *frmCustomer = nullptr;
    QRadioButton *OptionID = nullptr;
    QRadioButton *OptionPhone = nullptr;
    QRadioButton *OptionName = nullptr;
    QLabel *LblJenis = nullptr;
    CustomerPickList *Combo1 = nullptr;

    std::optional<CustomerLogReports::Kind> chosenKind() const;

protected:
    std::optional<ReportRequest> buildSalesReport() override;

private:
    void chooseKind(CustomerLogReports::Kind kind);
};

} // namespace lumerak
