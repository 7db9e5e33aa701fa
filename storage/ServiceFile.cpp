#include "ServiceFile.h"

#include "DataFileFormat.h"
#include "Dialogs.h"

#include <QFile>

namespace kvora {

namespace {

// "[" + name + "]" at the start of line, letter case ignored; the whole line when whole.
bool matchesHeader(QStringView line, QStringView name, bool whole)
{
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
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype cr = all.indexOf(u'\r', start);
        const qsizetype end = cr < 0 ? all.size() : cr;
        m_lines.append({start, end - start});
        if (end > start && all.at(start) == u'[')
            m_headers.append(m_lines.size() - 1);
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
    qsizetype to = m_headers.isEmpty() ? m_lines.size() : m_headers.first();
    if (!section.isEmpty()) {
        qsizetype h = 0;
        while (h < m_headers.size() && !matchesHeader(line(m_headers.at(h)), section, false))
            ++h;
        if (h == m_headers.size())
            return {};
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
    QList<QStringView> lines;
    bool reachedEnd = false;
    for (qsizetype h = 0; h < m_headers.size(); ++h) {
        const qsizetype header = m_headers.at(h);
        if (!matchesHeader(line(header), section, true))
            continue;
        if (header + 1 == m_lines.size())
            return std::nullopt;
        const qsizetype next = h + 1 < m_headers.size() ? m_headers.at(h + 1) : m_lines.size();
        for (qsizetype i = header + 1; i < next; ++i)
            lines.append(line(i));
        reachedEnd = next == m_lines.size();
        // The line that ended the section is no header of a further one, even with this name.
        ++h;
    }
    if (reachedEnd && !lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();

    qsizetype size = 0;
    for (const QStringView l : lines)
        size += l.size() + 2;
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text.append(u"\r\n");
        text.append(lines.at(i));
    }
    return text;
}

void ServiceFile::OpenServiceFile(const QString& path)
{
    if (path.isEmpty())
        return;
    m_reader.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_dialogs.message(QStringLiteral("Ошибка при открытии служебного файла."),
                          MsgIcon::Information);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_dialogs.message(QStringLiteral("Ошибка при открытии служебного файла."),
                          MsgIcon::Information);
        return;
    }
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
    if (!text) {
        m_dialogs.message(QStringLiteral("Ошибка при загрузке данных!"), MsgIcon::Critical);
        return {};
    }
    return *text;
}

} // namespace kvora
