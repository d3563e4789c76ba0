// ReportRows: the rows a report prints, read once from the caller's query
// (field names as the query gives them, values as the driver hands them back).
// Field names are matched without regard to case, since PostgreSQL hands back
// unquoted names in lower case.
#pragma once

#include "core/Db.h"
#include "core/PagedQuery.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

namespace lumerak {

class ReportRows;
struct ReportRequest;

// The rows of a report read a part at a time. A request ordered by its keys
// (ReportRequest::orderBy) reads its first rows with a statement of their own
// (a page or two, LIMIT) and the rest with one statement that starts after
// the last row read: a driver that reads a statement's whole result when it
// runs (the embedded engine's does so for every statement with bound values)
// then gives the first rows without the last. Any other request is one
// statement whose rows are taken a part at a time.
class ReportRowSource {
public:
    // Runs the first statement, of at least `first` rows. Throws DbError.
    ReportRowSource(Db &db, const ReportRequest &request, int first);
    ~ReportRowSource();
    ReportRowSource(const ReportRowSource &) = delete;
    ReportRowSource &operator=(const ReportRowSource &) = delete;

    const QStringList &fieldNames() const { return m_fields; }
    // Appends at most n more rows (every row left for n <= 0); false once no
    // row is left. Throws DbError.
    bool readMore(ReportRows &rows, int n);

private:
    void openPage(int wanted);

    Db &m_db;
    std::optional<PagedQuery> m_pages;
    std::unique_ptr<Db::RowReader> m_reader;
    QStringList m_fields;
    int m_wanted = 0; // rows the open page asked for (0: all that are left)
    int m_read = 0;   // rows the open page gave so far
    int m_delivered = 0;
};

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
