#include "ToolWindows.h"

#include "AppContext.h"
#include "Look.h"
#include "frmGraph.h"
#include "frmNote.h"
#include "frmPhones.h"
#include "frmPlans.h"
#include "frmShtrih.h"

#include <QApplication>

namespace kvora {

namespace {

// A closed window waits for its deletion hidden; it counts as gone.
template <typename Window> bool isOpen(const QPointer<Window>& window)
{
    return window && window->isVisible();
}

} // namespace

ToolWindows::ToolWindows(AppContext& app, std::unique_ptr<Printer> printer)
    : m_app(app), m_printer(printer ? std::move(printer) : std::make_unique<DefaultPrinter>())
{}

ToolWindows::~ToolWindows()
{
    delete m_phones;
    delete m_note;
    delete m_plans;
    delete m_shtrih;
    delete m_graph;
}

frmPhones* ToolWindows::phoneBook() const
{
    return m_phones;
}

frmNote* ToolWindows::notebook() const
{
    return m_note;
}

frmPlans* ToolWindows::planner() const
{
    return m_plans;
}

frmShtrih* ToolWindows::barcodeChecker() const
{
    return m_shtrih;
}

frmGraph* ToolWindows::graph() const
{
    return m_graph;
}

void ToolWindows::OpenPhoneBook()
{
    if (!isOpen(m_phones)) {
        m_phones = new frmPhones(m_app);
        m_phones->setAttribute(Qt::WA_DeleteOnClose);
        centreOnScreen(m_phones);
    }
    bringForward(m_phones.data());
    m_phones->refreshFromRecord();
}

void ToolWindows::OpenNotebook()
{
    if (!isOpen(m_note)) {
        m_note = new frmNote(m_app, *m_printer);
        m_note->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_note->OpenNotebook();
}

void ToolWindows::showPlanner()
{
    if (!isOpen(m_plans)) {
        m_plans = new frmPlans(m_app.dialogs);
        m_plans->setAttribute(Qt::WA_DeleteOnClose);
        centreOnScreen(m_plans);
    }
    bringForward(m_plans.data());
}

void ToolWindows::showBarcodeChecker()
{
    if (!isOpen(m_shtrih)) {
        const QWidget* owner = QApplication::activeWindow();
        m_shtrih = new frmShtrih(m_app.dialogs);
        m_shtrih->setAttribute(Qt::WA_DeleteOnClose);
        if (owner)
            centreOn(m_shtrih, owner->frameGeometry());
        else
            centreOnScreen(m_shtrih);
    }
    bringForward(m_shtrih.data());
}

void ToolWindows::showGraph(const GraphData& data, const QString& title)
{
    if (!isOpen(m_graph)) {
        m_graph = new frmGraph;
        m_graph->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_graph->showGraph(data, title, data.count, QStringLiteral("время"), QStringLiteral("деньги"));
}

void ToolWindows::closeNotebook()
{
    if (isOpen(m_note))
        m_note->close();
}

} // namespace kvora
