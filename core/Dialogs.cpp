/*
 * Turns each convenience call of Dialogs into one request for the virtual ask or chooseFile, so an
 * implementation or a test fake answers every box and file dialog through just those two calls.
 * Box calls fill a BoxRequest with only the fields their kind reads, leave owner null so the box
 * stands over the active window, and return the part of the BoxAnswer the caller needs. File calls
 * fill a FileRequest: Open gets initialFolder, Save gets defaultName.
 */
#include "core/Dialogs.h"

namespace kvora {

void Dialogs::message(const QString& text, MsgIcon icon, const QString& title)
{
    // The answer is dropped, since a message box offers only OK and there is nothing to report.
    ask({.kind = BoxRequest::Kind::Message, .text = text, .icon = icon, .title = title});
}

bool Dialogs::question(const QString& text, MsgIcon icon, DefaultButton defaultButton)
{
    // Escape counts as No, so accepted is false for both the No button and Escape.
    return ask({.kind = BoxRequest::Kind::Question,
                .text = text,
                .icon = icon,
                .defaultButton = defaultButton})
        .accepted;
}

bool Dialogs::retryCancel(const QString& text, MsgIcon icon)
{
    return ask({.kind = BoxRequest::Kind::RetryCancel, .text = text, .icon = icon}).accepted;
}

QString Dialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    // A cancelled box and an accepted empty line both come back as "", so the caller cannot tell
    // them apart.
    return ask({.kind = BoxRequest::Kind::Input,
                .text = prompt,
                .title = title,
                .defaultText = defaultText})
        .text;
}

QString Dialogs::passwordBox(const QString& prompt, const QString& title)
{
    return ask({.kind = BoxRequest::Kind::Password, .text = prompt, .title = title}).text;
}

QString Dialogs::openFileDialog(QObject* owner, const QString& title, const QString& filter,
                                const QString& defaultExtension, const QString& initialFolder)
{
    return chooseFile({.purpose = FileRequest::Purpose::Open,
                       .owner = owner,
                       .title = title,
                       .filter = filter,
                       .defaultExtension = defaultExtension,
                       .initialFolder = initialFolder});
}

QString Dialogs::saveFileDialog(QObject* owner, const QString& title, const QString& filter,
                                const QString& defaultExtension, const QString& defaultName)
{
    // initialFolder stays empty here, because a save dialog starts where the last open dialog
    // started.
    return chooseFile({.purpose = FileRequest::Purpose::Save,
                       .owner = owner,
                       .title = title,
                       .filter = filter,
                       .defaultExtension = defaultExtension,
                       .defaultName = defaultName});
}

} // namespace kvora
