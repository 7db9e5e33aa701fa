#pragma once

// What the benchmarks that watch the real program on a display share: a private X server whose
// every drawing is reported, window captions, and medians.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kvora::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A private X server, started on the first display free, and a connection that hears of every
// top-level window created on it.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_server = ::fork();
        if (m_server == 0) {
            ::close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-ac", "-screen",
                     "0", "1280x1024x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // The server writes the number and then a line break, and ends when it cannot.
        std::string number;
        char c = 0;
        while (m_server > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (c != '\n' || number.empty())
            return;
        m_name = ":" + number;
        m_display = XOpenDisplay(m_name.c_str());
        int error = 0;
        if (!m_display || !XDamageQueryExtension(m_display, &m_damageEvent, &error)) {
            m_name.clear();
            return;
        }
        // Windows this connection watches may be gone before it asks about them.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XFlush(m_display);
    }
    ~PrivateDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }
    Display* display() const { return m_display; }
    int damageNotify() const { return m_damageEvent + XDamageNotify; }

private:
    pid_t m_server = -1;
    std::string m_name;
    Display* m_display = nullptr;
    int m_damageEvent = 0;
};

// Starts the program arguments name (its path first) on display x as an X client, with the
// variables of environment ("NAME=value") added and, when errorFile is given, its error output
// written there; the child's id, or -1 when it could not fork.
inline pid_t StartOnDisplay(const PrivateDisplay& x, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment,
                            const std::string& errorFile = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!errorFile.empty()) {
            const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (error >= 0)
                ::dup2(error, STDERR_FILENO);
        }
        ::setenv("DISPLAY", x.name().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        for (const std::string& variable : environment)
            ::putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

inline std::string WindowCaption(Display* display, Window window)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::string caption;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &left, &data) == Success &&
        data) {
        caption.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return caption;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace kvora::bench
