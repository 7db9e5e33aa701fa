/*
 * Finds the one span where two lists differ by trimming their common head and tail.
 */
#include "core/ListChange.h"

#include <algorithm>

namespace kvora {

ListChange ChangeBetween(const QStringList& before, const QStringList& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    // The tail is bounded by shorter - head so that tail and head never overlap; equal lists give
    // an empty change.
    while (tail < shorter - head &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    return {head, before.size() - head - tail, after.size() - head - tail};
}

} // namespace kvora
