#include "storage/Saving.h"

#include "core/AppContext.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedFile.h"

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

} // namespace

bool SaveDataFile(AppContext& app)
{
    const AppState& state = app.budget.state();
    QString error;
    if (!state.FileCrypted) {
        // Encoded on its way to the disk: the record never stands in memory a second time.
        const auto write = [&](QIODevice& out) {
            if (!WriteDataFileBytes(out, app.budget.data(), state.FilePassword, false))
                return false;
            app.progress.SetProgress(SaveSteps, Encoded);
            return true;
        };
        if (!WriteFileSafely(state.CurrentFile, write, error)) {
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
    const bool enciphered =
        state.FileFormat == CipherFormat::Sealed
            ? SealFile(
                  app.dialogs, text, state.CurrentFile, state.FilePassword, app.sealCosts,
                  [&app] { app.progress.SetProgress(SaveSteps, Enciphered); },
                  [&app](const std::function<void()>& derive) { app.progress.RunAside(derive); })
            : EncryptFile(app.dialogs, text, state.CurrentFile, state.FilePassword);
    WipeBytes(text);
    if (!enciphered) {
        app.dialogs.message(
            QStringLiteral("Возникла ошибка при шифровании файла. Файл не сохранен!"),
            MsgIcon::Critical);
        return false;
    }
    app.budget.markSaved();
    return true;
}

} // namespace kvora
