#pragma once

#include "core/HistoryKind.h"

#include <QString>
#include <QStringList>

namespace kvora {

struct AppContext;

// Corrections of one kept entry, slot or archive. Each asks first, with "Нет" the default; where
// the entry's sum changes or the entry goes, it asks whether the balance follows; then it is one
// step the user can take back. The entry is named by its index among HistoryList::allEntries()
// and by its text as the window showed it: when the record no longer holds that text there,
// nothing changes. False when nothing changed.

// fields are the typed texts in the order of the history's field names. A changed sum must read
// as a number (above zero but for an earlier balance) and is kept as the program writes numbers;
// a changed date must not be empty.
bool ChangeEntry(AppContext& app, HistoryKind kind, qsizetype index, const QString& shown,
                 const QStringList& fields);
bool RemoveEntry(AppContext& app, HistoryKind kind, qsizetype index, const QString& shown);

} // namespace kvora
