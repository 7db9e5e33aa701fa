#pragma once

#include "look/Look.h"
#include "tools/Printer.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;

namespace kvora {

struct AppContext;
struct GraphData;
class GraphWindow;
class NotebookWindow;
class PhoneBookWindow;
class PlannerDialog;
class BarcodeChecker;

// How one of the small tool windows of a fixed size (planner, barcode checker, phone book) looks
// before its own controls: its names, size and background, and the band across its top with its
// heading. Sizes in twips.
struct ToolWindowDesign
{
    QString name; // the objectName
    QString title;
    int width;
    int height;
    QColor background = WindowBlue;
    QString heading;
    TwRect bandAt;
    TwRect headingAt;
    QColor bandColour = Navy;
    double headingPointSize = 18;
    QColor headingColour = Qt::white; // the window's text colour when invalid
};
void setUpToolWindow(QWidget* window, const ToolWindowDesign& design);

// The graph, the planner, the barcode checker, the phone book and the notebook: each made when
// first shown, not modal, and gone again once closed, so the next showing starts afresh. Each is
// a tool window of its owner, the page that asked for it: it stays above that page and goes
// with it, and first shows centred over it. Asked for from another page, an open one moves
// over to that page. Without an owner a tool window stands on its own, centred on the screen. The
// phone book and the notebook keep their copies of the record in step with the budget
// themselves.
class ToolWindows
{
public:
    // Without a printer the notebook prints on the system's default printer.
    explicit ToolWindows(AppContext& app, std::unique_ptr<Printer> printer = nullptr);
    ~ToolWindows();
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;

    // Shows the phone book and refills it from the record, also when it is already open.
    void OpenPhoneBook(QWidget* owner = nullptr);
    // Shows the notebook and refills it from the record, also when it is already open.
    void OpenNotebook(QWidget* owner = nullptr);
    void showPlanner(QWidget* owner = nullptr);
    void showBarcodeChecker(QWidget* owner = nullptr);
    // Draws data under title. One graph window at a time: asked for again while open, it shows
    // the new graph in place of the old one.
    void showGraph(const GraphData& data, const QString& title, QWidget* owner = nullptr);

    // Closes the notebook when it is open; closing hands its text to the record.
    void closeNotebook();

    // The windows as they stand, or null before they are first shown.
    PhoneBookWindow* phoneBook() const;
    NotebookWindow* notebook() const;
    PlannerDialog* planner() const;
    BarcodeChecker* barcodeChecker() const;
    GraphWindow* graph() const;

private:
    AppContext& m_app;
    std::unique_ptr<Printer> m_printer;
    QPointer<PhoneBookWindow> m_phones;
    QPointer<NotebookWindow> m_note;
    QPointer<PlannerDialog> m_plans;
    QPointer<BarcodeChecker> m_shtrih;
    QPointer<GraphWindow> m_graph;
};

} // namespace kvora
