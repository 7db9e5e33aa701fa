#pragma once

#include "app/WindowFirstDialogs.h"
#include "core/AppContext.h"
#include "shell/DelayedProgress.h"
#include "shell/DueReminder.h"
#include "shell/Launcher.h"
#include "shell/Navigator.h"
#include "shell/ProgressWindow.h"
#include "shell/QtDialogs.h"
#include "storage/InstanceLock.h"
#include "tools/ToolWindows.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QTranslator>
#include <functional>
#include <memory>

class QApplication;

namespace kvora {

struct CommandLineFile;
class AboutBox;
class OpenScreen;
class PageFrame;
class HomePage;
class PasswordDialog;
class SplashWindow;

// The program: owns the one record and state, the dialogs, the progress window and every
// window, and moves between the windows. Each Navigator method serves one window.
class KvoraApplication : public Navigator
{
public:
    // What a test puts in the desktop's place. Every seam left empty is the real program's own,
    // so the program built from main.cpp sets none.
    struct Seams
    {
        Dialogs* dialogs = nullptr;   // message boxes and file dialogs; Qt's when null
        Launcher* launcher = nullptr; // calculator, help, web pages; the desktop's when null
        // The program's folder: the help pages, and AppDir when it is a portable copy (it holds
        // kvorase.ini); the executable's folder when empty.
        QString programFolder;
        // Folder of the lock that refuses a second copy; the user's runtime folder when empty.
        QString lockFolder;
        std::function<QDateTime()> now; // the clock of the dates written; the system's when empty
        std::function<void()> quit;     // ends the program; leaves the event loop when empty
    };

    KvoraApplication();
    explicit KvoraApplication(Seams seams);
    ~KvoraApplication() override;
    KvoraApplication(const KvoraApplication&) = delete;
    KvoraApplication& operator=(const KvoraApplication&) = delete;

    // Start-up with the files the command line names, then the event loop; the program's exit
    // code.
    int run(QApplication& application, const QStringList& files);
    // Start-up alone: the program's folder (AppDir) with its data folder, then the splash, which
    // loads the home page and the open/create screen and, with a command line, hands over at
    // once. arguments are the command line with the program's name first. False when another
    // copy runs; the program must end then, having made nothing.
    bool start(const QStringList& arguments);

    void showHome(QWidget* from) override;
    void setHomeCaption(const QString& caption) override;
    void showLogin(QWidget* from) override;
    void openPhoneBook(QWidget* owner) override;
    void openNotebook(QWidget* owner) override;
    void closeNotebook() override;
    void showBarcodeChecker(QWidget* owner) override;
    void showPlanner(QWidget* owner) override;
    void showGraph(QWidget* owner, const GraphData& data, const QString& title) override;
    void showAbout() override;
    void showPassword() override;
    void runCalculator() override;
    void openHelp() override;
    void openWebPage(int n) override;
    void quit() override;

    // The record and state, and the windows as they stand (null before they are loaded or
    // after they are gone), for the tests that drive the whole program.
    AppContext& context() { return m_app; }
    SplashWindow* splash() const;
    // The command line after the program's own name, empty arguments left out.
    const QStringList& arguments() const { return m_arguments; }
    HomePage* home() const { return m_home.get(); }
    OpenScreen* login() const { return m_login.get(); }
    PasswordDialog* passwordDialog() const;
    ToolWindows& tools() { return m_tools; }
    DueReminder& dueReminder() { return m_dueReminder; }
    bool quitRequested() const { return m_quitRequested; }

private:
    // False when another copy of the program runs for this user.
    bool lockSingleInstance();
    void loadHome();
    // What the start-up leaves until the first window after the splash has been drawn.
    void finishStartUp();
    // Reads the settings, and makes the open/create screen unless a command line may open a
    // file without it.
    void loadLogin();
    // The open/create screen, made when first asked for.
    OpenScreen& loginScreen();
    // What follows the splash: the open/create screen, or the file named on the command line.
    void handOver();
    // Opens the command line's file straight onto its home page; the open/create screen comes up
    // only under a box the open shows and when the open fails.
    void openFromCommandLine(const CommandLineFile& file);
    QString programFolder() const;
    // The page in sight, if any.
    static PageFrame* visiblePage();

    Seams m_seams;
    QtDialogs m_qtDialogs;
    WindowFirstDialogs m_dialogs;
    // Made when a command first runs long enough to show it.
    std::unique_ptr<ProgressWindow> m_progressWindow;
    DelayedProgress m_progress{[this]() -> Progress& {
        if (!m_progressWindow)
            m_progressWindow = std::make_unique<ProgressWindow>();
        return *m_progressWindow;
    }};
    AppContext m_app{m_dialogs, m_progress};
    SystemLauncher m_systemLauncher;
    Launcher& m_launcher;
    QTranslator m_qtTranslator;
    std::unique_ptr<InstanceLock> m_lock;
    ToolWindows m_tools{m_app};
    DueReminder m_dueReminder{m_app, [] { return visiblePage(); }};
    QStringList m_arguments;
    bool m_quitRequested = false;
    bool m_startUpFinished = false;
    // Work of the command line's open that waits for the first window to be drawn.
    std::function<void()> m_afterStartUp;
    std::unique_ptr<HomePage> m_home;
    std::unique_ptr<OpenScreen> m_login;
    QPointer<SplashWindow> m_splash;
    QPointer<AboutBox> m_about;
    QPointer<PasswordDialog> m_pass;
};

} // namespace kvora
