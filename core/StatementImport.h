#pragma once

#include "core/Statement.h"
#include "core/UserData.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace kvora {

class Budget;

// The longest text an imported entry keeps: what the operation pages' text boxes take.
constexpr qsizetype ImportedTextLimit = 32767;

// The fingerprint of each row, by which a later import knows it: the bank's identifier where
// the row has one, else its date (and time), its sum in kopecks, its text with letter case and
// blanks evened out, and how many identical rows came before it in the file, so two genuinely
// identical rows (two rides at the same minute) are two rows. A digest, the same for every
// encoding the text was read in.
QStringList RowFingerprints(const Statement& statement);

enum class RowState
{
    New,
    AlreadyImported,
    MaybeEntered,
    Unreadable,
};

// What the preview shows of a row before the import: its state in words, and whether it is
// ticked (and can be at all).
struct RowVerdict
{
    RowState state = RowState::New;
    QString stateText;
    bool ticked = false;
    bool tickable = true;
};

// Each row's state against the budget: "новая" (ticked, unless its status says it did not take
// place), "уже импортирована" when an earlier import brought it in, "возможно, уже введена: "
// and an entry typed by hand with the same sum within 4 days of it (each entry answering for one
// row), and "не прочитана: " with the reason and the file's line. The dates of the entries are
// read in the locale's short format as the pages write them.
QList<RowVerdict> JudgeRows(const Statement& statement, const UserData& data,
                            const QLocale& locale = QLocale());

// What the ticked rows do to the budget.
struct ImportTotals
{
    int incomeCount = 0;
    qint64 incomeKopecks = 0;
    int spendingCount = 0;
    // Spent, as a positive sum.
    qint64 spendingKopecks = 0;
    double balanceAfter = 0;
};
ImportTotals TotalsOf(const Statement& statement, const QList<qsizetype>& ticked, double balance);
// "Доходы: N на сумму X; расходы: M на сумму Y; баланс станет Z".
QString TotalsText(const ImportTotals& totals, const QLocale& locale = QLocale());

// Brings the ticked rows (indexes into the statement's rows) into the budget as one step the
// user can take back, oldest first, so the newest ends in slot 1: income as "Добавить зарплату"
// adds it (the earlier balance always recorded), spending as "Потратить деньги" does (the
// earlier balance recorded when recordSpendingBalance). The date is written in the locale's
// short format as the pages fill it, the text on one line and cut to ImportedTextLimit, and the
// balance changes by each row's sum. Each row's fingerprint is remembered with the step, so
// undoing it forgets them. Nothing happens for no rows.
void ImportRows(Budget& budget, const Statement& statement, const QList<qsizetype>& ticked,
                bool recordSpendingBalance, const QLocale& locale = QLocale());

} // namespace kvora
