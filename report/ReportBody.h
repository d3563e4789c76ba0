// ReportBody: the filled HTML of a report body cut into the parts that are laid
// out one by one: running text ("flow") and tables. A table is kept as its
// opening tag, its heading rows (<thead>, printed again at the top of every page
// the table runs on) and its rows one by one, so a long table can be laid out a
// slice of rows at a time and broken between rows.
//
// A table whose markup this cut cannot take apart safely (stray content between
// its rows, no closing tag) stays whole, as flow.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lumerak {

struct ReportBodyPart {
    enum Kind { Flow, Table };
    Kind kind = Flow;
    QString html;      // Flow: the markup as it stands
    QString open;      // Table: "<table ...>"
    QString head;      // Table: "<thead>...</thead>", empty when the table has none
    QStringList rows;  // Table: "<tr>...</tr>", one per row
    QString close;     // Table: "</table>"

    // The table with the given rows only (all rows when count < 0).
    QString tableHtml(int from, int count, bool withHead) const;
};

// Parts in the order of the body. Flow that is only white space is left out.
QList<ReportBodyPart> splitReportBody(const QString &html);

} // namespace lumerak
