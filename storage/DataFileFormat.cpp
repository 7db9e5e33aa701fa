#include "DataFileFormat.h"

#include "Numbers.h"
#include "UserData.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kvora {

namespace {

constexpr const char* CodePage = "windows-1251";
// ICU puts the control character SUB where the code page lacks a character.
constexpr char Substitute = '\x1A';

// A surrogate pair counts as one character, as the encoder counts it.
qsizetype characterLength(QStringView text, qsizetype at)
{
    if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return 2;
    return 1;
}

bool isSubstituteItself(QStringView character)
{
    return character.size() == 1 && character.at(0) == QChar(Substitute);
}

// One character at a time, for the rare text whose bytes do not line up with its characters.
QByteArray encodeEachCharacter(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QStringView character = text.mid(i, characterLength(text, i));
        QStringEncoder encoder(CodePage);
        const QByteArray encoded = encoder.encode(character);
        if (encoded.size() != 1 || (encoded.at(0) == Substitute && !isSubstituteItself(character)))
            bytes.append('?');
        else
            bytes.append(encoded);
        i += character.size();
    }
    return bytes;
}

void appendLine(QString& text, QStringView a, QStringView b = {})
{
    text.append(a);
    text.append(b);
    text.append(u"\r\n");
}

} // namespace

QString DecodeText(QByteArrayView bytes)
{
    QStringDecoder decoder(CodePage);
    return decoder.decode(bytes);
}

QByteArray EncodeText(QStringView text)
{
    QStringEncoder encoder(CodePage);
    QByteArray bytes = encoder.encode(text);
    if (!bytes.contains(Substitute))
        return bytes;

    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i))
        ++characters;
    if (characters != bytes.size())
        return encodeEachCharacter(text);

    // The encoder writes one byte per character: a SUB byte is a missing character unless the
    // text held a SUB there itself.
    qsizetype at = 0;
    for (char& byte : bytes) {
        const qsizetype length = characterLength(text, at);
        if (byte == Substitute && !isSubstituteItself(text.mid(at, length)))
            byte = '?';
        at += length;
    }
    return bytes;
}

const std::array<ListSection, 6>& ListSections()
{
    static const std::array<ListSection, 6> sections{{
        {QLatin1StringView("oldbal"), QLatin1StringView("bal"), &UserData::oldbal},
        {QLatin1StringView("oldzan"), QLatin1StringView("zan"), &UserData::oldzan},
        {QLatin1StringView("oldodol"), QLatin1StringView("oldodol"), &UserData::oldodol},
        {QLatin1StringView("rashod"), QLatin1StringView("ras"), &UserData::rashod},
        {QLatin1StringView("dohod"), QLatin1StringView("d"), &UserData::dohod},
        {QLatin1StringView("phones"), QLatin1StringView("p"), &UserData::phones},
    }};
    return sections;
}

QString DataFileText(const UserData& data, const QString& password, bool crypted)
{
    qsizetype size = data.notes.size() + data.name.size() + password.size() + 256;
    for (const ListSection& list : ListSections()) {
        for (int i = 1; i <= HistoryList::Size; ++i)
            size += (data.*list.list).slot(i).size() + 16;
    }
    QString text;
    text.reserve(size);

    appendLine(text, u"type=", crypted ? TypeTagCrypted : TypeTagPlain);
    appendLine(text, u"[user]");
    appendLine(text, u"name=", data.name);
    appendLine(text, u"bal=", NumberToText(data.bal));
    appendLine(text, u"iecap=", data.iecap);
    appendLine(text, u"ieshort=", data.ieshort);
    appendLine(text, u"pass=", password);
    for (const ListSection& list : ListSections()) {
        text.append(u'[');
        text.append(list.section);
        appendLine(text, u"]");
        const HistoryList& slots = data.*list.list;
        for (int i = 1; i <= HistoryList::Size; ++i) {
            const QString& entry = slots.slot(i);
            if (entry.isEmpty())
                continue;
            text.append(list.keyPrefix);
            text.append(QString::number(i));
            appendLine(text, u"=", entry);
        }
    }
    appendLine(text, u"[notes]");
    appendLine(text, data.notes);
    appendLine(text, u"");
    return text;
}

} // namespace kvora
