// ReportRenderer: fills a report template with the rows of its query: groups
// the rows, adds up the subtotals of each group and the grand totals, formats
// numbers and dates the way the program prints them, and gives back the HTML of
// the report body with the page header and footer that go round every page.
#pragma once

#include "report/ReportDescription.h"

#include <QString>
#include <functional>

namespace lumerak {

class ReportRows;
class ReportTemplate;
struct ReportRequest;

// A report filled and ready to be laid out on pages.
struct RenderedReport {
    QString body;                                   // HTML of the rows, groups and totals
    QString header;                                 // HTML printed at the top of every page
    // HTML printed at the foot of a page; `pages` is 0 while the count is not known yet.
    std::function<QString(int page, int pages)> footer;
    // Added to the heading of a group that goes on from the page before.
    QString continued = QStringLiteral("(continued)");
    bool landscape = false;
    double fontSize = 8;
    double marginMm = 12;
};

class ReportRenderer {
public:
    // Throws ReportError when the template does not fit the rows (a column,
    // group or total names a field the query does not give).
    static RenderedReport render(const ReportTemplate &tmpl, const ReportRows &rows,
                                 const ReportRequest &request);

    // The text of one value in a report: numbers "#,##0.#0", dates in the short
    // date pattern, Null as empty.
    static QString formatValue(const QVariant &value, ReportDescription::Format format);
};

} // namespace lumerak
