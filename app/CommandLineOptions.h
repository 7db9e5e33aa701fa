#pragma once

#include <QString>
#include <QStringList>

class QProcessEnvironment;

namespace kvora {

// What the command line asks for, read before any window or display connection exists, so
// "--help" and "--version" answer on a terminal without a desktop.
struct CommandLineOptions
{
    enum class Action
    {
        Run,     // start the program with the files below
        Help,    // print the usage and end
        Version, // print the version and end
        Refuse   // an option the program does not know: print the error and end with failure
    };
    Action action = Action::Run;
    // The program's name followed by the toolkit's own options ("-style fusion", "-platform
    // xcb"...), handed to the application object, which takes them.
    QStringList toolkitArguments;
    // The arguments that name files. A name after "--" that begins with "-" is made absolute,
    // so nothing downstream takes it for an option.
    QStringList files;
    QString error; // with Refuse: the message for the error stream
};

// arguments: the whole command line, the program's name first.
CommandLineOptions ParseCommandLineOptions(const QStringList& arguments);

// Whether the toolkit has a display to open a window on: X11 or Wayland named in environment, or
// a platform chosen by QT_QPA_PLATFORM or by -platform or -display among the toolkit's options.
// Without one, the toolkit would abort with a message in English.
bool HasGraphicalSession(const CommandLineOptions& options, const QProcessEnvironment& environment);
// What the program says, in Russian, when it has no display to start on.
QString NoGraphicalSessionText(const QString& programName);

QString UsageText(const QString& programName);
QString VersionText();

} // namespace kvora
