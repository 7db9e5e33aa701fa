// Enciphering the plain text of the largest record the program holds (every history and phone
// slot full, 1 MiB of notes) from memory into its file, and deciphering that file back into
// memory, each beside its floor measured in the same run: reading and writing the same number of
// bytes the same way, with no work on them. The counter
// "ratio" is the routine's wall time over its floor's, "cpu_ratio" the same for the thread's CPU
// time.

#include "BenchSupport.h"
#include "storage/DataFileFormat.h"
#include "storage/OriginalCipher.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>

using namespace kvora;
using namespace kvora::bench;

namespace {

constexpr qint64 ChunkSize = 64 * 1024;
const QString Password = QStringLiteral("Пароль2001");

// The plain text of the largest record, as a protected file holds it before encipherment.
QByteArray MaximalRecordText()
{
    return DataFileBytes(MaximalRecord(1024 * 1024), Password, true);
}

// Writes filler (the enciphered file's size) the way the cipher writes: in the lines of a chunk
// of plain text at a time, through a temporary file renamed over the target.
bool EncipherFloor(qint64 plainSize, const QString& target, const QByteArray& filler)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const qint64 step = filler.size() / std::max<qint64>(1, plainSize) * ChunkSize;
    for (qint64 written = 0; written < filler.size(); written += step) {
        const qint64 size = std::min(step, filler.size() - written);
        if (out.write(filler.constData() + written, size) != size)
            return false;
    }
    return out.commit();
}

// Reads the enciphered file in the cipher's chunks and fills plainSize bytes of memory in step
// with it.
bool DecipherFloor(const QString& source, qint64 plainSize, QByteArray& plain)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 inputSize = std::max<qint64>(1, in.size());
    plain.clear();
    plain.reserve(plainSize);
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    qint64 read = 0;
    for (;;) {
        const qint64 got = in.read(chunk.data(), ChunkSize);
        if (got < 0)
            return false;
        read += got;
        const qint64 due = got == 0 ? plainSize : std::min(plainSize, plainSize * read / inputSize);
        plain.append(due - plain.size(), 'x');
        if (got == 0)
            return true;
    }
}

struct Files
{
    QTemporaryDir dir;
    QByteArray plain = MaximalRecordText();
    QString cipher = dir.filePath("data.kv6");
    QString floor = dir.filePath("floor.out");
    qint64 cipherSize = 0;

    bool prepare()
    {
        SilentDialogs dialogs;
        if (!dir.isValid() || !EncryptFile(dialogs, plain, cipher, Password))
            return false;
        cipherSize = QFile(cipher).size();
        return true;
    }
};

void BM_Encipher(benchmark::State& state)
{
    Files files;
    if (!files.prepare()) {
        state.SkipWithError("could not prepare the files");
        return;
    }
    SilentDialogs dialogs;
    const QByteArray cipherFiller(files.cipherSize, '0');
    Times routine;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        floor += Measure(
            [&] { return EncipherFloor(files.plain.size(), files.floor, cipherFiller); }, ok);
        const Times run =
            Measure([&] { return EncryptFile(dialogs, files.plain, files.cipher, Password); }, ok);
        routine += run;
        state.SetIterationTime(run.wall);
    }
    if (!ok || QFile(files.floor).size() != files.cipherSize) {
        state.SkipWithError(
            qPrintable(QStringLiteral("failed: ") + dialogs.messages.join(QLatin1Char(' '))));
        return;
    }
    Report(state, QStringLiteral("encipher the largest record with 1 MiB of notes"), routine, floor,
           files.plain.size());
}

void BM_Decipher(benchmark::State& state)
{
    Files files;
    if (!files.prepare()) {
        state.SkipWithError("could not prepare the files");
        return;
    }
    SilentDialogs dialogs;
    std::optional<QByteArray> back;
    QByteArray floorBytes;
    Times routine;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        floor += Measure(
            [&] { return DecipherFloor(files.cipher, files.plain.size(), floorBytes); }, ok);
        const Times run = Measure(
            [&] {
                back = DecryptFile(dialogs, files.cipher, Password);
                return back.has_value();
            },
            ok);
        routine += run;
        state.SetIterationTime(run.wall);
    }
    if (!ok || back != files.plain || floorBytes.size() != files.plain.size()) {
        state.SkipWithError(
            qPrintable(QStringLiteral("failed: ") + dialogs.messages.join(QLatin1Char(' '))));
        return;
    }
    Report(state, QStringLiteral("decipher the largest record with 1 MiB of notes"), routine, floor,
           files.plain.size());
}

} // namespace

BENCHMARK(BM_Encipher)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decipher)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
