#include "core/PagedQuery.h"
#include "core/Db.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace lumerak {

PagedQuery::PagedQuery(Db &db, QString select, QVariantList values, QList<Key> keys)
    : m_db(db), m_select(std::move(select)), m_values(std::move(values)), m_keys(std::move(keys))
{
    // A nullable first key is read in two runs, its nulls where the engine orders them.
    if (!m_keys.isEmpty() && m_keys.first().nullable)
        m_phases = m_db.isPostgres() ? QList<Phase>{Values, Nulls} : QList<Phase>{Nulls, Values};
    else
        m_phases = {All};
}

QString PagedQuery::condition(QVariantList &values) const
{
    const Phase phase = m_phases.at(m_phase);
    const QString first = QStringLiteral("pq.") + m_keys.first().column;
    QStringList conditions;
    if (phase == Values && m_last.isEmpty())
        conditions << first + QStringLiteral(" IS NOT NULL");
    if (phase == Nulls)
        conditions << first + QStringLiteral(" IS NULL");
    if (!m_last.isEmpty()) {
        // After the last row: the keys compared as one row value (the index of
        // the keys serves it); within the nulls, the keys after the first.
        const int from = phase == Nulls ? 1 : 0;
        bool laterNulls = false;
        for (int k = 1; k < m_keys.size(); ++k)
            laterNulls = laterNulls || m_keys.at(k).nullable;
        if (laterNulls) {
            // The first key's bound beside the alternatives, so the index of
            // the keys is entered there rather than read from its start.
            if (from == 0 && !m_last.at(0).isNull()) {
                conditions << first + QStringLiteral(" >= ?");
                values << m_last.at(0);
            }
            conditions << after(from, values);
        } else {
            QStringList columns, marks;
            for (int k = from; k < m_keys.size(); ++k) {
                columns << QStringLiteral("pq.") + m_keys.at(k).column;
                marks << QStringLiteral("?");
                values << m_last.at(k);
            }
            if (!columns.isEmpty())
                conditions << QStringLiteral("(%1) > (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString PagedQuery::after(int from, QVariantList &values) const
{
    // A row value compared with a null is null, so a later key that may be
    // null is compared key by key, with its nulls where the engine orders
    // them (first on SQLite, last on PostgreSQL):
    // k1 after v1, or k1 = v1 and k2 after v2, or ...
    const bool nullsLast = m_db.isPostgres();
    QStringList alternatives;
    for (int i = from; i < m_keys.size(); ++i) {
        QStringList parts;
        for (int j = from; j <= i; ++j) {
            const QString column = QStringLiteral("pq.") + m_keys.at(j).column;
            const QVariant &last = m_last.at(j);
            if (j < i) {
                if (last.isNull()) {
                    parts << column + QStringLiteral(" IS NULL");
                } else {
                    parts << column + QStringLiteral(" = ?");
                    values << last;
                }
            } else if (last.isNull()) {
                parts << (nullsLast ? QStringLiteral("1 = 0") : column + QStringLiteral(" IS NOT NULL"));
            } else {
                // The first key's nulls are read in a run of their own.
                parts << (nullsLast && j > 0 ? QStringLiteral("(%1 > ? OR %1 IS NULL)").arg(column)
                                             : column + QStringLiteral(" > ?"));
                values << last;
            }
        }
        alternatives << QStringLiteral("(") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    return QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString PagedQuery::pageStatement(int wanted, QVariantList *values) const
{
    *values = m_values;
    const QString where = condition(*values);
    QStringList order;
    for (const Key &k : m_keys)
        order << QStringLiteral("pq.") + k.column;
    QString sql = QStringLiteral("SELECT * FROM (") + m_select + QStringLiteral(") pq");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    if (wanted > 0)
        sql += QStringLiteral(" LIMIT %1").arg(wanted);
    return sql;
}

void PagedQuery::pageRead(int wanted, int read, const QVariantList &lastRow)
{
    if (read > 0) {
        m_last.clear();
        for (const Key &k : m_keys)
            m_last << lastRow.at(k.position);
    }
    if (wanted <= 0 || read < wanted) {
        // This run is read to its end: on to the next.
        ++m_phase;
        m_last.clear();
    }
}

QList<QVariantList> PagedQuery::next(int n)
{
    QList<QVariantList> rows;
    while (!atEnd() && (n <= 0 || rows.size() < n)) {
        const int wanted = n <= 0 ? 0 : n - int(rows.size());
        QVariantList values;
        const QString sql = pageStatement(wanted, &values);
        QSqlQuery q = m_db.query(sql, values);
        const int columns = q.record().count();
        int read = 0;
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << q.value(c);
            rows << row;
            ++read;
        }
        q.finish();
        pageRead(wanted, read, read > 0 ? rows.last() : QVariantList());
    }
    return rows;
}

} // namespace lumerak
