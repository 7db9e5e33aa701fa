#pragma once

// Header only: the faults the tests put in the way of the file routines.

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace kvora::test {

// Whether the tests run as root, for whom a read-only folder or file is still writable.
inline bool IsRoot()
{
    return ::geteuid() == 0;
}

// Makes writes past the given size fail with "File too large", as on a full device, root's
// too, for as long as it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace kvora::test
