// The turnover (incomes) report window (menu L13): six report kinds, a date
// range, a summary or detail form and, for the product, category, customer
// and order-status kinds, one product, category or customer picked from the
// list. The reports themselves are TurnoverReports'.
#pragma once

#include "sales/CustomerPickList.h"
#include "sales/SalesReportScreen.h"
#include "sales/TurnoverReports.h"

class QFrame;

namespace lumerak {

class OmsetReport : public SalesReportScreen {
    Q_OBJECT
public:
    explicit OmsetReport(const ScreenContext &context, QWidget *parent = nullptr);

    // What the list holds now; a text picked from one kind's list is never
    // applied to another kind's column.
    enum class ListRows { None, Products, Categories, Customers };
    ListRows listRows() const { return m_listRows; }

    QLabel *Label8 = nullptr;
    QRadioButton *opLap1 = nullptr; // by date
    QRadioButton *opLap2 = nullptr; // by product
    QRadioButton *opLap6 = nullptr; // by product category
    QRadioButton *opLap3 = nullptr; // by customer
    QRadioButton *opLap4 = nullptr; // order status
    QRadioButton *opLap5 = nullptr; // free goods
    QLabel *Label9 = nullptr;
    QLabel *Label1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QFrame *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QFrame *frmOpCustumer = nullptr;
    QRadioButton *OptionID = nullptr;
    QRadioButton *OptionPhone = nullptr;
    QRadioButton *OptionName = nullptr;
    QLabel *LblJenis = nullptr;
    CustomerPickList *Combo1 = nullptr;

    // The kind chosen, if any.
    std::optional<TurnoverReports::Kind> chosenKind() const;

protected:
    std::optional<ReportRequest> buildSalesReport() override;

private:
    void chooseKind(TurnoverReports::Kind kind);
    void fillList(ListRows rows);
    void showDatesAndForms(bool forms);
    CustomerPickList::Layout chosenLayout() const;

    ListRows m_listRows = ListRows::None;
};

} // namespace lumerak
