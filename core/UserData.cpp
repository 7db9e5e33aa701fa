/*
 * Keeps each history as fifty fixed slots plus an archive that gathers what falls off slot 50.
 * Edits address one joined view, the non-empty slots and then the archive: slotNumberOf turns an
 * index of that view into a slot number, and an index past the non-empty slots is turned into an
 * archive position.
 */
#include "core/UserData.h"

#include <algorithm>

namespace kvora {

void HistoryList::push(const QString& entry)
{
    // Only a non-empty slot 50 is archived, so the archive never holds an empty text; prepend
    // keeps it newest first.
    if (!m_slots.back().isEmpty())
        m_archive.prepend(m_slots.back());
    std::move_backward(m_slots.begin(), m_slots.end() - 1, m_slots.end());
    m_slots.front() = entry;
}

void HistoryList::clear()
{
    m_slots.fill(QString());
    m_archive.clear();
}

QStringList HistoryList::entries() const
{
    QStringList result;
    for (const QString& text : m_slots) {
        if (!text.isEmpty())
            result.append(text);
    }
    return result;
}

QStringList HistoryList::allEntries() const
{
    return entries() + m_archive;
}

namespace {

// The number of the slot holding the entry at index of allEntries(), or 0 when the archive holds
// it.
int slotNumberOf(const std::array<QString, HistoryList::Size>& slots, qsizetype index)
{
    for (int number = 1; number <= HistoryList::Size; ++number) {
        // The index counts down on non-empty slots only: with slots "a", "", "b" and index 1, slot
        // 1 takes it to 0, slot 2 is skipped, and slot 3 matches.
        if (!slots.at(number - 1).isEmpty() && index-- == 0)
            return number;
    }
    return 0;
}

} // namespace

void HistoryList::replaceEntry(qsizetype index, const QString& text)
{
    if (const int number = slotNumberOf(m_slots, index))
        setSlot(number, text);
    else
        m_archive[index - entries().size()] = text;
}

void HistoryList::removeEntry(qsizetype index)
{
    const int number = slotNumberOf(m_slots, index);
    if (number == 0) {
        m_archive.removeAt(index - entries().size());
        return;
    }
    // Every slot after the removed one moves up one, empty ones too, so gaps keep their place
    // among their neighbours.
    std::move(m_slots.begin() + number, m_slots.end(), m_slots.begin() + number - 1);
    m_slots.back() = m_archive.isEmpty() ? QString() : m_archive.takeFirst();
}

} // namespace kvora
