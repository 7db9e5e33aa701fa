/*
 * Tests ConvertSum, which takes a sum and two rates as typed text and returns a kind and a text.
 * The rows show the result as the sum times the second rate divided by the first, written with a
 * decimal comma and at most fifteen significant digits. Empty inputs give MissingInput and
 * unusable rates give BadRate, both with an empty text. Overflow still gives Result, carrying an
 * error text instead of a number.
 */
#include "TestMain.h"
#include "core/Converter.h"

using namespace kvora;

// QTest::addColumn and QFETCH need the enum registered as a metatype, or the column of this type
// would not compile.
Q_DECLARE_METATYPE(ConversionResult::Kind)

class TestConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsAtTheTypedRates_data()
    {
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("rate1");
        QTest::addColumn<QString>("rate2");
        QTest::addColumn<ConversionResult::Kind>("kind");
        QTest::addColumn<QString>("text");
        const auto result = ConversionResult::Kind::Result;
        const auto missing = ConversionResult::Kind::MissingInput;
        const auto badRate = ConversionResult::Kind::BadRate;
        // Overflow is reported in the text, not in the kind, so the rows that use it expect
        // Result.
        const QString overflow = QStringLiteral("Ошибка: Переполнение");

        QTest::newRow("100 at 1 to 2 doubles") << "100"
                                               << "1"
                                               << "2" << result << "200";
        QTest::newRow("100 at 2 to 1 halves") << "100"
                                              << "2"
                                              << "1" << result << "50";
        // 100 × 1 / 3 = 33.333…, cut to fifteen significant digits and written with a comma.
        QTest::newRow("100 at 3 to 1 has 15 digits") << "100"
                                                     << "3"
                                                     << "1" << result << "33,3333333333333";
        // 10 × 5 / 2,5 = 20, and the next row gives 10 × 2.5 / 1 = 25, so a rate may use either a
        // comma or a point.
        QTest::newRow("rate with a decimal comma") << "10"
                                                   << "2,5"
                                                   << "5" << result << "20";
        QTest::newRow("rate with a decimal point") << "10"
                                                   << "1"
                                                   << "2.5" << result << "25";
        // A sum that is not a number counts as 0 instead of being refused, while a rate that is
        // not a number is refused further down.
        QTest::newRow("sum that is a word gives 0") << "сто"
                                                    << "1"
                                                    << "2" << result << "0";
        QTest::newRow("negative sum is converted") << "-4"
                                                   << "1"
                                                   << "2" << result << "-8";
        QTest::newRow("empty sum") << ""
                                   << "1"
                                   << "2" << missing << "";
        QTest::newRow("empty first rate") << "1"
                                          << ""
                                          << "2" << missing << "";
        QTest::newRow("empty second rate") << "1"
                                           << "2"
                                           << "" << missing << "";
        // A zero first rate would be the divisor; zero, negative and non-numeric rates all give
        // BadRate with an empty text.
        QTest::newRow("zero rate") << "1"
                                   << "0"
                                   << "2" << badRate << "";
        QTest::newRow("rate that is a word") << "1"
                                             << "1"
                                             << "курс" << badRate << "";
        QTest::newRow("negative rate") << "1"
                                       << "-1"
                                       << "2" << badRate << "";
        // Each input fits a double, but 1E300 × 1E300 / 1E-300 does not, so the result is checked
        // for overflow as well as the inputs.
        QTest::newRow("result beyond a double") << "1E300"
                                                << "1E-300"
                                                << "1E300" << result << overflow;
        QTest::newRow("typed number beyond a double") << "1E400"
                                                      << "1"
                                                      << "1" << result << overflow;
        // Other negative rates give BadRate, yet this one gives the overflow text, so the size of
        // a rate is tested first.
        QTest::newRow("rate beyond a double checked before its sign") << "1"
                                                                      << "-1E400"
                                                                      << "1" << result << overflow;
    }
    void convertsAtTheTypedRates()
    {
        QFETCH(QString, sum);
        QFETCH(QString, rate1);
        QFETCH(QString, rate2);
        QFETCH(ConversionResult::Kind, kind);
        QFETCH(QString, text);
        const ConversionResult r = ConvertSum(sum, rate1, rate2);
        QCOMPARE(r.kind, kind);
        QCOMPARE(r.text, text);
    }
};

KVORA_TEST_MAIN(TestConverter)
#include "TestConverter.moc"
