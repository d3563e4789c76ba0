// How amounts are written: "#,##0.#0" for money on screens and prints
// (1,234.50), "#,##0" for whole amounts (1,235) and "#0" for a whole number
// without separators (counters, amounts rounded before they are stored);
// "00000" pads a counter with zeros.
// Halves round away from zero, on the amount's decimal digits (2.675 -> 2.68).
//   Formats::format(1234.5, "#,##0.#0") == "1,234.50"   (English regional settings)
#pragma once

#include <QLocale>
#include <QString>

namespace lumerak {

class Formats {
public:
    // The patterns the program uses: "#,##0.#0", "#,##0", "#0" and zero-padded
    // whole numbers ("00", "00000"); any other pattern falls back to "#0".
    static QString format(double value, const QString &pattern, const QLocale &locale = QLocale());

    // "#,##0.#0": group separators, two decimals, regional separators.
    static QString amount(double value, const QLocale &locale = QLocale());
    // "#,##0": group separators, no decimals.
    static QString wholeAmount(double value, const QLocale &locale = QLocale());
    // "#0": no separators, no decimals, a plain "-" for negatives.
    static QString plain(double value);

    // Rounded to the given number of decimals, halves away from zero, on the
    // amount's fifteen significant decimal digits.
    static double roundHalfAway(double value, int decimals = 0);
    // Rounded to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static qint64 roundHalfEven(double value);

private:
    // Digits of |value| rounded half away from zero to the given decimals:
    // the whole part and exactly `decimals` fraction digits.
    static void roundedDigits(double value, int decimals, QString *whole, QString *fraction, bool *negative);
    static QString group(const QString &digits, const QString &separator);
};

} // namespace lumerak
