/*
 * Reads a report layout from JSON into a ReportDescription and answers lookups on it. fromJson
 * fills the page settings, then the columns, groups, totals and the field and parameter formats,
 * in that order. Every invalid entry goes through bad, which throws ReportError naming the file,
 * so the caller either gets a full description or nothing. formatOf and totalFor search the filled
 * lists by field name, ignoring case, and return the first match.
 */
#include "report/ReportDescription.h"
#include "report/ReportError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumerak {

namespace {

// Marked noreturn so a check can call it without a value or return after it.
[[noreturn]] void bad(const QString &fileName, const QString &what)
{
    throw ReportError(QStringLiteral("The report layout %1 is not valid: %2").arg(fileName, what));
}

// Takes either one string or an array: "a" gives ["a"], ["a","b"] gives both, and a missing or
// other value gives an empty list, because toArray on a non-array is empty.
QStringList stringList(const QJsonValue &v)
{
    QStringList out;
    if (v.isString())
        out << v.toString();
    for (const QJsonValue &e : v.toArray())
        out << e.toString();
    return out;
}

// A missing "format" key gives Auto without error; a present value goes through parseFormat, and
// only text it does not know throws.
ReportDescription::Format format(const QJsonObject &o, const QString &fileName)
{
    if (!o.contains(QLatin1String("format")))
        return ReportDescription::Format::Auto;
    bool ok = false;
    auto f = ReportDescription::parseFormat(o.value(QLatin1String("format")).toString(), &ok);
    if (!ok)
        bad(fileName, QStringLiteral("unknown format \"%1\"").arg(o.value(QLatin1String("format")).toString()));
    return f;
}

// Each entry names its field by "field", falling back to "name"; an entry that is not an object
// has neither and throws.
QList<ReportDescription::FieldFormat> fieldFormats(const QJsonValue &v, const QString &fileName)
{
    QList<ReportDescription::FieldFormat> out;
    for (const QJsonValue &e : v.toArray()) {
        const QJsonObject o = e.toObject();
        ReportDescription::FieldFormat f;
        f.field = o.value(QLatin1String("field")).toString(o.value(QLatin1String("name")).toString());
        if (f.field.isEmpty())
            bad(fileName, QStringLiteral("a field without a name"));
        f.format = format(o, fileName);
        out << f;
    }
    return out;
}

} // namespace

// The text is trimmed and lowered first, so " Number " reads as Number and an empty text as Auto.
// ok must not be null; on failure Auto is returned, so only ok tells an unknown text from "auto".
ReportDescription::Format ReportDescription::parseFormat(const QString &text, bool *ok)
{
    const QString t = text.trimmed().toLower();
    *ok = true;
    if (t.isEmpty() || t == QLatin1String("auto")) return Format::Auto;
    if (t == QLatin1String("text")) return Format::Text;
    if (t == QLatin1String("number")) return Format::Number;
    if (t == QLatin1String("integer")) return Format::Integer;
    if (t == QLatin1String("date")) return Format::Date;
    *ok = false;
    return Format::Auto;
}

ReportDescription ReportDescription::fromJson(const QByteArray &json, const QString &fileName)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // The offset lets the message point at the character where parsing stopped.
    if (err.error != QJsonParseError::NoError)
        bad(fileName, QStringLiteral("%1 at character %2").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject())
        bad(fileName, QStringLiteral("it must hold one object"));
    const QJsonObject root = doc.object();

    ReportDescription d;
    d.title = root.value(QLatin1String("title")).toString();
    d.landscape = root.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
    d.fontSize = root.value(QLatin1String("fontSize")).toDouble(d.fontSize);
    d.marginMm = root.value(QLatin1String("margin")).toDouble(d.marginMm);
    // The font size must be above zero; a margin of zero is accepted.
    if (d.fontSize <= 0 || d.marginMm < 0)
        bad(fileName, QStringLiteral("font size and margin must be positive"));
    d.grandTotal = root.value(QLatin1String("grandTotal")).toString();
    d.pageHeader = root.value(QLatin1String("pageHeader")).toString(d.pageHeader);
    d.pageFooter = root.value(QLatin1String("pageFooter")).toString(d.pageFooter);
    d.titleParameter = root.value(QLatin1String("titleParameter")).toString();
    d.periodParameters = stringList(root.value(QLatin1String("periodParameters")));

    for (const QJsonValue &v : root.value(QLatin1String("columns")).toArray()) {
        const QJsonObject o = v.toObject();
        Column c;
        // When both keys are present, "fields" wins over "field".
        c.fields = stringList(o.contains(QLatin1String("fields")) ? o.value(QLatin1String("fields"))
                                                                  : o.value(QLatin1String("field")));
        if (c.fields.isEmpty())
            bad(fileName, QStringLiteral("a column without a field"));
        c.separator = o.value(QLatin1String("separator")).toString(c.separator);
        c.caption = o.value(QLatin1String("caption")).toString();
        c.width = o.value(QLatin1String("width")).toDouble(0);
        const QString a = o.value(QLatin1String("align")).toString().toLower();
        if (a == QLatin1String("left")) c.align = Align::Left;
        else if (a == QLatin1String("center") || a == QLatin1String("centre")) c.align = Align::Center;
        else if (a == QLatin1String("right")) c.align = Align::Right;
        else if (!a.isEmpty()) bad(fileName, QStringLiteral("unknown alignment \"%1\"").arg(a));
        c.format = format(o, fileName);
        c.blankZero = o.value(QLatin1String("blankZero")).toBool(false);
        // A running column needs a start and at least one of add or subtract; it is printed as a
        // Number unless its own format says otherwise.
        if (o.contains(QLatin1String("running"))) {
            const QJsonObject r = o.value(QLatin1String("running")).toObject();
            c.runningStart = r.value(QLatin1String("start")).toString();
            c.runningAdd = r.value(QLatin1String("add")).toString();
            c.runningSubtract = r.value(QLatin1String("subtract")).toString();
            if (c.runningStart.isEmpty() || (c.runningAdd.isEmpty() && c.runningSubtract.isEmpty()))
                bad(fileName, QStringLiteral("a running balance needs a start and a field to add or subtract"));
            if (c.format == Format::Auto)
                c.format = Format::Number;
        }
        d.columns << c;
    }
    for (const QJsonValue &v : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject o = v.toObject();
        Group g;
        g.field = o.value(QLatin1String("field")).toString();
        if (g.field.isEmpty())
            bad(fileName, QStringLiteral("a group without a field"));
        g.headerFields = stringList(o.value(QLatin1String("headerFields")));
        g.caption = o.value(QLatin1String("caption")).toString();
        // Without a "footer", the subtotal line repeats the group's caption.
        g.footer = o.value(QLatin1String("footer")).toString(g.caption);
        g.sort = o.value(QLatin1String("sort")).toBool(true);
        d.groups << g;
    }
    for (const QJsonValue &v : root.value(QLatin1String("totals")).toArray()) {
        const QJsonObject o = v.toObject();
        Total t;
        t.field = o.value(QLatin1String("field")).toString();
        if (t.field.isEmpty())
            bad(fileName, QStringLiteral("a total without a field"));
        // A missing kind reads as "sum"; the name is matched without regard to case.
        const QString kind = o.value(QLatin1String("kind")).toString(QStringLiteral("sum")).toLower();
        if (kind == QLatin1String("sum")) t.kind = TotalKind::Sum;
        else if (kind == QLatin1String("count")) t.kind = TotalKind::Count;
        else bad(fileName, QStringLiteral("unknown total kind \"%1\"").arg(kind));
        t.format = format(o, fileName);
        d.totals << t;
    }
    d.fields = fieldFormats(root.value(QLatin1String("fields")), fileName);
    d.parameters = fieldFormats(root.value(QLatin1String("parameters")), fileName);
    return d;
}

ReportDescription::Format ReportDescription::formatOf(const QString &field) const
{
    // A column counts only when it prints a single field and has a format of its own; a column
    // SaldoAkhir with "number" gives Number, while one left Auto falls through to the declared
    // fields, where the first match is returned even if its format is Auto.
    for (const Column &c : columns)
        if (c.fields.size() == 1 && c.fields.first().compare(field, Qt::CaseInsensitive) == 0
            && c.format != Format::Auto)
            return c.format;
    for (const FieldFormat &f : fields)
        if (f.field.compare(field, Qt::CaseInsensitive) == 0)
            return f.format;
    return Format::Auto;
}

const ReportDescription::Total *ReportDescription::totalFor(const QString &field) const
{
    // Points into this description's totals list; null when no total names the field.
    for (const Total &t : totals)
        if (t.field.compare(field, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace lumerak
