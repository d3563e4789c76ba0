// The return screen's search: the invoices a return may be entered against
// (while a return is keyed; cancelled invoices are not offered) and the stored
// returns (while browsing), by number, date, customer name or customer code.
// The typed value is bound and matched literally anywhere in the field; a
// date finds that day.
//   SalesReturnSearch s(db);
//   auto rows = s.returns(SalesReturnSearch::criterionOf("customer name"), "ab", {});
#pragma once

#include "core/Db.h"
#include "core/PagedQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumerak {

class SalesReturnSearch {
public:
    enum Criterion { Number, Date, CustomerName, CustomerCode, Everything };
    struct Found {
        QString kodeCus;
        QString namaCus;
        QString number; // NoInvoice or ReturID
        QDate date;
        double bruto = 0;
    };

    explicit SalesReturnSearch(Db &db) : m_db(db) {}

    // The criteria lists of the two searches.
    static QStringList returnCriteria(bool indonesian);
    static QStringList invoiceCriteria();
    // The criterion a chosen or typed text names (letter case and outer blanks do
    // not count); a text naming none finds everything.
    static Criterion criterionOf(const QString &text);

    // Ordered by customer code, date and number: read whole, or a page at a time.
    QList<Found> invoices(Criterion c, const QString &value, const QDate &date);
    QList<Found> returns(Criterion c, const QString &value, const QDate &date);
    using Pages = RowPages<Found>;
    Pages invoicePages(Criterion c, const QString &value, const QDate &date);
    Pages returnPages(Criterion c, const QString &value, const QDate &date);

private:
    Pages run(const QString &select, const QString &numberColumn, const QString &dateColumn, Criterion c,
              const QString &value, const QDate &date);
    Db &m_db;
};

} // namespace lumerak
