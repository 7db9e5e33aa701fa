// The sealed format's decoder on any bytes with a fixed password. No input made without the key
// carries a key check or tag that matches, so every one is refused, and nothing of it is handed
// over. The decoder accepts costs up to four times small own costs here, so that the key
// derivation and the checks are reached at speed; the program's own costs only allow more of the
// same work.

#include "FuzzSupport.h"
#include "storage/SealedFile.h"

using namespace kvora;
using namespace kvora::fuzz;

namespace {

const QString Password = QStringLiteral("ключ");
constexpr SealCosts FuzzOwnCosts{16, 2};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Bytes(data, size);
    const Unsealed unsealed = Unseal(bytes, Password, FuzzOwnCosts);
    Check(unsealed.failure != UnsealFailure::None, "opened without the key");
    Check(unsealed.plain.isEmpty(), "a refusal handed text over");
    Check(IsSealed(bytes) || unsealed.failure == UnsealFailure::Damaged,
          "a file that is not sealed taken for one");
    Check(unsealed.failure != UnsealFailure::NoKey, "no key within the limits");
    return 0;
}
