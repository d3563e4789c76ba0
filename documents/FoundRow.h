// FoundRow: a row read into a screen's row type, one member per column in
// the statement's order (texts as stored, dates, amounts, flags): a search's
// row whole, or a run of a query's columns from `first` on.
//   return foundRow<Found>(row, &Found::namaCus, &Found::kodeCus, &Found::noSO, &Found::tglSO);
//   readColumns(q, 19, h, &Header::bruto, &Header::disc, &Header::netto);
#pragma once

#include "core/Db.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <type_traits>

namespace lumerak {

namespace found_row {
template <typename T> void take(T &member, const QVariant &v)
{
    if constexpr (std::is_same_v<T, QString>)
        member = Db::toText(v);
    else if constexpr (std::is_same_v<T, QDate>)
        member = Db::toDate(v);
    else if constexpr (std::is_same_v<T, double>)
        member = Db::toDouble(v);
    else if constexpr (std::is_same_v<T, bool>)
        member = Db::toBool(v);
    else
        static_assert(std::is_same_v<T, QString>, "a row holds texts, dates, amounts and flags");
}
} // namespace found_row

template <typename Found, typename... Fields>
Found foundRow(const QVariantList &row, Fields Found::*...fields)
{
    Found f;
    int column = 0;
    (found_row::take(f.*fields, row.at(column++)), ...);
    return f;
}

template <typename Row, typename... Fields>
void readColumns(const QSqlQuery &q, int first, Row &r, Fields Row::*...fields)
{
    int column = first;
    (found_row::take(r.*fields, q.value(column++)), ...);
}

} // namespace lumerak
