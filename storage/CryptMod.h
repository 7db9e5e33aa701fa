#pragma once

#include <QString>

namespace kvora {

class Dialogs;

// Writes the enciphered form of the plain file source to target. False after a failure it has
// already reported; target is then as it was.
bool EncryptFile(Dialogs& dialogs, const QString& source, const QString& target,
                 const QString& password);
// Writes the plain form of the enciphered file source to target. False after a failure it has
// already reported.
bool DecryptFile(Dialogs& dialogs, const QString& source, const QString& target,
                 const QString& password);

} // namespace kvora
