/*
 * Tests how the shell reaches the desktop: message and input boxes from QtDialogs, the progress
 * window, DelayedProgress holding that window back until work runs long, the calculator, help and
 * web page launchers, and the scripted FakeDialogs other tests rely on. FakeLauncher finds
 * programs only from a list and records every start and open. FakeProgress records the calls it
 * gets, so results are compared as lists of strings. DelayedProgress is given a clock lambda, so
 * time moves only when a test adds to a local counter. Tests needing a real modal box arm a
 * zero-delay timer before the blocking call; it fires inside the box's event loop, inspects the
 * box and closes it with a key.
 */
#include "ChildControl.h"
#include "FakeDialogs.h"
#include "TestMain.h"
#include "core/AppState.h"
#include "shell/DelayedProgress.h"
#include "shell/Launcher.h"
#include "shell/ProgressWindow.h"
#include "shell/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

using namespace kvora;
using namespace kvora::test;

namespace {

// Finds programs from a list, starts or opens nothing and records what it was asked.
struct FakeLauncher : Launcher
{
    // findProgram reports these names as present, each under one fixed folder; any other name
    // yields an empty string, which callers take as not found.
    QStringList installed; // program names "found" on the PATH
    bool startFails = false;
    // When set, openUrl returns false, though the address is still recorded.
    bool openFails = false;      // no program to open addresses with
    // When set, openUrl runs the failure callback before it returns, so the failure arrives during
    // the call while openUrl still returns true unless openFails is also set.
    bool browserMissing = false; // the opener starts, then finds no browser
    // Every program and address passed in, in call order, recorded even when the call then fails.
    QStringList started;
    QList<QUrl> opened;

    QString findProgram(const QString& name) override
    {
        return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
    bool startProgram(const QString& program, QString& error) override
    {
        started.append(program);
        // The caller is expected to show this text after its own prefix, as the start-fails row
        // checks.
        if (startFails)
            error = QStringLiteral("Нет такого файла");
        return !startFails;
    }
    bool openUrl(const QUrl& url, std::function<void()> failed) override
    {
        opened.append(url);
        if (browserMissing)
            failed();
        return !openFails;
    }
};

// Notes whether the window was painted while disabled.
struct PaintWatch : QObject
{
    // Installs itself on the window at once, so only paints after construction are seen.
    explicit PaintWatch(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a paint while the widget is disabled sets the flag, and nothing resets it, so one
        // disabled paint is enough.
        if (event->type() == QEvent::Paint && !static_cast<QWidget*>(watched)->isEnabled())
            disabled = true;
        // Returning false lets every event through, so watching never changes what is drawn.
        return false;
    }
    bool disabled = false;
};

} // namespace

// Each private slot is a test case run by QTest; a slot ending in _data feeds rows to the slot of
// the same name without that suffix.
class TestSeams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxesSpeakRussianWithTheirDefaultAndEscapeButtons()
    {
        QTranslator translator;
        // The translations must load, or the Russian captions compared below could not match.
        QVERIFY(LoadQtTranslations(translator));
        // An empty title asks for the application's own title, and the CR LF pair in the text is
        // expected to come out as a single line feed.
        auto question =
            QtDialogs::makeBox(QStringLiteral("Строка 1\r\nСтрока 2"), MsgIcon::Information,
                               QString(), QtDialogs::Buttons::YesNo);
        QCOMPARE(question->windowTitle(), AppTitle);
        QCOMPARE(question->icon(), QMessageBox::Information);
        QCOMPARE(question->text(), QStringLiteral("Строка 1\nСтрока 2"));
        // Ampersands mark keyboard mnemonics in captions and are stripped before comparing.
        QCOMPARE(question->button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Да"));
        QCOMPARE(question->button(QMessageBox::No)->text().remove('&'), QStringLiteral("Нет"));
        // In a plain Yes/No box Enter picks Yes and Escape picks No.
        QCOMPARE(question->defaultButton(), question->button(QMessageBox::Yes));
        QCOMPARE(question->escapeButton(), question->button(QMessageBox::No));

        // A question whose Yes destroys data: Enter and Escape both answer No.
        auto destroying =
            QtDialogs::makeBox(QStringLiteral("Перезаписать?"), MsgIcon::Information, QString(),
                               QtDialogs::Buttons::YesNo, DefaultButton::No);
        QCOMPARE(destroying->defaultButton(), destroying->button(QMessageBox::No));
        QCOMPARE(destroying->escapeButton(), destroying->button(QMessageBox::No));

        auto retry = QtDialogs::makeBox(QStringLiteral("Ошибка"), MsgIcon::Critical, QString(),
                                        QtDialogs::Buttons::RetryCancel);
        QCOMPARE(retry->icon(), QMessageBox::Critical);
        QCOMPARE(retry->button(QMessageBox::Retry)->text().remove('&'), QStringLiteral("Повтор"));
        QCOMPARE(retry->button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Отмена"));
        QCOMPARE(retry->defaultButton(), retry->button(QMessageBox::Retry));
        QCOMPARE(retry->escapeButton(), retry->button(QMessageBox::Cancel));

        // Exclamation is expected to map to QMessageBox::Warning, and a given title replaces the
        // application's.
        auto titled = QtDialogs::makeBox(QStringLiteral("Текст"), MsgIcon::Exclamation,
                                         QStringLiteral("Запись файла"), QtDialogs::Buttons::Ok);
        QCOMPARE(titled->windowTitle(), QStringLiteral("Запись файла"));
        QCOMPARE(titled->icon(), QMessageBox::Warning);
        // Removing the translator here keeps the Russian captions from reaching later tests.
        QCoreApplication::removeTranslator(&translator);
    }

    void progressWindowShowsItsStatusAndFillsTheBar()
    {
        QWidget owner;
        owner.show();
        // A real window, so the label text, cursor and bar widths are those a user would see.
        ProgressWindow proc;
        proc.ShowProgress(&owner, QStringLiteral("Открытие файла..."));
        QVERIFY(proc.isVisible());
        QCOMPARE(proc.windowTitle(), QStringLiteral("Пожалуйста, подождите..."));
        QCOMPARE(child<QLabel>(&proc, "lblStatus")->text(), QStringLiteral("Открытие файла..."));
        QCOMPARE(proc.cursor().shape(), Qt::WaitCursor);
        // A fresh bar is one twip wide rather than zero.
        QCOMPARE(proc.fillWidthTwips(), 1.0);

        // The fill is the full width times value over maximum: 2 of 100 of 4815 twips gives 96.3,
        // and 100 of 100 gives the whole 4815.
        proc.SetProgress(100, 2);
        QCOMPARE(proc.fillWidthTwips(), 96.3);
        proc.SetProgress(100, 100);
        QCOMPARE(proc.fillWidthTwips(), 4815.0);
        // At a full bar the fill shape and the frame shape are exactly as wide.
        QCOMPARE(child<QWidget>(&proc, "shpS")->width(), child<QWidget>(&proc, "shpB")->width());

        proc.HideProgress(&owner);
        QVERIFY(!proc.isVisible());

        // The next command starts with an empty bar.
        proc.ShowProgress(&owner, QStringLiteral("Сохранение файла..."));
        // Showing again resets the fill to one twip although the last value was a full bar.
        QCOMPARE(proc.fillWidthTwips(), 1.0);
        QCOMPARE(child<QLabel>(&proc, "lblStatus")->text(), QStringLiteral("Сохранение файла..."));
        proc.HideProgress(&owner);
    }

    // A key derivation runs on a worker thread while the screen keeps drawing: the command's
    // window stays disabled, timers fire and the progress window shows, and the call returns once
    // the work is done. Clicks wait until then, so nothing changes the budget under the work.
    void workAsideRunsOffTheWindowsThread()
    {
        QWidget owner;
        owner.show();
        ProgressWindow proc;
        DelayedProgress progress([&proc]() -> Progress& { return proc; });
        progress.ShowProgress(&owner, QStringLiteral("Декодирование файла..."));
        // What the work posts runs on the windows' thread while the work waits for it.
        QSemaphore timerFired;
        bool ownerEnabledMeanwhile = true;
        bool windowShownMeanwhile = false;
        QThread* workThread = nullptr;
        bool timerFiredMeanwhile = false;
        // RunAside blocks this test until the lambda returns, yet the lambda runs on another
        // thread, as checked below.
        progress.RunAside([&] {
            workThread = QThread::currentThread();
            // The queued call can only run on the owner's thread, so it runs only if that thread
            // keeps handling events while RunAside waits.
            QMetaObject::invokeMethod(
                &owner,
                [&] {
                    ownerEnabledMeanwhile = owner.isEnabled();
                    windowShownMeanwhile = proc.isVisible();
                    timerFired.release();
                },
                Qt::QueuedConnection);
            // Waits at most ten seconds; if the windows' thread never reached the queued call this
            // returns false instead of hanging the test.
            timerFiredMeanwhile = timerFired.tryAcquire(1, 10000);
        });
        QVERIFY2(timerFiredMeanwhile, "the windows' thread must run events while the work runs");
        QVERIFY(workThread != nullptr && workThread != QThread::currentThread());
        // While the work runs the owner takes no input and the progress window is already up, with
        // no delay.
        QVERIFY(!ownerEnabledMeanwhile && windowShownMeanwhile);
        progress.HideProgress(&owner);
        // HideProgress gives input back to the owner.
        QVERIFY(owner.isEnabled());
    }

    // Long by nature, work handed aside brings the progress window up at once.
    void workAsideShowsTheWindowAtOnce()
    {
        FakeProgress window;
        // The clock starts at an arbitrary 5000 ms and moves only when the test adds to now.
        qint64 now = 5000;
        DelayedProgress progress([&window]() -> Progress& { return window; },
                                 [&now] { return now; });
        QObject owner;
        progress.ShowProgress(&owner, QStringLiteral("Декодирование файла..."));
        bool ran = false;
        // The work runs within RunAside, and the fake counts that run once.
        progress.RunAside([&] { ran = true; });
        QVERIFY(ran);
        QCOMPARE(window.asideRuns, 1);
        // A full delay later the bar update still reaches the window; the expected calls show it
        // was shown once, before this set, by RunAside.
        now += DelayedProgress::ShowDelay;
        progress.SetProgress(100, 100);
        progress.HideProgress(&owner);
        QCOMPARE(window.calls, QStringList({"show:Декодирование файла...", "set:100:100", "hide"}));
    }

    // A load's 50 steps, each taking stepMs: the window comes up at the first step that ends
    // ShowDelay or more after the command began, then follows the bar at most once every
    // UpdateInterval, and goes with the bar full. A short load never reaches the window, nor does
    // one that reaches the delay only as it ends: its window would come after the work.
    void progressWindowShowsOnlyForLongWork_data()
    {
        // stepMs is the time each of the 50 steps takes; calls is the exact sequence the window
        // must get, empty when it must never show.
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<QStringList>("calls");
        // With 2 ms steps the whole load takes 100 ms and ends before the delay.
        QTest::newRow("short load") << 2 << QStringList();
        // With 10 ms steps the first step ending at or past the delay is step 15, 150 ms in, so
        // the window shows at 30 percent; later sets come every third step, 30 ms apart, and the
        // full bar at step 50 is passed though only 20 ms follow 96.
        QTest::newRow("long load")
            << 10
            << QStringList({"show:Открытие файла...", "set:100:30", "set:100:36", "set:100:42",
                            "set:100:48", "set:100:54", "set:100:60", "set:100:66", "set:100:72",
                            "set:100:78", "set:100:84", "set:100:90", "set:100:96", "set:100:100",
                            "hide"});
        // With 3 ms steps step 49 ends at 147 ms, and only the last step, at 150 ms with the bar
        // full, reaches the delay, so nothing is shown.
        QTest::newRow("at the delay on its last step") << 3 << QStringList();
    }
    void progressWindowShowsOnlyForLongWork()
    {
        QFETCH(int, stepMs);
        QFETCH(QStringList, calls);
        FakeProgress window;
        qint64 now = 5000;
        DelayedProgress progress([&window]() -> Progress& { return window; },
                                 [&now] { return now; });
        QObject owner;
        progress.ShowProgress(&owner, QStringLiteral("Открытие файла..."));
        for (int step = 1; step <= 50; ++step) {
            now += stepMs;
            // Each step adds 2 percent, so step 50 sets the full 100.
            progress.SetProgress(100, 2 * step);
        }
        progress.HideProgress(&owner);
        QCOMPARE(window.calls, calls);
        // The window is shown and hidden against the very owner the command named.
        if (!calls.isEmpty())
            QCOMPARE(window.owners, QList<QObject*>({&owner, &owner}));

        // The next command starts afresh: a short one shows nothing.
        window.calls.clear();
        progress.ShowProgress(&owner, QStringLiteral("Сохранение файла..."));
        // One millisecond short of the delay keeps the second command's window away, so nothing of
        // the first command's shown state carries over.
        now += DelayedProgress::ShowDelay - 1;
        progress.HideProgress(&owner);
        QCOMPARE(window.calls, QStringList());
    }

    void theCommandsWindowIsBusyFromTheStartOfTheCommand_data()
    {
        QTest::addColumn<int>("runsMs");
        QTest::addColumn<bool>("windowShown");
        // 20 ms ends before the show delay; 400 ms passes it, so the single update below brings
        // the window up.
        QTest::newRow("short command") << 20 << false;
        QTest::newRow("long command") << 400 << true;
    }
    // The command keeps the event loop until it ends, so the window is drawn disabled before
    // ShowProgress returns, not when the loop runs again.
    void theCommandsWindowIsBusyFromTheStartOfTheCommand()
    {
        QFETCH(int, runsMs);
        QFETCH(bool, windowShown);
        FakeProgress window;
        qint64 now = 5000;
        DelayedProgress progress([&window]() -> Progress& { return window; },
                                 [&now] { return now; });
        QWidget owner;
        owner.show();
        // Waiting for exposure makes the owner paintable, so a paint can happen inside
        // ShowProgress.
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // Installed after exposure, so only paints from ShowProgress on are seen.
        PaintWatch painted(owner);

        progress.ShowProgress(&owner, QStringLiteral("Открытие файла..."));
        QVERIFY2(!owner.isEnabled(), "the window takes no input from the command's start");
        QVERIFY2(painted.disabled, "the window is drawn disabled at once");
        // The wait cursor is set for the whole application, not just the owner.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY2(window.calls.isEmpty(), "the progress window itself waits");

        now += runsMs;
        progress.SetProgress(100, 50);
        // Only the long command's update makes the held-back window appear.
        QCOMPARE(!window.calls.isEmpty(), windowShown);
        progress.HideProgress(&owner);
        QVERIFY(owner.isEnabled());
        // HideProgress removes the override cursor it set, leaving none on the stack.
        QVERIFY(!QApplication::overrideCursor());
    }

    void aBoxDuringACommandCanBeAnsweredWithAnArrowPointer()
    {
        FakeProgress window;
        DelayedProgress progress([&window]() -> Progress& { return window; });
        QWidget owner;
        owner.show();
        QApplication::setActiveWindow(&owner);
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        QtDialogs dialogs;
        progress.ShowProgress(&owner, QStringLiteral("Сохранение файла..."));
        bool answerable = false;
        Qt::CursorShape pointer = Qt::WaitCursor;
        // A zero timer fires once the box's own event loop runs, so it sees the modal box while
        // retryCancel is still blocked.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            // The owner is disabled for the command; the box over it must still take input.
            answerable = box->isEnabled();
            pointer = QApplication::overrideCursor()->shape();
            // Return presses the default Retry, so retryCancel returns true.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(dialogs.retryCancel(QStringLiteral("Не удалось сохранить файл."),
                                    MsgIcon::Exclamation));
        QVERIFY2(answerable, "a box over the busy window takes its answer");
        // Inside the box the pointer is an arrow, and once the box closes the command's wait
        // cursor comes back.
        QCOMPARE(pointer, Qt::ArrowCursor);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        progress.HideProgress(&owner);
    }

    // An input box is wide enough for its whole title beside the title bar's buttons.
    void anInputBoxShowsItsWholeTitle()
    {
        QtDialogs dialogs;
        const QString title = QStringLiteral("Изменение имени пользователя");
        int width = 0;
        int titleWidth = 0;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), title);
            width = box->width();
            // The title is measured in the box's own font.
            titleWidth = box->fontMetrics().horizontalAdvance(title);
            // Escape cancels the input box; its result is not checked.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        dialogs.inputBox(QStringLiteral("Введите новое имя пользователя:"), title,
                         QStringLiteral("Пётр"));
        // 100 px is the room left beside the title for the title bar's buttons.
        QVERIFY2(
            width >= titleWidth + 100,
            qPrintable(QStringLiteral("%1 px for a title of %2 px").arg(width).arg(titleWidth)));
    }

    // The boxes of a tool window stand over it whichever window the desktop has made active.
    void aBoxStandsOverTheWindowItsRequestNames_data()
    {
        QTest::addColumn<BoxRequest::Kind>("kind");
        QTest::newRow("message") << BoxRequest::Kind::Message;
        QTest::newRow("question") << BoxRequest::Kind::Question;
        QTest::newRow("input box") << BoxRequest::Kind::Input;
    }
    void aBoxStandsOverTheWindowItsRequestNames()
    {
        QFETCH(BoxRequest::Kind, kind);
        QWidget owner;
        QWidget active;
        owner.show();
        active.show();
        // Another window is made active, so a box that took the active window as its parent would
        // fail the check.
        QApplication::setActiveWindow(&active);
        QVERIFY(QTest::qWaitForWindowActive(&active));
        QtDialogs dialogs;
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            // The parent is read while the box is open, before Escape closes it.
            parent = box->parentWidget();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // Only the request's owner names the parent.
        dialogs.ask({.kind = kind, .text = QStringLiteral("Текст"), .owner = &owner});
        QCOMPARE(parent, &owner);
    }

    void calculatorIsTheFirstFoundOnThePath()
    {
        FakeDialogs dialogs;
        FakeLauncher launcher;
        // Both are found, yet kcalc is started: the search follows the launcher's own order of
        // names, in which kcalc comes before xcalc, not the order of this list.
        launcher.installed = {QStringLiteral("xcalc"), QStringLiteral("kcalc")};
        RunCalculator(launcher, dialogs);
        QCOMPARE(launcher.started, QStringList({"/usr/bin/kcalc"}));
        // A successful start shows no box.
        QVERIFY(dialogs.shown().isEmpty());
    }

    void calculatorFailuresAreReported_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("message");
        QTest::newRow("none installed")
            << false
            << "Ошибка!\r\n\r\nНе найден ни один калькулятор: gnome-calculator, kcalc, "
               "galculator, mate-calc, qalculate-gtk, xcalc.";
        // Here gnome-calculator is found but starting it fails, and the launcher's error text
        // follows the common prefix and a blank line.
        QTest::newRow("start fails") << true << "Ошибка!\r\n\r\nНет такого файла";
    }
    void calculatorFailuresAreReported()
    {
        QFETCH(bool, installed);
        QFETCH(QString, message);
        FakeDialogs dialogs;
        FakeLauncher launcher;
        if (installed)
            launcher.installed = {QStringLiteral("gnome-calculator")};
        // Set in both rows; with nothing installed no program is found, so the start failure
        // matters only in the second row.
        launcher.startFails = true;
        RunCalculator(launcher, dialogs);
        QCOMPARE(dialogs.texts(), QStringList({message}));
        QCOMPARE(dialogs.last().icon, MsgIcon::Critical);
    }

    void helpOpensIndexBesideTheProgram()
    {
        QTemporaryDir folder;
        FakeDialogs dialogs;
        FakeLauncher launcher;
        // The folder passed has no Help/index.html yet, so help fails before the launcher is
        // asked.
        OpenHelp(launcher, dialogs, folder.path());
        QCOMPARE(
            dialogs.texts(),
            QStringList({"Ошибка при запуске справочной системы. Не найден файл index.html!"}));
        QCOMPARE(dialogs.last().icon, MsgIcon::Exclamation);
        QVERIFY(launcher.opened.isEmpty());

        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Help")));
        QFile page(folder.filePath(QStringLiteral("Help/index.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The page may be empty: the fake launcher never reads it.
        page.close();
        dialogs.clearShown();
        OpenHelp(launcher, dialogs, folder.path());
        QVERIFY(dialogs.shown().isEmpty());
        // The address is the local file URL of the page under Help.
        QCOMPARE(launcher.opened, QList<QUrl>({QUrl::fromLocalFile(page.fileName())}));

        // Whether no program opens pages at all or the browser is missing, the same message.
        const QString failure = "Ошибка при запуске справочной системы!\r\n\r\nНе удалось открыть "
                                "страницу: " +
                                page.fileName();
        // openFails makes openUrl itself return false.
        launcher.openFails = true;
        OpenHelp(launcher, dialogs, folder.path());
        QCOMPARE(dialogs.texts(), QStringList({failure}));
        QCOMPARE(dialogs.last().icon, MsgIcon::Exclamation);
        launcher.openFails = false;
        // browserMissing lets openUrl return true but runs the failure callback first, and the
        // same message results.
        launcher.browserMissing = true;
        dialogs.clearShown();
        OpenHelp(launcher, dialogs, folder.path());
        QCOMPARE(dialogs.texts(), QStringList({failure}));
        QCOMPARE(dialogs.last().icon, MsgIcon::Exclamation);
    }

    void webPagesAreOnTheMakersSite()
    {
        FakeDialogs dialogs;
        FakeLauncher launcher;
        // Page numbers 0, 1 and 2 open the product page, its update page and the maker's home
        // page, in that order.
        for (int n = 0; n < 3; ++n)
            OpenWebPage(launcher, dialogs, n);
        QCOMPARE(launcher.opened, QList<QUrl>({QUrl("http://www.talvenor.example/kvorase/"),
                                               QUrl("http://www.talvenor.example/kvorase/"
                                                    "update.htm"),
                                               QUrl("http://www.talvenor.example/")}));
        QVERIFY(dialogs.shown().isEmpty());
        // When openUrl itself fails the message names no page, unlike the callback's message
        // below, which gives the address.
        launcher.openFails = true;
        OpenWebPage(launcher, dialogs, 2);
        QCOMPARE(dialogs.texts(), QStringList({"Ошибка при запуске Explorer'a!"}));
        QCOMPARE(dialogs.last().icon, MsgIcon::Exclamation);
        launcher.openFails = false;
        launcher.browserMissing = true;
        dialogs.clearShown();
        OpenWebPage(launcher, dialogs, 1);
        QCOMPARE(dialogs.texts(), QStringList({"Не удалось открыть страницу: "
                                               "http://www.talvenor.example/kvorase/update.htm"}));
        QCOMPARE(dialogs.last().icon, MsgIcon::Exclamation);
    }

    // The desktop's launcher hears how xdg-open ended: a stand-in on the PATH ends as told.
    void systemLauncherHearsWhenTheOpenerFails_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("failed");
        QTest::newRow("opened") << 0 << false;
        QTest::newRow("no browser found") << 3 << true;
        QTest::newRow("browser failed") << 4 << true;
    }
    void systemLauncherHearsWhenTheOpenerFails()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, failed);
        QTemporaryDir bin;
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The script writes its first argument to the file named asked and exits with the row's
        // code, so the test sees both what was opened and how the opener ended.
        opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" > \"%1\"\nexit %2\n")
                         .arg(bin.filePath(QStringLiteral("asked")))
                         .arg(exitCode)
                         .toUtf8());
        opener.close();
        // Owner read and execute are enough for the script to be started.
        QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QByteArray oldPath = qgetenv("PATH");
        // The folder goes first on PATH, so this script is found before any other xdg-open.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);

        SystemLauncher launcher;
        int failures = 0;
        const bool started = launcher.openUrl(
            QUrl::fromLocalFile(QStringLiteral("/помощь/index.html")), [&failures] { ++failures; });
        // PATH is restored as soon as openUrl returns, so the opener must have been looked up
        // during the call.
        qputenv("PATH", oldPath);
        QVERIFY(started);
        const auto asked = [&bin] {
            QFile file(bin.filePath(QStringLiteral("asked")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // QTRY_COMPARE polls until the file appears, since the opener may still be running after
        // openUrl has returned.
        QTRY_COMPARE(asked(), QByteArray("/помощь/index.html\n"));
        // For a zero exit, 200 ms gives a wrongly reported failure time to arrive before the count
        // is checked.
        if (failed)
            QTRY_COMPARE(failures, 1);
        else
            QTest::qWait(200);
        // Exactly one failure for exit codes 3 and 4, none for 0.
        QCOMPARE(failures, failed ? 1 : 0);
    }

    // The scripted dialogs fail a test that scripts them wrongly instead of guessing; each
    // failure below is expected, and a check that did not fire fails the test.
    void scriptedDialogsFailOnABoxNotScripted()
    {
        FakeDialogs dialogs;
        // The failure comes from FakeDialogs inside question, which has no queued answer; Continue
        // lets the test go on.
        QEXPECT_FAIL("", "no answer was queued", Continue);
        // The unscripted question answers false, so this check itself passes.
        QVERIFY(!static_cast<Dialogs&>(dialogs).question(QStringLiteral("Очистить?")));
    }

    void scriptedDialogsFailOnAnAnswerOfAnotherKind_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("box");
        // Each row pairs a queued answer with a box of another kind.
        QTest::newRow("a text for a question") << "text"
                                               << "question";
        QTest::newRow("Retry for a question") << "retry"
                                              << "question";
        QTest::newRow("Yes for a retry box") << "yes"
                                             << "retry";
        QTest::newRow("Yes for an input box") << "yes"
                                              << "input";
        QTest::newRow("No for a save dialog") << "no"
                                              << "save";
    }
    void scriptedDialogsFailOnAnAnswerOfAnotherKind()
    {
        QFETCH(QString, answer);
        QFETCH(QString, box);
        FakeDialogs dialogs;
        if (answer == "text")
            dialogs.answerText(QStringLiteral("Петров"));
        else if (answer == "retry")
            dialogs.answerRetry();
        else
            answer == "yes" ? dialogs.answerYes() : dialogs.answerNo();
        bool button = true;
        QString text = QStringLiteral("untouched");
        // Set before the box is asked, so the failure raised inside the call is the expected one.
        QEXPECT_FAIL("", "the answer does not fit the box", Continue);
        if (box == "question")
            button = static_cast<Dialogs&>(dialogs).question(QStringLiteral("Удалить?"));
        else if (box == "retry")
            button = dialogs.retryCancel(QStringLiteral("Ошибка"), MsgIcon::Exclamation);
        else if (box == "input")
            text = dialogs.inputBox(QStringLiteral("Имя:"), QString(), QString());
        else
            text = dialogs.saveFileDialog(nullptr, QString(), QString(), QString());
        // The box takes no guess from the wrong answer: No, Cancel, or nothing typed.
        QVERIFY(box == "question" || box == "retry" ? !button : text.isEmpty());
        // The wrong answer is still used up, leaving none queued for later boxes.
        QCOMPARE(dialogs.unusedAnswers(), 0);
    }

    void scriptedDialogsFailOnAnswersNoBoxTook()
    {
        // No check follows, so the expected failure can only come when dialogs is destroyed with
        // its Yes still queued.
        QEXPECT_FAIL("", "the test ends with an answer queued", Continue);
        FakeDialogs dialogs;
        dialogs.answerYes();
    }
};

KVORA_TEST_MAIN(TestSeams)
#include "TestSeams.moc"
