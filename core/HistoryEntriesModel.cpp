/*
 * Keeps one history's entries, each with its folded text and its sum, and the ascending indexes of
 * the entries the search finds; every table row maps through that index list. prepare, which may
 * run on another thread, and then adopt load a whole history. follow applies one changed span, and
 * setSearch filters again. m_shownTotal is kept equal to the sum of the shown sums: follow updates
 * it step by step, and narrowFrom computes it afresh.
 */
#include "core/HistoryEntriesModel.h"

#include "core/DisplayText.h"
#include "core/HistoryKind.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace kvora {

namespace {

// A sum that reads as no number (NaN) counts as zero, so one such entry cannot turn the total into
// NaN.
long double counted(double sum)
{
    return std::isnan(sum) ? 0 : sum;
}

} // namespace

HistoryEntriesModel::HistoryEntriesModel(const QStringList& fieldNames, QObject* parent)
    : QAbstractTableModel(parent), m_fieldNames(fieldNames)
{}

HistoryEntriesModel::SearchKeys HistoryEntriesModel::prepare(const QStringList& entries,
                                                             const std::atomic_bool& stop)
{
    SearchKeys keys;
    keys.reserve(entries.size());
    for (const QString& entry : entries) {
        // A stopped run returns fewer keys than there are entries, and adopt asserts that the two
        // sizes match.
        if (stop.load(std::memory_order_relaxed))
            break;
        keys.append({EntrySearch::keyOf(entry), EntrySearch::sumOf(entry)});
    }
    return keys;
}

void HistoryEntriesModel::adopt(const QStringList& entries, SearchKeys keys)
{
    Q_ASSERT(entries.size() == keys.size());
    beginResetModel();
    m_entries = entries;
    m_keys = std::move(keys);
    narrowFromAll();
    endResetModel();
}

void HistoryEntriesModel::follow(const QStringList& entries, const ListChange& change)
{
    // Because m_shown is ascending, the shown indexes inside the removed span [first, first +
    // removed) lie between these two bounds. Example: with shown {0,3,5,8}, first 3 and removed 2,
    // the bounds fall on 3 and 5, so row 1 goes.
    const auto firstGone = std::lower_bound(m_shown.cbegin(), m_shown.cend(), change.first);
    const auto afterGone =
        std::lower_bound(firstGone, m_shown.cend(), change.first + change.removed);
    const int row = int(firstGone - m_shown.cbegin());
    const int goneRows = int(afterGone - firstGone);
    if (goneRows > 0) {
        beginRemoveRows({}, row, row + goneRows - 1);
        for (auto it = firstGone; it != afterGone; ++it)
            m_shownTotal -= counted(m_keys.at(*it).sum);
        m_shown.remove(row, goneRows);
        endRemoveRows();
    }

    m_entries = entries;
    m_keys.remove(change.first, change.removed);
    m_keys.insert(change.first, change.inserted, SearchKey{});
    QList<qsizetype> found;
    for (qsizetype i = change.first; i < change.first + change.inserted; ++i) {
        m_keys[i] = {EntrySearch::keyOf(m_entries.at(i)), EntrySearch::sumOf(m_entries.at(i))};
        if (shows(i))
            found.append(i);
    }
    // The rows from row on hold indexes at or past the removed span. In the example, with one
    // entry inserted, {5,8} become {4,7}.
    const qsizetype shift = change.inserted - change.removed;
    for (auto it = m_shown.begin() + row; it != m_shown.end(); ++it)
        *it += shift;

    if (!found.isEmpty()) {
        beginInsertRows({}, row, row + int(found.size()) - 1);
        for (const qsizetype i : found)
            m_shownTotal += counted(m_keys.at(i).sum);
        // The found indexes lie below the shifted ones, so inserting them at row keeps m_shown
        // ascending: {0,3,4,7}.
        m_shown.insert(row, found.size(), 0);
        std::copy(found.cbegin(), found.cend(), m_shown.begin() + row);
        endInsertRows();
    }
}

void HistoryEntriesModel::setSearch(const EntrySearch& search)
{
    // This is taken before m_search is replaced, since narrows compares against the old search.
    const bool narrower = search.narrows(m_search);
    m_search = search;
    beginResetModel();
    if (narrower)
        narrowFrom(QList<qsizetype>(m_shown));
    else
        narrowFromAll();
    endResetModel();
}

bool HistoryEntriesModel::shows(qsizetype entry) const
{
    const SearchKey& key = m_keys.at(entry);
    return m_search.matches(key.folded, key.sum);
}

template <typename Candidates> void HistoryEntriesModel::narrowFrom(const Candidates& candidates)
{
    m_shown.clear();
    m_shownTotal = 0;
    for (const qsizetype i : candidates) {
        if (!shows(i))
            continue;
        m_shown.append(i);
        m_shownTotal += counted(m_keys.at(i).sum);
    }
}

void HistoryEntriesModel::narrowFromAll()
{
    narrowFrom(std::views::iota(qsizetype(0), m_entries.size()));
}

int HistoryEntriesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int HistoryEntriesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fieldNames.size());
}

QVariant HistoryEntriesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_shown.size() ||
        index.column() >= m_fieldNames.size())
        return {};
    // The whole entry is split for each cell asked for, and TABs past the last column are joined
    // with a blank into that column.
    const QStringList fields = FieldsOf(entryAt(index.row()), m_fieldNames.size(), u' ');
    return DisplayedText(fields.at(index.column()));
}

QVariant HistoryEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_fieldNames.size())
        return {};
    return m_fieldNames.at(section);
}

} // namespace kvora
