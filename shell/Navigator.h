#pragma once

class QWidget;

namespace kvora {

// Moves between the program's windows. The application object implements it, since it owns
// every window; windows ask it instead of knowing one another. Every move shows the target
// first and then hides the window it came from.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // The home page, with the open file's name in its caption.
    virtual void showHome(QWidget* from) = 0;
    // The open/create screen.
    virtual void showLogin(QWidget* from) = 0;
    // Tool windows, shown over the pages without blocking them.
    virtual void openPhoneBook() = 0;
    virtual void openNotebook() = 0;
    virtual void showBarcodeChecker() = 0;
    virtual void showPlanner() = 0;
    virtual void showAbout() = 0;
    // The password dialog, which hides the home page while it is open.
    virtual void showPassword() = 0;
    // Ends the program at once.
    virtual void quit() = 0;
};

} // namespace kvora
