#pragma once

#include "shell/DueWindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace kvora {

struct AppContext;
class PageFrame;

// Watches for regular payments coming due: when a budget is opened and when the day changes
// while it stays open. Those set to be added at once are added and counted in the status line of
// the page in sight; the others are listed in "Пора внести" over it. At a day change nothing is
// added at once while another program has changed the file since the program read it: the dates
// are only listed then, for the user to decide.
class DueReminder : public QObject
{
    Q_OBJECT

public:
    // visiblePage gives the page in sight, or null while none is (the open/create screen).
    DueReminder(AppContext& app, std::function<PageFrame*()> visiblePage);

    // Looks for due dates now.
    void check();
    // The open "Пора внести" window, if any.
    DueWindow* window() const { return m_window; }

private:
    void checkAtDayChange();
    void runAt(bool mayAddAtOnce);
    void armForNextDay();

    AppContext& m_app;
    std::function<PageFrame*()> m_visiblePage;
    QTimer m_nextDay;
    QPointer<DueWindow> m_window;
};

} // namespace kvora
