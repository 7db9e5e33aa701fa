#include "shell/BackupCommands.h"

#include "core/AppContext.h"
#include "core/ProgressShown.h"
#include "storage/Backups.h"
#include "storage/DataFile.h"
#include "storage/SealedFile.h"

#include <QWidget>

namespace kvora {

namespace {

const QString OpeningStatus = QStringLiteral("Открытие резервной копии...");

// The protected copy opened with the budget's own password, as most copies are: deciphered once,
// its key derived aside while the progress window shows, and loaded from memory. Nothing when
// that password does not open it; otherwise whether the load succeeded.
std::optional<bool> restoreWithBudgetPassword(AppContext& app, QWidget* owner,
                                              const QString& copyPath)
{
    const QString password = app.budget.state().FilePassword;
    if (password.isEmpty())
        return std::nullopt;
    const ProgressShown shown(app.progress, owner, OpeningStatus);
    std::optional<QByteArray> plain;
    app.progress.RunAside([&] { plain = OpenWithPassword(copyPath, password); });
    if (!plain)
        return std::nullopt;
    const bool loaded = LoadDataBytes(app, *plain, password);
    WipeBytes(*plain);
    return loaded;
}

} // namespace

bool RestoreBackup(AppContext& app, QWidget* owner, const QString& copyPath)
{
    // The file keeps its own protection and cipher whatever the copy was, so a copy from before a
    // stronger cipher was chosen does not weaken the next save. The copy is read as what it is; a
    // plain budget holds no password, and one made before the password was changed or removed
    // holds the password of its day.
    std::optional<bool> loaded;
    QString copyPassword;
    if (IsProtectedDataFile(copyPath)) {
        loaded = restoreWithBudgetPassword(app, owner, copyPath);
        if (!loaded) {
            copyPassword = app.dialogs.passwordBox(
                QStringLiteral("Резервная копия защищена паролем, который был у файла, когда "
                               "она была сделана. Введите пароль копии:"),
                QString());
            if (copyPassword.isEmpty())
                return false;
        }
    }
    if (!loaded) {
        const ProgressShown shown(app.progress, owner, OpeningStatus);
        loaded = OpenDataFile(app, copyPath, copyPassword).has_value();
    }
    if (*loaded)
        app.budget.markUnsaved();
    return *loaded;
}

} // namespace kvora
