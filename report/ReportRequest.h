// ReportRequest: everything one print hands to the report module: which report
// (its template name, e.g. "Neraca", found as <name>.mustache with its layout
// <name>.json for the language), the query whose rows it prints with the
// values bound into it, the titles, the named parameters and the four company
// header lines that head every page. Templates never run SQL. The moment the
// report is printed at (printedAt, on every page's footer) is taken once as it
// starts, so the preview, its print and its PDF show the same moment.
//   ReportRequest r;
//   r.reportName = QStringLiteral("Cabang");
//   r.sql = QStringLiteral("SELECT * FROM Cabang ORDER BY KodeCabang");
//   r.windowTitle = QStringLiteral("Company Branch");
//   r.judul = ReportRequest::headerLines(name, alamat1, alamat2, kota, zip, phone, fax);
#pragma once

#include "core/PagedQuery.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace lumerak {

// A named value the report shows as it is (an opening balance, a period text).
struct ReportParameter {
    QString name;
    QVariant value;
};

struct ReportRequest {
    // Base name of the report template, without folder or extension ("Neraca").
    QString reportName;
    // The complete SELECT whose rows the report prints, "?" for every value.
    QString sql;
    QVariantList values;
    // Set by orderBy(): the SELECT without its ORDER BY and the columns it is
    // ordered by (all ascending, together unique, the last never null). The
    // preview then reads its first rows with a statement of their own and the
    // rest after the last of them, so its first pages come before the last
    // row is read whatever the driver does with a statement's result.
    QString orderedSelect;
    QList<PagedQuery::Key> orderKeys;
    // Title of the preview window.
    QString windowTitle;
    // The report's own title, printed under the header lines; empty when the
    // caller gives none (the template's default title is printed then).
    QString reportTitle;
    // Named parameters, in the caller's order. Values are data, printed as given.
    QList<ReportParameter> parameters;
    // The four company-header lines Judul1..Judul4, printed exactly as given.
    std::array<QString, 4> judul;
    // Kept for the callers that ask for it; the report is always rendered from
    // fresh rows, so the finishing call has no further effect here.
    bool finishingCall = true;
    // The journal report and one inventory report set it; the template sees it
    // as "extraSwitch" and may show a variant of its layout.
    bool extraSwitch = false;
    // Print right of the window that launched the report: without it the
    // preview offers no print, page set-up or PDF export.
    bool printRight = false;
    // Language of the signed-in user: "ID" selects the Indonesian templates,
    // anything else the English ones.
    QString language = QStringLiteral("EN");
    // The report folder of the program (Report, or Report/ID); empty means
    // the folder that follows from the language.
    QString reportFolder;
    // The moment the report is printed ("Printed 14/12/2026 22:43" on every
    // page), as local date and time. Empty: taken once as the report starts
    // (CetakLaporan), so the preview's first pages, the whole report filled
    // behind them, its print and its PDF all show the same moment.
    QDateTime printedAt;

    // sql = select ordered by the keys, read in parts by the preview.
    void orderBy(const QString &select, const QList<PagedQuery::Key> &keys)
    {
        QStringList columns;
        for (const PagedQuery::Key &k : keys)
            columns << k.column;
        orderedSelect = select;
        orderKeys = keys;
        sql = select + QStringLiteral(" ORDER BY ") + columns.join(QStringLiteral(", "));
    }

    // Judul1..Judul4 from the report-header lines of the signed-in company or branch:
    // name; address 1 + " " + address 2; city + " " + zip; phone + " " + fax.
    static std::array<QString, 4> headerLines(const QString &namaPerusahaan,
                                              const QString &alamat1, const QString &alamat2,
                                              const QString &kota, const QString &zip,
                                              const QString &phone, const QString &fax)
    {
        return {namaPerusahaan,
                alamat1 + QLatin1Char(' ') + alamat2,
                kota + QLatin1Char(' ') + zip,
                phone + QLatin1Char(' ') + fax};
    }
};

} // namespace lumerak
