#include "tools/ToolWindowBoxes.h"

#include "look/Look.h"

#include <QPointer>
#include <QWidget>

namespace kvora {

// When the box goes, the tool window takes the keyboard back, unless the box's answer closed it.
class ToolWindowBoxes::KeyboardBack
{
public:
    explicit KeyboardBack(QWidget& window) : m_window(window), m_control(window.focusWidget()) {}
    ~KeyboardBack()
    {
        if (!m_window.isVisible())
            return;
        bringForward(&m_window);
        if (m_control && m_control->window() == &m_window)
            m_control->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardBack(const KeyboardBack&) = delete;
    KeyboardBack& operator=(const KeyboardBack&) = delete;

private:
    QWidget& m_window;
    QPointer<QWidget> m_control;
};

BoxAnswer ToolWindowBoxes::ask(const BoxRequest& request)
{
    const KeyboardBack back(m_window);
    BoxRequest own = request;
    own.owner = &m_window;
    return m_wrapped.ask(own);
}

QString ToolWindowBoxes::chooseFile(const FileRequest& request)
{
    const KeyboardBack back(m_window);
    FileRequest own = request;
    if (!own.owner)
        own.owner = &m_window;
    return m_wrapped.chooseFile(own);
}

void ToolWindowBoxes::setBusyPointer(bool busy)
{
    // A pointer is no box: the keyboard stays where it is.
    m_wrapped.setBusyPointer(busy);
}

} // namespace kvora
