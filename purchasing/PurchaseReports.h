// The five purchase reports (L02, the dialog purchasing/PurchasesReport on
// ledger/ReportDialog): aged payables (every purchase invoice's balance spread
// over its age in days since TglFaktur, as of a day, its age columns from
// bound day limits), purchases by product category and by vendor (the invoice
// lines of a date range, summary or detail), purchase-invoice balances of a
// date range and purchase returns by vendor. Each is a ReportRequest built
// without widgets, with bound values: the criterion is the code of the picked
// list entry (ReportChoice::codeOf), the dates a half-open range.
//   ReportRequest r = PurchaseReports::request({PurchaseReports::ByVendor, "V.00001   | PT SUMBER",
//                                               from, to, false}, "dd/mm/yyyy", "EN", QDate::currentDate());
#pragma once

#include "report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace lumerak {

class Db;

class PurchaseReports {
public:
    enum Kind { None = 0, Aged = 1, ByProduct = 2, ByVendor = 3, InvoiceBalance = 4, Returns = 5 };

    struct Choice {
        Kind kind = None;
        QString criterion; // the criterion box's text: a list entry "code | name", a bare code, or nothing
        QDate from;
        QDate to;
        bool summary = false; // Option1; anything else is the detail
    };

    // The criterion lists: vendors ("KodeSup" filled to ten characters,
    // " | ", the name) and product categories ("code | name"), in code order.
    static QStringList suppliers(Db &db);
    static QStringList productGroups(Db &db);
    // The list a kind offers (empty for none) and the criterion's caption.
    static QStringList listFor(Db &db, Kind kind);
    static QString criterionCaption(Kind kind);

    // "DATE FROM 01/03/2024  TO 31/03/2024" ("TANGGAL : ...  S.D ..." in Indonesian).
    static QString dateLine(const QDate &from, const QDate &to, const QString &formatTanggal, bool indonesian);
    // "AGGING SCHADULE PERIOD : MEI 2024" of the month of `today` (PERIODE in Indonesian).
    static QString agedTitle(const QDate &today, bool indonesian);

    // The report of a choice; `today` dates the aged report's ages and title.
    static ReportRequest request(const Choice &choice, const QString &formatTanggal, const QString &bahasa,
                                 const QDate &today);
};

} // namespace lumerak
