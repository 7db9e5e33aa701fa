/*
 * End-to-end tests that start the program through ProgramFixture with a given command line and
 * check which top-level windows appear, in what order, which messages the fixture's dialogs record
 * and what the settings file holds afterwards. Each test builds its own fixture and, where the
 * settings matter, writes them before start(), since the program reads them while starting. The
 * namespace helpers check the two end states a command line can lead to: a budget open on the home
 * page, or the open/create screen offering a file. WindowsShown records Show events of every
 * window from the moment it is constructed, so it must exist before start() to catch the splash.
 */
#include "ChildControl.h"
#include "ProgramFixture.h"
#include "TestMain.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <sys/stat.h>

using namespace kvora;
using namespace kvora::test;

namespace {

// A plain budget file. verifyOpenedOnTheHomePage checks its name and balance fields, and
// protectedFileWaitsForItsPassword turns it into a protected file by rewriting its type and pass
// lines.
const QString PlainBudget =
    QStringLiteral("type=Kvora60st\r\n[user]\r\nname=Борис\r\nbal=42,5\r\niecap=рубли\r\n"
                   "ieshort=р.\r\npass=\r\n[oldbal]\r\n[oldzan]\r\n[oldodol]\r\n[rashod]\r\n"
                   "[dohod]\r\n[phones]\r\n[notes]\r\n\r\n\r\n");

// The file the settings offer when no command line names one.
const QString LastFile = QStringLiteral("/nowhere/last.kv6");

// Must run before start() so the program reads this Last file. verifyOpenedOnTheHomePage expects
// the same text back with Last set to the opened file. A failing QVERIFY here returns only from
// this helper.
void writeSettings(const ProgramFixture& f)
{
    QVERIFY(WriteText(f.path(QStringLiteral("kvorase.ini")),
                      QStringLiteral("[general]\r\nLast=") + LastFile +
                          QStringLiteral("\r\nbackup=0\r\n\r\n")));
}

// The object names of the top-level windows shown while it lives, in their order.
class WindowsShown : public QObject
{
public:
    // Object names in show order. A window shown twice is listed twice.
    QStringList names;

    // Installed on the application object, so Show events of every object pass through
    // eventFilter.
    WindowsShown() { qApp->installEventFilter(this); }

protected:
    // Only Show events of widgets that are windows count, so child widgets shown inside a window
    // add nothing. Returning false lets every event reach its target unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            names.append(widget->objectName());
        return false;
    }
};

// The splash is gone and nothing waits for its timer.
void verifySplashEnded(const ProgramFixture& f)
{
    // The splash may be destroyed through deleteLater, so pending deferred deletions are flushed
    // first. Without this, splash() could still return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.program->splash());
}

// A budget opened straight from the command line: no message, the main window alone, a title made
// from the file name, and the fields of PlainBudget.
void verifyOpenedOnTheHomePage(const ProgramFixture& f, const QString& file)
{
    verifySplashEnded(f);
    QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
    QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
    QCOMPARE(f.home().windowTitle(), QFileInfo(file).fileName() + " - Talvenor Kvora");
    QCOMPARE(child<QLabel>(&f.home(), "lblName")->text(), QStringLiteral("Борис"));
    QCOMPARE(child<QLabel>(&f.home(), "lblBal")->text(), QStringLiteral("42,5"));
    QCOMPARE(f.program->context().budget.state().CurrentFile, file);
    QVERIFY(!f.program->context().budget.state().FileCrypted);
    // Compared byte for byte through EncodeText: the program has rewritten the settings with Last
    // naming the opened file in place of LastFile, and left everything else as writeSettings wrote
    // it.
    QCOMPARE(ReadBytes(f.path(QStringLiteral("kvorase.ini"))),
             EncodeText("[general]\r\nLast=" + file + "\r\nbackup=0\r\n\r\n"));
}

// The open/create screen alone, offering file for opening with the password box ready.
void verifyOffered(const ProgramFixture& f, const QString& file)
{
    verifySplashEnded(f);
    // The open/create screen is the only window left. The splash must already be gone.
    QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
    OpenScreen& login = f.login();
    QCOMPARE(child<QLineEdit>(&login, "txtFile")->text(), file);
    QVERIFY(child<QRadioButton>(&login, "Option2")->isChecked());
    QVERIFY(child<QLineEdit>(&login, "txtPass")->isEnabled());
    // Focus waits in the password box, unlike missingFileIsReportedOnTheOpenScreen, where it lands
    // in the file box.
    QCOMPARE(login.focusWidget(), child<QLineEdit>(&login, "txtPass"));
    // Nothing has been loaded yet.
    QVERIFY(f.program->context().budget.state().CurrentFile.isEmpty());
}

} // namespace

// "kvora PATH": a plain data file opens at once, any other file waits for its password, a
// missing one is reported on the open/create screen, and an argument that is no path changes
// nothing but the splash's wait. The program always shows a window.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With no arguments the splash stays up with its timer running. A click moves on to the open
    // screen, which offers the Last file from the settings.
    void withoutArgumentsTheSplashWaits()
    {
        ProgramFixture f;
        writeSettings(f);
        QVERIFY(f.start());
        QVERIFY(f.program->splash());
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmSplash"}));
        QVERIFY(child<QTimer>(f.program->splash(), "Timer")->isActive());
        QVERIFY(f.program->arguments().isEmpty());
        f.clickSplash();
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
        QCOMPARE(child<QLineEdit>(&f.login(), "txtFile")->text(), LastFile);
    }

    // Straight from the splash: neither the open/create screen nor the progress window comes up
    // on the way.
    void plainDataFileOpensAtOnceOnItsHomePage()
    {
        ProgramFixture f;
        writeSettings(f);
        const QString file = f.path(QStringLiteral("мой бюджет.kv6"));
        QVERIFY(WriteText(file, PlainBudget));
        // Constructed before start() so the splash's Show is recorded. The exact list proves that
        // no other window was shown between the splash and the main window.
        WindowsShown shown;
        QVERIFY(f.start({file}));
        QCOMPARE(shown.names, QStringList({"frmSplash", "frmMain"}));
        QCOMPARE(f.program->arguments(), QStringList{file});
        verifyOpenedOnTheHomePage(f, file);
        // No work file is left behind and the budget on disk is untouched.
        QVERIFY(!QFile::exists(f.workFile()));
        QCOMPARE(ReadBytes(file), EncodeText(PlainBudget));
    }

    // A '|' in a row splits it into separate arguments (see the split below). The capitals row
    // passes an ordinary path, and the test changes the file's type line by checking the data tag.
    void plainDataFileNamedAnotherWayOpens_data()
    {
        QTest::addColumn<QString>("argument"); // "@" stands for the program folder
        QTest::newRow("relative to the current folder") << "budget.kv6";
        QTest::newRow("without its extension") << "@/budget";
        QTest::newRow("file address") << "file://@/budget.kv6";
        QTest::newRow("after an option") << "--verbose|@/budget.kv6";
        QTest::newRow("type line in capitals") << "@/budget.kv6";
    }
    void plainDataFileNamedAnotherWayOpens()
    {
        QFETCH(QString, argument);
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("budget.kv6"));
        QString text = PlainBudget;
        if (QByteArray(QTest::currentDataTag()) == "type line in capitals")
            text.replace(QStringLiteral("type="), QStringLiteral("TYPE="));
        QVERIFY(WriteText(file, text));
        const QString before = QDir::currentPath();
        // The current folder becomes the fixture folder so the relative row resolves to the
        // budget. It is restored before the result is checked, so a failed start does not leave
        // the process in the wrong folder.
        QVERIFY(QDir::setCurrent(f.dir.path()));
        // For example, "--verbose|@/budget.kv6" becomes the two arguments "--verbose" and the
        // absolute path of budget.kv6.
        const bool started = f.start(argument.replace('@', f.dir.path()).split('|'));
        QDir::setCurrent(before);
        QVERIFY(started);
        verifyOpenedOnTheHomePage(f, file);
    }

    void protectedFileWaitsForItsPassword()
    {
        ProgramFixture f;
        writeSettings(f);
        const QString file = f.path(QStringLiteral("secret.kv6"));
        // Gives the budget the protected type and a pass line holding the password. EncryptFile
        // then writes it enciphered with that same password.
        const QString plain = QString(PlainBudget)
                                  .replace(QStringLiteral("Kvora60st"), QStringLiteral("Kvora60cr"))
                                  .replace(QStringLiteral("pass="), QStringLiteral("pass=тайна"));
        QVERIFY(EncryptFile(f.dialogs, EncodeText(plain), file, QStringLiteral("тайна")));
        QVERIFY(f.start({file}));
        verifyOffered(f, file);
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(!QFile::exists(f.workFile()));

        // The user types the password and presses Enter.
        typeText(child<QLineEdit>(&f.login(), "txtPass"), QStringLiteral("тайна"));
        // The right password and Enter lead to the home page with no message. The open budget is
        // marked as enciphered, and again no work file exists.
        ProgramFixture::pressEnterIn(child<QLineEdit>(&f.login(), "txtPass"));
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
        QCOMPARE(child<QLabel>(&f.home(), "lblName")->text(), QStringLiteral("Борис"));
        QVERIFY(f.program->context().budget.state().FileCrypted);
        QVERIFY(!QFile::exists(f.workFile()));
    }

    // A file that is no budget is offered for opening without any message.
    void anyOtherFileIsOfferedForOpening()
    {
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("notes.txt"));
        QVERIFY(WriteText(file, QStringLiteral("Список покупок\r\n")));
        QVERIFY(f.start({file}));
        verifyOffered(f, file);
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // A FIFO is offered like any other file but never opened for reading, so nothing waits for a
    // writer; opening it is refused as what it is.
    void fifoIsOfferedButNeverRead()
    {
        ProgramFixture f;
        const QString fifo = f.path(QStringLiteral("pipe.kv6"));
        // Creates a named pipe readable and writable only by its owner. It must succeed before the
        // program is started.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(f.start({fifo}));
        verifyOffered(f, fifo);
        QVERIFY(f.dialogs.shown().isEmpty());

        // Enter with an empty password tries to open the pipe. The refusal names it and says what
        // it is, and the open screen stays.
        ProgramFixture::pressEnterIn(child<QLineEdit>(&f.login(), "txtPass"));
        QCOMPARE(f.dialogs.texts(), QStringList({"Не удалось открыть файл:\r\n\r\n" + fifo +
                                                 "\r\n\r\nЭто именованный канал, а не файл."}));
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
    }

    // A name without an extension is reported, and offered, with ".kv6" added.
    void missingFileIsReportedOnTheOpenScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reported");
        QTest::newRow("with extension") << "нет.kv6"
                                        << "нет.kv6";
        QTest::newRow("without extension") << "нет"
                                           << "нет.kv6";
    }
    void missingFileIsReportedOnTheOpenScreen()
    {
        QFETCH(QString, name);
        QFETCH(QString, reported);
        ProgramFixture f;
        bool screenShownUnderMessage = false;
        // Runs when the message is shown and records whether the open screen alone was up at that
        // moment. This proves the message appears over that screen rather than over the splash.
        f.dialogs.onShown = [&](const ShownDialog&) {
            screenShownUnderMessage = ProgramFixture::shownWindows() == QStringList({"frmLogin"});
        };
        WindowsShown shown;
        QVERIFY(f.start({f.path(name)}));
        QCOMPARE(shown.names, QStringList({"frmSplash", "frmLogin"}));
        QCOMPARE(f.dialogs.texts(), QStringList({"Не найден файл:\r\n\r\n" + f.path(reported)}));
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
        QVERIFY(screenShownUnderMessage);
        verifySplashEnded(f);
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
        QCOMPARE(child<QLineEdit>(&f.login(), "txtFile")->text(), f.path(reported));
        QVERIFY(child<QRadioButton>(&f.login(), "Option2")->isChecked());
        QCOMPARE(f.login().focusWidget(), child<QLineEdit>(&f.login(), "txtFile"));
        // Reporting the missing file does not create it.
        QVERIFY(!QFile::exists(f.path(reported)));
    }

    // A file whose type line the program does not know brings one message, leaves the file in the
    // open screen's file box and loads nothing.
    void plainFileThatDoesNotLoadLeavesTheOpenScreen()
    {
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("other.kv6"));
        QVERIFY(WriteText(file, QStringLiteral("type=Other\r\n[user]\r\nname=X\r\n")));
        bool screenShownUnderMessage = false;
        f.dialogs.onShown = [&](const ShownDialog&) {
            screenShownUnderMessage = ProgramFixture::shownWindows() == QStringList({"frmLogin"});
        };
        QVERIFY(f.start({file}));
        QCOMPARE(f.dialogs.shown().size(), 1);
        QVERIFY(screenShownUnderMessage);
        verifySplashEnded(f);
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
        QCOMPARE(child<QLineEdit>(&f.login(), "txtFile")->text(), file);
        QVERIFY(f.program->context().budget.state().CurrentFile.isEmpty());
    }

    // "@" is replaced by the fixture folder, so the folder row passes a real directory.
    void argumentThatIsNoPathIsIgnored_data()
    {
        QTest::addColumn<QStringList>("arguments"); // "@" stands for the program folder
        QTest::newRow("option") << QStringList({"-x"});
        QTest::newRow("long option") << QStringList({"--help"});
        QTest::newRow("web address") << QStringList({"https://talvenor.example/a.kv6"});
        QTest::newRow("folder") << QStringList({"@"});
    }
    void argumentThatIsNoPathIsIgnored()
    {
        QFETCH(QStringList, arguments);
        ProgramFixture f;
        writeSettings(f);
        // Iterating by reference rewrites the fetched list in place before it is passed to
        // start().
        for (QString& argument : arguments)
            argument.replace('@', f.dir.path());
        QVERIFY(f.start(arguments));
        verifySplashEnded(f);
        QVERIFY(f.dialogs.shown().isEmpty());
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmLogin"}));
        // The settings' Last file is offered as with no arguments. Here the splash has already
        // ended instead of waiting for its timer.
        QCOMPARE(child<QLineEdit>(&f.login(), "txtFile")->text(), LastFile);
    }

    // An empty string counts as no argument: the splash waits with its timer running, as with no
    // command line.
    void emptyArgumentIsNoCommandLine()
    {
        ProgramFixture f;
        QVERIFY(f.start({QString()}));
        QVERIFY(f.program->arguments().isEmpty());
        QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmSplash"}));
        QVERIFY(child<QTimer>(f.program->splash(), "Timer")->isActive());
    }

    // Two fixtures sharing a lock folder stand for two running copies. The second start fails with
    // its message before any window exists or any "Kvora Files" folder is created.
    void secondCopyIsRefusedBeforeAnyWindow()
    {
        ProgramFixture first;
        QVERIFY(first.start());
        ProgramFixture second;
        second.lockFolder = first.lockFolder;
        QVERIFY(!second.start({first.path(QStringLiteral("x.kv6"))}));
        QCOMPARE(second.dialogs.texts(),
                 QStringList({"Приложение Talvenor Kvora Solvane Edition уже запущено. "
                              "Параллельная работа программ может привести к потере данных."}));
        QVERIFY(!second.program->splash() && !second.program->home() && !second.program->login());
        QVERIFY(!QFile::exists(second.path(QStringLiteral("Kvora Files"))));
        // Ending the first copy releases the lock, so a third fixture on the same lock folder
        // starts.
        first.end();
        // Once the first copy has ended, a new one starts.
        ProgramFixture third;
        third.lockFolder = first.lockFolder;
        QVERIFY(third.start());
    }

    void helpComesFromTheProgramFolder()
    {
        ProgramFixture f;
        QVERIFY(QDir().mkpath(f.path(QStringLiteral("Help"))));
        QVERIFY(WriteText(f.path(QStringLiteral("Help/index.html")), QStringLiteral("<html/>")));
        // "-x" is no path, so the splash ends at once and the open screen is ready for the help
        // button.
        QVERIFY(f.start({QStringLiteral("-x")}));
        QTest::mouseClick(child<QPushButton>(&f.login(), "cmdHelp"), Qt::LeftButton);
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        // Help opens through the fixture's launcher as a local file address inside the program
        // folder, with no message shown.
        QCOMPARE(f.launcher.opened,
                 QList<QUrl>({QUrl::fromLocalFile(f.path(QStringLiteral("Help/index.html")))}));
    }
};

KVORA_TEST_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
