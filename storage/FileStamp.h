#pragma once

#include "core/AppState.h"

#include <optional>

namespace kvora {

// The stamp of the regular file at path as it is now: its size and a hash of its bytes, read
// as OpenRegularFile does. Empty when no such file can be read there.
std::optional<FileStamp> StampOf(const QString& path);
// Whether the two paths name one file, through links and "..", also when it does not exist yet.
bool SameFile(const QString& first, const QString& second);

} // namespace kvora
