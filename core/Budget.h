#pragma once

#include "core/AppState.h"
#include "core/UndoStack.h"
#include "core/UserData.h"

#include <QObject>
#include <functional>

namespace kvora {

// The one budget record of a run and the program state beside it, both read-only to everyone
// else. Its verbs change a field, mark the data as changed or saved and tell the windows in one
// step; the windows that show the record follow the signals instead of being called by name.
class Budget : public QObject
{
    Q_OBJECT

public:
    const UserData& data() const { return m_data; }
    const AppState& state() const { return m_state; }

    // Emits changed(): a fund operation, a new name or unit, a cleared history.
    void notifyChanged();
    // The data has changed since the last save, and the windows hear of it (changed()).
    void markChanged();
    // The record differs from its file, though nothing the windows show changed: a window that
    // edits a copy of a field (the phone book, the notebook) has an edit it hands over on
    // aboutToSave, or a file was just created or restored. Leaving then offers to save.
    void markUnsaved();
    // The record is what its file holds: after a save, or before an open.
    void markSaved();

    // Every text these verbs take is kept in the nearest form the data file's code page holds
    // (NearestInCodePage), so the windows show what the file will hold.
    // The owner's name, and the unit's caption and short mark: changed, marked and announced.
    void setOwnerName(const QString& name);
    void setUnit(const QString& caption, const QString& mark);
    // The hand-over of a window's copy; the edit was marked when it was made.
    void storePhones(const HistoryList& phones);
    void storeNotes(QString notes);
    // An opened, created or restored file's record takes this one's place; then changed() and
    // replaced() are emitted. The steps to undo and redo belonged to the last file and are
    // forgotten.
    void replaceRecord(UserData record);
    // Emits aboutToSave(): a save is about to write the record.
    void notifyAboutToSave();

    // The file the record belongs to, and what it held when this program last read or wrote it.
    void setCurrentFile(const QString& path);
    void setCurrentFileStamp(std::optional<FileStamp> stamp);
    // The password the file is protected with (none when empty) and its cipher then; the
    // passwords it had before are forgotten.
    void setProtection(const QString& password, CipherFormat format);
    // The password dialog's change of the password: the one the file had is remembered as a
    // former one, whose copies the next save gives the new password.
    void changePassword(const QString& password, CipherFormat format);
    // The copies under the former passwords have the present one now.
    void forgetFormerPasswords();
    // What the settings file keeps between runs.
    void setLastFile(const QString& path);
    void setBackupEnabled(bool enabled);
    void setSealedBudgets(const QStringList& marks);
    // The sealed budgets as the settings file holds them after a read or a write.
    void setSealedBudgetsAsStored(const QStringList& marks);
    // Where the program keeps its settings and data folder, and the build it reports.
    void setAppDir(const QString& folder);
    void setBuildStamp(const QString& stamp);

    // Runs change on the balance and the histories as one step the user can take back, named by
    // description ("трата 50 и.е. на хлеб"); then the data has changed and changed() is emitted.
    void changeUndoably(const QString& description, const std::function<void(UserData&)>& change);
    bool canUndo() const { return m_undo.canUndo(); }
    bool canRedo() const { return m_undo.canRedo(); }
    QString undoDescription() const { return m_undo.undoDescription(); }
    QString redoDescription() const { return m_undo.redoDescription(); }
    // Take back the last step, or do again the last one taken back; the data has changed then.
    void undo();
    void redo();

Q_SIGNALS:
    // The name, the balance, the unit or a history changed.
    void changed();
    // Another file's record took this one's place; what windows hold of the last file belongs
    // to it no more.
    void replaced();
    // A save is about to write the record: windows that edit copies of its fields hand them over
    // now, so the save writes what the user sees.
    void aboutToSave();

private:
    UserData m_data;
    AppState m_state;
    UndoStack m_undo;
};

} // namespace kvora
