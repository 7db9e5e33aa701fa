#pragma once

#include <QDate>
#include <QList>

namespace kvora {

// How often a regular payment comes back after its first date.
enum class RepeatUnit
{
    Days,
    Weeks,
    Months,
    Years
};

// The rule of a regular payment's dates: from the first date on, every `every` units; for months
// on one day of the month (the first date's unless another is chosen, or the month's last day),
// for weeks on one weekday (the first date's unless another is chosen). The first occurrence is
// the first date the rule allows on or after the first date.
struct Repeat
{
    RepeatUnit unit = RepeatUnit::Months;
    int every = 1;
    int dayOfMonth = 0; // 1..31 for months; 0 takes the first date's day
    bool lastDayOfMonth = false;
    int weekday = 0; // Qt::DayOfWeek for weeks; 0 takes the first date's weekday

    bool operator==(const Repeat&) const = default;
};

// When a regular payment stops: never, after a number of times, or after a date (that date
// itself still counts).
struct RepeatEnd
{
    enum class Kind
    {
        Never,
        AfterCount,
        OnDate
    };
    Kind kind = Kind::Never;
    int count = 0;
    QDate until;

    bool operator==(const RepeatEnd&) const = default;
};

struct Schedule
{
    QDate first;
    Repeat repeat;
    RepeatEnd end;

    bool operator==(const Schedule&) const = default;

    // The n-th date of the rule counted from 0, or a null date past the end or for an invalid
    // rule (no first date, `every` below 1).
    QDate occurrence(int n) const;
    // The dates of the rule within from..to, both included, oldest first.
    QList<QDate> occurrencesBetween(QDate from, QDate to) const;
};

} // namespace kvora
