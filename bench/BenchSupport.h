#pragma once

// What the benchmarks share: the silent seams, the largest record the program holds, and timing of
// a routine beside its floor.

#include "AppContext.h"
#include "SilentDialogs.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>

namespace kvora::bench {

// Silent seams: a failure a routine reports stays in SilentDialogs::messages, so the benchmark
// can stop on it.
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

// Counters that put the routine beside its floor; size is the bytes one iteration handles.
inline void Report(benchmark::State& state, const Times& routine, const Times& floor, qint64 size)
{
    const double iterations = double(state.iterations());
    state.counters["floor_ms"] = floor.wall / iterations * 1000;
    state.counters["ratio"] = routine.wall / floor.wall;
    state.counters["cpu_ratio"] = routine.cpu / floor.cpu;
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace kvora::bench
