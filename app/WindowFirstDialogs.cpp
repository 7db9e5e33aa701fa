#include "app/WindowFirstDialogs.h"

namespace kvora {

Dialogs& WindowFirstDialogs::prepared()
{
    if (beforeBox)
        beforeBox();
    return m_boxes;
}

void WindowFirstDialogs::message(const QString& text, MsgIcon icon, const QString& title)
{
    prepared().message(text, icon, title);
}

bool WindowFirstDialogs::question(const QString& text, MsgIcon icon, DefaultButton defaultButton)
{
    return prepared().question(text, icon, defaultButton);
}

bool WindowFirstDialogs::retryCancel(const QString& text, MsgIcon icon)
{
    return prepared().retryCancel(text, icon);
}

QString WindowFirstDialogs::inputBox(const QString& prompt, const QString& title,
                                     const QString& defaultText)
{
    return prepared().inputBox(prompt, title, defaultText);
}

QString WindowFirstDialogs::passwordBox(const QString& prompt, const QString& title)
{
    return prepared().passwordBox(prompt, title);
}

QString WindowFirstDialogs::openFileDialog(QObject* owner, const QString& title,
                                           const QString& filter, const QString& defaultExtension,
                                           const QString& initialFolder)
{
    return prepared().openFileDialog(owner, title, filter, defaultExtension, initialFolder);
}

QString WindowFirstDialogs::saveFileDialog(QObject* owner, const QString& title,
                                           const QString& filter, const QString& defaultExtension,
                                           const QString& defaultName)
{
    return prepared().saveFileDialog(owner, title, filter, defaultExtension, defaultName);
}

void WindowFirstDialogs::setBusyPointer(bool busy)
{
    // A pointer is no box: it needs no window brought up.
    m_boxes.setBusyPointer(busy);
}

void WindowFirstDialogs::setBoxOwner(QObject* owner)
{
    m_boxes.setBoxOwner(owner);
}

} // namespace kvora
