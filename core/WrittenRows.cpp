/*
 * Reads one SQL write statement, with its bound values, to find the table it writes and, where the
 * statement names them outright, the key values (and scope values) of the rows it touches.
 * tokensOf splits the text into tokens, each with its parenthesis depth, and numbers each '?' mark
 * by its place among the values. Reader picks update, remove, insert or within by the first word.
 * table() asks the keyColumn callback for the table's columns: the last is the key, and the first,
 * when there are two or more, is the scope. WrittenRows::named is set only where the keys were
 * found in a WHERE or a VALUES list; otherwise the kind and table alone come back, and a statement
 * that is no write, or whose table has no key column, gives an empty WrittenRows.
 */
#include "WrittenRows.h"

#include <vector>

namespace lumerak {

namespace {

struct Token {
    enum Type { Word, Quoted, Mark, Text, Number, Symbol };
    Type type = Symbol;
    QString text;  // a word or symbol as written; a string's or quoted name's content
    int mark = -1; // a Mark's place among the statement's values
    int depth = 0; // parentheses around it ('(' and ')' count as outside)
};

// Blanks and both kinds of comment are dropped. Marks are counted in order, so the third '?' reads
// values[2]. A number takes any run of digits and dots, so "1.2.3" is one token. Any other
// character is a Symbol of its own, which makes "<=" two symbols. For "WHERE (a = ?)", '(' and ')'
// sit at depth 0 and a, = and ? sit at depth 1.
std::vector<Token> tokensOf(const QString &sql)
{
    std::vector<Token> out;
    int depth = 0, marks = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // A quoted piece up to its closing quote; a doubled quote stands for one.
    auto quoted = [&](QChar quote) {
        QString text;
        for (++i; i < n; ++i) {
            if (sql[i] == quote) {
                if (i + 1 < n && sql[i + 1] == quote) {
                    text += quote;
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            text += sql[i];
        }
        return text;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The newline that ends the comment is then skipped as a blank.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            // A block comment that is never closed ends the statement.
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'') {
            out.push_back({Token::Text, quoted(c), -1, depth});
        } else if (c == u'"') {
            out.push_back({Token::Quoted, quoted(c), -1, depth});
        } else if (c == u'?') {
            out.push_back({Token::Mark, QStringLiteral("?"), marks++, depth});
            ++i;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype from = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
                ++i;
            out.push_back({Token::Word, sql.mid(from, i - from), -1, depth});
        } else if (c.isDigit()) {
            const qsizetype from = i;
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            out.push_back({Token::Number, sql.mid(from, i - from), -1, depth});
        } else {
            // ')' is counted down before it is stored, so it carries the same depth as its '('.
            if (c == u')')
                --depth;
            out.push_back({Token::Symbol, QString(c), -1, depth});
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    return out;
}

// An index past the end reads as false, so callers can look ahead without checking the size.
bool isWord(const std::vector<Token> &t, size_t i, const char *word)
{
    return i < t.size() && t[i].type == Token::Word && t[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const std::vector<Token> &t, size_t i, char16_t symbol)
{
    return i < t.size() && t[i].type == Token::Symbol && t[i].text == QChar(symbol);
}

bool isName(const std::vector<Token> &t, size_t i)
{
    return i < t.size() && (t[i].type == Token::Word || t[i].type == Token::Quoted);
}

class Reader {
public:
    Reader(const QString &sql, const QVariantList &values, const WrittenRows::KeyColumn &keyColumn)
        : m_t(tokensOf(sql)), m_values(values), m_keyColumn(keyColumn)
    {
    }

    WrittenRows read()
    {
        // SELECT, or anything else that does not start with one of these words, gives an empty
        // result.
        if (isWord(m_t, 0, "UPDATE"))
            return update();
        if (isWord(m_t, 0, "DELETE"))
            return remove();
        if (isWord(m_t, 0, "INSERT"))
            return insert();
        if (isWord(m_t, 0, "WITH"))
            return within();
        return {};
    }

private:
    // The table named at `i` (a schema before it passed over); `i` left after it.
    bool table(size_t &i)
    {
        // For "s.t" the name after the dot is kept. Columns {"Periode","Kode"} give the key Kode
        // and the scope Periode; {"Kode"} gives the key Kode and no scope. An empty list leaves
        // the key empty, and false then makes the caller give up.
        if (!isName(m_t, i))
            return false;
        if (isSymbol(m_t, i + 1, u'.') && isName(m_t, i + 2))
            i += 2;
        m_out.table = m_t[i].text;
        const QStringList columns = m_keyColumn(m_out.table);
        m_key = columns.value(columns.size() - 1);
        m_scope = columns.size() > 1 ? columns.first() : QString();
        ++i;
        return !m_key.isEmpty();
    }

    // An alias after the table, with or without AS; `i` left after it.
    void alias(size_t &i, const char *next)
    {
        // A bare name is taken as the alias unless it is the word expected next; SET and WHERE are
        // Words, so they would otherwise be swallowed.
        if (isWord(m_t, i, "AS"))
            i += 2;
        else if (isName(m_t, i) && !isWord(m_t, i, next))
            ++i;
    }

    // A value token as its key text; false when it names no value.
    bool valueOf(size_t i, QStringList *keys) const
    {
        // A mark past the end of the values names nothing. A literal keeps its text as written, so
        // '12' and 12 both give "12".
        if (i >= m_t.size())
            return false;
        const Token &v = m_t[i];
        if (v.type == Token::Mark) {
            if (v.mark >= m_values.size())
                return false;
            *keys << m_values.at(v.mark).toString();
            return true;
        }
        if (v.type == Token::Text || v.type == Token::Number) {
            *keys << v.text;
            return true;
        }
        return false;
    }

    bool isColumn(size_t i, const QString &column) const
    {
        return !column.isEmpty() && isName(m_t, i) && m_t[i].text.compare(column, Qt::CaseInsensitive) == 0;
    }

    // One condition of the WHERE's top, tokens [from, to): "c = v" or
    // "c IN (v, ...)" on the column, perhaps qualified; the values it names.
    bool condition(const QString &column, size_t from, size_t to, QStringList *keys) const
    {
        // The qualifier is skipped, as in "t.Kode = ?". The '=' form must be exactly three tokens,
        // so "Kode = ? + 1" fails. In an IN list, values and commas alternate: "Kode IN (?, 'A')"
        // gives two keys, and "IN ()" gives none and fails.
        if (isName(m_t, from) && isSymbol(m_t, from + 1, u'.'))
            from += 2;
        if (!isColumn(from, column))
            return false;
        if (isSymbol(m_t, from + 1, u'='))
            return from + 3 == to && valueOf(from + 2, keys);
        if (!isWord(m_t, from + 1, "IN") || !isSymbol(m_t, from + 2, u'(') || !isSymbol(m_t, to - 1, u')'))
            return false;
        QStringList listed;
        for (size_t i = from + 3; i < to - 1; i += 2) {
            if (!valueOf(i, &listed))
                return false;
            if (i + 1 != to - 1 && !isSymbol(m_t, i + 1, u','))
                return false;
        }
        *keys = listed;
        return !listed.isEmpty();
    }

    // The WHERE from `i` on (its word at `i`): the keys of its condition on the key column.
    void where(size_t i)
    {
        if (!isWord(m_t, i, "WHERE"))
            return;
        // Only tokens at the WHERE's own depth split or end it, so a subquery's AND or OR is
        // passed over.
        const int top = m_t[i].depth;
        size_t from = ++i, end = m_t.size();
        std::vector<std::pair<size_t, size_t>> conditions;
        bool between = false;
        for (; i < m_t.size(); ++i) {
            if (m_t[i].depth != top)
                continue;
            if (isWord(m_t, i, "RETURNING") || isWord(m_t, i, "ORDER") || isWord(m_t, i, "LIMIT") ||
                isSymbol(m_t, i, u';')) {
                end = i;
                break;
            }
            if (isWord(m_t, i, "OR"))
                return; // rows of either side: no one condition bounds them
            // The AND of a BETWEEN is no separator. "d BETWEEN 1 AND 5 AND Kode = ?" gives two
            // conditions, and the second holds the key.
            if (isWord(m_t, i, "BETWEEN"))
                between = true;
            else if (isWord(m_t, i, "AND")) {
                if (between) {
                    between = false;
                    continue;
                }
                conditions.push_back({from, i});
                from = i + 1;
            }
        }
        conditions.push_back({from, std::min(i, end)});
        QStringList keys, scopes;
        // A table without a scope counts its scope as found already. The first condition that fits
        // the key gives the keys, and the first that fits the scope gives the scopes; rows are
        // named only when both were found.
        bool keyFound = false, scopeFound = m_scope.isEmpty();
        for (const auto &[a, b] : conditions) {
            if (!keyFound)
                keyFound = condition(m_key, a, b, &keys);
            if (!scopeFound)
                scopeFound = condition(m_scope, a, b, &scopes);
        }
        if (keyFound && scopeFound)
            named(scopes, keys);
    }

    // The rows of a key named by its columns' values: every pair, by scope first.
    void named(const QStringList &scopes, const QStringList &keys)
    {
        // Two parallel lists of every pair: scopes {A,B} with keys {1,2} give (A,1), (A,2), (B,1),
        // (B,2).
        m_out.named = true;
        if (m_scope.isEmpty()) {
            m_out.keys = keys;
            return;
        }
        for (const QString &s : scopes)
            for (const QString &k : keys) {
                m_out.scopes << s;
                m_out.keys << k;
            }
    }

    // "UPDATE ONLY t" is read like "UPDATE t". Without SET, or with a FROM before the WHERE, only
    // the kind and table come back. With no WHERE, i runs to the end and where() finds nothing, so
    // every row is written and none is named.
    WrittenRows update()
    {
        m_out.kind = WrittenRows::Update;
        size_t i = 1;
        if (isWord(m_t, i, "ONLY"))
            ++i;
        if (!table(i))
            return {};
        alias(i, "SET");
        if (!isWord(m_t, i, "SET"))
            return m_out;
        for (; i < m_t.size(); ++i) {
            if (m_t[i].depth != 0)
                continue;
            // UPDATE ... FROM: rows found through a join ("IS DISTINCT FROM" is a comparison).
            if (isWord(m_t, i, "FROM") && !isWord(m_t, i - 1, "DISTINCT"))
                return m_out;
            if (isWord(m_t, i, "WHERE"))
                break;
        }
        where(i);
        return m_out;
    }

    // A DELETE without FROM is not read at all.
    WrittenRows remove()
    {
        m_out.kind = WrittenRows::Delete;
        size_t i = 1;
        if (!isWord(m_t, i, "FROM"))
            return {};
        ++i;
        if (isWord(m_t, i, "ONLY"))
            ++i;
        if (!table(i))
            return {};
        alias(i, "WHERE");
        if (isWord(m_t, i, "WHERE"))
            where(i);
        return m_out;
    }

    // Without a column list, without the key column (or the scope column, when the table has one),
    // or with no VALUES after it (INSERT ... SELECT), the rows stay unnamed.
    WrittenRows insert()
    {
        m_out.kind = WrittenRows::Insert;
        size_t i = 1;
        if (isWord(m_t, i, "OR"))
            i += 2; // INSERT OR REPLACE / IGNORE ...
        if (!isWord(m_t, i, "INTO"))
            return {};
        ++i;
        if (!table(i))
            return {};
        if (isWord(m_t, i, "AS"))
            i += 2;
        if (!isSymbol(m_t, i, u'('))
            return m_out;
        // The key columns' places among the columns named.
        int keyAt = -1, scopeAt = -1, column = 0;
        for (++i; i < m_t.size() && !isSymbol(m_t, i, u')'); ++i) {
            if (isSymbol(m_t, i, u','))
                ++column;
            else if (isColumn(i, m_key))
                keyAt = column;
            else if (isColumn(i, m_scope))
                scopeAt = column;
        }
        ++i;
        if (keyAt < 0 || (!m_scope.isEmpty() && scopeAt < 0) || !isWord(m_t, i, "VALUES"))
            return m_out;
        QStringList keys, scopes;
        // Each parenthesised row is split at the commas of its own depth. The key item must be one
        // token: "(?, ?)" names a key, but "(? || 'x', ?)" leaves the whole statement without
        // keys. Rows go on while a comma follows, and scopes run parallel to keys, one per row.
        for (++i; isSymbol(m_t, i, u'(');) {
            // One row's values: each key column's is a single value between commas.
            const int depth = m_t[i].depth + 1;
            std::vector<std::pair<size_t, size_t>> items;
            size_t itemFrom = ++i;
            for (; i < m_t.size() && !(m_t[i].depth == depth - 1 && isSymbol(m_t, i, u')')); ++i) {
                if (m_t[i].depth == depth && isSymbol(m_t, i, u',')) {
                    items.push_back({itemFrom, i});
                    itemFrom = i + 1;
                }
            }
            items.push_back({itemFrom, i});
            const auto single = [&](int at, QStringList *out) {
                return at < int(items.size()) && items[at].second == items[at].first + 1 &&
                       valueOf(items[at].first, out);
            };
            if (!single(keyAt, &keys) || (scopeAt >= 0 && !single(scopeAt, &scopes)))
                return m_out;
            ++i;
            if (!isSymbol(m_t, i, u','))
                break;
            ++i;
        }
        m_out.named = !keys.isEmpty();
        m_out.keys = keys;
        if (!m_scope.isEmpty())
            m_out.scopes = scopes;
        return m_out;
    }

    // A write inside WITH: its rows are never named.
    WrittenRows within()
    {
        for (size_t i = 1; i < m_t.size(); ++i) {
            size_t at = i + 1;
            if (isWord(m_t, i, "UPDATE"))
                m_out.kind = WrittenRows::Update;
            else if (isWord(m_t, i, "DELETE") && isWord(m_t, i + 1, "FROM"))
                m_out.kind = WrittenRows::Delete, ++at;
            else if (isWord(m_t, i, "INSERT") && isWord(m_t, i + 1, "INTO"))
                m_out.kind = WrittenRows::Insert, ++at;
            else
                continue;
            if (table(at))
                return m_out;
            m_out = {};
        }
        return {};
    }

    const std::vector<Token> m_t;
    // These are references to the arguments of read(): a Reader lives for one call and must not
    // outlive them.
    const QVariantList &m_values;
    const WrittenRows::KeyColumn &m_keyColumn;
    QString m_key;   // the key's code column
    QString m_scope; // the column that parts the table, if any (BB's Periode)
    WrittenRows m_out;
};

} // namespace

// A Reader is made for this one statement and read once.
WrittenRows WrittenRows::read(const QString &sql, const QVariantList &values, const KeyColumn &keyColumn)
{
    return Reader(sql, values, keyColumn).read();
}

} // namespace lumerak
