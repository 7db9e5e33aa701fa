#include "storage/SealedFile.h"

#include "core/AppState.h"
#include "core/Dialogs.h"
#include "storage/CryptMod.h"
#include "storage/Files.h"

#include <QtEndian>
#include <cstring>
#include <sodium.h>

namespace kvora {

namespace {

constexpr qsizetype SignatureSize = sizeof SealedSignature - 1;
constexpr qsizetype VersionAt = SignatureSize;
constexpr qsizetype SaltAt = VersionAt + 1;
constexpr qsizetype SaltSize = crypto_pwhash_SALTBYTES;
constexpr qsizetype MemoryAt = SaltAt + SaltSize;
constexpr qsizetype IterationsAt = MemoryAt + 4;
constexpr qsizetype NonceAt = IterationsAt + 4;
constexpr qsizetype NonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
static_assert(NonceAt + NonceSize == SealedHeaderSize);
static_assert(SealedTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(SealKey::Size == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

// The least costs Argon2id takes.
constexpr SealCosts MinSealCosts{crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024,
                                 crypto_pwhash_argon2id_OPSLIMIT_MIN};

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool CostsWithin(SealCosts costs, SealCosts limits)
{
    return costs.memoryKiB >= MinSealCosts.memoryKiB && costs.memoryKiB <= limits.memoryKiB &&
           costs.iterations >= MinSealCosts.iterations && costs.iterations <= limits.iterations;
}

const unsigned char* Bytes(QByteArrayView bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Bytes(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

} // namespace

bool IsSealed(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(SealedSignature, SignatureSize));
}

SealKey::~SealKey()
{
    sodium_memzero(m_bytes.data(), m_bytes.size());
}

bool DeriveSealKey(const QString& password, QByteArrayView salt, SealCosts costs, SealKey& key)
{
    if (!SodiumReady() || salt.size() != SaltSize)
        return false;
    QByteArray secret = password.toUtf8();
    const bool derived =
        crypto_pwhash(key.data(), SealKey::Size, secret.constData(), quint64(secret.size()),
                      Bytes(salt), costs.iterations, size_t(costs.memoryKiB) * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) == 0;
    sodium_memzero(secret.data(), size_t(secret.size()));
    return derived;
}

std::optional<QByteArray> Seal(QByteArrayView plain, const QString& password, SealCosts costs)
{
    if (!SodiumReady())
        return std::nullopt;
    QByteArray file(SealedHeaderSize + plain.size() + SealedTagSize, Qt::Uninitialized);
    unsigned char* const out = Bytes(file);
    std::memcpy(out, SealedSignature, SignatureSize);
    out[VersionAt] = SealedVersion;
    randombytes_buf(out + SaltAt, SaltSize);
    qToLittleEndian(costs.memoryKiB, out + MemoryAt);
    qToLittleEndian(costs.iterations, out + IterationsAt);
    randombytes_buf(out + NonceAt, NonceSize);

    SealKey key;
    if (!DeriveSealKey(password, QByteArrayView(file).sliced(SaltAt, SaltSize), costs, key))
        return std::nullopt;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out + SealedHeaderSize, nullptr, Bytes(plain),
                                               quint64(plain.size()), out, SealedHeaderSize,
                                               nullptr, out + NonceAt, key.data());
    return file;
}

Unsealed Unseal(QByteArrayView file, const QString& password, SealCosts limits)
{
    if (file.size() < SealedHeaderSize + SealedTagSize || !IsSealed(file) ||
        uchar(file[VersionAt]) != SealedVersion)
        return {UnsealFailure::Damaged, {}};
    const unsigned char* const in = Bytes(file);
    const SealCosts costs{qFromLittleEndian<quint32>(in + MemoryAt),
                          qFromLittleEndian<quint32>(in + IterationsAt)};
    if (!CostsWithin(costs, limits))
        return {UnsealFailure::Damaged, {}};

    SealKey key;
    if (!DeriveSealKey(password, file.sliced(SaltAt, SaltSize), costs, key))
        return {UnsealFailure::NoKey, {}};
    const qsizetype sealedSize = file.size() - SealedHeaderSize;
    QByteArray plain(sealedSize - SealedTagSize, Qt::Uninitialized);
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(Bytes(plain), nullptr, nullptr,
                                                   in + SealedHeaderSize, quint64(sealedSize), in,
                                                   SealedHeaderSize, in + NonceAt, key.data()) != 0)
        return {UnsealFailure::Refused, {}};
    return {UnsealFailure::None, plain};
}

bool IsSealedFile(const QString& path)
{
    const std::optional<QByteArray> start = ReadFileStart(path, SignatureSize);
    return start && IsSealed(*start);
}

bool SealFile(Dialogs& dialogs, QByteArrayView plain, const QString& target,
              const QString& password, SealCosts costs, const std::function<void()>& sealed)
{
    std::optional<QString> failure;
    // Refused before the target is opened, so the data file on disk stays as it was.
    if (password.isEmpty()) {
        failure = EmptyPassword;
    } else if (const std::optional<QByteArray> file = Seal(plain, password, costs)) {
        if (sealed)
            sealed();
        QString error;
        if (!WriteOwnerOnlyFileSafely(target, *file, error))
            failure = error;
    } else {
        failure = KeyFailure;
    }
    if (failure) {
        ReportCipherFailure(dialogs, *failure);
        return false;
    }
    return true;
}

} // namespace kvora
