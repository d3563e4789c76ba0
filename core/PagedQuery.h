// PagedQuery: an ordered read taken a page at a time, so a window shows the
// first rows of a large result at once and reads the others as they are
// wanted. Each page is a statement of its own that starts after the last row
// read, by the values of the key columns (a row value an index on the keys
// serves), never by a count of rows skipped: a page costs about the same
// wherever it starts, no cursor stays open between pages, and read to the end
// the pages hold the same rows in the same order as the whole statement.
//
// The statement is a SELECT without ORDER BY, read as a derived table ordered
// by key columns of its select list, ascending. The last key tells every row
// apart and is never null; another key may be null when marked so: a nullable
// first key is read in two runs, where the engine puts its nulls (first on
// SQLite, last on PostgreSQL), and a nullable later key makes the condition a
// comparison key by key, the first key's bound beside it so the index is
// entered there. Every document window's search reads so (`RowPages<T>` into
// its row type, `SearchRowsModel::setPages` into the grid); a search reads its
// own table with the partner and computes the figures other tables hold as
// sub-selects for the rows read only, each order served by an index.
//   PagedQuery pages(db, QStringLiteral("SELECT NamaCus, KodeCus, NoInvoice FROM ..."), values,
//                    {{QStringLiteral("KodeCus"), 1, true}, {QStringLiteral("NoInvoice"), 2}});
//   auto first = pages.next(100);   // at most 100 rows, each its columns' values
//   while (!pages.atEnd()) pages.next(500);
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace lumerak {

class Db;

class PagedQuery {
public:
    struct Key {
        QString column;        // a column name of the select list
        int position = 0;      // where it stands in the select list
        bool nullable = false; // never the last key
    };

    PagedQuery(Db &db, QString select, QVariantList values, QList<Key> keys);

    // The next rows, at most n of them (every row left for n <= 0). Throws DbError.
    QList<QVariantList> next(int n);
    // Every row has been read.
    bool atEnd() const { return m_phase >= m_phases.size(); }

    // The same pages read by a caller of its own (a report reads them through
    // Db::openRows): the statement of the next page of at most `wanted` rows
    // (every row left of this run for wanted <= 0), its values in *values;
    // then pageRead() with the rows the statement gave and the key values of
    // the last of them (at the keys' positions of its row).
    QString pageStatement(int wanted, QVariantList *values) const;
    void pageRead(int wanted, int read, const QVariantList &lastRow);

private:
    enum Phase { All, Values, Nulls };
    QString condition(QVariantList &values) const;
    QString after(int from, QVariantList &values) const;

    Db &m_db;
    QString m_select;
    QVariantList m_values;
    QList<Key> m_keys;
    QList<Phase> m_phases;
    int m_phase = 0;
    QVariantList m_last; // the key values of the last row read in this phase; empty before its first
};

// A PagedQuery whose rows are read into a type of the caller's:
//   RowPages<Found> pages(query, foundOf);  auto first = pages.next(100);
template <class Row>
class RowPages {
public:
    using RowOf = Row (*)(const QVariantList &);
    RowPages(PagedQuery query, RowOf rowOf) : m_query(std::move(query)), m_rowOf(rowOf) {}
    QList<Row> next(int n)
    {
        QList<Row> out;
        for (const QVariantList &row : m_query.next(n))
            out.append(m_rowOf(row));
        return out;
    }
    bool atEnd() const { return m_query.atEnd(); }

private:
    PagedQuery m_query;
    RowOf m_rowOf;
};

} // namespace lumerak
