#include "storage/InstanceLock.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kvora {

InstanceLock::~InstanceLock()
{
    // Closing the file drops the lock; the file stays for the next copy to lock.
    if (m_handle >= 0)
        ::close(m_handle);
}

bool InstanceLock::tryLock()
{
    if (m_handle >= 0)
        return true;
    const int handle =
        ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0)
        return false;
    // Locks of separate opens exclude each other even within one process.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        ::close(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

} // namespace kvora
