/*
 * Reads typed amounts and column values into numbers, turns column values into text for display,
 * and gives month lengths and names. TextToNumber collects digits on either side of the first
 * decimal separator and reads them in the C locale, whatever the user's locale. IsNumeric is the
 * one test behind NullToZero and NullToOne, so Null, non-numeric and non-finite values fall back
 * the same way in both. The month tables are local to this file and are indexed by month minus
 * one.
 */
#include "core/Helpers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace lumerak {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const char *const kEnglishMonths[12] = {"January", "February", "March",     "April",   "Mei",      "June",
                                        "July",    "Agust",    "September", "October", "November", "December"};
const char *const kIndonesianMonths[12] = {"JANUARI", "FEBRUARI",  "MARET",   "APRIL",    "MEI",     "JUNI",
                                           "JULI",    "AGUSTUS",   "SEPTEMBER", "OKTOBER", "NOVEMBER", "DESEMBER"};

// Text values are read through the locale's number format and other kinds through QVariant's own
// conversion, so "1.234,5" is numeric only in a locale that reads it that way.
bool isTextType(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

} // namespace

double TextToNumber(const QString &text, QChar decimalSeparator)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // The sign comes only from the first character; a "-" anywhere else is skipped like any other
    // non-digit, so "12-3" gives 123.
    const bool negative = t.startsWith(QLatin1Char('-'));
    QString whole, fraction;
    bool afterSeparator = false;
    for (const QChar c : t) {
        // Only the first separator splits the number; later ones are skipped. With '.', the text
        // "1.2.3" gives whole "1" and fraction "23", which is read as 1.23.
        if (!afterSeparator && c == decimalSeparator) {
            afterSeparator = true;
            continue;
        }
        if (isDigit(c))
            (afterSeparator ? fraction : whole).append(c);
    }
    // Read the digits as one decimal text so that 1.05 is the double nearest to 1.05.
    QString number = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty())
        number += QLatin1Char('.') + fraction;
    const double value = QLocale::c().toDouble(number);
    // Returning a plain 0 keeps "-0" or "-abc" from giving negative zero.
    if (value == 0)
        return 0;
    return negative ? -value : value;
}

double TextToNumber(const QString &text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    // When the locale's decimal point is empty, a full stop is used.
    return TextToNumber(text, point.isEmpty() ? QChar(QLatin1Char('.')) : point.at(0));
}

QString NullToText(const QVariant &value, const QLocale &locale)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Up to 15 significant digits are shown with no group separator, so 1234567.5 shows as
        // "1234567.5" in an English locale.
        QLocale l = locale;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(value.toDouble(), 'g', 15);
    }
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at exactly midnight is shown as its date alone.
        if (dt.time() == QTime(0, 0))
            return locale.toString(dt.date(), QLocale::ShortFormat);
        return locale.toString(dt, QLocale::ShortFormat);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString SqlText(const QVariant &value, const QLocale &locale)
{
    return ReplaceText(NullToText(value, locale), QStringLiteral("'"), QStringLiteral("''"));
}

bool IsNumeric(const QVariant &value, double *number, const QLocale &locale)
{
    if (!value.isValid() || value.isNull())
        return false;
    double n = 0;
    bool ok = false;
    if (value.metaType().id() == QMetaType::Bool) {
        n = value.toBool() ? -1 : 0; // a yes/no column counts as True = -1
        ok = true;
    } else if (isTextType(value)) {
        const QString t = value.toString().trimmed();
        if (!t.isEmpty())
            n = locale.toDouble(t, &ok);
    } else {
        n = value.toDouble(&ok);
    }
    // Infinity and NaN count as not numeric, so NullToZero gives 0 for them and NullToOne gives 1.
    if (ok && !std::isfinite(n))
        ok = false;
    if (ok && number)
        *number = n;
    return ok;
}

double NullToZero(const QVariant &value, const QLocale &locale)
{
    double n = 0;
    return IsNumeric(value, &n, locale) ? n : 0.0;
}

double NullToOne(const QVariant &value, const QLocale &locale)
{
    double n = 0;
    // Zero also becomes 1, so the result is never 0.
    if (!IsNumeric(value, &n, locale) || n == 0)
        return 1;
    return n;
}

QString ReplaceText(const QString &text, const QString &find, const QString &replaceWith)
{
    // With an empty find, the text comes back unchanged.
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replaceWith, Qt::CaseSensitive);
}

double LeadingNumber(const QString &text)
{
    // Blanks anywhere are skipped, as a bookkeeper may have typed "1 500".
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            compact.append(c);

    // Worked example: "- 1 500.25e" becomes "-1500.25e". The sign, the digits 1500, the point and
    // 25 are taken. The trailing "e" has no digits after it, so the text read is "-1500.25".
    int i = 0;
    const int n = compact.size();
    QString number;
    if (i < n && (compact[i] == QLatin1Char('-') || compact[i] == QLatin1Char('+')))
        number.append(compact[i++]);
    bool digits = false;
    while (i < n && isDigit(compact[i])) {
        number.append(compact[i++]);
        digits = true;
    }
    if (i < n && compact[i] == QLatin1Char('.')) {
        number.append(compact[i++]);
        while (i < n && isDigit(compact[i])) {
            number.append(compact[i++]);
            digits = true;
        }
    }
    // A lone sign or point, such as "+" or ".", gives 0.
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (compact[i] == QLatin1Char('e') || compact[i] == QLatin1Char('E') || compact[i] == QLatin1Char('d')
                  || compact[i] == QLatin1Char('D'))) {
        int j = i + 1;
        // A 'd' or 'D' exponent is written as 'e' so the C locale can read it: "2D3" becomes
        // "2e3", which gives 2000.
        QString exponent = QStringLiteral("e");
        if (j < n && (compact[j] == QLatin1Char('-') || compact[j] == QLatin1Char('+')))
            exponent.append(compact[j++]);
        bool expDigits = false;
        while (j < n && isDigit(compact[j])) {
            exponent.append(compact[j++]);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // This turns "-0" into plain 0.
    return value == 0 ? 0.0 : value;
}

qint16 JumlahHari(qint16 month, qint16 year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2: {
        // 2000 is a leap year (divisible by 400), while 1900 and 2100 are not (divisible by 100
        // but not 400), so February has 28 days in those years.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    default:
        return 0;
    }
}

QString NamaBulan(qint16 month)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(kEnglishMonths[month - 1]);
}

qint16 NoBulan(const QString &name)
{
    // The Indonesian list is checked first, then the English one upper-cased, so "mei" matches MEI
    // in the Indonesian list and gives 5.
    const QString key = name.toUpper().trimmed();
    for (int m = 0; m < 12; ++m)
        if (key == QLatin1String(kIndonesianMonths[m]))
            return qint16(m + 1);
    for (int m = 0; m < 12; ++m)
        if (key == QString::fromLatin1(kEnglishMonths[m]).toUpper())
            return qint16(m + 1);
    return 0;
}

} // namespace lumerak
