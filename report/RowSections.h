// RowSections: the row sections of a report template ({{#rows}} ... {{/rows}})
// filled by the program instead of the template engine. The engine copies a
// row's context each time it enters it, which makes a statement of a few
// hundred rows cost more than reading them. A template is taken apart here
// when every row section in it prints only the row's own values ({{f.Name}},
// {{{f.Name}}}, {{html}}, sections and inverted sections on them, comments):
// each section is then renamed and given one line that prints the rows the
// program filled, keeping the lines around it as they were, so the engine
// still fills the rest of the template and the text comes out the same to
// the character. A template with anything else in a row section (a partial,
// a value of the group, new delimiters, a tag alone on its line inside it) is
// left whole to the engine.
//   RowSections rs;
//   QString body = tmpl.body;
//   if (rs.take(body)) ...   // body now names sectionName(0) .. sectionName(count() - 1)
//   rs.fill(0, textsOfTheRow, rowHtml, out);   // texts: one per rs.fields(), in that order
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace lumerak {

class RowSections {
public:
    // Takes the row sections out of a template body or partial. False when a
    // row section cannot be filled here; the text is then left as it was.
    // A section with nothing in it is left to the engine.
    bool take(QString &text);

    int count() const { return int(m_sections.size()); }
    // The name a section goes by in the rewritten template; the engine finds
    // under it a list of one item (none when there are no rows) whose
    // itemName() holds the filled rows.
    static std::string sectionName(int section);
    static const char *itemName() { return "__rowsText"; }
    // The row's values the sections print, by name ("f.Name" gives "Name").
    const QStringList &fields() const { return m_fields; }
    // Whether a section prints the row's markup ({{html}}).
    bool usesHtml() const { return m_usesHtml; }

    // Appends section `section` filled for one row: `texts` holds the row's
    // text of each of fields() (empty where the row has no such value).
    void fill(int section, const std::vector<QString> &texts, const QString &rowHtml, QString &out) const;
    // The characters the section's last line break takes: the filled rows of
    // a section lose that many at their end (the rewritten template prints it).
    int trailing(int section) const { return m_sections.at(section).trailing; }

    // Escapes a value as the template engine does for {{name}}.
    static QString escape(const QString &value);

private:
    struct Node {
        enum Kind { Text, Escaped, Raw, Section, Inverted };
        Kind kind = Text;
        QString text;
        int field = -1; // index into m_fields; -1: the row's html
        std::vector<Node> children;
    };
    struct Section {
        std::vector<Node> nodes;
        int trailing = 0;
    };
    struct Tag;
    bool parse(const QString &text, int from, int to, std::vector<Node> &out);
    int fieldOf(const QString &name); // -2 when the name is not the row's own
    static void fillNodes(const std::vector<Node> &nodes, const std::vector<QString> &texts, const QString &rowHtml,
                          QString &out);

    std::vector<Section> m_sections;
    QStringList m_fields;
    bool m_usesHtml = false;
};

} // namespace lumerak
