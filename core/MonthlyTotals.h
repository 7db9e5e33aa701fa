#pragma once

#include "core/UserData.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <array>
#include <atomic>
#include <map>

namespace kvora {

// What moved in one month, or in the entries whose date does not read as one.
struct MonthTotals
{
    // The first day of the month; null for the entries without a readable date ("без даты").
    QDate month;
    double income = 0;
    double spent = 0;
    double borrowed = 0;
    double lent = 0;

    double incomeLessSpending() const { return income - spent; }
};

// The day a history entry's date field names, read in the locale's short date format or as
// dd.MM.yyyy, dd.MM.yy or yyyy-MM-dd (blanks around it ignored; a two-digit year 00 to 49 is
// 2000 to 2049, 50 to 99 is 1950 to 1999); null when it reads in none of them. The field stays
// free text: this is only how the totals read it.
QDate ReadEntryDate(const QString& field, const QLocale& locale = QLocale());

// Every kept entry (slots and archive) of income, spending, borrowing and lending totalled by
// the month of its date, newest month first; the entries whose date does not read come last in
// one row with a null month, present only when there are any. A sum that does not read as a
// number counts as 0. The earlier balances are no movement of money and stay out.
QList<MonthTotals> MonthlyTotals(const UserData& data, const QLocale& locale = QLocale());

// The totals by month kept up to date from what changed: an operation, an undo or a correction
// takes its entries out of their months and puts the new ones in, instead of reading every entry
// again. Building it reads every entry once, which for a long history is done aside from the
// window's thread (build, then follow on the window's).
class MonthlyTally
{
public:
    // Income, spending, borrowing and lending, each's entries as HistoryList::allEntries().
    using Histories = std::array<QStringList, 4>;
    static Histories HistoriesOf(const UserData& data);
    // How many entries those hold, counted without listing them.
    static qsizetype EntriesIn(const UserData& data);

    explicit MonthlyTally(const QLocale& locale = QLocale());

    // The totals of histories; safe on any thread. Stops early when stop is set.
    static MonthlyTally build(const Histories& histories, const QLocale& locale = QLocale(),
                              const std::atomic_bool& stop = {});
    // How many entries following now would take out and put in.
    qsizetype changesTo(const Histories& now) const;
    // Takes now's entries that differ from those tallied.
    void follow(const Histories& now);

    bool isEmpty() const { return m_months.empty(); }
    // As MonthlyTotals gives them.
    QList<MonthTotals> months() const;

private:
    struct Month
    {
        // The wider type keeps the rounding of many additions and removals below what a sum
        // shows, so a month reads the same however its entries came and went.
        std::array<long double, 4> sums{};
        qsizetype entries = 0;
    };
    // Stops early when stop is set, leaving a tally only fit to be dropped.
    void take(const Histories& now, const std::atomic_bool& stop);
    void count(std::size_t history, const QString& entry, int sign);
    QDate monthOf(QStringView date);

    QLocale m_locale;
    Histories m_tallied;
    // Keyed by the month's first day, the null date (no readable one) sorting first.
    std::map<QDate, Month> m_months;
    // The month of each date text met: a history names the same days again and again.
    QHash<QString, QDate> m_monthOfDate;
    QString m_lastDate;
    QDate m_lastMonth;
};

// The values a scale of bars up to highest marks: 0 and round steps (1, 2 or 5 times a power of
// ten) up to the first at or above highest, at most most + 1 of them; just 0 when highest is 0 or
// less.
QList<double> ScaleMarks(double highest, int most);

// The month as a row names it: "март 2024", or "без даты" for the null month.
QString MonthName(const QDate& month, const QLocale& locale = QLocale());
// The names of the columns of the totals: the month, then the five sums.
QStringList MonthlyTotalsColumns();
// A row's sums in the columns' order.
QList<double> SumsOf(const MonthTotals& month);

} // namespace kvora
