#include "OdbcSetup.h"

#include "AppPaths.h"
#include "Db.h"
#include "Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sql.h>
#include <odbcinst.h>
#include <sys/vfs.h>

namespace lumerak {

namespace {

// Switches the installer to one scope for the lifetime of the object.
class ConfigMode {
public:
    explicit ConfigMode(OdbcSetup::Scope scope)
    {
        SQLGetConfigMode(&m_previous);
        SQLSetConfigMode(scope == OdbcSetup::System ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
    }
    ~ConfigMode() { SQLSetConfigMode(m_previous); }

private:
    UWORD m_previous = ODBC_BOTH_DSN;
};

QString installerError()
{
    QString all;
    for (WORD i = 1; i <= 8; ++i) {
        DWORD code = 0;
        char msg[SQL_MAX_MESSAGE_LENGTH + 1] = {0};
        WORD len = 0;
        if (SQLInstallerError(i, &code, msg, sizeof msg - 1, &len) != SQL_SUCCESS)
            break;
        if (!all.isEmpty())
            all += u'\n';
        all += QString::fromLocal8Bit(msg);
    }
    return all;
}

QStringList splitDoubleNul(const char *buf, int size)
{
    QStringList out;
    int start = 0;
    for (int i = 0; i < size; ++i) {
        if (buf[i] == '\0') {
            if (i == start)
                break;
            out << QString::fromLocal8Bit(buf + start, i - start);
            start = i + 1;
        }
    }
    return out;
}

const QString kDescription = QStringLiteral("Lumerak Accounting books");

// File systems whose files other computers reach as well: SQLite's
// write-ahead log keeps its index in memory shared within one computer, so
// books there keep the rollback journal.
bool isNetworkFileSystem(unsigned long type)
{
    switch (type) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x564CUL:     // NCP
    case 0x5346414FUL: // AFS
    case 0x6B414653UL: // kAFS
    case 0x73757245UL: // Coda
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x01161970UL: // GFS2
    case 0x7461636FUL: // OCFS2
    case 0x0BD00BD0UL: // Lustre
    case 0x65735546UL: // FUSE (sshfs and the like)
        return true;
    default:
        return false;
    }
}

QString profileString(const QString &section, const QString &key, const char *file)
{
    QByteArray buf(4096, '\0');
    const int n = SQLGetPrivateProfileString(section.toLocal8Bit().constData(), key.toLocal8Bit().constData(), "",
                                             buf.data(), buf.size(), file);
    return n > 0 ? QString::fromLocal8Bit(buf.constData(), qstrnlen(buf.constData(), n)) : QString();
}

} // namespace

QStringList OdbcSetup::installedDrivers()
{
    QByteArray buf(16384, '\0');
    WORD out = 0;
    if (!SQLGetInstalledDrivers(buf.data(), buf.size(), &out))
        return {};
    return splitDoubleNul(buf.constData(), out > 0 ? out : buf.size());
}

bool OdbcSetup::driverInstalled(const QString &driver)
{
    return installedDrivers().contains(driver, Qt::CaseInsensitive);
}

QList<QPair<QString, QString>> OdbcSetup::dataSources(Scope scope)
{
    ConfigMode mode(scope);
    QByteArray buf(16384, '\0');
    // A null section lists the sections of the file.
    const int n = SQLGetPrivateProfileString(nullptr, nullptr, "", buf.data(), buf.size(), "odbc.ini");
    QList<QPair<QString, QString>> out;
    for (const QString &name : splitDoubleNul(buf.constData(), n > 0 ? n + 1 : 0)) {
        if (name.compare(u"ODBC Data Sources", Qt::CaseInsensitive) == 0 || name.compare(u"ODBC", Qt::CaseInsensitive) == 0)
            continue;
        out << qMakePair(name, profileString(name, QStringLiteral("Driver"), "odbc.ini"));
    }
    return out;
}

bool OdbcSetup::dataSourceExists(Scope scope, const QString &dsn)
{
    for (const auto &ds : dataSources(scope))
        if (ds.first.compare(dsn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString OdbcSetup::attribute(Scope scope, const QString &dsn, const QString &key)
{
    ConfigMode mode(scope);
    return profileString(dsn, key, "odbc.ini");
}

bool OdbcSetup::writeDataSource(Scope scope, const QString &dsn, const QString &driver, const Attributes &attributes,
                                QString *error)
{
    ConfigMode mode(scope);
    const QByteArray name = dsn.toLocal8Bit();
    if (!SQLWriteDSNToIni(name.constData(), driver.toLocal8Bit().constData())) {
        if (error)
            *error = installerError();
        return false;
    }
    for (const auto &a : attributes) {
        if (!SQLWritePrivateProfileString(name.constData(), a.first.toLocal8Bit().constData(),
                                          a.second.toLocal8Bit().constData(), "odbc.ini")) {
            if (error)
                *error = installerError();
            return false;
        }
    }
    return true;
}

bool OdbcSetup::removeDataSource(Scope scope, const QString &dsn, QString *error)
{
    ConfigMode mode(scope);
    const QByteArray name = dsn.toLocal8Bit();
    if (!SQLRemoveDSNFromIni(name.constData())) {
        if (error)
            *error = installerError();
        return false;
    }
    // Removing the section through the profile writer as well makes unixODBC
    // drop what it remembers of the data source, so the next connection in this
    // process no longer finds it.
    SQLWritePrivateProfileString(name.constData(), nullptr, nullptr, "odbc.ini");
    return true;
}

bool OdbcSetup::setAttribute(Scope scope, const QString &dsn, const QString &key, const QString &value,
                             QString *error)
{
    if (!dataSourceExists(scope, dsn)) {
        if (error)
            *error = QStringLiteral("Data source name not found: ") + dsn;
        return false;
    }
    ConfigMode mode(scope);
    if (!SQLWritePrivateProfileString(dsn.toLocal8Bit().constData(), key.toLocal8Bit().constData(),
                                      value.toLocal8Bit().constData(), "odbc.ini")) {
        if (error)
            *error = installerError();
        return false;
    }
    return true;
}

QString OdbcSetup::iniFile(Scope scope)
{
    if (scope == User) {
        const QByteArray env = qgetenv("ODBCINI");
        if (!env.isEmpty())
            return QString::fromLocal8Bit(env);
        return QDir::homePath() + QStringLiteral("/.odbc.ini");
    }
    QByteArray dir = qgetenv("ODBCSYSINI");
    if (dir.isEmpty())
        dir = "/etc";
    return QString::fromLocal8Bit(dir) + QStringLiteral("/odbc.ini");
}

OdbcSetup::Attributes OdbcSetup::sqliteAttributes(const QString &databaseFile)
{
    return {
        {QStringLiteral("Description"), kDescription},
        {QStringLiteral("Database"), databaseFile},
        // Wait for another workstation's save instead of failing at once.
        {QStringLiteral("Timeout"), QStringLiteral("10000")},
        // Never create an empty database where the books are expected.
        {QStringLiteral("NoCreat"), QStringLiteral("1")},
        {QStringLiteral("StepAPI"), QStringLiteral("0")},
        // Every commit reaches the disk before the save is reported done; with
        // the write-ahead log that is one sync of one file per unit instead of
        // a rollback journal written, synced and removed.
        {QStringLiteral("SyncPragma"), QStringLiteral("FULL")},
        {QStringLiteral("JournalMode"), journalModeFor(databaseFile)},
        {QStringLiteral("FKSupport"), QStringLiteral("0")},
        {QStringLiteral("BigInt"), QStringLiteral("1")},
    };
}

QString OdbcSetup::journalModeFor(const QString &databaseFile)
{
    // The folder decides: the file may not exist yet.
    const QString folder = QFileInfo(databaseFile).absolutePath();
    struct statfs fs {};
    if (databaseFile.trimmed().isEmpty() || ::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return QStringLiteral("DELETE");
    return isNetworkFileSystem(static_cast<unsigned long>(fs.f_type)) ? QStringLiteral("DELETE") : QStringLiteral("WAL");
}

bool OdbcSetup::upgradeDataSource(const QString &dsn)
{
    bool wrote = false;
    for (Scope scope : {User, System}) {
        if (!namesEmbeddedDriver(attribute(scope, dsn, QStringLiteral("Driver"))) ||
            attribute(scope, dsn, QStringLiteral("Description")) != kDescription ||
            !attribute(scope, dsn, QStringLiteral("JournalMode")).trimmed().isEmpty())
            continue;
        const QString file = attribute(scope, dsn, QStringLiteral("Database")).trimmed();
        if (file.isEmpty())
            continue;
        // A system file this user cannot write stays as it is: the books work as before.
        wrote |= setAttribute(scope, dsn, QStringLiteral("JournalMode"), journalModeFor(file));
    }
    return wrote;
}

QString OdbcSetup::postgresLinkSettings()
{
    return QStringLiteral("keepalives=1 keepalives_idle=10 keepalives_interval=5 keepalives_count=3 "
                          "tcp_user_timeout=25000 options='-c tcp_keepalives_idle=10 "
                          "-c tcp_keepalives_interval=5 -c tcp_keepalives_count=3 -c tcp_user_timeout=25000'");
}

bool OdbcSetup::namesPostgresDriver(const QString &driver)
{
    // By name ("PostgreSQL Unicode") or by the driver library's file (psqlodbcw.so).
    return driver.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1String("psqlodbc"), Qt::CaseInsensitive);
}

bool OdbcSetup::addPostgresLinkSettings(const QString &dsn)
{
    bool wrote = false;
    for (Scope scope : {User, System}) {
        if (!namesPostgresDriver(attribute(scope, dsn, QStringLiteral("Driver"))))
            continue;
        const QString given = attribute(scope, dsn, QStringLiteral("Pqopt")).trimmed();
        // Keep-alives set by hand are the administrator's choice.
        if (given.contains(QLatin1String("keepalives"), Qt::CaseInsensitive))
            continue;
        const QString settings = given.isEmpty() ? postgresLinkSettings() : given + u' ' + postgresLinkSettings();
        // A system file this user cannot write stays as it is: the books work as before.
        wrote |= setAttribute(scope, dsn, QStringLiteral("Pqopt"), settings);
    }
    return wrote;
}

bool OdbcSetup::namesEmbeddedDriver(const QString &driver)
{
    // By name ("SQLite3") or by the driver library's file.
    const QString d = driver.trimmed();
    return d.compare(sqliteDriverName(), Qt::CaseInsensitive) == 0 || d.contains(u"sqlite", Qt::CaseInsensitive);
}

QString OdbcSetup::createBooksHint(const QString &databaseFile)
{
    return QStringLiteral("Create the books with: lumerak-initdb --sqlite \"%1\" --admin <user id>"
                          "  (scripts/run.sh does it at first start).")
        .arg(databaseFile);
}

RepairResult RepairDSN(const QString &dsnName, const QString &databasePath)
{
    auto &prompter = Prompter::get();
    // A data source of another driver (a shared PostgreSQL server) is the
    // administrator's: one that cannot connect is never turned into a local
    // file, or this workstation would keep books no other one sees.
    for (OdbcSetup::Scope scope : {OdbcSetup::User, OdbcSetup::System}) {
        const QString existing = OdbcSetup::attribute(scope, dsnName, QStringLiteral("Driver"));
        if (!existing.trimmed().isEmpty() && !OdbcSetup::namesEmbeddedDriver(existing))
            return RepairResult::ServerDataSource;
    }
    const QString driver = OdbcSetup::sqliteDriverName();
    // GetAccessDriver: is the embedded database's driver registered?
    QString driverText;
    if (OdbcSetup::driverInstalled(driver))
        driverText = driver;
    else
        prompter.ask(Prompter::OkCancel, Prompter::Critical, Prompter::defaultTitle(),
                     QStringLiteral("You must Install SQLite3 ODBC Drivers before use this program."));
    if (driverText.isEmpty()) {
        prompter.ask(Prompter::OkCancel, Prompter::Critical, Prompter::defaultTitle(),
                     QStringLiteral("can not find SQLite3 ODBC driver."));
        return RepairResult::NoDriver;
    }
    const QString path = databasePath.trimmed().isEmpty() ? AppPaths::databaseFile() : databasePath;
    // Without the books a data source reaches nothing: say so, and how to make them.
    if (!QFileInfo::exists(path)) {
        prompter.ask(Prompter::Ok, Prompter::Critical, Prompter::defaultTitle(),
                     QStringLiteral("Database file doesn't exist!") + QLatin1Char('\n') +
                         OdbcSetup::createBooksHint(path));
        return RepairResult::BooksMissing;
    }
    // WriteSystemDSN, then the per-user fallback of TestDSN / ConfigUserDSN.
    if (OdbcSetup::writeDataSource(OdbcSetup::System, dsnName, driverText, OdbcSetup::sqliteAttributes(path)))
        return RepairResult::Written;
    {
        QString err;
        if (auto db = Db::open(dsnName, &err))
            return RepairResult::LeftAsItWas; // the data source works as it is
    }
    if (!OdbcSetup::attribute(OdbcSetup::User, dsnName, QStringLiteral("Database")).isEmpty())
        return RepairResult::LeftAsItWas;
    return OdbcSetup::writeDataSource(OdbcSetup::User, dsnName, driverText, OdbcSetup::sqliteAttributes(path))
               ? RepairResult::Written
               : RepairResult::LeftAsItWas;
}

} // namespace lumerak
