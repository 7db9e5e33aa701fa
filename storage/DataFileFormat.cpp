#include "DataFileFormat.h"

#include "HistoryKind.h"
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

void AppendEncoded(QByteArray& bytes, QStringView text)
{
    const qsizetype at = bytes.size();
    QStringEncoder encoder(CodePage);
    bytes.resize(at + encoder.requiredSpace(text.size()));
    char* const end = encoder.appendToBuffer(bytes.data() + at, text);
    bytes.resize(end - bytes.constData());
    const qsizetype written = bytes.size() - at;
    if (!QByteArrayView(bytes).sliced(at).contains(Substitute))
        return;

    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i))
        ++characters;
    if (characters != written) {
        bytes.truncate(at);
        bytes.append(encodeEachCharacter(text));
        return;
    }
    // The encoder wrote one byte per character: a SUB byte is a missing character unless the
    // text held a SUB there itself.
    qsizetype from = 0;
    for (qsizetype i = at; i < bytes.size(); ++i) {
        const qsizetype length = characterLength(text, from);
        if (bytes.at(i) == Substitute && !isSubstituteItself(text.mid(from, length)))
            bytes[i] = '?';
        from += length;
    }
}

QByteArray EncodeText(QStringView text)
{
    QByteArray bytes;
    AppendEncoded(bytes, text);
    return bytes;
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
    qsizetype size =
        data.name.size() + data.iecap.size() + data.ieshort.size() + password.size() + 256;
    for (const ListSection& list : ListSections()) {
        for (int i = 1; i <= HistoryList::Size; ++i)
            size += (data.*list.list).slot(i).size() + 16;
    }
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
            const QString& entry = slots.slot(i);
            if (entry.isEmpty())
                continue;
            head.append(list.keyPrefix);
            head.append(QString::number(i));
            appendLine(head, u"=", entry);
        }
    }
    appendLine(head, u"[notes]");

    // The notes, by far the largest part, go from the record into the bytes in one step.
    QByteArray bytes;
    bytes.reserve(head.size() + data.notes.size() + 4);
    AppendEncoded(bytes, head);
    AppendEncoded(bytes, data.notes);
    bytes.append("\r\n\r\n");
    return bytes;
}

} // namespace kvora
