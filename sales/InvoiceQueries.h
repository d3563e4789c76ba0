// InvoiceQueries: reading stored sales invoices for the invoice screen — one
// invoice with its customer and lines for showing it, whether a number is
// taken, the invoice search (by one of twelve criteria and the status boxes,
// one row per invoice with its latest packing and delivery dates), and the
// two flags a print looks at. Reads only; every typed value is bound.
//   InvoiceQueries q(db);
//   auto shown = q.load("01.24.00017");        // nothing when no invoice has it
//   auto found = q.search(InvoiceQueries::CustomerName, "an", {}, 0, {.unPaid = true});
//   auto pages = q.searchPages(InvoiceQueries::NoCriterion, {}, {}, 0, {});
//   auto first = pages.next(100);
#pragma once

#include "core/PagedQuery.h"
#include "documents/DocumentLine.h"
#include "sales/SalesOrderQueries.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class Db;

struct InvoiceShownHeader {
    QString noInvoice;
    QDate tglInvoice;
    QDateTime jamInvoice;
    QString noSalesOrder;       // CusPO
    QDate tglOrder;             // the invoice date when none is stored
    QDateTime jamOrder;
    QDate tglJtp;
    QDateTime jamJtp;
    QString kodeSales, namaSales; // namaSales empty when no employee has the code
    QString kodeCus, namaCus, alamat1, alamat2, alamat3;
    QString ket;
    QString ship1, ship2, ship3; // the shipping address
    double bruto = 0, disc = 0, netto = 0, ppn = 0, expres = 0, total = 0, bayar = 0, saldo = 0;
    int typeTaxJual = 0;
    bool paid = false, qc = false, take = false, express = false, canceled = false, bill = false, cod = false;
};

struct InvoiceShown {
    InvoiceShownHeader header;
    QList<DocumentLine> lines;
    qint64 pieces = 0; // Qty x Qty2 summed a line at a time, halves to the even neighbour
};

class InvoiceQueries {
public:
    enum Criterion {
        NoCriterion,
        OrderNumber,
        OrderDate,
        InvoiceNumber,
        InvoiceDate,
        CustomerName,
        CustomerId,
        Phone,
        FinishedDate,
        TakeDate,
        PackagingDate,
        BalanceGreaterThan,
        RemainGreaterThan
    };
    struct Found {
        QString namaCus, kodeCus, noInvoice;
        QDate tglInvoice, tglJtp;
        double total = 0, saldo = 0, pcsOrder = 0, pcsTotal = 0;
        QString cusPO;
        QDate tglOrder;
        QString telp;
        QDate tglQc, tglPengambilan; // the latest packing and delivery
    };
    struct PrintFlags {
        bool found = false;
        bool printed = false;
        bool canceled = false;
    };

    explicit InvoiceQueries(Db &db) : m_db(db) {}

    bool exists(const QString &number);
    // The invoice with its customer (an invoice whose customer has no row is not shown).
    std::optional<InvoiceShown> load(const QString &number);

    // The criteria of the invoice search and of the order search, in the lists' order.
    static QStringList criteriaList();
    static QStringList orderCriteriaList();
    // The criterion a chosen or typed text names (letter case and outer blanks do not count).
    static Criterion criterionOf(const QString &text);
    // A date must be typed for these.
    static bool needsDate(Criterion c) { return c == OrderDate || c == InvoiceDate || c == FinishedDate; }
    // A date may be typed for these; without one they find the invoices not packed or not delivered yet.
    static bool takesDateOrNone(Criterion c) { return c == PackagingDate || c == TakeDate; }
    static bool needsAmount(Criterion c) { return c == BalanceGreaterThan || c == RemainGreaterThan; }

    // Finds invoices. Text criteria match the value anywhere (the phone from its
    // start), literally; date criteria take date, amount criteria amount.
    QList<Found> search(Criterion criterion, const QString &value, const QDate &date, double amount,
                        const SalesOrderQueries::Statuses &statuses);
    // The same search read a page at a time, for a window that shows the first
    // rows at once: read to the end, the same rows in the same order.
    class FoundPages {
    public:
        QList<Found> next(int n);
        bool atEnd() const { return m_query.atEnd(); }

    private:
        friend class InvoiceQueries;
        explicit FoundPages(PagedQuery query) : m_query(std::move(query)) {}
        PagedQuery m_query;
    };
    FoundPages searchPages(Criterion criterion, const QString &value, const QDate &date, double amount,
                           const SalesOrderQueries::Statuses &statuses);
    // Finds the orders not invoiced yet, by one of the six order criteria.
    QList<SalesOrderQueries::Found> searchOrders(Criterion criterion, const QString &value, const QDate &date);

    // The printed and cancelled flags of an invoice (a missing value is false).
    PrintFlags printFlags(const QString &number);

private:
    PagedQuery searchQuery(Criterion criterion, const QString &value, const QDate &date, double amount,
                           const SalesOrderQueries::Statuses &statuses);

    Db &m_db;
};

} // namespace lumerak
