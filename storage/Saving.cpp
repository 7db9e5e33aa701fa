#include "storage/Saving.h"

#include "core/AppContext.h"
#include "core/ProgressShown.h"
#include "storage/BackupProtection.h"
#include "storage/Backups.h"
#include "storage/DataFileFormat.h"
#include "storage/FileStamp.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedBudgets.h"
#include "storage/SealedFile.h"
#include "storage/Settings.h"

namespace kvora {

namespace {

// The steps a save reports to the progress window. The window can show only at a step, so a long
// save shows it before its slow last part: the sync of a plain file, the write of a sealed one
// after its key derivation.
enum SaveStep
{
    Encoded = 1,
    Enciphered,
    SaveSteps,
};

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

} // namespace

bool SaveDataFile(AppContext& app, const SafeWriting& how)
{
    const AppState& state = app.budget.state();
    bool declined = false;
    SafeWriting checked = how;
    checked.beforeReplace = [&how, &declined] {
        declined = how.beforeReplace && !how.beforeReplace();
        return !declined;
    };
    QString error;
    if (!state.FileCrypted) {
        // Encoded on its way to the disk: the record never stands in memory a second time.
        const auto write = [&](QIODevice& out) {
            if (!WriteDataFileBytes(out, app.budget.data(), state.FilePassword, false))
                return false;
            app.progress.SetProgress(SaveSteps, Encoded);
            return true;
        };
        if (!WriteFileSafely(state.CurrentFile, write, error, checked)) {
            if (!declined)
                app.dialogs.message(QStringLiteral("Ошибка при сохранении файла!") + CrLf2 + error,
                                    MsgIcon::Critical);
            return false;
        }
        app.budget.markSaved();
        return true;
    }

    // Enciphered straight from memory: the plain text and the password never reach the disk.
    QByteArray text = DataFileBytes(app.budget.data(), state.FilePassword, true);
    app.progress.SetProgress(SaveSteps, Encoded);
    const std::optional<QString> failure =
        state.FileFormat == CipherFormat::Sealed
            ? WriteSealed(
                  text, state.CurrentFile, state.FilePassword, app.sealCosts,
                  [&app] { app.progress.SetProgress(SaveSteps, Enciphered); },
                  [&app](const std::function<void()>& derive) { app.progress.RunAside(derive); },
                  checked)
            : WriteEnciphered(text, state.CurrentFile, state.FilePassword, checked);
    WipeBytes(text);
    if (failure) {
        if (!declined) {
            ReportCipherFailure(app.dialogs, *failure);
            app.dialogs.message(
                QStringLiteral("Возникла ошибка при шифровании файла. Файл не сохранен!"),
                MsgIcon::Critical);
        }
        return false;
    }
    app.budget.markSaved();
    return true;
}

SaveReport SaveBudget(AppContext& app, QObject* owner, DiskAccess& disk)
{
    // Asked before the progress window shows, and before a backup copy is made of a file that
    // may be left as it is.
    if (!mayOverwrite(app))
        return {true, false, {}};
    const ProgressShown shown(app.progress, owner, QStringLiteral("Сохранение файла..."));
    const KeyRunner aside = [&app](const std::function<void()>& derive) {
        app.progress.RunAside(derive);
    };
    // A copy that could not be kept never stops the save; the status line tells of it.
    SaveReport report;
    QString error;
    if (!BackUpBeforeSave(app.budget.state(), app.now(), error, disk))
        report.notes.append(QStringLiteral("Не удалось сохранить резервную копию: ") + error);
    // Older copies would otherwise give away what the budget now keeps. They are brought up to
    // its protection before it is replaced: a save cut short in between leaves copies stronger
    // than the old budget, never a budget beside a weaker copy.
    report.notes +=
        weakCopiesNotes(ProtectCopiesLikeBudget(app.budget.state(), app.sealCosts, aside, disk));
    report.saved = SaveDataFile(app, SafeWriting(disk));
    if (report.saved) {
        app.budget.setCurrentFileStamp(StampOf(app.budget.state().CurrentFile));
        // The settings remember whether the budget is sealed now, so that a weaker file put in
        // its place is noticed.
        if (RememberSealing(app.budget))
            WriteSettings(app.budget.state(), app.dialogs);
    }
    return report;
}

} // namespace kvora
