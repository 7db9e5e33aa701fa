#pragma once

#include "core/UserData.h"

#include <QList>
#include <QString>
#include <array>

namespace kvora {

// What a fund operation, a clearing or an import can change: the balance, the five histories,
// the regular payments with the dates dealt with and the rows imported. The name, the unit, the
// phone book and the notes stay out, so taking a step back never touches them.
struct RecordSnapshot
{
    double bal = 0;
    std::array<HistoryList, 5> histories; // in the order of HistoryKinds()
    QList<RegularPayment> regular;
    QList<ImportedRow> imported;

    static RecordSnapshot of(const UserData& data);
    void restoreInto(UserData& data) const;
};

// The last operations of a run, each kept as the record before and after it, so a step back or
// forward puts back exactly what was there: the balance, the entry pushed, the earlier balance
// and the oldest entry a full history dropped. Steps are undone last first; a new step forgets
// what was undone.
class UndoStack
{
public:
    static constexpr int Limit = 20;

    // Keeps a step done just now, which changed before into the record as it stands.
    void push(const QString& description, const RecordSnapshot& before, const UserData& after);
    void clear();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // What the step undo or redo would take back or do again, in a few words.
    QString undoDescription() const;
    QString redoDescription() const;
    // Put the record as it was before the last step done, or after the last step undone.
    void undo(UserData& data);
    void redo(UserData& data);

private:
    struct Step
    {
        QString description;
        RecordSnapshot before;
        RecordSnapshot after;
    };
    QList<Step> m_steps;
    // Steps done and not undone; those after them are undone and wait for a redo.
    qsizetype m_done = 0;
};

} // namespace kvora
