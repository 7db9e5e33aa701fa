// Stand-in until the cipher lands.
#include "CryptMod.h"

namespace kvora {

bool EncryptFile(Dialogs&, const QString&, const QString&, const QString&) { return false; }
bool DecryptFile(Dialogs&, const QString&, const QString&, const QString&) { return false; }

} // namespace kvora
