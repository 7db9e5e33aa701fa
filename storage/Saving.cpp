#include "Saving.h"

#include "AppContext.h"
#include "CryptMod.h"
#include "DataFileFormat.h"
#include "Files.h"

namespace kvora {

bool SaveDataFile(AppContext& app)
{
    const AppState& state = app.state;
    const QByteArray text = DataFileBytes(app.data, state.FilePassword, state.FileCrypted);
    QString error;
    if (!state.FileCrypted) {
        if (!WriteFileSafely(state.CurrentFile, text, error)) {
            app.dialogs.message(QStringLiteral("Ошибка при сохранении файла!") + CrLf2 + error,
                                MsgIcon::Critical);
            return false;
        }
        app.state.DataChanged = false;
        return true;
    }

    // Enciphered straight from memory: the plain text and the password never reach the disk.
    if (!EncryptFile(app.dialogs, text, state.CurrentFile, state.FilePassword)) {
        app.dialogs.message(
            QStringLiteral("Возникла ошибка при шифровании файла. Файл не сохранен!"),
            MsgIcon::Critical);
        return false;
    }
    app.state.DataChanged = false;
    return true;
}

} // namespace kvora
