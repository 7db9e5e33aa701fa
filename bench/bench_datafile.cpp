// Loading and saving the largest record the program holds (every history and phone slot full)
// with 1, 16 and 64 MiB of notes, as a plain and as a protected file, each beside its floor
// measured in the same run and interleaved with it:
//  - a load's floor reads the file whole with no work on it and decodes the data file's text
//    from Windows-1251;
//  - a save's floor writes the same number of bytes the same safe way, through a temporary file
//    synced and renamed over the target.
// "ratio" compares the wall times, "cpu_ratio" the thread's CPU times, steadier on a shared
// machine and not hidden by the disk's sync. The peak memory of a load is measured in a child
// process and put beside the size of the data file's text.

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "storage/DataFile.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"
#include "storage/Saving.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

using namespace kvora;
using namespace kvora::bench;

namespace {

const QString Password = QStringLiteral("Пароль2001");

// A scratch folder as AppDir with the record saved as its data file, plain or protected.
struct Bench
{
    QTemporaryDir dir;
    SilentDialogs dialogs;
    NoProgress progress;
    AppContext app{dialogs, progress};
    QString path = dir.filePath("data.kv6");
    QString floorPath = dir.filePath("floor.kv6");
    UserData record;
    bool crypted;
    // The file on disk (several times its text when protected).
    qint64 fileSize = 0;

    Bench(qsizetype notesBytes, bool isCrypted)
        : record(MaximalRecord(notesBytes)), crypted(isCrypted)
    {
        app.budget.setAppDir(dir.path() + QLatin1Char('/'));
        app.budget.setCurrentFile(path);
        app.budget.setProtection(crypted ? Password : QString(), CipherFormat::Original);
    }

    bool prepare()
    {
        app.budget.replaceRecord(record);
        SaveDataFile(app);
        fileSize = QFile(path).size();
        return dir.isValid() && dialogs.messages.isEmpty() && fileSize > 0;
    }

    // As the open/create screen opens the file: a protected one is deciphered into memory.
    bool load()
    {
        if (!crypted)
            return LoadDataFile(app, path, QString());
        const std::optional<QByteArray> plain = DecryptFile(dialogs, path, Password);
        return plain && LoadDataBytes(app, *plain, Password);
    }

    bool save()
    {
        app.budget.markUnsaved();
        SaveDataFile(app);
        return !app.budget.state().DataChanged;
    }

    bool loadedRecordIsSaved() const
    {
        return dialogs.messages.isEmpty() && app.budget.data() == record;
    }
};

// The bench with its data file saved, or false after the benchmark was told it could not be.
bool Prepared(benchmark::State& state, Bench& bench)
{
    if (bench.prepare())
        return true;
    state.SkipWithError("could not prepare the data file");
    return false;
}

QString What(const char* action, qsizetype mebibytes, bool crypted)
{
    return QStringLiteral("%1 %2 MiB %3")
        .arg(QLatin1String(action))
        .arg(mebibytes)
        .arg(crypted ? QLatin1String("protected") : QLatin1String("plain"));
}

void Load(benchmark::State& state, qsizetype mebibytes, bool crypted)
{
    Bench bench(mebibytes * 1024 * 1024, crypted);
    if (!Prepared(state, bench))
        return;
    // The text the file holds, to decode in the floor; reading the file is the rest of it.
    const QByteArray text =
        DataFileBytes(bench.record, bench.app.budget.state().FilePassword, crypted);
    Times routine;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        floor += Measure(
            [&] {
                QString error;
                const std::optional<QByteArray> bytes = ReadWholeFile(bench.path, error);
                if (!bytes)
                    return false;
                const QString decoded = DecodeText(crypted ? QByteArrayView(text) : *bytes);
                benchmark::DoNotOptimize(decoded.constData());
                return !decoded.isEmpty();
            },
            ok);
        bench.app.budget.replaceRecord(UserData());
        const Times took = Measure([&] { return bench.load(); }, ok);
        routine += took;
        state.SetIterationTime(took.wall);
    }
    if (!ok || !bench.loadedRecordIsSaved()) {
        state.SkipWithError("the load failed or changed the record");
        return;
    }
    Report(state, What("load", mebibytes, crypted), routine, floor, bench.fileSize);
}

void Save(benchmark::State& state, qsizetype mebibytes, bool crypted)
{
    Bench bench(mebibytes * 1024 * 1024, crypted);
    if (!Prepared(state, bench))
        return;
    const QByteArray filler(bench.fileSize, 'x');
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
        const Times took = Measure([&] { return bench.save(); }, ok);
        routine += took;
        state.SetIterationTime(took.wall);
    }
    if (!ok || !bench.dialogs.messages.isEmpty() || QFile(bench.path).size() != bench.fileSize) {
        state.SkipWithError("the save failed");
        return;
    }
    Report(state, What("save", mebibytes, crypted), routine, floor, bench.fileSize);
}

// The most memory a load holds at once beside the size of the text it loads: the record's
// notes alone take two bytes for each of their characters.
void LoadPeakMemory(benchmark::State& state, qsizetype mebibytes, bool crypted)
{
    Bench bench(mebibytes * 1024 * 1024, crypted);
    if (!Prepared(state, bench))
        return;
    bench.app.budget.replaceRecord(UserData());
    std::optional<qint64> peak;
    for (auto _ : state) {
        peak = PeakMemoryOf([&] { return bench.load() && bench.loadedRecordIsSaved(); },
                            [&] { bench.app.budget.replaceRecord(UserData()); });
    }
    if (!peak) {
        state.SkipWithError("the load failed or changed the record");
        return;
    }
    constexpr double MiB = 1024 * 1024;
    const qsizetype textSize =
        DataFileBytes(bench.record, bench.app.budget.state().FilePassword, crypted).size();
    ReportRow(state, What("peak memory, load", mebibytes, crypted) + QStringLiteral(" (MiB)"),
              double(*peak) / MiB, double(textSize) / MiB);
}

void Register()
{
    for (const qsizetype mebibytes : {1, 16, 64}) {
        for (const bool crypted : {false, true}) {
            const std::string name =
                std::to_string(mebibytes) + "MiB/" + (crypted ? "protected" : "plain");
            benchmark::RegisterBenchmark(("BM_Load/" + name).c_str(), Load, mebibytes, crypted)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Save/" + name).c_str(), Save, mebibytes, crypted)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_LoadPeakMemory/" + name).c_str(), LoadPeakMemory,
                                         mebibytes, crypted)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
