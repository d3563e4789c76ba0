/*
 * Resolves the program's folders from one base: the override set by setProgramDir, else the
 * executable's folder, else the working directory. Report, Help and sql fall back to the source
 * tree's copies when the base has none of its own.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace lumerak {

namespace {
QString &programDirOverride()
{
    // A function-local static, so the override exists on first use, even from another static
    // initialiser, and starts empty.
    static QString dir;
    return dir;
}
} // namespace

QString AppPaths::programDir()
{
    if (!programDirOverride().isEmpty())
        return programDirOverride();
    // applicationDirPath needs an application object; before one exists, the working directory is
    // the base.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void AppPaths::setProgramDir(const QString &dir) { programDirOverride() = dir; }

QString AppPaths::dataDir() { return programDir() + QStringLiteral("/Data"); }

QString AppPaths::databaseFile() { return dataDir() + QStringLiteral("/LumerakAccounting.db"); }

QString AppPaths::reportRoot()
{
    const QString beside = programDir() + QStringLiteral("/Report");
    return QDir(beside).exists() ? beside : sourceReportRoot();
}

QString AppPaths::helpDir()
{
    // As with the reports: the help pages shipped with the sources when the
    // program folder has none of its own.
    const QString beside = programDir() + QStringLiteral("/Help");
    return QDir(beside).exists() ? beside : QStringLiteral(LUMERAK_SOURCE_DIR "/Help");
}

QString AppPaths::iconsDir() { return programDir() + QStringLiteral("/icons"); }

QString AppPaths::sqlDir()
{
    const QString beside = programDir() + QStringLiteral("/sql");
    if (QDir(beside).exists())
        return beside;
    return sourceSqlDir();
}

QString AppPaths::sourceSqlDir() { return QStringLiteral(LUMERAK_SOURCE_DIR "/sql"); }

QString AppPaths::sourceReportRoot() { return QStringLiteral(LUMERAK_SOURCE_DIR "/Report"); }

} // namespace lumerak
