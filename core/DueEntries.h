#pragma once

#include "core/RegularPayments.h"

#include <QList>

namespace kvora {

struct AppContext;

// Adds occurrences of regular payments (each with the sum of this time) as ordinary entries,
// oldest first, each by the rule of its page, all as one step of "Отменить"; each added one is
// dealt with for good. One that its page's rule refuses (more spent or lent than the balance
// then) is reported with the page's message and stays due. How many were added.
int AddOccurrences(AppContext& app, QList<Occurrence> occurrences);
// Deals with occurrences for good without an entry, as one step of "Отменить".
void SkipOccurrences(AppContext& app, const QList<Occurrence>& occurrences);

// The day's due occurrences of the payments set to be added at once, added; how many.
int AddDueAtOnce(AppContext& app);

} // namespace kvora
