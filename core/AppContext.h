#pragma once

#include "AppState.h"
#include "Dialogs.h"
#include "UserData.h"

#include <QDateTime>
#include <functional>

namespace kvora {

// Points where the windows join in routines that know nothing of windows.
struct AppHooks
{
    // Copies the record into the home page's value labels.
    std::function<void()> refreshHomeLabels;
    // Hands the open notebook's text and the open phone book's lists to the record.
    std::function<void()> storeToolWindowEdits;
    // Closes the notebook window when it is open.
    std::function<void()> closeNotebook;
    // Refills the open phone book and notebook from the record, once another file has
    // replaced it, so their copies of the last file never reach the new one.
    std::function<void()> refreshToolWindows;
};

// The one budget record and program state of a run, with the seams they are shown through.
// The application object owns it; tests make their own.
struct AppContext
{
    AppContext(Dialogs& d, Progress& p) : dialogs(d), progress(p) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    UserData data;
    AppState state;
    Dialogs& dialogs;
    Progress& progress;
    AppHooks hooks;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    void refreshHomeLabels() const
    {
        if (hooks.refreshHomeLabels)
            hooks.refreshHomeLabels();
    }
    void storeToolWindowEdits() const
    {
        if (hooks.storeToolWindowEdits)
            hooks.storeToolWindowEdits();
    }
    void refreshToolWindows() const
    {
        if (hooks.refreshToolWindows)
            hooks.refreshToolWindows();
    }
};

} // namespace kvora
