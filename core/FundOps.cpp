#include "core/FundOps.h"

#include "core/AppContext.h"
#include "core/CodePage.h"
#include "core/Numbers.h"

namespace kvora {

namespace {

const QChar Tab = QLatin1Char('\t');

enum class Direction
{
    In,
    Out
};

// True when the text the data file holds for value reads back, so every saved file loads. Near
// the largest double the text's 15 digits round beyond it and would not.
bool storable(double value)
{
    return TextToNumber(NumberToText(value)).has_value();
}

// Every operation first needs a date and a positive sum. A sum or a resulting balance that the data
// file could not hold is refused like a missing sum, so the record never holds an infinity and the
// file always loads back.
bool readSum(AppContext& app, const QString& dateText, const QString& sumText,
             const QString& missingSumText, Direction direction, double& sum)
{
    if (dateText.isEmpty()) {
        app.dialogs.message(QStringLiteral("Необходимо указать дату (по умолчанию - текущая)."),
                            MsgIcon::Information);
        return false;
    }
    sum = ReadNumber(sumText);
    const double result =
        direction == Direction::In ? app.budget.data().bal + sum : app.budget.data().bal - sum;
    if (!(sum > 0) || !storable(sum) || !storable(result)) {
        app.dialogs.message(missingSumText, MsgIcon::Information);
        return false;
    }
    return true;
}

// The typed texts of an operation as the data file will keep them, and what the confirmation adds
// when one of them is kept otherwise than typed.
struct KeptTexts
{
    explicit KeptTexts(const QStringList& typed) : note(KeptFormNote(typed))
    {
        for (const QString& text : typed)
            texts.append(NearestInCodePage(text));
    }
    const QString& operator[](qsizetype i) const { return texts.at(i); }

    QStringList texts;
    QString note;
};

// A person is given when the file keeps something of the name: blanks count, signs it cannot
// hold do not.
bool personGiven(AppContext& app, const QString& person, const QString& missingPersonText)
{
    if (!NearestInCodePage(person).isEmpty())
        return true;
    app.dialogs.message(missingPersonText, MsgIcon::Information);
    return false;
}

// What every confirmed operation does, as one step the user can take back: the entry, the old
// balance when asked for, and the new balance; the budget then marks the data changed and
// tells the windows that show the record.
void commit(AppContext& app, const QString& description, HistoryList UserData::*history,
            const QString& entry, bool recordOldBalance, const QString& dateText, double newBalance)
{
    app.budget.changeUndoably(description, [&](UserData& data) {
        (data.*history).push(entry);
        if (recordOldBalance)
            data.oldbal.push(NumberToText(data.bal) + Tab + dateText);
        data.bal = newBalance;
    });
}

} // namespace

bool CanSpend(AppContext& app, double sum, const QString& sumText, double balance)
{
    if (sum <= balance)
        return true;
    app.dialogs.message(QStringLiteral("Вы не можете потратить больше, чем у Вас есть!") + CrLf2 +
                            QStringLiteral("Стоимость покупки: ") + sumText + CrLf +
                            QStringLiteral("Ваш баланс: ") + NumberToText(balance),
                        MsgIcon::Information);
    return false;
}

bool CanLend(AppContext& app, double sum, double balance)
{
    if (sum <= balance)
        return true;
    app.dialogs.message(QStringLiteral("Вы не можете отдать больше, чем у вас есть!"),
                        MsgIcon::Exclamation);
    return false;
}

bool AddIncome(AppContext& app, const QString& dateText, const QString& sumText,
               const QString& source)
{
    double sum = 0;
    if (!readSum(app, dateText, sumText,
                 QStringLiteral("Необходимо указать сумму добавляемых денег."), Direction::In, sum))
        return false;
    const QString s = NumberToText(sum);
    const KeptTexts kept({dateText, source});
    if (!app.dialogs.question(QStringLiteral("Вы уверены, что хотите добавить ") + s +
                              QStringLiteral(" и.е. к вашему балансу?") + kept.note))
        return false;
    commit(app, QStringLiteral("добавление ") + s + QStringLiteral(" и.е. к балансу"),
           &UserData::dohod, s + Tab + kept[0] + Tab + kept[1], true, kept[0],
           app.budget.data().bal + sum);
    return true;
}

bool BorrowFunds(AppContext& app, const QString& dateText, const QString& sumText,
                 const QString& person, const QString& reason, bool recordOldBalance)
{
    double sum = 0;
    if (!readSum(app, dateText, sumText,
                 QStringLiteral("Необходимо указать сумму занимаемых денег."), Direction::In, sum))
        return false;
    if (!personGiven(app, person,
                     QStringLiteral("Необходимо указать человека, у которого вы занимаете.")))
        return false;
    const QString s = NumberToText(sum);
    const KeptTexts kept({dateText, person, reason});
    if (!app.dialogs.question(QStringLiteral("Вы уверены, что хотите занять ") + s +
                              QStringLiteral(" и.е. у ") + kept[1] + QLatin1Char('?') + kept.note))
        return false;
    commit(app, QStringLiteral("заём ") + s + QStringLiteral(" и.е. у ") + kept[1],
           &UserData::oldzan, s + Tab + kept[0] + Tab + kept[1] + Tab + kept[2], recordOldBalance,
           kept[0], app.budget.data().bal + sum);
    return true;
}

bool SpendFunds(AppContext& app, const QString& dateText, const QString& sumText,
                const QString& purpose, bool recordOldBalance)
{
    double sum = 0;
    if (!readSum(app, dateText, sumText,
                 QStringLiteral("Необходимо указать сумму денег, которую Вы хотите потратить."),
                 Direction::Out, sum))
        return false;
    if (!CanSpend(app, sum, sumText, app.budget.data().bal))
        return false;
    const QString s = NumberToText(sum);
    const KeptTexts kept({dateText, purpose});
    if (!app.dialogs.question(QStringLiteral("Вы уверены, что хотите потратить ") + s +
                              QStringLiteral(" и.е. на покупку: ") + kept[1] + QLatin1Char('?') +
                              kept.note))
        return false;
    commit(app, QStringLiteral("трата ") + s + QStringLiteral(" и.е. на покупку: ") + kept[1],
           &UserData::rashod, s + Tab + kept[0] + Tab + kept[1], recordOldBalance, kept[0],
           app.budget.data().bal - sum);
    return true;
}

bool LendFunds(AppContext& app, const QString& dateText, const QString& sumText,
               const QString& person, const QString& reason, bool recordOldBalance)
{
    double sum = 0;
    if (!readSum(app, dateText, sumText,
                 QStringLiteral("Необходимо указать сумму одалживаемых денег."), Direction::Out,
                 sum))
        return false;
    if (!personGiven(app, person,
                     QStringLiteral("Необходимо указать человека, которому вы одалживаете.")))
        return false;
    const QString s = NumberToText(sum);
    const KeptTexts kept({dateText, person, reason});
    if (!app.dialogs.question(QStringLiteral("Вы уверены, что хотите одолжить ") + s +
                              QStringLiteral(" и.е. ?") + kept.note))
        return false;
    if (!CanLend(app, sum, app.budget.data().bal))
        return false;
    commit(app, QStringLiteral("одалживание ") + s + QStringLiteral(" и.е., кому: ") + kept[1],
           &UserData::oldodol, s + Tab + kept[0] + Tab + kept[1] + Tab + kept[2], recordOldBalance,
           kept[0], app.budget.data().bal - sum);
    return true;
}

} // namespace kvora
