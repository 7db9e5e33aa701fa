#pragma once

#include <QtGlobal>

namespace kvora {

// What deriving the key of a sealed file from its password costs (Argon2id): the memory it
// fills and the passes over it. Each sealed file stores the costs it was sealed with, so they
// can rise in later versions and older files still open.
struct SealCosts
{
    quint32 memoryKiB = 0;
    quint32 iterations = 0;

    friend bool operator==(const SealCosts&, const SealCosts&) = default;
};

// About half a second for one derivation on a current desktop: once per open and once per save
// of a sealed file, and for someone guessing passwords once per guess.
inline constexpr SealCosts DefaultSealCosts{128 * 1024, 5};

} // namespace kvora
