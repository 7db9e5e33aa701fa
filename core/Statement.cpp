#include "core/Statement.h"

#include <algorithm>
#include <utility>

namespace kvora {

namespace {

// When a row happened, as a day and the milliseconds into it: comparable without the time
// zones a QDateTime would look up.
std::pair<qint64, int> momentOf(const StatementRow& row)
{
    return {row.date.toJulianDay(), row.time ? row.time->msecsSinceStartOfDay() : 0};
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
