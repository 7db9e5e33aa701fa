#include "app/CommandLineOptions.h"
#include "app/KvoraApplication.h"
#include "app/StartUpPhases.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <thread>
#include <vector>

namespace {

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Read before the display is opened, so the answers need no desktop.
    const kvora::CommandLineOptions options = kvora::ParseCommandLineOptions(arguments);
    using Action = kvora::CommandLineOptions::Action;
    switch (options.action) {
    case Action::Help:
        print(stdout, kvora::UsageText(QStringLiteral("kvora")));
        return 0;
    case Action::Version:
        print(stdout, kvora::VersionText());
        return 0;
    case Action::Refuse:
        print(stderr, options.error);
        return 2;
    case Action::Run:
        break;
    }
    // Checked before the application object exists, which would abort without a display.
    if (!kvora::HasGraphicalSession(options, QProcessEnvironment::systemEnvironment())) {
        print(stderr, kvora::NoGraphicalSessionText(QStringLiteral("kvora")));
        return 1;
    }

    // The application object sees only the toolkit's options, so a file named after "--" never
    // reaches its option reader.
    std::vector<QByteArray> toolkitBytes;
    for (const QString& argument : options.toolkitArguments)
        toolkitBytes.push_back(argument.toLocal8Bit());
    std::vector<char*> toolkitArgv;
    for (QByteArray& bytes : toolkitBytes)
        toolkitArgv.push_back(bytes.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = static_cast<int>(toolkitBytes.size());

    // Fontconfig reads its configuration and lists the system's fonts while the connection to
    // the display comes up, on the other processor where there is one; the splash's first text
    // then finds the font database half built.
    std::thread fontList([] { FcInit(); });
    QApplication application(toolkitArgc, toolkitArgv.data());
    fontList.join();
    kvora::MarkStartUpPhase(kvora::StartUpPhase::ApplicationMade);
    // The user's data folder (~/.local/share/kvora) is named after it, however the program
    // was started.
    QApplication::setApplicationName(QStringLiteral("kvora"));
    kvora::KvoraApplication program;
    return program.run(application, options.files);
}
