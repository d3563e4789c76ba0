// PurchaseInvoiceQueries: reading stored purchase invoices for the purchase
// invoice screen — one invoice of the signed-in company and branch with its
// vendor and lines (an invoice bears its order's number), and the state of the
// order behind a number: whether one of the signed-in company and branch bears
// it (an order of another company or branch is told apart, never taken),
// whether it is billed or cancelled. Reads only; every value is bound.
//   PurchaseInvoiceQueries q(db);
//   if (q.order(number).billed) auto shown = q.load(number);
#pragma once

#include "purchasing/PurchaseOrderQueries.h"

#include <optional>

namespace lumerak {

struct PurchaseInvoiceShown {
    PurchaseOrderHeader header; // the invoice's number, date and time in the order's places
    QString noFakSup;           // the vendor's own invoice number
    QDate tglFakturSup;         // and its date (the invoice's date when none is stored)
    QList<DocumentLine> lines;
    qint64 pieces = 0;
};

class PurchaseInvoiceQueries {
public:
    explicit PurchaseInvoiceQueries(Db &db) : m_db(db) {}

    struct OrderState {
        bool exists = false, billed = false, canceled = false;
        bool elsewhere = false; // the number is another company's or branch's order (the rest stays false)
    };
    // The order of the signed-in company and branch that bears the number.
    OrderState order(const QString &number);
    // The invoice of that number of the signed-in company and branch, with its
    // vendor (an invoice whose vendor row is gone is not found) and its lines.
    std::optional<PurchaseInvoiceShown> load(const QString &number);

private:
    Db &m_db;
};

} // namespace lumerak
