#pragma once

// The line rule of every text file the program reads, written out plainly for the targets to
// hold the optimised readers against: a CR ends a line and takes an LF right after it along, a
// lone LF belongs to its line, the last line counts without a break, and a text ending in a
// break has no empty line after it.

#include <QList>

namespace kvora::fuzz {

template <typename Text> QList<Text> SplitLines(const Text& text)
{
    QList<Text> lines;
    Text line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '\r') {
            lines.append(line);
            line.clear();
            if (i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else {
            line.append(text.at(i));
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace kvora::fuzz
