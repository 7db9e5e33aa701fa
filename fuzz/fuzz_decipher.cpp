// The decipherer on any bytes, with the password of the test data's protected sample.

#include "DecipherCheck.h"

using namespace kvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckDecipher(Bytes(data, size), QStringLiteral("ключ"));
    return 0;
}
