// What the three sales report screens (turnover OmsetReport L13, cashier
// ChasierReport L12, customer log CustomerLogReport L11) share on top of the
// ledger's report dialog: the dark heading bands, the green report-kind
// options, date pickers from 1 January 2000 to today, the date order check
// (PesanTanggal), and the window's own view right checked before any launch.
// Each screen hands what was chosen to a widget-free request class
// (TurnoverReports, CashierReports, CustomerLogReports) that gives the report
// name, the query with every value bound, titles and parameters; the
// criterion is ReportChoice::codeOf of the list's text, and an empty code
// filters nothing. CustomerPickList shows customers (or products, categories)
// by ID, phone or name and writes the picked row as "code | name".
#pragma once

#include "ledger/ReportDialog.h"

#include <QDate>

class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QRadioButton;

namespace lumerak {

class SalesReportScreen : public ReportDialog {
    Q_OBJECT
public:
    explicit SalesReportScreen(const ScreenContext &context, QWidget *parent = nullptr);

    // The earliest date any picker of these screens offers.
    static QDate firstDate() { return QDate(2000, 1, 1); }

protected:
    // The screen's report; no value when nothing is to be printed (no kind
    // chosen, or a check that has told the user why).
    virtual std::optional<ReportRequest> buildSalesReport() = 0;

    QLabel *band(const char *name, const QString &text);
    QRadioButton *kindOption(const char *name, const QString &text);
    QRadioButton *option(const char *name, const QString &text);
    QLabel *label(const char *name, const QString &text);
    QDateEdit *datePicker(const char *name);
    // A boxed frame "Frame1" holding the detail levels one under the other.
    QFrame *levelFrame(const QList<QRadioButton *> &levels);
    // A borderless frame holding the customer sort options By ID, By Phone, By Name.
    QFrame *sortFrame(const char *name, QRadioButton *&byId, QRadioButton *&byPhone, QRadioButton *&byName);
    // The kinds under their heading, then the criteria heading and the two
    // date rows with the level frame beside them; further rows go below
    // (the returned row is the first free one).
    int layKindsAndDates(QGridLayout *grid, QLabel *kindsHeading, const QList<QRadioButton *> &kinds, QLabel *criteriaHeading,
                         QLabel *fromLabel, QDateEdit *from, QLabel *toLabel, QDateEdit *to, QFrame *levels);
    // Both pickers limited to 1 January 2000 .. today, both on today.
    static void resetDates(QDateEdit *from, QDateEdit *to);
    // False, after telling PesanTanggal, when the to date is before the from date.
    static bool datesInOrder(const QDate &from, const QDate &to);

private:
    std::optional<ReportRequest> buildRequest() final;
};

} // namespace lumerak
