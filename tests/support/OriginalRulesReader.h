#pragma once

// Header only, for the tests that link storage.

#include "core/UserData.h"
#include "storage/DataFileFormat.h"

#include <QStringList>

namespace kvora::test {

// A reader of the data file that knows only the original rules: every lookup scans from the
// first line, a key's search runs on past its section to the end of the file, and the notes run
// up to the next line starting with "[" and go on after a further header of their name.
class OriginalRulesReader
{
public:
    explicit OriginalRulesReader(const QByteArray& bytes)
    {
        const QString text = DecodeText(bytes);
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype cr = text.indexOf(u'\r', start);
            if (cr < 0)
                cr = text.size();
            m_lines.append(text.mid(start, cr - start));
            start = cr + 1;
            if (start < text.size() && text.at(start) == u'\n')
                ++start;
        }
    }

    QString keyValue(const QString& section, const QString& key) const
    {
        qsizetype i = 0;
        if (!section.isEmpty()) {
            const QString header = u'[' + section + u']';
            while (i < m_lines.size() &&
                   m_lines.at(i).left(header.size()).compare(header, Qt::CaseInsensitive) != 0)
                ++i;
            if (i == m_lines.size())
                return {};
            ++i;
        }
        for (; i < m_lines.size(); ++i) {
            const QString& line = m_lines.at(i);
            if (line.size() > key.size() && line.at(key.size()) == u'=' &&
                line.left(key.size()).compare(key, Qt::CaseInsensitive) == 0)
                return line.mid(key.size() + 1);
        }
        return {};
    }

    QString sectionText(const QString& section) const
    {
        const QString header = u'[' + section + u']';
        QString text;
        qsizetype i = 0;
        for (;;) {
            while (i < m_lines.size() && m_lines.at(i).compare(header, Qt::CaseInsensitive) != 0)
                ++i;
            if (i == m_lines.size())
                return text;
            for (++i; i < m_lines.size() && !m_lines.at(i).startsWith(u'['); ++i)
                text = text.isEmpty() ? m_lines.at(i) : text + "\r\n" + m_lines.at(i);
            if (i == m_lines.size())
                return text;
            ++i;
        }
    }

    // Every value a load of the original program asks for, in the order it asks.
    QStringList everyField() const
    {
        QStringList fields{keyValue({}, "type")};
        for (const char* key : {"pass", "name", "bal", "iecap", "ieshort"})
            fields.append(keyValue("user", key));
        fields.append(sectionText("notes"));
        for (int i = 1; i <= HistoryList::Size; ++i) {
            for (const ListSection& list : ListSections())
                fields.append(keyValue(list.section, list.keyPrefix + QString::number(i)));
        }
        return fields;
    }

    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace kvora::test
