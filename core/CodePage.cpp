#include "core/CodePage.h"

#include "core/AppState.h"

#include <QStringList>
#include <bitset>

namespace kvora {

namespace {

// The characters of the bytes 0x80 to 0xBF; below them is ASCII, above them the letters А to я.
constexpr std::array<char16_t, 0x40> UpperPunctuation = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

const std::bitset<0x10000>& heldCharacters()
{
    static const std::bitset<0x10000> held = [] {
        std::bitset<0x10000> result;
        for (const char16_t c : CodePageCharacters())
            result.set(c);
        return result;
    }();
    return held;
}

bool holds(char32_t c)
{
    return c < 0x10000 && heldCharacters().test(c);
}

// Signs whose usual written form the code page holds where taking their marks off gives none.
struct Spelling
{
    char32_t sign;
    const char16_t* form;
};
constexpr Spelling Spellings[] = {
    {U'₽', u"р."}, {U'₴', u"грн."}, {U'ß', u"ss"}, {U'ẞ', u"SS"}, {U'æ', u"ae"}, {U'Æ', u"AE"},
    {U'œ', u"oe"},   {U'Œ', u"OE"},   {U'ø', u"o"},  {U'Ø', u"O"},  {U'ł', u"l"},  {U'Ł', u"L"},
    {U'đ', u"d"},    {U'Đ', u"D"},    {U'ı', u"i"},  {U'⁄', u"/"},  {U'−', u"-"},  {U'‐', u"-"},
    {U'‑', u"-"},    {U'‒', u"-"},    {U'―', u"—"},  {U'×', u"x"},  {U'÷', u":"},  {U'′', u"'"},
    {U'″', u"\""},   {U'‛', u"'"},    {U'‟', u"\""}, {U'ʼ', u"'"},  {U'≤', u"<="}, {U'≥', u">="},
    {U'≈', u"~"},
};

// Appends the nearest form of c to kept: c itself, its spelling, or what the code page holds of
// its compatibility decomposition (ü → u and a mark, ½ → 1, ⁄ and 2). Nothing for a character
// with none of these.
void appendNearest(QString& kept, char32_t c, bool decomposed = false)
{
    if (holds(c)) {
        kept.append(QChar(char16_t(c)));
        return;
    }
    for (const Spelling& spelling : Spellings) {
        if (spelling.sign == c) {
            kept.append(QStringView(spelling.form));
            return;
        }
    }
    if (decomposed)
        return;
    const QString parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    // The marks a decomposition splits off are no characters of the code page, and go.
    for (const uint part : parts.toUcs4())
        appendNearest(kept, part, true);
}

} // namespace

const std::array<char16_t, 0x100>& CodePageCharacters()
{
    static const std::array<char16_t, 0x100> characters = [] {
        std::array<char16_t, 0x100> result{};
        constexpr int LetterShift = 0x0410 - 0xC0;
        for (int byte = 0; byte < 0x100; ++byte)
            result[byte] = byte < 0x80   ? char16_t(byte)
                           : byte < 0xC0 ? UpperPunctuation[byte - 0x80]
                                         : char16_t(byte + LetterShift);
        return result;
    }();
    return characters;
}

bool CodePageHolds(QStringView text)
{
    const std::bitset<0x10000>& held = heldCharacters();
    for (const QChar c : text) {
        if (!held.test(c.unicode()))
            return false;
    }
    return true;
}

QString NearestInCodePage(QString text)
{
    if (CodePageHolds(text))
        return text;
    // Composed first, so a letter typed as its base and a mark (и and a breve) is the one
    // letter the code page may hold (й).
    const QList<uint> characters = text.normalized(QString::NormalizationForm_C).toUcs4();
    QString kept;
    kept.reserve(text.size());
    for (const uint c : characters)
        appendNearest(kept, c);
    return kept;
}

QString KeptFormNote(const QStringList& typed)
{
    QStringList changes;
    for (const QString& text : typed) {
        const QString kept = NearestInCodePage(text);
        if (kept != text)
            changes.append(QStringLiteral("«") + text + QStringLiteral("» → «") + kept +
                           QStringLiteral("»"));
    }
    if (changes.isEmpty())
        return {};
    return CrLf2 + QStringLiteral("Файл Kvora хранит не все знаки, поэтому будет записано так:") +
           CrLf + changes.join(CrLf);
}

} // namespace kvora
