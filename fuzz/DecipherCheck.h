#pragma once

// The decipherer, with its fast paths, held against the line-by-line steps of the cipher
// (DecryptChar on every line), and every plain text it gives enciphered and deciphered again.

#include "FuzzSupport.h"
#include "Lines.h"
#include "storage/DataFileFormat.h"
#include "storage/OriginalCipher.h"

#include <QBuffer>

namespace kvora::fuzz {

// The plain bytes the lines of cipher hold, one line at a time; empty when a line lies out of
// range.
inline std::optional<QByteArray> DecipherLineByLine(const QByteArray& cipher,
                                                    const QString& password)
{
    const QByteArray keys = EncodeText(password);
    const QList<QByteArray> lines = SplitLines(cipher);
    // Without a key character only a file without lines deciphers.
    if (keys.isEmpty())
        return cipher.isEmpty() ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    QByteArray plain;
    for (qsizetype j = 0; j < lines.size(); ++j) {
        const std::optional<quint8> byte =
            DecryptChar(QString::fromLatin1(lines[j]), quint8(keys[j % keys.size()]));
        if (!byte)
            return std::nullopt;
        plain.append(char(*byte));
    }
    return plain;
}

inline std::optional<QByteArray> DecipherBytes(const QByteArray& cipher, const QString& password)
{
    QBuffer in;
    in.setData(cipher);
    in.open(QIODevice::ReadOnly);
    return DecipherLines(in, password);
}

inline void CheckDecipher(const QByteArray& cipher, const QString& password)
{
    const std::optional<QByteArray> plain = DecipherBytes(cipher, password);
    Check(plain == DecipherLineByLine(cipher, password), "decipherer against the line steps");
    if (!plain || password.isEmpty())
        return;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Check(!EncipherLines(*plain, out, password), "enciphering to memory");
    Check(out.data().size() == plain->size() * 11, "eleven bytes a line");
    Check(DecipherBytes(out.data(), password) == plain, "enciphered and deciphered again");
}

} // namespace kvora::fuzz
