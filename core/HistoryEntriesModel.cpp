#include "core/HistoryEntriesModel.h"

#include "core/DisplayText.h"
#include "core/HistoryKind.h"
#include "core/Numbers.h"

namespace kvora {

HistoryEntriesModel::HistoryEntriesModel(const QStringList& fieldNames, QObject* parent)
    : QAbstractTableModel(parent), m_fieldNames(fieldNames)
{}

void HistoryEntriesModel::setEntries(const QStringList& entries)
{
    beginResetModel();
    m_entries.clear();
    m_entries.reserve(entries.size());
    for (const QString& entry : entries) {
        QStringList fields = FieldsOf(entry, m_fieldNames.size(), QLatin1Char(' '));
        const double sum = TextToNumber(fields.constFirst()).value_or(0);
        m_entries.append({fields, fields.join(QLatin1Char('\n')).toCaseFolded(), sum});
    }
    narrow();
    endResetModel();
}

void HistoryEntriesModel::setSearchText(const QString& text)
{
    beginResetModel();
    m_search = text.toCaseFolded();
    narrow();
    endResetModel();
}

void HistoryEntriesModel::narrow()
{
    m_shown.clear();
    m_shownTotal = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        if (!entry.folded.contains(m_search))
            continue;
        m_shown.append(i);
        m_shownTotal += entry.sum;
    }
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
    return DisplayedText(m_entries.at(m_shown.at(index.row())).fields.at(index.column()));
}

QVariant HistoryEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_fieldNames.size())
        return {};
    return m_fieldNames.at(section);
}

} // namespace kvora
