// The section reader on any text, held against a plain line-by-line reading of its rules: the
// loader's own lookups and the notes (read and taken), and a section and key taken from the
// text's first line ("section" TAB "key").

#include "FuzzSupport.h"
#include "Lines.h"
#include "storage/DataFileFormat.h"
#include "storage/SectionReader.h"

#include <optional>

using namespace kvora;
using namespace kvora::fuzz;

namespace {

// Any line opening with '[' counts as a header, whatever follows it.
bool isHeader(const QString& line)
{
    return line.startsWith(u'[');
}

// With whole the line must be exactly "[name]", ignoring case; otherwise it need only begin with
// it, so "[user] x" opens "user" for key lookups.
bool matchesHeader(const QString& line, const QString& name, bool whole)
{
    const QString header = u'[' + name + u']';
    return whole ? line.compare(header, Qt::CaseInsensitive) == 0
                 : line.left(header.size()).compare(header, Qt::CaseInsensitive) == 0;
}

// Without a section, the lookup reads from the first line. With one, it reads from the line after
// the first header that begins with it. Either way it stops at the next header. A line matches
// when its first key.size() characters equal key ignoring case and '=' follows them; the value is
// the rest of the line. A missing section or key gives an empty string.
QString keyValue(const QStringList& lines, const QString& section, const QString& key)
{
    qsizetype i = 0;
    if (!section.isEmpty()) {
        while (i < lines.size() && !(isHeader(lines[i]) && matchesHeader(lines[i], section, false)))
            ++i;
        if (i == lines.size())
            return {};
        ++i;
    }
    for (; i < lines.size() && !isHeader(lines[i]); ++i) {
        const QString& line = lines[i];
        if (line.size() > key.size() && line[key.size()] == u'=' &&
            line.left(key.size()).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(key.size() + 1);
    }
    return {};
}

// Gathers the lines under every exact "[section]" header, in file order, and joins them with CR
// LF.
std::optional<QString> sectionText(const QStringList& lines, const QString& section)
{
    QList<QStringList> runs;
    bool reachedEnd = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isHeader(lines[i]) || !matchesHeader(lines[i], section, true))
            continue;
        // A matching header on the last line makes the whole result nullopt, even if earlier
        // sections held lines.
        if (i + 1 == lines.size())
            return std::nullopt;
        qsizetype next = i + 1;
        while (next < lines.size() && !isHeader(lines[next]))
            ++next;
        if (next > i + 1)
            runs.append(lines.mid(i + 1, next - i - 1));
        // Only the last matching section decides whether the text ran to the file's end.
        reachedEnd = next == lines.size();
        // The header that ended the section starts no further one.
        i = next;
    }
    // The last run drops its final empty line when it reached the end: lines "[notes]", "a", ""
    // give "a". A run left empty goes too.
    if (reachedEnd && !runs.isEmpty() && runs.last().last().isEmpty()) {
        runs.last().removeLast();
        if (runs.last().isEmpty())
            runs.removeLast();
    }
    QStringList all;
    for (const QStringList& run : runs)
        all += run;
    return all.join(QStringLiteral("\r\n"));
}

void compare(const SectionReader& reader, const QStringList& lines, const QString& section,
             const QString& key)
{
    Check(reader.keyValue(section, key) == keyValue(lines, section, key), "keyValue");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = DecodeText(Bytes(data, size));
    const SectionReader reader(text);
    const QStringList lines = SplitLines(text);
    // The reader must split the text into exactly the lines SplitLines gives.
    Check(reader.lineCount() == lines.size(), "line count");
    for (qsizetype i = 0; i < lines.size(); ++i)
        Check(reader.line(i) == lines[i], "line");

    // With no section, "type" is looked for among the lines before the first header.
    compare(reader, lines, QString(), QStringLiteral("type"));
    for (const char* key : {"name", "bal", "iecap", "ieshort", "pass"})
        compare(reader, lines, QStringLiteral("user"), QLatin1String(key));
    for (const ListSection& list : ListSections()) {
        // The key is the list's prefix followed by the slot number, so the first, second, tenth
        // and last slot keys are all compared.
        for (const int slot : {1, 2, 10, 50})
            compare(reader, lines, list.section, list.keyPrefix + QString::number(slot));
    }
    const std::optional<QString> notes = sectionText(lines, QStringLiteral("notes"));
    Check(reader.sectionText(u"notes") == notes, "notes");
    // A fresh reader, so taking the text sees no earlier reads.
    Check(SectionReader(text).takeSectionText(u"notes") == notes, "notes taken");

    if (!lines.isEmpty()) {
        // The first line gives the query as section, then TAB, then key. Without a TAB the key is
        // "k", and an empty first part means no section at all.
        const QStringList query = lines.first().split(u'\t');
        const QString key = query.value(1, QStringLiteral("k"));
        compare(reader, lines, query.first(), key);
        Check(reader.sectionText(query.first()) == sectionText(lines, query.first()),
              "sectionText");
    }
    return 0;
}
