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
    ToolWindowBoxes(Dialogs& boxes, QWidget& window) : m_boxes(boxes), m_window(window) {}

    void message(const QString& text, MsgIcon icon, const QString& title = QString()) override;
    bool question(const QString& text, MsgIcon icon = MsgIcon::Information,
                  DefaultButton defaultButton = DefaultButton::Yes) override;
    bool retryCancel(const QString& text, MsgIcon icon) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString passwordBox(const QString& prompt, const QString& title) override;
    QString openFileDialog(QObject* owner, const QString& title, const QString& filter,
                           const QString& defaultExtension, const QString& initialFolder) override;
    QString saveFileDialog(QObject* owner, const QString& title, const QString& filter,
                           const QString& defaultExtension,
                           const QString& defaultName = QString()) override;
    void setBusyPointer(bool busy) override;
    void setBoxOwner(QObject* owner) override;

private:
    class OwnBox;

    Dialogs& m_boxes;
    QWidget& m_window;
};

} // namespace kvora
