// ReportDescription: the layout facts a report template declares beside its
// page design: which columns it prints and how (caption, width, alignment,
// number or date format; "blankZero" leaves a zero amount blank, "running"
// prints a running balance from a parameter), how rows are grouped (a group
// alone in its parent carries `only`, so a total repeating the parent's can be
// left out), which fields are summed or counted per group and over the whole
// report, and what the page header prints (titleParameter, periodParameters).
// The module computes groups and totals from this; no report needs code of its
// own for them.
//   { "columns": [ {"field": "NamaBank", "caption": "Bank", "width": 30},
//                  {"field": "SaldoAkhir", "caption": "Balance", "format": "number"} ],
//     "groups":  [ {"field": "JenisRek", "caption": "Kind"} ],
//     "totals":  [ {"field": "SaldoAkhir", "kind": "sum"} ] }
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumerak {

class ReportDescription {
public:
    enum class Format { Auto, Text, Number, Integer, Date };
    enum class Align { Auto, Left, Center, Right };
    enum class TotalKind { Sum, Count };

    struct Column {
        QStringList fields;        // one field, or several printed side by side
        QString separator = QStringLiteral(" ");
        QString caption;
        double width = 0;          // share of the page width in percent; 0 = automatic
        Align align = Align::Auto; // Auto: numbers right, the rest left
        Format format = Format::Auto;
        bool blankZero = false;    // a zero amount is left blank (a debit or credit cell)
        // A running balance instead of a field of the query: it starts at the
        // named parameter and each row adds one field and takes off another.
        QString runningStart, runningAdd, runningSubtract;
        bool running() const { return !runningStart.isEmpty(); }
    };
    struct Group {
        QString field;             // rows with the same value form one group
        QStringList headerFields;  // further fields of the group's first row shown in its header
        QString caption;           // printed before the group's value in its header
        QString footer;            // printed before the group's value on its subtotal line
        bool sort = true;          // gather the group's rows together, keeping their order inside
    };
    struct Total {
        QString field;
        TotalKind kind = TotalKind::Sum;
        Format format = Format::Auto; // Auto: the column's format for a sum, Integer for a count
    };
    struct FieldFormat {
        QString field;
        Format format = Format::Auto;
    };

    // Reads the description; throws ReportError with a message naming the file.
    static ReportDescription fromJson(const QByteArray &json, const QString &fileName);

    QString title;                  // printed when the caller gives no report title
    bool landscape = false;
    double fontSize = 8;            // points
    double marginMm = 12;
    QList<Column> columns;
    QList<Group> groups;
    QList<Total> totals;
    QList<FieldFormat> fields;      // formats of fields the template prints by name
    QList<FieldFormat> parameters;  // formats of the named parameters
    QString grandTotal;             // caption of the grand-total line; empty = no such line
    // Parameters printed in the page header of every page: the one that titles
    // the report (its title otherwise) and those that give its period.
    QString titleParameter;
    QStringList periodParameters;
    QString pageHeader = QStringLiteral("_pageheader"); // partial printed at the top of every page
    QString pageFooter = QStringLiteral("_pagefooter"); // partial printed at the foot of every page

    // The format a field is printed in: its column's, or a declared one, else Auto.
    Format formatOf(const QString &field) const;
    const Total *totalFor(const QString &field) const;

    static Format parseFormat(const QString &text, bool *ok);
};

} // namespace lumerak
