/*
 * Detects and decodes the code pages of bank statements. DetectEncoding trusts a byte order mark
 * first, then tries a strict UTF-8 decode and falls back to Windows-1251. DecodeStatement turns
 * the bytes into text, leaving out a byte order mark, through Qt's decoders for UTF-8 and UTF-16,
 * DecodeText for Windows-1251 and the two 128-entry tables for KOI8-R and CP866. EncodingName
 * gives the names that the layout settings store and read back, and ChoosableEncodings lists those
 * a user may pick.
 */
#include "storage/StatementText.h"

#include "storage/DataFileFormat.h"

#include <QStringDecoder>
#include <array>

namespace kvora {

namespace {

constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF");
constexpr QByteArrayView Utf16LittleMark("\xFF\xFE");
constexpr QByteArrayView Utf16BigMark("\xFE\xFF");

// The upper halves of the two old Russian code pages, which the system's converter may lack;
// below 0x80 both are ASCII.
constexpr std::array<char16_t, 0x80> Koi8RUpper = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, // 0x80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590, // 0x88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248, // 0x90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, // 0x98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556, // 0xA0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E, // 0xA8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565, // 0xB0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9, // 0xB8
    u'ю',   u'а',   u'б',   u'ц',   u'д',   u'е',   u'ф',   u'г',   // 0xC0
    u'х',   u'и',   u'й',   u'к',   u'л',   u'м',   u'н',   u'о',   // 0xC8
    u'п',   u'я',   u'р',   u'с',   u'т',   u'у',   u'ж',   u'в',   // 0xD0
    u'ь',   u'ы',   u'з',   u'ш',   u'э',   u'щ',   u'ч',   u'ъ',   // 0xD8
    u'Ю',   u'А',   u'Б',   u'Ц',   u'Д',   u'Е',   u'Ф',   u'Г',   // 0xE0
    u'Х',   u'И',   u'Й',   u'К',   u'Л',   u'М',   u'Н',   u'О',   // 0xE8
    u'П',   u'Я',   u'Р',   u'С',   u'Т',   u'У',   u'Ж',   u'В',   // 0xF0
    u'Ь',   u'Ы',   u'З',   u'Ш',   u'Э',   u'Щ',   u'Ч',   u'Ъ',   // 0xF8
};

// Built at compile time in four runs that cover all 128 entries: bytes 0x80–0xAF from consecutive
// code points, 0xB0–0xDF from lines, 0xE0–0xEF consecutive again, and 0xF0–0xFF from rest.
constexpr std::array<char16_t, 0x80> Cp866Upper = [] {
    std::array<char16_t, 0x80> table{};
    for (int i = 0; i < 0x30; ++i)
        table[i] = char16_t(0x0410 + i); // А to п
    constexpr std::array<char16_t, 0x30> lines = {
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563,
        0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
        0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
        0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
    for (int i = 0; i < 0x30; ++i)
        table[0x30 + i] = lines[i];
    for (int i = 0; i < 0x10; ++i)
        table[0x60 + i] = char16_t(0x0440 + i); // р to я
    constexpr std::array<char16_t, 0x10> rest = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457,
                                                 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
                                                 0x2116, 0x00A4, 0x25A0, 0x00A0};
    for (int i = 0; i < 0x10; ++i)
        table[0x70 + i] = rest[i];
    return table;
}();

QString decodeByTable(QByteArrayView bytes, const std::array<char16_t, 0x80>& upper)
{
    // One character per byte, so the text is exactly as long as the bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const uchar b = uchar(byte);
        *out++ = QChar(b < 0x80 ? char16_t(b) : upper[b - 0x80]);
    }
    return text;
}

QString decodeUtf(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // Stateless decoding of the whole buffer in one call; no state carries over to another call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

} // namespace

QList<StatementEncoding> ChoosableEncodings()
{
    // UTF-16 is left out: it is only found by its byte order mark, and its name would not read
    // back from the layout settings.
    return {StatementEncoding::Utf8, StatementEncoding::Windows1251, StatementEncoding::Koi8R,
            StatementEncoding::Cp866};
}

QString EncodingName(StatementEncoding encoding)
{
    switch (encoding) {
    case StatementEncoding::Utf8:
        return QStringLiteral("UTF-8");
    // Both byte orders share one name, so the name alone does not tell them apart.
    case StatementEncoding::Utf16LittleEndian:
    case StatementEncoding::Utf16BigEndian:
        return QStringLiteral("UTF-16");
    case StatementEncoding::Windows1251:
        return QStringLiteral("Windows-1251");
    case StatementEncoding::Koi8R:
        return QStringLiteral("KOI8-R");
    case StatementEncoding::Cp866:
        return QStringLiteral("CP866");
    }
    return {};
}

StatementEncoding DetectEncoding(QByteArrayView bytes)
{
    // The UTF-8 mark is tested first; the two UTF-16 marks cannot be confused with each other
    // since their two bytes are swapped.
    if (bytes.startsWith(Utf8Mark))
        return StatementEncoding::Utf8;
    if (bytes.startsWith(Utf16LittleMark))
        return StatementEncoding::Utf16LittleEndian;
    if (bytes.startsWith(Utf16BigMark))
        return StatementEncoding::Utf16BigEndian;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8(bytes);
    // Pure ASCII is valid UTF-8 and so reported as UTF-8; any invalid sequence anywhere in the
    // file makes it Windows-1251.
    return utf8.hasError() ? StatementEncoding::Windows1251 : StatementEncoding::Utf8;
}

QString DecodeStatement(QByteArrayView bytes, StatementEncoding encoding)
{
    switch (encoding) {
    case StatementEncoding::Utf8:
        // The mark is cut only when present, so forcing UTF-8 on a file without a mark decodes
        // every byte.
        return decodeUtf(bytes.startsWith(Utf8Mark) ? bytes.sliced(Utf8Mark.size()) : bytes,
                         QStringConverter::Utf8);
    case StatementEncoding::Utf16LittleEndian:
        return decodeUtf(bytes.startsWith(Utf16LittleMark) ? bytes.sliced(2) : bytes,
                         QStringConverter::Utf16LE);
    case StatementEncoding::Utf16BigEndian:
        return decodeUtf(bytes.startsWith(Utf16BigMark) ? bytes.sliced(2) : bytes,
                         QStringConverter::Utf16BE);
    case StatementEncoding::Windows1251:
        // Windows-1251 goes through the same DecodeText that reads the settings file.
        return DecodeText(bytes);
    case StatementEncoding::Koi8R:
        return decodeByTable(bytes, Koi8RUpper);
    case StatementEncoding::Cp866:
        return decodeByTable(bytes, Cp866Upper);
    }
    return {};
}

} // namespace kvora
