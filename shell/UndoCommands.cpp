/*
 * Undoes the budget's last undoable operation only after the user confirms a question that names
 * it; it does nothing when there is nothing to undo.
 */
#include "shell/UndoCommands.h"

#include "core/AppContext.h"

namespace kvora {

void UndoLastOperation(AppContext& app)
{
    if (!app.budget.canUndo())
        return;
    if (app.dialogs.question(QStringLiteral("Отменить последнюю операцию: ") +
                                 app.budget.undoDescription() + QLatin1Char('?'),
                             MsgIcon::Information, DefaultButton::No))
        app.budget.undo();
}

} // namespace kvora
