#pragma once

#include "AppContext.h"
#include "Launcher.h"
#include "Navigator.h"
#include "QtDialogs.h"
#include "ToolWindows.h"
#include "frmProc.h"

#include <QLockFile>
#include <QPointer>
#include <QTranslator>
#include <memory>

class QApplication;

namespace kvora {

class frmAbout;
class frmLogin;
class frmMain;
class frmPass;
class frmSplash;

// The program: owns the one record and state, the dialogs, the progress window and every
// window, and moves between the windows. Each Navigator method serves one window.
class KvoraApplication : public Navigator
{
public:
    KvoraApplication();
    ~KvoraApplication() override;
    KvoraApplication(const KvoraApplication&) = delete;
    KvoraApplication& operator=(const KvoraApplication&) = delete;

    // Start-up, then the event loop; the program's exit code.
    int run(QApplication& application);

    void showHome(QWidget* from) override;
    void setHomeCaption(const QString& caption) override;
    void showLogin(QWidget* from) override;
    void openPhoneBook() override;
    void openNotebook() override;
    void showBarcodeChecker() override;
    void showPlanner() override;
    void showAbout() override;
    void showPassword() override;
    void runCalculator() override;
    void openHelp() override;
    void openWebPage(int n) override;
    void quit() override;

private:
    // False when another copy of the program runs for this user.
    bool lockSingleInstance();
    void loadHome();
    void loadLogin();

    QtDialogs m_dialogs;
    frmProc m_progress;
    AppContext m_app{m_dialogs, m_progress};
    SystemLauncher m_launcher;
    QTranslator m_qtTranslator;
    std::unique_ptr<QLockFile> m_lock;
    ToolWindows m_tools{m_app};
    std::unique_ptr<frmMain> m_home;
    std::unique_ptr<frmLogin> m_login;
    QPointer<frmSplash> m_splash;
    QPointer<frmAbout> m_about;
    QPointer<frmPass> m_pass;
};

} // namespace kvora
