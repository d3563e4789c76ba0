/*
 * Three separate single-pass scans over C++ source text, sharing no state. literalTexts walks the
 * characters, counting lines and skipping comments and character literals, and gathers string
 * literals, gluing each one to the last while only spaces, '+', comments or wrapper names and
 * their parentheses stand between them. statementOf flattens the whitespace of one such text and
 * classifies it with a case-insensitive pattern anchored at its verb, or at the main verb after a
 * WITH. codeOf copies the source and overwrites comment and literal contents with spaces, keeping
 * line breaks, so every position in the copy matches the source.
 */
#include "tests/support/SourceTexts.h"

#include <QRegularExpression>
#include <QStringList>

namespace lumerak::test {

QList<SqlText> literalTexts(const QString &src)
{
    // A name from this list keeps the next literal joinable when it is followed, after spaces, by
    // '(' or straight by a quote; u8, u and L are the encoding prefixes that sit right before a
    // quote.
    static const QStringList wrappers{QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
                                      QStringLiteral("QLatin1StringView"), QStringLiteral("QString"), QStringLiteral("u8"),
                                      QStringLiteral("u"), QStringLiteral("L")};
    QList<SqlText> out;
    // Set right after a string literal and kept while only spaces, line breaks, comments, '+' or
    // wrappers and their parentheses follow; while set, the next literal extends out.last()
    // instead of starting a new text.
    bool joinable = false;
    bool wrapperCall = false; // the next '(' opens a wrapper's call
    // One entry per unmatched '('; a ')' with no recorded open counts as closing a non-wrapper
    // call.
    QList<bool> parens;       // the open parentheses: each a wrapper's call?
    int line = 1;
    const int n = int(src.size());
    int i = 0;
    // Moves i from the opening quote to just past its closing quote, counting line breaks inside.
    // With into set, it appends the contents, decoding \n and \t and reducing any other escape to
    // the escaped character, so "a\"b" gives a"b.
    auto skipQuoted = [&](QChar quote, QString *into) {
        ++i;
        while (i < n && src[i] != quote) {
            if (src[i] == u'\\' && i + 1 < n) {
                const QChar e = src[i + 1];
                if (into)
                    *into += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
                i += 2;
                continue;
            }
            if (src[i] == u'\n')
                ++line;
            if (into)
                *into += src[i];
            ++i;
        }
        ++i;
    };
    while (i < n) {
        const QChar c = src[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'/') {
            while (i < n && src[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'*') {
            // An unclosed block comment runs to the end of the source; the line count adds every
            // break the comment spans, so later literals keep their right line.
            const int end = int(src.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            line += int(QStringView(src).mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'\'') {
            // A character literal keeps no text and separates texts, so "a" 'x' "b" gives two.
            skipQuoted(c, nullptr);
            joinable = false;
        } else if (c == u'"') {
            // A text's line is where its opening quote stands, taken before skipQuoted counts the
            // literal's own line breaks.
            const int at = line;
            QString s;
            skipQuoted(c, &s);
            // Example: QStringLiteral("SELECT a ") + "FROM t". The wrapper's '(' is recorded as a
            // wrapper's, its ')' keeps joinable set, and '+' and spaces leave it set, so "FROM t"
            // is appended, giving one text at the first literal's line.
            if (joinable && !out.isEmpty())
                out.last().text += s;
            else
                out.append({at, s});
            joinable = true;
        } else if (c.isLetterOrNumber() || c == u'_') {
            const int start = i;
            while (i < n && (src[i].isLetterOrNumber() || src[i] == u'_'))
                ++i;
            int next = i;
            while (next < n && src[next] == u' ')
                ++next;
            const bool wrapper = wrappers.contains(src.mid(start, i - start)) && next < n &&
                                 (src[next] == u'(' || src[next] == u'"');
            if (!wrapper)
                joinable = false;
            // Marks only the very next '(' as the wrapper's own; any other non-space character
            // clears the mark below.
            wrapperCall = wrapper && src[next] == u'(';
        } else {
            // A wrapper's parentheses join; any other call's or group's part
            // its texts from what stands around them.
            if (c == u'(') {
                parens.append(wrapperCall);
                if (!wrapperCall)
                    joinable = false;
            } else if (c == u')') {
                // Example: tr("a") "b". The '(' after tr is recorded as no wrapper's, so its ')'
                // breaks joining and "a" and "b" stay two texts.
                if (parens.isEmpty() || !parens.takeLast())
                    joinable = false;
            } else if (!(c.isSpace() || c == u'+')) {
                // Any other punctuation, such as ',' or ';', ends the run of joined literals.
                joinable = false;
            }
            if (!c.isSpace())
                wrapperCall = false;
            ++i;
        }
    }
    return out;
}

QString statementOf(const QString &sql)
{
    // simplified() turns each run of whitespace into one space and trims the ends, so the WITH
    // check can look for one space and the verb stands at offset 0 when there is no WITH.
    const QString text = sql.simplified();
    // Groups: 1 SELECT; 2 and 3 UPDATE and its table; 4 and 5 INSERT INTO or DELETE FROM and its
    // table; 6 and 7 a CREATE form and its name after an optional IF NOT EXISTS. Names may hold %
    // as well as word characters.
    static const QRegularExpression verb(
        QStringLiteral("(?:(SELECT)\\b|(UPDATE)\\s+([\\w%]+)|(INSERT\\s+INTO|DELETE\\s+FROM)\\s+([\\w%]+)|"
                       "(CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:VIEW|TABLE|INDEX|UNIQUE\\s+INDEX))\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([\\w%]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // The text from `from`, outside parentheses and quotes: where each top-level word starts.
    auto topLevel = [&](int from, const QRegularExpression &word) -> QRegularExpressionMatch {
        // Toggles a quoted flag at each single quote (a doubled '' toggles twice) and tracks
        // parenthesis depth. At depth 0 and outside quotes, it tries the anchored word at each
        // position not preceded by a letter, digit or underscore, and returns the first match or
        // an empty one.
        int depth = 0;
        bool quoted = false;
        for (int i = from; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'\'')
                quoted = !quoted;
            else if (quoted)
                continue;
            else if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (depth == 0 && (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == u'_'))) {
                const QRegularExpressionMatch m =
                    word.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
                if (m.hasMatch())
                    return m;
            }
        }
        return {};
    };
    int at = 0;
    // Example: "WITH x AS (SELECT 1) UPDATE t SET c = 1". The inner SELECT is at depth 1 and is
    // passed over, UPDATE is found at top level, and the verb pattern anchored there gives "UPDATE
    // t".
    if (text.startsWith(QLatin1String("WITH "), Qt::CaseInsensitive)) {
        static const QRegularExpression main(QStringLiteral("(SELECT|UPDATE|INSERT|DELETE)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = topLevel(5, main);
        if (!m.hasMatch())
            return {};
        at = int(m.capturedStart());
    }
    const QRegularExpressionMatch m =
        verb.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    // No known verb at the offset, as in a piece that starts mid-statement, gives an empty string.
    if (!m.hasMatch())
        return {};
    if (!m.captured(2).isEmpty())
        return QStringLiteral("UPDATE ") + m.captured(3);
    // Verb words are upper-cased and the name keeps its case, so "delete from Koreksi" gives
    // "DELETE FROM Koreksi".
    if (!m.captured(4).isEmpty())
        return m.captured(4).simplified().toUpper() + u' ' + m.captured(5);
    if (!m.captured(6).isEmpty())
        return m.captured(6).simplified().toUpper() + u' ' + m.captured(7);
    // A SELECT's table is the first top-level FROM after the verb. A subquery there captures just
    // "(", giving "SELECT FROM (", and a FROM inside a parenthesised column expression is at depth
    // 1 and is skipped.
    static const QRegularExpression from(QStringLiteral("FROM\\s+(\\(|[\\w%]+)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch f = topLevel(int(m.capturedEnd()), from);
    return f.hasMatch() ? QStringLiteral("SELECT FROM ") + f.captured(1) : QStringLiteral("SELECT");
}

QString codeOf(const QString &src)
{
    // Only characters inside comments and literals are overwritten, so out keeps src's length and
    // an index means the same character in both.
    QString out = src;
    const int n = int(src.size());
    auto identifier = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // Blanks [from, to), line breaks kept.
    auto blank = [&](int from, int to) {
        for (int k = from; k < to && k < n; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    // The identifier or number that ends right before `at`.
    auto wordBefore = [&](int at) {
        // Reads src backwards over identifier characters. For u8"x" at the quote it returns "u8",
        // for 1'000 it returns "1", and after punctuation it returns empty.
        int b = at;
        while (b > 0 && identifier(src[b - 1]))
            --b;
        return src.mid(b, at - b);
    };
    int i = 0;
    while (i < n) {
        const QChar c = src[i];
        if (c == u'/' && i + 1 < n && src[i + 1] == u'/') {
            // The blanked span stops before the line break, which stays in place.
            const int end = int(src.indexOf(u'\n', i));
            const int stop = end < 0 ? n : end;
            blank(i, stop);
            i = stop;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'*') {
            const int end = int(src.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == u'"' || c == u'\'') {
            const QString before = wordBefore(i);
            static const QStringList prefixes{QStringLiteral("u8"), QStringLiteral("u"), QStringLiteral("U"),
                                              QStringLiteral("L")};
            // A single quote right after an identifier character that is not an encoding prefix is
            // a digit separator, as in 1'000, and stays code; u'x' and a quote after punctuation
            // open character literals.
            if (c == u'\'' && !before.isEmpty() && !prefixes.contains(before)) {
                ++i; // a digit separator
                continue;
            }
            // A raw string is R, u8R, uR, UR or LR before the quote, with the delimiter being the
            // text up to the first '('. Example: R"x(a"b)x" has the closing )x". Everything
            // between the two outer quotes is blanked, the inner quote included, and both outer
            // quotes stay.
            if (c == u'"' && (before == QLatin1String("R") || (before.endsWith(u'R') && prefixes.contains(before.chopped(1))))) {
                // R"delim( ... )delim"
                const int open = int(src.indexOf(u'(', i));
                const QString closing = u')' + src.mid(i + 1, open - i - 1) + u'"';
                const int end = open < 0 ? -1 : int(src.indexOf(closing, open));
                const int stop = end < 0 ? n : end + int(closing.size());
                blank(i + 1, stop - 1);
                i = stop;
                continue;
            }
            // Backslash escapes are stepped over in pairs, so \" does not end the literal. A line
            // break also stops the scan, so an unclosed quote blanks no further than its own line.
            int k = i + 1;
            while (k < n && src[k] != c && src[k] != u'\n')
                k += src[k] == u'\\' && k + 1 < n ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace lumerak::test
