// Reading typed amounts, Null-safe column values and month names: the helpers
// every screen uses before an amount reaches the books.
#include "core/AppState.h"
#include "core/Helpers.h"
#include "core/TypedNumber.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDate>
#include <QtTest>

namespace lumerak::test {

class TstHelpers : public QObject {
    Q_OBJECT
private slots:
    // TextToNumber keeps the digits, a minus met before the digits, and the first decimal
    // separator. It skips every other character, and every digit after that separator counts as a
    // fraction digit.
    void textToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<double>("expected");
        QTest::newRow("continental grouping") << "1.234.567,89" << "," << 1234567.89;
        QTest::newRow("english grouping") << "1,234,567.89" << "." << 1234567.89;
        // With "." the first full stop starts the fraction, and the later stops and the comma are
        // skipped. That leaves 1 and then 23456789 after the point, which is 1.23456789.
        QTest::newRow("continental text read with full stop") << "1.234.567,89" << "." << 1.23456789;
        QTest::newRow("blanks around minus") << " -5 " << "." << -5.0;
        QTest::newRow("minus blank five") << "- 5" << "." << -5.0;
        QTest::newRow("trailing minus ignored") << "5-" << "." << 5.0;
        // Parentheses are skipped like other signs, so the value stays positive.
        QTest::newRow("parentheses") << "(123)" << "." << 123.0;
        // With "," as the decimal separator, the full stop in "Rp 1.500" is skipped, and so are
        // the letters, giving 1500.
        QTest::newRow("currency prefix") << "Rp 1.500" << "," << 1500.0;
        QTest::newRow("leading zero fraction") << "1.05" << "." << 1.05;
        QTest::newRow("zero fraction") << "1.00" << "." << 1.0;
        QTest::newRow("letters") << "abc" << "." << 0.0;
        QTest::newRow("lone minus") << "-" << "." << 0.0;
        QTest::newRow("empty") << "" << "." << 0.0;
        // The e is dropped and the digits 1 and 3 are kept, giving 13.
        QTest::newRow("exponent is not read") << "1e3" << "." << 13.0;
        QTest::newRow("every digit after first separator") << "1.2.3" << "." << 1.23;
        QTest::newRow("comma decimal") << "0,5" << "," << 0.5;
        // A minus followed by a fraction alone still gives a negative value: -0.25.
        QTest::newRow("negative fraction only") << "-,25" << "," << -0.25;
    }
    void textToNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(double, expected);
        // Each row's separator is a single character; only its first is passed.
        QCOMPARE(TextToNumber(text, separator.at(0)), expected);
    }

    void textToNumberFollowsLocale()
    {
        // This overload takes the decimal separator from the locale: a comma for Germany and
        // Indonesia, a full stop for the United States.
        QCOMPARE(TextToNumber(QStringLiteral("1.234.567,89"), QLocale(QLocale::German, QLocale::Germany)), 1234567.89);
        QCOMPARE(TextToNumber(QStringLiteral("1,234,567.89"), QLocale(QLocale::English, QLocale::UnitedStates)),
                 1234567.89);
        QCOMPARE(TextToNumber(QStringLiteral("Rp 1.500"), QLocale(QLocale::Indonesian, QLocale::Indonesia)), 1500.0);
    }

    // A typed amount or quantity is a plain number or refused before
    // TextToNumber reads it ("1e3" would otherwise be 13, "12abc" 12).
    void typedNumber_data()
    {
        // CheckTypedNumber accepts an optional leading sign, digits grouped in threes by the
        // locale's group separator, and one decimal separator with digits on at least one side.
        // Anything else is NotNumber, and a value past kLargestTypedNumber is TooLarge.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("check"); // TypedNumberCheck
        QTest::addColumn<double>("value");
        // The check result is kept in an int column, so the column uses a built-in type.
        const int ok = int(TypedNumberCheck::Ok), no = int(TypedNumberCheck::NotNumber),
                  big = int(TypedNumberCheck::TooLarge);
        QTest::newRow("exponent") << "1e3" << "en_US" << no << 0.0;
        QTest::newRow("exponent with fraction") << "1.5e2" << "en_US" << no << 0.0;
        QTest::newRow("letters after digits") << "12abc" << "en_US" << no << 0.0;
        QTest::newRow("grouped with fraction") << "1,234.5" << "en_US" << ok << 1234.5;
        QTest::newRow("minus") << "-5" << "en_US" << ok << -5.0;
        QTest::newRow("plus") << "+5" << "en_US" << ok << 5.0;
        QTest::newRow("empty") << "" << "en_US" << no << 0.0;
        QTest::newRow("blanks only") << "   " << "en_US" << no << 0.0;
        QTest::newRow("blanks around") << " 7 " << "en_US" << ok << 7.0;
        QTest::newRow("fraction only") << ".25" << "en_US" << ok << 0.25;
        QTest::newRow("point at the end") << "5." << "en_US" << ok << 5.0;
        QTest::newRow("point alone") << "." << "en_US" << no << 0.0;
        QTest::newRow("sign alone") << "-" << "en_US" << no << 0.0;
        QTest::newRow("two points") << "1.2.3" << "en_US" << no << 0.0;
        QTest::newRow("groups of one digit") << "1,2,3" << "en_US" << no << 0.0;
        QTest::newRow("Indonesian text in the English pattern") << "1.000,50" << "en_US" << no << 0.0;
        // The first group may have one to three digits; a group of four before a separator is
        // refused.
        QTest::newRow("a first group of four") << "1234,567" << "en_US" << no << 0.0;
        QTest::newRow("a last group of two") << "1,234,56" << "en_US" << no << 0.0;
        QTest::newRow("groups of three") << "12,345,678" << "en_US" << ok << 12345678.0;
        QTest::newRow("group after the point") << "1.234,5" << "en_US" << no << 0.0;
        QTest::newRow("group at the start") << ",123" << "en_US" << no << 0.0;
        QTest::newRow("two groups together") << "1,,234" << "en_US" << no << 0.0;
        QTest::newRow("group before the point") << "1,.5" << "en_US" << no << 0.0;
        QTest::newRow("blank inside") << "1 234" << "en_US" << no << 0.0;
        QTest::newRow("minus after a blank") << "- 5" << "en_US" << no << 0.0;
        QTest::newRow("trailing minus") << "5-" << "en_US" << no << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << "en_US" << no << 0.0;
        QTest::newRow("infinity") << "inf" << "en_US" << no << 0.0;
        QTest::newRow("currency") << "Rp 1.500" << "id_ID" << no << 0.0;
        QTest::newRow("NUL inside") << QString("1") + QChar(0) + "2" << "en_US" << no << 0.0;
        // Under id_ID the full stop groups and the comma marks decimals, so the English form below
        // is refused.
        QTest::newRow("Indonesian pattern") << "1.234.567,89" << "id_ID" << ok << 1234567.89;
        QTest::newRow("English text in the Indonesian pattern") << "1,234.5" << "id_ID" << no << 0.0;
        // The limit includes its own value: 999,999,999,999.99 is read, and 1,000,000,000,000 is
        // TooLarge.
        QTest::newRow("the largest") << "999,999,999,999.99" << "en_US" << ok << 999999999999.99;
        QTest::newRow("the largest, negative") << "-999999999999.99" << "en_US" << ok << -999999999999.99;
        QTest::newRow("a cent beyond") << "1,000,000,000,000" << "en_US" << big << 0.0;
        // The digits are well formed, so four hundred nines count as too large rather than as not
        // a number.
        QTest::newRow("four hundred digits") << QString(400, QLatin1Char('9')) << "en_US" << big << 0.0;
    }
    void typedNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(int, check);
        QFETCH(double, value);
        // v starts at -1 so that a refused row can show CheckTypedNumber left it untouched.
        double v = -1;
        QCOMPARE(int(CheckTypedNumber(text, &v, QLocale(locale))), check);
        if (check == int(TypedNumberCheck::Ok))
            QCOMPARE(v, value);
        else
            QCOMPARE(v, -1.0); // nothing read

        // Told in the system's words, once.
        AppState::instance().PesanNumerik = QStringLiteral("Please enter with numeric values...");
        // prompts records in asked each message shown while it lives.
        PrompterScope prompts;
        double read = 0;
        // ReadTypedNumber returns true only when the check is Ok.
        QCOMPARE(ReadTypedNumber(text, &read, QLocale(locale)), check == int(TypedNumberCheck::Ok));
        if (check == int(TypedNumberCheck::Ok)) {
            QVERIFY(prompts->asked.isEmpty());
        } else {
            // A refusal shows exactly one message: PesanNumerik for NotNumber, or TooLargeMessage
            // for the same locale when the value is TooLarge.
            QCOMPARE(prompts->asked.size(), 1);
            QCOMPARE(prompts->lastText(), check == int(TypedNumberCheck::NotNumber)
                                              ? QStringLiteral("Please enter with numeric values...")
                                              : TooLargeMessage(QLocale(locale)));
        }
    }

    void figuresWithinTheLimit()
    {
        // Both ends, plus and minus kLargestTypedNumber, are inside the limit, while infinity and
        // NaN are outside.
        QVERIFY(WithinTypedLimit(0));
        QVERIFY(WithinTypedLimit(-kLargestTypedNumber));
        QVERIFY(!WithinTypedLimit(kLargestTypedNumber + 0.01));
        QVERIFY(!WithinTypedLimit(std::numeric_limits<double>::infinity()));
        QVERIFY(!WithinTypedLimit(std::numeric_limits<double>::quiet_NaN()));
    }

    // SqlText writes a value as text for a quoted SQL string. Null gives empty text, every
    // apostrophe is doubled, and numbers use the locale's decimal separator with no grouping.
    void sqlText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << QVariant() << "en_US" << "";
        // A null QVariant of string type also gives empty text, not only an invalid QVariant.
        QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << "en_US" << "";
        QTest::newRow("apostrophe doubled") << QVariant(QStringLiteral("O'Brien")) << "en_US" << "O''Brien";
        // Every apostrophe is doubled, not only unpaired ones, so two become four.
        QTest::newRow("two apostrophes") << QVariant(QStringLiteral("''")) << "en_US" << "''''";
        QTest::newRow("number, full stop") << QVariant(1234.5) << "en_US" << "1234.5";
        QTest::newRow("number, comma") << QVariant(1234.5) << "de_DE" << "1234,5";
        QTest::newRow("whole number") << QVariant(42) << "de_DE" << "42";
    }
    void sqlText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(SqlText(value, QLocale(locale)), expected);
    }

    // NullToText returns the text unchanged; only SqlText doubles apostrophes.
    void nullToText() { QCOMPARE(NullToText(QVariant(QStringLiteral("O'Brien"))), QStringLiteral("O'Brien")); }

    // NullToZero and NullToOne read a column value as a number with the locale. A value that reads
    // as 0, including null, empty text or letters, gives 0 and 1 respectively; any other value
    // gives the same number from both.
    void nullToZeroAndOne_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("zero");
        QTest::addColumn<double>("one");
        QTest::newRow("null") << QVariant() << "en_US" << 0.0 << 1.0;
        QTest::newRow("empty text") << QVariant(QString()) << "en_US" << 0.0 << 1.0;
        QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << "en_US" << 0.0 << 1.0;
        QTest::newRow("number 0") << QVariant(0) << "en_US" << 0.0 << 1.0;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << "en_US" << 0.0 << 1.0;
        QTest::newRow("text 12") << QVariant(QStringLiteral("12")) << "en_US" << 12.0 << 12.0;
        QTest::newRow("text with blanks") << QVariant(QStringLiteral(" 12 ")) << "en_US" << 12.0 << 12.0;
        QTest::newRow("number 12") << QVariant(12) << "en_US" << 12.0 << 12.0;
        QTest::newRow("half, full stop region") << QVariant(0.5) << "en_US" << 0.5 << 0.5;
        QTest::newRow("half, comma region") << QVariant(0.5) << "de_DE" << 0.5 << 0.5;
        // Text is read with the locale's separators: "2,5" under de_DE is 2.5, and "1,250.75"
        // under en_US is 1250.75.
        QTest::newRow("text with comma decimal") << QVariant(QStringLiteral("2,5")) << "de_DE" << 2.5 << 2.5;
        QTest::newRow("grouped text") << QVariant(QStringLiteral("1,250.75")) << "en_US" << 1250.75 << 1250.75;
    }
    void nullToZeroAndOne()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, locale);
        QFETCH(double, zero);
        QFETCH(double, one);
        QCOMPARE(NullToZero(value, QLocale(locale)), zero);
        QCOMPARE(NullToOne(value, QLocale(locale)), one);
    }

    // ReplaceText replaces every occurrence and is case-sensitive. An empty find leaves the text
    // as it is.
    void replaceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("expected");
        QTest::newRow("commas removed") << "a,b,,c" << "," << "" << "abc";
        QTest::newRow("absent") << "abc" << "," << "" << "abc";
        // The inserted text is not searched again, so one apostrophe becomes exactly two.
        QTest::newRow("apostrophe doubled") << "'" << "'" << "''" << "''";
        QTest::newRow("case sensitive") << "aAa" << "a" << "x" << "xAx";
        QTest::newRow("empty find") << "abc" << "" << "x" << "abc";
    }
    void replaceText()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceText(text, find, with), expected);
    }

    // LeadingNumber reads a number from the start of the text. It skips blanks even between digits
    // and takes a minus and a full stop. The first other character, such as % or a comma, ends the
    // number, and text with no digits gives 0.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("decimal") << "12.5" << 12.5;
        QTest::newRow("percent") << "10%" << 10.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("blanks inside") << " 1 500 " << 1500.0;
        QTest::newRow("negative") << "-3.25x" << -3.25;
        QTest::newRow("comma stops") << "1,5" << 1.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(LeadingNumber(text), expected);
    }

    // JumlahHari uses Gregorian leap years: a year divisible by 4 is a leap year unless it is a
    // century not divisible by 400. So February has 29 days in 2000 and 28 in 1900 and 2100, and
    // months outside 1 to 12 give 0.
    void jumlahHari_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("leap February") << 2 << 2024 << 29;
        QTest::newRow("common February") << 2 << 2023 << 28;
        QTest::newRow("century not leap") << 2 << 2100 << 28;
        QTest::newRow("1900 not leap") << 2 << 1900 << 28;
        QTest::newRow("2000 leap") << 2 << 2000 << 29;
        QTest::newRow("January") << 1 << 2023 << 31;
        QTest::newRow("April") << 4 << 2023 << 30;
        QTest::newRow("December") << 12 << 2023 << 31;
        QTest::newRow("month 13") << 13 << 2024 << 0;
        QTest::newRow("month 0") << 0 << 2024 << 0;
    }
    void jumlahHari()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, days);
        QCOMPARE(int(JumlahHari(qint16(month), qint16(year))), days);
        // QDate(year, month, 1) is valid only for months 1 to 12, so the calendar cross-check runs
        // only when days is above 0.
        if (days > 0) // agrees with the calendar
            QCOMPARE(days, QDate(year, month, 1).daysInMonth());
    }

    // NamaBulan mixes spellings: 5 is "Mei", 8 "Agust", 1 "January" and 12 "December". Months
    // outside 1 to 12 give empty text, and the loop checks that every name it gives reads back
    // through NoBulan.
    void namaBulan()
    {
        QCOMPARE(NamaBulan(5), QStringLiteral("Mei"));
        QCOMPARE(NamaBulan(8), QStringLiteral("Agust"));
        QCOMPARE(NamaBulan(1), QStringLiteral("January"));
        QCOMPARE(NamaBulan(12), QStringLiteral("December"));
        QCOMPARE(NamaBulan(0), QString());
        QCOMPARE(NamaBulan(13), QString());
        for (qint16 m = 1; m <= 12; ++m)
            QCOMPARE(NoBulan(NamaBulan(m)), m);
    }

    // NoBulan trims and ignores case. It accepts "agustus", "Agust", "desember" and "February",
    // while "August", "May" and empty text give 0.
    void noBulan_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("month");
        QTest::newRow("indonesian with blanks") << " agustus " << 8;
        QTest::newRow("report spelling") << "Agust" << 8;
        QTest::newRow("August not used") << "August" << 0;
        QTest::newRow("May not used") << "May" << 0;
        QTest::newRow("desember") << "desember" << 12;
        QTest::newRow("english february") << "February" << 2;
        QTest::newRow("empty") << "" << 0;
    }
    void noBulan()
    {
        QFETCH(QString, name);
        QFETCH(int, month);
        QCOMPARE(int(NoBulan(name)), month);
    }
};

} // namespace lumerak::test

QTEST_GUILESS_MAIN(lumerak::test::TstHelpers)
#include "tst_helpers.moc"
