/*
 * Builds the frame shared by the data pages: the shared bars, a title, home and save-or-back
 * buttons, tool buttons, a scrollable content area and the Kvora menu. Each page's PageDesign sets
 * its title and sizes, and for the home page it swaps cmdBack for cmdSave and adds the tools menu.
 * Leaving the file or closing a page goes through offerToSave first, and closing any page ends the
 * whole program after confirmation. Pages hand their controls to setContentControls, and
 * layoutFrame calls layoutContent after sizing the frame.
 */
#include "shell/PageFrame.h"

#include "core/AppContext.h"
#include "look/Controls.h"
#include "shell/BackupCommands.h"
#include "shell/ExportCommands.h"
#include "shell/ForecastWindow.h"
#include "shell/MonthlyTotalsWindow.h"
#include "shell/Navigator.h"
#include "shell/RegularPaymentsWindow.h"
#include "shell/RestoreDialog.h"
#include "shell/SaveCommands.h"
#include "shell/SharedBars.h"
#include "shell/UndoCommands.h"
#include "storage/Backups.h"
#include "storage/Files.h"
#include "storage/Settings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

namespace kvora {

namespace {

// The fixed parts of the frame, in twips, the unit that layoutFrame converts with twipsToPixels.
constexpr int TopBarHeight = 495;
constexpr int LeftBarWidth = 2295;
constexpr int VSWidth = 255;
constexpr int FrameLeft = 2280;
constexpr int FrameTop = 480;

// A content child whose property holds "fixed" is not moved by scrollTo.
const char* const ScrollTag = "tag";

} // namespace

bool ConfirmExit(Dialogs& dialogs)
{
    return dialogs.question(QStringLiteral("Вы уверены, что хотите выйти из Kvora?"),
                            MsgIcon::Information);
}

void EndProgramOnConfirm(QCloseEvent* event, Dialogs& dialogs, Navigator& navigator)
{
    // Accepting without quitting would only close this window, so quit ends the program. A refusal
    // ignores the event, and the window stays open.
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
    // The bars call layoutFrame with the window's size in twips, which layoutFrame converts to
    // pixels.
    m_bars = new SharedBars(this, design.title,
                            {{0, 0, 7215, TopBarHeight},
                             {0, design.leftBarTop, LeftBarWidth, 4815},
                             600,
                             4815 - SupportLinksHeight,
                             {-10, statusLineTop(design.windowHeight), 7215, StatusLineHeight}},
                            [this](int W, int H) { layoutFrame(W, H); });
    answerSharedBars(m_bars, navigator);
    QWidget* client = m_bars->client();

    // The direct children of this shape are the controls that scrollTo moves.
    m_content = makeShape(client, QStringLiteral("frame"), QStringLiteral("Содержимое страницы"),
                          WindowBlue, {FrameLeft, FrameTop, design.frameWidth, design.frameHeight});

    QLabel* title = makeLabel(client, QStringLiteral("Label1"), design.title, {2280, 0, 4695, 375});
    title->setFont(uiFont(15.75, true));
    setTextColour(title, Qt::white);

    QPushButton* home =
        makePictureButton(client, QStringLiteral("cmdHome"), QStringLiteral("home"), Qt::black,
                          QStringLiteral("Вернуться на стартовую страницу"), {120, 120, 495, 360});
    // Going home passes through offerToSave before the open/create screen is shown.
    connect(home, &QPushButton::clicked, this, &PageFrame::goToStartPage);
    // The home page saves where the other pages go back.
    QPushButton* saveOrBack = nullptr;
    if (design.homePage) {
        saveOrBack =
            makePictureButton(client, QStringLiteral("cmdSave"), QStringLiteral("save"), SaveBlue,
                              QStringLiteral("Сохранить данные в файл"), {840, 120, 615, 360});
        connect(saveOrBack, &QPushButton::clicked, this, &PageFrame::save);
    } else {
        saveOrBack =
            makePictureButton(client, QStringLiteral("cmdBack"), QStringLiteral("back"), Peach,
                              QStringLiteral("Вернуться в предыдущее окно"), {840, 120, 615, 360});
        connect(saveOrBack, &QPushButton::clicked, this, &PageFrame::goBack);
    }

    QPushButton* phoneBook =
        makeFlatButton(client, QStringLiteral("cmdPhones"), QStringLiteral("Телефонная книжка"),
                       Lilac, {120, 1560, 2055, 375}, QStringLiteral("Открытие телефонной книжки"));
    QPushButton* notebook = makeFlatButton(
        client, QStringLiteral("cmdNote"), QStringLiteral("Записная книжка"), Lilac,
        {120, 2040, 2055, 375},
        design.homePage
            ? QStringLiteral("Открытие текстового редактора с Вашими личными записями")
            : QStringLiteral("Открытие текстового редактора с вашими личными записями"));
    QPushButton* planner =
        makeFlatButton(client, QStringLiteral("cmdPlans"), QStringLiteral("Планировщик"), Lilac,
                       {120, 2520, 2055, 375});
    connect(phoneBook, &QPushButton::clicked, this, [this] { m_navigator.openPhoneBook(this); });
    connect(notebook, &QPushButton::clicked, this, [this] { m_navigator.openNotebook(this); });
    connect(planner, &QPushButton::clicked, this, [this] { m_navigator.showPlanner(this); });
    // These come after a page's own controls in its tab chain.
    m_frameButtons = {
        home,     saveOrBack, m_bars->calculatorButton(), m_bars->barcodeButton(), phoneBook,
        notebook, planner};

    m_scrollBar = new QScrollBar(Qt::Vertical, client);
    m_scrollBar->setObjectName(QStringLiteral("VS"));
    m_scrollBar->setAccessibleName(QStringLiteral("Прокрутка"));
    // Each value of the bar moves the content by scrollStep twips. With the defaults, the values 0
    // to 3 move it by up to 2400 twips.
    m_scrollBar->setRange(0, design.vsMaximum);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setPageStep(1);
    placeTw(m_scrollBar, design.windowWidth - VSWidth - 140, design.vsTop, VSWidth, 5295);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &PageFrame::scrollTo);

    buildMenus();
    // Sized last, after every control and menu exists.
    m_bars->resizeToDesign(design.windowWidth, design.windowHeight);
}

void PageFrame::buildMenus()
{
    QMenu* kvora = makeMenu(menuBar(), QStringLiteral("mnuKvora"), QStringLiteral("&Kvora"),
                            QStringLiteral("Kvora"));
    QAction* back = makeMenuItem(kvora, QStringLiteral("mnuItemHome"), QStringLiteral("Назад"));
    kvora->addSeparator();
    QAction* save = makeMenuItem(kvora, QStringLiteral("mnuItemSave"), QStringLiteral("Сохранить"));
    // The key every desktop program saves with.
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* saveAs =
        makeMenuItem(kvora, QStringLiteral("mnuItemSaveAs"), QStringLiteral("Сохранить как..."));
    kvora->addSeparator();
    m_undoItem = makeMenuItem(kvora, QStringLiteral("mnuItemUndo"), QStringLiteral("Отменить"));
    m_undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoItem = makeMenuItem(kvora, QStringLiteral("mnuItemRedo"), QStringLiteral("Повторить"));
    m_redoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    kvora->addSeparator();
    m_backupItem = makeMenuItem(kvora, QStringLiteral("mnuItemBackup"),
                                QStringLiteral("Резервные копии при сохранении"));
    m_backupItem->setCheckable(true);
    QAction* restore = makeMenuItem(kvora, QStringLiteral("mnuItemRestore"),
                                    QStringLiteral("Восстановить из резервной копии..."));
    QAction* exportAll = makeMenuItem(kvora, QStringLiteral("mnuItemExportAll"),
                                      QStringLiteral("Экспорт всех историй..."));
    QAction* monthly = makeMenuItem(kvora, QStringLiteral("mnuItemMonthly"),
                                    QStringLiteral("Итоги по месяцам..."));
    QAction* regular = makeMenuItem(kvora, QStringLiteral("mnuItemRegular"),
                                    QStringLiteral("Регулярные операции..."));
    QAction* forecast = makeMenuItem(kvora, QStringLiteral("mnuItemForecast"),
                                     QStringLiteral("Прогноз баланса..."));
    kvora->addSeparator();
    QAction* exit = makeMenuItem(kvora, QStringLiteral("mnuItemExit"), QStringLiteral("Выход"));

    // On the home page, "Назад" leads to the start page, with an offer to save; on other pages it
    // goes back to the home page.
    if (m_design.homePage) {
        connect(back, &QAction::triggered, this, &PageFrame::goToStartPage);
        QMenu* tools =
            makeMenu(menuBar(), QStringLiteral("mnuTools"), QStringLiteral("Инструменты"));
        QAction* protect = makeMenuItem(tools, QStringLiteral("mnuItemProtect"),
                                        QStringLiteral("Безопасность..."));
        connect(protect, &QAction::triggered, this, [this] { m_navigator.showPassword(); });
    } else {
        connect(back, &QAction::triggered, this, &PageFrame::goBack);
    }
    connect(save, &QAction::triggered, this, &PageFrame::save);
    connect(saveAs, &QAction::triggered, this, &PageFrame::saveAs);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // Undo goes through UndoLastOperation, while redo calls the budget directly.
    connect(m_undoItem, &QAction::triggered, this, [this] { UndoLastOperation(m_app); });
    connect(m_redoItem, &QAction::triggered, this, [this] { m_app.budget.redo(); });
    connect(m_backupItem, &QAction::triggered, this, &PageFrame::setBackups);
    connect(restore, &QAction::triggered, this, &PageFrame::offerBackups);
    // A status is shown only when the export reports one.
    connect(exportAll, &QAction::triggered, this,
            [this] { showCommandStatus(ExportAllHistories(m_app, this)); });
    connect(monthly, &QAction::triggered, this, [this] {
        showOwnWindow(m_monthly, [this] { return new MonthlyTotalsWindow(m_app, this); });
    });
    connect(regular, &QAction::triggered, this, [this] {
        showOwnWindow(m_regular, [this] { return new RegularPaymentsWindow(m_app, this); });
    });
    connect(forecast, &QAction::triggered, this, [this] {
        showOwnWindow(m_forecast, [this] { return new ForecastWindow(m_app, this); });
    });
    // Every page shows the same setting and the same steps to undo, whichever page changed them.
    connect(kvora, &QMenu::aboutToShow, this,
            [this] { m_backupItem->setChecked(m_app.budget.state().BackupEnabled); });
    // Each change of the budget refreshes the items. The call below sets their first state,
    // because no change has been signalled yet.
    connect(&m_app.budget, &Budget::changed, this, &PageFrame::updateUndoItems);
    updateUndoItems();

    // The help menu is added last, so it follows the Kvora menu and the tools menu in the menu
    // bar.
    m_bars->addHelpMenu({"mnuItemContent", "mnuItem"});
}

void PageFrame::showOwnWindow(QPointer<QWidget>& window, const std::function<QWidget*()>& make)
{
    // A closed window is deleted, which leaves the QPointer null, so a new one is made; a window
    // that is still visible is only brought forward.
    if (!window || !window->isVisible()) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        centreOn(window, frameGeometry());
    }
    bringForward(window);
}

void PageFrame::keepInPlace(QWidget* child)
{
    child->setProperty(ScrollTag, QStringLiteral("fixed"));
}

void PageFrame::setContentControls(const QList<QWidget*>& content)
{
    for (QWidget* first : content) {
        // Null entries are allowed; the first non-null control gets the focus.
        if (first) {
            first->setFocus();
            break;
        }
    }
    for (QWidget* control : content) {
        // With autoDefault set, Enter presses the content button that has the focus.
        if (auto* button = qobject_cast<QPushButton*>(control))
            button->setAutoDefault(true);
    }
    setTabChain(content + m_frameButtons);
}

void PageFrame::showStatus(const QString& text)
{
    m_bars->setStatus(text);
}

void PageFrame::updateUndoItems()
{
    m_undoItem->setEnabled(m_app.budget.canUndo());
    m_redoItem->setEnabled(m_app.budget.canRedo());
}

void PageFrame::setBackups(bool on)
{
    // The choice is written to the settings at once, not at the next save.
    m_app.budget.setBackupEnabled(on);
    WriteSettings(m_app.budget, m_app.dialogs);
}

void PageFrame::offerBackups()
{
    // Only copies of the current file are listed, and an empty list ends with a message.
    const QList<BackupCopy> copies =
        BackupsOf(m_app.budget.state(), m_app.budget.state().CurrentFile);
    if (copies.isEmpty()) {
        m_app.dialogs.message(QStringLiteral("У файла ") +
                                  FileNamePart(m_app.budget.state().CurrentFile) +
                                  QStringLiteral(" пока нет резервных копий."),
                              MsgIcon::Information);
        return;
    }
    // The dialog has this page as its parent, and the copy chosen in it comes back through
    // restoreCopy.
    auto* dialog = new RestoreDialog(m_app, copies, this);
    connect(dialog, &RestoreDialog::copyChosen, this, &PageFrame::restoreCopy);
    centreOn(dialog, frameGeometry());
    bringForward(dialog);
}

void PageFrame::restoreCopy(const QString& path)
{
    // Changes that could not be saved are not replaced by the copy.
    if (offerToSave())
        RestoreBackup(m_app, this, path);
}

void PageFrame::save()
{
    showCommandStatus(SaveCurrentFile(m_app, m_navigator, this).status);
}

void PageFrame::saveAs()
{
    showCommandStatus(SaveDataFileAs(m_app, this).status);
}

bool PageFrame::offerToSave()
{
    // An empty outcome lets the action go on; otherwise, the action goes on only when the outcome
    // says the file was saved.
    const std::optional<SaveOutcome> outcome = AskSaveChanges(m_app, this);
    if (!outcome)
        return true;
    showCommandStatus(outcome->status);
    return outcome->saved;
}

void PageFrame::showCommandStatus(const std::optional<QString>& status)
{
    if (status)
        showStatus(*status);
}

void PageFrame::goBack()
{
    // The home page is shown first, and this page is then hidden.
    m_navigator.showHome(this);
}

void PageFrame::goToStartPage()
{
    if (offerToSave())
        m_navigator.showLogin(this);
}

void PageFrame::closeEvent(QCloseEvent* event)
{
    // A refused or failed save keeps the window open without asking about exit.
    if (offerToSave())
        EndProgramOnConfirm(event, m_app.dialogs, m_navigator);
    else
        event->ignore();
}

void PageFrame::layoutFrame(int W, int H)
{
    // W and H are in twips. With the default W of 8730, the scroll bar's left edge is 8730 − 255 −
    // 140 = 8335 twips.
    m_scrollBar->move(twipsToPixels(W - VSWidth - 140), m_scrollBar->y());
    // With the default H of 6180 and vsTop of 600, this gives 6180 − 600 − 495 − 500 = 4585 twips.
    // A negative result, from a very small window, leaves the size unchanged.
    const int scrollBarHeight = H - m_design.vsTop - TopBarHeight - 500;
    if (scrollBarHeight >= 0)
        m_scrollBar->resize(m_scrollBar->width(), twipsToPixels(scrollBarHeight));
    const int contentHeight = statusLineTop(H) - TopBarHeight;
    if (contentHeight >= 0)
        m_content->resize(m_content->width(), twipsToPixels(contentHeight));
    // With the default W, this gives 8730 − 2295 − 255 − 150 = 6030 twips.
    const int contentWidth = W - LeftBarWidth - VSWidth - 150;
    if (contentWidth >= 0)
        m_content->resize(twipsToPixels(contentWidth), m_content->height());
    layoutContent(W, H);
}

// Does nothing here; a page with its own layout overrides it.
void PageFrame::layoutContent(int, int) {}

void PageFrame::scrollTo(int value)
{
    // For example, value 2 with a scrollStep of 800 gives 1600 twips. Children move by the
    // difference from the last offset, so going from 2 back to 1 moves them down by 800 twips.
    const int offset = twipsToPixels(value * m_design.scrollStep);
    const int delta = offset - m_scrolledPixels;
    for (QObject* object : m_content->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && child->property(ScrollTag).toString() != QLatin1String("fixed"))
            child->move(child->x(), child->y() - delta);
    }
    // Kept so that the next scroll moves children only by the difference.
    m_scrolledPixels = offset;
    m_vsStep = value;
}

} // namespace kvora
