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

QList<BackupSummary> SummariesOf(AppContext& app, QWidget* owner, const QList<BackupCopy>& copies)
{
    const QString password = app.budget.state().FilePassword;
    QList<BackupSummary> summaries;
    const auto summarise = [&] {
        for (const BackupCopy& copy : copies)
            summaries.append(SummaryOf(copy, password));
    };
    if (password.isEmpty()) {
        summarise();
        return summaries;
    }
    const ProgressShown shown(app.progress, owner, QStringLiteral("Чтение резервных копий..."));
    app.progress.RunAside(summarise);
    return summaries;
}

bool RestoreBackup(AppContext& app, QWidget* owner, const QString& copyPath)
{
    // The file keeps its own protection and cipher whatever the copy was, so a copy from before a
    // stronger cipher was chosen does not weaken the next save. The copy is read as what it is; a
    // plain budget holds no password, and one made before the password was changed or removed
    // holds the password of its day.
    bool loaded = false;
    if (IsProtectedDataFile(copyPath)) {
        std::optional<bool> withBudgetPassword = restoreWithBudgetPassword(app, owner, copyPath);
        loaded = withBudgetPassword.value_or(false);
        // A copy made under another password asks for it, and again after a password that does
        // not open it (the open has said why), until it opens or the user gives up.
        while (!withBudgetPassword && !loaded) {
            const QString copyPassword = app.dialogs.passwordBox(
                QStringLiteral("Резервная копия защищена паролем, который был у файла, когда "
                               "она была сделана. Введите пароль копии:"),
                QString());
            if (copyPassword.isEmpty())
                return false;
            const ProgressShown shown(app.progress, owner, OpeningStatus);
            loaded = OpenDataFile(app, copyPath, copyPassword).has_value();
        }
    } else {
        const ProgressShown shown(app.progress, owner, OpeningStatus);
        loaded = OpenDataFile(app, copyPath, QString()).has_value();
    }
    if (loaded)
        app.budget.markUnsaved();
    return loaded;
}

} // namespace kvora
