#include "frmLogin.h"

#include "AppContext.h"
#include "CryptMod.h"
#include "DataFile.h"
#include "DataFileFormat.h"
#include "Files.h"
#include "Look.h"
#include "Navigator.h"
#include "PageFrame.h"
#include "Settings.h"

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

const char* const GroupTag = "tag";

QPushButton* flatButton(QWidget* parent, const char* name, const QString& text,
                        const QColor& colour, const QString& tip = QString())
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(flatButtonStyle(colour));
    button->setAccessibleName(text);
    if (!tip.isEmpty()) {
        button->setToolTip(tip);
        button->setAccessibleDescription(tip);
    }
    return button;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, double size = 8.25)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setFont(uiFont(size));
    result->setAccessibleName(text);
    return result;
}

bool hasDataExtension(const QString& name)
{
    return name.right(4).toLower() == QLatin1String(".kv6");
}

} // namespace

frmLogin::frmLogin(AppContext& app, Navigator& navigator, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigator(navigator)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(uiFont());
    setBackground(this, WindowBlue);
    build();
    buildMenu();
    // The design size is the client area's; the menu bar comes on top.
    resize(twipsToPixels(8730), twipsToPixels(6450) + menuBar()->sizeHint().height());

    // Loading: caption, maximised, the file used last.
    setWindowTitle(AppTitle);
    setWindowState(Qt::WindowMaximized);
    ReadSettings(m_app.state);
    if (!m_app.state.LastFile.isEmpty())
        Option2->setChecked(true);
    txtFile->setText(m_app.state.LastFile);
    // Typing starts in the file box, and Enter there opens.
    txtFile->setFocus();
}

void frmLogin::build()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAccessibleName(AppTitle);
    setBackground(client, WindowBlue);
    setCentralWidget(client);
    client->installEventFilter(this);

    shpTop = new QWidget(client);
    shpTop->setObjectName(QStringLiteral("shpTop"));
    shpTop->setAccessibleName(QStringLiteral("Верхняя полоса"));
    setBackground(shpTop, DarkBlue);
    placeTw(shpTop, 0, 0, 8775, 1575);
    shpLeft = new QWidget(client);
    shpLeft->setObjectName(QStringLiteral("shpLeft"));
    shpLeft->setAccessibleName(QStringLiteral("Левая полоса"));
    setBackground(shpLeft, DarkBlue);
    placeTw(shpLeft, 0, 495, 2295, 5535);

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Talvenor Kvora"));
    Image1->setPixmap(shellPicture(QStringLiteral("banner")));
    placeTw(Image1, 2280, 0, 3810, 1515);

    cmdCalc = flatButton(client, "cmdCalc", QStringLiteral("Калькулятор"), ButtonLilac,
                         QStringLiteral("Запуск калькулятора Windows"));
    placeTw(cmdCalc, 120, 960, 2055, 375);
    cmdShtrih = flatButton(client, "cmdShtrih", QStringLiteral("Проверка штрих-кода"), ButtonLilac,
                           QStringLiteral("Проверка штрих-кода на подлинность"));
    placeTw(cmdShtrih, 120, 1440, 2055, 375);
    connect(cmdCalc, &QPushButton::clicked, this, [this] { m_navigator.runCalculator(); });
    connect(cmdShtrih, &QPushButton::clicked, this, [this] { m_navigator.showBarcodeChecker(); });

    Label3 = label(client, "Label3", QStringLiteral("Введите имя файла:"), 9.75);
    setTextColour(Label3, Qt::white);
    placeTw(Label3, 120, 3360, 2175, 255);

    FrameEway = new QWidget(client);
    FrameEway->setObjectName(QStringLiteral("FrameEway"));
    FrameEway->setAccessibleName(QStringLiteral("Поддержка"));
    setBackground(FrameEway, DarkBlue);
    placeTw(FrameEway, 120, 4080, 2055, SupportLinksHeight);
    const QString links[] = {QStringLiteral("Kvora Home Page"), QStringLiteral("Kvora Update"),
                             QStringLiteral("Talvenor Home Page")};
    const int linkTops[] = {240, 600, 1080};
    const int linkWidths[] = {1455, 1095, 1695};
    for (int i = 0; i < 3; ++i) {
        lblEway[i] = new LinkLabel(links[i], FrameEway);
        lblEway[i]->setObjectName(QStringLiteral("lblEway%1").arg(i));
        placeTw(lblEway[i], 120, linkTops[i], linkWidths[i], 255);
        fitToText(lblEway[i]);
        connect(lblEway[i], &LinkLabel::clicked, this, [this, i] { m_navigator.openWebPage(i); });
    }

    Label2 = label(client, "Label2", QStringLiteral("Выберите требуемое действие:"), 9.75);
    placeTw(Label2, 2400, 1680, 3255, 375);
    fitToText(Label2);
    Option1 = new QRadioButton(QStringLiteral("Создать новый файл Kvora"), client);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setFont(uiFont(9.75));
    Option1->setAccessibleName(Option1->text());
    Option1->setChecked(true);
    placeTw(Option1, 2400, 2040, 3015, 255);
    fitToText(Option1);
    Option2 = new QRadioButton(QStringLiteral("Открыть существующий файл Kvora"), client);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setFont(uiFont(9.75));
    Option2->setAccessibleName(Option2->text());
    placeTw(Option2, 2400, 2400, 3975, 255);
    fitToText(Option2);

    Label4 =
        label(client, "Label4",
              QStringLiteral("Введите имя файла или укажите его явно, нажав на кнопку Обзор."));
    placeTw(Label4, 2400, 2880, 6255, 255);
    fitToText(Label4);
    txtFile = new QLineEdit(client);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setAccessibleName(Label4->text());
    Label4->setBuddy(txtFile);
    placeTw(txtFile, 2400, 3120, 6255, 285);

    cmdMD = flatButton(client, "cmdMD", QStringLiteral("Директория Kvora"), ButtonLilac,
                       QStringLiteral("Добавить в текстовое поле путь к директории Kvora"));
    placeTw(cmdMD, 2400, 3480, 1695, 375);
    cmdBrowse = flatButton(client, "cmdBrowse", QStringLiteral("Обзор"), ButtonLilac);
    placeTw(cmdBrowse, 7440, 3480, 1215, 375);

    framePass = new QGroupBox(QStringLiteral("Пароль"), client);
    framePass->setObjectName(QStringLiteral("framePass"));
    framePass->setAccessibleName(framePass->title());
    framePass->setProperty(GroupTag, QStringLiteral("o"));
    placeTw(framePass, 2400, 3960, 4935, 1335);
    Label5 = label(framePass, "Label5",
                   QStringLiteral("Если ваш файл защищен паролем, введите его сейчас:"));
    Label5->setProperty(GroupTag, QStringLiteral("o"));
    placeTw(Label5, 120, 240, 4695, 255);
    fitToText(Label5);
    // The group grows with its label.
    framePass->resize(std::max(framePass->width(), Label5->geometry().right() + 9),
                      framePass->height());
    txtPass = new QLineEdit(framePass);
    txtPass->setObjectName(QStringLiteral("txtPass"));
    txtPass->setEchoMode(QLineEdit::Password);
    txtPass->setAccessibleName(Label5->text());
    txtPass->setProperty(GroupTag, QStringLiteral("o"));
    Label5->setBuddy(txtPass);
    placeTw(txtPass, 120, 600, 4575, 285);
    enablePasswordGroup(false);

    cmdGo = flatButton(client, "cmdGo", QStringLiteral("Открыть >"), ButtonPeach);
    cmdGo->setDefault(true);
    placeTw(cmdGo, 2520, 5640, 1335, 375);
    cmdHelp = flatButton(client, "cmdHelp", QStringLiteral("Помощь"), ButtonPeach);
    placeTw(cmdHelp, 5880, 5640, 1455, 375);
    cmdExit = flatButton(client, "cmdExit", QStringLiteral("Выход"), ButtonPeach);
    placeTw(cmdExit, 7320, 5640, 1335, 375);

    lblInfo =
        label(client, "lblInfo", QStringLiteral("Добро пожаловать в Talvenor Kvora Solvane!"));
    lblInfo->setFrameShape(QFrame::Box);
    lblInfo->setFrameShadow(QFrame::Plain);
    setBackground(lblInfo, StatusGrey);
    placeTw(lblInfo, 0, 6120, 8775, StatusLineHeight);

    connect(Option1, &QRadioButton::toggled, this,
            [this](bool checked) { enablePasswordGroup(!checked); });
    connect(cmdMD, &QPushButton::clicked, this, &frmLogin::cmdMD_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmLogin::cmdBrowse_Click);
    connect(cmdGo, &QPushButton::clicked, this, &frmLogin::cmdGo_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_navigator.openHelp(); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // cmdGo is the default button: Enter presses it unless another button has the focus.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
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

void frmLogin::buildMenu()
{
    mnuHelp = menuBar()->addMenu(QStringLiteral("Помощь"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->setAccessibleName(mnuHelp->title());
    mnuItemContens = mnuHelp->addAction(QStringLiteral("Содержание"));
    mnuItemContens->setObjectName(QStringLiteral("mnuItemContens"));
    mnuItemContens->setShortcut(QKeySequence(Qt::Key_F1));
    mnuitemInet = mnuHelp->addAction(QStringLiteral("Talvenor в Интернете"));
    mnuitemInet->setObjectName(QStringLiteral("mnuitemInet"));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("line10"));
    mnuItemAbout = mnuHelp->addAction(QStringLiteral("О программе"));
    mnuItemAbout->setObjectName(QStringLiteral("mnuItemAbout"));
    connect(mnuItemContens, &QAction::triggered, this, [this] { m_navigator.openHelp(); });
    connect(mnuitemInet, &QAction::triggered, this, [this] { m_navigator.openWebPage(2); });
    connect(mnuItemAbout, &QAction::triggered, this, [this] { m_navigator.showAbout(); });
    // The shortcut works while the menu is closed, too.
    addAction(mnuItemContens);
}

void frmLogin::enablePasswordGroup(bool enabled)
{
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->property(GroupTag).toString() == QLatin1String("o"))
            control->setEnabled(enabled);
    }
}

void frmLogin::cmdMD_Click()
{
    const QString folder = m_app.state.dataFolderPath();
    const QString prefix = FolderExists(folder) ? folder + QDir::separator() : m_app.state.AppDir;
    txtFile->setText(prefix + txtFile->text());
}

void frmLogin::cmdBrowse_Click()
{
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
    Option2->setChecked(true);
}

void frmLogin::offerFile(const QString& path)
{
    txtFile->setText(path);
    Option2->setChecked(true);
    txtPass->setFocus();
}

void frmLogin::cmdGo_Click()
{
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
    m_app.state.DataChanged = false;
    if (txtFile->text().length() <= 2) {
        m_app.dialogs.message(QStringLiteral("Необходимо указать файл для создания/открытия."),
                              MsgIcon::Information);
        return;
    }
    if (Option2->isChecked() ? !openFile() : !createFile())
        return;
    finishFlow();
}

bool frmLogin::openFile()
{
    AppState& state = m_app.state;
    QString name = txtFile->text();
    if (!hasDataExtension(name)) {
        name += QStringLiteral(".kv6");
        txtFile->setText(name);
    }
    if (!FileExists(name)) {
        m_app.dialogs.message(QStringLiteral("Не найден файл:") + CrLf2 + name, MsgIcon::Critical);
        return false;
    }
    // As the file holds it, so a password with a character its code page lacks, stored as "?",
    // still matches.
    state.FilePassword = StoredText(txtPass->text());
    state.FileCrypted = !state.FilePassword.isEmpty();
    bool loaded = false;
    if (state.FileCrypted) {
        m_app.progress.ShowProgress(this, QStringLiteral("Декодирование файла..."));
        m_progressShown = true;
        // Deciphered into memory and loaded from there: the plain text never reaches the disk.
        const std::optional<QByteArray> plain =
            DecryptFile(m_app.dialogs, name, state.FilePassword);
        loaded = plain && LoadDataBytes(m_app, *plain, state.FilePassword);
    } else {
        m_app.progress.ShowProgress(this, QStringLiteral("Открытие файла..."));
        m_progressShown = true;
        loaded = LoadDataFile(m_app, name, state.FilePassword);
    }
    m_progressShown = false;
    m_app.progress.HideProgress(this);
    if (!loaded)
        return false;
    state.CurrentFile = txtFile->text();
    m_navigator.showHome(nullptr);
    m_navigator.setHomeCaption(FileNamePart(txtFile->text()) + QStringLiteral(" - ") + AppTitle);
    return true;
}

bool frmLogin::createFile()
{
    AppState& state = m_app.state;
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
                                MsgIcon::Information, DefaultButton::No))
        return false;
    m_app.progress.ShowProgress(this, QStringLiteral("Создание файла..."));
    m_progressShown = true;
    const bool created = CreateDataFile(m_app, txtFile->text());
    if (created)
        state.CurrentFile = txtFile->text();
    m_progressShown = false;
    m_app.progress.HideProgress(this);
    if (!created)
        return false;
    // Back on this screen, Enter opens the new file again rather than offering to overwrite it.
    Option2->setChecked(true);
    m_navigator.showHome(nullptr);
    m_navigator.setHomeCaption(FileNamePart(txtFile->text()) + QStringLiteral(" - ") + AppTitle);
    return true;
}

void frmLogin::finishFlow()
{
    txtPass->clear();
    m_app.state.LastFile = txtFile->text();
    WriteSettings(m_app.state, m_app.dialogs);
    hide();
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    EndProgramOnConfirm(event, m_app.dialogs, m_navigator);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layoutScreen();
    return QMainWindow::eventFilter(watched, event);
}

void frmLogin::layoutScreen()
{
    if (isMinimized())
        return;
    layoutSharedBars(shpTop, lblInfo, shpLeft, FrameEway, outerWidthTwips(centralWidget()),
                     outerHeightTwips(centralWidget()));
}

} // namespace kvora
