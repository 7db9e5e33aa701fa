#pragma once

// Header only, for the tests that look at every window of the program alike.

#include "EditRecord.h"
#include "FakeNavigator.h"
#include "NoPrinter.h"
#include "WindowFixture.h"
#include "core/HistoryGraph.h"
#include "pages/AllEntriesWindow.h"
#include "pages/HistoryPage.h"
#include "pages/HomePage.h"
#include "pages/OperationPages.h"
#include "shell/AboutBox.h"
#include "shell/MonthlyTotalsWindow.h"
#include "shell/OpenScreen.h"
#include "shell/PasswordDialog.h"
#include "shell/ProgressWindow.h"
#include "shell/RestoreDialog.h"
#include "shell/SplashWindow.h"
#include "tools/BarcodeChecker.h"
#include "tools/GraphWindow.h"
#include "tools/NotebookWindow.h"
#include "tools/PhoneBookWindow.h"
#include "tools/PlannerDialog.h"

#include <QApplication>
#include <QMap>
#include <QPointer>

namespace kvora::test {

inline const QStringList AllWindows = {
    "frmLogin",  "frmSplash",  "frmPass",       "frmAbout",  "frmProc",  "frmMain",
    "frmAddZar", "frmZan",     "frmPotrZar",    "frmOdol",   "frmDohod", "frmOldBal",
    "frmOldZan", "frmOldPotr", "frmOldOdol",    "frmGraph",  "frmPlans", "frmShtrih",
    "frmPhones", "frmNote",    "frmAllEntries", "frmMonthly"};

inline const QStringList OperationPages = {"frmAddZar", "frmZan", "frmPotrZar", "frmOdol"};
inline const QStringList HistoryPages = {"frmDohod", "frmOldBal", "frmOldZan", "frmOldPotr",
                                         "frmOldOdol"};

inline const QMap<QString, HistoryKind> HistoryOfPage = {{"frmDohod", HistoryKind::Income},
                                                         {"frmOldBal", HistoryKind::OldBalances},
                                                         {"frmOldZan", HistoryKind::Borrowed},
                                                         {"frmOldPotr", HistoryKind::Spent},
                                                         {"frmOldOdol", HistoryKind::Lent}};

// A budget as a user keeps one: a name, a seven-digit balance, a unit, a few entries in every
// history and phone numbers written the long way.
inline void fillSampleBudget(UserData& d)
{
    d.name = QStringLiteral("Анна Петрова");
    d.bal = 1234567.5;
    d.iecap = QStringLiteral("рубли");
    d.ieshort = QStringLiteral("р.");
    d.dohod.push(QStringLiteral("42000\t10.01.2024\tЗарплата"));
    d.dohod.push(QStringLiteral("7500\t22.02.2024\tПремия"));
    d.rashod.push(QStringLiteral("15800\t14.12.2023\tПродукты"));
    d.rashod.push(QStringLiteral("2350\t04.03.2024\tЛекарства"));
    d.oldzan.push(QStringLiteral("10000\t28.01.2024\tСергей\tРемонт машины"));
    d.oldodol.push(QStringLiteral("3000\t25.02.2024\tОльга\tДо зарплаты"));
    d.oldbal.push(QStringLiteral("18500\t10.12.2023"));
    d.oldbal.push(QStringLiteral("60500\t10.01.2024"));
    d.phones.setSlot(1, QStringLiteral("Мастер по ремонту\t+7 (912) 345-67-89"));
    d.phones.setSlot(2, QStringLiteral("Управляющая компания\t8 (800) 555-35-35"));
    d.notes = QStringLiteral("Планы на март:\r\n- оплатить страховку");
}

// One of the program's windows, built on fakes in a scratch program folder. With withData it is
// built over a sample budget and shows it as the program would. Windows that delete themselves
// when closed may be gone by the end of a test.
struct AnyWindow : WindowFixture
{
    NoPrinter printer;
    QWidget loginScreen;
    QPointer<QWidget> window;

    explicit AnyWindow(const QString& name, bool withData = false)
    {
        navigator.login = &loginScreen;
        if (withData)
            kvora::test::EditRecord(app.budget, fillSampleBudget);
        window = make(name);
        if (withData)
            showData();
    }
    ~AnyWindow() { delete window.data(); }

    QWidget* make(const QString& name)
    {
        if (name == "frmLogin")
            return new OpenScreen(app, navigator);
        if (name == "frmSplash") {
            SplashWindow::Loaders loaders;
            loaders.loadHome = [] {};
            loaders.loadLogin = [] {};
            auto* splash = new SplashWindow(app, navigator, loaders);
            // Loading sets the version texts.
            splash->load(false);
            return splash;
        }
        if (name == "frmPass")
            return new PasswordDialog(app, navigator);
        if (name == "frmAbout")
            return new AboutBox(app);
        if (name == "frmProc")
            return new ProgressWindow;
        if (name == "frmRestore")
            return new RestoreDialog(app, {}, nullptr);
        if (name == "frmMain")
            return new HomePage(app, navigator);
        if (name == "frmAddZar")
            return new IncomePage(app, navigator);
        if (name == "frmZan")
            return new BorrowPage(app, navigator);
        if (name == "frmPotrZar")
            return new SpendPage(app, navigator);
        if (name == "frmOdol")
            return new LendPage(app, navigator);
        if (HistoryOfPage.contains(name))
            return new HistoryPage(app, navigator, HistoryOfPage.value(name));
        if (name == "frmGraph")
            return new GraphWindow;
        if (name == "frmPlans")
            return new PlannerDialog(dialogs);
        if (name == "frmShtrih")
            return new BarcodeChecker(dialogs);
        if (name == "frmPhones")
            return new PhoneBookWindow(app);
        if (name == "frmNote")
            return new NotebookWindow(app, printer);
        if (name == "frmAllEntries")
            return new AllEntriesWindow(app, HistoryKind::Spent);
        if (name == "frmMonthly")
            return new MonthlyTotalsWindow(app);
        return nullptr;
    }

    // What the window shows of the record once the program has opened it.
    void showData()
    {
        if (qobject_cast<HomePage*>(window))
            app.budget.notifyChanged();
        else if (auto* page = qobject_cast<PageFrame*>(window))
            page->refreshFromRecord();
        else if (auto* phones = qobject_cast<PhoneBookWindow*>(window))
            phones->refreshFromRecord();
        else if (auto* note = qobject_cast<NotebookWindow*>(window))
            note->OpenNotebook();
        else if (auto* pass = qobject_cast<PasswordDialog*>(window))
            pass->offerChoicesForOpenFile();
        else if (auto* graph = qobject_cast<GraphWindow*>(window))
            graph->showGraph(GraphDataOf(app.budget.data(), HistoryKind::Income), "Ваши доходы",
                             GraphDataOf(app.budget.data(), HistoryKind::Income).count, "время",
                             "деньги");
    }

    // Shows the window and makes it the active one, so that keys reach it.
    bool showActive()
    {
        window->show();
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window);
    }

    // Shows the window at the size it was laid out for, not maximised.
    bool showAtDesignSize()
    {
        window->setWindowState(Qt::WindowNoState);
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

    template <typename T = QWidget> T* child(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
};

inline void addWindowRows(const QStringList& names)
{
    QTest::addColumn<QString>("name");
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace kvora::test
