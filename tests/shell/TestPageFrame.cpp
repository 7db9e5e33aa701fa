/*
 * Tests for PageFrame, the base window that every budget page builds on, driven through a
 * WindowFixture whose fake navigator, dialogs and progress objects record what each action asked
 * for. Each slot builds a TestPage from a PageDesign, either an ordinary page or the home page,
 * and then clicks buttons, triggers menu actions, presses keys, resizes or closes the window. The
 * checks read the recorded navigator calls and owners, the queued dialog answers and the shown
 * dialogs, the budget's DataChanged flag and the bytes of the saved file. Tests that save first
 * call openPlainFile so that a real file exists to be written.
 */
#include "ChildControl.h"
#include "FakeNavigator.h"
#include "ScratchFiles.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "look/Look.h"
#include "shell/OpenScreen.h"
#include "shell/PageFrame.h"
#include "storage/DataFile.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <memory>

using namespace kvora;
using namespace kvora::test;

namespace {

// Builds an ordinary page design; only the scroll step varies, and the scroll test expects a
// maximum of 3 whatever step is passed in here.
PageDesign pageDesign(int step = 800)
{
    PageDesign design;
    design.title = QStringLiteral("Занять деньги");
    design.scrollStep = step;
    return design;
}

// Builds the home page design with fixed window and frame heights and a scroll maximum of 5, which
// the scroll test reads back from the VS bar.
PageDesign homeDesign()
{
    PageDesign design;
    design.title = QStringLiteral("Ваш домашний бюджет");
    design.homePage = true;
    design.windowHeight = 7740;
    design.frameHeight = 8655;
    design.vsTop = 480;
    design.vsMaximum = 5;
    return design;
}

// A page with two content controls, one of them kept in place like a column header.
struct TestPage : PageFrame
{
    // Both labels sit in contentFrame(), so they move when the frame scrolls unless they are kept
    // in place.
    TestPage(WindowFixture& f, const PageDesign& design) : PageFrame(f.app, f.navigator, design)
    {
        content = new QLabel(QStringLiteral("Сумма"), contentFrame());
        content->setObjectName(QStringLiteral("content"));
        // The accessible names matter because framesDifferOnlyWhereTheHomePageDoes expects no
        // control without one.
        content->setAccessibleName(content->text());
        // The top of 240 is the unscrolled y that the scroll test converts with twipsToPixels
        // before it subtracts the scroll offset.
        placeTw(content, 120, 240, 1500, 255);
        header = new QLabel(QStringLiteral("Заголовок"), contentFrame());
        header->setObjectName(QStringLiteral("header"));
        header->setAccessibleName(header->text());
        placeTw(header, 120, 0, 1500, 255);
        // keepInPlace is why the scroll test expects the header still at y 0 after scrolling to
        // the maximum.
        keepInPlace(header);
    }
    // Records the width that the frame passes in; layoutFollowsTheWindowSize expects the outer
    // width in twips here, for example 15090 for a 1000 pixel client area. The height is ignored.
    void layoutContent(int W, int) override { lastLayoutWidth = W; }
    QLabel* content;
    QLabel* header;
    int lastLayoutWidth = 0;
};

// Writes a plain data file through the storage routines and opens it as the current file.
void openPlainFile(WindowFixture& f)
{
    // The current file must be set before CreateDataFile, which reads its path back from the
    // budget state.
    f.app.budget.setCurrentFile(f.path(QStringLiteral("budget.kv6")));
    QVERIFY(CreateDataFile(f.app, f.app.budget.state().CurrentFile));
    // Marks the new file as saved, so DataChanged starts false and each test sets it on purpose.
    f.app.budget.markSaved();
}

} // namespace

// Each slot builds its own WindowFixture, so no recorded calls, queued answers or file state carry
// over from one slot to the next.
class TestPageFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesDifferOnlyWhereTheHomePageDoes()
    {
        WindowFixture f;
        TestPage page(f, pageDesign());
        TestPage home(f, homeDesign());
        QCOMPARE(page.windowTitle(), AppTitle);
        // The page title from the design is shown in Label1, while the window title stays
        // AppTitle.
        QCOMPARE(child<QLabel>(&page, "Label1")->text(), QStringLiteral("Занять деньги"));
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("cmdBack")));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("cmdSave")));
        QVERIFY2(!page.findChild<QMenu*>(QStringLiteral("mnuTools")),
                 "only the home page has the tools menu");
        QVERIFY(home.findChild<QPushButton*>(QStringLiteral("cmdSave")));
        QVERIFY(!home.findChild<QPushButton*>(QStringLiteral("cmdBack")));
        QVERIFY(home.findChild<QMenu*>(QStringLiteral("mnuTools")));
        // The two tooltips differ only in the capital letter of one word between the ordinary page
        // and the home page.
        QCOMPARE(child<QPushButton>(&page, "cmdNote")->toolTip(),
                 QStringLiteral("Открытие текстового редактора с вашими личными записями"));
        QCOMPARE(child<QPushButton>(&home, "cmdNote")->toolTip(),
                 QStringLiteral("Открытие текстового редактора с Вашими личными записями"));
        QCOMPARE(child<QLabel>(&page, "lblInfo")->text(),
                 QStringLiteral("Добро пожаловать в Talvenor Kvora Solvane!"));
        QCOMPARE(controlsWithoutAccessibleName(&page), QStringList());
        QCOMPARE(controlsWithoutAccessibleName(&home), QStringList());
    }

    void toolButtonsLinksAndMenusReachTheirWindows()
    {
        WindowFixture f;
        TestPage page(f, pageDesign());
        TestPage home(f, homeDesign());
        page.show();
        QTest::mouseClick(child<QPushButton>(&page, "cmdCalc"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&page, "cmdShtrih"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&page, "cmdPhones"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&page, "cmdNote"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&page, "cmdPlans"), Qt::LeftButton);
        // The three link labels open web pages 0 to 2 in order.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(child<QLabel>(&page, QStringLiteral("lblEway%1").arg(i)),
                              Qt::LeftButton);
        // Going by the expected list, mnuItem also opens web page 2, and mnuItemContent leads to
        // openHelp.
        for (const char* item : {"mnuItem", "mnuItemContent", "mnuItemAbout"})
            child<QAction>(&page, item)->trigger();
        // The password item exists only on the home page's tools menu, so it is triggered there.
        child<QAction>(&home, "mnuItemProtect")->trigger();
        QCOMPARE(
            f.navigator.calls,
            QStringList({"runCalculator", "showBarcodeChecker", "openPhoneBook", "openNotebook",
                         "showPlanner", "openWebPage:0", "openWebPage:1", "openWebPage:2",
                         "openWebPage:2", "openHelp", "showAbout", "showPassword"}));
        // The tool windows belong to the page they were asked for from.
        QCOMPARE(f.navigator.owners, QList<QWidget*>(4, &page));
        // None of these actions may raise a message box.
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void f1OpensTheHelpOnEveryPage()
    {
        WindowFixture f;
        TestPage page(f, pageDesign());
        page.show();
        // The F1 shortcut reaches the page only once it is the active window, so the test waits
        // for activation before it sends the key.
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QTest::keyClick(&page, Qt::Key_F1);
        QCOMPARE(f.navigator.calls, QStringList({"openHelp"}));
    }

    void backButtonsAskNothing()
    {
        WindowFixture f;
        TestPage page(f, pageDesign());
        // Unsaved data is set on purpose, to show that going back neither asks to save nor clears
        // DataChanged.
        f.app.budget.markUnsaved();
        page.show();
        QTest::mouseClick(child<QPushButton>(&page, "cmdBack"), Qt::LeftButton);
        // cmdBack hid the page, so it is shown again before its menu item is triggered.
        page.show();
        // On an ordinary page mnuItemHome goes back to the home page without asking; on the home
        // page the same item leads to the login screen instead, as the next test shows.
        child<QAction>(&page, "mnuItemHome")->trigger();
        QCOMPARE(f.navigator.calls, QStringList({"showHome", "showHome"}));
        QCOMPARE(f.navigator.froms.constFirst(), &page);
        QVERIFY(!page.isVisible());
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(f.app.budget.state().DataChanged);
    }

    void homeButtonOffersToSaveThenShowsTheStartPage_data()
    {
        QTest::addColumn<bool>("homePage");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("save");
        QTest::newRow("page, nothing changed") << false << false << false;
        QTest::newRow("page, changes saved") << false << true << true;
        QTest::newRow("page, changes not saved") << false << true << false;
        QTest::newRow("home page menu, changes saved") << true << true << true;
    }
    void homeButtonOffersToSaveThenShowsTheStartPage()
    {
        QFETCH(bool, homePage);
        QFETCH(bool, changed);
        QFETCH(bool, save);
        WindowFixture f;
        openPlainFile(f);
        TestPage page(f, homePage ? homeDesign() : pageDesign());
        if (changed)
            f.app.budget.markUnsaved();
        // Answers are queued before the click, and the fake dialogs use them in the order the
        // questions come.
        if (changed)
            save ? f.dialogs.answerYes() : f.dialogs.answerNo();
        page.show();
        if (homePage)
            child<QAction>(&page, "mnuItemHome")->trigger();
        else
            QTest::mouseClick(child<QPushButton>(&page, "cmdHome"), Qt::LeftButton);
        // The save question is asked only when there are unsaved changes; either way the login
        // screen follows.
        QCOMPARE(f.dialogs.shown().size(), changed ? 1 : 0);
        QCOMPARE(f.navigator.calls, QStringList({"showLogin"}));
        QVERIFY(!page.isVisible());
        QCOMPARE(f.app.budget.state().DataChanged, changed && !save);
        // The file written by CreateDataFile does not start with this header, so its presence
        // shows that the page saved the file.
        QCOMPARE(ReadBytes(f.app.budget.state().CurrentFile).startsWith("type=Kvora60st"), save);
    }

    void closingAsksToSaveThenToLeave_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("leave");
        QTest::newRow("unchanged, stay") << false << false << false;
        QTest::newRow("unchanged, leave") << false << false << true;
        QTest::newRow("save, stay") << true << true << false;
        QTest::newRow("save, leave") << true << true << true;
        QTest::newRow("don't save, stay") << true << false << false;
        QTest::newRow("don't save, leave") << true << false << true;
    }
    void closingAsksToSaveThenToLeave()
    {
        QFETCH(bool, changed);
        QFETCH(bool, save);
        QFETCH(bool, leave);
        WindowFixture f;
        if (changed)
            openPlainFile(f);
        TestPage page(f, pageDesign());
        if (changed)
            f.app.budget.markUnsaved();
        if (changed)
            save ? f.dialogs.answerYes() : f.dialogs.answerNo();
        // The exit answer is queued after the save answer, because the save question comes first
        // when data has changed.
        leave ? f.dialogs.answerYes() : f.dialogs.answerNo();
        page.show();
        const bool closed = page.close();

        // Two dialogs appear with changes (save, then exit) and one without, and the exit question
        // is always the last.
        QCOMPARE(f.dialogs.shown().size(), changed ? 2 : 1);
        const ShownDialog& exitQuestion = f.dialogs.last();
        QCOMPARE(exitQuestion.text, QStringLiteral("Вы уверены, что хотите выйти из Kvora?"));
        QCOMPARE(exitQuestion.icon, MsgIcon::Information);
        QCOMPARE(exitQuestion.defaultButton, QStringLiteral("Yes"));
        QCOMPARE(closed, leave);
        QCOMPARE(page.isVisible(), !leave);
        // quit is asked of the navigator only when the user agrees to leave; staying leaves the
        // page visible.
        QCOMPARE(f.navigator.calls, leave ? QStringList({"quit"}) : QStringList());
        QCOMPARE(f.app.budget.state().DataChanged, changed && !save);
        if (changed)
            QCOMPARE(ReadBytes(f.app.budget.state().CurrentFile).startsWith("type=Kvora60st"),
                     save);
    }

    void exitMenuItemClosesLikeTheCloseBox()
    {
        WindowFixture f;
        TestPage page(f, pageDesign());
        page.show();
        f.dialogs.answerNo();
        // The menu item goes through the same exit question as the close box, and answering No
        // keeps the window open.
        child<QAction>(&page, "mnuItemExit")->trigger();
        QVERIFY(page.isVisible());
        QCOMPARE(f.dialogs.texts(), QStringList({"Вы уверены, что хотите выйти из Kvora?"}));
    }

    void scrollingMovesTheContentByThePagesStep_data()
    {
        QTest::addColumn<bool>("homePage");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("maximum");
        QTest::newRow("page") << false << 800 << 3;
        QTest::newRow("lend page") << false << 400 << 3;
        QTest::newRow("home page") << true << 800 << 5;
    }
    void scrollingMovesTheContentByThePagesStep()
    {
        QFETCH(bool, homePage);
        QFETCH(int, step);
        QFETCH(int, maximum);
        WindowFixture f;
        TestPage page(f, homePage ? homeDesign() : pageDesign(step));
        page.show();
        // The bar steps one unit at a time; each unit moves the content by the design's
        // scrollStep.
        QCOMPARE(child<QScrollBar>(&page, "VS")->maximum(), maximum);
        QCOMPARE(child<QScrollBar>(&page, "VS")->singleStep(), 1);
        for (int value = 1; value <= maximum; ++value) {
            child<QScrollBar>(&page, "VS")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCOMPARE(page.VSStep(), value);
            QCOMPARE(page.content->y(), twipsToPixels(240) - twipsToPixels(value * step));
        }
        // One step past the maximum is clamped, so VSStep stays at the maximum.
        child<QScrollBar>(&page, "VS")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(page.VSStep(), maximum);
        QCOMPARE(page.header->y(), 0);
        // Setting the value directly moves the content the same way, back to an offset of one
        // step.
        child<QScrollBar>(&page, "VS")->setValue(1);
        QCOMPARE(page.content->y(), twipsToPixels(240) - twipsToPixels(step));
    }

    void scrollOffsetSurvivesLeavingAndResizing()
    {
        WindowFixture f;
        TestPage page(f, pageDesign());
        page.show();
        // The scroll offset is stored on the page, so hiding, minimising, restoring and resizing
        // must not reset it to 0.
        child<QScrollBar>(&page, "VS")->setValue(2);
        const int scrolledTop = page.content->y();
        QTest::mouseClick(child<QPushButton>(&page, "cmdBack"), Qt::LeftButton);
        QVERIFY(!page.isVisible());
        page.show();
        page.showMinimized();
        page.showNormal();
        page.resize(900, 700);
        QCOMPARE(child<QScrollBar>(&page, "VS")->value(), 2);
        QCOMPARE(page.VSStep(), 2);
        QCOMPARE(page.content->y(), scrolledTop);
    }

    // The values are worked out by hand from the layout rules: the outer width in twips is 15 per
    // client pixel plus 90 for the borders, the outer height 15 per pixel plus 650 for the caption
    // and menu; the bars span it, the scroll bar stands 395 twips in from the right, the content
    // frame leaves 2700 twips beside it. Heights are counted up from the client area's bottom,
    // since the menu bar's height follows the font.
    void layoutFollowsTheWindowSize_data()
    {
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<int>("outerTwips");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("scrollBarX");
        QTest::addColumn<int>("frameWidth");
        QTest::newRow("1000 pixels wide") << 1000 << 15090 << 1006 << 980 << 826;
        QTest::newRow("800 pixels wide") << 800 << 12090 << 806 << 780 << 626;
    }
    void layoutFollowsTheWindowSize()
    {
        QFETCH(int, clientWidth);
        QFETCH(int, outerTwips);
        QFETCH(int, barWidth);
        QFETCH(int, scrollBarX);
        QFETCH(int, frameWidth);
        WindowFixture f;
        TestPage page(f, pageDesign());
        page.show();
        // Windows otherwise hold their design size (see the next test), so resizing to another
        // width needs that limit lifted first.
        sizeFreely(&page);
        page.resize(clientWidth, 700);
        // The window system applies the resize later, so the test retries until the client area
        // reaches the width it asked for.
        QTRY_COMPARE(page.centralWidget()->width(), clientWidth);
        const int clientH = page.centralWidget()->height();
        QCOMPARE(page.lastLayoutWidth, outerTwips);
        QCOMPARE(child<QWidget>(&page, "shpTop")->width(), barWidth);
        QCOMPARE(child<QLabel>(&page, "lblInfo")->width(), barWidth);
        QCOMPARE(child<QScrollBar>(&page, "VS")->x(), scrollBarX);
        QCOMPARE(child<QWidget>(&page, "frame")->width(), frameWidth);
        // These checks count from the client height, so they stay true whatever height the menu
        // bar takes from the font.
        QVERIFY2(child<QLabel>(&page, "lblInfo")->y() == clientH - 17,
                 "the status line is the client area's last 17 pixels");
        QCOMPARE(child<QLabel>(&page, "lblInfo")->geometry().bottom() + 1, clientH);
        QCOMPARE(child<QWidget>(&page, "shpLeft")->height(), clientH - 39);
        QCOMPARE(child<QScrollBar>(&page, "VS")->height(), clientH - 63);
        QCOMPARE(child<QWidget>(&page, "frame")->height(), clientH - 50);
        QCOMPARE(child<QWidget>(&page, "FrameEway")->y(), clientH - 152);
        // Fixed parts stay where they were placed.
        QCOMPARE(child<QWidget>(&page, "frame")->pos(), QPoint(152, 32));
        QCOMPARE(child<QPushButton>(&page, "cmdCalc")->pos(), QPoint(8, 40));
    }

    void windowsKeepTheirDesignSizeUnlessMaximised_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("home page") << "home";
        QTest::newRow("other page") << "page";
        QTest::newRow("open/create screen") << "frmLogin";
    }
    void windowsKeepTheirDesignSizeUnlessMaximised()
    {
        QFETCH(QString, window);
        WindowFixture f;
        std::unique_ptr<QMainWindow> shown;
        // The open/create screen is not a PageFrame, but it is held to the same size rules.
        if (window == "frmLogin")
            shown = std::make_unique<OpenScreen>(f.app, f.navigator);
        else
            shown = std::make_unique<TestPage>(f, window == "home" ? homeDesign() : pageDesign());
        // The window starts from the normal state, so the size read after show is its design size.
        shown->setWindowState(Qt::WindowNoState);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QSize design = shown->size();
        // Equal minimum and maximum sizes fix the size, so dragging a border does nothing.
        QVERIFY2(shown->minimumSize() == design && shown->maximumSize() == design,
                 "a border dragged does not change the size");

        // Free to take the screen, else a window manager would not maximise it.
        shown->showMaximized();
        QCOMPARE(shown->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(shown->minimumSize(), QSize(0, 0));
        QTRY_VERIFY(shown->width() > design.width());

        // Restoring puts the fixed-size limits back and returns the window to its design size.
        shown->showNormal();
        QCOMPARE(shown->maximumSize(), design);
        QTRY_COMPARE(shown->size(), design);
    }

    void aTinyWindowSkipsTheStepsThatWouldGoNegative()
    {
        WindowFixture f;
        TestPage page(f, pageDesign());
        page.show();
        const int frameWidth = child<QWidget>(&page, "frame")->width();
        // Both the window's and the central widget's minimums are cleared, or the 60 by 60 resize
        // would be blocked.
        page.setMinimumSize(0, 0);
        page.centralWidget()->setMinimumSize(0, 0);
        page.resize(60, 60);
        QTRY_VERIFY(page.centralWidget()->width() < 100);
        // Steps whose result would go negative are skipped, so the frame keeps its earlier width
        // and the scroll bar keeps a positive height.
        QCOMPARE(child<QWidget>(&page, "frame")->width(), frameWidth);
        QVERIFY(child<QScrollBar>(&page, "VS")->height() > 0);
    }

    void saveMenuAndSaveButtonWriteTheFile()
    {
        WindowFixture f;
        openPlainFile(f);
        TestPage page(f, pageDesign());
        TestPage home(f, homeDesign());
        page.show();
        f.app.budget.markUnsaved();
        child<QAction>(&page, "mnuItemSave")->trigger();
        QVERIFY(!f.app.budget.state().DataChanged);
        QVERIFY(ReadBytes(f.app.budget.state().CurrentFile).startsWith("type=Kvora60st"));
        // The progress display is owned by the page that started the save.
        QCOMPARE(f.progress.owners.constFirst(), &page);

        home.show();
        // On the home page both the menu item and the save button are checked; each pass clears
        // the owners and marks the data unsaved again.
        for (const bool menu : {false, true}) {
            f.progress.owners.clear();
            f.app.budget.markUnsaved();
            menu ? child<QAction>(&home, "mnuItemSave")->trigger()
                 : QTest::mouseClick(child<QPushButton>(&home, "cmdSave"), Qt::LeftButton);
            QVERIFY(!f.app.budget.state().DataChanged);
            QCOMPARE(f.progress.owners.constFirst(), &home);
        }
        QVERIFY(f.dialogs.shown().isEmpty());
        // The status line says the save was made, and when.
        f.app.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(19, 30, 7)); };
        QTest::mouseClick(child<QPushButton>(&home, "cmdSave"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(&home, "lblInfo")->text(), QStringLiteral("Сохранено: 19:30:07"));
    }

    void ctrlSSavesFromATextBoxOfEveryPage_data()
    {
        QTest::addColumn<bool>("homePage");
        QTest::newRow("home page") << true;
        QTest::newRow("other page") << false;
    }
    void ctrlSSavesFromATextBoxOfEveryPage()
    {
        QFETCH(bool, homePage);
        WindowFixture f;
        openPlainFile(f);
        TestPage page(f, homePage ? homeDesign() : pageDesign());
        // A line edit inside the content frame shows that Ctrl+S still saves while a text box has
        // the focus.
        auto* box = new QLineEdit(page.contentFrame());
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
        box->setFocus();
        f.app.budget.markUnsaved();
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.app.budget.state().DataChanged);
        QCOMPARE(f.progress.owners.constFirst(), &page);
        // The menu shows the key beside the item.
        QCOMPARE(child<QAction>(&page, "mnuItemSave")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_S));
    }

    void saveAsRenamesOnlyItsOwnPage()
    {
        WindowFixture f;
        openPlainFile(f);
        TestPage page(f, pageDesign());
        TestPage other(f, pageDesign());
        // Both pages start with the same title, so the check can show that only the page that
        // saved gets the new name.
        page.setWindowTitle(QStringLiteral("budget.kv6 - Talvenor Kvora"));
        other.setWindowTitle(QStringLiteral("budget.kv6 - Talvenor Kvora"));
        // The answer has no extension; the expected path shows ".kv6" being added to it.
        f.dialogs.answerText(f.path(QStringLiteral("renamed")));
        page.show();
        child<QAction>(&page, "mnuItemSaveAs")->trigger();
        QCOMPARE(page.windowTitle(), QStringLiteral("renamed.kv6 - Talvenor Kvora"));
        QCOMPARE(other.windowTitle(), QStringLiteral("budget.kv6 - Talvenor Kvora"));
        QCOMPARE(f.app.budget.state().CurrentFile, f.path(QStringLiteral("renamed.kv6")));
        QVERIFY(f.progress.owners.contains(&page));
    }

    // Needs no window: ConfirmExit takes only the dialogs object and returns true for Yes and
    // false for No, in the order the answers were queued.
    void confirmExitAsksWithYesAndNo()
    {
        FakeDialogs dialogs;
        dialogs.answerYes();
        dialogs.answerNo();
        QVERIFY(ConfirmExit(dialogs));
        QVERIFY(!ConfirmExit(dialogs));
        QCOMPARE(dialogs.last().buttons, QStringList({"Yes", "No"}));
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this source file.
KVORA_TEST_MAIN(TestPageFrame)
#include "TestPageFrame.moc"
