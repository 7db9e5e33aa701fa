/*
 * Splits the command line into the toolkit's own options, the file names and one action, reading
 * the arguments in order. Help, version or an unknown or valueless option ends the reading at
 * once. Also builds the usage, version and no-display texts, and tells whether a display is named
 * in the environment or the toolkit options.
 */
#include "app/CommandLineOptions.h"

#include "core/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace kvora {

namespace {

// The toolkit's own options a user may give on a desktop; those in the first list take the
// next argument as their value.
const QStringList ToolkitOptionsWithValue = {
    QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"),
    QStringLiteral("style"),         QStringLiteral("stylesheet"),
    QStringLiteral("display"),       QStringLiteral("qwindowgeometry"),
    QStringLiteral("geometry"),      QStringLiteral("qwindowtitle"),
    QStringLiteral("title"),         QStringLiteral("qwindowicon"),
    QStringLiteral("name"),          QStringLiteral("session")};
// These take no value. Any option in neither list is refused.
const QStringList ToolkitFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                  QStringLiteral("sync"), QStringLiteral("nograb"),
                                  QStringLiteral("dograb")};

// "-style", "--style" and "-style=fusion" all name the option "style".
QString optionName(const QString& argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.section(QLatin1Char('='), 0, 0);
}

CommandLineOptions refusal(const QString& programName, const QString& why)
{
    CommandLineOptions options;
    options.action = CommandLineOptions::Action::Refuse;
    // Two lines, each ending in a newline: the program and the reason, then a pointer to --help.
    options.error = QStringLiteral("%1: %2\nСправка: %1 --help\n").arg(programName, why);
    return options;
}

} // namespace

CommandLineOptions ParseCommandLineOptions(const QStringList& arguments)
{
    CommandLineOptions options;
    // The file name of the first argument, so "/usr/bin/kvora" gives "kvora"; with no arguments at
    // all, "kvora".
    const QString programName =
        arguments.isEmpty() ? QStringLiteral("kvora") : QFileInfo(arguments.first()).fileName();
    // The toolkit's list always starts with a program name, which the application object takes as
    // argv[0].
    options.toolkitArguments.append(arguments.value(0, programName));
    bool filesOnly = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-", any argument not starting with "-", and everything after "--" are file
        // names.
        if (filesOnly || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            // After "--", "-x" becomes an absolute path in the working folder, so nothing later
            // reads it as an option.
            options.files.append(filesOnly && argument.startsWith(QLatin1Char('-'))
                                     ? QDir::cleanPath(QFileInfo(argument).absoluteFilePath())
                                     : argument);
            continue;
        }
        // A second "--" counts as a file, since filesOnly is checked first.
        if (argument == QLatin1String("--")) {
            filesOnly = true;
            continue;
        }
        // Help or version stops the reading, so later arguments, even unknown ones, are never
        // checked.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.action = CommandLineOptions::Action::Help;
            return options;
        }
        if (argument == QLatin1String("--version")) {
            options.action = CommandLineOptions::Action::Version;
            return options;
        }
        const QString name = optionName(argument);
        if (ToolkitFlags.contains(name)) {
            options.toolkitArguments.append(argument);
        } else if (ToolkitOptionsWithValue.contains(name)) {
            options.toolkitArguments.append(argument);
            // Without "=", the value is the next argument, whatever it is: "-style fusion" adds
            // both words, and "-style -x" takes "-x" as the value.
            if (!argument.contains(QLatin1Char('='))) {
                // A value-taking option as the last argument is refused.
                if (i + 1 == arguments.size())
                    return refusal(programName,
                                   QStringLiteral("у параметра %1 нет значения").arg(argument));
                options.toolkitArguments.append(arguments.at(++i));
            }
        } else {
            // Any option in neither list, such as "--foo", refuses the whole command line.
            return refusal(programName, QStringLiteral("неизвестный параметр %1").arg(argument));
        }
    }
    return options;
}

QString UsageText(const QString& programName)
{
    return QStringLiteral(
               "Использование: %1 [ПАРАМЕТР...] [--] [ФАЙЛ]\n"
               "Домашний бюджет Kvora. ФАЙЛ — файл данных (.kv6), который открывается сразу;\n"
               "защищённый паролем файл предлагается на экране открытия.\n"
               "\n"
               "Параметры:\n"
               "  -h, --help     показать эту справку и выйти\n"
               "      --version  показать версию и выйти\n"
               "  --             всё, что дальше, — имена файлов, даже если они начинаются с «-»\n"
               "\n"
               "Принимаются и общие параметры Qt: -style, -platform, -display, -reverse и др.\n")
        .arg(programName);
}

QString VersionText()
{
    // The three version numbers joined with dots: 6, 0 and 2 give "Kvora 6.0.2".
    return QStringLiteral("Kvora %1.%2.%3\n")
        .arg(VersionMajor)
        .arg(VersionMinor)
        .arg(VersionRevision);
}

bool HasGraphicalSession(const CommandLineOptions& options, const QProcessEnvironment& environment)
{
    // Any one variable with a non-empty value is enough, whatever platform QT_QPA_PLATFORM names.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!environment.value(QString::fromLatin1(variable)).isEmpty())
            return true;
    }
    // The display or platform may be named on the command line instead.
    for (const QString& argument : options.toolkitArguments.mid(1)) {
        const QString name = optionName(argument);
        // The dash test stops a value entry from counting: optionName strips its first letter, so
        // a value "xdisplay" would read as "display".
        if (argument.startsWith(QLatin1Char('-')) &&
            (name == QLatin1String("platform") || name == QLatin1String("display")))
            return true;
    }
    return false;
}

QString NoGraphicalSessionText(const QString& programName)
{
    // The message says the program's name twice, the second time in the example command.
    return QStringLiteral("%1: программе нужен графический сеанс, а дисплей не найден "
                          "(переменные DISPLAY и WAYLAND_DISPLAY не заданы).\n"
                          "Запустите её с рабочего стола или укажите дисплей, например: "
                          "DISPLAY=:0 %1\n")
        .arg(programName);
}

} // namespace kvora
