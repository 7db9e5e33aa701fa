#pragma once

#include "core/SealCosts.h"

namespace kvora::test {

// The least key derivation Argon2id allows, so the tests that seal files spend no time on it; a
// sealed file keeps its costs, so it opens the same way as one the program seals.
inline constexpr SealCosts CheapSealCosts{8, 1};

} // namespace kvora::test
