#include "TestDatabase.h"

#include "StallGuard.h"

#include "core/AppPaths.h"
#include "core/OdbcSetup.h"
#include "core/PasswordHash.h"
#if __has_include("core/DatabaseInitialiser.h")
#include "core/DatabaseInitialiser.h"
#define LUMERAK_HAVE_INITIALISER 1
#endif

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <chrono>
#include <QTest>

namespace lumerak::test {

namespace {

const QString kDsn = QStringLiteral("Lumerak Accounting");
const QString kAdminDsn = QStringLiteral("Lumerak Accounting Maintenance");

// unixODBC reads ODBCSYSINI once per process, so the private ini files are
// made once per test program and every fixture rewrites its entries there.
QString iniDir()
{
    static QTemporaryDir dir;
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        // The drivers as unixODBC finds them for this process (scripts/odbc-drivers.sh registers them there).
        const QString given = qEnvironmentVariable("ODBCSYSINI");
        QString source = (given.isEmpty() ? QStringLiteral("/etc") : given) + QStringLiteral("/odbcinst.ini");
        QFile::copy(source, dir.path() + QStringLiteral("/odbcinst.ini"));
        QFile(dir.path() + QStringLiteral("/odbc.ini")).open(QIODevice::WriteOnly);
        QFile(dir.path() + QStringLiteral("/user-odbc.ini")).open(QIODevice::WriteOnly);
        qputenv("ODBCSYSINI", dir.path().toLocal8Bit());
        qputenv("ODBCINI", (dir.path() + QStringLiteral("/user-odbc.ini")).toLocal8Bit());
    }
    return dir.path();
}

OdbcSetup::Attributes postgresAttributes(const QString &database)
{
    return {
        {QStringLiteral("Servername"), qEnvironmentVariable("LUMERAK_PG_HOST")},
        {QStringLiteral("Port"), qEnvironmentVariable("LUMERAK_PG_PORT", QStringLiteral("5432"))},
        {QStringLiteral("Username"), qEnvironmentVariable("LUMERAK_PG_USER")},
        {QStringLiteral("Database"), database},
        {QStringLiteral("BoolsAsChar"), QStringLiteral("0")},
        {QStringLiteral("UseServerSidePrepare"), QStringLiteral("1")},
        {QStringLiteral("Protocol"), QStringLiteral("7.4-2")},
        {QStringLiteral("Pqopt"), OdbcSetup::postgresLinkSettings()}, // as the program's
    };
}

// The program's own data source, except that a test database is thrown away
// after the test: it is not synced to the disk at each commit (most of a store
// test's time went to the syncs). The journal is the program's (the
// write-ahead log on a local disk), so locks, transactions and what another
// connection sees work as in the program.
OdbcSetup::Attributes sqliteTestAttributes(const QString &file)
{
    OdbcSetup::Attributes attributes = OdbcSetup::sqliteAttributes(file);
    for (auto &a : attributes)
        if (a.first == QLatin1String("SyncPragma"))
            a.second = QStringLiteral("OFF");
    return attributes;
}

// Loading the schema takes far longer than copying it: each test program loads
// it once per administrator into a template and every fixture copies that.
QString templateKey(const TestDatabase::Options &o)
{
    return QString::number(qHash(o.adminUser + u'\x1f' + o.adminPassword));
}

#ifdef LUMERAK_HAVE_INITIALISER
bool loadSchema(const QString &dsn, const TestDatabase::Options &o, QString *err)
{
    auto db = Db::open(dsn, err);
    if (!db)
        return false;
    return DatabaseInitialiser::load(*db, AppPaths::sqlDir(), o.adminUser, o.adminPassword, err);
}
#endif

QString sqliteTemplate(const TestDatabase::Options &o, QString *err)
{
#ifdef LUMERAK_HAVE_INITIALISER
    static QHash<QString, QString> made;
    const QString key = templateKey(o);
    if (made.contains(key))
        return made.value(key);
    const QString file = iniDir() + QStringLiteral("/template-") + key + QStringLiteral(".db");
    QFile::remove(file);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        *err = f.errorString();
        return QString();
    }
    f.close();
    // Data source names are limited to 32 characters.
    const QString dsn = QStringLiteral("LumerakTpl") + key;
    OdbcSetup::writeDataSource(OdbcSetup::System, dsn, OdbcSetup::sqliteDriverName(), sqliteTestAttributes(file));
    const bool ok = loadSchema(dsn, o, err);
    OdbcSetup::removeDataSource(OdbcSetup::System, dsn);
    if (!ok)
        return QString();
    made.insert(key, file);
    return file;
#else
    Q_UNUSED(o);
    *err = QStringLiteral("no initialiser");
    return QString();
#endif
}

QString postgresTemplate(const TestDatabase::Options &o, QString *err);

// The test databases are made and dropped on a thread of their own, over one
// connection to the server's maintenance database kept for the whole test
// program: while a test runs, the database of the next one is copied from the
// template and the last one dropped behind it (a connection, a CREATE
// DATABASE and a DROP cost together about as much as a store test's own
// work). The thread ends with the application, after the drops still queued.
class ServerWork {
public:
    static ServerWork &instance()
    {
        static ServerWork *work = new ServerWork; // ended by the application's post routine
        return *work;
    }

    // Runs one statement and waits for it.
    bool exec(const QString &sql, QString *err)
    {
        if (!start(err))
            return false;
        return wait(queue(sql), err);
    }

    // Runs one statement after those queued, without waiting for it.
    void post(const QString &sql)
    {
        QString err;
        if (start(&err))
            queue(sql);
    }

    // A new database copied from `tpl`: the one made ahead when there is one.
    // The next one is started before this returns.
    QString copyOf(const QString &tpl, QString *err)
    {
        if (!start(err))
            return QString();
        QString name;
        bool ok = false;
        std::shared_ptr<Job> ahead;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_ahead && m_aheadTemplate == tpl) {
                ahead = std::move(m_ahead);
                name = m_aheadName;
            } else if (m_ahead) {
                m_ahead.reset();
                m_jobs.push_back(std::make_shared<Job>(dropText(m_aheadName)));
                m_wake.notify_all();
            }
        }
        if (ahead)
            ok = wait(ahead, err);
        if (!ok) { // none made ahead, or that one failed: one made now
            name = newName();
            if (!wait(queue(copyText(name, tpl)), err))
                return QString();
        }
        const QString next = newName();
        auto job = queue(copyText(next, tpl));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ahead = job;
        m_aheadName = next;
        m_aheadTemplate = tpl;
        return name;
    }

    static QString dropText(const QString &name)
    {
        return QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)");
    }

private:
    struct Job {
        explicit Job(QString text) : sql(std::move(text)) {}
        QString sql;
        bool done = false;
        bool ok = false;
        QString error;
    };

    // The names are made here from digits, never from outside input.
    static QString newName()
    {
        static std::atomic<int> counter{0};
        return QStringLiteral("lumerak_t%1_%2_%3")
            .arg(QCoreApplication::applicationPid())
            .arg(++counter)
            .arg(QRandomGenerator::global()->bounded(1000000));
    }

    static QString copyText(const QString &name, const QString &tpl)
    {
        return QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE ") + tpl +
               QStringLiteral(" STRATEGY FILE_COPY");
    }

    static void finishAtExit()
    {
        instance().finish();
    }

    // Opens the connection on the thread and waits for it: the data source is
    // read from odbc.ini there while no fixture writes the file.
    bool start(QString *err)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_started) {
            m_started = true;
            if (!OdbcSetup::writeDataSource(OdbcSetup::System, kAdminDsn, QStringLiteral("PostgreSQL Unicode"),
                                            postgresAttributes(QStringLiteral("postgres")), &m_openError)) {
                m_opened = true;
                m_openError = QStringLiteral("cannot write the data source: ") + m_openError;
            } else {
                m_thread = std::thread([this] { run(); });
                m_wake.wait(lock, [this] { return m_opened; });
                if (m_openError.isEmpty() && QCoreApplication::instance())
                    qAddPostRoutine(finishAtExit);
            }
        }
        if (!m_openError.isEmpty()) {
            *err = m_openError;
            return false;
        }
        if (m_stop)
            *err = QStringLiteral("the test program is ending");
        return !m_stop;
    }

    std::shared_ptr<Job> queue(const QString &sql)
    {
        auto job = std::make_shared<Job>(sql);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(job);
        m_wake.notify_all();
        return job;
    }

    bool wait(const std::shared_ptr<Job> &job, QString *err)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [&] { return job->done; });
        if (!job->ok)
            *err = job->error;
        return job->ok;
    }

    void run()
    {
        QString err;
        std::unique_ptr<Db> db = Db::open(kAdminDsn, &err);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_opened = true;
            if (!db)
                m_openError = err.isEmpty() ? QStringLiteral("no connection") : err;
            m_wake.notify_all();
            if (!db)
                return;
        }
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_jobs.empty() || m_stop; });
                if (m_jobs.empty())
                    break; // stopped, and every queued statement run
                job = m_jobs.front();
                m_jobs.pop_front();
            }
            bool ok = false;
            QString error;
            try {
                db->exec(job->sql);
                ok = true;
            } catch (const DbError &e) {
                error = e.text();
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            job->done = true;
            job->ok = ok;
            job->error = error;
            m_wake.notify_all();
        }
        db.reset();
    }

    // Drops the database made ahead, runs what is queued and ends the thread.
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_ahead) {
                m_jobs.push_back(std::make_shared<Job>(dropText(m_aheadName)));
                m_ahead.reset();
            }
            m_stop = true;
            m_wake.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_jobs;
    std::thread m_thread;
    bool m_started = false;
    bool m_opened = false;
    bool m_stop = false;
    QString m_openError;
    std::shared_ptr<Job> m_ahead;
    QString m_aheadName;
    QString m_aheadTemplate;
};

} // namespace

namespace {
bool g_programSettings = false;

// A statement of a test that gave up waiting for a lock is named with the
// sessions that held locks then: those in a transaction on the test's own
// database (its other connections, a unit left open) and those holding a
// shared object of the server whole (another test program's DROP DATABASE).
// The failure says it, and so does the test's log.
QString lockHolders(Db &db, const QString &sql)
{
    QStringList holders;
    db.forEachRow(
        QStringLiteral(
            "SELECT CAST(a.pid AS VARCHAR(20)), COALESCE(a.state, ''), COALESCE(a.datname, ''), "
            "STRING_AGG(DISTINCT l.mode || ' ' || CASE WHEN l.relation IS NOT NULL AND l.database = d.oid "
            "THEN CAST(CAST(l.relation AS REGCLASS) AS VARCHAR(200)) ELSE l.locktype END, ', '), "
            "LEFT(COALESCE(a.query, ''), 300) "
            "FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
            "CROSS JOIN (SELECT oid FROM pg_database WHERE datname = current_database()) d "
            "WHERE l.granted AND l.pid <> pg_backend_pid() AND l.locktype <> 'virtualxid' "
            "AND ((a.datname = current_database() AND a.xact_start IS NOT NULL) "
            "OR (l.database = 0 AND l.mode = 'AccessExclusiveLock')) "
            "GROUP BY a.pid, a.state, a.datname, a.query ORDER BY a.pid"),
        {}, [&](const QSqlQuery &q) {
            holders << QStringLiteral("pid %1 (%2, database %3) holding %4, its statement: %5")
                           .arg(Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)),
                                Db::toText(q.value(3)), Db::toText(q.value(4)).simplified());
        });
    const QString note = QStringLiteral("lock wait given up by: %1\nheld by: %2")
                             .arg(sql.simplified(), holders.isEmpty() ? QStringLiteral("no session holds a lock now")
                                                                      : holders.join(QStringLiteral("; ")));
    qWarning("%s", qPrintable(note));
    return note;
}
} // namespace

void TestDatabase::setProgramSettings(bool on)
{
    g_programSettings = on;
}

bool TestDatabase::programSettings()
{
    return g_programSettings;
}

Engine TestDatabase::engineUnderTest()
{
    return qEnvironmentVariable("LUMERAK_TEST_ENGINE").compare(u"postgres", Qt::CaseInsensitive) == 0
               ? Engine::PostgreSQL
               : Engine::SQLite;
}

QString TestDatabase::engineName()
{
    return engineUnderTest() == Engine::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite");
}

TestDatabase::TestDatabase(Options options) : m_engine(engineUnderTest())
{
    iniDir();
    useCheapPasswordHashingForTests();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return;
    }
    AppPaths::setProgramDir(m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));

    QString err;
#ifdef LUMERAK_HAVE_INITIALISER
    const bool fromTemplate = options.loadSchema;
#else
    const bool fromTemplate = false;
#endif
    if (m_engine == Engine::SQLite) {
        if (fromTemplate) {
            const QString tpl = sqliteTemplate(options, &err);
            if (tpl.isEmpty() || !QFile::copy(tpl, AppPaths::databaseFile())) {
                m_error = QStringLiteral("cannot make the test database: ") + err;
                return;
            }
        } else {
            QFile f(AppPaths::databaseFile());
            if (!f.open(QIODevice::WriteOnly)) { // an empty file is an empty SQLite database
                m_error = f.errorString();
                return;
            }
            f.close();
        }
        const QString file = AppPaths::databaseFile();
        if (!OdbcSetup::writeDataSource(OdbcSetup::System, kDsn, OdbcSetup::sqliteDriverName(),
                                        programSettings() ? OdbcSetup::sqliteAttributes(file)
                                                          : sqliteTestAttributes(file),
                                        &err)) {
            m_error = QStringLiteral("cannot write the data source: ") + err;
            return;
        }
    } else {
        static const bool named = (Db::setLockTimeoutWatch(lockHolders), true);
        Q_UNUSED(named);
        if (qEnvironmentVariableIsEmpty("LUMERAK_PG_HOST")) {
            m_unavailable = true;
            m_error = QStringLiteral("PostgreSQL is not set up here (LUMERAK_PG_HOST is empty)");
            return;
        }
        if (fromTemplate) {
            const QString tpl = postgresTemplate(options, &err);
            if (tpl.isEmpty()) {
                m_error = QStringLiteral("cannot make the template database: ") + err;
                return;
            }
            m_pgDatabase = ServerWork::instance().copyOf(tpl, &err);
        } else {
            static std::atomic<int> counter{0};
            // The names are made here from digits, never from outside input.
            const QString name = QStringLiteral("lumerak_e%1_%2_%3")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(++counter)
                                     .arg(QRandomGenerator::global()->bounded(1000000));
            if (ServerWork::instance().exec(QStringLiteral("CREATE DATABASE ") + name, &err))
                m_pgDatabase = name;
        }
        if (m_pgDatabase.isEmpty()) {
            m_error = QStringLiteral("cannot reach PostgreSQL: ") + err;
            return;
        }
        stallguard::start(kAdminDsn);
        if (!OdbcSetup::writeDataSource(OdbcSetup::System, kDsn, QStringLiteral("PostgreSQL Unicode"),
                                        postgresAttributes(m_pgDatabase), &err)) {
            m_error = QStringLiteral("cannot write the data source: ") + err;
            return;
        }
    }
    m_db = Db::open(kDsn, &err);
    if (!m_db) {
        m_error = QStringLiteral("cannot open the test database: ") + err;
        return;
    }
    if (!options.writeDsn)
        OdbcSetup::removeDataSource(OdbcSetup::System, kDsn);
    m_ok = true;
}

namespace {
QString postgresTemplate(const TestDatabase::Options &o, QString *err)
{
#ifdef LUMERAK_HAVE_INITIALISER
    static QHash<QString, QString> made;
    const QString key = templateKey(o);
    if (made.contains(key))
        return made.value(key);
    const QString name = QStringLiteral("lumerak_tpl%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(key)
                             .arg(QRandomGenerator::global()->bounded(1000000));
    if (!ServerWork::instance().exec(QStringLiteral("CREATE DATABASE ") + name, err))
        return QString();
    // Data source names are limited to 32 characters.
    const QString dsn = QStringLiteral("LumerakTpl") + key;
    OdbcSetup::writeDataSource(OdbcSetup::System, dsn, QStringLiteral("PostgreSQL Unicode"), postgresAttributes(name));
    const bool ok = loadSchema(dsn, o, err);
    OdbcSetup::removeDataSource(OdbcSetup::System, dsn);
    if (!ok)
        return QString();
    made.insert(key, name);
    return name;
#else
    Q_UNUSED(o);
    *err = QStringLiteral("no initialiser");
    return QString();
#endif
}
} // namespace

TestDatabase::~TestDatabase()
{
    m_db.reset();
    // A statement the stall guard had to end fails the test that ran it.
    for (const QString &ended : stallguard::takeEnded()) {
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(ended), __FILE__, __LINE__);
        else
            qWarning("%s", qPrintable(ended));
    }
    if (!m_pgDatabase.isEmpty()) {
        ServerWork::instance().post(ServerWork::dropText(m_pgDatabase));
    }
    OdbcSetup::removeDataSource(OdbcSetup::System, kDsn);
    OdbcSetup::removeDataSource(OdbcSetup::User, kDsn);
    AppPaths::setProgramDir(QString());
}

std::unique_ptr<Db> TestDatabase::openAnother()
{
    QString err;
    auto db = Db::open(kDsn, &err);
    if (!db)
        qWarning("second connection failed: %s", qPrintable(err));
    return db;
}

QString TestDatabase::programDir() const { return m_dir.path(); }

QString TestDatabase::dsnName() const { return kDsn; }

} // namespace lumerak::test
