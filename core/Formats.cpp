#include "core/Formats.h"

#include <cmath>
#include <limits>

namespace lumerak {

void Formats::roundedDigits(double value, int decimals, QString *whole, QString *fraction, bool *negative)
{
    *negative = false;
    *whole = QStringLiteral("0");
    *fraction = QString(decimals, QLatin1Char('0'));
    if (!std::isfinite(value) || value == 0)
        return;

    // Work on the fifteen significant digits a bookkeeper sees, so that an
    // amount stored as 2.67499999... because of binary fractions still rounds
    // as the 2.675 that was typed.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±XX
    const int ePos = e.indexOf(QLatin1Char('e'));
    QString mantissa = e.left(ePos);
    mantissa.remove(QLatin1Char('.'));
    const int exponent = e.mid(ePos + 1).toInt();

    // Place the decimal point: the digits before it are `pointPos` long.
    int pointPos = exponent + 1;
    QString digits = mantissa;
    if (pointPos <= 0) {
        digits = QString(-pointPos, QLatin1Char('0')) + digits;
        pointPos = 0;
    } else if (pointPos > digits.size()) {
        digits += QString(pointPos - digits.size(), QLatin1Char('0'));
    }
    const int keep = pointPos + decimals;
    if (digits.size() < keep)
        digits += QString(keep - digits.size(), QLatin1Char('0'));

    const bool roundUp = digits.size() > keep && digits.at(keep) >= QLatin1Char('5');
    QString kept = digits.left(keep);
    if (kept.isEmpty())
        kept = QStringLiteral("0");
    if (roundUp) {
        int i = kept.size() - 1;
        while (i >= 0) {
            if (kept[i] == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
                --i;
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            ++pointPos;
        }
    }
    // kept now holds the whole digits followed by `decimals` fraction digits
    // (with one more leading digit when the rounding carried over).
    const int wholeLen = kept.size() - decimals;
    QString w = kept.left(wholeLen);
    while (w.size() > 1 && w.startsWith(QLatin1Char('0')))
        w.remove(0, 1);
    if (w.isEmpty())
        w = QStringLiteral("0");
    *whole = w;
    *fraction = kept.mid(wholeLen);
    bool allZero = true;
    for (const QChar c : kept)
        if (c != QLatin1Char('0'))
            allZero = false;
    // An amount that rounds to nothing is shown without a sign.
    *negative = value < 0 && !allZero;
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
    QString whole, fraction;
    bool negative = false;
    roundedDigits(value, 2, &whole, &fraction, &negative);
    QString text = group(whole, locale.groupSeparator()) + locale.decimalPoint() + fraction;
    return negative ? locale.negativeSign() + text : text;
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
