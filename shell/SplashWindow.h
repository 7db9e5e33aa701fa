#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace kvora {

struct AppContext;
class Navigator;

// The start-up window: shows the version while the home page and the open/create screen are
// loaded hidden behind it, then hands over to the open/create screen after 3000 ms or on a click
// and goes away. The hand-over never happens before both windows are loaded.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    // The two loading steps, run in this order while the splash is shown.
    struct Loaders
    {
        std::function<void()> loadHome;
        std::function<void()> loadLogin;
        // Shows the window that follows the splash; when empty, the open/create screen.
        std::function<void()> handOver = {};
    };

    SplashWindow(AppContext& app, Navigator& navigator, Loaders loaders, QWidget* parent = nullptr);

    // Shows the splash and loads the two hidden windows; with a command line it hands over as
    // soon as they are loaded. CommandLineArg must be set before.
    void load();
    // One tick of the strip's timer (Timer1): the strip moves 200 twips to the left.
    void moveStrip();
    // The tick of the hand-over timer (Timer) and a click on the splash: shows the open/create
    // screen (or what handOver shows) and closes.
    void endSplash();

    // The strip's left edge, in twips.
    int stripLeftTwips() const { return m_stripLeft; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets pending events run until the splash has been drawn, so it stands on the screen
    // before the slow steps.
    void drawBeforeLoading();
    void placeRightAligned(QLabel* label, int right, int top, int height);

    AppContext& m_app;
    Navigator& m_navigator;
    Loaders m_loaders;
    QWidget* m_face; // the white face a click on which ends the splash
    QWidget* m_dateBox;
    QLabel* m_date;
    QLabel* m_version;
    QLabel* m_strip;
    QTimer* m_stripTimer;
    QTimer* m_handOverTimer;
    int m_stripLeft = 0;
    bool m_loaded = false;
    bool m_handOverWaiting = false;
    bool m_ended = false;
};

} // namespace kvora
