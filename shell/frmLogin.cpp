/*
 * Runs the open/create screen: the constructor builds it on the shared bars, reads the settings
 * and offers the file used last, and cmdGo starts runFlow. runFlow checks the typed name, then
 * either openFile (decrypting a protected file into the work file first) or createFile, and on
 * success finishFlow remembers the file and hides the screen. The password group is enabled only
 * while Option2 is chosen, and its controls are found through a tag property rather than kept in a
 * list. m_progressShown follows the progress window, so cmdGo_Click can take it down when a
 * routine throws.
 */
#include "frmLogin.h"

#include "AppContext.h"
#include "Controls.h"
#include "CryptMod.h"
#include "DataFile.h"
#include "Files.h"
#include "Navigator.h"
#include "PageFrame.h"
#include "Settings.h"
#include "SharedBars.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <exception>

namespace kvora {

namespace {

// Dynamic property name that marks the password group's controls; enablePasswordGroup finds every
// descendant whose value is "o", so any widget given this tag follows the group.
const char* const GroupTag = "tag";

bool hasDataExtension(const QString& name)
{
    // Case-insensitive test of the last four characters: "Budget.KV6" passes, "budget.kv" and any
    // name shorter than four characters do not.
    return name.right(4).toLower() == QLatin1String(".kv6");
}

} // namespace

frmLogin::frmLogin(AppContext& app, Navigator& navigator, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigator(navigator)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // SharedBars supplies the frame shared with other screens (bars, tool buttons, support links,
    // status line); build() takes its widgets from it, so it must exist before build() runs.
    m_bars = new SharedBars(
        this, navigator, AppTitle,
        {{0, 0, 8775, 1575}, {0, 495, 2295, 5535}, 960, 4080, {0, 6120, 8775, StatusLineHeight}});
    build();
    m_bars->addHelpMenu({"mnuItemContens", "mnuitemInet", "line10"});
    m_bars->resizeToDesign(8730, 6450);

    // Loading: caption, maximised, the file used last.
    setWindowTitle(AppTitle);
    setWindowState(Qt::WindowMaximized);
    // ReadSettings fills m_app.state, including LastFile. Checking Option2 unchecks Option1, whose
    // toggled handler then enables the password group; with no last file the group stays disabled
    // as build() left it.
    ReadSettings(m_app.state);
    if (!m_app.state.LastFile.isEmpty())
        Option2->setChecked(true);
    txtFile->setText(m_app.state.LastFile);
    // Typing starts in the file box, and Enter there opens.
    txtFile->setFocus();
}

// Lays out the screen's controls on the shared bars' client area, wires their signals and sets the
// tab order; it runs once, from the constructor, after m_bars exists.
void frmLogin::build()
{
    QWidget* client = m_bars->client();
    shpTop = m_bars->topBar();
    shpLeft = m_bars->leftBar();
    cmdCalc = m_bars->calculatorButton();
    cmdShtrih = m_bars->barcodeButton();
    FrameEway = m_bars->supportLinks();
    lblInfo = m_bars->statusLine();

    Image1 = makeLabel(client, QStringLiteral("Image1"), QString(), {2280, 0, 3810, 1515});
    Image1->setAccessibleName(QStringLiteral("Talvenor Kvora"));
    Image1->setPixmap(picture(QStringLiteral("banner")));

    Label3 = makeLabel(client, QStringLiteral("Label3"), QStringLiteral("Введите имя файла:"),
                       {120, 3360, 2175, 255});
    Label3->setFont(uiFont(MediumPointSize));
    setTextColour(Label3, Qt::white);

    Label2 = makeLabel(client, QStringLiteral("Label2"),
                       QStringLiteral("Выберите требуемое действие:"), {2400, 1680, 3255, 375});
    Label2->setFont(uiFont(MediumPointSize));
    fitToText(Label2);
    Option1 = makeOption(client, QStringLiteral("Option1"),
                         QStringLiteral("Создать новый файл Kvora"), {2400, 2040, 3015, 255});
    Option1->setFont(uiFont(MediumPointSize));
    // Creating is the default choice; the constructor switches to Option2 only when a last file is
    // remembered.
    Option1->setChecked(true);
    fitToText(Option1);
    Option2 =
        makeOption(client, QStringLiteral("Option2"),
                   QStringLiteral("Открыть существующий файл Kvora"), {2400, 2400, 3975, 255});
    Option2->setFont(uiFont(MediumPointSize));
    fitToText(Option2);

    Label4 =
        makeLabel(client, QStringLiteral("Label4"),
                  QStringLiteral("Введите имя файла или укажите его явно, нажав на кнопку Обзор."),
                  {2400, 2880, 6255, 255});
    fitToText(Label4);
    txtFile =
        makeTextBox(client, QStringLiteral("txtFile"), Label4->text(), {2400, 3120, 6255, 285});
    Label4->setBuddy(txtFile);

    cmdMD = makeFlatButton(client, QStringLiteral("cmdMD"), QStringLiteral("Директория Kvora"),
                           Lilac, {2400, 3480, 1695, 375},
                           QStringLiteral("Добавить в текстовое поле путь к директории Kvora"));
    cmdBrowse = makeFlatButton(client, QStringLiteral("cmdBrowse"), QStringLiteral("Обзор"), Lilac,
                               {7440, 3480, 1215, 375});

    framePass = makeGroup(client, QStringLiteral("framePass"), QStringLiteral("Пароль"),
                          {2400, 3960, 4935, 1335});
    // Tagged controls are enabled and disabled together by enablePasswordGroup.
    framePass->setProperty(GroupTag, QStringLiteral("o"));
    Label5 = makeLabel(framePass, QStringLiteral("Label5"),
                       QStringLiteral("Если ваш файл защищен паролем, введите его сейчас:"),
                       {120, 240, 4695, 255});
    Label5->setProperty(GroupTag, QStringLiteral("o"));
    fitToText(Label5);
    // The group grows with its label.
    framePass->resize(std::max(framePass->width(), Label5->geometry().right() + 9),
                      framePass->height());
    txtPass =
        makeTextBox(framePass, QStringLiteral("txtPass"), Label5->text(), {120, 600, 4575, 285});
    txtPass->setEchoMode(QLineEdit::Password);
    txtPass->setProperty(GroupTag, QStringLiteral("o"));
    Label5->setBuddy(txtPass);
    // The group starts disabled to match Option1 being checked; the toggled connection is made
    // further down, so this first state has to be set directly.
    enablePasswordGroup(false);

    cmdGo = makeFlatButton(client, QStringLiteral("cmdGo"), QStringLiteral("Открыть >"), Peach,
                           {2520, 5640, 1335, 375});
    cmdGo->setDefault(true);
    cmdHelp = makeFlatButton(client, QStringLiteral("cmdHelp"), QStringLiteral("Помощь"), Peach,
                             {5880, 5640, 1455, 375});
    cmdExit = makeFlatButton(client, QStringLiteral("cmdExit"), QStringLiteral("Выход"), Peach,
                             {7320, 5640, 1335, 375});

    // Only Option1 is watched: with two options in one parent, its state alone decides whether a
    // password is wanted.
    connect(Option1, &QRadioButton::toggled, this,
            [this](bool checked) { enablePasswordGroup(!checked); });
    connect(cmdMD, &QPushButton::clicked, this, &frmLogin::cmdMD_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmLogin::cmdBrowse_Click);
    connect(cmdGo, &QPushButton::clicked, this, &frmLogin::cmdGo_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_navigator.openHelp(); });
    // Exit goes through close(), so closeEvent handles it just as it handles the window's close
    // button.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // cmdGo is the default button: Enter presses it unless another button has the focus.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // A window shortcut fires wherever the focus is inside the window: a focused button is
        // clicked itself (Enter on cmdHelp opens help), while anything else, such as txtFile or
        // txtPass, presses cmdGo.
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            (focused ? focused : cmdGo)->click();
        });
    }

    // The choice and the file first, then the screen's buttons, then the tools of the left panel.
    setTabChain({Option1, Option2, txtFile, cmdMD, cmdBrowse, txtPass, cmdGo, cmdHelp, cmdExit,
                 cmdCalc, cmdShtrih});
}

// Searches all descendants on each call, so framePass, Label5 and txtPass are all covered; widgets
// without the property give an empty string and are left alone.
void frmLogin::enablePasswordGroup(bool enabled)
{
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->property(GroupTag).toString() == QLatin1String("o"))
            control->setEnabled(enabled);
    }
}

// Puts the data folder path before whatever is typed, e.g. "home.kv6" becomes the folder, a
// separator and "home.kv6". When the folder does not exist, AppDir is put in front as it stands,
// with no separator added; cmdBrowse_Click drops that value's last character to get a folder path.
void frmLogin::cmdMD_Click()
{
    const QString folder = m_app.state.dataFolderPath();
    const QString prefix = FolderExists(folder) ? folder + QDir::separator() : m_app.state.AppDir;
    txtFile->setText(prefix + txtFile->text());
}

void frmLogin::cmdBrowse_Click()
{
    // The dialog starts in the data folder, or in AppDir without its last character when that
    // folder is missing. A cancelled dialog returns an empty string and changes nothing.
    QString folder = m_app.state.dataFolderPath();
    if (!FolderExists(folder)) {
        folder = m_app.state.AppDir;
        folder.chop(1);
    }
    const QString chosen =
        m_app.dialogs.openFileDialog(this, QStringLiteral("Открытие файла Kvora"), FileDialogFilter,
                                     QStringLiteral("kv6"), folder);
    if (chosen.isEmpty())
        return;
    txtFile->setText(chosen);
    // A chosen file also selects opening, which enables the password box.
    Option2->setChecked(true);
}

void frmLogin::offerFile(const QString& path)
{
    txtFile->setText(path);
    // Selecting Option2 enables the password group first; a disabled txtPass could not take the
    // focus.
    Option2->setChecked(true);
    txtPass->setFocus();
}

void frmLogin::cmdGo_Click()
{
    // Only std::exception is caught here. Normal failures return false inside runFlow, so this
    // handler covers thrown ones, and the message shows what() decoded from the local 8-bit
    // encoding.
    try {
        runFlow();
    } catch (const std::exception& failure) {
        // A failure that no routine reported: the screen must not stay disabled behind it.
        if (m_progressShown) {
            m_progressShown = false;
            m_app.progress.HideProgress(this);
        }
        m_app.dialogs.message(QStringLiteral("Неожиданная ошибка: ") +
                                  QString::fromLocal8Bit(failure.what()),
                              MsgIcon::Exclamation);
    }
}

void frmLogin::runFlow()
{
    // Reset first, so a file freshly opened or created starts unmodified.
    m_app.state.DataChanged = false;
    // Names of two characters or fewer, e.g. "ab", are refused before any other check; "abc"
    // passes here, and openFile then makes it "abc.kv6".
    if (txtFile->text().length() <= 2) {
        m_app.dialogs.message(QStringLiteral("Необходимо указать файл для создания/открытия."),
                              MsgIcon::Information);
        return;
    }
    // Option2 means opening, otherwise creating. Either call returns false on failure or refusal,
    // and the screen then stays as it is with its input.
    if (Option2->isChecked() ? !openFile() : !createFile())
        return;
    finishFlow();
}

bool frmLogin::openFile()
{
    AppState& state = m_app.state;
    QString name = txtFile->text();
    // The added extension is written back to txtFile, because the later steps and the LastFile
    // stored by finishFlow read the name from there.
    if (!hasDataExtension(name)) {
        name += QStringLiteral(".kv6");
        txtFile->setText(name);
    }
    if (!FileExists(name)) {
        m_app.dialogs.message(QStringLiteral("Не найден файл:") + CrLf2 + name, MsgIcon::Critical);
        return false;
    }
    // Any non-empty password marks the file as protected: it is decrypted into the work file,
    // which is loaded in place of the named file. An empty password loads the named file directly.
    state.FilePassword = txtPass->text();
    state.FileCrypted = !state.FilePassword.isEmpty();
    QString fileToLoad = name;
    if (state.FileCrypted) {
        m_app.progress.ShowProgress(this, QStringLiteral("Декодирование файла..."));
        // m_progressShown is set right after each ShowProgress and cleared with each HideProgress,
        // so the handler in cmdGo_Click hides the window only while it is still up.
        m_progressShown = true;
        if (!DecryptFile(m_app.dialogs, name, state.workFilePath(), state.FilePassword)) {
            QString error;
            // When decryption fails, the work file is removed if it exists before the screen comes
            // back.
            RemoveFileIfExists(state.workFilePath(), error);
            m_progressShown = false;
            m_app.progress.HideProgress(this);
            return false;
        }
        fileToLoad = state.workFilePath();
    } else {
        m_app.progress.ShowProgress(this, QStringLiteral("Открытие файла..."));
        m_progressShown = true;
    }
    // The typed password is passed to the loader along with whichever file was chosen above.
    const bool loaded = LoadDataFile(m_app, fileToLoad, txtPass->text());
    m_progressShown = false;
    m_app.progress.HideProgress(this);
    if (!loaded)
        return false;
    // CurrentFile holds the name the user gave, never the work file path.
    state.CurrentFile = txtFile->text();
    m_navigator.showHome(nullptr);
    // The home caption is the name part of the path, then " - " and the application title.
    m_navigator.setHomeCaption(FileNamePart(txtFile->text()) + QStringLiteral(" - ") + AppTitle);
    return true;
}

// Unlike openFile, createFile adds a missing extension only after the user agrees and overwrites
// an existing file only after a second confirmation; declining either returns false before the
// progress window appears.
bool frmLogin::createFile()
{
    AppState& state = m_app.state;
    // A new file starts unprotected; a password can be set later in the password dialog.
    state.FileCrypted = false;
    if (!hasDataExtension(txtFile->text())) {
        if (!m_app.dialogs.question(QStringLiteral("Файл должен иметь расширение .kv6. Добавить "
                                                   "это расширение и продолжить?"),
                                    MsgIcon::Information))
            return false;
        txtFile->setText(txtFile->text() + QStringLiteral(".kv6"));
    }
    if (FileExists(txtFile->text()) &&
        !m_app.dialogs.question(QStringLiteral("Файл уже существует. Перезаписать?"),
                                MsgIcon::Information))
        return false;
    m_app.progress.ShowProgress(this, QStringLiteral("Создание файла..."));
    m_progressShown = true;
    const bool created = CreateDataFile(m_app, txtFile->text());
    // CurrentFile changes only when creation succeeded, and the progress window is hidden whatever
    // the outcome.
    if (created)
        state.CurrentFile = txtFile->text();
    m_progressShown = false;
    m_app.progress.HideProgress(this);
    if (!created)
        return false;
    m_navigator.showHome(nullptr);
    m_navigator.setHomeCaption(FileNamePart(txtFile->text()) + QStringLiteral(" - ") + AppTitle);
    return true;
}

// Clears the typed password from the hidden screen, stores the name as LastFile so the next start
// offers it, saves the settings and hides. The home page was already shown by openFile or
// createFile.
void frmLogin::finishFlow()
{
    txtPass->clear();
    m_app.state.LastFile = txtFile->text();
    WriteSettings(m_app.state, m_app.dialogs);
    hide();
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // Every close of this window, from the title bar or cmdExit, hands its event to
    // EndProgramOnConfirm together with the dialogs and the navigator.
    EndProgramOnConfirm(event, m_app.dialogs, m_navigator);
}

} // namespace kvora
