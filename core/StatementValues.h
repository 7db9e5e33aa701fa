#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>
#include <optional>

namespace kvora {

// Which mark separates the kopecks in a column of sums.
enum class DecimalMark
{
    Undecided,
    Comma,
    Point,
};

// The sums of one column of a statement, read in kopecks. The decimal mark is decided over the
// whole column: a cell with both marks has its decimal mark last, a mark that repeats in a cell
// groups digits, and a lone mark is decimal unless exactly three digits follow it, which tells
// nothing by itself. A lone mark before three digits groups only when the rest of the column
// takes the other mark as decimal. Blanks (U+0020, U+00A0, U+202F, U+2009) and "'" group digits;
// a sign "+", "-" or U+2212 in front (or a "-" behind), or brackets around, give the sign; the
// currency marks "₽", "руб.", "р.", "RUB", "RUR", "$" and "€" are dropped. The digits are
// taken as they stand and rounded half away from zero to the kopeck, never through a binary double.
struct AmountColumn
{
    DecimalMark mark = DecimalMark::Undecided;
    // One for each cell; nothing for a cell that is no sum (an empty one included).
    QList<std::optional<qint64>> kopecks;
};
AmountColumn ReadAmountColumn(const QStringList& cells);
// One sum read with the column's mark (Undecided: the cell decides for itself).
std::optional<qint64> ReadAmount(QStringView cell, DecimalMark mark = DecimalMark::Undecided);

// Which comes first in a date written with "/": the day or the month.
enum class DateOrder
{
    DayFirst,
    MonthFirst,
};

// A date of a statement, with the time of day where it gives one.
struct StatementDate
{
    QDate date;
    std::optional<QTime> time;
};

// The dates of one column: dd.MM.yyyy, dd.MM.yy, dd-MM-yyyy, yyyy-MM-dd, dd/MM/yyyy and
// MM/dd/yyyy, each optionally followed by a time hh:mm or hh:mm:ss (after a blank, a "T" or a
// comma). A two-digit year 00 to 49 is 2000 to 2049, 50 to 99 is 1950 to 1999. Dates with "."
// or "-" put the day first. The order of dates with "/" is decided over the column: a first
// number above 12 says the day comes first, a second one above 12 that the month does; when no
// cell tells, the order is ambiguous and the day comes first unless chosen.
struct DateColumn
{
    QList<std::optional<StatementDate>> dates;
    DateOrder order = DateOrder::DayFirst;
    // No cell of the column tells the day from the month.
    bool ambiguous = false;
};
DateColumn ReadDateColumn(const QStringList& cells, std::optional<DateOrder> chosen = {});

} // namespace kvora
