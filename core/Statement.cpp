#include "core/Statement.h"

#include <QDateTime>
#include <algorithm>

namespace kvora {

namespace {

QDateTime momentOf(const StatementRow& row)
{
    return QDateTime(row.date, row.time.value_or(QTime(0, 0)));
}

} // namespace

QList<qsizetype> ChronologicalOrder(const QList<StatementRow>& rows)
{
    QList<qsizetype> order;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].readable())
            order.append(i);
    }
    const bool newestFirst =
        order.size() > 1 && momentOf(rows[order.first()]) > momentOf(rows[order.last()]);
    if (newestFirst)
        std::reverse(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return momentOf(rows[a]) < momentOf(rows[b]);
    });
    return order;
}

} // namespace kvora
