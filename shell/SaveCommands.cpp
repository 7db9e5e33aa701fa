#include "shell/SaveCommands.h"

#include "core/AppContext.h"
#include "core/ProgressShown.h"
#include "shell/Navigator.h"
#include "shell/OpenCommands.h"
#include "shell/PageFrame.h"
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
    const AppState& state = app.state;
    if (!state.CurrentFileStamp || !ChangedSince(state.CurrentFile, *state.CurrentFileStamp))
        return true;
    return app.dialogs.question(QStringLiteral("Файл ") + FileNamePart(state.CurrentFile) +
                                    QStringLiteral(" был изменён другой программой после того, "
                                                   "как Kvora его открыла. Записать ваши данные "
                                                   "поверх него?"),
                                MsgIcon::Exclamation, DefaultButton::No);
}

// False when the user kept another program's version of the file, so nothing was written.
bool saveWithProgress(AppContext& app, QWidget* owner)
{
    app.budget.notifyAboutToSave();
    // Asked before the progress window shows, and before a backup copy is made of a file that
    // may be left as it is.
    if (!mayOverwrite(app))
        return false;
    const ProgressShown shown(app.progress, owner, QStringLiteral("Сохранение файла..."));
    // A copy that could not be kept never stops the save; the page's status line tells of it.
    QString error;
    const bool backedUp = BackUpBeforeSave(app.state, app.now(), error);
    if (auto* page = qobject_cast<PageFrame*>(owner)) {
        if (backedUp)
            page->showStatus(QString());
        else
            page->showStatus(QStringLiteral("Не удалось сохранить резервную копию: ") + error);
    }
    if (SaveDataFile(app)) {
        app.state.CurrentFileStamp = StampOf(app.state.CurrentFile);
        // The settings remember whether the budget is sealed now, so that a weaker file put in
        // its place is noticed.
        if (RememberSealing(app.state))
            WriteSettings(app.state, app.dialogs);
    }
    return true;
}

} // namespace

void SaveCurrentFile(AppContext& app, Navigator& navigator, QWidget* owner)
{
    saveWithProgress(app, owner);
    navigator.closeNotebook();
}

bool AskSaveChanges(AppContext& app, QWidget* owner)
{
    if (!app.state.DataChanged)
        return true;
    const QString question =
        QStringLiteral("Ваши данные изменились и не были сохранены. Сохранить сейчас?") + CrLf2 +
        QStringLiteral("Если не сохранить сейчас, все изменения в файле могут быть потеряны.");
    return !app.dialogs.question(question, MsgIcon::Information) || saveWithProgress(app, owner);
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

void SaveDataFileAs(AppContext& app, QWidget* owner)
{
    const QString path = AskSavePath(app, owner, QStringLiteral("Сохранить как..."),
                                     FileDialogFilter, QStringLiteral("kv6"));
    if (path.isEmpty())
        return;
    // Another file's replacing was agreed to already; only the open file's own changes are
    // looked for.
    if (!SameFile(path, app.state.CurrentFile))
        app.state.CurrentFileStamp.reset();
    app.state.CurrentFile = path;
    saveWithProgress(app, owner);
    if (owner)
        owner->setWindowTitle(CaptionFor(path));
}

} // namespace kvora
