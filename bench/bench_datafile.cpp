// Loading and saving the largest record the program holds (every history and phone slot full,
// 1 MiB of notes), and loading a record with 10 MiB of notes, each beside its floor measured in
// the same run and interleaved with it:
//  - a load's floor reads the same file whole with no work on it ("ratio"), and reads and
//    decodes it from Windows-1251 ("decode_ratio");
//  - a save's floor writes the same number of bytes the same safe way, through a temporary file
//    renamed over the target ("ratio").
// "cpu_ratio" is the same comparison for the thread's CPU time, steadier on a shared machine.

#include "AppContext.h"
#include "DataFile.h"
#include "DataFileFormat.h"
#include "Saving.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>

using namespace kvora;

namespace {

// Remembers the failure a routine reports, so the benchmark can stop on it.
class BenchDialogs : public Dialogs
{
public:
    QString failure;

    void message(const QString& text, MsgIcon, const QString&) override { failure = text; }
    bool question(const QString& text, MsgIcon) override
    {
        failure = text;
        return false;
    }
    bool retryCancel(const QString& text, MsgIcon) override
    {
        failure = text;
        return false;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileDialog(QObject*, const QString&, const QString&, const QString&,
                           const QString&) override
    {
        return {};
    }
    QString saveFileDialog(QObject*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void setBusyPointer(bool) override {}
};

class NoProgress : public Progress
{
public:
    void ShowProgress(QObject*, const QString&) override {}
    void SetProgress(int, int) override {}
    void HideProgress(QObject*) override {}
};

QString Notes(qsizetype bytes)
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

UserData MaximalRecord(qsizetype notesBytes)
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

double ThreadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Times Measure(const std::function<bool()>& work, bool& ok)
{
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    ok = work() && ok;
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpuSeconds() - cpuStart};
}

// A scratch folder as AppDir with the record saved as a plain data file.
struct Bench
{
    QTemporaryDir dir;
    BenchDialogs dialogs;
    NoProgress progress;
    AppContext app{dialogs, progress};
    QString path = dir.filePath("data.kv6");
    QString floorPath = dir.filePath("floor.kv6");
    UserData record;
    qint64 size = 0;

    explicit Bench(qsizetype notesBytes) : record(MaximalRecord(notesBytes))
    {
        app.state.AppDir = dir.path() + QLatin1Char('/');
        app.state.CurrentFile = path;
    }

    bool prepare()
    {
        app.data = record;
        SaveDataFile(app);
        size = QFile(path).size();
        return dir.isValid() && dialogs.failure.isEmpty() && size > 0;
    }
};

bool ReadWhole(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void Report(benchmark::State& state, const Times& routine, const Times& floor, qint64 size)
{
    const double iterations = double(state.iterations());
    state.counters["floor_ms"] = floor.wall / iterations * 1000;
    state.counters["ratio"] = routine.wall / floor.wall;
    state.counters["cpu_ratio"] = routine.cpu / floor.cpu;
    state.SetBytesProcessed(state.iterations() * size);
}

void Load(benchmark::State& state, qsizetype notesBytes)
{
    Bench bench(notesBytes);
    if (!bench.prepare()) {
        state.SkipWithError("could not prepare the data file");
        return;
    }
    Times routine;
    Times readFloor;
    Times decodeFloor;
    bool ok = true;
    for (auto _ : state) {
        QByteArray bytes;
        readFloor += Measure([&] { return ReadWhole(bench.path, bytes); }, ok);
        benchmark::DoNotOptimize(bytes.data());
        bytes.clear();
        decodeFloor += Measure(
            [&] {
                if (!ReadWhole(bench.path, bytes))
                    return false;
                const QString text = DecodeText(bytes);
                benchmark::DoNotOptimize(text.constData());
                return !text.isEmpty();
            },
            ok);
        const Times took =
            Measure([&] { return LoadDataFile(bench.app, bench.path, QString()); }, ok);
        routine += took;
        state.SetIterationTime(took.wall);
    }
    if (!ok || !bench.dialogs.failure.isEmpty() || !(bench.app.data == bench.record)) {
        state.SkipWithError("the load failed or changed the record");
        return;
    }
    Report(state, routine, readFloor, bench.size);
    state.counters["decode_floor_ms"] = decodeFloor.wall / double(state.iterations()) * 1000;
    state.counters["decode_ratio"] = routine.wall / decodeFloor.wall;
}

void BM_LoadMaximalRecord(benchmark::State& state)
{
    Load(state, 1024 * 1024);
}

void BM_LoadTenMiBOfNotes(benchmark::State& state)
{
    Load(state, 10 * 1024 * 1024);
}

void BM_SaveMaximalRecord(benchmark::State& state)
{
    Bench bench(1024 * 1024);
    if (!bench.prepare()) {
        state.SkipWithError("could not prepare the data file");
        return;
    }
    const QByteArray filler(bench.size, 'x');
    Times routine;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        floor += Measure(
            [&] {
                QSaveFile out(bench.floorPath);
                return out.open(QIODevice::WriteOnly) && out.write(filler) == filler.size() &&
                       out.commit();
            },
            ok);
        bench.app.state.DataChanged = true;
        const Times took = Measure(
            [&] {
                SaveDataFile(bench.app);
                return !bench.app.state.DataChanged;
            },
            ok);
        routine += took;
        state.SetIterationTime(took.wall);
    }
    if (!ok || !bench.dialogs.failure.isEmpty() || QFile(bench.path).size() != bench.size) {
        state.SkipWithError("the save failed");
        return;
    }
    Report(state, routine, floor, bench.size);
}

} // namespace

BENCHMARK(BM_LoadMaximalRecord)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMaximalRecord)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTenMiBOfNotes)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
