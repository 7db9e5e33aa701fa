#include "shell/SaveCommands.h"

#include "core/AppContext.h"
#include "shell/Navigator.h"
#include "shell/OpenCommands.h"
#include "shell/PageFrame.h"
#include "shell/ProgressShown.h"
#include "storage/Backups.h"
#include "storage/Files.h"
#include "storage/Saving.h"
#include "storage/SealedBudgets.h"
#include "storage/Settings.h"

#include <QWidget>

namespace kvora {

namespace {

void saveWithProgress(AppContext& app, QWidget* owner)
{
    app.budget.notifyAboutToSave();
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
    // The settings remember whether the budget is sealed now, so that a weaker file put in its
    // place is noticed.
    if (SaveDataFile(app) && RememberSealing(app.state))
        WriteSettings(app.state, app.dialogs);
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
    app.state.CurrentFile = path;
    saveWithProgress(app, owner);
    if (owner)
        owner->setWindowTitle(CaptionFor(path));
}

} // namespace kvora
