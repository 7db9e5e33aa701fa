#include "core/UserData.h"

#include <algorithm>

namespace kvora {

void HistoryList::push(const QString& entry)
{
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

} // namespace kvora
