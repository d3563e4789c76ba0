// Backing the books up to a file and restoring them from one. A backup is a
// complete, consistent copy of the embedded database taken while the program
// has it open; a restore first makes sure the chosen file really is a database
// of this program and keeps a safety copy of the current books.
#pragma once

#include "Db.h"

#include <functional>

namespace lumerak {

class DatabaseBackup {
public:
    // The database file the connection's data source points at (the per-user
    // data source first, as the driver manager looks it up), else the default one.
    static QString databaseFileOf(const Db &db);
    // Writes a copy of the open database to `target` (replaced when it exists);
    // the database file itself is never a target.
    static bool backup(Db &db, const QString &target, QString *error);
    // Does `file` hold a database of this program (it opens and has its tables)?
    static bool isProgramDatabase(const QString &file, QString *why = nullptr);
    // Replaces the database file by `source`. `closeAll` must close every
    // connection to the books, `reopen` opens them again. On a refused file the
    // current database is untouched. *safetyCopy names the copy kept of the
    // books as they were.
    static bool restore(Db &current, const QString &source, const std::function<void()> &closeAll,
                        const std::function<bool()> &reopen, QString *error, QString *safetyCopy = nullptr);
};

} // namespace lumerak
