// A fresh database and data source for one test: a temporary program folder,
// private odbc.ini files (ODBCSYSINI and ODBCINI point into it) and a new
// database on the engine named by LUMERAK_TEST_ENGINE ("sqlite" by default or
// "postgres", reached through LUMERAK_PG_HOST / LUMERAK_PG_PORT / LUMERAK_PG_USER),
// copied from a schema template made once per test program. A test file with
// the line LUMERAK_BOTH_ENGINES runs on both engines.
#pragma once

#include "core/Db.h"
#include <QTemporaryDir>
#include <memory>

namespace lumerak::test {

class TestDatabase {
public:
    struct Options {
        bool loadSchema = true;          // tables, views and seed rows
        QString adminUser = QStringLiteral("ADMIN");
        QString adminPassword = QStringLiteral("secret");
        bool writeDsn = true;            // write the "Lumerak Accounting" data source
    };
    TestDatabase() : TestDatabase(Options{}) {}
    explicit TestDatabase(Options options);
    ~TestDatabase();

    bool ok() const { return m_ok; }
    bool unavailable() const { return m_unavailable; } // engine not reachable here
    QString error() const { return m_error; }
    Db &db() { return *m_db; }              // a connection kept for the whole test
    std::unique_ptr<Db> openAnother();       // a second, independent connection
    void closeMain() { m_db.reset(); }       // closes the kept connection (db() is then unusable)
    QString programDir() const;
    QString dsnName() const;                 // "Lumerak Accounting"
    Engine engine() const { return m_engine; }
    QString pgDatabase() const { return m_pgDatabase; }

    static Engine engineUnderTest();
    // Embedded databases made from now on are reached with the program's own
    // data-source settings (SyncPragma FULL: every commit synced to the disk)
    // instead of the tests' faster ones: for benchmarks of what a user's
    // machine pays at each commit, and tests of what a commit leaves on the disk.
    static void setProgramSettings(bool on);
    static bool programSettings();
    static QString engineName();

private:
    bool m_ok = false;
    bool m_unavailable = false;
    QString m_error;
    Engine m_engine = Engine::SQLite;
    QTemporaryDir m_dir;
    QString m_pgDatabase;
    std::unique_ptr<Db> m_db;
};

} // namespace lumerak::test

// Opens a fresh test database named `var`; skips the test when its engine is
// not available here (PostgreSQL without LUMERAK_PG_HOST), fails on any other error.
#define LUMERAK_TEST_DB(var, ...)                                                                   \
    lumerak::test::TestDatabase var{__VA_ARGS__};                                                   \
    if (!var.ok()) {                                                                                \
        if (var.unavailable())                                                                      \
            QSKIP(qPrintable(var.error()));                                                         \
        QFAIL(qPrintable(var.error()));                                                             \
    }
