#pragma once

#include "core/Budget.h"
#include "core/Dialogs.h"
#include "core/SealCosts.h"

#include <QDateTime>
#include <QThreadPool>
#include <functional>

namespace kvora {

// The budget of a run with the seams it is shown through: the dialogs, the progress window and
// the clock of the dates written. The application object owns it; tests make their own.
struct AppContext
{
    AppContext(Dialogs& d, Progress& p) : dialogs(d), progress(p) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Budget budget;
    Dialogs& dialogs;
    Progress& progress;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // What a save of a sealed file spends on deriving its key; tests make it cheap.
    SealCosts sealCosts = DefaultSealCosts;
    // The threads a window's long content is computed on (WorkAside): apart from Qt's global
    // pool, with whose threads Qt draws, so no window waits for another's content to draw.
    QThreadPool workers;
};

} // namespace kvora
