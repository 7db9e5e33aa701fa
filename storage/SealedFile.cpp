/*
 * Seals bytes under a password with libsodium, and opens them again. Argon2id turns the password
 * into a file key, using the salt and costs stored in the header. Two subkeys are derived from
 * that key: one keys a check over the header, the other encrypts the text with XChaCha20-Poly1305,
 * with the whole header as associated data. Unseal also opens version 1 files, which have no check
 * and use the file key directly. Key derivation can run through a KeyRunner.
 */
#include "storage/SealedFile.h"

#include "core/AppState.h"
#include "core/Dialogs.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"

#include <QtEndian>
#include <cstring>
#include <sodium.h>

namespace kvora {

namespace {

// The signature's terminating null is not part of the file.
constexpr qsizetype SignatureSize = sizeof SealedSignature - 1;
constexpr qsizetype VersionAt = SignatureSize;
constexpr qsizetype SaltAt = VersionAt + 1;
constexpr qsizetype SaltSize = crypto_pwhash_SALTBYTES;
constexpr qsizetype MemoryAt = SaltAt + SaltSize;
// The memory cost (KiB) and the iteration count are each stored as 4 little-endian bytes.
constexpr qsizetype IterationsAt = MemoryAt + 4;
constexpr qsizetype NonceAt = IterationsAt + 4;
constexpr qsizetype NonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// The part of the header the key check covers, and all a version 1 header holds.
constexpr qsizetype CheckedSize = NonceAt + NonceSize;
constexpr qsizetype CheckAt = CheckedSize;
constexpr qsizetype CheckSize = 32;
// The check ends exactly where the header does, so the ciphertext follows it directly.
static_assert(CheckAt + CheckSize == SealedHeaderSize);
static_assert(SealedTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(SealKey::Size == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(SealKey::Size == crypto_kdf_KEYBYTES);
constexpr int FirstVersion = 1;

// The context and numbers of the two subkeys a file key yields.
constexpr char SubkeyContext[crypto_kdf_CONTEXTBYTES + 1] = "KvoraKey";
// The subkey numbers must differ, or the check key and the text key would be the same.
constexpr quint64 CheckSubkey = 1;
constexpr quint64 TextSubkey = 2;

// The least costs Argon2id takes.
constexpr SealCosts MinSealCosts{crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024,
                                 crypto_pwhash_argon2id_OPSLIMIT_MIN};

bool SodiumReady()
{
    // Runs once. If it fails, every later call that needs libsodium fails too.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* Bytes(QByteArrayView bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Bytes(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// The key derivation through run, or here when there is none.
bool DeriveThrough(const KeyRunner& run, const QString& password, QByteArrayView salt,
                   SealCosts costs, SealKey& key)
{
    bool derived = false;
    const std::function<void()> derive = [&] {
        // The runner must have called derive by the time it returns. Otherwise derived stays false
        // and the derivation counts as failed.
        derived = DeriveSealKey(password, salt, costs, key);
    };
    if (run)
        run(derive);
    else
        derive();
    return derived;
}

void DeriveSubkey(const SealKey& fileKey, quint64 number, SealKey& subkey)
{
    crypto_kdf_derive_from_key(subkey.data(), SealKey::Size, number, SubkeyContext, fileKey.data());
}

// The key check of a version 2 header: its first CheckedSize bytes keyed with the check subkey.
std::array<unsigned char, CheckSize> KeyCheck(const unsigned char* header, const SealKey& fileKey)
{
    SealKey checkKey;
    DeriveSubkey(fileKey, CheckSubkey, checkKey);
    std::array<unsigned char, CheckSize> check{};
    // Covers the signature, version, salt, costs and nonce, so a change to any of them changes the
    // check.
    crypto_generichash(check.data(), check.size(), header, CheckedSize, checkKey.data(),
                       SealKey::Size);
    return check;
}

// The sealed text after a header of headerSize bytes, opened with key; Corrupted (or, for
// version 1, Refused) when its tag does not match. The buffer of a failed opening is wiped.
Unsealed OpenSealedText(QByteArrayView file, qsizetype headerSize, const SealKey& key,
                        UnsealFailure onMismatch)
{
    const unsigned char* const in = Bytes(file);
    // Includes the tag. Unseal has made sure the file is at least header plus tag, so the plain
    // size is never negative.
    const qsizetype sealedSize = file.size() - headerSize;
    QByteArray plain(sealedSize - SealedTagSize, Qt::Uninitialized);
    // The header is the associated data, so a changed header fails the tag. For version 1 the
    // header is only CheckedSize bytes.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(Bytes(plain), nullptr, nullptr, in + headerSize,
                                                   quint64(sealedSize), in, quint64(headerSize),
                                                   in + NonceAt, key.data()) != 0) {
        WipeBytes(plain);
        return {onMismatch, {}};
    }
    return {UnsealFailure::None, plain};
}

} // namespace

bool CostsAccepted(SealCosts costs, SealCosts own)
{
    // Computed in 64 bits, since memory KiB times iterations can overflow 32 bits.
    const quint64 work = quint64(costs.memoryKiB) * costs.iterations;
    const quint64 ownWork = quint64(own.memoryKiB) * own.iterations;
    // Own costs of 65536 KiB and 3 iterations accept at most 262144 KiB and a total work of
    // 786432. A damaged header therefore cannot make the derivation cost far more than the
    // program's own settings.
    return costs.memoryKiB >= MinSealCosts.memoryKiB &&
           costs.iterations >= MinSealCosts.iterations &&
           quint64(costs.memoryKiB) <= 4 * quint64(own.memoryKiB) && work <= 4 * ownWork;
}

bool IsSealed(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(SealedSignature, SignatureSize));
}

SealKey::~SealKey()
{
    // Every SealKey (file, check and text keys) is zeroed when it goes out of scope.
    sodium_memzero(m_bytes.data(), m_bytes.size());
}

bool DeriveSealKey(const QString& password, QByteArrayView salt, SealCosts costs, SealKey& key)
{
    if (!SodiumReady() || salt.size() != SaltSize)
        return false;
    // The password is fed in as UTF-8. This copy is zeroed after use.
    QByteArray secret = password.toUtf8();
    const bool derived =
        crypto_pwhash(key.data(), SealKey::Size, secret.constData(), quint64(secret.size()),
                      Bytes(salt), costs.iterations, size_t(costs.memoryKiB) * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) == 0;
    sodium_memzero(secret.data(), size_t(secret.size()));
    return derived;
}

std::optional<QByteArray> Seal(QByteArrayView plain, const QString& password, SealCosts costs,
                               const KeyRunner& run)
{
    if (!SodiumReady())
        return std::nullopt;
    // Plain text of 100 bytes gives SealedHeaderSize + 100 + 16 bytes.
    QByteArray file(SealedHeaderSize + plain.size() + SealedTagSize, Qt::Uninitialized);
    unsigned char* const out = Bytes(file);
    std::memcpy(out, SealedSignature, SignatureSize);
    out[VersionAt] = SealedVersion;
    // A fresh salt and nonce are drawn for each seal, so the same text sealed twice gives
    // different files.
    randombytes_buf(out + SaltAt, SaltSize);
    qToLittleEndian(costs.memoryKiB, out + MemoryAt);
    qToLittleEndian(costs.iterations, out + IterationsAt);
    randombytes_buf(out + NonceAt, NonceSize);

    SealKey fileKey;
    // The salt is read back from the header just written, so the key comes from exactly the stored
    // bytes.
    if (!DeriveThrough(run, password, QByteArrayView(file).sliced(SaltAt, SaltSize), costs,
                       fileKey))
        return std::nullopt;
    // Computed only after the salt, costs and nonce are written, since it covers them. It must be
    // stored before encryption, because the whole header, check included, is the associated data.
    const std::array<unsigned char, CheckSize> check = KeyCheck(out, fileKey);
    std::memcpy(out + CheckAt, check.data(), CheckSize);
    SealKey textKey;
    DeriveSubkey(fileKey, TextSubkey, textKey);
    crypto_aead_xchacha20poly1305_ietf_encrypt(out + SealedHeaderSize, nullptr, Bytes(plain),
                                               quint64(plain.size()), out, SealedHeaderSize,
                                               nullptr, out + NonceAt, textKey.data());
    return file;
}

Unsealed Unseal(QByteArrayView file, const QString& password, SealCosts own, const KeyRunner& run)
{
    // At least CheckedSize bytes are needed before the version, salt, costs and nonce can be read.
    if (file.size() < CheckedSize || !IsSealed(file))
        return {UnsealFailure::Damaged, {}};
    const int version = uchar(file[VersionAt]);
    // A version 1 header ends at the nonce; it has no check.
    const qsizetype headerSize = version == FirstVersion ? CheckedSize : SealedHeaderSize;
    if ((version != FirstVersion && version != SealedVersion) ||
        file.size() < headerSize + SealedTagSize)
        return {UnsealFailure::Damaged, {}};
    const unsigned char* const in = Bytes(file);
    const SealCosts costs{qFromLittleEndian<quint32>(in + MemoryAt),
                          qFromLittleEndian<quint32>(in + IterationsAt)};
    // The costs are checked before any derivation is started with them.
    if (!CostsAccepted(costs, own))
        return {UnsealFailure::Damaged, {}};

    SealKey fileKey;
    if (!DeriveThrough(run, password, file.sliced(SaltAt, SaltSize), costs, fileKey))
        return {UnsealFailure::NoKey, {}};
    if (version == FirstVersion)
        return OpenSealedText(file, headerSize, fileKey, UnsealFailure::Refused);
    const std::array<unsigned char, CheckSize> check = KeyCheck(in, fileKey);
    // A constant-time compare. A mismatch means a wrong password. So a tag mismatch under a key
    // that passed the check means damaged text (Corrupted).
    if (sodium_memcmp(check.data(), in + CheckAt, CheckSize) != 0)
        return {UnsealFailure::Refused, {}};
    SealKey textKey;
    DeriveSubkey(fileKey, TextSubkey, textKey);
    return OpenSealedText(file, headerSize, textKey, UnsealFailure::Corrupted);
}

void WipeBytes(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), size_t(bytes.size()));
}

bool IsSealedFile(const QString& path)
{
    // Only the signature's length is read from the file.
    const std::optional<QByteArray> start = ReadFileStart(path, SignatureSize);
    return start && IsSealed(*start);
}

std::optional<QString> WriteSealed(QByteArrayView plain, const QString& target,
                                   const QString& password, SealCosts costs,
                                   const std::function<void()>& sealed, const KeyRunner& run,
                                   const SafeWriting& how)
{
    // Refused before the target is opened, so the data file on disk stays as it was.
    if (password.isEmpty())
        return EmptyPassword;
    const std::optional<QByteArray> file = Seal(plain, password, costs, run);
    // Seal fails when libsodium cannot start or the key cannot be derived.
    if (!file)
        return KeyFailure;
    // Called once the slow key derivation and the encryption are done, before the file is written.
    if (sealed)
        sealed();
    QString error;
    if (!WriteOwnerOnlyFileSafely(target, *file, error, how))
        return error;
    return std::nullopt;
}

bool SealFile(Dialogs& dialogs, QByteArrayView plain, const QString& target,
              const QString& password, SealCosts costs, const std::function<void()>& sealed,
              const KeyRunner& run)
{
    // Writes with the default SafeWriting.
    if (const std::optional<QString> failure =
            WriteSealed(plain, target, password, costs, sealed, run)) {
        ReportCipherFailure(dialogs, *failure);
        return false;
    }
    return true;
}

} // namespace kvora
