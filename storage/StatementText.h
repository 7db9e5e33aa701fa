#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace kvora {

// The code pages a bank statement comes in.
enum class StatementEncoding
{
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Windows1251,
    Koi8R,
    Cp866,
};

// The encodings a user may choose instead of the one found, in the order offered.
QList<StatementEncoding> ChoosableEncodings();
// The encoding's name as people know it: "UTF-8", "Windows-1251", "KOI8-R", "CP866"...
QString EncodingName(StatementEncoding encoding);

// A byte order mark decides (UTF-8, UTF-16); otherwise bytes that are valid UTF-8 are UTF-8,
// and anything else Windows-1251, the code page of Russian banks' older files.
StatementEncoding DetectEncoding(QByteArrayView bytes);
// The bytes as text in encoding, a byte order mark of it left out.
QString DecodeStatement(QByteArrayView bytes, StatementEncoding encoding);

} // namespace kvora
