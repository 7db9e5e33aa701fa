#pragma once

#include "AppState.h"
#include "UserData.h"

#include <QObject>

namespace kvora {

// The one budget record of a run and the program state beside it. Pages, tools and storage read
// and change the fields directly; whoever changes what the windows show says so here, and the
// windows that show it follow the signals instead of being called by name.
class Budget : public QObject
{
    Q_OBJECT

public:
    UserData data;
    AppState state;

    // Emits changed(): a fund operation, a new name or unit, a cleared history.
    void notifyChanged();
    // Emits changed(), then replaced(): an opened or created file's record took this one's place.
    void notifyReplaced();
    // Emits aboutToSave(): a save is about to write the record.
    void notifyAboutToSave();

Q_SIGNALS:
    // The name, the balance, the unit or a history changed.
    void changed();
    // Another file's record took this one's place; what windows hold of the last file belongs
    // to it no more.
    void replaced();
    // A save is about to write the record: windows that edit copies of its fields hand them over
    // now, so the save writes what the user sees.
    void aboutToSave();
};

} // namespace kvora
