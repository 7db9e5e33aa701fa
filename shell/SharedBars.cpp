/*
 * Builds the bars every window shares on a QMainWindow and keeps them laid out. The constructor
 * places every part in twips and installs a filter on the client area; resizeToDesign later
 * installs one on the window too. Client resizes run layOut, which converts the client size to the
 * window's outer size in twips, stretches the bars, and then hands W and H to the window's own
 * layout step. Window state changes switch the size limits between the fixed design size and free.
 */
#include "shell/SharedBars.h"

#include "look/Controls.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace kvora {

namespace {

// Shown at start and whenever setStatus gets an empty text.
const QString Greeting = QStringLiteral("Добро пожаловать в Talvenor Kvora Solvane!");

constexpr int ToolButtonLeft = 120;
constexpr int ToolButtonWidth = 2055;
constexpr int ToolButtonHeight = 375;
// Pitch is the distance from the calculator's top to the barcode button's top; with a height of
// 375 this leaves a 105-twip gap between them.
constexpr int ToolButtonPitch = 480;

} // namespace

SharedBars::SharedBars(QMainWindow* window, const QString& clientName,
                       const SharedBarsPlacement& at, LayoutStep layOutWindow)
    : QObject(window), m_window(window), m_layOutWindow(std::move(layOutWindow))
{
    window->setFont(uiFont());
    setBackground(window, WindowBlue);

    m_client = new QWidget(window);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAccessibleName(clientName);
    setBackground(m_client, WindowBlue);
    window->setCentralWidget(m_client);
    m_client->installEventFilter(this);

    m_topBar = makeShape(m_client, QStringLiteral("shpTop"), QStringLiteral("Верхняя полоса"), Navy,
                         at.topBar);
    m_leftBar = makeShape(m_client, QStringLiteral("shpLeft"), QStringLiteral("Левая полоса"), Navy,
                          at.leftBar);

    m_calculator =
        makeFlatButton(m_client, QStringLiteral("cmdCalc"), QStringLiteral("Калькулятор"), Lilac,
                       {ToolButtonLeft, at.toolButtonsTop, ToolButtonWidth, ToolButtonHeight},
                       QStringLiteral("Запуск калькулятора Windows"));
    m_barcode = makeFlatButton(
        m_client, QStringLiteral("cmdShtrih"), QStringLiteral("Проверка штрих-кода"), Lilac,
        {ToolButtonLeft, at.toolButtonsTop + ToolButtonPitch, ToolButtonWidth, ToolButtonHeight},
        QStringLiteral("Проверка штрих-кода на подлинность"));
    connect(m_calculator, &QPushButton::clicked, this, &SharedBars::calculatorAsked);
    connect(m_barcode, &QPushButton::clicked, this, &SharedBars::barcodeCheckerAsked);

    m_supportLinks =
        makeShape(m_client, QStringLiteral("FrameEway"), QStringLiteral("Поддержка"), Navy,
                  {ToolButtonLeft, at.supportLinksTop, ToolButtonWidth, SupportLinksHeight});
    const QString links[] = {QStringLiteral("Kvora Home Page"), QStringLiteral("Kvora Update"),
                             QStringLiteral("Talvenor Home Page")};
    // Tops are measured inside the support frame. The index i is also the page number sent by
    // webPageAsked.
    const int linkTops[] = {240, 600, 1080};
    const int linkWidths[] = {1455, 1095, 1695};
    for (int i = 0; i < 3; ++i) {
        auto* link = new LinkLabel(links[i], m_supportLinks);
        link->setObjectName(QStringLiteral("lblEway%1").arg(i));
        placeTw(link, 120, linkTops[i], linkWidths[i], 255);
        fitToText(link);
        // i is captured by value, so each link emits its own number.
        connect(link, &LinkLabel::clicked, this, [this, i] { Q_EMIT webPageAsked(i); });
    }

    m_statusLine = makeLabel(m_client, QStringLiteral("lblInfo"), Greeting, at.statusLine);
    m_statusLine->setFrameShape(QFrame::Box);
    m_statusLine->setFrameShadow(QFrame::Plain);
    setBackground(m_statusLine, LightGrey);
}

void SharedBars::setStatus(const QString& text)
{
    m_statusLine->setText(text.isEmpty() ? Greeting : text);
}

void SharedBars::addHelpMenu(const HelpMenuNames& names)
{
    QMenu* help =
        makeMenu(m_window->menuBar(), QStringLiteral("mnuHelp"), QStringLiteral("Помощь"));
    QAction* contents =
        makeMenuItem(help, QLatin1String(names.contents), QStringLiteral("Содержание"));
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* webPage =
        makeMenuItem(help, QLatin1String(names.webPage), QStringLiteral("Talvenor в Интернете"));
    // The separator is always added; it gets a name only when names.separator is not null.
    QAction* separator = help->addSeparator();
    if (names.separator)
        separator->setObjectName(QLatin1String(names.separator));
    QAction* about =
        makeMenuItem(help, QStringLiteral("mnuItemAbout"), QStringLiteral("О программе"));
    connect(contents, &QAction::triggered, this, &SharedBars::helpAsked);
    // Sends the same page number, 2, as the third support link.
    connect(webPage, &QAction::triggered, this, [this] { Q_EMIT webPageAsked(2); });
    connect(about, &QAction::triggered, this, &SharedBars::aboutAsked);
    // The shortcut works while the menu is closed, too.
    m_window->addAction(contents);
}

void SharedBars::resizeToDesign(int widthTwips, int heightTwips)
{
    // The menu bar's height is added so that the client area below it gets the full design height.
    m_designSize = QSize(twipsToPixels(widthTwips),
                         twipsToPixels(heightTwips) + m_window->menuBar()->sizeHint().height());
    m_window->resize(m_designSize);
    // The window filter starts only here, so state changes are not followed before resizeToDesign.
    m_window->installEventFilter(this);
    // On this first call m_heldMaximised is empty, so it never equals the current state, and the
    // limits are always set.
    holdDesignSizeUnlessMaximised();
}

void SharedBars::holdDesignSizeUnlessMaximised()
{
    // Only a change between maximised and not changes the limits: a state reported again
    // leaves the size alone.
    const bool maximised = m_window->isMaximized() || m_window->isFullScreen();
    // A window minimised from the normal state keeps its limits; restoring it reports the state
    // again.
    if (m_window->isMinimized() && !maximised)
        return;
    if (m_heldMaximised == maximised)
        return;
    m_heldMaximised = maximised;
    if (maximised) {
        // Limits are freed so that the window manager can maximise the window.
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        m_window->setFixedSize(m_designSize);
    }
}

bool SharedBars::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        holdDesignSizeUnlessMaximised();
    // Resizes during minimising are skipped. The event is passed on below, and the filter never
    // consumes it.
    if (watched == m_client && event->type() == QEvent::Resize && !m_window->isMinimized())
        layOut();
    return QObject::eventFilter(watched, event);
}

void SharedBars::layOut()
{
    const int W = pixelsToTwips(m_client->width()) + BorderWidthTwips;
    // Worked example: a client 5000 twips high gives H = 5650. Then statusLineTop(H) = 5650 − 255
    // − 650 = 4745, which is 5000 − 255, so the status line's bottom meets the client's bottom.
    const int H = pixelsToTwips(m_client->height()) + BarsHeightTwips;
    // Each step stands alone; one that would give a negative size is skipped.
    m_topBar->resize(twipsToPixels(W), m_topBar->height());
    m_statusLine->resize(twipsToPixels(W), m_statusLine->height());
    m_statusLine->move(m_statusLine->x(), twipsToPixels(statusLineTop(H)));
    // Made before the window's own controls, it still lies over them where a small window
    // brings them together.
    m_statusLine->raise();
    // With H = 5650 this gives 4420, and the support frame's top becomes 4420 − 1695 = 2725. When
    // H is below 1230 the left bar and the frame stay where they are.
    const int leftHeight = H - 975 - StatusLineHeight;
    if (leftHeight >= 0) {
        m_leftBar->resize(m_leftBar->width(), twipsToPixels(leftHeight));
        m_supportLinks->move(m_supportLinks->x(), twipsToPixels(leftHeight - SupportLinksHeight));
    }
    // The window's step runs last, after the bars, with the same W and H.
    if (m_layOutWindow)
        m_layOutWindow(W, H);
}

} // namespace kvora
