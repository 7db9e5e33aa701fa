#include "tools/ToolWindows.h"

#include "core/AppContext.h"
#include "look/Look.h"
#include "tools/frmGraph.h"
#include "tools/frmNote.h"
#include "tools/frmPhones.h"
#include "tools/frmPlans.h"
#include "tools/frmShtrih.h"

namespace kvora {

namespace {

// A closed window waits for its deletion hidden; it counts as gone.
template <typename Window> bool isOpen(const QPointer<Window>& window)
{
    return window && window->isVisible();
}

// Makes window a tool window of owner's window, or a window of its own without an owner; newly
// made or moved to another owner, it stands centred over its owner (over the screen without
// one). Moving it hides it until it is shown again.
void belongTo(QWidget* window, QWidget* owner, bool newlyMade)
{
    QWidget* page = owner ? owner->window() : nullptr;
    const bool moves = window->parentWidget() != page;
    if (moves) {
        const Qt::WindowFlags kind = page ? Qt::Tool : Qt::Window;
        window->setParent(page, (window->windowFlags() & ~Qt::WindowType_Mask) | kind);
    }
    if (!newlyMade && !moves)
        return;
    if (page)
        centreOn(window, page->frameGeometry());
    else
        centreOnScreen(window);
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

void ToolWindows::OpenPhoneBook(QWidget* owner)
{
    const bool newlyMade = !isOpen(m_phones);
    if (newlyMade) {
        m_phones = new frmPhones(m_app);
        m_phones->setAttribute(Qt::WA_DeleteOnClose);
    }
    belongTo(m_phones, owner, newlyMade);
    bringForward(m_phones.data());
    m_phones->refreshFromRecord();
}

void ToolWindows::OpenNotebook(QWidget* owner)
{
    const bool newlyMade = !isOpen(m_note);
    if (newlyMade) {
        m_note = new frmNote(m_app, *m_printer);
        m_note->setAttribute(Qt::WA_DeleteOnClose);
    }
    belongTo(m_note, owner, newlyMade);
    m_note->OpenNotebook();
}

void ToolWindows::showPlanner(QWidget* owner)
{
    const bool newlyMade = !isOpen(m_plans);
    if (newlyMade) {
        m_plans = new frmPlans(m_app.dialogs);
        m_plans->setAttribute(Qt::WA_DeleteOnClose);
    }
    belongTo(m_plans, owner, newlyMade);
    bringForward(m_plans.data());
}

void ToolWindows::showBarcodeChecker(QWidget* owner)
{
    const bool newlyMade = !isOpen(m_shtrih);
    if (newlyMade) {
        m_shtrih = new frmShtrih(m_app.dialogs);
        m_shtrih->setAttribute(Qt::WA_DeleteOnClose);
    }
    belongTo(m_shtrih, owner, newlyMade);
    bringForward(m_shtrih.data());
}

void ToolWindows::showGraph(const GraphData& data, const QString& title, QWidget* owner)
{
    const bool newlyMade = !isOpen(m_graph);
    if (newlyMade) {
        m_graph = new frmGraph;
        m_graph->setAttribute(Qt::WA_DeleteOnClose);
    }
    belongTo(m_graph, owner, newlyMade);
    m_graph->showGraph(data, title, data.count, QStringLiteral("время"), QStringLiteral("деньги"));
}

void ToolWindows::closeNotebook()
{
    if (isOpen(m_note))
        m_note->close();
}

} // namespace kvora
