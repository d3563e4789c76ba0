/*
 * Checks numbers typed into boxes before they are used. IsPlainNumber accepts an optional sign,
 * digits grouped the locale's way and one decimal point. CheckTypedNumber adds a cap of twelve
 * whole digits and the kLargestTypedNumber bound. TellTypedNumber shows the matching message in
 * the application's language. The box readers move focus back to the box when a value is refused.
 */
#include "TypedNumber.h"

#include "AppState.h"
#include "Helpers.h"
#include "Prompter.h"

#include <QLineEdit>
#include <cmath>

namespace lumerak {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QChar decimalOf(const QLocale &locale)
{
    const QString p = locale.decimalPoint();
    // A decimal point of more than one character falls back to a full stop.
    return p.size() == 1 ? p.at(0) : QChar(QLatin1Char('.'));
}

// The locale's group separator; a no-break space (French, ...) also taken as a plain blank.
bool isGroup(QChar c, const QLocale &locale)
{
    const QString g = locale.groupSeparator();
    if (g.size() != 1)
        return false;
    if (c == g.at(0))
        return true;
    return (g.at(0) == QChar(0x00A0) || g.at(0) == QChar(0x202F)) && c == QLatin1Char(' ');
}

} // namespace

bool IsPlainNumber(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    const QChar point = decimalOf(locale);
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    bool lastWasDigit = false;
    // The whole part: digits, a group separator only between two digits, and
    // grouped as the separator groups them: one to three digits first, then
    // three after each separator ("1,234,567"; never "1,2,3").
    int run = 0, groups = 0;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            ++digits;
            ++run;
            lastWasDigit = true;
        } else if (c != point && isGroup(c, locale)) {
            if (!lastWasDigit || i + 1 >= n || !isDigit(t[i + 1]))
                return false;
            // "1234,567" fails on a first group of four, and "1,23,456" fails on a later group of
            // two.
            if (groups == 0 ? run > 3 : run != 3)
                return false;
            ++groups;
            run = 0;
            lastWasDigit = false;
        } else {
            break;
        }
    }
    // The last group must be full as well, so "12,34" fails.
    if (groups > 0 && run != 3)
        return false;
    if (i < n && t[i] == point) {
        for (++i; i < n && isDigit(t[i]); ++i)
            ++digits;
    }
    // A sign or point alone has no digits and fails; "-.5" and "5." both pass.
    return i == n && digits > 0;
}

bool IsWholeNumber(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    const int point = int(t.indexOf(decimalOf(locale)));
    if (point < 0)
        return true;
    // Only zeros may follow the point: "3.00" is whole, "3.10" is not.
    for (int i = point + 1; i < t.size(); ++i)
        if (t[i] != QLatin1Char('0'))
            return false;
    return true;
}

bool WithinTypedLimit(double value)
{
    // Compared at cents: 999,999,999,999.99 itself passes.
    return std::isfinite(value) && std::fabs(value) < kLargestTypedNumber + 0.005;
}

TypedNumberCheck CheckTypedNumber(const QString &text, double *value, const QLocale &locale)
{
    if (!IsPlainNumber(text, locale))
        return TypedNumberCheck::NotNumber;
    // Counted on the digits too: a text of hundreds of digits may not even read as a finite double.
    int whole = 0;
    bool leading = true;
    const QChar point = decimalOf(locale);
    for (const QChar c : text) {
        if (c == point)
            break;
        // Leading zeros are not counted, so "0000000000001" counts one digit, while
        // "1000000000000" counts thirteen and is too large.
        if (isDigit(c) && !(leading && c == QLatin1Char('0'))) {
            leading = false;
            ++whole;
        }
    }
    const double v = TextToNumber(text, locale);
    if (whole > 12 || !WithinTypedLimit(v))
        return TypedNumberCheck::TooLarge;
    // The value is written only when the check passes.
    if (value)
        *value = v;
    return TypedNumberCheck::Ok;
}

QString TooLargeMessage(const QLocale &locale)
{
    const QString largest = locale.toString(kLargestTypedNumber, 'f', 2);
    if (AppState::instance().indonesian())
        return QStringLiteral("Nilai terlalu besar, paling besar ") + largest + QStringLiteral(" ...");
    return QStringLiteral("The value is too large, the largest is ") + largest + QStringLiteral(" ...");
}

QString NotWholeMessage()
{
    return AppState::instance().indonesian() ? QStringLiteral("Faktor harus bilangan bulat.")
                                             : QStringLiteral("The factor must be a whole number.");
}

void TellTypedNumber(TypedNumberCheck check, const QLocale &locale)
{
    const AppState &a = AppState::instance();
    if (check == TypedNumberCheck::NotNumber)
        Prompter::get().tell(a.PesanNumerik, a.NamaAplikasi);
    else if (check == TypedNumberCheck::TooLarge)
        Prompter::get().tell(TooLargeMessage(locale), a.NamaAplikasi);
    else if (check == TypedNumberCheck::NotWhole)
        Prompter::get().tell(NotWholeMessage(), a.NamaAplikasi);
}

bool ReadTypedNumber(const QString &text, double *value, const QLocale &locale)
{
    const TypedNumberCheck c = CheckTypedNumber(text, value, locale);
    TellTypedNumber(c, locale);
    return c == TypedNumberCheck::Ok;
}

bool ReadNumberBox(QLineEdit *box, double *value, const QLocale &locale)
{
    if (ReadTypedNumber(box->text(), value, locale))
        return true;
    box->setFocus();
    return false;
}

bool ReadUnsignedBox(QLineEdit *box, double *value, bool emptyIsZero, const QLocale &locale)
{
    if (emptyIsZero && box->text().trimmed().isEmpty()) {
        if (value)
            *value = 0;
        return true;
    }
    double v = 0;
    TypedNumberCheck c = CheckTypedNumber(box->text(), &v, locale);
    // A negative amount is refused with the numeric message, like text that is not a number.
    if (c == TypedNumberCheck::Ok && v < 0)
        c = TypedNumberCheck::NotNumber;
    if (c != TypedNumberCheck::Ok) {
        TellTypedNumber(c, locale);
        box->setFocus();
        return false;
    }
    if (value)
        *value = v;
    return true;
}

} // namespace lumerak
