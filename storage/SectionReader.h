#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace kvora {

class Dialogs;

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

// The file a load reads its values from. It is read whole when opened; the lookups answer from
// memory and always from the start of the file.
class ServiceFile
{
public:
    explicit ServiceFile(Dialogs& dialogs) : m_dialogs(dialogs) {}

    // An empty path does nothing. A file that cannot be read, or is no regular file, is
    // reported, and the file stays closed, so every lookup gives "".
    void OpenServiceFile(const QString& path);
    // Takes the bytes of a file held in memory (a protected file's deciphered text) instead.
    void OpenServiceBytes(QByteArrayView bytes);
    // The file's handle is already closed once its text is in memory, so closing cannot fail
    // and closing a file that is not open does nothing.
    void CloseServiceFile();
    bool isOpen() const { return m_reader.has_value(); }

    // The value of key in section ("" for the lines before the first header), or "" when it is
    // missing or the file is not open; never reports.
    QString ReadKeyValue(const QString& section, const QString& key) const;
    // SectionReader::numberedValues of the file, or none when it is not open; never reports.
    QStringList ReadNumberedValues(const QString& section, const QString& prefix,
                                   qint64 first) const;
    // The free text after the header of section, or "". Reports a file that is not open or a
    // header on the last line.
    QString ReadSectionText(const QString& section) const;
    // ReadSectionText as the last lookup of a load: the text takes over the file's memory where
    // it can, and the file is closed.
    QString TakeSectionText(const QString& section);

private:
    // The text, or "" after reporting that there is none.
    QString reported(std::optional<QString> text) const;

    Dialogs& m_dialogs;
    std::optional<SectionReader> m_reader;
};

} // namespace kvora
