#pragma once

#include "core/AppState.h"

#include <optional>

namespace kvora {

// The stamp of what is at path now: the size and a hash of the bytes of the regular file there,
// read as OpenRegularFile does, and where path points when it is a link. Empty when nothing is
// there.
std::optional<FileStamp> StampOf(const QString& path);
// Whether the two paths name one file, through links and "..", also when it does not exist yet.
bool SameFile(const QString& first, const QString& second);

} // namespace kvora
