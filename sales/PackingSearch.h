// The search of the packing and delivery screens: invoices, or the orders of
// a fixed condition (for packing: invoiced, not packed, neither cancelled nor
// deleted), by one of the target's criteria. One row per invoice or order,
// with the invoice's latest packing and delivery dates. Every typed value is
// bound; names and numbers match anywhere, literally ("%" and "_" are plain
// characters), the phone from its start; a date criterion takes a date typed
// in the user's date pattern (anything else is told, and nothing is searched),
// packing and take dates without a date find the invoices not packed or not
// delivered yet.
// The delivery screen's search has its own invoice criteria ("Un-Delivered",
// "Delivered Date", "Invoice Balance Greater Than", which takes a number) and
// its own orders (invoiced, packed, not delivered, neither cancelled nor deleted).
//   PackingSearch search(db);                        // the packing screen's order condition
//   auto rows = search.find(PackingSearch::Invoices, "Customer Name", "ani");
//   PackingSearch(db, PackingSearch::Delivery).find(PackingSearch::Invoices, "Un-Delivered", "");
#pragma once

#include "core/Db.h"
#include "core/PagedQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumerak {

class PackingSearch {
public:
    enum Target { Invoices, Orders };
    enum Screen { Packing, Delivery };
    struct Row {
        QString namaCus, kodeCus;
        QString number;       // the invoice (invoice target) or the order
        QDate date, tglJtp;
        double total = 0, saldo = 0, pcsTotal = 0, sisa = 0;
        QString other;        // the invoice's order, or the order's invoice
        QDate otherDate;
        QString telp;
        QDate tglQc, tglPengambilan; // latest packing and delivery (invoice target)
        QString invoice;      // the invoice a taken row shows
    };

    // The packing screen's orders: invoiced, not packed, neither cancelled nor deleted.
    static QString packingOrders();

    // The delivery screen's orders: invoiced, packed, not delivered, neither
    // cancelled nor deleted.
    static QString deliveryOrders();

    // orderCondition: the fixed condition of the order target, over the
    // columns of SalesOrder aliased o (program text, never typed input).
    explicit PackingSearch(Db &db, QString orderCondition = packingOrders());
    // The search of a screen: its criteria and its order condition.
    PackingSearch(Db &db, Screen screen);

    static QStringList criteria(Target target, Screen screen = Packing);

    // The rows found, or nothing after telling that a date (or, for the
    // balance, a number) was needed.
    std::optional<QList<Row>> find(Target target, const QString &criterion, const QString &value);
    // The same rows read a page at a time (by customer, date and number).
    using Pages = RowPages<Row>;
    std::optional<Pages> findPages(Target target, const QString &criterion, const QString &value);

    // A date typed in the user's pattern (or the regional short date, or ISO).
    static QDate readDate(const QString &text);

private:
    Db &m_db;
    QString m_orderCondition;
    Screen m_screen = Packing;
};

} // namespace lumerak
