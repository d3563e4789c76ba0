// SalesOrderQueries: reading stored sales orders for the order screen — one
// order with its lines for showing it, whether a number is taken, and the
// search over the orders with their customers, pieces and latest invoice (read
// whole, or a page at a time; values bound, status boxes OR-ed and bracketed
// after the criterion).
//   SalesOrderQueries q(db);
//   auto found = q.search(SalesOrderQueries::CustomerName, "an", {}, {.unBill = true});
//   auto pages = q.searchPages(SalesOrderQueries::NoCriterion, {}, {}, 0, {});
#pragma once

#include "core/PagedQuery.h"
#include "sales/SalesOrderData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class Db;

struct SalesOrderShown {
    SalesOrderHeader header;
    QList<DocumentLine> lines;
    qint64 pieces = 0; // quantity x pieces of every line, summed a line at a time, halves to the even neighbour
};

class SalesOrderQueries {
public:
    enum Criterion {
        NoCriterion,
        OrderNumber,
        InvoiceNumber,
        CustomerName,
        CustomerId,
        Phone,
        DueDate,
        OrderDate,
        InvoiceDate,
        DeliveryDate,
        BalanceGreaterThan
    };
    // The status boxes of the search: the ticked ones are alternatives.
    struct Statuses {
        bool bill = false, pack = false, delivery = false, paid = false;
        bool unBill = false, unPack = false, unDelivery = false, unPaid = false;
        bool any() const { return bill || pack || delivery || paid || unBill || unPack || unDelivery || unPaid; }
    };
    struct Found {
        QString namaCus, kodeCus, noSO;
        QDate tglSO, tglJtp;
        double total = 0, saldo = 0, pcsTotal = 0, pcsBill = 0;
        QString noInvoice;
        QDate tglInvoice;
        QString telp;
    };

    explicit SalesOrderQueries(Db &db) : m_db(db) {}

    bool exists(const QString &number);
    std::optional<SalesOrderShown> load(const QString &number);

    // The criterion a typed or chosen text names (case and outer blanks do not count).
    static Criterion criterionOf(const QString &text);
    // The criteria the search list offers, in its order.
    static QStringList criteriaList();
    static bool isDateCriterion(Criterion c) { return c == DueDate || c == OrderDate || c == InvoiceDate || c == DeliveryDate; }
    // Finds orders. Text criteria match the value anywhere, literally; date
    // criteria take date (an invalid date under "Invoice Date" / "Delivery Date"
    // finds the orders without one); BalanceGreaterThan takes amount.
    QList<Found> search(Criterion criterion, const QString &value, const QDate &date, double amount,
                        const Statuses &statuses);
    // The same search read a page at a time (by customer and number): read to
    // the end, the same rows in the same order.
    using FoundPages = RowPages<Found>;
    FoundPages searchPages(Criterion criterion, const QString &value, const QDate &date, double amount,
                           const Statuses &statuses);

private:
    Db &m_db;
};

} // namespace lumerak
