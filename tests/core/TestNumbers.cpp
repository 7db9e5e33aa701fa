/*
 * Pins down two ways of reading numbers and one way of writing them. ReadNumber is lenient: it
 * takes the longest leading number, ignores blanks anywhere, accepts E or D exponents and &H or &O
 * prefixes, and gives 0 when nothing reads. TextToNumber is strict: the whole text, with blanks
 * only around it, must be a decimal number within double range, or no value comes back.
 * NumberToText writes at most fifteen significant digits with a comma or a point and no grouping.
 * Several tests feed its output back through TextToNumber so that what is saved must load again.
 */
#include "TestMain.h"
#include "core/Numbers.h"

#include <QElapsedTimer>
#include <cmath>
#include <limits>

using namespace kvora;

class TestNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readNumberFollowsLeadingNumberRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << "150" << 150.0;
        QTest::newRow("point") << "12.5" << 12.5;
        // A comma counts as the decimal point only when a digit follows it and no point came
        // before; the next rows show each way it ends the number instead.
        QTest::newRow("comma before a digit is the point") << "12,5" << 12.5;
        // Blanks are dropped before reading, so "1 000,50" reads as 1000,50.
        QTest::newRow("grouped with a comma") << "1 000,50" << 1000.5;
        QTest::newRow("comma first") << ",5" << 0.5;
        QTest::newRow("comma after a point ends") << "1.5,3" << 1.5;
        QTest::newRow("second comma ends") << "1,2,3" << 1.2;
        QTest::newRow("comma without a digit ends") << "12,р." << 12.0;
        QTest::newRow("blanks ignored") << "1 000" << 1000.0;
        QTest::newRow("tabs and line feeds ignored") << "\t1\n2 3" << 123.0;
        // The exponent scales everything read so far, so 1,5e3 below gives 1.5 × 1000 = 1500.
        QTest::newRow("exponent e") << "1e3" << 1000.0;
        QTest::newRow("exponent D") << "2D2" << 200.0;
        QTest::newRow("exponent sign") << "5E-1" << 0.5;
        QTest::newRow("exponent after comma") << "1,5e3" << 1500.0;
        // An exponent letter with no digits after it is ignored, leaving 7.
        QTest::newRow("exponent without digits") << "7e" << 7.0;
        QTest::newRow("unit word after") << "100руб" << 100.0;
        QTest::newRow("word") << "сто" << 0.0;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("plus") << "+8" << 8.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        // &H and &O switch to hexadecimal and octal in either letter case, and reading stops at
        // the first character outside the base: &H1G gives 1 and &o78 gives 7.
        QTest::newRow("hex") << "&HFF" << 255.0;
        QTest::newRow("hex lower case") << "&hff" << 255.0;
        QTest::newRow("hex stops at non-digit") << "&H1G" << 1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal stops at 8") << "&o78" << 7.0;
        // A prefix with no digits after it reads as 0, like any text without a number.
        QTest::newRow("ampersand alone") << "&" << 0.0;
    }
    void readNumberFollowsLeadingNumberRule()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(ReadNumber(text), expected);
    }

    // Overflow gives an infinity with the number's sign, and underflow gives zero; neither is
    // treated as a failure.
    void readNumberBeyondDoubleIsInfiniteAndBelowItZero()
    {
        QCOMPARE(ReadNumber("1E400"), std::numeric_limits<double>::infinity());
        // A one followed by 400 zeros is 1e400, past the double range, so the minus sign carries
        // onto the infinity.
        QCOMPARE(ReadNumber("-1" + QString(400, '0')), -std::numeric_limits<double>::infinity());
        QCOMPARE(ReadNumber("1E-400"), 0.0);
        // 0. followed by 400 zeros and a 1 is 1e-401, and the exponent brings it back to 0.1. This
        // needs the exponent applied to all the digits before the value is rounded, because 1e-401
        // on its own would already be 0.
        QCOMPARE(ReadNumber("0." + QString(400, '0') + "1E+400"), 0.1);
        // A zero mantissa stays 0 even with an exponent far beyond any integer type.
        QCOMPARE(ReadNumber("0E99999999999999999999"), 0.0);
    }

    void numberToTextUsesLocaleWithoutGrouping_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero is written without its sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("half") << 1500.5 << "1500,5";
        QTest::newRow("no grouping") << 1234567.0 << "1234567";
        QTest::newRow("negative") << -42.25 << "-42,25";
        // A third shows the fifteen significant digits that the writer keeps.
        QTest::newRow("third") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("trailing zeros dropped") << 12.50 << "12,5";
        QTest::newRow("large") << 1e20 << "1E+20";
        // Outside the plain range the writer switches to E with a sign and at least two exponent
        // digits, as E-07 shows.
        QTest::newRow("small") << 1.5e-7 << "1,5E-07";
    }
    void numberToTextUsesLocaleWithoutGrouping()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberToText(value), expected);
    }

    // The data file holds what NumberToText writes, so it must read back under any locale.
    void numberToTextWritesACommaOrAPoint_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "1500,5";
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << "1500.5";
        // A locale whose decimal separator the reader would not accept is written with a point, so
        // the text still loads under TextToNumber.
        QTest::newRow("Persian, whose separator the reader does not know")
            << QLocale(QLocale::Persian, QLocale::Iran) << "1500.5";
    }
    void numberToTextWritesACommaOrAPoint()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QCOMPARE(NumberToText(1500.5, locale), expected);
        QCOMPARE(TextToNumber(NumberToText(1500.5, locale)), std::optional<double>(1500.5));
    }

    void textToNumberReadsWhatNumberToTextWrites_data()
    {
        QTest::addColumn<double>("value");
        // The values span both ends of the double range, subnormals included, and numbers with
        // exactly fifteen significant digits; QString::number gives each row its name.
        for (double v : {0.0, 1500.5, -42.25, 1.0 / 3, 1e20, 1.5e-7, 123456789012345.0, 12345.67,
                         1.5e15, 1e308, 2.2250738585072e-308, 4.94065645841247e-324})
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void textToNumberReadsWhatNumberToTextWrites()
    {
        QFETCH(double, value);
        const auto back = TextToNumber(NumberToText(value));
        // QCOMPARE judges doubles with a small relative tolerance, so the round trip is proved up
        // to that tolerance.
        QVERIFY(back.has_value());
        QCOMPARE(*back, value);
    }

    // Every number the program writes loads back, and is written the same way again: near the
    // largest double, fifteen digits rounded would go past it and refuse to load.
    void everyWrittenNumberLoadsBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text"); // as written under a Russian locale
        // The largest double is about 1,7976931348623157E+308. Rounded to fifteen digits it would
        // be 1,79769313486232E+308, which lies past it and is refused, so every row near the top
        // expects ...231 instead.
        constexpr double Largest = std::numeric_limits<double>::max();
        constexpr double Smallest = std::numeric_limits<double>::denorm_min();
        const struct
        {
            const char* name;
            double value;
            const char* text;
        } rows[] = {
            {"largest", Largest, "1,79769313486231E+308"},
            {"just below the largest", std::nextafter(Largest, 0.0), "1,79769313486231E+308"},
            {"last that rounds up safely", 1.797693134862314e308, "1,79769313486231E+308"},
            {"first that would round past", 1.797693134862315e308, "1,79769313486231E+308"},
            {"round fifteen digits", 1.7976931348623e308, "1,7976931348623E+308"},
            {"large with zeros cut", 1.7e308, "1,7E+308"},
            {"smallest normal", std::numeric_limits<double>::min(), "2,2250738585072E-308"},
            {"smallest", Smallest, "4,94065645841247E-324"},
            {"twice the smallest", 2 * Smallest, "9,88131291682493E-324"},
        };
        // Each value is checked with and without a minus sign, and its text only gains a leading
        // '-'.
        for (const auto& row : rows) {
            QTest::addRow("%s", row.name) << row.value << QString::fromLatin1(row.text);
            QTest::addRow("%s, negative", row.name)
                << -row.value << QLatin1Char('-') + QString::fromLatin1(row.text);
        }
    }
    void everyWrittenNumberLoadsBack()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        // The value must first be written as expected; the text must then load; and what loaded
        // must be written as the same text again. That last check holds even where the loaded
        // double differs slightly from the original near the top of the range.
        QCOMPARE(NumberToText(value, russian), text);
        const std::optional<double> back = TextToNumber(text);
        QVERIFY2(back.has_value(), "a number the program wrote must load");
        QCOMPARE(NumberToText(*back, russian), text);
        // The sign must survive too, so a negative row fails if it loads back as a non-negative
        // value.
        QCOMPARE(*back < 0, value < 0);
    }

    void textToNumberRefusesNonNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "abc";
        // Unlike ReadNumber, TextToNumber refuses a trailing word, grouping blanks, the D exponent
        // and the &H prefix.
        QTest::newRow("trailing word") << "12 руб";
        QTest::newRow("grouped") << "1 000";
        QTest::newRow("overflow") << "1E400";
        // This is the text the largest double would give under plain fifteen-digit rounding.
        QTest::newRow("beyond the largest double") << "1,79769313486232E+308";
        QTest::newRow("two separators") << "1,5.5";
        QTest::newRow("separator alone") << ",";
        QTest::newRow("sign alone") << "-";
        QTest::newRow("exponent without digits") << "1E";
        QTest::newRow("exponent D") << "1D5";
        QTest::newRow("hexadecimal") << "&HFF";
        // A blank between the digits and the separator sits inside the number, so the text is
        // refused.
        QTest::newRow("blank inside") << "12 ,5";
    }
    void textToNumberRefusesNonNumbers()
    {
        QFETCH(QString, text);
        QVERIFY(!TextToNumber(text).has_value());
    }

    void textToNumberTakesEitherSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("comma") << "12,5" << 12.5;
        QTest::newRow("point with blanks") << " 12.5 " << 12.5;
        QTest::newRow("kopecks") << "12345,67" << 12345.67;
        QTest::newRow("exponent") << "1,5E+15" << 1.5e15;
        QTest::newRow("plus and lower-case exponent") << "+2.5e-3" << 0.0025;
        QTest::newRow("separator first") << ",5" << 0.5;
        // A separator with no digits after it is accepted, so -5. gives -5.
        QTest::newRow("separator last") << "-5." << -5.0;
        // Underflow is accepted as 0, while the overflow rows above are refused.
        QTest::newRow("below the smallest double") << "1E-400" << 0.0;
    }
    void textToNumberTakesEitherSeparator()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(TextToNumber(text), std::optional<double>(expected));
    }

    // A damaged file may hold a megabyte of digits where a balance belongs; reading it must not
    // freeze the program.
    void readingTakesTimeLinearInTheText()
    {
        // 1 << 20 is 1048576 sevens.
        const QString digits(1 << 20, '7');
        QElapsedTimer timer;
        timer.start();
        // All six calls together get two seconds, so each must finish in time that grows with the
        // length of the text.
        QVERIFY(!TextToNumber(digits + 'x').has_value());
        QVERIFY(!TextToNumber(digits).has_value());
        QVERIFY(!TextToNumber("1," + digits + 'x').has_value());
        // A double holds only about seventeen significant digits, so the million sevens after the
        // comma read as 0.7777777777777778.
        QCOMPARE(TextToNumber("0," + digits), std::optional<double>(0.7777777777777778));
        // ReadNumber overflows to infinity on the million-digit integer and stops reading at the
        // x.
        QVERIFY(std::isinf(ReadNumber(digits + 'x')));
        QCOMPARE(ReadNumber("0." + digits), 0.7777777777777778);
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed()) + " ms"));
    }
};

KVORA_TEST_MAIN(TestNumbers)
#include "TestNumbers.moc"
