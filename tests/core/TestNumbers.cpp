#include "Numbers.h"
#include "TestMain.h"

#include <cmath>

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
        QTest::newRow("comma ends number") << "12,5" << 12.0;
        QTest::newRow("blanks ignored") << "1 000" << 1000.0;
        QTest::newRow("tabs and line feeds ignored") << "\t1\n2 3" << 123.0;
        QTest::newRow("exponent e") << "1e3" << 1000.0;
        QTest::newRow("exponent D") << "2D2" << 200.0;
        QTest::newRow("exponent sign") << "5E-1" << 0.5;
        QTest::newRow("exponent without digits") << "7e" << 7.0;
        QTest::newRow("unit word after") << "100руб" << 100.0;
        QTest::newRow("word") << "сто" << 0.0;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("plus") << "+8" << 8.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("hex") << "&HFF" << 255.0;
        QTest::newRow("hex lower case") << "&hff" << 255.0;
        QTest::newRow("hex stops at non-digit") << "&H1G" << 1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal stops at 8") << "&o78" << 7.0;
        QTest::newRow("ampersand alone") << "&" << 0.0;
    }
    void readNumberFollowsLeadingNumberRule()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(ReadNumber(text), expected);
    }

    void readNumberBeyondDoubleIsInfinite() { QVERIFY(std::isinf(ReadNumber("1E400"))); }

    void numberToTextUsesLocaleWithoutGrouping_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("half") << 1500.5 << "1500,5";
        QTest::newRow("no grouping") << 1234567.0 << "1234567";
        QTest::newRow("negative") << -42.25 << "-42,25";
        QTest::newRow("third") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("trailing zeros dropped") << 12.50 << "12,5";
        QTest::newRow("large") << 1e20 << "1E+20";
        QTest::newRow("small") << 1.5e-7 << "1,5E-07";
    }
    void numberToTextUsesLocaleWithoutGrouping()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberToText(value), expected);
    }

    void textToNumberReadsWhatNumberToTextWrites_data()
    {
        QTest::addColumn<double>("value");
        for (double v : {0.0, 1500.5, -42.25, 1.0 / 3, 1e20, 1.5e-7, 123456789012345.0})
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void textToNumberReadsWhatNumberToTextWrites()
    {
        QFETCH(double, value);
        const auto back = TextToNumber(NumberToText(value));
        QVERIFY(back.has_value());
        QCOMPARE(*back, value);
    }

    void textToNumberRefusesNonNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "abc";
        QTest::newRow("trailing word") << "12 руб";
        QTest::newRow("grouped") << "1 000";
        QTest::newRow("overflow") << "1E400";
    }
    void textToNumberRefusesNonNumbers()
    {
        QFETCH(QString, text);
        QVERIFY(!TextToNumber(text).has_value());
    }

    void textToNumberTakesEitherSeparator()
    {
        QCOMPARE(TextToNumber("12,5"), std::optional<double>(12.5));
        QCOMPARE(TextToNumber(" 12.5 "), std::optional<double>(12.5));
    }
};

KVORA_TEST_MAIN(TestNumbers)
#include "TestNumbers.moc"
