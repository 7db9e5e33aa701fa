#include "shell/SaveCommands.h"

#include "core/AppContext.h"
#include "shell/Navigator.h"
#include "shell/PageFrame.h"
#include "storage/Backups.h"
#include "storage/Files.h"
#include "storage/Saving.h"

#include <QWidget>

namespace kvora {

namespace {

void saveWithProgress(AppContext& app, QWidget* owner)
{
    app.budget.notifyAboutToSave();
    app.progress.ShowProgress(owner, QStringLiteral("Сохранение файла..."));
    // A copy that could not be kept never stops the save; the page's status line tells of it.
    QString error;
    const bool backedUp = BackUpBeforeSave(app.state, app.now(), error);
    if (auto* page = qobject_cast<PageFrame*>(owner)) {
        if (backedUp)
            page->showStatus(QString());
        else
            page->showStatus(QStringLiteral("Не удалось сохранить резервную копию: ") + error);
    }
    SaveDataFile(app);
    app.progress.HideProgress(owner);
}

} // namespace

void SaveCurrentFile(AppContext& app, Navigator& navigator, QWidget* owner)
{
    saveWithProgress(app, owner);
    navigator.closeNotebook();
}

void AskSaveChanges(AppContext& app, QWidget* owner)
{
    if (!app.state.DataChanged)
        return;
    const QString question =
        QStringLiteral("Ваши данные изменились и не были сохранены. Сохранить сейчас?") + CrLf2 +
        QStringLiteral("Если не сохранить сейчас, все изменения в файле могут быть потеряны.");
    if (app.dialogs.question(question, MsgIcon::Information))
        saveWithProgress(app, owner);
}

void SaveDataFileAs(AppContext& app, QWidget* owner)
{
    QString path = app.dialogs.saveFileDialog(owner, QStringLiteral("Сохранить как..."),
                                              FileDialogFilter, QStringLiteral("kv6"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".kv6"), Qt::CaseInsensitive))
        path.append(QLatin1String(".kv6"));
    if (FileExists(path) &&
        !app.dialogs.question(
            QStringLiteral("Файл с таким именем уже существует. Хотите перезаписать?"),
            MsgIcon::Information, DefaultButton::No))
        return;
    app.state.CurrentFile = path;
    saveWithProgress(app, owner);
    if (owner)
        owner->setWindowTitle(FileNamePart(path) + QStringLiteral(" - ") + AppTitle);
}

} // namespace kvora
