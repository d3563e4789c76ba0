// GroupSections: the group sections of a report template
// ({{#groups}}{{> _group}}{{/groups}}) filled by the program instead of the
// template engine. The engine copies each group's context every time it
// enters it (the group, its subtotal, each subtotal cell), which makes a
// stock card of tens of thousands of products spend seconds on copies.
//
// take() looks at the texts the engine fills (the body and the partials it
// reaches outside any section): when every group section in them has the
// form {{#groups}}{{> partial}}{{/groups}}, each is renamed to a section of
// one item that prints the text the program filled, with the same tags on
// its line, so lines of their own are dropped as before. The partial and the
// partials it reaches are read here with the engine's own rules (a line of
// section, comment and partial tags alone is dropped, escaping, sections on
// lists, maps, texts, numbers and true/false, dotted names, a name looked up
// from the innermost context outwards) and filled over scopes the caller
// (ReportRenderer) gives, so the text comes out the same to the character; a
// group's rows are written straight where the template prints {{{rowsHtml}}}.
// Anything else (a group section of another form or inside another section,
// new delimiters, {{.}}, an indented partial on a line of its own, a section
// not closed) leaves the whole template to the engine.
//   GroupSections gs;
//   if (gs.take(body, partials))
//       for (int i = 0; i < gs.count(); ++i)
//           context[GroupSections::sectionName(i)] = ... gs.fill(i, topScope) ...
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumerak {

class GroupSections {
public:
    class Scope;
    class Items;
    // What a scope gives for a name.
    struct Value {
        // Markup: a text written straight where it is printed (by `write`);
        // `flag` tells whether it writes anything.
        enum Kind { None, Text, Int, Real, Bool, Map, List, Markup };
        Kind kind = None;
        QString text;
        std::function<void(QString &out)> write;
        long long number = 0;
        double real = 0;
        bool flag = false;
        std::shared_ptr<const Scope> map;
        std::shared_ptr<const Items> list;
    };
    // One context: a group, a subtotal line, a cell, the report's own values.
    class Scope {
    public:
        virtual ~Scope() = default;
        // False when this context has no value of that name (the name is
        // then looked up in the context around it).
        virtual bool find(const QString &name, Value &out) const = 0;
    };
    // A list: a section on it is filled once per item.
    class Items {
    public:
        virtual ~Items() = default;
        virtual bool empty() const = 0;
        virtual void each(const std::function<void(const Scope &)> &fill) const = 0;
    };

    // Rewrites the texts the engine fills; false (texts left as they were)
    // when the template has a group section this class cannot fill.
    bool take(QString &body, QMap<QString, QString> &partials);

    int count() const { return int(m_sections.size()); }
    // The name the rewritten template gives a group section and its partial;
    // the engine finds under it a list of one item (none when the text is
    // empty) whose itemName() holds the filled text.
    static std::string sectionName(int section);
    static const char *itemName() { return "__groupsText"; }
    // The partials to add to the engine's: one per section, printing the text.
    QMap<QString, QString> addedPartials() const;

    // Appends group section `section` filled in the report's context `top`
    // (which gives the list of groups under "groups").
    void fill(int section, const Scope &top, QString &out) const;

    // A piece of a partial as the engine reads it.
    struct Node {
        enum Kind { Text, Escaped, Raw, Section, Inverted, Partial };
        Kind kind = Text;
        QString text;      // Text: the text; Partial: the partial's name
        QStringList path;  // the name, split at its dots
        std::vector<Node> children;
    };
    struct Token;

private:
    bool compile(const QString &name, const QMap<QString, QString> &partials);
    void render(const std::vector<Node> &nodes, std::vector<const Scope *> &stack, QString &out) const;
    bool lookup(const QStringList &path, const std::vector<const Scope *> &stack, Value &out) const;

    std::vector<QString> m_sections;               // the partial each section fills per group
    std::map<QString, std::vector<Node>> m_compiled; // every partial reached from them
};

} // namespace lumerak
