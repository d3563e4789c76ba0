// ReportTemplate: the page design of one report in one language, as shipped in
// the Report folder beside the program (Report/ for English, Report/ID/ for
// Indonesian): <name>.mustache (the HTML of the report body), <name>.json (its
// columns, groups and totals) and the shared partials whose names start with "_"
// (page header, page footer, the standard table).
// Templates are data only: they are filled with rows the program has already read.
//
// `ReportTemplate::load` reads a template (body, description, partials) once for the process and
// keeps it by name and searched folders with the stamps (inode, size, change times) of every file
// and partial folder it came from; a later print only checks the stamps and reads again when any
// changed, so an edited or removed template is followed at the next print. The cells' shapes
// (`ShapedTexts`) are kept for the process per font and resolution (a few at the most), so a report
// printed again finds its texts shaped; what a report leaves beyond `keptIdle` texts is let go with
// it. Rich text (`makeDocument`) is laid out once, after its settings and text
// (`setLayoutEnabled`); a table heading read only for its widths is not laid out, and a footer form
// is laid out once its first numbers are in. The page header and footer are filled with only the
// partials they reach. `bench/bench_statements` measures the preview's first page (rows, fill,
// first page laid out and painted as the preview paints it) beside the whole statement to PDF, and
// where the fill goes.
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
