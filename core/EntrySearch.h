#pragma once

#include <QString>
#include <optional>

namespace kvora {

// What the search of a history's entries looks for, read from the typed text: the text itself in
// any letter case, "е" and "ё" alike, and, when the text reads as a number, every sum equal to
// it however it was typed ("750,30", "750.3" and "750 ,3" all find 750,3).
class EntrySearch
{
public:
    explicit EntrySearch(const QString& typed = QString());

    // An entry as the search reads it: folded to one letter case, "ё" as "е", its fields one a
    // line, so a text never matches across two fields.
    static QString keyOf(const QString& entry);
    // The entry's sum, its first field; NaN when that reads as no number.
    static double sumOf(const QString& entry);

    bool isEmpty() const { return m_folded.isEmpty(); }
    bool matches(const QString& key, double sum) const
    {
        return key.contains(m_folded) || (m_number && sum == *m_number);
    }
    // Every entry this search finds, earlier found too, so only those need looking at.
    bool narrows(const EntrySearch& earlier) const;

private:
    QString m_folded;
    std::optional<double> m_number;
};

} // namespace kvora
