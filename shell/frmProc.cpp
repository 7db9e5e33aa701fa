/*
 * Shows a small progress window while long operations run. ShowProgress disables the calling
 * window, resets the bar, sets the status text and, when the window is not yet visible, centres it
 * on the primary screen. SetProgress moves the filled part, and HideProgress re-enables the caller
 * and hides the window. Each call pumps the event loop, so the window repaints while the caller
 * keeps the thread busy.
 */
#include "frmProc.h"

#include "Look.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

namespace kvora {

namespace {

// Twips; the window is exactly TrackWidth wide, and its height ends at the bottom of the bar.
constexpr int TrackWidth = 4815;
constexpr int BarTop = 1680;
constexpr int BarHeight = 135;

QLabel* logoLabel(QWidget* parent, const char* name, const QString& text, double size,
                  const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(uiFont(size, true));
    setTextColour(label, colour);
    label->setAccessibleName(text);
    return label;
}

} // namespace

frmProc::frmProc(QWidget* parent) : QWidget(parent)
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

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("picture"));
    background->setAccessibleName(QStringLiteral("Фон"));
    background->setPixmap(shellPicture(QStringLiteral("proc")));
    background->setScaledContents(true);
    // Set after the fixed size, so the picture covers the whole window.
    background->setGeometry(rect());

    lblStatus = new QLabel(QStringLiteral("Сохранение файла..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFont(uiFont(18, true));
    lblStatus->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblStatus->setAccessibleName(QStringLiteral("Состояние"));
    placeTw(lblStatus, 120, 120, 4695, 975);

    Label1 = logoLabel(this, "Label1", QStringLiteral("Talvenor"), 9.75, Qt::black);
    placeTw(Label1, 3720, 960, 975, 255);
    Label2 = logoLabel(this, "Label2", QStringLiteral("Kvora"), 24, Qt::black);
    placeTw(Label2, 2760, 1080, 1575, 615);
    Label3 = logoLabel(this, "Label3", QStringLiteral("Se"), 13.5, QColor(0, 192, 0));
    placeTw(Label3, 4320, 1200, 495, 375);

    shpB = new QWidget(this);
    shpB->setObjectName(QStringLiteral("shpB"));
    shpB->setAccessibleName(QStringLiteral("Ход работы"));
    setBackground(shpB, StatusGrey);
    placeTw(shpB, 0, BarTop, TrackWidth, BarHeight);

    shpS = new QWidget(this);
    shpS->setObjectName(QStringLiteral("shpS"));
    shpS->setAccessibleName(QStringLiteral("Выполнено"));
    shpS->setStyleSheet(
        QStringLiteral("background-color: rgb(149,164,249); border: 1px solid black;"));
    shpS->setAttribute(Qt::WA_StyledBackground);
    // The window starts with a 15-twip fill.
    setFillWidth(15);
}

void frmProc::setFillWidth(double twips)
{
    m_fillTwips = twips;
    // A filled part never vanishes entirely: its border stays as the bar's starting mark.
    const int pixels = std::max(1, static_cast<int>(twips / TwipsPerPixel + 0.5));
    shpS->setGeometry(0, twipsToPixels(BarTop), pixels, twipsToPixels(BarHeight));
}

void frmProc::ShowProgress(QObject* owner, const QString& status)
{
    // owner may be any QObject; a null or non-widget owner is not disabled, and the bar still
    // shows.
    auto* window = qobject_cast<QWidget*>(owner);
    if (window) {
        window->setEnabled(false);
        window->setCursor(Qt::WaitCursor);
    }
    setFillWidth(1);
    // Events are pumped after the reset and after the new text, so each repaints before the caller
    // resumes its work.
    QApplication::processEvents();
    lblStatus->setText(status);
    QApplication::processEvents();
    // Centred only when hidden, so a second ShowProgress during one operation leaves the window
    // where it is.
    if (!isVisible()) {
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    QApplication::processEvents();
}

void frmProc::SetProgress(int maximum, int value)
{
    // Fill = TrackWidth / maximum * value, e.g. maximum 200 and value 50 give 1203.75 twips, a
    // quarter of the track; a maximum of zero or less leaves the fill as it was.
    if (maximum > 0)
        setFillWidth(static_cast<double>(TrackWidth) / maximum * value);
    QApplication::processEvents();
}

void frmProc::HideProgress(QObject* owner)
{
    // Mirrors ShowProgress: the owner is re-enabled and its cursor reset, and events are pumped
    // before the window hides.
    if (auto* window = qobject_cast<QWidget*>(owner)) {
        window->setEnabled(true);
        window->unsetCursor();
    }
    QApplication::processEvents();
    hide();
}

} // namespace kvora
