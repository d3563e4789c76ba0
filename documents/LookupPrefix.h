// LookupPrefix: the condition of a look-up list narrowed to what the user
// typed — any of the given columns begins with the text, without regard to
// case — written so that an index on UPPER(column) in bytewise order serves it
// (the schema's "prefix" indexes): a text of plain ASCII characters becomes a
// range of that expression, any other text a LIKE (escaped, bound).
//   QVariantList values;
//   const QString where = LookupPrefix::condition(db, {"KodeBrg", "NamaBrg"}, typed, values);
//   ... + LookupPrefix::page(offset, limit)
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lumerak {

class Db;

namespace LookupPrefix {

// "(c1 begins with text OR c2 ...)" with its values appended; the columns are
// names of the books, never typed text. An empty text gives "1 = 1".
QString condition(const Db &db, const QStringList &columns, const QString &text, QVariantList &values);
// " LIMIT limit OFFSET offset" (figures of the program, never typed).
QString page(int offset, int limit);

} // namespace LookupPrefix
} // namespace lumerak
