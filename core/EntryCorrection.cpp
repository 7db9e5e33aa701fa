#include "core/EntryCorrection.h"

#include "core/AppContext.h"
#include "core/CodePage.h"
#include "core/DisplayText.h"
#include "core/Numbers.h"

#include <optional>

namespace kvora {

namespace {

// How an entry's sum moved the balance when it was made: income and borrowing added it,
// spending and lending took it away, and an earlier balance moved nothing.
int balanceSign(HistoryKind kind)
{
    switch (kind) {
    case HistoryKind::Income:
    case HistoryKind::Borrowed:
        return 1;
    case HistoryKind::Spent:
    case HistoryKind::Lent:
        return -1;
    case HistoryKind::OldBalances:
        break;
    }
    return 0;
}

QString named(const QString& entry)
{
    return QStringLiteral("«") + DisplayedText(entry).replace(u'\t', u' ') + QStringLiteral("»");
}

bool stillHolds(const AppContext& app, HistoryKind kind, qsizetype index, const QString& shown)
{
    const QStringList entries = HistoryOf(app.budget.data(), kind).allEntries();
    return index >= 0 && index < entries.size() && entries.at(index) == shown;
}

double sumOf(const QString& entry)
{
    return TextToNumber(entry.section(u'\t', 0, 0)).value_or(0);
}

// The typed sum as the program writes numbers; nothing when it reads as no sum the entry can
// hold. An earlier balance may be zero or below.
std::optional<QString> readSum(const QString& typed, HistoryKind kind)
{
    QString digits = typed;
    digits.removeIf([](QChar c) { return c.isSpace(); });
    const std::optional<double> sum = kind == HistoryKind::OldBalances
                                          ? TextToNumber(digits)
                                          : std::optional<double>(ReadNumber(digits));
    if (!sum || (kind != HistoryKind::OldBalances && !(*sum > 0)))
        return std::nullopt;
    const QString text = NumberToText(*sum);
    if (!TextToNumber(text))
        return std::nullopt;
    return text;
}

// The balance after it follows a change of delta, when the user wants it to; nothing when it
// stays as it is.
std::optional<double> followedBalance(AppContext& app, double delta)
{
    const double balance = app.budget.data().bal + delta;
    if (delta == 0 || !TextToNumber(NumberToText(balance)))
        return std::nullopt;
    const QString sign = delta > 0 ? QStringLiteral("+") : QString();
    if (!app.dialogs.question(QStringLiteral("Изменить баланс на ") + sign + NumberToText(delta) +
                              QStringLiteral(" и.е.?")))
        return std::nullopt;
    return balance;
}

} // namespace

bool ChangeEntry(AppContext& app, HistoryKind kind, qsizetype index, const QString& shown,
                 const QStringList& fields)
{
    if (!stillHolds(app, kind, index, shown))
        return false;
    const qsizetype count = InfoOf(kind).fieldNames.size();
    const QStringList before = FieldsOf(shown, count, u'\t');
    QStringList after;
    for (QString field : fields.first(count)) {
        // An entry is one line of the file with its fields between TABs.
        for (const QChar breaker : {u'\t', u'\r', u'\n'})
            field.replace(breaker, u' ');
        // Kept as the data file will hold it, so the question names the entry as it is kept.
        after.append(NearestInCodePage(field));
    }
    if (after == before)
        return false;
    if (after.at(1) != before.at(1) && after.at(1).trimmed().isEmpty()) {
        app.dialogs.message(QStringLiteral("Необходимо указать дату."), MsgIcon::Information);
        return false;
    }
    if (after.at(0) != before.at(0)) {
        const std::optional<QString> sum = readSum(after.at(0), kind);
        if (!sum) {
            app.dialogs.message(QStringLiteral("Необходимо указать сумму."), MsgIcon::Information);
            return false;
        }
        after[0] = *sum;
    }
    const QString entry = after.join(u'\t');
    if (!app.dialogs.question(QStringLiteral("Изменить запись ") + named(shown) +
                                  QStringLiteral(" на ") + named(entry) + QLatin1Char('?'),
                              MsgIcon::Information, DefaultButton::No))
        return false;
    const std::optional<double> balance =
        followedBalance(app, balanceSign(kind) * (sumOf(entry) - sumOf(shown)));
    app.budget.changeUndoably(QStringLiteral("изменение записи ") + named(shown),
                              [&](UserData& data) {
                                  HistoryOf(data, kind).replaceEntry(index, entry);
                                  if (balance)
                                      data.bal = *balance;
                              });
    return true;
}

bool RemoveEntry(AppContext& app, HistoryKind kind, qsizetype index, const QString& shown)
{
    if (!stillHolds(app, kind, index, shown))
        return false;
    if (!app.dialogs.question(QStringLiteral("Удалить запись ") + named(shown) + QLatin1Char('?'),
                              MsgIcon::Information, DefaultButton::No))
        return false;
    const std::optional<double> balance = followedBalance(app, -balanceSign(kind) * sumOf(shown));
    app.budget.changeUndoably(QStringLiteral("удаление записи ") + named(shown),
                              [&](UserData& data) {
                                  HistoryOf(data, kind).removeEntry(index);
                                  if (balance)
                                      data.bal = *balance;
                              });
    return true;
}

} // namespace kvora
