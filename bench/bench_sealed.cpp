// Opening and saving a sealed budget (every history and phone slot full, 1 MiB of notes), each
// measured in the same run and interleaved with its floor:
//  - at the costs the program derives its keys at, against the key derivation alone, which an
//    open and a save each pay once: a ratio near 1 says the derivation is nearly all of it;
//  - at the least costs Argon2id allows, so that what is left is what the sealed format takes
//    beyond the derivation, against the same open or save of the budget as a plain file;
//  - opening a file that asks for the most the program accepts (four times its memory at its
//    passes), against opening one sealed at the program's own costs: what a file can make the
//    program wait at most, in units of its own files' wait.
// "ratio" compares the wall times, "cpu_ratio" the thread's CPU times.

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "storage/DataFile.h"
#include "storage/Saving.h"
#include "storage/SealedFile.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kvora;
using namespace kvora::bench;

namespace {

const QString Password = QStringLiteral("Пароль2001");
constexpr qsizetype NotesBytes = 1024 * 1024;

enum class Row
{
    AgainstDerivation,
    BeyondDerivation,
    WorstAgainstOwn
};

// The dearest costs a file may ask for: the most memory accepted, at the program's own passes.
constexpr SealCosts WorstAcceptedCosts{4 * DefaultSealCosts.memoryKiB, DefaultSealCosts.iterations};

SealCosts CostsOf(Row row)
{
    switch (row) {
    case Row::AgainstDerivation:
        return DefaultSealCosts;
    case Row::BeyondDerivation:
        return CheapSealCosts;
    case Row::WorstAgainstOwn:
        return WorstAcceptedCosts;
    }
    return DefaultSealCosts;
}

// The record saved in a scratch folder as a sealed file (at the program's costs, or at the least
// ones) and as a plain file.
struct Budgets
{
    QTemporaryDir dir;
    SilentDialogs dialogs;
    NoProgress progress;
    AppContext sealed{dialogs, progress};
    AppContext plain{dialogs, progress};
    UserData record = MaximalRecord(NotesBytes);

    bool prepare(SealCosts costs)
    {
        sealed.sealCosts = costs;
        for (AppContext* app : {&sealed, &plain}) {
            const bool isSealed = app == &sealed;
            app->budget.setAppDir(dir.path() + QLatin1Char('/'));
            app->budget.setCurrentFile(dir.filePath(isSealed ? "sealed.kv6" : "plain.kv6"));
            app->budget.setProtection(isSealed ? Password : QString(), CipherFormat::Sealed);
            app->budget.replaceRecord(record);
            if (!SaveDataFile(*app))
                return false;
        }
        return dir.isValid() && dialogs.messages.isEmpty();
    }

    bool recordsAreSaved() const
    {
        return dialogs.messages.isEmpty() && sealed.budget.data() == record &&
               plain.budget.data() == record && IsSealedFile(sealed.budget.state().CurrentFile);
    }
};

bool Open(AppContext& app)
{
    app.budget.replaceRecord(UserData());
    return OpenDataFile(app, app.budget.state().CurrentFile, app.budget.state().FilePassword)
        .has_value();
}

bool Save(AppContext& app)
{
    app.budget.markUnsaved();
    return SaveDataFile(app);
}

bool DeriveKey()
{
    const QByteArray salt(16, 'k');
    SealKey key;
    return DeriveSealKey(Password, salt, DefaultSealCosts, key);
}

void Measured(benchmark::State& state, bool saving, Row row)
{
    Budgets budgets;
    Budgets own;
    if (!budgets.prepare(CostsOf(row)) ||
        (row == Row::WorstAgainstOwn && !own.prepare(DefaultSealCosts)) ||
        !CostsAccepted(WorstAcceptedCosts)) {
        state.SkipWithError("could not prepare the data files");
        return;
    }
    const auto work = [saving](AppContext& app) { return saving ? Save(app) : Open(app); };
    const auto floorWork = [&]() -> bool {
        switch (row) {
        case Row::AgainstDerivation:
            return DeriveKey();
        case Row::BeyondDerivation:
            return work(budgets.plain);
        case Row::WorstAgainstOwn:
            return work(own.sealed);
        }
        return false;
    };
    Times routine;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        floor += Measure(floorWork, ok);
        const Times took = Measure([&] { return work(budgets.sealed); }, ok);
        routine += took;
        state.SetIterationTime(took.wall);
    }
    if (!ok || !budgets.recordsAreSaved()) {
        state.SkipWithError("the open or save failed or changed the record");
        return;
    }
    static const char* const Whats[] = {" 1 MiB sealed vs key derivation",
                                        " 1 MiB sealed beyond the key vs plain",
                                        " 1 MiB sealed at the dearest costs vs own costs"};
    const QString what = QLatin1String(saving ? "save" : "open") + QLatin1String(Whats[int(row)]);
    Report(state, what, routine, floor, QFile(budgets.sealed.budget.state().CurrentFile).size());
}

void Register()
{
    static const char* const Names[] = {"/1MiB/vs_derivation", "/1MiB/beyond_derivation",
                                        "/1MiB/dearest_vs_own"};
    for (const bool saving : {false, true}) {
        for (const Row row :
             {Row::AgainstDerivation, Row::BeyondDerivation, Row::WorstAgainstOwn}) {
            // A save derives its key at the program's own costs, whatever the file asked for.
            if (saving && row == Row::WorstAgainstOwn)
                continue;
            const std::string name =
                std::string("BM_Sealed") + (saving ? "Save" : "Open") + Names[int(row)];
            benchmark::RegisterBenchmark(name.c_str(), Measured, saving, row)
                ->UseManualTime()
                ->Iterations(row == Row::BeyondDerivation ? 20 : 5)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
