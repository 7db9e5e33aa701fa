#include "core/UserData.h"

#include <algorithm>

namespace kvora {

void HistoryList::push(const QString& entry)
{
    std::move_backward(m_slots.begin(), m_slots.end() - 1, m_slots.end());
    m_slots.front() = entry;
}

void HistoryList::clear()
{
    m_slots.fill(QString());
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

} // namespace kvora
