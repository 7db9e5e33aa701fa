#pragma once

#include <QString>
#include <functional>

class QObject;

namespace kvora {

enum class MsgIcon
{
    None,
    Information,
    Exclamation,
    Critical
};

// The button of a question that Enter presses. No where Yes destroys data (overwriting a file,
// clearing or deleting entries), so that two key presses never destroy a budget.
enum class DefaultButton
{
    Yes,
    No
};

// Every message box, question, input box and file dialog the program shows goes through
// this seam, so the routines can run under tests with a scripted fake.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message with an OK button; an empty title means the application title.
    virtual void message(const QString& text, MsgIcon icon, const QString& title = QString()) = 0;
    // Yes and No with defaultButton the default; Escape answers No. True on Yes.
    virtual bool question(const QString& text, MsgIcon icon = MsgIcon::Information,
                          DefaultButton defaultButton = DefaultButton::Yes) = 0;
    // Retry and Cancel; true on Retry.
    virtual bool retryCancel(const QString& text, MsgIcon icon) = 0;
    // The typed text, or "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // The same for a password: what is typed shows as dots, and the box starts empty.
    virtual QString passwordBox(const QString& prompt, const QString& title) = 0;
    // The chosen path, or "" when cancelled.
    virtual QString openFileDialog(QObject* owner, const QString& title, const QString& filter,
                                   const QString& defaultExtension,
                                   const QString& initialFolder) = 0;
    // The dialog starts with defaultName as the file's name when one is given.
    virtual QString saveFileDialog(QObject* owner, const QString& title, const QString& filter,
                                   const QString& defaultExtension,
                                   const QString& defaultName = QString()) = 0;
    // The busy pointer over the home page while a small file is written.
    virtual void setBusyPointer(bool busy) = 0;
    // The window the boxes that follow stand over and are modal to, until another is set; null
    // gives them back to the active window. A tool window sets itself, so that its boxes stay
    // its own whichever window the desktop has made active meanwhile.
    virtual void setBoxOwner(QObject* owner) = 0;
};

// The progress window shown while a file is opened, created or saved.
class Progress
{
public:
    virtual ~Progress() = default;

    virtual void ShowProgress(QObject* owner, const QString& status) = 0;
    virtual void SetProgress(int maximum, int value) = 0;
    virtual void HideProgress(QObject* owner) = 0;
    // Runs work, a long step that touches no window and nothing the windows show, between
    // ShowProgress and HideProgress, and returns once it is over. The program runs it on a worker
    // thread while its windows stay drawn; here it runs on the calling thread.
    virtual void RunAside(const std::function<void()>& work) { work(); }
};

} // namespace kvora
