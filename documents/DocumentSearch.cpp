#include "documents/DocumentSearch.h"
#include "core/Db.h"

namespace lumerak {

void DocumentSearch::contains(const char *column, const QString &value)
{
    m_where = QStringLiteral("UPPER(%1) LIKE UPPER(?)").arg(QLatin1String(column)) + Db::likeEscape();
    m_values << Db::containsPattern(value);
}

void DocumentSearch::onDate(const char *column, const QDate &date)
{
    m_where = QStringLiteral("%1 = ?").arg(QLatin1String(column));
    m_values << date;
}

void DocumentSearch::onDateOrNone(const char *column, const QDate &date)
{
    if (date.isValid()) {
        onDate(column, date);
        return;
    }
    // No date typed: the documents that have none yet (bracketed, so the status boxes bind to both).
    m_where = QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(QLatin1String(column));
    m_values << QDate(1900, 1, 1);
}

void DocumentSearch::condition(const QString &sqlCondition, const QVariantList &values)
{
    m_where = sqlCondition;
    m_values << values;
}

void DocumentSearch::status(bool ticked, const char *sqlCondition)
{
    if (ticked)
        m_statuses << QLatin1String(sqlCondition);
}

QString DocumentSearch::sql(const char *orderBy) const
{
    QString sql = m_select;
    if (!m_where.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_where;
    if (!m_statuses.isEmpty())
        sql += (m_where.isEmpty() ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) +
               m_statuses.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return sql + QStringLiteral(" ORDER BY ") + QLatin1String(orderBy);
}

} // namespace lumerak
