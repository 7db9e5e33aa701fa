/*
 * Shows the start-up splash, runs the loaders for the other windows and hands over to the next
 * screen. load() fills in the version and build stamp, shows the window, starts the three-second
 * timer unless a command-line argument was given, then runs the loaders. endSplash hands over when
 * the timer fires, when Frame1 is clicked or right after loading. A request that comes before
 * loading finishes is remembered in m_handOverWaiting and carried out once loading ends.
 */
#include "frmSplash.h"

#include "AppContext.h"
#include "Controls.h"
#include "Navigator.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace kvora {

frmSplash::frmSplash(AppContext& app, Navigator& navigator, Loaders loaders, QWidget* parent)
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

    Frame1 = makeShape(this, QStringLiteral("Frame1"), AppTitle, Qt::white, {30, 60, 7305, 4050});
    // With this filter, a click anywhere on the frame ends the splash.
    Frame1->installEventFilter(this);
    // Black on white whatever the desktop's colours.
    setTextColour(Frame1, Qt::black);

    imgLogo = makeLabel(Frame1, QStringLiteral("imgLogo"), QString(), {360, 720, 5310, 1995});
    imgLogo->setAccessibleName(QStringLiteral("Talvenor Kvora"));
    imgLogo->setPixmap(picture(QStringLiteral("logo")));

    Shape1 = new QWidget(Frame1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAccessibleName(QStringLiteral("Рамка"));
    Shape1->setAttribute(Qt::WA_StyledBackground);
    Shape1->setStyleSheet(QStringLiteral("border: 1px solid black; background: transparent;"));
    placeTw(Shape1, 2760, 360, 2295, 255);
    lblDate = makeLabel(Frame1, QStringLiteral("lblDate"), QString(), {2880, 360, 2175, 255});

    lblPlatform =
        makeLabel(Frame1, QStringLiteral("lblPlatform"), QStringLiteral("для Windows"), {});
    lblPlatform->setFont(uiFont(13.5, true));
    placeRightAligned(lblPlatform, 5280 + 1905, 360, 360);
    lblVersion = makeLabel(Frame1, QStringLiteral("lblVersion"), QString(), {});
    lblVersion->setFont(uiFont(MediumPointSize, true));
    placeRightAligned(lblVersion, 6360 + 810, 960, 240);

    Метка1 = makeLabel(Frame1, QStringLiteral("Метка1"),
                       QStringLiteral("Ведение домашнего бюджета"), {3120, 2640, 3975, 300});
    Метка1->setFont(uiFont(HeadingPointSize, true));
    setTextColour(Метка1, Navy);
    // Wider text moves left rather than out of the frame.
    fitToText(Метка1);
    // x is capped so the right edge stays 6 pixels inside the frame, e.g. a 480-pixel frame and a
    // 300-pixel label give x at most 174.
    Метка1->move(std::min(Метка1->x(), Frame1->width() - 6 - Метка1->width()), Метка1->y());
    lblCompany = makeLabel(Frame1, QStringLiteral("lblCompany"),
                           QStringLiteral("Компания Talvenor(R)"), {4800, 3360, 2415, 255});
    lblCompany->setAlignment(Qt::AlignCenter);
    Label1 = makeLabel(Frame1, QStringLiteral("Label1"), QString(), {5880, 1440, 1215, 495});
    Label1->setFont(uiFont(18, true));
    setTextColour(Label1, Qt::red);
    Label1->setAccessibleName(QStringLiteral("Пометка"));

    // The strip is wider than the window; moveStrip shifts it left on every Timer1 tick.
    img = makeLabel(this, QStringLiteral("img"), QString(), {0, 4080, 9555, 165});
    img->setAccessibleName(QStringLiteral("Бегущая полоса"));
    img->setPixmap(picture(QStringLiteral("strip")));
    img->setScaledContents(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    // Ticks only while events are processed, that is during load()'s processEvents calls and once
    // control returns to the event loop.
    connect(Timer1, &QTimer::timeout, this, &frmSplash::moveStrip);
    Timer1->start();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(3000);
    // A coarse timer may fire a little early; the hand-over must never come before 3000 ms.
    Timer->setTimerType(Qt::PreciseTimer);
    connect(Timer, &QTimer::timeout, this, &frmSplash::endSplash);
}

void frmSplash::placeRightAligned(QLabel* label, int right, int top, int height)
{
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int width = std::max(label->sizeHint().width(), 1);
    label->setGeometry(twipsToPixels(right) - width, twipsToPixels(top), width,
                       twipsToPixels(height));
}

// Called after construction; it shows the window itself before running the loaders.
void frmSplash::load()
{
    setCursor(Qt::WaitCursor);
    lblVersion->setText(QStringLiteral("Версия %1.%2  (Сборка %3)")
                            .arg(VersionMajor)
                            .arg(VersionMinor)
                            .arg(VersionRevision));
    lblVersion->setAccessibleName(lblVersion->text());
    // Placed again because the new text changed the size hint.
    placeRightAligned(lblVersion, 6360 + 810, 960, 240);
    m_app.state.BuildStamp = BuildStampText;
    lblDate->setText(QStringLiteral("Обновление: ") + m_app.state.BuildStamp);
    lblDate->setAccessibleName(lblDate->text());
    // The box keeps its right edge and grows to the left with the text.
    const int dateWidth = std::max(lblDate->width(), lblDate->sizeHint().width());
    const int boxRight = Shape1->geometry().right() + 1;
    lblDate->setGeometry(boxRight - dateWidth, lblDate->y(), dateWidth, lblDate->height());
    Shape1->setGeometry(lblDate->x() - twipsToPixels(120), Shape1->y(),
                        boxRight - lblDate->x() + twipsToPixels(120), Shape1->height());

    centreOnScreen(this);
    show();
    // With a command-line argument the timer is not started, and the hand-over follows as soon as
    // loading finishes.
    if (m_app.state.CommandLineArg.isEmpty())
        Timer->start();
    // Lets the splash paint before the loaders keep the thread busy.
    QApplication::processEvents();

    // Either loader may be empty and is then skipped; m_loaded is set only after both have run.
    if (m_loaders.loadHome)
        m_loaders.loadHome();
    if (m_loaders.loadLogin)
        m_loaders.loadLogin();
    m_loaded = true;

    // A click or tick that came while the windows were loading hands over now.
    if (m_handOverWaiting || !m_app.state.CommandLineArg.isEmpty())
        endSplash();
}

void frmSplash::moveStrip()
{
    // From 1 the strip steps to -199, -399, -599, -799 and -999; the next step, -1199, is below
    // -1000, so it is reset to 1.
    m_stripLeft -= 200;
    if (m_stripLeft < -1000)
        m_stripLeft = 1;
    img->move(twipsToPixels(m_stripLeft), img->y());
}

void frmSplash::endSplash()
{
    // The one-shot timer is stopped first, so it cannot fire again. m_ended turns any later call,
    // such as a click after the hand-over, into a no-op.
    Timer->stop();
    if (m_ended)
        return;
    // Calls made during load() only note the request; load() calls endSplash again once m_loaded
    // is set.
    if (!m_loaded) {
        m_handOverWaiting = true;
        return;
    }
    m_ended = true;
    Timer1->stop();
    // With a handOver callback the splash hides after it; otherwise the navigator, given the
    // splash as the caller, shows the login screen. In both cases close() then deletes the splash,
    // since it has WA_DeleteOnClose.
    if (m_loaders.handOver) {
        m_loaders.handOver();
        hide();
    } else {
        m_navigator.showLogin(this);
    }
    close();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse releases on Frame1 end the splash; the event is still passed to the base
    // implementation, and its result is returned.
    if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease)
        endSplash();
    return QWidget::eventFilter(watched, event);
}

} // namespace kvora
