#include "ChildControl.h"
#include "ProgramFixture.h"
#include "TestMain.h"
#include "pages/HistoryListBox.h"

#include <QAction>
#include <QLabel>

using namespace kvora;
using namespace kvora::test;

namespace {

// A budget of 10 with one purchase, opened from the command line.
struct UndoProgram : ProgramFixture
{
    QString file = path(QStringLiteral("budget.kv6"));
    QByteArray original;

    UndoProgram()
    {
        UserData data;
        data.name = QStringLiteral("Анна");
        data.bal = 10;
        data.rashod.push(QStringLiteral("5\t01.03.2024\tкнига"));
        original = DataFileBytes(data, QString(), false);
        if (!WriteBytes(file, original) || !start({file}))
            qFatal("the program did not start");
    }

    // Ctrl+Z or Ctrl+Y on window, as a user presses them.
    static void press(QWidget* window, Qt::Key key)
    {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, key, Qt::ControlModifier);
    }
    // "Сохранить" from the page shown, and what it wrote.
    QByteArray saved(QWidget* page)
    {
        child<QAction>(page, "mnuItemSave")->trigger();
        return ReadBytes(file);
    }
};

} // namespace

// "Отменить" and "Повторить" on the real pages, checked on the file a save then writes.
class TestUndoThroughWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ctrl+Z asks first, No the default; Yes takes the purchase back and marks the data
    // changed; Ctrl+Y does it again. Each save writes the file as it was.
    void aPurchaseIsUndoneAndRedone()
    {
        UndoProgram f;
        HomePage& home = f.home();
        QAction* undo = child<QAction>(&home, "mnuItemUndo");
        QAction* redo = child<QAction>(&home, "mnuItemRedo");
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        const QByteArray afterSpend = f.saved(&home);
        QVERIFY(undo->isEnabled() && !redo->isEnabled());

        f.dialogs.clearShown();
        f.dialogs.answerNo();
        UndoProgram::press(&home, Qt::Key_Z);
        QCOMPARE(f.dialogs.texts(),
                 QStringList{"Отменить последнюю операцию: трата 3 и.е. на покупку: хлеб?"});
        QCOMPARE(f.dialogs.last().defaultButton, QStringLiteral("No"));
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("7"));
        QVERIFY(!f.program->context().budget.state().DataChanged);

        f.dialogs.answerYes();
        UndoProgram::press(&home, Qt::Key_Z);
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("10"));
        QVERIFY(f.program->context().budget.state().DataChanged);
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        QCOMPARE(f.saved(&home), f.original);

        UndoProgram::press(&home, Qt::Key_Y);
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("7"));
        QCOMPARE(f.saved(&home), afterSpend);
    }

    // A history cleared on its page comes back with Ctrl+Z there, and its list shows it at once.
    void aClearedHistoryComesBackOnItsPage()
    {
        UndoProgram f;
        QTest::mouseClick(child<QPushButton>(&f.home(), "cmdOldPotr"), Qt::LeftButton);
        PageFrame* page = f.home().loadedPage(HistoryKind::Spent);
        auto* list = child<HistoryListBox>(page, "List");
        QCOMPARE(list->count(), 1);
        f.dialogs.answerYes();
        QTest::mouseClick(child<QPushButton>(page, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(list->count(), 0);

        f.dialogs.clearShown();
        f.dialogs.answerYes();
        UndoProgram::press(page, Qt::Key_Z);
        QCOMPARE(
            f.dialogs.texts(),
            QStringList{"Отменить последнюю операцию: очистка списка \"Потраченные деньги\"?"});
        QCOMPARE(list->count(), 1);
        QCOMPARE(f.saved(page), f.original);
    }
};

KVORA_TEST_MAIN(TestUndoThroughWindows)
#include "TestUndoThroughWindows.moc"
