// ReportTemplate: the page design of one report in one language, as shipped in
// the Report folder beside the program (Report/ for English, Report/ID/ for
// Indonesian): <name>.mustache (the HTML of the report body), <name>.json (its
// columns, groups and totals) and the shared partials whose names start with "_"
// (page header, page footer, the standard table).
// Templates are data only: they are filled with rows the program has already read.
// load() reads a template once for the process and keeps it with the stamps of
// every file and partial folder it came from; a later print only checks the
// stamps and reads again when any changed, so an edited or removed template is
// followed at the next print. The cells' shapes (ShapedTexts) are kept per
// font and resolution, so a report printed again finds its texts shaped.
#pragma once

#include "report/ReportDescription.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace lumerak {

class ReportTemplate {
public:
    // Finds and reads the template of a report. `reportName` is the report's base
    // name ("Neraca"; "\Neraca.rpt" is accepted too). `reportFolder` is the
    // program's report folder when the caller knows it; otherwise the folder
    // follows from the language. Throws ReportError when there is no such
    // report or it cannot be read.
    static ReportTemplate load(const QString &reportName, const QString &language,
                               const QString &reportFolder = QString());

    // The folders searched, in order: the given report folder, the program's
    // Report (or Report/ID) folder, then the one shipped with the sources.
    static QStringList searchFolders(const QString &language, const QString &reportFolder = QString());
    // "\Neraca.rpt" -> "Neraca"; empty when the name cannot be a report's name.
    static QString baseName(const QString &reportName);

    QString name;                  // "Neraca"
    QString folder;                // where it was found
    QString body;                  // the Mustache text of the report body
    ReportDescription description;
    QMap<QString, QString> partials; // "_pageheader" -> its text
};

} // namespace lumerak
