#pragma once

#include "core/Dialogs.h"

#include <QString>
#include <functional>

namespace kvora {

// The progress seam of the program. The window that gave the command is disabled, drawn so, and
// the pointer is busy from the command's start to its end. The command's calls go on to the
// progress window only when the command still runs ShowDelay after it began with its bar not yet
// full, and from then on at most once every UpdateInterval. A short load or save thus never draws
// the window nor lets pending events run, and a long one does not wait for the screen at each of
// its steps.
class DelayedProgress : public Progress
{
public:
    // Milliseconds of a clock that never goes back.
    using Clock = std::function<qint64()>;
    static constexpr qint64 ShowDelay = 150;
    static constexpr qint64 UpdateInterval = 30;

    // window is asked for when it is first shown; without a clock, the system's monotonic one.
    explicit DelayedProgress(std::function<Progress&()> window, Clock clock = {});

    void ShowProgress(QObject* owner, const QString& status) override;
    void SetProgress(int maximum, int value) override;
    void HideProgress(QObject* owner) override;
    // Long by nature (a key derivation): the window shows at once, not after ShowDelay.
    void RunAside(const std::function<void()>& work) override;

private:
    std::function<Progress&()> m_window;
    Clock m_clock;
    QObject* m_owner = nullptr;
    // Between ShowProgress and HideProgress.
    bool m_running = false;
    QString m_status;
    qint64 m_started = 0;
    qint64 m_updated = 0;
    bool m_shown = false;
    // The bar's last state, and whether the window has not shown it yet.
    int m_maximum = 0;
    int m_value = 0;
    bool m_behind = false;
};

} // namespace kvora
