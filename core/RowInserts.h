// RowInserts: rows of one table written in a few statements inside a unit of
// work, in the order given (so their row ids follow it):
//   insertRows(unit, "INSERT INTO T (A, B) VALUES ", "(?, ?)", {{1, "x"}, {2, "y"}});
// A statement binds at most some 900 values, well inside every engine's limit.
// The head and the row's placeholders are the program's own text; values are bound.
#pragma once

#include "core/UnitOfWork.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <algorithm>

namespace lumerak {

inline void insertRows(UnitOfWork &u, const QString &head, const QString &one, const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return;
    const int perStatement = std::max<int>(1, 900 / std::max<int>(1, int(rows.first().size())));
    for (int from = 0; from < rows.size(); from += perStatement) {
        QString sql = head;
        QVariantList values;
        for (int i = from; i < std::min<int>(from + perStatement, int(rows.size())); ++i) {
            if (i > from)
                sql += QStringLiteral(", ");
            sql += one;
            values += rows[i];
        }
        u.exec(sql, values);
    }
}

} // namespace lumerak
