#pragma once

class QString;
class QWidget;

namespace kvora {

struct GraphData;
class SharedBars;

// Moves between the program's windows. The application object implements it, since it owns
// every window; windows ask it instead of knowing one another. Every move shows the target
// first and then hides the window it came from (a null from hides nothing). The commands of the
// shared bars (calculator, barcode checker, help, web pages, About box) come with it.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // The home page.
    virtual void showHome(QWidget* from) = 0;
    // Puts the open file's name into the home page's caption after an open or create.
    virtual void setHomeCaption(const QString& caption) = 0;
    // The open/create screen.
    virtual void showLogin(QWidget* from) = 0;
    // Tool windows of owner, the page that asks for them: shown over it without blocking it.
    virtual void openPhoneBook(QWidget* owner) = 0;
    virtual void openNotebook(QWidget* owner) = 0;
    // Closes the notebook when it is open, which hands its text to the record.
    virtual void closeNotebook() = 0;
    virtual void showPlanner(QWidget* owner) = 0;
    // The graph window with data drawn under title.
    virtual void showGraph(QWidget* owner, const GraphData& data, const QString& title) = 0;
    // The password dialog, over the home page, which waits for it.
    virtual void showPassword() = 0;
    // Ends the program at once.
    virtual void quit() = 0;

    // Starts the system's calculator.
    virtual void runCalculator() = 0;
    // The barcode checker, a tool window of owner.
    virtual void showBarcodeChecker(QWidget* owner) = 0;
    // The help pages in the browser.
    virtual void openHelp() = 0;
    // Web page 0, 1 or 2 of the maker.
    virtual void openWebPage(int n) = 0;
    virtual void showAbout() = 0;
};

// Lets navigator answer what the shared bars ask for; the barcode checker then belongs to the
// bars' window.
void answerSharedBars(const SharedBars* bars, Navigator& navigator);

} // namespace kvora
