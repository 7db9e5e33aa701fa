#include "storage/Settings.h"

#include "core/Budget.h"
#include "core/Dialogs.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/SectionReader.h"

#include <QFile>

namespace kvora {

namespace {

// The text of an ini file for its lookups; nothing to find in a missing or unreadable one.
SectionReader readIniFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString ignored;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, ignored);
    return bytes ? SectionReader(DecodeText(*bytes)) : SectionReader();
}

} // namespace

void ReadSettings(Budget& budget)
{
    const SectionReader settings = readIniFile(budget.state().settingsFilePath());
    const QString last = settings.keyValue(QStringLiteral("general"), QStringLiteral("Last"));
    if (!last.isEmpty())
        budget.setLastFile(last);
    budget.setBackupEnabled(settings.keyValue(QStringLiteral("general"),
                                              QStringLiteral("backup")) == QLatin1String("1"));
    budget.setSealedBudgets(settings.keyValue(QStringLiteral("general"), QStringLiteral("sealed"))
                                .split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void WriteSettings(const AppState& state, Dialogs& dialogs)
{
    QString text =
        QStringLiteral("[general]") + CrLf + QStringLiteral("Last=") + state.LastFile + CrLf +
        (state.BackupEnabled ? QStringLiteral("backup=1") : QStringLiteral("backup=0")) + CrLf;
    if (!state.SealedBudgets.isEmpty())
        text += QStringLiteral("sealed=") + state.SealedBudgets.join(QLatin1Char(' ')) + CrLf;
    WriteTextFile(state.settingsFilePath(), text, dialogs);
}

QString ReadIniValue(const QString& path, const QString& section, const QString& key)
{
    return readIniFile(path).keyValue(section, key);
}

bool WriteTextFile(const QString& path, const QString& text, Dialogs& dialogs)
{
    dialogs.setBusyPointer(true);
    QString error;
    const bool written = WriteFileSafely(path, EncodeText(text + CrLf), error);
    dialogs.setBusyPointer(false);
    if (!written) {
        dialogs.message(QStringLiteral("Ошибка при записи файла:") + path +
                            QStringLiteral(". Возможно, имя неверное или текст слишком большой.") +
                            CrLf2 + error,
                        MsgIcon::Exclamation, QStringLiteral("Запись файла"));
    }
    return written;
}

} // namespace kvora
