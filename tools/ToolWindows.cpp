#include "tools/ToolWindows.h"

#include "core/AppContext.h"
#include "look/Controls.h"
#include "tools/BarcodeChecker.h"
#include "tools/GraphWindow.h"
#include "tools/NotebookWindow.h"
#include "tools/PhoneBookWindow.h"
#include "tools/PlannerDialog.h"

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

// The window in slot, made by make when none is open, deleted when it is closed; it then belongs
// to owner's window.
template <typename Window, typename Make>
Window* ready(QPointer<Window>& slot, QWidget* owner, Make make)
{
    const bool newlyMade = !isOpen(slot);
    if (newlyMade) {
        slot = make();
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    belongTo(slot, owner, newlyMade);
    return slot;
}

} // namespace

void setUpToolWindow(QWidget* window, const ToolWindowDesign& design)
{
    window->setObjectName(design.name);
    window->setWindowTitle(design.title);
    window->setFont(uiFont());
    window->setFixedSize(twipsToPixels(design.width), twipsToPixels(design.height));
    setBackground(window, design.background);
    makeHeadingBand(window, design.bandColour, design.bandAt, design.heading,
                    design.headingPointSize, design.headingColour, design.headingAt);
}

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

PhoneBookWindow* ToolWindows::phoneBook() const
{
    return m_phones;
}

NotebookWindow* ToolWindows::notebook() const
{
    return m_note;
}

PlannerDialog* ToolWindows::planner() const
{
    return m_plans;
}

BarcodeChecker* ToolWindows::barcodeChecker() const
{
    return m_shtrih;
}

GraphWindow* ToolWindows::graph() const
{
    return m_graph;
}

void ToolWindows::OpenPhoneBook(QWidget* owner)
{
    PhoneBookWindow* phones = ready(m_phones, owner, [this] { return new PhoneBookWindow(m_app); });
    bringForward(phones);
    phones->refreshFromRecord();
}

void ToolWindows::OpenNotebook(QWidget* owner)
{
    ready(m_note, owner, [this] { return new NotebookWindow(m_app, *m_printer); })->OpenNotebook();
}

void ToolWindows::showPlanner(QWidget* owner)
{
    bringForward(ready(m_plans, owner, [this] { return new PlannerDialog(m_app.dialogs); }));
}

void ToolWindows::showBarcodeChecker(QWidget* owner)
{
    bringForward(ready(m_shtrih, owner, [this] { return new BarcodeChecker(m_app.dialogs); }));
}

void ToolWindows::showGraph(const GraphData& data, const QString& title, QWidget* owner)
{
    GraphWindow* graph = ready(m_graph, owner, [] { return new GraphWindow; });
    graph->showGraph(data, title, data.count, QStringLiteral("время"), QStringLiteral("деньги"));
}

void ToolWindows::closeNotebook()
{
    if (isOpen(m_note))
        m_note->close();
}

} // namespace kvora
