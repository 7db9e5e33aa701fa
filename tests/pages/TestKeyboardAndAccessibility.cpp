/*
 * Tests check keyboard and screen-reader behaviour across the program's windows, each built by
 * object name through AnyWindow, which exposes the window, the app, the scripted dialogs and the
 * navigator. Tests that check record values pass true as the second argument. Helpers in the
 * anonymous namespace collect facts from a window's child widgets or its accessibility tree into
 * string lists or maps. Those lists and maps are then compared whole with expected values. The
 * topics are accessible names, labels read as shown, tooltips, default buttons, Escape, Tab order
 * and first focus. Most tests are data-driven, with one row per window name.
 */
#include "AnyWindow.h"
#include "TestMain.h"
#include "core/FundOps.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

using namespace kvora;
using namespace kvora::test;

namespace {

// Labels of window that a screen reader would name otherwise than by the text they show, as
// "name: read | shown".
QStringList labelsNotReadAsShown(QWidget* window)
{
    // Each entry has the form "object name: read | shown" for one label whose accessible name
    // differs from its text.
    QStringList wrong;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Labels that show a picture have no text to compare and are skipped.
        if (!label->pixmap().isNull())
            continue;
        const QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        // When no accessibility interface exists, the name counts as empty, so the label is listed
        // unless its text is empty too.
        const QString name = read ? read->text(QAccessible::Name) : QString();
        if (name != label->text())
            wrong.append(label->objectName() + ": " + name + " | " + label->text());
    }
    return wrong;
}

// Every name the accessibility tree below root carries, depth first.
QStringList accessibleNamesUnder(QAccessibleInterface* root)
{
    // The root's name comes first, then each child's subtree in index order; null children are
    // skipped.
    QStringList names{root->text(QAccessible::Name)};
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i))
            names += accessibleNamesUnder(child);
    }
    return names;
}

// Every control of window that shows a tooltip, with its tooltip.
QMap<QString, QString> tooltipsOf(QWidget* window)
{
    // A QMap keyed by object name sorts the entries, so comparing with an expected map does not
    // depend on the order of the children; widgets that share a name keep only the last tooltip.
    QMap<QString, QString> tips;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty())
            tips.insert(widget->objectName(), widget->toolTip());
    }
    return tips;
}

QStringList defaultButtonsOf(QWidget* window)
{
    // Every push button marked as default is listed, so a window with two defaults yields two
    // names.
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
    // The list starts with the widget that actually took focus, not the one asked for.
    first->setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QString()};
    // steps Tabs yield steps + 1 names; if focus is lost, the walk stops early and the list is
    // shorter.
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

// The frame buttons follow each page's own controls in the Tab order; the home frame has cmdSave
// where the other pages have cmdBack.
const QStringList PageFrameTabs = {"cmdHome",   "cmdBack", "cmdCalc", "cmdShtrih",
                                   "cmdPhones", "cmdNote", "cmdPlans"};
const QStringList HomeFrameTabs = {"cmdHome",   "cmdSave", "cmdCalc", "cmdShtrih",
                                   "cmdPhones", "cmdNote", "cmdPlans"};

} // namespace

class TestKeyboardAndAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // addWindowRows adds one row per entry of AllWindows under the "name" column.
    void everyControlHasAnAccessibleName_data() { addWindowRows(AllWindows); }
    void everyControlHasAnAccessibleName()
    {
        QFETCH(QString, name);
        AnyWindow w(name);
        QVERIFY(w.window);
        QCOMPARE(controlsWithoutAccessibleName(w.window), QStringList());
    }

    void everyLabelIsReadAsItShowsTheRecord_data() { addWindowRows(AllWindows); }
    void everyLabelIsReadAsItShowsTheRecord()
    {
        QFETCH(QString, name);
        AnyWindow w(name, true);
        QVERIFY(w.window);
        // The window must be shown and active before its labels are read.
        QVERIFY(w.showActive());
        QCOMPARE(labelsNotReadAsShown(w.window), QStringList());
    }

    void theHomePageIsReadWithTheRecordAfterEveryChange()
    {
        AnyWindow w("frmMain", true);
        auto* home = qobject_cast<HomePage*>(w.window);
        QVERIFY(w.showActive());

        // The queued Yes is there for any confirmation that AddIncome asks for; the loaded balance
        // 1234567,5 plus 100 gives 1234667,5.
        w.dialogs.answerYes();
        QVERIFY(AddIncome(w.app, "05.03.2024", "100", "Премия"));
        QCOMPARE(w.child<QLabel>("lblBal")->text(), "1234667,5");
        w.dialogs.answerText("Анна Сергеевна Петрова");
        QTest::mouseClick(w.child<QPushButton>("cmdNewName"), Qt::LeftButton);
        // Two answers are queued for the two unit prompts, full name first.
        w.dialogs.answerText("евро");
        w.dialogs.answerText("€");
        QTest::mouseClick(w.child<QPushButton>("lblNewIe"), Qt::LeftButton);
        QCOMPARE(w.child<QLabel>("lblName")->text(), "Анна Сергеевна Петрова");
        QCOMPARE(w.child<QLabel>("lblIe")->text(), "евро, €");

        // After every change, each label is still read exactly as it shows.
        QCOMPARE(labelsNotReadAsShown(home), QStringList());
    }

    void resultsAndStatusTextsAreReadAsShown()
    {
        {
            AnyWindow w("frmPlans", true);
            QVERIFY(w.showActive());
            w.child<QLineEdit>("txtCena")->setText("1000");
            w.child<QLineEdit>("txtDohod")->setText("300");
            w.child<QLineEdit>("txtRashod")->setText("100");
            // 1000 at 300 income and 100 spending gives 1000 / (300 - 100) = 5.
            QTest::mouseClick(w.child<QPushButton>("cmdGo"), Qt::LeftButton);
            auto* result = w.child<QLineEdit>("txtResult");
            QCOMPARE(result->text(), "5");
            // For a line edit, the screen reader reads the result through the Value role.
            QCOMPARE(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Value), "5");
            QCOMPARE(labelsNotReadAsShown(w.window), QStringList());
        }
        {
            AnyWindow w("frmProc", true);
            auto* progress = qobject_cast<ProgressWindow*>(w.window);
            // Showing the progress text must keep its label readable; HideProgress closes it again
            // afterwards.
            progress->ShowProgress(nullptr, "Загрузка файла...");
            QCOMPARE(labelsNotReadAsShown(progress), QStringList());
            progress->HideProgress(nullptr);
        }
        {
            AnyWindow w("frmGraph", true);
            auto* graph = qobject_cast<GraphWindow*>(w.window);
            // The graph title passed here must appear in lblTitle and be read as shown.
            graph->showGraph(GraphDataOf(w.app.budget.data(), HistoryKind::Spent), "Расходы", 2,
                             "время", "деньги");
            QCOMPARE(w.child<QLabel>("lblTitle")->text(), "Расходы");
            QCOMPARE(labelsNotReadAsShown(graph), QStringList());
        }
    }

    void aScreenReaderHearsTheNameBalanceAndUnitOfTheLoadedBudget()
    {
        AnyWindow w("frmMain", true);
        QVERIFY(w.showActive());
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(w.window);
        const QStringList heard = accessibleNamesUnder(page);
        // The loaded name, balance and unit must all appear somewhere in the page's accessibility
        // tree.
        for (const char* value : {"Анна Петрова", "1234567,5", "рубли, р."})
            QVERIFY2(heard.contains(value), value);

        // Each value says what it is: its caption labels it.
        const QMap<QString, QString> captions = {{"lblName", "Имя:"},
                                                 {"lblBal", "Ваш текущий баланс (и.е.):"},
                                                 {"lblIe", "Текущая и.е.:"}};
        // Each value label must have exactly one Label relation, to its caption, and its
        // Description must also equal that caption.
        for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
            QAccessibleInterface* value =
                QAccessible::queryAccessibleInterface(w.child<QLabel>(it.key()));
            QStringList labelledBy;
            for (const auto& [other, relation] : value->relations(QAccessible::Label))
                labelledBy.append(other->text(QAccessible::Name));
            QCOMPARE(labelledBy, QStringList{it.value()});
            QCOMPARE(value->text(QAccessible::Description), it.value());
        }
    }

    void tooltipsAreThoseOfTheButtonsThatCarryOne_data() { addWindowRows(AllWindows); }
    void tooltipsAreThoseOfTheButtonsThatCarryOne()
    {
        QFETCH(QString, name);
        AnyWindow w(name);
        const QString calc = "Запуск калькулятора Windows";
        const QString barcode = "Проверка штрих-кода на подлинность";
        // Windows not matched below expect an empty map, that is, no tooltips at all.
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
            // Home pages carry a save button with a tooltip; the other pages carry a back button
            // in its place.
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
        // Each entry maps a window to its default button and the box where Enter is pressed; a
        // window not listed gets an empty pair from value() and so expects no default button.
        const QMap<QString, std::pair<QString, QString>> defaults = {
            {"frmLogin", {"cmdGo", "txtFile"}},      {"frmPass", {"cmdReady", "txtNewP"}},
            {"frmAddZar", {"cmdAdd", "txtSource"}},  {"frmZan", {"cmdGo", "txtTo"}},
            {"frmPotrZar", {"cmdPotr", "txtPovod"}}, {"frmOdol", {"cmdGo", "txtSum"}},
            {"frmPlans", {"cmdGo", "txtRashod"}},    {"frmShtrih", {"cmdStart", "txt5"}}};
        for (const QString& name : AllWindows) {
            const auto [button, box] = defaults.value(name);
            // The row name states the expected button, or "has none".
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
        // Without a default button, there is nothing for Enter to press.
        if (button.isEmpty())
            return;

        QVERIFY(w.showActive());
        QWidget* input = w.child(box);
        QVERIFY(input);
        input->setFocus();
        // Enter in the box must click the default button exactly once.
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
        QTest::newRow("all entries of a history") << "frmAllEntries" << true;
        QTest::newRow("totals by month") << "frmMonthly" << true;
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
        // The password state is recorded so that Escape can be shown to leave it alone.
        const AppState before = w.app.budget.state();
        QVERIFY(w.showActive());
        // Escape goes to the focused control, or to the window itself when nothing has focus.
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : w.window.data();
        QTest::keyClick(target, Qt::Key_Escape);
        // A window that was destroyed (null) or hidden both count as closed.
        QCOMPARE(!w.window || !w.window->isVisible(), closes);
        // Escape must never ask anything through a dialog.
        QCOMPARE(w.dialogs.texts(), QStringList());
        QCOMPARE(w.app.budget.state().FilePassword, before.FilePassword);
        QCOMPARE(w.app.budget.state().FileCrypted, before.FileCrypted);
        // The password dialog, closed any way, gives the home page back.
        if (name == "frmPass")
            QCOMPARE(w.navigator.calls, QStringList{"showHome"});
    }

    void tabWalksTheControlsInReadingOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("order");
        // Each row lists one full Tab cycle of a window, starting at its first control.
        QTest::newRow("open/create screen")
            << "frmLogin" << QStringList{"Option1", "txtFile", "cmdMD",   "cmdBrowse", "cmdGo",
                                         "cmdHelp", "cmdExit", "cmdCalc", "cmdShtrih"};
        QTest::newRow("password dialog")
            << "frmPass"
            << QStringList{"opNewP", "txtNewP", "txtConfP", "chkStrong", "cmdReady", "cmdCancel"};
        QTest::newRow("About box") << "frmAbout" << QStringList{"cmdOK", "cmdSysInfo"};
        QTest::newRow("home page")
            << "frmMain"
            << QStringList{"cmdNewName",  "cmdOldBal",  "lblNewIe", "cmdAddZar",  "cmdDohod",
                           "cmdZan",      "cmdZanList", "cmdBuy",   "cmdOldPotr", "cmdOdol",
                           "cmdOdolList", "txtSum",     "txtKurs1", "txtKurs2",   "cmdOK",
                           "cmdReset",    "txtRes"} +
                   HomeFrameTabs;
        // The sum follows the date, the other texts the sum, and "< текущая" comes with the
        // buttons.
        QTest::newRow("add income")
            << "frmAddZar"
            << QStringList{"txtDate", "txtSum", "txtSource", "cmdCurDate", "cmdCancel", "cmdAdd"} +
                   PageFrameTabs;
        QTest::newRow("borrow") << "frmZan"
                                << QStringList{"txtDate",   "txtSum",       "txtTo",
                                               "txtPovod",  "chkAddToList", "cmdCurDate",
                                               "cmdBackIt", "cmdGo"} +
                                       PageFrameTabs;
        QTest::newRow("spend") << "frmPotrZar"
                               << QStringList{"txtDate",    "txtSum",    "txtPovod", "chkAddToList",
                                              "cmdNowDate", "cmdBackIt", "cmdPotr"} +
                                      PageFrameTabs;
        QTest::newRow("lend") << "frmOdol"
                              << QStringList{"txtDate",      "txtSum",     "txtTo",     "txtPovod",
                                             "chkAddToList", "cmdCurDate", "cmdBackIt", "cmdGo"} +
                                     PageFrameTabs;
        QTest::newRow("income history")
            << "frmDohod"
            << QStringList{"List", "cmdB", "cmdExport", "cmdGraph", "cmdClear", "cmdAllEntries"} +
                   PageFrameTabs;
        QTest::newRow("spent history") << "frmOldPotr"
                                       << QStringList{"List",     "cmdCancel", "cmdExport",
                                                      "cmdGraph", "cmdAdd",    "cmdAllEntries"} +
                                              PageFrameTabs;
        QTest::newRow("all entries of a history")
            << "frmAllEntries" << QStringList{"txtSearch", "lstEntries", "cmdClose"};
        QTest::newRow("totals by month")
            << "frmMonthly" << QStringList{"lstMonths", "cmdExport", "cmdClose"};
        QTest::newRow("planner") << "frmPlans"
                                 << QStringList{"txtTov", "txtCena",   "txtDohod", "txtRashod",
                                                "cmdGo",  "cmdCancel", "txtResult"};
        QStringList barcode;
        // The barcode checker's 13 digit boxes, txt1 to txt13, come before its two buttons.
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
        // order.size() Tabs must end back at the first control; for the About box, this is cmdOK,
        // cmdSysInfo, cmdOK.
        QCOMPARE(tabWalk(first, order.size()), order + QStringList{order.first()});
    }

    void aPageOpensWithTheFocusOnItsFirstControl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::newRow("home page") << "frmMain"
                                   << "cmdNewName";
        // The sum, where a new operation starts.
        QTest::newRow("operation page") << "frmPotrZar"
                                        << "txtSum";
        QTest::newRow("history page") << "frmOldBal"
                                      << "List";
    }
    void aPageOpensWithTheFocusOnItsFirstControl()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        AnyWindow w(name);
        QVERIFY(w.showActive());
        // Some control must have focus as soon as the page is shown.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), first);
    }

    void theOpenCreateScreenTakesInThePasswordBoxWhenOpening()
    {
        AnyWindow w("frmLogin");
        QVERIFY(w.showActive());
        // Choosing Option2 brings txtPass into the Tab order between cmdBrowse and cmdGo; four
        // Tabs give five names, without checking the wrap-around.
        clickOption(w.child("Option2"));
        QCOMPARE(tabWalk(w.child("txtFile"), 4),
                 QStringList({"txtFile", "cmdMD", "cmdBrowse", "txtPass", "cmdGo"}));
    }
};

// KVORA_TEST_MAIN provides the entry point for this class, and the moc include follows because the
// Q_OBJECT class lives in a .cpp file.
KVORA_TEST_MAIN(TestKeyboardAndAccessibility)
#include "TestKeyboardAndAccessibility.moc"
