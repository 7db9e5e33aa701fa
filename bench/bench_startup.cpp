// Start-up: how long "kvora FILE" takes to draw its splash and its home page, and how much memory
// it holds, beside the two reference windows of reference_window: a bare Qt main window and one
// with a text label. The three programs are started in turn, Runs times each, on a display of the
// benchmark's own (Xvfb, no window manager). A window counts as drawn at the first damage the X
// server reports for it, that is when the program has put its first picture into it; the time
// runs from the fork. "ratio" is the median of the ratios of the runs started one after the
// other, "cpu_ratio" the same for the CPU time the program had used by then. The memory rows
// read /proc 3 s after the window was drawn: the resident memory then and the peak until then.
// The rows name the reference after a slash: "/ one-label" or "/ bare"; "home page, 4 KiB notes"
// is "kvora FILE" with a data file of 4 KiB of notes and every list full.
//
// The program notes the steps of its start ("kvora.startup" lines, see app/StartUpPhases.h); the
// "phase" rows give when each was reached, from the fork, beside the one-label window's drawing,
// so that a slower start names the step that grew.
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

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

using namespace kvora;
using namespace kvora::bench;

namespace {

constexpr int Runs = 21;
constexpr int MemoryRuns = 5;
constexpr auto MemoryDelay = std::chrono::seconds(3);
constexpr auto Patience = std::chrono::seconds(30);
// The home page's caption ends so; the splash is the program's first window.
const std::string HomeCaption = " - Talvenor Kvora";

// Milliseconds of CPU time all threads of pid have run, from the scheduler's statistics.
double CpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = ::opendir(tasks.c_str());
    if (!folder)
        return -1;
    double nanoseconds = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double running = 0;
        if (stat >> running)
            nanoseconds += running;
    }
    ::closedir(folder);
    return nanoseconds / 1e6;
}

// A line "Name:   value kB" of /proc/pid/status, in MiB; -1 when it cannot be read.
double StatusMiB(pid_t pid, const char* name)
{
    const qint64 bytes = StatusBytes(name, pid);
    return bytes < 0 ? -1 : double(bytes) / (1024 * 1024);
}

// One start of a program: when its first window and the window it waits for were drawn, in
// milliseconds from the fork, the CPU time it had used by then, and its memory after the delay.
struct Run
{
    double first = -1;
    double firstCpu = -1;
    double target = -1;
    double targetCpu = -1;
    double resident = -1;
    double peak = -1;
    // Milliseconds from the fork at which the program reached each step of its start.
    std::map<std::string, double> phases;
};

// The step the program notes last.
const std::string LastPhase = "home-drawn";

// The steps the program noted in errorFile, in milliseconds after start: lines
// "kvora.startup: <step> <monotonic ms>".
std::map<std::string, double> ReadPhases(const std::string& errorFile, Clock::time_point start)
{
    const double startMs = Milliseconds(start.time_since_epoch());
    std::map<std::string, double> phases;
    std::ifstream lines(errorFile);
    std::string category;
    std::string phase;
    double at = 0;
    while (lines >> category) {
        if (category == "kvora.startup:" && lines >> phase >> at)
            phases[phase] = at - startMs;
    }
    return phases;
}

// Starts arguments with environment added, waits until a window whose caption ends in
// captionEnd (any window when it is empty) has been drawn, then, with withMemory, for MemoryDelay
// more, and ends the program. Empty when the window did not come within Patience.
std::optional<Run> Start(PrivateDisplay& x, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, const std::string& captionEnd,
                         bool withMemory, const std::string& errorFile = {})
{
    Display* display = x.display();
    // Events left from the program before.
    XSync(display, False);
    while (XPending(display)) {
        XEvent stale;
        XNextEvent(display, &stale);
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = StartOnDisplay(x, arguments, environment, errorFile);
    if (child < 0)
        return std::nullopt;

    Run run;
    std::map<Window, bool> drawn;
    while (run.target < 0 && Clock::now() - start < Patience) {
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            ::poll(&connection, 1, 100);
            if (!XPending(display))
                continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Watched from its creation, so that no drawing comes before the watch.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == x.damageNotify()) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (drawn[damage.drawable])
                continue;
            drawn[damage.drawable] = true;
            const double at = Milliseconds(Clock::now() - start);
            const double cpu = CpuMilliseconds(child);
            if (run.first < 0) {
                run.first = at;
                run.firstCpu = cpu;
            }
            const std::string caption = WindowCaption(display, damage.drawable);
            if (captionEnd.empty() || (caption.size() >= captionEnd.size() &&
                                       caption.compare(caption.size() - captionEnd.size(),
                                                       captionEnd.size(), captionEnd) == 0)) {
                run.target = at;
                run.targetCpu = cpu;
            }
        }
    }
    // The program notes that its home page is drawn only once the picture has gone out, which
    // may be after the server has shown it.
    while (run.target >= 0 && !errorFile.empty() && Clock::now() - start < Patience &&
           ReadPhases(errorFile, start).count(LastPhase) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (run.target >= 0 && withMemory) {
        std::this_thread::sleep_for(MemoryDelay);
        run.resident = StatusMiB(child, "VmRSS");
        run.peak = StatusMiB(child, "VmHWM");
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (run.target < 0)
        return std::nullopt;
    if (!errorFile.empty())
        run.phases = ReadPhases(errorFile, start);
    return run;
}

// The runs of one comparison: the program's and each reference's, started in turn.
struct Comparison
{
    std::vector<Run> program;
    std::vector<Run> bare;
    std::vector<Run> label;
    std::string error;
};

// The program with a data file of notesBytes of notes in a scratch data folder, and the
// reference windows.
class Bench
{
public:
    Bench()
    {
        // The runtime folder is the user's own, as the system makes it.
        for (const char* folder : {"data", "run"}) {
            QDir(m_scratch.path()).mkpath(QLatin1String(folder));
            QFile::setPermissions(m_scratch.filePath(QLatin1String(folder)),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_environment = {"XDG_DATA_HOME=" + m_scratch.filePath("data").toStdString(),
                         "XDG_RUNTIME_DIR=" + m_scratch.filePath("run").toStdString()};
    }

    const Comparison& compare(qsizetype notesBytes, bool withMemory)
    {
        const auto key = std::make_pair(notesBytes, withMemory);
        auto found = m_comparisons.find(key);
        if (found == m_comparisons.end())
            found = m_comparisons.emplace(key, measure(notesBytes, withMemory)).first;
        return found->second;
    }

private:
    Comparison measure(qsizetype notesBytes, bool withMemory)
    {
        Comparison comparison;
        if (!m_display.ok()) {
            comparison.error = "no private display (Xvfb with the DAMAGE extension)";
            return comparison;
        }
        const std::optional<std::string> file = dataFile(notesBytes);
        if (!file) {
            comparison.error = "could not write the data file";
            return comparison;
        }
        const char* other = std::getenv("KVORA_BENCH_PROGRAM");
        const std::vector<std::string> program = {other ? other : KVORA_PROGRAM, *file};
        const std::vector<std::string> bare = {KVORA_REFERENCE_WINDOW, "bare"};
        const std::vector<std::string> label = {KVORA_REFERENCE_WINDOW, "label"};
        std::vector<std::string> programEnvironment = m_environment;
        programEnvironment.push_back("QT_LOGGING_RULES=kvora.startup.debug=true");
        const std::string phasesFile = m_scratch.filePath("phases.log").toStdString();
        const int runs = withMemory ? MemoryRuns : Runs;
        // One start of each first, unmeasured, so every program finds its libraries in memory.
        for (int i = -1; i < runs; ++i) {
            const std::optional<Run> ours =
                Start(m_display, program, programEnvironment, HomeCaption, withMemory, phasesFile);
            const std::optional<Run> bareRun =
                Start(m_display, bare, m_environment, {}, withMemory);
            const std::optional<Run> labelRun =
                withMemory ? Run{} : Start(m_display, label, m_environment, {}, false);
            if (!ours || !bareRun || !labelRun) {
                comparison.error = "a window was not drawn in time";
                return comparison;
            }
            if (i < 0)
                continue;
            comparison.program.push_back(*ours);
            comparison.bare.push_back(*bareRun);
            comparison.label.push_back(*labelRun);
        }
        return comparison;
    }

    std::optional<std::string> dataFile(qsizetype notesBytes)
    {
        const QString path = m_scratch.filePath(QStringLiteral("notes-%1.kv6").arg(notesBytes));
        SilentDialogs dialogs;
        NoProgress progress;
        AppContext app(dialogs, progress);
        app.budget.replaceRecord(MaximalRecord(notesBytes));
        app.budget.setAppDir(m_scratch.path() + QLatin1Char('/'));
        app.budget.setCurrentFile(path);
        SaveDataFile(app);
        if (!dialogs.messages.isEmpty() || app.budget.state().DataChanged)
            return std::nullopt;
        return path.toStdString();
    }

    QTemporaryDir m_scratch;
    std::vector<std::string> m_environment;
    PrivateDisplay m_display;
    std::map<std::pair<qsizetype, bool>, Comparison> m_comparisons;
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

// What is compared: a value of a run of the program beside the same of a reference's run.
enum class Reference
{
    Bare,
    Label
};

void ReportMedians(benchmark::State& state, const QString& what, const Comparison& comparison,
                   Reference reference, double Run::*value, double Run::*cpu)
{
    const std::vector<Run>& floors =
        reference == Reference::Bare ? comparison.bare : comparison.label;
    std::vector<double> ours, floor, ratios, cpuRatios;
    for (size_t i = 0; i < comparison.program.size(); ++i) {
        const Run& program = comparison.program[i];
        ours.push_back(program.*value);
        floor.push_back(floors[i].*value);
        ratios.push_back(program.*value / (floors[i].*value));
        if (cpu)
            cpuRatios.push_back(program.*cpu / (floors[i].*cpu));
    }
    ReportRow(state, what, Median(ours), Median(floor));
    state.counters["ratio"] = Median(ratios);
    if (cpu)
        state.counters["cpu_ratio"] = Median(cpuRatios);
}

QString Against(Reference reference)
{
    return reference == Reference::Bare ? QStringLiteral("bare") : QStringLiteral("one-label");
}

QString NotesSize(qsizetype bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024))
                                : QStringLiteral("%1 KiB").arg(bytes / 1024);
}

// One row of the table: what it says, the runs it reads and which of their values.
struct Row
{
    QString what;
    qsizetype notesBytes;
    bool withMemory;
    Reference reference;
    double Run::*value;
    double Run::*cpu; // null when the value has no CPU time beside it
};

// The step of the start-up a phase row reports, as the program names it, and what the row says.
struct PhaseRow
{
    std::string phase;
    QString what;
    qsizetype notesBytes;
};

void ReportPhase(benchmark::State& state, const PhaseRow& row)
{
    for (auto _ : state) {
        const Comparison& comparison = Shared().compare(row.notesBytes, false);
        if (!comparison.error.empty()) {
            state.SkipWithError(comparison.error.c_str());
            return;
        }
        std::vector<double> ours, floor, ratios;
        for (size_t i = 0; i < comparison.program.size(); ++i) {
            const auto found = comparison.program[i].phases.find(row.phase);
            if (found == comparison.program[i].phases.end()) {
                state.SkipWithError(("the program did not note " + row.phase).c_str());
                return;
            }
            ours.push_back(found->second);
            floor.push_back(comparison.label[i].target);
            ratios.push_back(found->second / comparison.label[i].target);
        }
        ReportRow(state, row.what, Median(ours), Median(floor));
        state.counters["ratio"] = Median(ratios);
    }
}

void Report(benchmark::State& state, const Row& row)
{
    for (auto _ : state) {
        const Comparison& comparison = Shared().compare(row.notesBytes, row.withMemory);
        if (!comparison.error.empty()) {
            state.SkipWithError(comparison.error.c_str());
            return;
        }
        ReportMedians(state, row.what, comparison, row.reference, row.value, row.cpu);
    }
}

void Register(const std::string& name, const Row& row)
{
    benchmark::RegisterBenchmark(("BM_StartUp/" + name).c_str(), Report, row)->Iterations(1);
}

void Register()
{
    constexpr qsizetype Small = 4 * 1024;
    for (const Reference reference : {Reference::Label, Reference::Bare}) {
        const std::string against = reference == Reference::Bare ? "/bare" : "/label";
        Register("SplashDrawn" + against,
                 {QStringLiteral("start-up: splash drawn / %1 (ms)").arg(Against(reference)), Small,
                  false, reference, &Run::first, &Run::firstCpu});
        for (const qsizetype notes : {Small, qsizetype(10 * 1024 * 1024)}) {
            Register("HomeDrawn/" + NotesSize(notes).remove(' ').toStdString() + against,
                     {QStringLiteral("start-up: home page, %1 notes / %2 (ms)")
                          .arg(NotesSize(notes), Against(reference)),
                      notes, false, reference, &Run::target, &Run::targetCpu});
        }
    }
    for (const qsizetype notes : {Small, qsizetype(10 * 1024 * 1024)}) {
        for (const char* phase : {"application-made", "splash-drawn", "home-built", "settings-read",
                                  "file-opened", "home-drawn"}) {
            const PhaseRow row{phase,
                               QStringLiteral("start-up phase %1, %2 notes / one-label (ms)")
                                   .arg(QLatin1String(phase), NotesSize(notes)),
                               notes};
            benchmark::RegisterBenchmark(
                ("BM_StartUpPhase/" + NotesSize(notes).remove(' ').toStdString() + "/" + phase)
                    .c_str(),
                ReportPhase, row)
                ->Iterations(1);
        }
    }
    Register("Resident", {QStringLiteral("start-up: resident memory at 3 s / bare (MiB)"), Small,
                          true, Reference::Bare, &Run::resident, nullptr});
    Register("Peak", {QStringLiteral("start-up: peak memory until 3 s / bare (MiB)"), Small, true,
                      Reference::Bare, &Run::peak, nullptr});
}

} // namespace

int main(int argc, char** argv)
{
    return kvora::bench::RunBenchmarks(argc, argv, Register);
}
