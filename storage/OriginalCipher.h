#pragma once

#include "storage/Files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

class QIODevice;

namespace kvora {

class Dialogs;

// Added to every byte and key code before it is written in base 2. With 256 every value lies
// from 256 to 511, so every line of an enciphered file is nine digits long and its length says
// nothing about the byte. Files written with one value open only with the same value: never
// change it.
inline constexpr int CipherOffset = 256;
static_assert(CipherOffset > 0 && 255 + CipherOffset < 32768);

// Why a file is not enciphered with an empty password: there would be no key to open it with.
inline const QString EmptyPassword = QStringLiteral("Пароль не может быть пустым.");

// Base-2 text of n, most significant digit first, without leading zeros; "0" for 0 and for any
// negative n.
QString NumberToBits(qint16 n);
// The sum of every digit's value times 2 to the power of its place from the right; any other
// character counts as 0. Empty when the sum does not fit a 32-bit signed integer.
std::optional<qint32> BitsToNumber(QStringView text);

// The line of base-2 digits that enciphers the byte plain with the key code key (a password
// character's Windows-1251 code).
QString EncryptChar(quint8 plain, quint8 key);
// The byte that line (without its line break) enciphers with the key code key; empty when its
// value lies outside 0 to 255.
std::optional<quint8> DecryptChar(QStringView line, quint8 key);

// The enciphered lines of plain under the key of password (its Windows-1251 codes) written to
// out. Empty on success, otherwise the reason of the failure.
std::optional<QString> EncipherLines(QByteArrayView plain, QIODevice& out, const QString& password);
// The plain bytes that the enciphered lines read from in, to its end, hold under the key of
// password, read a chunk at a time into memory. Empty when a line lies outside 0 to 255 or in
// fails to read.
std::optional<QByteArray> DecipherLines(QIODevice& in, const QString& password);

// Says that a protected file could not be written, and why.
void ReportCipherFailure(Dialogs& dialogs, const QString& reason);
// Writes the enciphered form of plain, held in memory, to target, through a temporary file made
// for its owner alone that replaces target only once it is complete; the temporaries a killed
// save left go first. An empty password is refused before anything is written. Empty on success,
// otherwise the reason of the failure; target is then as it was.
std::optional<QString> WriteEnciphered(QByteArrayView plain, const QString& target,
                                       const QString& password, const SafeWriting& how = {});
// WriteEnciphered, saying why when it fails. False after a failure it has reported.
bool EncryptFile(Dialogs& dialogs, QByteArrayView plain, const QString& target,
                 const QString& password);
// The plain form of the enciphered file source, deciphered into memory only, so no plain text
// of a protected file ever reaches the disk. Anything but a regular file is refused unread.
// Empty after a failure it has already reported.
std::optional<QByteArray> DecryptFile(Dialogs& dialogs, const QString& source,
                                      const QString& password);

} // namespace kvora
