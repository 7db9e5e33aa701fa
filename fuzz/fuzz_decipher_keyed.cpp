// The decipherer on any bytes with a password taken from them: the first byte gives its length
// (0 to 16), the bytes after it the password's characters in Windows-1251, and the rest is the
// enciphered file.

#include "DecipherCheck.h"

using namespace kvora;
using namespace kvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = Bytes(data, size);
    const qsizetype length = std::min<qsizetype>(uchar(bytes.at(0)) % 17, bytes.size() - 1);
    CheckDecipher(bytes.mid(1 + length), DecodeText(bytes.mid(1, length)));
    return 0;
}
