#include "DataFileFormat.h"

#include "HistoryKind.h"
#include "Numbers.h"
#include "UserData.h"

#include <QStringDecoder>
#include <array>

namespace kvora {

namespace {

constexpr const char* CodePage = "windows-1251";

// The code page's byte for each 16-bit character, 0 where it has none, taken from the decoder so
// that writing and reading always agree.
const std::array<char, 0x10000>& codePageBytes()
{
    static const std::array<char, 0x10000> table = [] {
        std::array<char, 0x10000> result{};
        QByteArray bytes;
        for (int byte = 1; byte <= 0xFF; ++byte)
            bytes.append(static_cast<char>(byte));
        const QString characters = DecodeText(bytes);
        for (qsizetype i = 0; i < characters.size() && i < bytes.size(); ++i) {
            if (characters.at(i) != QChar::ReplacementCharacter)
                result[characters.at(i).unicode()] = bytes.at(i);
        }
        return result;
    }();
    return table;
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
    const std::array<char, 0x10000>& table = codePageBytes();
    const qsizetype at = bytes.size();
    // At most one byte for each 16-bit unit.
    bytes.resize(at + text.size());
    char* out = bytes.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A surrogate pair is one character: one mark. A lone surrogate, a zero-width or any
        // other character the code page lacks is one mark too, never dropped.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const char byte = table[c];
        *out++ = byte != 0 || c == 0 ? byte : '?';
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
