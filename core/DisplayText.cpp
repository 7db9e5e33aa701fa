#include "core/DisplayText.h"

namespace kvora {

QString DisplayedText(const QString& field)
{
    if (field.size() <= DisplayedLength)
        return field;
    qsizetype length = DisplayedLength;
    // A character outside the basic plane stays whole.
    if (field.at(length - 1).isHighSurrogate())
        --length;
    return field.left(length) + QChar(0x2026);
}

} // namespace kvora
