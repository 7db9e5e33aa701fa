// The process the crash test kills while it saves: saves version 1 and version 0 of the test
// budget in turn, without end, to the data file named by its first argument, protected with
// the second argument when it is not empty. It says "ready" once it starts saving, and ends
// with a message only when a save fails.

#include "SilentDialogs.h"
#include "StorageFixture.h"
#include "storage/Saving.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

using namespace kvora;

int main(int argc, char* argv[])
{
    // The locale the test writes its expected versions in.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: kvora_saver DATAFILE PASSWORD\n", stderr);
        return 2;
    }
    test::SilentDialogs dialogs;
    test::NoProgress progress;
    AppContext app{dialogs, progress};
    app.budget.setCurrentFile(arguments.at(1));
    app.budget.setAppDir(QFileInfo(app.budget.state().CurrentFile).absolutePath() +
                         QLatin1Char('/'));
    app.budget.setProtection(arguments.at(2), CipherFormat::Original);
    const UserData versions[2] = {test::SaverVersion(0), test::SaverVersion(1)};

    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int version = 1;; version ^= 1) {
        app.budget.replaceRecord(versions[version]);
        if (!SaveDataFile(app)) {
            std::fprintf(stderr, "%s\n", qPrintable(dialogs.messages.join(QLatin1Char('\n'))));
            return 1;
        }
    }
}
