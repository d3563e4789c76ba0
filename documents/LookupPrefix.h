// LookupPrefix: the condition of a look-up list narrowed to what the user
// typed — any of the given columns begins with the text, without regard to
// case — written so that an index on UPPER(column) in bytewise order serves it
// (the schema's "prefix" indexes): a text of plain ASCII characters becomes a
// range of that expression, any other text a LIKE (escaped, bound). SQLite
// plans such ranges through their indexes and sorts all they find, which is
// slow for a text most rows begin with (one letter): when the indexes count
// that many, the ranges are written so that it reads the list's own order
// (an index on the ordering column) and stops at the page instead.
//   QVariantList values;
//   const QString where = LookupPrefix::condition(db, "Produk", {"KodeBrg", "NamaBrg"}, typed, values);
//   ... + LookupPrefix::page(offset, limit)
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lumerak {

class Db;

namespace LookupPrefix {

// Rows the prefix indexes count beyond which SQLite reads the list's order.
constexpr int kManyRows = 1000;
// "(c1 begins with text OR c2 ...)" with its values appended; the table and
// columns are names of the books, never typed text. An empty text gives "1 = 1".
QString condition(Db &db, const QString &table, const QStringList &columns, const QString &text, QVariantList &values);
// " LIMIT limit OFFSET offset" (figures of the program, never typed).
QString page(int offset, int limit);

} // namespace LookupPrefix
} // namespace lumerak
