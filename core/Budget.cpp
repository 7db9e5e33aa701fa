/*
 * Changes the budget record and its state, and tells the windows through signals. Visible edits go
 * through markChanged, which sets DataChanged and then emits changed(). Undoable edits snapshot
 * the record first and push the before and after states onto the undo stack. The store verbs only
 * keep a window's copy, without marking or emitting anything. Every text taken in is first put
 * into the code page's nearest form.
 */
#include "core/Budget.h"

#include "core/CodePage.h"

namespace kvora {

void Budget::notifyChanged()
{
    Q_EMIT changed();
}

void Budget::replaceRecord(UserData record)
{
    m_data = std::move(record);
    // The old file's steps are dropped before the signals go out, so a window handling them
    // already finds nothing to undo.
    m_undo.clear();
    Q_EMIT changed();
    Q_EMIT replaced();
}

void Budget::notifyAboutToSave()
{
    Q_EMIT aboutToSave();
}

void Budget::changeUndoably(const QString& description,
                            const std::function<void(UserData&)>& change)
{
    const RecordSnapshot before = RecordSnapshot::of(m_data);
    change(m_data);
    m_undo.push(description, before, m_data);
    markChanged();
}

void Budget::undo()
{
    // With nothing to undo this returns at once, so DataChanged stays as it was.
    if (!m_undo.canUndo())
        return;
    m_undo.undo(m_data);
    markChanged();
}

void Budget::redo()
{
    if (!m_undo.canRedo())
        return;
    m_undo.redo(m_data);
    markChanged();
}

void Budget::markChanged()
{
    markUnsaved();
    notifyChanged();
}

void Budget::markUnsaved()
{
    m_state.DataChanged = true;
}

void Budget::markSaved()
{
    m_state.DataChanged = false;
}

void Budget::setOwnerName(const QString& name)
{
    m_data.name = NearestInCodePage(name);
    markChanged();
}

void Budget::setUnit(const QString& caption, const QString& mark)
{
    m_data.iecap = NearestInCodePage(caption);
    m_data.ieshort = NearestInCodePage(mark);
    markChanged();
}

void Budget::storePhones(const HistoryList& phones)
{
    m_data.phones = phones;
    // Every slot from 1 to Size is rewritten, so even an unchanged phone is kept in its code-page
    // form.
    for (int i = 1; i <= HistoryList::Size; ++i)
        m_data.phones.setSlot(i, NearestInCodePage(phones.slot(i)));
}

void Budget::storeNotes(QString notes)
{
    m_data.notes = NearestInCodePage(std::move(notes));
}

void Budget::setCurrentFile(const QString& path)
{
    m_state.CurrentFile = path;
}

void Budget::setCurrentFileStamp(std::optional<FileStamp> stamp)
{
    m_state.CurrentFileStamp = std::move(stamp);
}

void Budget::setProtection(const QString& password, CipherFormat format)
{
    m_state.FormerPasswords.clear();
    m_state.FilePassword = password;
    // An empty password means no protection, and the format falls back to Original.
    m_state.FileCrypted = !password.isEmpty();
    // Without a password there is no cipher; Original is the format's resting value.
    m_state.FileFormat = m_state.FileCrypted ? format : CipherFormat::Original;
}

void Budget::changePassword(const QString& password, CipherFormat format)
{
    // The list is copied here because setProtection clears it. The list is then restored with the
    // outgoing password added, unless that password is empty, unchanged or already listed. Going
    // from "a" to "b" leaves ["a"]; then going from "b" to "c" leaves ["a","b"].
    QStringList former = m_state.FormerPasswords;
    if (!m_state.FilePassword.isEmpty() && m_state.FilePassword != password &&
        !former.contains(m_state.FilePassword))
        former.append(m_state.FilePassword);
    setProtection(password, format);
    m_state.FormerPasswords = former;
}

void Budget::forgetFormerPasswords()
{
    m_state.FormerPasswords.clear();
}

void Budget::setLastFile(const QString& path)
{
    m_state.LastFile = path;
}

void Budget::setBackupEnabled(bool enabled)
{
    m_state.BackupEnabled = enabled;
}

void Budget::setSealedBudgets(const QStringList& marks)
{
    m_state.SealedBudgets = marks;
}

void Budget::setSealedBudgetsAsStored(const QStringList& marks)
{
    // Both lists are set to the same marks, so a later write can tell what this run added from
    // what the file held.
    m_state.SealedBudgets = marks;
    m_state.SealedBudgetsStored = marks;
}

void Budget::setAppDir(const QString& folder)
{
    m_state.AppDir = folder;
}

void Budget::setBuildStamp(const QString& stamp)
{
    m_state.BuildStamp = stamp;
}

} // namespace kvora
