// The regional short-date pattern (FormatTanggal): the order in which the
// user's regional settings write day, month and year, found by writing
// 31 December 2000 and looking at where 31, 12 and 2000 land.
//   en_GB: "31/12/2000" -> "dd/mm/yyyy"     de_DE: "31.12.00" -> "dd.mm.yy"
// Patterns use the letters dd, mm, yy, yyyy; toQtFormat gives Qt's letters.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

class QWidget;

namespace lumerak {

class DatePattern {
public:
    // FormatTanggal of a locale, "" when its layout is not recognised.
    static QString GetFormatTanggal(const QLocale &locale = QLocale());
    // The date separator of a locale, e.g. "/", "." or "-".
    static QString GetPemisahTanggal(const QLocale &locale = QLocale());
    // The lookup itself: the written form of 31 December 2000 and the separator.
    static QString fromSample(const QString &writtenDate, const QString &separator);
    // "dd/mm/yyyy" -> "dd/MM/yyyy" (in Qt, mm means minutes).
    static QString toQtFormat(const QString &formatTanggal);
    // A date written with the pattern; the regional short date when the pattern is "".
    static QString formatDate(const QDate &date, const QString &formatTanggal, const QLocale &locale = QLocale());
    // A date the user typed: in the pattern, else the regional short date, else
    // ISO ("2024-03-05"); invalid when none reads it or the text is blank.
    static QDate readDate(const QString &text, const QString &formatTanggal, const QLocale &locale = QLocale());
    // Qt's display format of a date box in the pattern (the regional short date when it is "").
    static QString boxFormat(const QString &formatTanggal, const QLocale &locale = QLocale());
    // Every date box under root (day, month and year, no time) shows the pattern,
    // so a window never shows one date style beside another.
    static void applyToBoxes(QWidget *root, const QString &formatTanggal);
};

} // namespace lumerak
