/*
 * Checks how the tool windows opened over the budget record behave with it: the notebook, phone
 * book, planner, barcode checker and graph. Each test's Fixture points the budget at a data file
 * in a scratch folder, fills the record, and opens windows through ToolWindows, all sharing one
 * AppContext with fake dialogs and progress. Open windows hand their edits to the record when the
 * budget announces a save, are refilled when another file replaces the record, and must hear
 * nothing once closed or destroyed. Other tests pin down window ownership, placement over the
 * opening page, and where the keyboard goes after each message box.
 */
#include "ChildControl.h"
#include "EditRecord.h"
#include "FakeDialogs.h"
#include "RecordFiles.h"
#include "TestMain.h"
#include "Typing.h"
#include "core/AppContext.h"
#include "storage/DataFile.h"
#include "storage/Saving.h"
#include "tools/BarcodeChecker.h"
#include "tools/GraphWindow.h"
#include "tools/NotebookWindow.h"
#include "tools/PhoneBookWindow.h"
#include "tools/PlannerDialog.h"
#include "tools/ToolWindows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

using namespace kvora;
using kvora::test::child;
using kvora::test::FakeDialogs;
using kvora::test::FakeProgress;

namespace {

// A plain data file in a scratch folder, open in the record, with the tool windows the program
// opens over it.
struct Fixture
{
    // Members are built in declaration order, so the scratch folder and the fakes exist before the
    // context that takes them, and the context before the tool windows over it; destruction runs
    // in reverse.
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};
    ToolWindows tools{app};

    Fixture()
    {
        // The test's files live in the scratch folder and are removed with it when the fixture
        // goes.
        app.budget.setAppDir(dir.path() + "/");
        app.budget.setCurrentFile(dir.filePath("budget.kv6"));
        // The starting record has one phone entry and an old note, which the tests then change
        // through the windows.
        kvora::test::EditRecord(app.budget, [&](kvora::UserData& record) {
            record.name = "Пользователь";
            record.notes = "Старый текст";
            record.phones.setSlot(1, "Иванов\t111");
        });
    }

    // What a fresh run of the program reads back from the file.
    UserData reloaded() const
    {
        // Reads the saved file afresh, so a test sees what reached the disk and not only the
        // record in memory.
        return kvora::test::Reopen(app.budget.state().CurrentFile, QString());
    }

    // A save as the pages' commands make it: the budget says a save is coming, then the file is
    // written.
    void save()
    {
        // The announcement comes first because open windows hand their text to the record on it; a
        // file written without it would miss their latest edits.
        app.budget.notifyAboutToSave();
        QVERIFY(SaveDataFile(app));
    }
};

} // namespace

class TestToolWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveWhileNotebookIsOpenKeepsItsLatestText()
    {
        Fixture f;
        f.tools.OpenNotebook();
        QPlainTextEdit* text = child<QPlainTextEdit>(f.tools.notebook(), "txtNote");
        text->moveCursor(QTextCursor::End);
        kvora::test::typeText(text, " [правка]");
        // Typing in the notebook marks the record as changed straight away.
        QVERIFY(f.app.budget.state().DataChanged);

        f.save();
        // The save clears the changed flag, and the edited note is in both the record and the
        // file.
        QVERIFY(!f.app.budget.state().DataChanged);
        QCOMPARE(f.app.budget.data().notes, "Старый текст {правка]");
        QCOMPARE(f.reloaded().notes, "Старый текст {правка]");
        // "Сохранить" closes the notebook afterwards, as closing it by hand would.
        f.tools.closeNotebook();
        // Closing may hide the window or remove it; either counts, and the note stays as saved.
        QVERIFY(!f.tools.notebook() || !f.tools.notebook()->isVisible());
        QCOMPARE(f.app.budget.data().notes, "Старый текст {правка]");
    }

    void storingEditsHandsOverOpenWindowsWithoutClosingThem()
    {
        Fixture f;
        f.tools.OpenNotebook();
        f.tools.OpenPhoneBook();
        // The notebook's cursor starts at the beginning, so the typed word lands before the old
        // text.
        kvora::test::typeText(child<QPlainTextEdit>(f.tools.notebook(), "txtNote"), "Новый ");
        // Two answers are queued for the phone book's two input prompts, name then number, in that
        // order.
        f.dialogs.answerText("Петров");
        f.dialogs.answerText("222");
        QTest::mouseClick(child<QPushButton>(f.tools.phoneBook(), "cmdAdd"), Qt::LeftButton);

        f.app.budget.notifyAboutToSave();
        // The announcement alone copies both windows' contents into the record, with the new phone
        // entry first.
        QCOMPARE(f.app.budget.data().notes, "Новый Старый текст");
        QCOMPARE(f.app.budget.data().phones.entries(), QStringList({"Петров\t222", "Иванов\t111"}));
        // Handing over closes neither window.
        QVERIFY(f.tools.notebook()->isVisible());
        QVERIFY(f.tools.phoneBook()->isVisible());

        // The save that follows writes the same.
        f.save();
        QCOMPARE(f.reloaded().phones.entries(), QStringList({"Петров\t222", "Иванов\t111"}));
    }

    void anotherFileRefillsTheOpenWindows()
    {
        Fixture f;
        f.tools.OpenNotebook();
        f.tools.OpenPhoneBook();
        QCOMPARE(child<QListWidget>(f.tools.phoneBook(), "List")->count(), 1);

        // A new file replaces the record: the windows show it, and hand nothing of the last
        // file to it.
        QVERIFY(CreateDataFile(f.app, f.dir.filePath("new.kv6")));
        // Creating a file leaves both windows open but emptied.
        QVERIFY(f.tools.notebook()->isVisible() && f.tools.phoneBook()->isVisible());
        QCOMPARE(child<QPlainTextEdit>(f.tools.notebook(), "txtNote")->toPlainText(), QString());
        QCOMPARE(child<QListWidget>(f.tools.phoneBook(), "List")->count(), 0);
        // A new file starts out unsaved.
        QVERIFY(f.app.budget.state().DataChanged);
        f.app.budget.notifyAboutToSave();
        // After another announcement the record is still empty, so the windows gave back nothing
        // of the earlier file.
        QCOMPARE(f.app.budget.data().notes, QString());
        QCOMPARE(f.app.budget.data().phones.entries(), QStringList());

        // An opened file likewise, and the unsaved-changes flag stays as the open left it.
        f.app.budget.setCurrentFile(f.dir.filePath("budget.kv6"));
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.notes = "Старый текст";
            record.phones.setSlot(1, "Иванов\t111");
        });
        // The first file is written again with known content. A new file is then made and marked
        // saved, so any change caused by the load would show in the flag.
        SaveDataFile(f.app);
        QVERIFY(CreateDataFile(f.app, f.dir.filePath("new.kv6")));
        f.app.budget.markSaved();
        // Loading the first file refills both windows with its note and its one phone entry.
        QVERIFY(LoadDataFile(f.app, f.dir.filePath("budget.kv6"), QString()));
        QCOMPARE(child<QPlainTextEdit>(f.tools.notebook(), "txtNote")->toPlainText(),
                 "Старый текст");
        QCOMPARE(child<QListWidget>(f.tools.phoneBook(), "List")->count(), 1);
        QVERIFY2(!f.app.budget.state().DataChanged,
                 "refilling the windows after an open is no change of the record");
    }

    void closedWindowsHandNothingOver()
    {
        Fixture f;
        f.tools.OpenNotebook();
        f.tools.closeNotebook();
        // This note is stored from elsewhere after the notebook closed, and the announcement must
        // not overwrite it with the closed window's text.
        f.app.budget.storeNotes("Изменено в другом месте");
        f.app.budget.notifyAboutToSave();
        QCOMPARE(f.app.budget.data().notes, "Изменено в другом месте");
    }

    void closedWindowsStartAfreshWhenShownAgain()
    {
        Fixture f;
        f.tools.showPlanner();
        // A value typed into the planner before it is closed.
        child<QLineEdit>(f.tools.planner(), "txtCena")->setText("1000");
        f.tools.planner()->close();
        // Shown again after a close, the planner starts with empty boxes.
        f.tools.showPlanner();
        QCOMPARE(child<QLineEdit>(f.tools.planner(), "txtCena")->text(), QString());

        f.tools.showBarcodeChecker();
        BarcodeChecker* checker = f.tools.barcodeChecker();
        child<QLineEdit>(checker, "txt1")->setText("4");
        f.tools.showBarcodeChecker(); // already open: only brought forward
        QCOMPARE(f.tools.barcodeChecker(), checker);
        QCOMPARE(child<QLineEdit>(checker, "txt1")->text(), "4");
        // The checker's cancel button is named cmd and closes the window; showing the checker
        // again then gives empty digit boxes.
        QTest::mouseClick(child<QPushButton>(checker, "cmd"), Qt::LeftButton);
        f.tools.showBarcodeChecker();
        QCOMPARE(child<QLineEdit>(f.tools.barcodeChecker(), "txt1")->text(), QString());
    }

    void toolWindowsBelongToThePageThatOpenedThem()
    {
        Fixture f;
        QWidget page;
        page.setGeometry(40, 30, 700, 500);
        page.show();
        QWidget otherPage;
        otherPage.setGeometry(200, 150, 500, 400);
        otherPage.show();
        // Two income entries give the graph data to draw.
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.dohod.push("1\t01.01.2024\tx");
            record.dohod.push("2\t02.01.2024\tx");
        });

        f.tools.OpenPhoneBook(&page);
        f.tools.OpenNotebook(&page);
        f.tools.showPlanner(&page);
        f.tools.showBarcodeChecker(&page);
        f.tools.showGraph(GraphDataOf(f.app.budget.data(), HistoryKind::Income), "Ваши доходы",
                          &page);
        // Collected in the order opened; the notebook sits at index 1, which is used below.
        const QList<QWidget*> windows = {f.tools.phoneBook(), f.tools.notebook(), f.tools.planner(),
                                         f.tools.barcodeChecker(), f.tools.graph()};
        for (QWidget* window : windows) {
            QVERIFY(window && window->isVisible());
            // A window of its own that stays above the page and goes with it.
            QVERIFY2(window->isWindow() && window->windowType() == Qt::Tool,
                     qPrintable(window->objectName()));
            QCOMPARE(window->parentWidget(), &page);
            QCOMPARE(window->windowHandle()->transientParent(), page.windowHandle());
            // First shown in the middle of the page, not over its menu (within the frame's
            // width, which is known only once a window is shown).
            if (!window->isMaximized())
                QVERIFY2((window->frameGeometry().center() - page.frameGeometry().center())
                                 .manhattanLength() <= 4,
                         qPrintable(window->objectName()));
        }

        // Asked for from another page, the open notebook goes over to it, still open.
        f.tools.OpenNotebook(&otherPage);
        // Asked for again, the same notebook object is reused rather than a new one.
        QCOMPARE(f.tools.notebook(), windows.at(1));
        QVERIFY(f.tools.notebook()->isVisible());
        QCOMPARE(f.tools.notebook()->parentWidget(), &otherPage);
        // It is centred again over the new page, within the same 4-pixel allowance.
        QVERIFY((f.tools.notebook()->frameGeometry().center() - otherPage.frameGeometry().center())
                    .manhattanLength() <= 4);
        // Only the window asked for moves; the phone book stays with the first page.
        QCOMPARE(f.tools.phoneBook()->parentWidget(), &page);
    }

    void aToolWindowHasTheKeyboardBackAfterEachOfItsBoxes_data()
    {
        // Each row names a window, the control that holds the focus, the press that brings up a
        // box, and the answers queued for the boxes.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control"); // the one with the focus when the box comes
        QTest::addColumn<QString>("press");   // Enter in the control, Space on it, or a menu item
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("planner's message") << "frmPlans"
                                           << "txtRashod"
                                           << "Enter" << QStringList();
        // Enter in the first digit box presses the checker's default button, whose verdict comes
        // as a message.
        QTest::newRow("barcode checker's message") << "frmShtrih"
                                                   << "txt1"
                                                   << "Enter" << QStringList();
        // Adding a phone entry asks for a name and a number, answered by the two texts.
        QTest::newRow("phone book's input boxes") << "frmPhones"
                                                  << "cmdAdd"
                                                  << "Space" << QStringList{"Петров", "222"};
        // Clearing the list asks a question, answered No.
        QTest::newRow("phone book's question") << "frmPhones"
                                               << "cmdClear"
                                               << "Space" << QStringList{"No"};
        // The notebook's New menu item asks a question, answered No; the menu item is triggered
        // directly rather than by a key.
        QTest::newRow("notebook's question") << "frmNote"
                                             << "txtNote"
                                             << "mnuItemNew" << QStringList{"No"};
    }
    void aToolWindowHasTheKeyboardBackAfterEachOfItsBoxes()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, press);
        QFETCH(QStringList, answers);
        Fixture f;
        QWidget page;
        page.show();
        // The page starts as the active window, as the page a user opens tools from would be.
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));

        QWidget* tool = nullptr;
        if (window == "frmPlans") {
            f.tools.showPlanner(&page);
            tool = f.tools.planner();
            // Income and spending alike: the planner says the purchase takes too long.
            for (const char* box : {"txtCena", "txtDohod", "txtRashod"})
                child<QLineEdit>(tool, box)->setText(box == QString("txtCena") ? "1000" : "300");
        } else if (window == "frmShtrih") {
            f.tools.showBarcodeChecker(&page);
            tool = f.tools.barcodeChecker();
        } else if (window == "frmPhones") {
            f.tools.OpenPhoneBook(&page);
            tool = f.tools.phoneBook();
        } else {
            f.tools.OpenNotebook(&page);
            tool = f.tools.notebook();
        }
        // Waiting until the tool is active makes sure the focus set next belongs to the active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(tool));
        QWidget* focused = child<QWidget>(tool, control);
        focused->setFocus();
        // Answers are queued before the press, since the boxes come up and are answered during it.
        for (const QString& answer : answers)
            answer == "No" ? f.dialogs.answerNo() : f.dialogs.answerText(answer);
        // The desktop hands the keyboard to the page behind while the box is up, as a window
        // manager does when the box goes.
        f.dialogs.onShown = [&page](const kvora::test::ShownDialog&) { page.activateWindow(); };

        if (press == "Enter")
            QTest::keyClick(focused, Qt::Key_Return);
        else if (press == "Space")
            QTest::keyClick(focused, Qt::Key_Space);
        else
            child<QAction>(tool, press)->trigger();

        QVERIFY(!f.dialogs.shown().isEmpty());
        // Every box shown names the tool window as its owner.
        for (const kvora::test::ShownDialog& box : f.dialogs.shown())
            QCOMPARE(box.owner, tool);
        // QTRY_COMPARE waits, since activation comes back through the event loop after the box.
        QTRY_COMPARE(QApplication::activeWindow(), tool);
        QVERIFY2(QApplication::focusWidget() == focused,
                 "the user goes on typing where he was before the box");
    }

    void windowsGoneWithTheirOwnerHearNothingMore()
    {
        FakeDialogs dialogs;
        FakeProgress progress;
        AppContext app{dialogs, progress};
        kvora::test::EditRecord(app.budget, [&](kvora::UserData& record) {
            record.notes = "Текст";
            record.phones.setSlot(1, "Иванов\t111");
        });
        {
            // ToolWindows is destroyed at the end of this block, while the budget lives on.
            ToolWindows tools(app);
            tools.OpenNotebook();
            tools.OpenPhoneBook();
        }
        // Each of these three calls would reach the windows if they still listened: storing notes,
        // announcing a save and replacing the record.
        app.budget.storeNotes("Изменено в другом месте");
        app.budget.notifyAboutToSave();
        app.budget.replaceRecord(app.budget.data());
        // The record holds only what was stored after the windows went.
        QCOMPARE(app.budget.data().notes, "Изменено в другом месте");
        QCOMPARE(app.budget.data().phones.entries(), QStringList({"Иванов\t111"}));
    }
};

KVORA_TEST_MAIN(TestToolWindows)
#include "TestToolWindows.moc"
