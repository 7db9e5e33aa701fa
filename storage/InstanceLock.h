#pragma once

#include <QString>

namespace kvora {

// The lock that keeps a second copy of the program from running beside the first: an advisory
// lock on a file, held as long as this object lives. The system drops it however the process
// ends, so a copy that crashed never blocks the next one; taking it writes nothing and never
// waits for the disk.
class InstanceLock
{
public:
    explicit InstanceLock(QString path) : m_path(std::move(path)) {}
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this object holds the lock now; false while another one holds it, or when the
    // file cannot be opened.
    bool tryLock();

private:
    QString m_path;
    int m_handle = -1;
};

} // namespace kvora
