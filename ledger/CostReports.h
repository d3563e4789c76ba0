// The three cost reports: the budget realisation of the expense accounts
// (class 5) in the active period, read from BB's balance and budget columns,
// and the cost lines of the payment vouchers of a date range (QryBKKUNION),
// of every cost category or of one, as a summary per cost item or in detail.
//   ReportRequest r = CostReports::costs("002 | TRANSPORT", from, to, "dd/mm/yyyy", false);
#pragma once

#include "report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace lumerak {

class Db;

class CostReports {
public:
    // The cost categories as list entries "code | name", in code order.
    static QStringList categories(Db &db);

    static ReportRequest budget(const QString &periodeAktif);
    // The summary (LapBKK1) or the detail (LapBKK2) of the cost lines.
    static ReportRequest costs(const QString &categoryEntry, const QDate &from, const QDate &to,
                               const QString &formatTanggal, bool detail);
};

} // namespace lumerak
