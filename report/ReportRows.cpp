#include "report/ReportRows.h"
#include "core/Db.h"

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
    Db::Rows read = db.readAll(sql, values);
    ReportRows rows(read.fieldNames);
    rows.m_rows = std::move(read.values);
    return rows;
}

ReportRows ReportRows::head(int n) const
{
    ReportRows out;
    out.m_fields = m_fields;
    out.m_index = m_index;
    out.m_rows = m_rows.first(qBound(0, n, size()));
    return out;
}

int ReportRows::fieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

} // namespace lumerak
