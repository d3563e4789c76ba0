// The customer log and receivables reports: the aged receivables of every
// customer (at the print day), the sales of each customer (two layouts), the
// open invoices (summary, detail or statement) and the sales returns.
// Widget-free; the screen hands over what was chosen.
//   CustomerLogReports::Choice c; c.kind = CustomerLogReports::Receivables;
//   c.level = CustomerLogReports::Statement; c.criterion = "C.00001 | TOKO MAJU-0812";
//   ReportRequest r = CustomerLogReports::request(c);
#pragma once

#include "report/ReportRequest.h"

#include <QDate>
#include <QString>

namespace lumerak {

class CustomerLogReports {
public:
    enum Kind { Aged, Incomes, IncomesSorted, Receivables, Returns };
    // The detail level marked (Option1, Option2, Option3), or none.
    enum Level { NoLevel, Summary, Detail, Statement };

    struct Choice {
        Kind kind = Aged;
        Level level = NoLevel;
        QDate from, to;
        QString criterion;        // the pick list's text; its code filters the customer
        QString formatTanggal;
        bool indonesian = false;
        QDate today;              // the print day: the aged schedule's month and ages
    };

    static QString caption(Kind kind, bool indonesian);
    // The kinds whose to date may not be before their from date.
    static bool checksDates(Kind kind) { return kind == Incomes || kind == IncomesSorted || kind == Returns; }
    static ReportRequest request(const Choice &choice);
};

} // namespace lumerak
