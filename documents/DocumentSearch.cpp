/*
 * Builds the search statement from the pieces a frame sets. setCriterion sends each criterion
 * either to the own-column WHERE or, after onFigures, to the condition on the wrapped select.
 * pages joins these with the ticked statuses into one PagedQuery. Values are appended in call
 * order, and the own-column values bind before the figure values, matching where their ? marks
 * stand in the text.
 */
#include "documents/DocumentSearch.h"
#include "core/Db.h"

namespace lumerak {

void DocumentSearch::setCriterion(const QString &sqlCondition, const QVariantList &values)
{
    (m_onFigures ? m_figures : m_where) = sqlCondition;
    (m_onFigures ? m_figureValues : m_whereValues) << values;
}

void DocumentSearch::contains(const char *column, const QString &value)
{
    setCriterion(Db::likeAnyCase(QLatin1String(column)),
                 {Db::containsPattern(value)});
}

void DocumentSearch::onDate(const char *column, const QDate &date)
{
    setCriterion(QStringLiteral("%1 = ?").arg(QLatin1String(column)), {date});
}

void DocumentSearch::onDateOrNone(const char *column, const QDate &date)
{
    if (date.isValid()) {
        onDate(column, date);
        return;
    }
    // No date typed: the documents that have none yet (bracketed, so the status boxes bind to both).
    setCriterion(QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(QLatin1String(column)), {QDate(1900, 1, 1)});
}

void DocumentSearch::condition(const QString &sqlCondition, const QVariantList &values)
{
    setCriterion(sqlCondition, values);
}

void DocumentSearch::narrow(const QString &sqlCondition, const QVariantList &values)
{
    // narrow always writes the own-column condition, whatever onFigures says.
    m_where = sqlCondition;
    m_whereValues << values;
}

void DocumentSearch::status(bool ticked, const char *sqlCondition)
{
    if (ticked)
        m_statuses << QLatin1String(sqlCondition);
}

PagedQuery DocumentSearch::pages(Db &db, QList<PagedQuery::Key> keys) const
{
    QString sql = m_select;
    QStringList filters;
    if (!m_where.isEmpty())
        filters << m_where;
    if (!m_statuses.isEmpty())
        filters << QLatin1Char('(') + m_statuses.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (!filters.isEmpty())
        sql += QStringLiteral(" WHERE ") + filters.join(QStringLiteral(" AND "));
    // The figure's condition binds after the own columns' values (the status boxes bind none).
    if (!m_figures.isEmpty())
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") f WHERE ") + m_figures;
    return PagedQuery(db, sql, m_whereValues + m_figureValues, std::move(keys));
}

} // namespace lumerak
