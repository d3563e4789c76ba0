// WrittenRows: the rows of a table a statement writes or deletes, read from
// its text and its bound values (positional `?`, as Db binds them), for the
// lock-order check (core/LockOrder). A statement is read as one of
//   UPDATE t [[AS] a] SET ... WHERE ... k = ? ...        (or k IN (?, 'x', ...))
//   DELETE FROM t [[AS] a] WHERE ... k = ? ...
//   INSERT [OR ...] INTO t [AS a] (..., k, ...) VALUES (..., ?, ...), (...)
// where k is the table's key column: the keys are the values the condition on
// k names (one of the WHERE's conditions joined by AND at its top), or the
// key column's value of each row inserted, in the order written. A key of two
// columns (BB's Periode and KodeAcc) is named only when both are, each by a
// condition of its own at the WHERE's top or by each row inserted: its rows
// are every pair of the two columns' values (`scopes` and `keys` side by
// side, by scope first). A write whose rows cannot be named that way is
// `named == false`: no WHERE, an OR at the WHERE's top, a column of the key
// left open (BB's Periode BETWEEN two months), a key taken from a sub-select
// or a join (UPDATE ... FROM, DELETE ... USING), an INSERT ... SELECT or one
// whose key is an expression, a write inside WITH. Anything else (a read, a
// statement of another kind) is no write. Strings, quoted names and comments
// are skipped as SQL has them, so a `?` inside them is no value.
//   const WrittenRows w = WrittenRows::read(sql, values, [](const QString &table) {
//       if (table.compare(QLatin1String("BB"), Qt::CaseInsensitive) == 0)
//           return QStringList{QStringLiteral("Periode"), QStringLiteral("KodeAcc")};
//       return QStringList();
//   });
//   if (w.kind != WrittenRows::None && w.named) ... w.scopes[i], w.keys[i] ...
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace lumerak {

struct WrittenRows {
    enum Kind { None, Update, Delete, Insert };
    Kind kind = None;
    QString table; // as the statement spells it
    bool named = false;
    QStringList keys;   // with `named`: the key (its code column) of each row reached, in the order written
    QStringList scopes; // with `named` and a key of two columns: each row's first column, beside `keys`

    // The key's columns of a table whose writes are read: its code, or the
    // column that parts the table and the code (BB: Periode, KodeAcc); none
    // for a table whose writes are no concern (kind None).
    using KeyColumn = std::function<QStringList(const QString &table)>;
    static WrittenRows read(const QString &sql, const QVariantList &values, const KeyColumn &keyColumn);
};

} // namespace lumerak
