#pragma once

#include <QStringList>

namespace kvora {

// Where a list of entries changed: after holds inserted entries at first in place of removed
// entries of before, and the rest of the two lists is the same. An operation, an undo, a
// correction or a clearing changes one such span of a history, so a view of its entries follows
// them by that span alone.
struct ListChange
{
    qsizetype first = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;

    bool isEmpty() const { return removed == 0 && inserted == 0; }
};

// The smallest one span in which after differs from before: the entries both start with and
// end with are left out. The record shares its entries' texts with the lists made of it, so the
// comparison mostly meets the same text twice and costs little.
ListChange ChangeBetween(const QStringList& before, const QStringList& after);

} // namespace kvora
