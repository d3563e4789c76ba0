#include "report/ReportRows.h"
#include "core/Db.h"

#include <QSqlRecord>

namespace lumerak {

ReportRows::ReportRows(const QStringList &fieldNames) : m_fields(fieldNames)
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString key = m_fields.at(i).toLower();
        if (!m_index.contains(key)) // the first of two same-named columns wins, as in a recordset
            m_index.insert(key, i);
    }
}

ReportRows ReportRows::fromQuery(Db &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = db.query(sql, values);
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    ReportRows rows(names);
    const int n = rec.count();
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        rows.append(std::move(row));
    }
    return rows;
}

int ReportRows::fieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

} // namespace lumerak
