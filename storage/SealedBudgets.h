#pragma once

#include <QString>

namespace kvora {

struct AppState;
class Budget;

// Which budgets were sealed, remembered in the settings (SealedBudgets) by a digest of each one's
// full path alone: nothing of the password or the budget. A budget that was sealed and now opens
// in the original cipher or plain has been replaced, by an old copy or by someone who wants the
// weak cipher, and the user is told.

// The digest a budget's path is remembered by.
QString SealedBudgetMark(const QString& path);
// Records whether the budget at CurrentFile is sealed as it now stands on disk (FileCrypted and
// FileFormat as it was last opened or saved); true when the settings then need writing.
bool RememberSealing(Budget& budget);
// True when the budget at CurrentFile was remembered as sealed but is not sealed now.
bool WasSealedBefore(const AppState& state);

} // namespace kvora
