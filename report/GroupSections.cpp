/*
 * Lets this class, rather than the template engine, fill each `{{#groups}}{{>
 * partial}}{{/groups}}` block of a mustache-style template. take() walks the body and the partials
 * it reaches. It swaps each such block found outside any section for a section and partial named
 * by sectionName(), adds partials that print the raw value named by itemName(), and compiles each
 * block's partial, with the partials it reaches, into node trees. fill() then renders one block
 * from those trees against a Scope, following the engine's rules for cutting tags, standalone
 * lines, name lookup and emptiness. Templates with set-delimiter tags, odd names or any other tag
 * naming groups are declined.
 */
#include "report/GroupSections.h"
#include "report/RowSections.h"

#include <QSet>

#include <sstream>

namespace lumerak {

// One piece of a template as the engine cuts it: a run of text up to and
// with a line break, or a tag.
struct GroupSections::Token {
    // Delimiters marks a set-delimiter tag and Odd a tag whose name this class does not take;
    // parse() and take() decline both.
    enum Type { Text, Variable, Raw, Open, Inverted, Close, Comment, Partial, Delimiters, Odd };
    Type type = Text;
    QString text; // Text: the text itself
    QString name;
    // Offsets into the template, end one past the last character; a tag spans its braces, so
    // `{{{x}}}` at 0 gives 0 and 7.
    int start = 0, end = 0; // where it stands in the template
    bool eol = false;       // a text that ends a line
    bool blank = false;     // a text of blanks and line breaks only
    // Set by stripLines(); parse() declines such a partial.
    bool indented = false;  // a partial on a line of its own after blanks
};

namespace {

using Token = GroupSections::Token;
using Node = GroupSections::Node;

// An empty text counts as blank, since the loop never runs.
bool isBlank(QStringView text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            return false;
    return true;
}

// A tag's name as the engine reads it; names this class does not take
// (blank, with blanks or braces inside, ".", empty parts) make the tag Odd.
Token tagToken(const QString &t, int start, int end)
{
    Token tok;
    tok.start = start;
    tok.end = end;
    // Drops two braces on each side; for a triple tag end already takes the third closing brace,
    // so `{{{x}}}` gives "{x}".
    const QStringView inner = QStringView(t).mid(start + 2, end - start - 4);
    QStringView name;
    // A tag such as `{{=<% %>=}}` changes delimiters; it gets no name.
    if (!inner.isEmpty() && inner.front() == QLatin1Char('=') && inner.back() == QLatin1Char('=')) {
        tok.type = Token::Delimiters;
        return tok;
    }
    if (!inner.isEmpty() && inner.front() == QLatin1Char('{') && inner.back() == QLatin1Char('}')) {
        tok.type = Token::Raw;
        name = inner.mid(1, inner.size() - 2).trimmed();
    } else {
        const QStringView trimmed = inner.trimmed();
        const QChar c = trimmed.isEmpty() ? QChar() : trimmed.front();
        switch (c.unicode()) {
        case '>': tok.type = Token::Partial; break;
        case '^': tok.type = Token::Inverted; break;
        case '/': tok.type = Token::Close; break;
        case '&': tok.type = Token::Raw; break;
        case '#': tok.type = Token::Open; break;
        case '!': tok.type = Token::Comment; break;
        default: tok.type = Token::Variable; break;
        }
        // The sigil and the blanks around the name are dropped, so `{{# a }}` gives "a".
        name = tok.type == Token::Variable ? trimmed : trimmed.mid(1).trimmed();
    }
    // A comment keeps no name, so it can never turn Odd.
    if (tok.type == Token::Comment)
        return tok;
    tok.name = name.toString();
    bool odd = tok.name.isEmpty() || tok.name == QLatin1String(".");
    for (const QChar c : name)
        odd = odd || c.isSpace() || c == QLatin1Char('{') || c == QLatin1Char('}');
    // Partial names may hold dots freely; for any other tag "a..b" or "a." has an empty part and
    // is Odd.
    if (tok.type != Token::Partial)
        for (const QStringView part : name.split(QLatin1Char('.')))
            odd = odd || part.isEmpty();
    if (odd)
        tok.type = Token::Odd;
    return tok;
}

// Cuts a template as the engine does: text runs end at each line break, and a
// tag that ends the template is followed by an empty run that ends its line.
std::vector<Token> tokenize(const QString &t)
{
    std::vector<Token> out;
    // Cuts [from, to) into runs that each end at a line break or at to - 1; an empty range adds
    // nothing. For "ab\ncd" it adds "ab\n" (eol) and "cd" (not eol).
    auto text = [&](int from, int to) {
        int start = from;
        for (int i = from; i < to; ++i) {
            if (t.at(i) == QLatin1Char('\n') || i == to - 1) {
                Token tok;
                tok.text = t.mid(start, i + 1 - start);
                tok.start = start;
                tok.end = i + 1;
                tok.eol = t.at(i) == QLatin1Char('\n');
                tok.blank = isBlank(tok.text);
                out.push_back(std::move(tok));
                start = i + 1;
            }
        }
    };
    const int n = int(t.size());
    for (int cur = 0; cur < n;) {
        const int open = int(t.indexOf(QLatin1String("{{"), cur));
        // Searched from open + 1, so `{{}}` closes at open + 2 and gets an empty, Odd name.
        int close = open < 0 ? -1 : int(t.indexOf(QLatin1String("}}"), open + 1));
        if (open < 0 || close < 0) {
            text(cur, n);
            break;
        }
        // For `{{{x}}}` the first "}}" is at 4; with a brace after the opening pair and after the
        // closing pair, close moves to 5 and cur to 7, taking the third brace into the tag.
        if (open + 2 < n && t.at(open + 2) == QLatin1Char('{') && close + 2 < n && t.at(close + 2) == QLatin1Char('}'))
            ++close;
        text(cur, open);
        cur = close + 2;
        out.push_back(tagToken(t, open, cur));
        // Without this run the template's last line would have no eol token, and stripLines()
        // could not drop it.
        if (cur == n) {
            Token tok;
            tok.start = tok.end = n;
            tok.eol = tok.blank = true;
            out.push_back(tok);
        }
    }
    return out;
}

// Drops the lines that hold only section, comment and partial tags (any
// number of them) and blanks, with their line break, as the engine does.
void stripLines(std::vector<Token> &toks)
{
    // A line runs from lineBegin to its eol token; hasTag and nonSpace are gathered over that
    // line.
    size_t lineBegin = 0;
    bool hasTag = false, nonSpace = false;
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token::Type type = toks[i].type;
        // Variable and Raw tags count as content, since only text tokens are ever blank.
        if (type != Token::Text && type != Token::Variable && type != Token::Raw)
            hasTag = true;
        else if (!toks[i].blank)
            nonSpace = true;
        if (toks[i].eol) {
            // A line with a section, comment or partial tag and nothing but blanks besides is
            // standalone.
            if (hasTag && !nonSpace) {
                // Starts one past the line's first token so toks[c - 1] is always valid; a partial
                // after a blank run on such a line is indented.
                for (size_t c = lineBegin + 1; !toks[c].eol; ++c)
                    if (toks[c].type == Token::Partial && toks[c - 1].blank)
                        toks[c].indented = true;
                // Erases the blank runs, the line break among them, and keeps the tags; at the
                // line's end i is set one before it, so the outer ++i lands on the token after the
                // line.
                size_t c = lineBegin;
                for (;;) {
                    const bool end = toks[c].eol;
                    if (end)
                        i = c - 1;
                    if (toks[c].blank)
                        toks.erase(toks.begin() + qsizetype(c));
                    else
                        ++c;
                    if (end)
                        break;
                }
            }
            hasTag = nonSpace = false;
            lineBegin = i + 1;
        }
    }
}

// The tree of a template read by the engine's rules; false for what this class does not fill.
bool parse(const QString &text, std::vector<Node> &out, QStringList &partials)
{
    std::vector<Token> toks = tokenize(text);
    stripLines(toks);
    // A stack of the child lists being filled; a pointer stays valid because its parent list gets
    // no new node until the section closes and pops it.
    std::vector<std::vector<Node> *> open{&out};
    // Kept parallel to open; the empty entry stands for the root.
    QStringList names{QString()};
    for (const Token &tok : toks) {
        std::vector<Node> &list = *open.back();
        switch (tok.type) {
        case Token::Text:
            // Adjacent text runs merge into one node; an empty run adds no node.
            if (!list.empty() && list.back().kind == Node::Text)
                list.back().text += tok.text;
            else if (!tok.text.isEmpty())
                list.push_back(Node{Node::Text, tok.text, {}, {}});
            break;
        case Token::Variable:
        case Token::Raw:
            list.push_back(Node{tok.type == Token::Raw ? Node::Raw : Node::Escaped, {}, tok.name.split(QLatin1Char('.')), {}});
            break;
        case Token::Open:
        case Token::Inverted:
            list.push_back(Node{tok.type == Token::Open ? Node::Section : Node::Inverted, {}, tok.name.split(QLatin1Char('.')), {}});
            open.push_back(&list.back().children);
            names << tok.name;
            break;
        case Token::Close:
            // A close must name the innermost open section exactly; a close with none open fails.
            if (open.size() < 2 || names.last() != tok.name)
                return false;
            open.pop_back();
            names.removeLast();
            break;
        case Token::Comment:
            break;
        case Token::Partial:
            // An indented standalone partial is declined.
            if (tok.indented)
                return false;
            list.push_back(Node{Node::Partial, tok.name, {}, {}});
            if (!partials.contains(tok.name))
                partials << tok.name;
            break;
        case Token::Delimiters:
        case Token::Odd:
            return false;
        }
    }
    // A section left open fails the parse.
    return open.size() == 1;
}

// The engine's falsy rules: no value, empty text, zero, false, a missing or empty list; a Map is
// never empty.
bool isEmpty(const GroupSections::Value &v)
{
    using V = GroupSections::Value;
    switch (v.kind) {
    case V::None: return true;
    case V::Text: return v.text.isEmpty();
    case V::Int: return v.number == 0;
    case V::Real: return v.real == 0;
    case V::Bool: return !v.flag;
    case V::Map: return false;
    case V::List: return !v.list || v.list->empty();
    case V::Markup: return !v.flag;
    }
    return true;
}

// "groups" and paths under it such as "groups.x", but not "groupsX".
bool namesGroups(const QString &name)
{
    return name == QLatin1String("groups") || name.startsWith(QLatin1String("groups."));
}

} // namespace

// Section 2 is named "__groups2".
std::string GroupSections::sectionName(int section)
{
    return "__groups" + std::to_string(section);
}

// Each section's partial is a triple tag, so the value named by itemName() is printed without
// escaping.
QMap<QString, QString> GroupSections::addedPartials() const
{
    QMap<QString, QString> out;
    for (int i = 0; i < count(); ++i)
        out.insert(QString::fromStdString(sectionName(i)),
                   QLatin1String("{{{") + QLatin1String(itemName()) + QLatin1String("}}}"));
    return out;
}

// Breadth first from name through the partials it reaches. m_compiled[next] exists before the
// parse runs, so a partial reached again, itself included, is parsed once and cycles end.
bool GroupSections::compile(const QString &name, const QMap<QString, QString> &partials)
{
    QStringList pending{name};
    while (!pending.isEmpty()) {
        const QString next = pending.takeFirst();
        if (m_compiled.count(next) || !partials.contains(next))
            continue; // the engine prints nothing for a partial it does not have
        QStringList reached;
        if (!parse(partials.value(next), m_compiled[next], reached))
            return false;
        pending << reached;
    }
    return true;
}

bool GroupSections::take(QString &body, QMap<QString, QString> &partials)
{
    // Each take() starts from nothing, so trees from an earlier template never linger.
    m_sections.clear();
    m_compiled.clear();
    struct Found {
        QString text; // the text's name; empty for the body
        int start, end, section;
    };
    std::vector<Found> found;
    // The texts the engine fills: the body and the partials it reaches; a
    // group section is taken only in those reached outside any section.
    QSet<QString> seenTop, seenInner;
    struct Visit {
        QString name;
        bool top;
    };
    std::vector<Visit> pending{{QString(), true}};
    seenTop.insert(QString());
    while (!pending.empty()) {
        const Visit v = pending.back();
        pending.pop_back();
        // Only names present in partials are queued, so operator[] adds no entry here.
        const QString &text = v.name.isEmpty() ? body : partials[v.name];
        // No stripLines() here: the offsets must be those of the raw text, for the replacement
        // below.
        const std::vector<Token> toks = tokenize(text);
        int depth = 0;
        for (size_t i = 0; i < toks.size(); ++i) {
            const Token &tok = toks[i];
            if (tok.type == Token::Delimiters || tok.type == Token::Odd)
                return false;
            const bool groupTag = tok.type != Token::Text && tok.type != Token::Comment && tok.type != Token::Partial
                                  && namesGroups(tok.name);
            // The block must be exactly `{{#groups}}{{> row}}{{/groups}}` with nothing between its
            // tags, outside any section, in a top-level text; `{{#groups}} {{> row}}{{/groups}}`
            // fails the match and is then declined below.
            if (groupTag && tok.type == Token::Open && i + 2 < toks.size() && toks[i + 1].type == Token::Partial
                && toks[i + 1].start == tok.end && toks[i + 2].type == Token::Close && toks[i + 2].name == tok.name
                && toks[i + 2].start == toks[i + 1].end && tok.name == QLatin1String("groups") && depth == 0 && v.top) {
                const QString partial = toks[i + 1].name;
                int section = 0;
                // Blocks naming the same partial share one section, so two `row` blocks both get
                // index 0.
                while (section < count() && m_sections.at(section) != partial)
                    ++section;
                if (section == count())
                    m_sections.push_back(partial);
                found.push_back({v.name, tok.start, toks[i + 2].end, section});
                i += 2;
                continue;
            }
            if (groupTag)
                return false; // a group section the engine must fill
            if (tok.type == Token::Open || tok.type == Token::Inverted)
                ++depth;
            else if (tok.type == Token::Close)
                --depth;
            else if (tok.type == Token::Partial && partials.contains(tok.name)) {
                const bool top = v.top && depth == 0;
                QSet<QString> &seen = top ? seenTop : seenInner;
                if (!seen.contains(tok.name)) {
                    seen.insert(tok.name);
                    pending.push_back({tok.name, top});
                }
            }
        }
    }
    // Every false return comes before any edit, so body and partials are left as they were given.
    if (found.empty())
        return false;
    // A copy, so that compile() reads the partials as given while they change below.
    const QMap<QString, QString> original = partials;
    for (const QString &p : m_sections)
        if (!compile(p, original)) {
            m_sections.clear();
            m_compiled.clear();
            return false;
        }
    // From the end of each text, so that the places found stay right.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        // Each text's blocks are found in rising order and a top text is walked once, so going
        // backwards edits each text from its end.
        QString &text = it->text.isEmpty() ? body : partials[it->text];
        const QString name = QString::fromStdString(sectionName(it->section));
        text.replace(it->start, it->end - it->start,
                     QLatin1String("{{#") + name + QLatin1String("}}{{> ") + name + QLatin1String("}}{{/") + name
                         + QLatin1String("}}"));
    }
    // Added only after every compile has succeeded.
    const QMap<QString, QString> added = addedPartials();
    for (auto it = added.begin(); it != added.end(); ++it)
        partials.insert(it.key(), it.value());
    return true;
}

// Returns false, with out left empty, when any segment of the path is not found.
bool GroupSections::lookup(const QStringList &path, const std::vector<const Scope *> &stack, Value &out) const
{
    out = Value();
    bool found = false;
    // The first segment is sought from the innermost scope outward.
    for (auto it = stack.rbegin(); it != stack.rend() && !found; ++it)
        found = (*it)->find(path.first(), out);
    if (!found) {
        out = Value();
        return false;
    }
    // Later segments are sought only inside the Map found so far; there is no falling back to an
    // outer scope once the first segment matched.
    for (int i = 1; i < path.size(); ++i) {
        const std::shared_ptr<const Scope> map = out.kind == Value::Map ? out.map : nullptr;
        out = Value();
        if (!map || !map->find(path.at(i), out)) {
            out = Value();
            return false;
        }
    }
    return true;
}

void GroupSections::render(const std::vector<Node> &nodes, std::vector<const Scope *> &stack, QString &out) const
{
    for (const Node &n : nodes) {
        switch (n.kind) {
        case Node::Text:
            out += n.text;
            break;
        case Node::Escaped:
        case Node::Raw: {
            Value v;
            lookup(n.path, stack, v);
            switch (v.kind) {
            // Only Escaped nodes pass text through RowSections::escape; Raw nodes print it as it
            // is.
            case Value::Text: out += n.kind == Node::Raw ? v.text : RowSections::escape(v.text); break;
            case Value::Int: out += QString::number(v.number); break;
            case Value::Real: {
                std::ostringstream text;
                // The stream's default format gives six significant digits: 2.5 prints "2.5",
                // 1234567.0 prints "1.23457e+06".
                text << v.real;
                out += QString::fromStdString(text.str());
                break;
            }
            case Value::Bool: out += v.flag ? QLatin1String("true") : QLatin1String("false"); break;
            // Markup is written out, and escaped as a whole when the tag is an escaped one.
            case Value::Markup:
                if (n.kind == Node::Raw) {
                    v.write(out);
                } else {
                    QString text;
                    v.write(text);
                    out += RowSections::escape(text);
                }
                break;
            // No value, a Map or a List prints nothing.
            default: break;
            }
            break;
        }
        case Node::Section: {
            Value v;
            lookup(n.path, stack, v);
            if (isEmpty(v))
                break;
            // Each list item becomes the innermost scope for one pass over the children.
            if (v.kind == Value::List) {
                v.list->each([&](const Scope &item) {
                    stack.push_back(&item);
                    render(n.children, stack, out);
                    stack.pop_back();
                });
            } else if (v.kind == Value::Map) {
                stack.push_back(v.map.get());
                render(n.children, stack, out);
                stack.pop_back();
            } else {
                render(n.children, stack, out); // a text, number or true: nothing to look up in it
            }
            break;
        }
        case Node::Inverted: {
            Value v;
            lookup(n.path, stack, v);
            if (isEmpty(v))
                render(n.children, stack, out);
            break;
        }
        case Node::Partial: {
            // A partial that was never compiled prints nothing.
            const auto p = m_compiled.find(n.text);
            if (p != m_compiled.end())
                render(p->second, stack, out);
            break;
        }
        }
    }
}

// Renders the tree of `{{#groups}}{{> partial}}{{/groups}}` with top as the only scope, so groups
// is sought in top alone; a list repeats the partial once per item.
void GroupSections::fill(int section, const Scope &top, QString &out) const
{
    const std::vector<Node> groups{
        Node{Node::Section, {}, {QStringLiteral("groups")}, {Node{Node::Partial, m_sections.at(section), {}, {}}}}};
    std::vector<const Scope *> stack{&top};
    render(groups, stack, out);
}

} // namespace lumerak
