// The process the crash test kills while it saves, in one of two ways:
//
//   kvora_saver DATAFILE PASSWORD
//     saves version 1 and version 0 of the test budget in turn, without end, to the data file,
//     protected in the original cipher with PASSWORD when it is not empty. It says "ready" once it
//     starts saving.
//   kvora_saver --whole STEP VERSION DATAFILE PASSWORD FORMAT
//     makes one whole save of version VERSION as the program's save commands do, backups on, with
//     the data file's folder as the program's folder, the file as it stands taken as the one the
//     program opened, protected with PASSWORD ("" for none) in FORMAT ("original" or "sealed").
//     It kills itself at the start of disk step STEP (a sync, link, rename or removal, counted from
//     1; 0 never) and otherwise says "steps N", the number of steps the save took.
//
// Either ends with a message only when a save fails.

#include "CheapSealCosts.h"
#include "SilentDialogs.h"
#include "StorageFixture.h"
#include "storage/FileStamp.h"
#include "storage/Saving.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <csignal>
#include <cstdio>

using namespace kvora;

namespace {

// The disk, with the saver killed at the start of one of its steps.
class KillingDisk : public DiskAccess
{
public:
    explicit KillingDisk(int killAt) : m_killAt(killAt) {}

    int steps() const { return m_steps; }

    bool sync(int handle, const QString& path) override
    {
        step();
        return DiskAccess::sync(handle, path);
    }
    bool link(int handle, const QString& path) override
    {
        step();
        return DiskAccess::link(handle, path);
    }
    bool rename(const QString& from, const QString& to) override
    {
        step();
        return DiskAccess::rename(from, to);
    }
    bool remove(const QString& path) override
    {
        step();
        return DiskAccess::remove(path);
    }

private:
    void step()
    {
        if (++m_steps == m_killAt)
            std::raise(SIGKILL);
    }

    int m_killAt;
    int m_steps = 0;
};

int failed(const test::SilentDialogs& dialogs)
{
    std::fprintf(stderr, "%s\n", qPrintable(dialogs.messages.join(QLatin1Char('\n'))));
    return 1;
}

void openAs(AppContext& app, const QString& path, const QString& password, CipherFormat format)
{
    app.budget.setCurrentFile(path);
    app.budget.setAppDir(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    app.budget.setProtection(password, format);
}

int saveWhole(const QStringList& arguments)
{
    test::SilentDialogs dialogs;
    test::NoProgress progress;
    AppContext app{dialogs, progress};
    app.sealCosts = test::CheapSealCosts;
    openAs(app, arguments.at(4), arguments.at(5),
           arguments.at(6) == QLatin1String("sealed") ? CipherFormat::Sealed
                                                      : CipherFormat::Original);
    app.budget.setBackupEnabled(true);
    app.budget.setCurrentFileStamp(StampOf(arguments.at(4)));
    app.budget.replaceRecord(test::SaverVersion(arguments.at(3).toInt()));
    KillingDisk disk(arguments.at(2).toInt());
    const SaveReport report = SaveBudget(app, nullptr, disk);
    if (!report.saved || !dialogs.messages.isEmpty())
        return failed(dialogs);
    std::printf("steps %d\n", disk.steps());
    return 0;
}

int saveWithoutEnd(const QStringList& arguments)
{
    test::SilentDialogs dialogs;
    test::NoProgress progress;
    AppContext app{dialogs, progress};
    openAs(app, arguments.at(1), arguments.at(2), CipherFormat::Original);
    const UserData versions[2] = {test::SaverVersion(0), test::SaverVersion(1)};

    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int version = 1;; version ^= 1) {
        app.budget.replaceRecord(versions[version]);
        if (!SaveDataFile(app))
            return failed(dialogs);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The locale the test writes its expected versions in.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 7 && arguments.at(1) == QLatin1String("--whole"))
        return saveWhole(arguments);
    if (arguments.size() == 3)
        return saveWithoutEnd(arguments);
    std::fputs("usage: kvora_saver DATAFILE PASSWORD\n"
               "       kvora_saver --whole STEP VERSION DATAFILE PASSWORD original|sealed\n",
               stderr);
    return 2;
}
