// Enciphering and deciphering the plain text of the largest record the program holds (every
// history and phone slot full, 1 MiB of notes), each beside its floor measured in the same run:
// reading and writing the same number of bytes the same way, with no work on them. The counter
// The counter "ratio" is the routine's wall time over its floor's, "cpu_ratio" the same for the
// thread's CPU time.

#include "CryptMod.h"
#include "Dialogs.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>

using namespace kvora;

namespace {

constexpr qint64 ChunkSize = 64 * 1024;
const QString Password = QStringLiteral("Пароль2001");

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

// Cyrillic letters, Ё and ё in Windows-1251; everything else used here is ASCII.
QByteArray Cp1251(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x0410 && u <= 0x044F)
            bytes.append(char(0xC0 + (u - 0x0410)));
        else if (u == 0x0401)
            bytes.append(char(0xA8));
        else if (u == 0x0451)
            bytes.append(char(0xB8));
        else
            bytes.append(char(u < 0x80 ? u : '?'));
    }
    return bytes;
}

QByteArray MaximalRecordText()
{
    QString text = QStringLiteral("type=Kvora60cr\r\n[user]\r\nname=Иван Петрович Сидоров\r\n"
                                  "bal=1234567,89\r\niecap=рубли\r\nieshort=р.\r\npass=") +
                   Password + QStringLiteral("\r\n");
    const QString date = QStringLiteral("24.03.2001");
    const auto section = [&](const char* name, const char* prefix,
                             const std::function<QString(int)>& entry) {
        text += QStringLiteral("[%1]\r\n").arg(QLatin1String(name));
        for (int slot = 1; slot <= 50; ++slot)
            text +=
                QStringLiteral("%1%2=%3\r\n").arg(QLatin1String(prefix)).arg(slot).arg(entry(slot));
    };
    section("oldbal", "bal",
            [&](int i) { return QStringLiteral("%1,25\t").arg(1000000 + i) + date; });
    section("oldzan", "zan", [&](int i) {
        return QStringLiteral("%1,5\t%2\tАлександр Николаевич Кузнецов\tНа ремонт квартиры и "
                              "покупку мебели")
            .arg(15000 + i)
            .arg(date);
    });
    section("oldodol", "oldodol", [&](int i) {
        return QStringLiteral("%1\t%2\tЕкатерина Владимировна Смирнова\tДо следующей зарплаты, "
                              "вернуть в апреле")
            .arg(7500 + i)
            .arg(date);
    });
    section("rashod", "ras", [&](int i) {
        return QStringLiteral("%1,99\t%2\tПродукты на неделю, бытовая химия и подарок ко дню "
                              "рождения")
            .arg(2500 + i)
            .arg(date);
    });
    section("dohod", "d", [&](int i) {
        return QStringLiteral("%1\t%2\tЗаработная плата за месяц с премией и надбавками")
            .arg(45000 + i)
            .arg(date);
    });
    section("phones", "p", [&](int i) {
        return QStringLiteral("Знакомый номер %1 из записной книжки\t+7 (495) 123-45-%2")
            .arg(i)
            .arg(i, 2, 10, QLatin1Char('0'));
    });
    text += QStringLiteral("[notes]\r\n");
    QByteArray bytes = Cp1251(text);

    const QByteArray line =
        Cp1251(QStringLiteral("Записать расходы за неделю, проверить остаток и отложить на отпуск. "
                              "Ёлочные игрушки — в следующем году.\r\n"));
    while (bytes.size() < 1024 * 1024 + 10 * 1024)
        bytes += line;
    return bytes + "\r\n";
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

void Report(benchmark::State& state, const Times& routine, const Times& floor, qint64 plainSize)
{
    const double iterations = double(state.iterations());
    state.counters["floor_ms"] = floor.wall / iterations * 1000;
    state.counters["ratio"] = routine.wall / floor.wall;
    state.counters["cpu_ratio"] = routine.cpu / floor.cpu;
    state.SetBytesProcessed(state.iterations() * plainSize);
}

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
