#include "DatabaseBackup.h"

#include "AppPaths.h"
#include "DatabaseInitialiser.h"
#include "OdbcSetup.h"
#include "SignInText.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <filesystem>

namespace lumerak {

namespace {

const char *const kNotOurs = "The chosen file is not a Lumerak Accounting database. Nothing has been restored.";
const char *const kDamaged = "The chosen file is damaged. Nothing has been restored.";
const char *const kCannotCheck = "The chosen file cannot be checked. Nothing has been restored.";

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

bool copyOnline(Db &db, const QString &target, QString *error)
{
    if (db.isPostgres()) {
        if (error)
            *error = QStringLiteral("Back up and restore work on the embedded database only. A PostgreSQL "
                                    "database is backed up with the server's own tools (pg_dump and pg_restore).");
        return false;
    }
    // VACUUM INTO writes a new file and refuses an existing one; write beside
    // the target first so a failure never leaves a half-written backup behind.
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    try {
        db.exec(QStringLiteral("VACUUM INTO ?"), {temp});
    } catch (const DbError &e) {
        QFile::remove(temp);
        if (error)
            *error = e.text();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp.toStdString(), target.toStdString(), ec);
    if (ec) {
        QFile::remove(temp);
        if (error)
            *error = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

} // namespace

QString DatabaseBackup::databaseFileOf(const Db &db)
{
    for (OdbcSetup::Scope scope : {OdbcSetup::User, OdbcSetup::System}) {
        const QString file = OdbcSetup::attribute(scope, db.dsnName(), QStringLiteral("Database"));
        if (!file.trimmed().isEmpty())
            return file.trimmed();
    }
    return AppPaths::databaseFile();
}

bool DatabaseBackup::backup(Db &db, const QString &target, QString *error)
{
    // Writing the backup over the books themselves would swap the open file away.
    if (!db.isPostgres() && sameFile(target, databaseFileOf(db))) {
        if (error)
            *error = QStringLiteral("The backup cannot be written over the database itself. Choose another file name.");
        return false;
    }
    return copyOnline(db, target, error);
}

namespace {

// Opens a database file through a data source of its own for the length of a check.
class FileConnection {
public:
    explicit FileConnection(const QString &file)
    {
        static std::atomic<int> counter{0};
        // Data source names are limited to 32 characters.
        m_dsn = QStringLiteral("LumerakCheck%1x%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        // The file is only read: its journal mode stays as it is (a chosen backup
        // is never turned into a write-ahead-log database by looking at it).
        OdbcSetup::Attributes attributes = OdbcSetup::sqliteAttributes(QFileInfo(file).absoluteFilePath());
        attributes.removeIf([](const auto &a) { return a.first == QLatin1String("JournalMode"); });
        if (!OdbcSetup::writeDataSource(OdbcSetup::User, m_dsn, OdbcSetup::sqliteDriverName(), attributes, &m_error))
            return;
        m_db = Db::open(m_dsn, &m_error);
    }
    ~FileConnection()
    {
        m_db.reset();
        OdbcSetup::removeDataSource(OdbcSetup::User, m_dsn);
    }
    Db *db() { return m_db.get(); }
    QString error() const { return m_error; }

private:
    QString m_dsn;
    QString m_error;
    std::unique_ptr<Db> m_db;
};

} // namespace

DatabaseBackup::Layout DatabaseBackup::layoutOf(Db &db)
{
    Layout layout;
    QStringList tables;
    QSqlQuery q = db.query(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
                                          "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"));
    while (q.next()) {
        const QString name = Db::toText(q.value(0)).toUpper();
        if (Db::toText(q.value(1)) == QLatin1String("view"))
            layout.views.append(name);
        else
            tables.append(name);
    }
    q.finish();
    for (const QString &table : std::as_const(tables)) {
        QStringList columns;
        QSqlQuery c = db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
        while (c.next())
            columns.append(Db::toText(c.value(0)).toUpper() + QLatin1Char(' ') + Db::toText(c.value(1)).toUpper());
        columns.sort();
        layout.tables.insert(table, columns);
    }
    return layout;
}

std::optional<DatabaseBackup::Layout> DatabaseBackup::programLayout(QString *error)
{
    // Built once from the program's own schema scripts into a scratch database.
    static std::optional<Layout> cached;
    if (cached)
        return cached;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error)
            *error = dir.errorString();
        return std::nullopt;
    }
    const QString file = dir.filePath(QStringLiteral("layout.db"));
    // A password the sign-in could take, as the initialiser requires; nobody signs in here.
    const QString password = QString::fromLatin1(QUuid::createUuid().toRfc4122().toHex()).left(SignInText::maxLength);
    if (!DatabaseInitialiser::createSqliteDatabase(file, AppPaths::sqlDir(), QStringLiteral("ADMIN"), password, error))
        return std::nullopt;
    FileConnection c(file);
    if (!c.db()) {
        if (error)
            *error = c.error();
        return std::nullopt;
    }
    try {
        cached = layoutOf(*c.db());
    } catch (const DbError &e) {
        if (error)
            *error = e.text();
        return std::nullopt;
    }
    return cached;
}

QString DatabaseBackup::layoutDifference(const Layout &expected, const Layout &found)
{
    for (auto it = expected.tables.cbegin(); it != expected.tables.cend(); ++it) {
        if (!found.tables.contains(it.key()))
            return QStringLiteral("Table %1 is missing.").arg(it.key());
        if (found.tables.value(it.key()) != it.value())
            return QStringLiteral("Table %1 has other columns.").arg(it.key());
    }
    for (auto it = found.tables.cbegin(); it != found.tables.cend(); ++it)
        if (!expected.tables.contains(it.key()))
            return QStringLiteral("Table %1 is not one of the program's.").arg(it.key());
    for (const QString &view : expected.views)
        if (!found.views.contains(view))
            return QStringLiteral("Saved query %1 is missing.").arg(view);
    for (const QString &view : found.views)
        if (!expected.views.contains(view))
            return QStringLiteral("Saved query %1 is not one of the program's.").arg(view);
    return QString();
}

bool DatabaseBackup::isProgramDatabase(const QString &file, QString *why)
{
    auto refuse = [&](const char *what, const QString &detail) {
        if (why)
            *why = QString::fromLatin1(what) + (detail.isEmpty() ? QString() : u'\n' + detail);
        return false;
    };
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(kNotOurs, f.errorString());
    if (f.read(16) != QByteArray("SQLite format 3\0", 16))
        return refuse(kNotOurs, QString());
    f.close();

    QString err;
    const std::optional<Layout> expected = programLayout(&err);
    if (!expected)
        return refuse(kCannotCheck, err);

    FileConnection c(file);
    if (!c.db())
        return refuse(kNotOurs, c.error());
    try {
        // Every page must read back sound before the books are replaced by it.
        QStringList problems;
        QSqlQuery q = c.db()->query(QStringLiteral("PRAGMA integrity_check"));
        while (q.next())
            problems.append(Db::toText(q.value(0)).trimmed());
        q.finish();
        if (problems != QStringList{QStringLiteral("ok")})
            return refuse(kDamaged, problems.mid(0, 3).join(u'\n'));
        // The tables, their columns and the saved queries this program's schema makes, no more, no less.
        const QString difference = layoutDifference(*expected, layoutOf(*c.db()));
        if (!difference.isEmpty())
            return refuse(kNotOurs, difference);
    } catch (const DbError &e) {
        // A file too damaged to read its pages or its catalogue.
        return refuse(kDamaged, e.text());
    }
    return true;
}

bool DatabaseBackup::restore(Db &current, const QString &source, const std::function<void()> &closeAll,
                             const std::function<bool()> &reopen, QString *error, QString *safetyCopy)
{
    if (current.isPostgres())
        return copyOnline(current, QString(), error);
    if (!isProgramDatabase(source, error))
        return false;
    // The file the data source reaches, which the setup screen may have pointed elsewhere.
    const QString target = databaseFileOf(current);
    if (sameFile(source, target)) {
        if (error)
            *error = QStringLiteral("The chosen file is the database in use. Nothing has been restored.");
        return false;
    }
    const QString keep = QFileInfo(target).absolutePath() + QStringLiteral("/LumerakAccounting-before-restore-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QStringLiteral(".db");
    if (!copyOnline(current, keep, error))
        return false;
    if (safetyCopy)
        *safetyCopy = keep;
    // Stage the new file beside the books, then swap it in with one rename.
    // The chosen file is copied through the engine: a database in write-ahead
    // log mode may hold its last units in its -wal file beside it (another
    // program having it open), which a copy of the file alone would lose.
    const QString staged = target + QStringLiteral(".restore");
    QFile::remove(staged);
    {
        FileConnection from(source);
        if (!from.db() || !copyOnline(*from.db(), staged, nullptr)) {
            QFile::remove(staged);
            if (error)
                *error = QStringLiteral("The chosen file cannot be copied.");
            return false;
        }
    }
    closeAll();
    QFile::remove(target + QStringLiteral("-wal"));
    QFile::remove(target + QStringLiteral("-shm"));
    std::error_code ec;
    std::filesystem::rename(staged.toStdString(), target.toStdString(), ec);
    if (ec) {
        QFile::remove(staged);
        if (error)
            *error = QString::fromStdString(ec.message());
        reopen();
        return false;
    }
    if (!reopen()) {
        if (error)
            *error = QStringLiteral("The restored database cannot be opened.");
        return false;
    }
    return true;
}

} // namespace lumerak
