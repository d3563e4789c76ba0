// Backing the books up to a file and restoring them from one. A backup is a
// complete, consistent copy of the embedded database taken while the program
// has it open (VACUUM INTO: one file, with what the log holds). A restore
// first makes sure the chosen file really is a database of this program (it
// passes PRAGMA integrity_check and has exactly the tables, columns and saved
// queries the program's own scripts make, programLayout) and keeps a safety
// copy of the current books. A connection whose embedded file was replaced
// under it (Db::booksReplaced) answers with "Database has been fully
// restored!!" and the advice to start again.
#pragma once

#include "Db.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>

namespace lumerak {

class DatabaseBackup {
public:
    // The database file the connection's data source points at (the per-user
    // data source first, as the driver manager looks it up), else the default one.
    static QString databaseFileOf(const Db &db);
    // Writes a copy of the open database to `target` (replaced when it exists);
    // the database file itself is never a target.
    static bool backup(Db &db, const QString &target, QString *error);
    // Does `file` hold sound books of this program? Every page passes the
    // engine's integrity check, and its tables, their columns and its saved
    // queries are exactly those the program's schema scripts make.
    static bool isProgramDatabase(const QString &file, QString *why = nullptr);

    // The tables (upper-case name -> sorted "COLUMN TYPE") and saved queries of an embedded database.
    struct Layout {
        QMap<QString, QStringList> tables;
        QStringList views;
    };
    static Layout layoutOf(Db &db);
    // The layout the program's own schema makes (built once, from the sql folder).
    static std::optional<Layout> programLayout(QString *error = nullptr);
    // The first difference between two layouts in words; empty when they agree.
    static QString layoutDifference(const Layout &expected, const Layout &found);
    // Replaces the database file by `source`. `closeAll` must close every
    // connection to the books, `reopen` opens them again. On a refused file the
    // current database is untouched. *safetyCopy names the copy kept of the
    // books as they were.
    static bool restore(Db &current, const QString &source, const std::function<void()> &closeAll,
                        const std::function<bool()> &reopen, QString *error, QString *safetyCopy = nullptr);
};

} // namespace lumerak
