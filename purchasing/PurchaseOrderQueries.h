// PurchaseOrderQueries: reading stored purchase orders for the order screen —
// one order of the signed-in company and branch with its vendor and lines,
// whether a number is taken (any company or branch), the number New proposes,
// and the search over the orders with their vendors, pieces and invoice, which
// lists the orders of every company and branch (read whole, or a page at a time).
//   PurchaseOrderQueries q(db);
//   auto found = q.search(PurchaseOrderQueries::SupplierName, "an", {}, {.unBill = true});
//   auto pages = q.searchPages(PurchaseOrderQueries::NoCriterion, {}, {}, {});
#pragma once

#include "core/PagedQuery.h"
#include "purchasing/PurchaseOrderData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;

namespace lumerak {

class Db;

struct PurchaseOrderShown {
    PurchaseOrderHeader header;
    QList<DocumentLine> lines;
    qint64 pieces = 0; // quantity x pieces of every line, summed a line at a time, halves to the even neighbour
};

class PurchaseOrderQueries {
public:
    enum Criterion {
        NoCriterion,
        OrderNumber,
        OrderDate,
        DueDate,
        DeliveryDate,
        SupplierInvoiceNumber,
        SupplierInvoiceDate,
        SupplierName,
        SupplierId,
        SupplierPhone,
        UnDelivered,
        UnBilled,
        UnPaid
    };
    // The status boxes of the search: the ticked ones are alternatives.
    struct Statuses {
        bool bill = false, delivery = false, paid = false;
        bool unBill = false, unDelivery = false, unPaid = false;
    };
    struct Found {
        QString namaSup, kodeSup, noPO;
        QDate tglPO, tglJtp;
        double total = 0, saldo = 0, pcsTotal = 0, pcsBill = 0;
        QString noFakSup;
        QDate tglFakturSup;
        QString telp;
    };

    explicit PurchaseOrderQueries(Db &db) : m_db(db) {}

    // Whether some order bears the number, whatever its company and branch.
    bool exists(const QString &number);
    // The order of that number of the signed-in company and branch, with its
    // vendor (an order whose vendor row is gone is not found) and its lines.
    std::optional<PurchaseOrderShown> load(const QString &number);
    // The number New proposes: the branch's next one (nothing is reserved).
    QString proposedNumber();

    // The criterion a typed or chosen text names (case and outer blanks do not count).
    static Criterion criterionOf(const QString &text);
    // The criteria the search list offers, in its order.
    static QStringList criteriaList();
    static bool isDateCriterion(Criterion c)
    {
        return c == OrderDate || c == DueDate || c == DeliveryDate || c == SupplierInvoiceDate;
    }
    // Finds orders. Text criteria match the value anywhere, literally; date
    // criteria take date (an invalid date under "Delivery Date" / "Date of
    // Suplier Invoice" finds the orders without one); "UN-Delivery",
    // "UN-Billing", "UN-Paid" list the orders whose flag is false.
    QList<Found> search(Criterion criterion, const QString &value, const QDate &date, const Statuses &statuses);
    // The same search read a page at a time (by vendor and number): read to
    // the end, the same rows in the same order.
    using FoundPages = RowPages<Found>;
    FoundPages searchPages(Criterion criterion, const QString &value, const QDate &date, const Statuses &statuses);

    // A stored header of an order or invoice, read from the columns of load()'s
    // select list in its order (the invoice's own number, date and time in the
    // order's places).
    static void readHeader(const QSqlQuery &q, PurchaseOrderHeader &h);
    // The line columns readLines() reads, in its order (PODetail and FakturDetail alike).
    static QString lineColumns();
    // The lines of an order or invoice; pieces: quantity x factor summed a line
    // at a time, halves to the even neighbour.
    static QList<DocumentLine> readLines(QSqlQuery &q, qint64 *pieces);

private:
    Db &m_db;
};

} // namespace lumerak
