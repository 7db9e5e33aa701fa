#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace kvora {

// Windows-1251, the code page of the program's files. Every text the record keeps is written in
// it, so a character it lacks cannot come back from the file as it was typed.

// The character of each byte: ASCII below 0x80, the letters А to я from 0xC0. 0x98, unused by
// the code page, stands for U+0098 as in the system's converter.
const std::array<char16_t, 0x100>& CodePageCharacters();

// Whether the code page holds every character of text.
bool CodePageHolds(QStringView text);

// text in the nearest form the code page holds, never with a "?" for what it lacks: a letter
// loses its marks (ü → u, é → e), a ligature or a fraction is spelt out (ß → ss, ½ → 1/2), a
// few signs take their usual written form (₽ → р., − → -), and what has no such form (✓,
// an emoji) is left out. A text the code page holds comes back unchanged.
QString NearestInCodePage(QString text);

// What a confirmation adds when typed texts will be kept in another form: each such text as
// typed and as it will be kept, or nothing when every text is kept as typed.
QString KeptFormNote(const QStringList& typed);

} // namespace kvora
