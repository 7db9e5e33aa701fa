/*
 * Tests the readers that turn a whole column of statement cells into sums or dates at once, so
 * that a choice such as the decimal mark or the day/month order is made over the column and then
 * applied to each cell. Each data row gives ReadAmountColumn or ReadDateColumn one column and
 * compares the result cell by cell. A cell that reads as no sum is an empty optional, and a cell
 * that reads as no date is an invalid QDate.
 */
#include "TestMain.h"
#include "core/StatementValues.h"

#include <QTest>

using namespace kvora;

using OptionalKopecks = std::optional<qint64>;
// Lets addColumn and QFETCH carry lists of the optional kopeck sum.
Q_DECLARE_METATYPE(OptionalKopecks)

class TestStatementValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A column's cells read together: the decimal mark is the column's, the sum is exact to the
    // kopeck, and what is no sum reads as none.
    void sumsReadExactlyOverTheirColumn_data()
    {
        QTest::addColumn<QStringList>("column");
        QTest::addColumn<QList<OptionalKopecks>>("expected");
        // The empty optional, expected for every cell that holds no sum.
        const OptionalKopecks none;
        QTest::newRow("decimal comma, blanks grouping")
            << QStringList{"1 234,56", QStringLiteral("-1\u00A0000,5"),
                           QStringLiteral("+2\u202F500")}
            << QList<OptionalKopecks>{123456, -100050, 250000};
        QTest::newRow("decimal point, comma grouping")
            << QStringList{"1,234.56", "-0.07", "12"} << QList<OptionalKopecks>{123456, -7, 1200};
        // Nothing else in the column shows which mark is decimal, so the comma is read as decimal:
        // "1,234" is 1.234, rounded to 123 kopecks, and "5,678" is 5.678, rounded to 568.
        QTest::newRow("a lone mark before three digits decimal without a word of the column")
            << QStringList{"1,234", "5,678"} << QList<OptionalKopecks>{123, 568};
        // "10.50" makes the point the decimal mark, so the comma in "1,234" can only group: 1234
        // roubles, 123400 kopecks.
        QTest::newRow("the same, grouping when the column takes the other mark as decimal")
            << QStringList{"1,234", "10.50"} << QList<OptionalKopecks>{123400, 1050};
        // A mark that appears twice in one cell can only group, so "1.234.567" is 123456700
        // kopecks, and in "2.000,10" the comma is left as the decimal mark.
        QTest::newRow("a repeated mark groups")
            << QStringList{"1.234.567", "2.000,10"} << QList<OptionalKopecks>{123456700, 200010};
        // A Unicode minus, accounting brackets and a trailing minus each make the sum negative,
        // while a leading plus leaves it positive.
        QTest::newRow("signs, brackets and the minus sign")
            << QStringList{QStringLiteral("\u2212300,00"), "(45,10)", "12,00-", "+7,5"}
            << QList<OptionalKopecks>{-30000, -4510, -1200, 750};
        QTest::newRow("currency marks")
            << QStringList{QStringLiteral("1 500,00 \u20BD"),
                           "250 руб.",
                           "99 р.",
                           "RUB 10,5",
                           "$3.25",
                           "€4,10"}
            << QList<OptionalKopecks>{150000, 25000, 9900, 1050, 325, 410};
        // Half a kopeck rounds away from zero on both signs. The decimal "1,115" must give 112,
        // while the nearest double lies just below 1.115 and would round to 111. The last cell
        // checks exact reading near the top of the kopeck range.
        QTest::newRow("rounded half away from zero, never through a double")
            << QStringList{"0,005", "-0,005", "0,0049", "1,115", "92233720368547,755"}
            << QList<OptionalKopecks>{1, -1, 0, 112, 9223372036854776};
        // Each cell fails for a different reason: empty, a word, a trailing letter, marks in no
        // readable pattern, a bare sign, and grouping that breaks off in the middle.
        QTest::newRow("no sums") << QStringList{"", "abc", "12a", "1,2,3.4,5", "-", "1 23,4.5"}
                                 << QList<OptionalKopecks>{none, none, none, none, none, none};
        // Sixteen whole digits read as no sum instead of a value.
        QTest::newRow("too many digits")
            << QStringList{"1234567890123456"} << QList<OptionalKopecks>{none};
    }
    void sumsReadExactlyOverTheirColumn()
    {
        QFETCH(QStringList, column);
        QFETCH(QList<OptionalKopecks>, expected);
        // Only the per-cell sums are compared; the column's other results are not checked here.
        QCOMPARE(ReadAmountColumn(column).kopecks, expected);
    }

    // Dates of one column: the formats, the times, and the day/month order decided over it.
    void datesReadWithTheirColumnsOrder_data()
    {
        QTest::addColumn<QStringList>("column");
        QTest::addColumn<QList<QDate>>("expected");
        QTest::addColumn<bool>("ambiguous");
        // Two-digit years are widened: "24" gives 2024 and "99" gives 1999.
        QTest::newRow("dots, two- and four-digit years")
            << QStringList{"05.03.2024", "5.3.24", "31.12.99"}
            << QList<QDate>{{2024, 3, 5}, {2024, 3, 5}, {1999, 12, 31}} << false;
        QTest::newRow("ISO and dashes") << QStringList{"2024-03-05", "05-03-2024"}
                                        << QList<QDate>{{2024, 3, 5}, {2024, 3, 5}} << false;
        // Only day first makes "25/03" a valid date, and that order then holds for "04/03/2024" as
        // well.
        QTest::newRow("slashes, a day above 12 tells the day first")
            << QStringList{"04/03/2024", "25/03/2024"} << QList<QDate>{{2024, 3, 4}, {2024, 3, 25}}
            << false;
        // "03/25" forces month first over the whole column, which turns "04/03/2024" into 3 April.
        QTest::newRow("slashes, a second number above 12 tells the month first")
            << QStringList{"04/03/2024", "03/25/2024"} << QList<QDate>{{2024, 4, 3}, {2024, 3, 25}}
            << false;
        // No cell settles the order, so the reader falls back to day first and flags the column as
        // ambiguous.
        QTest::newRow("slashes, nothing tells: ambiguous, day first")
            << QStringList{"04/03/2024", "01/02/2024"} << QList<QDate>{{2024, 3, 4}, {2024, 2, 1}}
            << true;
        QTest::newRow("with times")
            << QStringList{"05.03.2024 14:22", "2024-03-05T08:15:00", "03/25/2024, 23:59:59"}
            << QList<QDate>{{2024, 3, 5}, {2024, 3, 5}, {2024, 3, 25}} << false;
        // An impossible calendar day, a bare year, hour 25, a word and a three-digit day all read
        // as no date, and none of them counts as ambiguous.
        QTest::newRow("no dates") << QStringList{"",      "31.02.2024", "2024", "05.03.2024 25:00",
                                                 "вчера", "123.04.2024"}
                                  << QList<QDate>{{}, {}, {}, {}, {}, {}} << false;
    }
    void datesReadWithTheirColumnsOrder()
    {
        QFETCH(QStringList, column);
        QFETCH(QList<QDate>, expected);
        QFETCH(bool, ambiguous);
        const DateColumn read = ReadDateColumn(column);
        QList<QDate> dates;
        for (const std::optional<StatementDate>& date : read.dates)
            dates.append(date ? date->date : QDate());
        QCOMPARE(dates, expected);
        QCOMPARE(read.ambiguous, ambiguous);
    }

    // The user's choice of order wins over what the column says, and the times come along.
    void aChosenOrderAndTheTimeOfDay()
    {
        // The caller's MonthFirst wins even though day first would otherwise be the fallback for
        // this undecided column.
        const DateColumn read =
            ReadDateColumn({"04/03/2024 07:30", "01/02/2024"}, DateOrder::MonthFirst);
        QCOMPARE(read.order, DateOrder::MonthFirst);
        QCOMPARE(read.dates[0]->date, QDate(2024, 4, 3));
        QCOMPARE(read.dates[0]->time, std::optional<QTime>(QTime(7, 30)));
        // A cell that has no time of day gets an empty time, not midnight.
        QCOMPARE(read.dates[1]->time, std::nullopt);
    }
};

KVORA_TEST_MAIN(TestStatementValues)
#include "TestStatementValues.moc"
