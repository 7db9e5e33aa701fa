// Enciphering and deciphering the plain text of the largest record the program holds (every
// history and phone slot full, 1 MiB of notes), each beside its floor measured in the same run:
// reading and writing the same number of bytes the same way, with no work on them. The counter
// "ratio" is the routine's wall time over its floor's, "cpu_ratio" the same for the thread's CPU
// time.

#include "BenchSupport.h"
#include "CryptMod.h"
#include "DataFileFormat.h"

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

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads the input in the routines' chunks and writes filler (the output's size) in step with it.
bool CopyFloor(QFile& in, QFileDevice& out, const QByteArray& filler)
{
    const qint64 inputSize = std::max<qint64>(1, in.size());
    const qint64 outputSize = filler.size();
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    qint64 read = 0;
    qint64 written = 0;
    for (;;) {
        const qint64 got = in.read(chunk.data(), ChunkSize);
        if (got < 0)
            return false;
        read += got;
        const qint64 due =
            got == 0 ? outputSize : std::min(outputSize, outputSize * read / inputSize);
        if (due - written >= ChunkSize || (got == 0 && due > written)) {
            if (out.write(filler.constData() + written, due - written) != due - written)
                return false;
            written = due;
        }
        if (got == 0)
            return true;
    }
}

bool EncipherFloor(const QString& source, const QString& target, const QByteArray& filler)
{
    QFile in(source);
    QSaveFile out(target);
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) &&
           CopyFloor(in, out, filler) && out.commit();
}

bool DecipherFloor(const QString& source, const QString& target, const QByteArray& filler)
{
    QFile in(source);
    QFile::remove(target);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) ||
        !out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool ok = CopyFloor(in, out, filler) && out.flush();
    out.close();
    return ok && out.error() == QFileDevice::NoError;
}

struct Files
{
    QTemporaryDir dir;
    QString plain = dir.filePath("kvorase.tmp");
    QString cipher = dir.filePath("data.kv6");
    QString floor = dir.filePath("floor.out");
    qint64 plainSize = 0;
    qint64 cipherSize = 0;

    bool prepare()
    {
        BenchDialogs dialogs;
        const QByteArray text = MaximalRecordText();
        plainSize = text.size();
        if (!dir.isValid() || !WriteFile(plain, text) ||
            !EncryptFile(dialogs, plain, cipher, Password))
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
    BenchDialogs dialogs;
    const QByteArray cipherFiller(files.cipherSize, '0');
    Times routine;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        floor += Measure([&] { return EncipherFloor(files.plain, files.floor, cipherFiller); }, ok);
        const Times run =
            Measure([&] { return EncryptFile(dialogs, files.plain, files.cipher, Password); }, ok);
        routine += run;
        state.SetIterationTime(run.wall);
    }
    if (!ok || QFile(files.floor).size() != files.cipherSize) {
        state.SkipWithError(qPrintable(QStringLiteral("failed: ") + dialogs.failure));
        return;
    }
    Report(state, routine, floor, files.plainSize);
}

void BM_Decipher(benchmark::State& state)
{
    Files files;
    if (!files.prepare()) {
        state.SkipWithError("could not prepare the files");
        return;
    }
    BenchDialogs dialogs;
    const QString back = files.dir.filePath("back.tmp");
    const QByteArray plainFiller(files.plainSize, 'x');
    Times routine;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        floor += Measure([&] { return DecipherFloor(files.cipher, files.floor, plainFiller); }, ok);
        const Times run =
            Measure([&] { return DecryptFile(dialogs, files.cipher, back, Password); }, ok);
        routine += run;
        state.SetIterationTime(run.wall);
    }
    if (!ok || QFile(back).size() != files.plainSize ||
        QFile(files.floor).size() != files.plainSize) {
        state.SkipWithError(qPrintable(QStringLiteral("failed: ") + dialogs.failure));
        return;
    }
    Report(state, routine, floor, files.plainSize);
}

} // namespace

BENCHMARK(BM_Encipher)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decipher)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
