// The texts of a C++ source, for the walks over the program's and the tests'
// sources (the cents rule, the screens' SQL, the tests' waits): its string
// literals, adjacent ones joined into one text as the compiler joins them,
// each with the line it starts on, and the statement each text is, by its
// verb and table; and its code alone, without comments and literals.
//   for (const SqlText &t : literalTexts(source))
//       if (statementOf(t.text) == QLatin1String("UPDATE BB")) ...
//   const QString code = codeOf(source);   // "QTRY_VERIFY" in a comment is no call
#pragma once

#include <QList>
#include <QString>

namespace lumerak::test {

struct SqlText {
    int line = 0;
    QString text;
};

// The string literals of a C++ source, adjacent ones (joined by nothing but
// spaces, comments, `+` and the QStringLiteral/QLatin1String wrappers) taken
// as one text; a literal inside another call's parentheses is a text of its
// own. Comments and character literals are skipped.
QList<SqlText> literalTexts(const QString &src);

// The statement a text is: its verb and table ("SELECT FROM Jurnal", "UPDATE
// BB", "INSERT INTO BB", "DELETE FROM Koreksi", "CREATE VIEW QryX"), a
// SELECT's table the first one its own FROM names outside parentheses and
// quotes; empty for a piece of a statement built in parts (no verb of its
// own). A WITH names the statement after its common tables.
QString statementOf(const QString &sql);

// The source as the compiler reads its code: comments and what stands
// inside string and character literals (raw ones too) blanked, the quotes
// and every line break kept, so each character stays on its line and column.
// A digit separator (1'000) is no quote.
QString codeOf(const QString &src);

} // namespace lumerak::test
