#include "DatabaseBackup.h"

#include "AppPaths.h"
#include "OdbcSetup.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <filesystem>

namespace lumerak {

namespace {

const char *const kNotOurs = "The chosen file is not a Lumerak Accounting database. Nothing has been restored.";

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

bool DatabaseBackup::isProgramDatabase(const QString &file, QString *why)
{
    auto refuse = [&](const QString &detail) {
        if (why)
            *why = QString::fromLatin1(kNotOurs) + (detail.isEmpty() ? QString() : u'\n' + detail);
        return false;
    };
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(f.errorString());
    if (f.read(16) != QByteArray("SQLite format 3\0", 16))
        return refuse(QString());
    f.close();
    // Open it through a data source of its own and look for the program's tables.
    static std::atomic<int> counter{0};
    const QString dsn = QStringLiteral("LumerakRestoreCheck%1").arg(++counter);
    if (!OdbcSetup::writeDataSource(OdbcSetup::User, dsn, OdbcSetup::sqliteDriverName(),
                                    OdbcSetup::sqliteAttributes(QFileInfo(file).absoluteFilePath())))
        return refuse(QStringLiteral("The file cannot be checked."));
    bool ours = false;
    QString detail;
    {
        QString err;
        if (auto db = Db::open(dsn, &err)) {
            try {
                for (const char *table : {"GlobalKons", "MenuList", "T_User", "SecurityUser", "Company", "Cabang",
                                          "AccountTab", "BB", "Jurnal"})
                    db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
                ours = true;
            } catch (const DbError &e) {
                detail = e.text();
            }
        } else {
            detail = err;
        }
    }
    OdbcSetup::removeDataSource(OdbcSetup::User, dsn);
    return ours ? true : refuse(detail);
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
    const QString staged = target + QStringLiteral(".restore");
    QFile::remove(staged);
    if (!QFile::copy(source, staged)) {
        if (error)
            *error = QStringLiteral("The chosen file cannot be copied.");
        return false;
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
