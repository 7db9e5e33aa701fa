#pragma once

#include "core/RegularPayments.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace kvora {

// Fifty text slots, slot 1 newest; an empty text is an empty slot. An entry pushed out of slot 50
// goes into the list's archive, so no entry is ever lost; the pages and graphs show the slots.
class HistoryList
{
public:
    static constexpr int Size = 50;

    // Moves every entry one slot down, slot 50's into the archive, and puts the entry into slot 1.
    void push(const QString& entry);
    // Empties the slots and the archive.
    void clear();

    // Slots are numbered 1 to 50.
    const QString& slot(int number) const { return m_slots.at(number - 1); }
    void setSlot(int number, const QString& text) { m_slots.at(number - 1) = text; }

    // The non-empty slots in slot order, newest first.
    QStringList entries() const;

    // The entries pushed out of slot 50, newest first; none is empty.
    const QStringList& archive() const { return m_archive; }
    void setArchive(const QStringList& entries) { m_archive = entries; }
    // Every entry kept: the non-empty slots, then the archive, newest first.
    QStringList allEntries() const;
    // The entry at index of allEntries() takes text's place, where it stands.
    void replaceEntry(qsizetype index, const QString& text);
    // Takes the entry at index of allEntries() out. The slots below it move up one and the
    // archive's newest fills the last, so the slots keep the newest entries and the archive its
    // order.
    void removeEntry(qsizetype index);

    bool operator==(const HistoryList&) const = default;

private:
    std::array<QString, Size> m_slots;
    QStringList m_archive;
};

// A statement row an import brought in, remembered so a later import of the same row is known:
// digests of the row and of the entry it became, so the record holds no bank text twice.
struct ImportedRow
{
    QString row;
    QString entry;

    bool operator==(const ImportedRow&) const = default;
};

// The budget record, as one data file holds it. Its fields keep the transliterated Russian names
// the data file uses for its sections and keys:
//   bal      balance (баланс)
//   iecap    the unit of account in full, "рубли" (и.е., используемая единица)
//   ieshort  the unit's short mark, "р."
//   oldbal   earlier balances (старые балансы)
//   oldzan   money borrowed (занять)
//   oldodol  money lent (одолжить)
//   rashod   spending (расход)
//   dohod    income (доход)
struct UserData
{
    QString name;
    double bal = 0;
    QString iecap;
    QString ieshort;
    QString notes;
    HistoryList oldbal;
    HistoryList oldzan;
    HistoryList oldodol;
    HistoryList rashod;
    HistoryList dohod;
    // Same fifty slots, filled by the phone book in list order rather than by push.
    HistoryList phones;
    // Payments that come back on a schedule, in the order the user keeps them.
    QList<RegularPayment> regular;
    // Every statement row imported so far, in the order they came in.
    QList<ImportedRow> imported;

    bool operator==(const UserData&) const = default;
};

} // namespace kvora
