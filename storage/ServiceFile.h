#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace kvora {

class Dialogs;

// A text in the layout of the data and settings files (bracketed section headers, then
// "key=value" lines), split into lines once and looked up from memory, so a lookup never
// rereads the text and a load stays linear in the file's size.
//
// Line rules: a CR ends a line and takes an LF right after it along; a lone LF belongs to its
// line; the last line counts without a break, and a text ending in a break has no empty line
// after it.
class SectionReader
{
public:
    SectionReader() = default;
    explicit SectionReader(QString text);

    qsizetype lineCount() const { return m_lines.size(); }
    QStringView line(qsizetype index) const;

    // Everything after "key=" on the first line of the section that starts with the key (letter
    // case ignored) directly followed by "=", or "" when there is none. The section is the first
    // line starting with "[section]" (letter case ignored) and ends at the next line starting
    // with "["; the empty section is the lines before the first header. Stopping at the next
    // header keeps a notes line such as "p7=..." from passing for an empty phone slot.
    QString keyValue(QStringView section, QStringView key) const;

    // The lines after the header line "[section]" (the whole line, letter case ignored) up to the
    // next line starting with "[", joined by CR LF, empty lines at the start included. The empty
    // line the writer puts after the notes at the end of the file is not part of the text, so a
    // text comes back exactly as it was written. A later header of the same name adds its lines
    // too. "" when there is no such header; nothing when a header is the last line of the text.
    std::optional<QString> sectionText(QStringView section) const;

private:
    struct Line
    {
        qsizetype start;
        qsizetype length;
    };

    bool isHeader(qsizetype index) const;

    QString m_text;
    QList<Line> m_lines;
    // Indexes of the lines that start with "[", in order.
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
    // The free text after the header of section, or "". Reports a file that is not open or a
    // header on the last line.
    QString ReadSectionText(const QString& section) const;

private:
    Dialogs& m_dialogs;
    std::optional<SectionReader> m_reader;
};

} // namespace kvora
