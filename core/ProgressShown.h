#pragma once

#include "core/Dialogs.h"

#include <QString>

namespace kvora {

// Shows the progress window's status over owner while it lives, so an exception takes the window
// down too.
class ProgressShown
{
public:
    ProgressShown(Progress& progress, QObject* owner, const QString& status)
        : m_progress(progress), m_owner(owner)
    {
        m_progress.ShowProgress(m_owner, status);
    }
    ~ProgressShown() { m_progress.HideProgress(m_owner); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    Progress& m_progress;
    QObject* m_owner;
};

} // namespace kvora
