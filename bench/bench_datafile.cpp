// Loading and saving the largest record the program holds (every history and phone slot full,
// 1 MiB of notes), and loading a record with 10 MiB of notes, each beside its floor measured in
// the same run and interleaved with it:
//  - a load's floor reads the same file whole with no work on it ("ratio"), and reads and
//    decodes it from Windows-1251 ("decode_ratio");
//  - a save's floor writes the same number of bytes the same safe way, through a temporary file
//    renamed over the target ("ratio").
// "cpu_ratio" is the same comparison for the thread's CPU time, steadier on a shared machine.

#include "AppContext.h"
#include "BenchSupport.h"
#include "DataFile.h"
#include "DataFileFormat.h"
#include "Saving.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

using namespace kvora;
using namespace kvora::bench;

namespace {

// A scratch folder as AppDir with the record saved as a plain data file.
struct Bench
{
    QTemporaryDir dir;
    SilentDialogs dialogs;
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
        return dir.isValid() && dialogs.messages.isEmpty() && size > 0;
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
    if (!ok || !bench.dialogs.messages.isEmpty() || !(bench.app.data == bench.record)) {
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
    if (!ok || !bench.dialogs.messages.isEmpty() || QFile(bench.path).size() != bench.size) {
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
