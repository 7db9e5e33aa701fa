#pragma once

#include "core/SealCosts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace kvora {

class Dialogs;

// The sealed format of a protected file, a binary file laid out as follows:
//
//   offset  bytes  what
//        0     15  "KVORA-SEALED-1" and LF
//       15      1  the layout's version: 1
//       16     16  the Argon2id salt
//       32      4  the memory cost in KiB, little-endian
//       36      4  the iterations, little-endian
//       40     24  the nonce
//       64    n+16 the data file's text (n bytes, as the writer makes it) sealed with
//                  XChaCha20-Poly1305 (IETF), its 16-byte tag last
//
// The 32-byte key is derived from the password's UTF-8 bytes by Argon2id (version 1.3) with the
// salt and costs of the file. The first 64 bytes are bound to the sealed text as associated data,
// so a change to any byte of the file makes it refuse to open. A fresh salt and nonce are drawn
// for every save.
inline constexpr char SealedSignature[] = "KVORA-SEALED-1\n";
inline constexpr int SealedVersion = 1;
inline constexpr qsizetype SealedHeaderSize = 64;
inline constexpr qsizetype SealedTagSize = 16;

// The largest costs a file may ask for: a damaged one beyond them is refused unread rather than
// allowed to fill gigabytes or hold the program up for minutes. Four times the memory and six
// times the passes the program uses today leave room for later versions.
inline constexpr SealCosts MaxSealCosts{512 * 1024, 32};
static_assert(DefaultSealCosts.memoryKiB <= MaxSealCosts.memoryKiB &&
              DefaultSealCosts.iterations <= MaxSealCosts.iterations);

// Why no key came out of a password: the memory the costs ask for could not be had.
inline const QString KeyFailure =
    QStringLiteral("Не хватает памяти, чтобы получить ключ из пароля.");

// True when bytes begin as a sealed file does. A file of the original cipher holds only digits
// and line breaks, so it never does.
bool IsSealed(QByteArrayView bytes);

// A derived key, wiped from memory when it goes.
class SealKey
{
public:
    static constexpr int Size = 32;

    SealKey() = default;
    SealKey(const SealKey&) = delete;
    SealKey& operator=(const SealKey&) = delete;
    ~SealKey();

    unsigned char* data() { return m_bytes.data(); }
    const unsigned char* data() const { return m_bytes.data(); }

private:
    std::array<unsigned char, Size> m_bytes{};
};

// Derives the key of password with the 16-byte salt at the given costs, the one slow step of
// sealing and opening. False when it cannot (KeyFailure says why).
bool DeriveSealKey(const QString& password, QByteArrayView salt, SealCosts costs, SealKey& key);

// plain sealed under password, with a fresh salt and nonce and the key derived at costs. Empty
// when the key cannot be derived.
std::optional<QByteArray> Seal(QByteArrayView plain, const QString& password, SealCosts costs);

enum class UnsealFailure
{
    None,
    // Not laid out as a sealed file this program reads: too short, another version, or costs
    // outside what any version asks for.
    Damaged,
    // The tag does not match: a wrong password, or a byte changed since the file was sealed.
    // Nothing tells the two apart.
    Refused,
    // The key could not be derived (KeyFailure).
    NoKey,
};

struct Unsealed
{
    UnsealFailure failure = UnsealFailure::None;
    QByteArray plain; // the text sealed in the file, when failure is None
};

// The text the sealed file held in file, opened with password. Costs beyond limits count as
// damage.
Unsealed Unseal(QByteArrayView file, const QString& password, SealCosts limits = MaxSealCosts);

// True when the file at path is a regular file that begins as a sealed file does.
bool IsSealedFile(const QString& path);

// Writes plain sealed under password to target, for its owner alone, through a temporary file
// that replaces target only once it is complete. An empty password is refused before anything is
// written. sealed, when given, runs once the text is sealed and before it is written, the slow key
// derivation then over. False after a failure it has already reported; target is then as it was.
bool SealFile(Dialogs& dialogs, QByteArrayView plain, const QString& target,
              const QString& password, SealCosts costs, const std::function<void()>& sealed = {});

} // namespace kvora
