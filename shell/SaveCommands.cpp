#include "shell/SaveCommands.h"

#include "core/AppContext.h"
#include "core/ProgressShown.h"
#include "shell/Navigator.h"
#include "shell/OpenCommands.h"
#include "storage/BackupProtection.h"
#include "storage/Backups.h"
#include "storage/FileStamp.h"
#include "storage/Files.h"
#include "storage/Saving.h"
#include "storage/SealedBudgets.h"
#include "storage/Settings.h"

#include <QWidget>

namespace kvora {

namespace {

// False when the file on disk is no longer what the program last read or wrote, and the user
// chose to keep the other program's version.
bool mayOverwrite(AppContext& app)
{
    const AppState& state = app.budget.state();
    if (!state.CurrentFileStamp || !ChangedSince(state.CurrentFile, *state.CurrentFileStamp))
        return true;
    return app.dialogs.question(QStringLiteral("Файл ") + FileNamePart(state.CurrentFile) +
                                    QStringLiteral(" был изменён другой программой после того, "
                                                   "как Kvora его открыла. Записать ваши данные "
                                                   "поверх него?"),
                                MsgIcon::Exclamation, DefaultButton::No);
}

// What the status line says of the copies that a save could not bring up to the budget's
// protection.
QStringList weakCopiesNotes(const CopiesProtection& copies)
{
    QStringList notes;
    if (copies.unreadable > 0)
        notes.append(QStringLiteral("Резервные копии, которые не открываются текущим паролем, "
                                    "остались защищены слабее файла: %1.")
                         .arg(copies.unreadable));
    if (copies.unwritten > 0)
        notes.append(QStringLiteral("Не удалось перезаписать резервные копии, защищённые слабее "
                                    "файла: %1 (%2).")
                         .arg(QString::number(copies.unwritten), copies.error));
    return notes;
}

SaveOutcome saveWithProgress(AppContext& app, QWidget* owner)
{
    app.budget.notifyAboutToSave();
    // Asked before the progress window shows, and before a backup copy is made of a file that
    // may be left as it is.
    if (!mayOverwrite(app))
        return {};
    const ProgressShown shown(app.progress, owner, QStringLiteral("Сохранение файла..."));
    // A copy that could not be kept never stops the save; the page's status line tells of it.
    QStringList notes;
    QString error;
    if (!BackUpBeforeSave(app.budget.state(), app.now(), error))
        notes.append(QStringLiteral("Не удалось сохранить резервную копию: ") + error);
    SaveOutcome outcome;
    outcome.saved = SaveDataFile(app);
    if (outcome.saved) {
        // The one sign on screen that the save was made.
        notes.prepend(QStringLiteral("Сохранено: ") +
                      app.now().time().toString(QStringLiteral("HH:mm:ss")));
        app.budget.setCurrentFileStamp(StampOf(app.budget.state().CurrentFile));
        // The settings remember whether the budget is sealed now, so that a weaker file put in
        // its place is noticed.
        if (RememberSealing(app.budget))
            WriteSettings(app.budget.state(), app.dialogs);
        // Older copies would otherwise give away what the budget now keeps.
        notes += weakCopiesNotes(ProtectCopiesLikeBudget(
            app.budget.state(), app.sealCosts,
            [&app](const std::function<void()>& derive) { app.progress.RunAside(derive); }));
    }
    outcome.status = notes.join(QLatin1Char(' '));
    return outcome;
}

} // namespace

SaveOutcome SaveCurrentFile(AppContext& app, Navigator& navigator, QWidget* owner)
{
    const SaveOutcome outcome = saveWithProgress(app, owner);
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
    if (!path.endsWith(ending, Qt::CaseInsensitive))
        path.append(ending);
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
    app.budget.setCurrentFile(path);
    const SaveOutcome outcome = saveWithProgress(app, owner);
    if (owner)
        owner->setWindowTitle(CaptionFor(path));
    return outcome;
}

} // namespace kvora
