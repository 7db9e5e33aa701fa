#pragma once

#include "look/Look.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <optional>

class QLabel;
class QMainWindow;
class QPushButton;

namespace kvora {

// Where the shared bars stand in one window before its first layout, in twips.
struct SharedBarsPlacement
{
    TwRect topBar;
    TwRect leftBar;
    int toolButtonsTop;  // the calculator button; the barcode button comes 480 twips lower
    int supportLinksTop; // the frame of the three support links
    TwRect statusLine;
};

// The names a window gives its help menu's items.
struct HelpMenuNames
{
    const char* contents;
    const char* webPage;
    const char* separator = nullptr; // none when null
};

// The parts the open/create screen and the pages share: the client area in the window blue;
// the navy top and left bars; the calculator and barcode buttons and the three support links on
// the left bar; the status line at the bottom; and the help menu. The window's own controls go
// into client() after the bars are built. The buttons, links and menu items only say what they
// ask for, by the signals; the window connects them to the commands.
class SharedBars : public QObject
{
    Q_OBJECT

public:
    // Lays out the window's own controls after the bars, on every resize; W and H are the
    // window's outer size in twips.
    using LayoutStep = std::function<void(int W, int H)>;

    SharedBars(QMainWindow* window, const QString& clientName, const SharedBarsPlacement& at,
               LayoutStep layOutWindow = {});

    QMainWindow* window() const { return m_window; }
    QWidget* client() const { return m_client; }
    // Tab reaches them after the window's own controls.
    QPushButton* calculatorButton() const { return m_calculator; }
    QPushButton* barcodeButton() const { return m_barcode; }

    // Shows text in the status line; an empty text brings back the greeting.
    void setStatus(const QString& text);

    // The "Помощь" menu: contents with F1, the maker's home page, the About box.
    void addHelpMenu(const HelpMenuNames& names);
    // Gives the window its design size, widthTwips x heightTwips for the client area with the
    // menu bar on top of it, and holds it there while the window is not maximised: its border
    // does not drag. Call it once the menus are in place.
    void resizeToDesign(int widthTwips, int heightTwips);

Q_SIGNALS:
    void calculatorAsked();
    // The barcode checker, as a tool window of the bars' window.
    void barcodeCheckerAsked();
    void helpAsked();
    // Web page 0, 1 or 2 of the maker.
    void webPageAsked(int n);
    void aboutAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    // Fixed at the design size, or free to take the screen while maximised: a window manager
    // maximises only a window whose size it may change.
    void holdDesignSizeUnlessMaximised();

    QMainWindow* m_window;
    LayoutStep m_layOutWindow;
    QWidget* m_client;
    QWidget* m_topBar;
    QWidget* m_leftBar;
    QPushButton* m_calculator;
    QPushButton* m_barcode;
    QWidget* m_supportLinks;
    QLabel* m_statusLine;
    QSize m_designSize;
    std::optional<bool> m_heldMaximised; // none before the size is first held
};

// The bars' sizes and the layout rule, in twips.
inline constexpr int StatusLineHeight = 255;
inline constexpr int SupportLinksHeight = 1695;
// The layout rules reckon with the window's outer size; the client area lacks the borders (six
// pixels across) and the title and menu bars (so the status line ends up on the bottom edge of
// the client area).
inline constexpr int BorderWidthTwips = 90;
inline constexpr int BarsHeightTwips = 650;
// Top of the status line in a window of outer height H.
constexpr int statusLineTop(int H)
{
    return H - StatusLineHeight - BarsHeightTwips;
}

} // namespace kvora
