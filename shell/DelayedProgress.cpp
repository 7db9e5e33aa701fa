#include "shell/DelayedProgress.h"

#include <QApplication>
#include <QWidget>
#include <chrono>

namespace kvora {

DelayedProgress::DelayedProgress(std::function<Progress&()> window, Clock clock)
    : m_window(std::move(window)), m_clock(std::move(clock))
{
    if (!m_clock) {
        m_clock = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        };
    }
}

void DelayedProgress::ShowProgress(QObject* owner, const QString& status)
{
    // The busy pointer is the application's: a disabled window would drop a pointer of its own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (auto* window = qobject_cast<QWidget*>(owner)) {
        window->setEnabled(false);
        // The command holds the event loop until it ends: the window is drawn disabled now, so
        // the user sees at once that the command was taken.
        window->repaint();
    }
    m_owner = owner;
    m_running = true;
    m_status = status;
    m_started = m_clock();
    m_shown = false;
    m_behind = false;
}

void DelayedProgress::SetProgress(int maximum, int value)
{
    m_maximum = maximum;
    m_value = value;
    m_behind = true;
    const qint64 now = m_clock();
    if (!m_shown) {
        // A full bar is work already done: a window shown for it would only flash.
        if (now - m_started < ShowDelay || value >= maximum)
            return;
        m_window().ShowProgress(m_owner, m_status);
        m_shown = true;
    } else if (now - m_updated < UpdateInterval) {
        return;
    }
    m_window().SetProgress(maximum, value);
    m_updated = now;
    m_behind = false;
}

void DelayedProgress::RunAside(const std::function<void()>& work)
{
    if (m_running && !m_shown) {
        m_window().ShowProgress(m_owner, m_status);
        m_shown = true;
        m_updated = m_clock();
    }
    m_window().RunAside(work);
}

void DelayedProgress::HideProgress(QObject* owner)
{
    m_running = false;
    if (m_shown) {
        // The window goes with the bar where the work left it: full after a load.
        if (m_behind)
            m_window().SetProgress(m_maximum, m_value);
        m_window().HideProgress(owner);
        m_shown = false;
    }
    if (auto* window = qobject_cast<QWidget*>(owner))
        window->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

} // namespace kvora
