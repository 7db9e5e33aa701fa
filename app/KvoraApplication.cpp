#include "app/KvoraApplication.h"

#include "app/AfterFirstPaint.h"
#include "app/CommandLine.h"
#include "app/StartUpPhases.h"
#include "core/ProgramLocale.h"
#include "look/Look.h"
#include "pages/HomePage.h"
#include "shell/AboutBox.h"
#include "shell/OpenCommands.h"
#include "shell/OpenScreen.h"
#include "shell/PageFrame.h"
#include "shell/PasswordDialog.h"
#include "shell/SplashWindow.h"
#include "storage/Files.h"
#include "storage/Settings.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <utility>

namespace kvora {

namespace {

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}

} // namespace

KvoraApplication::KvoraApplication() : KvoraApplication(Seams{}) {}

KvoraApplication::KvoraApplication(Seams seams)
    : m_seams(std::move(seams)), m_dialogs(m_seams.dialogs ? *m_seams.dialogs : m_qtDialogs),
      m_launcher(m_seams.launcher ? *m_seams.launcher : m_systemLauncher)
{
    if (m_seams.now)
        m_app.now = m_seams.now;
}

KvoraApplication::~KvoraApplication()
{
    // The windows that delete themselves when closed go first, while the rest still stand.
    delete m_pass;
    delete m_about;
    delete m_splash;
}

int KvoraApplication::run(QApplication& application, const QStringList& files)
{
    if (!start(QStringList{QCoreApplication::applicationFilePath()} + files))
        return 0;
    // A leave confirmed while start-up still ran (over a message of the command line's file)
    // came before the event loop could take it.
    if (m_quitRequested)
        return 0;
    return application.exec();
}

bool KvoraApplication::start(const QStringList& arguments)
{
    // Before any window is made, so every date and number follows it.
    UseProgramLocale();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(uiFont());
    LoadQtTranslations(m_qtTranslator);

    // Everything after the program's own name; an empty argument names nothing.
    m_arguments = arguments.mid(1);
    m_arguments.removeAll(QString());
    if (!lockSingleInstance()) {
        m_dialogs.message(QStringLiteral("Приложение Talvenor Kvora Solvane Edition уже "
                                         "запущено. Параллельная работа программ может привести "
                                         "к потере данных."),
                          MsgIcon::Information);
        return false;
    }
    // Before any window is loaded, since the settings, the data folder and the open/create
    // screen's suggestions all live in it.
    m_app.budget.setAppDir(ChooseAppDir(programFolder()));
    EnsureDataFolder(m_app.budget.state());
    // A plain budget an older copy left there does not stay.
    RemoveLeftoverWorkFile(m_app.budget.state());

    m_splash = new SplashWindow(
        m_app, *this, {[this] { loadHome(); }, [this] { loadLogin(); }, [this] { handOver(); }});
    m_splash->load(!m_arguments.isEmpty());
    return true;
}

SplashWindow* KvoraApplication::splash() const
{
    return m_splash;
}

PasswordDialog* KvoraApplication::passwordDialog() const
{
    return m_pass;
}

bool KvoraApplication::lockSingleInstance()
{
    QString folder = m_seams.lockFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    const QString name = userName().isEmpty() ? QStringLiteral("kvora.lock")
                                              : QStringLiteral("kvora-%1.lock").arg(userName());
    m_lock = std::make_unique<InstanceLock>(QDir(folder).filePath(name));
    return m_lock->tryLock();
}

void KvoraApplication::loadHome()
{
    MarkStartUpPhase(StartUpPhase::SplashDrawn);
    m_home = std::make_unique<HomePage>(m_app, *this);
    centreOnScreen(m_home.get());
    new AfterFirstPaint(*m_home, [this] {
        MarkStartUpPhase(StartUpPhase::HomeDrawn);
        finishStartUp();
    });
    MarkStartUpPhase(StartUpPhase::HomeBuilt);
}

void KvoraApplication::finishStartUp()
{
    if (m_startUpFinished)
        return;
    m_startUpFinished = true;
    // Six pictures to decode and hand to the window system: the first window the user waits
    // for is drawn without them, and the splash has no task bar entry to need them.
    QApplication::setWindowIcon(programIcon());
    if (m_afterStartUp)
        std::exchange(m_afterStartUp, nullptr)();
}

void KvoraApplication::loadLogin()
{
    ReadSettings(m_app.budget);
    MarkStartUpPhase(StartUpPhase::SettingsRead);
    // With a command line the screen may never be needed: it is made when first shown.
    if (m_arguments.isEmpty())
        loginScreen();
}

OpenScreen& KvoraApplication::loginScreen()
{
    if (!m_login) {
        m_login = std::make_unique<OpenScreen>(m_app, *this);
        centreOnScreen(m_login.get());
        new AfterFirstPaint(*m_login, [this] { finishStartUp(); });
    }
    return *m_login;
}

void KvoraApplication::handOver()
{
    const CommandLineFile file = ReadCommandLineFile(m_arguments);
    switch (file.kind) {
    case CommandLineFile::Kind::None:
        showLogin(m_splash);
        break;
    case CommandLineFile::Kind::OtherFile:
        showLogin(m_splash);
        loginScreen().offerFile(file.path);
        break;
    case CommandLineFile::Kind::PlainData:
    case CommandLineFile::Kind::Missing:
        openFromCommandLine(file);
        break;
    }
}

void KvoraApplication::openFromCommandLine(const CommandLineFile& file)
{
    const QString& path = file.path;
    // The screen stands under every box of the open, as the screen's own open shows them, with
    // the file offered; a box after the home page has come up stands over the home page.
    const bool straight = file.kind == CommandLineFile::Kind::PlainData && HasDataExtension(path);
    const auto showLoginUnlessHome = [this, straight, path] {
        if (m_home->isVisible() || (m_login && m_login->isVisible()))
            return;
        if (straight)
            loginScreen().offerFile(path);
        showLogin(m_splash);
    };
    m_dialogs.beforeBox = showLoginUnlessHome;
    if (straight) {
        // The screen's open of an existing plain file, without the screen: it is made only when
        // a box or a failure needs it.
        // Its stamp reads the whole file once more: that waits until the home page is drawn.
        auto stamp = std::make_shared<StampAfterRead>(path);
        RunReportingFailures(m_app, [this, &path] {
            if (OpenOntoHome(m_app, *this, m_splash, path, QString(), Stamping::ByCaller))
                RememberLastFile(m_app, path);
        });
        const auto takeStamp = [this, path, stamp] {
            const AppState& state = m_app.budget.state();
            if (state.CurrentFile == path && !state.CurrentFileStamp)
                m_app.budget.setCurrentFileStamp(stamp->take());
        };
        // A box of the open may have let the home page be drawn already.
        if (m_startUpFinished)
            takeStamp();
        else
            m_afterStartUp = takeStamp;
    } else {
        loginScreen().openFromCommandLine(path, file.kind == CommandLineFile::Kind::Missing);
    }
    m_dialogs.beforeBox = nullptr;
    MarkStartUpPhase(StartUpPhase::FileOpened);
    showLoginUnlessHome();
}

QString KvoraApplication::programFolder() const
{
    return m_seams.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                           : m_seams.programFolder;
}

PageFrame* KvoraApplication::visiblePage()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* page = qobject_cast<PageFrame*>(window); page && page->isVisible())
            return page;
    }
    return nullptr;
}

void KvoraApplication::showHome(QWidget* from)
{
    bringForward(m_home.get());
    if (from && from != m_home.get())
        from->hide();
}

void KvoraApplication::setHomeCaption(const QString& caption)
{
    m_home->setWindowTitle(caption);
}

void KvoraApplication::showLogin(QWidget* from)
{
    bringForward(&loginScreen());
    if (from && from != m_login.get())
        from->hide();
}

void KvoraApplication::openPhoneBook(QWidget* owner)
{
    m_tools.OpenPhoneBook(owner);
}

void KvoraApplication::openNotebook(QWidget* owner)
{
    m_tools.OpenNotebook(owner);
}

void KvoraApplication::closeNotebook()
{
    m_tools.closeNotebook();
}

void KvoraApplication::showBarcodeChecker(QWidget* owner)
{
    m_tools.showBarcodeChecker(owner);
}

void KvoraApplication::showPlanner(QWidget* owner)
{
    m_tools.showPlanner(owner);
}

void KvoraApplication::showGraph(QWidget* owner, const GraphData& data, const QString& title)
{
    m_tools.showGraph(data, title, owner);
}

void KvoraApplication::showAbout()
{
    if (!m_about) {
        m_about = new AboutBox(m_app);
        centreOnScreen(m_about);
        // Closing the About box leaves the home page enabled.
        QObject::connect(m_about, &QObject::destroyed, m_home.get(),
                         [home = m_home.get()] { home->setEnabled(true); });
    }
    bringForward(m_about);
}

void KvoraApplication::showPassword()
{
    // The home page stays in sight behind the dialog and waits for it.
    if (!m_pass) {
        m_pass = new PasswordDialog(m_app, *this, m_home.get());
        centreOn(m_pass, m_home->frameGeometry());
    }
    bringForward(m_pass);
    m_pass->offerChoicesForOpenFile();
}

void KvoraApplication::runCalculator()
{
    RunCalculator(m_launcher, m_dialogs);
}

void KvoraApplication::openHelp()
{
    OpenHelp(m_launcher, m_dialogs, programFolder());
}

void KvoraApplication::openWebPage(int n)
{
    OpenWebPage(m_launcher, m_dialogs, n);
}

void KvoraApplication::quit()
{
    m_quitRequested = true;
    if (m_seams.quit)
        m_seams.quit();
    else
        QCoreApplication::exit(0);
}

} // namespace kvora
