#pragma once

#include "core/UserData.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QStringList>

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

// The month as a row names it: "март 2024", or "без даты" for the null month.
QString MonthName(const QDate& month, const QLocale& locale = QLocale());
// The names of the columns of the totals: the month, then the five sums.
QStringList MonthlyTotalsColumns();
// A row's sums in the columns' order.
QList<double> SumsOf(const MonthTotals& month);

} // namespace kvora
