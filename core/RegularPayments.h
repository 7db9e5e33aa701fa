#pragma once

#include "core/Schedule.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kvora {

// What a regular payment does to the balance, as the page of the same name does it.
enum class RegularKind
{
    Income,
    Spending,
    Borrowing,
    Lending
};

// What a sum of the kind does to the balance: added for income and borrowing, taken otherwise.
double BalanceChange(RegularKind kind, double sum);

// A payment that comes back on a schedule: rent on the 5th, the salary on the 10th. It remembers
// which of its dates the user has dealt with (added or skipped for good); the rest up to today
// are due.
struct RegularPayment
{
    RegularKind kind = RegularKind::Spending;
    double sum = 0;
    // The purpose or source; for borrowing and lending the reason, beside the person.
    QString text;
    QString person;
    Schedule schedule;
    // Added without asking when due, and counted in the status line; otherwise the user is
    // reminded.
    bool addAtOnce = false;
    // Every date up to this one is dealt with, and so are those in handledAfter.
    QDate handledThrough;
    QList<QDate> handledAfter;

    bool operator==(const RegularPayment&) const = default;

    bool isHandled(QDate date) const;
    // Marks date dealt with; the dates right after handledThrough that are dealt with join it, so
    // the list stays short.
    void markHandled(QDate date);
};

// One date of a regular payment.
struct Occurrence
{
    int payment = 0; // the index in the budget's list of regular payments
    QDate date;
    double sum = 0;

    bool operator==(const Occurrence&) const = default;
};

// The dates of every payment up to today (included) that nobody has dealt with, oldest first, and
// for the same date in the payments' order.
QList<Occurrence> DueOccurrences(const QList<RegularPayment>& payments, QDate today);

// The balance day by day over the coming months.
struct Forecast
{
    QDate from;
    QDate to;
    // The occurrences counted, oldest first: those still due count on the first day.
    QList<Occurrence> occurrences;
    // The balance at the end of each day from `from` to `to`.
    QList<double> balances;
    QDate lowestDate;
    double lowest = 0;
    // The first day the balance is below zero, if any.
    std::optional<QDate> firstNegative;

    // "Баланс не опустится ниже нуля до <to>", or "<date> баланс станет отрицательным: <sum>".
    QString sentence() const;
};

// The forecast from today's balance over months months.
Forecast ForecastBalance(const QList<RegularPayment>& payments, double balance, QDate today,
                         int months);

// A regular payment as one line of the data file, and back; nothing when the line is not one.
QString RegularPaymentLine(const RegularPayment& payment);
std::optional<RegularPayment> ReadRegularPaymentLine(const QString& line);

} // namespace kvora
