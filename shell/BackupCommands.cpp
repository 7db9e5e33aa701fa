#include "shell/BackupCommands.h"

#include "core/AppContext.h"
#include "core/ProgressShown.h"
#include "storage/Backups.h"
#include "storage/DataFile.h"

#include <QWidget>

namespace kvora {

bool RestoreBackup(AppContext& app, QWidget* owner, const QString& copyPath)
{
    // The file keeps its own protection and cipher whatever the copy was, so a copy from before a
    // stronger cipher was chosen does not weaken the next save. The copy is read as what it is; a
    // plain budget holds no password, and one made before the password was changed or removed
    // holds the password of its day.
    QString copyPassword;
    if (IsProtectedDataFile(copyPath)) {
        copyPassword = app.budget.state().FilePassword;
        if (!OpensWithPassword(copyPath, copyPassword)) {
            copyPassword = app.dialogs.passwordBox(
                QStringLiteral("Резервная копия защищена паролем, который был у файла, когда "
                               "она была сделана. Введите пароль копии:"),
                QString());
            if (copyPassword.isEmpty())
                return false;
        }
    }
    std::optional<CipherFormat> loaded;
    {
        const ProgressShown shown(app.progress, owner,
                                  QStringLiteral("Открытие резервной копии..."));
        loaded = OpenDataFile(app, copyPath, copyPassword);
    }
    if (loaded)
        app.budget.markUnsaved();
    return loaded.has_value();
}

} // namespace kvora
