// PurchaseOrderPrints: the two prints of a purchase order — the order itself
// ("PO", over QryPOSupplierDetail in line order, marked "[REPRINT]" once
// printed and " [BILL]" once billed; a cancelled order is refused; PRINT set
// once the report was produced) and the cancellation notice ("pocancel", for
// a cancelled order only). The purchase invoice window prints the order's
// document through the same request. The print right of the window is
// checked first; the preview's print and export follow it.
//   PurchaseOrderPrints(db, PurchaseOrderPrints::preview(db, this)).printOrder(number, rights);
#pragma once

#include "core/Rights.h"
#include "report/ReportRequest.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace lumerak {

class Db;

class PurchaseOrderPrints {
public:
    // How a filled report reaches the user; true when it was produced.
    using Launcher = std::function<bool(const ReportRequest &)>;
    // The program's preview (a failure is told in a box).
    static Launcher preview(Db &db, QWidget *parent);

    PurchaseOrderPrints(Db &db, Launcher launcher) : m_db(db), m_launch(std::move(launcher)) {}

    // The mark of a print: "[REPRINT]" when printed before, then " [BILL]" when billed.
    static QString mark(bool printed, bool billed);
    // The order's request (title "Purchases Order" on this window, "Print Faktur" on the invoice's).
    static ReportRequest orderRequest(const QString &number, const QString &mark, bool printRight,
                                      const QString &title = QStringLiteral("Purchases Order"));
    // The notice's request; nullopt unless the order stands cancelled.
    std::optional<ReportRequest> cancelNoticeRequest(const QString &number, bool printRight);

    // Print: the right, the order (not cancelled), the report, then PRINT.
    bool printOrder(const QString &number, const Rights &rights,
                    const QString &title = QStringLiteral("Purchases Order"));
    // After a cancel: the notice when the order now stands cancelled.
    bool printCancelNotice(const QString &number, const Rights &rights);

private:
    Db &m_db;
    Launcher m_launch;
};

} // namespace lumerak
