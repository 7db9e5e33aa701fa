#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace kvora {

// One operation of a bank statement as the readers give it. A row that could not be read keeps
// its place with the reason, so none is ever left out in silence.
struct StatementRow
{
    // The file's line where the row starts, counted from 1.
    int line = 0;
    QDate date;
    // The time of day where the file gives one; it orders rows of one day.
    std::optional<QTime> time;
    // Income positive, spending negative, exactly to the kopeck.
    qint64 kopecks = 0;
    QString text;
    // The bank's own identifier of the operation (OFX's FITID), empty where there is none.
    QString bankId;
    QString currency;
    // The row's status says the operation did not take place (declined, cancelled, failed).
    bool didNotHappen = false;
    // Why the row could not be read; empty for a row that reads.
    QString unreadable;

    bool readable() const { return unreadable.isEmpty(); }
};

// What a statement says besides its rows.
struct StatementBalance
{
    qint64 kopecks = 0;
    // The day it stands on; null where the statement names none.
    QDate date;
};

struct Statement
{
    QList<StatementRow> rows;
    // The closing balance, where the statement states one.
    std::optional<StatementBalance> closingBalance;
};

// The readable rows' indexes, oldest first. Rows of one day (and time) keep the order in which
// the file tells them happened: its own order, or the reverse in a file that lists the newest
// first.
QList<qsizetype> ChronologicalOrder(const QList<StatementRow>& rows);

} // namespace kvora
