#include "storage/FileStamp.h"

#include "storage/Files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kvora {

std::optional<FileStamp> StampOf(const QString& path)
{
    QFile file(path);
    QString ignored;
    if (!OpenRegularFile(file, ignored))
        return std::nullopt;
    // Read in pieces, so a large budget is never held twice in memory.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return FileStamp{file.size(), hash.result()};
}

bool SameFile(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

} // namespace kvora
