#include "report/ReportRows.h"
#include "core/Db.h"
#include "report/ReportRequest.h"

#include <algorithm>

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

namespace {
// The first statement's rows at the least: a page or two of a report.
constexpr int leastFirst = 1000;
} // namespace

ReportRowSource::ReportRowSource(Db &db, const ReportRequest &request, int first) : m_db(db)
{
    if (!request.orderKeys.isEmpty() && !request.orderedSelect.isEmpty()) {
        m_pages.emplace(db, request.orderedSelect, request.values, request.orderKeys);
        openPage(std::max(first, leastFirst));
    } else {
        m_reader = db.openRows(request.sql, request.values);
    }
    m_fields = m_reader->fieldNames();
}

ReportRowSource::~ReportRowSource() = default;

void ReportRowSource::openPage(int wanted)
{
    QVariantList values;
    const QString sql = m_pages->pageStatement(wanted, &values);
    m_reader = m_db.openRows(sql, values);
    m_wanted = wanted;
    m_read = 0;
}

bool ReportRowSource::readMore(ReportRows &rows, int n)
{
    int got = 0;
    while (m_reader && (n <= 0 || got < n)) {
        const int before = rows.size();
        const bool more = rows.readMore(*m_reader, n <= 0 ? 0 : n - got);
        const int part = rows.size() - before;
        got += part;
        m_read += part;
        m_delivered += part;
        if (more)
            continue;
        m_reader.reset();
        if (!m_pages)
            break;
        m_pages->pageRead(m_wanted, m_read, m_read > 0 ? rows.row(rows.size() - 1) : QVariantList());
        if (m_pages->atEnd())
            break;
        // Until the first rows are in, a statement of a few pages; then one
        // statement for every row left: a statement after a key still reads
        // and orders the whole period (the engines order it once).
        openPage(m_delivered == 0 && n > 0 ? std::max(n - got, leastFirst) : 0);
    }
    return m_reader != nullptr;
}

int ReportRows::fieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

} // namespace lumerak
