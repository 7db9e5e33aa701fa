#include "shell/SplashWindow.h"

#include "core/AppContext.h"
#include "look/Controls.h"
#include "shell/Navigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWindow>

namespace kvora {

SplashWindow::SplashWindow(AppContext& app, Navigator& navigator, Loaders loaders, QWidget* parent)
    : QWidget(parent), m_app(app), m_navigator(navigator), m_loaders(std::move(loaders))
{
    setObjectName(QStringLiteral("frmSplash"));
    // No caption, no control box, no task bar entry.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setBackground(this, Lilac);
    setFixedSize(twipsToPixels(7380), twipsToPixels(4245));

    m_face = makeShape(this, QStringLiteral("Frame1"), AppTitle, Qt::white, {30, 60, 7305, 4050});
    m_face->installEventFilter(this);

    QLabel* logo = makeLabel(m_face, QStringLiteral("imgLogo"), QString(), {360, 720, 5310, 1995});
    logo->setAccessibleName(QStringLiteral("Talvenor Kvora"));
    logo->setPixmap(picture(QStringLiteral("logo")));

    m_dateBox = makeShape(m_face, QStringLiteral("Shape1"), QStringLiteral("Рамка"),
                          Qt::transparent, {2760, 360, 2295, 255}, Qt::black);
    m_date = makeLabel(m_face, QStringLiteral("lblDate"), QString(), {2880, 360, 2175, 255});

    QLabel* platform =
        makeLabel(m_face, QStringLiteral("lblPlatform"), QStringLiteral("для Windows"), {});
    platform->setFont(uiFont(13.5, true));
    placeRightAligned(platform, 5280 + 1905, 360, 360);
    m_version = makeLabel(m_face, QStringLiteral("lblVersion"), QString(), {});
    m_version->setFont(uiFont(MediumPointSize, true));
    placeRightAligned(m_version, 6360 + 810, 960, 240);

    QLabel* purpose =
        makeLabel(m_face, QStringLiteral("Метка1"), QStringLiteral("Ведение домашнего бюджета"),
                  {3120, 2640, 3975, 300});
    purpose->setFont(uiFont(HeadingPointSize, true));
    setTextColour(purpose, Navy);
    // Wider text moves left rather than out of the frame.
    fitToText(purpose);
    purpose->move(std::min(purpose->x(), m_face->width() - 6 - purpose->width()), purpose->y());
    QLabel* company = makeLabel(m_face, QStringLiteral("lblCompany"),
                                QStringLiteral("Компания Talvenor(R)"), {4800, 3360, 2415, 255});
    company->setAlignment(Qt::AlignCenter);
    QLabel* mark = makeLabel(m_face, QStringLiteral("Label1"), QString(), {5880, 1440, 1215, 495});
    mark->setFont(uiFont(18, true));
    setTextColour(mark, Qt::red);

    m_strip = makeLabel(this, QStringLiteral("img"), QString(), {0, 4080, 9555, 165});
    m_strip->setAccessibleName(QStringLiteral("Бегущая полоса"));
    m_strip->setPixmap(picture(QStringLiteral("strip")));
    m_strip->setScaledContents(true);

    m_stripTimer = new QTimer(this);
    m_stripTimer->setObjectName(QStringLiteral("Timer1"));
    m_stripTimer->setInterval(200);
    connect(m_stripTimer, &QTimer::timeout, this, &SplashWindow::moveStrip);
    m_stripTimer->start();
    m_handOverTimer = new QTimer(this);
    m_handOverTimer->setObjectName(QStringLiteral("Timer"));
    m_handOverTimer->setInterval(3000);
    // A coarse timer may fire a little early; the hand-over must never come before 3000 ms.
    m_handOverTimer->setTimerType(Qt::PreciseTimer);
    connect(m_handOverTimer, &QTimer::timeout, this, &SplashWindow::endSplash);
}

void SplashWindow::placeRightAligned(QLabel* label, int right, int top, int height)
{
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int width = std::max(label->sizeHint().width(), 1);
    label->setGeometry(twipsToPixels(right) - width, twipsToPixels(top), width,
                       twipsToPixels(height));
}

void SplashWindow::load(bool commandLineGiven)
{
    setCursor(Qt::WaitCursor);
    m_version->setText(QStringLiteral("Версия %1.%2  (Сборка %3)")
                           .arg(VersionMajor)
                           .arg(VersionMinor)
                           .arg(VersionRevision));
    placeRightAligned(m_version, 6360 + 810, 960, 240);
    m_app.budget.setBuildStamp(BuildStampText);
    m_date->setText(QStringLiteral("Обновление: ") + m_app.budget.state().BuildStamp);
    // The box keeps its right edge and grows to the left with the text, which keeps the same
    // room on both sides so it never touches the border.
    const int room = twipsToPixels(120);
    const int dateWidth = std::max(m_date->width(), m_date->sizeHint().width());
    const int boxRight = m_dateBox->geometry().right() + 1;
    m_date->setGeometry(boxRight - room - dateWidth, m_date->y(), dateWidth, m_date->height());
    m_dateBox->setGeometry(m_date->x() - room, m_dateBox->y(), dateWidth + 2 * room,
                           m_dateBox->height());

    centreOnScreen(this);
    show();
    if (!commandLineGiven)
        m_handOverTimer->start();
    drawBeforeLoading();

    if (m_loaders.loadHome)
        m_loaders.loadHome();
    if (m_loaders.loadLogin)
        m_loaders.loadLogin();
    m_loaded = true;

    // A click or tick that came while the windows were loading hands over now.
    if (m_handOverWaiting || commandLineGiven)
        endSplash();
}

void SplashWindow::drawBeforeLoading()
{
    // The window system says when the splash is on the screen, a moment after it is shown; it
    // is drawn then. The strip's timer ends the wait should that word never come.
    constexpr int LongestWaitMs = 250;
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < LongestWaitMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Pending events run once more, which draws the splash and sends it to the screen.
    QApplication::processEvents();
}

void SplashWindow::moveStrip()
{
    m_stripLeft -= 200;
    if (m_stripLeft < -1000)
        m_stripLeft = 1;
    m_strip->move(twipsToPixels(m_stripLeft), m_strip->y());
}

void SplashWindow::endSplash()
{
    m_handOverTimer->stop();
    if (m_ended)
        return;
    if (!m_loaded) {
        m_handOverWaiting = true;
        return;
    }
    m_ended = true;
    m_stripTimer->stop();
    if (m_loaders.handOver)
        m_loaders.handOver();
    else
        m_navigator.showLogin(this);
    // Deleted outright: closing a window that is already hidden does not always delete it, and
    // the splash would keep its picture to the end.
    hide();
    deleteLater();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_face && event->type() == QEvent::MouseButtonRelease)
        endSplash();
    return QWidget::eventFilter(watched, event);
}

} // namespace kvora
