#pragma once

#include "core/Dialogs.h"

class QWidget;

namespace kvora {

// The boxes of one tool window. Each stands over that window, and once it closes the window is
// active again with the focus on the control that had it, so that the user goes on typing
// where he was, whichever window the desktop activated when the box went.
class ToolWindowBoxes : public Dialogs
{
public:
    ToolWindowBoxes(Dialogs& wrapped, QWidget& window) : m_wrapped(wrapped), m_window(window) {}

    BoxAnswer ask(const BoxRequest& request) override;
    QString chooseFile(const FileRequest& request) override;
    void setBusyPointer(bool busy) override;

private:
    class KeyboardBack;

    Dialogs& m_wrapped;
    QWidget& m_window;
};

} // namespace kvora
