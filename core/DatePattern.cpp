/*
 * Works out a locale's short date pattern as text such as "dd/mm/yyyy" by writing 31 December 2000
 * in that locale and matching the result against a table of fixed layouts, then uses the pattern
 * to write, read and show dates. GetFormatTanggal joins the separator from GetPemisahTanggal with
 * the field order from fromSample. toQtFormat turns the pattern into a Qt format for formatDate,
 * readDate, boxFormat and applyToBoxes. An empty pattern makes each of those fall back to the
 * locale's own short format.
 */
#include "core/DatePattern.h"

#include <QDateTimeEdit>

namespace lumerak {

namespace {

// Only day, month and year letters count as fields; any other unquoted letter is taken as
// separator text.
bool isFieldLetter(QChar c)
{
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

// Where three fixed texts sit in a sample date of a given length, and the field names they stand
// for.
struct Layout {
    int length;
    int pos1, len1; const char *text1;
    int pos2, len2; const char *text2;
    int pos3, len3; const char *text3;
    const char *field1, *field2, *field3;
};

// Positions count from 1 and assume a one-character separator; rows are tried
// from top to bottom within their length.
const Layout kLayouts[] = {
    {10, 1, 2, "12", 4, 2, "31", 7, 4, "2000", "mm", "dd", "yyyy"},
    {10, 1, 2, "31", 4, 2, "12", 7, 4, "2000", "dd", "mm", "yyyy"},
    {10, 1, 4, "2000", 6, 2, "12", 9, 2, "31", "yyyy", "mm", "dd"},
    {10, 1, 4, "2000", 6, 2, "31", 9, 2, "12", "yyyy", "dd", "mm"},
    {8, 1, 2, "12", 4, 2, "31", 7, 2, "00", "mm", "dd", "yy"},
    {8, 1, 2, "31", 4, 2, "12", 7, 2, "00", "dd", "mm", "yy"},
    {8, 1, 2, "00", 4, 2, "12", 7, 2, "31", "yy", "mm", "dd"},
    {8, 1, 2, "00", 4, 2, "31", 7, 2, "12", "yy", "dd", "mm"},
};

} // namespace

QString DatePattern::GetPemisahTanggal(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString separator;
    bool inQuote = false;
    bool seenField = false;
    // Keeps the characters between the first field and the next one, skipping quote marks:
    // "dd/MM/yyyy" stops at the first 'M' with "/" gathered.
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            continue;
        }
        if (!inQuote && isFieldLetter(c)) {
            if (seenField && !separator.isEmpty())
                break;
            seenField = true;
            continue;
        }
        if (seenField)
            separator.append(c);
    }
    return separator;
}

QString DatePattern::fromSample(const QString &writtenDate, const QString &separator)
{
    QString d = writtenDate.trimmed();
    // Only the first ten characters are compared, so text after a ten-character date is ignored.
    if (d.size() > 10)
        d = d.left(10);
    const QString sep = separator.trimmed();
    for (const Layout &l : kLayouts) {
        if (d.size() != l.length)
            continue;
        // "31/12/2000" fails the first row ("31" is not "12") and matches the second, giving "dd"
        // + sep + "mm" + sep + "yyyy"; the separator positions themselves are not checked.
        if (d.mid(l.pos1 - 1, l.len1) == QLatin1String(l.text1) && d.mid(l.pos2 - 1, l.len2) == QLatin1String(l.text2)
            && d.mid(l.pos3 - 1, l.len3) == QLatin1String(l.text3)) {
            return QLatin1String(l.field1) + sep + QLatin1String(l.field2) + sep + QLatin1String(l.field3);
        }
    }
    // No row fits, for example a month written as a name or a one-digit day.
    return QString();
}

QString DatePattern::GetFormatTanggal(const QLocale &locale)
{
    const QString sep = GetPemisahTanggal(locale);
    // The day, month and year of this date are written differently from one another, so each
    // position in the sample points to one field.
    const QString written = locale.toString(QDate(2000, 12, 31), QLocale::ShortFormat);
    return fromSample(written, sep);
}

QString DatePattern::toQtFormat(const QString &formatTanggal)
{
    QString qt = formatTanggal;
    // In Qt formats "mm" means minutes, so the month is turned into "MM"; "dd" and "yy" already
    // mean day and year.
    return qt.replace(QLatin1String("mm"), QLatin1String("MM"));
}

QString DatePattern::formatDate(const QDate &date, const QString &formatTanggal, const QLocale &locale)
{
    if (formatTanggal.isEmpty())
        return locale.toString(date, QLocale::ShortFormat);
    return date.toString(toQtFormat(formatTanggal));
}

QDate DatePattern::readDate(const QString &text, const QString &formatTanggal, const QLocale &locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDate d;
    if (!formatTanggal.isEmpty())
        d = QDate::fromString(t, toQtFormat(formatTanggal));
    // The pattern is tried first, then the locale's short format, then ISO yyyy-MM-dd.
    if (!d.isValid())
        d = locale.toDate(t, QLocale::ShortFormat);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return d;
}

QString DatePattern::boxFormat(const QString &formatTanggal, const QLocale &locale)
{
    if (!formatTanggal.isEmpty())
        return toQtFormat(formatTanggal);
    return locale.dateFormat(QLocale::ShortFormat);
}

void DatePattern::applyToBoxes(QWidget *root, const QString &formatTanggal)
{
    if (!root)
        return;
    const QString format = boxFormat(formatTanggal);
    constexpr auto whole = QDateTimeEdit::DaySection | QDateTimeEdit::MonthSection | QDateTimeEdit::YearSection;
    constexpr auto time = QDateTimeEdit::HourSection | QDateTimeEdit::MinuteSection |
                          QDateTimeEdit::SecondSection | QDateTimeEdit::MSecSection | QDateTimeEdit::AmPmSection;
    for (QDateTimeEdit *box : root->findChildren<QDateTimeEdit *>()) {
        const auto shown = box->displayedSections();
        // A month-and-year box or a time box keeps its own format.
        if ((shown & whole) != whole || (shown & time))
            continue;
        if (box->displayFormat() != format)
            box->setDisplayFormat(format);
    }
}

} // namespace lumerak
