#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace kvora {

// A text in the layout of the data and settings files (bracketed section headers, then
// "key=value" lines), looked up in memory, so a lookup never rereads the file. Only where the
// headers start is noted up front; a lookup walks the lines of its section, so a load stays
// linear in the file's size and holds nothing per line.
//
// Line rules: a CR ends a line and takes an LF right after it along; a lone LF belongs to its
// line; the last line counts without a break, and a text ending in a break has no empty line
// after it.
class SectionReader
{
public:
    SectionReader() = default;
    explicit SectionReader(QString text);

    // The lines one by one, for checks: each call walks the text from its start.
    qsizetype lineCount() const;
    QStringView line(qsizetype index) const;

    // Everything after "key=" on the first line of the section that starts with the key (letter
    // case ignored) directly followed by "=", or "" when there is none. The section is the first
    // line starting with "[section]" (letter case ignored) and ends at the next line starting
    // with "["; the empty section is the lines before the first header. Stopping at the next
    // header keeps a notes line such as "p7=..." from passing for an empty phone slot.
    QString keyValue(QStringView section, QStringView key) const;
    // The non-empty values of the section's lines "prefix" + number + "=" (prefix in any letter
    // case, the number in decimal without a leading zero) whose number is at least first, in
    // the order of their numbers; of lines with one number the first counts, as for keyValue.
    // One walk over the section, however many lines it holds.
    QStringList numberedValues(QStringView section, QStringView prefix, qint64 first) const;

    // The lines after the header line "[section]" (the whole line, letter case ignored) up to the
    // next line starting with "[", joined by CR LF, empty lines at the start included. The empty
    // line the writer puts after the notes at the end of the file is not part of the text, so a
    // text comes back exactly as it was written. A later header of the same name adds its lines
    // too. "" when there is no such header; nothing when a header is the last line of the text.
    std::optional<QString> sectionText(QStringView section) const;
    // The same text, leaving the reader empty. A text that stands in the reader's text as it is
    // and makes up most of it takes over the reader's memory instead of being copied, so a load
    // holds its notes only once.
    std::optional<QString> takeSectionText(QStringView section);

private:
    // Whole lines from the start of the first one to the end of the last one, its break left out.
    struct Run
    {
        qsizetype from;
        qsizetype to;
    };

    // The lines of the section as keyValue takes them, from the start of the first line to the
    // start of the line after the last.
    std::optional<Run> sectionLines(QStringView section) const;
    qsizetype lineEnd(qsizetype start) const;
    qsizetype nextLineStart(qsizetype end) const;
    QStringView lineAt(qsizetype start) const;
    qsizetype endBefore(qsizetype lineStart) const;
    std::optional<QList<Run>> sectionRuns(QStringView section) const;
    bool standsAsItIs(const QList<Run>& runs) const;
    QString joined(const QList<Run>& runs) const;

    QString m_text;
    // Where the lines that start with "[" start, in order.
    QList<qsizetype> m_headers;
};

} // namespace kvora
