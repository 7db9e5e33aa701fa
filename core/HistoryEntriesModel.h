#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace kvora {

// Every entry of one history as a table, a column for each of its fields, narrowed to the
// entries any field of which holds a search text. It keeps each entry split and case-folded once,
// so a search over ten thousand entries reads each only once per keystroke and the view asks for
// the rows it shows alone.
class HistoryEntriesModel : public QAbstractTableModel
{
public:
    // fieldNames name the columns; an entry's extra fields go into the last one.
    explicit HistoryEntriesModel(const QStringList& fieldNames, QObject* parent = nullptr);

    // Replaces the entries, newest first, and shows those that hold the search text.
    void setEntries(const QStringList& entries);
    // Shows the entries any field of which holds text, letter case ignored; all for "".
    void setSearchText(const QString& text);

    qsizetype totalCount() const { return m_entries.size(); }
    // The sum of the shown entries' sums; a sum that reads as no number counts as none.
    double shownTotal() const { return m_shownTotal; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Entry
    {
        QStringList fields;
        // The fields case-folded, one per line, for the search.
        QString folded;
        double sum;
    };

    void narrow();

    QStringList m_fieldNames;
    QList<Entry> m_entries;
    QString m_search;
    // Indexes into m_entries of the entries shown, in their order.
    QList<qsizetype> m_shown;
    double m_shownTotal = 0;
};

} // namespace kvora
