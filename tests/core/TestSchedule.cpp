/*
 * Tests Schedule, which turns a first date, a repeat rule and an end into dates.
 * occurrencesBetween lists the dates inside an inclusive window, and occurrence(n) gives the n-th
 * one. Each helper below takes a schedule by value, sets one part of it and returns it, so the
 * helpers nest. Month and year steps keep their day, falling back to the month's last day where
 * that day does not exist and returning to it where it does.
 */
#include "TestMain.h"
#include "core/Schedule.h"

using namespace kvora;

namespace {

using Dates = QList<QDate>;

// Sets the unit and the step count and leaves the end, the day and the weekday as Schedule sets
// them.
Schedule every(int n, RepeatUnit unit, QDate first)
{
    Schedule schedule;
    schedule.first = first;
    schedule.repeat.unit = unit;
    schedule.repeat.every = n;
    return schedule;
}

Schedule endingAfter(Schedule schedule, int count)
{
    schedule.end.kind = RepeatEnd::Kind::AfterCount;
    schedule.end.count = count;
    return schedule;
}

Schedule endingOn(Schedule schedule, QDate until)
{
    schedule.end.kind = RepeatEnd::Kind::OnDate;
    schedule.end.until = until;
    return schedule;
}

Schedule onDay(Schedule schedule, int day)
{
    schedule.repeat.dayOfMonth = day;
    return schedule;
}

Schedule onLastDay(Schedule schedule)
{
    schedule.repeat.lastDayOfMonth = true;
    return schedule;
}

Schedule onWeekday(Schedule schedule, Qt::DayOfWeek weekday)
{
    schedule.repeat.weekday = weekday;
    return schedule;
}

} // namespace

Q_DECLARE_METATYPE(kvora::Schedule)

class TestSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void datesFollowTheRepeatRule_data()
    {
        QTest::addColumn<Schedule>("schedule");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<Dates>("expected");

        const QDate jan1(2024, 1, 1);
        const QDate dec31(2024, 12, 31);

        // 25 January plus 10 and plus 20 days; 24 February falls past the window.
        QTest::newRow("every 10 days")
            << every(10, RepeatUnit::Days, QDate(2024, 1, 25)) << jan1 << QDate(2024, 2, 20)
            << Dates{{2024, 1, 25}, {2024, 2, 4}, {2024, 2, 14}};
        // 1 March 2024 is a Friday, so steps of two weeks stay on Fridays.
        QTest::newRow("every 2 weeks on the first date's weekday")
            << every(2, RepeatUnit::Weeks, QDate(2024, 3, 1)) << jan1 << QDate(2024, 3, 31)
            << Dates{{2024, 3, 1}, {2024, 3, 15}, {2024, 3, 29}};
        // The chosen weekday moves the start to the first Monday on or after the first date, 4
        // March.
        QTest::newRow("weekly on a chosen weekday starts on the first such day")
            << onWeekday(every(1, RepeatUnit::Weeks, QDate(2024, 3, 1)), Qt::Monday) << jan1
            << QDate(2024, 3, 18) << Dates{{2024, 3, 4}, {2024, 3, 11}, {2024, 3, 18}};
        // The 31st falls back to 29 February and 30 April but returns to the 31st in March and
        // May. So each month is computed from the first date, not from the month before.
        QTest::newRow("monthly on the 31st falls on each month's last day")
            << every(1, RepeatUnit::Months, QDate(2024, 1, 31)) << jan1 << QDate(2024, 5, 31)
            << Dates{{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 31}, {2024, 4, 30}, {2024, 5, 31}};
        // February 2023 ends on the 28th, and March goes back to the 30th.
        QTest::newRow("monthly on the 30th in a common year's February")
            << every(1, RepeatUnit::Months, QDate(2023, 1, 30)) << QDate(2023, 2, 1)
            << QDate(2023, 3, 31) << Dates{{2023, 2, 28}, {2023, 3, 30}};
        // The 5th of January comes before the first date of 20 January, so the first occurrence is
        // 5 February.
        QTest::newRow("a chosen day already past in the first month starts next month")
            << onDay(every(1, RepeatUnit::Months, QDate(2024, 1, 20)), 5) << jan1
            << QDate(2024, 3, 31) << Dates{{2024, 2, 5}, {2024, 3, 5}};
        // With the last-day flag the first date's own day is ignored, and 10 January yields 31
        // January.
        QTest::newRow("last day of the month")
            << onLastDay(every(1, RepeatUnit::Months, QDate(2024, 1, 10))) << jan1
            << QDate(2024, 4, 30)
            << Dates{{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 31}, {2024, 4, 30}};
        QTest::newRow("quarterly across the year's end")
            << every(3, RepeatUnit::Months, QDate(2024, 11, 15)) << QDate(2024, 11, 1)
            << QDate(2025, 8, 31)
            << Dates{{2024, 11, 15}, {2025, 2, 15}, {2025, 5, 15}, {2025, 8, 15}};
        // A 29 February start gives 28 February in common years and 29 February again in 2028.
        QTest::newRow("29 February yearly comes back in leap years")
            << every(1, RepeatUnit::Years, QDate(2024, 2, 29)) << jan1 << QDate(2028, 12, 31)
            << Dates{{2024, 2, 29}, {2025, 2, 28}, {2026, 2, 28}, {2027, 2, 28}, {2028, 2, 29}};
        QTest::newRow("ends after 3 times")
            << endingAfter(every(1, RepeatUnit::Months, QDate(2024, 1, 5)), 3) << jan1 << dec31
            << Dates{{2024, 1, 5}, {2024, 2, 5}, {2024, 3, 5}};
        // The end date is inclusive.
        QTest::newRow("ends on a date that itself still counts")
            << endingOn(every(1, RepeatUnit::Months, QDate(2024, 1, 5)), QDate(2024, 3, 5)) << jan1
            << dec31 << Dates{{2024, 1, 5}, {2024, 2, 5}, {2024, 3, 5}};
        // Twenty-four years of daily steps before the window must not shift which dates fall
        // inside it, leap day included.
        QTest::newRow("a window long after a daily start")
            << every(1, RepeatUnit::Days, QDate(2000, 1, 1)) << QDate(2024, 2, 28)
            << QDate(2024, 3, 1) << Dates{{2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}};
        QTest::newRow("a window before the first date")
            << every(1, RepeatUnit::Months, QDate(2025, 1, 1)) << jan1 << dec31 << Dates{};
        // A step of 0 yields no dates rather than repeating the first date for ever.
        QTest::newRow("every 0 is no rule")
            << every(0, RepeatUnit::Days, QDate(2024, 1, 1)) << jan1 << dec31 << Dates{};
    }
    void datesFollowTheRepeatRule()
    {
        QFETCH(Schedule, schedule);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(Dates, expected);
        QCOMPARE(schedule.occurrencesBetween(from, to), expected);
    }

    // A window that starts mid-way yields what walking every occurrence from the first would.
    void aLateWindowSkipsNothing()
    {
        for (const RepeatUnit unit :
             {RepeatUnit::Days, RepeatUnit::Weeks, RepeatUnit::Months, RepeatUnit::Years}) {
            // A 31 January start with steps of three exercises month-end fall-back for the month
            // unit.
            const Schedule schedule = every(3, unit, QDate(2001, 1, 31));
            const QDate from(2019, 6, 15);
            const QDate to(2031, 1, 1);
            Dates walked;
            // The loop relies on occurrence(n) growing with n, so it ends once a date passes the
            // window's end.
            for (int n = 0;; ++n) {
                const QDate date = schedule.occurrence(n);
                if (date > to)
                    break;
                if (date >= from)
                    walked.append(date);
            }
            // For every unit, the windowed call must equal this walk from the first occurrence.
            QCOMPARE(schedule.occurrencesBetween(from, to), walked);
        }
    }
};

KVORA_TEST_MAIN(TestSchedule)
#include "TestSchedule.moc"
