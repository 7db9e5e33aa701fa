#include "storage/OriginalCipher.h"

#include "core/AppState.h"
#include "core/Dialogs.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvora {
namespace {

constexpr qint64 ChunkSize = 64 * 1024;
// Digits of the longest line: the largest byte plus the offset.
constexpr int MaxDigits = std::bit_width(unsigned(255 + CipherOffset));
// When the offset has as many digits as the largest byte plus the offset, every line has
// MaxDigits digits and meets all of the key's digits.
constexpr bool UniformLines = std::bit_width(unsigned(CipherOffset)) == MaxDigits;
// The writer and the fast reader rely on it.
static_assert(UniformLines);
constexpr int LineBytes = MaxDigits + 2; // with its CR LF
static_assert(LineBytes <= 16);

// The key is the password's Windows-1251 codes, exactly as the data file stores it; a
// character the code page cannot hold counts as "?".
QByteArray KeyCodes(const QString& password)
{
    return EncodeText(password);
}

// The key's digits that meet a line of n digits: its leading n digits when it is longer, and
// all of them with zeros in front otherwise.
unsigned AlignedKey(quint8 key, qint64 n)
{
    const unsigned k = key + CipherOffset;
    const int length = std::bit_width(k);
    return length > n ? k >> (length - n) : k;
}

// Writes the line of plain under key (digits only) at out and returns the end of it.
char* WriteLine(char* out, quint8 plain, quint8 key)
{
    const unsigned d = plain + CipherOffset;
    const int n = std::bit_width(d);
    const unsigned bits = d ^ AlignedKey(key, n);
    for (int i = n - 1; i >= 0; --i)
        *out++ = char('0' + ((bits >> i) & 1u));
    return out;
}

// Every value of MaxDigits digits as a line with its CR LF, padded to 16 bytes so that a line
// is copied with one store.
struct LineTable
{
    char line[1 << MaxDigits][16];
};

const LineTable& Lines()
{
    static const LineTable table = [] {
        LineTable t{};
        for (unsigned x = 0; x < (1u << MaxDigits); ++x) {
            for (int i = 0; i < MaxDigits; ++i)
                t.line[x][i] = char('0' + ((x >> (MaxDigits - 1 - i)) & 1u));
            t.line[x][MaxDigits] = '\r';
            t.line[x][MaxDigits + 1] = '\n';
        }
        return t;
    }();
    return table;
}

// The key's digits for a line of MaxDigits digits, for each character of the password.
std::vector<unsigned> FullLineKeys(const QByteArray& keys)
{
    std::vector<unsigned> aligned;
    aligned.reserve(size_t(keys.size()));
    for (const char key : keys)
        aligned.push_back(AlignedKey(quint8(key), MaxDigits));
    return aligned;
}

// Reads one enciphered line a character at a time, so a line costs no memory however long it
// is. Only the last digits meet the key's digits; the ones before them are summed as they come.
class LineDecoder
{
public:
    void add(uchar c)
    {
        const unsigned d = c >= '0' && c <= '9' ? c - '0' : 0;
        m_recent = m_recent << 4 | d;
        if (!m_overflow) {
            m_sum = m_sum * 2 + d;
            m_overflow = m_sum > SumLimit;
        }
        ++m_length;
    }
    void add(QChar c) { add(c.unicode() < 0x80 ? uchar(c.unicode()) : uchar(0)); }

    // Past the 32-bit range already, whatever the key and the digits still to come.
    bool overflowed() const { return m_overflow; }
    bool isEmpty() const { return m_length == 0; }

    std::optional<quint8> finish(quint8 key) const
    {
        if (m_overflow)
            return std::nullopt;
        const unsigned aligned = AlignedKey(key, m_length);
        const int keyed = int(std::min<qint64>(m_length, std::bit_width(aligned)));
        qint64 value = m_sum;
        for (int place = 0; place < keyed; ++place) {
            const qint64 d = (m_recent >> (4 * place)) & 0xF;
            const qint64 mixed = d ^ ((aligned >> place) & 1u);
            value += (mixed - d) << place;
        }
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
        value -= CipherOffset;
        if (value < 0 || value > 255)
            return std::nullopt;
        return quint8(value);
    }

private:
    static_assert(MaxDigits <= 16, "the last 16 digits must cover the key");
    // Far enough above the 32-bit range that the key's few digits cannot bring a sum back.
    static constexpr qint64 SumLimit = qint64(1) << 40;

    quint64 m_recent = 0; // the last 16 digit values, four bits each, the newest lowest
    qint64 m_sum = 0;
    qint64 m_length = 0;
    bool m_overflow = false;
};

// Empty on success, otherwise the reason of the failure.
std::optional<QString> EncipherStream(QByteArrayView plain, QIODevice& out, const QByteArray& keys)
{
    // Room for a whole 16-byte store past the last line.
    QByteArray lines(ChunkSize * LineBytes + 16, Qt::Uninitialized);
    const LineTable& table = Lines();
    const std::vector<unsigned> lineKeys = FullLineKeys(keys);
    const qsizetype keyCount = keys.size();
    qsizetype keyIndex = 0;
    for (qsizetype done = 0; done < plain.size();) {
        const qsizetype count = std::min<qsizetype>(ChunkSize, plain.size() - done);
        const uchar* const bytes = reinterpret_cast<const uchar*>(plain.data() + done);
        char* end = lines.data();
        for (qsizetype i = 0; i < count; ++i) {
            const unsigned x = (bytes[i] + CipherOffset) ^ lineKeys[size_t(keyIndex)];
            std::memcpy(end, table.line[x], 16);
            end += LineBytes;
            if (++keyIndex == keyCount)
                keyIndex = 0;
        }
        if (!WriteAll(out, QByteArrayView(lines.constData(), end)))
            return out.errorString();
        done += count;
    }
    return std::nullopt;
}

// Empty on success, otherwise the reason of the failure. The target is replaced only by its
// complete new form, made for its owner alone before a line is in it.
std::optional<QString> Encipher(QByteArrayView plain, const QString& target, const QByteArray& keys,
                                const SafeWriting& how)
{
    QString error;
    if (WriteOwnerOnlyFileSafely(
            target, [&](QIODevice& out) { return !EncipherStream(plain, out, keys); }, error, how))
        return std::nullopt;
    return error;
}

// Lines as this program writes them (nine digits of 0 and 1, then CR LF) are by far the most
// common, and are read without the digit-by-digit steps: for such lines the exclusive or of
// the digits is the bitwise one.
constexpr int UsualLineBytes = 11;
constexpr bool UsualLinesOnly = UniformLines && MaxDigits == 9;
static_assert(UsualLinesOnly);

constexpr unsigned ReverseNine(unsigned bits)
{
    unsigned reversed = 0;
    for (int i = 0; i < 9; ++i)
        reversed |= ((bits >> i) & 1u) << (8 - i);
    return reversed;
}

// The password's keys as they meet a usual line, forwards and bit-reversed, repeated so that 16
// lines in a row never need to wrap round to the first character.
struct FastKeys
{
    explicit FastKeys(const QByteArray& keys) : count(keys.size())
    {
        for (qsizetype i = 0; i < count + 16; ++i) {
            const unsigned key = AlignedKey(quint8(keys[i % count]), 9);
            forward.push_back(quint16(key));
            reversed.push_back(quint16(ReverseNine(key)));
        }
    }
    qsizetype count;
    std::vector<quint16> forward;
    std::vector<quint16> reversed;
};

#if defined(__SSE2__)
// Sixteen usual lines take 176 bytes, eleven 16-byte loads. What each byte must be: a digit
// (any byte equal to "0" once its lowest bit is cleared), CR or LF.
struct alignas(16) BlockPattern
{
    uchar mask[176];
    uchar want[176];
};

constexpr BlockPattern MakeBlockPattern()
{
    BlockPattern pattern{};
    for (int i = 0; i < 176; ++i) {
        const int place = i % UsualLineBytes;
        pattern.mask[i] = place < 9 ? 0xFE : 0xFF;
        pattern.want[i] = place < 9 ? '0' : place == 9 ? '\r' : '\n';
    }
    return pattern;
}

constexpr BlockPattern UsualBlock = MakeBlockPattern();

// The byte of a line from its nine digits bit-reversed and keyed, or -1 out of range.
struct ReversedBytes
{
    qint16 byte[512];
};

constexpr ReversedBytes MakeReversedBytes()
{
    ReversedBytes table{};
    for (unsigned r = 0; r < 512; ++r) {
        const unsigned bits = ReverseNine(r);
        table.byte[r] = qint16(bits >= unsigned(CipherOffset) ? int(bits) - CipherOffset : -1);
    }
    return table;
}

constexpr ReversedBytes ByteOfReversed = MakeReversedBytes();

// 1 after sixteen usual lines at p, 0 when the 176 bytes are not sixteen usual lines, -1 when
// one of them lies out of range.
int DecipherSixteenLines(const char* p, const quint16* reversedKeys, char* out)
{

    __m128i bad = _mm_setzero_si128();
    quint64 digits[3] = {0, 0, 0}; // the lowest bit of every byte, the first byte lowest
    // Unrolled, so that the digit words stay in registers.
#pragma GCC unroll 11
    for (int i = 0; i < 11; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i mask =
            _mm_load_si128(reinterpret_cast<const __m128i*>(UsualBlock.mask + 16 * i));
        const __m128i want =
            _mm_load_si128(reinterpret_cast<const __m128i*>(UsualBlock.want + 16 * i));
        bad = _mm_or_si128(bad, _mm_xor_si128(_mm_and_si128(v, mask), want));
        const quint64 low = unsigned(_mm_movemask_epi8(_mm_slli_epi16(v, 7)));
        digits[i / 4] |= low << (16 * (i % 4));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) != 0xFFFF)
        return 0;
    int failed = 0;
#pragma GCC unroll 16
    for (int j = 0; j < 16; ++j) {
        const int at = UsualLineBytes * j;
        const int shift = at % 64;
        quint64 word = digits[at / 64] >> shift;
        if (shift > 64 - 9)
            word |= digits[at / 64 + 1] << (64 - shift);
        const int value = ByteOfReversed.byte[(unsigned(word) & 0x1FFu) ^ reversedKeys[j]];
        failed |= value;
        out[j] = char(value);
    }
    return failed < 0 ? -1 : 1;
}
#endif

// Reads usual lines from data while they last and puts their bytes at out + filled. The
// bytes read, or -1 when a line lies out of range.
qint64 DecipherUsualLines(const char* data, qint64 size, const FastKeys& keys, qsizetype& keyIndex,
                          char* out, qsizetype& filled)
{
    // Copies of the positions, so that they stay in registers.
    qint64 at = 0;
    qsizetype k = keyIndex;
    qsizetype f = filled;
#if defined(__SSE2__)
    while (size - at >= 16 * UsualLineBytes) {
        const int result = DecipherSixteenLines(data + at, keys.reversed.data() + k, out + f);
        if (result < 0)
            return -1;
        if (result == 0)
            break;
        at += 16 * UsualLineBytes;
        f += 16;
        k = (k + 16) % keys.count;
    }
#endif
    while (size - at >= UsualLineBytes) {
        const char* p = data + at;
        const quint64 eight = qFromLittleEndian<quint64>(p);
        const quint32 tail = qFromLittleEndian<quint32>(p + 7);
        if ((eight & 0xFEFEFEFEFEFEFEFEull) != 0x3030303030303030ull ||
            (tail & 0xFFFFFE00u) != 0x0A0D3000u)
            break;
        const unsigned high =
            unsigned(((eight & 0x0101010101010101ull) * 0x8040201008040201ull) >> 56);
        const unsigned bits = (high << 1 | unsigned(p[8] & 1)) ^ keys.forward[size_t(k)];
        // Nine digits lie in range exactly when the first one is set.
        if (bits >> 8 != 1)
            return -1;
        out[f++] = char(bits - CipherOffset);
        if (++k == keys.count)
            k = 0;
        at += UsualLineBytes;
    }
    keyIndex = k;
    filled = f;
    return at;
}

// Lines end at CR, an LF right after it being part of the line end; a lone LF belongs to its
// line, as for every text file the program reads.
bool DecipherStream(QIODevice& in, QByteArray& plain, const QByteArray& keys)
{
    // Without a key character only a file without lines deciphers.
    if (keys.isEmpty()) {
        char c;
        return in.read(&c, 1) == 0;
    }
    // A file of the usual lines gives a byte for every eleven it holds.
    if (!in.isSequential())
        plain.reserve(in.size() / UsualLineBytes + ChunkSize + 1);
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    char* plainData = nullptr;
    qsizetype filled = 0;
    qsizetype keyIndex = 0;
    const qsizetype keyCount = keys.size();
    const char* const keyData = keys.constData();
    const FastKeys fastKeys(keys);
    const auto put = [&](quint8 byte) {
        plainData[filled++] = char(byte);
        if (++keyIndex == keyCount)
            keyIndex = 0;
    };
    LineDecoder line;
    const auto endLine = [&] {
        const std::optional<quint8> byte = line.finish(quint8(keyData[keyIndex]));
        if (!byte)
            return false;
        put(*byte);
        line = LineDecoder();
        return true;
    };

    bool afterCr = false;
    for (;;) {
        const qint64 got = in.read(chunk.data(), ChunkSize);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        // Every character read gives at most one byte, and a last line without a break one more.
        if (plain.size() < filled + got + 1)
            plain.resize(filled + got + 1);
        plainData = plain.data();
        const char* const data = chunk.constData();
        for (qint64 i = 0; i < got;) {
            if (line.isEmpty()) {
                const qint64 usual =
                    DecipherUsualLines(data + i, got - i, fastKeys, keyIndex, plainData, filled);
                if (usual < 0)
                    return false;
                if (usual > 0) {
                    i += usual;
                    afterCr = false;
                    continue;
                }
            }
            const uchar c = uchar(data[i++]);
            if (c == '\r') {
                if (!endLine())
                    return false;
                afterCr = true;
            } else if (c == '\n' && afterCr) {
                afterCr = false;
            } else {
                afterCr = false;
                line.add(c);
                if (line.overflowed())
                    return false;
            }
        }
    }
    if (!line.isEmpty() && !endLine())
        return false;
    plain.resize(filled);
    return true;
}

} // namespace

QString NumberToBits(qint16 n)
{
    if (n <= 0)
        return QStringLiteral("0");
    const unsigned value = unsigned(n);
    QString bits;
    for (int i = std::bit_width(value) - 1; i >= 0; --i)
        bits.append(QLatin1Char((value >> i) & 1u ? '1' : '0'));
    return bits;
}

std::optional<qint32> BitsToNumber(QStringView text)
{
    // Every term is at least 0, so a partial sum past the range stays past it.
    qint64 sum = 0;
    for (const QChar c : text) {
        const int d = c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
        sum = sum * 2 + d;
        if (sum > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(sum);
}

QString EncryptChar(quint8 plain, quint8 key)
{
    char digits[MaxDigits];
    const char* end = WriteLine(digits, plain, key);
    return QString::fromLatin1(digits, end - digits);
}

std::optional<quint8> DecryptChar(QStringView line, quint8 key)
{
    LineDecoder decoder;
    for (const QChar c : line)
        decoder.add(c);
    return decoder.finish(key);
}

std::optional<QString> EncipherLines(QByteArrayView plain, QIODevice& out, const QString& password)
{
    const QByteArray keys = KeyCodes(password);
    if (keys.isEmpty())
        return EmptyPassword;
    return EncipherStream(plain, out, keys);
}

std::optional<QByteArray> DecipherLines(QIODevice& in, const QString& password)
{
    QByteArray plain;
    if (!DecipherStream(in, plain, KeyCodes(password)))
        return std::nullopt;
    return plain;
}

void ReportCipherFailure(Dialogs& dialogs, const QString& reason)
{
    dialogs.message(QStringLiteral("Ошибка при шифровании файла!") + CrLf2 + reason,
                    MsgIcon::Critical);
}

std::optional<QString> WriteEnciphered(QByteArrayView plain, const QString& target,
                                       const QString& password, const SafeWriting& how)
{
    const QByteArray keys = KeyCodes(password);
    // Refused before the target is opened, so the data file on disk stays as it was.
    return keys.isEmpty() ? EmptyPassword : Encipher(plain, target, keys, how);
}

bool EncryptFile(Dialogs& dialogs, QByteArrayView plain, const QString& target,
                 const QString& password)
{
    if (const std::optional<QString> failure = WriteEnciphered(plain, target, password)) {
        ReportCipherFailure(dialogs, *failure);
        return false;
    }
    return true;
}

std::optional<QByteArray> DecryptFile(Dialogs& dialogs, const QString& source,
                                      const QString& password)
{
    QFile in(source);
    QString ignored;
    std::optional<QByteArray> plain;
    if (OpenRegularFile(in, ignored))
        plain = DecipherLines(in, password);
    if (!plain) {
        dialogs.message(QStringLiteral("Ошибка при декодировании файла!") + CrLf2 +
                            QStringLiteral("Убедитесь в правильности пароля."),
                        MsgIcon::Exclamation);
    }
    return plain;
}

} // namespace kvora
