#include "core/EntrySearch.h"

#include "core/Numbers.h"

#include <cmath>
#include <limits>

namespace kvora {

namespace {

QString folded(const QString& text)
{
    return text.toCaseFolded().replace(u'ё', u'е');
}

// The typed text as a number, the blanks people put between thousands left out.
std::optional<double> numberIn(const QString& typed)
{
    QString digits = typed;
    digits.removeIf([](QChar c) { return c.isSpace(); });
    return TextToNumber(digits);
}

} // namespace

EntrySearch::EntrySearch(const QString& typed) : m_folded(folded(typed)), m_number(numberIn(typed))
{}

QString EntrySearch::keyOf(const QString& entry)
{
    return folded(entry).replace(u'\t', u'\n');
}

double EntrySearch::sumOf(const QString& entry)
{
    // Read in place: a copy of the field would cost more than reading it.
    const qsizetype tab = entry.indexOf(u'\t');
    return TextToNumber(QString::fromRawData(entry.constData(), tab < 0 ? entry.size() : tab))
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

bool EntrySearch::narrows(const EntrySearch& earlier) const
{
    return !m_number && m_folded.contains(earlier.m_folded);
}

} // namespace kvora
