/*
 * Keeps undoable steps as pairs of snapshots of the record: balance, imported fingerprints, every
 * history listed by HistoryKinds() and the regular payments. m_done counts the steps currently
 * applied. Undo restores the before-state of step m_done-1, redo the after-state of step m_done,
 * and pushing a new step drops any steps that had been undone.
 */
#include "core/UndoStack.h"

#include "core/HistoryKind.h"

namespace kvora {

RecordSnapshot RecordSnapshot::of(const UserData& data)
{
    RecordSnapshot snapshot;
    snapshot.bal = data.bal;
    snapshot.imported = data.imported;
    for (std::size_t i = 0; i < snapshot.histories.size(); ++i)
        snapshot.histories[i] = data.*HistoryKinds()[i].member;
    snapshot.regular = data.regular;
    return snapshot;
}

void RecordSnapshot::restoreInto(UserData& data) const
{
    data.bal = bal;
    data.imported = imported;
    for (std::size_t i = 0; i < histories.size(); ++i)
        data.*HistoryKinds()[i].member = histories[i];
    data.regular = regular;
}

void UndoStack::push(const QString& description, const RecordSnapshot& before,
                     const UserData& after)
{
    // Cuts off the undone steps, so redo is lost after a new change.
    m_steps.resize(m_done);
    m_steps.append({description, before, RecordSnapshot::of(after)});
    // Past Limit the oldest step is dropped, and m_done is then set from the new size.
    if (m_steps.size() > Limit)
        m_steps.removeFirst();
    m_done = m_steps.size();
}

void UndoStack::clear()
{
    m_steps.clear();
    m_done = 0;
}

QString UndoStack::undoDescription() const
{
    return canUndo() ? m_steps.at(m_done - 1).description : QString();
}

QString UndoStack::redoDescription() const
{
    return canRedo() ? m_steps.at(m_done).description : QString();
}

void UndoStack::undo(UserData& data)
{
    if (!canUndo())
        return;
    --m_done;
    m_steps.at(m_done).before.restoreInto(data);
}

void UndoStack::redo(UserData& data)
{
    if (!canRedo())
        return;
    m_steps.at(m_done).after.restoreInto(data);
    ++m_done;
}

} // namespace kvora
