#include "TestDatabase.h"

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
#include <QThread>
#include <atomic>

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
        QString source = QStringLiteral("/etc/odbcinst.ini");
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

// The connection to the server's maintenance database that makes and drops
// the test databases. One is kept for the whole test program (opening one
// cost about as much as the CREATE DATABASE it served, twice per fixture) and
// closed with the application; a fixture made on another thread opens its own.
std::unique_ptr<Db> &keptAdmin()
{
    static std::unique_ptr<Db> admin;
    return admin;
}

void closeKeptAdmin()
{
    keptAdmin().reset();
}

bool onMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

std::unique_ptr<Db> openAdmin(QString *err)
{
    if (!OdbcSetup::writeDataSource(OdbcSetup::System, kAdminDsn, QStringLiteral("PostgreSQL Unicode"),
                                    postgresAttributes(QStringLiteral("postgres")), err))
        return nullptr;
    return Db::open(kAdminDsn, err);
}

Db *adminConnection(QString *err)
{
    if (!onMainThread()) {
        static thread_local std::unique_ptr<Db> own;
        if (!own)
            own = openAdmin(err);
        return own.get();
    }
    auto &admin = keptAdmin();
    if (!admin) {
        admin = openAdmin(err);
        static bool registered = false;
        if (admin && !registered) {
            registered = true;
            qAddPostRoutine(closeKeptAdmin);
        }
    }
    return admin.get();
}

// Runs one statement on the admin connection; a failed one is told in *err
// and the connection opened anew for the next (it may be the one that broke).
bool adminExec(const QString &sql, QString *err)
{
    Db *admin = adminConnection(err);
    if (!admin)
        return false;
    try {
        admin->exec(sql);
        return true;
    } catch (const DbError &e) {
        *err = e.text();
        if (onMainThread())
            keptAdmin().reset();
        return false;
    }
}

} // namespace

namespace {
bool g_programSettings = false;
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
        if (qEnvironmentVariableIsEmpty("LUMERAK_PG_HOST")) {
            m_unavailable = true;
            m_error = QStringLiteral("PostgreSQL is not set up here (LUMERAK_PG_HOST is empty)");
            return;
        }
        static std::atomic<int> counter{0};
        m_pgDatabase = QStringLiteral("lumerak_t%1_%2_%3")
                           .arg(QCoreApplication::applicationPid())
                           .arg(++counter)
                           .arg(QRandomGenerator::global()->bounded(1000000));
        if (!adminConnection(&err)) {
            m_error = QStringLiteral("cannot reach PostgreSQL: ") + err;
            m_pgDatabase.clear();
            return;
        }
        QString tpl;
        if (fromTemplate) {
            tpl = postgresTemplate(options, &err);
            if (tpl.isEmpty()) {
                m_error = QStringLiteral("cannot make the template database: ") + err;
                m_pgDatabase.clear();
                return;
            }
        }
        // The names are made here from digits, never from outside input.
        if (!adminExec(QStringLiteral("CREATE DATABASE ") + m_pgDatabase +
                           (tpl.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + tpl + QStringLiteral(" STRATEGY FILE_COPY")),
                       &err)) {
            m_error = err;
            m_pgDatabase.clear();
            return;
        }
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
    if (!adminExec(QStringLiteral("CREATE DATABASE ") + name, err))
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
    if (!m_pgDatabase.isEmpty()) {
        QString err;
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase + QStringLiteral(" WITH (FORCE)"), &err);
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
