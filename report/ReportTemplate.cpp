#include "report/ReportTemplate.h"
#include "report/ReportError.h"
#include "core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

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

// What a file (or folder) looked like when a template was read from it: a
// template kept for the process is read again once any of them changes.
struct Stamp {
    QString path;
    bool exists = false;
    unsigned long long inode = 0;
    long long size = -1, modified = 0, changed = 0; // times in nanoseconds

    static Stamp of(const QString &path)
    {
        Stamp s;
        s.path = path;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            s.exists = true;
            s.inode = st.st_ino;
            s.size = st.st_size;
            s.modified = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
            s.changed = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
        }
        return s;
    }
    bool current() const
    {
        const Stamp now = of(path);
        return now.exists == exists && now.inode == inode && now.size == size && now.modified == modified
               && now.changed == changed;
    }
};

// Shared partials ("_" names) of a folder; those already taken from a closer folder win.
void addPartials(const QString &folder, QMap<QString, QString> &partials, std::vector<Stamp> &stamps)
{
    const QDir dir(folder);
    stamps.push_back(Stamp::of(folder)); // a partial added or removed changes the folder
    const QStringList files = dir.entryList({QStringLiteral("_*.mustache")}, QDir::Files, QDir::Name);
    for (const QString &f : files) {
        const QString name = QFileInfo(f).completeBaseName();
        if (!partials.contains(name)) {
            const QString path = dir.filePath(f);
            stamps.push_back(Stamp::of(path));
            partials.insert(name, QString::fromUtf8(readFile(path)));
        }
    }
}

// The templates read so far in this process, by name, language and the
// folders searched, with the stamps of every file they were read from.
struct Kept {
    ReportTemplate tmpl;
    std::vector<Stamp> stamps;
};

QMutex keptLock;
QHash<QString, Kept> &kept()
{
    static QHash<QString, Kept> k;
    return k;
}

ReportTemplate readTemplate(const QString &name, const QStringList &folders, std::vector<Stamp> &stamps)
{
    for (const QString &folder : folders) {
        const QString bodyPath = folder + QLatin1Char('/') + name + QStringLiteral(".mustache");
        stamps.push_back(Stamp::of(bodyPath));
        if (!stamps.back().exists)
            continue;
        ReportTemplate t;
        t.name = name;
        t.folder = folder;
        t.body = QString::fromUtf8(readFile(bodyPath));
        const QString jsonPath = folder + QLatin1Char('/') + name + QStringLiteral(".json");
        stamps.push_back(Stamp::of(jsonPath));
        t.description = stamps.back().exists ? ReportDescription::fromJson(readFile(jsonPath), jsonPath)
                                             : ReportDescription();
        // Shared partials come from the report's own folder first, then from the
        // other report folders; a language folder (Report/ID) also shares the
        // partials of the folder above it.
        QStringList partialFolders{folder};
        partialFolders << folders;
        for (const QString &f : std::as_const(partialFolders)) {
            addPartials(f, t.partials, stamps);
            if (QFileInfo(f).fileName().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                addPartials(QFileInfo(f).path(), t.partials, stamps);
        }
        return t;
    }
    throw ReportError(QStringLiteral("The report file %1 was not found in %2.")
                          .arg(name + QStringLiteral(".mustache"), folders.join(QStringLiteral(", "))));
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

    // A template is read and its description parsed once for the process;
    // every later print checks only that none of its files has changed.
    const QStringList folders = searchFolders(language, reportFolder);
    const QString key = name + QLatin1Char('\n') + folders.join(QLatin1Char('\n'));
    {
        QMutexLocker lock(&keptLock);
        const auto it = kept().constFind(key);
        if (it != kept().constEnd()
            && std::all_of(it->stamps.cbegin(), it->stamps.cend(), [](const Stamp &s) { return s.current(); }))
            return it->tmpl;
    }
    std::vector<Stamp> stamps;
    ReportTemplate t = readTemplate(name, folders, stamps);
    QMutexLocker lock(&keptLock);
    kept().insert(key, Kept{t, std::move(stamps)});
    return t;
}

} // namespace lumerak
