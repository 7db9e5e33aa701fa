/*
 * Runs due-date checks for the open budget: after each budget replacement, deferred by one
 * event-loop turn, and at each local day change through a single-shot timer that is rearmed on
 * every check. Each run may first add the automatic payments and report their count on the visible
 * page. It then shows a fresh DueWindow over that page for whatever is still due, closing any
 * earlier one.
 */
#include "shell/DueReminder.h"

#include "core/AppContext.h"
#include "core/DueEntries.h"
#include "look/Look.h"
#include "shell/DueWindow.h"
#include "shell/PageFrame.h"
#include "storage/FileStamp.h"

namespace kvora {

DueReminder::DueReminder(AppContext& app, std::function<PageFrame*()> visiblePage)
    : m_app(app), m_visiblePage(std::move(visiblePage))
{
    m_nextDay.setSingleShot(true);
    connect(&m_nextDay, &QTimer::timeout, this, &DueReminder::checkAtDayChange);
    // Checked once the command that opened the budget is over and its page is in sight.
    connect(&m_app.budget, &Budget::replaced, this,
            [this] { QTimer::singleShot(0, this, &DueReminder::check); });
}

void DueReminder::check()
{
    runAt(true);
}

void DueReminder::checkAtDayChange()
{
    const AppState& state = m_app.budget.state();
    // When no stamp is stored, or the file's stamp cannot be read, the file counts as unchanged
    // and automatic payments are added.
    const std::optional<FileStamp> now =
        state.CurrentFileStamp ? StampOf(state.CurrentFile) : std::nullopt;
    const bool changedElsewhere = now && *now != *state.CurrentFileStamp;
    runAt(!changedElsewhere);
}

void DueReminder::runAt(bool mayAddAtOnce)
{
    armForNextDay();
    PageFrame* page = m_visiblePage();
    if (!page || m_app.budget.state().CurrentFile.isEmpty())
        return;
    if (mayAddAtOnce) {
        if (const int added = AddDueAtOnce(m_app); added > 0)
            page->showStatus(QStringLiteral("Внесено регулярных операций: ") +
                             QString::number(added));
    }
    const QList<Occurrence> due = DueOccurrences(m_app.budget.data().regular, m_app.now().date());
    if (due.isEmpty())
        return;
    if (m_window)
        m_window->close();
    m_window = new DueWindow(m_app, due, page);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    centreOn(m_window, page->frameGeometry());
    bringForward(m_window);
}

void DueReminder::armForNextDay()
{
    const QDateTime now = m_app.now();
    // The target is one second past the next midnight; the 1000 ms floor keeps a zero or negative
    // interval from firing the timer at once.
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0, 1));
    m_nextDay.start(std::chrono::milliseconds(std::max<qint64>(1000, now.msecsTo(midnight))));
}

} // namespace kvora
