/*
 * Turns the per-row part of each {{#rows}} section of a report template into a small tree of
 * nodes, so a row is filled here rather than by the template engine. take() walks the tags with
 * Tag, parses each section's content with parse(), which numbers the "f.<field>" names through
 * fieldOf(), and keeps it as a Section. It then rewrites the template so the section loops over a
 * generated name and prints one triple-brace item per row. fill() later prints a section's nodes
 * for one row, from one text per numbered field and the row's HTML for "html". When take() meets
 * what it cannot handle, it restores the sections, fields and html flag and leaves the text as it
 * was.
 */
#include "report/RowSections.h"

namespace lumerak {

namespace {

const QLatin1String rowsName("rows");

} // namespace

// One {{...}} tag of a template. kind: '#', '^', '/', '!', '>', '=', '&',
// '{' (triple braces), ' ' (a plain value) or '?' (not closed).
struct RowSections::Tag {
    // Positions of the "{{" and just past the closing braces; for an unclosed tag ('?') end is the
    // end of the text.
    int start = -1, end = -1;
    QChar kind;
    QString name;

    // Finds the first tag at or after `from`, false when no "{{" is left: in "a{{#f.Kode}}b" from
    // 0 it gives start 1, kind '#', name "f.Kode" and end 12.
    bool next(const QString &t, int from)
    {
        start = t.indexOf(QLatin1String("{{"), from);
        if (start < 0)
            return false;
        // Triple braces are checked first, so "{{{x}}}" is read as kind '{' and not as "{{"
        // followed by "{x".
        if (start + 2 < t.size() && t.at(start + 2) == QLatin1Char('{')) {
            const int e = t.indexOf(QLatin1String("}}}"), start + 3);
            if (e < 0) {
                kind = QLatin1Char('?');
                end = int(t.size());
                return true;
            }
            kind = QLatin1Char('{');
            name = t.mid(start + 3, e - start - 3).trimmed();
            end = e + 3;
            return true;
        }
        const int e = t.indexOf(QLatin1String("}}"), start + 2);
        if (e < 0) {
            kind = QLatin1Char('?');
            end = int(t.size());
            return true;
        }
        const QString inner = t.mid(start + 2, e - start - 2);
        end = e + 2;
        // The first character inside picks the kind; an empty tag or any other first character is
        // a plain value named by the whole trimmed text.
        if (!inner.isEmpty() && QStringLiteral("#^/!>=&").contains(inner.at(0))) {
            kind = inner.at(0);
            name = inner.mid(1).trimmed();
        } else {
            kind = QLatin1Char(' ');
            name = inner.trimmed();
        }
        return true;
    }

    // A section, comment, partial or delimiter tag alone on its line (but for
    // blanks) is printed without its line, as the template engine does: the
    // range [lineFrom, lineTo) is that line with its line break.
    bool standalone(const QString &t, int *lineFrom = nullptr, int *lineTo = nullptr) const
    {
        // Value tags (' ', '&', '{') never stand alone, whatever surrounds them.
        if (!QStringLiteral("#^/!>=").contains(kind))
            return false;
        auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
        int from = start;
        while (from > 0 && blank(t.at(from - 1)))
            --from;
        // The start of the text counts as the start of a line, so a tag at position 0 may stand
        // alone.
        if (from > 0 && t.at(from - 1) != QLatin1Char('\n'))
            return false;
        int to = end;
        while (to < t.size() && blank(t.at(to)))
            ++to;
        // The end of the text counts as a line end; a '\r' not followed by '\n' keeps the tag from
        // standing alone.
        if (to < t.size()) {
            if (t.at(to) == QLatin1Char('\n'))
                to += 1;
            else if (t.at(to) == QLatin1Char('\r') && to + 1 < t.size() && t.at(to + 1) == QLatin1Char('\n'))
                to += 2;
            else
                return false;
        }
        if (lineFrom)
            *lineFrom = from;
        if (lineTo)
            *lineTo = to;
        return true;
    }
};

std::string RowSections::sectionName(int section)
{
    // Section 2 is named "__rows2".
    return "__rows" + std::to_string(section);
}

QString RowSections::escape(const QString &value)
{
    // Most values need no escaping, so the first loop only looks for the first special character
    // and returns the value uncopied when there is none; "a<b" becomes "a&lt;b".
    qsizetype i = 0;
    for (; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        if (c == '&' || c == '\'' || c == '"' || c == '<' || c == '>' || c == '/')
            break;
    }
    if (i == value.size())
        return value;
    QString out = value.left(i);
    out.reserve(value.size() + 16);
    for (; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '/': out += QLatin1String("&#x2F;"); break;
        default: out += c;
        }
    }
    return out;
}

int RowSections::fieldOf(const QString &name)
{
    // "html" stands for the row's whole HTML: it gets -1 and marks that the template uses it.
    if (name == QLatin1String("html")) {
        m_usesHtml = true;
        return -1;
    }
    // Only "f.<field>" with no further dot is a row field; "f." and "f.a.b" give -2, which parse()
    // refuses.
    if (!name.startsWith(QLatin1String("f.")) || name.size() < 3 || name.indexOf(QLatin1Char('.'), 2) >= 0)
        return -2;
    const QString field = name.mid(2);
    // Fields are numbered in the order first seen, case-sensitively, and a repeated name reuses
    // its number: "f.Kode", "f.Nama", "f.Kode" give 0, 1, 0.
    int k = int(m_fields.indexOf(field));
    if (k < 0) {
        k = int(m_fields.size());
        m_fields << field;
    }
    return k;
}

bool RowSections::parse(const QString &t, int from, int to, std::vector<Node> &out)
{
    // The open sections, innermost last, each with the list it fills and its name.
    std::vector<std::pair<std::vector<Node> *, QString>> open{{&out, QString()}};
    Tag tag;
    int pos = from;
    for (;;) {
        // A tag starting at or past `to` belongs after the section, so the rest up to `to` is
        // plain text.
        const bool has = tag.next(t, pos) && tag.start < to;
        const int textEnd = has ? tag.start : to;
        if (textEnd > pos) {
            Node n;
            n.text = t.mid(pos, textEnd - pos);
            open.back().first->push_back(std::move(n));
        }
        if (!has)
            break;
        // Lines the engine would drop are not worth the trouble here.
        if (tag.end > to || tag.standalone(t))
            return false;
        const char kind = char(tag.kind.unicode());
        if (kind == '!') {
            // a comment prints nothing
        } else if (kind == '#' || kind == '^') {
            const int field = fieldOf(tag.name);
            if (field < -1)
                return false;
            Node n;
            n.kind = kind == '#' ? Node::Section : Node::Inverted;
            n.field = field;
            std::vector<Node> *list = open.back().first;
            list->push_back(std::move(n));
            // The pointer into the new node's children stays valid because nothing is added to the
            // parent list while this section is open.
            open.emplace_back(&list->back().children, tag.name);
        } else if (kind == '/') {
            // The closing tag must name the innermost open section; a close with nothing open
            // refuses.
            if (open.size() < 2 || open.back().second != tag.name)
                return false;
            open.pop_back();
        } else if (kind == ' ' || kind == '&' || kind == '{') {
            const int field = fieldOf(tag.name);
            if (field < -1)
                return false;
            Node n;
            n.kind = kind == ' ' ? Node::Escaped : Node::Raw;
            n.field = field;
            open.back().first->push_back(std::move(n));
        } else {
            return false; // a partial, new delimiters, a tag not closed
        }
        pos = tag.end;
    }
    // A section still open at `to` makes the whole content refused.
    return open.size() == 1;
}

bool RowSections::take(QString &text)
{
    // Copies of the state before this call, so refuse() can undo every section taken so far.
    const std::vector<Section> sectionsBefore = m_sections;
    const QStringList fieldsBefore = m_fields;
    const bool htmlBefore = m_usesHtml;
    auto refuse = [&] {
        m_sections = sectionsBefore;
        m_fields = fieldsBefore;
        m_usesHtml = htmlBefore;
        return false;
    };
    QString out;
    int copied = 0, pos = 0;
    Tag tag;
    while (tag.next(text, pos)) {
        // An unclosed tag or a change of delimiters anywhere refuses the whole template.
        if (tag.kind == QLatin1Char('?') || tag.kind == QLatin1Char('='))
            return refuse();
        if (tag.name != rowsName) {
            pos = tag.end;
            continue;
        }
        if (tag.kind != QLatin1Char('#'))
            return refuse(); // the rows named otherwise than as a section
        Tag close;
        bool closed = false;
        // The first later tag named "rows" must be its closing tag; a nested {{#rows}} refuses.
        for (int q = tag.end; close.next(text, q); q = close.end) {
            if (close.kind == QLatin1Char('?') || close.kind == QLatin1Char('='))
                return refuse();
            if (close.name == rowsName) {
                closed = close.kind == QLatin1Char('/');
                break;
            }
        }
        if (!closed)
            return refuse();
        int openLineFrom = 0, openLineTo = 0, closeLineFrom = 0, closeLineTo = 0;
        const bool openAlone = tag.standalone(text, &openLineFrom, &openLineTo);
        const bool closeAlone = close.standalone(text, &closeLineFrom, &closeLineTo);
        // What is printed per row: after the opening tag's line when that
        // stands alone, up to the closing tag's line when that does.
        const int from = openAlone ? openLineTo : tag.end;
        const int to = closeAlone ? closeLineFrom : close.start;
        // "{{#rows}}{{/rows}}" gives from equal to to, so it is skipped and stays in the template
        // unchanged.
        if (to <= from) { // nothing printed per row: left to the engine
            pos = close.end;
            continue;
        }
        const QString content = text.mid(from, to - from);
        // The content's last line break stays in the template, so the closing
        // tag still stands on its own line and is dropped as before.
        QString lineBreak;
        if (closeAlone)
            lineBreak = content.endsWith(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        Section section;
        // Length (0, 1 or 2) of the line break that ends the content; the parsed nodes still end
        // with it.
        section.trailing = int(lineBreak.size());
        if (!parse(text, from, to, section.nodes))
            return refuse();
        const QString name = QString::fromStdString(sectionName(count()));
        m_sections.push_back(std::move(section));
        // Everything around the content is copied as it was (blanks and breaks of the tags' own
        // lines included); only the two tags are renamed and the content is replaced by one item
        // tag plus the kept line break.
        out += QStringView(text).mid(copied, tag.start - copied);
        out += QLatin1String("{{#") + name + QLatin1String("}}");
        out += QStringView(text).mid(tag.end, from - tag.end);
        out += QLatin1String("{{{") + QLatin1String(itemName()) + QLatin1String("}}}") + lineBreak;
        out += QStringView(text).mid(to, close.start - to);
        out += QLatin1String("{{/") + name + QLatin1String("}}");
        copied = close.end;
        pos = close.end;
    }
    // The text is replaced only when at least one section was taken; otherwise it stays as given.
    if (copied > 0) {
        out += QStringView(text).mid(copied);
        text = out;
    }
    return true;
}

void RowSections::fillNodes(const std::vector<Node> &nodes, const std::vector<QString> &texts, const QString &rowHtml,
                            QString &out)
{
    for (const Node &n : nodes) {
        if (n.kind == Node::Text) {
            out += n.text;
            continue;
        }
        // A negative field means "html"; otherwise `texts` must hold a text for every number
        // fieldOf() handed out.
        const QString &value = n.field < 0 ? rowHtml : texts.at(n.field);
        switch (n.kind) {
        case Node::Escaped: out += escape(value); break;
        case Node::Raw: out += value; break;
        case Node::Section:
            // A section prints its children once when its value is not empty; there is no loop
            // over lists. An inverted one prints them only when it is empty.
            if (!value.isEmpty())
                fillNodes(n.children, texts, rowHtml, out);
            break;
        case Node::Inverted:
            if (value.isEmpty())
                fillNodes(n.children, texts, rowHtml, out);
            break;
        case Node::Text: break;
        }
    }
}

void RowSections::fill(int section, const std::vector<QString> &texts, const QString &rowHtml, QString &out) const
{
    // std::vector::at throws std::out_of_range for a section number that was never taken.
    fillNodes(m_sections.at(section).nodes, texts, rowHtml, out);
}

} // namespace lumerak
