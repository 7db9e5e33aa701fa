/*
 * Drives the purchase planner window through its boxes and buttons as a user would, and checks
 * what it shows. Each test builds a Fixture, which shows a PlannerDialog over fake dialogs and
 * waits until the window is active, so typed keys and clicks land in it. Results are read back
 * from the result box, and refusals from the boxes the fake dialogs recorded. The plan's
 * arithmetic is not checked here, only how each outcome reaches the screen.
 */
#include "ChildControl.h"
#include "FakeDialogs.h"
#include "TestMain.h"
#include "Typing.h"
#include "core/AppState.h"
#include "tools/PlannerDialog.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kvora;
using kvora::test::child;
using kvora::test::FakeDialogs;

namespace {

// Refusal expected when the monthly difference cannot reach the price soon enough; it is compared
// word for word with what the fake dialogs recorded.
const QString TooSlow = "При такой разнице доходов и расходов не удастся накопить требующуюся "
                        "сумму денег в разумное время.";
// Refusal expected for input the planner cannot read, such as an empty box or a word after the
// number.
const QString BadInput = "Введены некорректные данные!";

// A planner shown on the screen, typed into as a user would.
struct Fixture
{
    // Declared before the window, which is given it, so it is built first and outlives the window.
    FakeDialogs dialogs;
    PlannerDialog window{dialogs};

    Fixture()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QLineEdit* box(const char* name) { return child<QLineEdit>(&window, name); }

    // Puts the focus in the box before retyping it, as a user clicking into it would.
    void type(const char* name, const QString& text)
    {
        box(name)->setFocus();
        kvora::test::retype(box(name), text);
    }

    void fill(const QString& price, const QString& income, const QString& spending)
    {
        type("txtCena", price);
        type("txtDohod", income);
        type("txtRashod", spending);
    }

    // Clicks the compute button; results and refusals are checked only after it.
    void go() { QTest::mouseClick(child<QPushButton>(&window, "cmdGo"), Qt::LeftButton); }
};

} // namespace

class TestPlanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheMonthsOrTheRefusal_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("spending");
        QTest::addColumn<QString>("result"); // the months shown, or "" when a box appears
        QTest::addColumn<QString>("message");
        QTest::addColumn<MsgIcon>("icon");
        const MsgIcon none = MsgIcon::None;
        const MsgIcon warning = MsgIcon::Exclamation;
        const MsgIcon info = MsgIcon::Information;
        // The months and refusals for every kind of input are the purchase plan's own tests;
        // here, how the window shows each outcome.
        QTest::newRow("months") << "1000"
                                << "500"
                                << "300"
                                << "5"
                                << "" << none;
        // 10001 over a monthly difference of 1 minus 0 would take 10001 months, which the planner
        // refuses with a warning.
        QTest::newRow("too slow") << "10001"
                                  << "1"
                                  << "0"
                                  << "" << TooSlow << warning;
        // An empty income box cannot be read, so this refusal comes with the information icon, not
        // the warning.
        QTest::newRow("bad input") << "1000"
                                   << ""
                                   << "300"
                                   << "" << BadInput << info;
        // Blanks between thousands, as the operation pages take them.
        QTest::newRow("thousands apart") << "60 000"
                                         << "25 000"
                                         << "13 000"
                                         << "5"
                                         << "" << none;
        // Blanks between thousands are accepted, but a trailing currency word still makes the
        // price unreadable.
        QTest::newRow("a word is still refused") << "60 000 р."
                                                 << "25 000"
                                                 << "13 000"
                                                 << "" << BadInput << info;
    }
    void showsTheMonthsOrTheRefusal()
    {
        QFETCH(QString, price);
        QFETCH(QString, income);
        QFETCH(QString, spending);
        QFETCH(QString, result);
        QFETCH(QString, message);
        QFETCH(MsgIcon, icon);
        Fixture f;
        // A stale result goes in first, so the test sees whether a refusal clears it and a success
        // overwrites it.
        f.box("txtResult")->setText("прежний");
        f.fill(price, income, spending);
        f.go();
        if (message.isEmpty()) {
            // A computed result comes without any box.
            QVERIFY(f.dialogs.shown().isEmpty());
            // For the first row, 1000 over 500 minus 300 gives 5 months; for the row with blanks,
            // 60000 over 25000 minus 13000 also gives 5.
            QCOMPARE(f.box("txtResult")->text(), result);
        } else {
            // Exactly one box, with exactly the expected text.
            QCOMPARE(f.dialogs.texts(), QStringList{message});
            QCOMPARE(f.dialogs.last().icon, icon);
            QCOMPARE(f.dialogs.last().title, QString()); // the application title
            QVERIFY2(f.box("txtResult")->text().isEmpty(),
                     "no earlier result stands beside a refusal");
        }
    }

    void enterInAnyBoxComputes_data()
    {
        QTest::addColumn<QString>("box");
        // Every text box gets a row, the result box included.
        for (const char* name : {"txtTov", "txtCena", "txtDohod", "txtRashod", "txtResult"})
            QTest::newRow(name) << QString(name);
    }
    void enterInAnyBoxComputes()
    {
        QFETCH(QString, box);
        Fixture f;
        f.type("txtTov", "Холодильник");
        f.fill("1000", "500", "300");
        // The focus goes to the row's box, so Enter is pressed where a user would be typing.
        f.box(qPrintable(box))->setFocus();
        QTest::keyClick(f.box(qPrintable(box)), Qt::Key_Return);
        // 1000 over 500 minus 300 is 5, whichever box took the Enter.
        QCOMPARE(f.box("txtResult")->text(), "5");
        // Pressing Enter must compute without closing the window.
        QVERIFY(f.window.isVisible());
    }

    void resultStaysWhenInputsChange()
    {
        Fixture f;
        f.fill("1000", "500", "300");
        f.go();
        // Changing the price alone leaves the old result of 1000 over 200 standing.
        f.type("txtCena", "2000");
        QCOMPARE(f.box("txtResult")->text(), "5");
        // Only the button recomputes: 2000 over 200 gives 10.
        f.go();
        QCOMPARE(f.box("txtResult")->text(), "10");
    }

    void tabGoesThroughBoxesThenButtonsThenResult()
    {
        Fixture f;
        f.box("txtTov")->setFocus();
        QStringList order;
        // Seven presses record each of the seven stops once, starting from the first text box.
        for (int i = 0; i < 7; ++i) {
            order.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"txtTov", "txtCena", "txtDohod", "txtRashod", "cmdGo",
                                     "cmdCancel", "txtResult"}));
    }

    void cancelClosesWindow()
    {
        Fixture f;
        QTest::mouseClick(child<QPushButton>(&f.window, "cmdCancel"), Qt::LeftButton);
        // Cancel hides the window, and its title is the application's.
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.window.windowTitle(), AppTitle);
    }
};

KVORA_TEST_MAIN(TestPlanner)
#include "TestPlanner.moc"
