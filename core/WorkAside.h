#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

namespace kvora {

// A long computation of a window's content run on a pool of threads (AppContext::workers), its
// result handed to the window on the window's own thread, so the window shows at once and stays
// drawn while it fills. The window holds the WorkAside: a newer start or the window's end tells the
// work still running to stop, and its result is then dropped.
class WorkAside
{
public:
    explicit WorkAside(QThreadPool& threads) : m_threads(threads) {}
    ~WorkAside() { stop(); }
    WorkAside(const WorkAside&) = delete;
    WorkAside& operator=(const WorkAside&) = delete;

    // Runs work(stop) aside, then done(result) on receiver's thread unless receiver is gone, or
    // another start or stop came first. work reads only what it was given.
    template <typename Result>
    void start(QObject* receiver, std::function<Result(const std::atomic_bool&)> work,
               std::function<void(Result)> done)
    {
        stop();
        auto stopped = std::make_shared<std::atomic_bool>(false);
        m_stopped = stopped;
        m_running = true;
        QPointer<QObject> alive(receiver);
        m_threads.start(
            [this, alive, stopped, work = std::move(work), done = std::move(done)]() mutable {
                auto result = std::make_shared<Result>(work(*stopped));
                // Handed over through the application, which outlives every window: receiver may go
                // while the result is on its way, and is looked at on its own thread only.
                QCoreApplication* application = QCoreApplication::instance();
                if (!application)
                    return;
                QMetaObject::invokeMethod(
                    application,
                    [this, alive, stopped, result, done = std::move(done)] {
                        if (!alive || stopped->load())
                            return;
                        m_running = false;
                        done(std::move(*result));
                    },
                    Qt::QueuedConnection);
            });
    }

    bool isRunning() const { return m_running; }

    void stop()
    {
        if (m_stopped)
            m_stopped->store(true);
        m_stopped.reset();
        m_running = false;
    }

private:
    QThreadPool& m_threads;
    std::shared_ptr<std::atomic_bool> m_stopped;
    bool m_running = false;
};

} // namespace kvora
