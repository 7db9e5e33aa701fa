#include "storage/DataFileFormat.h"

#include "core/CodePage.h"
#include "core/HistoryKind.h"
#include "core/Numbers.h"
#include "core/RegularPayments.h"
#include "core/UserData.h"
#include "storage/Files.h"
#include "storage/Prefault.h"
#include "storage/SectionReader.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvora {

namespace {

constexpr char16_t FirstLetter = 0x0410;
constexpr int LetterShift = FirstLetter - 0xC0;

// The code page both ways. Windows-1251 gives every byte exactly one 16-bit character. The table
// is the program's own rather than the system's converter, whose data would be mapped and read
// at every start.
struct CodePage
{
    std::array<char16_t, 0x100> characters{};
    // The byte of each 16-bit character, 0 where the code page has none.
    std::array<char, 0x10000> bytes{};
};

const CodePage& codePage()
{
    static const CodePage table = [] {
        CodePage result;
        for (int byte = 0; byte < 0x100; ++byte) {
            const char16_t c = CodePageCharacters()[byte];
            result.characters[byte] = c;
            if (byte != 0)
                result.bytes[c] = char(byte);
        }
        return result;
    }();
    return table;
}

// Decodes size bytes at in into the characters at out, from the last byte to the first, so that
// out may start where in does: the bytes are then replaced by their text, each character
// written over bytes already read.
void decodeBackwards(const char* in, qsizetype size, char16_t* out)
{
    const CodePage& table = codePage();
    qsizetype i = size;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i beforeLetters = _mm_set1_epi8(char(0xC0 - 1));
    const __m128i lastBeforeLetters = _mm_set1_epi16(0xC0 - 1);
    const __m128i shift = _mm_set1_epi16(LetterShift);
    for (; i >= 16; i -= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i - 16));
        // As signed bytes, ASCII and the letters are those above 0xBF.
        if (_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, beforeLetters)) != 0xFFFF) {
            for (qsizetype k = i - 1; k >= i - 16; --k)
                out[k] = table.characters[uchar(in[k])];
            continue;
        }
        __m128i low = _mm_unpacklo_epi8(bytes, zero);
        __m128i high = _mm_unpackhi_epi8(bytes, zero);
        low = _mm_add_epi16(low, _mm_and_si128(_mm_cmpgt_epi16(low, lastBeforeLetters), shift));
        high = _mm_add_epi16(high, _mm_and_si128(_mm_cmpgt_epi16(high, lastBeforeLetters), shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i - 16), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i - 8), high);
    }
#endif
    while (i > 0) {
        --i;
        out[i] = table.characters[uchar(in[i])];
    }
}

#if defined(__SSE2__)
// Writes 16 bytes for the 16 characters at in to out, right up to the first character that is
// neither ASCII nor one of the letters А to я; how many characters come before that one.
int encodeUsualRun(const char16_t* in, char* out)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    const __m128i zero = _mm_setzero_si128();
    const __m128i notAscii = _mm_set1_epi16(qint16(0xFF80));
    const __m128i notLetter = _mm_set1_epi16(qint16(0xFFC0));
    const __m128i firstLetter = _mm_set1_epi16(qint16(FirstLetter));
    const __m128i letterShift = _mm_set1_epi16(LetterShift);
    const auto letters = [&](__m128i v) {
        return _mm_cmpeq_epi16(_mm_and_si128(_mm_sub_epi16(v, firstLetter), notLetter), zero);
    };
    const auto ascii = [&](__m128i v) { return _mm_cmpeq_epi16(_mm_and_si128(v, notAscii), zero); };
    const __m128i firstLetters = letters(first);
    const __m128i secondLetters = letters(second);
    const __m128i low = _mm_sub_epi16(first, _mm_and_si128(firstLetters, letterShift));
    const __m128i high = _mm_sub_epi16(second, _mm_and_si128(secondLetters, letterShift));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
    // Two bits for each character.
    const unsigned usual = unsigned(_mm_movemask_epi8(_mm_or_si128(ascii(first), firstLetters))) |
                           unsigned(_mm_movemask_epi8(_mm_or_si128(ascii(second), secondLetters)))
                               << 16;
    return std::countr_one(usual) / 2;
}
#endif

void appendLine(QString& text, QStringView a, QStringView b = {})
{
    text.append(a);
    text.append(b);
    text.append(u"\r\n");
}

// The line of a list's entry: the key prefix, its number, "=" and the entry.
void appendListLine(QString& text, QLatin1StringView keyPrefix, qsizetype number,
                    const QString& entry)
{
    text.append(keyPrefix);
    text.append(QString::number(number));
    appendLine(text, u"=", entry);
}

// At most the length of a line of the imported rows: the key with its number and the line end,
// two digests and a blank between them.
constexpr qsizetype ImportedLineSize = 16 + 2 * 32 + 1;

// The notes' last line break and the empty line after them.
constexpr QByteArrayView NotesEnd("\r\n\r\n");

// The regular payments' lines, each kept on one line whatever its texts hold.
QStringList regularLines(const UserData& data)
{
    QStringList lines;
    lines.reserve(data.regular.size());
    for (const RegularPayment& payment : data.regular) {
        QString line = RegularPaymentLine(payment);
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        lines.append(line);
    }
    return lines;
}

// Lines 1 to 14 of the data file: everything before the notes.
QString headText(const UserData& data, const QString& password, bool crypted)
{
    qsizetype size =
        data.name.size() + data.iecap.size() + data.ieshort.size() + password.size() + 256;
    for (const ListSection& list : ListSections()) {
        const HistoryList& slots = data.*list.list;
        for (int i = 1; i <= HistoryList::Size; ++i)
            size += slots.slot(i).size() + 16;
        for (const QString& entry : slots.archive())
            size += entry.size() + 20;
    }
    const QStringList regular = regularLines(data);
    for (const QString& line : regular)
        size += line.size() + 16;
    size += data.imported.size() * ImportedLineSize;
    QString head;
    head.reserve(size);
    appendLine(head, u"type=", crypted ? TypeTagCrypted : TypeTagPlain);
    appendLine(head, u"[user]");
    appendLine(head, u"name=", data.name);
    appendLine(head, u"bal=", NumberToText(data.bal));
    appendLine(head, u"iecap=", data.iecap);
    appendLine(head, u"ieshort=", data.ieshort);
    appendLine(head, u"pass=", password);
    for (const ListSection& list : ListSections()) {
        head.append(u'[');
        head.append(list.section);
        appendLine(head, u"]");
        const HistoryList& slots = data.*list.list;
        for (int i = 1; i <= HistoryList::Size; ++i) {
            if (!slots.slot(i).isEmpty())
                appendListLine(head, list.keyPrefix, i, slots.slot(i));
        }
        // The archive goes on numbering after slot 50: the key of slot n never matches a line
        // whose number has more digits or differs, so no lookup of a slot can take an archive
        // line, even one that runs past its section for an empty slot.
        qsizetype number = HistoryList::Size;
        for (const QString& entry : slots.archive())
            appendListLine(head, list.keyPrefix, ++number, entry);
    }
    // Regular payments have a section of their own before the notes, only when there are any, so
    // a budget without them is written as the original format writes it. Their keys start as no
    // key of the original format does, so no lookup of an empty slot running on past its
    // section takes one.
    if (!regular.isEmpty()) {
        head.append(u'[');
        head.append(RegularSection);
        appendLine(head, u"]");
        qsizetype number = 0;
        for (const QString& line : regular)
            appendListLine(head, RegularKeyPrefix, ++number, line);
    }
    // The rows imported stand in a section of their own before the notes, under keys no original
    // lookup asks for, even one that runs past its section; a record without them writes none.
    if (!data.imported.isEmpty()) {
        head.append(u'[');
        head.append(ImportedSection);
        appendLine(head, u"]");
        qsizetype number = 0;
        for (const ImportedRow& row : data.imported)
            appendListLine(head, ImportedKeyPrefix, ++number, row.row + u' ' + row.entry);
    }
    appendLine(head, u"[notes]");
    return head;
}

} // namespace

QString DecodeText(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    PrefaultForWriting(text.data(), text.size() * qsizetype(sizeof(QChar)));
    decodeBackwards(bytes.data(), bytes.size(), reinterpret_cast<char16_t*>(text.data()));
    return text;
}

std::optional<QString> ReadText(QIODevice& device)
{
    // One character more than the bytes expected, so that their end shows without regrowing.
    const qint64 expected = device.isSequential() ? 0 : device.size() - device.pos();
    QString text(qsizetype(std::max<qint64>(expected, 0)) + 1, Qt::Uninitialized);
    PrefaultForWriting(text.data(), text.size() * qsizetype(sizeof(QChar)));
    qsizetype filled = 0;
    for (;;) {
        // The bytes take the first half of the text's memory; a device that gives more than
        // expected makes room for more.
        if (filled == text.size())
            text.resize(2 * text.size() + 4096);
        char* const bytes = reinterpret_cast<char*>(text.data());
        const qint64 got = device.read(bytes + filled, text.size() - filled);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += qsizetype(got);
    }
    decodeBackwards(reinterpret_cast<const char*>(text.constData()), filled,
                    reinterpret_cast<char16_t*>(text.data()));
    text.truncate(filled);
    return text;
}

bool BeginsAsPlainData(QByteArrayView start)
{
    return start.size() >= 5 && start.first(5).compare("type=", Qt::CaseInsensitive) == 0;
}

void AppendEncoded(QByteArray& bytes, QStringView text)
{
    const CodePage& table = codePage();
    const qsizetype at = bytes.size();
    // At most one byte for each 16-bit unit.
    bytes.resize(at + text.size());
    char* out = bytes.data() + at;
    const char16_t* const in = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
#if defined(__SSE2__)
        // The run's 16 bytes fit: no character takes more than one.
        if (size - i >= 16) {
            const int usual = encodeUsualRun(in + i, out);
            i += usual;
            out += usual;
            if (usual == 16)
                continue;
        }
#endif
        // One character by the table. A surrogate pair is one character: one mark. A lone
        // surrogate, a zero-width or any other character the code page lacks is one mark too,
        // never dropped.
        const char16_t c = in[i];
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
            ++i;
        const char byte = table.bytes[c];
        *out++ = byte != 0 || c == 0 ? byte : '?';
        ++i;
    }
    bytes.resize(out - bytes.constData());
}

QByteArray EncodeText(QStringView text)
{
    QByteArray bytes;
    AppendEncoded(bytes, text);
    return bytes;
}

QString StoredText(QStringView text)
{
    return DecodeText(EncodeText(text));
}

QList<ImportedRow> ImportedRowsOf(const QStringList& values)
{
    QList<ImportedRow> rows;
    rows.reserve(values.size());
    for (const QString& value : values) {
        const QStringList digests = value.split(u' ');
        if (digests.size() == 2 && !digests[0].isEmpty() && !digests[1].isEmpty())
            rows.append({digests[0], digests[1]});
    }
    return rows;
}

const std::array<ListSection, 6>& ListSections()
{
    static const std::array<ListSection, 6> sections = [] {
        std::array<ListSection, 6> lists;
        std::size_t i = 0;
        for (const HistoryKindInfo& history : HistoryKinds())
            lists.at(i++) = {history.section, history.keyPrefix, history.member};
        lists.at(i) = {QLatin1StringView("phones"), QLatin1StringView("p"), &UserData::phones};
        return lists;
    }();
    return sections;
}

QByteArray DataFileBytes(const UserData& data, const QString& password, bool crypted)
{
    const QString head = headText(data, password, crypted);
    QByteArray bytes;
    bytes.reserve(head.size() + data.notes.size() + NotesEnd.size());
    AppendEncoded(bytes, head);
    AppendEncoded(bytes, data.notes);
    bytes.append(NotesEnd);
    return bytes;
}

bool WriteDataFileBytes(QIODevice& out, const UserData& data, const QString& password, bool crypted)
{
    // The notes, by far the largest part, are encoded a piece at a time into one small buffer
    // and written from there, so a save never holds them a second time.
    constexpr qsizetype PieceSize = 1024 * 1024;
    QByteArray piece = EncodeText(headText(data, password, crypted));
    const QStringView notes(data.notes);
    for (qsizetype at = 0; at < notes.size();) {
        if (!WriteAll(out, piece))
            return false;
        qsizetype size = std::min(PieceSize, notes.size() - at);
        // A surrogate pair is one character and stays in one piece.
        if (at + size < notes.size() && notes.at(at + size - 1).isHighSurrogate())
            ++size;
        piece.resize(0);
        AppendEncoded(piece, notes.sliced(at, size));
        at += size;
    }
    piece.append(NotesEnd);
    return WriteAll(out, piece);
}

namespace {

// Whether line starts with prefix, letter case ignored, as the reader matches keys and headers.
bool startsWithIgnoringCase(QByteArrayView line, QByteArrayView prefix)
{
    return line.size() >= prefix.size() &&
           line.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IsBudgetText(QByteArrayView text, const QString& type, const QString& password)
{
    const SectionReader reader(DecodeText(text));
    return reader.keyValue(QString(), QStringLiteral("type")) == type &&
           reader.keyValue(QStringLiteral("user"), QStringLiteral("pass")) == password;
}

std::optional<QByteArray> ProtectedText(QByteArrayView plain, const QString& password,
                                        const QString& former)
{
    if (!IsBudgetText(plain, former.isEmpty() ? TypeTagPlain : TypeTagCrypted, former))
        return std::nullopt;
    // Only the two lines the loader reads change, found as the reader finds them: the first
    // type line before any header, the first pass line of the first user section; lines end
    // at a CR, which takes an LF right after it along.
    enum class Section
    {
        Top,
        User,
        Other,
    };
    Section section = Section::Top;
    bool userSeen = false;
    QByteArray text;
    text.reserve(plain.size() + 2 * password.size() + 16);
    qsizetype start = 0;
    while (start < plain.size()) {
        qsizetype end = plain.indexOf('\r', start);
        if (end < 0)
            end = plain.size();
        qsizetype next = std::min(end + 1, plain.size());
        if (next < plain.size() && plain[next] == '\n')
            ++next;
        const QByteArrayView line = plain.sliced(start, end - start);
        if (line.startsWith('[')) {
            section = !userSeen && startsWithIgnoringCase(line, "[user]") ? Section::User
                                                                          : Section::Other;
            userSeen = userSeen || section == Section::User;
        }
        if (section == Section::Top && startsWithIgnoringCase(line, "type=")) {
            AppendEncoded(text, QStringLiteral("type=") + TypeTagCrypted);
            section = Section::Other;
        } else if (section == Section::User && startsWithIgnoringCase(line, "pass=")) {
            AppendEncoded(text, QStringLiteral("pass=") + password);
            section = Section::Other;
        } else {
            text.append(line);
        }
        text.append(plain.sliced(end, next - end));
        start = next;
    }
    if (!IsBudgetText(text, TypeTagCrypted, password))
        return std::nullopt;
    return text;
}

} // namespace kvora
