#include "core/Budget.h"

namespace kvora {

void Budget::notifyChanged()
{
    Q_EMIT changed();
}

void Budget::notifyReplaced()
{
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
    const RecordSnapshot before = RecordSnapshot::of(data);
    change(data);
    m_undo.push(description, before, data);
    markChanged();
}

void Budget::undo()
{
    if (!m_undo.canUndo())
        return;
    m_undo.undo(data);
    markChanged();
}

void Budget::redo()
{
    if (!m_undo.canRedo())
        return;
    m_undo.redo(data);
    markChanged();
}

void Budget::markChanged()
{
    markUnsaved();
    notifyChanged();
}

void Budget::markUnsaved()
{
    state.DataChanged = true;
}

void Budget::markSaved()
{
    state.DataChanged = false;
}

void Budget::setOwnerName(const QString& name)
{
    data.name = name;
    markChanged();
}

void Budget::setUnit(const QString& caption, const QString& mark)
{
    data.iecap = caption;
    data.ieshort = mark;
    markChanged();
}

void Budget::storePhones(const HistoryList& phones)
{
    data.phones = phones;
}

void Budget::storeNotes(QString notes)
{
    data.notes = std::move(notes);
}

} // namespace kvora
