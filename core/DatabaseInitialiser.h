// Makes a new, empty set of books from the scripts of sql/ (schema/*.sql,
// views.sql, seed.sql: every table, the saved queries and the rows a database
// holds before anyone signs in), then the first administrator with every
// right. No table is made from C++: the scripts are one text for both engines,
// @ROWID@, @BLOB@ and @BYTEWISE@ (an index in bytewise order) their only engine
// placeholders. Running balances and amounts default to 0, yes/no columns are
// BOOLEAN NOT NULL DEFAULT FALSE, tables read in table order have a row id.
// Run once by the lumerak-initdb command (and by the tests for each fresh
// database).
//   DatabaseInitialiser::createSqliteDatabase(file, AppPaths::sqlDir(), "ADMIN", password, &error);
#pragma once

#include "Db.h"

#include <QString>
#include <QStringList>

namespace lumerak {

class DatabaseInitialiser {
public:
    // The statements of one script in order, with the engine's words put in
    // for @ROWID@ (a row id the database assigns), @BLOB@ (a picture) and
    // @BYTEWISE@ (an index kept in bytewise order: COLLATE "C" / BINARY).
    // A statement ends with ";" at the end of a line; lines starting "--" are
    // comments.
    static QStringList statements(const QString &scriptText, Engine engine);

    // The scripts in load order: sql/schema/*.sql sorted by name, then
    // views.sql, then seed.sql. Empty (and *error set) when one is missing.
    static QStringList scriptFiles(const QString &sqlDir, QString *error = nullptr);

    // Loads the scripts into the open, empty database and adds the first
    // administrator (user number "01", head office, every right of every
    // menu command), all in one transaction: on failure nothing stays.
    // ledgerPeriod: empty, the books start without the general ledger (it is
    // switched on later in the global parameters); a period MMYYYY switches
    // the ledger on with that month as the first open one. The chart of
    // accounts is left empty either way.
    static bool load(Db &db, const QString &sqlDir, const QString &adminUser, const QString &adminPassword,
                     QString *error, const QString &ledgerPeriod = QString());

    // Creates a new SQLite database file and loads it. Refuses a file that
    // already exists; removes the half-built file when anything fails.
    static bool createSqliteDatabase(const QString &file, const QString &sqlDir, const QString &adminUser,
                                     const QString &adminPassword, QString *error,
                                     const QString &ledgerPeriod = QString());

    // Loads an empty database reached through an existing data source (a
    // PostgreSQL database made for the books). Refuses one that already holds
    // the books (its users or journal table).
    static bool initialiseDataSource(const QString &dsnName, const QString &sqlDir, const QString &adminUser,
                                     const QString &adminPassword, QString *error,
                                     const QString &ledgerPeriod = QString());

    // Whether text is a period the books can start with: MMYYYY, month 01-12.
    static bool validLedgerPeriod(const QString &text);

    // The administrator's user number and branch.
    static QString adminUserNumber() { return QStringLiteral("01"); }
    static QString headOffice() { return QStringLiteral("01"); }
    static QString companyCode() { return QStringLiteral("001"); }
};

} // namespace lumerak
