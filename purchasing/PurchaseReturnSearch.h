// The purchase return window's search: the purchase invoices a return may be
// entered against (while a return is keyed; with no criterion those with a
// balance left) and the stored returns (while browsing), by number, date,
// vendor name or vendor code. The typed value is bound and matched literally
// anywhere in the field; a date criterion takes a parsed date and finds that day.
//   PurchaseReturnSearch s(db);
//   auto rows = s.invoices(PurchaseReturnSearch::criterionOf("vendor name"), "ab", {});
#pragma once

#include "core/Db.h"
#include "core/PagedQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumerak {

class PurchaseReturnSearch {
public:
    enum Criterion { Number, Date, VendorName, VendorCode, Everything };
    // One row of the result grid.
    struct Found {
        QString kodeSup;
        QString namaSup;
        QString number;      // the invoice's (keying) or the return's number
        QDate date;
        QString otherNumber; // the vendor's own invoice number, or the return's invoice
        QDate otherDate;
        double total = 0;
    };

    explicit PurchaseReturnSearch(Db &db) : m_db(db) {}

    // The criteria, English in both languages: keying a return and browsing.
    static QStringList invoiceCriteria();
    static QStringList returnCriteria();
    // The captions of the grid's seven columns.
    static QStringList captions(bool keying, bool indonesian);
    // The criterion a chosen or typed text names (letter case and outer blanks
    // do not count); a text naming none finds everything.
    static Criterion criterionOf(const QString &text);

    // Ordered by vendor code, date and number: read whole, or a page at a time.
    QList<Found> invoices(Criterion c, const QString &value, const QDate &date);
    QList<Found> returns(Criterion c, const QString &value, const QDate &date);
    using Pages = RowPages<Found>;
    Pages invoicePages(Criterion c, const QString &value, const QDate &date);
    Pages returnPages(Criterion c, const QString &value, const QDate &date);

private:
    Db &m_db;
};

} // namespace lumerak
