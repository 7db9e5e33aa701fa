/*
 * Builds and runs the open/create screen. The screen offers a choice between creating and opening,
 * a file name box with helpers that add the data folder or browse for a file, and a password group
 * enabled only for opening. Go, or Enter, runs the flow under RunReportingFailures: the name is
 * completed with the data folder and the extension, the file is opened or created through
 * OpenOntoHome or CreateOntoHome, and on success the password is cleared, the file remembered and
 * the screen hidden. The password group's controls are found through a property tag.
 */
#include "shell/OpenScreen.h"

#include "core/AppContext.h"
#include "look/Controls.h"
#include "shell/Navigator.h"
#include "shell/OpenCommands.h"
#include "shell/PageFrame.h"
#include "shell/SharedBars.h"
#include "storage/Backups.h"
#include "storage/DataFile.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace kvora {

namespace {

// The property that marks controls of the password group with the value "o", so that
// enablePasswordGroup can find them.
const char* const GroupTag = "tag";

} // namespace

OpenScreen::OpenScreen(AppContext& app, Navigator& navigator, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigator(navigator)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The bars come first, because build places its controls in the bars' client area.
    m_bars = new SharedBars(
        this, AppTitle,
        {{0, 0, 8775, 1575}, {0, 495, 2295, 5535}, 960, 4080, {0, 6120, 8775, StatusLineHeight}});
    answerSharedBars(m_bars, navigator);
    // The help menu and the design size follow build, so every control exists by then.
    build();
    m_bars->addHelpMenu({"mnuItemContens", "mnuitemInet", "line10"});
    m_bars->resizeToDesign(8730, 6450);

    setWindowTitle(AppTitle);
    setWindowState(Qt::WindowMaximized);
    // The file used last is offered for opening.
    if (!m_app.budget.state().LastFile.isEmpty())
        m_openOption->setChecked(true);
    m_fileBox->setText(m_app.budget.state().LastFile);
    // Typing starts where the hand is needed: in the password box when the file used last is
    // protected, so a password typed at once never shows in the file box; else in the file box,
    // and Enter there opens.
    if (m_openOption->isChecked() && IsProtectedDataFile(m_fileBox->text()))
        m_passwordBox->setFocus();
    else
        m_fileBox->setFocus();
}

void OpenScreen::build()
{
    QWidget* client = m_bars->client();

    QLabel* banner = makeLabel(client, QStringLiteral("Image1"), QString(), {2280, 0, 3810, 1515});
    banner->setAccessibleName(QStringLiteral("Talvenor Kvora"));
    banner->setPixmap(picture(QStringLiteral("banner")));

    QLabel* fileNameHint = makeLabel(client, QStringLiteral("Label3"),
                                     QStringLiteral("Введите имя файла:"), {120, 3360, 2175, 255});
    fileNameHint->setFont(uiFont(MediumPointSize));
    setTextColour(fileNameHint, Qt::white);

    QLabel* choose =
        makeLabel(client, QStringLiteral("Label2"), QStringLiteral("Выберите требуемое действие:"),
                  {2400, 1680, 3255, 375});
    choose->setFont(uiFont(MediumPointSize));
    fitToText(choose);
    m_createOption =
        makeOption(client, QStringLiteral("Option1"), QStringLiteral("Создать новый файл Kvora"),
                   {2400, 2040, 3015, 255});
    m_createOption->setFont(uiFont(MediumPointSize));
    // Create is the starting choice. The toggled connection is made only further down, so this
    // does not disable the password group, and enablePasswordGroup(false) does it explicitly.
    m_createOption->setChecked(true);
    fitToText(m_createOption);
    m_openOption =
        makeOption(client, QStringLiteral("Option2"),
                   QStringLiteral("Открыть существующий файл Kvora"), {2400, 2400, 3975, 255});
    m_openOption->setFont(uiFont(MediumPointSize));
    fitToText(m_openOption);

    QLabel* fileNameLabel =
        makeLabel(client, QStringLiteral("Label4"),
                  QStringLiteral("Введите имя файла или укажите его явно, нажав на кнопку Обзор."),
                  {2400, 2880, 6255, 255});
    fitToText(fileNameLabel);
    m_fileBox = makeTextBox(client, QStringLiteral("txtFile"), fileNameLabel->text(),
                            {2400, 3120, 6255, 285});
    fileNameLabel->setBuddy(m_fileBox);

    QPushButton* dataFolder =
        makeFlatButton(client, QStringLiteral("cmdMD"), QStringLiteral("Директория Kvora"), Lilac,
                       {2400, 3480, 1695, 375},
                       QStringLiteral("Добавить в текстовое поле путь к директории Kvora"));
    QPushButton* browse = makeFlatButton(client, QStringLiteral("cmdBrowse"),
                                         QStringLiteral("Обзор"), Lilac, {7440, 3480, 1215, 375});

    QGroupBox* passwordGroup = makeGroup(client, QStringLiteral("framePass"),
                                         QStringLiteral("Пароль"), {2400, 3960, 4935, 1335});
    // The group box and each control inside it carry the tag, so enablePasswordGroup switches them
    // all together.
    passwordGroup->setProperty(GroupTag, QStringLiteral("o"));
    QLabel* passwordLabel =
        makeLabel(passwordGroup, QStringLiteral("Label5"),
                  QStringLiteral("Если ваш файл защищен паролем, введите его сейчас:"),
                  {120, 240, 4695, 255});
    passwordLabel->setProperty(GroupTag, QStringLiteral("o"));
    fitToText(passwordLabel);
    // The group grows with its label, which the font makes wider than designed.
    passwordGroup->resize(std::max(passwordGroup->width(), passwordLabel->geometry().right() + 9),
                          passwordGroup->height());
    m_passwordBox = makeTextBox(passwordGroup, QStringLiteral("txtPass"), passwordLabel->text(),
                                {120, 600, 4575, 285});
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->setProperty(GroupTag, QStringLiteral("o"));
    passwordLabel->setBuddy(m_passwordBox);
    enablePasswordGroup(false);

    m_goButton = makeFlatButton(client, QStringLiteral("cmdGo"), QStringLiteral("Открыть >"), Peach,
                                {2520, 5640, 1335, 375});
    m_goButton->setDefault(true);
    QPushButton* help = makeFlatButton(client, QStringLiteral("cmdHelp"), QStringLiteral("Помощь"),
                                       Peach, {5880, 5640, 1440, 375});
    QPushButton* exit = makeFlatButton(client, QStringLiteral("cmdExit"), QStringLiteral("Выход"),
                                       Peach, {7320, 5640, 1335, 375});

    // Checking create disables the password group, and checking open enables it, because the two
    // options are exclusive.
    connect(m_createOption, &QRadioButton::toggled, this,
            [this](bool checked) { enablePasswordGroup(!checked); });
    connect(dataFolder, &QPushButton::clicked, this, &OpenScreen::prefixDataFolder);
    connect(browse, &QPushButton::clicked, this, &OpenScreen::browseForFile);
    connect(m_goButton, &QPushButton::clicked, this, &OpenScreen::openOrCreate);
    connect(help, &QPushButton::clicked, this, [this] { m_navigator.openHelp(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    // cmdGo is the default button: Enter presses it unless another button has the focus.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            // The cast gives null when the focus is on a box or an option rather than a button,
            // and then cmdGo is pressed.
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            (focused ? focused : m_goButton)->click();
        });
    }

    // The choice and the file first, then the screen's buttons, then the tools of the left panel.
    setTabChain({m_createOption, m_openOption, m_fileBox, dataFolder, browse, m_passwordBox,
                 m_goButton, help, exit, m_bars->calculatorButton(), m_bars->barcodeButton()});
}

void OpenScreen::enablePasswordGroup(bool enabled)
{
    // findChildren searches every level, including controls inside the group box and the bars, so
    // only the tag decides which controls change.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->property(GroupTag).toString() == QLatin1String("o"))
            control->setEnabled(enabled);
    }
}

QString OpenScreen::dataFolderPrefix() const
{
    const QString folder = m_app.budget.state().dataFolderPath();
    // For example, an existing data folder "/d" gives "/d/". AppDir is returned as it is, because
    // it already ends with its separator, which browseForFile removes by chopping one character.
    return FolderExists(folder) ? folder + QDir::separator() : m_app.budget.state().AppDir;
}

void OpenScreen::prefixDataFolder()
{
    // The prefix goes before whatever was typed. For example, "june.kv6" becomes the data folder's
    // path followed by "june.kv6".
    m_fileBox->setText(dataFolderPrefix() + m_fileBox->text());
}

void OpenScreen::browseForFile()
{
    QString folder = m_app.budget.state().dataFolderPath();
    if (!FolderExists(folder)) {
        folder = m_app.budget.state().AppDir;
        // Removes the trailing separator, so the dialog gets a plain folder path.
        folder.chop(1);
    }
    const QString chosen =
        m_app.dialogs.openFileDialog(this, QStringLiteral("Открытие файла Kvora"), FileDialogFilter,
                                     QStringLiteral("kv6"), folder);
    // An empty result means the dialog was cancelled, and the box is left unchanged.
    if (chosen.isEmpty())
        return;
    m_fileBox->setText(chosen);
    // Choosing a file switches to open, and the toggled signal then enables the password group.
    m_openOption->setChecked(true);
}

void OpenScreen::offerFile(const QString& path)
{
    m_fileBox->setText(path);
    m_openOption->setChecked(true);
    m_passwordBox->setFocus();
}

void OpenScreen::openFromCommandLine(const QString& path, bool missing)
{
    offerFile(path);
    // When the open fails, the path stays in the box and open stays chosen, as offerFile left
    // them.
    openOrCreate();
    // The name is what needs mending then, not a password.
    if (missing)
        m_fileBox->setFocus();
}

void OpenScreen::openOrCreate()
{
    // The whole flow runs inside the failure handler, so an escaping exception becomes a message
    // and the screen stays usable.
    RunReportingFailures(m_app, [this] { runFlow(); });
}

void OpenScreen::runFlow()
{
    // This runs before any check, so even an attempt that stops at a message leaves the budget
    // marked as saved.
    m_app.budget.markSaved();
    // Names of up to two characters are refused. For example, "ab" stops here, while "abc" goes
    // on.
    if (m_fileBox->text().length() <= 2) {
        m_app.dialogs.message(QStringLiteral("Необходимо указать файл для создания/открытия."),
                              MsgIcon::Information);
        return;
    }
    // A bare name means the data folder, where the user finds the file again, and not the folder
    // the program happened to be started from.
    if (!m_fileBox->text().contains(QLatin1Char('/')))
        m_fileBox->setText(dataFolderPrefix() + m_fileBox->text());
    // The chosen option picks the branch, and either failure ends the flow with the screen still
    // shown.
    if (m_openOption->isChecked() ? !openFile() : !createFile())
        return;
    finishFlow();
}

bool OpenScreen::openFile()
{
    QString name = m_fileBox->text();
    if (!HasDataExtension(name)) {
        // The completed name is written back, so the box holds the name that is opened and later
        // remembered.
        name += DataExtension;
        m_fileBox->setText(name);
    }
    // When the file is missing, CanOpenFile reports it with this text, and the open stops.
    if (!CanOpenFile(m_app.dialogs, name, QStringLiteral("Не найден файл:") + CrLf2 + name,
                     MsgIcon::Critical))
        return false;
    // As the file holds it, so a password with a character its code page lacks, stored as "?",
    // still matches.
    return OpenOntoHome(m_app, m_navigator, this, name, StoredText(m_passwordBox->text()));
}

bool OpenScreen::createFile()
{
    // Whatever the last file was protected with belongs to it, not to the new one.
    m_app.budget.setProtection(QString(), CipherFormat::Original);
    if (!HasDataExtension(m_fileBox->text())) {
        // Declining the extension question ends the create, with nothing written.
        if (!m_app.dialogs.question(QStringLiteral("Файл должен иметь расширение .kv6. Добавить "
                                                   "это расширение и продолжить?"),
                                    MsgIcon::Information))
            return false;
        m_fileBox->setText(m_fileBox->text() + DataExtension);
    }
    // No is the default answer, so pressing Enter at once keeps the existing file.
    if (FileExists(m_fileBox->text()) &&
        !m_app.dialogs.question(QStringLiteral("Файл уже существует. Перезаписать?"),
                                MsgIcon::Information, DefaultButton::No))
        return false;
    if (!CreateOntoHome(m_app, m_navigator, this, m_fileBox->text()))
        return false;
    // Back on this screen, Enter opens the new file again rather than offering to overwrite it.
    m_openOption->setChecked(true);
    return true;
}

void OpenScreen::finishFlow()
{
    // The password is cleared, so it is not left in the box when the screen is shown again.
    m_passwordBox->clear();
    // The box now holds the completed name: the folder prefix and the extension added above are
    // part of it.
    RememberLastFile(m_app, m_fileBox->text());
    // The home page is already shown, so hiding this screen completes the move.
    hide();
}

void OpenScreen::closeEvent(QCloseEvent* event)
{
    // Closing this screen asks whether to end the program, and on yes it quits through the
    // navigator.
    EndProgramOnConfirm(event, m_app.dialogs, m_navigator);
}

} // namespace kvora
