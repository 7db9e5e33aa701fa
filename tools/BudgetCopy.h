#pragma once

#include <functional>

class QWidget;

namespace kvora {

class Budget;

// For a tool window that edits its own copy of record fields: while the window is shown, a save
// about to write the record first takes the copy (store), and another file's record replaces the
// copy (refill). A closed window that waits for its deletion holds nothing the record needs.
void keepCopyInStep(QWidget* window, Budget& budget, const std::function<void()>& store,
                    const std::function<void()>& refill);

} // namespace kvora
