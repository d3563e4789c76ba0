#include "report/ReportTemplate.h"
#include "report/ReportError.h"
#include "core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace lumerak {

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file %1 cannot be read: %2").arg(path, f.errorString()));
    return f.readAll();
}

bool isIndonesian(const QString &language)
{
    return language == QLatin1String("ID"); // as Bahasa: exactly "ID", anything else English
}

// Shared partials ("_" names) of a folder; those already taken from a closer folder win.
void addPartials(const QString &folder, QMap<QString, QString> &partials)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("_*.mustache")}, QDir::Files, QDir::Name);
    for (const QString &f : files) {
        const QString name = QFileInfo(f).completeBaseName();
        if (!partials.contains(name))
            partials.insert(name, QString::fromUtf8(readFile(dir.filePath(f))));
    }
}

} // namespace

QString ReportTemplate::baseName(const QString &reportName)
{
    QString n = reportName.trimmed();
    while (n.startsWith(QLatin1Char('\\')) || n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    if (n.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        n.chop(4);
    // A report name is a plain file name: no folder steps, nothing that leaves the report folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_ -]*$"));
    return plain.match(n).hasMatch() ? n : QString();
}

QStringList ReportTemplate::searchFolders(const QString &language, const QString &reportFolder)
{
    QStringList out;
    if (!reportFolder.isEmpty())
        out << QDir::cleanPath(reportFolder);
    const QString sub = isIndonesian(language) ? QStringLiteral("/ID") : QString();
    for (const QString &root : {AppPaths::reportRoot(), AppPaths::sourceReportRoot()}) {
        if (root.isEmpty())
            continue;
        const QString folder = QDir::cleanPath(root + sub);
        if (!out.contains(folder))
            out << folder;
    }
    return out;
}

ReportTemplate ReportTemplate::load(const QString &reportName, const QString &language,
                                    const QString &reportFolder)
{
    const QString name = baseName(reportName);
    if (name.isEmpty())
        throw ReportError(QStringLiteral("\"%1\" is not the name of a report.").arg(reportName));

    const QStringList folders = searchFolders(language, reportFolder);
    for (const QString &folder : folders) {
        const QString bodyPath = folder + QLatin1Char('/') + name + QStringLiteral(".mustache");
        if (!QFileInfo::exists(bodyPath))
            continue;
        ReportTemplate t;
        t.name = name;
        t.folder = folder;
        t.body = QString::fromUtf8(readFile(bodyPath));
        const QString jsonPath = folder + QLatin1Char('/') + name + QStringLiteral(".json");
        t.description = QFileInfo::exists(jsonPath)
                            ? ReportDescription::fromJson(readFile(jsonPath), jsonPath)
                            : ReportDescription();
        // Shared partials come from the report's own folder first, then from the
        // other report folders; a language folder (Report/ID) also shares the
        // partials of the folder above it.
        QStringList partialFolders{folder};
        partialFolders << folders;
        for (const QString &f : std::as_const(partialFolders)) {
            addPartials(f, t.partials);
            if (QFileInfo(f).fileName().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                addPartials(QFileInfo(f).path(), t.partials);
        }
        return t;
    }
    throw ReportError(QStringLiteral("The report file %1 was not found in %2.")
                          .arg(name + QStringLiteral(".mustache"), folders.join(QStringLiteral(", "))));
}

} // namespace lumerak
