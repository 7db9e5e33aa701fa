// Feedback: how soon the program shows that it took a command, and when it has drawn the command's
// outcome, beside reference_window doing the same thing. The program and the reference run in
// turn, Runs times each, on a display of the benchmark's own (Xvfb, no window manager); the
// benchmark types with XTest and closes windows as a window manager does (WM_DELETE_WINDOW). From
// the input it times the first visible change (a drawing the X server reports, or a window mapped
// or unmapped; a caret's blink does not count) and the last one before the screen stands still
// for Quiet once the command's outcome is there and the program answers again: a program may
// draw its sign at once and then work for longer than Quiet without drawing, so once the screen
// is still the benchmark pings the program's main window (_NET_WM_PING, which a Qt program
// answers from its event loop) and waits for the answer and for Quiet after it. "ratio" is the
// median of the ratios of the runs started one after the other; "load" the mean load average of the
// machine meanwhile.
//
// The commands: opening a sealed budget (the password typed, Enter), and with 10 and 64 MiB of
// notes, opening the notebook (its button), closing it untouched and after a typed letter, and
// leaving with those changes unsaved: the question, then Enter for "Да" until the next question.
// With notes it also reads the program's memory from /proc: resident once the notebook is open,
// and the peak over the whole run.
//
// The program runs with its data folder and lock in a scratch folder (XDG_DATA_HOME,
// XDG_RUNTIME_DIR), never the user's. KVORA_BENCH_PROGRAM names another build of it to measure,
// for example one made before a change.

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "storage/Saving.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// After Qt's headers: Xlib's macros would rename their names.
#include "PrivateDisplay.h"

#include <X11/keysym.h>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <string>

using namespace kvora;
using namespace kvora::bench;

namespace {

constexpr int Runs = 3;
constexpr auto Quiet = std::chrono::milliseconds(400);
constexpr auto Patience = std::chrono::seconds(180);
const std::string HomeCaptionEnd = " - Talvenor Kvora";
const std::string NotebookCaption = "Записная книжка";
const std::string ProgressCaption = "Пожалуйста, подождите...";
const QString Password = QStringLiteral("kvora7");
// A caret's blink draws a bar this narrow; anything wider is a change the user sees.
constexpr int CaretWidth = 3;
// A point on the home page's "Записная книжка" button, from the window's corner.
constexpr int NotebookButtonX = 76;
constexpr int NotebookButtonY = 170;

// The one-minute load average of the machine.
double LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double load = -1;
    loadavg >> load;
    return load;
}

// XTest's key presses and clicks, from the library the X clients use, loaded when the benchmark
// runs.
class Keyboard
{
public:
    explicit Keyboard(Display* display) : m_display(display)
    {
        if (void* library = ::dlopen("libXtst.so.6", RTLD_NOW)) {
            m_fake = reinterpret_cast<FakeKey>(::dlsym(library, "XTestFakeKeyEvent"));
            m_click = reinterpret_cast<FakeKey>(::dlsym(library, "XTestFakeButtonEvent"));
        }
    }
    // The library stays: the display's connection calls into it as it closes.
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    bool ok() const { return m_fake && m_click; }
    void key(KeySym symbol, bool down)
    {
        m_fake(m_display, XKeysymToKeycode(m_display, symbol), down, 0);
        XFlush(m_display);
    }

    // The pointer's first button.
    void button(bool down)
    {
        m_click(m_display, 1, down, 0);
        XFlush(m_display);
    }

private:
    using FakeKey = int (*)(Display*, unsigned int, int, unsigned long);
    Display* m_display;
    FakeKey m_fake = nullptr;
    FakeKey m_click = nullptr;
};

// What the screen did: a drawing, a window mapped or unmapped, at ms after the watch began.
struct Change
{
    enum Kind
    {
        Drawn,
        Mapped,
        Unmapped
    } kind;
    Window window;
    double ms;
};

// Watches every top-level window of the private display and sends the user's input.
class Screen
{
public:
    explicit Screen(PrivateDisplay& x) : m_x(x), m_keyboard(x.display())
    {
        Display* display = m_x.display();
        if (!display)
            return;
        m_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        m_ping = XInternAtom(display, "_NET_WM_PING", False);
        // A Qt program sends its answers to pings to the root window as a structure event.
        XSelectInput(display, DefaultRootWindow(display),
                     SubstructureNotifyMask | StructureNotifyMask);
        XFlush(display);
    }

    bool ok() const { return m_x.ok() && m_keyboard.ok(); }

    // Runs input, then watches until done holds for the changes since and the screen has then
    // stood still for Quiet, and, when answering names a window of the program, until the program
    // has answered a ping sent then and the screen has stood still for Quiet after it; empty when
    // that did not come within Patience.
    std::optional<std::vector<Change>> respond(const std::function<void()>& input,
                                               const std::function<bool(const Screen&)>& done,
                                               Window answering = None)
    {
        settle();
        m_changes.clear();
        m_start = Clock::now();
        input();
        Clock::time_point lastChange = m_start;
        bool pinged = false;
        m_answered = answering == None;
        while (Clock::now() - m_start < Patience) {
            const bool finished = done(*this);
            if (finished && Clock::now() - lastChange >= Quiet) {
                if (m_answered)
                    return m_changes;
                if (!pinged)
                    ping(answering);
                pinged = true;
            }
            const size_t before = m_changes.size();
            const bool answeredBefore = m_answered;
            pump(std::chrono::milliseconds(20));
            if (m_changes.size() > before || m_answered != answeredBefore)
                lastChange = Clock::now();
        }
        return std::nullopt;
    }

    // The first window whose caption ends in end and that was drawn since the watch began.
    Window drawn(const std::string& end) const
    {
        for (const Change& change : m_changes) {
            const std::string& name = caption(change.window);
            if (change.kind == Change::Drawn && name.size() >= end.size() &&
                name.compare(name.size() - end.size(), end.size(), end) == 0)
                return change.window;
        }
        return None;
    }
    // The window mapped last since the watch began, when it is still mapped and has been drawn
    // since, and its caption is not the progress window's.
    Window newestShown() const
    {
        Window newest = None;
        bool drawnSince = false;
        for (const Change& change : m_changes) {
            if (change.kind == Change::Mapped) {
                newest = change.window;
                drawnSince = false;
            } else if (change.window == newest) {
                drawnSince = change.kind == Change::Drawn;
                if (change.kind == Change::Unmapped)
                    newest = None;
            }
        }
        if (!drawnSince || caption(newest) == ProgressCaption)
            return None;
        return newest;
    }
    bool unmapped(Window window) const
    {
        return std::any_of(m_changes.begin(), m_changes.end(), [window](const Change& change) {
            return change.kind == Change::Unmapped && change.window == window;
        });
    }

    void focus(Window window)
    {
        XSetInputFocus(m_x.display(), window, RevertToParent, CurrentTime);
        XFlush(m_x.display());
        settle();
    }
    void type(KeySym symbol, bool withShift = false)
    {
        if (withShift)
            m_keyboard.key(XK_Shift_L, true);
        m_keyboard.key(symbol, true);
        m_keyboard.key(symbol, false);
        if (withShift)
            m_keyboard.key(XK_Shift_L, false);
    }
    void key(KeySym symbol, bool down) { m_keyboard.key(symbol, down); }
    // What a window manager sends when the user closes a window.
    void close(Window window)
    {
        Display* display = m_x.display();
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    const std::string& caption(Window window) const
    {
        auto found = m_captions.find(window);
        if (found == m_captions.end())
            found = m_captions.emplace(window, WindowCaption(m_x.display(), window)).first;
        return found->second;
    }
    // Puts the pointer at x, y of window.
    void point(Window window, int x, int y)
    {
        XWarpPointer(m_x.display(), None, window, 0, 0, 0, 0, x, y);
        XFlush(m_x.display());
        settle();
    }
    void button(bool down) { m_keyboard.button(down); }
    // Lets what the last input started be handled and drawn.
    void settle() { pump(std::chrono::milliseconds(150)); }

private:
    void ping(Window window)
    {
        Display* display = m_x.display();
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(m_ping);
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = long(window);
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

    void pump(std::chrono::milliseconds span)
    {
        Display* display = m_x.display();
        const Clock::time_point until = Clock::now() + span;
        while (Clock::now() < until) {
            if (!XPending(display)) {
                pollfd connection{ConnectionNumber(display), POLLIN, 0};
                ::poll(&connection, 1, 5);
                continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            const double at = Milliseconds(Clock::now() - m_start);
            if (event.type == CreateNotify) {
                // A window of a new program may reuse the number of one gone.
                m_captions.erase(event.xcreatewindow.window);
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
                XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
                XFlush(display);
            } else if (event.type == PropertyNotify) {
                // A caption changes after the window is shown: the home page's names the file.
                m_captions.erase(event.xproperty.window);
            } else if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display)) {
                note({Change::Mapped, event.xmap.window, at});
            } else if (event.type == UnmapNotify &&
                       event.xunmap.event == DefaultRootWindow(display)) {
                note({Change::Unmapped, event.xunmap.window, at});
            } else if (event.type == ClientMessage &&
                       event.xclient.window == DefaultRootWindow(display) &&
                       event.xclient.message_type == m_protocols &&
                       Atom(event.xclient.data.l[0]) == m_ping) {
                m_answered = true;
            } else if (event.type == m_x.damageNotify()) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (damage.area.width > CaretWidth && damage.area.height > CaretWidth)
                    note({Change::Drawn, damage.drawable, at});
            }
        }
    }
    void note(const Change& change) { m_changes.push_back(change); }

    PrivateDisplay& m_x;
    Keyboard m_keyboard;
    Clock::time_point m_start = Clock::now();
    std::vector<Change> m_changes;
    Atom m_protocols = None;
    Atom m_ping = None;
    // Whether the program answered the last ping.
    bool m_answered = true;
    mutable std::map<Window, std::string> m_captions;
};

// From the input to the first visible change and to the last, in milliseconds.
struct Response
{
    double first = -1;
    double last = -1;
};

Response Timed(const std::vector<Change>& changes)
{
    Response response;
    if (!changes.empty()) {
        response.first = changes.front().ms;
        response.last = changes.back().ms;
    }
    return response;
}

// The commands measured, in the order a run gives them.
enum Command
{
    SealedOpen,
    NotebookOpen,
    NotebookClose,
    NotebookCloseEdited,
    LeaveQuestion,
    LeaveSave,
    Commands
};

// One run's responses, and with notes the program's memory: resident once the notebook is open,
// and its peak over the run, in MiB.
struct Session
{
    std::map<Command, Response> responses;
    double residentMiB = 0;
    double peakMiB = 0;
};

// The figure of /proc/PID/status named field (in kB there), in MiB; 0 when it cannot be read.
double StatusMiB(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::atof(line.c_str() + field.size() + 1) / 1024;
    }
    return 0;
}

// A program started on the private display with environment added, ended when it goes.
class Started
{
public:
    Started(PrivateDisplay& x, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment)
        : m_pid(StartOnDisplay(x, arguments, environment))
    {}
    ~Started()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// One run with a sealed budget: the password typed, Enter until the home page is drawn.
std::optional<Session> RunSealed(Screen& screen, PrivateDisplay& x,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment)
{
    std::optional<Started> program;
    const auto shown = screen.respond([&] { program.emplace(x, arguments, environment); },
                                      [](const Screen& s) { return s.newestShown(); });
    if (!shown)
        return std::nullopt;
    screen.focus(screen.newestShown());
    for (const QChar c : Password)
        screen.type(KeySym(c.unicode()));
    const auto opened = screen.respond([&screen] { screen.type(XK_Return); },
                                       [](const Screen& s) { return s.drawn(HomeCaptionEnd); });
    if (!opened)
        return std::nullopt;
    return Session{{{SealedOpen, Timed(*opened)}}};
}

// One run with a budget of notes: the notebook opened and closed untouched, opened, edited and
// closed, then the home page closed: the question, and Enter on it until the next question.
std::optional<Session> RunNotes(Screen& screen, PrivateDisplay& x,
                                const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment)
{
    std::optional<Started> program;
    Session session;
    const auto started = screen.respond([&] { program.emplace(x, arguments, environment); },
                                        [](const Screen& s) { return s.drawn(HomeCaptionEnd); });
    if (!started)
        return std::nullopt;
    const Window home = screen.drawn(HomeCaptionEnd);
    // The notebook's button, where the page and the reference have a button.
    screen.point(home, NotebookButtonX, NotebookButtonY);
    const auto openNotebook = [&screen, home]() -> std::optional<std::vector<Change>> {
        screen.button(true);
        screen.settle();
        return screen.respond([&screen] { screen.button(false); },
                              [](const Screen& s) { return s.drawn(NotebookCaption); }, home);
    };
    auto opened = openNotebook();
    if (!opened)
        return std::nullopt;
    session.responses[NotebookOpen] = Timed(*opened);
    session.residentMiB = StatusMiB(program->pid(), "VmRSS");
    Window notebook = screen.drawn(NotebookCaption);
    auto closed =
        screen.respond([&] { screen.close(notebook); },
                       [notebook](const Screen& s) { return s.unmapped(notebook); }, home);
    if (!closed)
        return std::nullopt;
    session.responses[NotebookClose] = Timed(*closed);

    if (!openNotebook())
        return std::nullopt;
    notebook = screen.drawn(NotebookCaption);
    screen.focus(notebook);
    screen.type(XK_x);
    closed = screen.respond([&] { screen.close(notebook); },
                            [notebook](const Screen& s) { return s.unmapped(notebook); }, home);
    if (!closed)
        return std::nullopt;
    session.responses[NotebookCloseEdited] = Timed(*closed);

    const auto asked = screen.respond([&] { screen.close(home); },
                                      [](const Screen& s) { return s.newestShown(); }, home);
    if (!asked)
        return std::nullopt;
    session.responses[LeaveQuestion] = Timed(*asked);
    const Window question = screen.newestShown();
    screen.focus(question);
    const auto saved = screen.respond([&screen] { screen.type(XK_Return); },
                                      [question](const Screen& s) {
                                          const Window next = s.newestShown();
                                          return next != None && next != question;
                                      },
                                      home);
    if (!saved)
        return std::nullopt;
    session.responses[LeaveSave] = Timed(*saved);
    session.peakMiB = StatusMiB(program->pid(), "VmHWM");
    return session;
}

// The runs of one kind, the program's and the reference's in turn.
struct Comparison
{
    std::vector<Session> program;
    std::vector<Session> reference;
    double load = 0;
    std::string error;
};

class Bench
{
public:
    Bench() : m_screen(m_display)
    {
        for (const char* folder : {"data", "run"}) {
            QDir(m_scratch.path()).mkpath(QLatin1String(folder));
            QFile::setPermissions(m_scratch.filePath(QLatin1String(folder)),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_environment = {"XDG_DATA_HOME=" + m_scratch.filePath("data").toStdString(),
                         "XDG_RUNTIME_DIR=" + m_scratch.filePath("run").toStdString(),
                         "LANG=ru_RU.UTF-8"};
    }

    // notesBytes 0 measures the sealed open.
    const Comparison& compare(qsizetype notesBytes)
    {
        auto found = m_comparisons.find(notesBytes);
        if (found == m_comparisons.end())
            found = m_comparisons.emplace(notesBytes, measure(notesBytes)).first;
        return found->second;
    }

private:
    Comparison measure(qsizetype notesBytes)
    {
        Comparison comparison;
        if (!m_screen.ok()) {
            comparison.error = "no private display (Xvfb with DAMAGE) or no XTest";
            return comparison;
        }
        const bool sealed = notesBytes == 0;
        const QString budget = m_scratch.filePath(QStringLiteral("budget-%1.kv6").arg(notesBytes));
        const QString text = m_scratch.filePath(QStringLiteral("notes-%1.txt").arg(notesBytes));
        if (!write(budget, text, sealed ? 4 * 1024 : notesBytes, sealed)) {
            comparison.error = "could not write the data files";
            return comparison;
        }
        const char* other = std::getenv("KVORA_BENCH_PROGRAM");
        const std::vector<std::string> program = {other ? other : KVORA_PROGRAM,
                                                  budget.toStdString()};
        const std::vector<std::string> reference = {KVORA_REFERENCE_WINDOW,
                                                    sealed ? "sealed" : "notes",
                                                    (sealed ? budget : text).toStdString()};
        const auto run = sealed ? RunSealed : RunNotes;
        for (int i = 0; i < Runs; ++i) {
            const std::optional<Session> ours = run(m_screen, m_display, program, m_environment);
            const std::optional<Session> floor = run(m_screen, m_display, reference, m_environment);
            if (!ours || !floor) {
                comparison.error =
                    std::string(ours ? "the reference" : "the program") + " did not answer in time";
                return comparison;
            }
            comparison.program.push_back(*ours);
            comparison.reference.push_back(*floor);
            comparison.load += LoadAverage() / Runs;
        }
        return comparison;
    }

    // The budget (sealed with Password, or plain) and the same notes as the editor holds them.
    bool write(const QString& budget, const QString& text, qsizetype notesBytes, bool sealed)
    {
        SilentDialogs dialogs;
        NoProgress progress;
        AppContext app(dialogs, progress);
        app.budget.replaceRecord(MaximalRecord(notesBytes));
        app.budget.setAppDir(m_scratch.path() + QLatin1Char('/'));
        app.budget.setCurrentFile(budget);
        app.budget.setProtection(sealed ? Password : QString(), CipherFormat::Sealed);
        if (!SaveDataFile(app) || !dialogs.messages.isEmpty())
            return false;
        QFile out(text);
        return out.open(QIODevice::WriteOnly) &&
               out.write(QString(app.budget.data().notes)
                             .replace(QStringLiteral("\r\n"), "\n")
                             .toUtf8()) >= 0;
    }

    QTemporaryDir m_scratch;
    std::vector<std::string> m_environment;
    PrivateDisplay m_display;
    Screen m_screen;
    std::map<qsizetype, Comparison> m_comparisons;
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

struct Row
{
    QString what;
    qsizetype notesBytes;
    std::function<double(const Session&)> value;
};

void Report(benchmark::State& state, const Row& row)
{
    for (auto _ : state) {
        const Comparison& comparison = Shared().compare(row.notesBytes);
        if (!comparison.error.empty()) {
            state.SkipWithError(comparison.error.c_str());
            return;
        }
        std::vector<double> ours, floor, ratios;
        for (size_t i = 0; i < comparison.program.size(); ++i) {
            const double mine = row.value(comparison.program[i]);
            const double theirs = row.value(comparison.reference[i]);
            ours.push_back(mine);
            floor.push_back(theirs);
            ratios.push_back(mine / theirs);
        }
        ReportRow(state, row.what, Median(ours), Median(floor));
        state.counters["ratio"] = Median(ratios);
        state.counters["load"] = comparison.load;
    }
}

void Register()
{
    const auto add = [](const std::string& name, const QString& what, qsizetype notes,
                        Command command) {
        for (const auto& [suffix, value, words] :
             {std::tuple{"/First", &Response::first, "first change"},
              std::tuple{"/Last", &Response::last, "last redraw"}}) {
            benchmark::RegisterBenchmark(
                ("BM_Feedback/" + name + suffix).c_str(), Report,
                Row{QStringLiteral("%1: %2 / bare Qt (ms)").arg(what, QLatin1String(words)), notes,
                    [command, value](const Session& s) { return s.responses.at(command).*value; }})
                ->Iterations(1);
        }
    };
    const auto addMemory = [](const std::string& name, const QString& what, qsizetype notes,
                              double Session::*value) {
        benchmark::RegisterBenchmark(("BM_Feedback/" + name).c_str(), Report,
                                     Row{what + QStringLiteral(" / bare Qt (MiB)"), notes,
                                         [value](const Session& s) { return s.*value; }})
            ->Iterations(1);
    };
    add("SealedOpen", QStringLiteral("open sealed budget"), 0, SealedOpen);
    for (const int mib : {10, 64}) {
        const qsizetype notes = qsizetype(mib) * 1024 * 1024;
        const std::string size = std::to_string(mib) + "MiB";
        const QString in = QStringLiteral(", %1 MiB").arg(mib);
        add("NotebookOpen/" + size, "open notebook" + in, notes, NotebookOpen);
        add("NotebookClose/" + size, "close notebook untouched" + in, notes, NotebookClose);
        add("NotebookCloseEdited/" + size, "close notebook edited" + in, notes,
            NotebookCloseEdited);
        add("LeaveQuestion/" + size, "leave unsaved: question" + in, notes, LeaveQuestion);
        add("LeaveSave/" + size, "leave unsaved: Да until exit question" + in, notes, LeaveSave);
        addMemory("NotebookMemory/" + size + "/Resident", "resident, notebook open" + in, notes,
                  &Session::residentMiB);
        addMemory("NotebookMemory/" + size + "/Peak", "peak over the notebook's run" + in, notes,
                  &Session::peakMiB);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return kvora::bench::RunBenchmarks(argc, argv, Register);
}
