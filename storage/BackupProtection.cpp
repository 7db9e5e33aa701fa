#include "storage/BackupProtection.h"

#include "core/AppState.h"
#include "storage/Backups.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"

namespace kvora {

namespace {

// How strongly a file is protected, weakest first.
enum class Protection
{
    Plain,
    Original,
    Sealed,
};

Protection protectionOf(const AppState& state)
{
    if (!state.FileCrypted)
        return Protection::Plain;
    return state.FileFormat == CipherFormat::Sealed ? Protection::Sealed : Protection::Original;
}

// A file that cannot be read at all counts as plain: it is then tried, and counted as not
// opening.
Protection protectionOf(const QString& path)
{
    const std::optional<QByteArray> start = ReadFileStart(path, SealedHeaderSize);
    if (!start || BeginsAsPlainData(*start))
        return Protection::Plain;
    return IsSealed(*start) ? Protection::Sealed : Protection::Original;
}

// The text the weaker copy at path is to be protected from: a plain copy's made protected with
// password, a copy in the original cipher deciphered with it.
std::optional<QByteArray> protectedTextOf(const QString& path, Protection copy,
                                          const QString& password)
{
    if (copy != Protection::Plain)
        return OpenWithPassword(path, password);
    QString ignored;
    std::optional<QByteArray> bytes = ReadWholeFile(path, ignored);
    if (!bytes)
        return std::nullopt;
    std::optional<QByteArray> text = ProtectedText(*bytes, password);
    WipeBytes(*bytes);
    return text;
}

// Writes text protected as budget to path in place of what was there, as a save writes it; empty
// on success, otherwise the reason.
std::optional<QString> writeProtected(const QString& path, const QByteArray& text,
                                      Protection budget, const QString& password, SealCosts costs,
                                      const KeyRunner& run, DiskAccess& disk)
{
    return budget == Protection::Sealed
               ? WriteSealed(text, path, password, costs, {}, run, SafeWriting(disk))
               : WriteEnciphered(text, path, password, SafeWriting(disk));
}

} // namespace

CopiesProtection ProtectCopiesLikeBudget(const AppState& state, SealCosts costs,
                                         const KeyRunner& run, DiskAccess& disk)
{
    CopiesProtection result;
    const Protection budget = protectionOf(state);
    if (budget == Protection::Plain)
        return result;
    const QList<BackupCopy> copies = BackupsOf(state, state.CurrentFile);
    for (const BackupCopy& copy : copies) {
        const Protection current = protectionOf(copy.path);
        if (current >= budget)
            continue;
        std::optional<QByteArray> text = protectedTextOf(copy.path, current, state.FilePassword);
        if (!text) {
            ++result.unreadable;
            continue;
        }
        if (const std::optional<QString> failure =
                writeProtected(copy.path, *text, budget, state.FilePassword, costs, run, disk)) {
            ++result.unwritten;
            result.error = *failure;
        }
        WipeBytes(*text);
    }
    return result;
}

} // namespace kvora
