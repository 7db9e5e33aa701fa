#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kvora {

inline const QString AppTitle = QStringLiteral("Talvenor Kvora");
inline constexpr int VersionMajor = 6;
inline constexpr int VersionMinor = 1;
inline constexpr int VersionRevision = 2001;
inline const QString BuildStampText = QStringLiteral("24.03.2001.b");

// Filter of the open and save dialogs, in the form Qt's file dialogs take.
inline const QString FileDialogFilter = QStringLiteral("Файлы Kvora (*.kv6);;Все файлы (*.*)");

// Line breaks used to compose messages.
inline const QString CrLf = QStringLiteral("\r\n");
inline const QString CrLf2 = QStringLiteral("\r\n\r\n");

// The settings file in AppDir; in the program's own folder it makes that a portable copy.
inline const QString SettingsFileName = QStringLiteral("kvorase.ini");

// How a protected file is enciphered on disk.
enum class CipherFormat
{
    // The program's own cipher, which every copy of the program reads: it keeps out a casual
    // look, not someone who knows how it works.
    Original,
    // Sealed under a key derived from the password, so no byte can be read or changed without
    // it; older copies of the program cannot open it.
    Sealed,
};

// What a file held when the program last read or wrote it, to notice another program's writes.
struct FileStamp
{
    qint64 size = 0; // -1 for what cannot be read as a file
    QByteArray hash;
    // Where the path pointed as a link, empty when it was none: a link put in a file's place is
    // another program's change as much as other bytes are.
    QString link;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Program-wide state besides the budget record.
struct AppState
{
    bool DataChanged = false;
    bool FileCrypted = false;
    // The format a protected file is saved in: the one it was opened in, or the one the password
    // dialog chose. Original while FileCrypted is false.
    CipherFormat FileFormat = CipherFormat::Original;
    QString CurrentFile;
    // CurrentFile as this program last read or wrote it; empty while the program knows nothing
    // of it, as after Save As onto a file whose replacing the user agreed to.
    std::optional<FileStamp> CurrentFileStamp;
    QString FilePassword;
    // The passwords the budget had before it was given FilePassword in this run: the next save
    // gives the copies that still open with one of them the present password.
    QStringList FormerPasswords;
    QString AppDir; // always ends with a separator
    QString LastFile;
    QString BuildStamp;
    bool BackupEnabled = false;
    // The budgets last opened or saved sealed, each by the digest of its path (SealedBudgetMark).
    QStringList SealedBudgets;
    // SealedBudgets as the settings file held them when this run last read or wrote it, so that
    // a write keeps what another copy of the program recorded meanwhile.
    QStringList SealedBudgetsStored;

    // Where older copies of the program deciphered protected files; this one never writes it.
    QString workFilePath() const { return AppDir + QStringLiteral("kvorase.tmp"); }
    QString settingsFilePath() const { return AppDir + SettingsFileName; }
    QString dataFolderPath() const { return AppDir + QStringLiteral("Kvora Files"); }
};

} // namespace kvora
