#pragma once

#include <QtGlobal>

namespace kvora {

// Asks the system for all the memory pages of a large block at once before the caller fills it.
// Left to itself the system hands them out one at a time, at the first touch of each, and that
// trap is costly on virtual machines: 20 MiB touched page by page took 55-70 ms on one, against
// 3 ms in one go. Blocks under a megabyte, and systems without such a call, are left alone; a
// failure only costs the time it meant to save.
void PrefaultForWriting(void* data, qsizetype size);

} // namespace kvora
