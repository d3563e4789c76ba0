// RowInserts: rows of one table written in a few multi-row INSERT statements
// inside a unit of work, in the order given (so their row ids follow it):
//   RowInserts::write(u, "INSERT INTO T (A, B) VALUES ", "(?, ?)", rows);
// Table and column names are the program's own text; every value is bound.
#pragma once

#include "core/UnitOfWork.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>

namespace lumerak {

class RowInserts {
public:
    // head "INSERT INTO T (...) VALUES ", one the placeholders of a row.
    static void write(UnitOfWork &u, const QString &head, const QString &one, const QList<QVariantList> &rows)
    {
        constexpr int perStatement = 40; // well inside every engine's limit of bound values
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
};

} // namespace lumerak
