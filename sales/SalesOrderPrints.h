// SalesOrderPrints: the three prints of a sales order — the order itself
// ("SalesOrder", marked printed once the report was produced; a cancelled
// order is refused), the cancellation notice ("socancel", for a cancelled
// order only) and the approval letter ("soapproved"). Each hands the report
// module its query, parameters and the four company header lines; the print
// right of the window is checked first.
//   SalesOrderPrints(db, SalesOrderPrints::preview(db, this)).printOrder(number, rights);
#pragma once

#include "core/Rights.h"
#include "report/ReportRequest.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace lumerak {

class Db;

class SalesOrderPrints {
public:
    // How a filled report reaches the user; true when it was produced.
    using Launcher = std::function<bool(const ReportRequest &)>;
    // The program's preview (a failure is told in a box).
    static Launcher preview(Db &db, QWidget *parent);

    SalesOrderPrints(Db &db, Launcher launcher) : m_db(db), m_launch(std::move(launcher)) {}

    // The requests as each print hands them over (nullopt: no such order).
    static ReportRequest orderRequest(const QString &number, bool reprint, bool printRight);
    std::optional<ReportRequest> cancelNoticeRequest(const QString &number, bool printRight);
    std::optional<ReportRequest> letterRequest(const QString &number, bool printRight);

    // Print: the right, the order (not cancelled), the report, then PRINT.
    bool printOrder(const QString &number, const Rights &rights);
    // After a cancel: the notice when the order now stands cancelled.
    bool printCancelNotice(const QString &number, const Rights &rights);
    // Letter: the right, then the letter of any order found.
    bool printLetter(const QString &number, const Rights &rights);

private:
    Db &m_db;
    Launcher m_launch;
};

} // namespace lumerak
