#include "Saving.h"

#include "AppContext.h"
#include "CryptMod.h"
#include "DataFileFormat.h"
#include "Files.h"

#include <QObject>
#include <QVariant>

namespace kvora {

namespace {

const QString SavingStatus = QStringLiteral("Сохранение файла...");

void reportSaveFailure(AppContext& app, const QString& reason)
{
    app.dialogs.message(QStringLiteral("Ошибка при сохранении файла!") + CrLf2 + reason,
                        MsgIcon::Critical);
}

void saveWithProgress(AppContext& app, QObject* owner)
{
    app.progress.ShowProgress(owner, SavingStatus);
    SaveDataFile(app);
    app.progress.HideProgress(owner);
}

} // namespace

void SaveDataFile(AppContext& app)
{
    const AppState& state = app.state;
    QString error;
    if (!state.FileCrypted) {
        // Encoded on its way to the disk: the record never stands in memory a second time.
        const auto write = [&](QIODevice& out) {
            return WriteDataFileBytes(out, app.data, state.FilePassword, false);
        };
        if (!WriteFileSafely(state.CurrentFile, write, error)) {
            reportSaveFailure(app, error);
            return;
        }
        app.state.DataChanged = false;
        return;
    }

    // Enciphered straight from memory: the plain text and the password never reach the disk.
    const QByteArray text = DataFileBytes(app.data, state.FilePassword, true);
    if (!EncryptFile(app.dialogs, text, state.CurrentFile, state.FilePassword)) {
        app.dialogs.message(
            QStringLiteral("Возникла ошибка при шифровании файла. Файл не сохранен!"),
            MsgIcon::Critical);
        return;
    }
    app.state.DataChanged = false;
}

void SaveCurrentFile(AppContext& app, QObject* owner)
{
    // An open notebook's latest text goes into this save, not the next one.
    app.storeToolWindowEdits();
    saveWithProgress(app, owner);
    if (app.hooks.closeNotebook)
        app.hooks.closeNotebook();
}

void AskSaveChanges(AppContext& app, QObject* owner)
{
    if (!app.state.DataChanged)
        return;
    const QString question =
        QStringLiteral("Ваши данные изменились и не были сохранены. Сохранить сейчас?") + CrLf2 +
        QStringLiteral("Если не сохранить сейчас, все изменения в файле могут быть потеряны.");
    if (!app.dialogs.question(question, MsgIcon::Information))
        return;
    app.storeToolWindowEdits();
    saveWithProgress(app, owner);
}

void SaveDataFileAs(AppContext& app, QObject* owner)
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
    app.storeToolWindowEdits();
    saveWithProgress(app, owner);
    if (owner)
        owner->setProperty("windowTitle", FileNamePart(path) + QStringLiteral(" - ") + AppTitle);
}

} // namespace kvora
