#include "core/Schedule.h"

#include <algorithm>

namespace kvora {

namespace {

// A day the month lacks (the 31st in April, 29 February in a common year) falls on its last day,
// so a payment on the 31st still comes once a month.
QDate dayInMonth(int year, int month, int day)
{
    const int last = QDate(year, month, 1).daysInMonth();
    return QDate(year, month, std::min(day, last));
}

QDate monthly(const Repeat& repeat, int year, int month, int firstDay)
{
    if (repeat.lastDayOfMonth)
        return dayInMonth(year, month, 31);
    return dayInMonth(year, month, repeat.dayOfMonth > 0 ? repeat.dayOfMonth : firstDay);
}

QDate addMonths(int year, int month, int months, const Repeat& repeat, int firstDay)
{
    const int index = year * 12 + (month - 1) + months;
    return monthly(repeat, index / 12, index % 12 + 1, firstDay);
}

// The first date the rule allows on or after the schedule's first date.
QDate start(const Schedule& schedule)
{
    const QDate first = schedule.first;
    const Repeat& repeat = schedule.repeat;
    switch (repeat.unit) {
    case RepeatUnit::Days:
    case RepeatUnit::Years:
        return first;
    case RepeatUnit::Weeks: {
        const int weekday = repeat.weekday > 0 ? repeat.weekday : first.dayOfWeek();
        return first.addDays((weekday - first.dayOfWeek() + 7) % 7);
    }
    case RepeatUnit::Months: {
        const QDate inFirstMonth = monthly(repeat, first.year(), first.month(), first.day());
        if (inFirstMonth >= first)
            return inFirstMonth;
        return addMonths(first.year(), first.month(), 1, repeat, first.day());
    }
    }
    return first;
}

// An occurrence number at or before the first one that can fall on or after `from`, so that a
// daily payment started years ago is not walked through day by day.
int firstCandidate(const Schedule& schedule, QDate from)
{
    const QDate begin = start(schedule);
    if (from <= begin)
        return 0;
    const int every = schedule.repeat.every;
    switch (schedule.repeat.unit) {
    case RepeatUnit::Days:
        return int(begin.daysTo(from) / every);
    case RepeatUnit::Weeks:
        return int(begin.daysTo(from) / (7 * every));
    case RepeatUnit::Months: {
        const int months = (from.year() - begin.year()) * 12 + from.month() - begin.month();
        return std::max(0, months / every - 1);
    }
    case RepeatUnit::Years:
        return std::max(0, (from.year() - begin.year()) / every - 1);
    }
    return 0;
}

} // namespace

QDate Schedule::occurrence(int n) const
{
    if (!first.isValid() || repeat.every < 1 || n < 0)
        return {};
    if (end.kind == RepeatEnd::Kind::AfterCount && n >= end.count)
        return {};

    const QDate begin = start(*this);
    const qint64 step = qint64(n) * repeat.every;
    QDate date;
    switch (repeat.unit) {
    case RepeatUnit::Days:
        date = begin.addDays(step);
        break;
    case RepeatUnit::Weeks:
        date = begin.addDays(7 * step);
        break;
    case RepeatUnit::Months:
        date = addMonths(begin.year(), begin.month(), int(step), repeat, first.day());
        break;
    case RepeatUnit::Years:
        // Counted from the first year each time, so 29 February comes back in leap years.
        date = dayInMonth(begin.year() + int(step), begin.month(), begin.day());
        break;
    }
    if (end.kind == RepeatEnd::Kind::OnDate && date > end.until)
        return {};
    return date;
}

QList<QDate> Schedule::occurrencesBetween(QDate from, QDate to) const
{
    QList<QDate> dates;
    if (!from.isValid() || !to.isValid() || from > to)
        return dates;
    for (int n = firstCandidate(*this, from);; ++n) {
        const QDate date = occurrence(n);
        if (!date.isValid() || date > to)
            break;
        if (date >= from)
            dates.append(date);
    }
    return dates;
}

} // namespace kvora
