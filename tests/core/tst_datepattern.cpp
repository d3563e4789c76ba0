// The regional short-date pattern the report and document screens write dates
// with: the table of written forms of 31 December 2000, and real locales.
#include "core/DatePattern.h"

#include <QtTest>

namespace lumerak::test {

class TstDatePattern : public QObject {
    Q_OBJECT
private slots:
    // Every row writes 31 December 2000. From where 31, 12 and 2000 or 00 sit, fromSample builds a
    // pattern of dd, mm and yy or yyyy joined by the separator passed in. A text that fits no form
    // in the table gives an empty pattern.
    void table_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("day first") << "31/12/2000" << "/" << "dd/mm/yyyy";
        QTest::newRow("month first") << "12/31/2000" << "/" << "mm/dd/yyyy";
        QTest::newRow("iso") << "2000-12-31" << "-" << "yyyy-mm-dd";
        QTest::newRow("year day month") << "2000/31/12" << "/" << "yyyy/dd/mm";
        QTest::newRow("short month first") << "12/31/00" << "/" << "mm/dd/yy";
        QTest::newRow("short day first dots") << "31.12.00" << "." << "dd.mm.yy";
        QTest::newRow("short year first") << "00/12/31" << "/" << "yy/mm/dd";
        QTest::newRow("short year day month") << "00/31/12" << "/" << "yy/dd/mm";
        // Cut to its first ten characters this text has no numeric month, so no pattern is
        // expected.
        QTest::newRow("long layout cut to ten") << "31 Dec 2000" << " " << "";
        // A day written without its leading zero makes nine characters, and that is refused rather
        // than read.
        QTest::newRow("nine characters") << "1/12/2000" << "/" << "";
        // Blanks around the sample are trimmed before it is matched.
        QTest::newRow("blanks around") << " 31/12/2000 " << "/" << "dd/mm/yyyy";
        // Only the first character of the separator goes into the pattern, so ". " gives
        // "dd.mm.yyyy".
        QTest::newRow("separator with blank") << "31.12.2000" << ". " << "dd.mm.yyyy";
        // The characters between the fields are not checked against the separator. The pattern
        // takes the separator argument, so a sample with "x" still yields "dd-mm-yyyy".
        QTest::newRow("separator chars not compared") << "31x12x2000" << "-" << "dd-mm-yyyy";
    }
    void table()
    {
        QFETCH(QString, written);
        QFETCH(QString, separator);
        QFETCH(QString, pattern);
        QCOMPARE(DatePattern::fromSample(written, separator), pattern);
    }

    // GetFormatTanggal turns the locale's own short date into the same kind of pattern. The
    // expected values follow the short format Qt's locale data gives each locale.
    void locales_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("United States") << "en_US" << "mm/dd/yy";
        QTest::newRow("United Kingdom") << "en_GB" << "dd/mm/yyyy";
        QTest::newRow("Germany") << "de_DE" << "dd.mm.yy";
        QTest::newRow("Indonesia") << "id_ID" << "dd/mm/yy";
        QTest::newRow("Sweden") << "sv_SE" << "yyyy-mm-dd";
        QTest::newRow("Japan") << "ja_JP" << "yyyy/mm/dd";
        QTest::newRow("Netherlands") << "nl_NL" << "dd-mm-yyyy";
        // 31 and 12 already have two digits, so a locale that writes no leading zeros still
        // matches a two-digit form.
        QTest::newRow("China, no leading zeros") << "zh_CN" << "yyyy/mm/dd";
        // "2000. 12. 31.": a separator of two characters is outside the table.
        QTest::newRow("Hungary") << "hu_HU" << "";
    }
    void locales()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        const QLocale l(locale);
        QCOMPARE(DatePattern::GetFormatTanggal(l), pattern);
        // Dates written with the pattern keep the locale's order of day, month and year.
        if (!pattern.isEmpty()) {
            // In 5 March 2024 the day and month differ and both are below 13. Reading the date
            // back would swap them if the pattern did not keep the locale's order.
            const QDate d(2024, 3, 5);
            // toQtFormat turns the lower-case pattern into a Qt date format, so QDate::fromString
            // reads the text back with the pattern that wrote it.
            QCOMPARE(QDate::fromString(DatePattern::formatDate(d, pattern, l), DatePattern::toQtFormat(pattern)).month(), 3);
            QCOMPARE(QDate::fromString(DatePattern::formatDate(d, pattern, l), DatePattern::toQtFormat(pattern)).day(), 5);
        }
    }

    void separators()
    {
        // The separator is the whole text between the date fields, so it can be longer than one
        // character, as hu_HU's ". " shows.
        QCOMPARE(DatePattern::GetPemisahTanggal(QLocale(QStringLiteral("de_DE"))), QStringLiteral("."));
        QCOMPARE(DatePattern::GetPemisahTanggal(QLocale(QStringLiteral("sv_SE"))), QStringLiteral("-"));
        QCOMPARE(DatePattern::GetPemisahTanggal(QLocale(QStringLiteral("en_US"))), QStringLiteral("/"));
        QCOMPARE(DatePattern::GetPemisahTanggal(QLocale(QStringLiteral("hu_HU"))), QStringLiteral(". "));
    }

    void formatDate()
    {
        // Day and month are padded to two digits, and yy keeps the last two digits of the year: 5
        // March 2024 with "mm/dd/yy" gives "03/05/24".
        QCOMPARE(DatePattern::formatDate(QDate(2024, 3, 5), QStringLiteral("dd/mm/yyyy")), QStringLiteral("05/03/2024"));
        QCOMPARE(DatePattern::formatDate(QDate(2024, 3, 5), QStringLiteral("yyyy-mm-dd")), QStringLiteral("2024-03-05"));
        QCOMPARE(DatePattern::formatDate(QDate(2024, 3, 5), QStringLiteral("mm/dd/yy")), QStringLiteral("03/05/24"));
        const QLocale gb(QStringLiteral("en_GB"));
        // With an empty pattern formatDate falls back to the locale's short format.
        QCOMPARE(DatePattern::formatDate(QDate(2024, 3, 5), QString(), gb), gb.toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    }

    // readDate trims the text and reads it with the pattern, or with the locale's short format
    // when there is no pattern. It also accepts ISO yyyy-mm-dd beside any pattern. Blank,
    // unreadable or impossible dates give an invalid QDate.
    void readDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("pattern, day first") << " 05/03/2024 " << "dd/mm/yyyy" << QDate(2024, 3, 5);
        QTest::newRow("pattern, month first") << "03/05/2024" << "mm/dd/yyyy" << QDate(2024, 3, 5);
        QTest::newRow("no pattern: regional") << "05/03/2024" << "" << QDate(2024, 3, 5);
        QTest::newRow("ISO beside a pattern") << "2024-03-05" << "dd/mm/yyyy" << QDate(2024, 3, 5);
        QTest::newRow("blank") << "   " << "dd/mm/yyyy" << QDate();
        QTest::newRow("not a date") << "5 bananas" << "dd/mm/yyyy" << QDate();
        // A text of the right shape is not enough; the date must exist.
        QTest::newRow("no 31 February") << "31/02/2024" << "dd/mm/yyyy" << QDate();
    }

    void readDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QFETCH(QDate, expected);
        // Every row reads with en_GB, so the regional fallback reads day first.
        QCOMPARE(DatePattern::readDate(typed, pattern, QLocale(QStringLiteral("en_GB"))), expected);
    }
};

} // namespace lumerak::test

QTEST_GUILESS_MAIN(lumerak::test::TstDatePattern)
#include "tst_datepattern.moc"
