#pragma once

#include "core/UserData.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <array>

namespace kvora {

// The five histories of the record.
enum class HistoryKind
{
    OldBalances, // oldbal: the balance as it stood before an operation
    Borrowed,    // oldzan
    Lent,        // oldodol
    Spent,       // rashod
    Income       // dohod
};

// Everything the program says and keeps about one history.
struct HistoryKindInfo
{
    HistoryKind kind;
    HistoryList UserData::*member;
    // The data file's section and the prefix of its keys, which carry the slot number.
    QLatin1StringView section;
    QLatin1StringView keyPrefix;
    // The title of the page that lists it and of the graph that draws it.
    QString pageTitle;
    QString graphTitle;
    // What the graph button says when the history has fewer than two points.
    QString tooFewForGraph;
    // An earlier balance has only two fields, so its graph label is everything after the first
    // TAB; the other entries are labelled with their second field.
    bool graphLabelIsRestOfEntry;
    // The names of an entry's fields, in their order, as a spreadsheet's header shows them.
    QStringList fieldNames;
};

// The fields of a history entry, count of them: missing ones empty, the last one with whatever
// follows it, its TABs replaced by joiner.
QStringList FieldsOf(const QString& entry, qsizetype count, QChar joiner);

// The five histories in the order the data file keeps them.
const std::array<HistoryKindInfo, 5>& HistoryKinds();
const HistoryKindInfo& InfoOf(HistoryKind kind);

inline HistoryList& HistoryOf(UserData& data, HistoryKind kind)
{
    return data.*InfoOf(kind).member;
}
inline const HistoryList& HistoryOf(const UserData& data, HistoryKind kind)
{
    return data.*InfoOf(kind).member;
}

} // namespace kvora
