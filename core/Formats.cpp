#include "core/Formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace lumerak {

namespace {

// Room for the digits of the largest double (309) and its decimals.
constexpr int digitRoom = 400;

// Digits of |value| rounded half away from zero to `decimals` (0..20) places:
// the whole digits then exactly `decimals` fraction digits, in `out` (no
// terminator); returns how many whole digits lead. *negative: the value is
// below zero and does not round to nothing.
int roundedAscii(double value, int decimals, char *out, int *length, bool *negative)
{
    *negative = false;
    if (!std::isfinite(value) || value == 0) {
        out[0] = '0';
        std::memset(out + 1, '0', size_t(decimals));
        *length = 1 + decimals;
        return 1;
    }
    // Work on the fifteen significant digits a bookkeeper sees, so that an
    // amount stored as 2.67499999... because of binary fractions still rounds
    // as the 2.675 that was typed.
    // The fifteen digits rounded half up on the exact binary value: its
    // digits well past the fifteenth, then the sixteenth decides.
    char e[64];
    std::snprintf(e, sizeof e, "%.40e", std::fabs(value)); // d.ddd...de±XX, 41 digits
    int exponent = std::atoi(e + 43);
    char m[15];
    m[0] = e[0];
    std::memcpy(m + 1, e + 2, 14);
    if (e[16] >= '5') {
        int i = 14;
        while (i >= 0 && m[i] == '9')
            m[i--] = '0';
        if (i >= 0) {
            ++m[i];
        } else {
            m[0] = '1';
            ++exponent;
        }
    }

    // Place the decimal point: the digits before it are `pointPos` long.
    // digits[1..] leaves digits[0] free for a carry.
    char digits[digitRoom + 2];
    char *d = digits + 1;
    int n = 0;
    int pointPos = exponent + 1;
    if (pointPos <= 0) {
        n = std::min(-pointPos, digitRoom - 40);
        std::memset(d, '0', size_t(n));
        pointPos = 0;
    }
    std::memcpy(d + n, m, 15);
    n += 15;
    const int keep = std::min(pointPos + decimals, digitRoom);
    if (n < keep) {
        std::memset(d + n, '0', size_t(keep - n));
        n = keep;
    }
    const bool roundUp = n > keep && d[keep] >= '5';
    int kept = keep;
    if (kept == 0) {
        d[0] = '0';
        kept = 1;
    }
    if (roundUp) {
        int i = kept - 1;
        while (i >= 0 && d[i] == '9')
            d[i--] = '0';
        if (i >= 0) {
            ++d[i];
        } else {
            *--d = '1';
            ++kept;
        }
    }
    // d now holds the whole digits followed by `decimals` fraction digits
    // (with one more leading digit when the rounding carried over).
    int wholeLen = kept - decimals;
    int lead = 0;
    while (wholeLen - lead > 1 && d[lead] == '0')
        ++lead;
    bool allZero = true;
    for (int i = 0; i < kept; ++i)
        if (d[i] != '0')
            allZero = false;
    wholeLen -= lead;
    if (wholeLen <= 0) { // no whole digits at all: a leading zero
        out[0] = '0';
        std::memcpy(out + 1, d + lead, size_t(decimals));
        wholeLen = 1;
    } else {
        std::memcpy(out, d + lead, size_t(wholeLen + decimals));
    }
    *length = wholeLen + decimals;
    // An amount that rounds to nothing is shown without a sign.
    *negative = value < 0 && !allZero;
    return wholeLen;
}

// The separators of one locale, kept per thread while the same locale is asked for.
struct Separators {
    QLocale locale;
    QString group;
    QString point;
    QString minus;
    bool set = false;
};

const Separators &separatorsOf(const QLocale &locale)
{
    thread_local Separators s;
    if (!s.set || !(s.locale == locale)) {
        s.locale = locale;
        s.group = locale.groupSeparator();
        s.point = locale.decimalPoint();
        s.minus = locale.negativeSign();
        s.set = true;
    }
    return s;
}

// Grouped whole digits, then the point and the fraction when there are decimals.
QString grouped(const char *digits, int wholeLen, int decimals, bool negative, const Separators &sep)
{
    QString out;
    out.reserve(sep.minus.size() + wholeLen + (wholeLen / 3) * sep.group.size() + sep.point.size() + decimals);
    if (negative)
        out += sep.minus;
    for (int i = 0; i < wholeLen; ++i) {
        if (i > 0 && (wholeLen - i) % 3 == 0)
            out += sep.group;
        out += QLatin1Char(digits[i]);
    }
    if (decimals > 0) {
        out += sep.point;
        out += QLatin1StringView(digits + wholeLen, decimals);
    }
    return out;
}

} // namespace

void Formats::roundedDigits(double value, int decimals, QString *whole, QString *fraction, bool *negative)
{
    char digits[digitRoom + 4];
    int length = 0;
    const int wholeLen = roundedAscii(value, decimals, digits, &length, negative);
    *whole = QString::fromLatin1(digits, wholeLen);
    *fraction = QString::fromLatin1(digits + wholeLen, length - wholeLen);
}

QString Formats::group(const QString &digits, const QString &separator)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

QString Formats::amount(double value, const QLocale &locale)
{
    char digits[digitRoom + 4];
    int length = 0;
    bool negative = false;
    const int wholeLen = roundedAscii(value, 2, digits, &length, &negative);
    return grouped(digits, wholeLen, 2, negative, separatorsOf(locale));
}

QString Formats::wholeAmount(double value, const QLocale &locale)
{
    QString whole, fraction;
    bool negative = false;
    roundedDigits(value, 0, &whole, &fraction, &negative);
    const QString text = group(whole, locale.groupSeparator());
    return negative ? locale.negativeSign() + text : text;
}

QString Formats::plain(double value)
{
    QString whole, fraction;
    bool negative = false;
    roundedDigits(value, 0, &whole, &fraction, &negative);
    return negative ? QLatin1Char('-') + whole : whole;
}

QString Formats::format(double value, const QString &pattern, const QLocale &locale)
{
    if (pattern == QLatin1String("#,##0.#0"))
        return amount(value, locale);
    if (pattern == QLatin1String("#,##0"))
        return wholeAmount(value, locale);
    // "0", "00", "00000": a whole number padded with zeros to the pattern's width.
    if (!pattern.isEmpty() && pattern.count(QLatin1Char('0')) == pattern.size()) {
        QString whole, fraction;
        bool negative = false;
        roundedDigits(value, 0, &whole, &fraction, &negative);
        whole = whole.rightJustified(pattern.size(), QLatin1Char('0'));
        return negative ? QLatin1Char('-') + whole : whole;
    }
    return plain(value);
}

double Formats::roundHalfAway(double value, int decimals)
{
    QString whole, fraction;
    bool negative = false;
    roundedDigits(value, decimals, &whole, &fraction, &negative);
    QString text = whole;
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    const double r = QLocale::c().toDouble(text);
    return negative ? -r : r;
}

qint64 Formats::roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = std::nearbyint(value);
    if (r >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(r); // the default rounding mode takes halves to even
}

} // namespace lumerak
