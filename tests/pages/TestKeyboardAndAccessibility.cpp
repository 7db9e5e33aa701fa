#include "FakeNavigator.h"
#include "HistoryPage.h"
#include "NoPrinter.h"
#include "OperationPages.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "frmAbout.h"
#include "frmGraph.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmNote.h"
#include "frmPass.h"
#include "frmPhones.h"
#include "frmPlans.h"
#include "frmProc.h"
#include "frmShtrih.h"
#include "frmSplash.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

using namespace kvora;
using namespace kvora::test;

namespace {

const QStringList AllWindows = {"frmLogin", "frmSplash", "frmPass",   "frmAbout",   "frmProc",
                                "frmMain",  "frmAddZar", "frmZan",    "frmPotrZar", "frmOdol",
                                "frmDohod", "frmOldBal", "frmOldZan", "frmOldPotr", "frmOldOdol",
                                "frmGraph", "frmPlans",  "frmShtrih", "frmPhones",  "frmNote"};

const QStringList OperationPages = {"frmAddZar", "frmZan", "frmPotrZar", "frmOdol"};
const QStringList HistoryPages = {"frmDohod", "frmOldBal", "frmOldZan", "frmOldPotr", "frmOldOdol"};

// One of the program's windows, built on fakes in a scratch program folder. Windows that delete
// themselves when closed may be gone by the end of a test.
struct AnyWindow : WindowFixture
{
    NoPrinter printer;
    QWidget loginScreen;
    QPointer<QWidget> window;

    explicit AnyWindow(const QString& name)
    {
        navigator.login = &loginScreen;
        window = make(name);
    }
    ~AnyWindow() { delete window.data(); }

    QWidget* make(const QString& name)
    {
        if (name == "frmLogin")
            return new frmLogin(app, navigator);
        if (name == "frmSplash") {
            frmSplash::Loaders loaders;
            loaders.loadHome = [] {};
            loaders.loadLogin = [] {};
            auto* splash = new frmSplash(app, navigator, loaders);
            // Loading sets the version texts the labels are named by.
            splash->load();
            return splash;
        }
        if (name == "frmPass")
            return new frmPass(app, navigator);
        if (name == "frmAbout")
            return new frmAbout(app);
        if (name == "frmProc")
            return new frmProc;
        if (name == "frmMain")
            return new frmMain(app, navigator);
        if (name == "frmAddZar")
            return new frmAddZar(app, navigator);
        if (name == "frmZan")
            return new frmZan(app, navigator);
        if (name == "frmPotrZar")
            return new frmPotrZar(app, navigator);
        if (name == "frmOdol")
            return new frmOdol(app, navigator);
        const QMap<QString, HistoryKind> histories = {{"frmDohod", HistoryKind::Income},
                                                      {"frmOldBal", HistoryKind::OldBalances},
                                                      {"frmOldZan", HistoryKind::Borrowed},
                                                      {"frmOldPotr", HistoryKind::Spent},
                                                      {"frmOldOdol", HistoryKind::Lent}};
        if (histories.contains(name))
            return new HistoryPage(app, navigator, histories.value(name));
        if (name == "frmGraph")
            return new frmGraph;
        if (name == "frmPlans")
            return new frmPlans(dialogs);
        if (name == "frmShtrih")
            return new frmShtrih(dialogs);
        if (name == "frmPhones")
            return new frmPhones(app);
        if (name == "frmNote")
            return new frmNote(app, printer);
        return nullptr;
    }

    // Shows the window and makes it the active one, so that keys reach it.
    bool showActive()
    {
        window->show();
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window);
    }

    template <typename T = QWidget> T* child(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
};

void addWindowRows(const QStringList& names)
{
    QTest::addColumn<QString>("name");
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Every control of window that shows a tooltip, with its tooltip.
QMap<QString, QString> tooltipsOf(QWidget* window)
{
    QMap<QString, QString> tips;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty())
            tips.insert(widget->objectName(), widget->toolTip());
    }
    return tips;
}

QStringList defaultButtonsOf(QWidget* window)
{
    QStringList names;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isDefault())
            names.append(button->objectName());
    }
    return names;
}

// The names of the controls the focus visits, from first on, pressing Tab once fewer than
// there are names in expected, and once more to see it come back round.
QStringList tabWalk(QWidget* first, qsizetype steps)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QString()};
    for (qsizetype i = 0; i < steps; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        QTest::keyClick(focused, Qt::Key_Tab);
        visited.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                   : QString());
    }
    return visited;
}

const QStringList PageFrameTabs = {"cmdHome",   "cmdBack", "cmdCalc", "cmdShtrih",
                                   "cmdPhones", "cmdNote", "cmdPlans"};
const QStringList HomeFrameTabs = {"cmdHome",   "cmdSave", "cmdCalc", "cmdShtrih",
                                   "cmdPhones", "cmdNote", "cmdPlans"};

} // namespace

class TestKeyboardAndAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasAnAccessibleName_data() { addWindowRows(AllWindows); }
    void everyControlHasAnAccessibleName()
    {
        QFETCH(QString, name);
        AnyWindow w(name);
        QVERIFY(w.window);
        QCOMPARE(controlsWithoutAccessibleName(w.window), QStringList());
    }

    void tooltipsAreThoseOfTheButtonsThatCarryOne_data() { addWindowRows(AllWindows); }
    void tooltipsAreThoseOfTheButtonsThatCarryOne()
    {
        QFETCH(QString, name);
        AnyWindow w(name);
        const QString calc = "Запуск калькулятора Windows";
        const QString barcode = "Проверка штрих-кода на подлинность";
        QMap<QString, QString> expected;
        if (name == "frmLogin") {
            expected = {{"cmdCalc", calc},
                        {"cmdShtrih", barcode},
                        {"cmdMD", "Добавить в текстовое поле путь к директории Kvora"}};
        } else if (name == "frmMain" || OperationPages.contains(name) ||
                   HistoryPages.contains(name)) {
            const bool home = name == "frmMain";
            expected = {
                {"cmdHome", "Вернуться на стартовую страницу"},
                {"cmdCalc", calc},
                {"cmdShtrih", barcode},
                {"cmdPhones", "Открытие телефонной книжки"},
                {"cmdNote", home ? "Открытие текстового редактора с Вашими личными записями"
                                 : "Открытие текстового редактора с вашими личными записями"}};
            if (home)
                expected.insert("cmdSave", "Сохранить данные в файл");
            else
                expected.insert("cmdBack", "Вернуться в предыдущее окно");
        }
        QCOMPARE(tooltipsOf(w.window), expected);
    }

    void theDefaultButtonIsTheOneEnterPresses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box"); // where Enter is pressed
        const QMap<QString, std::pair<QString, QString>> defaults = {
            {"frmLogin", {"cmdGo", "txtFile"}},      {"frmPass", {"cmdReady", "txtNewP"}},
            {"frmAddZar", {"cmdAdd", "txtSource"}},  {"frmZan", {"cmdGo", "txtTo"}},
            {"frmPotrZar", {"cmdPotr", "txtPovod"}}, {"frmOdol", {"cmdGo", "txtSum"}},
            {"frmPlans", {"cmdGo", "txtRashod"}},    {"frmShtrih", {"cmdStart", "txt5"}}};
        for (const QString& name : AllWindows) {
            const auto [button, box] = defaults.value(name);
            QTest::newRow(qPrintable(name + (button.isEmpty() ? " has none" : ": " + button)))
                << name << button << box;
        }
    }
    void theDefaultButtonIsTheOneEnterPresses()
    {
        QFETCH(QString, name);
        QFETCH(QString, button);
        QFETCH(QString, box);
        AnyWindow w(name);
        QCOMPARE(defaultButtonsOf(w.window),
                 button.isEmpty() ? QStringList() : QStringList{button});
        if (button.isEmpty())
            return;

        QVERIFY(w.showActive());
        QWidget* input = w.child(box);
        QVERIFY(input);
        input->setFocus();
        QSignalSpy clicked(w.child<QPushButton>(button), &QPushButton::clicked);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
    }

    void escapeClosesTheSmallWindowsAndNothingElse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("closes");
        QTest::newRow("About box, as its OK button") << "frmAbout" << true;
        QTest::newRow("password dialog, as Отмена") << "frmPass" << true;
        QTest::newRow("planner, as Отмена") << "frmPlans" << true;
        QTest::newRow("barcode checker, as Отмена") << "frmShtrih" << true;
        QTest::newRow("graph") << "frmGraph" << true;
        QTest::newRow("open/create screen stays, asks nothing") << "frmLogin" << false;
        QTest::newRow("home page stays, asks nothing") << "frmMain" << false;
        QTest::newRow("operation page stays") << "frmZan" << false;
        QTest::newRow("history page stays") << "frmOldPotr" << false;
        QTest::newRow("phone book stays") << "frmPhones" << false;
        QTest::newRow("notebook stays") << "frmNote" << false;
    }
    void escapeClosesTheSmallWindowsAndNothingElse()
    {
        QFETCH(QString, name);
        QFETCH(bool, closes);
        AnyWindow w(name);
        const AppState before = w.app.state;
        QVERIFY(w.showActive());
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : w.window.data();
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(!w.window || !w.window->isVisible(), closes);
        QCOMPARE(w.dialogs.texts(), QStringList());
        QCOMPARE(w.app.state.FilePassword, before.FilePassword);
        QCOMPARE(w.app.state.FileCrypted, before.FileCrypted);
        // The password dialog, closed any way, gives the home page back.
        if (name == "frmPass")
            QCOMPARE(w.navigator.calls, QStringList{"showHome"});
    }

    void tabWalksTheControlsInReadingOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("open/create screen")
            << "frmLogin" << QStringList{"Option1", "txtFile", "cmdMD",   "cmdBrowse", "cmdGo",
                                         "cmdHelp", "cmdExit", "cmdCalc", "cmdShtrih"};
        QTest::newRow("password dialog")
            << "frmPass" << QStringList{"opNewP", "txtNewP", "txtConfP", "cmdReady", "cmdCancel"};
        QTest::newRow("About box") << "frmAbout" << QStringList{"cmdOK", "cmdSysInfo"};
        QTest::newRow("home page")
            << "frmMain"
            << QStringList{"cmdNewName",  "cmdOldBal",  "lblNewIe", "cmdAddZar",  "cmdDohod",
                           "cmdZan",      "cmdZanList", "cmdBuy",   "cmdOldPotr", "cmdOdol",
                           "cmdOdolList", "txtSum",     "txtKurs1", "txtKurs2",   "cmdOK",
                           "cmdReset",    "txtRes"} +
                   HomeFrameTabs;
        QTest::newRow("add income")
            << "frmAddZar"
            << QStringList{"txtDate", "cmdCurDate", "txtSum", "txtSource", "cmdCancel", "cmdAdd"} +
                   PageFrameTabs;
        QTest::newRow("borrow") << "frmZan"
                                << QStringList{"txtDate",  "cmdCurDate",   "txtTo",     "txtSum",
                                               "txtPovod", "chkAddToList", "cmdBackIt", "cmdGo"} +
                                       PageFrameTabs;
        QTest::newRow("spend") << "frmPotrZar"
                               << QStringList{"txtDate",      "cmdNowDate", "txtSum", "txtPovod",
                                              "chkAddToList", "cmdBackIt",  "cmdPotr"} +
                                      PageFrameTabs;
        QTest::newRow("lend") << "frmOdol"
                              << QStringList{"txtDate",  "cmdCurDate",   "txtTo",     "txtSum",
                                             "txtPovod", "chkAddToList", "cmdBackIt", "cmdGo"} +
                                     PageFrameTabs;
        QTest::newRow("income history")
            << "frmDohod" << QStringList{"List", "cmdB", "cmdGraph", "cmdClear"} + PageFrameTabs;
        QTest::newRow("spent history")
            << "frmOldPotr"
            << QStringList{"List", "cmdCancel", "cmdGraph", "cmdAdd"} + PageFrameTabs;
        QTest::newRow("planner") << "frmPlans"
                                 << QStringList{"txtTov", "txtCena",   "txtDohod", "txtRashod",
                                                "cmdGo",  "cmdCancel", "txtResult"};
        QStringList barcode;
        for (int k = 1; k <= 13; ++k)
            barcode.append(QStringLiteral("txt%1").arg(k));
        QTest::newRow("barcode checker") << "frmShtrih" << barcode + QStringList{"cmdStart", "cmd"};
        QTest::newRow("phone book")
            << "frmPhones"
            << QStringList{"List", "cmdAdd", "cmdDel", "cmdChange", "cmdClear", "cmdClose"};
    }
    void tabWalksTheControlsInReadingOrder()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, order);
        AnyWindow w(name);
        QVERIFY(w.showActive());
        QWidget* first = w.child(order.first());
        QVERIFY(first);
        QCOMPARE(tabWalk(first, order.size()), order + QStringList{order.first()});
    }

    void aPageOpensWithTheFocusOnItsFirstControl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::newRow("home page") << "frmMain"
                                   << "cmdNewName";
        QTest::newRow("operation page") << "frmPotrZar"
                                        << "txtDate";
        QTest::newRow("history page") << "frmOldBal"
                                      << "List";
    }
    void aPageOpensWithTheFocusOnItsFirstControl()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        AnyWindow w(name);
        QVERIFY(w.showActive());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), first);
    }

    void theOpenCreateScreenTakesInThePasswordBoxWhenOpening()
    {
        AnyWindow w("frmLogin");
        QVERIFY(w.showActive());
        clickOption(w.child("Option2"));
        QCOMPARE(tabWalk(w.child("txtFile"), 4),
                 QStringList({"txtFile", "cmdMD", "cmdBrowse", "txtPass", "cmdGo"}));
    }
};

KVORA_TEST_MAIN(TestKeyboardAndAccessibility)
#include "TestKeyboardAndAccessibility.moc"
