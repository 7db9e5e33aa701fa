/*
 * Tests how the program sorts its command line into an action, the arguments passed to the toolkit
 * and the files to open, and how it decides whether a graphical session exists. The parsing rows
 * call ParseCommandLineOptions with a program path in front, as a real command line has.
 * programAnswersWithoutADisplay starts the built program as a separate process, with the display
 * variables removed, and checks its exit code and both output streams.
 */
#include "TestMain.h"
#include "app/CommandLineOptions.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace kvora;

namespace {

using Action = CommandLineOptions::Action;

// The program itself, started without a display: whatever needs one aborts it.
struct ProgramRun
{
    // Stays -1 when the process did not exit normally.
    int exitCode = -1;
    QString out;
    QString err;
};

// Removes the three variables that graphicalSessionIsFoundWhereQtLooks treats as a display, so the
// child program sees none. A run that has not finished within 20 seconds is killed, and its output
// is decoded in the local 8-bit encoding.
ProgramRun runProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    // KVORA_PROGRAM is a macro holding the path of the built program.
    process.start(QStringLiteral(KVORA_PROGRAM), arguments);
    if (!process.waitForFinished(20000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class TestCommandLineOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The action is stored as an int so the column can be fetched as a plain int. The expected
    // toolkit lists leave out the program path, which the test adds before comparing.
    void optionsAreSorted_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("toolkit");
        QTest::addColumn<QStringList>("files");
        const auto run = static_cast<int>(Action::Run);
        QTest::newRow("nothing") << QStringList() << run << QStringList() << QStringList();
        QTest::newRow("a file") << QStringList({"a.kv6"}) << run << QStringList()
                                << QStringList({"a.kv6"});
        // Help wins even after a file name. Files are not compared for it, because the test
        // returns early for any action other than Run.
        QTest::newRow("help") << QStringList({"a.kv6", "--help"}) << static_cast<int>(Action::Help)
                              << QStringList() << QStringList();
        QTest::newRow("short help") << QStringList({"-h"}) << static_cast<int>(Action::Help)
                                    << QStringList() << QStringList();
        QTest::newRow("version") << QStringList({"--version"}) << static_cast<int>(Action::Version)
                                 << QStringList() << QStringList();
        // "-style" takes the following "fusion" as its value. The toolkit options keep their order
        // and their given spelling, and only "b.kv6" is left as a file.
        QTest::newRow("toolkit options")
            << QStringList({"-style", "fusion", "--platform=xcb", "-reverse", "b.kv6"}) << run
            << QStringList({"-style", "fusion", "--platform=xcb", "-reverse"})
            << QStringList({"b.kv6"});
        // After "--" every argument is a file, even one that reads like an option.
        QTest::newRow("help after -- is a file") << QStringList({"--", "/x/--help"}) << run
                                                 << QStringList() << QStringList({"/x/--help"});
        QTest::newRow("a lone dash is a name")
            << QStringList({"-"}) << run << QStringList() << QStringList({"-"});
    }
    void optionsAreSorted()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QStringList, toolkit);
        QFETCH(QStringList, files);
        const CommandLineOptions options =
            ParseCommandLineOptions(QStringList({"/usr/bin/kvora"}) + arguments);
        QCOMPARE(static_cast<int>(options.action), action);
        if (options.action != Action::Run)
            return;
        QCOMPARE(options.toolkitArguments, QStringList({"/usr/bin/kvora"}) + toolkit);
        QCOMPARE(options.files, files);
    }

    // Names after "--" come back as absolute paths under the current folder, while the parsing
    // rows above expect relative names kept as given.
    void fileNamedLikeAnOptionIsMadeAbsoluteAfterTheEnd()
    {
        const CommandLineOptions options =
            ParseCommandLineOptions({"kvora", "--", "-x.kv6", "--version"});
        QCOMPARE(options.action, Action::Run);
        QCOMPARE(options.files, QStringList({QDir::current().absoluteFilePath("-x.kv6"),
                                             QDir::current().absoluteFilePath("--version")}));
    }

    void unknownOptionIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("long") << QStringList({"--verbose", "a.kv6"}) << "--verbose";
        QTest::newRow("short") << QStringList({"-x"}) << "-x";
        // A toolkit option that needs a value is refused when none follows it.
        QTest::newRow("toolkit option without its value") << QStringList({"-style"}) << "-style";
    }
    // A display named anywhere Qt looks for one counts; none at all does not.
    void graphicalSessionIsFoundWhereQtLooks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("found");
        QTest::newRow("nothing") << QStringList() << "" << false;
        QTest::newRow("X11") << QStringList() << "DISPLAY" << true;
        QTest::newRow("Wayland") << QStringList() << "WAYLAND_DISPLAY" << true;
        QTest::newRow("platform in the environment") << QStringList() << "QT_QPA_PLATFORM" << true;
        QTest::newRow("-platform") << QStringList({"-platform", "offscreen"}) << "" << true;
        QTest::newRow("-display=") << QStringList({"-display=:1"}) << "" << true;
        QTest::newRow("a file named -platform") << QStringList({"--", "-platform"}) << "" << false;
        QTest::newRow("another toolkit option") << QStringList({"-style", "fusion"}) << "" << false;
    }
    void graphicalSessionIsFoundWhereQtLooks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, variable);
        QFETCH(bool, found);
        // Starts from an empty environment rather than the system one, so a display on the machine
        // running the tests cannot change the result.
        QProcessEnvironment environment;
        if (!variable.isEmpty())
            environment.insert(variable, ":0");
        const CommandLineOptions options =
            ParseCommandLineOptions(QStringList({"/usr/bin/kvora"}) + arguments);
        QCOMPARE(HasGraphicalSession(options, environment), found);
    }

    void unknownOptionIsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const CommandLineOptions options =
            ParseCommandLineOptions(QStringList({"/usr/bin/kvora"}) + arguments);
        // A refused command line carries an error that begins with the program's name and names
        // the offending argument, and it lists no files.
        QCOMPARE(options.action, Action::Refuse);
        QVERIFY2(options.error.startsWith("kvora: ") && options.error.contains(named),
                 qPrintable(options.error));
        QVERIFY(options.files.isEmpty());
    }

    // The real program answers on the terminal and ends, with no display to open a window on.
    void programAnswersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Standard output is compared only by its start (see the check below), so the help row
        // needs just the first words. Standard error is compared whole.
        QTest::newRow("version") << QStringList({"--version"}) << 0 << "Kvora 6.1.2001\n"
                                 << "";
        QTest::newRow("help") << QStringList({"--help"}) << 0 << "Использование: kvora"
                              << "";
        QTest::newRow("unknown option")
            << QStringList({"--frobnicate"}) << 2 << ""
            << "kvora: неизвестный параметр --frobnicate\nСправка: kvora --help\n";
        // Started with no display at all, it says so in Russian instead of aborting.
        const QString noDisplay = NoGraphicalSessionText("kvora");
        // The expected text comes from NoGraphicalSessionText itself, so these rows follow its
        // exact wording. Only its opening is pinned here.
        QVERIFY(noDisplay.startsWith("kvora: программе нужен графический сеанс"));
        QTest::newRow("no display") << QStringList() << 1 << "" << noDisplay;
        QTest::newRow("no display, a file") << QStringList({"a.kv6"}) << 1 << "" << noDisplay;
    }
    void programAnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const ProgramRun run = runProgram(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // An empty expected output demands that nothing at all was printed.
        QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
        QCOMPARE(run.err, err);
    }
};

KVORA_TEST_MAIN(TestCommandLineOptions)
#include "TestCommandLineOptions.moc"
