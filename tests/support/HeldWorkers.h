#pragma once

// Header only: the program's worker threads held, so a test sees a window while its work aside
// waits, whatever the speed of the machine.

#include <QSemaphore>
#include <QThreadPool>

namespace kvora::test {

// Keeps every thread of pool (the program's AppContext::workers) busy until release() or its end;
// work started aside meanwhile waits for a thread.
class HeldWorkers
{
public:
    explicit HeldWorkers(QThreadPool& pool) : m_pool(pool), m_threads(pool.maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i)
            m_pool.start([this] { m_gate.acquire(); });
    }
    ~HeldWorkers()
    {
        release();
        // The holders still touch the gate as they leave it.
        m_pool.waitForDone();
    }
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;

    void release()
    {
        m_gate.release(m_threads);
        m_threads = 0;
    }

private:
    QThreadPool& m_pool;
    QSemaphore m_gate;
    int m_threads;
};

} // namespace kvora::test
