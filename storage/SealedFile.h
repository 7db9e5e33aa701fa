#pragma once

#include "core/SealCosts.h"
#include "storage/Files.h"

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
//       15      1  the layout's version: 2
//       16     16  the Argon2id salt
//       32      4  the memory cost in KiB, little-endian
//       36      4  the iterations, little-endian
//       40     24  the nonce
//       64     32  the key check: BLAKE2b-256 of bytes 0-63 keyed with the check subkey
//       96    n+16 the data file's text (n bytes, as the writer makes it) sealed with
//                  XChaCha20-Poly1305 (IETF) under the text subkey, its 16-byte tag last
//
// The 32-byte file key is derived from the password's UTF-8 bytes by Argon2id (version 1.3) with
// the salt and costs of the file; the two subkeys come from it by libsodium's key derivation
// (BLAKE2b) with the context "KvoraKey", the check subkey as number 1 and the text subkey as
// number 2. The first 96 bytes are bound to the sealed text as associated data, so a change to
// any byte of the file makes it refuse to open. The key check tells a wrong password (the check
// fails) from a damaged file (the check passes, the text does not). A fresh salt and nonce are
// drawn for every save.
//
// Version 1, which earlier versions wrote, has no key check: its sealed text follows the nonce at
// offset 64, sealed under the file key itself with the first 64 bytes as associated data. It
// still opens, and is saved as version 2.
inline constexpr char SealedSignature[] = "KVORA-SEALED-1\n";
inline constexpr int SealedVersion = 2;
inline constexpr qsizetype SealedHeaderSize = 96;
inline constexpr qsizetype SealedTagSize = 16;

// Whether a file's costs are ones this program derives a key at: at most four times its own
// memory, and at most four times its own work (memory times passes), so that no file, damaged or
// made to, can fill gigabytes or hold the program for much longer than its own files do.
bool CostsAccepted(SealCosts costs, SealCosts own = DefaultSealCosts);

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

// Runs the slow key derivation and returns once it is over: the program runs it on a worker
// thread while its windows stay drawn. Without one it runs on the calling thread.
using KeyRunner = std::function<void(const std::function<void()>& derive)>;

// Derives the key of password with the 16-byte salt at the given costs, the one slow step of
// sealing and opening. False when it cannot (KeyFailure says why).
bool DeriveSealKey(const QString& password, QByteArrayView salt, SealCosts costs, SealKey& key);

// plain sealed under password, with a fresh salt and nonce and the key derived at costs through
// run. Empty when the key cannot be derived.
std::optional<QByteArray> Seal(QByteArrayView plain, const QString& password, SealCosts costs,
                               const KeyRunner& run = {});

enum class UnsealFailure
{
    None,
    // Not laid out as a sealed file this program reads: too short, another version, or costs
    // this program does not accept.
    Damaged,
    // The password is not the file's: the key check failed (or, in version 1, the tag; there a
    // byte changed since the file was sealed looks just the same).
    Refused,
    // The password is right, but the sealed text was changed or damaged since it was sealed.
    Corrupted,
    // The key could not be derived (KeyFailure).
    NoKey,
};

struct Unsealed
{
    UnsealFailure failure = UnsealFailure::None;
    QByteArray plain; // the text sealed in the file, when failure is None
};

// The text the sealed file held in file, opened with password, its key derived through run. Costs
// that CostsAccepted refuses against own count as damage, found before any memory is taken.
Unsealed Unseal(QByteArrayView file, const QString& password, SealCosts own = DefaultSealCosts,
                const KeyRunner& run = {});

// Overwrites the bytes of a plain text with zeros once it is used, so that the budget does not
// linger in freed memory. bytes must hold its buffer alone: a shared one would be copied first.
void WipeBytes(QByteArray& bytes);

// True when the file at path is a regular file that begins as a sealed file does.
bool IsSealedFile(const QString& path);

// Writes plain sealed under password to target, for its owner alone, through a temporary file
// that replaces target only once it is complete. An empty password is refused before anything is
// written. sealed, when given, runs once the text is sealed and before it is written, the slow key
// derivation then over; run runs that derivation. Empty on success, otherwise the reason of the
// failure; target is then as it was.
std::optional<QString> WriteSealed(QByteArrayView plain, const QString& target,
                                   const QString& password, SealCosts costs,
                                   const std::function<void()>& sealed = {},
                                   const KeyRunner& run = {}, const SafeWriting& how = {});
// WriteSealed, saying why when it fails. False after a failure it has reported.
bool SealFile(Dialogs& dialogs, QByteArrayView plain, const QString& target,
              const QString& password, SealCosts costs, const std::function<void()>& sealed = {},
              const KeyRunner& run = {});

} // namespace kvora
