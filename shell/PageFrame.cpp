#include "PageFrame.h"

#include "AppContext.h"
#include "Look.h"
#include "Navigator.h"
#include "Saving.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace kvora {

namespace {

constexpr int TopBarHeight = 495;
constexpr int LeftBarWidth = 2295;
constexpr int VSWidth = 255;
constexpr int FrameLeft = 2280;
constexpr int FrameTop = 480;

const char* const ScrollTag = "tag";

QWidget* filledShape(QWidget* parent, const char* name, const QString& description,
                     const QColor& colour)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(QLatin1String(name));
    shape->setAccessibleName(description);
    setBackground(shape, colour);
    return shape;
}

QPushButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(flatButtonStyle(ButtonLilac));
    button->setAccessibleName(text);
    if (!tip.isEmpty()) {
        button->setToolTip(tip);
        button->setAccessibleDescription(tip);
    }
    button->setAutoDefault(false);
    return button;
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QString& picture,
                           const QColor& colour, const QString& tip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(shellPicture(picture)));
    button->setIconSize(QSize(20, 20));
    button->setStyleSheet(flatButtonStyle(colour));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoDefault(false);
    return button;
}

QAction* menuItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

bool ConfirmExit(Dialogs& dialogs)
{
    return dialogs.question(QStringLiteral("Вы уверены, что хотите выйти из Kvora?"),
                            MsgIcon::Information);
}

void EndProgramOnConfirm(QCloseEvent* event, Dialogs& dialogs, Navigator& navigator)
{
    if (ConfirmExit(dialogs)) {
        event->accept();
        navigator.quit();
    } else {
        event->ignore();
    }
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFont(uiFont(8.25, false, true));
    setTextColour(this, Qt::white);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

PageFrame::PageFrame(AppContext& app, Navigator& navigator, const PageDesign& design,
                     QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigator(navigator), m_design(design)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setBackground(this, WindowBlue);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAccessibleName(design.title);
    setBackground(client, WindowBlue);
    setCentralWidget(client);
    client->installEventFilter(this);

    // Created from the back to the front: bars, content, then the controls over them.
    shpTop = filledShape(client, "shpTop", QStringLiteral("Верхняя полоса"), DarkBlue);
    placeTw(shpTop, 0, 0, 7215, TopBarHeight);
    shpLeft = filledShape(client, "shpLeft", QStringLiteral("Левая полоса"), DarkBlue);
    placeTw(shpLeft, 0, design.leftBarTop, LeftBarWidth, 4815);

    frame = new QWidget(client);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setAccessibleName(QStringLiteral("Содержимое страницы"));
    setBackground(frame, WindowBlue);
    placeTw(frame, FrameLeft, FrameTop, design.frameWidth, design.frameHeight);

    Label1 = new QLabel(design.title, client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(uiFont(15.75, true));
    setTextColour(Label1, Qt::white);
    Label1->setAccessibleName(design.title);
    placeTw(Label1, 2280, 0, 4695, 375);

    cmdHome = pictureButton(client, "cmdHome", QStringLiteral("home"), Qt::black,
                            QStringLiteral("Вернуться на стартовую страницу"));
    placeTw(cmdHome, 120, 120, 495, 360);
    if (design.homePage) {
        cmdSave = pictureButton(client, "cmdSave", QStringLiteral("save"), QColor(128, 128, 255),
                                QStringLiteral("Сохранить данные в файл"));
        placeTw(cmdSave, 840, 120, 615, 360);
        connect(cmdSave, &QPushButton::clicked, this, [this] { SaveCurrentFile(m_app, this); });
    } else {
        cmdBack = pictureButton(client, "cmdBack", QStringLiteral("back"), ButtonPeach,
                                QStringLiteral("Вернуться в предыдущее окно"));
        placeTw(cmdBack, 840, 120, 615, 360);
        connect(cmdBack, &QPushButton::clicked, this, &PageFrame::goBack);
    }
    connect(cmdHome, &QPushButton::clicked, this, &PageFrame::goToStartPage);

    cmdCalc = toolButton(client, "cmdCalc", QStringLiteral("Калькулятор"),
                         QStringLiteral("Запуск калькулятора Windows"));
    placeTw(cmdCalc, 120, 600, 2055, 375);
    cmdShtrih = toolButton(client, "cmdShtrih", QStringLiteral("Проверка штрих-кода"),
                           QStringLiteral("Проверка штрих-кода на подлинность"));
    placeTw(cmdShtrih, 120, 1080, 2055, 375);
    cmdPhones = toolButton(client, "cmdPhones", QStringLiteral("Телефонная книжка"),
                           QStringLiteral("Открытие телефонной книжки"));
    placeTw(cmdPhones, 120, 1560, 2055, 375);
    cmdNote =
        toolButton(client, "cmdNote", QStringLiteral("Записная книжка"),
                   design.homePage
                       ? QStringLiteral("Открытие текстового редактора с Вашими личными записями")
                       : QStringLiteral("Открытие текстового редактора с вашими личными записями"));
    placeTw(cmdNote, 120, 2040, 2055, 375);
    cmdPlans = toolButton(client, "cmdPlans", QStringLiteral("Планировщик"), QString());
    placeTw(cmdPlans, 120, 2520, 2055, 375);
    connect(cmdCalc, &QPushButton::clicked, this, [this] { m_navigator.runCalculator(); });
    connect(cmdShtrih, &QPushButton::clicked, this, [this] { m_navigator.showBarcodeChecker(); });
    connect(cmdPhones, &QPushButton::clicked, this, [this] { m_navigator.openPhoneBook(); });
    connect(cmdNote, &QPushButton::clicked, this, [this] { m_navigator.openNotebook(); });
    connect(cmdPlans, &QPushButton::clicked, this, [this] { m_navigator.showPlanner(); });

    FrameEway = filledShape(client, "FrameEway", QStringLiteral("Поддержка"), DarkBlue);
    placeTw(FrameEway, 120, 4815 - SupportLinksHeight, 2055, SupportLinksHeight);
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

    VS = new QScrollBar(Qt::Vertical, client);
    VS->setObjectName(QStringLiteral("VS"));
    VS->setAccessibleName(QStringLiteral("Прокрутка"));
    VS->setRange(0, design.vsMaximum);
    VS->setSingleStep(1);
    VS->setPageStep(1);
    placeTw(VS, design.windowWidth - VSWidth - 140, design.vsTop, VSWidth, 5295);
    connect(VS, &QScrollBar::valueChanged, this, &PageFrame::scrollTo);

    lblInfo = new QLabel(QStringLiteral("Добро пожаловать в Talvenor Kvora Solvane!"), client);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFrameShape(QFrame::Box);
    lblInfo->setFrameShadow(QFrame::Plain);
    lblInfo->setLineWidth(1);
    setBackground(lblInfo, StatusGrey);
    setTextColour(lblInfo, palette().color(QPalette::WindowText));
    lblInfo->setAccessibleName(lblInfo->text());
    placeTw(lblInfo, -10, statusLineTop(design.windowHeight), 7215, StatusLineHeight);

    buildMenus();
    // The design size is the client area's; the menu bar comes on top.
    resize(twipsToPixels(design.windowWidth),
           twipsToPixels(design.windowHeight) + menuBar()->sizeHint().height());
}

void PageFrame::buildMenus()
{
    mnuKvora = menuBar()->addMenu(QStringLiteral("&Kvora"));
    mnuKvora->setObjectName(QStringLiteral("mnuKvora"));
    mnuKvora->setAccessibleName(QStringLiteral("Kvora"));
    mnuItemHome = menuItem(mnuKvora, "mnuItemHome", QStringLiteral("Назад"));
    mnuKvora->addSeparator();
    mnuItemSave = menuItem(mnuKvora, "mnuItemSave", QStringLiteral("Сохранить"));
    mnuItemSaveAs = menuItem(mnuKvora, "mnuItemSaveAs", QStringLiteral("Сохранить как..."));
    mnuKvora->addSeparator();
    mnuItemExit = menuItem(mnuKvora, "mnuItemExit", QStringLiteral("Выход"));

    if (m_design.homePage) {
        connect(mnuItemHome, &QAction::triggered, this, &PageFrame::goToStartPage);
        connect(mnuItemSave, &QAction::triggered, cmdSave, &QPushButton::click);
        mnuTools = menuBar()->addMenu(QStringLiteral("Инструменты"));
        mnuTools->setObjectName(QStringLiteral("mnuTools"));
        mnuTools->setAccessibleName(mnuTools->title());
        mnuItemProtect = menuItem(mnuTools, "mnuItemProtect", QStringLiteral("Безопасность..."));
        connect(mnuItemProtect, &QAction::triggered, this, [this] { m_navigator.showPassword(); });
    } else {
        connect(mnuItemHome, &QAction::triggered, this, &PageFrame::goBack);
        connect(mnuItemSave, &QAction::triggered, this, [this] { SaveCurrentFile(m_app, this); });
    }
    connect(mnuItemSaveAs, &QAction::triggered, this, [this] { SaveDataFileAs(m_app, this); });
    connect(mnuItemExit, &QAction::triggered, this, &QWidget::close);

    mnuHelp = menuBar()->addMenu(QStringLiteral("Помощь"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->setAccessibleName(mnuHelp->title());
    mnuItemContent = menuItem(mnuHelp, "mnuItemContent", QStringLiteral("Содержание"));
    mnuItemContent->setShortcut(QKeySequence(Qt::Key_F1));
    mnuItemContent->setShortcutContext(Qt::WindowShortcut);
    mnuItem = menuItem(mnuHelp, "mnuItem", QStringLiteral("Talvenor в Интернете"));
    mnuHelp->addSeparator();
    mnuItemAbout = menuItem(mnuHelp, "mnuItemAbout", QStringLiteral("О программе"));
    connect(mnuItemContent, &QAction::triggered, this, [this] { m_navigator.openHelp(); });
    connect(mnuItem, &QAction::triggered, this, [this] { m_navigator.openWebPage(2); });
    connect(mnuItemAbout, &QAction::triggered, this, [this] { m_navigator.showAbout(); });
    // The shortcut works while the menu is closed, too.
    addAction(mnuItemContent);
}

void PageFrame::keepInPlace(QWidget* child)
{
    child->setProperty(ScrollTag, QStringLiteral("fixed"));
}

void PageFrame::setContentTabOrder(const QList<QWidget*>& content)
{
    for (QWidget* first : content) {
        if (first) {
            first->setFocus();
            break;
        }
    }
    setTabChain(content + QList<QWidget*>{cmdHome, cmdBack, cmdSave, cmdCalc, cmdShtrih, cmdPhones,
                                          cmdNote, cmdPlans});
}

void PageFrame::goBack()
{
    m_navigator.showHome(this);
}

void PageFrame::goToStartPage()
{
    AskSaveChanges(m_app, this);
    m_navigator.showLogin(this);
}

void PageFrame::closeEvent(QCloseEvent* event)
{
    AskSaveChanges(m_app, this);
    EndProgramOnConfirm(event, m_app.dialogs, m_navigator);
}

bool PageFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layoutFrame();
    return QMainWindow::eventFilter(watched, event);
}

void PageFrame::layoutFrame()
{
    if (isMinimized())
        return;
    const int W = outerWidthTwips(centralWidget());
    const int H = outerHeightTwips(centralWidget());
    // Each step stands alone; one that would give a negative size is skipped.
    layoutSharedBars(shpTop, lblInfo, shpLeft, FrameEway, W, H);
    VS->move(twipsToPixels(W - VSWidth - 140), VS->y());
    const int vsHeight = H - m_design.vsTop - TopBarHeight - 500;
    if (vsHeight >= 0)
        VS->resize(VS->width(), twipsToPixels(vsHeight));
    const int frameHeight = statusLineTop(H) - TopBarHeight;
    if (frameHeight >= 0)
        frame->resize(frame->width(), twipsToPixels(frameHeight));
    const int frameWidth = W - LeftBarWidth - VSWidth - 150;
    if (frameWidth >= 0)
        frame->resize(twipsToPixels(frameWidth), frame->height());
    layoutContent(W, H);
}

void PageFrame::layoutContent(int, int) {}

void PageFrame::scrollTo(int value)
{
    const int offset = twipsToPixels(value * m_design.scrollStep);
    const int delta = offset - m_scrolledPixels;
    for (QObject* object : frame->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && child->property(ScrollTag).toString() != QLatin1String("fixed"))
            child->move(child->x(), child->y() - delta);
    }
    m_scrolledPixels = offset;
    m_vsStep = value;
}

} // namespace kvora
