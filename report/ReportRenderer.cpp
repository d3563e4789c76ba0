#include "report/ReportRenderer.h"
#include "report/GroupSections.h"
#include "report/ReportDocument.h"
#include "report/ReportError.h"
#include "report/ReportRequest.h"
#include "report/ReportRows.h"
#include "report/ReportTemplate.h"
#include "report/RowSections.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Formats.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <mstch/mstch.hpp>

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_set>

namespace lumerak {

using Format = ReportDescription::Format;
using Align = ReportDescription::Align;

namespace {

std::string s(const QString &text) { return text.toStdString(); }

// Amounts as "#,##0.#0" with the regional separators, dates in the short date pattern.
QString numberText(double v) { return Formats::amount(v); }

QString dateText(const QDate &d)
{
    return d.isValid() ? AppState::instance().formatDate(d) : QString();
}

Format formatOfValue(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Format::Number;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Format::Integer;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Format::Date;
    default:
        return Format::Text;
    }
}

bool isNumeric(Format f) { return f == Format::Number || f == Format::Integer; }

const char *alignText(Align a, Format f)
{
    switch (a) {
    case Align::Left: return "left";
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Auto: break;
    }
    return isNumeric(f) ? "right" : "left";
}

// Appends a text escaped as QString::toHtmlEscaped escapes it.
void appendHtmlEscaped(QString &out, const QString &text)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char *entity = c == u'<' ? "&lt;" : c == u'>' ? "&gt;" : c == u'&' ? "&amp;" : c == u'"' ? "&quot;" : nullptr;
        if (!entity)
            continue;
        out.append(QStringView(text).sliced(from, i - from)).append(QLatin1String(entity));
        from = i + 1;
    }
    out.append(QStringView(text).sliced(from));
}

// A group key read once for sorting. Keys are ordered the way a reader
// expects: numbers by value, dates by date, the rest as text, Null first.
struct SortKey {
    enum Kind : char { Null, Numeric, Date, Other };
    Kind kind = Null;
    double number = 0;
    QDateTime date;
    QString text; // where keys of different kinds meet in one field
};

std::vector<SortKey> sortKeys(const ReportRows &rows, int field)
{
    std::vector<SortKey> keys(rows.size());
    bool mixed = false;
    SortKey::Kind seen = SortKey::Null;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariant v = rows.value(r, field);
        SortKey &k = keys[r];
        if (v.isNull() || !v.isValid())
            continue;
        const Format f = formatOfValue(v);
        k.kind = isNumeric(f) ? SortKey::Numeric : f == Format::Date ? SortKey::Date : SortKey::Other;
        if (k.kind == SortKey::Numeric)
            k.number = v.toDouble();
        else if (k.kind == SortKey::Date)
            k.date = v.toDateTime();
        if (k.kind != SortKey::Numeric && k.kind != SortKey::Date)
            k.text = Db::toText(v);
        mixed = mixed || (seen != SortKey::Null && seen != k.kind);
        seen = k.kind;
    }
    if (mixed) // a number beside a date or a text is compared as text
        for (int r = 0; r < rows.size(); ++r)
            if (keys[r].kind != SortKey::Null && keys[r].text.isNull())
                keys[r].text = Db::toText(rows.value(r, field));
    return keys;
}

int compareKeys(const SortKey &a, const SortKey &b)
{
    const bool an = a.kind == SortKey::Null, bn = b.kind == SortKey::Null;
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (a.kind == SortKey::Numeric && b.kind == SortKey::Numeric)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.kind == SortKey::Date && b.kind == SortKey::Date)
        return a.date < b.date ? -1 : (a.date > b.date ? 1 : 0);
    return QString::compare(a.text, b.text);
}

struct Accumulator {
    QVector<double> sums; // one per total of the description
    int count = 0;
};

// One group of the report with its inner groups: what a template can print of it.
struct GroupData {
    int level = 1;
    bool only = false; // alone in its parent
    QString caption, key, header, footer;
    QList<QPair<QString, QString>> h; // the heading's fields by the layout's names
    std::vector<GroupData> groups;
    QString rowsHtml;
    mstch::array rows;
    int from = 0, to = 0; // the group's rows, as places in the report's order
    bool leaf = false;
    Accumulator sub;
    std::vector<std::optional<QString>> sections; // each row section's filled rows; none: no rows
};

using SectionTexts = std::vector<std::optional<QString>>;

class Builder {
public:
    Builder(const ReportTemplate &t, const ReportRows &rows, const ReportRequest &req)
        : m_desc(t.description), m_rows(rows), m_req(req),
          m_printedAt(req.printedAt.isValid() ? req.printedAt : QDateTime::currentDateTime()), m_name(t.name),
          m_body(t.body), m_partials(t.partials)
    {
        // Row sections that print only the row's own values are filled here
        // (RowSections); the engine fills the rest of the template.
        {
            QString body = t.body;
            QMap<QString, QString> partials = t.partials;
            bool ok = m_sections.take(body);
            for (auto it = partials.begin(); ok && it != partials.end(); ++it)
                ok = m_sections.take(it.value());
            if (ok && m_sections.count() > 0) {
                m_body = body;
                m_partials = partials;
            } else {
                m_sections = RowSections();
            }
        }
        // Rows carry their fields by name only for templates that print them so;
        // the standard table needs the cells alone, and large reports are quicker without.
        static const QRegularExpression byName(QStringLiteral("\\{\\{[{&#^]?\\s*f\\."));
        m_fieldsByName = m_body.contains(byName);
        for (const QString &p : std::as_const(m_partials))
            m_fieldsByName = m_fieldsByName || p.contains(byName);
        // Rows one by one only for templates that go through them; the others
        // print each group's rows as one piece of markup (rowsHtml), which
        // keeps a long report's context small.
        static const QRegularExpression eachRow(QStringLiteral("\\{\\{[#^]\\s*rows\\s*\\}\\}"));
        m_rowsOneByOne = m_body.contains(eachRow);
        for (const QString &p : std::as_const(m_partials))
            m_rowsOneByOne = m_rowsOneByOne || p.contains(eachRow);
        // Every word of the body and of the partials it reaches: a group's or
        // a total's value that no such template names is left out of its
        // context. The template engine copies each group's context while it
        // fills the report, so a long report is filled quicker with fewer
        // values per group; a value no template names can not be printed, so
        // what is printed stays the same.
        static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        static const QRegularExpression partialTag(QStringLiteral("\\{\\{>\\s*([^}\\s]+)\\s*\\}\\}"));
        QStringList reached;
        QList<const QString *> texts{&m_body};
        for (int i = 0; i < texts.size(); ++i) {
            for (auto it = word.globalMatch(*texts.at(i)); it.hasNext();)
                m_words.insert(it.next().captured(0).toStdString());
            for (auto it = partialTag.globalMatch(*texts.at(i)); it.hasNext();) {
                const QString name = it.next().captured(1);
                const auto p = m_partials.constFind(name);
                if (p != m_partials.constEnd() && !reached.contains(name)) {
                    reached << name;
                    texts << &p.value();
                }
            }
        }
        // The markup of each row (the standard table's) only where something prints it.
        m_rowHtml = m_rowsOneByOne || m_words.count("rowsHtml") || m_sections.usesHtml();
        // Group sections of the standard form are filled here too
        // (GroupSections); a template that prints rows one by one through the
        // engine keeps its groups with the engine.
        if (!m_rowsOneByOne) {
            QString body = m_body;
            QMap<QString, QString> partials = m_partials;
            if (m_groupSections.take(body, partials)) {
                m_body = body;
                m_partials = partials;
                m_lazyRows = m_sections.count() == 0;
            }
        }
        resolveFields();
    }

    mstch::map bodyContext();
    mstch::map pageContext() const;
    // What a group or a total line gives a template under a name, as its context would.
    bool groupValue(const GroupData &g, const QString &name, GroupSections::Value &out) const;
    bool totalsValue(const QString &caption, const Accumulator &acc, const QString &name,
                     GroupSections::Value &out) const;
    // The template's texts as the engine fills them: the row sections filled
    // here are renamed in them.
    const QString &body() const { return m_body; }
    // The group sections' texts (bodyContext), each with the mark the engine printed in its place.
    QString fillGroups(const QString &engineText) const;
    const QMap<QString, QString> &partials() const { return m_partials; }

private:
    struct ColumnInfo {
        QVector<int> fields;
        QString separator;
        Format format = Format::Text;
        const char *align = "left";
        int total = -1; // index into the description's totals
        bool blankZero = false;
        // A running balance: the fields it adds and subtracts (-1: none) and
        // the balance after the last row printed.
        bool running = false;
        int add = -1, subtract = -1;
        double start = 0;
    };

    int requireField(const QString &name, const char *what) const
    {
        const int i = m_rows.fieldIndex(name);
        if (i < 0)
            throw ReportError(QStringLiteral("The report %1 prints the %2 \"%3\", which its query does not give.")
                                  .arg(m_name, QLatin1String(what), name));
        return i;
    }

    // Declared format of a field, else the kind of its first value that is not Null.
    Format fieldFormat(int field, Format declared) const
    {
        if (declared != Format::Auto)
            return declared;
        const Format d = m_desc.formatOf(m_rows.fieldNames().value(field));
        if (d != Format::Auto)
            return d;
        for (int r = 0; r < m_rows.size(); ++r) {
            const QVariant v = m_rows.value(r, field);
            if (!v.isNull() && v.isValid())
                return formatOfValue(v);
        }
        return Format::Text;
    }

    void resolveFields();
    mstch::array rowsOf(const QVector<int> &idx, int from, int to, QString *html, QStringList *each = nullptr) const;
    SectionTexts sectionTexts(const QVector<int> &idx, int from, int to, const QStringList &rowHtml) const;
    static void putSections(mstch::map &context, const SectionTexts &texts);
    std::vector<GroupData> groupsOf(int level, const QVector<int> &idx, int from, int to, Accumulator &acc) const;
    mstch::array groupsContext(std::vector<GroupData> &&groups) const;
    void accumulate(const QVector<int> &idx, int from, int to, Accumulator &acc) const;
    mstch::map totalsLine(const QString &caption, const Accumulator &acc) const;
    QString totalText(int t, const Accumulator &acc) const;
    // Adds a value to a group's or a total's context when a template names it.
    void put(mstch::map &context, const char *key, mstch::node value) const
    {
        if (m_words.count(key))
            context.emplace(key, std::move(value));
    }

    const ReportDescription &m_desc;
    const ReportRows &m_rows;
    const ReportRequest &m_req;
    const QDateTime m_printedAt; // the body and every page print this one moment
    QString m_name;
    QString m_body;
    QMap<QString, QString> m_partials;
    RowSections m_sections;
    GroupSections m_groupSections;
    std::vector<GroupData> m_groups;  // what the group sections print
    mstch::node m_values;             // the report's own values
    QString m_run;                    // how the marks of this report begin
    // The rows' markup written where a group section prints it, not kept per group.
    bool m_lazyRows = false;
    QVector<int> m_order; // the rows in the report's order
    QVector<int> m_sectionFields; // per field the row sections print: the query's field, -1 for none
    bool m_fieldsByName = true;
    bool m_rowsOneByOne = true;
    bool m_rowHtml = true;
    std::unordered_set<std::string> m_words; // the words of the templates
    QVector<ColumnInfo> m_cols;
    QVector<Format> m_fieldFormats;     // per query field
    QVector<int> m_groupFields;
    QVector<QVector<int>> m_groupHeaderFields;
    QVector<int> m_totalFields;
    QVector<Format> m_totalFormats;
    int m_lead = 0; // the leading columns without a total, which a total line's caption fills
    // Per column, the running balance after the row at each place of the
    // report's order (empty for a column that is not a running balance).
    QVector<QVector<double>> m_balances;
};

void Builder::resolveFields()
{
    const int nFields = m_rows.fieldNames().size();
    m_fieldFormats.resize(nFields);
    for (int f = 0; f < nFields; ++f)
        m_fieldFormats[f] = fieldFormat(f, Format::Auto);

    // Without declared columns every field of the query is printed as it comes.
    QList<ReportDescription::Column> columns = m_desc.columns;
    if (columns.isEmpty()) {
        for (const QString &n : m_rows.fieldNames()) {
            ReportDescription::Column c;
            c.fields = {n};
            c.caption = n;
            columns << c;
        }
    }
    for (int t = 0; t < m_desc.totals.size(); ++t) {
        const auto &tot = m_desc.totals.at(t);
        const int f = requireField(tot.field, "total field");
        m_totalFields << f;
        Format fmt = tot.format;
        if (fmt == Format::Auto)
            fmt = tot.kind == ReportDescription::TotalKind::Count
                      ? Format::Integer
                      : (isNumeric(m_fieldFormats.at(f)) ? m_fieldFormats.at(f) : Format::Number);
        m_totalFormats << fmt;
    }
    for (const auto &c : columns) {
        ColumnInfo ci;
        ci.blankZero = c.blankZero;
        if (c.running()) {
            ci.running = true;
            ci.add = c.runningAdd.isEmpty() ? -1 : requireField(c.runningAdd, "field");
            ci.subtract = c.runningSubtract.isEmpty() ? -1 : requireField(c.runningSubtract, "field");
            for (const ReportParameter &p : m_req.parameters)
                if (p.name.compare(c.runningStart, Qt::CaseInsensitive) == 0)
                    ci.start = Db::toDouble(p.value);
            ci.format = c.format;
            ci.align = alignText(c.align, ci.format);
            m_cols << ci;
            continue;
        }
        for (const QString &n : c.fields)
            ci.fields << requireField(n, "field");
        ci.separator = c.separator;
        ci.format = c.fields.size() == 1 ? fieldFormat(ci.fields.first(), c.format)
                                         : (c.format == Format::Auto ? Format::Text : c.format);
        if (c.fields.size() == 1 && c.format != Format::Auto)
            m_fieldFormats[ci.fields.first()] = c.format;
        ci.align = alignText(c.align, ci.format);
        if (c.fields.size() == 1)
            for (int t = 0; t < m_totalFields.size(); ++t)
                if (m_totalFields.at(t) == ci.fields.first() && ci.total < 0)
                    ci.total = t;
        m_cols << ci;
    }
    // The caption of a total line fills the leading columns that carry no total.
    while (m_lead < m_cols.size() && m_cols.at(m_lead).total < 0)
        ++m_lead;
    for (const auto &g : m_desc.groups) {
        m_groupFields << requireField(g.field, "group field");
        QVector<int> hf;
        for (const QString &n : g.headerFields)
            hf << requireField(n, "group header field");
        m_groupHeaderFields << hf;
    }
    // A row section finds a value by the name the query gives it or, for a
    // field the layout declares, by the layout's name, as the template engine would.
    for (const QString &name : m_sections.fields()) {
        int field = -1;
        for (int f = 0; f < nFields; ++f)
            if (m_rows.fieldNames().at(f) == name)
                field = f;
        for (const auto &ff : m_desc.fields)
            if (ff.field == name && m_rows.fieldIndex(ff.field) >= 0)
                field = m_rows.fieldIndex(ff.field);
        m_sectionFields << field;
    }
}

// Each row section filled with the rows [from, to); none when there are no rows.
SectionTexts Builder::sectionTexts(const QVector<int> &idx, int from, int to, const QStringList &rowHtml) const
{
    const int n = m_sectionFields.size();
    std::vector<QString> texts(n);
    SectionTexts out(m_sections.count());
    for (int sec = 0; sec < m_sections.count(); ++sec) {
        if (to <= from)
            continue;
        QString &filled = out[sec].emplace();
        for (int i = from; i < to; ++i) {
            const int r = idx.at(i);
            for (int k = 0; k < n; ++k) {
                const int f = m_sectionFields.at(k);
                texts[k] = f < 0 ? QString() : ReportRenderer::formatValue(m_rows.value(r, f), m_fieldFormats.at(f));
            }
            m_sections.fill(sec, texts, rowHtml.value(i - from), filled);
        }
        filled.chop(m_sections.trailing(sec));
    }
    return out;
}

// The row sections under the names the rewritten template gives them.
void Builder::putSections(mstch::map &context, const SectionTexts &texts)
{
    for (size_t sec = 0; sec < texts.size(); ++sec)
        context[RowSections::sectionName(int(sec))] =
            texts[sec] ? mstch::array{mstch::map{{RowSections::itemName(), s(*texts[sec])}}} : mstch::array{};
}

QString Builder::totalText(int t, const Accumulator &acc) const
{
    if (m_desc.totals.at(t).kind == ReportDescription::TotalKind::Count)
        return ReportRenderer::formatValue(acc.count, m_totalFormats.at(t));
    return ReportRenderer::formatValue(acc.sums.at(t), m_totalFormats.at(t));
}

void Builder::accumulate(const QVector<int> &idx, int from, int to, Accumulator &acc) const
{
    acc.sums.fill(0.0, m_totalFields.size());
    acc.count = to - from;
    for (int t = 0; t < m_totalFields.size(); ++t) {
        if (m_desc.totals.at(t).kind != ReportDescription::TotalKind::Sum)
            continue;
        // Money adds up in cents so that a long column of amounts prints the exact total.
        qint64 cents = 0;
        double rest = 0;
        for (int i = from; i < to; ++i) {
            const double v = Db::toDouble(m_rows.value(idx.at(i), m_totalFields.at(t)));
            const double c = v * 100;
            if (std::abs(c) < 9e15 && std::abs(c - std::round(c)) < 1e-6)
                cents += qRound64(c);
            else
                rest += v;
        }
        acc.sums[t] = double(cents) / 100.0 + rest;
    }
}

mstch::map Builder::totalsLine(const QString &caption, const Accumulator &acc) const
{
    const int lead = m_lead;
    mstch::map line;
    put(line, "caption", s(caption));
    put(line, "hasLead", lead > 0);
    put(line, "lead", lead);
    if (m_words.count("cells")) {
        mstch::array cells;
        cells.reserve(m_cols.size() - lead);
        for (int c = lead; c < m_cols.size(); ++c) {
            const ColumnInfo &ci = m_cols.at(c);
            mstch::map cell;
            put(cell, "text", s(ci.total >= 0 ? totalText(ci.total, acc) : QString()));
            put(cell, "align", std::string(ci.total >= 0 ? alignText(Align::Auto, m_totalFormats.at(ci.total)) : ci.align));
            cells.push_back(std::move(cell));
        }
        line.emplace("cells", std::move(cells));
    }
    put(line, "count", acc.count);
    if (m_words.count("t")) {
        mstch::map byField;
        for (int t = 0; t < m_totalFields.size(); ++t) {
            const QString text = totalText(t, acc);
            byField[s(m_desc.totals.at(t).field)] = s(text);
            byField[s(m_rows.fieldNames().at(m_totalFields.at(t)))] = s(text);
        }
        line.emplace("t", std::move(byField));
    }
    return line;
}

mstch::array Builder::rowsOf(const QVector<int> &idx, int from, int to, QString *allHtml, QStringList *each) const
{
    const QStringList &names = m_rows.fieldNames();
    mstch::array out;
    if (!m_rowHtml && !m_fieldsByName && !m_rowsOneByOne)
        return out; // nothing prints the rows one by one
    if (m_rowsOneByOne)
        out.reserve(to - from);
    for (int i = from; i < to; ++i) {
        const int r = idx.at(i);
        // The row's markup is written here, not by the template engine: a long
        // report has tens of thousands of rows, and the engine would spend
        // seconds on them. The standard row partial prints it as it stands.
        // It is written straight after the rows before it; a row's own piece
        // is cut from there where one is wanted.
        const qsizetype rowStart = allHtml->size();
        allHtml->append(QLatin1String("<tr>"));
        for (int c = 0; c < m_cols.size(); ++c) {
            const ColumnInfo &ci = m_cols.at(c);
            QString text;
            if (ci.running) {
                text = ReportRenderer::formatValue(m_balances.at(c).at(i), ci.format);
            } else if (ci.fields.size() == 1) {
                const QVariant v = m_rows.value(r, ci.fields.first());
                if (ci.blankZero && isNumeric(ci.format) && std::abs(Db::toDouble(v)) < 0.005)
                    text.clear();
                else
                    text = ReportRenderer::formatValue(v, ci.format);
            } else {
                QStringList parts;
                for (int f : ci.fields) {
                    const QString p = ReportRenderer::formatValue(m_rows.value(r, f), m_fieldFormats.at(f)).trimmed();
                    if (!p.isEmpty())
                        parts << p;
                }
                text = parts.join(ci.separator);
            }
            allHtml->append(QLatin1String("<td align=\"")).append(QLatin1String(ci.align)).append(QLatin1String("\">"));
            appendHtmlEscaped(*allHtml, text);
            allHtml->append(QLatin1String("</td>"));
        }
        allHtml->append(QLatin1String("</tr>"));
        const QString html = each || m_rowsOneByOne ? allHtml->sliced(rowStart) : QString();
        if (each)
            *each << html;
        // Every field by name as well, for templates that lay a row out themselves.
        mstch::map fields;
        if (m_fieldsByName) {
            for (int f = 0; f < names.size(); ++f)
                fields[s(names.at(f))] = s(ReportRenderer::formatValue(m_rows.value(r, f), m_fieldFormats.at(f)));
            for (const auto &ff : m_desc.fields) {
                const int f = m_rows.fieldIndex(ff.field);
                if (f >= 0)
                    fields[s(ff.field)] = s(ReportRenderer::formatValue(m_rows.value(r, f), m_fieldFormats.at(f)));
            }
        }
        allHtml->append(QLatin1Char('\n'));
        if (!m_rowsOneByOne)
            continue;
        mstch::map row;
        row.emplace("html", s(html));
        if (m_fieldsByName)
            row.emplace("f", std::move(fields));
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<GroupData> Builder::groupsOf(int level, const QVector<int> &idx, int from, int to, Accumulator &acc) const
{
    accumulate(idx, from, to, acc);
    if (level >= m_groupFields.size())
        return {};
    const auto &g = m_desc.groups.at(level);
    const int field = m_groupFields.at(level);
    const Format fmt = m_fieldFormats.at(field);
    // Where each group ends, first: a group alone in its parent is told so,
    // and a template may then leave out a total that would repeat the parent's.
    QVector<int> ends;
    for (int start = from; start < to;) {
        const QString key = Db::toText(m_rows.value(idx.at(start), field));
        int end = start + 1;
        while (end < to && Db::toText(m_rows.value(idx.at(end), field)) == key)
            ++end;
        ends << end;
        start = end;
    }
    std::vector<GroupData> groups(ends.size());
    int start = from;
    for (int n = 0; n < ends.size(); ++n) {
        const int end = ends.at(n);
        GroupData &group = groups[n];
        const int first = idx.at(start);
        group.level = level + 1;
        group.only = ends.size() == 1;
        group.caption = g.caption;
        group.key = ReportRenderer::formatValue(m_rows.value(first, field), fmt);
        QStringList headerParts{group.key};
        for (int hf : m_groupHeaderFields.at(level))
            headerParts << ReportRenderer::formatValue(m_rows.value(first, hf), m_fieldFormats.at(hf));
        group.header = (g.caption + QLatin1Char(' ') + headerParts.join(QStringLiteral(" - "))).trimmed();
        group.footer = (g.footer + QLatin1Char(' ') + group.key).trimmed();
        // Named as the layout names them: a server may give the columns in small letters.
        const QVector<int> &hfs = m_groupHeaderFields.at(level);
        for (int i = 0; i < hfs.size(); ++i)
            group.h.append({g.headerFields.at(i),
                            ReportRenderer::formatValue(m_rows.value(first, hfs.at(i)), m_fieldFormats.at(hfs.at(i)))});

        group.groups = groupsOf(level + 1, idx, start, end, group.sub);
        const bool leaf = level + 1 >= m_groupFields.size();
        group.leaf = leaf;
        group.from = start;
        group.to = end;
        QStringList rowHtml;
        if (leaf && !m_lazyRows)
            group.rows = rowsOf(idx, start, end, &group.rowsHtml, m_sections.count() ? &rowHtml : nullptr);
        if (m_sections.count())
            group.sections = sectionTexts(idx, start, leaf ? end : start, rowHtml);
        start = end;
    }
    return groups;
}

// The groups as the template engine's context.
mstch::array Builder::groupsContext(std::vector<GroupData> &&groups) const
{
    mstch::array out;
    out.reserve(groups.size());
    for (GroupData &g : groups) {
        mstch::map header;
        for (const auto &[name, text] : std::as_const(g.h))
            header[s(name)] = s(text);
        mstch::map group;
        putSections(group, g.sections);
        put(group, "level", g.level);
        put(group, "caption", s(g.caption));
        put(group, "key", s(g.key));
        put(group, "header", s(g.header));
        put(group, "h", std::move(header));
        put(group, "groups", groupsContext(std::move(g.groups)));
        put(group, "rows", std::move(g.rows));
        put(group, "rowsHtml", s(g.rowsHtml));
        put(group, "subtotal", totalsLine(g.footer, g.sub));
        put(group, "hasTotals", !m_totalFields.isEmpty());
        put(group, "only", g.only);
        out.push_back(std::move(group));
        g = GroupData(); // what was printed goes as the report is built
    }
    return out;
}

// A long report's text is written into memory the system has not handed
// out yet, page by page; asked for large pages, it takes far fewer faults.
void adviseLargePages(QString &text)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const qsizetype bytes = text.capacity() * qsizetype(sizeof(QChar));
    constexpr quintptr huge = 2 * 1024 * 1024;
    if (bytes < qsizetype(4 * huge))
        return;
    const quintptr begin = (quintptr(text.data()) + huge - 1) & ~(huge - 1);
    const quintptr end = (quintptr(text.data()) + quintptr(bytes)) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(text);
#endif
}

// About the size of the text of some groups: their rows' markup and a line or two each.
qsizetype markupSize(const std::vector<GroupData> &groups)
{
    qsizetype n = 0;
    for (const GroupData &g : groups)
        n += g.rowsHtml.size() + 256 + markupSize(g.groups);
    return n;
}

// The contexts the program fills group sections in: the same names and
// values as the engine's (groupsContext, totalsLine, bodyContext).
using Value = GroupSections::Value;

Value textValue(const QString &text)
{
    Value v;
    v.kind = Value::Text;
    v.text = text;
    return v;
}

Value intValue(long long n)
{
    Value v;
    v.kind = Value::Int;
    v.number = n;
    return v;
}

Value boolValue(bool b)
{
    Value v;
    v.kind = Value::Bool;
    v.flag = b;
    return v;
}

// Names and texts (a group's heading fields, a total line's totals by field);
// the last of a name counts, as in a map filled in that order.
class TextsScope : public GroupSections::Scope {
public:
    QList<QPair<QString, QString>> texts;
    bool find(const QString &name, Value &out) const override
    {
        for (auto it = texts.crbegin(); it != texts.crend(); ++it)
            if (it->first == name) {
                out = textValue(it->second);
                return true;
            }
        return false;
    }
};

// A list of contexts made on demand.
class ScopeList : public GroupSections::Items {
public:
    std::vector<std::shared_ptr<const GroupSections::Scope>> items;
    bool empty() const override { return items.empty(); }
    void each(const std::function<void(const GroupSections::Scope &)> &fill) const override
    {
        for (const auto &item : items)
            fill(*item);
    }
};

Value listValue(std::shared_ptr<const GroupSections::Items> items)
{
    Value v;
    v.kind = Value::List;
    v.list = std::move(items);
    return v;
}

Value mapValue(std::shared_ptr<const GroupSections::Scope> scope)
{
    Value v;
    v.kind = Value::Map;
    v.map = std::move(scope);
    return v;
}

class FunctionScope : public GroupSections::Scope {
public:
    std::function<bool(const QString &, Value &)> lookup;
    bool find(const QString &name, Value &out) const override { return lookup(name, out); }
};

// The groups of a report as a list, each group's context made as it is filled.
class GroupList : public GroupSections::Items {
public:
    GroupList(const Builder &b, const std::vector<GroupData> &groups) : m_b(b), m_groups(groups) {}
    bool empty() const override { return m_groups.empty(); }
    void each(const std::function<void(const GroupSections::Scope &)> &fill) const override
    {
        FunctionScope scope;
        for (const GroupData &g : m_groups) {
            scope.lookup = [this, &g](const QString &name, Value &out) { return m_b.groupValue(g, name, out); };
            fill(scope);
        }
    }

private:
    const Builder &m_b;
    const std::vector<GroupData> &m_groups;
};

// A value of the engine's context as the program's fill reads it.
Value nodeValue(const mstch::node &node);

class NodeScope : public GroupSections::Scope {
public:
    explicit NodeScope(const mstch::node &node) : m_node(node) {}
    bool find(const QString &name, Value &out) const override
    {
        const auto *map = boost::get<mstch::map>(&m_node);
        if (!map)
            return false;
        const auto it = map->find(name.toStdString());
        if (it == map->end())
            return false;
        out = nodeValue(it->second);
        return true;
    }

private:
    const mstch::node &m_node;
};

class NodeList : public GroupSections::Items {
public:
    explicit NodeList(const mstch::array &items) : m_items(items) {}
    bool empty() const override { return m_items.empty(); }
    void each(const std::function<void(const GroupSections::Scope &)> &fill) const override
    {
        for (const mstch::node &item : m_items)
            fill(NodeScope(item));
    }

private:
    const mstch::array &m_items;
};

Value nodeValue(const mstch::node &node)
{
    if (const auto *text = boost::get<std::string>(&node))
        return textValue(QString::fromStdString(*text));
    if (const auto *n = boost::get<int>(&node))
        return intValue(*n);
    if (const auto *b = boost::get<bool>(&node))
        return boolValue(*b);
    if (const auto *d = boost::get<double>(&node)) {
        Value v;
        v.kind = Value::Real;
        v.real = *d;
        return v;
    }
    if (boost::get<mstch::map>(&node))
        return mapValue(std::make_shared<NodeScope>(node));
    if (const auto *list = boost::get<mstch::array>(&node))
        return listValue(std::make_shared<NodeList>(*list));
    return Value();
}

bool Builder::totalsValue(const QString &caption, const Accumulator &acc, const QString &name, Value &out) const
{
    auto named = [&](const char *key) { return name == QLatin1String(key) && m_words.count(key); };
    if (named("caption"))
        out = textValue(caption);
    else if (named("hasLead"))
        out = boolValue(m_lead > 0);
    else if (named("lead"))
        out = intValue(m_lead);
    else if (named("count"))
        out = intValue(acc.count);
    else if (named("cells")) {
        auto cells = std::make_shared<ScopeList>();
        for (int c = m_lead; c < m_cols.size(); ++c) {
            const ColumnInfo &ci = m_cols.at(c);
            auto cell = std::make_shared<TextsScope>();
            if (m_words.count("text"))
                cell->texts.append({QStringLiteral("text"), ci.total >= 0 ? totalText(ci.total, acc) : QString()});
            if (m_words.count("align"))
                cell->texts.append({QStringLiteral("align"),
                                    QLatin1String(ci.total >= 0 ? alignText(Align::Auto, m_totalFormats.at(ci.total)) : ci.align)});
            cells->items.push_back(std::move(cell));
        }
        out = listValue(std::move(cells));
    } else if (named("t")) {
        auto byField = std::make_shared<TextsScope>();
        for (int t = 0; t < m_totalFields.size(); ++t) {
            const QString text = totalText(t, acc);
            byField->texts.append({m_desc.totals.at(t).field, text});
            byField->texts.append({m_rows.fieldNames().at(m_totalFields.at(t)), text});
        }
        out = mapValue(std::move(byField));
    } else {
        return false;
    }
    return true;
}

bool Builder::groupValue(const GroupData &g, const QString &name, Value &out) const
{
    if (name.startsWith(QLatin1String("__rows"))) {
        for (size_t sec = 0; sec < g.sections.size(); ++sec)
            if (name == QLatin1String(RowSections::sectionName(int(sec)).c_str())) {
                auto list = std::make_shared<ScopeList>();
                if (g.sections[sec]) {
                    auto item = std::make_shared<TextsScope>();
                    item->texts.append({QLatin1String(RowSections::itemName()), *g.sections[sec]});
                    list->items.push_back(std::move(item));
                }
                out = listValue(std::move(list));
                return true;
            }
    }
    auto named = [&](const char *key) { return name == QLatin1String(key) && m_words.count(key); };
    if (named("level"))
        out = intValue(g.level);
    else if (named("caption"))
        out = textValue(g.caption);
    else if (named("key"))
        out = textValue(g.key);
    else if (named("header"))
        out = textValue(g.header);
    else if (named("h")) {
        auto header = std::make_shared<TextsScope>();
        header->texts = g.h;
        out = mapValue(std::move(header));
    } else if (named("groups"))
        out = listValue(std::make_shared<GroupList>(*this, g.groups));
    else if (named("rows"))
        out = listValue(std::make_shared<ScopeList>()); // rows one by one leave the groups to the engine
    else if (named("rowsHtml") && m_lazyRows) {
        out.kind = Value::Markup;
        out.flag = g.leaf && g.to > g.from && (m_rowHtml || m_fieldsByName);
        out.write = [this, &g](QString &text) {
            if (g.leaf)
                rowsOf(m_order, g.from, g.to, &text);
        };
    } else if (named("rowsHtml"))
        out = textValue(g.rowsHtml);
    else if (named("subtotal")) {
        auto line = std::make_shared<FunctionScope>();
        line->lookup = [this, &g](const QString &n, Value &v) { return totalsValue(g.footer, g.sub, n, v); };
        out = mapValue(std::move(line));
    } else if (named("hasTotals"))
        out = boolValue(!m_totalFields.isEmpty());
    else if (named("only"))
        out = boolValue(g.only);
    else
        return false;
    return true;
}

mstch::map Builder::pageContext() const
{
    const QString title = m_req.reportTitle.isEmpty() ? m_desc.title : m_req.reportTitle;
    mstch::map params;
    mstch::array paramList;
    for (const ReportParameter &p : m_req.parameters) {
        Format f = Format::Auto;
        for (const auto &pf : m_desc.parameters)
            if (pf.field.compare(p.name, Qt::CaseInsensitive) == 0)
                f = pf.format;
        // A parameter is printed as the caller gave it unless the layout asks for a format.
        const QString text = f == Format::Auto ? p.value.toString() : ReportRenderer::formatValue(p.value, f);
        params[s(p.name)] = s(text);
        paramList.push_back(mstch::map{{"name", s(p.name)}, {"value", s(text)}});
    }
    const bool indonesian = m_req.language == QLatin1String("ID");
    // What the page header prints on every page: the report's title (or the
    // parameter that titles it) and its period.
    QString headTitle = title;
    QStringList period;
    for (const ReportParameter &p : m_req.parameters) {
        const QString text = p.value.toString().trimmed();
        if (text.isEmpty())
            continue;
        if (!m_desc.titleParameter.isEmpty() && p.name.compare(m_desc.titleParameter, Qt::CaseInsensitive) == 0)
            headTitle = text;
        for (const QString &name : m_desc.periodParameters)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                period << text;
    }
    return mstch::map{
        {"headTitle", s(headTitle)},
        {"period", s(period.join(QStringLiteral(" ")))},
        {"judul1", s(m_req.judul[0])},
        {"judul2", s(m_req.judul[1])},
        {"judul3", s(m_req.judul[2])},
        {"judul4", s(m_req.judul[3])},
        {"title", s(title)},
        {"windowTitle", s(m_req.windowTitle)},
        {"indonesian", indonesian},
        {"params", params},
        {"parameters", paramList},
        {"printedOn", s(dateText(m_printedAt.date()))},
        {"printedAt", s(m_printedAt.time().toString(QStringLiteral("HH:mm")))},
        {"extraSwitch", m_req.extraSwitch},
        {"finishingCall", m_req.finishingCall},
    };
}

mstch::map Builder::bodyContext()
{
    QVector<int> idx(m_rows.size());
    std::iota(idx.begin(), idx.end(), 0);
    // Rows of one group are gathered together; inside a group they keep the query's order.
    QVector<int> sortFields;
    for (int l = 0; l < m_groupFields.size() && m_desc.groups.at(l).sort; ++l)
        sortFields << m_groupFields.at(l);
    if (!sortFields.isEmpty()) {
        std::vector<std::vector<SortKey>> keys;
        for (int f : std::as_const(sortFields))
            keys.push_back(sortKeys(m_rows, f));
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
            for (const std::vector<SortKey> &k : keys) {
                const int c = compareKeys(k[a], k[b]);
                if (c)
                    return c < 0;
            }
            return false;
        });
    }

    // Running balances, row after row in the order the report prints them.
    m_balances.fill({}, m_cols.size());
    for (int c = 0; c < m_cols.size(); ++c) {
        const ColumnInfo &ci = m_cols.at(c);
        if (!ci.running)
            continue;
        QVector<double> &after = m_balances[c];
        after.reserve(idx.size());
        double balance = ci.start;
        for (const int r : std::as_const(idx)) {
            // Kept in cents, as the totals are, so the last line ends on the closing balance.
            const double add = ci.add < 0 ? 0.0 : Db::toDouble(m_rows.value(r, ci.add));
            const double sub = ci.subtract < 0 ? 0.0 : Db::toDouble(m_rows.value(r, ci.subtract));
            balance = double(qRound64((balance + add - sub) * 100)) / 100.0;
            after << balance;
        }
    }
    mstch::map ctx = pageContext();
    mstch::array columns;
    const QList<ReportDescription::Column> &declared = m_desc.columns;
    for (int c = 0; c < m_cols.size(); ++c) {
        const double w = c < declared.size() ? declared.at(c).width : 0;
        const QString caption = c < declared.size() ? declared.at(c).caption : m_rows.fieldNames().value(c);
        columns.push_back(mstch::map{{"caption", s(caption)},
                                     {"width", s(w > 0 ? QString::number(w) + QLatin1Char('%') : QString())},
                                     {"align", std::string(m_cols.at(c).align)}});
    }
    ctx["columns"] = columns;
    ctx["columnCount"] = int(m_cols.size());

    Accumulator all;
    m_order = idx;
    std::vector<GroupData> groups = groupsOf(0, idx, 0, idx.size(), all);
    const bool grouped = !m_groupFields.isEmpty();
    const bool byProgram = m_groupSections.count() > 0;
    ctx["groups"] = byProgram ? mstch::array{} : groupsContext(std::move(groups));
    ctx["hasGroups"] = grouped;
    QString rowsHtml;
    QStringList rowHtml;
    ctx["rows"] = grouped ? mstch::array{} : rowsOf(idx, 0, idx.size(), &rowsHtml, m_sections.count() ? &rowHtml : nullptr);
    if (m_sections.count())
        putSections(ctx, sectionTexts(idx, 0, grouped ? 0 : int(idx.size()), rowHtml));
    ctx["rowsHtml"] = s(rowsHtml);
    ctx["rowCount"] = int(m_rows.size());
    ctx["noRows"] = m_rows.size() == 0;
    ctx["hasGrandTotal"] = !m_desc.grandTotal.isEmpty();
    ctx["grandTotal"] = totalsLine(m_desc.grandTotal, all);
    ctx["hasTotals"] = !m_totalFields.isEmpty();
    if (byProgram) {
        // The engine prints a mark where each group section's text goes, and
        // fillGroups writes the text in its place: the engine would copy a
        // long report's text several times over, and in UTF-8 both ways.
        m_values = ctx;
        m_groups = std::move(groups);
        m_run = QChar(2) + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char(' ');
        for (int i = 0; i < m_groupSections.count(); ++i)
            ctx[GroupSections::sectionName(i)] = mstch::array{
                mstch::map{{GroupSections::itemName(), s(m_run + QString::number(i) + QChar(3))}}};
    }
    return ctx;
}

// The engine's text with each group section's mark replaced by its text.
QString Builder::fillGroups(const QString &engineText) const
{
    if (m_run.isEmpty())
        return engineText;
    const NodeScope report(m_values);
    FunctionScope top;
    top.lookup = [&](const QString &name, Value &out) {
        if (name == QLatin1String("groups")) {
            out = listValue(std::make_shared<GroupList>(*this, m_groups));
            return true;
        }
        return report.find(name, out);
    };
    const qsizetype rowsSize = m_lazyRows ? m_rows.size() * (24 + 36 * m_cols.size()) : 0;
    QString out;
    out.reserve(engineText.size() + rowsSize + markupSize(m_groups));
    adviseLargePages(out);
    qsizetype pos = 0;
    for (qsizetype at; (at = engineText.indexOf(m_run, pos)) >= 0;) {
        const qsizetype end = engineText.indexOf(QChar(3), at);
        out += QStringView(engineText).sliced(pos, at - pos);
        const int section = QStringView(engineText).sliced(at + m_run.size(), end - at - m_run.size()).toInt();
        if (section >= 0 && section < m_groupSections.count())
            m_groupSections.fill(section, top, out);
        pos = end + 1;
    }
    out += QStringView(engineText).sliced(pos);
    return out;
}

QString renderText(const QString &text, const mstch::node &ctx, const std::map<std::string, std::string> &partials)
{
    return QString::fromStdString(mstch::render(text.toStdString(), ctx, partials));
}

// The partials a text reaches (those it names, and those they name): the
// engine reads every partial it is handed before it fills the text, so the
// page header and footer, filled for every print and every page, are handed
// only their own (mostly none). A text that sets other delimiters, or names a
// partial in a way read here otherwise, is handed them all.
std::map<std::string, std::string> partialsOf(const QString &text, const QMap<QString, QString> &all)
{
    static const QRegularExpression partialTag(QStringLiteral("\\{\\{>\\s*([^}\\s]+)\\s*\\}\\}"));
    std::map<std::string, std::string> out;
    QList<QString> texts{text};
    for (int i = 0; i < texts.size(); ++i) {
        const QString t = texts.at(i);
        int named = 0;
        for (auto it = partialTag.globalMatch(t); it.hasNext(); ++named) {
            const QString name = it.next().captured(1);
            const auto p = all.constFind(name);
            if (p != all.constEnd() && out.emplace(s(name), s(p.value())).second)
                texts << p.value();
        }
        if (t.contains(QLatin1String("{{=")) || t.count(QLatin1String("{{>")) != named) {
            out.clear();
            for (auto it = all.cbegin(); it != all.cend(); ++it)
                out[s(it.key())] = s(it.value());
            return out;
        }
    }
    return out;
}

} // namespace

QString ReportRenderer::formatValue(const QVariant &value, Format format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (format == Format::Auto)
        format = formatOfValue(value);
    switch (format) {
    case Format::Number:
        return numberText(Db::toDouble(value));
    case Format::Integer:
        return Formats::plain(Db::toDouble(value));
    case Format::Date:
        return dateText(Db::toDate(value));
    case Format::Text:
    case Format::Auto:
        break;
    }
    return Db::toText(value);
}

RenderedReport ReportRenderer::render(const ReportTemplate &tmpl, const ReportRows &rows,
                                      const ReportRequest &request)
{
    ReportDocument::keepLargeBuffers();
    Builder builder(tmpl, rows, request);

    RenderedReport out;
    out.landscape = tmpl.description.landscape;
    out.fontSize = tmpl.description.fontSize;
    out.marginMm = tmpl.description.marginMm;
    out.continued = request.language == QLatin1String("ID") ? QStringLiteral("(lanjutan)") : QStringLiteral("(continued)");
    // The body's context is moved into the engine's node: handing the map
    // itself over would copy every group of a long report once more.
    {
        const mstch::node body(builder.bodyContext());
        out.body = renderText(builder.body(), body, partialsOf(builder.body(), builder.partials()));
    }
    out.body = builder.fillGroups(out.body);

    const mstch::map page = builder.pageContext();
    auto partialText = [&](const QString &name) {
        return name.isEmpty() ? QString() : builder.partials().value(name);
    };
    const QString headerText = partialText(tmpl.description.pageHeader);
    out.header = renderText(headerText, page, partialsOf(headerText, builder.partials()));
    const QString footerText = partialText(tmpl.description.pageFooter);
    const std::map<std::string, std::string> partials = partialsOf(footerText, builder.partials());
    out.footer = [footerText, page, partials](int pageNo, int pages) {
        if (footerText.isEmpty())
            return QString();
        mstch::map ctx = page;
        ctx["page"] = pageNo;
        ctx["pages"] = pages; // 0 (no count printed) while the pages are still being laid out
        return renderText(footerText, ctx, partials);
    };
    return out;
}

} // namespace lumerak
