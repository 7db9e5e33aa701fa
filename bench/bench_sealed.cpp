// Opening and saving a sealed budget (every history and phone slot full, 1 MiB of notes) at the
// costs the program derives its keys at, each measured in the same run and interleaved with:
//  - the key derivation alone, which both pay once: the first two rows, whose ratio is near 1
//    when the derivation is all the time there is;
//  - the same open or save of the budget as a plain file: the last two rows put what the sealed
//    format takes beyond the derivation beside it.
// "ratio" compares the wall times, "cpu_ratio" the thread's CPU times.

#include "AppContext.h"
#include "BenchSupport.h"
#include "DataFile.h"
#include "Saving.h"
#include "SealedFile.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kvora;
using namespace kvora::bench;

namespace {

const QString Password = QStringLiteral("Пароль2001");
constexpr qsizetype NotesBytes = 1024 * 1024;

// A scratch folder with the record saved twice: sealed, and as a plain file.
struct Budgets
{
    QTemporaryDir dir;
    SilentDialogs dialogs;
    NoProgress progress;
    AppContext sealed{dialogs, progress};
    AppContext plain{dialogs, progress};
    UserData record = MaximalRecord(NotesBytes);

    bool prepare()
    {
        for (AppContext* app : {&sealed, &plain}) {
            const bool isSealed = app == &sealed;
            app->state.AppDir = dir.path() + QLatin1Char('/');
            app->state.CurrentFile = dir.filePath(isSealed ? "sealed.kv6" : "plain.kv6");
            app->state.FileCrypted = isSealed;
            app->state.FileFormat = isSealed ? CipherFormat::Sealed : CipherFormat::Original;
            app->state.FilePassword = isSealed ? Password : QString();
            app->data = record;
            if (!SaveDataFile(*app))
                return false;
        }
        return dir.isValid() && dialogs.messages.isEmpty();
    }

    static bool open(AppContext& app)
    {
        app.data = UserData();
        return OpenDataFile(app, app.state.CurrentFile);
    }

    static bool save(AppContext& app)
    {
        app.state.DataChanged = true;
        return SaveDataFile(app);
    }

    bool recordsAreSaved() const
    {
        return dialogs.messages.isEmpty() && sealed.data == record && plain.data == record &&
               IsSealedFile(sealed.state.CurrentFile);
    }
};

bool DeriveKey()
{
    QByteArray salt(16, Qt::Uninitialized);
    for (qsizetype i = 0; i < salt.size(); ++i)
        salt[i] = char(i * 37);
    SealKey key;
    return DeriveSealKey(Password, salt, DefaultSealCosts, key);
}

enum class Row
{
    AgainstDerivation,
    BeyondDerivation
};

// One row: the sealed open or save against the derivation alone, or what it takes beyond the
// derivation against the same work on the plain file.
void Measured(benchmark::State& state, bool saving, Row row)
{
    Budgets budgets;
    if (!budgets.prepare()) {
        state.SkipWithError("could not prepare the data files");
        return;
    }
    const auto work = [saving](AppContext& app) {
        return saving ? Budgets::save(app) : Budgets::open(app);
    };
    Times sealed;
    Times derivation;
    Times plain;
    bool ok = true;
    for (auto _ : state) {
        derivation += Measure(DeriveKey, ok);
        const Times took = Measure([&] { return work(budgets.sealed); }, ok);
        sealed += took;
        if (row == Row::BeyondDerivation)
            plain += Measure([&] { return work(budgets.plain); }, ok);
        state.SetIterationTime(took.wall);
    }
    if (!ok || !budgets.recordsAreSaved()) {
        state.SkipWithError("the open or save failed or changed the record");
        return;
    }
    const QString what =
        QLatin1String(saving ? "save" : "open") + QStringLiteral(" 1 MiB sealed, ");
    const qint64 size = QFile(budgets.sealed.state.CurrentFile).size();
    if (row == Row::AgainstDerivation) {
        Report(state, what + QStringLiteral("vs key derivation"), sealed, derivation, size);
    } else {
        Times beyond = sealed;
        beyond.wall -= derivation.wall;
        beyond.cpu -= derivation.cpu;
        Report(state, what + QStringLiteral("beyond the key vs plain"), beyond, plain, size);
    }
}

void Register()
{
    for (const bool saving : {false, true}) {
        for (const Row row : {Row::AgainstDerivation, Row::BeyondDerivation}) {
            const std::string name =
                std::string("BM_Sealed") + (saving ? "Save" : "Open") +
                (row == Row::AgainstDerivation ? "/1MiB/vs_derivation" : "/1MiB/beyond_derivation");
            benchmark::RegisterBenchmark(name.c_str(), Measured, saving, row)
                ->UseManualTime()
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
