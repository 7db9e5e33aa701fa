// Loading and saving ten years of weekly entries in every history (2,600 each: the 50 slots and
// an archive of 2,550), as a plain file, in the original cipher and sealed, each beside the same
// record with its 50 slots only, measured in the same run and interleaved with it. The notes are
// short, so the lists are most of the file. A sealed file is sealed at the least key derivation
// Argon2id allows: the derivation costs the same with and without an archive, and would hide what
// the archive adds.

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "core/HistoryKind.h"
#include "storage/DataFile.h"
#include "storage/Saving.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kvora;
using namespace kvora::bench;

namespace {

const QString Password = QStringLiteral("Пароль2001");
constexpr int EntriesPerHistory = 2600;

enum class Protection
{
    Plain,
    OriginalCipher,
    Sealed
};

// Every history's slots full and its archive holding the rest of its entries, weekly back from
// the newest.
UserData RecordOfYears()
{
    UserData data = MaximalRecord(4096);
    for (const HistoryKindInfo& history : HistoryKinds()) {
        HistoryList& list = data.*history.member;
        const QStringList fields = list.slot(1).split(u'\t').mid(2);
        QStringList archive;
        QDate date(2016, 1, 1);
        for (int i = EntriesPerHistory; i > HistoryList::Size; --i) {
            archive.append((QStringList{QString::number(i * 10 + 0.5, 'f', 1),
                                        date.toString(QStringLiteral("dd.MM.yyyy"))} +
                            fields)
                               .join(u'\t'));
            date = date.addDays(-7);
        }
        list.setArchive(archive);
    }
    return data;
}

// A scratch folder as AppDir with the record saved as its data file.
struct SavedBudget
{
    QTemporaryDir dir;
    SilentDialogs dialogs;
    NoProgress progress;
    AppContext app{dialogs, progress};
    UserData record;

    SavedBudget(UserData saved, Protection protection) : record(std::move(saved))
    {
        app.budget.setAppDir(dir.path() + QLatin1Char('/'));
        app.budget.setCurrentFile(dir.filePath("data.kv6"));
        app.budget.setProtection(protection == Protection::Plain ? QString() : Password,
                                 protection == Protection::Sealed ? CipherFormat::Sealed
                                                                  : CipherFormat::Original);
        app.sealCosts = CheapSealCosts;
        app.budget.replaceRecord(record);
    }

    bool save()
    {
        app.budget.markUnsaved();
        return SaveDataFile(app) && dialogs.messages.isEmpty();
    }

    bool load()
    {
        app.budget.replaceRecord(UserData());
        return OpenDataFile(app, app.budget.state().CurrentFile, app.budget.state().FilePassword) &&
               dialogs.messages.isEmpty();
    }

    bool holdsItsRecord() const { return app.budget.data() == record; }
};

void Run(benchmark::State& state, Protection protection, bool loading)
{
    SavedBudget years(RecordOfYears(), protection);
    SavedBudget slotsOnly(MaximalRecord(4096), protection);
    if (!years.save() || !slotsOnly.save()) {
        state.SkipWithError("could not save the data file");
        return;
    }
    const auto work = [loading](SavedBudget& budget) {
        return [&budget, loading] { return loading ? budget.load() : budget.save(); };
    };
    Times ours;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        floor += Measure(work(slotsOnly), ok);
        const Times took = Measure(work(years), ok);
        ours += took;
        state.SetIterationTime(took.wall);
    }
    if (!ok || !years.holdsItsRecord() || !slotsOnly.holdsItsRecord()) {
        state.SkipWithError("a load or a save failed or changed the record");
        return;
    }
    const char* protectionName = protection == Protection::Plain            ? "plain"
                                 : protection == Protection::OriginalCipher ? "original cipher"
                                                                            : "sealed";
    Report(state,
           QStringLiteral("%1 %2 entries a history, %3, vs 50")
               .arg(QLatin1String(loading ? "load" : "save"))
               .arg(EntriesPerHistory)
               .arg(QLatin1String(protectionName)),
           ours, floor, QFileInfo(years.app.budget.state().CurrentFile).size());
}

void Register()
{
    for (const Protection protection :
         {Protection::Plain, Protection::OriginalCipher, Protection::Sealed}) {
        for (const bool loading : {true, false}) {
            const std::string name = std::string(loading ? "BM_LoadArchive/" : "BM_SaveArchive/") +
                                     std::to_string(int(protection));
            benchmark::RegisterBenchmark(name.c_str(), Run, protection, loading)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
