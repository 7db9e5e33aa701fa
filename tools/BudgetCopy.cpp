/*
 * Connects a tool window's store and refill callbacks to the budget's save and replace signals,
 * each run only while that window is visible.
 */
#include "tools/BudgetCopy.h"

#include "core/Budget.h"

#include <QWidget>

namespace kvora {

void keepCopyInStep(QWidget* window, Budget& budget, const std::function<void()>& store,
                    const std::function<void()>& refill)
{
    QObject::connect(&budget, &Budget::aboutToSave, window, [window, store] {
        if (window->isVisible())
            store();
    });
    QObject::connect(&budget, &Budget::replaced, window, [window, refill] {
        if (window->isVisible())
            refill();
    });
}

} // namespace kvora
