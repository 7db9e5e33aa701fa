#pragma once

#include "core/EntrySearch.h"
#include "core/ListChange.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <atomic>

namespace kvora {

// Every entry of one history as a table, a column for each of its fields, narrowed to the
// entries a search finds. It holds the entries' texts as the record shares them, and beside each
// only what the search reads (the folded text and the sum), so the view asks for the fields of
// the rows it shows alone. It follows the record by the span that changed, and builds what the
// search reads of a long history aside from the window's thread (prepare, then adopt).
class HistoryEntriesModel : public QAbstractTableModel
{
public:
    // What the search reads of one entry.
    struct SearchKey
    {
        QString folded;
        double sum; // NaN when the entry's sum reads as no number
    };
    using SearchKeys = QList<SearchKey>;

    // fieldNames name the columns; an entry's extra fields go into the last one.
    explicit HistoryEntriesModel(const QStringList& fieldNames, QObject* parent = nullptr);

    // What the search reads of entries; safe on any thread. Stops early when stop is set.
    static SearchKeys prepare(const QStringList& entries, const std::atomic_bool& stop = {});

    // Takes entries, newest first, with their keys from prepare, and shows those the search finds.
    void adopt(const QStringList& entries, SearchKeys keys);
    // Takes entries that differ from those held by change alone (ChangeBetween).
    void follow(const QStringList& entries, const ListChange& change);
    // Shows the entries search finds.
    void setSearch(const EntrySearch& search);

    const QStringList& entries() const { return m_entries; }
    // The shown row's place among all the entries, and its text.
    qsizetype entryIndexAt(int row) const { return m_shown.at(row); }
    const QString& entryAt(int row) const { return m_entries.at(m_shown.at(row)); }
    // The sum of the shown entries' sums; a sum that reads as no number counts as none.
    double shownTotal() const { return double(m_shownTotal); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool shows(qsizetype entry) const;
    // Shows those of the candidate entries (ascending indexes) the search finds.
    template <typename Candidates> void narrowFrom(const Candidates& candidates);
    void narrowFromAll();

    QStringList m_fieldNames;
    QStringList m_entries;
    SearchKeys m_keys;
    EntrySearch m_search;
    // Indexes into m_entries of the entries shown, ascending.
    QList<qsizetype> m_shown;
    // Kept by adding and taking away as the entries change: the wider type keeps the rounding of
    // many such steps below what a sum shows.
    long double m_shownTotal = 0;
};

} // namespace kvora
