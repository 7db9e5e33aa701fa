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

// One box as the program asks for it: a message, a question, a retry box, an input box or a
// password box.
struct BoxRequest
{
    enum class Kind
    {
        Message,     // an OK button
        Question,    // Yes and No with defaultButton the default; Escape answers No
        RetryCancel, // Retry, the default, and Cancel
        Input,       // a line of text that starts as defaultText
        Password     // the same, typed as dots and starting empty
    };
    Kind kind = Kind::Message;
    QString text{}; // the message, the question or the prompt
    MsgIcon icon = MsgIcon::None;
    QString title{}; // empty: the application title
    DefaultButton defaultButton = DefaultButton::Yes;
    QString defaultText{};
    // The window the box stands over and is modal to; null: the active window.
    QObject* owner = nullptr;
};

struct BoxAnswer
{
    bool accepted = false; // Yes, Retry, or OK in an input box
    QString text{};        // what an input or password box holds; "" when cancelled
};

// A file dialog as the program asks for it.
struct FileRequest
{
    enum class Purpose
    {
        Open, // a name that does not exist may be typed; the caller asks whether it exists
        Save  // the caller asks about overwriting itself
    };
    Purpose purpose = Purpose::Open;
    // The window the dialog stands over; null: the active window.
    QObject* owner = nullptr;
    QString title{};
    QString filter{};
    QString defaultExtension{};
    // Where an open dialog starts; a save dialog starts where the last open dialog started.
    QString initialFolder{};
    // The name a save dialog starts with, when there is one.
    QString defaultName{};
};

// Every message box, question, input box and file dialog the program shows goes through
// this seam, so the routines can run under tests with a scripted fake. An implementation
// answers ask and chooseFile; the calls below them only build the request.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows the box and returns once it is answered.
    virtual BoxAnswer ask(const BoxRequest& request) = 0;
    // The chosen path, or "" when cancelled.
    virtual QString chooseFile(const FileRequest& request) = 0;
    // The busy pointer over the home page while a small file is written.
    virtual void setBusyPointer(bool busy) = 0;

    // A message with an OK button; an empty title means the application title.
    void message(const QString& text, MsgIcon icon, const QString& title = QString());
    // Yes and No with defaultButton the default; Escape answers No. True on Yes.
    bool question(const QString& text, MsgIcon icon = MsgIcon::Information,
                  DefaultButton defaultButton = DefaultButton::Yes);
    // Retry and Cancel; true on Retry.
    bool retryCancel(const QString& text, MsgIcon icon);
    // The typed text, or "" when cancelled.
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText);
    // The same for a password: what is typed shows as dots, and the box starts empty.
    QString passwordBox(const QString& prompt, const QString& title);
    QString openFileDialog(QObject* owner, const QString& title, const QString& filter,
                           const QString& defaultExtension, const QString& initialFolder);
    QString saveFileDialog(QObject* owner, const QString& title, const QString& filter,
                           const QString& defaultExtension, const QString& defaultName = QString());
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
