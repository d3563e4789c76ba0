// The three cashier reports: the customer receipts by date (by the invoice's
// delivery or invoice date), the invoiced goods not yet delivered (summary or
// detail) and the receipts recapitulation (by receipt date). Widget-free.
// A cashier user (SesiCS) prints the receipts by date of today only.
//   CashierReports::Choice c; c.kind = CashierReports::Recapitulation;
//   c.from = c.to = QDate::currentDate(); c.criterion = "C.00001    | TOKO MAJU";
//   ReportRequest r = CashierReports::request(c);
#pragma once

#include "report/ReportRequest.h"

#include <QDate>
#include <QString>

namespace lumerak {

class CashierReports {
public:
    enum Kind { ReceiptsByDate, Undelivered, Recapitulation };

    struct Choice {
        Kind kind = ReceiptsByDate;
        bool summary = false;     // the un-delivered goods: Summary (else Detail)
        QDate from, to;
        QString criterion;        // the list's text; its code filters the customer
        QString formatTanggal;
        bool indonesian = false;
        bool cashier = false;     // SesiCS of the signed-in user
    };

    static QString caption(Kind kind, bool indonesian);
    // The one refusal of the cashier limit: a cashier's receipts by date of
    // another day than today (or of two days).
    static bool refusedToCashier(const Choice &choice, const QDate &today);
    static QString cashierRefusal() { return QStringLiteral("You did'n have access ..."); }
    static ReportRequest request(const Choice &choice);
};

} // namespace lumerak
