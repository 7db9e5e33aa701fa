#include "tools/ToolWindowBoxes.h"

#include "look/Look.h"

#include <QPointer>
#include <QWidget>

namespace kvora {

// While it lives the boxes stand over the tool window; when it goes the window takes the
// keyboard back, unless the box's answer closed it.
class ToolWindowBoxes::OwnBox
{
public:
    explicit OwnBox(ToolWindowBoxes& boxes)
        : m_boxes(boxes), m_control(boxes.m_window.focusWidget())
    {
        m_boxes.m_boxes.setBoxOwner(&m_boxes.m_window);
    }
    ~OwnBox()
    {
        m_boxes.m_boxes.setBoxOwner(nullptr);
        if (!m_boxes.m_window.isVisible())
            return;
        bringForward(&m_boxes.m_window);
        if (m_control && m_control->window() == &m_boxes.m_window)
            m_control->setFocus(Qt::ActiveWindowFocusReason);
    }
    OwnBox(const OwnBox&) = delete;
    OwnBox& operator=(const OwnBox&) = delete;

private:
    ToolWindowBoxes& m_boxes;
    QPointer<QWidget> m_control;
};

void ToolWindowBoxes::message(const QString& text, MsgIcon icon, const QString& title)
{
    const OwnBox box(*this);
    m_boxes.message(text, icon, title);
}

bool ToolWindowBoxes::question(const QString& text, MsgIcon icon, DefaultButton defaultButton)
{
    const OwnBox box(*this);
    return m_boxes.question(text, icon, defaultButton);
}

bool ToolWindowBoxes::retryCancel(const QString& text, MsgIcon icon)
{
    const OwnBox box(*this);
    return m_boxes.retryCancel(text, icon);
}

QString ToolWindowBoxes::inputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText)
{
    const OwnBox box(*this);
    return m_boxes.inputBox(prompt, title, defaultText);
}

QString ToolWindowBoxes::passwordBox(const QString& prompt, const QString& title)
{
    const OwnBox box(*this);
    return m_boxes.passwordBox(prompt, title);
}

QString ToolWindowBoxes::openFileDialog(QObject* owner, const QString& title, const QString& filter,
                                        const QString& defaultExtension,
                                        const QString& initialFolder)
{
    const OwnBox box(*this);
    return m_boxes.openFileDialog(owner, title, filter, defaultExtension, initialFolder);
}

QString ToolWindowBoxes::saveFileDialog(QObject* owner, const QString& title, const QString& filter,
                                        const QString& defaultExtension, const QString& defaultName)
{
    const OwnBox box(*this);
    return m_boxes.saveFileDialog(owner, title, filter, defaultExtension, defaultName);
}

void ToolWindowBoxes::setBusyPointer(bool busy)
{
    // A pointer is no box: the keyboard stays where it is.
    m_boxes.setBusyPointer(busy);
}

void ToolWindowBoxes::setBoxOwner(QObject* owner)
{
    m_boxes.setBoxOwner(owner);
}

} // namespace kvora
