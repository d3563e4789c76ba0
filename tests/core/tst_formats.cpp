// The three number formats amounts are shown and stored with, and the two
// roundings the program uses.
#include "core/Formats.h"

#include <QtTest>

namespace lumerak::test {

class TstFormats : public QObject {
    Q_OBJECT
private slots:
    // Formats::format reads the pattern's shape. "#,##0.#0" groups thousands and keeps two
    // decimals, "#,##0" groups with no decimals, "#0" writes bare digits, and a run of zeros pads
    // to that many digits. Separators come from the locale, and halves round away from zero.
    void patterns_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount") << 1234.5 << "#,##0.#0" << "en_US" << "1,234.50";
        QTest::newRow("amount, continental") << 1234567.891 << "#,##0.#0" << "de_DE" << "1.234.567,89";
        QTest::newRow("amount zero") << 0.0 << "#,##0.#0" << "en_US" << "0.00";
        QTest::newRow("amount small") << 0.5 << "#,##0.#0" << "en_US" << "0.50";
        QTest::newRow("amount negative") << -1234.5 << "#,##0.#0" << "en_US" << "-1,234.50";
        // 2.675 is stored in binary just below 2.675, yet "2.68" is expected, so the half cent is
        // judged on the decimal value.
        QTest::newRow("amount half cent up") << 2.675 << "#,##0.#0" << "en_US" << "2.68";
        QTest::newRow("amount half cent negative") << -2.675 << "#,##0.#0" << "en_US" << "-2.68";
        // 999.995 rounds up to 1000.00, and the carry reaches a new thousands group.
        QTest::newRow("amount carry") << 999.995 << "#,##0.#0" << "en_US" << "1,000.00";
        // -0.001 rounds to zero and is written without a minus sign.
        QTest::newRow("amount tiny negative") << -0.001 << "#,##0.#0" << "en_US" << "0.00";
        QTest::newRow("amount large") << 123456789012.34 << "#,##0.#0" << "en_US" << "123,456,789,012.34";
        // Past fifteen significant digits the sixteenth rounds, its half upwards.
        QTest::newRow("amount half at the sixteenth digit") << 1e14 + 0.5 << "#,##0.#0" << "en_US" << "100,000,000,000,001.00";
        QTest::newRow("amount huge") << 1e20 << "#,##0.#0" << "de_DE" << "100.000.000.000.000.000.000,00";
        QTest::newRow("amount below a cent's half") << 0.0049999 << "#,##0.#0" << "en_US" << "0.00";
        // NaN is written as zero.
        QTest::newRow("amount not a number") << qQNaN() << "#,##0.#0" << "en_US" << "0.00";
        QTest::newRow("whole") << 1234.5 << "#,##0" << "en_US" << "1,235";
        // 2.5 gives 3, not its even neighbour 2; the same away-from-zero rule turns -2.5 into -3
        // below.
        QTest::newRow("whole half even neighbour not used") << 2.5 << "#,##0" << "en_US" << "3";
        QTest::newRow("whole million") << 1000000.0 << "#,##0" << "de_DE" << "1.000.000";
        QTest::newRow("whole negative") << -1500.5 << "#,##0" << "en_US" << "-1,501";
        QTest::newRow("plain half up") << 2.5 << "#0" << "de_DE" << "3";
        QTest::newRow("plain half down negative") << -2.5 << "#0" << "en_US" << "-3";
        QTest::newRow("plain below half") << 1234.49 << "#0" << "en_US" << "1234";
        QTest::newRow("plain no separators") << 1234567.0 << "#0" << "de_DE" << "1234567";
        QTest::newRow("plain zero") << 0.0 << "#0" << "en_US" << "0";
        QTest::newRow("plain rounds to zero") << -0.4 << "#0" << "en_US" << "0";
        QTest::newRow("plain counter") << 41.0 + 1 << "#0" << "en_US" << "42";
        QTest::newRow("padded month") << 7.0 << "00" << "en_US" << "07";
        QTest::newRow("padded counter") << 42.0 << "00000" << "de_DE" << "00042";
        // Padding sets a minimum width: a value wider than the zeros is written whole.
        QTest::newRow("padded wider than pattern") << 123456.0 << "000" << "en_US" << "123456";
        QTest::newRow("single zero rounds") << 2.5 << "0" << "en_US" << "3";
    }
    void patterns()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(Formats::format(value, pattern, QLocale(locale)), expected);
    }

    // roundHalfAway returns a double rounded away from zero at a half. roundHalfEven returns a
    // qint64 rounded to the even neighbour at a half, so 2.5 gives 3 and 2, and 3.5 gives 4 and 4.
    void roundings_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("awayFromZero");
        QTest::addColumn<qint64>("halfEven");
        QTest::newRow("2.5") << 2.5 << 3.0 << qint64(2);
        QTest::newRow("3.5") << 3.5 << 4.0 << qint64(4);
        QTest::newRow("-2.5") << -2.5 << -3.0 << qint64(-2);
        QTest::newRow("0.49") << 0.49 << 0.0 << qint64(0);
        // 1e12 + 0.5 is exact in a double, so the half is real: away from zero gives 1e12 + 1, and
        // half-even keeps the even 1e12.
        QTest::newRow("1e12 + 0.5") << 1e12 + 0.5 << 1e12 + 1 << qint64(1000000000000);
    }
    void roundings()
    {
        QFETCH(double, value);
        QFETCH(double, awayFromZero);
        QFETCH(qint64, halfEven);
        QCOMPARE(Formats::roundHalfAway(value), awayFromZero);
        QCOMPARE(Formats::roundHalfEven(value), halfEven);
    }

    void roundToCents()
    {
        // The second argument is the number of decimals. 1.005 is stored slightly below itself yet
        // rounds to 1.01, so the half is found on the decimal value.
        QCOMPARE(Formats::roundHalfAway(1.005, 2), 1.01);
        QCOMPARE(Formats::roundHalfAway(0.285, 2), 0.29);
        QCOMPARE(Formats::roundHalfAway(-0.285, 2), -0.29);
    }
};

} // namespace lumerak::test

QTEST_GUILESS_MAIN(lumerak::test::TstFormats)
#include "tst_formats.moc"
