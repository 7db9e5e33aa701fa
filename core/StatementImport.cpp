/*
 * Judges the rows of a read statement against the budget and brings the chosen rows in as one step
 * that can be taken back. RowFingerprints gives each row a digest key. JudgeRows checks those keys
 * against the fingerprints stored in data.imported, then matches the remaining rows against
 * hand-typed entries with an equal sum and a near date. TotalsOf and TotalsText sum up the ticked
 * rows for the preview. ImportRows writes the entries, the earlier balances and the fingerprints
 * inside budget.changeUndoably. Each imported row also stores the digest of its entry, which is
 * how handTyped later tells imported entries from hand-typed ones.
 */
#include "core/StatementImport.h"

#include "core/Budget.h"
#include "core/CodePage.h"
#include "core/MonthlyTotals.h"
#include "core/Numbers.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace kvora {

namespace {

const QChar Tab = QLatin1Char('\t');
// The widest gap in days, either way, between a row's date and a hand-typed entry's date for the
// two to look alike; a gap of 4 still matches, 5 does not.
constexpr int LookAlikeDays = 4;

// The first 16 bytes of the SHA-256 of the text's UTF-8, as 32 hex digits; both row fingerprints
// and entry digests take this form.
QString digest(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).first(16).toHex());
}

// The text is lowercased before "ё" is replaced, so "Ё" is caught too; spacing, case and е/ё then
// make no difference to a fingerprint.
QString evenedText(const QString& text)
{
    QString result = text.simplified().toLower();
    result.replace(u'ё', u'е');
    return result;
}

QString sumText(qint64 kopecks, const QLocale& locale)
{
    // Written without sign: which history holds the entry tells income from spending, so -150050
    // and 150050 kopecks both give the text of 1500.5.
    return NumberToText(double(qAbs(kopecks)) / 100, locale);
}

// The row's text as the data file will hold it: one line, in the nearest form its code page
// holds ("₽" as "р."), so the entry shown is the entry kept.
QString oneLine(const QString& text)
{
    QString line = text;
    // Entries separate sum, date and text with tabs, so a tab left in the text would add a field,
    // and a line break would split the entry.
    for (QChar& c : line) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return NearestInCodePage(line).simplified().left(ImportedTextLimit);
}

// The entry a row becomes in its history.
QString entryOf(const StatementRow& row, const QLocale& locale)
{
    // The same sum, tab, date, tab, text layout that handTyped reads back with section(Tab, 0, 0)
    // and section(Tab, 1, 1).
    return sumText(row.kopecks, locale) + Tab + locale.toString(row.date, QLocale::ShortFormat) +
           Tab + oneLine(row.text);
}

// An entry of a history as a look-alike is compared.
struct KeptEntry
{
    QString entry;
    qint64 kopecks = 0;
    QDate date;
    // Set once this entry answers for a row, so the next look-alike search in the same JudgeRows
    // call passes it over.
    bool used = false;
};

// The entries of history that no import brought in, those with a sum and a date that read.
QList<KeptEntry> handTyped(const HistoryList& history, QHash<QString, int>& importedEntries,
                           const QLocale& locale)
{
    QList<KeptEntry> entries;
    for (const QString& entry : history.allEntries()) {
        // operator[] inserts 0 for a digest no import stored. importedEntries is shared by the
        // income and spending calls, so each count is used up only once across both histories. For
        // two identical entries with a count of 1, the first is skipped and the second is kept as
        // hand-typed.
        int& imported = importedEntries[digest(entry)];
        if (imported > 0) {
            --imported;
            continue;
        }
        const std::optional<double> sum = TextToNumber(entry.section(Tab, 0, 0));
        const QDate date = ReadEntryDate(entry.section(Tab, 1, 1), locale);
        // Entries whose sum or date do not read are dropped and never answer for a row; a sum of
        // 1500.5 is kept as 150050.
        if (sum && date.isValid())
            entries.append({entry, qRound64(*sum * 100), date});
    }
    return entries;
}

// "операция", "операции" or "операций", as goes with count.
QString operationsWord(qsizetype count)
{
    // Worked values: 21 gives "операция", 11 gives "операций" (tens 11), 23 gives "операции", 13
    // gives "операций" (tens 13), 25 gives "операций".
    const qsizetype ones = count % 10;
    const qsizetype tens = count % 100;
    if (ones == 1 && tens != 11)
        return QStringLiteral("операция");
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return QStringLiteral("операции");
    return QStringLiteral("операций");
}

} // namespace

QStringList RowFingerprints(const Statement& statement)
{
    QStringList fingerprints;
    fingerprints.reserve(statement.rows.size());
    QHash<QString, int> seen;
    // Every row, unreadable ones included, adds exactly one fingerprint, so fingerprints[i]
    // belongs to statement.rows[i] in JudgeRows and ImportRows.
    for (const StatementRow& row : statement.rows) {
        if (!row.bankId.isEmpty()) {
            // The "id\n" prefix keeps an id-based key apart from a date-based key, which starts
            // with the ISO date.
            fingerprints.append(digest(QStringLiteral("id\n") + row.bankId));
            continue;
        }
        QString key = row.date.toString(Qt::ISODate) + u'\n' +
                      (row.time ? row.time->toString(Qt::ISODate) : QString()) + u'\n' +
                      QString::number(row.kopecks) + u'\n' + evenedText(row.text);
        // Two otherwise identical rows get the suffixes 1 and 2; a later file that holds both
        // again gives the same two fingerprints.
        const int occurrence = ++seen[key];
        key += u'\n' + QString::number(occurrence);
        fingerprints.append(digest(key));
    }
    return fingerprints;
}

QList<RowVerdict> JudgeRows(const Statement& statement, const UserData& data, const QLocale& locale)
{
    QHash<QString, int> importedRows;
    QHash<QString, int> importedEntries;
    for (const ImportedRow& imported : data.imported) {
        ++importedRows[imported.row];
        ++importedEntries[imported.entry];
    }
    // Built once per call, so an entry marked used by one row stays used for the rows after it.
    QList<KeptEntry> income = handTyped(data.dohod, importedEntries, locale);
    QList<KeptEntry> spending = handTyped(data.rashod, importedEntries, locale);
    const QStringList fingerprints = RowFingerprints(statement);

    QList<RowVerdict> verdicts;
    verdicts.reserve(statement.rows.size());
    for (qsizetype i = 0; i < statement.rows.size(); ++i) {
        const StatementRow& row = statement.rows[i];
        RowVerdict verdict;
        if (!row.readable()) {
            verdict = {
                RowState::Unreadable,
                QStringLiteral("не прочитана: %1, строка %2").arg(row.unreadable).arg(row.line),
                false, false};
        } else if (importedRows.contains(fingerprints[i])) {
            verdict = {RowState::AlreadyImported, QStringLiteral("уже импортирована"), false, true};
        } else {
            // A zero sum is matched against spending, as it is counted in TotalsOf and written in
            // ImportRows.
            QList<KeptEntry>& entries = row.kopecks > 0 ? income : spending;
            // Takes the first unused entry in history order that fits, not the one nearest in
            // date.
            const auto lookAlike =
                std::find_if(entries.begin(), entries.end(), [&](const KeptEntry& e) {
                    return !e.used && e.kopecks == qAbs(row.kopecks) &&
                           qAbs(e.date.daysTo(row.date)) <= LookAlikeDays;
                });
            if (lookAlike != entries.end()) {
                lookAlike->used = true;
                QString shown = lookAlike->entry;
                shown.replace(Tab, QStringLiteral(", "));
                verdict = {RowState::MaybeEntered,
                           QStringLiteral("возможно, уже введена: ") + shown, false, true};
            } else {
                // Only new rows start ticked. Look-alikes and already imported rows can be ticked
                // by hand, and unreadable ones cannot be ticked at all.
                verdict = {RowState::New, QStringLiteral("новая"), !row.didNotHappen, true};
            }
        }
        verdicts.append(verdict);
    }
    return verdicts;
}

ImportTotals TotalsOf(const Statement& statement, const QList<qsizetype>& ticked, double balance)
{
    ImportTotals totals;
    // balance is the budget's balance before the import; each ticked row then moves it by its sum
    // in rubles.
    totals.balanceAfter = balance;
    for (const qsizetype i : ticked) {
        const StatementRow& row = statement.rows.at(i);
        if (row.kopecks > 0) {
            ++totals.incomeCount;
            totals.incomeKopecks += row.kopecks;
        } else {
            ++totals.spendingCount;
            // Subtracting the negative sum keeps spendingKopecks positive; a zero sum counts as
            // spending.
            totals.spendingKopecks -= row.kopecks;
        }
        totals.balanceAfter += double(row.kopecks) / 100;
    }
    return totals;
}

QString TotalsText(const ImportTotals& totals, const QLocale& locale)
{
    return QStringLiteral("Доходы: %1 на сумму %2; расходы: %3 на сумму %4; баланс станет %5")
        .arg(totals.incomeCount)
        .arg(sumText(totals.incomeKopecks, locale))
        .arg(totals.spendingCount)
        .arg(sumText(totals.spendingKopecks, locale))
        .arg(NumberToText(totals.balanceAfter, locale));
}

void ImportRows(Budget& budget, const Statement& statement, const QList<qsizetype>& ticked,
                bool recordSpendingBalance, const QLocale& locale)
{
    // Returning here keeps an empty import from becoming a step the user could undo.
    if (ticked.isEmpty())
        return;
    QList<bool> chosen(statement.rows.size(), false);
    for (const qsizetype i : ticked)
        chosen[i] = true;
    QList<qsizetype> order;
    // Filtering ChronologicalOrder puts ticked indexes given in any order oldest first. Indexes of
    // unreadable rows drop out, and an index ticked twice is written once.
    for (const qsizetype i : ChronologicalOrder(statement.rows)) {
        if (chosen[i])
            order.append(i);
    }
    // Computed over the whole statement so the occurrence suffixes match the ones JudgeRows
    // compared.
    const QStringList fingerprints = RowFingerprints(statement);
    const QString description =
        QStringLiteral("импорт выписки: %1 %2").arg(order.size()).arg(operationsWord(order.size()));
    budget.changeUndoably(description, [&](UserData& data) {
        for (const qsizetype i : std::as_const(order)) {
            const StatementRow& row = statement.rows[i];
            const QString entry = entryOf(row, locale);
            const QString date = locale.toString(row.date, QLocale::ShortFormat);
            const bool income = row.kopecks > 0;
            (income ? data.dohod : data.rashod).push(entry);
            // The earlier balance is recorded before bal changes, with the row's own date.
            if (income || recordSpendingBalance)
                data.oldbal.push(NumberToText(data.bal, locale) + Tab + date);
            data.bal += double(row.kopecks) / 100;
            // The row's fingerprint lets a later JudgeRows mark it as already imported, and the
            // entry digest lets handTyped skip this entry.
            data.imported.append({fingerprints[i], digest(entry)});
        }
    });
}

} // namespace kvora
