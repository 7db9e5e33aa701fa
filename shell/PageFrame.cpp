#include "PageFrame.h"

#include "AppContext.h"
#include "Controls.h"
#include "Navigator.h"
#include "Saving.h"
#include "SharedBars.h"

#include <QCloseEvent>
#include <QMenuBar>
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

PageFrame::PageFrame(AppContext& app, Navigator& navigator, const PageDesign& design,
                     QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigator(navigator), m_design(design)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(AppTitle);
    m_bars = new SharedBars(this, navigator, design.title,
                            {{0, 0, 7215, TopBarHeight},
                             {0, design.leftBarTop, LeftBarWidth, 4815},
                             600,
                             4815 - SupportLinksHeight,
                             {-10, statusLineTop(design.windowHeight), 7215, StatusLineHeight}},
                            [this](int W, int H) { layoutFrame(W, H); });
    QWidget* client = m_bars->client();
    shpTop = m_bars->topBar();
    shpLeft = m_bars->leftBar();
    cmdCalc = m_bars->calculatorButton();
    cmdShtrih = m_bars->barcodeButton();
    FrameEway = m_bars->supportLinks();
    lblInfo = m_bars->statusLine();

    frame = makeShape(client, QStringLiteral("frame"), QStringLiteral("Содержимое страницы"),
                      WindowBlue, {FrameLeft, FrameTop, design.frameWidth, design.frameHeight});

    Label1 = makeLabel(client, QStringLiteral("Label1"), design.title, {2280, 0, 4695, 375});
    Label1->setFont(uiFont(15.75, true));
    setTextColour(Label1, Qt::white);

    cmdHome =
        makePictureButton(client, QStringLiteral("cmdHome"), QStringLiteral("home"), Qt::black,
                          QStringLiteral("Вернуться на стартовую страницу"), {120, 120, 495, 360});
    if (design.homePage) {
        cmdSave = makePictureButton(
            client, QStringLiteral("cmdSave"), QStringLiteral("save"), QColor(128, 128, 255),
            QStringLiteral("Сохранить данные в файл"), {840, 120, 615, 360});
        connect(cmdSave, &QPushButton::clicked, this, [this] { SaveCurrentFile(m_app, this); });
    } else {
        cmdBack =
            makePictureButton(client, QStringLiteral("cmdBack"), QStringLiteral("back"), Peach,
                              QStringLiteral("Вернуться в предыдущее окно"), {840, 120, 615, 360});
        connect(cmdBack, &QPushButton::clicked, this, &PageFrame::goBack);
    }
    connect(cmdHome, &QPushButton::clicked, this, &PageFrame::goToStartPage);

    cmdPhones =
        makeFlatButton(client, QStringLiteral("cmdPhones"), QStringLiteral("Телефонная книжка"),
                       Lilac, {120, 1560, 2055, 375}, QStringLiteral("Открытие телефонной книжки"));
    cmdNote = makeFlatButton(
        client, QStringLiteral("cmdNote"), QStringLiteral("Записная книжка"), Lilac,
        {120, 2040, 2055, 375},
        design.homePage
            ? QStringLiteral("Открытие текстового редактора с Вашими личными записями")
            : QStringLiteral("Открытие текстового редактора с вашими личными записями"));
    cmdPlans = makeFlatButton(client, QStringLiteral("cmdPlans"), QStringLiteral("Планировщик"),
                              Lilac, {120, 2520, 2055, 375});
    connect(cmdPhones, &QPushButton::clicked, this, [this] { m_navigator.openPhoneBook(); });
    connect(cmdNote, &QPushButton::clicked, this, [this] { m_navigator.openNotebook(); });
    connect(cmdPlans, &QPushButton::clicked, this, [this] { m_navigator.showPlanner(); });

    VS = new QScrollBar(Qt::Vertical, client);
    VS->setObjectName(QStringLiteral("VS"));
    VS->setAccessibleName(QStringLiteral("Прокрутка"));
    VS->setRange(0, design.vsMaximum);
    VS->setSingleStep(1);
    VS->setPageStep(1);
    placeTw(VS, design.windowWidth - VSWidth - 140, design.vsTop, VSWidth, 5295);
    connect(VS, &QScrollBar::valueChanged, this, &PageFrame::scrollTo);

    buildMenus();
    m_bars->resizeToDesign(design.windowWidth, design.windowHeight);
}

void PageFrame::buildMenus()
{
    mnuKvora = makeMenu(menuBar(), QStringLiteral("mnuKvora"), QStringLiteral("&Kvora"),
                        QStringLiteral("Kvora"));
    mnuItemHome = makeMenuItem(mnuKvora, QStringLiteral("mnuItemHome"), QStringLiteral("Назад"));
    mnuKvora->addSeparator();
    mnuItemSave =
        makeMenuItem(mnuKvora, QStringLiteral("mnuItemSave"), QStringLiteral("Сохранить"));
    mnuItemSaveAs =
        makeMenuItem(mnuKvora, QStringLiteral("mnuItemSaveAs"), QStringLiteral("Сохранить как..."));
    mnuKvora->addSeparator();
    mnuItemExit = makeMenuItem(mnuKvora, QStringLiteral("mnuItemExit"), QStringLiteral("Выход"));

    if (m_design.homePage) {
        connect(mnuItemHome, &QAction::triggered, this, &PageFrame::goToStartPage);
        connect(mnuItemSave, &QAction::triggered, cmdSave, &QPushButton::click);
        mnuTools = makeMenu(menuBar(), QStringLiteral("mnuTools"), QStringLiteral("Инструменты"));
        mnuItemProtect = makeMenuItem(mnuTools, QStringLiteral("mnuItemProtect"),
                                      QStringLiteral("Безопасность..."));
        connect(mnuItemProtect, &QAction::triggered, this, [this] { m_navigator.showPassword(); });
    } else {
        connect(mnuItemHome, &QAction::triggered, this, &PageFrame::goBack);
        connect(mnuItemSave, &QAction::triggered, this, [this] { SaveCurrentFile(m_app, this); });
    }
    connect(mnuItemSaveAs, &QAction::triggered, this, [this] { SaveDataFileAs(m_app, this); });
    connect(mnuItemExit, &QAction::triggered, this, &QWidget::close);

    mnuHelp = m_bars->addHelpMenu({"mnuItemContent", "mnuItem"});
}

void PageFrame::keepInPlace(QWidget* child)
{
    child->setProperty(ScrollTag, QStringLiteral("fixed"));
}

void PageFrame::setContentControls(const QList<QWidget*>& content)
{
    for (QWidget* first : content) {
        if (first) {
            first->setFocus();
            break;
        }
    }
    for (QWidget* control : content) {
        if (auto* button = qobject_cast<QPushButton*>(control))
            button->setAutoDefault(true);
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

void PageFrame::layoutFrame(int W, int H)
{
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
