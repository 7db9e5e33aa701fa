/*
 * Tracks regular payments: which of their scheduled dates are dealt with, which are due up to
 * today, how they move the balance over the coming months, and how each one is stored as a
 * tab-separated line of the data file. DueOccurrences and ForecastBalance both walk each payment's
 * Schedule and skip the dates that isHandled reports; ForecastBalance reuses DueOccurrences and
 * moves those dates to today. markHandled keeps handledThrough and the sorted handledAfter list
 * consistent. The line writer and reader mirror each other field by field, and the kind and unit
 * tokens are read back by their position in the token arrays.
 */
#include "core/RegularPayments.h"

#include "core/Numbers.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace kvora {

double BalanceChange(RegularKind kind, double sum)
{
    return kind == RegularKind::Income || kind == RegularKind::Borrowing ? sum : -sum;
}

bool RegularPayment::isHandled(QDate date) const
{
    // A null handledThrough covers no date, so then only the list decides.
    return (handledThrough.isValid() && date <= handledThrough) || handledAfter.contains(date);
}

void RegularPayment::markHandled(QDate date)
{
    if (isHandled(date))
        return;
    // Sorted after each append so that last() below is the latest handled date the fold has to
    // reach.
    handledAfter.append(date);
    std::sort(handledAfter.begin(), handledAfter.end());
    // Occurrences are handled in any order; once the oldest open ones are all done they fold
    // into handledThrough.
    const QDate from = handledThrough.isValid() ? handledThrough.addDays(1) : schedule.first;
    // Folds forward from the first open date. Example: handledThrough is 5 January on a monthly
    // schedule on the 5th, and handledAfter holds 5 March. Marking 5 February gives [5 Feb, 5
    // Mar]; both occurrences are in the list, so handledThrough becomes 5 March and the list
    // empties. The first occurrence missing from the list stops the fold.
    for (const QDate next : schedule.occurrencesBetween(from, handledAfter.last())) {
        if (!handledAfter.contains(next))
            break;
        handledThrough = next;
        handledAfter.removeAll(next);
    }
}

QList<Occurrence> DueOccurrences(const QList<RegularPayment>& payments, QDate today)
{
    QList<Occurrence> due;
    for (int i = 0; i < payments.size(); ++i) {
        const RegularPayment& payment = payments.at(i);
        // Starts after the folded dates so they are not walked again; dates in handledAfter still
        // reach isHandled and are skipped there.
        const QDate from = payment.handledThrough.isValid() ? payment.handledThrough.addDays(1)
                                                            : payment.schedule.first;
        for (const QDate date : payment.schedule.occurrencesBetween(from, today)) {
            if (!payment.isHandled(date))
                due.append({i, date, payment.sum});
        }
    }
    // Stable, so occurrences on the same date keep the payments' index order in which they were
    // gathered.
    std::stable_sort(due.begin(), due.end(),
                     [](const Occurrence& a, const Occurrence& b) { return a.date < b.date; });
    return due;
}

QString Forecast::sentence() const
{
    // A default-constructed QLocale, so dates follow whatever default was set, such as by
    // UseProgramLocale.
    const QLocale locale;
    if (!firstNegative)
        return QStringLiteral("Баланс не опустится ниже нуля до ") +
               locale.toString(to, QLocale::ShortFormat);
    // firstNegative lies between from and to, and balances starts at from, so this day count is
    // its index in balances; the sum shown is that day's closing balance.
    const qsizetype day = from.daysTo(*firstNegative);
    return locale.toString(*firstNegative, QLocale::ShortFormat) +
           QStringLiteral(" баланс станет отрицательным: ") + NumberToText(balances.at(day));
}

Forecast ForecastBalance(const QList<RegularPayment>& payments, double balance, QDate today,
                         int months)
{
    Forecast forecast;
    forecast.from = today;
    forecast.to = today.addMonths(months);
    // What is due and not yet entered still moves the balance: it counts today.
    for (const Occurrence& due : DueOccurrences(payments, today))
        forecast.occurrences.append({due.payment, today, due.sum});
    // Coming dates start tomorrow, after every due one was moved to today, so the appended list
    // stays in date order, which the day loop relies on.
    QList<Occurrence> coming;
    for (int i = 0; i < payments.size(); ++i) {
        const RegularPayment& payment = payments.at(i);
        for (const QDate date :
             payment.schedule.occurrencesBetween(today.addDays(1), forecast.to)) {
            if (!payment.isHandled(date))
                coming.append({i, date, payment.sum});
        }
    }
    std::stable_sort(coming.begin(), coming.end(),
                     [](const Occurrence& a, const Occurrence& b) { return a.date < b.date; });
    forecast.occurrences.append(coming);

    // Both ends count: from 1 January over one month, to is 1 February, giving 32 days.
    const qsizetype days = today.daysTo(forecast.to) + 1;
    forecast.balances.reserve(days);
    qsizetype next = 0;
    for (qsizetype day = 0; day < days; ++day) {
        const QDate date = today.addDays(day);
        // next only moves forward, so each occurrence is applied once, on the day its date names.
        for (; next < forecast.occurrences.size() && forecast.occurrences.at(next).date == date;
             ++next) {
            const Occurrence& occurrence = forecast.occurrences.at(next);
            balance += BalanceChange(payments.at(occurrence.payment).kind, occurrence.sum);
        }
        forecast.balances.append(balance);
        // Day 0 seeds lowest, whose initial 0 is no real balance; after that only a strictly lower
        // balance moves it, so ties keep the earlier date.
        if (day == 0 || balance < forecast.lowest) {
            forecast.lowest = balance;
            forecast.lowestDate = date;
        }
        if (balance < 0 && !forecast.firstNegative)
            forecast.firstNegative = date;
    }
    return forecast;
}

namespace {

constexpr QChar Tab = u'\t';

// fromToken turns a token's position into the enum value, so each array's order must match its
// enum's declaration order, as KindTokens matches Income, Spending, Borrowing, Lending.
constexpr std::array<QStringView, 4> KindTokens{u"income", u"spend", u"borrow", u"lend"};
constexpr std::array<QStringView, 4> UnitTokens{u"d", u"w", u"m", u"y"};

template <typename Enum, std::size_t N>
std::optional<Enum> fromToken(const std::array<QStringView, N>& tokens, QStringView token)
{
    const auto found = std::find(tokens.begin(), tokens.end(), token);
    if (found == tokens.end())
        return std::nullopt;
    return Enum(found - tokens.begin());
}

QString endText(const RepeatEnd& end)
{
    switch (end.kind) {
    case RepeatEnd::Kind::Never:
        return QStringLiteral("never");
    case RepeatEnd::Kind::AfterCount:
        return QStringLiteral("count:") + QString::number(end.count);
    case RepeatEnd::Kind::OnDate:
        return QStringLiteral("until:") + end.until.toString(Qt::ISODate);
    }
    // readEnd rejects an empty text, so a line written with this would not read back.
    return {};
}

std::optional<RepeatEnd> readEnd(const QString& text)
{
    RepeatEnd end;
    if (text == u"never")
        return end;
    bool ok = false;
    // The count must be a whole number above zero; "count:0" or "count:x" rejects the whole line.
    if (text.startsWith(u"count:")) {
        end.kind = RepeatEnd::Kind::AfterCount;
        end.count = text.mid(6).toInt(&ok);
        return ok && end.count > 0 ? std::optional(end) : std::nullopt;
    }
    if (text.startsWith(u"until:")) {
        end.kind = RepeatEnd::Kind::OnDate;
        end.until = QDate::fromString(text.mid(6), Qt::ISODate);
        return end.until.isValid() ? std::optional(end) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// kind, sum, first date, unit, every, day of month ("last" for the last), weekday, end, "add" or
// "remind", handled through, the later handled dates joined by ",", person, text: the text last,
// so whatever it holds stays with it. Dates are ISO, so a file reads the same under any locale.
QString RegularPaymentLine(const RegularPayment& payment)
{
    const Schedule& schedule = payment.schedule;
    QStringList handled;
    for (const QDate date : payment.handledAfter)
        handled.append(date.toString(Qt::ISODate));
    // The sum is written in the C locale with a point, and TextToNumber reads either separator. A
    // null handledThrough writes as empty text.
    const QStringList fields{
        KindTokens.at(std::size_t(payment.kind)).toString(),
        NumberToText(payment.sum, QLocale::c()),
        schedule.first.toString(Qt::ISODate),
        UnitTokens.at(std::size_t(schedule.repeat.unit)).toString(),
        QString::number(schedule.repeat.every),
        schedule.repeat.lastDayOfMonth ? QStringLiteral("last")
                                       : QString::number(schedule.repeat.dayOfMonth),
        QString::number(schedule.repeat.weekday),
        endText(schedule.end),
        payment.addAtOnce ? QStringLiteral("add") : QStringLiteral("remind"),
        payment.handledThrough.toString(Qt::ISODate),
        handled.join(u','),
        payment.person,
        payment.text,
    };
    return fields.join(Tab);
}

std::optional<RegularPayment> ReadRegularPaymentLine(const QString& line)
{
    const QStringList fields = line.split(Tab);
    // At least twelve tabs are needed; any extra fields come from tabs inside the text, which the
    // last field joins back.
    if (fields.size() < 13)
        return std::nullopt;
    RegularPayment payment;
    Schedule& schedule = payment.schedule;
    const auto kind = fromToken<RegularKind>(KindTokens, fields.at(0));
    const auto sum = TextToNumber(fields.at(1));
    const auto unit = fromToken<RepeatUnit>(UnitTokens, fields.at(3));
    const auto end = readEnd(fields.at(7));
    schedule.first = QDate::fromString(fields.at(2), Qt::ISODate);
    bool everyOk = false;
    bool weekdayOk = false;
    schedule.repeat.every = fields.at(4).toInt(&everyOk);
    schedule.repeat.weekday = fields.at(6).toInt(&weekdayOk);
    // The sum must be positive and every at least 1. A weekday or dayOfMonth of 0 makes the
    // schedule use the first date's own weekday or day.
    if (!kind || !sum || !(*sum > 0) || !unit || !end || !schedule.first.isValid() || !everyOk ||
        schedule.repeat.every < 1 || !weekdayOk || schedule.repeat.weekday < 0 ||
        schedule.repeat.weekday > 7)
        return std::nullopt;
    payment.kind = *kind;
    payment.sum = *sum;
    schedule.repeat.unit = *unit;
    schedule.end = *end;
    if (fields.at(5) == u"last") {
        schedule.repeat.lastDayOfMonth = true;
    } else {
        bool ok = false;
        schedule.repeat.dayOfMonth = fields.at(5).toInt(&ok);
        if (!ok || schedule.repeat.dayOfMonth < 0 || schedule.repeat.dayOfMonth > 31)
            return std::nullopt;
    }
    // Any token other than "add" reads as a reminder.
    payment.addAtOnce = fields.at(8) == u"add";
    // An empty field gives a null date, meaning no occurrence has been folded yet.
    payment.handledThrough = QDate::fromString(fields.at(9), Qt::ISODate);
    // Unreadable handled dates are dropped instead of failing the line.
    for (const QString& date : fields.at(10).split(u',', Qt::SkipEmptyParts)) {
        const QDate handled = QDate::fromString(date, Qt::ISODate);
        if (handled.isValid())
            payment.handledAfter.append(handled);
    }
    payment.person = fields.at(11);
    payment.text = fields.mid(12).join(Tab);
    return payment;
}

} // namespace kvora
