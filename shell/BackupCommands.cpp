#include "shell/BackupCommands.h"

#include "core/AppContext.h"
#include "core/ProgressShown.h"
#include "shell/SaveCommands.h"
#include "storage/Backups.h"
#include "storage/DataFile.h"

#include <QWidget>

namespace kvora {

bool RestoreBackup(AppContext& app, QWidget* owner, const QString& copyPath)
{
    // Changes that could not be saved are not replaced by the copy.
    if (!AskSaveChanges(app, owner))
        return false;
    AppState& state = app.state;
    // The file keeps its own protection and cipher whatever the copy was, so a copy from before a
    // stronger cipher was chosen does not weaken the next save.
    const bool fileCrypted = state.FileCrypted;
    const QString filePassword = state.FilePassword;
    const CipherFormat fileFormat = state.FileFormat;
    // The copy is read as what it is; a plain budget holds no password, and one made before the
    // password was changed or removed holds the password of its day.
    const bool copyProtected = IsProtectedDataFile(copyPath);
    QString copyPassword;
    if (copyProtected) {
        copyPassword = filePassword;
        if (!OpensWithPassword(copyPath, copyPassword)) {
            copyPassword = app.dialogs.passwordBox(
                QStringLiteral("Резервная копия защищена паролем, который был у файла, когда "
                               "она была сделана. Введите пароль копии:"),
                QString());
            if (copyPassword.isEmpty())
                return false;
        }
    }
    state.FileCrypted = copyProtected;
    state.FilePassword = copyPassword;
    bool loaded = false;
    {
        const ProgressShown shown(app.progress, owner,
                                  QStringLiteral("Открытие резервной копии..."));
        loaded = OpenDataFile(app, copyPath);
    }
    state.FileCrypted = fileCrypted;
    state.FilePassword = filePassword;
    state.FileFormat = fileFormat;
    if (loaded)
        state.DataChanged = true;
    return loaded;
}

} // namespace kvora
