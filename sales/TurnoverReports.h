// The six turnover (incomes) reports of the sales report screen: by date, by
// product, by product category, by customer, the order status and the free
// goods, each in a first (summary) or second (detail) form. Widget-free: the
// screen hands over what was chosen and launches what comes back.
//   TurnoverReports::Choice c;
//   c.kind = TurnoverReports::ByCustomer; c.firstForm = true;
//   c.from = QDate(2024, 1, 1); c.to = QDate(2024, 1, 31);
//   c.criterion = "C.00001 | TOKO MAJU-0812";   // the code before the bar filters
//   ReportRequest r = TurnoverReports::request(c);
#pragma once

#include "report/ReportRequest.h"

#include <QDate>
#include <QString>

namespace lumerak {

class TurnoverReports {
public:
    enum Kind { ByDate, ByProduct, ByCategory, ByCustomer, OrderStatus, Free };

    struct Choice {
        Kind kind = ByDate;
        bool firstForm = false;   // Summary (Sort By Status); otherwise the second form
        QDate from, to;
        // The pick list's text; its code (ReportChoice::codeOf) filters the
        // customer, product or category of the kind. Empty: no filter.
        QString criterion;
        QString formatTanggal;    // writes the dates of the period text
        int metodeHpp = 1;        // costing method: 1 average cost, else purchase layers
        bool indonesian = false;  // the captions, which title the reports
    };

    // The caption of a kind's option, which is also its report's title.
    static QString caption(Kind kind, bool indonesian);
    // "DATE : d" or "DATE FROM d1  TO d2" (by date), "Date : d" or "Date From d1  To d2" (the others).
    static QString periodText(Kind kind, const QDate &from, const QDate &to, const QString &formatTanggal);
    // The report of the choice: its template, its query with every value bound,
    // titles and parameters. The dates must be in order (the screen checks).
    static ReportRequest request(const Choice &choice);
};

} // namespace lumerak
