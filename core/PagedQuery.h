// PagedQuery: an ordered read taken a page at a time, so a window can show the
// first rows of a large result at once and read the others as they are wanted.
// Each page is a statement of its own that starts after the last row read (by
// the values of the ordering columns, not by a count of rows skipped), so a
// page costs the same wherever it starts and no cursor stays open between
// pages. Read to the end, the pages hold the same rows in the same order as the
// whole statement read at once.
//
// The statement is a SELECT without ORDER BY; it is read as a derived table
// ordered by key columns of its select list, ascending. The last key must
// tell every row apart and never be null; the others may be null when marked
// so (their nulls come first on SQLite and last on PostgreSQL, as an ORDER BY
// puts them). A nullable later key makes the page's condition a comparison
// key by key rather than one row value.
//   PagedQuery pages(db, "SELECT NamaCus, KodeCus, NoInvoice FROM ...", values,
//                    {{"KodeCus", 1, true}, {"NoInvoice", 2}});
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
