/*
 * Turns due occurrences of regular payments into history entries, or marks them handled without
 * one. AddOccurrences sorts them by date and filters them against a running balance with the
 * pages' CanSpend and CanLend rules. It then applies the ones that pass inside a single
 * changeUndoably step. SkipOccurrences only marks occurrences handled. AddDueAtOnce picks the
 * day's due occurrences whose payment has addAtOnce and passes them to AddOccurrences. Occurrences
 * name their payment by index into the record's regular list, and an index outside it is ignored.
 */
#include "core/DueEntries.h"

#include "core/AppContext.h"
#include "core/FundOps.h"
#include "core/Numbers.h"

#include <QLocale>
#include <algorithm>

namespace kvora {

namespace {

const QChar Tab = QLatin1Char('\t');

// The entry an occurrence makes, as its page would write it: the sum, the date in the user's
// short format, then the person for borrowing and lending, and the text.
QString entryOf(const RegularPayment& payment, const QString& sum, const QString& date)
{
    // Borrowing and lending entries get four fields and the others three, the same layout the fund
    // operations write for each page.
    if (payment.kind == RegularKind::Borrowing || payment.kind == RegularKind::Lending)
        return sum + Tab + date + Tab + payment.person + Tab + payment.text;
    return sum + Tab + date + Tab + payment.text;
}

HistoryList& historyOf(UserData& data, RegularKind kind)
{
    // Each kind maps to the list its page pushes onto: dohod for income, rashod for spending,
    // oldzan for borrowing, oldodol for lending.
    switch (kind) {
    case RegularKind::Income:
        return data.dohod;
    case RegularKind::Spending:
        return data.rashod;
    case RegularKind::Borrowing:
        return data.oldzan;
    case RegularKind::Lending:
        return data.oldodol;
    }
    // Reached only with a value outside the four enumerators.
    return data.rashod;
}

} // namespace

int AddOccurrences(AppContext& app, QList<Occurrence> occurrences)
{
    // stable_sort keeps occurrences with the same date in the order given, so the checks and
    // entries come out the same each time.
    std::stable_sort(occurrences.begin(), occurrences.end(),
                     [](const Occurrence& a, const Occurrence& b) { return a.date < b.date; });
    const QList<RegularPayment>& payments = app.budget.data().regular;
    // The page's rule judges each one against the balance the ones before it leave.
    QList<Occurrence> accepted;
    double balance = app.budget.data().bal;
    for (const Occurrence& occurrence : occurrences) {
        // A bad payment index, or a sum that is zero, negative or NaN, is dropped with no message;
        // the negated form also catches NaN.
        if (occurrence.payment < 0 || occurrence.payment >= payments.size() ||
            !(occurrence.sum > 0))
            continue;
        const RegularKind kind = payments.at(occurrence.payment).kind;
        const QString sum = NumberToText(occurrence.sum);
        // Income and borrowing always pass. With a balance of 100 and two spendings of 60, the
        // first leaves 40, and the second fails CanSpend, shows its message and stays due.
        if ((kind == RegularKind::Spending && !CanSpend(app, occurrence.sum, sum, balance)) ||
            (kind == RegularKind::Lending && !CanLend(app, occurrence.sum, balance)))
            continue;
        balance += BalanceChange(kind, occurrence.sum);
        accepted.append(occurrence);
    }
    if (accepted.isEmpty())
        return 0;

    const QString description =
        QStringLiteral("внесение регулярных операций: ") + QString::number(accepted.size());
    const QLocale locale;
    // Inside the change, data.bal is read afresh for each occurrence, so the old-balance list
    // records each intermediate balance in date order.
    app.budget.changeUndoably(description, [&](UserData& data) {
        for (const Occurrence& occurrence : accepted) {
            RegularPayment& payment = data.regular[occurrence.payment];
            const QString date = locale.toString(occurrence.date, QLocale::ShortFormat);
            historyOf(data, payment.kind)
                .push(entryOf(payment, NumberToText(occurrence.sum), date));
            // As the pages do by default: the balance before the operation goes first into the
            // list of earlier balances.
            data.oldbal.push(NumberToText(data.bal) + Tab + date);
            data.bal += BalanceChange(payment.kind, occurrence.sum);
            payment.markHandled(occurrence.date);
        }
    });
    return int(accepted.size());
}

void SkipOccurrences(AppContext& app, const QList<Occurrence>& occurrences)
{
    // Returning early here means no empty undo step is recorded.
    if (occurrences.isEmpty())
        return;
    app.budget.changeUndoably(
        QStringLiteral("пропуск регулярных операций: ") + QString::number(occurrences.size()),
        [&](UserData& data) {
            for (const Occurrence& occurrence : occurrences) {
                // Unlike adding, skipping checks no sum or balance, only that the payment index is
                // valid.
                if (occurrence.payment >= 0 && occurrence.payment < data.regular.size())
                    data.regular[occurrence.payment].markHandled(occurrence.date);
            }
        });
}

int AddDueAtOnce(AppContext& app)
{
    QList<Occurrence> atOnce;
    const QList<RegularPayment>& payments = app.budget.data().regular;
    for (const Occurrence& occurrence : DueOccurrences(payments, app.now().date())) {
        if (payments.at(occurrence.payment).addAtOnce)
            atOnce.append(occurrence);
    }
    return atOnce.isEmpty() ? 0 : AddOccurrences(app, atOnce);
}

} // namespace kvora
