// What the bookkeeper picked in a report dialog, read the same way in every
// ledger report: a code taken from a list entry "code | name", the entries
// themselves, and the company header lines and language a print carries.
//   ReportChoice::codeOf("001 | BAHAN BAKU") == "001"
//   ReportChoice::entry("001", "KAS BESAR", 12) == "001          | KAS BESAR"
#pragma once

#include "report/ReportRequest.h"

#include <QDate>
#include <QString>

namespace lumerak {

class AppState;

class ReportChoice {
public:
    // The code of a list entry: the text before its first "|", trimmed. A
    // code typed without a bar is taken whole, so "ABCDEF" stays "ABCDEF"
    // and never selects another category whose code happens to begin the text.
    static QString codeOf(const QString &entry);
    // A list entry: the trimmed code filled with blanks to `width` characters
    // (none when shorter than the code or 0), " | ", the name.
    static QString entry(const QString &code, const QString &name, int width = 0);

    // The first day of a month and the first day of the month after it, the
    // half-open range [from, to) every month condition binds.
    static QDate firstDay(int month, int year) { return QDate(year, month, 1); }
    static QDate firstDayAfter(int month, int year) { return QDate(year, month, 1).addMonths(1); }

    // The parts of a print that come from the signed-in state rather than the
    // report: the four header lines, the language and its report folder.
    static void fillFromState(ReportRequest &request, const AppState &state);
};

} // namespace lumerak
