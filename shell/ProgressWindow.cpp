#include "shell/ProgressWindow.h"

#include "look/Controls.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QThread>
#include <memory>

namespace kvora {

namespace {

constexpr int TrackWidth = 4815;
constexpr int BarTop = 1680;
constexpr int BarHeight = 135;

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProc"));
    // Fixed border with a caption but no close button, and no task bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Пожалуйста, подождите..."));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::NonModal);
    setFixedSize(twipsToPixels(TrackWidth), twipsToPixels(BarTop + BarHeight));
    setCursor(Qt::WaitCursor);
    setFont(uiFont());
    // The picture covers it; the picture's light lilac gives the texts over it their colours.
    setBackground(this, Lilac);

    auto* background = makeLabel(this, QStringLiteral("picture"), QString(), {});
    background->setAccessibleName(QStringLiteral("Фон"));
    background->setPixmap(picture(QStringLiteral("proc")));
    background->setScaledContents(true);
    background->setGeometry(rect());

    m_status = makeWrappingLabel(this, QStringLiteral("lblStatus"),
                                 QStringLiteral("Сохранение файла..."), {120, 120, 4695, 975});
    m_status->setFont(uiFont(18, true));
    m_status->setAccessibleDescription(QStringLiteral("Состояние"));

    QLabel* maker = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Talvenor"),
                              {3720, 960, 975, 255});
    maker->setFont(uiFont(9.75, true));
    QLabel* product =
        makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Kvora"), {2760, 1080, 1575, 615});
    product->setFont(uiFont(24, true));
    fitToText(product);
    QLabel* edition =
        makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Se"), {4320, 1200, 495, 375});
    edition->setFont(uiFont(13.5, true));
    setTextColour(edition, LogoGreen);

    makeShape(this, QStringLiteral("shpB"), QStringLiteral("Ход работы"), LightGrey,
              {0, BarTop, TrackWidth, BarHeight});

    m_filled = makeShape(this, QStringLiteral("shpS"), QStringLiteral("Выполнено"), WindowBlue, {},
                         Qt::black);
    setFillWidth(15);
}

void ProgressWindow::setFillWidth(double twips)
{
    m_fillTwips = twips;
    // A filled part never vanishes entirely: its border stays as the bar's starting mark.
    const int pixels = std::max(1, twipsToPixels(twips));
    m_filled->setGeometry(0, twipsToPixels(BarTop), pixels, twipsToPixels(BarHeight));
}

void ProgressWindow::ShowProgress(QObject*, const QString& status)
{
    setFillWidth(1);
    QApplication::processEvents();
    m_status->setText(status);
    QApplication::processEvents();
    if (!isVisible())
        centreOnScreen(this);
    show();
    raise();
    QApplication::processEvents();
}

void ProgressWindow::SetProgress(int maximum, int value)
{
    if (maximum > 0)
        setFillWidth(static_cast<double>(TrackWidth) / maximum * value);
    QApplication::processEvents();
}

void ProgressWindow::HideProgress(QObject*)
{
    QApplication::processEvents();
    hide();
}

void ProgressWindow::RunAside(const std::function<void()>& work)
{
    // The windows keep drawing while the work runs; input waits until it is over, so nothing can
    // change the budget or close a window under it.
    QEventLoop loop;
    const std::unique_ptr<QThread> worker(QThread::create(work));
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
}

} // namespace kvora
