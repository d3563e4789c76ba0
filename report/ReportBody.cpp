#include "report/ReportBody.h"

namespace lumerak {

namespace {

struct Tag {
    int end = 0;          // one past its '>'
    QString name;         // lower case; empty for a comment
    bool closing = false;
    bool comment = false;
};

// Reads the tag that starts at html[pos] == '<'. False when the '<' starts no
// tag (a lone "<" in text) or the tag never ends.
bool readTag(const QString &html, int pos, Tag &tag)
{
    const int n = int(html.size());
    tag = Tag();
    if (QStringView(html).mid(pos, 4) == QLatin1String("<!--")) {
        const int e = int(html.indexOf(QLatin1String("-->"), pos + 4));
        tag.comment = true;
        tag.end = e < 0 ? n : e + 3;
        return true;
    }
    int i = pos + 1;
    if (i < n && html.at(i) == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const int nameStart = i;
    while (i < n && html.at(i).isLetterOrNumber())
        ++i;
    if (i == nameStart)
        return false;
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    QChar quote;
    for (; i < n; ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            tag.end = i + 1;
            return true;
        }
    }
    return false;
}

bool isVoid(const QString &name)
{
    static const QStringList names{"br", "hr", "img", "col", "meta", "link", "input", "area", "base", "wbr"};
    return names.contains(name);
}

// Nothing but blanks and comments between from and to.
bool onlyBlank(const QString &html, int from, int to)
{
    int i = from;
    while (i < to) {
        if (html.at(i).isSpace()) {
            ++i;
            continue;
        }
        if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
            const int e = int(html.indexOf(QLatin1String("-->"), i + 4));
            if (e < 0 || e + 3 > to)
                return false;
            i = e + 3;
            continue;
        }
        return false;
    }
    return true;
}

// Takes the table whose opening tag starts at pos apart. *end is set past its
// closing tag (or to the end of the text when it has none). False when the
// table cannot be cut into rows safely.
bool readTable(const QString &html, int pos, const Tag &open, ReportBodyPart &part, int *end)
{
    const int n = int(html.size());
    part = ReportBodyPart();
    part.kind = ReportBodyPart::Table;
    part.open = html.mid(pos, open.end - pos);
    bool ok = true;
    int depth = 1;
    int i = open.end;
    int lastEnd = open.end; // end of the last piece taken (heading, row, section tag)
    int headStart = -1;
    int rowStart = -1;
    auto closeRow = [&](int at) {
        part.rows << html.mid(rowStart, at - rowStart);
        rowStart = -1;
        lastEnd = at;
    };
    while (true) {
        const int j = int(html.indexOf(QLatin1Char('<'), i));
        if (j < 0) {
            *end = n;
            return false;
        }
        Tag t;
        if (!readTag(html, j, t)) {
            i = j + 1;
            continue;
        }
        i = t.end;
        if (t.comment)
            continue;
        if (t.name == QLatin1String("table")) {
            depth += t.closing ? -1 : 1;
            if (depth == 0) {
                if (rowStart >= 0)
                    closeRow(j);
                if (headStart >= 0 || !onlyBlank(html, lastEnd, j))
                    ok = false;
                part.close = html.mid(j, t.end - j);
                *end = t.end;
                return ok;
            }
            continue;
        }
        if (depth != 1)
            continue;
        if (t.name == QLatin1String("thead")) {
            if (!t.closing) {
                if (rowStart >= 0)
                    closeRow(j);
                if (headStart >= 0 || !part.head.isEmpty() || !onlyBlank(html, lastEnd, j))
                    ok = false;
                headStart = j;
            } else if (headStart >= 0) {
                part.head = html.mid(headStart, t.end - headStart);
                headStart = -1;
                lastEnd = t.end;
            }
            continue;
        }
        if (headStart >= 0)
            continue;
        if (t.name == QLatin1String("tbody") || t.name == QLatin1String("tfoot")) {
            if (rowStart >= 0)
                closeRow(j);
            if (!onlyBlank(html, lastEnd, j))
                ok = false;
            lastEnd = t.end;
        } else if (t.name == QLatin1String("tr")) {
            if (!t.closing) {
                if (rowStart >= 0)
                    closeRow(j); // a row whose closing tag was left out
                else if (!onlyBlank(html, lastEnd, j))
                    ok = false;
                rowStart = j;
            } else if (rowStart >= 0) {
                closeRow(t.end);
            }
        } else if (rowStart < 0) {
            ok = false; // a caption, column group or stray markup between rows
        }
    }
}

} // namespace

QString ReportBodyPart::tableHtml(int from, int count, bool withHead) const
{
    QString out = open;
    if (withHead)
        out += head;
    const int to = count < 0 ? int(rows.size()) : std::min(int(rows.size()), from + count);
    for (int r = from; r < to; ++r)
        out += rows.at(r);
    out += close;
    return out;
}

QList<ReportBodyPart> splitReportBody(const QString &html)
{
    QList<ReportBodyPart> parts;
    auto addFlow = [&](int from, int to) {
        if (to <= from || onlyBlank(html, from, to))
            return;
        ReportBodyPart p;
        p.html = html.mid(from, to - from);
        parts << p;
    };
    // A style sheet or a wrapping element would not reach the parts laid out on
    // their own: such a body is laid out whole.
    QStringList open; // elements open around the current position
    int flowStart = 0;
    int i = 0;
    const int n = int(html.size());
    while (i < n) {
        const int j = int(html.indexOf(QLatin1Char('<'), i));
        if (j < 0)
            break;
        Tag t;
        if (!readTag(html, j, t)) {
            i = j + 1;
            continue;
        }
        if (t.comment || isVoid(t.name) || t.name == QLatin1String("html") || t.name == QLatin1String("body")) {
            i = t.end;
            continue;
        }
        if (t.name == QLatin1String("style") || t.name == QLatin1String("head")) {
            parts.clear();
            addFlow(0, n);
            return parts;
        }
        if (t.name == QLatin1String("table") && !t.closing) {
            // An open paragraph ends where a table starts; anything else still
            // open wraps the table, which then stays in its flow.
            while (!open.isEmpty() && open.last() == QLatin1String("p"))
                open.removeLast();
            ReportBodyPart table;
            int end = n;
            const bool cut = readTable(html, j, t, table, &end);
            if (cut && open.isEmpty()) {
                addFlow(flowStart, j);
                parts << table;
                flowStart = end;
            }
            i = end;
            continue;
        }
        if (t.closing) {
            const int k = int(open.lastIndexOf(t.name));
            if (k >= 0)
                open.erase(open.begin() + k, open.end());
        } else if (t.name == QLatin1String("p")) {
            // A new paragraph ends the one before it.
            while (!open.isEmpty() && open.last() == QLatin1String("p"))
                open.removeLast();
            open << t.name;
        } else {
            open << t.name;
        }
        i = t.end;
    }
    addFlow(flowStart, n);
    return parts;
}

} // namespace lumerak
