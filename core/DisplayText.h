#pragma once

#include <QString>

namespace kvora {

// How many characters of a field of the record the windows show at most.
inline constexpr qsizetype DisplayedLength = 500;

// What the windows show of a field of the record (a name, a unit, a history or phone book
// entry, a graph label): the text itself, or, past DisplayedLength characters, its beginning and
// an ellipsis, so a huge field costs the windows no more than a long one. The record keeps the
// field whole.
QString DisplayedText(const QString& field);

} // namespace kvora
