// CodeRule: the look-up rule of core/PickBox over a table of the books, for
// a code typed into a box or handed to a store: the row whose code is exactly
// the typed text (blanks around aside) first, else the one row whose code
// matches it in any case; several rows matching only in case name none (their
// codes come back for the window to open its list on). The candidates are
// read by UPPER(TRIM(code)) = UPPER(?), alike on both engines, through the
// caller's connection or unit; the choice among them is PickBox::indexOfCode's.
//   const CodeRule::Found f = CodeRule::find(CodeRule::reader(db), "Karyawan", "Kode", " e01 ");
//   if (f.code.isEmpty() && !f.several.isEmpty()) ...; // codes matching only in case
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace lumerak {

class Db;
class UnitOfWork;

namespace CodeRule {

// A statement run on the connection or inside a unit.
using Read = std::function<QSqlQuery(const QString &, const QVariantList &)>;
Read reader(Db &db);
Read reader(UnitOfWork &unit);

// The codes of table.column that match the typed text in any case (blanks
// around aside), in code order; none for an empty text. Table and column are
// names of the books, never typed text.
QStringList anyCase(const Read &read, const QString &table, const QString &column, const QString &typed);

struct Found {
    QString code;        // the record's code as stored; empty when none
    QStringList several; // codes matching only in case, when none is taken
};
Found find(const Read &read, const QString &table, const QString &column, const QString &typed);

} // namespace CodeRule
} // namespace lumerak
