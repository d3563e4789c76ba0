// The rows a search finds as lines of text, to compare a search read a page at
// a time with the same search read whole, or with the statement it had before:
// each cell by its kind — 't' a text as it is, 'd' a date in ISO form, 'f' a
// figure at cents.
//   QCOMPARE(pagedLines(pages, 1, [](const Found &f) { return lineOf({f.no, f.date}, "td"); }),
//            statementLines(db, "SELECT No, Tgl FROM QryOld ORDER BY No", {}, "td"));
#pragma once

#include "core/Db.h"
#include "core/PagedQuery.h"
#include "documents/VoucherCommon.h"

#include <QStringList>

namespace lumerak::test {

inline QString lineOf(const QVariantList &cells, const char *kinds)
{
    QStringList out;
    for (int c = 0; kinds[c]; ++c) {
        const QVariant v = cells.value(c);
        if (kinds[c] == 'd') {
            const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : Db::toDate(v);
            out << (d.isValid() ? d.toString(Qt::ISODate) : QString());
        } else if (kinds[c] == 'f') {
            out << QString::number(Db::toDouble(v), 'f', 2);
        } else {
            out << Db::toText(v);
        }
    }
    return out.join(QLatin1Char('|'));
}

inline QStringList statementLines(Db &db, const QString &sql, const QVariantList &values, const char *kinds)
{
    QStringList out;
    QSqlQuery q = db.query(sql, values);
    while (q.next()) {
        QVariantList row;
        for (int c = 0; kinds[c]; ++c)
            row << q.value(c);
        out << lineOf(row, kinds);
    }
    return out;
}

// Every row of pages (anything with next(n) and atEnd()), n at a time, as lines.
template <class Pages, class LineOf>
QStringList pagedLines(Pages &pages, int n, LineOf line)
{
    QStringList out;
    for (int calls = 0; !pages.atEnd() && calls < 1000; ++calls)
        for (const auto &row : pages.next(n))
            out << line(row);
    return out;
}

// A payment voucher search's eleven grid columns: whole (n 0) or a page of n rows at a time.
inline constexpr const char *kVoucherCells = "tttdtdftttd";
inline QStringList voucherLines(Db &db, const VoucherCommon::Query &q, int n = 0)
{
    if (n <= 0)
        return statementLines(db, q.sql, q.values, kVoucherCells);
    PagedQuery pages(db, q.unordered, q.values, q.keys);
    return pagedLines(pages, n, [](const QVariantList &row) { return lineOf(row, kVoucherCells); });
}

} // namespace lumerak::test
