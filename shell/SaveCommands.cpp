/*
 * Saves the open budget file through SaveBudget and turns the report into a SaveOutcome for the
 * page that gave the command. saveWithProgress is the one path that writes: it warns the budget,
 * saves and builds the status text. The public commands differ only in what comes before it
 * (asking whether to save, or where) and after it (closing the notebook, retitling the owner).
 */
#include "shell/SaveCommands.h"

#include "core/AppContext.h"
#include "shell/Navigator.h"
#include "shell/OpenCommands.h"
#include "storage/FileStamp.h"
#include "storage/Files.h"
#include "storage/Saving.h"

#include <QWidget>

namespace kvora {

namespace {

// A declined report yields a default outcome: saved false and status empty, so the page's line
// stays as it was. Otherwise the status is the notes joined by spaces, led by the time when saved.
// For example, saved at 14:05:09 with one note "X" gives "Сохранено: 14:05:09 X"; not saved with
// no notes gives "", which clears the line.
SaveOutcome saveWithProgress(AppContext& app, QWidget* owner)
{
    // Comes before SaveBudget so that edits still held in other windows reach the budget before
    // anything is written.
    app.budget.notifyAboutToSave();
    const SaveReport report = SaveBudget(app, owner);
    if (report.declined)
        return {};
    QStringList notes = report.notes;
    // The one sign on screen that the save was made.
    if (report.saved)
        notes.prepend(QStringLiteral("Сохранено: ") +
                      app.now().time().toString(QStringLiteral("HH:mm:ss")));
    return {report.saved, notes.join(QLatin1Char(' '))};
}

} // namespace

SaveOutcome SaveCurrentFile(AppContext& app, Navigator& navigator, QWidget* owner)
{
    const SaveOutcome outcome = saveWithProgress(app, owner);
    // The notebook closes whether or not the save succeeded.
    navigator.closeNotebook();
    return outcome;
}

std::optional<SaveOutcome> AskSaveChanges(AppContext& app, QWidget* owner)
{
    if (!app.budget.state().DataChanged)
        return std::nullopt;
    const QString question =
        QStringLiteral("Ваши данные изменились и не были сохранены. Сохранить сейчас?") + CrLf2 +
        QStringLiteral("Если не сохранить сейчас, все изменения в файле могут быть потеряны.");
    if (!app.dialogs.question(question, MsgIcon::Information))
        return std::nullopt;
    return saveWithProgress(app, owner);
}

QString AskSavePath(AppContext& app, QWidget* owner, const QString& title, const QString& filter,
                    const QString& extension, const QString& defaultName)
{
    QString path = app.dialogs.saveFileDialog(owner, title, filter, extension, defaultName);
    if (path.isEmpty())
        return {};
    const QString ending = QLatin1Char('.') + extension;
    // The comparison ignores case, so "budget.KV6" keeps its ending and "budget" becomes
    // "budget.kv6".
    if (!path.endsWith(ending, Qt::CaseInsensitive))
        path.append(ending);
    // The question is asked only when a file is already there; answering No returns "", the same
    // as a cancel.
    if (FileExists(path) &&
        !app.dialogs.question(
            QStringLiteral("Файл с таким именем уже существует. Хотите перезаписать?"),
            MsgIcon::Information, DefaultButton::No))
        return {};
    return path;
}

SaveOutcome SaveDataFileAs(AppContext& app, QWidget* owner)
{
    const QString path = AskSavePath(app, owner, QStringLiteral("Сохранить как..."),
                                     FileDialogFilter, QStringLiteral("kv6"));
    if (path.isEmpty())
        return {};
    // Another file's replacing was agreed to already; only the open file's own changes are
    // looked for.
    if (!SameFile(path, app.budget.state().CurrentFile))
        app.budget.setCurrentFileStamp(std::nullopt);
    // Set before saving, because the save writes the current file.
    app.budget.setCurrentFile(path);
    const SaveOutcome outcome = saveWithProgress(app, owner);
    // The caption follows the new path even when the save failed, since the path is already the
    // open file.
    if (owner)
        owner->setWindowTitle(CaptionFor(path));
    return outcome;
}

} // namespace kvora
