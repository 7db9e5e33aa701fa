/*
 * Checks the month-by-month totals. ReadEntryDate turns an entry's date text into a QDate under a
 * locale. MonthlyTotals counts a whole UserData afresh into rows, newest month first. MonthlyTally
 * keeps such rows current by following each change to the histories. ScaleMarks picks the marks
 * for the bars' scale. The follow test builds one tally, calls follow after every change and then
 * requires the kept rows to match a fresh MonthlyTotals count, row by row.
 */
#include "TestMain.h"
#include "core/MonthlyTotals.h"

#include <functional>

using namespace kvora;

namespace {

// Russian reads dates day first, with points between the parts. The American locale reads its
// short format month first, as "3/5/24" for the fifth of March shows below.
const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale American(QLocale::English, QLocale::UnitedStates);

} // namespace

class TestMonthlyTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheDateFormsPeopleWrite_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // null when the text reads as no date

        const QDate march5(2024, 3, 5);
        QTest::newRow("Russian short format") << Russian << "05.03.2024" << march5;
        // A two-digit year is expected to land in this century for 24 and in the last century for
        // 99, as the next row checks.
        QTest::newRow("two-digit year") << Russian << "05.03.24" << march5;
        QTest::newRow("two-digit year of the last century")
            << Russian << "31.12.99" << QDate(1999, 12, 31);
        QTest::newRow("ISO") << Russian << "2024-03-05" << march5;
        QTest::newRow("blanks around it") << Russian << "  05.03.2024 " << march5;
        QTest::newRow("American short format") << American << "3/5/24" << march5;
        // Under the American locale the point-separated form still reads day first, so 05.03 is
        // the fifth of March, not the third of May.
        QTest::newRow("day and month the Russian way under an American locale")
            << American << "05.03.2024" << march5;
        // Any text after the date makes the whole field unreadable; the date is not read from its
        // start.
        QTest::newRow("a note after the date") << Russian << "05.03.2024 (вторник)" << QDate();
        // 30 February does not exist, so the text yields a null date instead of rolling over into
        // March.
        QTest::newRow("no such day") << Russian << "30.02.2024" << QDate();
        QTest::newRow("a word") << Russian << "вчера" << QDate();
        QTest::newRow("empty") << Russian << "" << QDate();
    }
    void readsTheDateFormsPeopleWrite()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(ReadEntryDate(text, locale), expected);
    }

    // Income, spending, borrowing and lending, slots and archive, add up by month, newest month
    // first; entries whose date does not read come last, and earlier balances stay out.
    void totalsEveryKeptEntryByMonth()
    {
        UserData data;
        data.dohod.push("40000\t10.01.2024\tзарплата");
        data.dohod.push("42000\t10.02.2024\tзарплата");
        // A comma decimal and an ISO date sit in the same history, and February's income becomes
        // 42000 + 500.5 = 42500.5.
        data.dohod.push("500,5\t2024-02-22\tпремия");
        // The archive counts like the slot entries, and its two-digit year 23 gives the December
        // 2023 row.
        data.dohod.setArchive({"39000\t10.12.23\tзарплата"});
        data.rashod.push("1500\t14.01.2024\tпродукты");
        // An unreadable date sends the entry to the last row, whose month is null.
        data.rashod.push("250,25\tвчера\tкофе");
        // A word as the sum leaves February's spending at 0.0, while the entry's readable date
        // still places it.
        data.rashod.push("два\t15.02.2024\tне число");
        data.oldzan.push("10000\t28.01.2024\tСергей\tремонт");
        data.oldodol.push("3000\t25.02.2024\tОльга\t");
        // Only this history reaches March, and no March row is expected, so it is left out
        // entirely; that is why there are four rows.
        data.oldbal.push("99999\t01.03.2024");

        const QList<MonthTotals> rows = MonthlyTotals(data, Russian);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).month, QDate(2024, 2, 1));
        QCOMPARE(rows.at(0).income, 42500.5);
        QCOMPARE(rows.at(0).spent, 0.0);
        QCOMPARE(rows.at(0).lent, 3000.0);
        QCOMPARE(rows.at(1).month, QDate(2024, 1, 1));
        QCOMPARE(rows.at(1).income, 40000.0);
        QCOMPARE(rows.at(1).spent, 1500.0);
        // Borrowed money is kept apart: January's difference of 38500 is 40000 income less 1500
        // spent, and the 10000 is not counted.
        QCOMPARE(rows.at(1).borrowed, 10000.0);
        QCOMPARE(rows.at(1).incomeLessSpending(), 38500.0);
        QCOMPARE(rows.at(2).month, QDate(2023, 12, 1));
        QCOMPARE(rows.at(2).income, 39000.0);
        QVERIFY(rows.at(3).month.isNull());
        QCOMPARE(rows.at(3).spent, 250.25);
        // Income less spending goes negative when a row holds nothing but spending.
        QCOMPARE(rows.at(3).incomeLessSpending(), -250.25);
    }

    void anEmptyRecordHasNoRows() { QVERIFY(MonthlyTotals(UserData(), Russian).isEmpty()); }

    // Totals kept up to date by what changed read as totals counted afresh: an operation, one
    // taken back, a corrected date that moves an entry to another month, the last entry of a
    // month removed (its row goes), and a cleared history.
    void followingChangesGivesTheTotalsAFreshCountGives()
    {
        UserData data;
        data.dohod.push("40000\t10.01.2024\tзарплата");
        data.rashod.push("1500,1\t14.01.2024\tпродукты");
        data.rashod.push("0,1\t15.02.2024\tспички");
        data.oldodol.push("0,2\t16.02.2024\tОльга\t");
        // The tally is built from the same data before any change, so it starts equal to a fresh
        // count.
        MonthlyTally tally = MonthlyTally::build(MonthlyTally::HistoriesOf(data), Russian);

        // Traced: spending starts as 1500,1 in January plus 0,1 and then 0,7 in February. Removing
        // entry 0 drops January's spending. Replacing entry 1 takes out the 0,7 and puts 1500,1
        // into March. Removing income entry 0 empties January. Clearing leaves February with 0,1
        // spent and nothing lent. Decimals such as 0,1 and 0,7 do not add and subtract back
        // exactly in binary floating point.
        const QList<std::function<void(UserData&)>> changes{
            [](UserData& d) { d.rashod.push("0,7\t20.02.2024\tхлеб"); },
            [](UserData& d) { d.rashod.removeEntry(0); },
            [](UserData& d) { d.rashod.replaceEntry(1, "1500,1\t14.03.2024\tпродукты"); },
            [](UserData& d) { d.dohod.removeEntry(0); },
            [](UserData& d) { d.oldodol.clear(); },
        };
        for (const auto& change : changes) {
            change(data);
            // follow runs after each change and before the rows are read, with the histories taken
            // anew from data every time.
            tally.follow(MonthlyTally::HistoriesOf(data));
            const QList<MonthTotals> fresh = MonthlyTotals(data, Russian);
            const QList<MonthTotals> kept = tally.months();
            QCOMPARE(kept.size(), fresh.size());
            for (qsizetype i = 0; i < kept.size(); ++i) {
                QCOMPARE(kept.at(i).month, fresh.at(i).month);
                QCOMPARE(SumsOf(kept.at(i)), SumsOf(fresh.at(i)));
            }
        }
        // The rows are newest first, so last() is February, left with only its 0,1 of spending.
        QCOMPARE(tally.months().size(), 2); // March and February: January went with its last
        QCOMPARE(tally.months().last().spent, 0.1);
    }

    // The bars' scale: round steps from 0 to the first mark at or above the highest bar.
    void marksTheScaleInRoundSteps_data()
    {
        QTest::addColumn<double>("highest");
        QTest::addColumn<QList<double>>("marks");
        QTest::newRow("a month of pay")
            << 42000.0 << QList<double>{0, 10000, 20000, 30000, 40000, 50000};
        QTest::newRow("exactly on a step")
            << 40000.0 << QList<double>{0, 10000, 20000, 30000, 40000};
        QTest::newRow("steps of two") << 7.0 << QList<double>{0, 2, 4, 6, 8};
        QTest::newRow("steps of five") << 2300.0 << QList<double>{0, 500, 1000, 1500, 2000, 2500};
        // With nothing moved, the scale holds only its zero mark.
        QTest::newRow("nothing moved") << 0.0 << QList<double>{0};
    }
    void marksTheScaleInRoundSteps()
    {
        QFETCH(double, highest);
        QFETCH(QList<double>, marks);
        // With 5 passed, the expected steps here are 10000, 2 and 500, and each list ends at the
        // first multiple at or above highest: 42000 goes on to 50000, while 40000 stops at 40000.
        QCOMPARE(ScaleMarks(highest, 5), marks);
    }
};

KVORA_TEST_MAIN(TestMonthlyTotals)
#include "TestMonthlyTotals.moc"
