#pragma once

// The frame every page of the program is built on: the home page HomePage and the nine
// operation and history pages.
//
// How a page uses it:
//
//     class BorrowPage : public PageFrame
//     {
//     public:
//         BorrowPage(AppContext& app, Navigator& navigator, QWidget* parent = nullptr)
//             : PageFrame(app, navigator, design(), parent)
//         {
//             // twips, within the content frame
//             m_sum = makeTextBox(contentFrame(), "txtSum", "Сколько:", {1320, 960, 1575, 285});
//         }
//         void refreshFromRecord() override;
//     private:
//         static PageDesign design(); // title, window and content sizes, VS top, maximum, step
//         QLineEdit* m_sum;
//     };
//
// - Put the page's controls into contentFrame() at their design positions in twips
//   (the makers of Controls.h, or placeTw from Look.h; 15 twips make a pixel). Every direct child
//   of the content frame scrolls with VS; call keepInPlace() on one that must not (a column
//   header). A control's own children move with it.
// - The frame builds, wires and lays out everything else: the top bar with the title, cmdHome
//   and cmdBack (cmdSave on the home page), the left bar with the five tool buttons and the
//   support links lblEway0..lblEway2 (control arrays carry the index after the name), the
//   scroll bar VS, the status line lblInfo, and the menus mnuKvora, mnuTools (home page only)
//   and mnuHelp with F1. The controls carry these names as their objectName.
// - The frame's layout runs on every resize; a page with its own layout rule (the home page's
//   description labels, a history list's width) overrides layoutContent(), which runs after
//   the frame's steps.
// - goBack() returns to the home page without asking anything; goToStartPage() offers to save
//   and shows the open/create screen; closing the window offers to save, then asks whether to
//   leave the program. Both stay on the page when the user kept another program's version of
//   the file instead of saving over it.
// - The caption is AppTitle after construction; the pages set it when they are opened.

#include "shell/PageDesign.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QCloseEvent;
class QScrollBar;

namespace kvora {

struct AppContext;
class Dialogs;
class Navigator;
class SharedBars;

// Asks whether to leave the program; true on Yes.
bool ConfirmExit(Dialogs& dialogs);
// Closing a window that closes the program: on Yes to ConfirmExit the program ends at once,
// on No the window stays open.
void EndProgramOnConfirm(QCloseEvent* event, Dialogs& dialogs, Navigator& navigator);

class PageFrame : public QMainWindow
{
    Q_OBJECT

public:
    PageFrame(AppContext& app, Navigator& navigator, const PageDesign& design,
              QWidget* parent = nullptr);

    // Refreshes the page from the record; the home page calls it each time it opens the page.
    virtual void refreshFromRecord() {}

    // The frame that holds and clips the page's content.
    QWidget* contentFrame() const { return m_content; }
    // A direct child of the content frame that stays in place when the content scrolls.
    static void keepInPlace(QWidget* child);

    // Shows the home page, then hides this page. Asks nothing and saves nothing.
    void goBack();
    // Offers to save, then shows the open/create screen and hides this page.
    void goToStartPage();

    // Shows text in the status line; an empty text brings back the greeting it shows at first.
    void showStatus(const QString& text);

    // The scroll value last applied to the content.
    int VSStep() const { return m_vsStep; }

protected:
    // The page's controls in reading order. Tab walks them first, then the frame's buttons: top
    // bar, then tool buttons; the first takes the focus when the page is first shown; Enter on
    // one of their buttons presses it, as on a dialog's.
    void setContentControls(const QList<QWidget*>& content);
    // Runs after the frame's layout steps; W and H are the window's outer size in twips.
    virtual void layoutContent(int W, int H);

    void closeEvent(QCloseEvent* event) override;
    // Shows status in the status line when a command returned one.
    void showCommandStatus(const std::optional<QString>& status);

    AppContext& m_app;
    Navigator& m_navigator;

private:
    void buildMenus();
    void save();
    void saveAs();
    // Offers to save the changes before the record is left or replaced. True when the page may go
    // on: nothing to save, Нет, or a save that wrote the file.
    bool offerToSave();
    // "Отменить" and "Повторить" are enabled while there is a step to undo or redo.
    void updateUndoItems();
    // "Резервные копии при сохранении": the setting, written to the settings file at once.
    void setBackups(bool on);
    // "Восстановить из резервной копии...": the open file's copies to choose from.
    void offerBackups();
    // Puts the copy at path in the open file's place, after the offer to save.
    void restoreCopy(const QString& path);
    // A window of this page's own over it ("Итоги по месяцам...", "Регулярные операции...",
    // "Прогноз баланса..."): made by make the first time or after it closed, else brought
    // forward.
    void showOwnWindow(QPointer<QWidget>& window, const std::function<QWidget*()>& make);
    void layoutFrame(int W, int H);
    void scrollTo(int value);

    PageDesign m_design;
    SharedBars* m_bars;
    QWidget* m_content;
    QScrollBar* m_scrollBar;
    QAction* m_undoItem = nullptr;
    QAction* m_redoItem = nullptr;
    QAction* m_backupItem = nullptr;
    QPointer<QWidget> m_monthly;
    QPointer<QWidget> m_regular;
    QPointer<QWidget> m_forecast;
    // In the order Tab visits them after the content.
    QList<QWidget*> m_frameButtons;
    int m_vsStep = 0;
    int m_scrolledPixels = 0;
};

} // namespace kvora
