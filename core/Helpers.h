// The small helpers every screen leans on: reading a typed amount whatever the
// regional settings, turning column values that may be Null into numbers, and
// month names and lengths for the period and report screens.
//   TextToNumber("1,234,567.89") == 1234567.89   (full stop as decimal point)
//   NullToOne(QVariant()) == 1                   (a unit factor is never 0)
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <QtCore/qnamespace.h>

namespace lumerak {

// A typed amount as a number. The digits before the first decimal separator of
// the locale form the whole part, the digits after it the fraction; every other
// character (group separators, currency signs, blanks, letters) is skipped. The
// amount is negative only when the trimmed text begins with "-". Never fails.
double TextToNumber(const QString &text, const QLocale &locale = QLocale());
// The same with the decimal separator given directly.
double TextToNumber(const QString &text, QChar decimalSeparator);

// Text of a column value for showing it: Null and the empty value give "",
// numbers and dates their regional text form, and every apostrophe is doubled.
// Kept for the few places that show it that way; never used to build SQL, where
// every value is bound.
QString SqlText(const QVariant &value, const QLocale &locale = QLocale());
// Null-safe text of a column value without any doubling: what screens show and
// what is written back.
QString NullToText(const QVariant &value, const QLocale &locale = QLocale());

// A column value as a number: 0 for Null or a value that is not numeric.
double NullToZero(const QVariant &value, const QLocale &locale = QLocale());
// A column value as a number for unit factors: 1 for Null, a value that is not
// numeric, and 0.
double NullToOne(const QVariant &value, const QLocale &locale = QLocale());
// Whether a value is numeric: a number, or a text the regional number format
// reads (blanks around it, group separators and the decimal separator allowed).
bool IsNumeric(const QVariant &value, double *number = nullptr, const QLocale &locale = QLocale());

// Whether a box lost the focus to another window: one coming to the front (a
// message box, a dialog, another program) or a popup of the box's own (its
// list, its menu), a window too. The user has not left the box for another of
// the window, so what the box checks or looks up as it is left waits for the
// user's return.
inline bool leftForAnotherWindow(Qt::FocusReason why)
{
    return why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason;
}

// Every occurrence of find (case-sensitive, left to right) replaced.
QString ReplaceText(const QString &text, const QString &find, const QString &replaceWith);

// The leading number of a text: blanks are skipped, a full stop is the decimal
// point, reading stops at the first character that cannot continue the number;
// a text that begins with no number gives 0 ("10%" -> 10, "abc" -> 0).
double LeadingNumber(const QString &text);

// Days in a month of the Gregorian calendar (February 2100 has 28); 0 for a
// month number outside 1..12.
qint16 JumlahHari(qint16 month, qint16 year);
// English month name as the reports print it ("Mei", "Agust"); "" outside 1..12.
QString NamaBulan(qint16 month);
// Month number of an Indonesian or English month name as NamaBulan spells it,
// blanks and case ignored; 0 when the name is in neither list.
qint16 NoBulan(const QString &name);

} // namespace lumerak
