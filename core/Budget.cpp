#include "Budget.h"

namespace kvora {

void Budget::notifyChanged()
{
    Q_EMIT changed();
}

void Budget::notifyReplaced()
{
    Q_EMIT changed();
    Q_EMIT replaced();
}

void Budget::notifyAboutToSave()
{
    Q_EMIT aboutToSave();
}

} // namespace kvora
