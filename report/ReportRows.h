// ReportRows: the rows a report prints, read once from the caller's query
// (field names as the query gives them, values as the driver hands them back).
// Field names are matched without regard to case, since PostgreSQL hands back
// unquoted names in lower case.
#pragma once

#include "core/Db.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace lumerak {

class ReportRows {
public:
    ReportRows() = default;
    explicit ReportRows(const QStringList &fieldNames);

    // Runs the SELECT with its bound values and keeps every row. Throws DbError.
    static ReportRows fromQuery(Db &db, const QString &sql, const QVariantList &values);

    void append(QVector<QVariant> row) { m_rows.append(std::move(row)); }
    // Reads at most n more rows (every row left for n <= 0) of a read opened
    // with Db::openRows, whose fields these rows were made with; false once
    // the read has no row left. Throws DbError.
    bool readMore(Db::RowReader &reader, int n) { return reader.next(n, &m_rows); }
    // The first n rows alone.
    ReportRows head(int n) const;

    const QStringList &fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const; // -1 when the query has no such field
    int size() const { return int(m_rows.size()); }
    const QVector<QVariant> &row(int i) const { return m_rows.at(i); }
    QVariant value(int rowIndex, int field) const
    {
        return field < 0 ? QVariant() : m_rows.at(rowIndex).value(field);
    }

private:
    QStringList m_fields;
    QHash<QString, int> m_index; // lower-cased name -> position
    QVector<QVector<QVariant>> m_rows;
};

} // namespace lumerak
