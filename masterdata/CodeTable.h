// CodeTable: the steps the small masters keyed by one code take with their
// table (departments, cost categories and items, customer and product
// categories, units, special prices, employees): a new record is inserted
// unless its code is taken, a change updates a record that must be there, and
// a record goes only while none of the table's counting statements (usedBy)
// names it; a blank code names nothing, so the counts are not asked for it.
// Each save and delete is one unit of work; the stores keep their own columns
// and rules. CodeNameStore is the store of a code and a name on it (its
// CodeNameStore::Table: columns, the list's view, usedBy, code width), shown
// by CodeNameScreen; a master of more fields takes CodeTable itself
// (BiayaStore, EmployeeStore, units, special prices).
//   CodeTable t(db, "Departement", "KodeDept", {"SELECT COUNT(*) FROM Karyawan WHERE Dept = ?"});
//   t.insertNew("004", "INSERT INTO Departement (KodeDept, NamaDept) VALUES (?, ?)", {"004", "FINANCE"});
//   t.remove("004");   // SetupDelete::InUse while an employee names it
#pragma once

#include "core/Db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace lumerak {

class UnitOfWork;

enum class SetupSave { Saved, NoCode, Duplicate, NotFound, Aborted };
// Failed: the database refused the delete itself (its text is the caller's failure text).
enum class SetupDelete { Deleted, NotFound, InUse, Aborted, Failed };

class CodeTable {
public:
    // Table and column names come from the program, never from the user. Each
    // of usedBy counts the records naming one by its value (the one parameter).
    CodeTable(Db &db, QString table, QString codeColumn, QStringList usedBy = {});

    bool exists(const QString &key);
    // Inserts a new record unless its key is taken; an empty key is NoCode.
    SetupSave insertNew(const QString &key, const QString &sql, const QVariantList &values);
    // Updates a record that must be there (NotFound when the statement touched none).
    SetupSave updateExisting(const QString &sql, const QVariantList &values);

    // Whether the record may go: there, and named by none of usedBy with its
    // value (what others name it by: its key, or its unit's symbol); an empty
    // value is named by nothing.
    SetupDelete deletable(const QString &key, const QString &value);
    SetupDelete deletable(const QString &key) { return deletable(key, key); }
    // Removes the record in one unit unless something names it; valueOf reads,
    // inside the unit, what others name it by. With failure given, a statement
    // the database refuses asks nothing: the unit is rolled back and the
    // refusal's text goes into *failure (SetupDelete::Failed); without it the
    // unit asks Retry or Cancel.
    SetupDelete remove(const QString &key, const std::function<QString(UnitOfWork &)> &valueOf,
                       QString *failure = nullptr);
    SetupDelete remove(const QString &key, QString *failure = nullptr);

private:
    QString countSql() const;

    Db &m_db;
    QString m_table;
    QString m_codeColumn;
    QStringList m_usedBy;
};

} // namespace lumerak
