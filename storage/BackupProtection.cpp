#include "storage/BackupProtection.h"

#include "core/AppState.h"
#include "storage/Backups.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"

#include <QDir>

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

// The text of the copy at path, of protection copy, to be protected with the budget's password:
// a plain copy's made protected, a protected copy's opened with password and made protected
// with present. Nothing when the copy does not open so.
std::optional<QByteArray> textFor(const QString& path, Protection copy, const QString& password,
                                  const QString& present)
{
    QString ignored;
    std::optional<QByteArray> opened =
        copy == Protection::Plain ? ReadWholeFile(path, ignored) : OpenWithPassword(path, password);
    if (!opened)
        return std::nullopt;
    std::optional<QByteArray> text =
        ProtectedText(*opened, present, copy == Protection::Plain ? QString() : password);
    WipeBytes(*opened);
    return text;
}

// One copy of the budget's, brought up to its protection and its present password.
class CopyProtector
{
public:
    CopyProtector(const AppState& state, SealCosts costs, const KeyRunner& run, DiskAccess& disk)
        : m_state(state), m_budget(protectionOf(state)), m_costs(costs), m_run(run), m_disk(disk)
    {}

    // own: whether the copy is named as one of the open budget's.
    void protect(const QString& path, bool own, CopiesProtection& result) const
    {
        const Protection copy = protectionOf(path);
        if (copy < m_budget) {
            if (const std::optional<QByteArray> text =
                    textFor(path, copy, m_state.FilePassword, m_state.FilePassword)) {
                write(path, *text, m_budget, result);
                return;
            }
        }
        // A copy under a password the budget had before a change in this run; a sealed one costs
        // a key derivation to try, so only the budget's own are.
        if (copy != Protection::Plain && (copy != Protection::Sealed || own)) {
            for (const QString& former : m_state.FormerPasswords) {
                if (const std::optional<QByteArray> text =
                        textFor(path, copy, former, m_state.FilePassword)) {
                    if (write(path, *text, std::max(copy, m_budget), result))
                        ++result.rekeyed;
                    return;
                }
            }
        }
        if (copy < m_budget && own)
            ++result.unreadable;
    }

private:
    // Writes text in place of the copy at path, protected as protection with the present
    // password, the way a save writes (a complete new version replaces it, for its owner alone).
    bool write(const QString& path, QByteArray text, Protection protection,
               CopiesProtection& result) const
    {
        const SafeWriting how(m_disk);
        const std::optional<QString> failure =
            protection == Protection::Sealed
                ? WriteSealed(text, path, m_state.FilePassword, m_costs, {}, m_run, how)
                : WriteEnciphered(text, path, m_state.FilePassword, how);
        WipeBytes(text);
        if (!failure)
            return true;
        ++result.unwritten;
        result.error = *failure;
        return false;
    }

    const AppState& m_state;
    Protection m_budget;
    SealCosts m_costs;
    const KeyRunner& m_run;
    DiskAccess& m_disk;
};

} // namespace

CopiesProtection ProtectCopiesLikeBudget(const AppState& state, SealCosts costs,
                                         const KeyRunner& run, DiskAccess& disk)
{
    CopiesProtection result;
    if (!state.FileCrypted)
        return result;
    const CopyProtector protector(state, costs, run, disk);
    // Every copy in the folder, whichever path of the budget's made it: one that opens with its
    // password is its own, or another budget's that a stronger protection under the same
    // password costs nothing.
    const QDir folder(BackupFolderPath(state));
    const QStringList names = folder.entryList({QStringLiteral("*") + DataExtension}, QDir::Files);
    for (const QString& name : names)
        protector.protect(folder.filePath(name), IsCopyOf(name, state.CurrentFile), result);
    return result;
}

CopiesProtection ProtectCopyLikeBudget(const AppState& state, const QString& copy, SealCosts costs,
                                       const KeyRunner& run, DiskAccess& disk)
{
    CopiesProtection result;
    if (state.FileCrypted)
        CopyProtector(state, costs, run, disk).protect(copy, true, result);
    return result;
}

} // namespace kvora
