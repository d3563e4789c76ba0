/*
 * Spells amounts in words for the Terbilang text. TerbilangAngka builds Indonesian words for a
 * digit string by recursion: it splits off the leading digits before ribu, juta, milyar or trilyun
 * and reads the rest as a number of its own. TerbilangIndonesia wraps those words with the sign,
 * the currency code and a fraction in sen. TerbilangInggris builds English words three digits at a
 * time from the right. GetTerbilang picks one of the two by language code, taking the language,
 * currency and decimal point from AppState and the default locale when they are not given.
 */
#include "core/Terbilang.h"

#include "core/AppState.h"
#include "core/Helpers.h"
#include "core/Prompter.h"

#include <QLocale>

namespace lumerak {

namespace {

const char *const kOnes[10] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
// Indexed by digit value, with zero giving nothing; entry 1 is also empty because a tens digit of
// 1 is read from kTeens instead.
const char *const kTens[10] = {"", "", "Twenty", "Thirty", "Fourty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
const char *const kTeens[10] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// Indexed by TerbilangInggris's group number g counted from the right, where 1 is the units and
// needs no word, so entry 2 is Thousand and entry 5 Trillion.
const char *const kGroups[6] = {"", "", " Thousand", " Million", " Billion", " Trillion"};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString digitsOf(const QString &text)
{
    QString d;
    for (const QChar c : text)
        if (isDigit(c))
            d.append(c);
    return d;
}

// Keeps at least one digit: "007" gives "7", "000" gives "0", and an empty string also gives "0",
// which reads as KataDigit(0).
QString withoutLeadingZeros(const QString &digits)
{
    int i = 0;
    while (i < digits.size() - 1 && digits.at(i) == QLatin1Char('0'))
        ++i;
    return digits.isEmpty() ? QStringLiteral("0") : digits.mid(i);
}

bool allZero(const QString &digits)
{
    for (const QChar c : digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// Each word is led by a blank, and a tens digit of 1 takes the teen word and suppresses the units:
// "215" gives " Two Hundred Fifteen", "307" gives " Three Hundred Seven".
QString englishGroup(const QString &g)
{
    const int h = g.at(0).digitValue(), t = g.at(1).digitValue(), u = g.at(2).digitValue();
    QString words;
    if (h != 0)
        words += QLatin1Char(' ') + QLatin1String(kOnes[h]) + QLatin1String(" Hundred");
    if (t == 1)
        words += QLatin1Char(' ') + QLatin1String(kTeens[u]);
    else if (t >= 2)
        words += QLatin1Char(' ') + QLatin1String(kTens[t]);
    if (u != 0 && t != 1)
        words += QLatin1Char(' ') + QLatin1String(kOnes[u]);
    return words;
}

QString upperFirst(QString words)
{
    if (!words.isEmpty())
        words[0] = words.at(0).toUpper();
    return words;
}

} // namespace

QString KataDigit(int d)
{
    switch (d) {
    case 0: return QStringLiteral(" ");
    case 1: return QStringLiteral("satu ");
    case 2: return QStringLiteral("dua ");
    case 3: return QStringLiteral("tiga ");
    case 4: return QStringLiteral("empat ");
    case 5: return QStringLiteral("lima ");
    case 6: return QStringLiteral("enam ");
    case 7: return QStringLiteral("tujuh ");
    case 8: return QStringLiteral("delapan ");
    case 9: return QStringLiteral("sembilan ");
    default: return QString();
    }
}

// 100 and 1000 to 1999 take the one-word forms Seratus and Seribu. Example "2500": "2" gives "Dua
// ", then "ribu ", then "500" gives "Lima ratus " plus the tail "00", which reduces to "0" and a
// single blank.
QString TerbilangAngka(const QString &digitsIn)
{
    // Every non-digit is dropped first, so a sign, separators or decimal digits in the text all
    // become part of one whole number.
    const QString n = withoutLeadingZeros(digitsOf(digitsIn));
    const int L = n.size();
    auto digit = [&](int i) { return n.at(i).digitValue(); };
    // The last k digits read as a number, so that "05" speaks as 5.
    auto tail = [&](int k) { return TerbilangAngka(n.right(k)); };
    QString words;
    if (L == 1) {
        words = KataDigit(digit(0));
    } else if (L == 2) {
        if (n == QLatin1String("10"))
            words = QStringLiteral("Sepuluh ");
        else if (n == QLatin1String("11"))
            words = QStringLiteral("Sebelas ");
        else if (digit(0) == 1)
            words = KataDigit(digit(1)) + QStringLiteral("belas ");
        else if (digit(1) == 0)
            words = KataDigit(digit(0)) + QStringLiteral("puluh ");
        else
            words = KataDigit(digit(0)) + QStringLiteral("puluh ") + KataDigit(digit(1));
    } else if (L == 3) {
        if (digit(0) == 1)
            words = QStringLiteral("Seratus ") + tail(2);
        else
            words = KataDigit(digit(0)) + QStringLiteral("ratus ") + tail(2);
    } else if (L <= 6) {
        if (L == 4 && digit(0) == 1)
            words = QStringLiteral("Seribu ") + tail(3);
        else
            words = TerbilangAngka(n.left(L - 3)) + QStringLiteral("ribu ") + tail(3);
    } else if (L <= 9) {
        words = TerbilangAngka(n.left(L - 6)) + QStringLiteral("juta ") + tail(6);
    } else if (L <= 12) {
        words = TerbilangAngka(n.left(L - 9)) + QStringLiteral("milyar ") + tail(9);
    } else if (L <= 15) {
        words = TerbilangAngka(n.left(L - 12)) + QStringLiteral("trilyun ") + tail(12);
    } else {
        // Sixteen or more significant digits: the user is warned and the caller gets an empty
        // string.
        Prompter::get().ask(Prompter::Ok, Prompter::Warning, QStringLiteral("Say Money"),
                            QStringLiteral("Value out of scope"));
        return QString();
    }
    // Each recursive piece comes back with its own first letter raised, so the joined text mixes
    // cases ("Dua ribu Lima ratus"); ProperCase in the callers evens it out.
    return upperFirst(words);
}

QString TerbilangAngka(qint64 n)
{
    return TerbilangAngka(QString::number(n < 0 ? -n : n));
}

QString ProperCase(const QString &text)
{
    QString out = text;
    bool wordStart = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isSpace() || c == QChar(0)) {
            wordStart = true;
            continue;
        }
        out[i] = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

QString TerbilangInggris(const QString &amountText, const QString &kodeMataUang)
{
    // Commas are group separators and go before the leading number is read; a negative value
    // removes every minus sign and puts "Minus" first.
    QString text = amountText;
    text.remove(QLatin1Char(','));
    text = text.trimmed();
    const double value = LeadingNumber(text);
    QString sign;
    if (value < 0) {
        text.remove(QLatin1Char('-'));
        text = text.trimmed();
        sign = QStringLiteral("Minus");
    }
    if (value == 0)
        return QStringLiteral("zero!");

    const int point = text.indexOf(QLatin1Char('.'));
    QString digits = digitsOf(point >= 0 ? text.left(point) : text);
    // Padded to whole groups of three: "1234" becomes "001234", read as "234" and then "001".
    while (digits.size() % 3 != 0)
        digits.prepend(QLatin1Char('0'));

    QString result;
    const int groups = int(digits.size() / 3);
    // Each group read from the right is put in front of the result; all-zero groups are skipped,
    // so "1000000" gives " One Million" with no Thousand.
    for (int g = 1; g <= groups; ++g) {
        const QString part = digits.mid(digits.size() - 3 * g, 3);
        if (part == QLatin1String("000"))
            continue;
        if (g > 5)
            return QString(); // sixteen or more whole digits: beyond trillions
        const QString words = englishGroup(part);
        result = g == 1 ? words : words + QLatin1String(kGroups[g]) + result;
    }
    return sign + result + QLatin1Char(' ') + kodeMataUang;
}

QString TerbilangIndonesia(const QString &amountText, const QString &currencyCode, QChar decimalSeparator)
{
    QString text = amountText.trimmed();
    if (TextToNumber(text, decimalSeparator) == 0)
        return QStringLiteral("Nol ") + currencyCode;

    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1).trimmed();
    }

    QString result;
    const int sep = int(text.indexOf(decimalSeparator, 0, Qt::CaseInsensitive));
    if (sep < 0) {
        const QString words = TerbilangAngka(text).trimmed();
        if (!words.isEmpty())
            result = words + QLatin1Char(' ') + currencyCode;
    } else {
        // A whole part of "0" yields only a blank, which trims to nothing, so "0.05" gives just
        // the fraction's words and sen, without the currency code.
        const QString wholeText = text.left(sep).trimmed();
        if (!wholeText.isEmpty()) {
            const QString words = TerbilangAngka(wholeText).trimmed();
            if (!words.isEmpty())
                result = words + QLatin1Char(' ') + currencyCode;
        }
        // The fraction's digits are read as a whole number of their own, and an all-zero fraction,
        // as in "12.00", adds nothing.
        const QString fractionText = digitsOf(text.mid(sep + 1).trimmed());
        if (!fractionText.isEmpty() && !allZero(fractionText)) {
            const QString words = TerbilangAngka(fractionText).trimmed();
            if (!result.isEmpty())
                result += QLatin1Char(' ');
            result += words + QStringLiteral(" sen ");
        }
    }
    if (negative)
        result.prepend(QStringLiteral("Minus "));
    // ProperCase also lowers the currency code after its first letter, so IDR comes out as Idr.
    return ProperCase(result);
}

QString GetTerbilang(const QString &amountText, const QString &bahasa, const QString &kodeMataUang,
                     QChar decimalSeparator)
{
    // Only the exact code "ID" picks Indonesian; any other value, empty included, gives English.
    if (bahasa == QLatin1String("ID"))
        return ProperCase(TerbilangIndonesia(amountText, kodeMataUang, decimalSeparator));
    return TerbilangInggris(amountText, kodeMataUang);
}

QString GetTerbilang(const QString &amountText)
{
    const AppState &s = AppState::instance();
    const QString point = QLocale().decimalPoint();
    return GetTerbilang(amountText, s.Bahasa, s.KodeMataUang,
                        point.isEmpty() ? QChar(QLatin1Char('.')) : point.at(0));
}

QString GetTerbilang(double amount)
{
    const AppState &s = AppState::instance();
    // Outside Indonesian the amount is written with the C locale, whose full stop is where
    // TerbilangInggris cuts off the fraction.
    if (s.indonesian())
        return GetTerbilang(NullToText(QVariant(amount)));
    return GetTerbilang(NullToText(QVariant(amount), QLocale::c()));
}

} // namespace lumerak
