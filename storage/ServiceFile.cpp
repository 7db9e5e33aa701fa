/*
 * Answers lookups on a settings or data text held in memory. The SectionReader constructor splits
 * the decoded text into lines once, as start and length pairs, and notes which lines start with
 * "[". keyValue and sectionText then work only on those line indexes. ServiceFile holds an
 * optional SectionReader: OpenServiceFile reads the whole file and passes its bytes to
 * OpenServiceBytes, which decodes them and builds the reader, and CloseServiceFile drops it.
 * Without a reader, ReadKeyValue gives "" and ReadSectionText reports through Dialogs.
 */
#include "ServiceFile.h"

#include "DataFileFormat.h"
#include "Dialogs.h"
#include "Files.h"

#include <QFile>

namespace kvora {

namespace {

// "[" + name + "]" at the start of line, letter case ignored; the whole line when whole.
bool matchesHeader(QStringView line, QStringView name, bool whole)
{
    // length counts both brackets: for "notes" the header "[notes]" is 7 characters. Without
    // whole, a longer line such as "[notes] x" matches too.
    const qsizetype length = name.size() + 2;
    if (line.size() < length || (whole && line.size() != length))
        return false;
    return line.at(0) == u'[' && line.at(length - 1) == u']' &&
           line.mid(1, name.size()).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

SectionReader::SectionReader(QString text) : m_text(std::move(text))
{
    const QStringView all(m_text);
    // For "a\r\nb\r" the lines are (0,1) and (3,1). The loop stops at the text's end, so no empty
    // line follows a final break.
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype cr = all.indexOf(u'\r', start);
        const qsizetype end = cr < 0 ? all.size() : cr;
        m_lines.append({start, end - start});
        // An empty line is never a header, and reading at(start) there would look past its line.
        if (end > start && all.at(start) == u'[')
            m_headers.append(m_lines.size() - 1);
        // Steps over the CR only; a lone LF is not a break, so it stays inside its line.
        start = end + 1;
        if (cr >= 0 && start < all.size() && all.at(start) == u'\n')
            ++start;
    }
}

QStringView SectionReader::line(qsizetype index) const
{
    const Line& l = m_lines.at(index);
    return QStringView(m_text).mid(l.start, l.length);
}

QString SectionReader::keyValue(QStringView section, QStringView key) const
{
    qsizetype from = 0;
    // With no section asked for, the lines before the first header are used; with no headers at
    // all, that is the whole text.
    qsizetype to = m_headers.isEmpty() ? m_lines.size() : m_headers.first();
    if (!section.isEmpty()) {
        qsizetype h = 0;
        while (h < m_headers.size() && !matchesHeader(line(m_headers.at(h)), section, false))
            ++h;
        if (h == m_headers.size())
            return {};
        // The section ends at the next line starting with "[", whatever its name.
        from = m_headers.at(h) + 1;
        to = h + 1 < m_headers.size() ? m_headers.at(h + 1) : m_lines.size();
    }
    for (qsizetype i = from; i < to; ++i) {
        const QStringView l = line(i);
        if (l.size() > key.size() && l.at(key.size()) == u'=' &&
            l.first(key.size()).compare(key, Qt::CaseInsensitive) == 0)
            return l.sliced(key.size() + 1).toString();
    }
    return {};
}

std::optional<QString> SectionReader::sectionText(QStringView section) const
{
    // Runs of line indexes [first, end) that make up the text.
    QList<std::pair<qsizetype, qsizetype>> runs;
    bool reachedEnd = false;
    for (qsizetype h = 0; h < m_headers.size(); ++h) {
        const qsizetype header = m_headers.at(h);
        if (!matchesHeader(line(header), section, true))
            continue;
        // A header on the last line gives nothing, which ReadSectionText reports.
        if (header + 1 == m_lines.size())
            return std::nullopt;
        const qsizetype next = h + 1 < m_headers.size() ? m_headers.at(h + 1) : m_lines.size();
        // Two headers back to back add no run.
        if (next > header + 1)
            runs.append({header + 1, next});
        reachedEnd = next == m_lines.size();
        // The line that ended the section is no header of a further one, even with this name.
        ++h;
    }
    // Only a run that reaches the end of the text loses its empty last line, the one the writer
    // adds; a run left empty by this is removed.
    if (reachedEnd && !runs.isEmpty() && line(runs.last().second - 1).isEmpty()) {
        if (--runs.last().second == runs.last().first)
            runs.removeLast();
    }
    if (runs.isEmpty())
        return QString();

    // A text whose lines all end in CR LF stands in the file as it is: one copy does.
    const auto [first, end] = runs.constFirst();
    bool plain = runs.size() == 1;
    // Neighbouring lines exactly two characters apart were split at CR LF: for lines (0,3) and
    // (5,2) the gap is 5-3=2. A lone CR gives 1, so the lines are joined instead.
    for (qsizetype i = first; plain && i + 1 < end; ++i)
        plain = m_lines.at(i + 1).start - (m_lines.at(i).start + m_lines.at(i).length) == 2;
    if (plain) {
        const qsizetype from = m_lines.at(first).start;
        return m_text.mid(from, m_lines.at(end - 1).start + m_lines.at(end - 1).length - from);
    }

    // Counts two characters per line for the CR LF, one pair more than the joined text needs.
    qsizetype size = 0;
    for (const auto& [from, to] : runs) {
        for (qsizetype i = from; i < to; ++i)
            size += m_lines.at(i).length + 2;
    }
    QString text;
    text.reserve(size);
    bool firstLine = true;
    for (const auto& [from, to] : runs) {
        for (qsizetype i = from; i < to; ++i) {
            if (!firstLine)
                text.append(u"\r\n");
            text.append(line(i));
            firstLine = false;
        }
    }
    return text;
}

void ServiceFile::OpenServiceFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // Drops the old reader first, so a failed open leaves every lookup answering "".
    m_reader.reset();
    QFile file(path);
    QString ignored;
    // The reason OpenRegularFile gives is not used; both failures show the same message.
    if (!OpenRegularFile(file, ignored)) {
        m_dialogs.message(QStringLiteral("Ошибка при открытии служебного файла."),
                          MsgIcon::Information);
        return;
    }
    const QByteArray bytes = file.readAll();
    // A read that fails partway is reported rather than parsed from partial bytes.
    if (file.error() != QFileDevice::NoError) {
        m_dialogs.message(QStringLiteral("Ошибка при открытии служебного файла."),
                          MsgIcon::Information);
        return;
    }
    OpenServiceBytes(bytes);
}

void ServiceFile::OpenServiceBytes(QByteArrayView bytes)
{
    // Replaces any reader already held.
    m_reader.emplace(DecodeText(bytes));
}

void ServiceFile::CloseServiceFile()
{
    m_reader.reset();
}

QString ServiceFile::ReadKeyValue(const QString& section, const QString& key) const
{
    return m_reader ? m_reader->keyValue(section, key) : QString();
}

QString ServiceFile::ReadSectionText(const QString& section) const
{
    std::optional<QString> text;
    if (m_reader)
        text = m_reader->sectionText(section);
    // Both a closed file and a header on the last line come here and are reported as a failed
    // load.
    if (!text) {
        m_dialogs.message(QStringLiteral("Ошибка при загрузке данных!"), MsgIcon::Critical);
        return {};
    }
    return *text;
}

} // namespace kvora
