#include "storage/SectionReader.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// True when a CR in text from from to to is not followed by an LF; the end of text is no LF.
bool hasLoneCr(QStringView text, qsizetype from, qsizetype to)
{
    const char16_t* const chars = text.utf16();
    qsizetype i = from;
#if defined(__SSE2__)
    // Eight characters at a time beside the eight that follow them, with no call per line: the
    // notes of a large file hold many lines. The loads stop short of the text's last character.
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= to && i + 8 < text.size(); i += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i + 1));
        const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi16(next, lf), _mm_cmpeq_epi16(here, cr));
        if (_mm_movemask_epi8(lone) != 0)
            return true;
    }
#endif
    for (; i < to; ++i) {
        if (chars[i] == u'\r' && (i + 1 == text.size() || chars[i + 1] != u'\n'))
            return true;
    }
    return false;
}

} // namespace

SectionReader::SectionReader(QString text) : m_text(std::move(text))
{
    const QStringView all(m_text);
    // A "[" starts a line at the start of the text and after a line break: a CR, or an LF that
    // follows a CR.
    for (qsizetype at = all.indexOf(u'['); at >= 0; at = all.indexOf(u'[', at + 1)) {
        if (at == 0 || endBefore(at) < at)
            m_headers.append(at);
    }
}

qsizetype SectionReader::lineCount() const
{
    qsizetype count = 0;
    for (qsizetype start = 0; start < m_text.size(); start = nextLineStart(lineEnd(start)))
        ++count;
    return count;
}

QStringView SectionReader::line(qsizetype index) const
{
    qsizetype start = 0;
    for (; index > 0; --index)
        start = nextLineStart(lineEnd(start));
    return lineAt(start);
}

// The CR that ends the line starting at start, or the end of the text.
qsizetype SectionReader::lineEnd(qsizetype start) const
{
    const qsizetype cr = QStringView(m_text).indexOf(u'\r', start);
    return cr < 0 ? m_text.size() : cr;
}

// Past the line break at end, and the LF that may follow its CR.
qsizetype SectionReader::nextLineStart(qsizetype end) const
{
    if (end >= m_text.size())
        return m_text.size();
    ++end;
    return end < m_text.size() && m_text.at(end) == u'\n' ? end + 1 : end;
}

QStringView SectionReader::lineAt(qsizetype start) const
{
    return QStringView(m_text).sliced(start, lineEnd(start) - start);
}

// The end of the line before the one starting at lineStart (or before the end of the text),
// without its break.
qsizetype SectionReader::endBefore(qsizetype lineStart) const
{
    const QStringView all(m_text);
    if (lineStart >= 2 && all.at(lineStart - 1) == u'\n' && all.at(lineStart - 2) == u'\r')
        return lineStart - 2;
    if (lineStart >= 1 && all.at(lineStart - 1) == u'\r')
        return lineStart - 1;
    return lineStart;
}

std::optional<SectionReader::Run> SectionReader::sectionLines(QStringView section) const
{
    if (section.isEmpty())
        return Run{0, m_headers.isEmpty() ? m_text.size() : m_headers.first()};
    qsizetype h = 0;
    while (h < m_headers.size() && !matchesHeader(lineAt(m_headers.at(h)), section, false))
        ++h;
    if (h == m_headers.size())
        return std::nullopt;
    return Run{nextLineStart(lineEnd(m_headers.at(h))),
               h + 1 < m_headers.size() ? m_headers.at(h + 1) : m_text.size()};
}

QString SectionReader::keyValue(QStringView section, QStringView key) const
{
    const std::optional<Run> lines = sectionLines(section);
    if (!lines)
        return {};
    for (qsizetype start = lines->from; start < lines->to; start = nextLineStart(lineEnd(start))) {
        const QStringView l = lineAt(start);
        if (l.size() > key.size() && l.at(key.size()) == u'=' &&
            l.first(key.size()).compare(key, Qt::CaseInsensitive) == 0)
            return l.sliced(key.size() + 1).toString();
    }
    return {};
}

QStringList SectionReader::numberedValues(QStringView section, QStringView prefix,
                                          qint64 first) const
{
    const std::optional<Run> lines = sectionLines(section);
    if (!lines)
        return {};
    // Up to 18 digits, so the number fits; a longer one is no key the writer makes.
    constexpr qsizetype MostDigits = 18;
    struct Numbered
    {
        qint64 number;
        QStringView value;
    };
    QList<Numbered> found;
    for (qsizetype start = lines->from; start < lines->to; start = nextLineStart(lineEnd(start))) {
        const QStringView l = lineAt(start);
        if (l.size() <= prefix.size() ||
            l.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) != 0)
            continue;
        qsizetype at = prefix.size();
        qint64 number = 0;
        while (at < l.size() && at - prefix.size() < MostDigits && l.at(at) >= u'0' &&
               l.at(at) <= u'9' && !(number == 0 && l.at(at) == u'0'))
            number = 10 * number + (l.at(at++).unicode() - u'0');
        if (number >= first && at < l.size() && l.at(at) == u'=')
            found.append({number, l.sliced(at + 1)});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
    QStringList values;
    values.reserve(found.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        const bool repeated = i > 0 && found.at(i).number == found.at(i - 1).number;
        if (!repeated && !found.at(i).value.isEmpty())
            values.append(found.at(i).value.toString());
    }
    return values;
}

std::optional<QList<SectionReader::Run>> SectionReader::sectionRuns(QStringView section) const
{
    QList<Run> runs;
    bool reachedEnd = false;
    for (qsizetype h = 0; h < m_headers.size(); ++h) {
        const qsizetype header = m_headers.at(h);
        if (!matchesHeader(lineAt(header), section, true))
            continue;
        const qsizetype first = nextLineStart(lineEnd(header));
        if (first == m_text.size())
            return std::nullopt;
        const qsizetype next = h + 1 < m_headers.size() ? m_headers.at(h + 1) : m_text.size();
        if (next > first)
            runs.append({first, endBefore(next)});
        reachedEnd = next == m_text.size();
        // The line that ended the section is no header of a further one, even with this name.
        ++h;
    }
    if (reachedEnd && !runs.isEmpty()) {
        // The writer's empty line after the text goes: an empty last line is a line break just
        // before the run's end.
        Run& last = runs.last();
        if (last.to == last.from)
            runs.removeLast();
        else
            last.to = endBefore(last.to);
    }
    return runs;
}

// A single run whose lines all end in CR LF stands in the text as it is.
bool SectionReader::standsAsItIs(const QList<Run>& runs) const
{
    return runs.size() == 1 && !hasLoneCr(m_text, runs.constFirst().from, runs.constFirst().to);
}

QString SectionReader::joined(const QList<Run>& runs) const
{
    if (runs.isEmpty())
        return QString();
    if (standsAsItIs(runs))
        return m_text.mid(runs.constFirst().from, runs.constFirst().to - runs.constFirst().from);
    qsizetype size = 0;
    for (const auto& [from, to] : runs)
        size += to - from + 2;
    QString text;
    text.reserve(size);
    bool firstLine = true;
    for (const auto& [from, to] : runs) {
        for (qsizetype start = from;; start = nextLineStart(lineEnd(start))) {
            if (!firstLine)
                text.append(u"\r\n");
            firstLine = false;
            text.append(lineAt(start));
            if (lineEnd(start) >= to)
                break;
        }
    }
    return text;
}

std::optional<QString> SectionReader::sectionText(QStringView section) const
{
    const std::optional<QList<Run>> runs = sectionRuns(section);
    if (!runs)
        return std::nullopt;
    return joined(*runs);
}

std::optional<QString> SectionReader::takeSectionText(QStringView section)
{
    const std::optional<QList<Run>> runs = sectionRuns(section);
    std::optional<QString> text;
    if (runs && standsAsItIs(*runs) &&
        2 * (runs->constFirst().to - runs->constFirst().from) >= m_text.size()) {
        const auto [from, to] = runs->constFirst();
        text = std::exchange(m_text, QString());
        // Cut at both ends in place: no character of the text moves.
        text->truncate(to);
        text->remove(0, from);
    } else if (runs) {
        text = joined(*runs);
    }
    *this = SectionReader();
    return text;
}

} // namespace kvora
