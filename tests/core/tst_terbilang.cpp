// Amounts in words as documents store them in Terbilang, in English with the
// currency code and in Indonesian.
#include "core/AppState.h"
#include "core/Terbilang.h"
#include "tests/support/ScriptedPrompter.h"

#include <QtTest>

namespace lumerak::test {

// Each data slot fills a table of rows, and QtTest runs the slot of the same name without "_data"
// once per row, fetching its columns by name.
class TstTerbilang : public QObject {
    Q_OBJECT
private slots:
    void english_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        // English words begin with a space, and the currency code is added as given. The full stop
        // passed in the matching slot marks the decimal part, and the commas of "1,500" are passed
        // over.
        QTest::newRow("thousands") << "1234" << " One Thousand Two Hundred Thirty Four USD";
        QTest::newRow("negative with comma") << "-1,500" << "Minus One Thousand Five Hundred USD";
        // A value of zero, "0.00" or an empty amount gives the fixed text "zero!" instead of a sum
        // in words.
        QTest::newRow("zero") << "0" << "zero!";
        QTest::newRow("zero with decimals") << "0.00" << "zero!";
        QTest::newRow("empty") << "" << "zero!";
        // The zero check looks at the whole value, so 0.5 is not zero. Its integer part has no
        // words, which leaves only the leading space and "USD", or "Minus USD" when the amount is
        // negative.
        QTest::newRow("fraction only") << "0.5" << " USD";
        QTest::newRow("negative fraction only") << "-0.5" << "Minus USD";
        QTest::newRow("forty") << "40" << " Fourty USD";
        QTest::newRow("teens in hundreds") << "115" << " One Hundred Fifteen USD";
        QTest::newRow("ten") << "10" << " Ten USD";
        QTest::newRow("nineteen") << "19" << " Nineteen USD";
        QTest::newRow("millions with empty thousands") << "2000010" << " Two Million Ten USD";
        QTest::newRow("one thousand one") << "1001" << " One Thousand One USD";
        // English drops any fraction: "100.00" and "1234.5" give the words of 100 and 1234 alone.
        QTest::newRow("fraction dropped") << "100.00" << " One Hundred USD";
        QTest::newRow("fraction dropped before grouping") << "1234.5" << " One Thousand Two Hundred Thirty Four USD";
        QTest::newRow("billion") << "3000000000" << " Three Billion USD";
        // Fifteen digits are the most a sum may have. The next row, a 1 followed by fifteen zeros,
        // gives an empty result.
        QTest::newRow("largest")
            << "999999999999999"
            << " Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion Nine Hundred Ninety Nine Million"
               " Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine USD";
        QTest::newRow("sixteen digits") << "1000000000000000" << "";
        QTest::newRow("grouped with cents")
            << "1,234,567.89" << " One Million Two Hundred Thirty Four Thousand Five Hundred Sixty Seven USD";
    }
    void english()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(GetTerbilang(amount, QStringLiteral("EN"), QStringLiteral("USD"), QLatin1Char('.')), words);
    }

    // In Indonesian the separator column sets which character ends the integer part, and the
    // currency code is written "Idr".
    void indonesian_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << "0" << "," << "Nol Idr";
        QTest::newRow("empty") << "" << "," << "Nol Idr";
        // A fraction reads as a sum of cents ("Sen") with a trailing space. When the integer part
        // is zero, only the cents are written, after "Minus" if the amount is negative.
        QTest::newRow("negative fraction") << "-0,5" << "," << "Minus Lima Sen ";
        QTest::newRow("one") << "1" << "," << "Satu Idr";
        QTest::newRow("ten") << "10" << "," << "Sepuluh Idr";
        QTest::newRow("eleven") << "11" << "," << "Sebelas Idr";
        QTest::newRow("twelve") << "12" << "," << "Dua Belas Idr";
        QTest::newRow("nineteen") << "19" << "," << "Sembilan Belas Idr";
        QTest::newRow("twenty") << "20" << "," << "Dua Puluh Idr";
        QTest::newRow("twenty one") << "21" << "," << "Dua Puluh Satu Idr";
        QTest::newRow("hundred") << "100" << "," << "Seratus Idr";
        QTest::newRow("hundred five") << "105" << "," << "Seratus Lima Idr";
        QTest::newRow("thousand") << "1000" << "," << "Seribu Idr";
        QTest::newRow("thousand one") << "1001" << "," << "Seribu Satu Idr";
        QTest::newRow("1500") << "1500" << "," << "Seribu Lima Ratus Idr";
        QTest::newRow("2500") << "2500" << "," << "Dua Ribu Lima Ratus Idr";
        QTest::newRow("11000") << "11000" << "," << "Sebelas Ribu Idr";
        QTest::newRow("115000") << "115000" << "," << "Seratus Lima Belas Ribu Idr";
        // The empty hundreds and tens of 100000 leave two spaces between "Seratus" and "Ribu", and
        // the expected text keeps them.
        QTest::newRow("hundred thousand") << "100000" << "," << "Seratus  Ribu Idr";
        QTest::newRow("million") << "1000000" << "," << "Satu Juta Idr";
        QTest::newRow("milyar") << "2000000000" << "," << "Dua Milyar Idr";
        QTest::newRow("negative") << "-2500" << "," << "Minus Dua Ribu Lima Ratus Idr";
        QTest::newRow("with fraction") << "1234,5" << "," << "Seribu Dua Ratus Tiga Puluh Empat Idr Lima Sen ";
        QTest::newRow("fraction only") << "0,5" << "," << "Lima Sen ";
        // The cent digits read as one number: "5" gives Lima and "50" gives Lima Puluh. "12,00"
        // has zero cents, so no "Sen" part appears.
        QTest::newRow("fraction fifty") << "0,50" << "," << "Lima Puluh Sen ";
        QTest::newRow("zero fraction") << "12,00" << "," << "Dua Belas Idr";
        // With '.' as the separator, "12.5" splits at the full stop as "12,5" does at the comma.
        QTest::newRow("full stop separator") << "12.5" << "." << "Dua Belas Idr Lima Sen ";
        QTest::newRow("largest")
            << "999999999999999" << ","
            << "Sembilan Ratus Sembilan Puluh Sembilan Trilyun Sembilan Ratus Sembilan Puluh Sembilan Milyar "
               "Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh Sembilan Ribu "
               "Sembilan Ratus Sembilan Puluh Sembilan Idr";
        QTest::newRow("trilyun") << "5000000000000" << "," << "Lima Trilyun Idr";
    }
    void indonesian()
    {
        QFETCH(QString, amount);
        QFETCH(QString, separator);
        QFETCH(QString, words);
        // The scope records every question asked of the user, so the check below shows that
        // amounts in range raise none.
        PrompterScope prompter;
        QCOMPARE(GetTerbilang(amount, QStringLiteral("ID"), QStringLiteral("IDR"), separator.at(0)), words);
        QVERIFY(prompter->asked.isEmpty());
    }

    void indonesianOutOfScope_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("sixteen digits") << "1000000000000000" << "";
        // A sign is written before the range is checked, so a negative amount that is out of scope
        // still returns "Minus ".
        QTest::newRow("negative sixteen digits") << "-1000000000000000" << "Minus ";
    }
    void indonesianOutOfScope()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        PrompterScope prompter;
        QCOMPARE(GetTerbilang(amount, QStringLiteral("ID"), QStringLiteral("IDR"), QLatin1Char(',')), words);
        // Exactly one question is asked: an Ok-only warning titled "Say Money".
        QCOMPARE(prompter->asked.size(), 1);
        QCOMPARE(prompter->asked.first().text, QStringLiteral("Value out of scope"));
        QCOMPARE(prompter->asked.first().title, QStringLiteral("Say Money"));
        QCOMPARE(prompter->asked.first().icon, Prompter::Warning);
        QCOMPARE(prompter->asked.first().buttons, Prompter::Ok);
    }

    void terbilangAngka_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("words");
        // TerbilangAngka is the lower-case builder under the Indonesian words. Its scale words
        // stay lower case ("ribu", "ratus"), each word ends in a space, and zero gives a single
        // space.
        QTest::newRow("zero") << qint64(0) << " ";
        QTest::newRow("digit") << qint64(7) << "Tujuh ";
        QTest::newRow("hundred") << qint64(100) << "Seratus  ";
        QTest::newRow("hundred thousand") << qint64(100000) << "Seratus  ribu  ";
        // For 2500, "Dua ribu" comes from the thousands, then "Lima ratus" from the rest, then the
        // space that the empty tens and units leave.
        QTest::newRow("nested capital") << qint64(2500) << "Dua ribu Lima ratus  ";
    }
    void terbilangAngka()
    {
        QFETCH(qint64, n);
        QFETCH(QString, words);
        QCOMPARE(TerbilangAngka(n), words);
    }

    void kataDigit()
    {
        const QStringList expected{" ", "satu ", "dua ", "tiga ", "empat ", "lima ", "enam ", "tujuh ", "delapan ",
                                   "sembilan "};
        // The digit d maps to entry d. Digit 0 gives one space, so an empty place still adds its
        // separating space.
        for (int d = 0; d <= 9; ++d)
            QCOMPARE(KataDigit(d), expected.at(d));
    }

    // The one-argument form reads language and currency from the shared state.
    void followsSharedState()
    {
        AppState &s = AppState::instance();
        // The shared state is reset before and after the test, so the language and currency set
        // here never reach another test.
        s.reset();
        s.Bahasa = QStringLiteral("EN");
        s.KodeMataUang = QStringLiteral("USD");
        QCOMPARE(GetTerbilang(QStringLiteral("40")), QStringLiteral(" Fourty USD"));
        s.Bahasa = QStringLiteral("ID");
        s.KodeMataUang = QStringLiteral("IDR");
        // The language "ID" gives Indonesian words and turns "IDR" into "Idr". In English, as the
        // next check shows, the code stays as stored.
        QCOMPARE(GetTerbilang(QStringLiteral("21")), QStringLiteral("Dua Puluh Satu Idr"));
        s.Bahasa = QStringLiteral("id"); // only upper-case ID is Indonesian
        QCOMPARE(GetTerbilang(QStringLiteral("21")), QStringLiteral(" Twenty One IDR"));
        s.reset();
    }

    // An amount held as a number is read the same under any regional settings.
    void amountAsNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("full stop") << "en_US";
        QTest::newRow("comma") << "de_DE";
    }
    // Runs once under a full-stop locale and once under a comma locale. The same double must give
    // the same words under both.
    void amountAsNumber()
    {
        QFETCH(QString, locale);
        // A default-built QLocale is the current default, saved here so that the last line can
        // restore it for the tests after this one.
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        AppState &s = AppState::instance();
        s.reset();
        s.Bahasa = QStringLiteral("EN");
        s.KodeMataUang = QStringLiteral("USD");
        QCOMPARE(GetTerbilang(1234.5), QStringLiteral(" One Thousand Two Hundred Thirty Four USD"));
        s.Bahasa = QStringLiteral("ID");
        s.KodeMataUang = QStringLiteral("IDR");
        // From a double, the Indonesian form keeps the half as cents while the English form above
        // drops it. These match the string results for "1234,5" and "1234.5".
        QCOMPARE(GetTerbilang(1234.5), QStringLiteral("Seribu Dua Ratus Tiga Puluh Empat Idr Lima Sen "));
        QCOMPARE(GetTerbilang(2500.0), QStringLiteral("Dua Ribu Lima Ratus Idr"));
        s.reset();
        QLocale::setDefault(previous);
    }
};

} // namespace lumerak::test

// Builds a QCoreApplication-based main, so no GUI application object is created while the slots
// run.
QTEST_GUILESS_MAIN(lumerak::test::TstTerbilang)
#include "tst_terbilang.moc"
