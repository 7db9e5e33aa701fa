#include "core/MonthlyTotals.h"

#include "core/HistoryKind.h"
#include "core/Numbers.h"

#include <map>

namespace kvora {

namespace {

// Two-digit years the way people write them now: 24 is 2024, 99 is 1999.
QDate withCenturyOfToday(const QDate& date, const QString& format)
{
    if (!date.isValid() || format.contains(QLatin1String("yyyy")) || date.year() >= 1950)
        return date;
    return date.addYears(100);
}

} // namespace

QDate ReadEntryDate(const QString& field, const QLocale& locale)
{
    const QString text = field.trimmed();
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
    // Keyed by the month's first day, the null date (no readable one) sorting first.
    std::map<QDate, MonthTotals> months;
    const std::pair<HistoryKind, double MonthTotals::*> moves[] = {
        {HistoryKind::Income, &MonthTotals::income},
        {HistoryKind::Spent, &MonthTotals::spent},
        {HistoryKind::Borrowed, &MonthTotals::borrowed},
        {HistoryKind::Lent, &MonthTotals::lent}};
    for (const auto& [kind, total] : moves) {
        for (const QString& entry : HistoryOf(data, kind).allEntries()) {
            const QDate day = ReadEntryDate(entry.section(u'\t', 1, 1), locale);
            const QDate month = day.isValid() ? QDate(day.year(), day.month(), 1) : QDate();
            MonthTotals& row = months[month];
            row.month = month;
            row.*total += TextToNumber(entry.section(u'\t', 0, 0)).value_or(0);
        }
    }
    QList<MonthTotals> rows;
    rows.reserve(qsizetype(months.size()));
    for (auto it = months.rbegin(); it != months.rend(); ++it)
        rows.append(it->second);
    return rows;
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
    return {QStringLiteral("Месяц"),    QStringLiteral("Доходы"),
            QStringLiteral("Расходы"),  QStringLiteral("Занято"),
            QStringLiteral("Одолжено"), QStringLiteral("Доходы - расходы")};
}

QList<double> SumsOf(const MonthTotals& month)
{
    return {month.income, month.spent, month.borrowed, month.lent, month.incomeLessSpending()};
}

} // namespace kvora
