// The ODBC data source "Lumerak Accounting" that the program reaches its books
// through. unixODBC's odbc.ini files stand in for the registry: the system file
// first, the per-user file (~/.odbc.ini, or $ODBCINI) when the system one cannot
// be written; RepairDSN mends a data source that lost its settings.
//
// The embedded books' data source syncs every commit (SyncPragma=FULL) and
// keeps SQLite's write-ahead log (JournalMode=WAL, journalModeFor): a commit
// is one sync of the -wal file; books on a network file system keep the
// rollback journal, as the log's index is memory shared on one computer only.
// Startup::connect first brings a data source an earlier version wrote up to
// date (upgradeDataSource; a journal mode set by hand is kept). A unit of
// thousands of pages (the month closing) calls Db::foldLogApart() before its
// commit: the log is then folded into the file by a thread of its own while
// the user goes on. A PostgreSQL data source carries TCP keep-alives and a
// user time-out (postgresLinkSettings), never a statement time-out.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace lumerak {

class OdbcSetup {
public:
    enum Scope { System, User };
    using Attributes = QList<QPair<QString, QString>>;

    // The embedded default: the SQLite3 ODBC driver.
    static QString sqliteDriverName() { return QStringLiteral("SQLite3"); }

    static QStringList installedDrivers();
    static bool driverInstalled(const QString &driver);
    // The data sources of one scope, each with its driver.
    static QList<QPair<QString, QString>> dataSources(Scope scope);
    static bool dataSourceExists(Scope scope, const QString &dsn);
    // One attribute of a data source (empty when missing).
    static QString attribute(Scope scope, const QString &dsn, const QString &key);
    // Writes (or rewrites) a data source; false with *error when the file cannot be written.
    static bool writeDataSource(Scope scope, const QString &dsn, const QString &driver,
                                const Attributes &attributes, QString *error = nullptr);
    static bool removeDataSource(Scope scope, const QString &dsn, QString *error = nullptr);
    // Changes one attribute of an existing data source, leaving the others as they are.
    static bool setAttribute(Scope scope, const QString &dsn, const QString &key, const QString &value,
                             QString *error = nullptr);
    // The odbc.ini file a scope is kept in.
    static QString iniFile(Scope scope);

    // The attributes written for an embedded SQLite database file.
    static Attributes sqliteAttributes(const QString &databaseFile);
    // The journal the embedded books keep: SQLite's write-ahead log ("WAL") on
    // a local disk, where a commit syncs one file once; the rollback journal
    // ("DELETE") where the file lies on a network file system (the log's index
    // lives in memory shared on one computer only) or cannot be looked at.
    static QString journalModeFor(const QString &databaseFile);
    // Brings the embedded data source an earlier version of the program wrote
    // (its description, the embedded driver) up to what it writes now: the
    // journal mode is added where none is set. A journal mode set by hand is
    // kept. True when something was written.
    static bool upgradeDataSource(const QString &dsn);
    // How a PostgreSQL data source's connection finds a dead link, given to
    // libpq through the driver's Pqopt: TCP keep-alives after 10 s without
    // traffic, every 5 s, 3 unanswered (a silent link found within 25 s), and
    // a TCP user time-out of 25 s (data sent and not acknowledged); the same
    // on the server's side of the connection, so the server frees the rows a
    // dead workstation held as soon. No statement time-out: a long posting on
    // a live link runs to its end. A server process that is stopped but whose
    // computer still answers TCP is found by none of these.
    static QString postgresLinkSettings();
    // Gives a PostgreSQL data source without keep-alive settings (one written
    // by hand, or by an earlier version) the link settings above, added to its
    // Pqopt, in each odbc.ini that defines it and can be written. True when
    // something was written; other data sources are left as they are.
    static bool addPostgresLinkSettings(const QString &dsn);
    // Does a data source's Driver entry name the PostgreSQL driver?
    static bool namesPostgresDriver(const QString &driver);
    // Does a data source's Driver entry name the embedded SQLite driver?
    static bool namesEmbeddedDriver(const QString &driver);
    // One line on how to create missing books at databaseFile.
    static QString createBooksHint(const QString &databaseFile);
};

enum class RepairResult {
    Written,          // the data source was (re)written for the embedded books
    LeftAsItWas,      // it works, or a per-user one exists already
    ServerDataSource, // it names another driver (a database server): left alone
    NoDriver,         // the embedded driver is not installed (the user was told)
    BooksMissing,     // no books file where they belong (the user was told how to create them)
};

// Re-creates the program's data source for the database file in the Data folder
// beside the program: as a system data source, or as a per-user one when the
// system file cannot be written. Only a data source that is missing or names
// the embedded driver is touched; nothing is written when the books file is
// missing. Messages go through the Prompter.
RepairResult RepairDSN(const QString &dsnName = QStringLiteral("Lumerak Accounting"),
                       const QString &databasePath = QString());

} // namespace lumerak
