/*
 * Keeps the user's statement-layout choices in the settings file's importlayouts group, one line
 * per layout key. LayoutKey digests the header line that ReadStatement finds with no choices.
 * RememberLayout turns choices into a line with valueOf and rewrites the file line by line.
 * RememberedLayout finds the key's value through SectionReader and parses it back with choicesOf.
 * Both read the file through settingsText, so a missing file reads as empty text, and a lookup
 * only hits when its key came from LayoutKey for the same header.
 */
#include "storage/StatementLayouts.h"

#include "core/AppState.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/SectionReader.h"
#include "storage/Settings.h"

#include <QCryptographicHash>
#include <array>

namespace kvora {

namespace {

const QString Section = QStringLiteral("importlayouts");
// Splits a stored value into its four fields; the delimiter is kept as a character code, so a
// delimiter of '|' is stored as 124 and never clashes with this separator.
const QChar Separator = u'|';

// The words stored for each role; it names all nine ColumnRole values, so roleName always finds
// one and choicesOf can read back every role it wrote.
constexpr std::array<std::pair<ColumnRole, const char*>, 9> RoleNames = {{
    {ColumnRole::None, "none"},
    {ColumnRole::Date, "date"},
    {ColumnRole::Amount, "amount"},
    {ColumnRole::Income, "income"},
    {ColumnRole::Spending, "spending"},
    {ColumnRole::Text, "text"},
    {ColumnRole::Status, "status"},
    {ColumnRole::Currency, "currency"},
    {ColumnRole::Balance, "balance"},
}};

QString roleName(ColumnRole role)
{
    for (const auto& [r, name] : RoleNames) {
        if (r == role)
            return QLatin1String(name);
    }
    return {};
}

std::optional<ColumnRole> roleNamed(QStringView name)
{
    for (const auto& [role, n] : RoleNames) {
        if (name == QLatin1String(n))
            return role;
    }
    return std::nullopt;
}

std::optional<StatementEncoding> encodingNamed(QStringView name)
{
    for (const StatementEncoding encoding : ChoosableEncodings()) {
        if (name == EncodingName(encoding))
            return encoding;
    }
    return std::nullopt;
}

// Each absent choice becomes an empty field, so choices with nothing set give "|||", which
// choicesOf reads back as choices with nothing set.
QString valueOf(const StatementChoices& choices)
{
    QStringList roles;
    for (const ColumnRole role : choices.roles.value_or(QList<ColumnRole>()))
        roles.append(roleName(role));
    const QString order = !choices.dateOrder                          ? QString()
                          : *choices.dateOrder == DateOrder::DayFirst ? QStringLiteral("day")
                                                                      : QStringLiteral("month");
    return QStringList{choices.encoding ? EncodingName(*choices.encoding) : QString(),
                       choices.delimiter ? QString::number(choices.delimiter->unicode())
                                         : QString(),
                       roles.join(u','), order}
        .join(Separator);
}

// The choices of a value; nothing when any of its fields does not read, so a damaged line
// leaves the reader to decide.
std::optional<StatementChoices> choicesOf(const QString& value)
{
    // A value with more or fewer than three separators, such as one with a fifth field, is refused
    // whole rather than read in part.
    const QStringList fields = value.split(Separator);
    if (fields.size() != 4)
        return std::nullopt;
    StatementChoices choices;
    if (!fields[0].isEmpty() && !(choices.encoding = encodingNamed(fields[0])))
        return std::nullopt;
    if (!fields[1].isEmpty()) {
        bool ok = false;
        // A code that is not a number, or is 0, makes the whole value unreadable; 0 would
        // otherwise give a NUL delimiter.
        const ushort code = fields[1].toUShort(&ok);
        if (!ok || code == 0)
            return std::nullopt;
        choices.delimiter = QChar(code);
    }
    if (!fields[2].isEmpty()) {
        QList<ColumnRole> roles;
        // An empty name, as in "date,,amount", matches no role, so such a list rejects the whole
        // value.
        for (const QStringView name : QStringView(fields[2]).split(u',')) {
            const std::optional<ColumnRole> role = roleNamed(name);
            if (!role)
                return std::nullopt;
            roles.append(*role);
        }
        choices.roles = roles;
    }
    if (fields[3] == u"day")
        choices.dateOrder = DateOrder::DayFirst;
    else if (fields[3] == u"month")
        choices.dateOrder = DateOrder::MonthFirst;
    else if (!fields[3].isEmpty())
        return std::nullopt;
    return choices;
}

// Read errors are dropped, so a missing or unreadable settings file gives empty text;
// RememberLayout then writes a file holding only this group.
QString settingsText(const QString& path)
{
    QString ignored;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, ignored);
    return bytes ? DecodeText(*bytes) : QString();
}

} // namespace

QString LayoutKey(QByteArrayView bytes)
{
    const StatementReading reading = ReadStatement(bytes);
    // The header of a CSV table joined back with its own delimiter; it stays empty for a file
    // without a header line, and the key then falls back to the file's first line.
    QString line = reading.header.join(reading.delimiter);
    if (line.isEmpty()) {
        // Decodes with the detected encoding and trims first, so leading blank lines do not become
        // the key.
        const QString text = DecodeStatement(bytes, DetectEncoding(bytes)).trimmed();
        line = text.left(text.indexOf(u'\n')).trimmed();
    }
    // Whitespace is collapsed before hashing, so lines differing only in spacing share a key; 16
    // bytes of the SHA-256 digest give a 32-character hex key.
    return QString::fromLatin1(
        QCryptographicHash::hash(line.simplified().toUtf8(), QCryptographicHash::Sha256)
            .first(16)
            .toHex());
}

std::optional<StatementChoices> RememberedLayout(const QString& settingsPath, const QString& key)
{
    const QString value = SectionReader(settingsText(settingsPath)).keyValue(Section, key);
    // An empty value (no such key, or no file) means nothing is remembered; a value that does not
    // parse also yields nothing, through choicesOf.
    if (value.isEmpty())
        return std::nullopt;
    return choicesOf(value);
}

bool RememberLayout(const QString& settingsPath, const QString& key,
                    const StatementChoices& choices, Dialogs& dialogs)
{
    QStringList lines = settingsText(settingsPath).split(CrLf);
    // WriteTextFile ends the file with CR LF, so splitting leaves a trailing empty line; dropping
    // such lines stops blank lines from piling up with each write.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    const QString header = u'[' + Section + u']';
    const QString line = key + u'=' + valueOf(choices);
    qsizetype at = lines.indexOf(header);
    if (at < 0) {
        lines << header << line;
    } else {
        // The key's line within the group, or the group's end.
        qsizetype end = at + 1;
        // Scans only inside the group, stopping at the next section header or at this key's line,
        // so an equal key in another section is never touched.
        while (end < lines.size() && !lines[end].startsWith(u'[') &&
               !lines[end].startsWith(key + u'='))
            ++end;
        if (end < lines.size() && lines[end].startsWith(key + u'='))
            lines[end] = line;
        else
            lines.insert(end, line);
    }
    return WriteTextFile(settingsPath, lines.join(CrLf), dialogs);
}

} // namespace kvora
