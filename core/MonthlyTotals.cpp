/*
 * Sums the income, spent, borrowed and lent entries by the month their date falls in, and keeps
 * that tally current by difference. take compares each history with the copy it last counted,
 * subtracts the removed span's entries and adds the inserted ones. A month is dropped once its
 * entry count falls to zero. Dates pass through a small cache, and the helpers at the end turn the
 * totals into marks, names and columns.
 */
#include "core/MonthlyTotals.h"

#include "core/HistoryKind.h"
#include "core/ListChange.h"
#include "core/Numbers.h"

#include <cmath>

namespace kvora {

namespace {

// Two-digit years the way people write them now: 24 is 2024, 99 is 1999.
QDate withCenturyOfToday(const QDate& date, const QString& format)
{
    // QDate::fromString reads yy as 1900 to 1999, so 24 comes back as 1924 and moves up a century;
    // a four-digit year format is left as read.
    if (!date.isValid() || format.contains(QLatin1String("yyyy")) || date.year() >= 1950)
        return date;
    return date.addYears(100);
}

// The four histories that move money, in the order of MonthlyTally::Histories.
constexpr std::array<std::pair<HistoryKind, double MonthTotals::*>, 4> Moves{{
    {HistoryKind::Income, &MonthTotals::income},
    {HistoryKind::Spent, &MonthTotals::spent},
    {HistoryKind::Borrowed, &MonthTotals::borrowed},
    {HistoryKind::Lent, &MonthTotals::lent},
}};

// The field at number of an entry (0 its sum, 1 its date), read in place: the totals read two
// fields of every entry, and copies of them would cost more than the reading.
QStringView FieldOf(const QString& entry, int number)
{
    // The view points into entry, so it is valid only while entry lives, and an entry with fewer
    // fields than number gives an empty view. Example: "10\t05.03.24\tX" with number 1 gives
    // "05.03.24".
    QStringView rest(entry);
    for (int i = 0; i < number; ++i) {
        const qsizetype tab = rest.indexOf(u'\t');
        if (tab < 0)
            return {};
        rest = rest.sliced(tab + 1);
    }
    const qsizetype tab = rest.indexOf(u'\t');
    return tab < 0 ? rest : rest.first(tab);
}

} // namespace

QDate ReadEntryDate(const QString& field, const QLocale& locale)
{
    const QString text = field.trimmed();
    // The locale's short format is tried first, so a text it reads never reaches the fixed
    // formats.
    const QString formats[] = {locale.dateFormat(QLocale::ShortFormat),
                               QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd.MM.yy"),
                               QStringLiteral("yyyy-MM-dd")};
    for (const QString& format : formats) {
        const QDate date = withCenturyOfToday(QDate::fromString(text, format), format);
        if (date.isValid())
            return date;
    }
    return {};
}

QList<MonthTotals> MonthlyTotals(const UserData& data, const QLocale& locale)
{
    return MonthlyTally::build(MonthlyTally::HistoriesOf(data), locale).months();
}

MonthlyTally::Histories MonthlyTally::HistoriesOf(const UserData& data)
{
    Histories histories;
    for (std::size_t i = 0; i < Moves.size(); ++i)
        histories[i] = HistoryOf(data, Moves[i].first).allEntries();
    return histories;
}

qsizetype MonthlyTally::EntriesIn(const UserData& data)
{
    qsizetype count = 0;
    for (const auto& move : Moves) {
        const HistoryList& history = HistoryOf(data, move.first);
        // This counts from the lists' sizes alone, without calling allEntries as HistoriesOf does.
        count += history.entries().size() + history.archive().size();
    }
    return count;
}

MonthlyTally::MonthlyTally(const QLocale& locale) : m_locale(locale) {}

MonthlyTally MonthlyTally::build(const Histories& histories, const QLocale& locale,
                                 const std::atomic_bool& stop)
{
    MonthlyTally tally(locale);
    tally.take(histories, stop);
    return tally;
}

qsizetype MonthlyTally::changesTo(const Histories& now) const
{
    qsizetype changes = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const ListChange change = ChangeBetween(m_tallied[i], now[i]);
        // Measures how many entries a follow to now would count, without changing the tally.
        changes += change.removed + change.inserted;
    }
    return changes;
}

void MonthlyTally::follow(const Histories& now)
{
    take(now, std::atomic_bool(false));
}

void MonthlyTally::take(const Histories& now, const std::atomic_bool& stop)
{
    for (std::size_t i = 0; i < now.size(); ++i) {
        const ListChange change = ChangeBetween(m_tallied[i], now[i]);
        // Removed entries are counted out of m_tallied before it is overwritten below.
        for (qsizetype k = change.first; k < change.first + change.removed; ++k)
            count(i, m_tallied[i].at(k), -1);
        for (qsizetype k = change.first; k < change.first + change.inserted; ++k) {
            // Once stop is seen, this history's list is not recorded and the later histories are
            // not taken.
            if (stop.load(std::memory_order_relaxed))
                return;
            count(i, now[i].at(k), 1);
        }
        m_tallied[i] = now[i];
    }
}

void MonthlyTally::count(std::size_t history, const QString& entry, int sign)
{
    // try_emplace creates an empty month the first time one is seen; an entry whose date reads as
    // no date falls under a null QDate.
    const auto found = m_months.try_emplace(monthOf(FieldOf(entry, 1))).first;
    Month& month = found->second;
    month.entries += sign;
    // A month is erased together with its sums when its last entry leaves, so that removal needs
    // no subtraction.
    if (month.entries == 0) {
        m_months.erase(found);
        return;
    }
    const QStringView sum = FieldOf(entry, 0);
    // fromRawData wraps the view without copying. A sum that reads as no number adds zero, but the
    // entry still counts toward its month.
    month.sums[history] +=
        sign * TextToNumber(QString::fromRawData(sum.data(), sum.size())).value_or(0);
}

QDate MonthlyTally::monthOf(QStringView date)
{
    // A history names the same day for entry after entry.
    if (date == m_lastDate)
        return m_lastMonth;
    m_lastDate = date.toString();
    auto known = m_monthOfDate.constFind(m_lastDate);
    if (known == m_monthOfDate.cend()) {
        const QDate day = ReadEntryDate(m_lastDate, m_locale);
        known = m_monthOfDate.insert(m_lastDate,
                                     day.isValid() ? QDate(day.year(), day.month(), 1) : QDate());
    }
    m_lastMonth = *known;
    return m_lastMonth;
}

QList<MonthTotals> MonthlyTally::months() const
{
    QList<MonthTotals> rows;
    rows.reserve(qsizetype(m_months.size()));
    for (auto it = m_months.rbegin(); it != m_months.rend(); ++it) {
        MonthTotals row;
        row.month = it->first;
        for (std::size_t i = 0; i < Moves.size(); ++i)
            row.*Moves[i].second = double(it->second.sums[i]);
        rows.append(row);
    }
    return rows;
}

QList<double> ScaleMarks(double highest, int most)
{
    // !(highest > 0) also catches NaN, and any such case gives the single mark 0.
    if (!(highest > 0) || most < 1)
        return {0};
    const double least = highest / most;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    double step = 10 * power;
    // The step is the smallest of 1, 2 or 5 times a power of ten that is at least highest / most.
    // Example: highest 730 and most 5 give least 146, power 100 and step 200, so the marks are 0,
    // 200, 400, 600, 800.
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= least) {
            step = factor * power;
            break;
        }
    }
    QList<double> marks;
    // The i == 0 test lets the first mark in before constLast is read, and marks are added until
    // one reaches highest.
    for (int i = 0; i == 0 || marks.constLast() < highest; ++i)
        marks.append(i * step);
    return marks;
}

QString MonthName(const QDate& month, const QLocale& locale)
{
    if (month.isNull())
        return QStringLiteral("без даты");
    return locale.standaloneMonthName(month.month()) + QLatin1Char(' ') +
           QString::number(month.year());
}

QStringList MonthlyTotalsColumns()
{
    // The five sums follow the month column in the order SumsOf gives them.
    return {QStringLiteral("Месяц"),    QStringLiteral("Доходы"),
            QStringLiteral("Расходы"),  QStringLiteral("Занято"),
            QStringLiteral("Одолжено"), QStringLiteral("Доходы - расходы")};
}

QList<double> SumsOf(const MonthTotals& month)
{
    return {month.income, month.spent, month.borrowed, month.lent, month.incomeLessSpending()};
}

} // namespace kvora
