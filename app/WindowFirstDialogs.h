#pragma once

#include "core/Dialogs.h"

#include <functional>

namespace kvora {

// Hands every box to the dialogs it wraps, first running beforeBox when one is set: the program
// uses it to bring up the window a box belongs over only when a box actually comes.
class WindowFirstDialogs : public Dialogs
{
public:
    explicit WindowFirstDialogs(Dialogs& boxes) : m_boxes(boxes) {}

    std::function<void()> beforeBox;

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
                           const QString& defaultExtension, const QString& defaultName) override;
    void setBusyPointer(bool busy) override;
    void setBoxOwner(QObject* owner) override;

private:
    Dialogs& prepared();

    Dialogs& m_boxes;
};

} // namespace kvora
