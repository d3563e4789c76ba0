// The rows a payment voucher search finds, as lines of their eleven grid
// columns (the amount at cents): read whole, or a page at a time, or by any
// statement of the same columns (the view a search read before).
//   QCOMPARE(voucherLines(db, q, 1), voucherLines(db, q));
#pragma once

#include "core/Db.h"
#include "core/PagedQuery.h"
#include "documents/VoucherCommon.h"

#include <QStringList>

namespace lumerak::test {

inline QString voucherLine(const QVariantList &row)
{
    QStringList cells;
    for (int c = 0; c < 11; ++c)
        cells << (c == 6 ? QString::number(Db::toDouble(row.value(c)), 'f', 2) : Db::toText(row.value(c)));
    return cells.join(QLatin1Char('|'));
}

inline QStringList statementLines(Db &db, const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    QSqlQuery q = db.query(sql, values);
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < 11; ++c)
            row << q.value(c);
        out << voucherLine(row);
    }
    return out;
}

// page 0: the whole statement; else its pages of that many rows.
inline QStringList voucherLines(Db &db, const VoucherCommon::Query &q, int page = 0)
{
    if (page <= 0)
        return statementLines(db, q.sql, q.values);
    QStringList out;
    PagedQuery pages(db, q.unordered, q.values, q.keys);
    while (!pages.atEnd())
        for (const QVariantList &row : pages.next(page))
            out << voucherLine(row);
    return out;
}

} // namespace lumerak::test
