#pragma once

// What the benchmarks share: the silent seams, the largest record the program holds, and timing of
// a routine beside its floor.

#include "CheapSealCosts.h"
#include "SilentDialogs.h"
#include "core/AppContext.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace kvora::bench {

// Silent seams: a failure a routine reports stays in SilentDialogs::messages, so the benchmark
// can stop on it.
using test::CheapSealCosts;
using test::NoProgress;
using test::SilentDialogs;

inline QString Notes(qsizetype bytes)
{
    const QString paragraph =
        QStringLiteral("Записать расходы за неделю, проверить остаток и отложить на отпуск.\r\n"
                       "Ёлочные игрушки купить в следующем году; телефон мастера p7=нет.\r\n"
                       "\r\n");
    QString notes;
    notes.reserve(bytes + paragraph.size());
    while (notes.size() < bytes)
        notes += paragraph;
    return notes;
}

inline UserData MaximalRecord(qsizetype notesBytes)
{
    UserData data;
    data.name = QStringLiteral("Иван Петрович Сидоров");
    data.bal = 1234567.89;
    data.iecap = QStringLiteral("рубли");
    data.ieshort = QStringLiteral("р.");
    data.notes = Notes(notesBytes);
    const QString date = QStringLiteral("24.03.2001");
    for (int i = 1; i <= HistoryList::Size; ++i) {
        data.oldbal.setSlot(i, QStringLiteral("%1,25\t").arg(1000000 + i) + date);
        data.oldzan.setSlot(i, QStringLiteral("%1,5\t%2\tАлександр Николаевич Кузнецов\tНа "
                                              "ремонт квартиры и покупку мебели")
                                   .arg(15000 + i)
                                   .arg(date));
        data.oldodol.setSlot(i, QStringLiteral("%1\t%2\tЕкатерина Владимировна Смирнова\tДо "
                                               "следующей зарплаты, вернуть в апреле")
                                    .arg(7500 + i)
                                    .arg(date));
        data.rashod.setSlot(i, QStringLiteral("%1,99\t%2\tПродукты на неделю, бытовая химия и "
                                              "подарок ко дню рождения")
                                   .arg(2500 + i)
                                   .arg(date));
        data.dohod.setSlot(
            i,
            QStringLiteral("%1\t%2\tЗаработная плата за месяц с премией").arg(45000 + i).arg(date));
        data.phones.setSlot(i, QStringLiteral("Знакомый номер %1 из записной книжки\t+7 (495) "
                                              "123-45-%2")
                                   .arg(i)
                                   .arg(i, 2, 10, QLatin1Char('0')));
    }
    return data;
}

// Wall and thread CPU time of a run. The machine may be shared: CPU time (user and system) is
// the steadier measure there, wall time the one the user waits for.
struct Times
{
    double wall = 0;
    double cpu = 0;

    Times& operator+=(const Times& other)
    {
        wall += other.wall;
        cpu += other.cpu;
        return *this;
    }
};

inline double ThreadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline Times Measure(const std::function<bool()>& work, bool& ok)
{
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    ok = work() && ok;
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpuSeconds() - cpuStart};
}

// A line "Name:   value kB" of /proc/self/status (of process pid's when one is given), in bytes;
// -1 when it cannot be read.
inline qint64 StatusBytes(const char* name, pid_t pid = 0)
{
    char path[64];
    if (pid > 0)
        std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    else
        std::snprintf(path, sizeof path, "/proc/self/status");
    std::FILE* status = std::fopen(path, "r");
    if (!status)
        return -1;
    char line[256];
    long long kilobytes = -1;
    const size_t length = std::strlen(name);
    while (kilobytes < 0 && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':')
            std::sscanf(line + length + 1, "%lld", &kilobytes);
    }
    std::fclose(status);
    return kilobytes < 0 ? -1 : qint64(kilobytes) * 1024;
}

// How far work raises the resident memory of the process above what it held before, in bytes.
// Measured in a child process that runs work once and undoes it first, so that neither what the
// benchmark freed before nor the pages of the libraries that any run touches count: then it
// hands the memory its allocator keeps free back to the system and resets its high-water mark.
// Empty when work or the measurement fails.
inline std::optional<qint64> PeakMemoryOf(const std::function<bool()>& work,
                                          const std::function<void()>& undo)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const bool warm = work();
        undo();
        ::malloc_trim(0);
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        const bool reset = clear && std::fputs("5", clear) >= 0 && std::fclose(clear) == 0;
        const qint64 before = StatusBytes("VmRSS");
        const bool done = warm && reset && before >= 0 && work();
        const qint64 peak = StatusBytes("VmHWM");
        const qint64 rise = done && peak >= before ? peak - before : -1;
        const bool sent = ::write(channel[1], &rise, sizeof rise) == sizeof rise;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    qint64 rise = -1;
    const bool received = child > 0 && ::read(channel[0], &rise, sizeof rise) == sizeof rise;
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    if (!received || rise < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return rise;
}

// The counters scripts/bench prints as one row of its table: "ours" and "floor" in the unit the
// label names, and their ratio. The label says what was measured, with that unit.
inline void ReportRow(benchmark::State& state, const QString& what, double ours, double floor)
{
    state.SetLabel(what.toStdString());
    state.counters["ours"] = ours;
    state.counters["floor"] = floor;
    state.counters["ratio"] = ours / floor;
}

// The routine's mean wall time beside its floor's, in milliseconds, with the ratio of their
// thread CPU times as "cpu_ratio"; size is the bytes one iteration handles.
inline void Report(benchmark::State& state, const QString& what, const Times& routine,
                   const Times& floor, qint64 size)
{
    const double iterations = double(state.iterations());
    ReportRow(state, what + QStringLiteral(" (ms)"), routine.wall / iterations * 1000,
              floor.wall / iterations * 1000);
    state.counters["cpu_ratio"] = routine.cpu / floor.cpu;
    state.SetBytesProcessed(state.iterations() * size);
}

// The main of a benchmark program whose benchmarks registerAll registers.
inline int RunBenchmarks(int argc, char** argv, void (*registerAll)())
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kvora::bench
