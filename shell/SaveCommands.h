#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace kvora {

struct AppContext;
class Navigator;

// The commands that save the open file, from whichever page the user gives them on. owner is
// that page: the progress window disables it while the file is written. Each tells the budget
// first that a save is coming (notifyAboutToSave), so windows with edits of their own hand them
// over before a byte is written. When the file on disk is no longer what the program last read or
// wrote (another program saved it meanwhile), each asks before writing over it; Нет leaves the
// file as the other program left it and the data unsaved.

// What a save command did, for the page that gave it.
struct SaveOutcome
{
    // The file now holds the record.
    bool saved = false;
    // The page's status line afterwards (why no backup copy was kept, or empty to clear it);
    // nothing when the command wrote nothing and the line stays as it was.
    std::optional<QString> status;
};

// "Сохранить": saves, then closes the notebook when it is open.
SaveOutcome SaveCurrentFile(AppContext& app, Navigator& navigator, QWidget* owner);
// Offers to save when something changed. Nothing when no save was tried (nothing had changed, or
// the user answered Нет), and the caller goes on; else what the save did, and the caller goes on
// only when it saved: when the user kept another program's version of the file or the save
// failed, the caller stays, so that the unsaved data is not lost and can still be saved
// elsewhere.
std::optional<SaveOutcome> AskSaveChanges(AppContext& app, QWidget* owner);
// Asks with the file dialog (title, filter, extension without its dot, defaultName offered) where
// to save; adds the extension when the name lacks it, and asks before a file there is replaced,
// with No the default. "" when the user cancelled either.
QString AskSavePath(AppContext& app, QWidget* owner, const QString& title, const QString& filter,
                    const QString& extension, const QString& defaultName = QString());
// "Сохранить как...": asks for a path, makes it the open file and saves; then owner's caption
// becomes the file name, " - " and AppTitle, also when the save failed. The file keeps its
// password.
SaveOutcome SaveDataFileAs(AppContext& app, QWidget* owner);

} // namespace kvora
